// The application's answers that start or restore games: unfinished sessions offered again after a
// restart, game results of play-and-wait games, live matches joined from a challenge, play-and-wait
// joins, challenges and friend requests from buddies, and the play-and-wait bookkeeping answers.

#include <algorithm>
#include <charconv>
#include <climits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "brisora/AsyncGameManager.h"
#include "brisora/Brisora.h"
#include "brisora/BuddyManager.h"
#include "brisora/PlatformConnectionManager.h"
#include "brisora/User.h"
#include "brisora/gamecontrollers/OnlineGameController.h"
#include "brisora/gamesettings/BetGameSettings.h"
#include "brisora/gamesettings/H2HGameSettings.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/popups/ChallengePopup.h"
#include "brisora/ui/popups/ConfirmationPopup.h"
#include "brisora/ui/popups/MessagePopup.h"
#include "brisora/ui/screens/MainScreen.h"
#include "doz/utils/Enums.h"
#include "doz/utils/TimeUtils.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/common/Texts.h"
#include "nubo/core/enums/ChallengeAnswer.h"
#include "nubo/core/general/GameResultResponse.h"
#include "nubo/core/general/JoinGameResponse.h"
#include "nubo/core/general/UnfinishedActiveGamesResponse.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/notifications/ExtraRollJokerDataChangedNotification.h"
#include "nubo/core/notifications/FriendRequestReceivedNotification.h"
#include "nubo/core/notifications/H2HChallengeReceivedNotification.h"
#include "nubo/core/notifications/MatchCanceledNotification.h"
#include "nubo/core/notifications/PluginDataChangedNotification.h"
#include "nubo/core/tournament/AsyncCancelRequestResponse.h"
#include "nubo/core/tournament/AsyncHideRequestsResponse.h"
#include "nubo/core/tournament/AsyncJoinGameResponse.h"
#include "nubo/core/tournament/AsyncNudgeClientResponse.h"
#include "nubo/core/tournament/ChallengeAnswerResponse.h"
#include "nubo/core/tournament/MatchJoinResponse.h"
#include "nubo/zindo/common/GameConfig.h"
#include "nubo/zindo/common/GameData.h"
#include "nubo/zindo/enums/ZindoGameMode.h"
#include "nubo/zindo/notifications/GameStartedNotification.h"

namespace brisora {

using gamesettings::Settings;
using global::Zindo;
using nubo::core::logger::Log;

namespace {

// The name is wrapped in a std::string so that callers can join it to their log text with +.
std::string matchesStatusName(nubo::core::enums::Status status) { return std::string(doz::utils::enumName(status)); }

// An absent id counts as foreign, and upper and lower case are treated as equal. The logged flag
// decides whether a mismatch leaves an error line; callers passing false drop such a message
// silently.
bool matchesOwnTitle(const std::optional<std::string>& gameConfigId, bool logged) {
    if (gameConfigId && nubo::core::common::equalsIgnoreCase(*gameConfigId, Zindo::getGameConfigId())) return true;
    if (logged) Log::e("Unknown GameConfigId: " + gameConfigId.value_or("null"));
    return false;
}

// The settings of a head-to-head game of the match configuration and session, with the rules of
// the configuration's variant; null, after an error line of the caller's words, when the match
// configuration or the rules are unknown.
std::shared_ptr<gamesettings::H2HGameSettings> matchesGameSettings(int32_t matchConfigId, int64_t matchId,
                                                                   const std::optional<std::string>& gameSessionId,
                                                                   const std::string& noMatchConfig,
                                                                   const std::string& noGameConfig) {
    // The configuration supplies the variant and the variant supplies the rules, so the two
    // lookups must run in this order.
    const auto matchConfig = Zindo::getH2HConfig(matchConfigId);
    if (!matchConfig) {
        Log::e(noMatchConfig + std::to_string(matchConfigId));
        return nullptr;
    }
    const auto variation = matchConfig->getVariation();
    // A configuration may carry no variant. The rules lookup is then skipped and the error line
    // below says "null" in place of a variant name.
    const auto config = variation ? Zindo::getGameConfig(*variation) : nullptr;
    if (config == nullptr) {
        Log::e(noGameConfig + (variation ? std::string(doz::utils::enumName(*variation)) : std::string("null")));
        return nullptr;
    }
    // Just the fields shared by the joining paths are filled. The caller must still attach the
    // answer that led to the game, and the reconnecting mark is not set here, unlike for restored
    // sessions.
    auto settings = std::make_shared<gamesettings::H2HGameSettings>();
    settings->config = config;
    settings->gameSessionId = gameSessionId;
    settings->matchConfigId = matchConfigId;
    settings->matchId = matchId;
    return settings;
}

// A whole decimal number of the type, the text entirely; none otherwise.
template <typename T>
std::optional<T> matchesDecimal(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    T value{};
    const char* end = text->data() + text->size();
    // The conversion reads digits with an optional minus and takes no leading blank or plus sign.
    // "12a" stops at the letter, so at differs from end and the result is none; "3000000000" read
    // as int32_t reports an out-of-range error and also gives none.
    const auto [at, error] = std::from_chars(text->data(), end, value);
    if (error != std::errc() || at != end) return std::nullopt;
    return value;
}

// The controllers of matches the platform joined: a start that fails is logged.
class MatchesLiveController final : public gamecontrollers::OnlineGameController {
public:
    using OnlineGameController::OnlineGameController;
    void onGameStartError() override { Log::e("GameStartError"); }
};

// Hands the controller's game to the main screen once the server reports it started; a
// play-and-wait game first brings the main screen forward.
class MatchesGameStartedListener final : public gamecontrollers::GameController::NotificationListener {
public:
    // The listener is handed to the very controller it refers to, so it holds that controller
    // weakly. A strong pointer could make the two keep each other alive after the game is dropped
    // from the lists.
    MatchesGameStartedListener(std::weak_ptr<gamecontrollers::OnlineGameController> controller, bool playAndWait)
        : controller(std::move(controller)), playAndWait(playAndWait) {}

    void handle(const std::shared_ptr<gamecontrollers::GameController::Notification>& notification) override {
        if (!notification) return;
        Log::i("Notification: " + std::string(doz::utils::enumName(notification->type)));
        // The choice rests on the notification's class, not on its type field. Other notifications
        // end here after being logged.
        if (!std::dynamic_pointer_cast<nubo::zindo::notifications::GameStartedNotification>(notification)) return;
        const auto game = controller.lock();
        // The controller may already be gone when the notification arrives; there is then no game
        // to hand over.
        if (!game) return;
        // The main screen is activated before the game is handed over, so the game arrives at a
        // screen that has already been brought forward.
        if (playAndWait) Zindo::activateMainScreen();
        Zindo::gameStarted(game);
    }

private:
    std::weak_ptr<gamecontrollers::OnlineGameController> controller;
    bool playAndWait;
};

}  // namespace

// ---- Controllers of joined matches

std::shared_ptr<gamecontrollers::OnlineGameController> Brisora::startMatchController(
    std::shared_ptr<gamesettings::H2HGameSettings> settings, bool playAndWait) {
    // The settings must not be null; both callers return early when matchesGameSettings gives
    // null. They are moved into the controller, which is the place to read them from afterwards.
    auto controller = std::make_shared<MatchesLiveController>(std::move(settings));
    // The listener is attached before start(), so a game-started notification raised while
    // starting is not missed.
    controller->addNotificationListener(std::make_shared<MatchesGameStartedListener>(controller, playAndWait));
    controller->start();
    // This list keeps the controller alive once the caller lets go of the returned pointer; both
    // callers in the match answers ignore it.
    startedControllers.push_back(controller);
    // Finished games are released here, whenever another match starts. startPendingController and
    // the game result answer add to the same list without pruning it, so their finished
    // controllers stay until the next call of this method.
    std::erase_if(startedControllers, [](const auto& held) { return held->isGameFinished(); });
    return controller;
}

// ---- Unfinished games and their restoring

std::shared_ptr<gamesettings::H2HGameSettings> Brisora::getH2HGameSettingsForActiveGame(const ActiveGameSessInfo& info) {
    // The rules come straight from the session's own variant. The match configuration id is copied
    // but not looked up, so an id unknown to Zindo does not stop the restoring at this point.
    const auto variation = info.getVariation();
    const auto config = variation ? Zindo::getGameConfig(*variation) : nullptr;
    if (config == nullptr) {
        Log::e("No GameConfig found for variation: " + (variation ? std::string(doz::utils::enumName(*variation)) : std::string("null")));
        return nullptr;
    }
    // Both ids arrive as text and have different widths: the match id is read as 64 bits, the
    // configuration id as 32. If either is absent, empty, out of range or followed by other
    // characters, the session is refused.
    const auto matchId = matchesDecimal<int64_t>(info.maid);
    const auto matchConfigId = matchesDecimal<int32_t>(info.mcid);
    if (!matchId || !matchConfigId) {
        Log::e("Not a number. MAID: " + info.maid.value_or("null") + ". MCID: " + info.mcid.value_or("null"));
        return nullptr;
    }
    auto settings = std::make_shared<gamesettings::H2HGameSettings>();
    settings->config = config;
    settings->gameSessionId = info.gsid;
    // Marks the game as one being resumed; the settings built for a newly joined match leave this
    // field alone.
    settings->reconnecting = true;
    settings->matchId = *matchId;
    settings->matchConfigId = *matchConfigId;
    return settings;
}

// Turns a session's stored bet and multiplier ids back into the entries of the current game data.
// Each missing piece has its own error line and gives null, which restoreUnfinishedGameSession
// takes as a failed restore.
std::shared_ptr<gamesettings::BetGameSettings> Brisora::getBetGameSettingsForActiveGame(const ActiveGameSessInfo& info) {
    const auto mode = info.getGameMode();
    // An absent mode also compares unequal to Bet, so it is refused here and logged as "null".
    if (mode != nubo::zindo::enums::ZindoGameMode::Bet) {
        Log::e("Invalid game mode: " + (mode ? std::string(doz::utils::enumName(*mode)) : std::string("null")));
        return nullptr;
    }
    if (!info.riskData) {
        Log::e("No risk data!");
        return nullptr;
    }
    const auto variation = info.getVariation();
    const auto config = variation ? Zindo::getGameConfig(*variation) : nullptr;
    if (config == nullptr) {
        Log::e("No GameConfig found for variation: " + (variation ? std::string(doz::utils::enumName(*variation)) : std::string("null")));
        return nullptr;
    }
    const auto data = Zindo::getGameData();
    if (data == nullptr) {
        Log::e("No GameData!");
        return nullptr;
    }
    if (!data->levels) {
        Log::e("No Levels!");
        return nullptr;
    }
    // The first level that holds both the bet and the multiplier wins. If the bet id occurs in
    // levels 1 and 2 but the multiplier id only in level 2, level 1 is skipped and the pair comes
    // from level 2; a pair is never put together from two levels.
    for (const auto& level : *data->levels) {
        const auto* bet = Zindo::getLevelBet(&level, info.riskData->betId);
        const auto* multiplier = Zindo::getLevelMultiplier(&level, info.riskData->mulId);
        if (bet == nullptr || multiplier == nullptr) continue;
        auto settings = std::make_shared<gamesettings::BetGameSettings>();
        settings->config = config;
        settings->bet = *bet;
        settings->multiplier = *multiplier;
        settings->reconnecting = true;
        settings->gameSessionId = info.gsid;
        return settings;
    }
    // Reached when no level holds both ids, which includes an empty list of levels.
    Log::e("Bet and multiplier not found!");
    return nullptr;
}

// Prepares a controller and asks the server to let it rejoin; the game does not start here. True
// means that the request was handed on, not that the join succeeded: startPendingController
// finishes the work when the answer arrives.
bool Brisora::restoreUnfinishedGameSession(const ActiveGameSessInfo& info) {
    using nubo::zindo::enums::ZindoGameMode;
    const auto mode = info.getGameMode();
    const auto variation = info.getVariation();
    if (!mode || !variation) {
        Log::e("Invalid mode/type!");
        return false;
    }
    Log::i("Mode: " + std::string(doz::utils::enumName(*mode)) + ". Variation: " + std::string(doz::utils::enumName(*variation)));
    std::shared_ptr<gamecontrollers::OnlineGameController> controller;
    std::optional<std::string> gameSessionId;
    if (*mode == ZindoGameMode::Bet) {
        auto settings = getBetGameSettingsForActiveGame(info);
        if (!settings) {
            Log::e("GetBetGameSettingsForActiveGame failed!");
            return false;
        }
        // The session id is copied before the settings are moved into the controller, because the
        // pointer is empty after the move and the id is still needed for the join request.
        gameSessionId = settings->gameSessionId;
        controller = std::make_shared<MatchesLiveController>(std::move(settings));
    } else if (*mode == ZindoGameMode::H2H) {
        auto settings = getH2HGameSettingsForActiveGame(info);
        if (!settings) {
            Log::e("GetH2HGameSettingsForActiveGame failed!");
            return false;
        }
        gameSessionId = settings->gameSessionId;
        controller = std::make_shared<MatchesLiveController>(std::move(settings));
    } else {
        // Training is named in the log; other modes that are neither Bet nor H2H are refused
        // without a line of their own. The caller then tries another session.
        if (*mode == ZindoGameMode::Training) Log::e("Unsupported mode: Training");
        return false;
    }
    // The controller is stored before the request goes out, because the answer is matched to it by
    // session id. Without the entry, startPendingController would report that there is no
    // controller and refuse the join.
    pendingControllers.push_back(controller);
    PlatformConnectionManager::getInstance().sendJoinGameRequest(gameSessionId);
    return true;
}

namespace {

// The question whether to go back to unfinished games: accepting restores the last one that can
// be restored; declining remembers every listed session, which is never offered again.
class MatchesResumeGamePopup final : public ui::popups::ConfirmationPopup {
public:
    using Sessions = std::vector<nubo::core::general::UnfinishedActiveGamesResponse::ActiveGameSessInfo>;

    // The popup owns its copies of the sessions and of the earlier declined ids, since it outlives
    // the handler that creates it. The earlier ids are needed because declining saves the whole
    // set anew.
    MatchesResumeGamePopup(std::weak_ptr<Brisora::Alive> game, Sessions sessions, std::set<std::string> declined)
        : ConfirmationPopup(Zindo::getText("UNFINISHED_GAME_NOTIFICATION")),
          game(std::move(game)),
          sessions(std::move(sessions)),
          declined(std::move(declined)) {
        setAcceptButtonText(Zindo::getText("YES"));
        setCancelButtonText(Zindo::getText("NO"));
    }

    void onAccept() override {
        logAnswer("accepted");
        // The popup can outlive the Brisora object, so it reaches it through a weak token. If the
        // token or its owner is gone, accepting just logs the answer and closes.
        const auto token = game.lock();
        if (token && token->owner != nullptr) {
            // The search runs from the back and stops at the first session whose join request was
            // sent. With sessions A, B and C, where C has unknown rules, C fails, B is restored
            // and A is not tried.
            for (auto session = sessions.rbegin(); session != sessions.rend(); ++session) {
                if (token->owner->restoreUnfinishedGameSession(*session)) {
                    // The loading view appears only after a request was sent; if no session can be
                    // restored, the popup closes without it.
                    Zindo::showLoadingView();
                    break;
                }
            }
        }
        close();
    }
    void onCancel() override {
        logAnswer("cancelled");
        for (const auto& session : sessions) {
            // A session without an id cannot be recognised later, so there is nothing to remember
            // for it.
            if (session.gsid) declined.insert(*session.gsid);
        }
        // Saves the earlier ids together with the newly declined ones: {A} saved before and B, C
        // listed now gives {A, B, C}. Accepting does not write this set, so sessions left
        // unrestored can be offered by a later answer.
        Settings::setDeclinedUnfinishedActiveGames(declined);
        close();
    }

private:
    static void logAnswer(const char* status) {
        if (const auto helper = Zindo::getPlatformHelper()) {
            helper->logEvent("resume_game_confirmation", nubo::core::PlatformHelper::Parameters{{"status", status}});
        }
    }

    std::weak_ptr<Brisora::Alive> game;
    Sessions sessions;
    std::set<std::string> declined;
};

}  // namespace

void Brisora::handlePlatformGeneralResponse(const nubo::core::general::UnfinishedActiveGamesResponse& response) {
    // Answers for another title are dropped without a log line.
    if (!matchesOwnTitle(response.gameConfigId, false)) return;
    if (response.status != nubo::core::enums::Status::OK) {
        Log::e("UnfinishedActiveGamesRequest failed. Status: " + matchesStatusName(response.status));
        return;
    }
    if (!response.gameSessions) return;
    // An empty list is different from an absent one. It says that no session is open, so
    // remembered refusals no longer refer to anything and are cleared; an absent list leaves them
    // as they are.
    if (response.gameSessions->empty()) {
        Settings::setDeclinedUnfinishedActiveGames({});
        return;
    }
    // While a game is running the question is not asked at all, so accepting cannot pull the
    // player out of it.
    if (!Zindo::getActiveGameSessions().empty() || Zindo::hasActiveGameSession()) return;
    std::set<std::string> declined = Settings::getDeclinedUnfinishedActiveGames();
    MatchesResumeGamePopup::Sessions sessions;
    for (const auto& session : *response.gameSessions) {
        const std::string gsid = session.gsid.value_or("");
        // Sessions already in play are filtered first, then those refused earlier. Both are
        // logged, and the remaining ones keep the order of the answer, which the popup relies on
        // when it searches from the back.
        if (Zindo::isGameSessionActive(gsid)) {
            Log::i("Removing active GSID: " + gsid);
        } else if (declined.contains(gsid)) {
            Log::i("Removing declined GSID: " + gsid);
        } else {
            sessions.push_back(session);
        }
    }
    if (sessions.empty()) return;
    // The declined set goes along so that the popup can extend it. The alive token lets the popup
    // notice that this object no longer exists.
    Zindo::showPopup(ui::popups::ZindoPopup::create<MatchesResumeGamePopup>(alive, std::move(sessions), std::move(declined)));
}

// Second half of restoreUnfinishedGameSession: finds the waiting controller for the answer, gives
// it the server address and starts it. The answer must carry a session id, as it is read here
// without a check. False means that no game was started.
bool Brisora::startPendingController(const nubo::core::general::JoinGameResponse& response,
                                     const std::optional<nubo::core::net::HostAndPort>& endpoint) {
    using nubo::zindo::enums::ZindoGameMode;
    const std::string gsid = *response.gameSessionId;
    const auto found = std::find_if(pendingControllers.begin(), pendingControllers.end(), [&](const auto& controller) {
        const auto mode = controller->getGameMode();
        // The settings are held through a more general type. The cast gives null for settings that
        // are not of an online game, and such a controller is passed over.
        const auto* settings = dynamic_cast<const gamesettings::OnlineGameSettings*>(controller->getGameSettings().get());
        return (mode == ZindoGameMode::Bet || mode == ZindoGameMode::H2H) && settings != nullptr && settings->gameSessionId &&
               nubo::core::common::equalsIgnoreCase(*settings->gameSessionId, gsid);
    });
    if (found == pendingControllers.end()) {
        Log::e("JoinGame. GSID: " + gsid + ". No controller!");
        return false;
    }
    // The pointer is copied before the erase, which invalidates found and drops the list's own
    // reference.
    const auto controller = *found;
    // The entry is removed before the status and endpoint are examined, so a failed join uses it
    // up too. Another attempt needs a new controller from restoreUnfinishedGameSession.
    pendingControllers.erase(found);
    if (response.status != nubo::core::enums::Status::OK) {
        Log::e("JoinGame failed. GSID: " + gsid + ". Status: " + matchesStatusName(response.status));
        return false;
    }
    if (!endpoint || !endpoint->isValid()) {
        Log::e("JoinGame. GSID: " + gsid + ". No TCP endpoint.");
        return false;
    }
    Log::i("JoinGame. . GSID: " + gsid + ". TCP endpoint: " + endpoint->toString());
    // The address is known only from this answer and must be in the settings before start() below.
    if (auto* settings = dynamic_cast<gamesettings::OnlineGameSettings*>(controller->getGameSettings().get())) settings->endpoint = endpoint;
    // The false means that a restored game goes to the main screen without activating that screen
    // first, also for a head-to-head session.
    controller->addNotificationListener(std::make_shared<MatchesGameStartedListener>(controller, false));
    controller->start();
    startedControllers.push_back(controller);
    return true;
}

// ---- Game results of play-and-wait games

void Brisora::handlePlatformGeneralResponse(const std::shared_ptr<nubo::core::general::GameResultResponse>& response) {
    if (!response || !response->gsid || response->gsid->empty()) {
        Log::e("No GSID");
        return;
    }
    const std::string gsid = *response->gsid;
    auto* screen = Zindo::getMainScreen();
    // A game on screen gets the result first. Only if it does not take it, and no other session is
    // active, is a matching play-and-wait match opened for it.
    const bool handled = screen != nullptr && screen->handleGameResultResponse(*response);
    Log::d("GSID: " + gsid + ". Handled: " + (handled ? "true" : "false"));
    if (handled || Zindo::hasActiveGameSession()) return;
    for (const auto& match : AsyncGameManager::getInstance().getActiveMatches()) {
        if (!match.gameSessionId || !nubo::core::common::equalsIgnoreCase(*match.gameSessionId, gsid)) continue;
        Log::i("GSID: " + gsid + ". Handling async match");
        auto settings = matchesGameSettings(match.matchConfigId, match.matchId, match.gameSessionId, "MatchConfig not found: ",
                                            "GameConfig not found. Var: ");
        if (settings == nullptr) return;
        // No join answer arrives on this path, so one is put together from the stored match. The
        // controller then finds the same kind of data in its settings as after a play-and-wait
        // join, with the game result beside it.
        auto join = std::make_shared<nubo::core::tournament::AsyncJoinGameResponse>();
        join->status = nubo::core::enums::Status::OK;
        join->gameConfigId = Zindo::getGameConfigId();
        join->gameSessionId = match.gameSessionId;
        join->matchConfigId = match.matchConfigId;
        join->matchId = match.matchId;
        // The fee travels as 32 bits; a larger one is kept at the largest it can carry.
        join->entryFee = static_cast<int32_t>(std::clamp<int64_t>(match.entryFee, INT32_MIN, INT32_MAX));
        settings->matchMakingMode = nubo::core::enums::MatchMakingMode::Manual;
        settings->manualSynchroType = nubo::core::enums::ManualSynchroType::Async;
        // The result and the join answer must be in place before the settings are moved into the
        // controller below.
        settings->gameResultResponse = response;
        settings->asyncJoinGameResponse = join;
        auto controller = std::make_shared<MatchesLiveController>(std::move(settings));
        // This start goes past startMatchController: no MatchesGameStartedListener is attached,
        // and the list keeps the controller alive.
        controller->start();
        startedControllers.push_back(controller);
    }
}

// ---- Match answers

void Brisora::handlePlatformMatchResponse(const std::shared_ptr<const nubo::core::tournament::MatchJoinResponse>& response) {
    if (!response || !matchesOwnTitle(response->gameConfigId, true)) return;
    // A join counts only if its challenge is still pending, with both configuration and match id
    // equal. After a live challenge is declined the entry is gone, so a late join for it is
    // ignored here.
    const auto found = std::find_if(pendingChallenges.begin(), pendingChallenges.end(), [&](const auto& challenge) {
        return challenge->matchConfigId == response->matchConfigId && challenge->matchId == response->matchId;
    });
    if (found == pendingChallenges.end()) return;
    // The entry is used up before the settings are built; a repeated answer for the same match
    // finds nothing, even if this one fails on an unknown configuration.
    pendingChallenges.erase(found);
    auto settings = matchesGameSettings(response->matchConfigId, response->matchId, response->gameSessionId,
                                        "No MatchConfig found for: ", "No GameConfig found for: ");
    if (settings == nullptr) return;
    // The answer is kept in the settings, from which the controller can read the details of the
    // join.
    settings->matchJoinResponse = response;
    startMatchController(std::move(settings), false);
}

void Brisora::handlePlatformMatchResponse(const std::shared_ptr<const nubo::core::tournament::AsyncJoinGameResponse>& response) {
    if (!response) return;
    Log::i("Received AsyncJoinGameResponse");
    // A missing id is treated as a connection problem and leads to a delayed reset. It has to be
    // tested before matchesOwnTitle, which would drop it silently as a foreign title.
    if (!response->gameConfigId) {
        Log::e("Null GameConfigId");
        resetPlatformConnection(RESTART_DELAY);
        return;
    }
    // An id that is present but belongs to another title is ignored and does not touch the
    // connection.
    if (!matchesOwnTitle(response->gameConfigId, false)) return;
    if (response->status != nubo::core::enums::Status::OK) {
        Log::e("AsyncJoinGameResponse. Status: " + matchesStatusName(response->status));
        return;
    }
    if (!response->gameSessionId || response->gameSessionId->empty()) {
        Log::e("AsyncJoinGameResponse. No gsid.");
        return;
    }
    auto settings = matchesGameSettings(response->matchConfigId, response->matchId, response->gameSessionId,
                                        "No MatchConfig found for: ", "No GameConfig found for: ");
    if (settings == nullptr) return;
    settings->asyncJoinGameResponse = response;
    // The true makes the main screen come forward before the game is handed to it.
    startMatchController(std::move(settings), true);
}

void Brisora::handlePlatformMatchResponse(const nubo::core::tournament::ChallengeAnswerResponse& response) {
    auto& games = AsyncGameManager::getInstance();
    // The request is copied out of the manager's list, so its session id and player name stay
    // usable below whatever happens to that list.
    std::optional<AsyncGameManager::IncomingRequest> request;
    if (games.getClientRequests().incoming) {
        for (const auto& incoming : *games.getClientRequests().incoming) {
            if (incoming.matchId == response.maid) {
                request = incoming;
                break;
            }
        }
    }
    auto& platform = PlatformConnectionManager::getInstance();
    if (response.status == nubo::core::enums::Status::OK) {
        // Only an answer to a listed incoming request calls for a refresh. For a match id that is
        // not in the list, success needs nothing more here.
        if (request) {
            platform.sendAsyncClientRequestsRequest();
            platform.sendAsyncActiveMatchesRequest(request->gsid);
        }
        return;
    }
    Log::w("ChallengeAnswerResponse failed. Status: " + matchesStatusName(response.status));
    // The message needs the player's name, which comes from the request; for an unlisted match the
    // failure is just logged. Other failure statuses show no message either.
    if (response.status == nubo::core::enums::Status::NoCredits && request) {
        Zindo::showPopup(ui::popups::ZindoPopup::create<ui::popups::MessagePopup>(
            Zindo::getFormattedText("CHALLENGE_REJECTED_BY_X", request->playerName.value_or(""))));
    }
    // After any failure the request list is fetched again, so that the shown requests follow the
    // server's state.
    platform.sendAsyncClientRequestsRequest();
}

void Brisora::handlePlatformMatchResponse(const nubo::core::tournament::AsyncHideRequestsResponse& response) {
    if (response.status == nubo::core::enums::Status::OK) {
        // The offer is fetched only after the server confirmed the hiding. A failed answer leaves
        // it alone, and an absent or invalid offer shows nothing.
        const auto offer = AsyncGameManager::getInstance().takePendingRewardOffer();
        if (offer && offer->isValid()) {
            // The result of the finished match picks the popup: a win can be multiplied, lost
            // chips can be saved.
            if (offer->isWin()) {
                Zindo::showMultiplyWinPopup(offer->getAmount(), offer->getVideoRewardType());
            } else {
                Zindo::showSaveLostChipsPopup(offer->getAmount(), offer->getVideoRewardType());
            }
        }
        return;
    }
    Log::e("AsyncHideRequestsResponse. Status: " + matchesStatusName(response.status));
    // After a failed hide both lists are fetched again, as the local ones may no longer agree with
    // the server.
    PlatformConnectionManager::getInstance().sendAsyncClientRequestsRequest();
    PlatformConnectionManager::getInstance().sendAsyncActiveMatchesRequest();
}

void Brisora::handlePlatformMatchResponse(const nubo::core::tournament::AsyncNudgeClientResponse& response) {
    if (response.status == nubo::core::enums::Status::OK) {
        Log::d("Nudge sent");
        return;
    }
    Log::e("AsyncNudgeClientResponse. Status: " + matchesStatusName(response.status));
    // A nudge concerns a match already under way, so just the active matches are fetched again,
    // not the requests.
    PlatformConnectionManager::getInstance().sendAsyncActiveMatchesRequest();
}

void Brisora::handlePlatformMatchResponse(const nubo::core::tournament::AsyncCancelRequestResponse& response) {
    // Success needs no further step here; a failure fetches both lists below.
    if (response.status == nubo::core::enums::Status::OK) return;
    Log::e("AsyncCancelRequestResponse. Status: " + matchesStatusName(response.status));
    PlatformConnectionManager::getInstance().sendAsyncClientRequestsRequest();
    PlatformConnectionManager::getInstance().sendAsyncActiveMatchesRequest();
}

// ---- Challenges and friend requests

namespace {

// A buddy's challenge. A live one is answered from its buttons; a play-and-wait one only closes
// (it is answered from the play-and-wait list).
class MatchesChallengePopup final : public ui::popups::ChallengePopup {
public:
    MatchesChallengePopup(Data data, std::shared_ptr<const nubo::core::notifications::H2HChallengeReceivedNotification> challenge,
                          std::weak_ptr<Brisora::Alive> game)
        : ChallengePopup(std::move(data)), challenge(std::move(challenge)), game(std::move(game)) {}

    // The notes are chosen when the popup is about to appear, not when it is created, so the
    // warning reflects whether a game is running at that moment.
    void aboutToShow() override {
        ChallengePopup::aboutToShow();
        if (getData().isAsync) {
            setBottomNote(Zindo::getText("ASYNC_GO_TO_PAW_SCREEN"));
        } else if (Zindo::getMainScreen() != nullptr && Zindo::getMainScreen()->hasActiveGameSession()) {
            setBottomNote(Zindo::getText("ACCEPT_WILL_FORFEIT_CURRENT_MATCH"));
        }
    }
    // The challenge stays in pendingChallenges after accepting. The MatchJoinResponse handler
    // looks it up there, and without the entry it would ignore the join and start no game.
    void onAccept() override {
        if (!getData().isAsync) {
            PlatformConnectionManager::getInstance().sendH2HChallengeAnswerRequest(challenge->matchId, nubo::core::enums::ChallengeAnswer::Accept);
        }
        close();
    }
    void onReject() override {
        if (!getData().isAsync) {
            const auto token = game.lock();
            // The challenge is removed before the refusal is sent, so a join for this match no
            // longer finds it. If the Brisora object is gone, the removal is skipped but the
            // refusal still goes out.
            if (token && token->owner != nullptr) token->owner->removePendingChallenge(challenge);
            PlatformConnectionManager::getInstance().sendH2HChallengeAnswerRequest(challenge->matchId, nubo::core::enums::ChallengeAnswer::Decline);
        }
        close();
    }

private:
    std::shared_ptr<const nubo::core::notifications::H2HChallengeReceivedNotification> challenge;
    std::weak_ptr<Brisora::Alive> game;
};

}  // namespace

// Entries are compared as pointers, so the very notification object that was stored must be
// passed; another one with the same match id does not match. A challenge that is not in the list
// changes nothing.
void Brisora::removePendingChallenge(const std::shared_ptr<const nubo::core::notifications::H2HChallengeReceivedNotification>& challenge) {
    std::erase(pendingChallenges, challenge);
}

void Brisora::handlePlatformNotification(const std::shared_ptr<const nubo::core::notifications::H2HChallengeReceivedNotification>& notification) {
    using nubo::core::enums::ManualMatchingType;
    using nubo::core::enums::ManualSynchroType;
    if (!notification || !matchesOwnTitle(notification->gameConfigId, true)) return;
    if (notification->manualMatchingType == ManualMatchingType::Rematch) {
        // A rematch belongs to the game on screen, which answers it from its own panel (or
        // declines it for a table the player closed); its match starts like a live challenge's.
        // One that no table takes is an ordinary challenge of its sender.
        auto* screen = Zindo::getMainScreen();
        // A rematch that is taken is stored as pending too, because its join passes through the
        // same lookup. It skips the buddy check and the popup below.
        if (screen != nullptr && screen->handleRematchNotification(*notification)) {
            pendingChallenges.push_back(notification);
            Log::i("Handled. PendingChallenges: " + std::to_string(pendingChallenges.size()));
            return;
        }
        Log::i("Rematch not taken by a game. Old match: " + std::to_string(notification->oldMatchId));
    }
    // The configuration, variant, stakes and buddy are all checked before anything is stored, so a
    // refused challenge leaves no pending entry and no request behind.
    const auto matchConfig = Zindo::getH2HConfig(notification->matchConfigId);
    if (!matchConfig) {
        Log::e("Unknown MatchConfigId: " + std::to_string(notification->matchConfigId));
        return;
    }
    const auto variation = matchConfig->getVariation();
    if (!variation) {
        Log::e("Unknown ZindoVariation.");
        return;
    }
    const auto stakes = matchConfig->getStakesType();
    if (!stakes) {
        Log::e("Unknown StakesType.");
        return;
    }
    // A notification without a challenger gives id 0, which is then looked up like any other id
    // and decides whether the challenge goes on.
    const int64_t challengerId = notification->challenger ? notification->challenger->id : 0;
    const auto buddy = BuddyManager::getInstance().getBuddy(challengerId);
    if (!buddy) {
        Log::e("Challenger: " + std::to_string(challengerId) + " is not a buddy.");
        return;
    }
    const bool playAndWait = notification->manualSynchroType == ManualSynchroType::Async;
    if (playAndWait) {
        AsyncGameManager::IncomingRequest request;
        // The creation time is this device's clock at arrival, not a time sent with the challenge.
        request.dateCreated = doz::utils::TimeUtils::millis();
        request.gsid = notification->asyncGameSesssionId;
        request.matchId = notification->matchId;
        request.configId = notification->matchConfigId;
        request.level = matchConfig->leid;
        // The player's id, rank and name come from the buddy list, not from the notification.
        request.playerId = buddy->clid;
        request.playerRank = buddy->rank;
        request.playerName = buddy->userName;
        request.entryFee = 0;
        AsyncGameManager::getInstance().addClientRequest(&request);
    } else {
        // Only live challenges become pending. A play-and-wait one goes to the request list, and
        // its game later starts from an AsyncJoinGameResponse, which does not consult
        // pendingChallenges.
        pendingChallenges.push_back(notification);
        Log::i("PendingChallenges: " + std::to_string(pendingChallenges.size()));
    }
    ui::popups::ChallengePopup::Data data;
    // Both flags follow the same choice: a play-and-wait challenge gets just a close button, a
    // live one can be accepted or rejected.
    data.closeButtonOnly = playAndWait;
    data.isAsync = playAndWait;
    data.matchId = notification->matchId;
    // The shown name comes from the notification and may be empty, while the rank beside it is
    // taken from the buddy entry.
    data.challengerName = notification->challenger ? notification->challenger->name.value_or("") : std::string();
    data.challengerRank = buddy->rank;
    data.variation = *variation;
    data.stakesType = *stakes;
    data.stakesString = getStakesString(*matchConfig);
    Zindo::showPopup(ui::popups::ZindoPopup::create<MatchesChallengePopup>(std::move(data), notification, alive));
}

std::string Brisora::getStakesString(const nubo::zindo::common::MatchConfig& config) {
    // A fee other than zero is a fixed stake and is shown alone. Zero means a range: with bounds
    // of 100 and 500 the two formatted amounts are joined as "100 * - 500 *", provided the helper
    // writes them unshortened.
    if (config.entryFee != 0) return ui::Utility::getStringWithUnit(config.entryFee) + " *";
    return ui::Utility::getStringWithUnit(config.entryFeeFrom) + " *" + " - " + ui::Utility::getStringWithUnit(config.entryFeeTo) + " *";
}

void Brisora::handlePlatformNotification(const nubo::core::notifications::FriendRequestReceivedNotification& notification) {
    using nubo::core::enums::SocialContactFriendsStatus;
    if (!matchesOwnTitle(notification.gameConfigId, false)) return;
    nubo::core::common::BuddyInfoEx buddy;
    buddy.clid = notification.userId;
    buddy.userName = notification.userName;
    buddy.level = notification.userLevel;
    buddy.rank = notification.userRank;
    buddy.balance = notification.userBalance;
    if (notification.requestedStatus == SocialContactFriendsStatus::Requested) {
        // The list is copied, extended and set again as a whole. The new request is added even
        // when its popup was shown before.
        BuddyManager::Buddies requests = BuddyManager::getInstance().getBuddyRequests();
        requests.push_back(buddy);
        BuddyManager::getInstance().setBuddyRequests(std::move(requests));
        // Remembers by user id whose request has already been shown, so that a repeated
        // notification does not open a second popup. Nothing in these handlers removes an id
        // again.
        if (displayedFriendRequests.contains(notification.userId)) {
            Log::d("Friend request already displayed. UserID: " + std::to_string(notification.userId));
        } else {
            displayedFriendRequests.insert(notification.userId);
            Zindo::showBuddyRequestPopup(buddy);
        }
    } else if (notification.requestedStatus == SocialContactFriendsStatus::Accept) {
        Zindo::showPopup(ui::popups::ZindoPopup::create<ui::popups::MessagePopup>(
            Zindo::getFormattedText("BUDDY_INVITATION_ACCEPTED", notification.userName.value_or(""))));
    }
    // Both lists are asked for whatever the status was, so a status other than Requested or Accept
    // also leads to a refresh, and the entry added locally is followed by the server's own list.
    PlatformConnectionManager::getInstance().sendGetPlatformBuddiesRequest();
    PlatformConnectionManager::getInstance().sendGetAllBuddyRequestsRequest();
}

void Brisora::handlePlatformNotification(const nubo::core::notifications::MatchCanceledNotification& notification) {
    // Passed on as it is; no title check is made at this point.
    Zindo::handleMatchCanceledNotification(notification);
}

void Brisora::handlePlatformNotification(const nubo::core::notifications::PluginDataChangedNotification& notification) {
    if (!matchesOwnTitle(notification.gameConfigId, false)) return;
    Zindo::updatePluginData(notification);
}

void Brisora::handlePlatformNotification(const nubo::core::notifications::ExtraRollJokerDataChangedNotification& notification) {
    const auto data = Zindo::getGameData();
    // Without loaded game data, or without an extra-roll section in it, there is nowhere to put
    // the counts and the notification is dropped.
    if (data == nullptr || !data->jokerExtraRollInfo) return;
    nubo::zindo::common::GameData::JokerExtraRollData jokers;
    jokers.count = notification.jokerCount;
    jokers.games = notification.gameCount;
    // The stored value is replaced as a whole, not merged, so the joker and game counts always
    // come from the same notification.
    data->jokerExtraRollInfo->data = jokers;
}

}  // namespace brisora
