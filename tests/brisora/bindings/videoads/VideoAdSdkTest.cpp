/*
 * Drives the video ad bindings against a scripted network, so that each native callback is
 * triggered by hand and arrives as a line of text in a recording delegate. Calls go in through
 * VideoAdSdk, the test answers through the network object, and the delegates' event lists show
 * what came back and in which order. The facade behind the bindings is global state, so the
 * fixture resets it around each test.
 */
#include "brisora/bindings/videoads/VideoAdSdk.h"

#include <gtest/gtest.h>

#include "platform/ads/VideoAdSdk.h"

namespace brisora::bindings::videoads {
namespace {

class VideoAdSdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ads::VideoAdSdkFacade::resetForTests();
        // This must follow the reset, which would otherwise put the default network back in place
        // of the scripted one.
        platform::ads::VideoAdSdkFacade::setNetwork(network);
    }
    void TearDown() override { platform::ads::VideoAdSdkFacade::resetForTests(); }
    std::shared_ptr<platform::ads::ScriptedRewardedNetwork> network =
        std::make_shared<platform::ads::ScriptedRewardedNetwork>();
};

class VideoEvents : public VideoAdSdkInitializationDelegate {
public:
    void initializationComplete() override { events.push_back("initialized"); }
    void initializationFailed(VideoAdSdkInitializationError error, const std::string& message) override {
        events.push_back("failed " + std::string(doz::utils::enumName(error)) + " " + message);
    }
    std::vector<std::string> events;
};

class VideoLoads : public VideoAdSdkLoadDelegate {
public:
    void adLoaded(const std::string& placement) override { events.push_back("loaded " + placement); }
    void adFailedToLoad(const std::string& placement, VideoAdSdkLoadError error, const std::string&) override {
        events.push_back("not loaded " + placement + " " + std::string(doz::utils::enumName(error)));
    }
    std::vector<std::string> events;
};

class VideoShows : public VideoAdSdkShowDelegate {
public:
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

TEST_F(VideoAdSdkTest, InitialiseLoadAndShowThroughTheDelegates) {
    auto init = std::make_shared<VideoEvents>();
    auto loads = std::make_shared<VideoLoads>();
    auto shows = std::make_shared<VideoShows>();
    // Loading before initialisation is answered at once with InitializeFailed, without the network
    // having to report anything.
    VideoAdSdk::load("Rewarded_iOS", loads);
    EXPECT_EQ(loads->events, std::vector<std::string>{"not loaded Rewarded_iOS InitializeFailed"});
    VideoAdSdk::initialize("5702131", true, init);
    EXPECT_EQ(network->startedGameId, "5702131");
    EXPECT_TRUE(network->startedInTestMode);
    // Initialising only starts the network. The SDK counts as initialised, and the delegate is
    // told, once the network reports that its start has finished.
    EXPECT_FALSE(VideoAdSdk::isInitialized());
    network->finishStart();
    EXPECT_TRUE(VideoAdSdk::isInitialized());
    EXPECT_EQ(init->events, std::vector<std::string>{"initialized"});

    VideoAdSdk::load("Rewarded_iOS", loads);
    network->fill("Rewarded_iOS");
    // One load call serves both outcomes: its delegate stays attached after the fill and hears the
    // later failure too.
    network->failLoad("Rewarded_iOS", "nothing");
    VideoAdSdk::show(nullptr, "Rewarded_iOS", shows);
    network->click("Rewarded_iOS");
    // A play reports a start and then an end, Completed for true and Skipped for false. All the
    // events of this block reach the delegate given to the single show call above.
    network->play("Rewarded_iOS", true);
    network->play("Rewarded_iOS", false);
    network->failShow("Rewarded_iOS", "busy");
    EXPECT_EQ(loads->events, (std::vector<std::string>{"not loaded Rewarded_iOS InitializeFailed", "loaded Rewarded_iOS",
                                                       "not loaded Rewarded_iOS NoFill"}));
    EXPECT_EQ(shows->events,
              (std::vector<std::string>{"click Rewarded_iOS", "start Rewarded_iOS", "complete Rewarded_iOS Completed",
                                        "start Rewarded_iOS", "complete Rewarded_iOS Skipped",
                                        "show failed Rewarded_iOS NotReady"}));
}

TEST_F(VideoAdSdkTest, ErrorValuesMapExactlyAndADelegateThatHasGoneHearsNothing) {
    EXPECT_EQ(enumFromNative<VideoAdSdkLoadError>(3), VideoAdSdkLoadError::NoFill);
    EXPECT_EQ(enumFromNative<VideoAdSdkShowError>(5), VideoAdSdkShowError::AlreadyShowing);
    EXPECT_EQ(enumFromNative<VideoAdSdkBannerErrorCode>(5), VideoAdSdkBannerErrorCode::InvalidArgument);
    EXPECT_EQ(enumFromNative<VideoAdSdkInitializationError>(2), VideoAdSdkInitializationError::AdBlockerDetected);
    // Show errors have no value 8, so the conversion throws instead of yielding an enum value that
    // no name belongs to.
    EXPECT_THROW(enumFromNative<VideoAdSdkShowError>(8), BindingConversionError);

    auto init = std::make_shared<VideoEvents>();
    VideoAdSdk::initialize("g", false, init);
    std::weak_ptr<VideoEvents> watch = init;
    init.reset();
    // The binding holds no owning reference to the delegate, so dropping the test's pointer
    // destroys it while the start is still pending. The callback below must then find nobody to
    // tell and still not crash.
    EXPECT_TRUE(watch.expired());
    // Passing a reason turns the finish into a failure, which leaves the SDK uninitialised.
    network->finishStart(std::string("no network"));
    EXPECT_FALSE(VideoAdSdk::isInitialized());
}

TEST_F(VideoAdSdkTest, TheDesktopNetworkFailsItsInitialisation) {
    platform::ads::VideoAdSdkFacade::resetForTests();
    auto init = std::make_shared<VideoEvents>();
    // With the scripted network gone, the default one fails inside this call, so the event is
    // there without any finishStart.
    VideoAdSdk::initialize("g", false, init);
    EXPECT_EQ(init->events, std::vector<std::string>{"failed InternalError Ads are not available on this system"});
    EXPECT_EQ(VideoAdSdk::getVersion(), "none");
}

}  // namespace
}  // namespace brisora::bindings::videoads
