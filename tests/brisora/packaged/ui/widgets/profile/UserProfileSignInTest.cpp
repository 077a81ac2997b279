// Signing in and upgrading a guest with the social network, Apple and Google from the profile
// board, by taps on the game's main screen, against the loopback platform server: the social
// login and Sign in with Apple go through the game's own managers over scripted services, Google
// through a scripted manager. A success sends the upgrade only once the connection has signed in
// again (a send that failed, at the sign-in after that); a cancel, a failure or a refused upgrade
// keeps the guest account signed in and stored.
// No log line carries a token.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "brisora/User.h"
#include "brisora/events/PlainEvents.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/launcher/AppleSignInManager.h"
#include "brisora/launcher/LinuxFacebookManager.h"
#include "brisora/packaged/popups/AccountBed.h"
#include "brisora/ui/popups/ConfirmationPopup.h"
#include "brisora/ui/widgets/profile/UserProfileWidget.h"
#include "doz/graphics/g2d/TextureAtlas.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
#include "dozfacebook/DOZFacebookSystem.h"
#include "nubo/core/common/GoogleSignInResult.h"
#include "nubo/core/common/Utility.h"
#include "nubo/core/enums/TokenProvider.h"
#include "nubo/core/wrappers/AbstractGoogleSignInManager.h"
#include "platform/auth/AppleIdProvider.h"
#include "platform/social/SocialLogin.h"

namespace brisora::ui::widgets::profile {
namespace boardsignintest {

using global::Zindo;
using gamesettings::Settings;
using nubo::core::enums::TokenProvider;
using Method = UserProfileWidget::LoginMethod;

// Google has no service on this system: a manager the test answers.
class ScriptedGoogleSignIn : public nubo::core::wrappers::AbstractGoogleSignInManager {
public:
    bool isAvailable() override { return true; }
    void signIn(std::shared_ptr<nubo::core::common::GoogleSignInCallback> handler) override {
        ++requests;
        callback = std::move(handler);
    }
    void answer(bool success, const std::string& identifier, const std::string& nickname, const std::string& error) {
        nubo::core::common::GoogleSignInResult result;
        result.Success = success;
        result.ErrorMessage = error;
        if (success) {
            result.User = std::make_shared<nubo::core::common::GoogleSignInResult::UserDetails>();
            result.User->UserIdentifier = identifier;
            result.User->Nickname = nickname;
        }
        auto handler = std::move(callback);
        if (handler) handler->finished(result);
    }
    int32_t requests = 0;
    std::shared_ptr<nubo::core::common::GoogleSignInCallback> callback;
};

// The secrets the scripted services hand out.
constexpr const char* kSocialToken = "limited.social.jwt";
constexpr const char* kAppleIdentityToken = "eyJ.apple-identity.sig";
constexpr const char* kGoogleIdentifier = "google-user-1234";
constexpr const char* kGuestToken = "plexa-42";

// A general frame of the platform server read back: category, code, provider and the token
// decoded from its hexadecimal form.
struct SentFrame {
    int32_t category = -1;
    int32_t code = -1;
    int32_t provider = -1;
    std::string token;
};

SentFrame readSentFrame(const std::string& frame) {
    SentFrame read;
    const auto value = doz::utils::JsonReader().parse(frame);
    if (!value) return read;
    read.category = value->getInt("category", -1);
    read.code = value->getInt("code", -1);
    read.provider = value->getInt("provider", -1);
    read.token = nubo::core::common::Utility::hexToString(value->getString("token", ""));
    return read;
}

// A copy of a region of the packed pictures; null when there is none.
std::shared_ptr<doz::graphics::g2d::TextureRegion> packedRegion(const std::string& name) {
    auto* region = global::Assets::atlas != nullptr ? global::Assets::atlas->findRegion(name) : nullptr;
    return region != nullptr ? std::make_shared<doz::graphics::g2d::AtlasRegion>(*region) : nullptr;
}

constexpr int32_t kSignInCode = 1;
constexpr int32_t kUpgradeGuestUserCode = 25;

class UserProfileSignInTest : public ::testing::Test {
protected:
    UserProfileSignInTest()
        : bed(doz::Application::ApplicationType::Android, [this](testsupport::TestPlatformHelper& host) {
              // The two buttons' pictures are loaded only where the services exist; the shared
              // assets may have been loaded without them.
              keptApple = global::Assets::texBtnAppleID;
              keptGoogle = global::Assets::texBtnGoogle;
              global::Assets::texBtnAppleID = packedRegion("apple_id_btn");
              global::Assets::texBtnGoogle = packedRegion("google_btn");
              host.facebookManager = std::make_shared<launcher::LinuxFacebookManager>(social);
              host.appleSignInManager = apple;
              host.googleSignInManager = google;
          }) {}
    ~UserProfileSignInTest() override {
        global::Assets::texBtnAppleID = keptApple;
        global::Assets::texBtnGoogle = keptGoogle;
        dozfacebook::DOZFacebookSystem::resetForTests();
    }

    // The provider's sign-in sheet opened, and scripted answers to it.
    struct Provider {
        Method method;
        TokenProvider provider;
        std::function<int32_t()> requests;
        std::function<void()> succeed;
        std::function<void()> cancel;
        std::function<void()> fail;
        std::string failureLine;
        std::string cancelLine;
        // The token the platform server receives.
        std::string token;
    };
    std::vector<Provider> providers() {
        return {
            {Method::FACEBOOK, TokenProvider::Facebook,
             [this] { return static_cast<int32_t>(social->requestedPermissions.size()); },
             [this] {
                 social->token = platform::social::SocialLogin::AuthenticationToken{kSocialToken, "limited"};
                 social->finish({false, {"public_profile"}, {}, std::nullopt});
             },
             [this] { social->finish({true, {}, {}, std::nullopt}); }, [this] { social->fail("network down"); },
             "ERRO Error: network down", "INFO Canceled",
             std::string(launcher::LinuxFacebookManager::TOKEN_MARKER) + kSocialToken},
            {Method::APPLE, TokenProvider::Apple, [this] { return static_cast<int32_t>(appleService->nonces.size()); },
             [this] {
                 platform::auth::AppleIdCredential credential;
                 credential.user = "001234.apple";
                 credential.nickname = "Ada";
                 credential.identityToken = kAppleIdentityToken;
                 appleService->complete(credential);
             },
             [this] { appleService->fail("The user canceled"); },
             [this] {
                 platform::auth::AppleIdCredential nameless;  // no identifier: an invalid result
                 nameless.identityToken = kAppleIdentityToken;
                 appleService->complete(nameless);
             },
             "ERRO Login succeeded, but result is invalid!", "WARN Login failed: The user canceled",
             Zindo::makeAppleToken(kAppleIdentityToken, "Ada")},
            {Method::GOOGLE, TokenProvider::Google, [this] { return google->requests; },
             [this] { google->answer(true, kGoogleIdentifier, " Grace ", ""); },
             [this] { google->answer(false, "", "", "canceled"); },
             [this] { google->answer(true, kGoogleIdentifier, "  ", ""); },
             "ERRO Login succeeded, but result is invalid!", "WARN Login failed: canceled",
             Zindo::makeGoogleToken(kGoogleIdentifier, "Grace")},
        };
    }

    // A guest signed in as player 42 with the stored guest token, the board on show.
    UserProfileWidget& guestBoard() {
        EXPECT_TRUE(bed.servers().signIn(42));
        EXPECT_EQ(Zindo::getUser()->type, User::Type::Guest);
        EXPECT_EQ(Settings::authToken, kGuestToken);
        return bed.board();
    }
    size_t received() { return bed.servers().platform().received().size(); }
    // The first frame after the first `after` frames with the code, once it has come; a frame
    // of code -1 when none came.
    SentFrame frameWithCode(size_t after, int32_t code) {
        SentFrame found;
        bed.servers().framesUntil([&] {
            const auto frames = bed.servers().platform().received();
            for (size_t i = after; i < frames.size(); ++i) {
                const SentFrame frame = readSentFrame(frames[i]);
                if (frame.code == code) {
                    found = frame;
                    return true;
                }
            }
            return false;
        });
        return found;
    }
    // How many frames with the code came after the first `after`.
    int32_t countWithCode(size_t after, int32_t code) {
        const auto frames = bed.servers().platform().received();
        int32_t count = 0;
        for (size_t i = after; i < frames.size(); ++i) count += readSentFrame(frames[i]).code == code ? 1 : 0;
        return count;
    }
    // An upgrade's sign-in with the provider, up to the connection's new sign-in request; how
    // many frames the server held before.
    size_t signInForUpgrade(UserProfileWidget& board, const Provider& provider) {
        bed.press(board.getUpgradeButton(provider.method));
        const size_t sent = received();
        provider.succeed();
        EXPECT_EQ(frameWithCode(sent, kSignInCode).code, kSignInCode);
        return sent;
    }
    void answerSignIn() {
        ASSERT_TRUE(bed.servers().platform().sendFrame(testsupport::OnlineTestBed::authenticationResponse(42, kGuestToken, "9")));
    }
    // Whether the guest is still signed in and stored, and the board still offers the upgrade.
    void expectGuestKept(UserProfileWidget& board, const std::string& what) {
        EXPECT_EQ(Settings::authToken, kGuestToken) << what;
        EXPECT_EQ(Settings::authProvider, TokenProvider::Default) << what;
        ASSERT_NE(Zindo::getUser(), nullptr) << what;
        EXPECT_EQ(Zindo::getUser()->type, User::Type::Guest) << what;
        EXPECT_TRUE(board.getUpgradeLabel().isVisible()) << what;
    }
    void expectNoTokenLogged(const std::vector<std::string>& secrets) {
        for (const std::string& line : bed.bed().game().log().lines()) {
            for (const std::string& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }

    std::shared_ptr<platform::social::ScriptedSocialLogin> social = std::make_shared<platform::social::ScriptedSocialLogin>();
    std::shared_ptr<platform::auth::ScriptedAppleIdProvider> appleService =
        std::make_shared<platform::auth::ScriptedAppleIdProvider>();
    std::shared_ptr<launcher::AppleSignInManager> apple = std::make_shared<launcher::AppleSignInManager>(appleService, 17);
    std::shared_ptr<ScriptedGoogleSignIn> google = std::make_shared<ScriptedGoogleSignIn>();
    std::shared_ptr<doz::graphics::g2d::TextureRegion> keptApple, keptGoogle;
    testsupport::AccountBed bed;
};

TEST_F(UserProfileSignInTest, AGuestUpgradeWithEachProviderIsSentAfterTheNextSignInAndItsAnswerIsShown) {
    ASSERT_TRUE(bed.ready());
    auto& board = guestBoard();
    for (const Provider& p : providers()) {
        const std::string what(doz::utils::enumName(p.provider));
        const int32_t before = p.requests();
        bed.press(board.getUpgradeButton(p.method));
        ASSERT_EQ(p.requests(), before + 1) << what << ": a guest's upgrade opens the sign-in at once";

        const size_t sent = received();
        p.succeed();
        EXPECT_TRUE(board.hasPendingUpgrade()) << what;
        const auto& analytics = bed.bed().game().helper().analytics;
        ASSERT_FALSE(analytics.empty());
        EXPECT_EQ(analytics.back().first, "upgrade_finished") << what;

        // The connection signs in again, as the same guest, and only then is the upgrade sent.
        const SentFrame signIn = frameWithCode(sent, kSignInCode);
        EXPECT_EQ(signIn.token, kGuestToken) << what << ": the guest signs in with its own token";
        EXPECT_TRUE(board.hasPendingUpgrade()) << what;
        EXPECT_EQ(countWithCode(sent, kUpgradeGuestUserCode), 0) << what;
        const size_t signedIn = received();
        answerSignIn();
        const SentFrame upgrade = frameWithCode(signedIn, kUpgradeGuestUserCode);
        EXPECT_EQ(upgrade.category, 1) << what;
        EXPECT_EQ(upgrade.code, kUpgradeGuestUserCode) << what;
        EXPECT_EQ(upgrade.provider, doz::utils::enumId(p.provider)) << what;
        EXPECT_EQ(upgrade.token, p.token) << what;
        EXPECT_FALSE(board.hasPendingUpgrade()) << what;
        expectGuestKept(board, what + ", until the server confirms");

        // The server confirms: the message, and the connection signs in again as the upgraded account.
        const size_t answered = received();
        ASSERT_TRUE(bed.servers().platform().sendFrame(R"({"category":1,"code":25,"status":0})"));
        ASSERT_TRUE(bed.until([&] { return !bed.currentMessage().empty(); })) << what;
        EXPECT_EQ(bed.currentMessage(), Zindo::getText("ACCOUNT_UPGRADE_SUCCESSFULL")) << what;
        EXPECT_EQ(frameWithCode(answered, kSignInCode).code, kSignInCode) << what;
        bed.settle();
        bed.bed().screenshot("profile-upgrade-confirmed-" + what);
        bed.mainScreen().hideCurrentPopup();
        // The sign-in's answer handled, not only sent, before the next provider's turn.
        const int32_t handled = bed.logged("Authenticated. Type:");
        answerSignIn();
        ASSERT_TRUE(bed.until([&] { return bed.logged("Authenticated. Type:") > handled; })) << what;
        bed.settle();
    }
    expectNoTokenLogged({kSocialToken, kAppleIdentityToken, kGoogleIdentifier, Zindo::makeAppleToken(kAppleIdentityToken, "Ada"),
                         Zindo::makeGoogleToken(kGoogleIdentifier, "Grace")});
}

TEST_F(UserProfileSignInTest, ACancelledOrFailedUpgradeSignInOnlyLogsAndKeepsTheGuest) {
    ASSERT_TRUE(bed.ready());
    auto& board = guestBoard();
    const size_t sent = received();
    for (const Provider& p : providers()) {
        for (const bool cancelled : {true, false}) {
            const std::string what = std::string(doz::utils::enumName(p.provider)) + (cancelled ? " cancelled" : " failed");
            const std::string& line = cancelled ? p.cancelLine : p.failureLine;
            const int32_t lines = bed.logged(line);
            const int32_t before = p.requests();
            bed.press(board.getUpgradeButton(p.method));
            ASSERT_EQ(p.requests(), before + 1) << what;
            (cancelled ? p.cancel : p.fail)();
            bed.settle();
            EXPECT_EQ(bed.logged(line), lines + 1) << what;
            EXPECT_FALSE(board.hasPendingUpgrade()) << what;
            EXPECT_FALSE(bed.mainScreen().hasCurrentPopup()) << what << ": the player sees the board unchanged";
            expectGuestKept(board, what);
        }
    }
    EXPECT_EQ(countWithCode(sent, kSignInCode), 0) << "no sign-in again";
    EXPECT_EQ(countWithCode(sent, kUpgradeGuestUserCode), 0) << "no upgrade";
    EXPECT_EQ(bed.bed().game().helper().analytics.back().first, "click_upgrade") << "no upgrade_finished";
}

TEST_F(UserProfileSignInTest, ARefusedUpgradeShowsWhyAndTheGuestAccountStays) {
    ASSERT_TRUE(bed.ready());
    auto& board = guestBoard();
    const size_t sent = signInForUpgrade(board, providers()[1]);
    answerSignIn();
    ASSERT_EQ(frameWithCode(sent, kUpgradeGuestUserCode).code, kUpgradeGuestUserCode);

    ASSERT_TRUE(bed.servers().platform().sendFrame(R"({"category":1,"code":25,"status":1})"));
    ASSERT_TRUE(bed.until([&] { return !bed.currentMessage().empty(); }));
    EXPECT_EQ(bed.currentMessage(), Zindo::getText("ACCOUNT_ALREADY_REGISTERED"));
    EXPECT_TRUE(bed.inLog("ERRO UpgradeGuestUser failed. Status: Error"));
    bed.settle();
    bed.bed().screenshot("profile-upgrade-refused");
    expectGuestKept(board, "refused");
    EXPECT_EQ(Settings::clid, 42);
}

// The upgrade's frame cannot be sent when the connection has signed in (the link failed under
// it): the upgrade stays pending, and the next sign-in after the link comes back sends the same
// token.
TEST_F(UserProfileSignInTest, AnUpgradeWhoseSendFailedIsSentWithTheSameTokenAfterTheNextSignIn) {
    ASSERT_TRUE(bed.ready());
    auto& board = guestBoard();
    const Provider apple = providers()[1];
    const size_t sent = signInForUpgrade(board, apple);
    bed.bed().game().helper().refuseSends(
        [](std::string_view payload) { return payload.find(R"("category":1,"code":25,)") != std::string_view::npos; });
    const std::string failure = "WARN Failed to send GuestUserRequest. Provider: Apple";
    answerSignIn();
    ASSERT_TRUE(bed.until([&] { return bed.inLog(failure); }));
    EXPECT_TRUE(board.hasPendingUpgrade()) << "the token is kept for the next try";
    EXPECT_EQ(countWithCode(sent, kUpgradeGuestUserCode), 0);

    // The link comes back: the connection signs in again, and the upgrade goes with the same token.
    bed.bed().game().helper().refuseSends(nullptr);
    const size_t again = received();
    bed.servers().platform().dropConnections();
    ASSERT_EQ(frameWithCode(again, kSignInCode).code, kSignInCode) << "the connection signs in again";
    answerSignIn();
    const SentFrame upgrade = frameWithCode(again, kUpgradeGuestUserCode);
    EXPECT_EQ(upgrade.code, kUpgradeGuestUserCode);
    EXPECT_EQ(upgrade.provider, doz::utils::enumId(TokenProvider::Apple));
    EXPECT_EQ(upgrade.token, apple.token);
    EXPECT_FALSE(board.hasPendingUpgrade());
    EXPECT_EQ(bed.logged(failure), 1);
    expectNoTokenLogged({kAppleIdentityToken, apple.token});
}

// Two providers' upgrades pending at once (the first one's send failed, the second signed in
// meanwhile): the next sign-in sends only the first of Facebook, Apple and Google, in that order
// whatever the order of the sign-ins, and clears both.
TEST_F(UserProfileSignInTest, WithTwoUpgradesPendingOnlyTheFirstInProviderOrderIsSentAndBothAreCleared) {
    ASSERT_TRUE(bed.ready());
    auto& board = guestBoard();
    const std::vector<Provider> all = providers();
    const Provider& facebook = all[0];
    const Provider& apple = all[1];
    const Provider& google = all[2];
    struct Case {
        const Provider& first;
        const Provider& second;
        const Provider& sent;
        const Provider& cleared;
    };
    for (const Case& c : {Case{google, apple, apple, google}, Case{apple, facebook, facebook, apple}}) {
        const std::string what = std::string(doz::utils::enumName(c.first.provider)) + " then " +
                                 std::string(doz::utils::enumName(c.second.provider));
        const std::string refused = "WARN Failed to send GuestUserRequest. Provider: " +
                                    std::string(doz::utils::enumName(c.first.provider));
        const int32_t refusals = bed.logged(refused);
        bed.bed().game().helper().refuseSends(
            [](std::string_view payload) { return payload.find(R"("category":1,"code":25,)") != std::string_view::npos; });
        signInForUpgrade(board, c.first);
        answerSignIn();
        ASSERT_TRUE(bed.until([&] { return bed.logged(refused) > refusals; })) << what;
        bed.bed().game().helper().refuseSends(nullptr);
        bed.settle();
        ASSERT_TRUE(board.hasPendingUpgrade(c.first.provider)) << what;

        signInForUpgrade(board, c.second);
        EXPECT_TRUE(board.hasPendingUpgrade(c.first.provider)) << what;
        EXPECT_TRUE(board.hasPendingUpgrade(c.second.provider)) << what;
        // The waiting tokens are kept in memory only.
        Settings::save();
        for (const auto& [key, value] : Settings::getPreferences()->get()) {
            const auto* text = std::get_if<std::string>(&value);
            for (const Provider* p : {&c.first, &c.second}) {
                EXPECT_TRUE(text == nullptr || text->find(p->token) == std::string::npos) << what << ": stored as " << key;
            }
        }
        const size_t signedIn = received();
        answerSignIn();
        const SentFrame upgrade = frameWithCode(signedIn, kUpgradeGuestUserCode);
        EXPECT_EQ(upgrade.provider, doz::utils::enumId(c.sent.provider)) << what;
        EXPECT_EQ(upgrade.token, c.sent.token) << what;
        EXPECT_FALSE(board.hasPendingUpgrade(c.cleared.provider)) << what << ": cleared with the one sent";
        EXPECT_FALSE(board.hasPendingUpgrade()) << what;

        // The next sign-in sends nothing more.
        const size_t again = received();
        bed.servers().platform().dropConnections();
        ASSERT_EQ(frameWithCode(again, kSignInCode).code, kSignInCode) << what;
        const int32_t handled = bed.logged("Authenticated. Type:");
        answerSignIn();
        ASSERT_TRUE(bed.until([&] { return bed.logged("Authenticated. Type:") > handled; })) << what;
        bed.settle();
        EXPECT_EQ(countWithCode(signedIn, kUpgradeGuestUserCode), 1) << what;
        expectNoTokenLogged({c.first.token, c.second.token});
    }
}

// An upgrade's token goes only to the guest it was signed in for: signed in again as another
// guest, it is dropped unsent; a sign-in that ends while the account is no guest records nothing.
TEST_F(UserProfileSignInTest, AnUpgradeGoesOnlyToTheGuestItWasSignedInFor) {
    ASSERT_TRUE(bed.ready());
    auto& board = guestBoard();
    const std::vector<Provider> all = providers();
    const size_t sent = signInForUpgrade(board, all[0]);
    ASSERT_TRUE(board.hasPendingUpgrade(TokenProvider::Facebook));
    const int32_t handled = bed.logged("Authenticated. Type:");
    ASSERT_TRUE(bed.servers().platform().sendFrame(testsupport::OnlineTestBed::authenticationResponse(77, "plexa-77", "9")));
    ASSERT_TRUE(bed.until([&] { return bed.logged("Authenticated. Type:") > handled; }));
    bed.settle();
    EXPECT_FALSE(board.hasPendingUpgrade());
    EXPECT_EQ(bed.logged("WARN Pending upgrade dropped: signed in as another account"), 1);
    EXPECT_EQ(countWithCode(sent, kUpgradeGuestUserCode), 0) << "no upgrade for the other guest";

    // The sheet is open while the account becomes a registered one: its result records nothing.
    bed.press(board.getUpgradeButton(Method::APPLE));
    Zindo::getUser()->type = User::Type::Plexa;
    all[1].succeed();
    EXPECT_FALSE(board.hasPendingUpgrade());
    EXPECT_EQ(bed.logged("WARN Upgrade sign-in ignored: the current account is not a guest"), 1);
}

// A started sign-in discards only its own provider's waiting upgrade, for an upgrade as for a
// login; a login with an account of the maker's service keeps it (the token still goes only to
// this guest).
TEST_F(UserProfileSignInTest, ANewSignInDropsOnlyItsOwnProvidersUpgradeAndAServiceLoginKeepsIt) {
    ASSERT_TRUE(bed.ready());
    auto& board = guestBoard();
    const std::vector<Provider> all = providers();
    const std::string refused = "WARN Failed to send GuestUserRequest. Provider: Apple";
    bed.bed().game().helper().refuseSends(
        [](std::string_view payload) { return payload.find(R"("category":1,"code":25,)") != std::string_view::npos; });
    signInForUpgrade(board, all[1]);
    answerSignIn();
    ASSERT_TRUE(bed.until([&] { return bed.logged(refused) == 1; }));
    bed.bed().game().helper().refuseSends(nullptr);
    bed.settle();
    ASSERT_TRUE(board.hasPendingUpgrade(TokenProvider::Apple));

    bed.press(*board.findLoginButton(Method::PLEXA));
    const auto question = bed.current<popups::ConfirmationPopup>();
    ASSERT_NE(question, nullptr);
    bed.bed().tap(*question->getAcceptButton());
    bed.settle();
    EXPECT_TRUE(board.hasPendingUpgrade(TokenProvider::Apple)) << "the login popup leaves it";
    bed.mainScreen().hideCurrentPopup();
    bed.settle();

    bed.press(board.getUpgradeButton(Method::FACEBOOK));
    ASSERT_EQ(social->requestedPermissions.size(), 1u);
    EXPECT_TRUE(board.hasPendingUpgrade(TokenProvider::Apple)) << "another provider's sign-in";
    all[0].cancel();
    bed.settle();

    const int32_t requests = all[1].requests();
    bed.press(board.getUpgradeButton(Method::APPLE));
    ASSERT_EQ(all[1].requests(), requests + 1);
    EXPECT_FALSE(board.hasPendingUpgrade(TokenProvider::Apple)) << "dropped once its own sign-in started";
    all[1].cancel();
    bed.settle();
    EXPECT_FALSE(board.hasPendingUpgrade());
}

TEST_F(UserProfileSignInTest, ALoginWithEachProviderStartsAfterThePauseAndSignsInWithItsToken) {
    ASSERT_TRUE(bed.ready());
    auto& board = guestBoard();
    for (const Provider& p : providers()) {
        const std::string what(doz::utils::enumName(p.provider));
        // A guest is asked first: the guest account will be lost.
        bed.press(*board.findLoginButton(p.method));
        const auto question = bed.current<popups::ConfirmationPopup>();
        ASSERT_NE(question, nullptr) << what;
        EXPECT_EQ(question->getMessage(), Zindo::getText("LOGIN_CONFIRMATION")) << what;
        bed.bed().screenshot("profile-login-question-" + what);
        const int32_t before = p.requests();
        bed.bed().tap(*question->getAcceptButton());
        bed.bed().frames(3, 0.1f);
        EXPECT_EQ(p.requests(), before) << what << ": not before the pause";
        bed.bed().frames(3, 0.1f);
        ASSERT_EQ(p.requests(), before + 1) << what;

        const size_t sent = received();
        p.succeed();
        EXPECT_EQ(Settings::authToken, p.token) << what << ": the facade stores the provider's token";
        EXPECT_EQ(Settings::authProvider, p.provider) << what;
        EXPECT_FALSE(board.hasPendingUpgrade()) << what;
        const SentFrame signIn = frameWithCode(sent, kSignInCode);
        EXPECT_EQ(signIn.token, p.token) << what;
        EXPECT_EQ(signIn.provider, doz::utils::enumId(p.provider)) << what;
        // Signed in again as the guest for the next provider's case.
        answerSignIn();
        ASSERT_TRUE(bed.until([&] { return Zindo::getUser() != nullptr && Zindo::getUser()->type == User::Type::Guest; }));
        bed.settle();
    }
    expectNoTokenLogged({kSocialToken, kAppleIdentityToken, kGoogleIdentifier});
}

TEST_F(UserProfileSignInTest, ARegisteredPlayersLoginAsksNothingAndStartsAfterThePause) {
    ASSERT_TRUE(bed.ready());
    guestBoard();
    Zindo::getUser()->type = User::Type::Plexa;
    Zindo::getEventDispatcher()->publish(events::UserChangeEvent());
    auto& board = bed.board();
    ASSERT_FALSE(board.getUpgradeLabel().isVisible());
    const int32_t before = google->requests;
    bed.settle();
    bed.bed().tap(*board.findLoginButton(Method::GOOGLE));
    EXPECT_FALSE(bed.mainScreen().hasCurrentPopup()) << "no question";
    bed.bed().frames(3, 0.1f);
    EXPECT_EQ(google->requests, before) << "not before the pause";
    bed.bed().frames(3, 0.1f);
    EXPECT_EQ(google->requests, before + 1);
}

TEST_F(UserProfileSignInTest, ARegisteredPlayersUpgradeIsAskedFirstAndStartsAfterThePause) {
    ASSERT_TRUE(bed.ready());
    guestBoard();
    Zindo::getUser()->type = User::Type::Plexa;
    Zindo::getEventDispatcher()->publish(events::UserChangeEvent());
    auto& board = bed.board();
    auto& upgrade = board.getUpgradeButton(Method::GOOGLE);
    bed.settle();
    ASSERT_FALSE(upgrade.isVisible());
    // Hidden for a registered player, and then under the login row; its flow asks all the same.
    upgrade.setVisible(true);
    board.findLoginButton(Method::GOOGLE)->setVisible(false);
    bed.bed().tap(upgrade);
    bed.settle();
    const auto question = bed.current<popups::ConfirmationPopup>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getMessage(), Zindo::getText("LOGIN_CONFIRMATION_ANOTHER_USER"));
    const int32_t before = google->requests;
    bed.bed().tap(*question->getAcceptButton());
    bed.bed().frames(3, 0.1f);
    EXPECT_EQ(google->requests, before) << "not before the pause";
    bed.bed().frames(3, 0.1f);
    EXPECT_EQ(google->requests, before + 1);
}

TEST_F(UserProfileSignInTest, WithEveryProviderOfferedEachRowHoldsFourButtonsThirtyApart) {
    ASSERT_TRUE(bed.ready());
    auto& board = guestBoard();
    const float sx = board.getWidth() / board.getPrefWidth();
    const float sy = board.getHeight() / board.getPrefHeight();
    const float b = 74 * std::max(sx, sy);
    const float cx = board.getWidth() / 2;
    const float xs[] = {cx - 2 * b - 45, cx - b - 15, cx + 15, cx + b + 45};
    int column = 0;
    for (const auto method : {Method::PLEXA, Method::FACEBOOK, Method::APPLE, Method::GOOGLE}) {
        const std::string what(doz::utils::enumName(method));
        const auto* login = board.findLoginButton(method);
        ASSERT_NE(login, nullptr) << what;
        EXPECT_NEAR(login->getX(), xs[column], 1e-3) << what;
        EXPECT_NEAR(board.getUpgradeButton(method).getX(), xs[column], 1e-3) << what;
        EXPECT_NEAR(board.getUpgradeButton(method).getWidth(), b, 1e-3) << what;
        ++column;
    }
    bed.bed().screenshot("profile-board-guest-four-providers");
}

// Where Apple sign-in is unavailable its picture alone builds no button: Google takes the third
// place.
TEST_F(UserProfileSignInTest, WhereAppleSignInIsUnavailableItsPictureBuildsNoButton) {
    ASSERT_TRUE(bed.ready());
    ASSERT_NE(global::Assets::texBtnAppleID, nullptr);
    apple->setProvider(appleService, 12);
    ASSERT_FALSE(Zindo::isAppleSignInAvailable());
    auto withoutApple = std::make_shared<UserProfileWidget>();
    withoutApple->layout();
    EXPECT_EQ(withoutApple->findLoginButton(Method::APPLE), nullptr);
    const auto* google = withoutApple->findLoginButton(Method::GOOGLE);
    ASSERT_NE(google, nullptr);
    const float side = 74 * std::max(withoutApple->getWidth() / withoutApple->getPrefWidth(),
                                     withoutApple->getHeight() / withoutApple->getPrefHeight());
    EXPECT_NEAR(google->getX(), withoutApple->getWidth() / 2 + 0.5f * side + 30, 1e-3);
    withoutApple->dispose();
}

}  // namespace boardsignintest
}  // namespace brisora::ui::widgets::profile
