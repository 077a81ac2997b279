// The facade's banner and interstitial decisions on both build targets, and the private storage's
// paths.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "brisora/support/GameTestBed.h"

namespace brisora::global {
namespace {

using gamesettings::Settings;
using testsupport::GameTestBed;
using testsupport::PackagedFiles;

// A host that keeps what the facade asks of its banner and interstitial.
class AdsRecordingHelper : public testsupport::TestPlatformHelper {
public:
    using TestPlatformHelper::TestPlatformHelper;
    // Keeps every call in order, so a test can check both the last state and that no repeated call
    // was made.
    void showBannerAd(bool show) override { banner.push_back(show); }
    bool hasLoadedInterstitialAd() override { return interstitialLoaded; }
    bool showInterstitialAd() override {
        ++interstitialsShown;
        return true;
    }
    std::string getPrivateDirectoryPath() override { return privateDirectory; }
    bool isCrossPromotionEnabled() override { return crossPromotion; }
    std::optional<std::string> getCrossPromotionUri() override { return crossPromotionUri; }
    std::optional<std::string> getRateUri() override { return rateUri; }

    std::vector<bool> banner;
    // Loaded by default, so a refused interstitial in a test is due to the facade's own decision.
    bool interstitialLoaded = true;
    int32_t interstitialsShown = 0;
    std::string privateDirectory = "/data/brisora";
    bool crossPromotion = false;
    std::optional<std::string> crossPromotionUri;
    std::optional<std::string> rateUri;
};

class ZindoAdsTest : public ::testing::Test {
protected:
    // The test keeps its own share of the helper, so it can take it out of the facade and put the
    // same one back later.
    void SetUp() override { Zindo::setPlatformHelper(helper); }
    // Build settings are static and would otherwise carry the target over into the next test.
    void TearDown() override { Settings::setBuildSettings(Settings::BuildSettings{}); }
    // Starts from the current settings and changes the target alone, so the other values stay as
    // they are.
    static void target(Settings::BuildTarget buildTarget) {
        Settings::BuildSettings build = Settings::getBuildSettings();
        build.buildTarget = buildTarget;
        Settings::setBuildSettings(build);
    }

    // Declared before the helper, so it is built first and destroyed last.
    GameTestBed host{PackagedFiles{}};
    std::shared_ptr<AdsRecordingHelper> helper = std::make_shared<AdsRecordingHelper>();
};

// Banners are both wished for and allowed here, so only the target can hold the call back. The
// later wish to hide sends nothing either, as no banner is showing.
TEST_F(ZindoAdsTest, OnTheProductionTargetNothingReachesTheHelper) {
    target(Settings::BuildTarget::PRODUCTION);
    Zindo::showBannerAd(true);
    Zindo::setShowBannerAdAllowed(true);
    Zindo::showBannerAd(false);
    EXPECT_TRUE(helper->banner.empty());
    EXPECT_FALSE(Zindo::canShowAds());
    EXPECT_FALSE(Zindo::canShowInterstitialAd()) << "even with an interstitial loaded";
    Zindo::showInterstitialAd();
    EXPECT_EQ(helper->interstitialsShown, 0);
    EXPECT_FALSE(Zindo::shouldShowCrossPromotion());
}

// A build that shows ads shows the banner whenever banners are allowed, whatever the views wish;
// while they are not allowed the banner keeps its state.
TEST_F(ZindoAdsTest, OnATestTargetTheBannerShowsWheneverAllowedAndOnlyChangesAreSent) {
    // The recorded list is checked after each step, because the outcome depends on the wish, the
    // permission and the last state sent. Reordering the calls changes what is expected.
    target(Settings::BuildTarget::BETA);
    Zindo::showBannerAd(true);
    EXPECT_TRUE(helper->banner.empty()) << "not allowed yet: the banner keeps its state";
    Zindo::setShowBannerAdAllowed(true);
    EXPECT_EQ(helper->banner, std::vector<bool>{true}) << "allowing applies the last wish";
    Zindo::showBannerAd(true);
    EXPECT_EQ(helper->banner.size(), 1u) << "the same state is sent once";
    Zindo::showBannerAd(false);
    EXPECT_EQ(helper->banner, std::vector<bool>{true}) << "a wish to hide still shows it";
    EXPECT_FALSE(Zindo::getShowBannerAdLastValue()) << "the wish is kept";
    Zindo::setShowBannerAdAllowed(false);
    Zindo::showBannerAd(true);
    Zindo::showBannerAd(false);
    EXPECT_EQ(helper->banner.size(), 1u) << "not allowed: the banner keeps its state";

    // Off a test target a wish to hide hides; back on one, allowing banners with that wish the
    // last shows the banner.
    target(Settings::BuildTarget::PRODUCTION);
    // Banners are still not allowed at this point, yet the hide goes out, because on this target
    // the wish decides and the banner was showing.
    Zindo::showBannerAd(false);
    EXPECT_EQ(helper->banner, (std::vector<bool>{true, false}));
    target(Settings::BuildTarget::BETA);
    Zindo::setShowBannerAdAllowed(true);
    EXPECT_EQ(helper->banner, (std::vector<bool>{true, false, true})) << "shown by a wish to hide";
    // Needs both the test target and a loaded interstitial. Clearing the loaded flag further down
    // is enough to turn the answer around.
    EXPECT_TRUE(Zindo::canShowInterstitialAd());
    Zindo::showInterstitialAd();
    EXPECT_EQ(helper->interstitialsShown, 1);
    helper->interstitialLoaded = false;
    EXPECT_FALSE(Zindo::canShowInterstitialAd());
}

// The first case has everything in favour of a promotion: test target, enabled, and an address.
// The answer must still be no, while the address is passed on unchanged.
TEST_F(ZindoAdsTest, NoCrossPromotionIsShownWhateverTheHostOffers) {
    const struct {
        Settings::BuildTarget target;
        bool enabled;
        std::optional<std::string> uri;
    } cases[] = {{Settings::BuildTarget::BETA, true, "https://example.org/other-game"},
                 {Settings::BuildTarget::PRODUCTION, true, "https://example.org/other-game"},
                 {Settings::BuildTarget::BETA, false, "https://example.org/other-game"},
                 {Settings::BuildTarget::BETA, true, std::nullopt}};
    for (const auto& c : cases) {
        target(c.target);
        helper->crossPromotion = c.enabled;
        helper->crossPromotionUri = c.uri;
        EXPECT_FALSE(Zindo::shouldShowCrossPromotion())
            << (c.target == Settings::BuildTarget::BETA ? "test build" : "production") << ", enabled " << c.enabled
            << ", address \"" << c.uri.value_or("none") << "\"";
        EXPECT_EQ(Zindo::getCrossPromotionUri(), c.uri) << "the host's address is still told";
    }
    // Without a helper there is no address to pass on, so the result is empty and not an empty
    // string.
    Zindo::setPlatformHelper(nullptr);
    EXPECT_FALSE(Zindo::shouldShowCrossPromotion());
    EXPECT_EQ(Zindo::getCrossPromotionUri(), std::nullopt);
}

TEST_F(ZindoAdsTest, WithoutAHelperNoAdIsAskedFor) {
    target(Settings::BuildTarget::BETA);
    Zindo::setPlatformHelper(nullptr);
    // Wish and permission are kept by the facade itself, so they survive until a helper is
    // installed.
    Zindo::setShowBannerAdAllowed(true);
    Zindo::showBannerAd(true);
    EXPECT_FALSE(Zindo::canShowInterstitialAd());
    Zindo::setPlatformHelper(helper);
    // Putting the helper back is followed by this check, which compares the kept wish with the
    // banner's state and sends the single call.
    Zindo::checkShowAds();
    EXPECT_EQ(helper->banner, std::vector<bool>{true}) << "the wish made without a helper is applied later";
}

// The game counts as reviewed only once the store's rating page really opened.
TEST_F(ZindoAdsTest, TheGameIsReviewedOnlyWhenTheRatingPageOpens) {
    // An address of blanks counts as none and gives the same warning. The mailto address is
    // present but fails to open, so it has its own line and also leaves the game unreviewed.
    const struct {
        std::optional<std::string> uri;
        const char* line;
        bool reviewed;
    } cases[] = {{std::nullopt, "WARN No rate-us uri", false},
                 {" \t", "WARN No rate-us uri", false},
                 {"mailto:store", "WARN Failed to open rate-us uri: mailto:store", false},
                 {"https://store.example/brisora", nullptr, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uri.value_or("(none)"));
        Settings::gameReviewed = false;
        helper->rateUri = c.uri;
        // Cleared in each round, or the warning from the first case would satisfy the check in the
        // second. A null line means the log is not checked.
        host.log().clear();
        Zindo::startRateUsFlow();
        EXPECT_EQ(Settings::gameReviewed, c.reviewed);
        if (c.line != nullptr) {
            EXPECT_TRUE(host.log().contains(c.line));
        }
    }
    Settings::gameReviewed = false;
    // The flag and the log are reset once more, so what follows reflects only the run without a
    // helper.
    Zindo::setPlatformHelper(nullptr);
    host.log().clear();
    Zindo::startRateUsFlow();
    EXPECT_FALSE(Settings::gameReviewed);
    EXPECT_FALSE(host.log().contains("rate-us")) << "without a helper the flow only stops";
}

TEST_F(ZindoAdsTest, ScreenshotsGoUnderThePrivateFolderWithoutTrailingSlashes) {
    // Trailing slashes are cut before "/screenshots/" is added, but a lone "/" is kept, which
    // gives the double slash in the third case. An empty folder leaves just the added part.
    const struct {
        const char* folder;
        const char* screenshots;
    } cases[] = {{"/data/brisora", "/data/brisora/screenshots/"},
                 {"/data/brisora//", "/data/brisora/screenshots/"},
                 {"/", "//screenshots/"},
                 {"", "/screenshots/"}};
    for (const auto& c : cases) {
        helper->privateDirectory = c.folder;
        EXPECT_EQ(Zindo::getStoragePathForScreenshots(), c.screenshots) << c.folder;
    }
    EXPECT_EQ(Zindo::getStoragePathForLogs(), Zindo::getStoragePath() + "logs/");
    Zindo::setPlatformHelper(nullptr);
    // With no helper there is no private folder, so the path is absent and does not fall back to a
    // relative one.
    EXPECT_EQ(Zindo::getStoragePathForScreenshots(), std::nullopt);
}

}  // namespace
}  // namespace brisora::global
