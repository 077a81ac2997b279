/*
 * Plays the servers a game program talks to over loopback, from sign-in to the payout of a
 * refereed match. Arriving frames set a flag through wake(); the thread in run() then answers the
 * frames it has not handled yet and lets the referee of a match serve its seats. The web routes
 * answer outside that loop. Counters, balance, match flags and transcript are shared with the test
 * under one mutex, while the frame indexes and the referee belong to the serving thread until it
 * is joined. note() and balance() take the mutex themselves, so call them without holding it.
 */
#include "brisora/support/LoopbackPlatform.h"

#include <algorithm>
#include <utility>

#include "brisora/global/Zindo.h"
#include "brisora/training/ZindoGame.h"
#include "doz/utils/Enums.h"
#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
#include "nubo/core/common/LevelInfo.h"
#include "nubo/core/common/NuboInfo.h"
#include "nubo/zindo/common/GameConfig.h"
#include "nubo/zindo/common/GameData.h"
#include "nubo/zindo/common/Level.h"
#include "nubo/zindo/enums/ZindoVariation.h"

namespace brisora::testsupport {

namespace {

using doz::support::LoopbackHttpServer;
using nubo::zindo::enums::ZindoVariation;

// Levels 1 to 3 (0 is no level).
constexpr int32_t kLevels = 3;
constexpr int64_t kMatchId = 9001;
constexpr int64_t kRegistrationId = 77;
// Handed to the referee and repeated in the join message of startMatch(), so the session the
// program is told of is the one the referee was made with.
constexpr const char* kGameSessionId = "GS-WINDOW";

// Platform categories and codes.
constexpr int32_t kGeneral = 1;
constexpr int32_t kMatch = 2;
constexpr int32_t kAuthenticate = 1;
constexpr int32_t kJoinGame = 4;
constexpr int32_t kPlayerLevel = 12;
constexpr int32_t kPing = 28;
// These four are values of a match message's "request" field, not of "code": the match answers all
// go out with code 1. That is why kAvailableMatches and kAuthenticate can share the value 1.
constexpr int32_t kAvailableMatches = 1;
constexpr int32_t kRegister = 2;
constexpr int32_t kUnregister = 3;
constexpr int32_t kJoinMatch = 4;

// The platform's notification of the player's new balance.
std::string balanceNotification(int64_t balance) {
    return R"({"category":0,"code":16,"status":0,"virtBalance":)" + std::to_string(balance) + "}";
}

std::string gameConfigId() {
    return nubo::core::common::NuboInfo::getGameConfigId(nubo::core::common::NuboInfo::GameTitle::ZINDO);
}

LoopbackHttpServer::Response jsonAnswer(std::string body) {
    LoopbackHttpServer::Response response;
    response.headers = {{"Content-Type", "application/json"}};
    response.body = std::move(body);
    return response;
}

// The lobby's levels: every level open to anyone (no chips or games asked for).
std::string levelsJson() {
    // The comma goes in front of each entry but the first, which gives [level 1,level 2,level 3].
    // Each level has a single bet, id 1 with value 100, and a multipliers field that is present
    // but empty.
    std::string json = "[";
    for (int32_t id = 1; id <= kLevels; ++id) {
        nubo::zindo::common::Level level;
        level.id = id;
        level.bets.emplace();
        level.bets->emplace_back();
        level.bets->back().id = 1;
        level.bets->back().value = 100;
        level.multipliers.emplace();
        json += (id > 1 ? "," : "") + level.toJson();
    }
    return json + "]";
}

// Uses the same ids 1 to kLevels as levelsJson(), so the levels the platform server reports are
// those the game data describes.
std::string levelInfosJson() {
    std::string json = "[";
    for (int32_t id = 1; id <= kLevels; ++id) {
        nubo::core::common::LevelInfo info;
        info.number = id;
        info.name = "Level " + std::to_string(id);
        json += (id > 1 ? "," : "") + info.toJson();
    }
    return json + "]";
}

}  // namespace

// The parameter hides the member of the same name and is moved from first, so the balance and the
// route below read this->options. The certificate comes from the authority and is used by all
// three servers, so the class has to declare authority, certificate and servers in that order.
LoopbackPlatform::LoopbackPlatform(Options options)
    : options(std::move(options)),
      certificate(authority.issueServerCertificate({"127.0.0.1"})),
      platform(certificate),
      game(certificate),
      web(doz::support::TestCertificateAuthority::serverContext(certificate)),
      currentBalance(this->options.balance) {
    // writeDeployment() names this file as the extra authority, so it has to exist before a
    // deployment is handed out.
    authority.writeCertificate(folder / "authority.pem");
    platform.setEcho(false);
    game.setEcho(false);
    // The rules are read once here, before the serving thread uses them.
    global::Zindo::getEmbeddedGameData();
    web.route("/Plexa.WebServices/Services/SocialIntegration.svc/UserProfile", [this](const LoopbackHttpServer::Request&) {
        {
            // The lock covers the count alone and is released before note(), which takes the same
            // non-recursive mutex and would deadlock otherwise.
            std::lock_guard guard(lock);
            ++guestCount;
        }
        note("web: a guest account");
        return jsonAnswer(R"({"ID":"g1","PlexaToken":"guest-plexa-token","PlatformUserId":)" + std::to_string(this->options.playerId) +
                          R"(,"GameSessionTimeout":30,"IsPlatformUser":false,"ProviderId":9})");
    });
    web.route("/zindo/sos.php", [](const LoopbackHttpServer::Request&) {
        return jsonAnswer(R"({"notification":"","app-versions":[]})");
    });
    web.route("/zindo/video_rewards_per_level.php",
              [](const LoopbackHttpServer::Request&) { return jsonAnswer("10,20,30,40,50,60,70,80,90"); });
    // Both listeners are set before the thread starts. A wake() that comes in between loses
    // nothing, because run() makes one serving pass before its first wait.
    platform.setFrameListener([this] { wake(); });
    game.setFrameListener([this] { wake(); });
    // Started last, so that the thread finds the routes, the listeners and the members it uses
    // ready.
    server = std::thread([this] { run(); });
}

// The serving thread is stopped and joined first; after that the referee and the servers can be
// touched here without racing it. The listeners capture this, so they are removed before the
// members they reach go away.
LoopbackPlatform::~LoopbackPlatform() {
    {
        // Set under the lock so that the change cannot fall between the thread's check of the wait
        // condition and its going to sleep, where the notification would be missed.
        std::lock_guard guard(lock);
        stopping = true;
    }
    woken.notify_all();
    server.join();
    if (referee) {
        for (size_t seat = 0; seat < 2; ++seat) referee->server(seat).setFrameListener(nullptr);
    }
    platform.setFrameListener(nullptr);
    game.setFrameListener(nullptr);
    platform.stop();
    game.stop();
    web.stop();
}

// The ports are read from the running servers, so the file fits this object only. The web,
// secondary web and back office hosts are all the one HTTPS server. The authority's certificate is
// not copied: the file gives the path the constructor wrote it to.
void LoopbackPlatform::writeDeployment(const std::string& path) const {
    const std::string web = "127.0.0.1:" + std::to_string(this->web.port());
    doz::support::TempFolder::writeFile(path, "# The test's loopback servers.\n"
                                              "platform.host = 127.0.0.1\n"
                                              "platform.port.tcp-tls = " + std::to_string(platform.port()) + "\n"
                                              "web.host = " + web + "\nweb.secondary.host = " + web + "\n"
                                              "backoffice.host = " + web + "\n"
                                              "trust.extra-authority = " + (folder / "authority.pem") + "\n");
}

// This getter and the ones below lock because the test reads the values while the serving thread
// or a web route may be changing them.
int32_t LoopbackPlatform::guestAccounts() const {
    std::lock_guard guard(lock);
    return guestCount;
}

int32_t LoopbackPlatform::signIns() const {
    std::lock_guard guard(lock);
    return signInCount;
}

int64_t LoopbackPlatform::balance() const {
    std::lock_guard guard(lock);
    return currentBalance;
}

bool LoopbackPlatform::matched() const {
    std::lock_guard guard(lock);
    return matchMade;
}

bool LoopbackPlatform::matchFinished() const {
    std::lock_guard guard(lock);
    return matchOver;
}

std::string LoopbackPlatform::transcript() const {
    std::lock_guard guard(lock);
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

void LoopbackPlatform::note(const std::string& line) {
    std::lock_guard guard(lock);
    // Long frames, such as the whole game data, are cut to keep failure messages readable: a line
    // of 450 characters is kept as its first 300 plus "...".
    lines.push_back(line.size() > 300 ? line.substr(0, 300) + "..." : line);
}

// The flag, not the notification, carries the news: when the thread is busy serving, nobody is
// waiting to be notified, and the flag makes its next wait return at once.
void LoopbackPlatform::wake() {
    {
        std::lock_guard guard(lock);
        signalled = true;
    }
    woken.notify_all();
}

void LoopbackPlatform::run() {
    std::unique_lock guard(lock);
    while (!stopping) {
        // Cleared before serving, not after. A frame that arrives during serveOnce() sets it again
        // and brings another pass; clearing it afterwards would wipe out that signal and leave the
        // frame unanswered until the next one.
        signalled = false;
        // Serving runs unlocked because the answers go through note(), which locks, and because
        // the test's getters should not wait for a whole pass.
        guard.unlock();
        serveOnce();
        guard.lock();
        woken.wait(guard, [this] { return stopping || signalled; });
    }
}

void LoopbackPlatform::serveOnce() {
    // The index outlives the call and counts the frames already answered: with 5 received and 3
    // handled, this pass answers indexes 3 and 4. Frames that arrive after this copy was taken are
    // left to the next pass.
    const std::vector<std::string> platformFrames = platform.received();
    while (platformHandled < platformFrames.size()) answerPlatform(platformFrames[platformHandled++]);
    const std::vector<std::string> gameFrames = game.received();
    while (gameHandled < gameFrames.size()) answerGame(gameFrames[gameHandled++]);
    // Null until a registration arrives. startMatch() creates it on this same thread, so the
    // pointer needs no lock.
    if (referee) {
        referee->serve();
        // The pot is paid when no seat is to move and the game is finished. finishMatch() sets the
        // flag tested last, so later passes do not pay again.
        if (referee->currentSeat() < 0 && referee->game().isFinished() && !matchFinished()) finishMatch();
    }
}

// `fields` is ready JSON without a leading comma, which is added here only when there are fields.
// Category 1, code 28 and "ts":5 give category, code, status 0, the game config id and then
// "ts":5.
std::string LoopbackPlatform::platformAnswer(int32_t category, int32_t code, const std::string& fields) const {
    return R"({"category":)" + std::to_string(category) + R"(,"code":)" + std::to_string(code) +
           R"(,"status":0,"gameConfigId":")" + gameConfigId() + "\"" + (fields.empty() ? "" : "," + fields) + "}";
}

void LoopbackPlatform::sendPlatform(const std::string& json) {
    // Noted before sending, so the transcript shows the answer ahead of whatever the program sends
    // back because of it.
    note("platform <- " + json);
    platform.sendFrame(json);
}

void LoopbackPlatform::sendGame(const std::string& json) {
    note("game <- " + json);
    game.sendFrame(json);
}

// Answers one frame by category, then by code or request. A frame that yields no message, or has
// another category, stays in the transcript without an answer. Missing numbers read as -1, which
// matches none of the named cases.
void LoopbackPlatform::answerPlatform(const std::string& frame) {
    note("platform -> " + frame);
    const auto message = doz::utils::JsonReader().parse(frame);
    if (!message) return;
    const int32_t category = message->getInt("category", -1);
    const int32_t code = message->getInt("code", -1);
    const std::string player = std::to_string(options.playerId);
    if (category == kGeneral) {
        switch (code) {
            case kAuthenticate: {
                {
                    std::lock_guard guard(lock);
                    ++signInCount;
                }
                // Written out in full because this answer carries no gameConfigId. For player 501
                // the session is "session-501"; startMatch() gives the referee the same string, so
                // the two have to change together.
                sendPlatform(R"({"category":1,"code":1,"status":0,"sessionId":"session-)" + player +
                             R"(","plexaToken":"plexa-)" + player + R"(","name":"Player )" + player + R"(","nickName":"p)" +
                             player + R"(","provider":"9","playerId":)" + player + "}");
                return;
            }
            case kJoinGame:
                // This is the application's game server, used outside matches. A match gets a port
                // of its own from the referee.
                sendPlatform(platformAnswer(kGeneral, kJoinGame,
                                            R"("host":"127.0.0.1","ports":[{"port":)" + std::to_string(game.port()) + R"(,"type":1}])"));
                return;
            case kPlayerLevel:
                // The 3 unlocked levels are a literal that goes with kLevels; change both
                // together.
                sendPlatform(platformAnswer(kGeneral, kPlayerLevel,
                                            R"("n_games":4,"n_level_games_paid":1,"n_levels_unlocked":3,"levels":)" + levelInfosJson()));
                return;
            case kPing:
                // Sends the caller's timestamp back unchanged, or 0 if it gave none.
                sendPlatform(platformAnswer(kGeneral, kPing, R"("ts":)" + std::to_string(message->getLong("ts", 0))));
                return;
            default:
                // The player's rank, buddies, requests, unfinished games, who is online: none.
                sendPlatform(platformAnswer(kGeneral, code));
                return;
        }
    }
    if (category == kMatch) {
        const int32_t request = message->getInt("request", -1);
        // Repeated at the front of the answers below, since they share one code and differ by
        // request.
        const std::string head = R"("request":)" + std::to_string(request);
        switch (request) {
            case kAvailableMatches: {
                std::string configs;
                // Builds one two-player match per level with ids 11, 12 and 13 for levels 1 to 3.
                // The id the program picks comes back in its registration as matchConfigId.
                for (int32_t level = 1; level <= kLevels; ++level) {
                    configs += (level > 1 ? "," : "") + std::string(R"({"id":")") + std::to_string(10 + level) +
                               R"(","name":"Duel","leid":)" + std::to_string(level) + R"(,"entryFee":)" +
                               std::to_string(options.entryFee) +
                               R"(,"minPlayers":2,"maxPlayers":2,"entryFeeFrom":0,"entryFeeTo":0,"aNudgeTimeoutSecs":0,)"
                               R"("aTurnTimeoutSecs":0,"aMatchAutoCancelTimeoutSecs":86400,"configData":{"GameModId":")" +
                               std::to_string(doz::utils::enumId(ZindoVariation::American)) + R"(","Stakes":"low"}})";
                }
                sendPlatform(platformAnswer(kMatch, 1, head + R"(,"matchConfigs":[)" + configs + "]"));
                return;
            }
            case kRegister:
                startMatch(message->getInt("matchConfigId", -1));
                return;
            case kUnregister:
                sendPlatform(platformAnswer(kMatch, 1, head + R"(,"registrationId":)" + std::to_string(kRegistrationId)));
                return;
            default:
                // The play-and-wait games and requests: none.
                sendPlatform(platformAnswer(kMatch, 1, head));
                return;
        }
    }
}

// Makes the referee first and only then tells the program about the match, in three messages: the
// registration, the join with the game server's address, and the balance after the fee.
void LoopbackPlatform::startMatch(int32_t matchConfigId) {
    std::shared_ptr<const nubo::zindo::common::GameConfig> config;
    if (const auto data = global::Zindo::getEmbeddedGameData()) {
        for (const auto& candidate : data->gameConfigs.value_or(std::vector<nubo::zindo::common::GameConfig>{})) {
            // The loop does not stop at a hit, so the last American rule set wins, and config
            // stays null if there is none. The entry is copied because the list it comes from is a
            // temporary that ends with the loop.
            if (candidate.variation == ZindoVariation::American) config = std::make_shared<nubo::zindo::common::GameConfig>(candidate);
        }
    }
    const std::string player = std::to_string(options.playerId);
    referee = std::make_unique<ScriptedGameServer>(
        certificate, kGameSessionId, config,
        std::vector<ScriptedGameServer::Seat>{{options.playerId, "Player " + player}, {options.opponentId, options.opponentName}},
        "session-" + player);
    referee->setEntryFee(options.entryFee);
    // Seat 0 belongs to the program under test, seat 1 is played by the referee. The listener is
    // in place before the join message gives out the port, so the program's first frame already
    // wakes the thread.
    referee->server(0).setFrameListener([this] { wake(); });
    referee->playSeat(1);
    const std::string ids = R"("matchId":)" + std::to_string(kMatchId) + R"(,"registrationId":)" + std::to_string(kRegistrationId) +
                            R"(,"matchConfigId":)" + std::to_string(matchConfigId);
    sendPlatform(platformAnswer(kMatch, 1, R"("request":2,)" + ids + R"(,"matchMakingMode":0)"));
    // The opponent is found at once: the fee is taken, and the game server named.
    int64_t balance = 0;
    {
        // The new balance is copied out under the lock and sent after its release, because
        // sendPlatform() locks too. With the defaults, 1500 - 100 leaves 1400.
        std::lock_guard guard(lock);
        matchMade = true;
        currentBalance -= options.entryFee;
        balance = currentBalance;
    }
    sendPlatform(platformAnswer(kMatch, 1, R"("request":)" + std::to_string(kJoinMatch) + "," + ids + R"(,"gameSessionId":")" + kGameSessionId +
                                               R"(","entryFee":)" + std::to_string(options.entryFee) +
                                               R"(,"host":"127.0.0.1","ports":[{"port":)" + std::to_string(referee->port(0)) +
                                               R"(,"type":1}])"));
    sendPlatform(balanceNotification(balance));
}

void LoopbackPlatform::finishMatch() {
    // The pot goes to the first, shared when they tie (as the referee tells the seats).
    const auto lines = referee->game().getPlayerScores();
    // Counts who shares the pot. At a fee of 100 the pot is 200: a sole winner goes from 1400 to
    // 1600, and with two tied at rank 1 each gets 100, which brings the player back to 1500. The
    // division is reached only for a line of rank 1, so the divisor is at least 1 there.
    const auto winners = std::count_if(lines.begin(), lines.end(), [](const auto& line) { return line.rank == 1; });
    int64_t balance = 0;
    {
        std::lock_guard guard(lock);
        // Set in the same locked block as the payout, so a test that sees matchFinished() return
        // true also reads the final balance. The notification goes out after that and may still be
        // on its way.
        matchOver = true;
        for (const auto& line : lines) {
            if (line.clid == options.playerId && line.rank == 1) currentBalance += int64_t{options.entryFee} * 2 / winners;
        }
        balance = currentBalance;
    }
    sendPlatform(balanceNotification(balance));
}

// Picks the answer by request; request 255 is divided further by code. Anything else is noted and
// left unanswered.
void LoopbackPlatform::answerGame(const std::string& frame) {
    note("game -> " + frame);
    const auto message = doz::utils::JsonReader().parse(frame);
    if (!message) return;
    const int32_t request = message->getInt("request", -1);
    const int32_t code = message->getInt("code", -1);
    if (request == 0) {
        sendGame(R"({"request":0,"status":0})");
    } else if (request == 1) {
        sendGame(gameDataAnswer());
    } else if (request == 255 && code == 6) {
        sendGame(R"({"request":255,"status":0,"code":6,"leaderboards":[{"name":"Weekly","index":1}]})");
    } else if (request == 255 && code == 8) {
        sendGame(R"({"request":255,"status":0,"code":8,"ts":)" + std::to_string(message->getLong("ts", 0)) + "}");
    } else if (request == 16) {
        // Reads the balance at the time of the request, so it includes a fee or pot already
        // booked.
        sendGame(R"({"request":16,"status":0,"credits":)" + std::to_string(balance()) + "}");
    }
}

std::string LoopbackPlatform::gameDataAnswer() const {
    // The packaged rules with the player and the lobby's levels.
    std::string rules = doz::support::TempFolder::readFile(GameTestBed::assetsFolder() + "/data/gamedata.json");
    const std::string player = std::to_string(options.playerId);
    // The searches need the file's exact spelling, with one space after the colon; the lengths 13
    // and 12 are those of the searched texts. If a text is absent, find() returns npos and
    // replace() throws std::out_of_range, so a reformatted data file shows up here.
    rules.replace(rules.find(R"("playerId": 0)"), 13, R"("playerId": )" + player + R"(, "userName": "Player )" + player + "\"");
    rules.replace(rules.find(R"("levels": [])"), 12, R"("levels": )" + levelsJson());
    // Drops everything up to the file's first brace and puts an opening with request and status in
    // its place, so the rules' own fields become fields of the answer.
    return R"({"request":1,"status":0,)" + rules.substr(rules.find('{') + 1);
}

}  // namespace brisora::testsupport
