/*
 * Drives the ad adapters against a scripted platform SDK. A test either acts through an adapter
 * and inspects the native object or the scripted network behind it, or acts on the native side and
 * inspects what the program's listeners received. Much of it concerns identity (one native object
 * leads back to one adapter or program object) and ownership (which side keeps a delegate, handler
 * or native object alive). SDK state is static, so the fixture resets it around each test. An ad
 * runs through start, finished start, load, fill, present and play in that order, and a load made
 * before the start fails at once.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>

#include "bindings/ads/AdSdkAds.h"
#include "bindings/ads/AdSdkAudioVideo.h"
#include "bindings/ads/AdSdkService.h"
#include "bindings/ads/AdSdkSize.h"
#include "bindings/FoundationAdapters.h"
#include "doz/utils/Exceptions.h"
#include "platform/ads/AdSdk.h"
#include "platform/objects/Foundation.h"
#include "platform/uikit/WindowScene.h"

namespace bindings::ads {
namespace {

class AdSdkAdaptersTest : public ::testing::Test {
protected:
    // The reset comes first, so the new network is installed into an SDK cleared of what an
    // earlier test left. The network member already exists here, because gtest builds a fresh
    // fixture object, with its member initializers, before it calls SetUp.
    void SetUp() override {
        platform::ads::AdSdk::resetForTests();
        platform::ads::AdSdk::setNetwork(network);
    }
    // Static SDK state can hold a test's objects beyond its end: the record of a banner load keeps
    // the banner, which in turn keeps its delegate. The reset lets such chains go.
    void TearDown() override { platform::ads::AdSdk::resetForTests(); }
    // Starting has two halves: the service call asks for the start, and finishStart makes the
    // scripted network report success. Tests that need filled ads call this first; the tests about
    // starting do the halves themselves so that they can look at the state in between.
    void startAdSdk() {
        AdSdkService::getSharedInstance()->startWithCompletionHandler(nullptr);
        network->finishStart();
    }
    // Shared with the SDK through setNetwork, so a test can script outcomes with fill, failLoad
    // and play, and read back what the SDK asked of the network in loads, shows and starts.
    std::shared_ptr<platform::ads::ScriptedRewardedNetwork> network =
        std::make_shared<platform::ads::ScriptedRewardedNetwork>();
};

TEST_F(AdSdkAdaptersTest, AdSizesAreTwentyFourByteRecordsWithTheSdksStandardValues) {
    // The record has two fields: the size at byte 0 takes 16 bytes, two doubles, and the flags
    // follow at byte 16 with the remaining 8. Index 2 is therefore past the end and throws instead
    // of giving an offset.
    EXPECT_EQ(AdSdkSize::sizeOf(), 24u);
    EXPECT_EQ(AdSdkSize::offsetOf(0), 0u);
    EXPECT_EQ(AdSdkSize::offsetOf(1), 16u);
    EXPECT_THROW(AdSdkSize::offsetOf(2), doz::utils::IndexOutOfBoundsException);
    const struct {
        AdSdkSize size;
        double width, height;
        uint64_t flags;
    } cases[] = {
        {AdSdkSize::Banner(), 320, 50, 0},         {AdSdkSize::LargeBanner(), 320, 100, 0},
        {AdSdkSize::MediumRectangle(), 300, 250, 0}, {AdSdkSize::FullBanner(), 468, 60, 0},
        {AdSdkSize::Leaderboard(), 728, 90, 0},    {AdSdkSize::Skyscraper(), 120, 600, 0},
        {AdSdkSize::Fluid(), 0, 0, 32},            {AdSdkSize::SmartBannerPortrait(), 0, 0, 18},
        {AdSdkSize::SmartBannerLandscape(), 0, 0, 26}, {AdSdkSize::Invalid(), -1, -1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.size.getSize(), (AdSdkCGSize{c.width, c.height})) << c.width << "x" << c.height;
        // Fluid and the two smart banners all measure 0 by 0 and differ in their flags alone (32,
        // 18 and 26), so the size comparison by itself would let them be mixed up.
        EXPECT_EQ(c.size.getFlags(), c.flags);
    }
    EXPECT_TRUE(AdSdkSize::isFluid(AdSdkSize::Fluid()));
    EXPECT_FALSE(AdSdkSize::Invalid().isValid());
}

TEST_F(AdSdkAdaptersTest, SizesAreCopiedAndCompared) {
    AdSdkSize size;
    size.setSize({300, 50}).setFlags(0);
    // getSize hands out a separate record. Writing 1 into this copy must leave the adapter at 300,
    // otherwise callers could alter a size without going through setSize.
    AdSdkCGSize copy = size.getSize();
    copy.width = 1;
    EXPECT_NE(copy, size.getSize());
    EXPECT_EQ(size.getSize().width, 300);
    // equals accepts unrelated types and answers false for them, even for a string that spells the
    // same numbers, while a second size built from 300 by 50 is equal by value.
    EXPECT_TRUE(size.equals(AdSdkSize::create({300, 50})));
    EXPECT_FALSE(size.equals(std::string("300x50")));
    EXPECT_FALSE(size.equalsTo(AdSdkSize::Banner()));
    // The width asked for comes back unchanged, 390 in and 390 out. The height is left unchecked
    // here.
    EXPECT_EQ(AdSdkSize::getCurrentOrientationAnchoredAdaptiveBannerAdSize(390).getSize().width, 390);
}

// Each row takes one exported function through four states: present, undefined, replaced and
// restored. The answers must follow the symbol table at each step, so an adapter that kept the
// function pointer from its first use would fail as soon as the symbol is undefined.
TEST_F(AdSdkAdaptersTest, TheSizeFunctionsAreTheSdksAndAMissingOneFailsOnlyWhereItIsUsed) {
    using platform::ads::AdSizeRecord;
    using platform::ads::SizeRecord;
    const struct {
        const char* symbol;
        std::function<std::string()> call;
        std::string answer;
        // std::any gives its content back only under the exact type it was stored with. The
        // lambdas are therefore wrapped in a std::function of the function's signature; a bare
        // lambda would be stored under its own closure type.
        std::any replacement;
        std::string replaced;
    } cases[] = {
        {"SDKAdSizeToString", [] { return AdSdkSize::Banner().toString(); }, "320x50",
         std::function<std::string(AdSizeRecord)>([](AdSizeRecord) { return std::string("back"); }), "back"},
        {"SDKCGSizeFromAdSize",
         [] {
             // The size is turned into text so that both rows can share one string comparison. The
             // replacement halves 728 and 90, so the same call then gives 364,45, a result the
             // original function would not produce for a leaderboard.
             const AdSdkCGSize points = AdSdkSize::Leaderboard().toCGSize();
             return std::to_string(static_cast<int>(points.width)) + "," +
                    std::to_string(static_cast<int>(points.height));
         },
         "728,90",
         std::function<SizeRecord(AdSizeRecord)>([](AdSizeRecord s) { return SizeRecord{s.width / 2, s.height / 2}; }),
         "364,45"},
    };
    // This has to run before the loop, which reads the symbol table directly and would find no
    // entries if nothing had caused the symbols to be loaded.
    ASSERT_EQ(AdSdkSize::Banner().getSize().width, 320) << "the first use loads the SDK's symbols";
    for (const auto& c : cases) {
        // The original export is copied out before it is undefined, and the end of the pass
        // defines it again from this copy. Without that, the following row and later users of the
        // table would work with the replacement.
        const std::optional<std::any> exported = platform::objects::SymbolTable::find(c.symbol);
        ASSERT_TRUE(exported.has_value()) << c.symbol;
        EXPECT_EQ(c.call(), c.answer) << c.symbol;
        platform::objects::SymbolTable::undefine(c.symbol);
        EXPECT_THROW(c.call(), UnboundFunctionError) << c.symbol;
        EXPECT_EQ(AdSdkSize::Banner().getSize().width, 320) << c.symbol << ": the other operations still work";
        platform::objects::SymbolTable::define(c.symbol, c.replacement);
        EXPECT_EQ(c.call(), c.replaced) << c.symbol << ": the SDK's function answers, read anew";
        platform::objects::SymbolTable::define(c.symbol, *exported);
        EXPECT_EQ(c.call(), c.answer) << c.symbol;
    }
}

TEST_F(AdSdkAdaptersTest, ASizeBoxedInAValueComesBackWhole) {
    // Fluid is the telling choice: its width and height are 0, so a box that dropped the flags
    // would still look right by size. Comparing the bytes also covers the flags value 32.
    const AdSdkSize fluid = AdSdkSize::Fluid();
    const auto boxed = AdSdkSize::toValue(fluid);
    ASSERT_NE(boxed, nullptr);
    const AdSdkSize back = AdSdkSize::fromValue(boxed);
    EXPECT_EQ(back.bytes(), fluid.bytes()) << "width, height and flags";
    const auto leaderboard = AdSdkSize::fromValue(AdSdkSize::toValue(AdSdkSize::Leaderboard()));
    EXPECT_EQ(leaderboard.getSize(), (AdSdkCGSize{728, 90}));
    // A value that holds no size (or none at all) unboxes as the SDK's invalid size.
    EXPECT_EQ(AdSdkSize::fromValue(nullptr).getSize(), (AdSdkCGSize{-1, -1}));
    // A box of another kind, holding 16 bytes labelled CGPoint. Its content must not be read as a
    // size, which needs 24 bytes, so unboxing gives -1 by -1, as it does for null.
    const auto other = fromNative<BoxedValue>(
        std::make_shared<platform::objects::BoxedValue>("CGPoint", std::vector<std::byte>(16)));
    EXPECT_EQ(AdSdkSize::fromValue(other).getSize(), (AdSdkCGSize{-1, -1}));
}

TEST_F(AdSdkAdaptersTest, ARegisteredWebViewReachesTheSdkWhichDoesNotKeepIt) {
    auto webView = fromNative<ObjectAdapter>(std::make_shared<platform::objects::NativeObject>("WKWebView"));
    AdSdkService::getSharedInstance()->registerWebView(webView);
    // Registering null is accepted and adds no entry, which is why the list checked next has one
    // element and not two.
    AdSdkService::getSharedInstance()->registerWebView(nullptr);
    ASSERT_EQ(platform::ads::AdSdk::registeredWebViews().size(), 1u);
    EXPECT_EQ(platform::ads::AdSdk::registeredWebViews().front(), webView->toNative());
    // The adapter was the last owner of the native web view. That the list is empty afterwards
    // shows that the SDK refers to web views weakly and leaves out those that have gone.
    webView.reset();
    EXPECT_TRUE(platform::ads::AdSdk::registeredWebViews().empty());
}

TEST_F(AdSdkAdaptersTest, VersionRecordsAndEnumValues) {
    const AdSdkVersionNumber zero;
    EXPECT_EQ(zero.getMajorVersion(), 0);
    EXPECT_EQ(zero.getPatchVersion(), 0);
    // Index 2 is the last of three fields, so index 3 throws. An offset of 16 for the third field
    // fits three fields of 8 bytes each.
    EXPECT_EQ(AdSdkVersionNumber::offsetOf(2), 16u);
    EXPECT_THROW(AdSdkVersionNumber::offsetOf(3), doz::utils::IndexOutOfBoundsException);
    EXPECT_EQ(AdSdkVersionNumber::toString(AdSdkService::getSharedInstance()->getVersionNumber()), "11.2.0");
    // A native number is checked against the enumerators before it becomes an enum. 2 is the last
    // state, and 3 is refused instead of turning into a value that no switch would handle.
    EXPECT_EQ(enumFromNative<AdSdkPrivacyPersonalizationState>(2), AdSdkPrivacyPersonalizationState::Disabled);
    EXPECT_THROW(enumFromNative<AdSdkPrivacyPersonalizationState>(3), BindingConversionError);
    EXPECT_EQ(doz::utils::enumValues<AdSdkValuePrecision>().back(), AdSdkValuePrecision::Precise);
    EXPECT_EQ(AdSdkService::getSharedInstance(), AdSdkService::getSharedInstance());
}

TEST_F(AdSdkAdaptersTest, ARewardKeepsItsTypeAndItsDecimalAmount) {
    // 2.5 has a fraction and is exact in binary, so an amount that passed through an integer on
    // its way would come back as 2 and fail.
    const auto reward = AdSdkReward::make("chips", 2.5);
    EXPECT_EQ(reward->getType(), "chips");
    EXPECT_DOUBLE_EQ(reward->getAmount(), 2.5);
}

TEST_F(AdSdkAdaptersTest, TheRequestConfigurationIsTheSdksOwnSeenThroughItsProxy) {
    const auto configuration = AdSdkService::getSharedInstance()->requestConfiguration();
    ASSERT_NE(configuration, nullptr);
    EXPECT_EQ(configuration->adapterName(), "AdSdkRequestConfiguration$Proxy");
    // A tag that was not set reads as no value. This keeps it apart from a tag set to 0, which is
    // a value a tag can hold.
    EXPECT_EQ(configuration->getTagForUnderAgeOfConsent(), std::nullopt);
    const auto native = platform::ads::AdSdk::requestConfiguration();
    const std::pair<int64_t, AdSdkPrivacyPersonalizationState> cases[] = {
        {0, AdSdkPrivacyPersonalizationState::Default},
        {1, AdSdkPrivacyPersonalizationState::Enabled},
        {2, AdSdkPrivacyPersonalizationState::Disabled}};
    // The value is written on the native object and read through the adapter, so a proxy that
    // cached its first answer would fail from the second row on.
    for (const auto& [value, state] : cases) {
        native->publisherPrivacyPersonalizationState = value;
        EXPECT_EQ(configuration->getPublisherPrivacyPersonalizationState(), state);
    }
    // 5 lies outside the range 0 to 2. The native field takes any integer, so the mismatch
    // surfaces when the proxy reads and converts it. Default is set afterwards to replace the 5.
    native->publisherPrivacyPersonalizationState = 5;
    EXPECT_THROW(configuration->getPublisherPrivacyPersonalizationState(), BindingConversionError);
    configuration->setPublisherPrivacyPersonalizationState(AdSdkPrivacyPersonalizationState::Default);
    configuration->setMaxAdContentRating(std::string("G"));
    // The service is asked again on purpose: the rating set through the first adapter has to be
    // visible here, because both lead to the SDK's one configuration.
    EXPECT_EQ(AdSdkService::getSharedInstance()->requestConfiguration()->getMaxAdContentRating(),
              std::optional<std::string>("G"));
    // The configuration is the SDK's shared object, so the rating is cleared again and not left
    // behind on it.
    configuration->setMaxAdContentRating(std::nullopt);
}

// A request configuration of the program's own.
class ProgramRequestConfiguration : public AdSdkRequestConfiguration {
public:
    std::optional<std::string> getMaxAdContentRating() override { return rating; }
    void setMaxAdContentRating(const std::optional<std::string>& value) override { rating = value; }
    std::optional<std::vector<std::string>> getTestDeviceIdentifiers() override { return devices; }
    void setTestDeviceIdentifiers(const std::optional<std::vector<std::string>>& value) override { devices = value; }
    std::optional<int64_t> getTagForUnderAgeOfConsent() override { return underAge; }
    void setTagForUnderAgeOfConsent(const std::optional<int64_t>& value) override { underAge = value; }
    std::optional<int64_t> getTagForChildDirectedTreatment() override { return childDirected; }
    void setTagForChildDirectedTreatment(const std::optional<int64_t>& value) override { childDirected = value; }
    void setPublisherFirstPartyIDEnabled(bool value) override { firstPartyId = value; }
    AdSdkPrivacyPersonalizationState getPublisherPrivacyPersonalizationState() override { return state; }
    void setPublisherPrivacyPersonalizationState(AdSdkPrivacyPersonalizationState value) override { state = value; }
    std::optional<std::string> rating;
    std::optional<std::vector<std::string>> devices;
    std::optional<int64_t> underAge;
    std::optional<int64_t> childDirected;
    // Optional although the setter takes a plain bool, so that a call with false can be told from
    // no call at all.
    std::optional<bool> firstPartyId;
    AdSdkPrivacyPersonalizationState state = AdSdkPrivacyPersonalizationState::Default;
};

TEST_F(AdSdkAdaptersTest, TheSdkReachesAProgramRequestConfigurationThroughItsCallbackEntries) {
    auto program = std::make_shared<ProgramRequestConfiguration>();
    // toNative gives the object that the SDK would hold for this program object. The cast below
    // shows that it takes configuration messages; each message is passed on to the virtual methods
    // of the program class.
    const NativeRef entries = program->toNative();
    auto* messages = dynamic_cast<platform::ads::RequestConfigurationMessages*>(entries.get());
    ASSERT_NE(messages, nullptr);
    EXPECT_EQ((fromNative<AdSdkRequestConfiguration, AdSdkRequestConfigurationProxy>(entries)), program)
        << "the program object itself comes back, not a proxy";

    messages->setMaxAdContentRating(std::string("T"));
    messages->setTestDeviceIdentifiers(std::vector<std::string>{"device-1"});
    messages->setTagForUnderAgeOfConsent(1);
    messages->setTagForChildDirectedTreatment(0);
    messages->setPublisherFirstPartyIDEnabled(false);
    // Numbers are converted in both directions: 2 arrives in the program as Disabled, and further
    // down the program's Enabled leaves as 1.
    messages->setPublisherPrivacyPersonalizationState(2);
    EXPECT_EQ(program->rating, std::optional<std::string>("T"));
    EXPECT_EQ(program->devices, std::vector<std::string>{"device-1"});
    EXPECT_EQ(program->underAge, std::optional<int64_t>(1));
    EXPECT_EQ(program->childDirected, std::optional<int64_t>(0));
    EXPECT_EQ(program->firstPartyId, std::optional<bool>(false));
    EXPECT_EQ(program->state, AdSdkPrivacyPersonalizationState::Disabled);
    EXPECT_EQ(messages->getMaxAdContentRating(), std::optional<std::string>("T"));
    EXPECT_EQ(messages->getTestDeviceIdentifiers(), std::vector<std::string>{"device-1"});
    EXPECT_EQ(messages->getTagForUnderAgeOfConsent(), std::optional<int64_t>(1));
    EXPECT_EQ(messages->getTagForChildDirectedTreatment(), std::optional<int64_t>(0));
    program->state = AdSdkPrivacyPersonalizationState::Enabled;
    EXPECT_EQ(messages->getPublisherPrivacyPersonalizationState(), 1);
    // The number is converted before the program's setter can be called, since that setter takes
    // the enum type. The throw for 3 therefore comes before anything is stored, and the state
    // stays Enabled.
    EXPECT_THROW(messages->setPublisherPrivacyPersonalizationState(3), BindingConversionError);
    EXPECT_EQ(program->state, AdSdkPrivacyPersonalizationState::Enabled) << "a refused value changes nothing";

    const std::weak_ptr<ProgramRequestConfiguration> watch = program;
    // The test's pointer was the only strong reference to the program object. The variable entries
    // still owns the callback object, so messages remains a valid pointer for the calls that
    // follow.
    program.reset();
    EXPECT_TRUE(watch.expired()) << "the entries do not keep the program object alive";
    // Entries whose program object has gone answer with neutral values, no rating and state 0, and
    // a setter does nothing. The last call has no check after it: that it returns without reaching
    // the dead object is the point.
    EXPECT_EQ(messages->getMaxAdContentRating(), std::nullopt);
    EXPECT_EQ(messages->getPublisherPrivacyPersonalizationState(), 0);
    messages->setMaxAdContentRating(std::string("G"));
}

TEST_F(AdSdkAdaptersTest, TheRequestConfigurationProxyRefusesAnObjectThatIsNoConfiguration) {
    // Wrapping an object of the wrong class is accepted. The class is examined when a message is
    // sent, so the error appears at getMaxAdContentRating and names both the actual and the
    // expected class.
    const auto proxy = fromNative<AdSdkRequestConfiguration, AdSdkRequestConfigurationProxy>(
        std::make_shared<platform::objects::NativeObject>("SDKOther"));
    try {
        proxy->getMaxAdContentRating();
        FAIL() << "another object was read as a configuration";
    } catch (const BindingConversionError& error) {
        EXPECT_STREQ(error.what(), "Cannot convert SDKOther to SDKRequestConfiguration");
    }
}

// Collects each status it is given, so a test can tell no call at all from a call with a null
// status, and one call from two.
class RecordingStart : public AdSdkInitializationCompletionHandler {
public:
    void invoke(const std::shared_ptr<AdSdkInitializationStatus>& status) override { statuses.push_back(status); }
    std::vector<std::shared_ptr<AdSdkInitializationStatus>> statuses;
};

TEST_F(AdSdkAdaptersTest, TheStartReportsEachAdaptersStatus) {
    // NetworkB is listed without a status value. It must still appear in the result under its
    // name, with a null adapter, and not be left out of the map; that is why two entries are
    // expected.
    platform::ads::AdSdk::setAdapterStatuses(
        {{"NetworkA", platform::ads::AdSdk::AdapterStatusValue{1, "ready", 0.5}}, {"NetworkB", std::nullopt}});
    auto start = std::make_shared<RecordingStart>();
    AdSdkService::getSharedInstance()->startWithCompletionHandler(start);
    // The start call returns before the handler has been called. The report waits until the
    // network has finished, which finishStart brings about.
    EXPECT_TRUE(start->statuses.empty());
    network->finishStart();
    ASSERT_EQ(start->statuses.size(), 1u);
    const auto adapters = start->statuses[0]->adapterStatusesByClassName();
    ASSERT_EQ(adapters.size(), 2u);
    EXPECT_EQ(adapters.at("NetworkA")->state(), AdSdkAdapterInitializationState::Ready);
    EXPECT_EQ(adapters.at("NetworkA")->description(), "ready");
    EXPECT_EQ(adapters.at("NetworkA")->latency(), 0.5);
    EXPECT_EQ(adapters.at("NetworkB"), nullptr);
    // A start without a handler starts all the same.
    AdSdkService::getSharedInstance()->startWithCompletionHandler(nullptr);
    // Both starts reached the network, the one with a handler and the one without.
    EXPECT_EQ(network->starts, 2);
}

TEST_F(AdSdkAdaptersTest, NonPersonalisedRequestsCarryTheExtrasToTheNetwork) {
    startAdSdk();
    const auto request = AdSdkRequest::make();
    EXPECT_EQ(request->adNetworkExtrasFor(NativeClass::of<AdSdkExtras>()), nullptr);
    const auto extras = AdSdkExtras::make();
    extras->setAdditionalParameters(std::map<std::string, std::string>{{"npa", "1"}});
    request->registerAdNetworkExtras(extras);
    // The request gives back the very adapter that was registered, not a second one around the
    // same native extras.
    EXPECT_EQ(request->adNetworkExtrasFor(NativeClass::of<AdSdkExtras>()), extras);
    AdSdkInterstitialAd::loadWithAdUnitID("unit-i", request, nullptr);
    AdSdkInterstitialAd::loadWithAdUnitID("unit-j", AdSdkRequest::make(), nullptr);
    AdSdkRewardedAd::loadWithAdUnitID("unit-r", request, nullptr);
    ASSERT_EQ(network->loads.size(), 3u);
    // The loads are listed in call order. The first and third share the request with the extras,
    // the second has a fresh one, so the result depends on the request of each load and does not
    // carry over to the next.
    EXPECT_FALSE(network->loads[0].personalised);
    EXPECT_TRUE(network->loads[1].personalised);
    EXPECT_FALSE(network->loads[2].personalised) << "a rewarded load carries its request";
}

// A listener that takes one callback. implemented() tells the native delegate which events to
// admit to, and respondsTo answers from it, so overriding a method without naming it there would
// leave the SDK unaware of it.
class BannerListener : public AdSdkBannerViewDelegateAdapter {
public:
    void bannerViewDidReceiveAd(const std::shared_ptr<AdSdkBannerView>& view) override { received.push_back(view.get()); }
    uint32_t implemented() const override { return DidReceiveAd; }
    // Plain pointers, used for comparing identity. Shared pointers would make a loop, because the
    // banner holds its delegate strongly and the delegate would then hold the banner.
    std::vector<const AdSdkBannerView*> received;
};

TEST_F(AdSdkAdaptersTest, BannersKeepTheirDelegateAndControllerAndCallBackWithTheSameView) {
    const auto banner = AdSdkBannerView::make(AdSdkSize::Banner());
    auto first = std::make_shared<BannerListener>();
    auto second = std::make_shared<BannerListener>();
    std::weak_ptr<BannerListener> firstWatch = first;
    banner->setAdUnitID("banner-unit");
    banner->setDelegate(first);
    // Setting a second delegate has to release the first. The expiry check below passes only if
    // the banner dropped its reference, as the test gives up its own as well.
    banner->setDelegate(second);
    banner->setAutoloadEnabled(false);
    // An extras object serves as the controller because the setter accepts it and only its
    // lifetime matters here: the banner must keep it after the test's pointer is gone.
    auto controller = AdSdkExtras::make();
    std::weak_ptr<AdSdkExtras> controllerWatch = controller;
    banner->setRootViewController(controller);
    first.reset();
    controller.reset();
    EXPECT_TRUE(firstWatch.expired());
    EXPECT_FALSE(controllerWatch.expired());
    EXPECT_EQ(banner->getDelegate(), second);

    // The size comes out as a copy. Setting it to 1 by 1 must leave the banner at its width of
    // 320.
    AdSdkSize copy = banner->getAdSize();
    copy.setSize({1, 1});
    EXPECT_EQ(banner->getAdSize().getSize().width, 320);

    banner->loadRequest(AdSdkRequest::make());
    const auto loads = platform::ads::AdSdk::bannerLoads();
    ASSERT_EQ(loads.size(), 1u);
    loads[0]->report(platform::ads::BannerViewDelegateObject::DID_RECEIVE);
    // Two events are reported but one is received, since the listener does not name the click
    // among its callbacks.
    loads[0]->report(platform::ads::BannerViewDelegateObject::DID_RECORD_CLICK);
    ASSERT_EQ(second->received.size(), 1u);
    EXPECT_EQ(second->received[0], banner.get());
    const auto native = second->toNative();
    EXPECT_FALSE(native->respondsTo(platform::ads::BannerViewDelegateObject::DID_RECORD_CLICK));
}

TEST_F(AdSdkAdaptersTest, ABannerKeepsTheDelegateItWasGivenWhileItLives) {
    auto banner = AdSdkBannerView::make(AdSdkSize::Banner());
    auto delegate = std::make_shared<BannerListener>();
    std::weak_ptr<BannerListener> watch = delegate;
    banner->setAdUnitID("banner-unit");
    banner->setDelegate(delegate);
    delegate.reset();
    ASSERT_FALSE(watch.expired()) << "the banner alone holds its delegate";
    banner->loadRequest(AdSdkRequest::make());
    {
        // This inner scope matters: loads keeps the banner and heard keeps the delegate, so either
        // one still alive further down would prevent the delegate from expiring.
        const auto loads = platform::ads::AdSdk::bannerLoads();
        ASSERT_EQ(loads.size(), 1u);
        loads[0]->report(platform::ads::BannerViewDelegateObject::DID_RECEIVE);
        // The test gave up its own pointer, so the listener has to be fetched back from the banner
        // in order to read what it received.
        const auto heard = std::dynamic_pointer_cast<BannerListener>(banner->getDelegate());
        ASSERT_NE(heard, nullptr);
        EXPECT_EQ(heard->received, (std::vector<const AdSdkBannerView*>{banner.get()})) << "the SDK's call reached it";
    }
    // Two owners have to go before the delegate can: the adapter here, and the SDK's list of loads
    // in the next step.
    banner.reset();
    platform::ads::AdSdk::resetForTests();  // the SDK's record of the load holds the banner too
    EXPECT_TRUE(watch.expired()) << "let go with the banner";
}

// A banner of the program's own class: its native object is the SDK's default banner.
class ProgramBanner : public AdSdkBannerView {};

// Each row pairs a way of making a banner with the size and origin that its native object must
// carry. Without arguments the size equals a default AdSdkSize and the origin is 0,0; the value
// 12.5 shows that fractions of a point survive.
TEST_F(AdSdkAdaptersTest, ABannerIsMadeForItsSizeAtItsOrigin) {
    const struct {
        const char* name;
        std::shared_ptr<AdSdkBannerView> banner;
        AdSdkSize size;
        double x, y;
    } cases[] = {
        {"no arguments", AdSdkBannerView::make(), AdSdkSize(), 0, 0},
        {"a subclass", std::make_shared<ProgramBanner>(), AdSdkSize(), 0, 0},
        {"size only", AdSdkBannerView::make(AdSdkSize::Banner()), AdSdkSize::Banner(), 0, 0},
        {"size and origin", AdSdkBannerView::make(AdSdkSize::Banner(), AdSdkCGPoint{12.5, 744}), AdSdkSize::Banner(),
         12.5, 744},
    };
    for (const auto& c : cases) {
        const auto native = std::dynamic_pointer_cast<platform::ads::BannerViewObject>(c.banner->toNative());
        ASSERT_NE(native, nullptr) << c.name;
        EXPECT_EQ(native->origin.x, c.x) << c.name;
        EXPECT_EQ(native->origin.y, c.y) << c.name;
        EXPECT_EQ(c.banner->getAdSize().bytes(), c.size.bytes()) << c.name;
        // Going back from the native object must find the adapter that already exists. A second
        // adapter for the same banner would lack the delegate and controller kept by the first.
        EXPECT_EQ(fromNative<AdSdkBannerView>(native), c.banner) << c.name << ": entered under its handle";
    }
}

// Each completion adds one entry to both lists, so the same index in ads and errors describes one
// load: a failure gives a null ad with an error, a fill gives an ad and no error.
class InterstitialLoad : public AdSdkInterstitialAdLoadCompletionHandler {
public:
    void invoke(const std::shared_ptr<AdSdkInterstitialAd>& ad, const std::optional<AdSdkError>& error) override {
        ads.push_back(ad);
        errors.push_back(error);
    }
    std::vector<std::shared_ptr<AdSdkInterstitialAd>> ads;
    std::vector<std::optional<AdSdkError>> errors;
};

// Writes each callback down as a short word, in order of arrival, so that a test can compare a
// whole showing with one list of strings.
class FullScreenListener : public AdSdkFullScreenContentDelegate {
public:
    void adDidRecordImpression(const std::shared_ptr<AdSdkFullScreenPresentingAd>& ad) override { note("impression", ad); }
    void adDidRecordClick(const std::shared_ptr<AdSdkFullScreenPresentingAd>& ad) override { note("click", ad); }
    void adDidFailToPresentFullScreenContentWithError(const std::shared_ptr<AdSdkFullScreenPresentingAd>& ad,
                                                      const AdSdkError& error) override {
        // The error text becomes part of the event's name, so a comparison of events also checks
        // the message.
        note("failed " + error.localizedDescription, ad);
    }
    void adWillPresentFullScreenContent(const std::shared_ptr<AdSdkFullScreenPresentingAd>& ad) override {
        note("will present", ad);
    }
    void adWillDismissFullScreenContent(const std::shared_ptr<AdSdkFullScreenPresentingAd>& ad) override {
        note("will dismiss", ad);
    }
    void adDidDismissFullScreenContent(const std::shared_ptr<AdSdkFullScreenPresentingAd>& ad) override {
        note("dismissed", ad);
    }
    // The overrides all go through here, which keeps events and ads at equal length. The ads are
    // held strongly, so a listener that has heard of an ad keeps it alive until the list is
    // cleared.
    void note(const std::string& event, const std::shared_ptr<AdSdkFullScreenPresentingAd>& ad) {
        events.push_back(event);
        ads.push_back(ad);
    }
    std::vector<std::string> events;
    std::vector<std::shared_ptr<AdSdkFullScreenPresentingAd>> ads;
};

TEST_F(AdSdkAdaptersTest, ALoadBeforeTheStartFailsAtOnce) {
    auto load = std::make_shared<InterstitialLoad>();
    AdSdkInterstitialAd::loadWithAdUnitID("unit-i", AdSdkRequest::make(), load);
    // The handler has been called by the time the load returns, without a fill or a failure from
    // the network, and the network was not asked at all.
    ASSERT_EQ(load->ads.size(), 1u);
    EXPECT_EQ(load->ads[0], nullptr);
    ASSERT_TRUE(load->errors[0].has_value());
    EXPECT_TRUE(network->loads.empty());
}

TEST_F(AdSdkAdaptersTest, InterstitialsLoadAndReportWithTheAdapterTheProgramHolds) {
    startAdSdk();
    auto load = std::make_shared<InterstitialLoad>();
    AdSdkInterstitialAd::loadWithAdUnitID("unit-i", AdSdkRequest::make(), load);
    AdSdkInterstitialAd::loadWithAdUnitID("unit-i", AdSdkRequest::make(), load);
    // Two loads of the same unit are waiting at this point. failLoad settles the earlier one and
    // fill the later one, hence the error at index 0 and the ad at index 1.
    network->failLoad("unit-i", "no fill");
    network->fill("unit-i");
    ASSERT_EQ(load->ads.size(), 2u);
    EXPECT_EQ(load->ads[0], nullptr);
    EXPECT_EQ(load->errors[0]->localizedDescription, "no fill");
    const auto ad = load->ads[1];
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(load->errors[1], std::nullopt);
    EXPECT_EQ(ad->getAdUnitID(), "unit-i");

    auto listener = std::make_shared<FullScreenListener>();
    ad->setFullScreenContentDelegate(listener);
    EXPECT_EQ(ad->getFullScreenContentDelegate(), listener);
    std::optional<AdSdkError> reason;
    // The place for a reason may be null. Once the ad has been presented it cannot be presented
    // again, and the second question then fills in the reason.
    EXPECT_TRUE(ad->canPresentFromRootViewController(nullptr, nullptr));
    ad->presentFromRootViewController(nullptr);
    EXPECT_FALSE(ad->canPresentFromRootViewController(nullptr, &reason));
    EXPECT_TRUE(reason.has_value());
    EXPECT_EQ(network->shows, std::vector<std::string>{"unit-i"});
    network->play("unit-i", true);
    EXPECT_EQ(listener->events, (std::vector<std::string>{"will present", "impression", "will dismiss", "dismissed"}));
    // The interstitial is cast to the presenting base so that both sides are pointers of the same
    // type; a base part can lie at a different address than the whole object.
    for (const auto& reported : listener->ads) EXPECT_EQ(reported.get(), static_cast<AdSdkFullScreenPresentingAd*>(ad.get()));
}

// A full-screen ad of the program's own.
class ProgramFullScreenAd : public AdSdkFullScreenPresentingAdImplementation {
public:
    std::shared_ptr<AdSdkFullScreenContentDelegate> getFullScreenContentDelegate() override { return delegate; }
    void setFullScreenContentDelegate(const std::shared_ptr<AdSdkFullScreenContentDelegate>& value) override {
        delegate = value;
    }
    // A strong reference. The program ad thus keeps its delegate, unlike the SDK's own full-screen
    // ad, which leaves that to the program.
    std::shared_ptr<AdSdkFullScreenContentDelegate> delegate;
};

TEST_F(AdSdkAdaptersTest, AFullScreenAdIsReachedThroughItsProxyOrItsCallbackEntries) {
    // A full-screen ad of the SDK's that the program holds no adapter for: the proxy's two
    // operations are messages to it, and its setter keeps nothing alive.
    auto native = std::make_shared<platform::ads::FullScreenAdObject>("SDKOtherFullScreenAd", "unit-o", false);
    const auto proxy = fromNative<AdSdkFullScreenPresentingAd, AdSdkFullScreenPresentingAdProxy>(native);
    // The proxy is both a presenting ad and an ObjectAdapter, so a cast across its bases is needed
    // to ask for the name. A reference cast throws if the object is not an adapter.
    EXPECT_EQ(dynamic_cast<ObjectAdapter&>(*proxy).adapterName(), "AdSdkFullScreenPresentingAd$Proxy");
    EXPECT_EQ(proxy->getFullScreenContentDelegate(), nullptr);
    auto listener = std::make_shared<FullScreenListener>();
    proxy->setFullScreenContentDelegate(listener);
    // What crosses to the SDK is the listener's native object, and reading it back through the
    // proxy leads to the listener again.
    EXPECT_EQ(native->fullScreenContentDelegate(), listener->toNative());
    EXPECT_EQ(proxy->getFullScreenContentDelegate(), listener);
    native->report(platform::ads::FullScreenDelegateObject::DID_RECORD_CLICK);
    EXPECT_EQ(listener->events, std::vector<std::string>{"click"});
    EXPECT_EQ(listener->ads.at(0), proxy) << "the ad reports as the same proxy";
    const std::weak_ptr<FullScreenListener> watch = listener;
    listener.reset();
    EXPECT_TRUE(watch.expired()) << "the proxy's setter keeps nothing alive";

    // A program ad: the SDK reaches it through its entries, and it enters the program as itself.
    auto program = std::make_shared<ProgramFullScreenAd>();
    const NativeRef entries = program->toNative();
    auto* messages = dynamic_cast<platform::ads::FullScreenPresentingAdObject*>(entries.get());
    ASSERT_NE(messages, nullptr);
    auto heard = std::make_shared<FullScreenListener>();
    messages->setFullScreenContentDelegate(heard->toNative());
    EXPECT_EQ(program->delegate, heard) << "the delegate the SDK sets enters as its adapter";
    EXPECT_EQ(messages->fullScreenContentDelegate(), heard->toNative());
    auto* delegateEntries = dynamic_cast<platform::ads::FullScreenDelegateObject*>(heard->toNative().get());
    ASSERT_NE(delegateEntries, nullptr);
    // The test plays the SDK's part: it calls the delegate's entry directly and passes the program
    // ad's native entries as the sender, without an error.
    delegateEntries->fullScreenEvent(platform::ads::FullScreenDelegateObject::DID_RECORD_IMPRESSION, entries, nullptr);
    ASSERT_EQ(heard->ads.size(), 1u);
    EXPECT_EQ(heard->ads[0].get(), static_cast<AdSdkFullScreenPresentingAd*>(program.get()))
        << "a callback about the program's ad carries the program object";
    // Null crosses as null and makes the program ad drop its delegate. Until then the ad holds
    // heard while heard->ads holds the ad.
    messages->setFullScreenContentDelegate(nullptr);
    EXPECT_EQ(program->delegate, nullptr);

    // The listener's list still has a strong reference to the program ad from the callback above.
    // It must be emptied, or the expiry check below would fail for a reason that has nothing to do
    // with the entries.
    heard->ads.clear();
    const std::weak_ptr<ProgramFullScreenAd> programWatch = program;
    program.reset();
    EXPECT_TRUE(programWatch.expired()) << "the entries do not keep the program object alive";
    // With the program ad gone, reading the delegate gives null and setting one has no effect. The
    // final call is checked by returning at all.
    EXPECT_EQ(messages->fullScreenContentDelegate(), nullptr);
    messages->setFullScreenContentDelegate(heard->toNative());
}

// Counts the grants instead of setting a flag, so a reward given twice for one showing would be
// noticed.
class EarnedReward : public AdSdkUserDidEarnRewardHandler {
public:
    void invoke() override { ++earned; }
    int earned = 0;
};

// Keeps the most recent ad alone and ignores the error. A second load replaces the first ad, and a
// failed load is visible as a null ad.
class RewardedLoad : public AdSdkRewardedAdLoadCompletionHandler {
public:
    void invoke(const std::shared_ptr<AdSdkRewardedAd>& loaded, const std::optional<AdSdkError>&) override { ad = loaded; }
    std::shared_ptr<AdSdkRewardedAd> ad;
};

class PaidEvents : public AdSdkPaidEventHandler {
public:
    void invoke(const std::shared_ptr<AdSdkValue>& value) override { values.push_back(value); }
    std::vector<std::shared_ptr<AdSdkValue>> values;
};

TEST_F(AdSdkAdaptersTest, RewardedAdsGrantTheRewardOnlyWhenEarned) {
    startAdSdk();
    auto load = std::make_shared<RewardedLoad>();
    AdSdkRewardedAd::loadWithAdUnitID("unit-r", AdSdkRequest::make(), load);
    network->fill("unit-r");
    ASSERT_NE(load->ad, nullptr);
    // A freshly filled ad already has its reward, while metadata, metadata delegate and
    // verification options are still absent. Absence shows as no value or as null, not as an
    // error.
    EXPECT_EQ(load->ad->getAdMetadata(), std::nullopt);
    EXPECT_EQ(load->ad->getAdMetadataDelegate(), nullptr);
    EXPECT_EQ(load->ad->getServerSideVerificationOptions(), nullptr);
    ASSERT_NE(load->ad->getAdReward(), nullptr);
    auto paid = std::make_shared<PaidEvents>();
    load->ad->setPaidEventHandler(paid);
    EXPECT_EQ(load->ad->getPaidEventHandler(), paid);

    auto earned = std::make_shared<EarnedReward>();
    auto listener = std::make_shared<FullScreenListener>();
    load->ad->setFullScreenContentDelegate(listener);
    load->ad->presentFromRootViewController(nullptr, earned);
    // With false the showing ends without the reward being earned. The listener still hears the
    // dismissal, so dismissal must not be taken as a sign that the user earned something.
    network->play("unit-r", false);
    EXPECT_EQ(earned->earned, 0);
    EXPECT_EQ(listener->events.back(), "dismissed");

    // The second showing uses a newly loaded ad, which takes the first one's place in load->ad.
    // The same handler counts on, so a total of 1 means that the unearned showing added nothing.
    AdSdkRewardedAd::loadWithAdUnitID("unit-r", AdSdkRequest::make(), load);
    network->fill("unit-r");
    load->ad->presentFromRootViewController(nullptr, earned);
    network->play("unit-r", true);
    EXPECT_EQ(earned->earned, 1);
}

TEST_F(AdSdkAdaptersTest, AListenerThatHasGoneHearsNothing) {
    startAdSdk();
    auto load = std::make_shared<InterstitialLoad>();
    AdSdkInterstitialAd::loadWithAdUnitID("unit-i", AdSdkRequest::make(), load);
    network->fill("unit-i");
    const auto ad = load->ads.at(0);
    auto listener = std::make_shared<FullScreenListener>();
    ad->setFullScreenContentDelegate(listener);
    std::weak_ptr<FullScreenListener> watch = listener;
    // The ad does not keep its full-screen delegate, in contrast to a banner, so this releases the
    // last strong reference. A program that wants to hear events has to hold the listener itself.
    listener.reset();
    EXPECT_TRUE(watch.expired());
    // The ad is presented, played and then told of a failed showing while its delegate is gone.
    // Each event has to be dropped quietly; there is no listener left to count them, so the checks
    // are that the calls return and that the delegate reads as null.
    ad->presentFromRootViewController(nullptr);
    network->play("unit-i", true);
    network->failShow("unit-i", "late");
    EXPECT_EQ(ad->getFullScreenContentDelegate(), nullptr);
}

TEST_F(AdSdkAdaptersTest, PaidEventsCarryTheirValueAndPrecision) {
    startAdSdk();
    auto load = std::make_shared<RewardedLoad>();
    AdSdkRewardedAd::loadWithAdUnitID("unit-r", AdSdkRequest::make(), load);
    network->fill("unit-r");
    ASSERT_NE(load->ad, nullptr);
    auto paid = std::make_shared<PaidEvents>();
    load->ad->setPaidEventHandler(paid);
    // A paid event is accepted only for an ad that has been presented. The refusal returns false
    // and leaves nothing in the handler, which the final count of 4 confirms.
    EXPECT_FALSE(platform::ads::AdSdk::reportPaidEvent("unit-r", 3, 0.25, "EUR")) << "not on screen yet";
    load->ad->presentFromRootViewController(nullptr, nullptr);

    const struct {
        int64_t precision;
        AdSdkValuePrecision expected;
    } cases[] = {{0, AdSdkValuePrecision::Unknown},
                 {1, AdSdkValuePrecision::Estimated},
                 {2, AdSdkValuePrecision::PublisherProvided},
                 {3, AdSdkValuePrecision::Precise}};
    for (const auto& c : cases) {
        // The amounts are 0.125, 0.25, 0.375 and 0.5 for precisions 0 to 3. They are exact in
        // binary and differ from row to row, so a value left over from the previous row would not
        // pass.
        ASSERT_TRUE(platform::ads::AdSdk::reportPaidEvent("unit-r", c.precision, 0.125 * (c.precision + 1), "EUR"));
        // The assertion has to stop the test here if no event arrived, because back() on an empty
        // vector is undefined behaviour.
        ASSERT_FALSE(paid->values.empty());
        const auto value = paid->values.back();
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->getPrecision(), c.expected) << c.precision;
        EXPECT_DOUBLE_EQ(value->getValue(), 0.125 * (c.precision + 1));
        EXPECT_EQ(value->getCurrencyCode(), "EUR");
    }
    EXPECT_EQ(paid->values.size(), 4u);

    // The native value is built directly with precision 4. Wrapping it succeeds; the conversion
    // error comes when the precision is read.
    const auto outside = fromNative<AdSdkValue>(std::make_shared<platform::ads::AdValueObject>(4, 1.0, "EUR"));
    EXPECT_THROW(outside->getPrecision(), BindingConversionError) << "a precision the SDK does not define";
}

TEST_F(AdSdkAdaptersTest, ALoadedAdCarriesItsResponseInformation) {
    startAdSdk();
    auto load = std::make_shared<RewardedLoad>();
    AdSdkRewardedAd::loadWithAdUnitID("unit-r", AdSdkRequest::make(), load);
    network->fill("unit-r");
    ASSERT_NE(load->ad, nullptr);
    const auto info = load->ad->getResponseInfo();
    ASSERT_NE(info, nullptr);
    // Stops the test if the identifier is missing, because it is dereferenced further down.
    ASSERT_TRUE(info->getResponseIdentifier().has_value());
    EXPECT_EQ(info->getExtrasDictionary(), std::nullopt) << "no extras cross as null";
    const auto loaded = info->getLoadedAdNetworkResponseInfo();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getAdNetworkClassName(), platform::ads::AdSdk::NETWORK_ADAPTER);
    EXPECT_EQ(loaded->getAdUnitMapping(), (std::map<std::string, std::string>{{"placement", "unit-r"}}));
    EXPECT_EQ(loaded->getError(), std::nullopt);
    EXPECT_EQ(loaded->getAdSourceInstanceName(), std::nullopt);
    // Shared pointers compare by address, so the list must contain the same adapter that
    // getLoadedAdNetworkResponseInfo returned, not one with equal contents.
    EXPECT_EQ(info->getAdNetworkInfoArray(), std::vector<std::shared_ptr<AdSdkNetworkResponseInfo>>{loaded})
        << "one native record, one adapter";
    EXPECT_EQ(info->getDictionaryRepresentation().at("Response ID"), *info->getResponseIdentifier());

    AdSdkRewardedAd::loadWithAdUnitID("unit-r", AdSdkRequest::make(), load);
    network->fill("unit-r");
    // Each load gets a response identifier of its own. The earlier info is still readable although
    // its ad has been replaced in load->ad, because the test holds it separately.
    EXPECT_NE(load->ad->getResponseInfo()->getResponseIdentifier(), info->getResponseIdentifier());
}

// An entry without a value means that the inspector closed without an error, which is different
// from having no entry, where the handler was not called.
class InspectorClosed : public AdSdkAdInspectorCompletionHandler {
public:
    void invoke(const std::optional<AdSdkError>& error) override { closings.push_back(error); }
    std::vector<std::optional<AdSdkError>> closings;
};

TEST_F(AdSdkAdaptersTest, TheAdInspectorReportsHowItClosed) {
    const auto service = AdSdkService::getSharedInstance();
    auto closed = std::make_shared<InspectorClosed>();
    // Opened before the start on purpose: the handler is still called, with an error, instead of
    // being left waiting.
    service->presentAdInspector(nullptr, closed);
    startAdSdk();
    service->presentAdInspector(nullptr, closed);
    service->presentAdInspector(nullptr, nullptr);
    // Three attempts but two closings: the one made before the start counts as an opening too, and
    // the third had no handler to tell.
    EXPECT_EQ(platform::ads::AdSdk::adInspectorOpens(), 3);
    ASSERT_EQ(closed->closings.size(), 2u);
    ASSERT_TRUE(closed->closings[0].has_value()) << "an SDK that has not started";
    EXPECT_EQ(closed->closings[0]->localizedDescription, "The SDK has not been started");
    EXPECT_EQ(closed->closings[1], std::nullopt);

    const NativeRef native = AdSdkService::inspectorHandlerToNative(closed);
    EXPECT_EQ(AdSdkService::inspectorHandlerFromNative(native), closed) << "the program's own handler comes back";
    EXPECT_EQ(AdSdkService::inspectorHandlerToNative(nullptr), nullptr);
}

TEST_F(AdSdkAdaptersTest, AHandlerReadBackAsAnotherCompletionTypeSharingItsShapeIsRefused) {
    // The inspector's and the start's completions both take one native object: an inspector
    // handler read back as a start handler is not handed out as one.
    auto closed = std::make_shared<InspectorClosed>();
    const NativeRef native = AdSdkService::inspectorHandlerToNative(closed);
    try {
        // The type of the program object behind the native handler has to be checked here. Called
        // as a start handler, an inspector handler would receive a status where it expects an
        // optional error.
        AdSdkService::startHandlerFromNative(native);
        FAIL() << "an inspector handler came back as a start handler";
    } catch (const BindingConversionError& error) {
        EXPECT_STREQ(error.what(), "Cannot convert AdSdkAdInspectorCompletionHandler to AdSdkInitializationCompletionHandler");
    }
    EXPECT_TRUE(closed->closings.empty()) << "nothing was called on it";
    EXPECT_EQ(AdSdkService::inspectorHandlerFromNative(native), closed) << "as its own type it still comes back";
}

TEST_F(AdSdkAdaptersTest, AFailedNetworkStartIsAnAdapterThatIsNotReady) {
    // The handler is handed to the service and not kept by the test, so it writes into a vector
    // that both share and that stays readable whatever becomes of the handler.
    auto started = std::make_shared<std::vector<std::shared_ptr<AdSdkInitializationStatus>>>();
    class StartHeard : public AdSdkInitializationCompletionHandler {
    public:
        explicit StartHeard(std::shared_ptr<std::vector<std::shared_ptr<AdSdkInitializationStatus>>> heard)
            : heard(std::move(heard)) {}
        void invoke(const std::shared_ptr<AdSdkInitializationStatus>& status) override { heard->push_back(status); }
        std::shared_ptr<std::vector<std::shared_ptr<AdSdkInitializationStatus>>> heard;
    };
    AdSdkService::getSharedInstance()->startWithCompletionHandler(std::make_shared<StartHeard>(started));
    // The text given to finishStart marks the network's start as failed. The SDK's own start still
    // completes once, and the text turns up as the description of an adapter that is not ready.
    network->finishStart(std::string("offline"));
    ASSERT_EQ(started->size(), 1u);
    const auto adapters = started->at(0)->adapterStatusesByClassName();
    ASSERT_EQ(adapters.count(platform::ads::AdSdk::NETWORK_ADAPTER), 1u);
    const auto adapter = adapters.at(platform::ads::AdSdk::NETWORK_ADAPTER);
    EXPECT_EQ(adapter->state(), AdSdkAdapterInitializationState::NotReady);
    EXPECT_EQ(adapter->description(), "offline");
    EXPECT_EQ(AdSdkService::getSharedInstance()->initializationStatus()->adapterStatusesByClassName().size(), 1u);

    auto load = std::make_shared<RewardedLoad>();
    AdSdkRewardedAd::loadWithAdUnitID("unit-r", AdSdkRequest::make(), load);
    // The load ends with a null ad: a start that completed is not enough, the network itself must
    // have started.
    EXPECT_EQ(load->ad, nullptr);
    EXPECT_TRUE(network->loads.empty()) << "nothing loads from a network that did not start";
}

// Takes the video callback alone. Its list holds the manager strongly while the manager holds the
// listener, so this pair stays together until another delegate is set on the manager.
class VideoOnlyListener : public AdSdkAudioVideoManagerDelegateAdapter {
public:
    void audioVideoManagerWillPlayVideo(const std::shared_ptr<AdSdkAudioVideoManager>& manager) override {
        managers.push_back(manager);
    }
    uint32_t implemented() const override { return WillPlayVideo; }
    std::vector<std::shared_ptr<AdSdkAudioVideoManager>> managers;
};

TEST_F(AdSdkAdaptersTest, TheAudioVideoManagerKeepsItsDelegateAndCallsOnlyWhatItImplements) {
    const auto service = AdSdkService::getSharedInstance();
    const auto manager = service->audioVideoManager();
    ASSERT_NE(manager, nullptr);
    // Asking twice gives the same adapter. The delegate is kept by the manager, so a second
    // adapter for the same native manager would make it unclear which one owns the delegate.
    EXPECT_EQ(service->audioVideoManager(), manager);
    const auto native = platform::ads::AdSdk::audioVideoManager();

    auto first = std::make_shared<VideoOnlyListener>();
    std::weak_ptr<VideoOnlyListener> firstWatch = first;
    manager->setDelegate(first);
    first.reset();
    EXPECT_FALSE(firstWatch.expired()) << "the manager keeps its delegate";
    native->report(platform::ads::AudioVideoManagerDelegateObject::WILL_PLAY_VIDEO);
    native->report(platform::ads::AudioVideoManagerDelegateObject::WILL_PLAY_AUDIO);
    ASSERT_EQ(firstWatch.lock()->managers.size(), 1u) << "only the callback it implements";
    EXPECT_EQ(firstWatch.lock()->managers[0], manager);
    // The native manager's reference to its delegate is weak and has to be locked for use. The
    // adapter's strong reference is what keeps the delegate reachable between callbacks.
    EXPECT_FALSE(native->delegate.lock()->respondsTo(platform::ads::AudioVideoManagerDelegateObject::DID_PAUSE_ALL_VIDEO));

    // The base adapter can be used as a delegate without overriding anything; here it merely takes
    // the first listener's place.
    auto second = std::make_shared<AdSdkAudioVideoManagerDelegateAdapter>();
    manager->setDelegate(second);
    EXPECT_TRUE(firstWatch.expired()) << "a new delegate lets the previous one go";
    EXPECT_EQ(manager->getDelegate(), second);
    manager->setDelegate(nullptr);
    EXPECT_EQ(manager->getDelegate(), nullptr);

    manager->setAudioSessionIsApplicationManaged(true);
    EXPECT_TRUE(native->audioSessionIsApplicationManaged);
    EXPECT_TRUE(manager->isAudioSessionIsApplicationManaged());
    manager->setAudioSessionIsApplicationManaged(false);

    // 0.25 is exact as a float, so the volume can make the round trip without a rounding
    // difference.
    service->setApplicationVolume(0.25f);
    service->setApplicationMuted(true);
    EXPECT_FLOAT_EQ(service->getApplicationVolume(), 0.25f);
    EXPECT_TRUE(service->isApplicationMuted());
    const AdSdkVersionNumber version = service->getVersionNumber();
    const auto major = static_cast<int32_t>(version.getMajorVersion());
    const auto minor = static_cast<int32_t>(version.getMinorVersion());
    // The parts are compared from left to right. With version 11.2.0, 11.2.0 itself is reached,
    // 10.99.99 is reached because the smaller major number decides before the rest is looked at,
    // and 11.3.0 is not.
    EXPECT_TRUE(service->isSDKVersionAtLeast(major, minor, 0));
    EXPECT_TRUE(service->isSDKVersionAtLeast(major - 1, 99, 99));
    EXPECT_FALSE(service->isSDKVersionAtLeast(major, minor + 1, 0));
    service->disableSDKCrashReporting();
    service->disableMediationInitialization();
    EXPECT_FALSE(platform::ads::AdSdk::crashReportingEnabled());
    EXPECT_FALSE(platform::ads::AdSdk::mediationInitializationEnabled());
}

// Stores the provider passed with each change, which shows both how often the delegate was called
// and which object it was told about.
class MetadataHeard : public AdSdkAdMetadataDelegate {
public:
    void adMetadataDidChange(const std::shared_ptr<AdSdkAdMetadataProvider>& provider) override {
        providers.push_back(provider);
    }
    std::vector<std::shared_ptr<AdSdkAdMetadataProvider>> providers;
};

TEST_F(AdSdkAdaptersTest, TheRewardedAdForwardsNoMetadataWhileADelegateHearsItsProvider) {
    startAdSdk();
    auto load = std::make_shared<RewardedLoad>();
    AdSdkRewardedAd::loadWithAdUnitID("unit-r", AdSdkRequest::make(), load);
    network->fill("unit-r");
    ASSERT_NE(load->ad, nullptr);
    auto heard = std::make_shared<MetadataHeard>();
    // The rewarded ad accepts the delegate but passes nothing to the native ad, so the getter
    // gives null straight afterwards. Callers cannot rely on this setter to be told of changes.
    load->ad->setAdMetadataDelegate(heard);
    EXPECT_EQ(load->ad->getAdMetadataDelegate(), nullptr) << "not forwarded";
    EXPECT_EQ(load->ad->getAdMetadata(), std::nullopt);

    // The SDK reaches a program delegate through its callback entry, with the ad as provider.
    auto* entry = dynamic_cast<platform::ads::AdMetadataDelegateObject*>(heard->toNative().get());
    ASSERT_NE(entry, nullptr);
    entry->adMetadataDidChange(load->ad->toNative());
    ASSERT_EQ(heard->providers.size(), 1u);
    EXPECT_EQ(heard->providers[0].get(), static_cast<AdSdkAdMetadataProvider*>(load->ad.get()));

    std::weak_ptr<MetadataHeard> watch = heard;
    // The native entry is held here before the delegate goes away, since the raw pointer above has
    // no share in its lifetime. The call at the end then reaches an entry without a program
    // delegate and must do nothing.
    const NativeRef native = heard->toNative();
    heard.reset();
    EXPECT_TRUE(watch.expired());
    dynamic_cast<platform::ads::AdMetadataDelegateObject*>(native.get())->adMetadataDidChange(load->ad->toNative());
}

TEST_F(AdSdkAdaptersTest, ARequestsPropertiesLiveInTheNativeRequest) {
    const auto request = AdSdkRequest::make();
    // The native request is looked at directly, so that the checks show where a property is stored
    // and not merely that the adapter repeats what it was told.
    const auto native = std::dynamic_pointer_cast<platform::ads::RequestObject>(request->toNative());
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(request->getKeywords(), std::nullopt);
    EXPECT_EQ(request->getNeighboringContentURLStrings(), std::nullopt);
    request->setKeywords(std::vector<std::string>{"dice", "cards"});
    request->setContentURL(std::string("https://brisora.example/table"));
    request->setNeighboringContentURLStrings(std::vector<std::string>{"https://brisora.example/a"});
    request->setRequestAgent(std::string("agent"));
    EXPECT_EQ(native->keywords, (std::vector<std::string>{"dice", "cards"}));
    EXPECT_EQ(native->contentURL, "https://brisora.example/table");
    EXPECT_EQ(native->neighboringContentURLStrings, std::vector<std::string>{"https://brisora.example/a"});
    EXPECT_EQ(native->requestAgent, "agent");
    EXPECT_EQ(request->getNeighboringContentURLStrings(), std::vector<std::string>{"https://brisora.example/a"});
    // Setting no value clears the property on the native request; it does not turn into an empty
    // string or an empty list.
    request->setContentURL(std::nullopt);
    request->setNeighboringContentURLStrings(std::nullopt);
    EXPECT_EQ(request->getContentURL(), std::nullopt);
    EXPECT_EQ(native->neighboringContentURLStrings, std::nullopt);

    EXPECT_FALSE(native->nonPersonalised());
    const auto extras = AdSdkExtras::make();
    extras->setAdditionalParameters(std::map<std::string, std::string>{{"npa", "1"}});
    request->registerAdNetworkExtras(extras);
    EXPECT_TRUE(native->nonPersonalised());
    EXPECT_EQ(request->adNetworkExtrasFor(NativeClass::of<AdSdkExtras>()), extras);
    // Extras are removed by class, not by object. The request is personalised again afterwards, so
    // that answer follows from the extras present at the time and is not fixed when they are
    // registered.
    request->removeAdNetworkExtrasFor(NativeClass::of<AdSdkExtras>());
    EXPECT_EQ(request->adNetworkExtrasFor(NativeClass::of<AdSdkExtras>()), nullptr);
    EXPECT_FALSE(native->nonPersonalised());
}

TEST_F(AdSdkAdaptersTest, ARequestsSceneRoundTripsAndNullClearsIt) {
    const auto request = AdSdkRequest::make();
    const auto native = std::dynamic_pointer_cast<platform::ads::RequestObject>(request->toNative());
    EXPECT_EQ(request->getScene(), nullptr);
    // A plain adapter is made first and then given its native window scene through adopt, so that
    // the test knows both ends and can compare each of them after the round trip.
    auto scene = std::make_shared<ObjectAdapter>(HandleMarker{});
    scene->adopt(std::make_shared<platform::uikit::WindowScene>());
    request->setScene(scene);
    EXPECT_EQ(native->scene, scene->toNative());
    EXPECT_EQ(request->getScene(), scene);
    request->setScene(nullptr);
    EXPECT_EQ(request->getScene(), nullptr);
    EXPECT_EQ(native->scene, nullptr);
    // The native property takes any object, so the class is checked on reading: an extras object
    // placed there makes getScene throw instead of being handed out as a scene.
    native->scene = AdSdkExtras::make()->toNative();
    EXPECT_THROW(request->getScene(), BindingConversionError) << "only a window scene is a scene";
}

TEST_F(AdSdkAdaptersTest, ExtrasOfAClassWithoutAnAdapterComeBackThroughOneProxyWhileItLives) {
    const auto request = AdSdkRequest::make();
    const auto native = std::dynamic_pointer_cast<platform::ads::RequestObject>(request->toNative());
    // A class known by its name alone. AdSdkExtras has an adapter type to name its class through
    // NativeClass::of; this one has none, so it has to be reached through a general proxy.
    const NativeClass otherNetwork("SDKOtherNetworkExtras");
    EXPECT_EQ(request->adNetworkExtrasFor(otherNetwork), nullptr) << "the SDK gives none";
    auto foreign = std::make_shared<platform::objects::NativeObject>("SDKOtherNetworkExtras");
    // Placed straight into the native map, which is keyed by the native class name, as though the
    // SDK had put the extras there.
    native->extras["SDKOtherNetworkExtras"] = foreign;
    native->extras["SDKExtras"] = std::make_shared<platform::ads::ExtrasObject>();

    auto extras = request->adNetworkExtrasFor(otherNetwork);
    ASSERT_NE(extras, nullptr);
    EXPECT_EQ(dynamic_cast<ObjectAdapter&>(*extras).adapterName(), "AdSdkNetworkExtras$Proxy");
    EXPECT_EQ(request->adNetworkExtrasFor(otherNetwork), extras) << "the same native object, the same proxy";
    EXPECT_NE(std::dynamic_pointer_cast<AdSdkExtras>(request->adNetworkExtrasFor(NativeClass::of<AdSdkExtras>())),
              nullptr)
        << "the SDK's own extras enter as their adapter";
    const auto other = AdSdkRequest::make();
    // The proxy is filed under the class of the native object it wraps. Under the proxy's own name
    // the lookup that follows would find nothing.
    other->registerAdNetworkExtras(extras);
    EXPECT_EQ(other->adNetworkExtrasFor(otherNetwork), extras) << "registered under its native class";

    // The handle is noted while the object still exists, because the registry is asked about it
    // after the object has gone.
    const uint64_t handle = foreign->handle();
    const std::weak_ptr<platform::objects::NativeObject> watch = foreign;
    foreign.reset();
    // The local pointer and the entries in both requests are dropped in turn, which leaves the
    // proxy as the last owner of the foreign extras.
    request->removeAdNetworkExtrasFor(otherNetwork);
    other->removeAdNetworkExtrasFor(otherNetwork);
    EXPECT_FALSE(watch.expired()) << "the proxy holds its native object";
    extras.reset();
    EXPECT_TRUE(watch.expired()) << "a proxy that goes releases its native object";
    // The registry entry goes with the proxy, so the old handle does not lead to an adapter that
    // no longer exists.
    EXPECT_EQ(PeerRegistry::find(handle), nullptr);
}

TEST_F(AdSdkAdaptersTest, TheProviderProxyForwardsTheMetadataWhereTheRewardedAdDoesNot) {
    auto interstitial = std::make_shared<platform::ads::FullScreenAdObject>("SDKInterstitialAd", "unit-i", false);
    auto provider = adSdkAdMetadataProviderFromNative(interstitial);
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(dynamic_cast<ObjectAdapter&>(*provider).adapterName(), "AdSdkAdMetadataProvider$Proxy");
    EXPECT_EQ(adSdkAdMetadataProviderFromNative(interstitial), provider);
    EXPECT_EQ(provider->getAdMetadata(), std::nullopt);

    auto heard = std::make_shared<MetadataHeard>();
    const std::weak_ptr<MetadataHeard> watch = heard;
    // This setter does keep the delegate, whereas the proxy for a full-screen ad leaves its
    // content delegate to the program. The reset further down shows the difference.
    provider->setAdMetadataDelegate(heard);
    EXPECT_EQ(provider->getAdMetadataDelegate(), heard);
    EXPECT_EQ(interstitial->adMetadataDelegate(), heard->toNative());
    heard.reset();
    EXPECT_FALSE(watch.expired()) << "the ad keeps the delegate set through the proxy";
    const std::map<std::string, std::string> metadata{{"AdTitle", "dice"}};
    // One call both stores the new metadata and notifies the delegate, so the value and the single
    // callback can be checked together.
    interstitial->changeAdMetadata(metadata);
    EXPECT_EQ(provider->getAdMetadata(), metadata);
    ASSERT_EQ(watch.lock()->providers.size(), 1u);
    EXPECT_EQ(watch.lock()->providers[0], provider) << "the delegate hears the same proxy";
    // Clearing the delegate also undoes a loop: its list of providers holds the proxy, whose
    // native ad holds the delegate. Otherwise the ad could not expire at the end of the test.
    provider->setAdMetadataDelegate(nullptr);
    EXPECT_TRUE(watch.expired()) << "the previous delegate is released";

    // The rewarded ad forwards none of the three, whatever its native ad holds.
    auto rewardedNative = std::make_shared<platform::ads::FullScreenAdObject>("SDKRewardedAd", "unit-r", true);
    // The native ad is given metadata first, so that the empty answer from the adapter shows it
    // does not read it, and not that there was nothing to read.
    rewardedNative->changeAdMetadata(metadata);
    const auto rewarded = adSdkAdMetadataProviderFromNative(rewardedNative);
    // The native class SDKRewardedAd leads to its own adapter type here, while the interstitial
    // above came back as the general provider proxy.
    ASSERT_NE(std::dynamic_pointer_cast<AdSdkRewardedAd>(rewarded), nullptr);
    EXPECT_EQ(rewarded->getAdMetadata(), std::nullopt);
    rewarded->setAdMetadataDelegate(std::make_shared<MetadataHeard>());
    EXPECT_EQ(rewardedNative->adMetadataDelegate(), nullptr);

    const uint64_t handle = interstitial->handle();
    const std::weak_ptr<platform::ads::FullScreenAdObject> ad = interstitial;
    interstitial.reset();
    provider.reset();
    EXPECT_TRUE(ad.expired()) << "a proxy that goes releases its native object";
    EXPECT_EQ(PeerRegistry::find(handle), nullptr);
}

// A metadata provider written by the program. Its public fields let the test supply the answers
// and see what the SDK has set; the delegate is held strongly.
class ProgramProvider : public AdSdkAdMetadataProviderImplementation {
public:
    std::optional<std::map<std::string, std::string>> getAdMetadata() override { return metadata; }
    std::shared_ptr<AdSdkAdMetadataDelegate> getAdMetadataDelegate() override { return delegate; }
    void setAdMetadataDelegate(const std::shared_ptr<AdSdkAdMetadataDelegate>& value) override { delegate = value; }
    std::optional<std::map<std::string, std::string>> metadata;
    std::shared_ptr<AdSdkAdMetadataDelegate> delegate;
};

TEST_F(AdSdkAdaptersTest, TheSdkReachesAProgramProviderThroughItsCallbackEntries) {
    auto program = std::make_shared<ProgramProvider>();
    program->metadata = std::map<std::string, std::string>{{"AdTitle", "dice"}};
    // Held for the whole test, because provider below is a raw pointer into this object and is
    // still used after the program object has gone.
    const NativeRef entry = program->toNative();
    auto* provider = dynamic_cast<platform::ads::AdMetadataProviderObject*>(entry.get());
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(adSdkAdMetadataProviderFromNative(entry).get(), static_cast<AdSdkAdMetadataProvider*>(program.get()))
        << "the program object itself comes back";
    EXPECT_EQ(provider->adMetadata(), program->metadata);

    // A program delegate the SDK sets reaches the program as that same object.
    auto heard = std::make_shared<MetadataHeard>();
    // The SDK passes a native delegate and the program receives the MetadataHeard object behind
    // it, so the program can compare delegates by pointer.
    provider->setAdMetadataDelegate(heard->toNative());
    EXPECT_EQ(program->delegate, heard);
    EXPECT_EQ(provider->adMetadataDelegate(), heard->toNative());
    provider->setAdMetadataDelegate(nullptr);
    EXPECT_EQ(program->delegate, nullptr);

    const std::weak_ptr<ProgramProvider> watch = program;
    program.reset();
    EXPECT_TRUE(watch.expired()) << "the entries do not keep the program object alive";
    EXPECT_EQ(provider->adMetadata(), std::nullopt) << "an entry asked after the program object went answers none";
    EXPECT_EQ(provider->adMetadataDelegate(), nullptr);
}

}  // namespace
}  // namespace bindings::ads
