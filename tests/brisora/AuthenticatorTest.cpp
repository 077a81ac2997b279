/*
 * Checks how the player is signed in: which credentials go to the platform server, what an answer
 * changes in the settings and the user, and what happens after failures or lost links. Some tests
 * run the whole path through the connection manager, with a test platform server and a test back
 * office that hands out guest accounts. Others create an Authenticator directly and feed it
 * answers parsed from JSON, with no connection at all. The failure count and the stored
 * credentials are static, so they outlive a single authenticator; several tests depend on that,
 * and the fixture resets Authenticator afterwards.
 */
#include "brisora/Authenticator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "brisora/PlatformConnectionManager.h"
#include "brisora/PlatformConnectionState.h"
#include "brisora/User.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "brisora/support/OnlineTestBed.h"
#include "brisora/support/RecordedEvents.h"
#include "doz/net/HttpParametersUtils.h"
#include "doz/utils/Base64Coder.h"
#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
#include "nubo/core/common/Utility.h"
#include "nubo/core/enums/TokenProvider.h"
#include "nubo/core/general/AuthenticationResponse.h"
#include "nubo/core/packets/WireTesting.h"

namespace brisora {
namespace {

using gamesettings::Settings;
using global::Zindo;
using nubo::core::enums::Status;
using nubo::core::enums::TokenProvider;
using nubo::core::general::AuthenticationResponse;
using testsupport::OnlineTestBed;
using testsupport::RecordedEvents;
using State = PlatformConnectionState::State;

// The sign-in request's provider id and token, as the platform server received it.
struct SignIn {
    // Stays at -1 when the frame is not a sign-in request or names no provider. It cannot be
    // mistaken for Default, which is sent as 0.
    int32_t provider = -1;
    std::string token;
};

SignIn signInOf(const std::string& frame) {
    const auto value = doz::utils::JsonReader().parse(frame);
    // Any frame with a code other than 1 gives the default SignIn, so a wrong frame fails the
    // caller's comparison instead of yielding half-read values.
    if (!value || value->getInt("code", -1) != 1) return {};
    // The token travels as hexadecimal text and is decoded here, so tests can compare it with the
    // stored token directly.
    return {value->getInt("provider", -1), nubo::core::common::Utility::hexToString(value->getString("token", ""))};
}

AuthenticationResponse answer(const std::string& json) { return nubo::testing::readRecord<AuthenticationResponse>(json); }

class AuthenticatorTest : public ::testing::Test {
protected:
    // Clears the static failure count and whatever else Authenticator keeps between instances. It
    // runs while the test bed member is still alive.
    ~AuthenticatorTest() override { Authenticator::resetForTests(); }

    PlatformConnectionManager& manager() { return PlatformConnectionManager::getInstance(); }
    State state() {
        const auto current = manager().getConnectionState();
        // There may be no connection state object yet, for instance before start(); that is
        // reported as Idle.
        return current ? current->getState() : State::Idle;
    }
    bool authenticated() {
        // Runs frames until the state arrives, as the answer comes from the server side and is
        // applied during a later frame. The result is false if it does not arrive, so callers
        // assert it.
        return online.framesUntil([&] { return state() == State::Authenticated; });
    }
    void storeCredentials(const std::string& token, TokenProvider provider) { Settings::saveCredentials(token, provider); }
    bool logged(const std::string& line) { return online.bed().log().contains(line); }

    OnlineTestBed online;
    RecordedEvents events;
};

// Follows a first start from end to end: a guest account from the back office, the sign-in with
// its token, then the player's own token from the answer replacing it.
TEST_F(AuthenticatorTest, AFreshInstallMakesAGuestAccountAndSignsInWithItsToken) {
    manager().start();
    // Waiting for the first platform frame also waits for the back office, because the sign-in
    // request cannot be made before the guest token is there.
    const SignIn signIn = signInOf(online.platformFrame(1));
    ASSERT_EQ(online.backoffice().requests().size(), 1u);
    const auto guestRequest = online.backoffice().requests()[0];
    // The token is first Base64 encoded and then URL encoded. The second step is needed because
    // Base64 can contain "+", "/" and "=", which have a meaning of their own in a query.
    EXPECT_EQ(guestRequest.query, "token=" +
                                      doz::net::HttpParametersUtils::encode(
                                          doz::utils::Base64Coder::encodeString(Authenticator::generateNewGuestToken()),
                                          "UTF-8") +
                                      "&type=9");
    EXPECT_EQ(signIn.provider, 0) << "the stored provider Guest goes as Default";
    EXPECT_EQ(signIn.token, "guest-plexa-token");
    // The guest token is stored before the platform has answered, with the provider Guest. It is
    // replaced after the sign-in below.
    EXPECT_EQ(Settings::authToken, "guest-plexa-token");
    EXPECT_EQ(Settings::authProvider, TokenProvider::Guest);

    ASSERT_TRUE(online.platform().sendFrame(OnlineTestBed::authenticationResponse(501, "plexa-501", "9")));
    ASSERT_TRUE(authenticated());
    // One more frame delivers the events that were queued while the answer was handled.
    online.bed().frame(0);
    const std::shared_ptr<User> user = Zindo::getUser();
    EXPECT_EQ(user->id, 501);
    EXPECT_EQ(user->type, User::Type::Guest);
    EXPECT_EQ(user->userName, "p501");
    EXPECT_TRUE(user->isAuthenticated);
    EXPECT_EQ(Settings::authToken, "plexa-501");
    // The answer's token is an account token, so the stored provider changes to Default, although
    // the user's type remains Guest.
    EXPECT_EQ(Settings::authProvider, TokenProvider::Default);
    EXPECT_EQ(Settings::clid, 501);
    EXPECT_EQ(events.names,
              (std::vector<std::string>{"PlatformConnectionStateChanged Waiting WaitingAuthenticationData",
                                        "PlatformConnectionStateChanged Authenticating",
                                        "PlatformConnectionStateChanged Authenticated", "UserChange", "UserDataChange",
                                        "PlatformGeneralResponse AuthenticationResponse"}));
    EXPECT_TRUE(logged("INFO Creating guest account"));
    EXPECT_TRUE(logged("INFO Got Plexa Guest token"));
    EXPECT_TRUE(logged("INFO Authenticated. Type: Guest. CLID: 501"));
    // Goes through the whole log to make sure that none of the three tokens used on the way was
    // written to it.
    for (const std::string& line : online.bed().log().lines()) {
        EXPECT_EQ(line.find("guest-plexa-token"), std::string::npos) << line;
        EXPECT_EQ(line.find("plexa-501"), std::string::npos) << line;
        EXPECT_EQ(line.find(Settings::getBuildSettings().guestAccountToken), std::string::npos) << line;
    }
}

TEST_F(AuthenticatorTest, TheGuestAccountAnswerIsAppliedOnTheRenderThread) {
    manager().start();
    ASSERT_FALSE(online.platformFrame(1).empty());
    const auto renderThread = std::this_thread::get_id();
    // The store remembers which threads used it. The back office answer may arrive on a network
    // thread, so it has to be handed over to the render thread before the credentials are saved.
    for (const std::thread::id thread : online.bed().helper().store("Brisora").threads()) {
        EXPECT_EQ(thread, renderThread) << "the credentials were stored on another thread";
    }
    // Without this check the loop above would also pass if nothing had been stored at all.
    EXPECT_FALSE(online.bed().helper().store("Brisora").threads().empty());
}

TEST_F(AuthenticatorTest, StoredCredentialsSignInWithoutTheBackOffice) {
    storeCredentials("stored-token", TokenProvider::Facebook);
    manager().start();
    const SignIn signIn = signInOf(online.platformFrame(1));
    // Facebook goes out as 1, unlike Guest, which is turned into Default (0) in the test of a
    // fresh install.
    EXPECT_EQ(signIn.provider, 1);
    EXPECT_EQ(signIn.token, "stored-token");
    EXPECT_TRUE(online.backoffice().requests().empty());
    EXPECT_TRUE(logged("INFO Found AuthToken. Provider: Facebook"));
}

TEST_F(AuthenticatorTest, ALinkLostWithinTheDelaySendsNothing) {
    storeCredentials("stored-token", TokenProvider::Default);
    manager().start();
    // The step of 0.0f lets frames run without time passing. The delay before the sign-in
    // therefore cannot run out while the test is still waiting for the right state.
    ASSERT_TRUE(online.framesUntil([&] { return manager().getConnectionState()->getWaitingState() ==
                                                PlatformConnectionState::WaitingState::WaitingAuthenticationData; },
                                   0.0f));
    online.bed().frame(0.0f);  // the delayed step is scheduled
    // Cuts the link between scheduling the delayed step and its execution. The wait that follows
    // makes sure the manager has noticed the loss before time moves on.
    online.platform().stop();
    ASSERT_TRUE(online.framesUntil([&] { return manager().getConnectionState()->getWaitingState() ==
                                                PlatformConnectionState::WaitingState::WaitingConnection; },
                                   0.0f));
    // 30 frames of 0.05 seconds make 1.5 seconds, enough for the delayed step to come due. It must
    // see that the state has changed, log it and send nothing.
    for (int frame = 0; frame < 30; ++frame) online.bed().frame(0.05f);
    EXPECT_TRUE(logged("INFO State changed after scheduling"));
    EXPECT_TRUE(online.platform().received().empty());
}

TEST_F(AuthenticatorTest, AReconnectionSendsTheStoredRequestAgainAndInvalidationMakesANewOne) {
    storeCredentials("first-token", TokenProvider::Default);
    manager().start();
    EXPECT_EQ(signInOf(online.platformFrame(1)).token, "first-token");
    // The new credentials are in the settings only. The request built from "first-token" is kept,
    // and a reconnection sends that one again.
    Settings::saveCredentials("second-token", TokenProvider::Default);
    online.platform().dropConnections();
    EXPECT_EQ(signInOf(online.platformFrame(2)).token, "first-token") << "the very same stored request";
    EXPECT_EQ(online.bed().log().count("INFO State: WaitingRedirect"), 1);
    // With true the stored request is thrown away and a new one is built from the current
    // settings, which hold "second-token". With false, further down, the stored request is sent
    // although "third-token" has been saved meanwhile.
    manager().resetConnection(true);
    EXPECT_EQ(signInOf(online.platformFrame(3)).token, "second-token");
    Settings::saveCredentials("third-token", TokenProvider::Default);
    manager().resetConnection(false);
    EXPECT_EQ(signInOf(online.platformFrame(4)).token, "second-token") << "a reset without invalidation keeps the stored request";
}

TEST_F(AuthenticatorTest, TheAnswersProviderGivesTheAccountType) {
    Settings::authProvider = TokenProvider::Facebook;
    struct Case {
        std::string provider;
        User::Type type;
        // Log line the case must produce, or null when none is expected.
        const char* warning;
    };
    // Blanks around the provider are trimmed, so " 10 " is read as 10, which is known but
    // unsupported and counts as Plexa. "x" is no number and 77 is no known provider; both fall
    // back to the provider in the settings, here Facebook.
    const Case cases[] = {
        {"9", User::Type::Guest, nullptr},
        {"0", User::Type::Plexa, nullptr},
        {"1", User::Type::Facebook, nullptr},
        {" 10 ", User::Type::Plexa, "WARN Unsupported provider: Apple"},
        {"\\t\\n9\\r", User::Type::Guest, nullptr},  // tab, line feed, return: trimmed like blanks
        {"x", User::Type::Facebook, "WARN No ProviderID. Setting to: Facebook"},
        {"77", User::Type::Facebook, "ERRO Invalid ProviderID: 77"},
        {"", User::Type::Facebook, "WARN No ProviderID. Setting to: Facebook"},
    };
    const std::shared_ptr<Authenticator> authenticator = Authenticator::create({});
    for (const Case& c : cases) {
        // Set again for each case, because handling an answer with a token stores Default as the
        // provider, and the fallback cases would then no longer find Facebook.
        Settings::authProvider = TokenProvider::Facebook;
        authenticator->handleResponse(answer(OnlineTestBed::authenticationResponse(7, "t", c.provider)));
        EXPECT_EQ(Zindo::getUser()->type, c.type) << c.provider;
        if (c.warning) {
            EXPECT_TRUE(logged(c.warning)) << c.provider;
        }
    }
}

TEST_F(AuthenticatorTest, AnotherUsersSignInPublishesTheChangeInOrder) {
    const std::shared_ptr<Authenticator> authenticator = Authenticator::create({});
    authenticator->handleResponse(answer(OnlineTestBed::authenticationResponse(7, "t7")));
    // Delivers the events of the first sign-in so that clear() can discard them; what follows is
    // measured from player 7 being signed in.
    online.bed().frame(0);
    events.clear();
    authenticator->handleResponse(answer(OnlineTestBed::authenticationResponse(7, "t7")));
    online.bed().frame(0);
    // The same id means no change of user, yet the data in the answer may be new, so that one
    // event is still published.
    EXPECT_EQ(events.names, std::vector<std::string>{"UserDataChange"}) << "the same player again";
    events.clear();
    authenticator->handleResponse(answer(OnlineTestBed::authenticationResponse(8, "t8")));
    online.bed().frame(0);
    // The warning comes first, so listeners can still deal with the old player's data before the
    // new user is in place.
    EXPECT_EQ(events.names, (std::vector<std::string>{"UserAboutToChange", "UserChange", "UserDataChange"}));
    ASSERT_EQ(events.outgoingUsers.size(), 1u);
    EXPECT_EQ(events.outgoingUsers[0].id, 7);
    EXPECT_EQ(Settings::clid, 8);
}

TEST_F(AuthenticatorTest, ASignInAnswerWithoutATokenKeepsTheStoredOne) {
    storeCredentials("guest-account", TokenProvider::Guest);
    const std::shared_ptr<Authenticator> authenticator = Authenticator::create({});
    // This answer has no token field. Overwriting the stored token with nothing would lose the
    // guest account at the next start.
    authenticator->handleResponse(answer(R"({"category":1,"code":1,"status":0,"sessionId":"s","playerId":7,"provider":"9"})"));
    EXPECT_EQ(authenticator->getConnectionState()->getState(), State::Authenticated);
    EXPECT_EQ(Settings::authToken, "guest-account") << "the guest keeps the account at the next start";
    EXPECT_EQ(Settings::authProvider, TokenProvider::Guest);
    authenticator->handleResponse(answer(OnlineTestBed::authenticationResponse(7, "", "9")));
    EXPECT_EQ(Settings::authToken, "guest-account") << "an empty token is no token";
    // A real token does replace the stored one, and the provider moves from Guest to Default along
    // with it.
    authenticator->handleResponse(answer(OnlineTestBed::authenticationResponse(7, "plexa-7", "9")));
    EXPECT_EQ(Settings::authToken, "plexa-7");
    EXPECT_EQ(Settings::authProvider, TokenProvider::Default);
}

TEST_F(AuthenticatorTest, AnotherPlayerAfterALostLinkIsAnnouncedWithTheOutgoingUser) {
    ASSERT_TRUE(online.signIn(501));
    online.bed().frame(0);
    events.clear();
    online.platform().dropConnections();
    ASSERT_FALSE(online.platformFrame(2).empty()) << "the stored request again";
    // Losing the link resets the current user. The outgoing user announced below must therefore
    // come from what was remembered before, including the name "p501".
    EXPECT_EQ(Zindo::getUser()->id, 0) << "nobody is signed in meanwhile";
    ASSERT_TRUE(online.platform().sendFrame(OnlineTestBed::authenticationResponse(502, "plexa-502", "0")));
    ASSERT_TRUE(authenticated());
    online.bed().frame(0);
    ASSERT_EQ(events.outgoingUsers.size(), 1u);
    EXPECT_EQ(events.outgoingUsers[0].id, 501);
    EXPECT_EQ(events.outgoingUsers[0].userName, "p501");
    // Gives the position of an event's first occurrence, so that the order of two events can be
    // compared without listing everything published in between.
    const auto at = [&](const std::string& name) { return std::find(events.names.begin(), events.names.end(), name); };
    // The outgoing user is announced even before the connection reports Authenticated, and the new
    // user only after it.
    EXPECT_LT(at("UserAboutToChange"), at("PlatformConnectionStateChanged Authenticated"));
    EXPECT_LT(at("PlatformConnectionStateChanged Authenticated"), at("UserChange"));

    // The same player after another lost link: nothing to announce.
    events.clear();
    online.platform().dropConnections();
    ASSERT_FALSE(online.platformFrame(3).empty());
    ASSERT_TRUE(online.platform().sendFrame(OnlineTestBed::authenticationResponse(502, "plexa-502", "0")));
    ASSERT_TRUE(authenticated());
    online.bed().frame(0);
    // clear() empties the names but leaves outgoingUsers, so the one entry is still player 501
    // from above. The count of names confirms that nothing new was announced.
    EXPECT_EQ(events.outgoingUsers.size(), 1u) << "none for the same player";
    EXPECT_EQ(std::count(events.names.begin(), events.names.end(), "UserAboutToChange"), 0);
}

// Only answers of status Error count: any other failure leaves the count where it is, and an
// OK answer starts it again.
TEST_F(AuthenticatorTest, OnlyErrorAnswersInARowCountAndOtherFailuresLeaveTheCount) {
    storeCredentials("stored-account", TokenProvider::Guest);
    const std::shared_ptr<Authenticator> authenticator = Authenticator::create({});
    // Builds an answer with nothing but a status, the least a failed sign-in carries.
    const auto withStatus = [](int32_t status) {
        return answer(R"({"category":1,"code":1,"status":)" + std::to_string(status) + "}");
    };
    // status 1 Error; 3 AccessDenied, 4 InvalidRequest, 5 AuthenticationRequired, 6 ServiceUnavailable
    const std::pair<int32_t, int32_t> steps[] = {{3, 0}, {1, 1}, {4, 1}, {5, 1}, {6, 1}, {1, 2}};
    // Each pair is a status and the count expected after it. The second Error brings the count to
    // 2 although three other failures lie between, so those neither raise the count nor break the
    // row.
    for (const auto& [status, count] : steps) {
        authenticator->handleResponse(withStatus(status));
        EXPECT_EQ(authenticator->getConnectionState()->getState(), State::Error) << "status " << status;
        EXPECT_EQ(Authenticator::getNumConsecutiveFailedAuthentications(), count) << "after status " << status;
    }
    EXPECT_TRUE(logged("WARN ConsecutiveFailedAuthentications: 2"));
    authenticator->handleResponse(answer(OnlineTestBed::authenticationResponse(7, "plexa-7", "9")));
    EXPECT_EQ(Authenticator::getNumConsecutiveFailedAuthentications(), 0) << "an OK answer starts the count again";
    // Gives 1 and not 3, which shows that the OK answer really reset the count instead of merely
    // hiding it.
    authenticator->handleResponse(withStatus(1));
    EXPECT_EQ(Authenticator::getNumConsecutiveFailedAuthentications(), 1);
    EXPECT_EQ(Settings::authToken, "plexa-7");
}

// The third Error in a row condemns the stored token: the next sign-in makes a guest account.
// The condemned token stays stored until that account has signed in, and a failed
// sign-in of the guest uses the same guest account again, with no second account asked for.
TEST_F(AuthenticatorTest, ThreeErrorsMakeAGuestAccountAndTheStoredTokenStaysUntilItSignsIn) {
    const std::string rejectedLine =
        "WARN Stored token rejected: the next sign-in makes a guest account; the token stays stored until it signs in";
    storeCredentials("rejected-account", TokenProvider::Facebook);
    const std::string failed = R"({"category":1,"code":1,"status":1})";
    {
        // The scope ends this authenticator before the manager makes its own. The count and the
        // verdict on the token have to survive that, so they cannot belong to the instance.
        const std::shared_ptr<Authenticator> previous = Authenticator::create({});
        for (int i = 0; i < 3; ++i) previous->handleResponse(answer(failed));
        EXPECT_EQ(Authenticator::getNumConsecutiveFailedAuthentications(), 3);
    }
    EXPECT_TRUE(logged("WARN ConsecutiveFailedAuthentications: 3"));
    // The line is logged when the third Error arrives. It is counted again after the fourth to
    // show that the token is condemned once, not at each further failure.
    EXPECT_EQ(online.bed().log().count(rejectedLine), 1);
    manager().start();
    const SignIn first = signInOf(online.platformFrame(1));
    EXPECT_EQ(first.token, "guest-plexa-token");
    EXPECT_EQ(first.provider, 0);
    EXPECT_EQ(online.backoffice().requests().size(), 1u);
    EXPECT_TRUE(logged("INFO Creating guest account"));
    // Until the guest has signed in, the old credentials are all the player has on the device, so
    // they are not overwritten yet.
    EXPECT_EQ(Settings::authToken, "rejected-account") << "kept until the new account signs in";
    EXPECT_EQ(Settings::authProvider, TokenProvider::Facebook);

    // The guest's sign-in fails as well: the fourth Error clears nothing more, and the next
    // authenticator (the game's restart) signs in with the same guest account.
    ASSERT_TRUE(online.platform().sendFrame(failed));
    ASSERT_TRUE(online.framesUntil([&] { return state() == State::Error; }));
    EXPECT_EQ(Authenticator::getNumConsecutiveFailedAuthentications(), 4);
    EXPECT_EQ(online.bed().log().count(rejectedLine), 1);
    // Stopping and starting gives a new authenticator, as a restart of the game would. It must
    // find the guest token already obtained, even though that token is not in the settings.
    manager().stop();
    manager().start();
    const SignIn again = signInOf(online.platformFrame(2));
    EXPECT_EQ(again.token, "guest-plexa-token");
    EXPECT_EQ(online.backoffice().requests().size(), 1u) << "no second guest account";
    EXPECT_EQ(Settings::authToken, "rejected-account");

    ASSERT_TRUE(online.platform().sendFrame(OnlineTestBed::authenticationResponse(502, "plexa-502", "9")));
    ASSERT_TRUE(authenticated());
    EXPECT_EQ(Zindo::getUser()->type, User::Type::Guest);
    // A successful sign-in is the point where the condemned token is finally replaced, and the
    // failure count goes back to 0 as well.
    EXPECT_EQ(Settings::authToken, "plexa-502") << "replaced once the guest account signed in";
    EXPECT_EQ(Settings::authProvider, TokenProvider::Default);
    EXPECT_EQ(Authenticator::getNumConsecutiveFailedAuthentications(), 0);
}

// The guest account made for a condemned token signs in with an answer that carries no token of
// its own: the guest's token is stored, so the condemned one never signs in again.
TEST_F(AuthenticatorTest, AGuestMadeForACondemnedTokenKeepsItsOwnTokenWhenTheAnswerCarriesNone) {
    storeCredentials("rejected-account", TokenProvider::Facebook);
    {
        const std::shared_ptr<Authenticator> previous = Authenticator::create({});
        // Three Errors reach the limit, so the manager's start below asks for a guest account and
        // leaves the stored Facebook token unused.
        for (int i = 0; i < 3; ++i) previous->handleResponse(answer(R"({"category":1,"code":1,"status":1})"));
    }
    manager().start();
    EXPECT_EQ(signInOf(online.platformFrame(1)).token, "guest-plexa-token");
    // The answer is OK but has no token field. Elsewhere this means keeping the stored token, but
    // here the stored one is the condemned token, so the guest's own must be saved in its place.
    ASSERT_TRUE(online.platform().sendFrame(R"({"category":1,"code":1,"status":0,"sessionId":"s","playerId":502,"provider":"9"})"));
    ASSERT_TRUE(authenticated());
    EXPECT_EQ(Settings::authToken, "guest-plexa-token") << "the condemned token is replaced by the guest's";
    EXPECT_EQ(Settings::authProvider, TokenProvider::Guest);
    manager().stop();
    manager().start();
    // After the restart the guest token comes from the settings, and the count of one back office
    // request shows it was not asked for again.
    EXPECT_EQ(signInOf(online.platformFrame(2)).token, "guest-plexa-token") << "the next start signs the guest in";
    EXPECT_EQ(online.backoffice().requests().size(), 1u) << "no second guest account";
}

TEST_F(AuthenticatorTest, TwoErrorsKeepTheStoredAccountAndAskForNoGuest) {
    storeCredentials("twice-rejected", TokenProvider::Default);
    {
        const std::shared_ptr<Authenticator> previous = Authenticator::create({});
        const std::string failed = R"({"category":1,"code":1,"status":1})";
        previous->handleResponse(answer(failed));
        // The second Error leaves the count one short of the limit of three, so the stored account
        // gets another try.
        previous->handleResponse(answer(failed));
        EXPECT_EQ(Authenticator::getNumConsecutiveFailedAuthentications(), 2);
    }
    manager().start();
    EXPECT_EQ(signInOf(online.platformFrame(1)).token, "twice-rejected") << "the stored account signs in again";
    EXPECT_TRUE(online.backoffice().requests().empty()) << "no guest account asked for";
    EXPECT_EQ(Settings::authToken, "twice-rejected");
    EXPECT_FALSE(logged("INFO Creating guest account"));
}

TEST_F(AuthenticatorTest, AFailedGuestAccountRequestConnectsAgainAndTriesOnceMore) {
    // The back office answers with status 500, so no guest token can be had.
    online.setGuestAccountReply([] { return OnlineTestBed::jsonReply("{}", 500); });
    manager().start();
    // Two requests show that the failure leads to a new connection and another attempt, without
    // the test calling start() again.
    ASSERT_TRUE(online.framesUntil([&] { return online.backoffice().requests().size() >= 2; }));
    EXPECT_TRUE(logged("ERRO FAILED"));
    EXPECT_EQ(Settings::authToken, "");
    // The reply is swapped while the manager is still trying, so the log line awaited next comes
    // from a later attempt. It covers a request that succeeds but whose content cannot be used.
    online.setGuestAccountReply([] { return OnlineTestBed::jsonReply(R"({"PlexaToken":""})"); });
    ASSERT_TRUE(online.framesUntil([&] { return logged("ERRO UserProfileResponse. Unreadable reply"); }));
    // No sign-in request may reach the platform as long as there is no token to put into it.
    EXPECT_TRUE(online.platform().received().empty());
}

TEST_F(AuthenticatorTest, TheLoginSuggestionIsShownOnceToAGuestAfterTheThirdGame) {
    const std::shared_ptr<Authenticator> authenticator = Authenticator::create({});
    // One game short of the third, so even a guest gets no suggestion.
    Settings::gameStartCount = 2;
    authenticator->handleResponse(answer(OnlineTestBed::authenticationResponse(7, "t", "9")));
    EXPECT_TRUE(Zindo::getInterfaceRequests().empty());
    Settings::gameStartCount = 3;
    // Provider "0" makes the user a Plexa account, which needs no suggestion to log in. The same
    // count of 3 with a guest shows the popup right after.
    authenticator->handleResponse(answer(OnlineTestBed::authenticationResponse(7, "t", "0")));
    EXPECT_TRUE(Zindo::getInterfaceRequests().empty()) << "not for an account";
    authenticator->handleResponse(answer(OnlineTestBed::authenticationResponse(7, "t", "9")));
    EXPECT_EQ(Zindo::getInterfaceRequests(), std::vector<std::string>{"LoginSuggestionPopup"});
    // The game count at which the popup appeared is remembered. At count 9 the guest signs in
    // again and the list still holds the single entry.
    EXPECT_EQ(Settings::lastLoginSuggestionPopupGameStartCount, 3);
    Settings::gameStartCount = 9;
    authenticator->handleResponse(answer(OnlineTestBed::authenticationResponse(7, "t", "9")));
    EXPECT_EQ(Zindo::getInterfaceRequests().size(), 1u);
}

TEST_F(AuthenticatorTest, TheGuestTokenIsTheBuildsTokenTwice) {
    const std::string token = Settings::getBuildSettings().guestAccountToken;
    EXPECT_EQ(token.size(), 36u);
    EXPECT_EQ(Authenticator::generateNewGuestToken(), token + "##GE##" + token);
    // 36 characters, the 6 of the separator "##GE##" and 36 again make 78.
    EXPECT_EQ(Authenticator::generateNewGuestToken().size(), 78u);
}

}  // namespace
}  // namespace brisora
