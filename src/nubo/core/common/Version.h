#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace nubo::core::common {

/// A four-part version number (major, minor, patch, build), read from and written as dotted text,
/// ordered part by part as numbers. Immutable.
class Version {
public:
    constexpr Version(int32_t major, int32_t minor, int32_t patch, int32_t build)
        : mMajor(major), mMinor(minor), mPatch(patch), mBuild(build) {}

    /// Reads 1 to 4 dotted decimal parts ("1.2" is 1.2.0.0); trailing dots add no parts. Fails
    /// with an invalid-argument error: "Null string", "There must be between 1 and 4 subparts",
    /// "Negative numbers not allowed", or a NumberFormatException for a part that is not a
    /// decimal integer.
    static Version createFromString(const std::optional<std::string>& text);

    /// -1, 0 or 1.
    int32_t compareTo(const Version& other) const;
    bool equals(const Version& other) const { return compareTo(other) == 0; }
    bool operator==(const Version& other) const { return equals(other); }
    /// 17, then times 31 plus each part, wrapping.
    int32_t hashCode() const;
    /// All four parts.
    std::string toString() const { return toString(true); }
    /// Three parts, or four with `withBuild`.
    std::string toString(bool withBuild) const;

private:
    int32_t mMajor;
    int32_t mMinor;
    int32_t mPatch;
    int32_t mBuild;
};

}  // namespace nubo::core::common
