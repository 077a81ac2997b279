/*
 * Walks a launcher along the ad path, with the tests giving each service's answer by hand: the
 * tracking answer where tracking is on, then consent, then the start of both networks, then load,
 * show and reward. Game events are counted through listeners, and the tests run a host frame
 * before reading those counts. Cases that need a launcher they can destroy, or one with other
 * services, create their own and use the fixture's bed for its host and log. The random draw in
 * the bed decides which network shows when both hold a video.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brisora/enums/VideoRewardType.h"
#include "brisora/events/PlainEvents.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/global/Zindo.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/launcher/LauncherBed.h"
#include "platform/ads/AdSdk.h"

namespace brisora::launcher {
namespace {

using enums::VideoRewardType;

class LinuxLauncherAdsTest : public ::testing::Test {
protected:
    // The bed is a member and so already built here, which means the dispatcher exists when the
    // listeners are added. A refused listener would leave its counter at 0 and let the "no event"
    // checks pass for the wrong reason, hence the asserts.
    void SetUp() override {
        playable = events::LambdaEventListener<events::AdMobRewardedVideoPlayableChangedEvent>::create(
            [this](const events::AdMobRewardedVideoPlayableChangedEvent&) { ++playableChanges; });
        initialized = events::LambdaEventListener<events::AdsInitializedEvent>::create(
            [this](const events::AdsInitializedEvent&) { ++adsInitialized; });
        ASSERT_TRUE(global::Zindo::getEventDispatcher()->addListener(playable));
        ASSERT_TRUE(global::Zindo::getEventDispatcher()->addListener(initialized));
    }

    // Consent allowed, both networks started and holding a rewarded video.
    void startBothWithVideos() {
        bed.consent->allowsAds = true;
        launcher().initializeAds();
        // Starts are finished before the fills, because AdMob's first load is asked for by the
        // time its start has finished.
        bed.adMob->finishStart();
        bed.unity->finishStart();
        bed.adMob->fill("rewarded-free");
        bed.unity->fill(LinuxLauncher::UNITY_REWARDED_PLACEMENT);
    }

    LinuxLauncher& launcher() { return bed.launcher(); }

    testsupport::LauncherBed bed;
    std::shared_ptr<events::AdMobRewardedVideoPlayableChangedListener> playable;
    std::shared_ptr<events::AdsInitializedListener> initialized;
    int playableChanges = 0;
    int adsInitialized = 0;
};

TEST_F(LinuxLauncherAdsTest, FirstLaunchStartsNoNetworkUntilTheFormAllowsAds) {
    launcher().initializeAds();
    // Asking for consent must not touch a network: both starts stay at 0 until the form is
    // answered with true further down.
    EXPECT_EQ(bed.adMob->starts, 0);
    EXPECT_EQ(bed.unity->starts, 0) << "no network before consent";
    bed.consent->answerUpdate();
    EXPECT_EQ(bed.consent->forms, 1);
    bed.consent->answerForm(true);
    EXPECT_TRUE(bed.host.log().contains("ConsentLoadAndPresent. CanRequestAds: true"));
    EXPECT_EQ(bed.adMob->starts, 1);
    EXPECT_EQ(bed.unity->starts, 1);
    EXPECT_EQ(bed.unity->startedGameId, "5702131");

    bed.adMob->finishStart();
    // The event is counted after a frame. AdMob's start alone is enough for it, as Unity's is
    // still unfinished here.
    bed.host.frame(0.016f);
    EXPECT_EQ(adsInitialized, 1);
    ASSERT_EQ(bed.adMob->loads.size(), 1u);
    // This bed has tracking off, so allowed consent is enough for a personalised request. With
    // tracking on, the answer to that prompt decides as well.
    EXPECT_TRUE(bed.adMob->loads[0].personalised);
    EXPECT_TRUE(bed.host.log().contains("INFO createNewAdRequest: personalized"));
}

TEST_F(LinuxLauncherAdsTest, RefusedOrFailedConsentLeavesEveryNetworkOff) {
    launcher().initializeAds();
    bed.consent->answerUpdate();
    bed.consent->answerForm(false);
    // The sum is 0 only if both counts are, as starts only ever go up.
    EXPECT_EQ(bed.adMob->starts + bed.unity->starts, 0);
    EXPECT_FALSE(launcher().canShowPersonalizedAds());
}

TEST_F(LinuxLauncherAdsTest, AFailedConsentUpdateShowsNoForm) {
    launcher().initializeAds();
    // An error text in place of a plain answer means the update failed. The chain stops there: no
    // form is shown, so nothing can allow ads and no network starts.
    bed.consent->answerUpdate(std::string("offline"));
    EXPECT_TRUE(bed.host.log().contains("ConsentInfoUpdateError: offline"));
    EXPECT_EQ(bed.consent->forms, 0);
    EXPECT_EQ(bed.adMob->starts + bed.unity->starts, 0);
}

TEST_F(LinuxLauncherAdsTest, ConsentAnswersAfterTheLauncherIsGoneAreDropped) {
    // The test keeps its own reference to the service, so the pending update can still be answered
    // after the launcher is destroyed.
    auto consent = std::make_shared<platform::consent::ScriptedConsentService>();
    LinuxLauncher::Services services;
    services.consent = consent;
    auto gone = LinuxLauncher::create(std::move(services),
                                      [](std::shared_ptr<nubo::core::PlatformHelper>) { return nullptr; });
    gone->initializeAds();
    gone.reset();
    // The launcher's callback is still registered at this point. It has to notice that its
    // launcher is gone and do nothing; otherwise it would go on to ask for the form and forms
    // would be 1.
    consent->answerUpdate();
    EXPECT_EQ(consent->forms, 0);
}

TEST_F(LinuxLauncherAdsTest, StoredConsentStartsAdMobAtOnceAndOnlyOnce) {
    bed.consent->allowsAds = true;
    launcher().initializeAds();
    EXPECT_EQ(bed.adMob->starts, 1) << "before the update's answer";
    EXPECT_EQ(bed.unity->starts, 1);
    // Three more chances to start a network follow: the update's answer, the form's answer and a
    // second initializeAds. The start counts must stay at 1 through all of them.
    bed.consent->answerUpdate();
    bed.consent->answerForm(true);
    launcher().initializeAds();
    EXPECT_EQ(bed.adMob->starts, 1);
    EXPECT_EQ(bed.unity->starts, 1);
    EXPECT_EQ(bed.consent->updates.size(), 1u) << "the consent check runs once";
    EXPECT_TRUE(bed.host.log().contains("Unity. Already initialized."));
}

TEST_F(LinuxLauncherAdsTest, AvailabilityIsEitherNetworkAndIsAnnouncedOnChange) {
    startBothWithVideos();
    bed.host.frame(0.016f);
    // Two videos arrived but only one change is announced: the first made a video available, and
    // the second left that as it was.
    EXPECT_EQ(playableChanges, 1);
    EXPECT_TRUE(launcher().isRewardedAdReady(VideoRewardType::Default));
    // MarketFreeChips is refused by type, not for lack of a video: both networks hold one at this
    // point.
    EXPECT_FALSE(launcher().isRewardedAdReady(VideoRewardType::MarketFreeChips));
    EXPECT_FALSE(launcher().supportsRewardedAd(VideoRewardType::MarketFreeChips));
    EXPECT_FALSE(launcher().showRewardedAd(VideoRewardType::MarketFreeChips));

    // 0.5 exactly picks Unity; AdMob's video keeps the availability.
    bed.nextRandom = 0.5;
    EXPECT_TRUE(launcher().showRewardedAd(VideoRewardType::Default));
    EXPECT_EQ(bed.unity->shows, std::vector<std::string>{LinuxLauncher::UNITY_REWARDED_PLACEMENT});
    EXPECT_TRUE(launcher().isRewardedAdReady(VideoRewardType::Default));
    bed.unity->play(LinuxLauncher::UNITY_REWARDED_PLACEMENT, false);
    EXPECT_EQ(bed.rewards, 0) << "a skipped video earns nothing";
    EXPECT_TRUE(bed.host.log().contains("Do not reward the user for skipping the ad!"));
    // Unity's slot is asked for again after a skipped video too, as the show did run to its end.
    EXPECT_EQ(bed.unity->loads.back().placement, LinuxLauncher::UNITY_REWARDED_PLACEMENT);

    // Below 0.5 picks AdMob; its video is gone only once dismissed, and another is asked for.
    bed.nextRandom = 0.49;
    // Both networks hold a video again, so the 0.49 draw is what selects AdMob and not a lack of
    // choice.
    bed.unity->fill(LinuxLauncher::UNITY_REWARDED_PLACEMENT);
    EXPECT_TRUE(launcher().showRewardedAd(VideoRewardType::TripleDailyBonus));
    EXPECT_EQ(bed.adMob->shows.size(), 1u);
    bed.adMob->play("rewarded-free", true);
    EXPECT_EQ(bed.rewards, 1);
    // The first load came with the start, the second with the dismissal. The second is never
    // filled in this test, so AdMob has no video from here on.
    EXPECT_EQ(bed.adMob->loads.size(), 2u);
    EXPECT_TRUE(launcher().isRewardedAdReady(VideoRewardType::Default)) << "Unity's video remains";

    // Unity's last video shown with nothing else loaded: unavailable, announced once.
    EXPECT_TRUE(launcher().showRewardedAd(VideoRewardType::Default));
    // Unity's video stops counting as available as soon as it is shown, before it has ended,
    // whereas AdMob's counts until it is dismissed.
    EXPECT_FALSE(launcher().isRewardedAdReady(VideoRewardType::Default));
    bed.host.frame(0.016f);
    // One announcement for becoming available and one for running out. The shows in between left a
    // video on the other network and so announced nothing.
    EXPECT_EQ(playableChanges, 2);
    bed.unity->play(LinuxLauncher::UNITY_REWARDED_PLACEMENT, true);
    EXPECT_EQ(bed.rewards, 2);
}

// The game hears how each rewarded video ended, so a display held for it is not held in vain.
TEST_F(LinuxLauncherAdsTest, TheGameHearsWhetherEachVideoPaidWhenItEnds) {
    startBothWithVideos();
    const std::string unpaid = "INFO RewardedVideo. Ended. Paid: false";
    const std::string paid = "INFO RewardedVideo. Ended. Paid: true";
    bed.nextRandom = 0.5;
    ASSERT_TRUE(launcher().showRewardedAd(VideoRewardType::Default));
    // Each way a video can end must give exactly one line, so the counts are checked after every
    // step: skipped, failed to show, closed early, then paid.
    bed.unity->play(LinuxLauncher::UNITY_REWARDED_PLACEMENT, false);
    EXPECT_EQ(bed.host.log().count(unpaid), 1) << "skipped on Unity";
    bed.unity->fill(LinuxLauncher::UNITY_REWARDED_PLACEMENT);
    ASSERT_TRUE(launcher().showRewardedAd(VideoRewardType::Default));
    bed.unity->failShow(LinuxLauncher::UNITY_REWARDED_PLACEMENT, "no view");
    EXPECT_EQ(bed.host.log().count(unpaid), 2) << "not shown on Unity";

    // AdMob still holds the video from startBothWithVideos, since both shows so far went to Unity.
    bed.nextRandom = 0.49;
    ASSERT_TRUE(launcher().showRewardedAd(VideoRewardType::Default));
    bed.adMob->play("rewarded-free", false);
    EXPECT_EQ(bed.host.log().count(unpaid), 3) << "closed early on AdMob";
    bed.adMob->fill("rewarded-free");
    ASSERT_TRUE(launcher().showRewardedAd(VideoRewardType::Default));
    bed.adMob->play("rewarded-free", true);
    EXPECT_EQ(bed.host.log().count(paid), 1);
    // The paid video must not add an unpaid line as well, so this count stays at 3.
    EXPECT_EQ(bed.host.log().count(unpaid), 3);
}

TEST_F(LinuxLauncherAdsTest, AdMobLoadGuardsAndFailures) {
    // Before AdMob is set up there is nothing to hand a loaded video to, so the request is logged
    // and dropped.
    launcher().requestNewRewardedAd();
    EXPECT_TRUE(bed.host.log().contains("INFO RequestNewRewarded: No callback"));
    bed.consent->allowsAds = true;
    launcher().initializeAds();
    bed.adMob->finishStart();
    // The finished start has already asked for a video, so this request finds one pending and is
    // turned away.
    launcher().requestNewRewardedAd();
    EXPECT_TRUE(bed.host.log().contains("INFO RequestNewRewarded: Already requested"));
    bed.adMob->failLoad("rewarded-free", "no fill");
    EXPECT_TRUE(bed.host.log().contains("INFO Rewarded failed to load. Error: no fill"));
    // The failure cleared the pending state, so this request goes through. If it did not, one
    // failed load would block AdMob for the rest of the session.
    launcher().requestNewRewardedAd();
    bed.adMob->fill("rewarded-free");
    launcher().requestNewRewardedAd();
    EXPECT_TRUE(bed.host.log().contains("INFO RequestNewRewarded: Already loaded"));
    EXPECT_TRUE(launcher().showRewardedAd(VideoRewardType::Default));
    // A video that failed to show is used up: it must not count as ready, or the game would offer
    // it again.
    bed.adMob->failShow("rewarded-free", "busy");
    EXPECT_FALSE(launcher().isRewardedAdReady(VideoRewardType::Default));
}

// A failed load or show of either network is not tried again: AdMob asks again only after a
// shown video is dismissed, Unity only after a completed show.
TEST_F(LinuxLauncherAdsTest, AFailedLoadOrShowIsNotTriedAgain) {
    bed.consent->allowsAds = true;
    launcher().initializeAds();
    bed.adMob->finishStart();
    bed.unity->finishStart();
    ASSERT_EQ(bed.adMob->loads.size(), 1u);
    // Taken as a baseline, so the check holds however many loads Unity asks for at its start.
    const size_t unityLoads = bed.unity->loads.size();
    bed.adMob->failLoad("rewarded-free", "no fill");
    bed.unity->failLoad(LinuxLauncher::UNITY_REWARDED_PLACEMENT, "no fill");
    // The condition is always false, so all 1200 frames of one second run. A retry on a timer
    // shorter than that would show up in the counts.
    bed.host.framesUntil(1.0f, 1200, [] { return false; });  // twenty minutes
    EXPECT_EQ(bed.adMob->loads.size(), 1u) << "a failed load is not asked again";
    EXPECT_EQ(bed.unity->loads.size(), unityLoads);
    EXPECT_FALSE(launcher().isRewardedAdReady(VideoRewardType::Default));

    // A video loaded by other means (the player's next game, say) that fails to show.
    launcher().requestNewRewardedAd();
    bed.adMob->fill("rewarded-free");
    bed.unity->fill(LinuxLauncher::UNITY_REWARDED_PLACEMENT);
    // Counted after the explicit request above, so only loads caused by the failed shows could
    // raise it.
    const size_t adMobLoads = bed.adMob->loads.size();
    const size_t unityLoadsAfterShows = bed.unity->loads.size();
    bed.nextRandom = 0.49;
    ASSERT_TRUE(launcher().showRewardedAd(VideoRewardType::Default));
    bed.adMob->failShow("rewarded-free", "busy");
    bed.nextRandom = 0.5;
    ASSERT_TRUE(launcher().showRewardedAd(VideoRewardType::Default));
    bed.unity->failShow(LinuxLauncher::UNITY_REWARDED_PLACEMENT, "no view");
    bed.host.framesUntil(1.0f, 1200, [] { return false; });
    EXPECT_EQ(bed.adMob->loads.size(), adMobLoads) << "a failed show is not loaded again";
    EXPECT_EQ(bed.unity->loads.size(), unityLoadsAfterShows);
    EXPECT_FALSE(launcher().isRewardedAdReady(VideoRewardType::Default));
}

// Each answer gets a bed of its own, because a tracking status, once given, is not asked for again
// and would carry over to the second pass.
TEST(LinuxLauncherTrackingTest, WithTrackingAdsWaitForTheAnswerAndArePersonalisedOnlyWhenAuthorised) {
    for (const auto answer : {platform::tracking::TrackingStatus::Denied, platform::tracking::TrackingStatus::Authorized}) {
        testsupport::LauncherBed bed({}, true);
        bed.consent->allowsAds = true;
        EXPECT_TRUE(bed.launcher().hasNativeAppTrackingAuthorization());
        bed.launcher().initializeAds();
        EXPECT_EQ(bed.tracking->requests, 1);
        // With tracking on, even the consent check is held back; it goes out once the prompt is
        // answered, whichever answer that is.
        EXPECT_TRUE(bed.consent->updates.empty()) << "ads wait for the answer";
        bed.tracking->answer(answer);
        EXPECT_EQ(bed.consent->updates.size(), 1u);
        bed.adMob->finishStart();
        ASSERT_EQ(bed.adMob->loads.size(), 1u);
        // Consent is allowed in both passes, so the tracking answer alone makes the difference:
        // false for Denied, true for Authorized.
        EXPECT_EQ(bed.adMob->loads[0].personalised, answer == platform::tracking::TrackingStatus::Authorized);
        bed.launcher().initializeAds();
        EXPECT_EQ(bed.tracking->requests, 1) << "a determined status is not asked again";
    }
}

TEST_F(LinuxLauncherAdsTest, AStartThatThrowsIsLoggedAndNotRepeated) {
    class ThrowingNetwork : public platform::ads::ScriptedRewardedNetwork {
    public:
        void start(const std::string&, bool, Listener*) override {
            // Counted before the throw, so the failed attempt shows in starts.
            ++starts;
            throw std::runtime_error("boom");
        }
    };
    auto throwing = std::make_shared<ThrowingNetwork>();
    LinuxLauncher::Services services;
    services.adMob = throwing;
    auto launcher = LinuxLauncher::create(std::move(services),
                                          [](std::shared_ptr<nubo::core::PlatformHelper>) { return nullptr; });
    // Called directly, without consent, as this launcher is given only the AdMob service. The
    // first call must catch the exception and still remember the attempt, so that the second does
    // not start the network again.
    launcher->setupAdMob();
    launcher->setupAdMob();
    EXPECT_EQ(throwing->starts, 1);
    EXPECT_TRUE(bed.host.log().contains("ERRO Failed to initialize AdMob. Exception: boom"));
}

TEST_F(LinuxLauncherAdsTest, BannersAndInterstitialsNeverShow) {
    launcher().showBannerAd(true);
    bed.host.frame(0.016f);
    EXPECT_TRUE(bed.host.log().contains("INFO No ad view"));
    EXPECT_FALSE(launcher().hasLoadedInterstitialAd());
    EXPECT_FALSE(launcher().showInterstitialAd());
}

TEST_F(LinuxLauncherAdsTest, TheDesktopNetworksAndConsentAnswerNotAvailable) {
    auto launcher = LinuxLauncher::create(LinuxLauncher::desktopServices(),
                                          [](std::shared_ptr<nubo::core::PlatformHelper>) { return nullptr; });
    launcher->initializeAds();
    // Consent fails on the desktop, so initializeAds does not get as far as the networks. Setting
    // them up by hand shows that each one reports its own failure.
    launcher->setupAdMob();
    launcher->setupUnity();
    EXPECT_TRUE(bed.host.log().contains("ConsentInfoUpdateError: Consent is not available"));
    EXPECT_TRUE(bed.host.log().contains("Adapter name: SDKRewardedNetworkAdapter. Description: Ads are not available"));
    // The unavailable network still counts as one adapter, but not as a ready one.
    EXPECT_TRUE(bed.host.log().contains("AdMob initialized. Adapters: 1. Ready: 0"));
    EXPECT_TRUE(bed.host.log().contains("Unity. Initialization failed. Error: Ads are not available"));
    EXPECT_FALSE(launcher->isRewardedAdReady(VideoRewardType::Default));
    EXPECT_FALSE(launcher->showRewardedAd(VideoRewardType::Default));
}

// Runs the same start as a production and as a beta build. The build decides the rewarded unit,
// whether consent is asked as if in the EEA, and whether the ad inspector opens.
TEST(LinuxLauncherAdMobStartTest, TheAdMobStartLogsEachAdapterAndOnlyATestBuildOpensTheInspector) {
    struct Build {
        gamesettings::Settings::BuildTarget target;
        int inspectorOpens;
        std::string rewardedUnit;
        bool debugInEea;
    };
    for (const Build& build : {Build{gamesettings::Settings::BuildTarget::PRODUCTION, 0, "rewarded-free", false},
                              Build{gamesettings::Settings::BuildTarget::BETA, 1, "rewarded-test", true}}) {
        testsupport::LauncherBed local;
        // Starts from the current settings and changes only the target. It must be set before
        // initializeAds, as the consent request already depends on it.
        gamesettings::Settings::BuildSettings settings = gamesettings::Settings::getBuildSettings();
        settings.buildTarget = build.target;
        gamesettings::Settings::setBuildSettings(settings);
        // Three cases: a ready adapter, one without a status and one that is not ready. All three
        // count as adapters but only AdapterA as ready, which gives "Adapters: 3. Ready: 1".
        platform::ads::AdSdk::setAdapterStatuses({{"AdapterA", platform::ads::AdSdk::AdapterStatusValue{1, "fine", 0.5}},
                                                  {"AdapterB", std::nullopt},
                                                  {"AdapterC", platform::ads::AdSdk::AdapterStatusValue{0, "slow", 2.0}}});
        // The counter belongs to the process and keeps its value between passes, so the test
        // compares the difference and not the total.
        const int opensBefore = platform::ads::AdSdk::adInspectorOpens();
        local.consent->allowsAds = true;
        local.launcher().initializeAds();
        ASSERT_EQ(local.consent->updates, std::vector<bool>{build.debugInEea}) << "a test build is in the EEA";
        local.adMob->finishStart();
        EXPECT_TRUE(local.host.log().contains("Adapter name: AdapterA. Description: fine. Latency: 0.5"));
        EXPECT_TRUE(local.host.log().contains("Adapter name: AdapterB (No status)"));
        EXPECT_TRUE(local.host.log().contains("AdMob initialized. Adapters: 3. Ready: 1"));
        EXPECT_EQ(platform::ads::AdSdk::adInspectorOpens() - opensBefore, build.inspectorOpens);
        ASSERT_EQ(local.adMob->loads.size(), 1u);
        EXPECT_EQ(local.adMob->loads[0].placement, build.rewardedUnit);
        EXPECT_FALSE(local.host.log().contains("Ad inspector error")) << "the started SDK's inspector opens";
        // Adapter statuses are static too, so they are cleared before another start can report
        // them.
        platform::ads::AdSdk::setAdapterStatuses({});
    }
    // Puts the default build settings back, as the beta target would otherwise stay in force for
    // tests that run later in this process.
    gamesettings::Settings::setBuildSettings(gamesettings::Settings::BuildSettings{});
}

TEST_F(LinuxLauncherAdsTest, AVideoLoadedForAGoneLauncherIsDropped) {
    auto adMob = std::make_shared<platform::ads::ScriptedRewardedNetwork>();
    auto consent = std::make_shared<platform::consent::ScriptedConsentService>();
    consent->allowsAds = true;
    LinuxLauncher::Services services;
    services.adMob = adMob;
    services.consent = consent;
    auto gone = LinuxLauncher::create(std::move(services),
                                      [](std::shared_ptr<nubo::core::PlatformHelper>) { return nullptr; });
    gone->initializeAds();
    adMob->finishStart();
    ASSERT_EQ(adMob->loads.size(), 1u);
    gone.reset();
    // Uses the placement the launcher itself asked for, so the answer matches a real pending load
    // and is not ignored merely for an unknown name.
    adMob->fill(adMob->loads[0].placement);
    // A frame is run so that an event queued by mistake would be delivered and counted; without it
    // the check below could pass too early.
    bed.host.frame(0.016f);
    EXPECT_EQ(playableChanges, 0) << "the SDK's late answer reaches no launcher";
    EXPECT_FALSE(bed.host.log().contains("Rewarded loaded"));
}

}  // namespace
}  // namespace brisora::launcher
