/*
 * Turns the version string reported by the GL driver into a type and three numbers that can be
 * compared. The constructor takes the type from the host, and the type chooses the text that must
 * stand before the number. extractVersion then searches the stored string through findVersion and
 * fills the three numbers. The comparison and the debug text read only these stored results.
 */
#include "doz/graphics/GLVersion.h"

#include <utility>

#include "doz/Doz.h"

namespace doz::graphics {

namespace {

constexpr std::string_view GL_VERSION_TAG = "GLVersion";

GLVersion::Type typeFor(Application::ApplicationType appType) {
    using AppType = Application::ApplicationType;
    switch (appType) {
        case AppType::Android:
        case AppType::iOS:
            return GLVersion::Type::GLES;
        case AppType::Desktop:
        case AppType::Applet:
            return GLVersion::Type::OpenGL;
        case AppType::WebGL:
            return GLVersion::Type::WebGL;
        default:
            return GLVersion::Type::NONE;
    }
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The first place where `prefix` is followed by a digit, then the digit and up to two more
// ".<digit>" groups: single digits only, so "10.2" reads as "1".
std::string_view findVersion(std::string_view text, std::string_view prefix) {
    // An empty prefix matches at every position, so on desktop this finds the first digit anywhere
    // in the text. The step of one past the last match ends the loop, also for an empty text.
    for (size_t at = text.find(prefix); at != std::string_view::npos; at = text.find(prefix, at + 1)) {
        const size_t start = at + prefix.size();
        if (start >= text.size() || !isDigit(text[start])) continue;
        size_t end = start + 1;
        // A dot counts only with a digit behind it. "3.2 v1" gives "3.2", and "3.10" gives "3.1".
        for (int groups = 0; groups < 2 && end + 1 < text.size() && text[end] == '.' && isDigit(text[end + 1]);
             ++groups) {
            end += 2;
        }
        return text.substr(start, end - start);
    }
    return {};
}

}  // namespace

GLVersion::GLVersion(Application::ApplicationType appType, std::string versionString, std::string vendorString,
                     std::string rendererString)
    : versionString(std::move(versionString)), type(typeFor(appType)) {
    switch (type) {
        case Type::GLES:
            extractVersion("OpenGL ES ");
            break;
        case Type::WebGL:
            extractVersion("WebGL ");
            break;
        case Type::OpenGL:
            extractVersion("");
            break;
        // The numbers keep their initial -1 here, so isVersionEqualToOrHigher(0, 0) is false.
        case Type::NONE:
            return;
    }
    this->vendorString = std::move(vendorString);
    this->rendererString = std::move(rendererString);
}

void GLVersion::extractVersion(std::string_view prefix) {
    // The view points into versionString, which must stay unchanged while the digits are read.
    const std::string_view found = findVersion(versionString, prefix);
    if (found.empty()) {
        if (Doz::app != nullptr) Doz::app->log(std::string(GL_VERSION_TAG), "Invalid version string: " + versionString);
        majorVersion = 2;
        minorVersion = 0;
        releaseVersion = 0;
        return;
    }
    // The match is "d", "d.d" or "d.d.d": each part is one digit.
    majorVersion = found[0] - '0';
    // The digits sit at places 0, 2 and 4: "4.6" has size 3 and gives 4, 6 and release 0.
    minorVersion = found.size() >= 3 ? found[2] - '0' : 0;
    releaseVersion = found.size() >= 5 ? found[4] - '0' : 0;
}

bool GLVersion::isVersionEqualToOrHigher(int32_t major, int32_t minor) const {
    return majorVersion > major || (majorVersion == major && minorVersion >= minor);
}

std::string GLVersion::getDebugVersionString() const {
    return "Type: " + std::string(utils::enumName(type)) + "\nVersion: " + std::to_string(majorVersion) + ":" +
           std::to_string(minorVersion) + ":" + std::to_string(releaseVersion) + "\nVendor: " + vendorString +
           "\nRenderer: " + rendererString;
}

}  // namespace doz::graphics
