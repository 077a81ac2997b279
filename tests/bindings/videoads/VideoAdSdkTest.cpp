/*
 * Drives the video ad bindings against a scripted ad network and checks that calls reach the
 * network and its answers come back as delegate callbacks. The fixture installs the network in a
 * static facade, so tests share that state and clear it before and after themselves. Recording
 * delegates turn callbacks into strings, and the tests compare whole lists, which checks order,
 * count and arguments together. Native delegates and banner objects are covered as well, in both
 * directions across the binding. Delegates are held weakly by the SDK, so a test must keep its own
 * reference for as long as it expects to hear something.
 */
#include "bindings/videoads/VideoAdSdk.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/ads/VideoAdSdk.h"

namespace bindings::videoads {
namespace {

class VideoAdSdkTest : public ::testing::Test {
protected:
    // The reset has to come first: it also removes the installed network, as the support test
    // shows by calling it midway, so the opposite order would leave the tests without one.
    void SetUp() override {
        platform::ads::VideoAdSdkFacade::resetForTests();
        platform::ads::VideoAdSdkFacade::setNetwork(network);
    }
    // The facade is static and would otherwise carry the network, its started state and its banner
    // loads into the next test.
    void TearDown() override { platform::ads::VideoAdSdkFacade::resetForTests(); }
    // Created with the fixture, so it exists before SetUp() hands it to the facade. The test keeps
    // this reference to play the network's part: finishing the start, filling a load or ending a
    // show.
    std::shared_ptr<platform::ads::ScriptedRewardedNetwork> network =
        std::make_shared<platform::ads::ScriptedRewardedNetwork>();
};

class VideoEvents : public VideoAdSdkInitializationDelegate {
public:
    void initializationComplete() override { events.push_back("initialized"); }
    // The enum goes in by name and the message follows, so a failure reads "failed InternalError
    // Ads are not available on this system".
    void initializationFailed(VideoAdSdkInitializationError error, const std::string& message) override {
        events.push_back("failed " + std::string(doz::utils::enumName(error)) + " " + message);
    }
    std::vector<std::string> events;
};

class VideoLoads : public VideoAdSdkLoadDelegate {
public:
    void adLoaded(const std::string& placement) override { events.push_back("loaded " + placement); }
    // The message parameter is unnamed and dropped. Tests that pass a text such as "nothing" to
    // the network therefore check the mapped error but not the text.
    void adFailedToLoad(const std::string& placement, VideoAdSdkLoadError error, const std::string&) override {
        events.push_back("not loaded " + placement + " " + std::string(doz::utils::enumName(error)));
    }
    std::vector<std::string> events;
};

class VideoShows : public VideoAdSdkShowDelegate {
public:
    // The state is written by name, which lets one list tell a finished video ("complete
    // Rewarded_iOS Completed") from a skipped one ("complete Rewarded_iOS Skipped").
    void showComplete(const std::string& placement, VideoAdSdkShowCompletionState state) override {
        events.push_back("complete " + placement + " " + std::string(doz::utils::enumName(state)));
    }
    void showFailed(const std::string& placement, VideoAdSdkShowError error, const std::string&) override {
        events.push_back("show failed " + placement + " " + std::string(doz::utils::enumName(error)));
    }
    void showStart(const std::string& placement) override { events.push_back("start " + placement); }
    void showClick(const std::string& placement) override { events.push_back("click " + placement); }
    std::vector<std::string> events;
};

TEST_F(VideoAdSdkTest, WhetherTheDeviceIsSupportedIsTheNetworksAnswer) {
    EXPECT_TRUE(VideoAdSdk::isSupported());
    network->supported = false;
    EXPECT_FALSE(VideoAdSdk::isSupported());
    // Drops the scripted network, whose answer had just been set to false; what is asked next is
    // the facade's default network.
    platform::ads::VideoAdSdkFacade::resetForTests();
    EXPECT_FALSE(VideoAdSdk::isSupported()) << "the desktop has no ad network";
}

TEST_F(VideoAdSdkTest, InitialiseLoadAndShowThroughTheDelegates) {
    auto init = std::make_shared<VideoEvents>();
    auto loads = std::make_shared<VideoLoads>();
    auto shows = std::make_shared<VideoShows>();
    // Loading before initialisation is answered through the delegate, within the call itself: the
    // entry is there on the next line without the network having done anything.
    VideoAdSdk::load("Rewarded_iOS", loads);
    EXPECT_EQ(loads->events, std::vector<std::string>{"not loaded Rewarded_iOS InitializeFailed"});
    VideoAdSdk::initialize("5702131", true, init);
    EXPECT_EQ(network->startedGameId, "5702131");
    EXPECT_TRUE(network->startedInTestMode);
    // initialize() merely starts the network. The SDK counts as initialised, and the delegate
    // hears of it, once finishStart() plays the network's answer.
    EXPECT_FALSE(VideoAdSdk::isInitialized());
    network->finishStart();
    EXPECT_TRUE(VideoAdSdk::isInitialized());
    EXPECT_EQ(init->events, std::vector<std::string>{"initialized"});

    VideoAdSdk::load("Rewarded_iOS", loads);
    // Both answers reach the delegate of the single load() above, so a first answer does not end
    // the registration. The show below works the same way: one show() call, then a click, two
    // plays and a failure, all heard by the same delegate.
    network->fill("Rewarded_iOS");
    network->failLoad("Rewarded_iOS", "nothing");
    VideoAdSdk::show(nullptr, "Rewarded_iOS", shows);
    network->click("Rewarded_iOS");
    // One play yields two callbacks, a start and a completion. The flag picks the completion
    // state: true gives Completed, false gives Skipped.
    network->play("Rewarded_iOS", true);
    network->play("Rewarded_iOS", false);
    network->failShow("Rewarded_iOS", "busy");
    // The list still opens with the refusal from before initialisation, because the same recorder
    // was used for both loads and is not cleared in between.
    EXPECT_EQ(loads->events, (std::vector<std::string>{"not loaded Rewarded_iOS InitializeFailed", "loaded Rewarded_iOS",
                                                       "not loaded Rewarded_iOS NoFill"}));
    EXPECT_EQ(shows->events,
              (std::vector<std::string>{"click Rewarded_iOS", "start Rewarded_iOS", "complete Rewarded_iOS Completed",
                                        "start Rewarded_iOS", "complete Rewarded_iOS Skipped",
                                        "show failed Rewarded_iOS NotReady"}));
}

// Runs the four overloads through one table. The forms that leave out the test mode must start the
// network with false, and the forms without a delegate must leave the recorder silent.
TEST_F(VideoAdSdkTest, EachInitialiseFormPassesItsGameIdTestModeAndDelegate) {
    auto init = std::make_shared<VideoEvents>();
    const struct {
        const char* form;
        std::function<void()> initialise;
        const char* gameId;
        bool testMode;
        // Number of callbacks expected at the recorder: 1 where the form passes the delegate, 0
        // where it does not. A form that dropped its delegate, or reused the one from the case
        // before, would show up here.
        size_t heard;
    } cases[] = {
        {"game id", [] { VideoAdSdk::initialize("g1"); }, "g1", false, 0},
        {"with a delegate", [&init] { VideoAdSdk::initialize("g2", init); }, "g2", false, 1},
        {"in test mode", [] { VideoAdSdk::initialize("g3", true); }, "g3", true, 0},
        {"in test mode with a delegate", [&init] { VideoAdSdk::initialize("g4", true, init); }, "g4", true, 1},
    };
    for (const auto& c : cases) {
        // The recorder is shared by the cases. Without clearing it, the entry from "g2" would
        // still be counted when "g3" expects 0.
        init->events.clear();
        c.initialise();
        EXPECT_EQ(network->startedGameId, c.gameId) << c.form;
        EXPECT_EQ(network->startedInTestMode, c.testMode) << c.form;
        network->finishStart();
        EXPECT_EQ(init->events.size(), c.heard) << c.form;
    }
}

// The number-to-enum mapping is checked at chosen values, and a number outside the enum has to
// throw instead of turning into some default value.
TEST_F(VideoAdSdkTest, ErrorValuesMapExactlyAndADelegateThatHasGoneHearsNothing) {
    EXPECT_EQ(enumFromNative<VideoAdSdkLoadError>(3), VideoAdSdkLoadError::NoFill);
    EXPECT_EQ(enumFromNative<VideoAdSdkShowError>(5), VideoAdSdkShowError::AlreadyShowing);
    EXPECT_EQ(enumFromNative<VideoAdSdkBannerErrorCode>(5), VideoAdSdkBannerErrorCode::InvalidArgument);
    EXPECT_EQ(enumFromNative<VideoAdSdkInitializationError>(2), VideoAdSdkInitializationError::AdBlockerDetected);
    EXPECT_THROW(enumFromNative<VideoAdSdkShowError>(8), BindingConversionError);

    auto init = std::make_shared<VideoEvents>();
    VideoAdSdk::initialize("g", false, init);
    // The weak pointer observes the lifetime without extending it. If the SDK held a strong
    // reference, resetting init would not destroy the delegate and expired() would be false.
    std::weak_ptr<VideoEvents> watch = init;
    init.reset();
    EXPECT_TRUE(watch.expired());
    // Passing a text makes the start fail. The delegate is already gone, so the failure has no
    // receiver; what remains to check is that the call copes with that and that the SDK stays
    // uninitialised.
    network->finishStart(std::string("no network"));
    EXPECT_FALSE(VideoAdSdk::isInitialized());
}

// With the scripted network removed, the default one answers inside initialize(): the failure is
// recorded although no finishStart() follows.
TEST_F(VideoAdSdkTest, TheDesktopNetworkFailsItsInitialisation) {
    platform::ads::VideoAdSdkFacade::resetForTests();
    auto init = std::make_shared<VideoEvents>();
    VideoAdSdk::initialize("g", false, init);
    EXPECT_EQ(init->events, std::vector<std::string>{"failed InternalError Ads are not available on this system"});
    EXPECT_EQ(VideoAdSdk::getVersion(), "none");
}

// A native delegate of the three kinds, as another library would hand the program one.
class NativeVideoDelegate : public platform::objects::NativeObject,
                            public platform::ads::VideoInitializationDelegateObject,
                            public platform::ads::VideoLoadDelegateObject,
                            public platform::ads::VideoShowDelegateObject {
public:
    NativeVideoDelegate() : NativeObject("NativeVideoDelegate") {}
    void initializationComplete() override { heard.push_back("initialized"); }
    // Errors and states arrive here as plain numbers and are recorded as such. The expected
    // strings thereby pin the enum-to-number direction: AdBlockerDetected leaves the proxy as 2
    // and gives "init failed 2 blocked".
    void initializationFailed(int64_t error, const std::string& message) override {
        heard.push_back("init failed " + std::to_string(error) + " " + message);
    }
    void adLoaded(const std::string& placement) override { heard.push_back("loaded " + placement); }
    void adFailedToLoad(const std::string& placement, int64_t error, const std::string& message) override {
        heard.push_back("not loaded " + placement + " " + std::to_string(error) + " " + message);
    }
    void showComplete(const std::string& placement, int64_t state) override {
        heard.push_back("complete " + placement + " " + std::to_string(state));
    }
    void showFailed(const std::string& placement, int64_t error, const std::string& message) override {
        heard.push_back("show failed " + placement + " " + std::to_string(error) + " " + message);
    }
    void showStart(const std::string& placement) override { heard.push_back("start " + placement); }
    void showClick(const std::string& placement) override { heard.push_back("click " + placement); }
    std::vector<std::string> heard;
};

// Covers the opposite direction to the tests above: a native object is wrapped as one of the
// program's delegate interfaces, and calls on the wrapper must arrive at the object with enums
// turned into numbers.
TEST_F(VideoAdSdkTest, ANativeDelegateEntersAsItsInterfacesProxyWhoseCallbacksAreMessagesToIt) {
    const struct {
        const char* name;
        // Each case wraps the object by its own interface, calls the callbacks and returns the
        // proxy as an ObjectAdapter, the common base through which the loop can ask for the name
        // and the wrapped object.
        std::function<std::shared_ptr<ObjectAdapter>(const NativeRef&)> drive;
        std::string proxyName;
        std::vector<std::string> heard;
    } cases[] = {
        {"initialisation",
         [](const NativeRef& native) {
             const auto proxy =
                 fromNative<VideoAdSdkInitializationDelegate, VideoAdSdkInitializationDelegateProxy>(native);
             proxy->initializationComplete();
             proxy->initializationFailed(VideoAdSdkInitializationError::AdBlockerDetected, "blocked");
             return std::static_pointer_cast<ObjectAdapter>(proxy);
         },
         "VideoAdSdkInitializationDelegate$Proxy", {"initialized", "init failed 2 blocked"}},
        {"load",
         [](const NativeRef& native) {
             const auto proxy = fromNative<VideoAdSdkLoadDelegate, VideoAdSdkLoadDelegateProxy>(native);
             proxy->adLoaded("p");
             // Timeout must leave as 4, hence "not loaded p 4 slow" in the expected list.
             proxy->adFailedToLoad("p", VideoAdSdkLoadError::Timeout, "slow");
             return std::static_pointer_cast<ObjectAdapter>(proxy);
         },
         "VideoAdSdkLoadDelegate$Proxy", {"loaded p", "not loaded p 4 slow"}},
        {"show",
         [](const NativeRef& native) {
             const auto proxy = fromNative<VideoAdSdkShowDelegate, VideoAdSdkShowDelegateProxy>(native);
             proxy->showStart("p");
             proxy->showClick("p");
             proxy->showComplete("p", VideoAdSdkShowCompletionState::Completed);
             proxy->showFailed("p", VideoAdSdkShowError::AlreadyShowing, "busy");
             return std::static_pointer_cast<ObjectAdapter>(proxy);
         },
         "VideoAdSdkShowDelegate$Proxy", {"start p", "click p", "complete p 1", "show failed p 5 busy"}},
    };
    for (const auto& c : cases) {
        // A new object for each case. NativeVideoDelegate implements all three interfaces and
        // appends to a single list, so sharing one would mix the callbacks of the cases.
        const auto native = std::make_shared<NativeVideoDelegate>();
        const auto proxy = c.drive(native);
        EXPECT_EQ(proxy->adapterName(), c.proxyName) << c.name;
        EXPECT_EQ(proxy->toNative(), native) << c.name << ": the proxy wraps the native delegate itself";
        EXPECT_EQ(native->heard, c.heard) << c.name;
    }

    // Handed back to the SDK, a proxy is its native delegate: the network's answers go to it.
    const auto native = std::make_shared<NativeVideoDelegate>();
    // The proxies passed here and to load() are temporaries that the test does not keep. The
    // answers still arrive later because the native object, which the test does keep, is the one
    // that gets registered.
    VideoAdSdk::initialize("g", false,
                           fromNative<VideoAdSdkInitializationDelegate, VideoAdSdkInitializationDelegateProxy>(native));
    network->finishStart();
    VideoAdSdk::load("Rewarded_iOS", fromNative<VideoAdSdkLoadDelegate, VideoAdSdkLoadDelegateProxy>(native));
    network->fill("Rewarded_iOS");
    EXPECT_EQ(native->heard, (std::vector<std::string>{"initialized", "loaded Rewarded_iOS"}));
}

class BannerEvents : public VideoAdSdkBannerViewDelegate {
public:
    void bannerViewDidLoad(const std::shared_ptr<VideoAdSdkBannerView>& view) override { heard("load", view); }
    void bannerViewDidShow(const std::shared_ptr<VideoAdSdkBannerView>& view) override { heard("show", view); }
    void bannerViewDidClick(const std::shared_ptr<VideoAdSdkBannerView>& view) override { heard("click", view); }
    void bannerViewDidLeaveApplication(const std::shared_ptr<VideoAdSdkBannerView>& view) override {
        heard("leave", view);
    }
    void bannerViewDidError(const std::shared_ptr<VideoAdSdkBannerView>& view,
                            const std::shared_ptr<VideoAdSdkBannerError>& error) override {
        heard("error " + std::string(doz::utils::enumName(error->getCode())) + " " + error->getLocalizedDescription(),
              view);
    }
    // Appends to both lists together, so the event at an index belongs to the view at the same
    // index.
    void heard(const std::string& event, const std::shared_ptr<VideoAdSdkBannerView>& view) {
        events.push_back(event);
        views.push_back(view);
    }
    std::vector<std::string> events;
    std::vector<std::shared_ptr<VideoAdSdkBannerView>> views;
};

// Codes 0 to 5 each have an enum value and 6 is the first beyond them. The second half builds an
// error from the program's side and reads it back.
TEST_F(VideoAdSdkTest, BannerErrorCodesMapByTheTableAndAnUnknownCodeIsRefused) {
    const struct {
        int64_t code;
        VideoAdSdkBannerErrorCode expected;
    } cases[] = {{0, VideoAdSdkBannerErrorCode::Unknown},     {1, VideoAdSdkBannerErrorCode::NativeError},
                 {2, VideoAdSdkBannerErrorCode::WebViewError}, {3, VideoAdSdkBannerErrorCode::NoFillError},
                 {4, VideoAdSdkBannerErrorCode::InitializeFailed}, {5, VideoAdSdkBannerErrorCode::InvalidArgument}};
    for (const auto& c : cases) {
        // Wraps a native error built directly with the raw code, so the mapping is tested without
        // having to make a banner fail.
        const auto error = fromNative<VideoAdSdkBannerError>(
            std::make_shared<platform::ads::VideoBannerErrorObject>(c.code, std::map<std::string, std::string>{}, "x"));
        EXPECT_EQ(error->getCode(), c.expected) << c.code;
        EXPECT_EQ(error->getDomain(), platform::ads::VideoBannerErrorObject::DOMAIN);
    }
    // Wrapping an unknown code succeeds. The conversion happens in getCode(), which is why only
    // that call stands inside the throw check.
    const auto unknown = fromNative<VideoAdSdkBannerError>(
        std::make_shared<platform::ads::VideoBannerErrorObject>(6, std::map<std::string, std::string>{}, "x"));
    EXPECT_THROW(unknown->getCode(), BindingConversionError);

    // The text under NSLocalizedDescription becomes the localized description, while other entries
    // such as "placement" stay readable in the user info.
    const auto made = VideoAdSdkBannerError::make(VideoAdSdkBannerErrorCode::NoFillError,
                                                  {{"NSLocalizedDescription", "Nothing to show"}, {"placement", "b"}});
    EXPECT_EQ(made->getCode(), VideoAdSdkBannerErrorCode::NoFillError);
    EXPECT_EQ(made->getLocalizedDescription(), "Nothing to show");
    EXPECT_EQ(made->getUserInfo().at("placement"), "b");
}

TEST_F(VideoAdSdkTest, ABannerReportsToTheDelegateItsCallerKeeps) {
    const auto banner = VideoAdSdkBannerView::make("Banner_iOS", {320, 50});
    EXPECT_EQ(banner->getPlacementId(), "Banner_iOS");
    EXPECT_EQ(banner->getSize(), (VideoAdSdkBannerView::Size{320, 50}));
    EXPECT_EQ(banner->getDelegate(), nullptr);
    auto events = std::make_shared<BannerEvents>();
    banner->setDelegate(events);
    EXPECT_EQ(banner->getDelegate(), events) << "the program's own delegate comes back";

    // Before initialisation the error is reported within load() and no load is recorded. That is
    // why exactly one load is expected further down although load() is called twice.
    banner->load();
    EXPECT_EQ(events->events, std::vector<std::string>{"error InitializeFailed The network is not initialized"});
    EXPECT_TRUE(platform::ads::VideoAdSdkFacade::bannerLoads().empty());

    // A null delegate is accepted: initialisation goes through with nobody listening.
    VideoAdSdk::initialize("1234567", true, nullptr);
    network->finishStart();
    banner->load();
    const auto loads = platform::ads::VideoAdSdkFacade::bannerLoads();
    // An ASSERT, not an EXPECT, because the lines below index loads[0] and must not run on an
    // empty list.
    ASSERT_EQ(loads.size(), 1u);
    using Messages = platform::ads::VideoBannerDelegateObject;
    // Sends the native delegate messages in the order of the expected events. The recorder is not
    // cleared, so its list still begins with the earlier error.
    for (const auto message : {Messages::DID_LOAD, Messages::DID_SHOW, Messages::DID_CLICK, Messages::DID_LEAVE_APPLICATION}) {
        loads[0]->report(message);
    }
    EXPECT_EQ(events->events,
              (std::vector<std::string>{"error InitializeFailed The network is not initialized", "load", "show", "click",
                                        "leave"}));
    for (const auto& view : events->views) EXPECT_EQ(view, banner) << "one native view, one adapter";

    // The view does not keep its delegate: once the caller lets it go, nothing is heard.
    std::weak_ptr<BannerEvents> watch = events;
    // The recorder holds shared pointers to the banner in its views. A strong pointer back from
    // the banner would close a cycle, and the recorder would stay alive after this reset.
    events.reset();
    EXPECT_TRUE(watch.expired());
    // The message now has no receiver and must pass without touching the destroyed delegate;
    // getDelegate() reports null from here on.
    loads[0]->report(Messages::DID_CLICK);
    EXPECT_EQ(banner->getDelegate(), nullptr);
}

}  // namespace
}  // namespace bindings::videoads
