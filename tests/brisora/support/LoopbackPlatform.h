#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "brisora/support/GameTestBed.h"
#include "brisora/support/ScriptedGameServer.h"
#include "support/LoopbackFrameServer.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempFolder.h"
#include "support/TestCertificateAuthority.h"

namespace brisora::testsupport {

/// The game's servers on loopback for a game program in another process, answering by
/// themselves on a thread of their own: the platform server (sign-in, the game server's address,
/// the player's levels, the lobby's head-to-head matches and the matching, balance changes), the
/// application's game server (announce, the game data with three levels, the leaderboards, the
/// balance), the back office and web files on one HTTPS server (guest accounts, the version
/// file, the rewards table), and the game server of a match, refereed by the game's own rules
/// (ScriptedGameServer) with a computer opponent in the second seat. Everything speaks TLS with
/// certificates of an authority made for the test, which the game trusts only through the
/// deployment file this bed writes.
///
/// Each level (1 to 3) offers one American head-to-head match of `entryFee` chips; the winner
/// takes both fees. The platform tells the player's balance when the match starts (the fee
/// taken) and when it ends (the pot paid).
class LoopbackPlatform {
public:
    struct Options {
        int64_t playerId = 501;
        int64_t opponentId = 502;
        std::string opponentName = "Robo";
        int64_t balance = 1500;
        int32_t entryFee = 100;
    };

    explicit LoopbackPlatform(Options options);
    LoopbackPlatform() : LoopbackPlatform(Options{}) {}
    ~LoopbackPlatform();
    LoopbackPlatform(const LoopbackPlatform&) = delete;
    LoopbackPlatform& operator=(const LoopbackPlatform&) = delete;

    /// A deployment file naming these servers, with the authority's certificate beside it.
    void writeDeployment(const std::string& path) const;

    /// Guest accounts the back office made.
    int32_t guestAccounts() const;
    /// Sign-ins the platform answered.
    int32_t signIns() const;
    /// The player's balance as the servers keep it.
    int64_t balance() const;
    /// Whether a match was made, started, and finished.
    bool matched() const;
    bool matchFinished() const;
    /// What the servers received and sent, one line each, for failure messages.
    std::string transcript() const;

private:
    void run();
    void wake();
    void serveOnce();
    void answerPlatform(const std::string& frame);
    void answerGame(const std::string& frame);
    void sendPlatform(const std::string& json);
    void sendGame(const std::string& json);
    void note(const std::string& line);
    void startMatch(int32_t matchConfigId);
    void finishMatch();
    std::string gameDataAnswer() const;
    std::string platformAnswer(int32_t category, int32_t code, const std::string& fields = "") const;

    Options options;
    doz::support::TempFolder folder;
    GameTestBed rules;
    doz::support::TestCertificateAuthority authority;
    doz::support::TestCertificate certificate;
    doz::support::LoopbackFrameServer platform;
    doz::support::LoopbackFrameServer game;
    doz::support::LoopbackHttpServer web;
    std::unique_ptr<ScriptedGameServer> referee;

    mutable std::mutex lock;
    std::condition_variable woken;
    bool signalled = false;
    bool stopping = false;
    size_t platformHandled = 0;
    size_t gameHandled = 0;
    int32_t guestCount = 0;
    int32_t signInCount = 0;
    int64_t currentBalance = 0;
    bool matchMade = false;
    bool matchOver = false;
    std::vector<std::string> lines;
    std::thread server;
};

}  // namespace brisora::testsupport
