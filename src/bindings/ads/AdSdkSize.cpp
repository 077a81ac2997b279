/*
 * Exposes the ad SDK's size and version records as 24-byte value types and forwards operations on
 * them to functions and constants the SDK exports. Each forwarded ad size operation copies its
 * block into an AdSizeRecord where it takes a size, finds its symbol through boundAdSdkSymbol and,
 * where a size comes back, rebuilds an AdSdkSize from the returned record. Getters, setters and
 * offsetOf work on the block alone and need no symbol. The only state shared between calls is the
 * set of binders, kept in function-local statics; the values themselves hold no link to the SDK.
 */
#include "bindings/ads/AdSdkSize.h"

#include <cstring>
#include <functional>

#include "bindings/Conversions.h"
#include "bindings/FoundationAdapters.h"
#include "doz/utils/detail/Throw.h"
#include "platform/ads/AdSdk.h"
#include "platform/objects/Foundation.h"

namespace bindings::ads {

namespace {

using platform::ads::AdSizeRecord;
using platform::ads::VersionNumberRecord;

// adSizeRecordOf copies sizeof record bytes out of a 24-byte block, so a larger record would read
// past the end of the block and a smaller one would lose part of the flags.
static_assert(sizeof(AdSizeRecord) == 24 && sizeof(VersionNumberRecord) == 24);

// T is the type of the exported thing: a record for a constant, a std::function for a function.
// Each T has its own lock and map, so a symbol must be asked for with the same T everywhere. The
// operation text reaches the binder only when the entry is created; a second operation on the same
// symbol would not change it.
template <typename T>
T boundAdSdkSymbol(const char* operation, const char* symbol) {
    // One binder per symbol, made at first use (rule 6).
    static std::mutex lock;
    static std::map<std::string, std::unique_ptr<BoundSymbol<T>>> bound;
    BoundSymbol<T>* slot = nullptr;
    {
        std::lock_guard<std::mutex> guard(lock);
        // Indexing inserts a null pointer for a new symbol, and the reference lets the next line
        // fill that same entry in place.
        auto& entry = bound[symbol];
        if (!entry) entry = std::make_unique<BoundSymbol<T>>("AdSdkSize", operation, symbol, platform::ads::exportAdSdkSymbols);
        slot = entry.get();
    }
    // Runs after the lock is released, so resolving one symbol does not hold up others of the same
    // T. The pointer stays good because the binder lives on the heap and entries are neither
    // erased nor replaced.
    return slot->get();
}

// The block must keep the record's order: width at byte 0, height at 8, flags at 16. The result is
// a copy, so nothing done to it reaches the AdSdkSize.
AdSizeRecord adSizeRecordOf(const AdSdkSize& size) {
    AdSizeRecord record;
    std::memcpy(&record, size.bytes().data(), sizeof record);
    return record;
}

AdSdkSize adSdkSizeOf(const AdSizeRecord& record) { return AdSdkSize({record.width, record.height}, record.flags); }

// The symbol here is data, not a function: T is the record itself and nothing is called with
// arguments.
AdSdkSize standardAdSize(const char* operation, const char* symbol) {
    return adSdkSizeOf(boundAdSdkSymbol<AdSizeRecord>(operation, symbol));
}

// The double is a height for the two full-width operations and a width for the anchored adaptive
// ones; it is passed on unchecked.
AdSdkSize adSizeOfWidth(const char* operation, const char* symbol, double value) {
    return adSdkSizeOf(boundAdSdkSymbol<std::function<AdSizeRecord(double)>>(operation, symbol)(value));
}

}  // namespace

// The two setters cover the whole block between them, bytes 0 to 15 and then 16 to 23.
AdSdkSize::AdSdkSize(AdSdkCGSize size, uint64_t flags) {
    setSize(size);
    setFlags(flags);
}

// The index counts members, not doubles: width and height together are member 0, so the flags,
// member 1, start at 2 * 8 = 16. Nothing is returned after the throw, so the helper must not
// return.
size_t AdSdkSize::offsetOf(int32_t index) {
    if (index == 0) return 0;
    if (index == 1) return 16;
    doz::utils::throwIndexOutOfBoundsException("Index " + std::to_string(index) + " out of bounds for length 2");
}

// The block is an array of bytes, so the doubles are copied out with memcpy; reading them through
// a cast pointer would break the aliasing rules.
AdSdkCGSize AdSdkSize::getSize() const {
    AdSdkCGSize size;
    std::memcpy(&size.width, block.data(), 8);
    std::memcpy(&size.height, block.data() + 8, 8);
    return size;
}

AdSdkSize& AdSdkSize::setSize(AdSdkCGSize size) {
    std::memcpy(block.data(), &size.width, 8);
    std::memcpy(block.data() + 8, &size.height, 8);
    return *this;
}

uint64_t AdSdkSize::getFlags() const {
    uint64_t flags = 0;
    std::memcpy(&flags, block.data() + 16, 8);
    return flags;
}

AdSdkSize& AdSdkSize::setFlags(uint64_t flags) {
    std::memcpy(block.data() + 16, &flags, 8);
    return *this;
}

AdSdkSize AdSdkSize::Banner() { return standardAdSize("Banner()", "SDKAdSizeBanner"); }
AdSdkSize AdSdkSize::LargeBanner() { return standardAdSize("LargeBanner()", "SDKAdSizeLargeBanner"); }
AdSdkSize AdSdkSize::MediumRectangle() { return standardAdSize("MediumRectangle()", "SDKAdSizeMediumRectangle"); }
AdSdkSize AdSdkSize::FullBanner() { return standardAdSize("FullBanner()", "SDKAdSizeFullBanner"); }
AdSdkSize AdSdkSize::Leaderboard() { return standardAdSize("Leaderboard()", "SDKAdSizeLeaderboard"); }
AdSdkSize AdSdkSize::Skyscraper() { return standardAdSize("Skyscraper()", "SDKAdSizeSkyscraper"); }
AdSdkSize AdSdkSize::Fluid() { return standardAdSize("Fluid()", "SDKAdSizeFluid"); }
AdSdkSize AdSdkSize::SmartBannerPortrait() {
    return standardAdSize("SmartBannerPortrait()", "SDKAdSizeSmartBannerPortrait");
}
AdSdkSize AdSdkSize::SmartBannerLandscape() {
    return standardAdSize("SmartBannerLandscape()", "SDKAdSizeSmartBannerLandscape");
}
AdSdkSize AdSdkSize::Invalid() { return standardAdSize("Invalid()", "SDKAdSizeInvalid"); }

AdSdkSize AdSdkSize::create(AdSdkCGSize size) {
    return adSdkSizeOf(boundAdSdkSymbol<std::function<AdSizeRecord(double, double)>>("create(CGSize)",
                                                                                     "SDKAdSizeFromCGSize")(
        size.width, size.height));
}

AdSdkSize AdSdkSize::getFullWidthPortrait(double height) {
    return adSizeOfWidth("getFullWidthPortrait(double)", "SDKAdSizeFullWidthPortraitWithHeight", height);
}

AdSdkSize AdSdkSize::getFullWidthLandscape(double height) {
    return adSizeOfWidth("getFullWidthLandscape(double)", "SDKAdSizeFullWidthLandscapeWithHeight", height);
}

// The SDK decides equality, not a comparison of the 24 bytes. The member equalsTo and equals end
// up here too, so they also need the symbol.
bool AdSdkSize::equalsTo(const AdSdkSize& a, const AdSdkSize& b) {
    return boundAdSdkSymbol<std::function<bool(AdSizeRecord, AdSizeRecord)>>("equalsTo(AdSdkSize, AdSdkSize)",
                                                                              "SDKAdSizeEqualToSize")(
        adSizeRecordOf(a), adSizeRecordOf(b));
}

AdSdkCGSize AdSdkSize::toCGSize(const AdSdkSize& size) {
    const platform::ads::SizeRecord points = boundAdSdkSymbol<std::function<platform::ads::SizeRecord(AdSizeRecord)>>(
        "toCGSize(AdSdkSize)", "SDKCGSizeFromAdSize")(adSizeRecordOf(size));
    return AdSdkCGSize{points.width, points.height};
}

bool AdSdkSize::isValid(const AdSdkSize& size) {
    return boundAdSdkSymbol<std::function<bool(AdSizeRecord)>>("isValid(AdSdkSize)", "SDKAdSizeIsValid")(
        adSizeRecordOf(size));
}

// Shares its T, and so its map, with isValid; the symbol name as key keeps the two binders apart.
bool AdSdkSize::isFluid(const AdSdkSize& size) {
    return boundAdSdkSymbol<std::function<bool(AdSizeRecord)>>("isFluid(AdSdkSize)", "SDKAdSizeIsFluid")(
        adSizeRecordOf(size));
}

std::string AdSdkSize::toString(const AdSdkSize& size) {
    return boundAdSdkSymbol<std::function<std::string(AdSizeRecord)>>("toString(AdSdkSize)", "SDKAdSizeToString")(
        adSizeRecordOf(size));
}

std::shared_ptr<BoxedValue> AdSdkSize::toValue(const AdSdkSize& size) {
    const NativeRef boxed = boundAdSdkSymbol<std::function<NativeRef(AdSizeRecord)>>("toValue(AdSdkSize)",
                                                                                      "SDKNSValueFromAdSize")(adSizeRecordOf(size));
    nativeAs<platform::objects::BoxedValue>(boxed, "NSValue");
    return fromNative<BoxedValue>(boxed);
}

AdSdkSize AdSdkSize::fromValue(const std::shared_ptr<BoxedValue>& value) {
    return adSdkSizeOf(boundAdSdkSymbol<std::function<AdSizeRecord(NativeRef)>>("fromValue(NSValue)", "SDKAdSizeFromNSValue")(
        bindings::toNative(value)));
}

AdSdkSize AdSdkSize::getPortraitAnchoredAdaptiveBannerAdSize(double width) {
    return adSizeOfWidth("getPortraitAnchoredAdaptiveBannerAdSize(double)",
                         "SDKPortraitAnchoredAdaptiveBannerAdSizeWithWidth", width);
}

AdSdkSize AdSdkSize::getLandscapeAnchoredAdaptiveBannerAdSize(double width) {
    return adSizeOfWidth("getLandscapeAnchoredAdaptiveBannerAdSize(double)",
                         "SDKLandscapeAnchoredAdaptiveBannerAdSizeWithWidth", width);
}

AdSdkSize AdSdkSize::getCurrentOrientationAnchoredAdaptiveBannerAdSize(double width) {
    return adSizeOfWidth("getCurrentOrientationAnchoredAdaptiveBannerAdSize(double)",
                         "SDKCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth", width);
}

// Each setter writes its own 8 bytes and returns the object, which allows the chain.
AdSdkVersionNumber::AdSdkVersionNumber(int64_t major, int64_t minor, int64_t patch) {
    setMajorVersion(major).setMinorVersion(minor).setPatchVersion(patch);
}

size_t AdSdkVersionNumber::offsetOf(int32_t index) {
    // The range check comes before the cast, so a negative index throws instead of turning into a
    // huge offset. Index 2 gives 2 * 8 = 16.
    if (index >= 0 && index <= 2) return static_cast<size_t>(index) * 8;
    doz::utils::throwIndexOutOfBoundsException("Index " + std::to_string(index) + " out of bounds for length 3");
}

namespace {

// The offset is not checked and must be at most 24 - 8 = 16.
int64_t versionField(const std::array<std::byte, 24>& block, size_t offset) {
    int64_t value = 0;
    std::memcpy(&value, block.data() + offset, 8);
    return value;
}

}  // namespace

int64_t AdSdkVersionNumber::getMajorVersion() const { return versionField(block, 0); }
int64_t AdSdkVersionNumber::getMinorVersion() const { return versionField(block, 8); }
int64_t AdSdkVersionNumber::getPatchVersion() const { return versionField(block, 16); }

AdSdkVersionNumber& AdSdkVersionNumber::setMajorVersion(int64_t value) {
    std::memcpy(block.data(), &value, 8);
    return *this;
}
AdSdkVersionNumber& AdSdkVersionNumber::setMinorVersion(int64_t value) {
    std::memcpy(block.data() + 8, &value, 8);
    return *this;
}
AdSdkVersionNumber& AdSdkVersionNumber::setPatchVersion(int64_t value) {
    std::memcpy(block.data() + 16, &value, 8);
    return *this;
}

std::string AdSdkVersionNumber::toString(const AdSdkVersionNumber& version) {
    // Has its own binder because boundAdSdkSymbol always gives "AdSdkSize" as the owner. No mutex
    // is needed to create it: the language initialises a local static once, even with concurrent
    // callers.
    static BoundSymbol<std::function<std::string(VersionNumberRecord)>> formatter(
        "AdSdkVersionNumber", "toString(AdSdkVersionNumber)", "SDKVersionNumberToString",
        platform::ads::exportAdSdkSymbols);
    return formatter.get()(
        VersionNumberRecord{version.getMajorVersion(), version.getMinorVersion(), version.getPatchVersion()});
}

}  // namespace bindings::ads
