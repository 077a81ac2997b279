/*
 * Checks the launcher as a whole: its configuration and insets, what a launch sets up, the
 * platform helper that forwards to it, sharing, and the picture scaling and coding behind the
 * attachment picker. Some tests call static functions on plain numbers, while others build a
 * launcher over desktop services or use a LauncherBed whose doubles record what reaches them.
 * finishLaunching is the step that creates the social manager and trims the log folder, so tests
 * of those effects call it first. Build settings, environment variables, the terminate handler and
 * the headless drawable size are shared by the process, and several tests save and restore what
 * they change.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "brisora/global/SosData.h"
#include "brisora/gamesettings/Settings.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <span>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "brisora/enums/VideoRewardType.h"
#include "brisora/launcher/AttachmentPicker.h"
#include "brisora/launcher/ImageScaling.h"
#include "bindings/analytics/AnalyticsSdkAdapters.h"
#include "brisora/launcher/LauncherBed.h"
#include "platform/social/SocialSdk.h"
#include "brisora/support/GameGL.h"
#include "doz/ApplicationListener.h"
#include "doz/Doz.h"
#include "nubo/core/ScreenInfo.h"
#include "nubo/core/common/Version.h"
#include "doz/Graphics.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/Pixmap.h"
#include "nubo/core/common/SocialShareObject.h"
#include "nubo/core/enums/TokenProvider.h"
#include "nubo/core/wrappers/AbstractAppleSignInManager.h"
#include "nubo/core/wrappers/AbstractAttachmentPicker.h"
#include "nubo/core/wrappers/AbstractDataMigrator.h"
#include "doz/graphics/g2d/G2DTestSupport.h"
#include "doz/graphics/g2d/Image.h"
#include "support/LargestAllocation.h"
#include "support/TempFolder.h"

namespace brisora::launcher {
namespace {

using nubo::core::enums::TokenProvider;

// Does nothing in each callback; it exists so that the factory can return a real listener where an
// application is to be made.
class SilentLauncherListener : public doz::ApplicationListener {
public:
    void create() override {}
    void resize(int32_t, int32_t) override {}
    void render() override {}
    void pause() override {}
    void resume() override {}
    void dispose() override {}
};

TEST(LinuxLauncherTest, SafeAreaInsetsAreWholePointsRoundedUp) {
    const platform::uikit::EdgeInsets notch{20.0, 0.0, 34.0, 0.0};
    // The two inset types order their fields differently, which this case cannot show because left
    // and right are both zero. The next one can.
    EXPECT_EQ(LinuxLauncher::toEdgeInsets(17, &notch), nubo::core::EdgeInsets(20, 0, 34, 0));
    // Top, left, bottom, right in; top, right, bottom, left out.
    const platform::uikit::EdgeInsets odd{33.2, 0.1, 0.0, -0.5};
    // 33.2 rounds up to 34 and the left 0.1 to 1, which lands in the last place of the result. The
    // right -0.5 rounds up to 0, not down to -1.
    EXPECT_EQ(LinuxLauncher::toEdgeInsets(17, &odd), nubo::core::EdgeInsets(34, 0, 0, 1));
    const platform::uikit::EdgeInsets hostile{std::nan(""), 1e300, std::numeric_limits<double>::infinity(), -1e300};
    // Converting a double outside the range of int32_t is undefined in C++, so values are clamped
    // first: NaN gives 0, 1e300 and infinity give the maximum, and -1e300 gives the minimum, here
    // as the right inset in second place.
    EXPECT_EQ(LinuxLauncher::toEdgeInsets(17, &hostile),
              nubo::core::EdgeInsets(0, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
                                     std::numeric_limits<int32_t>::max()));
    // The same insets count at 17 and are ignored at 10, and at 17 a null pointer also gives zero
    // insets.
    EXPECT_EQ(LinuxLauncher::toEdgeInsets(10, &notch), nubo::core::EdgeInsets());
    EXPECT_EQ(LinuxLauncher::toEdgeInsets(17, nullptr), nubo::core::EdgeInsets());
}

TEST(LinuxLauncherTest, LandscapeOnlyOnTablets) {
    for (const bool tablet : {false, true}) {
        const auto config = LinuxLauncher::makeConfiguration(tablet);
        EXPECT_TRUE(config.orientationPortrait);
        // Landscape follows the tablet flag; the other settings are the same for both kinds of
        // device.
        EXPECT_EQ(config.orientationLandscape, tablet);
        EXPECT_FALSE(config.useAccelerometer);
        EXPECT_FALSE(config.useCompass);
        EXPECT_TRUE(config.allowIpod);
    }
}

TEST(LinuxLauncherTest, TheApplicationIsMadeOverAHelperThatForwardsToTheLauncher) {
    testsupport::GameTestBed host;
    // The terminate handler belongs to the whole process, so it is read before createApplication
    // and put back after it. Otherwise a handler set there would stay for the tests that follow.
    const std::terminate_handler previous = std::get_terminate();
    std::shared_ptr<nubo::core::PlatformHelper> given;
    auto launcher = LinuxLauncher::create(LinuxLauncher::desktopServices(),
                                          [&given](std::shared_ptr<nubo::core::PlatformHelper> helper) {
                                              // The factory keeps the helper it is handed, so the
                                              // checks below can ask it questions and confirm that
                                              // it is the same object the launcher returns.
                                              given = std::move(helper);
                                              return std::make_unique<SilentLauncherListener>();
                                          });
    const auto application = launcher->createApplication();
    std::set_terminate(previous);
    ASSERT_NE(application, nullptr);
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(given, launcher->getPlatformHelper());
    EXPECT_EQ(given->getVersion().toString(), "12.9.17.315");
    EXPECT_FALSE(given->getScreenInfo()->isTablet) << "the default device is a phone";
    EXPECT_TRUE(given->canCaptureAndShareScreenshot()) << "answered by the launcher";
    EXPECT_EQ(given->getAppStores(), std::vector<std::string>{gamesettings::Settings::getBuildSettings().appStoreUrlLite})
        << "the launcher's list: the store page of the free edition";
    EXPECT_EQ(given->getPushNotification(), nullptr);
}

TEST(LinuxLauncherTest, EachLaunchBoundsTheLogFolderKeepingExceptionLogsForTheirUploadWhenThereIsAServer) {
    for (const bool server : {true, false}) {
        SCOPED_TRACE(server ? "with a game server" : "without a game server");
        testsupport::LauncherBed bed;
        // The settings are replaced after the bed exists and before the launch, because the launch
        // is what reads whether a game server is named.
        gamesettings::Settings::BuildSettings build;
        build.gameServerNamed = server;
        gamesettings::Settings::setBuildSettings(build);
        const std::filesystem::path logs = bed.host.local() + "/logs";
        std::filesystem::create_directories(logs);
        const auto now = std::filesystem::file_time_type::clock::now();
        const auto write = [&](const std::string& name, int minutes) {
            doz::support::TempFolder::writeFile(logs / name, "line\n");
            // The write time is set back by the given minutes, so age does not depend on how fast
            // the test runs: 1.log is the newest and 5.log the oldest of the plain logs.
            std::filesystem::last_write_time(logs / name, now - std::chrono::minutes(minutes));
        };
        for (int i = 1; i <= 5; ++i) write(std::to_string(i) + ".log", i);
        // Both exception logs are older than every plain one, so age alone would remove them
        // first. That they survive with a server shows they are exempt from the limit and not just
        // recent.
        write("a.exc.log", 10);
        write("b.exc.log", 11);
        bed.launcher().finishLaunching();
        // Only the ends of the range are checked: the newest log stays and the two oldest go.
        // Nothing is asked of 2.log and 3.log, so this does not fix the exact limit.
        EXPECT_TRUE(std::filesystem::exists(logs / "1.log"));
        EXPECT_FALSE(std::filesystem::exists(logs / "4.log"));
        EXPECT_FALSE(std::filesystem::exists(logs / "5.log"));
        EXPECT_EQ(std::filesystem::exists(logs / "a.exc.log"), server) << "kept for their upload only when a server takes it";
        EXPECT_EQ(std::filesystem::exists(logs / "b.exc.log"), server);
    }
}

TEST(LinuxLauncherTest, WithoutAWindowTheInsetsAreZeroWithALine) {
    testsupport::LauncherBed bed;
    EXPECT_EQ(bed.launcher().getEdgeInsets(), nubo::core::EdgeInsets());
    EXPECT_TRUE(bed.host.log().contains("INFO GetEdgeInsets. No controller"));
}

TEST(LinuxLauncherTest, LaunchMakesTheSocialManagerAndAccountHooksLogItsEvents) {
    testsupport::LauncherBed bed;
    // With no manager yet the event is dropped, not stored: the count of four further down would
    // be five if the launch sent it later.
    bed.launcher().upgradeFinished(TokenProvider::Default);
    EXPECT_TRUE(bed.social->events.empty()) << "no manager before launch";
    bed.launcher().finishLaunching();
    EXPECT_TRUE(bed.host.log().contains("Initialized Facebook"));
    EXPECT_TRUE(bed.host.log().contains("Initialized APN"));
    const auto manager = bed.launcher().createFacebookManager();
    ASSERT_NE(manager, nullptr);
    // The manager is made once and handed out again, so callers share the same object.
    EXPECT_EQ(bed.launcher().createFacebookManager(), manager);

    for (const TokenProvider provider : {TokenProvider::Default, TokenProvider::Facebook, TokenProvider::Google,
                                         TokenProvider::Apple, TokenProvider::Guest, TokenProvider::GameCenter}) {
        bed.launcher().upgradeFinished(provider);
    }
    // Six providers give four events in loop order. Apple, the fourth provider, holds the last
    // index, so Guest and GameCenter after it add none.
    ASSERT_EQ(bed.social->events.size(), 4u);
    // The events reach the social SDK through the wrapper, under the service's names.
    EXPECT_EQ(bed.social->events[0].name, "fb_mobile_complete_registration");
    // TokenProvider::Default is reported under this method name; the others checked here use their
    // own names in lower case.
    EXPECT_EQ(bed.social->events[0].parameters.at("fb_registration_method"), "plexa");
    EXPECT_EQ(bed.social->events[1].parameters.at("fb_registration_method"), "facebook");
    EXPECT_EQ(bed.social->events[3].parameters.at("fb_registration_method"), "apple");
    bed.launcher().userRankIncreased(9, 4, 5);
    EXPECT_EQ(bed.social->events.back().name, "fb_mobile_level_achieved");
    // The level sent is the last of the three arguments, 5, and not the 9 or the 4 before it.
    EXPECT_EQ(bed.social->events.back().parameters.at("fb_level"), "5");
    EXPECT_TRUE(bed.launcher().logEvent("any", {}, false));
    EXPECT_TRUE(bed.launcher().endTimedEvent("any", {}));
}

// The launch configures the analytics SDK's default app from its options file (the game logs no
// analytics event) and says so, with the SDK's version.
TEST(LinuxLauncherTest, LaunchConfiguresTheAnalyticsAppAndLogsItsVersion) {
    testsupport::LauncherBed bed;
    bed.launcher().finishLaunching();
    EXPECT_NE(bindings::analytics::AnalyticsSdkApp::defaultApp(), nullptr);
    EXPECT_TRUE(bed.host.log().contains("INFO Initialized analytics"));
    // The expected text is built from the SDK's own answer, so a new SDK version does not break
    // the test.
    EXPECT_TRUE(bed.host.log().contains("INFO Analytics version: " + bindings::analytics::AnalyticsSdkVersion::getVersion()));
}

TEST(LinuxLauncherTest, ThePhotoLibraryIsAPickerOnlyWithAPictureFolderAndAppleSignInIsNotAvailable) {
    testsupport::GameTestBed host;
    doz::support::TempFolder pictures;
    auto services = LinuxLauncher::desktopServices();
    // This folder is never created. A path that is set but does not exist must count the same as
    // having no picture folder.
    services.picturesFolder = pictures.path() + "/none";
    auto launcher = LinuxLauncher::create(services, [](std::shared_ptr<nubo::core::PlatformHelper>) { return nullptr; });
    EXPECT_EQ(launcher->createAttachmentPicker(), nullptr) << "without a picture folder, the support form's own picker";
    // The first launcher was given the services with the missing folder. Changing the path now
    // affects only the second one, which is created from the same variable below.
    services.picturesFolder = pictures.path();
    auto withPictures = LinuxLauncher::create(services, [](std::shared_ptr<nubo::core::PlatformHelper>) { return nullptr; });
    const auto first = withPictures->createAttachmentPicker();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(dynamic_cast<AttachmentPicker*>(first.get()), nullptr);
    // The first picker is still held here, so a second one cannot reuse its address and the
    // comparison really shows two objects.
    EXPECT_NE(withPictures->createAttachmentPicker(), first) << "a new picker for each attach action";
    const auto apple = launcher->createAppleSignInManager();
    // Apple sign-in has a manager object even where it is unavailable. Callers must ask
    // isAvailable and cannot take a non-null pointer as a yes.
    ASSERT_NE(apple, nullptr);
    EXPECT_EQ(launcher->createAppleSignInManager(), apple);
    EXPECT_FALSE(apple->isAvailable());
    EXPECT_NE(launcher->createDataMigrator(), nullptr);
}

TEST(LinuxLauncherTest, TheHelperForwardsToTheLauncherWhileItLives) {
    testsupport::GameTestBed host;
    auto helper = std::make_shared<nubo::wrappers::LinuxPlatformHelper>();
    auto launcher = LinuxLauncher::create(LinuxLauncher::desktopServices(),
                                          [](std::shared_ptr<nubo::core::PlatformHelper>) { return nullptr; });
    // The helper does not keep the launcher alive: the test holds the owning pointer, and
    // releasing it below is enough to end the forwarding.
    helper->setLauncher(launcher);
    EXPECT_TRUE(helper->canCaptureAndShareScreenshot());
    EXPECT_TRUE(helper->supportsRewardedAd(enums::VideoRewardType::Default));
    EXPECT_TRUE(helper->logEvent("started"));
    launcher.reset();
    // Once the launcher has gone, the same three questions that were answered with true get false,
    // without a crash or an exception.
    EXPECT_FALSE(helper->canCaptureAndShareScreenshot()) << "the launcher is gone";
    EXPECT_FALSE(helper->supportsRewardedAd(enums::VideoRewardType::Default));
    EXPECT_FALSE(helper->logEvent("started"));
}

TEST(LinuxLauncherTest, TheVersionCheckReadsThisPlatformsVersionsAndOffersTheStorePage) {
    testsupport::GameTestBed host;
    using global::SosData;
    using nubo::core::common::Version;
    auto launcher = LinuxLauncher::create(LinuxLauncher::desktopServices(),
                                          [](std::shared_ptr<nubo::core::PlatformHelper>) { return nullptr; });
    auto helper = std::make_shared<nubo::wrappers::LinuxPlatformHelper>();
    helper->setLauncher(launcher);
    SosData data;
    data.appVersionsList = std::vector<SosData::AppVersions>{
        {"iOS", {{Version(14, 0, 0, 0), true}}},
        {"linux", {{Version(12, 9, 18, 0), true}, {Version(13, 0, 0, 0), false}, {Version(12, 0, 0, 0), true}}}};
    const auto result = helper->checkVersion(data);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->currentVersion->toString(), "12.9.17.315");
    // Had the iOS entry been counted, the latest would be 14.0.0.0.
    EXPECT_EQ(result->latestVersion->toString(), "13.0.0.0") << "another platform's versions count for nothing";
    EXPECT_TRUE(result->updateRequired) << "a newer version is marked required";
    EXPECT_EQ(result->updateUrl, gamesettings::Settings::getBuildSettings().appStoreUrlLite) << "the free edition's store page";

    // Index 1 is the linux entry. Both versions in it are marked required, one equal to the
    // running version and one older, so the comparison has to be strictly newer.
    data.appVersionsList->at(1).versionDataList = {{Version(12, 9, 17, 315), true}, {Version(12, 0, 0, 0), true}};
    EXPECT_FALSE(helper->checkVersion(data)->updateRequired) << "versions at or below the running one never require anything";
    launcher.reset();
    // A null result means that no check could be made, which differs from a result that says no
    // update is needed. Callers need to test for it.
    EXPECT_EQ(helper->checkVersion(data), nullptr) << "the launcher is gone";
}

TEST(LinuxLauncherTest, AnOpenedAddressGoesToTheSocialSdkWhoseAnswerIsReturned) {
    testsupport::LauncherBed bed;
    bed.launcher().finishLaunching();
    // The app id is read back from the SDK after the launch, so the address below is built from
    // whatever id the launch set and not from a copy in the test.
    const std::optional<std::string> appId = platform::social::SocialSdk::setting("appID");
    ASSERT_TRUE(appId && !appId->empty()) << "the launch tells the SDK its app id";
    // The scheme is "fb" followed by the app id. The fragment carries a recognisable token so that
    // the log can be searched for it afterwards.
    const std::string signInReturn = "fb" + *appId + "://authorize#access_token=EAAG-secret";

    EXPECT_TRUE(bed.launcher().openURL(signInReturn, "com.social.app", std::nullopt));
    ASSERT_EQ(bed.social->openedUrls.size(), 1u) << "a sign-in's return reaches the social SDK's login";
    EXPECT_EQ(bed.social->openedUrls[0].url, signInReturn);
    EXPECT_EQ(bed.social->openedUrls[0].sourceApplication, "com.social.app");
    EXPECT_EQ(bed.social->openedUrls[0].annotation, std::nullopt);

    EXPECT_FALSE(bed.launcher().openURL("https://www.brisora.example/", std::nullopt, "note"));
    // The extra 9 makes a scheme that begins with this app's own, so comparing only the start of
    // the address would wrongly accept it.
    EXPECT_FALSE(bed.launcher().openURL("fb" + *appId + "9://authorize", std::nullopt, std::nullopt))
        << "another app's scheme";
    EXPECT_EQ(bed.social->openedUrls.size(), 1u) << "other addresses are not the SDK's";
    // The log gives the outcome and leaves out the address, because a sign-in's return contains
    // its access token.
    EXPECT_TRUE(bed.host.log().contains("openURL. Handled: true"));
    EXPECT_FALSE(bed.host.log().contains("EAAG-secret")) << "the address carries a sign-in's token";

    auto desktop = LinuxLauncher::create(LinuxLauncher::desktopServices(),
                                         [](std::shared_ptr<nubo::core::PlatformHelper>) { return nullptr; });
    // The address is the one accepted above. Here the services differ, so the refusal comes from
    // them and not from the form of the address.
    EXPECT_FALSE(desktop->openURL(signInReturn, std::nullopt, std::nullopt)) << "no social login on the desktop";
}

TEST(LinuxLauncherTest, ScreenshotsFitTheShareLimits) {
    // The height 844 comes down to 800, and 390 * 800 / 844 = 369.67 rounds to 370. In the next
    // case 768 comes down to 480, a factor of 0.625 that takes 1024 to 640. The four results agree
    // with a box of 480 by 800, turned on its side for landscape, in which a smaller screen keeps
    // its size.
    EXPECT_EQ(LinuxLauncher::screenshotSize(390, 844), std::make_pair(370, 800));
    EXPECT_EQ(LinuxLauncher::screenshotSize(768, 1024), std::make_pair(480, 640));
    EXPECT_EQ(LinuxLauncher::screenshotSize(1024, 768), std::make_pair(640, 480));
    EXPECT_EQ(LinuxLauncher::screenshotSize(300, 500), std::make_pair(300, 500));
}

TEST(LinuxLauncherTest, SharesAreWrittenToTheirOwnFolderAndNothingIsNoShare) {
    testsupport::LauncherBed bed;
    nubo::core::common::SocialShareObject missing;
    missing.filePath = bed.host.folder() / "absent.png";
    // An image that cannot be loaded is left out and the share goes on with what remains. Here
    // nothing remains, so the answer is false and no folder is created.
    EXPECT_FALSE(bed.launcher().shareSocialData(missing));
    EXPECT_TRUE(bed.host.log().contains("INFO ShareSocialData: Failed to load image: "));
    EXPECT_TRUE(bed.host.log().contains("INFO ShareSocialData: Nothing to share!"));
    EXPECT_FALSE(std::filesystem::exists(bed.host.folder() / "shares"));

    nubo::core::common::SocialShareObject text;
    text.text = "Come and play";
    text.subject = "Brisora";
    EXPECT_TRUE(bed.launcher().shareSocialData(text));
    int shares = 0;
    // Each entry under shares is one share with a folder of its own, so counting entries counts
    // shares.
    for (const auto& entry : std::filesystem::directory_iterator(bed.host.folder() / "shares")) {
        ++shares;
        EXPECT_TRUE(std::filesystem::exists(entry.path() / "text.txt"));
    }
    EXPECT_EQ(shares, 1);
    // This answers false straight after a successful share, so it cannot be used to predict
    // whether shareSocialData will work.
    EXPECT_FALSE(bed.launcher().canShareSocialData());
}

TEST(LinuxLauncherTest, HostileImagesAreLeftOutOfAShare) {
    testsupport::LauncherBed bed;
    for (const char* name : {"png-chunk-length-2gib.png", "jpeg-huffman-count-overflow.jpg", "jpeg-bit-reader-shift.jpg"}) {
        nubo::core::common::SocialShareObject image;
        image.filePath = std::string(DOZ_TEST_DATA_DIR) + "/regressions/images/" + name;
        // A decoding error must end as a false answer and not leave the call as an exception. The
        // image is all the share holds, so nothing is written.
        EXPECT_FALSE(bed.launcher().shareSocialData(image)) << name;
    }
    // One line for each of the three files shows that every one of them was tried and refused at
    // loading.
    EXPECT_EQ(bed.host.log().count("ShareSocialData: Failed to load image: "), 3);
    EXPECT_FALSE(std::filesystem::exists(bed.host.folder() / "shares"));
}

TEST(LinuxLauncherTest, AScreenshotShareHoldsTheScreenAtTheRequestedSize) {
    testsupport::LauncherBed bed;
    if (!testsupport::useHeadlessGL()) return;
    // The drawable size outlives this test, so it is read here and put back in the last line.
    const int32_t drawableWidth = doz::support::HeadlessGL::drawableWidth();
    const int32_t drawableHeight = doz::support::HeadlessGL::drawableHeight();
    // The drawable is given the size of the back buffer, so the clear below covers everything a
    // screenshot reads.
    doz::support::HeadlessGL::setDrawableSize(doz::Doz::graphics->getBackBufferWidth(),
                                              doz::Doz::graphics->getBackBufferHeight());
    doz::Doz::gl->glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    doz::Doz::gl->glClear(doz::graphics::GL20::GL_COLOR_BUFFER_BIT);
    nubo::core::common::SocialShareObject screenshot;
    screenshot.captureAndShareScreenshot = true;
    ASSERT_TRUE(bed.launcher().shareSocialData(screenshot));
    // The expected size comes from the logical width and height, while the drawable uses back
    // buffer pixels. Where those differ, the share must still follow the logical size.
    const auto [width, height] =
        LinuxLauncher::screenshotSize(doz::Doz::graphics->getWidth(), doz::Doz::graphics->getHeight());
    for (const auto& entry : std::filesystem::directory_iterator(bed.host.folder() / "shares")) {
        doz::graphics::Pixmap image(doz::files::FileHandle((entry.path() / "screenshot.png").string()));
        EXPECT_EQ(image.getWidth(), width);
        EXPECT_EQ(image.getHeight(), height);
        // A pixel is packed as RGBA with alpha in the low byte. The cast to unsigned keeps the
        // shift from copying a sign bit, and shifting by 8 drops alpha, leaving 0x00FF00 for the
        // green clear colour.
        EXPECT_EQ(static_cast<uint32_t>(image.getPixel(width / 2, height / 2)) >> 8, 0x00FF00u) << "the cleared screen";
    }
    EXPECT_TRUE(bed.host.log().contains("ShareSocialData. Added screenshot. ImgSize: "));
    doz::support::HeadlessGL::setDrawableSize(drawableWidth, drawableHeight);
}

TEST(LinuxLauncherTest, PickedImagesShrinkToFitKeepingTheirAspect) {
    // The smaller of the two ratios applies to both sides: 500 / 4000 = 0.125 against 500 / 3000 =
    // 0.167, so 3000 becomes 375. The upright picture below is held by its height, and a picture
    // that already fits is not enlarged.
    EXPECT_EQ(ImageScaling::scaledSize(4000, 3000, 500, 500), std::make_pair(500, 375));
    EXPECT_EQ(ImageScaling::scaledSize(1000, 2000, 500, 500), std::make_pair(250, 500));
    EXPECT_EQ(ImageScaling::scaledSize(300, 200, 500, 500), std::make_pair(300, 200));
    EXPECT_EQ(ImageScaling::scaleImage(nullptr, 500, 500), nullptr);
    auto small = std::make_shared<doz::graphics::Pixmap>(30, 20, doz::graphics::Pixmap::Format::RGBA8888);
    // A picture that fits comes back as the same object, not a copy, so changing the result would
    // change the source as well.
    EXPECT_EQ(ImageScaling::scaleImage(small, 50, 50), small);
    auto wide = std::make_shared<doz::graphics::Pixmap>(80, 40, doz::graphics::Pixmap::Format::RGBA8888);
    const auto scaled = ImageScaling::scaleImage(wide, 50, 50);
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(scaled->getWidth(), 50);
    EXPECT_EQ(scaled->getHeight(), 25);
    // The limit is in points and the last argument multiplies the result: 80 by 40 fits 50 points
    // as 50 by 25 and is drawn at 100 by 50. The result may therefore have more pixels than its
    // source.
    const auto sharp = ImageScaling::scaleImage(wide, 50, 50, 2);
    EXPECT_EQ(sharp->getWidth(), 100) << "drawn at the screen's pixels per point";
    EXPECT_EQ(sharp->getHeight(), 50);
    // The fit is decided before the factor is applied, so 30 by 20 stays within 50 points and is
    // returned without being doubled.
    EXPECT_EQ(ImageScaling::scaleImage(small, 50, 50, 2), small) << "a picture that fits stays as it is";
}

TEST(LinuxLauncherTest, APickedPictureLargerThanAPhoneTakesIsRefusedFromItsHeader) {
    // Gives the error's message, or a fixed word when decoding succeeds, so that a picture wrongly
    // accepted shows up as a readable mismatch.
    const auto failureOf = [](const std::vector<uint8_t>& bytes) -> std::string {
        try {
            ImageScaling::decodePicture(bytes);
        } catch (const doz::graphics::g2d::ImageError& e) {
            return e.what();
        }
        return "decoded";
    };
    const std::string beyond = " is too large: at most 8192 pixels a side and 50331648 pixels in all";
    // 32 KB and 8 KB of deflated zeros that decode into 256 and 64 MiB.
    const auto huge = doz::graphics::g2d::testing::blankBitmapPng(16384, 16384);
    const auto large = doz::graphics::g2d::testing::blankBitmapPng(8192, 8192);
    // Measuring starts after both files are built, so their own buffers do not count against the
    // limit checked below.
    doz::support::LargestAllocation largest;
    EXPECT_EQ(failureOf(huge), "PNG size 16384x16384" + beyond);
    // Each side is allowed here, but 8192 * 8192 = 67108864 exceeds the 50331648 pixels in all, so
    // it is the total that refuses it. The 16384 picture already fails on its sides.
    EXPECT_EQ(failureOf(large), "PNG size 8192x8192" + beyond);
    if (doz::support::LargestAllocation::available()) {
        // A largest allocation under 1 MiB shows that both were refused before a pixel buffer was
        // reserved, which a check made after decoding could not achieve.
        EXPECT_LT(largest.bytes(), size_t{1} << 20);
    }
    // A picture within the bound decodes as it is.
    doz::support::TempFolder folder;
    // Columns 0 to 19 are opaque red and the rest opaque blue, so the pixel read at x = 30 must be
    // blue.
    doz::graphics::g2d::testing::writePng(folder / "photo.png", 40, 30, [](int32_t x, int32_t) {
        return x < 20 ? static_cast<int32_t>(0xFF0000FFu) : 0x0000FFFF;
    });
    const auto photo = ImageScaling::decodePicture(doz::files::FileHandle(folder / "photo.png").readBytes());
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->getWidth(), 40);
    EXPECT_EQ(photo->getHeight(), 30);
    EXPECT_EQ(static_cast<uint32_t>(photo->getPixel(30, 10)), 0x0000FFFFu);
}

TEST(LinuxLauncherTest, ThePicturesFolderIsTheUsersOwnAsTheDesktopNamesIt) {
    doz::support::TempFolder home;
    // An empty optional removes the variable instead of setting it to an empty text, so one that
    // was unset before the test is unset again afterwards.
    const auto set = [](const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    };
    const auto keep = [](const char* name) {
        const char* value = std::getenv(name);
        // The value is copied into a string because the pointer from getenv may no longer be valid
        // once setenv or unsetenv has run.
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto savedHome = keep("HOME");
    const auto savedPictures = keep("XDG_PICTURES_DIR");
    const auto savedConfig = keep("XDG_CONFIG_HOME");
    set("HOME", home.path());
    set("XDG_PICTURES_DIR", std::nullopt);
    set("XDG_CONFIG_HOME", std::nullopt);
    // With neither the variable nor a list present, the folder is Pictures under HOME.
    EXPECT_EQ(LinuxLauncher::userPicturesFolder(), home.path() + "/Pictures");
    std::filesystem::create_directories(home.path() + "/.config");
    // The stream is a temporary, so it is closed and flushed at the end of this statement, before
    // the list is read. The comment line must be skipped and $HOME inside the quotes replaced by
    // the home folder.
    std::ofstream(home.path() + "/.config/user-dirs.dirs") << "# written by the desktop\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(LinuxLauncher::userPicturesFolder(), home.path() + "/Bilder");
    // The list is read when it holds at most 64 KiB: a line that ends the 64th KiB is taken, and
    // with one byte more the list is not read at all.
    const std::string line = "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
    // Pads the list to an exact size with one long comment line. The 2 stands for the leading #
    // and the newline after the padding: 1 + (bytes - line.size() - 2) + 1 + line.size() = bytes.
    const auto listOf = [&line](size_t bytes) { return "#" + std::string(bytes - line.size() - 2, 'x') + "\n" + line; };
    ASSERT_EQ(listOf(64 * 1024).size(), 64u * 1024u);
    doz::support::TempFolder::writeFile(home.path() + "/.config/user-dirs.dirs", listOf(64 * 1024));
    EXPECT_EQ(LinuxLauncher::userPicturesFolder(), home.path() + "/Fotos");
    doz::support::TempFolder::writeFile(home.path() + "/.config/user-dirs.dirs", listOf(64 * 1024 + 1));
    // With 65537 bytes the answer falls back to Pictures although the entry itself is intact.
    // Reading just the first 64 KiB would not do, as it could cut an entry short.
    EXPECT_EQ(LinuxLauncher::userPicturesFolder(), home.path() + "/Pictures");
    // A list that is no regular file is neither waited on nor read: the usual folder.
    std::filesystem::remove(home.path() + "/.config/user-dirs.dirs");
    ASSERT_EQ(::mkfifo((home.path() + "/.config/user-dirs.dirs").c_str(), 0600), 0) << "a pipe no one writes to";
    EXPECT_EQ(LinuxLauncher::userPicturesFolder(), home.path() + "/Pictures");
    std::filesystem::remove(home.path() + "/.config/user-dirs.dirs");
    // The link is followed, so what counts is the kind of file it leads to and not the name in the
    // config folder.
    std::filesystem::create_symlink("/dev/zero", home.path() + "/.config/user-dirs.dirs");
    EXPECT_EQ(LinuxLauncher::userPicturesFolder(), home.path() + "/Pictures") << "a device that never ends";
    set("XDG_PICTURES_DIR", std::string("/srv/photos"));
    // The variable is used even though the list is still a link to a device, so a set variable
    // does not depend on the list being readable.
    EXPECT_EQ(LinuxLauncher::userPicturesFolder(), "/srv/photos");
    set("XDG_PICTURES_DIR", std::string("relative/photos"));
    // A relative path gives an empty text and does not fall back to Pictures, so callers must be
    // ready for no folder at all.
    EXPECT_EQ(LinuxLauncher::userPicturesFolder(), "") << "only an absolute folder";
    set("HOME", savedHome);
    set("XDG_PICTURES_DIR", savedPictures);
    set("XDG_CONFIG_HOME", savedConfig);
}

TEST(LinuxLauncherTest, APictureEncodesAsJpegOfItsColours) {
    doz::graphics::Pixmap image(40, 20, doz::graphics::Pixmap::Format::RGBA8888);
    image.setColor(1, 0, 0, 1);
    image.fillRectangle(0, 0, 20, 20);
    image.setColor(0, 0, 1, 1);
    image.fillRectangle(20, 0, 20, 20);
    const std::vector<uint8_t> jpeg = ImageScaling::encodeJpeg(image, 0.8f);
    ASSERT_GT(jpeg.size(), 4u);
    // 0xFF 0xD8 is the marker that starts every JPEG stream.
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    doz::graphics::Pixmap back(std::span<const uint8_t>(jpeg), 0, static_cast<int32_t>(jpeg.size()));
    EXPECT_EQ(back.getWidth(), 40);
    EXPECT_EQ(back.getHeight(), 20);
    // The samples at x = 5 and x = 35 lie 15 pixels from the seam at x = 20, far enough that
    // compression does not mix the two colours there.
    const auto red = static_cast<uint32_t>(back.getPixel(5, 10));
    const auto blue = static_cast<uint32_t>(back.getPixel(35, 10));
    // JPEG is lossy, so each channel is held to a range and not to an exact value. Red is in the
    // top byte and blue in the second lowest, which would reveal swapped channels.
    EXPECT_GT(red >> 24, 0xE0u);
    EXPECT_LT((red >> 8) & 0xFF, 0x20u);
    EXPECT_GT((blue >> 8) & 0xFF, 0xE0u);
    EXPECT_LT(blue >> 24, 0x20u);
    // The same picture at a lower quality must give fewer bytes, which fails if the argument is
    // ignored.
    EXPECT_LT(ImageScaling::encodeJpeg(image, 0.1f).size(), jpeg.size()) << "the quality is the one asked for";
}

}  // namespace
}  // namespace brisora::launcher
