/*
 * Runs IOSDOZFacebook's sign-in, sign-out, app events, settings and game requests against a
 * scripted SDK and a loopback HTTP server. A silent sign-in sends the known token in a batch
 * request and reports from the reply, so those tests wait on the callback; SDK logins and dialogs
 * are answered by the test itself, and their reports are read at once. A session is kept in two
 * places under the name ".fbsession": the token in the secret store and its expiry in the
 * preferences. The SDK's token, the secret store and the application are process-wide, so each
 * case builds its own bed before its wrapper.
 */
#include "dozfacebook/IOSDOZFacebook.h"

#include <gtest/gtest.h>

#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/Preferences.h"
#include "dozfacebook/FacebookTestSupport.h"

namespace dozfacebook {
namespace {

using doz::support::LoopbackHttpServer;
using platform::social::SocialLogin;
using platform::social::SocialSdk;
using testing::FacebookTestBed;
using testing::MemorySecretStore;
using testing::RecordingFacebookCallback;

// In milliseconds, like the "expires_at" preference it is compared with; a token that carries it
// counts as current.
constexpr int64_t FAR_FUTURE_MS = 4102444800000;  // 2100

// Builds the two-part batch reply that a silent sign-in reads. Each body is JSON text inside a
// JSON string, so its quotes keep their backslashes: for "email" and "declined" the second body
// reads {"data":[{"permission":"email","status":"declined"}]}. secondCode is the code of that
// inner answer and is separate from the HTTP status of the whole reply.
std::string batchReplyGranting(const std::string& permission, const std::string& status, int32_t secondCode = 200) {
    return R"([{"code":200,"body":"{\"id\":\"1\"}"},{"code":)" + std::to_string(secondCode) +
           R"(,"body":"{\"data\":[{\"permission\":\")" + permission + R"(\",\"status\":\")" + status + R"(\"}]}"}])";
}

void answerBatch(FacebookTestBed& bed, int32_t status, std::string body) {
    // Status and body are captured by value, because the route runs when a request arrives, after
    // this function has returned.
    bed.server.route("/v23.0/", [status, body](const LoopbackHttpServer::Request&) {
        LoopbackHttpServer::Response response;
        response.status = status;
        response.body = body;
        return response;
    });
}

// Replaces the SDK's process-wide token. Its permission sets are empty, so it proves no grant by
// itself; the tests pass 1000 for a token long expired and FAR_FUTURE_MS for a current one.
void giveSdkToken(const std::string& token, int64_t expiresAt) {
    SocialSdk::setCurrentAccessToken(std::make_shared<platform::social::AccessTokenObject>(
        token, std::set<std::string>{}, std::set<std::string>{}, "1", "2", expiresAt, 0, expiresAt));
}

// Member order matters: the bed comes first, so the application exists when the constructor asks
// for its preferences, and it is destroyed last, after the wrapper and the store.
struct SignInFixture {
    FacebookTestBed bed;
    std::shared_ptr<MemorySecretStore> secrets = std::make_shared<MemorySecretStore>();
    std::shared_ptr<IOSDOZFacebook> facebook;
    doz::Preferences* preferences = nullptr;

    SignInFixture() {
        // The store is in place before the wrapper is created, as the wrapper is meant to keep its
        // token there.
        DOZFacebookSystem::setSecretStore(secrets);
        DOZFacebookConfig config;
        config.PREF_FILENAME = ".fbsession";
        facebook = IOSDOZFacebook::create(config);
        // The same name as PREF_FILENAME, so the test sees the entries the wrapper writes. The
        // pointer does not own them; they belong to the application.
        preferences = &doz::Doz::app->getPreferences(".fbsession");
    }
    // Writes a session in the wrapper's own layout, token and expiry apart. It runs after the
    // wrapper was built, so it relies on signIn looking the token up at that moment and not at
    // construction.
    void storeToken(const std::string& token, int64_t expiresAt) {
        secrets->save(".fbsession", token);
        preferences->putLong("expires_at", expiresAt);
        preferences->flush();
    }
};

TEST(IOSDOZFacebookTest, SilentSignInOutcomes) {
    // guiFollows tells whether the SDK's login opens after the silent attempt has been reported.
    // Permission names match whatever their case, on both sides, and a declined permission does no
    // harm when nothing is required. A reply that is no array is an error without a login, while a
    // refused token, a refused inner answer or a body without data leads to one.
    const struct {
        const char* name;
        int32_t status;
        std::string body;
        std::vector<std::string> required;
        std::string report;
        bool guiFollows;
    } cases[] = {
        {"mixed-case grant", 200, batchReplyGranting("Public_Profile", "granted"), {"public_profile"},
         "success: Silent sign in successful. Current token is still valid.", false},
        {"mixed-case requirement", 200, batchReplyGranting("public_profile", "granted"), {"Public_Profile"},
         "success: Silent sign in successful. Current token is still valid.", false},
        {"declined", 200, batchReplyGranting("public_profile", "declined"), {"public_profile"},
         "error: Used access_token is valid but new permissions need to be granted. Need GUI sign in.", true},
        {"nothing required", 200, batchReplyGranting("email", "declined"), {},
         "success: Silent sign in successful. Current token is still valid.", false},
        {"not an array", 200, "{}", {},
         "error: Unexpected error occurred while trying to sign in. Error unknown, possible timeout.", false},
        {"second answer refused", 200, batchReplyGranting("public_profile", "granted", 400), {}, "error: [{", true},
        {"token refused", 401, "bad token", {}, "error: Error: bad token", true},
        {"no data", 200, R"([{"code":200,"body":"{}"},{"code":200,"body":"{}"}])", {}, "fail: ", true},
    };
    for (const auto& c : cases) {
        SignInFixture fixture;
        // An expiry of 5 is long past, yet the stored token is still sent: the service's answer
        // decides whether it is valid, not the stored time.
        fixture.storeToken("stored-token", 5);
        answerBatch(fixture.bed, c.status, c.body);
        auto callback = std::make_shared<RecordingFacebookCallback<SignInResult>>();
        fixture.facebook->signIn(SignInMode::READ, c.required, callback);
        ASSERT_TRUE(callback->waitFor(1)) << c.name;
        const std::vector<std::string> reports = callback->all();
        // Only the first report is checked, and only its start, since some messages go on with the
        // batch text or the parser's words.
        EXPECT_EQ(reports[0].rfind(c.report, 0), 0u) << c.name << ": " << reports[0];
        if (c.guiFollows) {
            // The login may start only after the callback was told, on the thread that handled the
            // reply, so it has to be waited for.
            ASSERT_TRUE(fixture.bed.service->waitForLogins(1)) << c.name;
            EXPECT_FALSE(fixture.facebook->isSignedIn()) << c.name;
        } else {
            EXPECT_TRUE(fixture.bed.service->requestedPermissions.empty()) << c.name;
        }
        if (c.report == "fail: ") {
            EXPECT_TRUE(fixture.bed.logMentions("[debug] doz-facebook: Silent sign in failed: ")) << c.name;
        }
        // Whatever the service answered, the stored token stays for the next sign-in.
        EXPECT_EQ(fixture.secrets->load(".fbsession"), std::optional<std::string>("stored-token")) << c.name;
    }
}

TEST(IOSDOZFacebookTest, TheStoredTokenWinsOverTheSdksAndAnExpiredSdkTokenIsNeverUsed) {
    {
        // Each half has a block of its own, so the first fixture is gone before the second sets
        // the process-wide store and token again.
        SignInFixture fixture;
        fixture.storeToken("stored", 1);
        // This token would be accepted by itself, so finding "stored" in the request shows
        // precedence and not a fallback.
        giveSdkToken("from-sdk", FAR_FUTURE_MS);
        answerBatch(fixture.bed, 200, batchReplyGranting("public_profile", "granted"));
        auto callback = std::make_shared<RecordingFacebookCallback<SignInResult>>();
        fixture.facebook->signIn(SignInMode::READ, {}, callback);
        ASSERT_TRUE(callback->waitFor(1));
        EXPECT_NE(fixture.bed.server.requests().at(0).body.find("access_token=stored"), std::string::npos);
        ASSERT_NE(callback->lastResult(), nullptr);
        EXPECT_EQ(callback->lastResult()->getAccessToken()->getToken(), "stored");
    }
    {
        SignInFixture fixture;
        // An expiry of 0 means that the stored token is not loaded at all, unlike a past but
        // non-zero one such as 1 above.
        fixture.storeToken("no-expiry", 0);
        giveSdkToken("expired", 1000);
        auto callback = std::make_shared<RecordingFacebookCallback<SignInResult>>();
        fixture.facebook->signIn(SignInMode::READ, {"public_profile"}, callback);
        // With neither token usable, signIn goes straight to the SDK's login during the call, so
        // nothing has to be waited for and no batch is sent.
        EXPECT_TRUE(fixture.bed.server.requests().empty());
        ASSERT_EQ(fixture.bed.service->requestedPermissions.size(), 1u);
        EXPECT_EQ(fixture.bed.service->requestedPermissions[0], std::vector<std::string>{"public_profile"});
        EXPECT_TRUE(fixture.bed.logMentions("Could not load existing accessToken."));
    }
}

TEST(IOSDOZFacebookTest, TheSdksLoginOutcomesReachTheCaller) {
    // Each row scripts one answer of the SDK's login. stored says whether a session must exist
    // afterwards; a null logLine means that no log text is checked.
    const struct {
        const char* name;
        std::function<void(platform::social::ScriptedSocialLogin&)> answer;
        const char* report;
        bool stored;
        const char* logLine = nullptr;
    } cases[] = {
        {"success",
         [](platform::social::ScriptedSocialLogin& service) {
             SocialLogin::Result result;
             result.accessToken = SocialLogin::AccessToken{"fresh-secret", FAR_FUTURE_MS};
             service.finish(result);
         },
         "success: Sign in successful.", true},
        {"cancelled",
         [](platform::social::ScriptedSocialLogin& service) {
             SocialLogin::Result result;
             result.cancelled = true;
             service.finish(result);
         },
         "cancel", false},
        {"failed", [](platform::social::ScriptedSocialLogin& service) { service.fail("no network"); },
         "error: no network", false},
        // A login that leaves no usable token is told as a cancellation, never as an error.
        {"no token",
         [](platform::social::ScriptedSocialLogin& service) { service.finish(SocialLogin::Result{}); }, "cancel", false,
         "Sign in successful, but no access token!"},
        {"expired token",
         [](platform::social::ScriptedSocialLogin& service) {
             SocialLogin::Result result;
             result.accessToken = SocialLogin::AccessToken{"stale-secret", 1000};
             service.finish(result);
         },
         "cancel", false, "Sign in successful, but access token is expired!"},
    };
    for (const auto& c : cases) {
        SignInFixture fixture;
        auto callback = std::make_shared<RecordingFacebookCallback<SignInResult>>();
        fixture.facebook->signIn(SignInMode::PUBLISH, {"public_profile"}, callback);
        // Nothing is stored, so signIn has already opened the login; the answer runs the callback
        // before it returns, and the report can be read directly.
        c.answer(*fixture.bed.service);
        EXPECT_EQ(callback->all(), std::vector<std::string>{c.report}) << c.name;
        if (c.logLine != nullptr) {
            EXPECT_TRUE(fixture.bed.logMentions(c.logLine)) << c.name;
        }
        EXPECT_EQ(fixture.facebook->isSignedIn(), c.stored) << c.name;
        // The store must agree with isSignedIn: a cancelled, failed or tokenless login leaves
        // nothing behind in it.
        EXPECT_EQ(fixture.secrets->load(".fbsession").has_value(), c.stored) << c.name;
        if (c.stored) {
            // After a success the expiry is the only part kept in the preferences; the token
            // appears neither there nor in the log.
            EXPECT_EQ(fixture.preferences->getLong("expires_at"), FAR_FUTURE_MS);
            EXPECT_FALSE(fixture.preferences->contains("access_token"));
            EXPECT_FALSE(fixture.bed.logMentions("fresh-secret"));
        }
    }
}

// The mode is optional, and an empty one is answered during the call, before any login is
// requested from the SDK.
TEST(IOSDOZFacebookTest, AMissingModeIsReportedAsAnError) {
    SignInFixture fixture;
    auto callback = std::make_shared<RecordingFacebookCallback<SignInResult>>();
    fixture.facebook->signIn(std::nullopt, {}, callback);
    EXPECT_EQ(callback->all(), std::vector<std::string>{"error: Invalid SignInMode: null"});
    EXPECT_TRUE(fixture.bed.service->requestedPermissions.empty());
}

TEST(IOSDOZFacebookTest, SignOutKeepsOrDeletesTheSessionData) {
    SignInFixture fixture;
    fixture.storeToken("kept", 9);
    giveSdkToken("sdk", FAR_FUTURE_MS);
    // Without an argument the session data is kept: token and expiry survive, while the SDK is
    // still told to log out.
    fixture.facebook->signOut();
    EXPECT_EQ(fixture.secrets->load(".fbsession"), std::optional<std::string>("kept"));
    EXPECT_EQ(fixture.preferences->getLong("expires_at"), 9);
    EXPECT_EQ(fixture.bed.service->logOuts, 1);

    // Given again so that the null check after the next sign-out shows what that call did, not
    // what the first one left.
    giveSdkToken("sdk", FAR_FUTURE_MS);
    fixture.facebook->signOut(false);
    EXPECT_EQ(SocialSdk::currentAccessToken(), nullptr);
    // With false both halves of the session go, the token from the store and the expiry from the
    // preferences.
    EXPECT_EQ(fixture.secrets->load(".fbsession"), std::nullopt);
    EXPECT_FALSE(fixture.preferences->contains("expires_at"));
}

TEST(IOSDOZFacebookTest, ATokenLeftInThePreferencesMovesToTheSecretStore) {
    SignInFixture fixture;
    // Written by hand instead of through storeToken, so that the token lies in the preferences and
    // the secret store starts empty. The expiry must not be 0, or the token would not be loaded.
    fixture.preferences->putString("access_token", "old-plain");
    fixture.preferences->putLong("expires_at", 3);
    fixture.preferences->flush();
    answerBatch(fixture.bed, 200, batchReplyGranting("public_profile", "granted"));
    auto callback = std::make_shared<RecordingFacebookCallback<SignInResult>>();
    fixture.facebook->signIn(SignInMode::READ, {}, callback);
    ASSERT_TRUE(callback->waitFor(1));
    // The token is now in the store and its plain copy is gone; doing only the first half would
    // leave it readable in the preferences.
    EXPECT_EQ(fixture.secrets->load(".fbsession"), std::optional<std::string>("old-plain"));
    EXPECT_FALSE(fixture.preferences->contains("access_token"));
}

TEST(IOSDOZFacebookTest, WithoutASecretStoreTheTokenIsNeverWritten) {
    // Built without SignInFixture, which would set a secret store.
    FacebookTestBed bed;
    DOZFacebookConfig config;
    config.PREF_FILENAME = ".fbsession";
    auto facebook = IOSDOZFacebook::create(config);
    auto callback = std::make_shared<RecordingFacebookCallback<SignInResult>>();
    facebook->signIn(SignInMode::READ, {}, callback);
    SocialLogin::Result result;
    result.accessToken = SocialLogin::AccessToken{"memory-only", FAR_FUTURE_MS};
    bed.service->finish(result);
    // The login still succeeds without a store; the token just lives no longer than the process.
    ASSERT_EQ(callback->all(), std::vector<std::string>{"success: Sign in successful."});
    doz::Preferences& preferences = doz::Doz::app->getPreferences(".fbsession");
    // Looks at every entry, so the token would be noticed under another key or inside a longer
    // text too.
    for (const auto& [key, value] : preferences.get()) {
        EXPECT_NE(key, "access_token");
        if (const auto* text = std::get_if<std::string>(&value)) {
            EXPECT_EQ(text->find("memory-only"), std::string::npos);
        }
    }
}

TEST(IOSDOZFacebookTest, AReplyAfterTheWrapperHasGoneIsDropped) {
    // Held by pointer so that the test decides when the wrapper, and later the whole application,
    // ends.
    auto fixture = std::make_unique<SignInFixture>();
    fixture->storeToken("stored", 5);
    fixture->bed.server.route("/v23.0/", [](const LoopbackHttpServer::Request&) {
        LoopbackHttpServer::Response response;
        // Holds the reply back until releaseStalled(), which leaves time to destroy the wrapper
        // while its request is under way.
        response.stall = true;
        response.body = "[]";
        return response;
    });
    auto callback = std::make_shared<RecordingFacebookCallback<SignInResult>>();
    fixture->facebook->signIn(SignInMode::READ, {}, callback);
    // Without this wait the wrapper could go before the request had reached the server, and the
    // late reply would not be tested.
    ASSERT_TRUE(fixture->bed.server.waitForRequests(1));
    // This drops the last owner the test knows of. If the pending request kept the wrapper alive,
    // the reply would be reported and the final check would fail.
    fixture->facebook.reset();
    fixture->bed.server.releaseStalled();
    // Ending the application joins the HTTP service's threads, so the reply has been handled by
    // then: with its wrapper gone, it reports nothing (an unreadable "[]" would be a failure).
    fixture.reset();
    EXPECT_TRUE(callback->all().empty());
}

TEST(IOSDOZFacebookTest, AppEventsReachTheSdkUnderTheServicesNames) {
    FacebookTestBed bed;
    auto facebook = IOSDOZFacebook::create(DOZFacebookConfig{});
    // Creating the wrapper already counts as one activation; it is counted apart and does not
    // appear among the events below.
    EXPECT_EQ(SocialSdk::sharedAppEvents()->activations(), 1);
    facebook->logCompletedRegistration(DOZFacebook::RegistrationMethod::Plexa);
    facebook->logAchievedLevel(12);
    facebook->logAdClick(DOZFacebook::AdType::Banner);
    facebook->logAdImpression(DOZFacebook::AdType::RewardedVideo, 0.25);
    facebook->logSpentCredits("chips", "table", 3.0);
    const auto& events = bed.service->events;
    // Events are recorded in the order of the calls, so the indices follow the five log calls
    // above.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].name, "fb_mobile_complete_registration");
    EXPECT_EQ(events[0].parameters, (std::map<std::string, std::string>{{"fb_registration_method", "plexa"}}));
    EXPECT_EQ(events[1].name, "fb_mobile_level_achieved");
    EXPECT_EQ(events[1].parameters, (std::map<std::string, std::string>{{"fb_level", "12"}}));
    EXPECT_EQ(events[2].name, "AdClick");
    EXPECT_EQ(events[2].parameters, (std::map<std::string, std::string>{{"ad_type", "banner"}}));
    // A click carries no value at all, which is different from a value of 0; the impression passes
    // its 0.25 on.
    EXPECT_EQ(events[2].value, std::nullopt);
    EXPECT_EQ(events[3].name, "AdImpression");
    EXPECT_EQ(events[3].value, std::optional<double>(0.25));
    EXPECT_EQ(events[4].name, "fb_mobile_spent_credits");
    // The first argument becomes the content id and the second the content type.
    EXPECT_EQ(events[4].parameters,
              (std::map<std::string, std::string>{{"fb_content_id", "chips"}, {"fb_content_type", "table"}}));
    EXPECT_TRUE(bed.logMentions("[info] DOZFacebookBasic: CompletedRegistration: plexa"));
    EXPECT_TRUE(bed.logMentions("[info] DOZFacebookBasic: AdImpression: rewarded_video. ValueToSum: 0.25"));
    // A whole number keeps its decimal in the log text: 3.0, not 3.
    EXPECT_TRUE(bed.logMentions("[info] DOZFacebookBasic: SpentCredits: chips. ContentType: table. ValueToSum: 3.0"));
}

TEST(IOSDOZFacebookTest, EachConstructionTellsTheSdkOnceThatTheApplicationIsActive) {
    FacebookTestBed bed;
    // Made without create() to show that the constructor by itself activates and sets up a working
    // login manager, which signOut() then uses.
    const auto made = std::make_shared<IOSDOZFacebook>(DOZFacebookConfig{});
    EXPECT_EQ(SocialSdk::sharedAppEvents()->activations(), 1) << "the public constructor";
    const auto created = IOSDOZFacebook::create(DOZFacebookConfig{});
    EXPECT_EQ(SocialSdk::sharedAppEvents()->activations(), 2) << "create() adds no activation of its own";
    made->signOut();
    EXPECT_EQ(bed.service->logOuts, 1) << "through the login manager the constructor made";
}

TEST(IOSDOZFacebookTest, SettingsPassToTheSdk) {
    FacebookTestBed bed;
    auto facebook = IOSDOZFacebook::create(DOZFacebookConfig{});
    EXPECT_TRUE(facebook->isLoaded());
    // The two flags get opposite values, so swapping them would be noticed.
    facebook->setAutoLogAppEventsEnabled(true);
    facebook->setAdvertiserIDCollectionEnabled(false);
    EXPECT_TRUE(SocialSdk::flag("autoLogAppEvents"));
    EXPECT_FALSE(SocialSdk::flag("advertiserIDCollection"));
}

TEST(IOSDOZFacebookTest, GameRequestsFillTheContentAndMapTheDialogsOutcome) {
    FacebookTestBed bed;
    auto facebook = IOSDOZFacebook::create(DOZFacebookConfig{});
    DOZFacebookGameRequest request;
    request.setMessage("play").setTitle("Dice").setActionType(DOZFacebookGameRequest::ActionType::ASKFOR)
        .setFilters(DOZFacebookGameRequest::Filters::APP_NON_USERS).setSuggestions({});
    // Empty lists for recipients and suggestions reach the SDK as absent, not as empty lists; both
    // checks below expect nullopt.
    request.setRecipients({});
    auto first = std::make_shared<RecordingFacebookCallback<GameRequestResult>>();
    // Three requests are opened before any is answered, so each needs a handler of its own that
    // stays alive until its dialog ends.
    facebook->gameRequest(request, first);
    auto second = std::make_shared<RecordingFacebookCallback<GameRequestResult>>();
    facebook->gameRequest(request, second);
    auto third = std::make_shared<RecordingFacebookCallback<GameRequestResult>>();
    facebook->gameRequest(request, third);

    const auto dialogs = SocialSdk::openDialogs();
    ASSERT_EQ(dialogs.size(), 3u);
    const auto content = std::dynamic_pointer_cast<platform::social::GameRequestContentObject>(dialogs[0]->content);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->message, std::optional<std::string>("play"));
    EXPECT_EQ(content->title, std::optional<std::string>("Dice"));
    // Data was never set, so it stays absent instead of turning into an empty text.
    EXPECT_EQ(content->data, std::nullopt);
    // ASKFOR and APP_NON_USERS both reach the SDK as the number 2.
    EXPECT_EQ(content->actionType, 2u);
    EXPECT_EQ(content->filters, 2u);
    EXPECT_EQ(content->recipients, std::nullopt);
    EXPECT_EQ(content->recipientSuggestions, std::nullopt);
    EXPECT_EQ(facebook->pendingGameRequests(), 3u);

    // The first dialog's handler still answers although two dialogs were shown after it.
    ASSERT_TRUE(SocialSdk::completeDialog({{"to_0", "u1"}, {"request", "r-9"}, {"to_1", "u2"}}));
    // Dialogs are answered oldest first, so this answer belongs to the first callback. "request"
    // gives the id, and the numbered "to_" entries give the recipients u1 and u2.
    EXPECT_EQ(first->all(), std::vector<std::string>{"success: Game Request Result"});
    EXPECT_EQ(first->lastResult()->getRequestId(), "r-9");
    EXPECT_EQ(first->lastResult()->getRecipients(), (std::vector<std::string>{"u1", "u2"}));
    ASSERT_TRUE(SocialSdk::failDialog("blocked"));
    EXPECT_EQ(second->all(), std::vector<std::string>{"error: blocked"});
    ASSERT_TRUE(SocialSdk::cancelDialog());
    EXPECT_EQ(third->all(), std::vector<std::string>{"cancel"});
    // Success, error and cancel each release their handler, which takes the count from 3 to 0.
    EXPECT_EQ(facebook->pendingGameRequests(), 0u);
}

TEST(IOSDOZFacebookTest, ADialogWithoutARequestIdGivesAnEmptyOne) {
    FacebookTestBed bed;
    auto facebook = IOSDOZFacebook::create(DOZFacebookConfig{});
    DOZFacebookGameRequest request;
    request.setMessage("m");
    auto callback = std::make_shared<RecordingFacebookCallback<GameRequestResult>>();
    facebook->gameRequest(request, callback);
    // The same answer without "request": it still counts as a success, and the id is an empty
    // text.
    ASSERT_TRUE(SocialSdk::completeDialog({{"to_0", "u1"}}));
    ASSERT_NE(callback->lastResult(), nullptr);
    EXPECT_EQ(callback->lastResult()->getRequestId(), "");
}

}  // namespace
}  // namespace dozfacebook
