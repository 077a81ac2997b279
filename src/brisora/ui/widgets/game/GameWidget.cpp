/*
 * Runs the game table: it builds the dice, score sheet, name tabs and panels, turns taps into
 * requests to the game controller and redraws itself from the controller's notifications. Dice,
 * scores and turns move when a notification comes back, at times first as a speculative one with
 * player id 0. On tablets in landscape the dice also travel through a cup, driven frame by frame
 * by a movement state in each die. Notifications stay paused until the table has been shown, and
 * again while it is hidden. The state from a reconnect rebuilds the scores, dice and turn.
 */
#include "brisora/ui/widgets/game/GameWidget.h"

#include <algorithm>
#include <limits>
#include <string>

#include "brisora/HistoryEntry.h"
#include "brisora/HistoryManager.h"
#include "brisora/Player.h"
#include "brisora/enums/CombinationType.h"
#include "brisora/enums/PlayerType.h"
#include "brisora/gamecontrollers/GameController.h"
#include "brisora/gamecontrollers/NearbyGameController.h"
#include "brisora/gamecontrollers/OnlineGameController.h"
#include "brisora/gamesettings/GameSettings.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Assets.h"
#include "brisora/global/ThemeManager.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/gamesettings/BetGameSettings.h"
#include "brisora/ui/popups/CombinationHintPopup.h"
#include "brisora/ui/popups/ConfirmationPopup.h"
#include "brisora/ui/popups/UserInfoPopup.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/widgets/carousel/CarouselPopupWidget.h"
#include "brisora/ui/widgets/game/ChatWidget.h"
#include "brisora/ui/widgets/game/CombinationHintWidget.h"
#include "brisora/ui/widgets/game/DiceWidget.h"
#include "brisora/ui/widgets/game/GameFinishedRankWidget.h"
#include "brisora/ui/widgets/game/GameFinishedWidget.h"
#include "brisora/ui/widgets/game/GameNotificationWidget.h"
#include "brisora/ui/widgets/game/GameUtilityButtons.h"
#include "brisora/ui/widgets/game/PlayerNameWidget.h"
#include "brisora/ui/widgets/game/RollButton.h"
#include "brisora/ui/widgets/game/ScoreProgressWidget.h"
#include "brisora/ui/widgets/game/ScoringTableWidget.h"
#include "brisora/ui/widgets/game/ShakerWidget.h"
#include "brisora/ui/widgets/game/TapListener.h"
#include "brisora/ui/widgets/game/TopBarGameWidget.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/actions/Actions.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/Align.h"
#include "doz/utils/detail/Throw.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/Scaling.h"
#include "doz/utils/TimeUtils.h"
#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/math/MathUtils.h"
#include "nubo/core/common/PeriodicTask.h"
#include "nubo/core/common/BuddyInfoEx.h"
#include "nubo/core/common/Utility.h"
#include "nubo/core/common/PeriodicTaskManager.h"
#include "nubo/core/enums/GameResultStatus.h"
#include "nubo/core/logger/Log.h"
#include "brisora/ui/widgets/LoadingWidget.h"
#include "nubo/zindo/common/AllowedPicks.h"
#include "nubo/zindo/common/Bonus.h"
#include "nubo/zindo/common/DieCount.h"
#include "nubo/zindo/common/GameConfig.h"
#include "nubo/zindo/common/GameState.h"
#include "nubo/zindo/enums/ScoringSequenceOrder.h"
#include "nubo/zindo/enums/ZindoGameMode.h"
#include "nubo/zindo/notifications/CombinationPickedNotification.h"
#include "nubo/zindo/notifications/DiceRolledNotification.h"
#include "nubo/zindo/notifications/DieHeldNotification.h"
#include "nubo/zindo/notifications/DieUnheldNotification.h"
#include "nubo/zindo/notifications/GameFinishedNotification.h"
#include "nubo/zindo/notifications/PlayerConnectedNotification.h"
#include "nubo/zindo/notifications/PlayerDisconnectedNotification.h"
#include "nubo/zindo/notifications/PlayerLeftNotification.h"
#include "nubo/zindo/notifications/ZindoNetNotification.h"

namespace brisora::ui::widgets::game {

using nubo::core::logger::Log;

// ---- Listeners that outlive nothing of the table

/// The table's listener on its controller. The controller owns it; the table cuts it when it
/// goes, so a late notification finds no table instead of a freed one.
class GameWidget::NotificationRelay : public gamecontrollers::GameController::NotificationListener {
public:
    // Holds a plain pointer, since the table is still under construction when it makes the relay.
    // The table's destructor sets it to null before unregistering, and handle() then drops what
    // still arrives.
    explicit NotificationRelay(GameWidget* table) : table(table) {}
    void handle(const NotificationPtr& notification) override {
        if (table != nullptr && notification) table->handleNotification(notification);
    }
    GameWidget* table;
};

/// The table's reconnect listener, cut the same way.
class GameWidget::ReconnectRelay : public gamecontrollers::GameController::ReconnectListener {
public:
    explicit ReconnectRelay(GameWidget* table) : table(table) {}
    void update(const nubo::zindo::common::GameState& state) override {
        if (table != nullptr) table->updateGameState(state);
    }
    GameWidget* table;
};

namespace {

/// The score sheet of the table: its callbacks go to the table's handlers.
class TableScoringTable : public ScoringTableWidget {
public:
    // The sheet is given plain functions instead of the table itself. picked and hint are called
    // without a check and so must be set; totalTapped is filled in after construction and may stay
    // empty.
    TableScoringTable(std::shared_ptr<const gamesettings::GameSettings> settings,
                      std::vector<std::shared_ptr<Player>> players, std::function<void(const std::shared_ptr<Player>&, int32_t, int32_t)> picked,
                      std::function<void(const std::shared_ptr<CombinationHintWidget>&)> hint)
        : ScoringTableWidget(std::move(settings), std::move(players)), picked(std::move(picked)), hint(std::move(hint)) {}
    void onCombinationPicked(const std::shared_ptr<Player>& player, int32_t combinationId, int32_t value) override {
        picked(player, combinationId, value);
    }
    void onShowCombinationHint(const std::shared_ptr<CombinationHintWidget>& widget) override { hint(widget); }
    void onTotalScoreLabelClicked() override {
        if (totalTapped) totalTapped();
    }
    std::function<void()> totalTapped;

private:
    std::function<void(const std::shared_ptr<Player>&, int32_t, int32_t)> picked;
    std::function<void(const std::shared_ptr<CombinationHintWidget>&)> hint;
};

// Turns the three button hooks into the table's own callbacks, passing the table along. The plain
// pointer requires that the buttons are not used after the table is gone.
class TableUtilityButtons : public GameUtilityButtons {
public:
    explicit TableUtilityButtons(GameWidget* table) : table(table) {}
    void showInstructionsClicked() override { table->onShowInstructions(*table); }
    void showSettingsClicked() override { table->onShowSettings(*table); }
    void leaveClicked() override { table->onLeave(*table); }

private:
    GameWidget* table;
};

class TableShaker : public ShakerWidget {
public:
    explicit TableShaker(std::function<void()> thrown) : thrown(std::move(thrown)) {}
    void onThrowDice() override { thrown(); }

private:
    std::function<void()> thrown;
};

/// The name tab of a seat: a tap on an online opponent's tab goes to the table.
class TablePlayerName : public PlayerNameWidget {
public:
    TablePlayerName(int32_t index, std::function<void(int64_t)> clicked) : PlayerNameWidget(index), clicked(std::move(clicked)) {}
    void onBuddyInfoClicked(int64_t opponentId) override { clicked(opponentId); }

private:
    std::function<void(int64_t)> clicked;
};

// Passes on a change of the die's rolling state. The table locks its controls and hides the picks
// while a die rolls, so it must hear when that is over.
class TableDie : public DiceWidget {
public:
    explicit TableDie(std::function<void()> changed) : changed(std::move(changed)) {}
    void onRollingChanged() override { changed(); }

private:
    std::function<void()> changed;
};

bool tableIsLandscape() { return global::Zindo::getOrientation() == doz::Input::Orientation::Landscape; }

}  // namespace

// ---- Construction

GameWidget::GameWidget(std::shared_ptr<gamecontrollers::GameController> controller)
    : controller(std::move(controller)) {
    if (!this->controller) doz::utils::throwNullPointerException("controller");
    diceHidden = true;
    random = [] { return doz::math::MathUtils::random(); };
    createTopBarWidget();
    // The cup exists on tablets alone; on other devices shaker stays null and canUseShaker()
    // answers false. It is added before the dice, so they are drawn over it until throwTheDice()
    // brings it to the front.
    if (nubo::core::common::Utility::isTablet()) {
        shaker = std::make_shared<TableShaker>([this] { throwTheDice(); });
        addActor(shaker);
    }
    createUtilityButtons();
    createScoreProgressBar();
    createPlayerNameWidgets();
    createDice();
    createRollButton();
    if (isH2HMode()) {
        createChatWidget();
        createChatButton();
    }
    createScoringTable();
    createLoadingWidget();
    // The tabs, roll button and score sheet have to exist by now: placing the tabs reads the
    // bounds of their neighbours, and asking for the cup may read the sheet's to find the dice
    // stage.
    setInitialValues();
    updateUserControls();
    updateChatButton();
    addGlobalEventListeners();
    // While this constructor runs the object is a GameWidget alone, so its own texts are set
    // here; a subclass's override takes over once that subclass is constructed.
    GameWidget::retranslateUI();
    if (this->controller->isGameFinished()) disallowPromoPopups = true;
    addOnlineListeners();
    reconnectRelay = std::make_shared<ReconnectRelay>(this);
    this->controller->addReconnectListener(reconnectRelay);
    // The removal comes before the relay is added, so that it cannot take the table's own relay
    // with it. Notifications are then paused, and the flag notes that their first release is still
    // due; releaseInitialNotifications() does it after the table has been shown.
    this->controller->removeNotificationListeners(false);
    relay = std::make_shared<NotificationRelay>(this);
    this->controller->addNotificationListener(relay);
    this->controller->setPauseNotifications(true);
    initialControllerNotificationsPaused = true;
}

GameWidget::~GameWidget() {
    // Cutting the back pointer comes before the removal, so a relay that something else still
    // holds reaches no table. After this the online listeners go, and dispose() ends the tasks and
    // child widgets; it does nothing if it has already run.
    if (relay) {
        relay->table = nullptr;
        controller->removeNotificationListener(relay);
    }
    if (reconnectRelay) {
        reconnectRelay->table = nullptr;
        controller->removeReconnectListener(reconnectRelay);
    }
    removeOnlineListeners();
    dispose();
}

void GameWidget::createUtilityButtons() {
    utilityButtons = std::make_shared<TableUtilityButtons>(this);
    addActor(utilityButtons);
}

void GameWidget::createScoreProgressBar() {
    if (!isBetMode()) return;
    scoreProgressWidget = std::make_shared<ScoreProgressWidget>();
    // A bet without a multiplier or its conditions has no target: the bar stays empty.
    const auto bet = std::dynamic_pointer_cast<gamesettings::BetGameSettings>(controller->getGameSettings());
    if (bet && bet->multiplier && bet->multiplier->conditions) {
        scoreProgressWidget->setTargetScore(bet->multiplier->conditions->score, false);
    } else {
        Log::e("No target score");
    }
    scoreProgressWidget->setCurrentScore(0, false);
    addActor(scoreProgressWidget);
}

void GameWidget::createPlayerNameWidgets() {
    for (int32_t i = 0; i < getNumberOfPlayers(); ++i) {
        auto tab = std::make_shared<TablePlayerName>(i, [this](int64_t playerId) { showPlayerCard(playerId); });
        playerNameWidgets.push_back(tab);
        addActor(tab);
    }
}

void GameWidget::createDice() {
    dicePositionsDirty = true;
    int32_t count = 0;
    const auto& settings = controller->getGameSettings();
    if (settings && settings->config && settings->config->gameDice) {
        // The number of dice is the sum over the configured entries, with a negative count taken
        // as 0: entries of 4, 2 and -1 give 6 dice. Without a configuration the table has none.
        for (const auto& entry : *settings->config->gameDice) count += std::max(0, entry.count);
    }
    board = DiceBoard(count);
    holderTexture = global::ThemeManager::getInstance().getDiceHolder();
    dice.resize(static_cast<size_t>(count));
    for (auto& die : dice) {
        auto style = std::make_shared<doz::scenes::scene2d::ui::ImageButton::ImageButtonStyle>();
        if (holderTexture) {
            style->imageChecked = std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(*holderTexture);
        }
        // checked means that the die is kept out of the next roll. This is a starting value that
        // setInitialPlayerRollState() clears; the holder stays disabled until updateUserControls()
        // finds that the local player may act.
        die.checked = true;
        die.holder = doz::scenes::scene2d::ui::ImageButton::create(style);
        die.holder->setChecked(true);
        die.holder->setDisabled(true);
        addActor(die.holder);
    }
    Log::i("DieWidgetVisibility[ALL]: false");
    // The dice are added in a second loop, after the last holder, so that a die is drawn over any
    // holder it passes on its way.
    for (size_t i = 0; i < dice.size(); ++i) {
        auto widget = std::make_shared<TableDie>([this] {
            updateUserControls();
            updateAllowedPicks();
        });
        const auto index = static_cast<int32_t>(i);
        widget->addListener(TapListener::create([this, index] {
            Dice& die = dice[static_cast<size_t>(index)];
            // The tap lands on the die picture, but the holder's disabled flag is the lock:
            // updateUserControls() sets it for the dice together while a roll runs or another
            // player is on turn.
            if (die.holder->isDisabled()) return;
            // The holder shows only what the controller confirms (its held and released
            // notifications): a tap the input guard refuses leaves no die drawn as held.
            if (InputGuard::canAcceptUserInput()) {
                InputGuard::delayUserInputAccept(100);
                onDiceClicked(index);
            }
        }));
        widget->setTouchable(doz::scenes::scene2d::Touchable::enabled);
        widget->setVisible(false);
        dice[i].widget = widget;
        addActor(widget);
    }
}

void GameWidget::createRollButton() {
    rollButton = std::make_shared<RollButton>();
    rollButton->addClickListener(TapListener::create([this] {
        if (!rollButton->isDisabled() && InputGuard::canAcceptUserInput()) rollDiceClicked();
    }));
    addActor(rollButton);
}

void GameWidget::createScoringTable() {
    // The sheet reports picks and hints through functions that call back into this table. A
    // reported pick is a wish; it enters the sheet's scores when the controller's notification
    // arrives.
    scoringTableWidget = std::make_shared<TableScoringTable>(
        controller->getGameSettings(), controller->getPlayers(),
        [this](const std::shared_ptr<Player>& player, int32_t combinationId, int32_t score) {
            combinationPicked(player, combinationId, score);
        },
        [this](const std::shared_ptr<CombinationHintWidget>& hint) { showCombinationHint(hint); });
    std::static_pointer_cast<TableScoringTable>(scoringTableWidget)->totalTapped = [this] {
        if (global::Zindo::isCurrentUserAllowedRestAccess()) sendUserGameReport();
    };
    addActor(scoringTableWidget);
}

void GameWidget::setInitialValues() {
    updatePlayerNameWidgets();
    setInitialPlayerRollState();
}

void GameWidget::updatePlayerNameWidgets() {
    const auto& players = controller->getPlayers();
    const auto current = controller->getCurrentPlayer();
    const bool nearby = isNearbyMode();
    for (size_t i = 0; i < players.size() && i < playerNameWidgets.size(); ++i) {
        const auto& player = players[i];
        auto& tab = *playerNameWidgets[i];
        tab.setPlayerName(player->name);
        // An opponent id is given to online players other than the user, and not in nearby games;
        // the other tabs get 0 instead. A tap that carries an id ends in showPlayerCard().
        const bool opponent = player->type == enums::PlayerType::OnlinePlayer && !nearby &&
                              player->id != global::Zindo::getUserId();
        tab.setOpponentId(opponent ? player->id : 0);
        tab.setIsActivePlayer(player == current);
    }
    layoutPlayerNameWidgets();
}

void GameWidget::updateTimeout(std::optional<int32_t> turnTimeLeft, std::optional<int32_t> reconnectTimeLeft) {
    // A missing time counts as 0, and two zeros stop the timers on the tabs. A running reconnect
    // time takes the place of the turn time: with 25 left for the turn and 8 for the reconnect,
    // the tab counts from 8. Asynchronous games show no countdown.
    const int32_t turn = turnTimeLeft.value_or(0);
    const int32_t reconnect = reconnectTimeLeft.value_or(0);
    const int32_t current = controller->getCurrentPlayerIndex();
    const auto online = std::dynamic_pointer_cast<gamecontrollers::OnlineGameController>(controller);
    const bool async = online && online->isAsync();
    for (size_t i = 0; i < playerNameWidgets.size(); ++i) {
        auto& tab = *playerNameWidgets[i];
        if (static_cast<int32_t>(i) == current && (turn != 0 || reconnect != 0) && !async) {
            tab.setTimeoutValue(reconnect >= 1 ? reconnect : turn);
            tab.setTimerSoundEnabled(isLocalHumanTurn() && !isReconnectingOverlayShown());
            tab.setShowTimeout(true);
            tab.startTimerTask();
        } else {
            tab.setTimerSoundEnabled(false);
            tab.setShowTimeout(false);
            tab.stopTimerTask();
        }
    }
}

void GameWidget::dispose() {
    if (disposed) return;
    // Set before the work, so a second call, such as the destructor's after an explicit one,
    // returns at once.
    disposed = true;
    removeGlobalEventListeners();
    stopShowDelayedGameFinishedWidgetTask();
    if (gameFinishedWidget) gameFinishedWidget->dispose();
    if (gameFinishedRankWidget) gameFinishedRankWidget->dispose();
    if (carouselPopupWidget) carouselPopupWidget->dispose();
    if (topBarWidget) topBarWidget->dispose();
    if (scoringTableWidget) scoringTableWidget->dispose();
    if (shaker) shaker->dispose();
    for (const auto& tab : playerNameWidgets) tab->stopTimerTask();
    stopResumeNotificationsTask();
    // Tasks still waiting are taken out of the manager. Their callbacks hold the table weakly, so
    // one that ran later would do nothing if the table were gone, but would still act on a
    // disposed table that lives on.
    if (auto* manager = global::Zindo::getPeriodicTaskManager()) {
        for (const auto& task : tasks) manager->remove(task);
    }
    tasks.clear();
}

std::shared_ptr<gamesettings::GameSettings> GameWidget::getGameSettings() const { return controller->getGameSettings(); }
nubo::zindo::enums::ZindoGameMode GameWidget::getGameMode() const { return controller->getGameMode(); }
const gamecontrollers::GameController::PlayerList& GameWidget::getPlayers() const { return controller->getPlayers(); }
bool GameWidget::isTrainingMode() const { return getGameMode() == nubo::zindo::enums::ZindoGameMode::Training; }
bool GameWidget::isNearbyMode() const { return getGameMode() == nubo::zindo::enums::ZindoGameMode::Nearby; }
bool GameWidget::isBetMode() const { return controller->getGameMode() == nubo::zindo::enums::ZindoGameMode::Bet; }
bool GameWidget::isH2HMode() const { return controller->getGameMode() == nubo::zindo::enums::ZindoGameMode::H2H; }
bool GameWidget::isGameFinished() const { return controller->isGameFinished(); }
int32_t GameWidget::getNumberOfPlayers() const { return controller->getNumberOfPlayers(); }

int32_t GameWidget::columnOf(const std::shared_ptr<Player>& player) const {
    const auto& players = controller->getPlayers();
    // Columns are numbered from 1, so the first player has column 1 and the third column 3. A
    // player who is not in the list gives -1.
    const auto found = std::find(players.begin(), players.end(), player);
    return found == players.end() ? -1 : static_cast<int32_t>(found - players.begin()) + 1;
}

bool GameWidget::isLocalHumanTurn() const {
    const auto current = controller->getCurrentPlayer();
    return current && current->type == enums::PlayerType::LocalHuman;
}

// ---- Frames and layout

void GameWidget::draw(doz::graphics::g2d::Batch& batch, float parentAlpha) {
    // The children are drawn before the state moves on, so positions set by updateDice() below
    // appear in the next frame.
    WidgetGroup::draw(batch, parentAlpha);
    // A finished game's panel is created in one step and handled further after the next drawn
    // frame. The flag is cleared before the call, so the second phase runs once per panel.
    if (gameFinishedWidgetJustCreated) {
        gameFinishedWidgetJustCreated = false;
        gameFinishedWidgetCreatedPhase2();
    }
    if (chatWidget && chatWidget->isVisible()) chatWidget->update();
    requestTimerInfoUpdate(false);
    layoutChatButton();
    updateDice();
}

float GameWidget::getHoldersTopPos() const {
    // The height below which the dice column must stay. In landscape it reaches 15 percent into
    // the utility buttons, so buttons at 600 that are 120 high give 618. In portrait it is the
    // foot of the first tab, and the tabs share their bounds there.
    if (tableIsLandscape() || playerNameWidgets.empty()) {
        return utilityButtons->getY() + 0.15f * utilityButtons->getHeight();
    }
    return playerNameWidgets.front()->getY();
}

void GameWidget::layout() {
    Log::v("Layout");
    // In landscape the tabs are placed from the roll button's left edge, which is set later in the
    // same pass, so one pass may work with an old value. The pass repeats until that edge stays
    // put, with a fixed limit in case it does not settle.
    for (int32_t pass = 0; pass < MAX_LAYOUT_PASSES; ++pass) {
        const float rollX = rollButton->getX();
        layoutOnce();
        if (rollButton->getX() == rollX) break;
    }
}

void GameWidget::layoutOnce() {
    // The cached answer of canUseShaker() depends on orientation and sizes, both of which may have
    // changed. The order below matters as well: the sheet ends at the utility buttons, the roll
    // button is fitted beside the sheet, the holders stand above the roll button and the dice sit
    // in the holders.
    canUseShakerDirty = true;
    layoutUtilityButtons();
    layoutScoringTable();
    layoutPlayerNameWidgets();
    layoutRollButton();
    layoutChatButton();
    layoutHolders();
    layoutDice();
    layoutShakerWidget();
    layoutScoreProgressBar();
    layoutGameTopBarWidget();
    layoutChatWidget();
    layoutGameFinishedWidget();
    layoutGameFinishedRankWidget();
    layoutCarouselPopupWidget();
    layoutCombinationHintWidget();
    // Nothing happens here until the table has been shown once; the method's own flag keeps later
    // passes from scheduling the release again.
    enableInitialControllerNotifications();
    adjustOrientationSpecificLayout();
    // A toast on the move is left to its slide action; placing it here would make it jump to its
    // resting place.
    if (currentGameNotificationWidget && !gameNotificationWidgetAnimating) {
        layoutGameNotificationWidget(*currentGameNotificationWidget);
    }
    // Answers cached during the pass may rest on sizes that changed later in it, so the next
    // question is worked out anew.
    canUseShakerDirty = true;
}

void GameWidget::sizeChanged() {
    WidgetGroup::sizeChanged();
    updateSkinnedWidgets();
}

void GameWidget::updateSkinnedWidgets() {
    auto texture = global::ThemeManager::getInstance().getDiceHolder();
    if (!texture) return;
    bool changed = false;
    for (auto& die : dice) {
        auto style = die.holder->getStyle();
        const auto* shown = style ? dynamic_cast<const doz::scenes::scene2d::utils::TextureRegionDrawable*>(style->imageChecked.get())
                                  : nullptr;
        // A holder is up to date when it shows the very texture of the theme, compared by address,
        // so an unchanged theme costs neither new styles nor a layout.
        if (shown != nullptr && shown->getRegion() && shown->getRegion()->getTexture() == texture.get()) continue;
        auto updated = std::make_shared<doz::scenes::scene2d::ui::ImageButton::ImageButtonStyle>(
            style ? *style : doz::scenes::scene2d::ui::ImageButton::ImageButtonStyle());
        auto drawable = std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(*texture);
        // A holder of the cup's column shows its frame also unchecked (layoutHolders).
        if (updated->imageUp != nullptr && updated->imageUp == updated->imageChecked) updated->imageUp = drawable;
        updated->imageChecked = drawable;
        die.holder->setStyle(updated);
        changed = true;
    }
    holderTexture = texture;
    if (changed) layout();
}

void GameWidget::layoutUtilityButtons() {
    float width = utilityButtons->getPrefWidth();
    float height = utilityButtons->getPrefHeight();
    if (tableIsLandscape()) {
        width *= 1.2f;
        height *= 1.2f;
    }
    // In portrait the group reaches 8 past the right edge, into its pictures' clear margin; in
    // landscape, where a window may be any size, it stays inside the window.
    const float reach = tableIsLandscape() ? 0.0f : 8.0f;
    utilityButtons->setBounds(getWidth() - width + reach, getHeight() - height, width, height);
}

void GameWidget::layoutScoringTable() {
    // The sheet takes its preferred width unless the utility buttons start sooner. From three
    // players on, landscape widens the result by a quarter after that limit, so 400 becomes 500.
    float width = std::min(utilityButtons->getX() - 10, scoringTableWidget->getPrefWidth());
    if (tableIsLandscape() && getNumberOfPlayers() >= 3) width *= 1.25f;
    const float height = getHeight() - 10 - 2;
    scoringTableWidget->setBounds(10, getHeight() - 10 - height, width, height);
}

void GameWidget::layoutPlayerNameWidgets() {
    if (playerNameWidgets.empty()) return;
    if (!tableIsLandscape()) {
        // In portrait the tabs lie on top of one another and the current player's is the visible
        // one. The tab's upper 20 reach into the utility buttons; with their foot at 600 it spans
        // 560 to 620.
        const int32_t current = controller->getCurrentPlayerIndex();
        const float width = utilityButtons->getWidth() - 10;
        const float height = 60;
        for (size_t i = 0; i < playerNameWidgets.size(); ++i) {
            auto& tab = *playerNameWidgets[i];
            tab.setVisible(static_cast<int32_t>(i) == current);
            tab.setBounds(getWidth() - width, utilityButtons->getY() - height + 20, width, height);
        }
        return;
    }
    const float left = scoringTableWidget->getX() + scoringTableWidget->getWidth();
    // The free strip runs from the sheet to the roll button, or to the progress bar when one
    // shows. The tabs share 90 percent of it as if there were at least three: in a strip of 600
    // two players get 180 each, and the row of 360 starts 120 in.
    float right = rollButton ? rollButton->getX() : getWidth();
    if (hasVisibleScoreProgressBar()) right -= scoreProgressWidget->getPrefWidth();
    const auto count = static_cast<float>(playerNameWidgets.size());
    const float width = (right - left) * 0.9f / std::max(3.0f, count);
    const float firstX = left + (right - left - width * count) / 2;
    const float height = 80;
    const float y = utilityButtons->getY() - height;
    for (size_t i = 0; i < playerNameWidgets.size(); ++i) {
        auto& tab = *playerNameWidgets[i];
        tab.setBounds(firstX + static_cast<float>(i) * width, y, width, height);
        tab.setVisible(true);
    }
}

void GameWidget::layoutRollButton() {
    const auto count = static_cast<float>(dice.size());
    // The space below the holders' top, less the margins, is split among the dice and the button,
    // which gives count + 1 parts: five dice make it six. The spacing is then taken off, and the
    // width follows from the picture's proportions.
    const float top = getHoldersTopPos();
    float height = (top - OFFSET_BOTTOM - DiceBoard::HOLDERS_OFFSET_TOP - DiceBoard::HOLDERS_OFFSET_BOTTOM) / (count + 1) -
                   count * DiceBoard::HOLDERS_SPACING;
    float width = Utility::scaledWidth(*rollButton, height);
    const float right = getWidth();
    const float avail = right - (scoringTableWidget->getX() + scoringTableWidget->getWidth());
    // With a chat button the two have to share the strip right of the sheet. When two of this
    // width would not fit, the roll button takes 55 percent: in a strip of 200 a width of 120
    // becomes 110. Alone it may use the full strip.
    if (chatButton) {
        if (2 * width > avail) {
            width = 0.55f * avail;
            height = Utility::scaledHeight(*rollButton, width);
        }
    } else if (width > avail) {
        width = avail;
        height = Utility::scaledHeight(*rollButton, width);
    }
    rollButton->setBounds(right - width, OFFSET_BOTTOM, width, height);
}

void GameWidget::layoutHolders() {
    const auto column = DiceBoard::layoutHolders(getHoldersTopPos(), rollButton->getY() + rollButton->getHeight(),
                                                 getWidth(), static_cast<int32_t>(dice.size()));
    // Without the cup die i stands in slot i. With it the held dice take the slots the board lists
    // for them, and the free slots take the remaining dice from the lowest index. With five dice
    // and a board that lists 3, 0 and then free slots, the column reads 3, 0, 1, 2, 4.
    const bool cup = canUseShaker();
    std::vector<bool> placed(dice.size(), false);
    for (size_t slot = 0; slot < dice.size(); ++slot) {
        size_t index = slot;
        if (cup) {
            const int32_t held = board.getHeldDieIndices()[slot];
            if (held >= 0 && static_cast<size_t>(held) < dice.size() && !placed[static_cast<size_t>(held)]) {
                index = static_cast<size_t>(held);
            } else {
                index = dice.size();
                for (size_t i = 0; i < dice.size(); ++i) {
                    if (!placed[i] && !board.isDieIndexHeld(static_cast<int32_t>(i))) {
                        index = i;
                        break;
                    }
                }
                if (index == dice.size()) continue;
            }
        }
        placed[index] = true;
        auto& holder = *dice[index].holder;
        Utility::setImageButtonSize(holder, column.side, column.side);
        holder.setPosition(column.x, column.slotY[slot]);
        auto style = holder.getStyle();
        if (!style) continue;
        // With the cup an unchecked holder shows the same frame as a checked one, so the empty
        // places of the column stay visible. Without the cup an unchecked holder has no picture.
        const auto wanted = cup ? style->imageChecked : nullptr;
        if (style->imageUp != wanted) {
            style->imageUp = wanted;
            holder.setStyle(style);
        }
    }
}

void GameWidget::layoutDice() {
    const bool cup = canUseShaker();
    for (auto& die : dice) {
        // A die is 90 percent of its holder and centred in it: a holder of 60 gives a die of 54
        // with 3 free on each side.
        const float side = die.holder->getWidth() * 0.9f;
        die.widget->setSize(side, side);
        // With the cup, layout places just the dice that rest in a holder; the others are on the
        // stage or on their way, and updateDice() sets their position frame by frame.
        if (cup && !(die.checked && die.moveState == DiceMoveState::NONE)) continue;
        die.widget->setPosition(die.holder->getX() + (die.holder->getWidth() - side) / 2,
                                die.holder->getY() + (die.holder->getWidth() - side) / 2);
        die.widget->setOrigin(side / 2, side / 2);
        die.widget->setRotation(0);
    }
}

void GameWidget::layoutCombinationHintWidget() {
    if (!combinationHintWidget) return;
    const float width = tableIsLandscape() ? std::min(getWidth(), combinationHintWidget->getPrefWidth()) : getWidth();
    // The preferred height is asked after the width has been set and laid out, so that it is the
    // height the hint needs at this width.
    combinationHintWidget->setWidth(width);
    combinationHintWidget->layout();
    const float height = combinationHintWidget->getPrefHeight();
    combinationHintWidget->setBounds((getWidth() - width) / 2, (getHeight() - height) / 2, width, height);
    if (imgGameHintOverlay) imgGameHintOverlay->setBounds(0, 0, getWidth(), getHeight());
}

void GameWidget::adjustOrientationSpecificLayout() {
    // The cup decides, not the orientation alone: a phone held in landscape has no cup and takes
    // the portrait branch.
    if (canUseShaker()) {
        adjustLandscapeOrientationLayout();
    } else {
        adjustPortraitOrientationLayout();
    }
}

void GameWidget::adjustLandscapeOrientationLayout() {
    if (shaker) shaker->setVisible(true);
    for (auto& die : dice) die.holder->setChecked(true);
}

void GameWidget::adjustPortraitOrientationLayout() {
    if (shaker) shaker->setVisible(false);
    for (auto& die : dice) die.holder->setChecked(die.checked);
}

bool GameWidget::hasVisibleScoreProgressBar() const { return scoreProgressWidget && scoreProgressWidget->isVisible(); }

void GameWidget::layoutScoreProgressBar() {
    if (!scoreProgressWidget) return;
    // From the roll button's foot up to 8 below the highest holder's top, directly left of it.
    float holdersTop = rollButton->getY() + rollButton->getHeight();
    for (const auto& die : dice) holdersTop = std::max(holdersTop, die.holder->getY() + die.holder->getHeight());
    const float width = scoreProgressWidget->getPrefWidth();
    const float height = std::max(0.0f, holdersTop - rollButton->getY() - 8);
    scoreProgressWidget->setBounds(rollButton->getX() - width, rollButton->getY(), width, height);
}

void GameWidget::layoutShakerWidget() {
    if (!shaker || !shaker->isVisible()) return;
    const float width = shaker->getPrefWidth() * 1.58f;
    const float height = Utility::scaledHeight(*shaker, width);
    const auto stage = getDiceStageRect();
    // Three quarters of the cup's height lie below the foot of the stage, so its upper quarter
    // reaches into the area where the dice land.
    shaker->setBounds(stage.x + (stage.width - width) / 2, stage.y - 0.75f * height, width, height);
}

doz::math::Rectangle GameWidget::getDiceStageRect() const {
    const float sheetRight = scoringTableWidget->getX() + scoringTableWidget->getWidth();
    // The stage keeps 35 free at both sides, hence the 70: with the sheet ending at 400 and the
    // roll button at 900 it runs from 435 to 865. The summed sides of the dice then go to
    // narrowStage(), which settles the final rectangle.
    doz::math::Rectangle stage(sheetRight + 35, 0, 0, 0);
    if (tableIsLandscape()) {
        stage.width = (hasVisibleScoreProgressBar() ? scoreProgressWidget->getX() : rollButton->getX()) - sheetRight - 70;
        stage.height = playerNameWidgets.empty() ? getHeight() : playerNameWidgets.front()->getY();
    } else {
        stage.width = (playerNameWidgets.empty() ? getWidth() : playerNameWidgets.front()->getX()) - sheetRight - 70;
        stage.height = getHeight();
    }
    float sides = 0;
    for (const auto& die : dice) sides += die.holder->getWidth() * 0.9f;
    return DiceBoard::narrowStage(stage, sides);
}

bool GameWidget::canUseShaker() {
    // The answer is cached and holds while neither flag is set. It is true when there is a cup,
    // the table is in landscape and places for the dice have been found. Asking has a side effect:
    // missing places are drawn at random here, and if none are found the next call tries again.
    if (!canUseShakerDirty && !dicePositionsDirty) return canUseShakerValue;
    canUseShakerDirty = false;
    canUseShakerValue = false;
    if (!shaker || !tableIsLandscape()) return false;
    if (dicePositionsDirty && calculateDiceBoardPositions()) dicePositionsDirty = false;
    canUseShakerValue = !dicePositionsDirty;
    return canUseShakerValue;
}

bool GameWidget::calculateDiceBoardPositions() {
    std::vector<float> sides;
    for (const auto& die : dice) sides.push_back(die.holder->getWidth() * 0.9f);
    // Before the first layout the holders have no width, and places worked out then would be
    // useless; the positions stay dirty instead.
    if (sides.empty() || sides.front() <= 0) return false;
    const auto places = DiceBoard::calculatePositions(getDiceStageRect(), sides, random);
    if (!places) return false;
    for (size_t i = 0; i < dice.size(); ++i) {
        // The places are kept relative to the stage, not in table units, so getRealRect() can map
        // them again after a resize.
        dice[i].boardPercPosX = (*places)[i].x;
        dice[i].boardPercPosY = (*places)[i].y;
    }
    return true;
}

void GameWidget::throwTheDice() {
    Log::i("DieWidgetVisibility[ALL]: true");
    for (auto& die : dice) {
        // Dice waiting in the cup start their flight with a fresh clock. Held dice are not in the
        // SHAKE state and stay where they are, although the loop makes them visible as well.
        if (die.moveState == DiceMoveState::SHAKE) {
            die.moveState = DiceMoveState::THROW;
            die.stateTime = 0;
        }
        die.widget->setVisible(true);
    }
    if (shaker) shaker->toFront();
    // Marking the places dirty gives a throw new random ones. The dice read them in updateDice(),
    // so the old places must be replaced before the first frame of the flight.
    dicePositionsDirty = true;
    updateDiceBoardPositions();
    stopRollDiceSound();
    if (canUseShaker() && isVisible()) global::Zindo::playSoundRollDice();
}

void GameWidget::updateDice() {
    if (!shaker) return;
    const float delta = doz::Doz::graphics != nullptr ? doz::Doz::graphics->getDeltaTime() : 0;
    for (auto& die : dice) die.stateTime += delta;
    if (!canUseShaker()) return;
    updateDiceBoardPositions();
    for (size_t i = 0; i < dice.size(); ++i) updateDice(dice[i], static_cast<int32_t>(i), false);
}

void GameWidget::updateDice(Dice& die, int32_t index, bool immediate) {
    auto& widget = *die.widget;
    const float side = die.holder->getWidth() * 0.9f;
    const auto stage = getDiceStageRect();
    const auto boardPlace = DiceBoard::getRealRect({die.boardPercPosX, die.boardPercPosY, side, side}, stage);
    widget.setOrigin(widget.getWidth() / 2, widget.getHeight() / 2);
    // Progress is the share of the duration that has passed, limited to 1: a quarter of the time
    // gives 0.25. With immediate a movement is finished on the spot, which callers use before they
    // give the die a new state.
    const auto progress = [&](float duration) { return immediate ? 1.0f : std::min(1.0f, die.stateTime / duration); };
    const auto ended = [&](float duration) { return immediate || die.stateTime > duration; };
    switch (die.moveState) {
        // A resting die that is held belongs to layoutDice(); a loose one is kept at its place on
        // the stage with its final rotation.
        case DiceMoveState::NONE:
            if (die.checked) return;
            widget.setPosition(boardPlace.x, boardPlace.y);
            widget.setRotation(DiceBoard::getDiceRotation(die.rotation, 1));
            return;
        // The die slides from its place to a point near the top of the cup and is hidden there.
        // This state has no end of its own: throwTheDice() turns it into THROW.
        case DiceMoveState::SHAKE: {
            const float cupX = shaker->getX() + shaker->getWidth() / 2 - side / 2;
            const float cupY = shaker->getY() + 0.9f * shaker->getHeight() - side / 2;
            const float t = progress(SHAKE_TIME_SEC);
            widget.setPosition(boardPlace.x + t * (cupX - boardPlace.x), boardPlace.y + t * (cupY - boardPlace.y));
            widget.setRotation(0);
            if (ended(SHAKE_TIME_SEC) && widget.isVisible()) {
                Log::i("DieWidgetVisibility[" + std::to_string(index) + "]: false. FS: " + (immediate ? "true" : "false") +
                       ". ST: " + doz::utils::floatToString(die.stateTime));
                widget.setVisible(false);
            }
            return;
        }
        case DiceMoveState::THROW: {
            const float cupX = shaker->getX() + shaker->getWidth() / 2 - side / 2;
            const float cupY = shaker->getY() + 0.9f * shaker->getHeight() - side / 2;
            const float t = progress(THROW_TIME_SEC);
            widget.setVisible(true);
            widget.setPosition(cupX + t * (boardPlace.x - cupX), cupY + t * (boardPlace.y - cupY));
            widget.setRotation(DiceBoard::getDiceRotation(die.rotation, t));
            if (ended(THROW_TIME_SEC)) die.moveState = DiceMoveState::NONE;
            return;
        }
        case DiceMoveState::HOLD: {
            const float holderX = die.holder->getX() + die.holder->getWidth() / 2 - widget.getWidth() / 2;
            const float holderY = die.holder->getY() + die.holder->getHeight() / 2 - widget.getHeight() / 2;
            const float t = progress(HOLD_TIME_SEC);
            widget.setVisible(true);
            widget.setPosition(boardPlace.x + t * (holderX - boardPlace.x), boardPlace.y + t * (holderY - boardPlace.y));
            widget.setRotation(DiceBoard::getDiceRotation(die.rotation, t, true));
            if (ended(HOLD_TIME_SEC)) die.moveState = DiceMoveState::NONE;
            return;
        }
        case DiceMoveState::UNHOLD: {
            const float t = progress(HOLD_TIME_SEC);
            widget.setVisible(true);
            // The start comes from handleDieHeld(), which recorded it when the die was let go; the
            // holder may have taken another slot since.
            widget.setPosition(die.unholdStartX + t * (boardPlace.x - die.unholdStartX),
                               die.unholdStartY + t * (boardPlace.y - die.unholdStartY));
            widget.setRotation(DiceBoard::getDiceRotation(die.rotation, t));
            if (ended(HOLD_TIME_SEC)) die.moveState = DiceMoveState::NONE;
            return;
        }
    }
}

// ---- User controls

void GameWidget::updateUserControls() {
    // The dice are locked unless the game runs, nothing rolls and the local player is on turn. The
    // roll button needs more: a die that is not held and the controller's consent. When the
    // controller allows no further roll, the button is off while the dice still take taps.
    bool disable = !controller->isGameInProgess();
    if (!disable) disable = isRolling() || !controller->getCurrentPlayer() || !isLocalHumanTurn();
    const bool canRoll = getCanRoll();
    const bool rollDisabled = !canRoll || disable;
    if (rollButton->isDisabled() != rollDisabled) {
        Log::d("RollButton. IsDisabled: " + std::string(rollDisabled ? "true" : "false") +
               ". Disable: " + (disable ? "true" : "false") + ". CanRoll: " + (canRoll ? "true" : "false"));
        rollButton->setDisabled(rollDisabled);
    }
    for (auto& die : dice) die.holder->setDisabled(disable);
}

// ---- Activation and the held notifications

void GameWidget::shown() {
    // The first time the table is shown is handled here, later times in aboutToShow(). Until then
    // aboutToShow() finds isShownOnce false and does nothing; afterwards this method returns at
    // once.
    if (isShownOnce) return;
    isShownOnce = true;
    setGameActive(true);
}

void GameWidget::aboutToShow() {
    if (isShownOnce) setGameActive(false);
}

void GameWidget::aboutToHide() { setGameInactive(); }

void GameWidget::setGameActive(bool initial) {
    Log::d(std::string("Initial: ") + (initial ? "true" : "false"));
    active = true;
    // On the first show the notifications stay paused a little longer, until the scheduled
    // release; on later shows they resume at once, together with toasts that were queued while the
    // table was hidden.
    if (initial) {
        enableInitialControllerNotifications();
    } else {
        controller->setPauseNotifications(false);
        showPendingGameNotificationWidgets();
    }
}

void GameWidget::setGameInactive() {
    active = false;
    // The resume timer has to stop as well, or it would lift the pause of a table that is no
    // longer shown.
    controller->setPauseNotifications(true);
    stopResumeNotificationsTask();
}

void GameWidget::enableInitialControllerNotifications() {
    // Reached from the layout and from the first show. It acts when both conditions are met, and
    // clearing the first flag makes that happen once.
    if (!initialControllerNotificationsPaused || !isShownOnce) return;
    initialControllerNotificationsPaused = false;
    scheduleOnTable(INITIAL_NOTIFICATIONS_DELAY_SEC, &GameWidget::releaseInitialNotifications);
}

void GameWidget::releaseInitialNotifications() {
    // A game that began before the table listened is started here by hand; gameStarted() ignores a
    // second call. The pause is lifted just for an active table, since a hidden one gets its
    // notifications in setGameActive().
    if (controller->isGameStarted()) gameStarted();
    if (active) {
        controller->setPauseNotifications(false);
        showPendingGameNotificationWidgets();
    }
}

std::shared_ptr<nubo::core::common::PeriodicTask> GameWidget::scheduleOnTable(float delay,
                                                                             void (GameWidget::*action)()) {
    auto* manager = global::Zindo::getPeriodicTaskManager();
    if (manager == nullptr) return nullptr;
    // The task holds the table weakly, so a pending one neither keeps the table alive nor runs on
    // a destroyed one. Finished tasks are swept out whenever a new one is added, and dispose()
    // removes those still waiting. Without a task manager the result is null and nothing is
    // scheduled.
    std::weak_ptr<doz::scenes::scene2d::Actor> self = weak_from_this();
    auto task = std::make_shared<nubo::core::common::PeriodicTask>(
        [self, action] {
            if (auto table = self.lock()) (static_cast<GameWidget&>(*table).*action)();
        },
        delay);
    tasks.erase(std::remove_if(tasks.begin(), tasks.end(), [](const auto& t) { return t->isFinished(); }), tasks.end());
    tasks.push_back(task);
    manager->add(task);
    return task;
}

bool GameWidget::isResumeNotificationsTimerActive() const {
    return resumeNotificationsTask && !resumeNotificationsTask->isFinished();
}

void GameWidget::startResumeNotificationsTask() {
    stopResumeNotificationsTask();
    resumeNotificationsTask = scheduleOnTable(RESUME_NOTIFICATIONS_DELAY_SEC, &GameWidget::resumeNotifications);
}

void GameWidget::resumeNotifications() {
    if (controller->isPauseNotifications()) controller->setPauseNotifications(false);
}

void GameWidget::stopResumeNotificationsTask() {
    if (!resumeNotificationsTask) return;
    if (auto* manager = global::Zindo::getPeriodicTaskManager()) manager->remove(resumeNotificationsTask);
    resumeNotificationsTask.reset();
}

// ---- Dice

void GameWidget::setInitialPlayerRollState() {
    // Puts the dice back to the start of a turn: hidden, none held. With the cup the empty holders
    // stay in view as a rack; without it they vanish until showDice().
    const bool cup = canUseShaker();
    Log::i("DieWidgetVisibility[ALL]: false");
    for (auto& die : dice) {
        die.widget->setVisible(false);
        die.checked = false;
        die.holder->setChecked(cup);
        die.holder->setVisible(cup);
    }
    diceHidden = true;
}

void GameWidget::showDice() {
    // The flag makes this work once per turn, so a second roll does not release the dice held
    // since the first.
    if (!diceHidden) return;
    diceHidden = false;
    const bool cup = canUseShaker();
    Log::i(std::string("DieWidgetVisibility[ALL]: ") + (cup ? "false" : "true"));
    for (auto& die : dice) {
        // With the cup the dice stay hidden until throwTheDice(); otherwise they would lie on the
        // stage before they are thrown. The holders take no touches, as taps are handled by the
        // dice.
        if (!cup) die.widget->setVisible(true);
        die.holder->setTouchable(doz::scenes::scene2d::Touchable::disabled);
        die.holder->setChecked(cup);
        die.holder->setVisible(true);
        die.checked = false;
    }
}

void GameWidget::startRollingUnheldDice() {
    for (auto& die : dice) {
        if (!die.checked) die.widget->roll();
    }
}

bool GameWidget::isRolling() const {
    if (diceHidden) return false;
    return std::any_of(dice.begin(), dice.end(), [](const Dice& die) { return die.widget->isRolling(); });
}

bool GameWidget::hasAvailableDiceToRoll() const {
    return std::any_of(dice.begin(), dice.end(), [](const Dice& die) { return !die.checked; });
}

bool GameWidget::getCanRoll() const { return hasAvailableDiceToRoll() && controller->getCanRoll(); }

void GameWidget::rollDiceClicked() {
    const auto current = controller->getCurrentPlayer();
    if (!current || !getCanRoll()) return;
    const int32_t left = controller->getNumberOfRollsLeft();
    if (left != rollButton->getRollsLeft()) {
        Log::e("Inconsistent rolls left. Controller: " + std::to_string(left) +
               ". Button: " + std::to_string(rollButton->getRollsLeft()));
    }
    // With rolls left this is a normal roll. At 0 the extra-roll joker is the one way on, and it
    // needs both the controller's permission and at least one joker in the user's stock.
    if (left != 0) {
        doLocalRoll(current, false);
    } else if (controller->getCanUseExtraRollJoker()) {
        Log::i("Using extra roll joker");
        if (global::Zindo::getExtraRollJokerCount() > 0) {
            doLocalRoll(current, true);
        } else {
            Log::i("No extra roll jokers available!");
        }
    } else {
        Log::e("Cannot roll!");
    }
}

void GameWidget::doLocalRoll(const std::shared_ptr<Player>& player, bool useJoker) {
    const int64_t now = doz::utils::TimeUtils::millis();
    if (now - lastRollTime < MIN_ROLL_INTERVAL_MS) {
        Log::i("DoLocalRoll. Rolling to fast!");
        updateUserControls();
        return;
    }
    // The button goes off at once on success and is set again after the next notification, so a
    // second tap cannot ask for another roll in between. A refused roll leaves lastRollTime alone
    // and does not delay the next try.
    if (controller->roll(player, useJoker)) {
        Log::d("RollButton. Disabled: true");
        rollButton->setDisabled(true);
        lastRollTime = now;
    } else {
        updateUserControls();
    }
}

void GameWidget::onDiceClicked(int32_t index) {
    if (isRolling()) return;
    const Dice& die = dice[static_cast<size_t>(index)];
    const auto current = controller->getCurrentPlayer();
    // checked picks the request but is not changed here; handleDieHeld() does that once the
    // controller has answered. While dice roll, taps on them are dropped above.
    if (die.checked) {
        controller->unhold(current, index);
    } else {
        controller->hold(current, index);
    }
}

// ---- Notifications

void GameWidget::handleNotification(const NotificationPtr& notification) {
    using Type = nubo::zindo::enums::ZindoNetNotificationType;
    Log::d(std::string("Active: ") + (active ? "true" : "false") +
           ". Notification: " + std::string(doz::utils::enumName(notification->type)));
    // Where a case casts, a notification whose class does not match its type is passed over. The
    // controls are refreshed at the end either way, since a change of turn or of the rolls left
    // alters who may do what.
    switch (notification->type) {
        case Type::GameStarted:
            gameStarted();
            break;
        case Type::GameFinished:
            handleGameFinished(notification);
            break;
        case Type::DiceRolled:
            if (auto* n = dynamic_cast<const nubo::zindo::notifications::DiceRolledNotification*>(notification.get())) {
                handleDiceRolled(*n);
            }
            break;
        case Type::CombinationPicked:
            if (auto* n = dynamic_cast<const nubo::zindo::notifications::CombinationPickedNotification*>(notification.get())) {
                handleCombinationPicked(*n);
            }
            break;
        case Type::DieHeld:
        case Type::DieUnheld:
            if (auto* n = dynamic_cast<const nubo::zindo::notifications::DieNotification*>(notification.get())) {
                handleDieHeld(*n, notification->type == Type::DieHeld);
            }
            break;
        case Type::PlayerDisconnected:
        case Type::PlayerConnected:
        case Type::PlayerLeft:
            handlePlayerNotification(*notification);
            break;
        default:
            break;
    }
    updateUserControls();
}

void GameWidget::gameStarted() {
    // Called by the start notification and by releaseInitialNotifications(), so started lets the
    // first call through alone. For a game that is already over, just the loading view is taken
    // away.
    if (started) return;
    started = true;
    global::Zindo::hideLoadingView();
    if (controller->isGameFinished()) return;
    updateTimeout();
    updatePlayerNameWidgets();
    for (const auto& player : controller->getPlayers()) updatePlayerConnectedState(player->id);
    updateChatPermissions();
    rollButton->setRollsLeft(controller->getNumberOfRollsLeft(), controller->getCanUseExtraRollJoker());
    rollButton->setPlayerIndex(controller->getCurrentPlayerIndex());
    doAutoRoll();
    scheduleOnTable(1.0f, &GameWidget::showGameStartedNotification);
}

void GameWidget::doAutoRoll() {
    if (!gamesettings::Settings::enableAutoRoll) return;
    const int32_t left = controller->getNumberOfRollsLeft();
    // Rolls for the local player at the start of a turn: with 3 initial rolls it acts at 3 left
    // and not at 2, and 0 is refused as well.
    if (left < 1 || left != controller->getNumberOfInitialRolls()) return;
    const auto current = controller->getCurrentPlayer();
    if (!current || current->type != enums::PlayerType::LocalHuman) return;
    // Set back by exactly the minimum interval, so that doLocalRoll() does not find the automatic
    // roll too fast: the difference equals the minimum, and just a smaller one is refused.
    lastRollTime = doz::utils::TimeUtils::millis() - MIN_ROLL_INTERVAL_MS;
    doLocalRoll(current, false);
}

void GameWidget::playRollDiceSound() {
    if (canUseShaker() && isVisible()) {
        global::Zindo::playSoundShakeDiceCup();
    } else {
        global::Zindo::playSoundRollDice();
    }
}

void GameWidget::stopRollDiceSound() { global::Zindo::stopSoundShakeDiceCup(); }

void GameWidget::handleDiceRolled(const nubo::zindo::notifications::DiceRolledNotification& n) {
    showDice();
    // Player id 0 marks a speculative roll, whose values are not used. Without the cup the dice
    // start rolling right away, and the confirmation below does not start them or the sound again.
    // With the cup nothing moves yet, so the confirmation does it.
    if (n.playerId == 0) {
        Log::d("Speculative execution. ");
        if (!canUseShaker()) {
            if (active) playRollDiceSound();
            startRollingUnheldDice();
        }
        lastRollWasSpeculation = true;
        return;
    }
    if (!lastRollWasSpeculation || canUseShaker()) {
        if (active) playRollDiceSound();
        startRollingUnheldDice();
    }
    if (shaker) shaker->shake();
    const int32_t rollsLeft = controller->getNumberOfRollsLeft();
    const bool firstRoll = rollsLeft == controller->getNumberOfInitialRolls() - 1;
    const bool cup = canUseShaker();
    updatePlayerNameWidgets();
    rollButton->setRollsLeft(rollsLeft, controller->getCanUseExtraRollJoker());
    rollButton->setPlayerIndex(controller->getCurrentPlayerIndex());
    // Kept until updateAllowedPicks() finds the dice at rest; adding it now would show the bonus
    // before the roll ends.
    additionalZindoBonus = n.additionalZindoBonus;
    lastRollWasSpeculation = false;

    const std::vector<int32_t> noValues;
    const auto& values = n.diceValues ? *n.diceValues : noValues;
    const auto& rolled = n.rolledDieIndexes ? *n.rolledDieIndexes : noValues;
    if (values.size() < dice.size()) {
        Log::e("Dice values: " + std::to_string(values.size()) + ". Dice: " + std::to_string(dice.size()));
    }
    for (size_t i = 0; i < dice.size() && i < values.size(); ++i) {
        Dice& die = dice[i];
        const int32_t value = values[i];
        if (std::find(rolled.begin(), rolled.end(), static_cast<int32_t>(i)) != rolled.end()) {
            die.checked = false;
            die.holder->setChecked(cup);
            die.widget->setValue(value, active);
            if (cup) {
                // A movement still under way is brought to its end first, so the new one starts
                // from a settled position.
                if (die.moveState != DiceMoveState::NONE) updateDice(die, static_cast<int32_t>(i), true);
                die.moveState = DiceMoveState::SHAKE;
                // On the first roll of a turn the dice are not on the stage, so the clock starts
                // at the end of the way into the cup. On later rolls they travel there from 0.
                // With 3 rolls per turn, firstRoll holds when 2 are left.
                die.stateTime = firstRoll ? SHAKE_TIME_SEC : 0;
            }
        } else {
            if (cup && die.moveState != DiceMoveState::NONE) updateDice(die, static_cast<int32_t>(i), true);
            die.moveState = DiceMoveState::NONE;
            die.checked = true;
            die.holder->setChecked(true);
            if (die.widget->getValue() != value) {
                Log::e("Invalid value at dice: " + std::to_string(i));
                die.widget->setValue(value, false);
            }
        }
    }
    if (shaker) {
        // The dice get their final angle, 360 times a random number, before the cup is told to
        // throw, since the flight turns them towards it.
        for (auto& die : dice) die.rotation = 360.0f * random();
        shaker->startThrowing();
    }
    // Picks are offered when the dice lie still; while one rolls this call hides them, and the
    // die's rolling callback asks again.
    updateAllowedPicks();
}

void GameWidget::handleDieHeld(const nubo::zindo::notifications::DieNotification& n, bool held) {
    if (n.dieIndex < 0 || static_cast<size_t>(n.dieIndex) >= dice.size()) {
        Log::e("Invalid die index: " + std::to_string(n.dieIndex));
        return;
    }
    Dice& die = dice[static_cast<size_t>(n.dieIndex)];
    if (held) {
        if (die.checked) return;
        die.checked = true;
        // The board has to know the die before layoutHolders() runs, as the column gives the held
        // die its slot from that list. The earlier movement is finished before the state changes,
        // and the clock is reset last.
        board.addHeldDieIndex(n.dieIndex);
        die.holder->setChecked(true);
        if (canUseShaker() && die.moveState != DiceMoveState::NONE) updateDice(die, n.dieIndex, true);
        layoutHolders();
        die.moveState = DiceMoveState::HOLD;
    } else {
        if (!die.checked) return;
        die.checked = false;
        // The starting point is taken from the holder the die is sitting in, before the board lets
        // it go: a holder at 700 that is 60 wide and a die of 54 give 703.
        die.unholdStartX = die.holder->getX() + die.holder->getWidth() * 0.5f - die.widget->getWidth() * 0.5f;
        die.unholdStartY = die.holder->getY() + die.holder->getHeight() * 0.5f - die.widget->getHeight() * 0.5f;
        die.holder->setChecked(false);
        board.removeHeldDieIndex(n.dieIndex);
        if (canUseShaker() && die.moveState != DiceMoveState::NONE) updateDice(die, n.dieIndex, true);
        die.moveState = DiceMoveState::UNHOLD;
    }
    die.stateTime = 0;
    if (active) global::Zindo::playSoundDiceTap();
}

bool GameWidget::isZindoOrMaxiZindo(int32_t combinationId) {
    return combinationId == doz::utils::enumId(nubo::zindo::enums::CombinationType::Zindo) ||
           combinationId == doz::utils::enumId(nubo::zindo::enums::CombinationType::MaxiZindo);
}

void GameWidget::handleCombinationPicked(const nubo::zindo::notifications::CombinationPickedNotification& n) {
    const bool zindoPick = isZindoOrMaxiZindo(n.combinationId);
    if (n.playerId == 0) {
        Log::d("Speculative execution. CombID: " + std::to_string(n.combinationId));
        const int32_t column = controller->getCurrentPlayerIndex() + 1;
        // Player id 0 marks a pick shown ahead of its confirmation. Its score comes from the picks
        // on offer in the sheet, so it has to be read before they are hidden.
        const auto score = scoringTableWidget->getAvailableScore(column, n.combinationId);
        if (!score) {
            Log::e("No score. Player: " + std::to_string(column) + ". CombID: " + std::to_string(n.combinationId));
            return;
        }
        if (active) {
            if (*score >= 1 && zindoPick) {
                global::Zindo::playSoundZindo();
            } else {
                global::Zindo::playSoundBubbleTap();
            }
        }
        const int32_t total = scoringTableWidget->getTotalScore(column);
        const int32_t bonusScore = scoringTableWidget->getBonusScore(column);
        const int32_t bonusAward = scoringTableWidget->getBonusAward(column);
        scoringTableWidget->hideAllowedPicks();
        scoringTableWidget->setScore(column, n.combinationId, *score);
        scoringTableWidget->setTotalScore(column, total + *score);
        const int32_t newBonusScore = scoringTableWidget->getBonusScore(column);
        const auto& config = controller->getGameSettings()->config;
        // A bonus is shown early when a non-zero score has changed the bonus sum and none has been
        // awarded yet. The first listed bonus within reach is taken: with a minimum of 60, going
        // from 50 to 62 earns it.
        if (*score != 0 && bonusAward == 0 && newBonusScore != bonusScore && config && config->bonuses) {
            for (const auto& bonus : *config->bonuses) {
                if (bonus.minScore <= newBonusScore) {
                    scoringTableWidget->setBonusAward(column, bonus.award);
                    if (active) global::Zindo::playSoundBonusWin();
                    break;
                }
            }
        }
        lastPickWasSpeculation = true;
        return;
    }
    if (!lastPickWasSpeculation && active) {
        if (n.score >= 1 && zindoPick) {
            global::Zindo::playSoundZindo();
        } else {
            global::Zindo::playSoundBubbleTap();
        }
    }
    // Counted before this pick is written below. After a speculative pick the sheet is already
    // filled, so 0 means the last one; without it 1 is still open. The last pick leaves the dice
    // as they are, since no turn follows.
    const int32_t left = scoringTableWidget->getTotalNumberOfPicksLeft();
    const bool lastPick = left == 0 || (left == 1 && !lastPickWasSpeculation);
    // The turn timers move to the player whose turn it is now, then the table follows the turn.
    updateTimeout();
    if (!lastPick) setNewCurrentPlayerState();

    const auto player = controller->getPlayer(n.playerId);
    if (!player) {
        Log::e("Player not found: " + std::to_string(n.playerId));
    } else {
        const int32_t column = columnOf(player);
        scoringTableWidget->hideAllowedPicks();
        scoringTableWidget->setScore(column, n.combinationId, n.score);
        scoringTableWidget->setTotalScore(column, n.totalScore);
        const auto& config = controller->getGameSettings()->config;
        if (n.bonuses && !n.bonuses->empty() && config && config->bonuses) {
            const int32_t id = n.bonuses->front();
            for (const auto& bonus : *config->bonuses) {
                if (bonus.id != id) continue;
                scoringTableWidget->setBonusAward(column, bonus.award);
                if (!lastPickWasSpeculation && active) global::Zindo::playSoundBonusWin();
                break;
            }
        }
        updateScoreProgressWidget(player, n.totalScore);
        // The turn has moved on by now, so this rolls for the local player if it is theirs and
        // automatic rolling is on.
        doAutoRoll();
    }
    lastPickWasSpeculation = false;
}

void GameWidget::handleGameFinished(const NotificationPtr& notification) {
    scoringTableWidget->hideAllowedPicks();
    updateTimeout(0, 0);
    const auto* finished = dynamic_cast<const nubo::zindo::notifications::GameFinishedNotification*>(notification.get());
    if (finished == nullptr) return;
    createGameHistoryEntry(*finished);
    const auto online = std::dynamic_pointer_cast<gamecontrollers::OnlineGameController>(controller);
    if (isTrainingMode() || isNearbyMode() || (online && online->isAsync())) {
        createGameFinishedRankWidget(*finished);
    } else {
        createGameFinishedWidget(*finished);
    }
}

namespace {

// The three functions are set after construction and called without a check, so they must be in
// place before the panel can be tapped.
class TableRankWidget : public GameFinishedRankWidget {
public:
    TableRankWidget(int64_t fee, int64_t localId, int64_t award, bool async, bool noPlayAgain)
        : GameFinishedRankWidget(fee, localId, award, async, noPlayAgain) {}
    std::function<void()> collect, playAgain, closed;
    void onCollectClicked() override { collect(); }
    void onPlayAgainClicked() override { playAgain(); }
    void onCloseClicked() override { closed(); }
};

}  // namespace

void GameWidget::createGameFinishedRankWidget(const nubo::zindo::notifications::GameFinishedNotification& finished) {
    int64_t localId = 0;
    for (const auto& player : controller->getPlayers()) {
        if (player->type == enums::PlayerType::LocalHuman) {
            localId = player->id;
            break;
        }
    }
    std::vector<GameFinishedRankWidget::PlayerInfo> infos;
    int64_t award = 0;
    if (finished.scores) {
        for (const auto& score : *finished.scores) {
            GameFinishedRankWidget::PlayerInfo info;
            info.clid = score.clid;
            info.rank = score.rank;
            info.score = score.score;
            if (const auto player = controller->getPlayer(score.clid)) info.name = player->name;
            if (score.clid == localId) award = score.award;
            infos.push_back(std::move(info));
        }
    }
    const bool noPlayAgain = isNearbyMode() && controller->getPlayers(true, false).size() < 2;
    const auto online = std::dynamic_pointer_cast<gamecontrollers::OnlineGameController>(controller);
    localAward = award;
    auto panel = std::make_shared<TableRankWidget>(controller->getEntryFee(), localId, award,
                                                   online && online->isAsync(), noPlayAgain);
    std::weak_ptr<doz::scenes::scene2d::Actor> self = weak_from_this();
    // Wraps an action for the panel's buttons: the table is held weakly, and the promotional
    // popups are barred before the action runs. The action is a plain function pointer, so the
    // lambdas below must capture nothing and get the table as their argument.
    const auto onTable = [self](void (*action)(GameWidget&)) {
        return [self, action] {
            if (auto table = self.lock()) {
                auto& owner = static_cast<GameWidget&>(*table);
                owner.disallowPromoPopups = true;
                action(owner);
            }
        };
    };
    panel->collect = onTable([](GameWidget& table) { table.onCollect(table); });
    panel->playAgain = onTable([](GameWidget& table) { table.onPlayAgain(table); });
    panel->closed = onTable([](GameWidget& table) {
        table.aboutToCloseGameFinishedRankWidget();
        table.onClose(table);
    });
    panel->setPlayerInfos(&infos);
    gameFinishedRankWidget = panel;
    gameFinishedWidgetCreated();
}

void GameWidget::gameFinishedWidgetCreated() { gameFinishedWidgetJustCreated = true; }

void GameWidget::createGameFinishedOverlay() {
    // Made once and reused. It takes touches, so the table under it gets no taps, and because it
    // is added before the panel it lies beneath it.
    if (!imgGameFinishedOverlay) {
        imgGameFinishedOverlay = doz::scenes::scene2d::ui::Image::create(global::Assets::texOverlayLight);
        imgGameFinishedOverlay->setScaling(doz::utils::Scaling::stretch);
        imgGameFinishedOverlay->setTouchable(doz::scenes::scene2d::Touchable::enabled);
    }
    imgGameFinishedOverlay->setBounds(0, 0, getWidth(), getHeight());
    addActor(imgGameFinishedOverlay);
}

void GameWidget::gameFinishedWidgetCreatedPhase2() {
    createGameFinishedOverlay();
    stopShowDelayedGameFinishedWidgetTask();
    if (isH2HMode()) ++h2hAdCounter;
    // On iOS an asynchronous game goes straight to its panel. Otherwise an interstitial that may
    // be shown comes first: the delayed task for the panel is started before the ad is requested,
    // and the H2H count starts again.
    if (isAsync() && doz::Doz::app != nullptr && doz::Doz::app->getType() == doz::Application::ApplicationType::iOS) {
        showGameFinishedWidget();
    } else if (global::Zindo::canShowInterstitialAd()) {
        h2hAdCounter = 0;
        gameFinishedDelayedForInterstitial = true;
        startShowDelayedGameFinishedWidgetTask();
        global::Zindo::showInterstitialAd();
    } else {
        showGameFinishedWidget();
    }
}

void GameWidget::showGameFinishedWidget() {
    using nubo::core::enums::GameResultStatus;
    stopShowDelayedGameFinishedWidgetTask();
    // Unknown stays for a ranking panel outside asynchronous games, so those games set neither of
    // the dates below. An asynchronous game passes its entry fee as the amount.
    GameResultStatus result = GameResultStatus::Unknown;
    int64_t amount = 0;
    if (gameFinishedWidget) {
        addActor(gameFinishedWidget);
        layoutGameFinishedWidget();
        result = gameFinishedWidget->getGameResultStatus();
        amount = gameFinishedWidget->getAmount();
    } else if (gameFinishedRankWidget) {
        addActor(gameFinishedRankWidget);
        layoutGameFinishedRankWidget();
        if (isAsync()) {
            result = gameFinishedRankWidget->getGameResultStatus();
            amount = gameFinishedRankWidget->getEntryFee();
        }
    }
    if (currentGameNotificationWidget) currentGameNotificationWidget->toFront();
    if (active) global::Zindo::playSoundWinningScreen();
    onGameFinished(*this);
    // The checks run in this order and the first that agrees wins, so at most one of the three
    // follows a game.
    if (shouldOfferToMultiplyWin(result, amount)) {
        startMultiplyWinFlow(amount);
    } else if (shouldOfferToSaveLostChips(result, amount)) {
        startSaveLostChipsFlow(amount);
    } else if (shouldShowRateUsPopup()) {
        startRateUsFlow();
    }
    if (isBetMode() || isH2HMode() || isAsync()) {
        if (result == GameResultStatus::Won) {
            gamesettings::Settings::lastWonGameDate = getCurrentDateString();
            gamesettings::Settings::save();
        } else if (result == GameResultStatus::Lost) {
            gamesettings::Settings::lastLostGameDate = getCurrentDateString();
            gamesettings::Settings::save();
        }
    }
}

void GameWidget::layoutGameFinishedRankWidget() {
    if (gameFinishedRankWidget) gameFinishedRankWidget->setBounds(0, 0, getWidth(), getHeight());
    if (imgGameFinishedOverlay) imgGameFinishedOverlay->setBounds(0, 0, getWidth(), getHeight());
}

void GameWidget::createGameHistoryEntry(const nubo::zindo::notifications::GameFinishedNotification& finished) {
    if (!finished.scores || finished.scores->empty()) {
        Log::w("No scores");
        return;
    }
    auto scores = *finished.scores;
    // Sorts the scores by seat: a result listing seats 3, 1, 2 is stored as 1, 2, 3. A player who
    // cannot be found gets the largest number and goes to the end, and the loop below then gives
    // up, so no incomplete entry is stored.
    const auto seatOf = [this](int64_t id) {
        const auto player = controller->getPlayer(id);
        if (!player) Log::e("Player not found: " + std::to_string(id));
        return player ? columnOf(player) : std::numeric_limits<int32_t>::max();
    };
    std::stable_sort(scores.begin(), scores.end(),
                     [&](const auto& a, const auto& b) { return seatOf(a.clid) < seatOf(b.clid); });
    HistoryEntry entry;
    entry.mode = getGameMode();
    const auto& config = controller->getGameSettings()->config;
    if (config) entry.variation = config->variation;
    entry.timestamp = doz::utils::TimeUtils::millis();
    std::vector<HistoryEntry::PlayerInfo> infos;
    for (const auto& score : scores) {
        const auto player = controller->getPlayer(score.clid);
        if (!player) {
            Log::e("Player not found: " + std::to_string(score.clid));
            return;
        }
        HistoryEntry::PlayerInfo info;
        info.clid = score.clid;
        info.award = score.award;
        info.score = score.score;
        info.rank = score.rank;
        info.name = player->name;
        info.type = player->type;
        infos.push_back(std::move(info));
    }
    entry.playerScores = std::move(infos);
    Log::i("Adding history entry");
    HistoryManager::getInstance().addItem(std::move(entry));
}

void GameWidget::setNewCurrentPlayerState() {
    // The controller has already moved to the next player when this runs, so the tabs, rolls and
    // button index below are that player's. Held dice are forgotten on the board too, or they
    // would take up slots in the new turn.
    setInitialPlayerRollState();
    updatePlayerNameWidgets();
    board.clearHeldDieIndices();
    rollButton->setRollsLeft(controller->getNumberOfRollsLeft(), controller->getCanUseExtraRollJoker());
    rollButton->setPlayerIndex(controller->getCurrentPlayerIndex());
}

void GameWidget::updateAllowedPicks() {
    // The die callback leads back here when the rolling state changes, so hiding the picks is
    // enough for now.
    if (isRolling()) {
        scoringTableWidget->hideAllowedPicks();
        return;
    }
    const int32_t index = controller->getCurrentPlayerIndex();
    if (index == -1) {
        scoringTableWidget->hideAllowedPicks();
    } else {
        const int32_t column = index + 1;
        const auto picks = controller->getAllowedPicks();
        scoringTableWidget->setAllowedPicks(column, &picks);
        // A bonus carried by the last roll is added once and then cleared, as this method can run
        // several times in a turn: a total of 150 and a bonus of 50 become 200, and the sheet's
        // Zindo score grows by 50 too.
        if (additionalZindoBonus && *additionalZindoBonus != 0) {
            const int32_t bonus = *additionalZindoBonus;
            const int32_t total = scoringTableWidget->getTotalScore(column) + bonus;
            scoringTableWidget->setTotalScore(column, total);
            scoringTableWidget->setZindoScore(column, scoringTableWidget->getZindoScore(column) + bonus);
            updateScoreProgressWidget(controller->getCurrentPlayer(), total);
            if (active) global::Zindo::playSoundZindo();
        }
        additionalZindoBonus.reset();
    }
    // The dice lie still, so a paused controller may go on after a short delay. A timer already
    // running is not restarted, and a hidden table keeps its pause.
    if (controller->isPauseNotifications() && !isResumeNotificationsTimerActive() && active) {
        startResumeNotificationsTask();
    }
    scoringTableWidget->setAllowedPicksDisabled(!isLocalHumanTurn());
}

namespace {

/// A yes-or-no question of the table: accepting runs `accepted`, the cancel button `declined`,
/// any other way of closing it (BACK) `dismissed`; only the first answer counts.
class TableQuestionPopup : public popups::ConfirmationPopup {
public:
    TableQuestionPopup(const std::string& message, std::function<void()> accepted, std::function<void()> declined,
                       std::function<void()> dismissed)
        : ConfirmationPopup(message), accepted(std::move(accepted)), declined(std::move(declined)), dismissed(std::move(dismissed)) {}
    void onAccept() override { answer(accepted); }
    void onCancelFromButton() override { answer(declined); }
    void onCancel() override { answer(dismissed); }

private:
    // The flag is set before the action runs, so if closing leads to onCancel() the second answer
    // is ignored. An empty action is allowed and just closes the popup.
    void answer(const std::function<void()>& action) {
        if (!answered) {
            answered = true;
            if (action) action();
        }
        close();
    }

    std::function<void()> accepted;
    std::function<void()> declined;
    std::function<void()> dismissed;
    bool answered = false;
};

}  // namespace

bool GameWidget::shouldConfirmZeroScore() const {
    // Asking makes sense when the player gives up points: with nothing but zeros on offer, a zero
    // cannot be avoided and passes without a question.
    return gamesettings::Settings::enableZeroScoreConfirmation && scoringTableWidget->hasNonZeroPickValue();
}

void GameWidget::combinationPicked(const std::shared_ptr<Player>& player, int32_t combinationId, int32_t score) {
    if (!player || player->type != enums::PlayerType::LocalHuman) {
        Log::i("CombinationPicked. Not local player");
        return;
    }
    // A zero pick is put to the player first. The popup's callbacks keep the player and
    // combination by value but the table weakly, since the popup may outlive it.
    if (score == 0 && shouldConfirmZeroScore()) {
        std::weak_ptr<doz::scenes::scene2d::Actor> self = weak_from_this();
        // Declined or dismissed, the sheet (which took the tap as the turn's pick) offers the picks again.
        const auto pickAgain = [self] {
            if (auto table = self.lock()) static_cast<GameWidget&>(*table).updateAllowedPicks();
        };
        auto popup = popups::ZindoPopup::create<TableQuestionPopup>(
            global::Zindo::getText("ZERO_SCORE_MESSAGE"),
            [self, player, combinationId] {
                if (auto table = self.lock()) static_cast<GameWidget&>(*table).acceptPickedCombination(player, combinationId);
            },
            pickAgain, pickAgain);
        popup->setTitle(global::Zindo::getText("ZERO_SCORE_TITLE"));
        popup->setShowTitle(true);
        popup->setTitleAlignment(doz::utils::Align::center);
        popup->setShowIcon(false);
        popup->setShowCloseXButton(false);
        popup->setAcceptButtonText(global::Zindo::getText("YES"));
        popup->setCancelButtonText(global::Zindo::getText("NO"));
        popup->pack();  // sized for its title and texts
        global::Zindo::showPopup(popup);
        return;
    }
    acceptPickedCombination(player, combinationId);
}

void GameWidget::acceptPickedCombination(const std::shared_ptr<Player>& player, int32_t combinationId) {
    // With speculative execution the notification for the pick hides the offers itself, so they
    // are hidden here just without it. A refused pick leaves them in place.
    if (controller->pick(player, combinationId) && !controller->isSpeculativeExecutionEnabled()) {
        scoringTableWidget->hideAllowedPicks();
    }
}

// ---- The player card and the one-time hint

void GameWidget::showPlayerCard(int64_t playerId) {
    const auto player = controller->getPlayer(playerId);
    if (!player) {
        Log::e("No player with id: " + std::to_string(playerId));
        return;
    }
    nubo::core::common::BuddyInfoEx info;
    info.clid = player->id;
    info.userName = player->name;
    info.level = player->rank;
    info.rank = player->rank;
    info.balance = player->balance;
    global::Zindo::showPopup(popups::ZindoPopup::create<popups::UserInfoPopup>(std::move(info)));
}

void GameWidget::checkAndShowCombinationHintPopup() {
    // The hint shows once: the setting is cleared and saved before the popup opens. A table that
    // is hidden or finished leaves the setting for another time.
    if (!gamesettings::Settings::showGameHints || !active || !isVisible() || isGameFinished()) return;
    gamesettings::Settings::showGameHints = false;
    gamesettings::Settings::save();
    auto popup = popups::ZindoPopup::create<popups::CombinationHintPopup>();
    // The listener belongs to the popup, so a strong pointer in it would make the popup keep
    // itself alive.
    std::weak_ptr<doz::scenes::scene2d::Actor> weakPopup = popup;
    popup->addListener(TapListener::create([weakPopup] {
        if (!InputGuard::canAcceptUserInput()) return;
        if (auto shown = std::static_pointer_cast<popups::ZindoPopup>(weakPopup.lock())) global::Zindo::hidePopup(shown);
    }));
    global::Zindo::showPopup(popup);
}

// ---- Combination hint

void GameWidget::showCombinationHint(const std::shared_ptr<CombinationHintWidget>& hint) {
    if (!hint) return;
    // An earlier hint goes first. The overlay is added before the hint, so the hint lies on top,
    // and a tap on either closes it.
    hideCombinationHint();
    createGameHintOverlay();
    hint->setTouchable(doz::scenes::scene2d::Touchable::enabled);
    hint->addListener(TapListener::create([this] {
        if (InputGuard::canAcceptUserInput()) hideCombinationHint();
    }));
    combinationHintWidget = hint;
    addActor(hint);
    layoutCombinationHintWidget();
}

void GameWidget::createGameHintOverlay() {
    // Created on first use and kept; the listener is therefore added once, however many hints are
    // shown.
    if (!imgGameHintOverlay) {
        imgGameHintOverlay = doz::scenes::scene2d::ui::Image::create(global::Assets::texOverlayLight);
        imgGameHintOverlay->setScaling(doz::utils::Scaling::stretch);
        imgGameHintOverlay->setTouchable(doz::scenes::scene2d::Touchable::enabled);
        imgGameHintOverlay->addListener(TapListener::create([this] {
            if (InputGuard::canAcceptUserInput()) hideCombinationHint();
        }));
    }
    imgGameHintOverlay->setBounds(0, 0, getWidth(), getHeight());
    addActor(imgGameHintOverlay);
}

void GameWidget::hideCombinationHint() {
    if (!combinationHintWidget) return;
    // The tap listener is added on each show, so it is cleared here, or a widget shown again would
    // collect several. The pointer is dropped last, as the calls above still need it.
    combinationHintWidget->clearListeners();
    removeActor(combinationHintWidget.get());
    if (imgGameHintOverlay) removeActor(imgGameHintOverlay.get());
    combinationHintWidget.reset();
}

// ---- Players who leave, go and come back

void GameWidget::updatePlayerConnectedState(int64_t playerId) {
    const auto player = controller->getPlayer(playerId);
    if (!player) {
        Log::e("No player with id: " + std::to_string(playerId));
        return;
    }
    scoringTableWidget->setPlayerConnected(columnOf(player), controller->isPlayerConnected(player));
    // The round counter follows the players whose turns still come.
    const auto playing = controller->getPlayers(true, false);
    scoringTableWidget->setPlayerLeft(columnOf(player), std::find(playing.begin(), playing.end(), player) == playing.end());
}

void GameWidget::updateTimeout() {
    const auto online = std::dynamic_pointer_cast<gamecontrollers::OnlineGameController>(controller);
    if (!online) return;
    updateTimeout(online->getCurrentPlayerTurnTimeLeft(), online->getCurrentPlayerReconnectTimeLeft());
    onlinePlayersStatusChanged(*online);
}

void GameWidget::handlePlayerNotification(const nubo::zindo::notifications::ZindoNetNotification& n) {
    using Type = nubo::zindo::enums::ZindoNetNotificationType;
    const auto* disconnected = n.type == Type::PlayerDisconnected
                                   ? dynamic_cast<const nubo::zindo::notifications::PlayerDisconnectedNotification*>(&n)
                                   : nullptr;
    const auto* connected = n.type == Type::PlayerConnected
                                ? dynamic_cast<const nubo::zindo::notifications::PlayerConnectedNotification*>(&n)
                                : nullptr;
    const auto* left =
        n.type == Type::PlayerLeft ? dynamic_cast<const nubo::zindo::notifications::PlayerLeftNotification*>(&n) : nullptr;
    int64_t playerId = 0;
    if (disconnected != nullptr) {
        playerId = disconnected->playerId;
    } else if (connected != nullptr) {
        playerId = connected->playerId;
    } else if (left != nullptr) {
        playerId = left->playerId;
    } else {
        return;
    }
    const bool nearby = isNearbyMode();
    if (connected != nullptr) {
        if (!nearby) showPlayerConnectedNotification(*connected);
    } else {
        if (disconnected != nullptr && nearby && !controller->isGameInProgess() && gameFinishedRankWidget) {
            // After a nearby game only the ranking panel's play-again button follows who is still there.
            const auto game = std::dynamic_pointer_cast<gamecontrollers::NearbyGameController>(controller);
            const size_t there = game ? game->getActiveConnectedPlayers().size() : 0;
            Log::d("ActiveConnectedPlayers: " + std::to_string(there));
            // Nobody connected disables the button, and one or more enable it again. The return
            // skips the toasts and turn handling, which belong to a running game.
            gameFinishedRankWidget->setPlayAgainDisabled(there == 0);
            return;
        }
        // The question to the last remaining player replaces the toast. The game state is brought
        // up to date afterwards in both cases.
        if (!checkShowCustomNotificationPlayerLeftOrDisconnected(playerId)) {
            if (disconnected != nullptr) {
                showPlayerDisconnectedNotification(*disconnected);
            } else {
                showPlayerLeftNotification(*left);
            }
        }
        updateGameStateForDisconnectedPlayer(playerId);
    }
    updatePlayerConnectedState(playerId);
    updateTimeout();
}

std::shared_ptr<Player> GameWidget::playerForToast(int64_t playerId) const {
    auto player = controller->getPlayer(playerId);
    if (!player) {
        Log::e("No player with id: " + std::to_string(playerId));
        return nullptr;
    }
    const auto online = std::dynamic_pointer_cast<gamecontrollers::OnlineGameController>(controller);
    if (!started || !controller->isGameInProgess() || player->type != enums::PlayerType::OnlinePlayer || (online && online->isAsync())) {
        return nullptr;
    }
    return player;
}

void GameWidget::showPlayerDisconnectedNotification(const nubo::zindo::notifications::PlayerDisconnectedNotification& n) {
    if (!playerForToast(n.playerId) || !n.secondsLeftForReconnect) return;
    showGameNotification(global::Zindo::getFormattedText("PLAYER_DISCONNECTED", *n.secondsLeftForReconnect), "",
                         GAME_NOTIFICATION_TIMEOUT_MS);
}

void GameWidget::showPlayerConnectedNotification(const nubo::zindo::notifications::PlayerConnectedNotification& n) {
    if (!playerForToast(n.playerId)) return;
    showGameNotification(global::Zindo::getText("PLAYER_CONNECTED"), "", GAME_NOTIFICATION_TIMEOUT_MS);
}

void GameWidget::showPlayerLeftNotification(const nubo::zindo::notifications::PlayerLeftNotification& n) {
    const auto player = playerForToast(n.playerId);
    if (!player) return;
    showGameNotification(global::Zindo::getText("PLAYER_LEFT_NOTIFICATION_TITLE"),
                         global::Zindo::getFormattedText("PLAYER_LEFT_NOTIFICATION_MESSAGE", player->name),
                         GAME_NOTIFICATION_TIMEOUT_MS);
}

void GameWidget::updateGameStateForDisconnectedPlayer(int64_t playerId) {
    if (!isNearbyMode() || !controller->isGameInProgess()) return;
    // The controller has already passed the turn on when the player who went was the one to play.
    const auto previous = controller->getPreviousPlayer();
    // If B was to play and leaves, the controller stands at C and names B as the previous player;
    // the table then starts C's turn with fresh dice. When the previous player is someone else,
    // the dice stay as they are.
    if (!previous || previous->id != playerId) return;
    setNewCurrentPlayerState();
    updatePlayerNameWidgets();
    doAutoRoll();
}

bool GameWidget::checkShowCustomNotificationPlayerLeftOrDisconnected(int64_t playerId) {
    if (!isNearbyMode()) return false;
    const auto playing = controller->getPlayers(true, false);
    // The question is asked in a nearby game when exactly one player remains and that one is the
    // local human. In the other cases false tells the caller to show its usual toast.
    if (playing.size() != 1) return false;
    const auto departed = controller->getPlayer(playerId);
    if (!departed) {
        Log::e("No player found. ID: " + std::to_string(playerId));
        return false;
    }
    if (!playing.front() || playing.front()->type != enums::PlayerType::LocalHuman) {
        Log::e("The only player left is: " +
               (playing.front() ? std::string(doz::utils::enumName(playing.front()->type)) : std::string("null")));
        return false;
    }
    std::weak_ptr<doz::scenes::scene2d::Actor> self = weak_from_this();
    // The question to the last player: keep playing alone, or end the game.
    auto popup = popups::ZindoPopup::create<TableQuestionPopup>(
        global::Zindo::getFormattedText("PLAYER_X_DISCONNECTED_Y_ARE_CONNECTED_KEEP_PLAY_QUESTION", departed->name, 0),
        [self] {
            if (auto table = self.lock()) {
                auto& owner = static_cast<GameWidget&>(*table);
                // The turn may already have come here and been rolled (the departed player's turn
                // passed on): its dice and picks stay as they are.
                if (owner.controller->getNumberOfRollsLeft() != owner.controller->getNumberOfInitialRolls()) return;
                owner.setNewCurrentPlayerState();
                owner.doAutoRoll();
            }
        },
        [self] {
            // Ending the game bars the promotional popups first, as the ranking panel's buttons
            // do. Leaving the question by BACK has no action and keeps the table as it is.
            if (auto table = self.lock()) {
                auto& owner = static_cast<GameWidget&>(*table);
                owner.disallowPromoPopups = true;
                owner.onClose(owner);
            }
        },
        nullptr);
    popup->setShowIcon(false);
    popup->setShowTitle(false);
    popup->setShowCloseXButton(false);
    popup->setAcceptButtonText(global::Zindo::getText("CONTINUE"));
    popup->setCancelButtonText(global::Zindo::getText("END_GAME"));
    popup->pack();
    global::Zindo::showPopup(popup);
    return true;
}

// ---- Toasts

namespace {

/// A toast of the table: a tap or its time-out hides it when it is the current one and none is
/// sliding.
class TableToast : public GameNotificationWidget {
public:
    TableToast(const std::string& title, const std::string& message, int32_t timeout, std::function<void(TableToast*)> clicked)
        : GameNotificationWidget(title, message, timeout), clicked(std::move(clicked)) {}
    void onClick() override { clicked(this); }

private:
    std::function<void(TableToast*)> clicked;
};

}  // namespace

void GameWidget::showGameNotification(const std::string& title, const std::string& message, int32_t timeout) {
    std::weak_ptr<doz::scenes::scene2d::Actor> self = weak_from_this();
    auto toast = std::make_shared<TableToast>(title, message, timeout, [self](TableToast* clicked) {
        auto table = self.lock();
        if (!table) return;
        auto& owner = static_cast<GameWidget&>(*table);
        if (owner.currentGameNotificationWidget.get() == clicked && !owner.gameNotificationWidgetAnimating) {
            owner.hideCurrentGameNotification();
        }
    });
    showGameNotification(toast);
}

void GameWidget::showGameNotification(const std::shared_ptr<GameNotificationWidget>& widget) {
    if (!widget) return;
    // A toast waits in the queue while another is up or sliding, or while the table is hidden, has
    // no size or is not on a stage, since its place could not be worked out then.
    if (gameNotificationWidgetAnimating || currentGameNotificationWidget || !active || getWidth() < 1 ||
        getHeight() < 1 || getStage() == nullptr) {
        gameNotificationWidgetQueue.push_back(widget);
        return;
    }
    setGameNotificationWidgetAnimating(true);
    currentGameNotificationWidget = widget;
    // The toast is laid out at its resting place first and then moved outside, so the slide ends
    // where the layout wants it. In portrait it enters from the right by its own width, otherwise
    // from the top edge of the table.
    widget->setVisible(false);
    layoutGameNotificationWidget(*widget);
    const float x = widget->getX();
    const float y = widget->getY();
    if (shouldLayoutGameNotificationWidgetInPortrait()) {
        widget->setPosition(x + widget->getWidth(), y);
    } else {
        widget->setPosition(x, getHeight());
    }
    widget->setVisible(true);
    widget->aboutToShow();
    addActor(widget);
    std::weak_ptr<doz::scenes::scene2d::Actor> self = weak_from_this();
    namespace actions = doz::scenes::scene2d::actions;
    // The animating flag stays true for the 0.2 seconds of the slide, and the action at its end
    // clears it through the setter, which places the toast once more.
    widget->addAction(actions::Actions::sequence(actions::Actions::moveTo(x, y, 0.2f), actions::Actions::run([self] {
        if (auto table = self.lock()) static_cast<GameWidget&>(*table).setGameNotificationWidgetAnimating(false);
    })));
}

void GameWidget::showPendingGameNotificationWidgets() {
    if (gameNotificationWidgetAnimating) return;
    // Switching the flag on and off runs the idle step of the setter, which places the current
    // toast or takes the next from the queue. A single call with false would be logged as an
    // invalid state.
    setGameNotificationWidgetAnimating(true);
    setGameNotificationWidgetAnimating(false);
}

bool GameWidget::shouldLayoutGameNotificationWidgetInPortrait() const {
    // Reads the cached answer, as this method is const and must not set off a new choice of dice
    // places. Without the cup, or on a narrow table, the toast takes the portrait form.
    return getWidth() < getMinGameNotificationLandscapeWidth() || !canUseShakerValue;
}

void GameWidget::layoutGameNotificationWidget(GameNotificationWidget& widget) {
    auto* stage = getStage();
    if (stage == nullptr) return;
    const float tabTop = playerNameWidgets.empty() ? getHeight()
                                                   : playerNameWidgets.front()->getY() + playerNameWidgets.front()->getHeight();
    float width = 0;
    if (shouldLayoutGameNotificationWidgetInPortrait()) {
        const float parentScale = getParent() != nullptr ? getParent()->getScaleX() : 1;
        // The stage width is turned into table units: a stage of 1000 under a parent scaled by 2
        // gives 500. A scale of 0 is treated as 1 to avoid the division.
        width = stage->getWidth() / (parentScale != 0 ? parentScale : 1);
    } else {
        width = std::max((utilityButtons->getX() - (scoringTableWidget->getX() + scoringTableWidget->getWidth())) * 0.7f,
                         getMinGameNotificationLandscapeWidth());
    }
    widget.setWidth(width);
    widget.layout();
    // The height covers at least the strip above the tabs: on a table 800 high with the tabs
    // ending at 680, the toast is 120 or more.
    const float height = std::max(widget.getPrefHeight(), getHeight() - tabTop);
    const bool underTopBar = !shouldLayoutGameNotificationWidgetInPortrait() && topBarWidget && topBarWidget->isVisible();
    const float top = underTopBar ? topBarWidget->getY() : getHeight();
    widget.setBounds((getWidth() - width) / 2, top - height, width, height);
    widget.invalidate();
}

void GameWidget::setGameNotificationWidgetAnimating(bool animating) {
    // This setter moves the toasts along. Going idle places a toast that is up; otherwise it shows
    // the next in the queue or, with the queue empty, gives the hint popup its turn. A repeated
    // value is logged but still carried out.
    if (gameNotificationWidgetAnimating == animating) {
        Log::e(std::string("Invalid state: ") + (animating ? "true" : "false"));
    }
    gameNotificationWidgetAnimating = animating;
    if (animating) return;
    if (currentGameNotificationWidget) {
        layoutGameNotificationWidget(*currentGameNotificationWidget);
    } else if (!gameNotificationWidgetQueue.empty()) {
        auto next = gameNotificationWidgetQueue.front();
        gameNotificationWidgetQueue.erase(gameNotificationWidgetQueue.begin());
        showGameNotification(next);
    } else {
        // The first game's hint waits for the toasts.
        checkAndShowCombinationHintPopup();
    }
}

void GameWidget::hideCurrentGameNotification() {
    if (!currentGameNotificationWidget) return;
    // Marked as sliding first, so a second tap or time-out during the exit finds it busy and does
    // nothing. It leaves to the left in portrait and upwards otherwise.
    setGameNotificationWidgetAnimating(true);
    auto widget = currentGameNotificationWidget;
    const float x = shouldLayoutGameNotificationWidgetInPortrait() ? -widget->getWidth() : widget->getX();
    const float y = shouldLayoutGameNotificationWidgetInPortrait() ? widget->getY() : getHeight();
    std::weak_ptr<doz::scenes::scene2d::Actor> self = weak_from_this();
    namespace actions = doz::scenes::scene2d::actions;
    widget->addAction(actions::Actions::sequence(actions::Actions::moveTo(x, y, 0.2f), actions::Actions::run([self] {
        auto table = self.lock();
        if (!table) return;
        auto& owner = static_cast<GameWidget&>(*table);
        if (owner.currentGameNotificationWidget) owner.removeActor(owner.currentGameNotificationWidget.get());
        // Cleared before the flag goes down; otherwise the setter would place the old toast again
        // instead of showing the next one.
        owner.currentGameNotificationWidget.reset();
        owner.setGameNotificationWidgetAnimating(false);
    })));
}

void GameWidget::showGameStartedNotification() {
    using Mode = nubo::zindo::enums::ZindoGameMode;
    const Mode mode = getGameMode();
    const std::string fee = Utility::getStringWithUnit(static_cast<double>(controller->getEntryFee()));
    if (mode == Mode::Bet) {
        showGameNotification("", global::Zindo::getFormattedText("DEDUCT_CHIPS", fee), GAME_NOTIFICATION_TIMEOUT_MS);
    } else if (mode == Mode::H2H) {
        const auto current = controller->getCurrentPlayer();
        if (!current) {
            Log::w("No current player");
            return;
        }
        // The pot is the fee times the number of players: 500 and two players make 1000. Both
        // factors become double before they are multiplied, which keeps integer overflow out of
        // it.
        const std::string pot = Utility::getStringWithUnit(
            static_cast<double>(controller->getEntryFee()) * static_cast<double>(getNumberOfPlayers()));
        showGameNotification(global::Zindo::getText(current->type == enums::PlayerType::LocalHuman
                                                        ? "ONLINE_YOU_PLAY_FIRST"
                                                        : "ONLINE_OPPONENT_PLAYS_FIRST"),
                             global::Zindo::getFormattedText("DEDUCT_CHIPS", fee) + "\n" +
                                 global::Zindo::getFormattedText("ONLINE_PLAYING_FOR_CHIPS_MESSAGE", pot),
                             GAME_NOTIFICATION_TIMEOUT_MS);
    } else if (mode == Mode::Training) {
        checkAndShowCombinationHintPopup();
    } else {
        Log::w("Unhandled game mode: " + std::string(doz::utils::enumName(mode)));
    }
}

// ---- Reconnection

void GameWidget::updateScoreProgressWidget(const std::shared_ptr<Player>& player, int32_t score) {
    if (!isBetMode() || !scoreProgressWidget) return;
    // Only the local player's own total moves the bar, never another seat's.
    if (!player || player->type != enums::PlayerType::LocalHuman) return;
    scoreProgressWidget->setCurrentScore(score);
}

void GameWidget::updateGameState(const nubo::zindo::common::GameState& state) {
    using nubo::zindo::enums::ScoringSequenceOrder;
    // The state replaces what the table shows, so the cup, held dice and scores are cleared before
    // anything is filled in. started follows the controller, so a start that the state already
    // covers is not run a second time.
    if (shaker) shaker->stop();
    board.clearHeldDieIndices();
    updatePlayerNameWidgets();
    setInitialPlayerRollState();
    rollButton->setRollsLeft(controller->getNumberOfRollsLeft(), controller->getCanUseExtraRollJoker());
    rollButton->setPlayerIndex(controller->getCurrentPlayerIndex());
    scoringTableWidget->hideAllowedPicks();
    scoringTableWidget->clearScores();
    started = controller->isGameStarted();

    const auto& config = controller->getGameSettings()->config;
    bool picksOffered = false;
    for (const auto& [order, list] : state.allowedPicks.getAllowedPicksMap()) {
        (void)order;
        picksOffered = picksOffered || !list.empty();
    }
    if (state.players) {
        const auto& players = *state.players;
        for (size_t i = 0; i < players.size(); ++i) {
            const auto& data = players[i];
            const auto column = static_cast<int32_t>(i) + 1;
            int32_t total = data.totalScore;
            // The most recent pick is put aside and written after the others, so that the sheet
            // receives it last, whatever its place in the lists.
            std::optional<std::pair<int32_t, int32_t>> last;
            for (const auto& group : data.pickedCombinations ? *data.pickedCombinations
                                                              : std::vector<nubo::zindo::common::GameState::PickedCombination>{}) {
                if (group.sso != ScoringSequenceOrder::Any) {
                    Log::e("Unsupported SSO: " + std::string(doz::utils::enumName(group.sso)));
                    continue;
                }
                if (!group.combinationScores) continue;
                for (const auto& entry : *group.combinationScores) {
                    const int32_t id = doz::utils::enumId(entry.combinationType);
                    const bool isLast = data.lastPick && data.lastPick->combinationType == entry.combinationType &&
                                        data.lastPick->sso == group.sso;
                    if (isLast) {
                        last = std::make_pair(id, entry.score);
                    } else {
                        scoringTableWidget->setScore(column, id, entry.score);
                    }
                }
            }
            if (last) scoringTableWidget->setScore(column, last->first, last->second);
            if (data.scoredBonuses && !data.scoredBonuses->empty() && data.scoredBonuses->front().bonusIds &&
                !data.scoredBonuses->front().bonusIds->empty()) {
                const auto& ids = *data.scoredBonuses->front().bonusIds;
                if (ids.size() > 1) Log::e("Multiple bonuses: " + std::to_string(ids.size()));
                if (config && config->bonuses) {
                    for (const auto& bonus : *config->bonuses) {
                        if (bonus.id != ids.front()) continue;
                        scoringTableWidget->setBonusAward(column, bonus.award);
                        // The award is added to the state's total: 200 and an award of 40 show as
                        // 240.
                        total += bonus.award;
                        break;
                    }
                }
            }
            if (picksOffered && state.curPlayerId == data.playerId) {
                scoringTableWidget->setAllowedPicks(column, &state.allowedPicks);
            }
            scoringTableWidget->setTotalScore(column, total);
            updateScoreProgressWidget(controller->getPlayer(data.playerId), total);
        }
    }

    const bool diceShown = state.diceValues && !state.diceValues->empty();
    // Dice values mean that there is a roll to show. showDice() has to come before the held dice
    // are marked, because it clears checked on the dice.
    if (diceShown) {
        showDice();
        const auto& values = *state.diceValues;
        for (size_t i = 0; i < values.size(); ++i) {
            if (i >= dice.size()) {
                Log::e("Invalid dice index: " + std::to_string(i));
                continue;
            }
            dice[i].widget->setValue(values[i], false);
        }
    }
    if (state.heldDieIndices) {
        for (const int32_t index : *state.heldDieIndices) {
            if (index < 0 || static_cast<size_t>(index) >= dice.size()) {
                Log::e("Invalid holder index: " + std::to_string(index));
                continue;
            }
            // Marked on the board in the order of the state's list, so that layoutHolders() below
            // can give the held dice their slots.
            board.addHeldDieIndex(index);
            dice[static_cast<size_t>(index)].checked = true;
            dice[static_cast<size_t>(index)].holder->setChecked(true);
        }
    }
    layoutHolders();
    updateUserControls();
    for (const auto& player : controller->getPlayers()) updatePlayerConnectedState(player->id);
    updateTimeout();
    if (shaker && diceShown) {
        Log::i("DieWidgetVisibility[ALL]: true");
        // With the cup showDice() leaves the dice hidden until a throw, and none follows the
        // values set here, so they are shown directly.
        for (auto& die : dice) die.widget->setVisible(true);
    }
    // Rolls just when the rebuilt turn still has its full number of rolls. The overlay goes last,
    // once the table is up to date.
    doAutoRoll();
    hideReconnectingOverlay();
}

void GameWidget::stopController() { controller->stop(); }

}  // namespace brisora::ui::widgets::game
