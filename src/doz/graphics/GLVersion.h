#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "doz/Application.h"
#include "doz/utils/Enums.h"

namespace doz::graphics {

/// The GL version the driver reports, parsed once into a type and three numbers. Immutable.
class GLVersion {
public:
    enum class Type { OpenGL, GLES, WebGL, NONE };

    /// The type follows the host: GL ES on phones, desktop GL on desktops, WebGL in browsers,
    /// NONE otherwise (no numbers, no vendor or renderer). A string without a recognisable
    /// version logs "Invalid version string: ..." and reads as 2.0.0; construction never fails.
    GLVersion(Application::ApplicationType appType, std::string versionString, std::string vendorString,
              std::string rendererString);

    Type getType() const { return type; }
    int32_t getMajorVersion() const { return majorVersion; }
    int32_t getMinorVersion() const { return minorVersion; }
    int32_t getReleaseVersion() const { return releaseVersion; }
    const std::string& getVersionString() const { return versionString; }
    const std::string& getVendorString() const { return vendorString; }
    const std::string& getRendererString() const { return rendererString; }

    /// Compares major, then minor; the release number is not compared.
    bool isVersionEqualToOrHigher(int32_t major, int32_t minor) const;

    /// "Type: <type>\nVersion: <major>:<minor>:<release>\nVendor: <vendor>\nRenderer: <renderer>".
    std::string getDebugVersionString() const;

private:
    void extractVersion(std::string_view prefix);

    int32_t majorVersion = -1;
    int32_t minorVersion = -1;
    int32_t releaseVersion = -1;
    std::string versionString;
    std::string vendorString;
    std::string rendererString;
    Type type;
};

}  // namespace doz::graphics

template <>
struct doz::utils::EnumTraits<doz::graphics::GLVersion::Type> {
    static constexpr std::string_view typeName = "GLVersion.Type";
    static constexpr std::array<std::string_view, 4> names{"OpenGL", "GLES", "WebGL", "NONE"};
};
