#include "nubo/core/common/Version.h"

#include <array>
#include <limits>
#include <vector>

#include "doz/utils/Exceptions.h"
#include "doz/utils/JavaNumbers.h"

namespace nubo::core::common {

namespace {

// The text split at every ".", dropping empty parts at the end; a text without "." is one part.
std::vector<std::string_view> splitParts(std::string_view text) {
    std::vector<std::string_view> parts;
    if (text.find('.') == std::string_view::npos) return {text};
    size_t start = 0;
    while (true) {
        const size_t dot = text.find('.', start);
        parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    while (!parts.empty() && parts.back().empty()) parts.pop_back();
    return parts;
}

int32_t parsePart(std::string_view part) {
    const size_t digits = !part.empty() && part[0] == '-' ? 1 : 0;
    bool valid = part.size() > digits;
    for (size_t i = digits; valid && i < part.size(); ++i) valid = part[i] >= '0' && part[i] <= '9';
    const std::optional<int64_t> value = valid ? doz::utils::parseLong(part) : std::nullopt;
    if (!value || *value < std::numeric_limits<int32_t>::min() || *value > std::numeric_limits<int32_t>::max()) {
        throw doz::utils::NumberFormatException("For input string: \"" + std::string(part) + "\"");
    }
    return static_cast<int32_t>(*value);
}

int32_t compareParts(int32_t a, int32_t b) { return a < b ? -1 : (a == b ? 0 : 1); }

}  // namespace

Version Version::createFromString(std::optional<std::string_view> text) {
    if (!text) throw doz::utils::IllegalArgumentException("Null string");
    const std::vector<std::string_view> parts = splitParts(*text);
    if (parts.empty() || parts.size() > 4) throw doz::utils::IllegalArgumentException("There must be between 1 and 4 subparts");
    std::array<int32_t, 4> values{};
    for (size_t i = 0; i < parts.size(); ++i) {
        values[i] = parsePart(parts[i]);
        if (values[i] < 0) throw doz::utils::IllegalArgumentException("Negative numbers not allowed");
    }
    return Version(values[0], values[1], values[2], values[3]);
}

int32_t Version::compareTo(const Version& other) const {
    if (this == &other) return 0;
    if (const int32_t c = compareParts(mMajor, other.mMajor)) return c;
    if (const int32_t c = compareParts(mMinor, other.mMinor)) return c;
    if (const int32_t c = compareParts(mPatch, other.mPatch)) return c;
    return compareParts(mBuild, other.mBuild);
}

int32_t Version::hashCode() const {
    using doz::utils::wrapAdd;
    using doz::utils::wrapMul;
    int32_t hash = 17;
    for (const int32_t part : {mMajor, mMinor, mPatch, mBuild}) hash = wrapAdd(wrapMul(hash, 31), part);
    return hash;
}

std::string Version::toString(bool withBuild) const {
    std::string text = std::to_string(mMajor) + "." + std::to_string(mMinor) + "." + std::to_string(mPatch);
    if (withBuild) text += "." + std::to_string(mBuild);
    return text;
}

}  // namespace nubo::core::common
