/*
 * Checks which DOZFacebook implementation an install picks, how the fallback answers when there is
 * none, and which tokens, configs and enum names are accepted. The installed object and the loader
 * table are shared by the whole process, so a test either builds a FacebookTestBed, which resets
 * them, or resets them by hand. Since several paths end in the same fallback, the recorded log is
 * used to tell them apart.
 */
#include "dozfacebook/DOZFacebookSystem.h"

#include <gtest/gtest.h>

#include "doz/utils/Exceptions.h"
#include "dozfacebook/IOSDOZFacebook.h"
#include "dozfacebook/Requests.h"
#include "dozfacebook/FacebookTestSupport.h"

namespace dozfacebook {
namespace {

using testing::FacebookTestBed;
using testing::RecordingFacebookCallback;

// A second install builds a new object instead of returning the first, and getFacebook follows the
// newest. A caller that kept the first pointer still holds the old object.
TEST(DOZFacebookSystemTest, InstallsTheDesktopWrapperUnderTheLoaderNameAndKeepsTheLastOne) {
    FacebookTestBed bed;
    DOZFacebookConfig config;
    config.PREF_FILENAME = ".fbsession";
    const std::shared_ptr<DOZFacebook> first = DOZFacebookSystem::install(config);
    EXPECT_NE(std::dynamic_pointer_cast<IOSDOZFacebook>(first), nullptr);
    // This is a debug line, which is why the bed sets its application to the debug log level.
    EXPECT_TRUE(bed.logMentions("[debug] doz-facebook: doz-facebook for iOS installed successfully."));
    const std::shared_ptr<DOZFacebook> second = DOZFacebookSystem::install(config);
    EXPECT_NE(first, second);
    EXPECT_EQ(DOZFacebookSystem::getFacebook(), second);
}

TEST(DOZFacebookSystemTest, AnotherApplicationTypeGetsTheFallbackWithoutALogLine) {
    doz::backends::headless::HeadlessApplicationConfiguration configuration;
    // The type has to be in the configuration before the application is built from it. The test
    // bed offers no way to choose it, so this test sets up and resets everything itself.
    configuration.type = doz::Application::ApplicationType::HeadlessDesktop;
    doz::support::TestApplication app(nullptr, configuration);
    DOZFacebookSystem::resetForTests();
    // With the loaders registered, a missing loader cannot be the reason for the fallback; only
    // the application type can.
    ReflectionLoader::registerBuiltinLoaders();
    const std::shared_ptr<DOZFacebook> facebook = DOZFacebookSystem::install(DOZFacebookConfig{});
    EXPECT_NE(std::dynamic_pointer_cast<FallbackDOZFacebook>(facebook), nullptr);
    EXPECT_TRUE(app.logger().lines().empty());
    DOZFacebookSystem::resetForTests();
}

TEST(DOZFacebookSystemTest, AMissingLoaderIsLoggedAndGivesTheFallback) {
    FacebookTestBed bed;
    // Must follow the bed, whose constructor registers the built-in loaders and would undo the
    // removal. Later beds register them again.
    ReflectionLoader::unregisterLoader(ReflectionLoader::IOS_LOADER);
    const std::shared_ptr<DOZFacebook> facebook = DOZFacebookSystem::install(DOZFacebookConfig{});
    EXPECT_NE(std::dynamic_pointer_cast<FallbackDOZFacebook>(facebook), nullptr);
    EXPECT_EQ(bed.linesWith("Error installing").size(), 1u);
    // The line break in the searched text requires the logged message to go on past this sentence,
    // so one recorded entry may span several lines.
    EXPECT_TRUE(bed.logMentions("[error] doz-facebook: Error installing doz-facebook for iOS\n"));
}

// The fallback is created directly, without an install. The callbacks are read right after each
// call with no waitFor, so a report must have been made before the call returns.
TEST(DOZFacebookSystemTest, TheFallbackReportsEveryRequestAsAnErrorAtOnce) {
    FacebookTestBed bed;
    FallbackDOZFacebook fallback;
    auto signIn = std::make_shared<RecordingFacebookCallback<SignInResult>>();
    fallback.signIn(SignInMode::READ, {"public_profile"}, signIn);
    EXPECT_EQ(signIn->all(), std::vector<std::string>{"error: Sign in error. doz-facebook is not installed."});

    auto graph = std::make_shared<RecordingFacebookCallback<JsonResult>>();
    DOZFacebookGraphRequest request;
    fallback.graph(request, graph);
    // The same callback serves both requests, so the list also pins that the reports come in call
    // order, one for each call.
    fallback.newGraphRequest(request, graph);
    EXPECT_EQ(graph->all(), (std::vector<std::string>{"error: Graph request error. doz-facebook is not installed.",
                                                      "error: New graph request error. doz-facebook is not installed."}));
    auto game = std::make_shared<RecordingFacebookCallback<GameRequestResult>>();
    fallback.gameRequest(DOZFacebookGameRequest{}, game);
    EXPECT_EQ(game->all(), std::vector<std::string>{"error: Game request error. doz-facebook is not installed."});

    // The fallback counts as loaded although nothing is installed, and mentions the error in the
    // log only. Code that needs a usable session has to ask isSignedIn or look for a null access
    // token.
    EXPECT_TRUE(fallback.isLoaded());
    EXPECT_FALSE(fallback.isSignedIn());
    EXPECT_EQ(fallback.getAccessToken(), nullptr);
    EXPECT_TRUE(bed.logMentions("[debug] doz-facebook: Is loaded error. doz-facebook is not installed."));
    // Signing out takes no callback here, so the log is the one place where the error shows.
    fallback.signOut();
    EXPECT_TRUE(bed.logMentions("Sign out error. doz-facebook is not installed."));
}

// EXPECT_THROW checks the type but not the text, so the inner handler compares the message and
// throws again to let the outer check see the exception.
TEST(DOZFacebookSystemTest, AnAccessTokenRefusesANullToken) {
    EXPECT_THROW(
        {
            try {
                DOZFacebookAccessToken token(static_cast<const char*>(nullptr), 5);
            } catch (const doz::utils::NullPointerException& e) {
                EXPECT_STREQ(e.what(), "token may not be null.");
                throw;
            }
        },
        doz::utils::NullPointerException);
    DOZFacebookAccessToken token("abc", 7);
    // The refused call must leave the token as it was, so the null check has to come before the
    // assignment.
    EXPECT_THROW(token.setToken(static_cast<const char*>(nullptr)), doz::utils::NullPointerException);
    EXPECT_EQ(token.getToken(), "abc");
}

// Earlier faults are left in place as new ones are added, so each message shows which check runs
// first. With APP_ID unset and PREF_FILENAME empty, the complaint is about PREF_FILENAME, which is
// therefore checked before APP_ID. A default config passes, so both fields start out with
// acceptable values.
TEST(DOZFacebookSystemTest, ValidateConfigChecksInOrder) {
    const auto messageOf = [](const DOZFacebookConfig* config) -> std::string {
        try {
            DOZFacebookSystem::validateConfig(config);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "valid";
    };
    EXPECT_EQ(messageOf(nullptr), "DOZFacebookConfig may not be null.");
    DOZFacebookConfig config;
    EXPECT_EQ(messageOf(&config), "valid");
    // Present but not a number, which raises a different exception type from an unset APP_ID.
    config.APP_ID = "12a";
    EXPECT_THROW(DOZFacebookSystem::validateConfig(&config), doz::utils::NumberFormatException);
    config.APP_ID.reset();
    EXPECT_EQ(messageOf(&config), "DOZFacebookConfig: APP_ID may not be null.");
    config.PREF_FILENAME = "";
    EXPECT_EQ(messageOf(&config), "DOZFacebookConfig: PREF_FILENAME may not be empty.");
    config.PREF_FILENAME.reset();
    EXPECT_EQ(messageOf(&config), "DOZFacebookConfig: PREF_FILENAME may not be null.");
}

TEST(DOZFacebookSystemTest, EnumsKeepTheirOrderAndNames) {
    EXPECT_EQ(doz::utils::enumValues<DOZFacebook::AdType>(),
              (std::vector<DOZFacebook::AdType>{DOZFacebook::AdType::Banner, DOZFacebook::AdType::Interstitial,
                                                DOZFacebook::AdType::RewardedVideo, DOZFacebook::AdType::Native}));
    // Ordinals count from 0, so 3 is the fourth constant. Inserting a constant before it, or
    // reordering them, breaks this.
    EXPECT_EQ(doz::utils::ordinal(DOZFacebook::RegistrationMethod::Facebook), 3);
    EXPECT_EQ(doz::utils::enumValueOf<DOZFacebook::RegistrationMethod>("Apple"), DOZFacebook::RegistrationMethod::Apple);
    // Lookup by name is case-sensitive: READ exists, "read" does not, and a miss throws instead of
    // returning a default.
    EXPECT_THROW(doz::utils::enumValueOf<SignInMode>("read"), doz::utils::IllegalArgumentException);
    EXPECT_EQ(doz::utils::ordinal(DOZFacebookGameRequest::ActionType::TURN), 2);
}

}  // namespace
}  // namespace dozfacebook
