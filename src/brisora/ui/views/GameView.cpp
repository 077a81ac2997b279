/*
 * Runs the screen that holds the tables of the games being played. A game comes in through setGame
 * or setCurrentGame, which lead to addGame, and goes out through removeGame, which tells the
 * server, logs the result and takes the table down. Buttons on a table come back through the
 * GameViewTable hooks. Work that follows a popup is delayed with runLater, so its callbacks hold
 * view and table weakly and check again when they run. The list gameWidgets is the shared state:
 * closing actions ignore a table that is no longer in it.
 */
#include "brisora/ui/views/GameView.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "brisora/AsyncGameManager.h"
#include "brisora/PlatformConnectionManager.h"
#include "brisora/enums/ErrorCode.h"
#include "brisora/gamecontrollers/GameController.h"
#include "brisora/gamecontrollers/NearbyGameController.h"
#include "brisora/gamecontrollers/OnlineGameController.h"
#include "brisora/gamecontrollers/TrainingGameController.h"
#include "brisora/gamesettings/BetGameSettings.h"
#include "brisora/gamesettings/H2HGameSettings.h"
#include "brisora/gamesettings/TrainingGameSettings.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/popups/ConfirmationPopup.h"
#include "brisora/ui/popups/MessagePopup.h"
#include "brisora/ui/popups/PlayAndWaitLeavePopup.h"
#include "brisora/ui/widgets/game/GameSwitchWidget.h"
#include "brisora/ui/widgets/game/GameWidget.h"
#include "doz/Input.h"
#include "doz/graphics/Texture.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/Enums.h"
#include "doz/utils/Scaling.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/common/PeriodicTask.h"
#include "nubo/core/common/PeriodicTaskManager.h"
#include "nubo/core/enums/ChallengeAnswer.h"
#include "nubo/core/enums/GameResultStatus.h"
#include "nubo/core/general/GameResultResponse.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/notifications/H2HChallengeReceivedNotification.h"
#include "nubo/zindo/common/GameConfig.h"
#include "nubo/zindo/common/Level.h"
#include "nubo/zindo/common/MatchConfig.h"
#include "nubo/zindo/enums/ZindoGameMode.h"
#include "nubo/zindo/enums/ZindoNetNotificationType.h"
#include "nubo/zindo/notifications/ZindoNetNotification.h"

namespace brisora::ui::views {

namespace gameview_detail {

using nubo::core::logger::Log;
using Mode = nubo::zindo::enums::ZindoGameMode;

// The table of one game in the view: each of its hooks goes to the view while the view lives.
class GameViewTable : public widgets::game::GameWidget {
public:
    // The view owns its tables through gameWidgets, so the table points back weakly; a shared
    // pointer here would form a cycle that keeps both alive.
    GameViewTable(std::shared_ptr<gamecontrollers::GameController> controller, std::weak_ptr<GameView> view)
        : GameWidget(std::move(controller)), view(std::move(view)) {}

    void onGameFinished(GameWidget&) override {
        if (auto owner = view.lock()) owner->onGameFinished();
    }
    void onShowInstructions(GameWidget&) override {
        if (auto owner = view.lock()) owner->onShowInstructions();
    }
    void onShowSettings(GameWidget&) override {
        if (auto owner = view.lock()) owner->onShowSettings();
    }
    // The hooks from here on act on one particular table, so they go through withView, which turns
    // the reference into a shared pointer for the view's methods.
    void onLeave(GameWidget& table) override { withView(table, &GameView::confirmClose); }
    void onShare(GameWidget& table) override { withView(table, &GameView::shareClicked); }
    void onCollect(GameWidget& table) override { withView(table, &GameView::collectClicked); }
    void onPlayAgain(GameWidget& table) override { withView(table, &GameView::playAgainClicked); }
    void onRematch(GameWidget& table) override { withView(table, &GameView::rematchClicked); }
    void onClose(GameWidget& table) override { withView(table, &GameView::closeGame); }

private:
    // Locking the view and taking a shared pointer to the table keeps both alive for the whole
    // action. That matters for closeGame, which drops the table from the list while the table's
    // own hook is still on the call stack.
    void withView(GameWidget& table, void (GameView::*action)(const GameView::TablePtr&)) {
        auto owner = view.lock();
        if (owner == nullptr) return;
        ((*owner).*action)(std::static_pointer_cast<GameWidget>(table.shared_from_this()));
    }

    std::weak_ptr<GameView> view;
};

// A missing result is named as Unknown, so log lines and analytics get a name in either case.
std::string statusName(std::optional<nubo::core::enums::GameResultStatus> status) {
    return std::string(doz::utils::enumName(status.value_or(nubo::core::enums::GameResultStatus::Unknown)));
}

// Changes ASCII A to Z and leaves other bytes as they are, independent of the locale: "AbC1"
// becomes "abc1". Taking unsigned char keeps bytes above 127 from turning negative in the
// comparison.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return text;
}

bool equalsIgnoringCase(const std::string& a, const std::string& b) { return lowerCase(a) == lowerCase(b); }

// Events are dropped silently when there is no platform helper, so callers need no check of their
// own.
void logGameViewEvent(const std::string& name, const nubo::core::PlatformHelper::Parameters& parameters) {
    if (auto helper = global::Zindo::getPlatformHelper()) helper->logEvent(name, parameters);
}

void logGameViewEvent(const std::string& name) {
    if (auto helper = global::Zindo::getPlatformHelper()) helper->logEvent(name);
}

}  // namespace gameview_detail

// By the time this runs the weak pointers to the view have expired, so hooks raised while the
// tables are disposed do nothing. If dispose() was called earlier, this call returns at once.
GameView::~GameView() { dispose(); }

// Views are made here rather than on the stack: createGameWidget calls shared_from_this and the
// delayed actions use weak_from_this, and both need a shared owner.
std::shared_ptr<GameView> GameView::create() {
    auto view = std::make_shared<GameView>();
    view->initialize();
    return view;
}

void GameView::initialize() {
    // Level 0 is a real background, the one used by default, so -1 stands for no level chosen yet.
    backgroundLevelId = -1;
    // The background is added first so that it lies behind what is added later. The switch widget
    // comes before the tables, which is why layout brings it to the front again.
    createBackground();
    createGameSwitchWidget();
    pack();
}

void GameView::createBackground() {
    imgBackground = Image::create(global::Assets::texBlackDot);
    // The image fills the whole view, so it must not take touches.
    imgBackground->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    imgBackground->setFillParent(true);
    imgBackground->setScaling(doz::utils::Scaling::fill);
    addActor(imgBackground);
}

void GameView::createGameSwitchWidget() {
    gameSwitchWidget = std::make_shared<widgets::game::GameSwitchWidget>();
    gameSwitchWidget->setVisible(false);
    addActor(gameSwitchWidget);
}

GameView::TablePtr GameView::createGameWidget(const ControllerPtr& controller) {
    // The table receives the view as a shared pointer but stores it weakly. Calling this on a view
    // without a shared owner would throw from shared_from_this.
    return std::make_shared<gameview_detail::GameViewTable>(
        controller, std::static_pointer_cast<GameView>(shared_from_this()));
}

// Runs once, however often it is called. The flag is set before the rest because delayed actions
// and PlayAgainStartListener test it and then leave the view alone. Pending tasks are taken out of
// the manager before the tables go, and a bet game still starting is released. The tables stay in
// gameWidgets, disposed.
void GameView::dispose() {
    if (disposed) return;
    disposed = true;
    if (auto* manager = global::Zindo::getPeriodicTaskManager()) {
        for (const auto& task : tasks) manager->remove(task);
    }
    tasks.clear();
    startingBetGame.reset();
    for (const auto& table : gameWidgets) table->dispose();
    if (gameSwitchWidget != nullptr) gameSwitchWidget->dispose();
    disposeBackgroundTextures();
}

// ---- the tables

void GameView::setGame(const ControllerPtr& controller) {
    // Makes the given game the one on view: tables of other controllers are removed, and a table
    // that already shows this controller is kept as it is, not built again. A null controller
    // changes nothing.
    if (controller == nullptr) {
        gameview_detail::Log::e("SetGame. No controller");
        return;
    }
    // removeGame erases from gameWidgets, which would invalidate the iterators of a loop over the
    // list itself.
    const auto others = gameWidgets;
    for (const auto& table : others) {
        if (table->getController() != controller) removeGame(table);
    }
    if (gameWidgets.empty()) {
        gameview_detail::Log::i("Adding game");
        addGame(controller);
    } else {
        gameview_detail::Log::i("Game set");
    }
}

// Removes from the front until the list is empty; this ends because removeGame erases the entry it
// is given. The switch widget is cleared afterwards, as removeGame does not touch it.
void GameView::clearGames() {
    while (!gameWidgets.empty()) removeGame(gameWidgets.front());
    gameSwitchWidget->clearGames();
}

void GameView::setGameSwitchVisible(bool visible) { gameSwitchWidget->setVisible(visible); }

// Unlike setGame alone, this also removes a table that already shows the same controller, so the
// game gets a new table. With a null controller the old tables still go and none is added.
void GameView::setCurrentGame(const ControllerPtr& controller) {
    clearGames();
    setGameSwitchVisible(false);
    setGame(controller);
}

// The controller must not be null, as its settings and log parameters are read here. A table that
// joins a view already on screen gets the lifecycle calls it missed: aboutToShow before it is
// added, shown after it has its bounds.
void GameView::addGame(const ControllerPtr& controller) {
    auto table = createGameWidget(controller);
    if (isAboutToShow) table->aboutToShow();
    gameWidgets.push_back(table);
    addActor(table);
    table->setBounds(0, 0, getWidth(), getHeight());
    updateBackground(*table);
    if (isShown) table->shown();
    gameSwitchWidget->addGame(controller->getGameSettings());
    // Besides sending the start event, this stores the parameters on the controller;
    // logGameFinished needs them when the table is removed.
    logGameStarted(*controller);
    invalidate();
}

// Takes one table down. First the server is told, depending on the kind of game, then the result
// is logged, and last the table is stopped, detached and disposed. Works for finished and
// unfinished games, and a null table is ignored.
void GameView::removeGame(const TablePtr& given) {
    // A copy: the reference may be the list's own entry, which goes below.
    const TablePtr table = given;
    if (table == nullptr) return;
    auto controller = table->getController();
    bool leftEarly = false;
    if (!table->isGameFinished()) {
        // The cast gives null for games that are not online, so those take the same path as live
        // online games: leaving early sends a leave request. Only an online game in async mode can
        // be left without giving it up.
        const auto online = std::dynamic_pointer_cast<gamecontrollers::OnlineGameController>(controller);
        if (online == nullptr || !online->isAsync()) {
            table->sendLeaveGameRequest();
            leftEarly = true;
        } else if (const auto sessionId = controller->getGameSessionId(); !sessionId.empty()) {
            // A play-and-wait game goes on on the server: only its state is asked for again.
            PlatformConnectionManager::getInstance().sendAsyncActiveMatchesRequest(sessionId);
        }
    }
    // An unfinished async game fits neither condition and logs no finish event, because it has no
    // result yet.
    if (leftEarly || table->isGameFinished()) {
        // The table's result: its head-to-head or bet panel, else its ranking panel.
        auto status = table->getGameResultStatus();
        // Leaving early counts as a loss when the table has no result. For example, a training
        // game left halfway with no status is logged as Lost with cancelled set to true; a status
        // the table does report is kept.
        if (!status && leftEarly) status = nubo::core::enums::GameResultStatus::Lost;
        const std::string line = "GameResultStatus: " + gameview_detail::statusName(status);
        // A finished game without a usable result is not expected, so it is logged as an error
        // rather than as debug output.
        if (status && *status != nubo::core::enums::GameResultStatus::Unknown) {
            gameview_detail::Log::d(line);
        } else {
            gameview_detail::Log::e(line);
        }
        logGameFinished(controller.get(), leftEarly, status);
    }
    // The hiding calls mirror addGame: aboutToHide while the table is still in the view, hidden
    // once it is out. They are made even when the view itself is not shown. Disposal comes last,
    // and the local pointer keeps the table alive after it has left the list.
    table->stopGame();
    table->aboutToHide();
    table->remove();
    table->hidden();
    std::erase(gameWidgets, table);
    table->dispose();
}

// Training is the one mode left out, so an unfinished nearby game counts here as well.
bool GameView::hasActiveOnlineGameSessions() const {
    return std::any_of(gameWidgets.begin(), gameWidgets.end(), [](const TablePtr& table) {
        return !table->isGameFinished() && table->getGameMode() != gameview_detail::Mode::Training;
    });
}

// Gives one id per table in list order, and with activeOnly false it includes finished games. Ids
// are not filtered, so a game without a session adds an empty string.
std::vector<std::string> GameView::getActiveGameSessions(bool activeOnly) const {
    std::vector<std::string> sessions;
    for (const auto& table : gameWidgets) {
        if (activeOnly && table->isGameFinished()) continue;
        sessions.push_back(table->getController()->getGameSessionId());
    }
    return sessions;
}

// Unlike hasActiveOnlineGameSessions, an unfinished training game counts too.
bool GameView::shouldKeepScreenOn() const {
    return std::any_of(gameWidgets.begin(), gameWidgets.end(),
                       [](const TablePtr& table) { return !table->isGameFinished(); });
}

// Returns true when the challenge has been dealt with here and false when the caller still has to
// handle it. The copy is held by a shared pointer, so a table can keep the request beyond this
// call.
bool GameView::handleRematchNotification(const nubo::core::notifications::H2HChallengeReceivedNotification& notification) {
    // The table of the match takes the request onto its result panel.
    const auto request = std::make_shared<const nubo::core::notifications::H2HChallengeReceivedNotification>(notification);
    for (const auto& table : gameWidgets) {
        if (table->handleRematchNotification(request)) return true;
    }
    // A challenge for a match whose table the player closed is declined at once.
    if (closedH2HMatches.count(notification.oldMatchId) == 0) return false;
    // closedH2HMatches is filled by closeGame. The lookup uses the old match, but the answer goes
    // to the new one: if match 7 was closed and a challenge arrives with oldMatchId 7 and matchId
    // 9, the decline is sent for 9. If sending fails, false is returned.
    gameview_detail::Log::i("Challenge for closed match: " + std::to_string(notification.oldMatchId) + ". Declining.");
    return PlatformConnectionManager::getInstance().sendH2HChallengeAnswerRequest(
        notification.matchId, nubo::core::enums::ChallengeAnswer::Decline);
}

// Passes the result to the first table whose session id matches, and that table's answer is final.
// Ids are compared without regard to case.
bool GameView::handleGameResultResponse(nubo::core::general::GameResultResponse& response) {
    if (!response.gsid) return false;
    for (const auto& table : gameWidgets) {
        const auto controller = table->getController();
        if (controller == nullptr) continue;
        const auto sessionId = controller->getGameSessionId();
        // Without this check, a response with an empty gsid would match a table that has no
        // session.
        if (sessionId.empty()) continue;
        if (gameview_detail::equalsIgnoringCase(sessionId, *response.gsid)) {
            return table->handleGameResultResponse(response);
        }
    }
    return false;
}

// Offers the connection to the nearby games in list order and stops at the first that takes it;
// false means none did.
bool GameView::handleConnected(const std::shared_ptr<nubo::core::p2p::P2PConnection>& connection) {
    for (const auto& table : gameWidgets) {
        if (table->getGameMode() != gameview_detail::Mode::Nearby) continue;
        auto nearby = std::dynamic_pointer_cast<gamecontrollers::NearbyGameController>(table->getController());
        if (nearby != nullptr && nearby->handleConnected(connection)) return true;
    }
    return false;
}

// Asks about the first unfinished table and stops there, so one request opens at most one popup.
// When the games are finished, or there are none, nothing happens.
void GameView::closeRequested() {
    for (const auto& table : gameWidgets) {
        if (!table->isGameFinished()) {
            confirmClose(table);
            return;
        }
    }
}

bool GameView::handleBackKey() {
    // A copy: the table that takes the key may close itself and leave the list.
    const auto tables = gameWidgets;
    // Stops at the first table that uses the key; later tables do not see it.
    return std::any_of(tables.begin(), tables.end(), [](const TablePtr& table) { return table->handleBackKey(); });
}

// ---- lifecycle

void GameView::aboutToShow() {
    // The flag is kept for addGame, so that a table added after this call still receives
    // aboutToShow.
    isAboutToShow = true;
    global::Zindo::showBannerAd(isBottomBannerEnabled());
    for (const auto& table : gameWidgets) table->aboutToShow();
}

void GameView::aboutToHide() {
    isAboutToShow = false;
    // The banner goes whatever the view's own setting says; that setting is read again at the next
    // aboutToShow.
    global::Zindo::showBannerAd(false);
    for (const auto& table : gameWidgets) table->aboutToHide();
}

void GameView::shown() {
    // Kept for addGame, like isAboutToShow, and also read by setBottomBannerEnabled.
    isShown = true;
    for (const auto& table : gameWidgets) table->shown();
}

void GameView::hidden() {
    isShown = false;
    for (const auto& table : gameWidgets) table->hidden();
}

void GameView::pause() {
    for (const auto& table : gameWidgets) table->pause();
}

void GameView::resume() {
    for (const auto& table : gameWidgets) table->resume();
}

bool GameView::setBottomBannerEnabled(bool enabled) {
    // Switching the banner off takes effect at once, even while the view is hidden. The new layout
    // is requested below even when the setting did not change.
    const bool changed = ZindoView::setBottomBannerEnabled(enabled);
    // Switching the banner on while the view is not shown waits for the next aboutToShow.
    if (changed && (isShown || !enabled)) global::Zindo::showBannerAd(isBottomBannerEnabled());
    invalidate();
    return changed;
}

// ---- layout and background

void GameView::layout() {
    ZindoView::layout();
    gameview_detail::Log::v("Layout");
    // Off the stage there is nothing to place; bounds and background are set by a later layout.
    if (getStage() == nullptr) return;
    // With several tables, the one added last decides the background, as it did in addGame.
    // Running this on every layout also lets a change of orientation pick the matching image.
    if (!gameWidgets.empty()) updateBackground(*gameWidgets.back());
    for (const auto& table : gameWidgets) {
        table->setBounds(0, 0, getWidth(), getHeight());
        // The table is laid out right away with its new size instead of waiting for a later pass.
        table->validate();
    }
    // Packing comes first because the position below depends on the widget's height.
    gameSwitchWidget->pack();
    gameSwitchWidget->toFront();
    // The edge at y plus height stays at getHeight() - 174 however tall the widget is. With a view
    // height of 1000 and a widget height of 200, y is 626 and that edge is at 826.
    gameSwitchWidget->setPosition(382, getHeight() - 174 - gameSwitchWidget->getHeight());
}

// Finds the level whose background suits the table. Bet games look it up from the bet and
// multiplier, head-to-head games from the match config. Other modes, and lookups that fail, keep
// level 0, so a missing setting costs a log line but not the background.
void GameView::updateBackground(widgets::game::GameWidget& table) {
    int32_t level = 0;
    const auto controller = table.getController();
    const auto settings = controller != nullptr ? controller->getGameSettings() : nullptr;
    if (table.getGameMode() == gameview_detail::Mode::Bet) {
        const auto bet = std::dynamic_pointer_cast<gamesettings::BetGameSettings>(settings);
        // A missing bet or multiplier is looked up as id 0.
        const int32_t betId = bet != nullptr && bet->bet ? bet->bet->id : 0;
        const int32_t mulId = bet != nullptr && bet->multiplier ? bet->multiplier->id : 0;
        if (const auto found = global::Zindo::getLevelForBetAndMultiplier(betId, mulId)) {
            level = found->id;
        } else {
            gameview_detail::Log::w("No level found. bid: " + std::to_string(betId) + ". mid: " + std::to_string(mulId));
        }
    } else if (table.getGameMode() == gameview_detail::Mode::H2H) {
        const auto h2h = std::dynamic_pointer_cast<gamesettings::H2HGameSettings>(settings);
        if (h2h == nullptr) {
            gameview_detail::Log::w("No h2h settings");
        } else if (const auto config = global::Zindo::getH2HConfig(h2h->matchConfigId)) {
            level = config->leid;
        } else {
            gameview_detail::Log::w("No match config. ID: " + std::to_string(h2h->matchConfigId));
        }
    }
    updateBackground(level);
}

// Keeps one texture per orientation, both for the level in backgroundLevelId. Turning the device
// at the same level fills the other slot and keeps the first, so turning back loads nothing. Going
// from level 3 to level 5 empties both slots before the new image is loaded.
void GameView::updateBackground(int32_t level) {
    gameview_detail::Log::v("updateBackground: " + std::to_string(level));
    const bool portrait = global::Zindo::getOrientation() == doz::Input::Orientation::Portrait;
    // A reference, so that the assignment further down fills the member for the current
    // orientation.
    auto& slot = portrait ? texBackgroundPort : texBackgroundLand;
    std::shared_ptr<doz::graphics::Texture> texture;
    if (level == backgroundLevelId && slot != nullptr) {
        texture = slot;
    } else {
        // A call with the same level gets here when this orientation has no texture yet; the other
        // orientation's texture is still right and must stay.
        if (level != backgroundLevelId) disposeBackgroundTextures();
        const std::string folder = std::string("images/backgrounds/game/") + (portrait ? "portrait" : "landscape");
        const auto path = [&folder](int32_t n) { return folder + "/game_bkg_level_" + std::to_string(n) + ".png"; };
        // When the level has no image, that of level 0 takes its place in the slot while
        // backgroundLevelId still records the requested level. If level 12 has no file, the next
        // layout for 12 finds the slot filled and does not search again.
        texture = global::Assets::loadTexture(path(level), doz::graphics::TextureFilter::Linear, true);
        if (texture == nullptr) {
            gameview_detail::Log::w("Background not found: " + std::to_string(level));
            texture = global::Assets::loadTexture(path(0), doz::graphics::TextureFilter::Linear, true);
        }
        if (texture != nullptr) {
            if (slot != nullptr && slot != texture) {
                gameview_detail::Log::e(portrait ? "WTF: Port" : "WTF: Land");
            }
            slot = texture;
        }
    }
    // backgroundLevelId is left unchanged and the slot is empty, so the next call tries to load
    // again.
    if (texture == nullptr) {
        gameview_detail::Log::e("No background");
        return;
    }
    // Layout comes here often, so the drawable is replaced only when the texture differs. The
    // pointer in shownBackground is just for this comparison; the slots own the textures.
    if (shownBackground != texture.get()) {
        gameview_detail::Log::d("Level: " + std::to_string(level) + ". Orientation: " + (portrait ? "Portrait" : "Landscape"));
        imgBackground->setDrawable(std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(*texture));
        shownBackground = texture.get();
        backgroundLevelId = level;
    }
}

void GameView::disposeBackgroundTextures() {
    // The image may still point at a texture that goes: it shows the black dot until the next
    // background is set.
    if (shownBackground != nullptr && imgBackground != nullptr) {
        imgBackground->setDrawable(std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(global::Assets::texBlackDot));
        // Must be cleared together with the texture: a new texture could be placed at the same
        // address, and the comparison in updateBackground would then skip it and leave the black
        // dot.
        shownBackground = nullptr;
    }
    if (texBackgroundPort != nullptr) {
        // This gives up the view's own reference; the texture is freed when no one else holds it.
        texBackgroundPort = nullptr;
        gameview_detail::Log::d("Disposed port");
    }
    if (texBackgroundLand != nullptr) {
        texBackgroundLand = nullptr;
        gameview_detail::Log::d("Disposed land");
    }
}

// ---- analytics

void GameView::logGameStarted(gamecontrollers::GameController& controller) {
    // Builds the parameters that describe the game and sends them with the start event. A value
    // that is not known is left out of the map rather than sent as zero or empty.
    std::map<std::string, std::string> map;
    map["mode"] = std::string(doz::utils::enumName(controller.getGameMode()));
    const auto& settings = controller.getGameSettings();
    if (settings != nullptr && settings->config != nullptr) {
        map["type"] = std::string(doz::utils::enumName(settings->config->variation));
    }
    map["players"] = std::to_string(controller.getNumberOfPlayers());
    // Casting null settings gives null, so a game without settings skips both branches and sends
    // the general entries alone.
    if (const auto bet = std::dynamic_pointer_cast<gamesettings::BetGameSettings>(settings)) {
        const int32_t betId = bet->bet ? bet->bet->id : 0;
        const int32_t mulId = bet->multiplier ? bet->multiplier->id : 0;
        if (const auto level = global::Zindo::getLevelForBetAndMultiplier(betId, mulId)) {
            map["level"] = std::to_string(level->id);
        }
        if (bet->bet) map["bet"] = std::to_string(bet->bet->value);
        if (bet->multiplier) map["mul"] = Utility::getStringWithUnit(bet->multiplier->win, 2);
    } else if (const auto h2h = std::dynamic_pointer_cast<gamesettings::H2HGameSettings>(settings)) {
        map["mmm"] = std::string(doz::utils::enumName(h2h->matchMakingMode));
        if (h2h->manualMatchingType) map["mmt"] = std::string(doz::utils::enumName(*h2h->manualMatchingType));
        if (h2h->manualSynchroType) map["mst"] = std::string(doz::utils::enumName(*h2h->manualSynchroType));
        if (const auto config = global::Zindo::getH2HConfig(h2h->matchConfigId)) {
            map["level"] = std::to_string(config->leid);
            if (const auto stakes = config->getStakesType()) map["stakes"] = std::string(doz::utils::enumName(*stakes));
        }
    }
    // Stored so that the finish event can repeat the same description; without it logGameFinished
    // stops before its general event.
    controller.setLogParameters(map);
    gameview_detail::logGameViewEvent("game_start", map);
}

void GameView::logGameFinished(gamecontrollers::GameController* controller, bool cancelled,
                               std::optional<nubo::core::enums::GameResultStatus> status) {
    if (controller == nullptr) {
        gameview_detail::Log::e("No controller!");
        return;
    }
    // Sent before the parameters are checked, so a bet game reports its own event even when no
    // start parameters were stored.
    if (controller->getGameMode() == gameview_detail::Mode::Bet) logBetGameFinished(*controller, status);
    const auto& parameters = controller->getLogParameters();
    if (!parameters) {
        gameview_detail::Log::w("No parameters");
        return;
    }
    // A copy, so that the result entries do not end up in the parameters kept by the controller.
    auto map = *parameters;
    map["result"] = gameview_detail::statusName(status);
    map["cancelled"] = cancelled ? "true" : "false";
    gameview_detail::logGameViewEvent("game_finish", map);
}

// Puts the variation into the event name, and the multiplier and result into one value. Without a
// multiplier, a status named Lost gives "0-lost". Nothing is sent without bet settings or their
// config.
void GameView::logBetGameFinished(gamecontrollers::GameController& controller,
                                  std::optional<nubo::core::enums::GameResultStatus> status) {
    const auto bet = std::dynamic_pointer_cast<gamesettings::BetGameSettings>(controller.getGameSettings());
    if (bet == nullptr || bet->config == nullptr) return;
    const std::string factor = bet->multiplier ? Utility::getStringWithUnit(bet->multiplier->win, 2) : "0";
    gameview_detail::logGameViewEvent(
        "bet_game_" + gameview_detail::lowerCase(std::string(doz::utils::enumName(bet->config->variation))),
        {{"mul_res", factor + "-" + gameview_detail::lowerCase(gameview_detail::statusName(status))}});
}

// ---- leaving, closing and the end-of-game actions

void GameView::runLater(float delay, std::function<void(GameView&)> action) {
    // Runs an action once the delay has passed, provided the view still exists and is not disposed
    // by then. The weak pointer means a pending action does not keep the view alive. Without a
    // task manager the action is dropped, so callers must not rely on it running.
    auto* manager = global::Zindo::getPeriodicTaskManager();
    if (manager == nullptr) return;
    std::weak_ptr<doz::scenes::scene2d::Actor> weakView = weak_from_this();
    auto task = std::make_shared<nubo::core::common::PeriodicTask>(
        [weakView, action = std::move(action)] {
            if (auto view = weakView.lock()) {
                // weak_from_this belongs to the Actor base, hence the cast; the pointer was taken
                // from a GameView, so it is valid.
                auto& owner = static_cast<GameView&>(*view);
                if (!owner.disposed) action(owner);
            }
        },
        delay);
    // Finished tasks are cleared out whenever a new one is added, which keeps the list from
    // growing. The rest must stay in it, because dispose uses the list to cancel them.
    std::erase_if(tasks, [](const auto& old) { return old->isFinished(); });
    tasks.push_back(task);
    manager->add(task);
}

// Async is tested before the mode because an async game also has an ordinary mode and would
// otherwise get that mode's question. Training is the fallback after the switch.
GameView::ClosePopupType GameView::getClosePopupType(const widgets::game::GameWidget& table) {
    const auto online = std::dynamic_pointer_cast<gamecontrollers::OnlineGameController>(table.getController());
    if (online != nullptr && online->isAsync()) return ClosePopupType::PLAY_AND_WAIT;
    switch (table.getGameMode()) {
        case gameview_detail::Mode::Nearby: return ClosePopupType::NEARBY;
        case gameview_detail::Mode::Bet: return ClosePopupType::BET;
        case gameview_detail::Mode::H2H: return ClosePopupType::H2H;
        case gameview_detail::Mode::Training: break;
    }
    return ClosePopupType::TRAINING;
}

namespace gameview_detail {

// The leave question: accept closes it and runs the action 0.1 s later, once.
class LeaveConfirmationPopup : public popups::ConfirmationPopup {
public:
    // The delay is not made here: the popup calls the function at once, and the function given by
    // the view passes its work to runLater.
    LeaveConfirmationPopup(const std::string& message, std::function<void()> accepted)
        : ConfirmationPopup(message), accepted(std::move(accepted)) {}
    void onAccept() override {
        // A second tap on a popup that is already closed does nothing.
        if (isClosed()) return;
        close();
        // The exchange empties the member before the call, so the action cannot run twice, and the
        // local copy stays valid even if the popup is destroyed during it.
        if (auto action = std::exchange(accepted, nullptr)) action();
    }

private:
    std::function<void()> accepted;
};

// The choices of leaving a play-and-wait game, each acting once.
class GameViewAsyncLeavePopup : public popups::PlayAndWaitLeavePopup {
public:
    using PlayAndWaitLeavePopup::PlayAndWaitLeavePopup;
    // Filled in after the popup exists, because the action for next needs a pointer to it. A
    // choice left unset simply closes the popup.
    std::function<void()> home, next, forfeit;
    void onHome() override { answer(home); }
    void onNext() override { answer(next); }
    void onForfeit() override { answer(forfeit); }

private:
    // Shared by the three buttons. The chosen action is moved to a local before close(), so it no
    // longer depends on the popup. Once one choice has closed the popup, the others have no
    // effect.
    void answer(std::function<void()>& chosen) {
        if (isClosed()) return;
        auto action = std::exchange(chosen, nullptr);
        close();
        if (action) action();
    }
};

}  // namespace gameview_detail

// Asks before a game is left, with wording that fits the kind of game. Nothing happens to the game
// until the player accepts; async games go to a popup with more choices.
void GameView::confirmClose(const TablePtr& table) {
    if (table == nullptr) return;
    const auto type = getClosePopupType(*table);
    if (type == ClosePopupType::PLAY_AND_WAIT) return confirmAsyncGameClose(table);
    std::string message = "FORFEIT_MESSAGE";
    // An empty value means the popup keeps its own button texts, as nearby games do.
    std::optional<std::pair<std::string, std::string>> buttons{{"OK", "CANCEL"}};
    switch (type) {
        case ClosePopupType::NEARBY: buttons.reset(); break;
        case ClosePopupType::BET:
            message = "RISK_MODE_QUIT_MESSAGE";
            buttons = {{"YES", "NO"}};
            break;
        case ClosePopupType::H2H: message = "ONLINE_MODE_QUIT_MESSAGE"; break;
        case ClosePopupType::TRAINING:
        case ClosePopupType::PLAY_AND_WAIT: break;
    }
    // The popup can stay open after the table or view has gone, so the callback holds both weakly.
    std::weak_ptr<widgets::game::GameWidget> weakTable = table;
    std::weak_ptr<doz::scenes::scene2d::Actor> weakView = weak_from_this();
    auto popup = popups::ZindoPopup::create<gameview_detail::LeaveConfirmationPopup>(
        global::Zindo::getText(message), [weakView, weakTable] {
            auto view = weakView.lock();
            if (view == nullptr) return;
            static_cast<GameView&>(*view).runLater(POPUP_ACTION_DELAY, [weakTable](GameView& owner) {
                auto target = weakTable.lock();
                if (target == nullptr) return;
                // The table may have left the list during the delay while something else still
                // holds it; in that case there is nothing left to close.
                if (std::find(owner.gameWidgets.begin(), owner.gameWidgets.end(), target) == owner.gameWidgets.end()) return;
                if (owner.gameWidgets.size() == 1) {
                    // The only game is given up and the view goes home. Nothing answers a rematch
                    // request or remembers the match: a later challenge for it is put to the
                    // player like any other.
                    owner.clearGames();
                    owner.onClose();
                } else {
                    // Other games stay open here, so closeGame removes just this table and, for
                    // head-to-head, declines a waiting rematch and remembers the match.
                    owner.closeGame(target);
                }
                owner.showInterstitialAd();
            });
        });
    if (buttons) {
        popup->setAcceptButtonText(global::Zindo::getText(buttons->first));
        popup->setCancelButtonText(global::Zindo::getText(buttons->second));
    }
    global::Zindo::showPopup(popup);
}

void GameView::confirmAsyncGameClose(const TablePtr& table) {
    // The popup offers the next play-and-wait game in which it is the player's turn, when one waits.
    auto popup = popups::ZindoPopup::create<gameview_detail::GameViewAsyncLeavePopup>(
        global::Zindo::getNextWaitingPlayAndWaitGameData(table->getController()->getGameSessionId()));
    // Held weakly for the same reason as in confirmClose: the game may be gone by the time the
    // player answers.
    std::weak_ptr<widgets::game::GameWidget> weakTable = table;
    std::weak_ptr<doz::scenes::scene2d::Actor> weakView = weak_from_this();
    // Wraps an action on the view into a callback for the popup. When called, it hands the action
    // to runLater, or does nothing if the view is gone.
    const auto later = [weakView](std::function<void(GameView&)> action) {
        return [weakView, action = std::move(action)] {
            if (auto view = weakView.lock()) static_cast<GameView&>(*view).runLater(POPUP_ACTION_DELAY, action);
        };
    };
    // Going home does not give the game up: for an unfinished async game, removeGame sends no
    // leave request and just asks the server for the match state.
    popup->home = later([](GameView& owner) {
        owner.clearGames();
        owner.onClose();
    });
    // The function is stored in the popup itself, so a shared pointer here would keep the popup
    // alive for good. The plain pointer is valid because the popup is what calls the function.
    auto* raw = popup.get();
    popup->next = [later, raw]() mutable {
        // Read now, while the popup exists; the delayed action works with this copy and does not
        // touch the popup.
        const auto gsid = raw->getNextGameGSID();
        later([gsid](GameView& owner) {
            owner.clearGames();
            // The loading view appears only if there is a next game and the join request was sent,
            // so a failed send does not leave it waiting for an answer.
            if (gsid && PlatformConnectionManager::getInstance().sendAsyncJoinGameRequest(*gsid)) {
                global::Zindo::showLoadingView();
            }
        })();
    };
    // Forfeiting cannot be undone by returning to the game, so this choice leads to a second
    // question first.
    popup->forfeit = later([weakTable](GameView& owner) {
        if (auto target = weakTable.lock()) owner.confirmAsyncGameForfeit(target);
    });
    global::Zindo::showPopup(popup);
}

// The second question of the forfeit path. Accepting runs forfeitAsyncGame after the same delay as
// the other popup answers, if view and table still exist.
void GameView::confirmAsyncGameForfeit(const TablePtr& table) {
    std::weak_ptr<widgets::game::GameWidget> weakTable = table;
    std::weak_ptr<doz::scenes::scene2d::Actor> weakView = weak_from_this();
    auto popup = popups::ZindoPopup::create<gameview_detail::LeaveConfirmationPopup>(
        global::Zindo::getText("ONLINE_MODE_QUIT_MESSAGE") + "\n\n" + global::Zindo::getText("ONLINE_MODE_QUIT_CONFIRM"),
        [weakView, weakTable] {
            if (auto view = weakView.lock()) {
                static_cast<GameView&>(*view).runLater(POPUP_ACTION_DELAY, [weakTable](GameView& owner) {
                    if (auto target = weakTable.lock()) owner.forfeitAsyncGame(target);
                });
            }
        });
    popup->setAcceptButtonText(global::Zindo::getText("YES"));
    popup->setCancelButtonText(global::Zindo::getText("NO"));
    global::Zindo::showPopup(popup);
}

void GameView::forfeitAsyncGame(const TablePtr& table) {
    // The action is delayed, so the table may have been closed in the meantime.
    if (std::find(gameWidgets.begin(), gameWidgets.end(), table) == gameWidgets.end()) return;
    if (!table->isGameFinished()) {
        // removeGame treats leaving an async game as a pause and sends no leave request, so giving
        // up has to be sent from here, before closeGame takes the table away. A game that finished
        // while the popup was open needs neither step.
        AsyncGameManager::getInstance().removeGame(table->getController()->getGameSessionId());
        table->sendLeaveGameRequest();
    }
    closeGame(table);
    showInterstitialAd();
}

// Closes one table and, if it was the last, the view too. A table no longer in the list is
// ignored, so a repeated close, such as a button press followed by a delayed action, does no harm.
void GameView::closeGame(const TablePtr& table) {
    if (table == nullptr) return;
    if (std::find(gameWidgets.begin(), gameWidgets.end(), table) == gameWidgets.end()) return;
    if (table->getGameMode() == gameview_detail::Mode::H2H) {
        // Must come before removeGame, while the table still has its rematch request. The match id
        // is recorded as well, so that a challenge arriving after the close is declined by
        // handleRematchNotification. An id of 0 is not recorded.
        answerRematchRequest(table, nubo::core::enums::ChallengeAnswer::Decline);
        const auto online = std::dynamic_pointer_cast<gamecontrollers::OnlineGameController>(table->getController());
        if (online != nullptr && online->getMatchId() != 0) closedH2HMatches.insert(online->getMatchId());
    }
    removeGame(table);
    if (gameWidgets.empty()) {
        gameSwitchWidget->clearGames();
        onClose();
    }
}

// Does nothing unless the game is online and a rematch request is waiting, so callers can use it
// without checking first. The answer carries the match id of the request, not that of the finished
// game.
void GameView::answerRematchRequest(const TablePtr& table, nubo::core::enums::ChallengeAnswer answer) {
    if (table == nullptr) return;
    if (std::dynamic_pointer_cast<gamecontrollers::OnlineGameController>(table->getController()) == nullptr) return;
    const auto request = table->getRematchNotification();
    if (request == nullptr) return;
    PlatformConnectionManager::getInstance().sendH2HChallengeAnswerRequest(request->matchId, answer);
}

void GameView::showInterstitialAd() {
    // Whether an ad may be shown is decided now and not checked again after the delay. As the ad
    // goes through runLater, it is dropped if the view is disposed first.
    if (!global::Zindo::canShowInterstitialAd()) return;
    runLater(INTERSTITIAL_DELAY, [](GameView&) { global::Zindo::showInterstitialAd(); });
}

// Starts another game of the same kind. Training gets a new game at once, a bet game must first be
// started by the server, and head-to-head and nearby games leave the next step to the table.
void GameView::playAgainClicked(const TablePtr& table) {
    if (table == nullptr) return;
    gameview_detail::logGameViewEvent("click_play_again");
    const auto controller = table->getController();
    const auto mode = table->getGameMode();
    if (!global::Zindo::canStartGame(mode, controller->getGameSettings().get())) {
        gameview_detail::Log::i("Cannot start game");
        return;
    }
    switch (mode) {
        case gameview_detail::Mode::Training: {
            auto settings = std::dynamic_pointer_cast<gamesettings::TrainingGameSettings>(controller->getGameSettings());
            if (settings == nullptr) {
                gameview_detail::Log::e("No training settings");
                return;
            }
            // The new game shares the settings object and players of the old one, whereas
            // playBetAgain makes a copy. The table is set up before start(), so it is in place
            // when the game begins.
            auto next = std::make_shared<gamecontrollers::TrainingGameController>(settings, controller->getPlayers());
            setCurrentGame(next);
            next->start();
            return;
        }
        case gameview_detail::Mode::Bet:
            playBetAgain(table);
            return;
        case gameview_detail::Mode::H2H:
            // Choosing a new game turns down an opponent who is waiting for a rematch.
            answerRematchRequest(table, nubo::core::enums::ChallengeAnswer::Decline);
            if (!table->showPlayAgainOverlay()) {
                gameview_detail::Log::e("Failed to show play again screen!");
                // The table's close hook leads back to closeGame, so the player is not left on a
                // finished table with no way on.
                table->onClose(*table);
            }
            return;
        case gameview_detail::Mode::Nearby:
            table->requestPlayAgain();
            return;
    }
}

namespace gameview_detail {

// A bet game started again from a finished table: a failed start gives the old table back.
class PlayAgainBetController : public gamecontrollers::OnlineGameController {
public:
    PlayAgainBetController(std::shared_ptr<gamesettings::BetGameSettings> settings, std::function<void()> failed)
        : OnlineGameController(std::move(settings)), failed(std::move(failed)) {}
    // Replaces the base class's handling of a failed start with the given function, which makes
    // the old table usable again.
    void onGameStartError() override {
        if (failed) failed();
    }

private:
    std::function<void()> failed;
};

// Puts the new bet game in place of the old table once the server has started it; it holds the
// view and the controller weakly (the controller holds the listener).
class PlayAgainStartListener : public gamecontrollers::GameController::NotificationListener {
public:
    // The controller is held weakly because it owns this listener; a shared pointer would keep it
    // alive for good.
    PlayAgainStartListener(std::weak_ptr<doz::scenes::scene2d::Actor> view, std::weak_ptr<gamecontrollers::GameController> controller)
        : view(std::move(view)), controller(std::move(controller)) {}
    void handle(const std::shared_ptr<gamecontrollers::GameController::Notification>& notification) override;

private:
    std::weak_ptr<doz::scenes::scene2d::Actor> view;
    std::weak_ptr<gamecontrollers::GameController> controller;
};

}  // namespace gameview_detail

// The old table stays on view, disabled, while the server starts the new game. On success
// PlayAgainStartListener swaps the tables; on failure the old one is enabled again.
void GameView::playBetAgain(const TablePtr& table) {
    const auto old = std::dynamic_pointer_cast<gamesettings::BetGameSettings>(table->getController()->getGameSettings());
    if (old == nullptr) {
        gameview_detail::Log::e("No bet settings");
        return;
    }
    // A bet game has exactly one player here, so another count means the table is not in the
    // expected state.
    if (table->getController()->getPlayers().size() != 1) {
        gameview_detail::Log::e("Invalid number of players.");
        return;
    }
    // The new game gets settings of its own: the finished game keeps its settings whatever
    // becomes of the new one.
    auto settings = std::make_shared<gamesettings::BetGameSettings>(*old);
    // The copy still describes the finished session. Clearing the session id and the reconnecting
    // flag makes this a new game rather than a return to the old one.
    settings->reconnecting = false;
    settings->endpoint = global::Zindo::getDefaultZindoEndpoint();
    settings->gameSessionId.reset();
    std::weak_ptr<widgets::game::GameWidget> weakTable = table;
    // The old table is held weakly, since it may be closed before the failure is reported.
    auto next = std::make_shared<gameview_detail::PlayAgainBetController>(settings, [weakTable] {
        if (auto old = weakTable.lock()) old->setDisabled(false);
    });
    next->addNotificationListener(std::make_shared<gameview_detail::PlayAgainStartListener>(weak_from_this(), next));
    // Keeps the player from pressing play again a second time while the start is under way.
    table->setDisabled(true);
    // Nothing else holds the new game until it starts; a failed one stays until the next try (it
    // reports the failure from inside its own calls).
    startingBetGame = next;
    // Comes last: the listener, the disabled table and startingBetGame must be in place, because
    // the start may report its outcome before this call returns.
    next->start();
}

namespace gameview_detail {

void PlayAgainStartListener::handle(const std::shared_ptr<gamecontrollers::GameController::Notification>& notification) {
    // The listener waits for the start of the game and ignores other notifications.
    if (notification == nullptr || notification->type != nubo::zindo::enums::ZindoNetNotificationType::GameStarted) return;
    auto owner = view.lock();
    auto game = controller.lock();
    if (owner == nullptr || game == nullptr) return;
    auto& gameView = static_cast<GameView&>(*owner);
    if (gameView.disposed) return;
    // Removes the old table and shows the new one. The local pointer keeps the controller alive
    // throughout, and startingBetGame is released only after the table has been made.
    gameView.setCurrentGame(game);
    // A later try may have put another controller here, and that one must not be dropped.
    if (gameView.startingBetGame == game) gameView.startingBetGame = nullptr;
}

}  // namespace gameview_detail

// Asks for a rematch or accepts one, for head-to-head games between exactly two players. The new
// match is not created here: either an answer is sent or the table shows its overlay.
void GameView::rematchClicked(const TablePtr& table) {
    if (table == nullptr) return;
    gameview_detail::logGameViewEvent("click_rematch");
    const auto controller = table->getController();
    if (!global::Zindo::canStartGame(table->getGameMode(), controller->getGameSettings().get())) {
        gameview_detail::Log::i("Cannot start game");
        return;
    }
    const int32_t count = controller->getNumberOfPlayers();
    if (count != 2) {
        gameview_detail::Log::e("Invalid number of players: " + std::to_string(count));
        return;
    }
    if (table->getGameMode() == gameview_detail::Mode::H2H) {
        // If the opponent has already asked, pressing rematch accepts that request instead of
        // sending a second one.
        if (table->getRematchNotification() != nullptr) {
            answerRematchRequest(table, nubo::core::enums::ChallengeAnswer::Accept);
        } else if (!table->showRematchOverlay()) {
            gameview_detail::Log::e("Failed to show rematch screen!");
        }
        return;
    }
    gameview_detail::Log::e("Unimplemented mode: " + std::string(doz::utils::enumName(table->getGameMode())));
    closeGame(table);
}

void GameView::collectClicked(const TablePtr& table) {
    if (table == nullptr) return;
    global::Zindo::playSoundCollect();
    gameview_detail::logGameViewEvent("click_collect");
    const auto sessionId = table->getController()->getGameSessionId();
    // The table closes only after the request has been sent, with a delay. If sending fails, the
    // error popup is shown and the table stays open, with its award still uncollected.
    if (PlatformConnectionManager::getInstance().sendCollectPendingPlayerAwardRequest(sessionId)) {
        std::weak_ptr<widgets::game::GameWidget> weakTable = table;
        runLater(COLLECT_CLOSE_DELAY, [weakTable](GameView& owner) {
            if (auto target = weakTable.lock()) owner.closeGame(target);
        });
        return;
    }
    global::Zindo::showPopup(popups::ZindoPopup::create<popups::MessagePopup>(
        global::Zindo::getGeneralErrorText(enums::ErrorCode::CollectRewardFailedToSendRequest)));
}

void GameView::shareClicked(const TablePtr&) { gameview_detail::Log::w("Cannot share social data!"); }

}  // namespace brisora::ui::views
