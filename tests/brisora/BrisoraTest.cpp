// The application's supervision on the headless host against the loopback servers of the online
// test bed: the ping check, starting the network once, restarts that never stack, the join
// answer, the version file and the platform's balance.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "brisora/AsyncGameManager.h"
#include "brisora/Authenticator.h"
#include "brisora/Brisora.h"
#include "brisora/BrisoraZindoConnection.h"
#include "brisora/PlatformConnectionManager.h"
#include "brisora/PlatformConnectionState.h"
#include "brisora/User.h"
#include "brisora/enums/Language.h"
#include "brisora/enums/VideoRewardType.h"
#include "brisora/events/PlainEvents.h"
#include "brisora/events/VideoRewardedEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/SosData.h"
#include "brisora/global/Zindo.h"
#include "brisora/support/OnlineTestBed.h"
#include "brisora/support/TestPlayers.h"
#include "support/TempFolder.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/enums/BuildFlavor.h"
#include "nubo/core/common/LeaderboardData.h"
#include "nubo/core/general/JoinGameResponse.h"
#include "nubo/core/net/HostAndPort.h"
#include "nubo/core/logger/FileLogger.h"
#include "nubo/support/SteppedRetryClock.h"
#include "nubo/wrappers/LinuxPlatformHelper.h"
#include "nubo/wrappers/PlatformNetConnection.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestCertificateAuthority.h"
#include "nubo/core/enums/CompressionType.h"
#include "nubo/core/plugin/AnnounceResponse.h"
#include "nubo/core/plugin/GetLeaderboardDataResponse.h"
#include "support/LoopbackFrameServer.h"
#include "nubo/zindo/messages/VirtualMoneyBalanceResponse.h"

namespace brisora {
namespace {

using gamesettings::Settings;
using global::Zindo;
using testsupport::OnlineTestBed;

// The fraction is cut toward zero on both sides, NaN counts as 0, and whatever lies beyond the
// range of int64_t stops at its nearest end.
TEST(BrisoraBalanceTest, PlatformBalancesBecomeWholeChipsWithoutOverflow) {
    // Finite, yet far outside int64_t, so it checks the limits apart from the infinity case.
    const double huge = 1e300;
    // The row 9223372036854775807.0 is the narrow one: a double cannot hold 2^63 - 1, so the
    // literal becomes 2^63, one above the largest int64_t. A range check that lets that value
    // through would run into an undefined conversion.
    const struct {
        double balance;
        int64_t chips;
    } cases[] = {{1234.9, 1234},
                 {-1234.9, -1234},
                 {0.0, 0},
                 {std::nan(""), 0},
                 {huge, std::numeric_limits<int64_t>::max()},
                 {-huge, std::numeric_limits<int64_t>::min()},
                 {9223372036854775807.0, std::numeric_limits<int64_t>::max()},
                 {std::numeric_limits<double>::infinity(), std::numeric_limits<int64_t>::max()}};
    for (const auto& c : cases) EXPECT_EQ(Brisora::balanceOf(c.balance), c.chips) << c.balance;
}

// The scheme must be https and the whole host name must match, whatever its case. A configured
// name followed by more labels fails, and an address with a user part before '@' fails on
// whichever side the configured name stands.
TEST(BrisoraUpdateLinkTest, OnlyHttpsAddressesOfTheConfiguredHostsAreOffered) {
    // This test has no fixture, so it sets the defaults itself; the accepted hosts come from the
    // settings.
    Settings::resetForTests();
    const struct {
        const char* uri;
        bool trusted;
    } cases[] = {
        {"https://apps.brisora.example/brisora", true},
        {"HTTPS://APPS.brisora.example:443/brisora?x=1", true},
        {"https://www.brisora.example/zindo/update", true},
        {"http://apps.brisora.example/brisora", false},
        {"https://apps.brisora.example.evil.example/", false},
        {"https://evil.example@apps.brisora.example/", false},
        {"https://apps.brisora.example@evil.example/", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Brisora::isTrustedUpdateUri(c.uri), c.trusted) << c.uri;
}

// A code may name the language or the country: "sv" and "se" both give Swedish, "DA" and "dk" both
// give Danish. Case does not matter, and an unknown, empty or absent code gives no language.
TEST(BrisoraLanguageTest, ServerLanguageCodesAreLanguagesOrCountries) {
    const struct {
        std::optional<std::string> code;
        std::optional<enums::Language> language;
    } cases[] = {{"de", enums::Language::German}, {"DA", enums::Language::Danish}, {"dk", enums::Language::Danish},
                 {"se", enums::Language::Swedish},  {"sv", enums::Language::Swedish}, {"xx", std::nullopt},
                 {"", std::nullopt},                {std::nullopt, std::nullopt}};
    // An absent code is printed as "null", which tells its row from the one with an empty code.
    for (const auto& c : cases) EXPECT_EQ(Brisora::getLanguageFromLocalizedData(c.code), c.language) << c.code.value_or("null");
}

// Builds the application on the test bed but starts no network: each test opens the channel, the
// ping check or the version file it needs. Time passes only through the frames a test runs, so
// delays can be checked to the frame.
class BrisoraTest : public ::testing::Test {
protected:
    BrisoraTest() {
        game = std::make_unique<Brisora>(Zindo::getPlatformHelper());
        online.bed().frame(0.0f);  // the application's first frame, which has no frame time
    }
    ~BrisoraTest() override {
        // The application goes first, while the test bed still stands. The Authenticator's state
        // is static and would otherwise carry over into the next test.
        game.reset();
        Authenticator::resetForTests();
    }

    // Frames of `seconds` each, `count` of them.
    void frames(int32_t count, float seconds) {
        for (int32_t i = 0; i < count; ++i) online.bed().frame(seconds);
    }
    // Frame time of `seconds` in frames of 0.25 s.
    void advance(float seconds) {
        // 0.25 is exact in binary, so the sum does not drift: advance(3.75f) runs exactly 15
        // frames. A length that is no multiple of 0.25 is rounded up to the next frame.
        for (float done = 0.0f; done < seconds; done += 0.25f) online.bed().frame(0.25f);
    }
    // The link drops and the player is signed in again; whether the sign-in completed.
    bool signInAgain() {
        // Both baselines are read before the link drops, because the log and the received frames
        // still hold the earlier sign-in. The steps are joined by &&, so the first one that fails
        // ends the attempt with false.
        auto& log = online.bed().log();
        const int32_t signedIn = log.count("INFO State: Authenticated");
        const size_t before = online.platform().received().size();
        online.platform().dropConnections();
        // The first frame on the new link is the sign-in request. The answer may go out only after
        // it has arrived.
        return !online.platformFrame(before + 1).empty() &&
               online.platform().sendFrame(OnlineTestBed::authenticationResponse(testsupport::ADA, "plexa-501", "9")) &&
               online.framesUntil([&] { return log.count("INFO State: Authenticated") > signedIn; }, 0.0f);
    }
    int32_t pings() {
        int32_t n = 0;
        // Pings are recognised by their code, 28. Frames of earlier links count too, so the number
        // never falls within a test.
        for (const std::string& frame : online.platform().received()) n += frame.find(R"("code":28)") != std::string::npos ? 1 : 0;
        return n;
    }

    // Declared before the application and so destroyed after it.
    OnlineTestBed online;
    std::unique_ptr<Brisora> game;
};

// Checks come at 4, 6, 8 and 10 s. A check that finds two pings unanswered resets the channel
// instead of sending another. The answer to the first ping sets the count back, so the reset comes
// at 10 s and not at 8 s.
TEST_F(BrisoraTest, TwoUnansweredPingsResetTheChannelAndAnAnsweredOneNeverDoes) {
    auto& log = online.bed().log();
    game->startPlatformConnection();
    // The first frame is the sign-in request, which has to arrive before it can be answered.
    ASSERT_FALSE(online.platformFrame(1).empty());
    ASSERT_TRUE(online.platform().sendFrame(OnlineTestBed::authenticationResponse(testsupport::ADA, "plexa-501", "9")));
    ASSERT_TRUE(online.framesUntil([&] { return log.count("INFO State: Authenticated") >= 1; }, 0.0f));
    game->startPlatformConnectionPingCheck();
    advance(3.75f);
    EXPECT_EQ(pings(), 0) << "the first check comes once 4 s have passed";
    advance(0.5f);
    // Frames of 0 s let the network work without moving the check's clock, which stays at 4.25 s
    // however many frames this takes.
    ASSERT_TRUE(online.framesUntil([&] { return pings() == 1; }, 0.0f));
    EXPECT_EQ(game->getPendingPlatformPingResponses(), 1);

    // Answered within 2 s: the count goes back to 0 and the next check only pings.
    ASSERT_TRUE(online.platform().sendFrame(R"({"category":1,"code":28,"status":0,"ts":1})"));
    ASSERT_TRUE(online.framesUntil([&] { return game->getPendingPlatformPingResponses() == 0; }, 0.0f));
    advance(2.0f);
    // The check at 6 s: the clock stands at 6.25 s.
    ASSERT_TRUE(online.framesUntil([&] { return pings() == 2; }, 0.0f));
    EXPECT_EQ(game->getPendingPlatformPingResponses(), 1);

    // Never answered: the second check after it resets the channel, which signs in again.
    advance(2.0f);
    // The check at 8 s finds one ping unanswered and still sends the third, which makes two. Only
    // the next check acts on them.
    ASSERT_TRUE(online.framesUntil([&] { return pings() == 3; }, 0.0f));
    EXPECT_EQ(log.count("Resetting"), 0);
    EXPECT_EQ(game->getPendingPlatformPingResponses(), 2);
    // Read before the reset, so that only a frame of the new channel satisfies the last
    // expectation.
    const size_t before = online.platform().received().size();
    advance(2.0f);
    EXPECT_EQ(log.count("DEBG PlatformConnPingCheck. Resetting. PendingResponses: 2"), 1);
    // The reset clears both counts, so the new channel starts without the old one's failures.
    EXPECT_EQ(game->getPendingPlatformPingResponses(), 0);
    EXPECT_EQ(game->getFailedToSendPlatformPingRequests(), 0);
    // The check that resets sends no ping of its own.
    EXPECT_EQ(pings(), 3);
    EXPECT_FALSE(online.platformFrame(before + 1).empty()) << "the channel connected again";
}

// Refusals at 4, 6 and 8 s count 1, 2 and 3. The third resets within the same check, unlike
// unanswered pings, which are acted on one check later.
TEST_F(BrisoraTest, ThreeRefusedPingsInARowResetTheChannel) {
    auto& log = online.bed().log();
    game->startPlatformConnectionPingCheck();  // no channel: every send is refused
    advance(3.75f);
    EXPECT_EQ(game->getFailedToSendPlatformPingRequests(), 0);
    advance(0.5f);
    EXPECT_EQ(game->getFailedToSendPlatformPingRequests(), 1);
    advance(2.0f);
    EXPECT_EQ(game->getFailedToSendPlatformPingRequests(), 2);
    EXPECT_EQ(log.count("FailedToSend"), 0);
    advance(2.0f);
    EXPECT_EQ(log.count("DEBG PlatformConnPingCheck. Resetting. FailedToSend: 3"), 1);
    // Back to 0, so another reset takes three new refusals.
    EXPECT_EQ(game->getFailedToSendPlatformPingRequests(), 0);
}

// Two clocks are kept apart: the ping check runs on frame time, the transport's retry on a stepped
// clock the test holds. That shows which of them caused each attempt to connect.
TEST_F(BrisoraTest, ARefusedPlatformCertificateIsLoggedOnceAsTheReasonAndTriedAtTheSupervisionsPace) {
    using doz::support::TestCertificateAuthority;
    using nubo::wrappers::PlatformNetConnection;
    auto& log = online.bed().log();
    // Only this authority's certificate is written to the file the game reads; the other stays
    // unknown to it.
    TestCertificateAuthority trusted("Trusted");
    TestCertificateAuthority stranger("Stranger");
    const std::string trustedFile = online.bed().folder() / "trusted.pem";
    trusted.writeCertificate(trustedFile);
    // What the server presents and the words the log must give for refusing it.
    struct Case {
        const char* behaviour;
        doz::support::TestCertificate certificate;
        const char* reason;
    };
    // Each case breaks one condition alone: the first certificate names the right host but has an
    // unknown issuer, the second has the known issuer but names another host.
    const Case cases[] = {
        {"an authority the game does not trust", stranger.issueServerCertificate({"127.0.0.1"}),
         "unable to get local issuer certificate"},
        {"a certificate that does not name the host", trusted.issueServerCertificate({"platform.example"}),
         "IP address mismatch (it does not name 127.0.0.1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.behaviour);
        // The transport remembers, beyond a single connection, which conditions it has logged.
        // Both the log and that memory are cleared, so each case counts from zero.
        log.clear();
        PlatformNetConnection::forgetLoggedConditionsForTests();
        // A retry wait registered with this clock ends only when the test advances it.
        auto clock = std::make_shared<nubo::support::SteppedRetryClock>();
        nubo::wrappers::LinuxPlatformHelper::Configuration configuration;
        configuration.trustedCertificatesFile = trustedFile;
        configuration.connectRetryClock = clock;
        // Installed before the channel starts, so the transport works with this certificate file
        // and this clock.
        online.bed().installHelper(configuration);
        doz::support::LoopbackHttpServer platform(TestCertificateAuthority::serverContext(c.certificate));
        // The server is new in each case and so is its port, so the address is set again each
        // time.
        Settings::nuboAddress = nubo::core::net::HostAndPort("127.0.0.1", platform.port());
        // Without TLS there would be no handshake to refuse, and the case would prove nothing.
        ASSERT_EQ(Settings::connectionType, nubo::core::common::ConnType::TcpSsl);
        // The transport's log lines begin with this address, so the expected texts are built from
        // it.
        const std::string ident = "ssl://127.0.0.1:" + std::to_string(platform.port()) + ". ";

        game->startPlatformConnection();
        game->startPlatformConnectionPingCheck();
        // The first attempt has failed and its transport now waits to retry. Frame time must not
        // start before that, or the counts below would depend on timing.
        ASSERT_TRUE(clock->waitForWaits(1));
        ASSERT_TRUE(platform.waitForFailedHandshakes(1));
        // With the transport's retry wait held, only the ping check's resets try again: at its
        // third refused ping (8 s) and three checks later (14 s), each new transport at once.
        advance(2.5f);
        // The clock reads 7.5 s and then 8.5 s in the first round, 13.5 s and then 14.5 s in the
        // second. Each round thus looks just before and just after the check that resets, at 8 s
        // and at 14 s.
        for (int32_t reset = 1; reset <= 2; ++reset) {
            advance(5.0f);
            EXPECT_EQ(platform.failedHandshakes(), reset);
            advance(1.0f);
            EXPECT_EQ(log.count("PlatformConnPingCheck. Resetting. FailedToSend: 3"), reset);
            // Waits are counted in total: one from the first transport and one more from each
            // reset.
            ASSERT_TRUE(clock->waitForWaits(static_cast<size_t>(reset + 1)));
            ASSERT_TRUE(platform.waitForFailedHandshakes(reset + 1));
        }
        // The transport's own pace: one attempt when its 1,000 ms are up, none before.
        clock->advance(PlatformNetConnection::RETRY_DELAY_MS - 1);
        // One wait is left, that of the newest transport: those of the two replaced ones are gone.
        EXPECT_EQ(clock->waiting(), 1u);
        clock->advance(1);
        // One first attempt, two resets and one retry make four waits.
        ASSERT_TRUE(clock->waitForWaits(4));
        ASSERT_TRUE(platform.waitForFailedHandshakes(4));
        // Each wait asked for the same delay, so it does not grow with repeated failures.
        EXPECT_EQ(clock->requested(), std::vector<int32_t>(4, PlatformNetConnection::RETRY_DELAY_MS));

        // The errors (all the device's log keeps) begin with the reason, said once over four
        // attempts on three transports.
        std::vector<std::string> errors;
        for (const std::string& line : log.lines()) {
            // A search that may only match at position 0 is a test for the prefix.
            if (line.rfind("ERRO ", 0) == 0) errors.push_back(line);
        }
        // An assertion that stops the test, since front() on an empty vector is undefined.
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.front(),
                  "ERRO " + ident + "Socket connect exception: TLS handshake failed: server certificate refused: " + c.reason);
        EXPECT_EQ(log.count("server certificate refused"), 1);
        EXPECT_EQ(log.count(ident + "PNC. No sender"), 1);
        // Still waiting for a connection: the online entries stay off.
        const auto state = PlatformConnectionManager::getInstance().getConnectionState();
        // The pointer is checked before it is used, as no channel means no state.
        ASSERT_TRUE(state);
        EXPECT_EQ(state->getState(), PlatformConnectionState::State::Waiting);
        EXPECT_EQ(state->getWaitingState(), PlatformConnectionState::WaitingState::WaitingConnection);
        EXPECT_FALSE(Zindo::getReadyOnlineState());
        EXPECT_EQ(log.count("INFO State: CONNECTED"), 0);
        // Closed within the case, so the channel does not go on trying while the next one sets up
        // its own server.
        game->closeNetworkConnections();
    }
}

// The first call starts the network whatever its argument. The start-up completes only with a call
// that passes false, and a further one merely warns.
TEST_F(BrisoraTest, TheNetworkStartsOnceAndTheStartUpCompletesOnce) {
    auto& log = online.bed().log();
    // With true the main screen is not there yet: the network starts, but the start-up stays open.
    game->startNetworkComponents(true);
    online.bed().frame(0.0f);
    EXPECT_EQ(log.count("INFO Startup: Complete"), 0) << "not before the main screen";
    game->startNetworkComponents(false);
    game->startNetworkComponents(false);
    online.bed().frame(0.0f);
    EXPECT_EQ(log.count("INFO Starting network components"), 1);
    EXPECT_EQ(log.count("INFO Startup: Complete"), 1);
    EXPECT_EQ(log.count("WARN Startup: Already complete"), 1);
    // The platform channel opens 0.2 s after the start, once.
    online.bed().frame(0.1f);
    online.bed().frame(0.15f);
    // 0.25 s have passed by now, more than the 0.2 s, yet the channel opens only in the frame
    // after the one in which the delay ran out.
    EXPECT_EQ(log.count("DEBG Starting platform connection"), 0);
    online.bed().frame(0.0f);
    EXPECT_EQ(log.count("DEBG Starting platform connection"), 1);
    // A second more would bring out a second start left over from the repeated calls.
    online.bed().frame(1.0f);
    EXPECT_EQ(log.count("DEBG Starting platform connection"), 1);
}

// Neither message has a popup here, so both report false. They differ in the stored flag: the
// welcome clears it, the other leaves it as it was.
TEST_F(BrisoraTest, TheStartUpMessagesShowNothingAndTheWelcomeIsClearedForGood) {
    auto& log = online.bed().log();
    const struct {
        const char* message;
        // A pointer to a member function, so both messages run through the same steps.
        bool (Brisora::*show)();
        bool welcomeAfter;
    } cases[] = {{"what's new", &Brisora::showWhatsNewMessage, true}, {"welcome", &Brisora::showWelcomeMessage, false}};
    for (const auto& c : cases) {
        // Set and saved anew for each case, so the second does not depend on what the first left
        // behind.
        Settings::showWelcomeScreen = true;
        Settings::save();
        EXPECT_FALSE((game.get()->*c.show)()) << c.message << ": no popup";
        // Read back from storage, so the expectation holds for what was saved and not just for the
        // value in memory.
        Settings::load();
        EXPECT_EQ(Settings::showWelcomeScreen, c.welcomeAfter) << c.message << ": as stored";
    }
    EXPECT_FALSE(game->showWelcomeMessage()) << "and again once cleared";

    // The switch to the main screen asks the same, then the questions; here none can be shown.
    Settings::showWelcomeScreen = true;
    // The welcome flag is cleared on this way too, and the question that follows ends in the error
    // counted below, as there is no main screen.
    game->switchToMainScreen(false, true);
    EXPECT_FALSE(Settings::showWelcomeScreen);
    EXPECT_EQ(log.count("ERRO ShowPopup. No main screen!"), 1) << "the personalisation question";
    game->showPersonalizedAdsOrPersonalizedExperiencePopup();
    // The count is a total: one from the switch and one from the direct call.
    EXPECT_EQ(log.count("ERRO ShowPopup. No main screen!"), 2);
    EXPECT_FALSE(game->isNetInitialized()) << "the network waits for an answer";
}

// Each listener is observed through the log: the rewarded video's by its warning about a refused
// amount, the ads' by the absence of the line that says nobody listened.
TEST_F(BrisoraTest, TheAdsAndRewardedVideoListenersComeAndGoEachOnItsOwn) {
    auto& log = online.bed().log();
    auto* dispatcher = Zindo::getEventDispatcher();
    // Each listener's work: a refused reward's warning, and the ads' start.
    const auto deliver = [&] {
        // An amount of 0 is refused, which leaves a warning to count.
        dispatcher->publish(events::VideoRewardedEvent(enums::VideoRewardType::SaveHalfOfLostChips, 0));
        dispatcher->publish(events::AdsInitializedEvent());
        online.bed().frame(0.0f);
        online.bed().frame(0.0f);
        // Both numbers are totals, so a step in which a listener did not act shows as an unchanged
        // first number or a second one raised by one.
        return std::make_pair(log.count("WARN VideoRewardType: SaveHalfOfLostChips. Invalid amount: 0"),
                              log.count("No Listeners: AdsInitialized"));
    };
    game->addVideoRewardedListeners(dispatcher);
    // Were the listener added twice, one event would give two warnings and the first number would
    // be 2.
    game->addVideoRewardedListeners(dispatcher);
    EXPECT_EQ(deliver(), std::make_pair(1, 1)) << "the rewarded video's, once: adding again replaces";
    game->addAdsInitializedListeners(dispatcher);
    // Removing one kind leaves the other: the ads' event now finds its listener, so the second
    // number stays at 1.
    game->removeVideoRewardedListeners(dispatcher);
    EXPECT_EQ(deliver(), std::make_pair(1, 1)) << "the ads' start alone";
    game->removeAdsInitializedListeners(dispatcher);
    // Removing a listener that is already gone has no effect.
    game->removeAdsInitializedListeners(dispatcher);
    EXPECT_EQ(deliver(), std::make_pair(1, 2)) << "neither";
    game->addVideoRewardedListeners(nullptr);
    EXPECT_EQ(deliver(), std::make_pair(1, 3)) << "no dispatcher: nothing registered";
}

// The fixture leaves push support off. The first call notes that and still counts as the start, so
// the second one only warns.
TEST_F(BrisoraTest, AHostWithoutPushServiceRegistersNothingAndTheStartRunsOnce) {
    auto& log = online.bed().log();
    game->initializePushNotifications();
    game->initializePushNotifications();
    EXPECT_EQ(log.count("DEBG PUSH. Notifications not supported"), 1);
    EXPECT_EQ(log.count("WARN PUSH. Already initialized"), 1);
    // With nothing pending the call logs that and returns, and the pending notification stays
    // null.
    game->handleCurrentPushNotification();
    EXPECT_EQ(log.count("DEBG PUSH. No notification"), 1);
    EXPECT_EQ(game->getPendingPushNotification(), nullptr);
}

TEST_F(BrisoraTest, LeaderboardPagesKeepOnePerIndexAndARefusedBalanceChangesNothing) {
    // Never opened: the test hands the answers to onResponse() itself, so no server is needed.
    BrisoraZindoConnection connection(*game, nubo::core::net::HostAndPort("127.0.0.1", 1), nubo::core::common::ConnType::TcpSsl);
    const auto page = [&](int32_t index, bool ok) {
        auto response = std::make_shared<nubo::core::plugin::GetLeaderboardDataResponse>();
        response->status = ok ? nubo::core::enums::PluginResponseStatus::OK : nubo::core::enums::PluginResponseStatus::Error;
        // A refused answer carries index -1, which must not end up among the kept pages.
        response->data.index = ok ? index : -1;
        connection.onResponse(response);
        return response;
    };
    page(1, true);
    page(2, true);
    // Page 1 comes a second time. The older copy is dropped and the new one goes to the end, so
    // pages 1, 2, 1 leave the order 2, 1.
    page(1, true);
    page(0, false);
    // Stops the test on a wrong size, since the next lines index into the list.
    ASSERT_EQ(Zindo::getLeaderboardDatas().size(), 2u);
    EXPECT_EQ(Zindo::getLeaderboardDatas()[0]->index, 2);
    EXPECT_EQ(Zindo::getLeaderboardDatas()[1]->index, 1);
    EXPECT_EQ(online.bed().log().count("ERRO Failed to get leaderboard data! "), 1);

    // A known balance that differs from both 0 and the later 1200, so any write by the refused
    // answer would show.
    Zindo::getUser()->balance = 700;
    auto refused = std::make_shared<nubo::zindo::messages::VirtualMoneyBalanceResponse>();
    refused->status = nubo::zindo::enums::ZindoNetResponseStatus::Error;
    connection.onResponse(refused);
    EXPECT_EQ(Zindo::getUser()->balance, 700) << "a refused answer carries no balance";
    auto accepted = std::make_shared<nubo::zindo::messages::VirtualMoneyBalanceResponse>();
    // The status is left at its default, which counts as accepted.
    accepted->credits = 1200;
    connection.onResponse(accepted);
    EXPECT_EQ(Zindo::getUser()->balance, 1200);
}

// An announce after a reconnect: the play-and-wait lists of the earlier link are forgotten, so
// none of it is shown until the platform answers again.
TEST_F(BrisoraTest, AnAcceptedAnnounceForgetsThePlayAndWaitLists) {
    AsyncGameManager& manager = AsyncGameManager::getInstance();
    // One entry in each list, so that finding them empty afterwards proves they were cleared. The
    // manager is a single shared instance and not part of the connection.
    std::vector<AsyncGameManager::Game> matches(1);
    matches[0].gameSessionId = "stale";
    manager.setActiveMatches(&matches);
    AsyncGameManager::ClientRequests requests;
    requests.incoming->emplace_back().gsid = "stale";
    manager.setClientRequests(&requests);
    // Not opened, as only the handling of the answer matters here.
    BrisoraZindoConnection connection(*game, nubo::core::net::HostAndPort("127.0.0.1", 1), nubo::core::common::ConnType::TcpSsl);
    auto accepted = std::make_shared<nubo::core::plugin::AnnounceResponse>();
    accepted->status = nubo::core::enums::PluginResponseStatus::OK;
    connection.onResponse(accepted);
    EXPECT_TRUE(manager.getActiveMatches().empty());
    EXPECT_TRUE(manager.getClientRequests().incoming->empty());
}

// The compression is read from the settings when the announce is accepted. With zlib the request
// names it, and with none the field is left out altogether.
TEST_F(BrisoraTest, TheAcceptedAnnounceAsksForTheGameDataInTheSettingsCompression) {
    using nubo::core::enums::CompressionType;
    // Makes sure that zlib is what the settings loaded, before the cases overwrite it.
    ASSERT_EQ(Settings::compressionType, CompressionType::zlib) << "the loaded setting off a web back end";
    const struct {
        CompressionType compression;
        const char* request;
    } cases[] = {{CompressionType::zlib, R"({"request":1,"compression":"zlib"})"}, {CompressionType::none, R"({"request":1})"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        Settings::compressionType = c.compression;
        // A new server for each case, so its received frames hold nothing of the case before.
        doz::support::LoopbackFrameServer server(online.serverCertificate());
        BrisoraZindoConnection connection(*game, nubo::core::net::HostAndPort("127.0.0.1", server.port()),
                                          nubo::core::common::ConnType::TcpSsl);
        // Unlike the tests that only hand in answers, this one needs a live link, because the
        // request has to reach the server.
        ASSERT_TRUE(connection.open());
        // Linked once the channel's first ping arrives.
        ASSERT_TRUE(online.framesUntil([&] { return !server.received().empty(); }, 0.0f));
        auto accepted = std::make_shared<nubo::core::plugin::AnnounceResponse>();
        accepted->status = nubo::core::enums::PluginResponseStatus::OK;
        connection.onResponse(accepted);
        // The first frame that is no request of the channel itself (its pings and leaderboards).
        std::string asked;
        // Each pass scans all the frames again from the first and stops at the first that does not
        // begin with request 255, so later frames cannot replace it.
        ASSERT_TRUE(online.framesUntil([&] {
            for (const std::string& frame : server.received()) {
                if (frame.rfind(R"({"request":255,)", 0) != 0) asked = frame;
                if (!asked.empty()) return true;
            }
            return false;
        }, 0.0f));
        // The whole frame is compared, so an extra field would fail as well.
        EXPECT_EQ(asked, c.request);
        connection.close();
    }
}

// A log is deleted only once its note has been sent. One refused note neither stops the logs after
// it nor loses its own file, and the next sign-in in the same run tries again.
TEST_F(BrisoraTest, AnExceptionLogThatCouldNotBeSentIsKeptAndSentAtTheNextSignIn) {
    auto& log = online.bed().log();
    const std::string folder = online.bed().local() + "/logs";
    // The refused log is the middle one, so the third shows that sending goes on after a failure.
    const std::string names[] = {"20260101_101010.exc.log", "20260102_101010.exc.log", "20260103_101010.exc.log"};
    doz::support::TempFolder::makeFolder(folder);
    doz::support::TempFolder::writeFile(folder + "/" + names[0], "ERRO: first failure\n");
    doz::support::TempFolder::writeFile(folder + "/" + names[1], "ERRO: second failure\n");
    doz::support::TempFolder::writeFile(folder + "/" + names[2], "ERRO: third failure\n");
    // The link refuses the second log's note, as a link that is gone refuses it.
    online.bed().helper().refuseSends([](std::string_view payload) { return payload.find("second failure") != std::string_view::npos; });
    const auto notes = [&](const std::string& text) {
        int32_t count = 0;
        for (const std::string& frame : online.platform().received()) {
            // Notes carry code 29, and the text tells which log a note came from. Frames of all
            // links are counted, so a log sent twice would give 2.
            if (frame.find(R"("code":29)") != std::string::npos && frame.find(text) != std::string::npos) ++count;
        }
        return count;
    };
    game->startPlatformConnection();
    ASSERT_FALSE(online.platformFrame(1).empty());
    ASSERT_TRUE(online.platform().sendFrame(OnlineTestBed::authenticationResponse(testsupport::ADA, "plexa-501", "9")));
    // The summary for three logs of which the second was refused. As a warning it differs from the
    // line logged when all were sent.
    ASSERT_TRUE(online.framesUntil([&] { return log.count("WARN Sent: 2. Failed: 1") == 1; }, 0.0f));
    ASSERT_TRUE(online.framesUntil([&] { return notes("first failure") == 1 && notes("third failure") == 1; }, 0.0f));
    EXPECT_EQ(notes("second failure"), 0);
    // The first and third files are gone and the second remains, matching the notes that arrived.
    EXPECT_FALSE(doz::support::TempFolder::exists(folder + "/" + names[0]));
    EXPECT_TRUE(doz::support::TempFolder::exists(folder + "/" + names[1])) << "kept for the next try";
    EXPECT_FALSE(doz::support::TempFolder::exists(folder + "/" + names[2]));

    // The next sign-in sends what is left, once the link takes it.
    online.bed().helper().refuseSends(nullptr);
    // Drops the link and signs in again, which sets off the second try within the same run.
    ASSERT_TRUE(signInAgain());
    ASSERT_TRUE(online.framesUntil([&] { return notes("second failure") == 1; }, 0.0f));
    // Only the log that was left is sent this time.
    EXPECT_EQ(log.count("DEBG Sent: 1"), 1);
    EXPECT_FALSE(doz::support::TempFolder::exists(folder + "/" + names[1]));
    EXPECT_EQ(notes("first failure"), 1) << "nothing is sent twice";
}

// Three files lie in the folder, but only the two ending in .exc.log are sent and deleted. The
// ordinary log stays where it is.
TEST_F(BrisoraTest, ExceptionLogsOfEarlierRunsAreSentOnceSignedInAndDeletedWhenSent) {
    auto& log = online.bed().log();
    const std::string folder = online.bed().local() + "/logs";
    doz::support::TempFolder::makeFolder(folder);
    doz::support::TempFolder::writeFile(folder + "/20260101_101010.exc.log", "ERRO: first failure\n");
    doz::support::TempFolder::writeFile(folder + "/20260102_101010.exc.log", "ERRO: second failure\n");
    doz::support::TempFolder::writeFile(folder + "/20260102_101010.log", "INFO: an ordinary log\n");
    game->startPlatformConnection();
    ASSERT_FALSE(online.platformFrame(1).empty());
    ASSERT_TRUE(online.platform().sendFrame(OnlineTestBed::authenticationResponse(testsupport::ADA, "plexa-501", "9")));
    // The summary is logged on the game's side, so the arrival of the notes is awaited separately
    // below.
    ASSERT_TRUE(online.framesUntil([&] { return log.count("DEBG Sent: 2") == 1; }, 0.0f));
    int32_t notes = 0;
    ASSERT_TRUE(online.framesUntil([&] {
        // The condition runs many times and each pass scans all the frames, so without this reset
        // earlier passes would be counted again.
        notes = 0;
        for (const std::string& frame : online.platform().received()) {
            if (frame.find(R"("code":29)") != std::string::npos && frame.find(R"("exception")") != std::string::npos) ++notes;
        }
        return notes == 2;
    }, 0.0f));
    EXPECT_EQ(log.count("INFO Deleting exception log: "), 2);
    EXPECT_FALSE(doz::support::TempFolder::exists(folder + "/20260101_101010.exc.log"));
    EXPECT_FALSE(doz::support::TempFolder::exists(folder + "/20260102_101010.exc.log"));
    EXPECT_TRUE(doz::support::TempFolder::exists(folder + "/20260102_101010.log"));

    // Signed in again in the same run: nothing more is looked for or sent.
    ASSERT_TRUE(signInAgain());
    online.bed().frame(0.0f);
    // Still the one summary of the first sign-in.
    EXPECT_EQ(log.count("Sent: "), 1);
    // Not even an empty search is reported, so the folder was not looked through again.
    EXPECT_EQ(log.count("Nothing to send"), 0);
}

// What stands among the exception logs but is no small regular file (a pipe no one writes to, a
// file larger than a log may be) is neither waited on nor sent: it is kept aside under a name that
// is no log's, and the logs beside it go out.
TEST_F(BrisoraTest, AnExceptionLogThatIsNoSmallRegularFileIsKeptAsideUnsentAndTheOthersGoOut) {
    auto& log = online.bed().log();
    const std::string folder = online.bed().local() + "/logs";
    doz::support::TempFolder::makeFolder(folder);
    doz::support::TempFolder::writeFile(folder + "/20260101_101010.exc.log", "ERRO: first failure\n");
    // Opening a pipe for reading normally blocks until someone opens it for writing. Nobody does
    // here, so code that simply read the file would hang at this point.
    ASSERT_EQ(::mkfifo((folder + "/20260102_101010.exc.log").c_str(), 0600), 0);
    // One byte over the limit, the smallest size that must be refused. The file is sparse, so its
    // content need not be written out.
    doz::support::TempFolder::writeSparseFile(folder + "/20260103_101010.exc.log",
                                              nubo::core::logger::FileLogger::MAX_EXCEPTION_FILE_BYTES + 1);
    game->startPlatformConnection();
    ASSERT_FALSE(online.platformFrame(1).empty());
    ASSERT_TRUE(online.platform().sendFrame(OnlineTestBed::authenticationResponse(testsupport::ADA, "plexa-501", "9")));
    // Only the ordinary file among the three counts as sent.
    ASSERT_TRUE(online.framesUntil([&] { return log.count("DEBG Sent: 1") == 1; }, 0.0f));
    // The message gives the reason and the new name. That name no longer ends in .exc.log, the
    // ending by which these logs are told from others.
    EXPECT_TRUE(log.contains("ERRO Exception log " + folder + "/20260102_101010.exc.log is a pipe; kept as " + folder +
                             "/20260102_101010.exc.log.corrupt, not sent"));
    EXPECT_TRUE(log.contains("ERRO Exception log " + folder + "/20260103_101010.exc.log is larger than 1 MiB; kept as " +
                             folder + "/20260103_101010.exc.log.corrupt, not sent"));
    // It is still a pipe, so it was renamed and not read or copied.
    EXPECT_TRUE(std::filesystem::is_fifo(folder + "/20260102_101010.exc.log.corrupt"));
    // The size is unchanged, so nothing was cut off when the file was set aside.
    EXPECT_EQ(std::filesystem::file_size(folder + "/20260103_101010.exc.log.corrupt"),
              nubo::core::logger::FileLogger::MAX_EXCEPTION_FILE_BYTES + 1);
    EXPECT_FALSE(doz::support::TempFolder::exists(folder + "/20260101_101010.exc.log")) << "sent and deleted";
}

// The count of channel starts is followed through the whole test: 1 after two requested restarts,
// 2 after the start by hand, 3 after the restart that the error asked for.
TEST_F(BrisoraTest, RestartsNeverStackAndAnErrorsRestartComesEvenWhenTheChannelSignedInMeanwhile) {
    auto& log = online.bed().log();
    // The sign-in of a channel just opened: frames without frame time while the network works,
    // and the half second the sign-in waits before it is sent.
    const auto nextSignIn = [&](size_t count, int32_t delayedRequests) {
        // Waits for a request newer than the given count, then passes 2 x 0.25 s for the sign-in's
        // delay. Callers read both counts before the channel opens, or an earlier sign-in would
        // satisfy the wait.
        if (!online.framesUntil([&] { return log.count("Post delayed create authentication request") > delayedRequests; }, 0.0f)) {
            return false;
        }
        frames(2, 0.25f);
        return online.framesUntil([&] { return online.platform().received().size() > count; }, 0.0f);
    };
    const auto delayed = [&] { return log.count("Post delayed create authentication request"); };
    game->resetPlatformConnection(Brisora::RESTART_DELAY);
    online.bed().frame(1.0f);
    // Asked for one second after the first. Had the older restart stayed pending, the frames that
    // follow would have started the channel twice.
    game->resetPlatformConnection(Brisora::RESTART_DELAY);
    frames(4, 1.0f);
    EXPECT_EQ(log.count("DEBG Starting platform connection"), 1) << "the newer restart replaced the older";

    // The sign-in is refused: the error closes the channel and restarts it 3 s later.
    ASSERT_TRUE(nextSignIn(online.platform().received().size(), 0));
    // The last argument makes this answer a refusal. The other calls leave it out and sign in.
    ASSERT_TRUE(online.platform().sendFrame(OnlineTestBed::authenticationResponse(testsupport::ADA, "plexa-501", "9", 1)));
    // These frames carry no time, so the channel closes because of the error itself and the delay
    // of the restart has not begun to run down.
    ASSERT_TRUE(online.framesUntil([&] { return PlatformConnectionManager::getInstance().getConnectionState() == nullptr; }, 0.0f))
        << "closed at once";

    // Meanwhile the channel is opened again and signs in; the pending restart still comes.
    int32_t requests = delayed();
    // A start by hand, which must not cancel the pending restart.
    game->startPlatformConnection();
    ASSERT_TRUE(nextSignIn(online.platform().received().size(), requests));
    ASSERT_TRUE(online.platform().sendFrame(OnlineTestBed::authenticationResponse(testsupport::ADA, "plexa-501", "9")));
    // Signed in, as the channel's manager and then the application (which once dropped the
    // pending restart here) tell.
    ASSERT_TRUE(online.framesUntil([&] { return log.count("INFO State: Authenticated") == 2; }, 0.0f));
    ASSERT_EQ(log.count("DEBG Starting platform connection"), 2);
    // The sign-in took 0.5 s of frame time, so these two seconds bring it to 2.5 s since the
    // error, still short of 3 s.
    frames(2, 1.0f);
    EXPECT_EQ(log.count("DEBG Starting platform connection"), 2) << "not before the 3 s";
    // Both counts are read before the restart falls due, so that only the restarted channel's
    // sign-in can meet them.
    const size_t signIns = online.platform().received().size();
    requests = delayed();
    // At 4.5 s since the error the restart has come.
    frames(2, 1.0f);
    EXPECT_EQ(log.count("DEBG Starting platform connection"), 3);
    EXPECT_TRUE(nextSignIn(signIns, requests)) << "the restarted channel signs in again";
    // Four more seconds would bring out another restart that had been left pending.
    frames(4, 1.0f);
    EXPECT_EQ(log.count("DEBG Starting platform connection"), 3) << "once";
}

TEST_F(BrisoraTest, AJoinAnswerWithoutAnEndpointOfTheConfiguredKindStartsNoChannelAndTriesAgainLater) {
    auto& log = online.bed().log();
    // One answer is reused and changed step by step, so that each refusal has a single cause:
    // first the kind of endpoint, then the title.
    nubo::core::general::JoinGameResponse response;
    response.gameConfigId = Zindo::getGameConfigId();
    response.host = "127.0.0.1";
    // Exactly one endpoint, of a kind other than the configured one, so there is nothing to fall
    // back on.
    response.ports.emplace(1);
    response.ports->at(0).type = nubo::core::common::ConnType::WebSocket;
    response.ports->at(0).port = 4000;
    game->handlePlatformGeneralResponse(response);
    EXPECT_EQ(log.count("ERRO JoinGame. No TCP endpoint. Aborting!"), 1);
    EXPECT_EQ(game->getZindoConnection(), nullptr);
    // Four seconds cover the delay of the restart that lets the platform be asked again.
    frames(4, 1.0f);
    EXPECT_EQ(log.count("DEBG Starting platform connection"), 1) << "not left without a game server";

    response.gameConfigId = "ANOTHER-TITLE";
    // The endpoint now fits, so only the foreign title can be the reason that no channel is made.
    response.ports->at(0).type = Settings::connectionType;
    game->handlePlatformGeneralResponse(response);
    EXPECT_EQ(game->getZindoConnection(), nullptr) << "another title's answer is dropped";
    // With title and endpoint both fitting, the same answer creates the channel.
    response.gameConfigId = Zindo::getGameConfigId();
    game->handlePlatformGeneralResponse(response);
    ASSERT_NE(game->getZindoConnection(), nullptr);
    // The port comes from the answer, which shows that its endpoint has become the default one.
    EXPECT_EQ(Zindo::getDefaultZindoEndpoint().port, 4000);
}

// Once an update is required, that state outranks everything else: the rest of the version file is
// not evaluated, and neither resuming nor a requested restart opens a channel.
TEST_F(BrisoraTest, ARequiredUpdateClosesTheConnectionsAndNothingReconnectsAfterwards) {
    // The host's version check offers its store page as the update's address.
    online.bed().helper().storePage = Settings::getBuildSettings().appStoreUrlLite;
    // The file holds a notification as well as the versions, so the test can show that the notice
    // is skipped.
    online.backoffice().route("/zindo/sos.php", [](const doz::support::LoopbackHttpServer::Request&) {
        return OnlineTestBed::jsonReply(R"({"notification":"Maintenance tonight","app-versions":[)"
                                        R"({"platform":"LINUX","varsions":[{"version":"0.9","required":true},{"version":"9.0","required":true}]}]})");
    });
    Settings::BuildSettings build = Settings::getBuildSettings();
    // The server's port is known only at run time, so the host for the version file is put
    // together here.
    build.secondaryWebHost = "127.0.0.1:" + std::to_string(online.backoffice().port());
    Settings::setBuildSettings(build);
    // Loaded after the build settings have changed, so the settings in use take up the new host.
    Settings::load();
    auto& log = online.bed().log();
    // Signed in first, so there is a platform channel for the required update to close.
    ASSERT_TRUE(online.signIn(testsupport::ADA));

    game->retrieveSosData();
    // A second call while the first is under way does not fetch the file again, as the request
    // count below shows.
    game->retrieveSosData();
    ASSERT_TRUE(online.framesUntil([&] { return game->isUpdateRequired(); }, 0.0f));
    EXPECT_EQ(online.backoffice().requests().size(), 2u) << "the guest account and one version file";
    // Of the versions 0.9 and 9.0 the higher is reported, written out with four parts.
    EXPECT_EQ(log.count("INFO UpdateRequired: 9.0.0.0"), 1);
    EXPECT_EQ(game->getPendingUpdateUri(), Settings::getBuildSettings().appStoreUrlLite);
    EXPECT_EQ(PlatformConnectionManager::getInstance().getConnectionState(), nullptr) << "the platform channel closed";
    EXPECT_EQ(log.count("Notification: "), 0) << "nothing else is evaluated";

    game->pause();
    // Resuming would be a reason to connect again. Here it only warns.
    game->resume();
    EXPECT_EQ(log.count("WARN Update required"), 1);
    // The delay of 0.2 s is well past after two frames of one second, so a restart that had been
    // accepted would have been logged.
    game->resetPlatformConnection(0.2f);
    frames(2, 1.0f);
    EXPECT_EQ(log.count("DEBG Starting platform connection"), 0);
}

// "1.x" is no version number, so the whole file is refused with a warning and not taken over in
// part.
TEST_F(BrisoraTest, AnUnreadableVersionFileKeepsThePreviousOne) {
    online.backoffice().route("/zindo/sos.php", [](const doz::support::LoopbackHttpServer::Request&) {
        return OnlineTestBed::jsonReply(R"({"app-versions":[{"platform":"Linux","varsions":[{"version":"1.x"}]}]})");
    });
    Settings::BuildSettings build = Settings::getBuildSettings();
    build.secondaryWebHost = "127.0.0.1:" + std::to_string(online.backoffice().port());
    Settings::setBuildSettings(build);
    // Needed after the build settings change, as in the test for the required update.
    Settings::load();
    auto& log = online.bed().log();
    game->retrieveSosData();
    // The warning marks the point where the file has arrived and been refused. Before it, a
    // missing result would prove nothing.
    ASSERT_TRUE(online.framesUntil([&] { return log.count("WARN Exception: ") == 1; }, 0.0f));
    online.bed().frame(0.0f);
    // No file had been read before, so keeping the previous state means that there is still none.
    EXPECT_EQ(game->getSosData(), nullptr);
    EXPECT_FALSE(game->isUpdateRequired());
}

}  // namespace
}  // namespace brisora
