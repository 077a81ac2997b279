#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nubo::core::common {

/// A four-part version number (major.minor.patch.build), read from and written as dotted text,
/// ordered part by part as numbers. Immutable.
class Version {
public:
    /// Takes any four parts, negative ones included; only createFromString refuses negatives.
    Version(int32_t major, int32_t minor, int32_t patch, int32_t build) : mMajor(major), mMinor(minor), mPatch(patch), mBuild(build) {}

    /// One to four dotted decimal parts; missing parts are 0 and trailing dots add none.
    /// Fails with IllegalArgumentException: "Null string" for none, "There must be between 1 and
    /// 4 subparts", "Negative numbers not allowed" (at once, before later parts are read), or a
    /// NumberFormatException for a part that is not an optional "-" and decimal digits within 32
    /// bits (no blanks, no "+").
    static Version createFromString(std::optional<std::string_view> text);

    /// -1, 0 or 1, comparing major, minor, patch and build in turn as signed numbers.
    int32_t compareTo(const Version& other) const;
    bool operator==(const Version& other) const = default;
    /// ((major * 31 + minor) * 31 + patch) * 31 + build + 17 * 31^4, wrapping at 32 bits.
    int32_t hashCode() const;
    /// All four parts: "3.1.4.0".
    std::string toString() const { return toString(true); }
    /// Three parts, or four with the build: "3.1.4" or "3.1.4.0".
    std::string toString(bool withBuild) const;

private:
    int32_t mMajor;
    int32_t mMinor;
    int32_t mPatch;
    int32_t mBuild;
};

}  // namespace nubo::core::common
