#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace bindings {
class BoxedValue;
}

namespace bindings::ads {

/// Width and height in points.
struct AdSdkCGSize {
    double width = 0;
    double height = 0;
    bool operator==(const AdSdkCGSize&) const = default;
};

/// A point, in points.
struct AdSdkCGPoint {
    double x = 0;
    double y = 0;
    bool operator==(const AdSdkCGPoint&) const = default;
};

/// The main ad SDK's ad size: a value record of 24 bytes laid out as the SDK's C structure
/// (width and height, then flags), copied in and out of every operation. Standard sizes and the
/// utility functions come from the SDK's exported constants and functions; a missing one fails
/// only its own operation, with UnboundFunctionError.
class AdSdkSize {
public:
    AdSdkSize() = default;
    AdSdkSize(AdSdkCGSize size, uint64_t flags);

    static constexpr size_t sizeOf() { return 24; }
    /// Member 0 (the size) at 0, member 1 (the flags) at 16; any other index is an
    /// IndexOutOfBoundsException.
    static size_t offsetOf(int32_t index);

    /// A copy of the width and height.
    AdSdkCGSize getSize() const;
    AdSdkSize& setSize(AdSdkCGSize size);
    uint64_t getFlags() const;
    AdSdkSize& setFlags(uint64_t flags);

    static AdSdkSize Banner();
    static AdSdkSize LargeBanner();
    static AdSdkSize MediumRectangle();
    static AdSdkSize FullBanner();
    static AdSdkSize Leaderboard();
    static AdSdkSize Skyscraper();
    static AdSdkSize Fluid();
    static AdSdkSize SmartBannerPortrait();
    static AdSdkSize SmartBannerLandscape();
    static AdSdkSize Invalid();

    static AdSdkSize create(AdSdkCGSize size);
    static AdSdkSize getFullWidthPortrait(double height);
    static AdSdkSize getFullWidthLandscape(double height);
    static bool equalsTo(const AdSdkSize& a, const AdSdkSize& b);
    static AdSdkCGSize toCGSize(const AdSdkSize& size);
    static bool isValid(const AdSdkSize& size);
    static bool isFluid(const AdSdkSize& size);
    static std::string toString(const AdSdkSize& size);
    /// The ad size boxed in a value object of the platform, and back.
    static std::shared_ptr<BoxedValue> toValue(const AdSdkSize& size);
    static AdSdkSize fromValue(const std::shared_ptr<BoxedValue>& value);
    static AdSdkSize getPortraitAnchoredAdaptiveBannerAdSize(double width);
    static AdSdkSize getLandscapeAnchoredAdaptiveBannerAdSize(double width);
    static AdSdkSize getCurrentOrientationAnchoredAdaptiveBannerAdSize(double width);

    bool equalsTo(const AdSdkSize& other) const { return equalsTo(*this, other); }
    AdSdkCGSize toCGSize() const { return toCGSize(*this); }
    bool isValid() const { return isValid(*this); }
    std::string toString() const { return toString(*this); }
    /// False, without asking the SDK, for anything that is no ad size.
    template <typename Other>
    bool equals(const Other& other) const {
        if constexpr (std::is_same_v<Other, AdSdkSize>) {
            return equalsTo(other);
        } else {
            return false;
        }
    }

    /// The bytes, as the SDK's structure holds them.
    const std::array<std::byte, 24>& bytes() const { return block; }

private:
    alignas(8) std::array<std::byte, 24> block{};
};

/// The SDK's version: a value record of 24 bytes (major, minor, patch, each signed 64-bit).
class AdSdkVersionNumber {
public:
    AdSdkVersionNumber() = default;
    AdSdkVersionNumber(int64_t major, int64_t minor, int64_t patch);

    static constexpr size_t sizeOf() { return 24; }
    /// Members 0, 1, 2 at 0, 8, 16; any other index is an IndexOutOfBoundsException.
    static size_t offsetOf(int32_t index);

    int64_t getMajorVersion() const;
    int64_t getMinorVersion() const;
    int64_t getPatchVersion() const;
    AdSdkVersionNumber& setMajorVersion(int64_t value);
    AdSdkVersionNumber& setMinorVersion(int64_t value);
    AdSdkVersionNumber& setPatchVersion(int64_t value);
    /// The SDK's own text of the version.
    static std::string toString(const AdSdkVersionNumber& version);

private:
    alignas(8) std::array<std::byte, 24> block{};
};

}  // namespace bindings::ads
