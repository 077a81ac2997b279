// The second half of the game table: online games (the reconnecting overlay, chat and the
// diagnostic report), the result panel of head-to-head and bet games with the offers that follow
// it, and leaving, stopping and the BACK key.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "brisora/AsyncGameManager.h"
#include "brisora/BuddyManager.h"
#include "brisora/ChatHelper.h"
#include "brisora/HistoryEntry.h"
#include "brisora/HistoryManager.h"
#include "brisora/Player.h"
#include "brisora/User.h"
#include "brisora/enums/PlayerType.h"
#include "brisora/enums/VideoRewardType.h"
#include "brisora/events/LanguageChangeEvent.h"
#include "brisora/events/PlainEvents.h"
#include "brisora/events/ThemeChangeEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/events/ZindoEventListener.h"
#include "brisora/gamecontrollers/GameController.h"
#include "brisora/gamecontrollers/NearbyGameController.h"
#include "brisora/gamecontrollers/OnlineGameController.h"
#include "brisora/gamesettings/BetGameSettings.h"
#include "brisora/gamesettings/GameSettings.h"
#include "brisora/gamesettings/H2HGameSettings.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/popups/ConfirmationPopup.h"
#include "brisora/ui/widgets/carousel/OnlineLevelPopupWidget.h"
#include "brisora/ui/widgets/carousel/WithBuddiesLevelPopupWidget.h"
#include "brisora/ui/widgets/LoadingWidget.h"
#include "brisora/ui/widgets/game/ChatWidget.h"
#include "brisora/ui/widgets/game/DiceWidget.h"
#include "brisora/ui/widgets/game/GameFinishedRankWidget.h"
#include "brisora/ui/widgets/game/GameFinishedWidget.h"
#include "brisora/ui/widgets/game/GameNotificationWidget.h"
#include "brisora/ui/widgets/game/GameUtilityButtons.h"
#include "brisora/ui/widgets/game/GameWidget.h"
#include "brisora/ui/widgets/game/PlayerNameWidget.h"
#include "brisora/ui/widgets/game/RollButton.h"
#include "brisora/ui/widgets/game/ScoringTableWidget.h"
#include "brisora/ui/widgets/game/TapListener.h"
#include "brisora/ui/widgets/game/TopBarGameWidget.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/Input.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/Scaling.h"
#include "doz/utils/TimeUtils.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/common/PeriodicTask.h"
#include "nubo/core/common/PeriodicTaskManager.h"
#include "nubo/core/common/Utility.h"
#include "nubo/core/enums/GameResultStatus.h"
#include "nubo/core/enums/ManualMatchingType.h"
#include "nubo/core/enums/ManualSynchroType.h"
#include "nubo/core/enums/MatchMakingMode.h"
#include "nubo/core/general/GameResultResponse.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/notifications/H2HChallengeReceivedNotification.h"
#include "nubo/core/plugin/ConnectionQuality.h"
#include "nubo/core/wrappers/AbstractUtility.h"
#include "nubo/wrappers/PlatformUtility.h"
#include "nubo/zindo/common/GameConfig.h"
#include "nubo/zindo/common/Level.h"
#include "nubo/zindo/common/MatchConfig.h"
#include "nubo/zindo/enums/ZindoGameMode.h"
#include "nubo/zindo/notifications/GameFinishedNotification.h"

namespace brisora::ui::widgets::game {

using nubo::core::enums::GameResultStatus;
using nubo::core::logger::Log;
using nubo::zindo::enums::ZindoGameMode;

// ---- Listeners on the online controller and the application's events

/// The table's listener on its online controller: connection states, turn-timer updates and chat
/// messages. The controller owns it; the table cuts it when it stops or goes.
class GameWidget::OnlineRelay : public gamecontrollers::OnlineGameController::ConnectionStateChangeListener,
                                public gamecontrollers::OnlineGameController::ConnectionQualityChangeListener,
                                public gamecontrollers::OnlineGameController::TimerInfoListener,
                                public gamecontrollers::OnlineGameController::ChatListener {
public:
    explicit OnlineRelay(GameWidget* table) : table(table) {}
    void update(nubo::core::plugin::ConnectionQuality quality) override {
        // The top bar is made on tablets only, so a quality update must find it missing without
        // harm.
        if (table != nullptr && table->topBarWidget) table->topBarWidget->setConnectionQuality(quality);
    }
    void stateChanged(gamecontrollers::OnlineGameController::ConnectionState oldState,
                      gamecontrollers::OnlineGameController::ConnectionState newState) override {
        if (table != nullptr) table->connectionStateChanged(oldState, newState);
    }
    void update() override {
        if (table != nullptr) table->updateTimeout();
    }
    void handle(int64_t sender, const std::string& message) override {
        if (table != nullptr) table->handleChatMessage(sender, message);
    }
    // A bare pointer, set to null by removeOnlineListeners() before the relay is taken off the
    // controller. A callback that still reaches the relay through another reference then does
    // nothing instead of touching a table that has stopped.
    GameWidget* table;
};

// The table keeps its own references because removeListener() needs the very objects that were
// added. Members may be null one by one: stopGame() drops the language and the two buddy listeners
// early, while theme and chat setting stay until removeGlobalEventListeners().
struct GameWidget::GlobalListeners {
    std::shared_ptr<events::EventListener<events::ThemeChangeEvent>> theme;
    std::shared_ptr<events::EventListener<events::LanguageChangeEvent>> language;
    std::shared_ptr<events::ChatSettingChangeListener> chatSetting;
    std::shared_ptr<events::BuddyListChangedListener> buddyList;
    std::shared_ptr<events::BuddyRequestsChangedListener> buddyRequests;
};

namespace {

/// The chat panel of the table: closing and sending go to the table.
class TableChatWidget : public ChatWidget {
public:
    // Both callbacks are optional. Without them closing does nothing and sending reports false, as
    // if the message had not gone out.
    std::function<void()> closed;
    std::function<bool(const std::string&)> send;
    void onClose() override {
        if (closed) closed();
    }
    bool onSendMessage(const std::string& message) override { return send ? send(message) : false; }
};

/// The head-to-head and bet result panel of the table: its buttons go to the table.
class TableResultPanel : public GameFinishedWidget {
public:
    using GameFinishedWidget::GameFinishedWidget;
    // These three are called without a test, and calling an empty std::function throws
    // std::bad_function_call. Whoever builds the panel must set all of them before it can be
    // tapped, as createGameFinishedWidget() does before it stores the panel.
    std::function<void()> playAgain, rematch, closed;
    void onPlayAgainClicked() override { playAgain(); }
    void onRematchClicked() override { rematch(); }
    void onCloseClicked() override { closed(); }
};

/// The question whether to rate the game.
class TableRateUsPopup : public popups::ConfirmationPopup {
public:
    TableRateUsPopup() : ConfirmationPopup(global::Zindo::getFormattedText("REVIEW_BODY", std::string("Brisora"))) {}
    void onAccept() override {
        global::Zindo::startRateUsFlow();
        close();
    }
    void onCancelFromButton() override {
        // The count is the index into RATE_US_HISTORY_THRESHOLDS, so each refusal moves the next
        // question to a longer history. It is saved at once so that it survives the end of the
        // application.
        ++gamesettings::Settings::numberOfGameReviewRejections;
        gamesettings::Settings::save();
    }
};

bool tableIsLandscapeOnline() { return global::Zindo::getOrientation() == doz::Input::Orientation::Landscape; }

const char* connectionStateName(gamecontrollers::OnlineGameController::ConnectionState state) {
    using State = gamecontrollers::OnlineGameController::ConnectionState;
    switch (state) {
        case State::DISCONNECTED: return "DISCONNECTED";
        case State::CONNECTING: return "CONNECTING";
        case State::CONNECTED: return "CONNECTED";
    }
    // Reached only for a value outside the three enumerators; it keeps the log line usable and
    // gives the function a result on every path.
    return "?";
}

/// One line of the diagnostic report: a label of exactly 12 characters, the value, a line break.
std::string tableReportLine(const char* label, const std::string& value) {
    std::string line(label);
    // resize() pads a shorter label with blanks and cuts a longer one, so the values line up in
    // one column whatever label is passed.
    line.resize(12, ' ');
    return line + value + "\n";
}
// The overloads take bool and float and nothing else. An integer argument would be ambiguous
// between them and does not compile, which is why the reports send integers through
// std::to_string; a string literal would silently turn into a bool.
std::string tableReportValue(bool value) { return value ? "true" : "false"; }
std::string tableReportValue(float value) { return doz::utils::floatToString(value); }

/// The longest free text taken from a buddy.
constexpr size_t MAX_RECEIVED_CHAT_TEXT_BYTES = 400;

/// Games the history must hold before the rate-us question comes back, by earlier refusals.
constexpr std::array<size_t, 12> RATE_US_HISTORY_THRESHOLDS{5, 20, 40, 70, 100, 130, 160, 200, 250, 300, 400, 500};

}  // namespace

// The panel is built hidden and is not yet a child of the table: chatButtonClicked() adds it and
// closeChatWidget() removes it again. The callbacks hold a bare this, so they are valid only as
// long as the table exists.
void GameWidget::createChatWidget() {
    auto widget = std::make_shared<TableChatWidget>();
    widget->closed = [this] { closeChatWidget(); };
    widget->send = [this](const std::string& text) { return sendChatMessage(text); };
    widget->setShowCloseXButton(true);
    widget->setVisible(false);
    chatWidget = widget;
}

void GameWidget::createChatButton() {
    // Only the normal and the disabled picture are set here. The tinted pictures for hovering and
    // pressing come with the first updateChatButton() that finds chat enabled, which copies this
    // style and keeps its disabled picture.
    auto style = std::make_shared<doz::scenes::scene2d::ui::ImageButton::ImageButtonStyle>();
    style->imageUp = std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(global::Assets::texChatButtonOn);
    style->imageDisabled = std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(global::Assets::texChatButtonOff);
    chatButton = doz::scenes::scene2d::ui::ImageButton::create(style);
    chatButton->addListener(TapListener::create([this] {
        if (InputGuard::canAcceptUserInput(chatButton.get())) chatButtonClicked();
    }));
    addActor(chatButton);
}

// Made hidden and outside the table's children. The overlay methods use loadingWidget without a
// null check, so this has to run before a connection change or a game result can arrive.
void GameWidget::createLoadingWidget() {
    loadingWidget = LoadingWidget::create();
    loadingWidget->setVisible(false);
    loadingWidget->setFillParent(true);
}

// Gives null when the controller is of another kind, such as in a training game, so callers test
// the result before they use it. The cast is made anew on each call and nothing is cached.
std::shared_ptr<gamecontrollers::OnlineGameController> GameWidget::online() const {
    return std::dynamic_pointer_cast<gamecontrollers::OnlineGameController>(controller);
}

bool GameWidget::isAsync() const {
    const auto game = online();
    return game && game->isAsync();
}

// One relay object is registered under four listener interfaces, so cutting its table pointer
// silences all of them together. For a game without an online controller no relay is made, and a
// null onlineRelay later tells the other methods that there is nothing to ask or remove.
void GameWidget::addOnlineListeners() {
    const auto game = online();
    if (!game) return;
    onlineRelay = std::make_shared<OnlineRelay>(this);
    game->addConnectionStateChangeListener(onlineRelay);
    game->addConnectionQualityChangeListener(onlineRelay);
    game->addTimerInfoListener(onlineRelay);
    game->addChatListener(onlineRelay);
    if (!topBarWidget) return;
    // The current quality is read once here, so the bar shows a value before the first update
    // comes through the relay.
    topBarWidget->setConnectionQuality(game->getConnectionQuality());
    if (isBetMode()) {
        // Both the bet and its multiplier are optional. If either is missing, the bar keeps the
        // winnings it had and the gap is only logged.
        const auto bet = game->getBetSettings();
        if (!bet || !bet->bet) {
            Log::e("No bet");
        } else if (!bet->multiplier) {
            Log::e("No multiplier");
        } else {
            // A multiplier with a win of 3 on a bet of 100 shows 300.
            topBarWidget->setWinnings(bet->multiplier->win * bet->bet->value);
        }
    } else {
        // The whole pot is shown: an entry fee of 500 with 2 players gives 1000. The fee is turned
        // into a double first, so the product is not formed in integers and cannot overflow there.
        topBarWidget->setWinnings(static_cast<double>(game->getEntryFee()) * game->getNumberOfPlayers());
    }
}

void GameWidget::createTopBarWidget() {
    // On other devices topBarWidget stays null, and every use of it in the online part tests for
    // that.
    if (!nubo::core::common::Utility::isTablet()) return;
    topBarWidget = std::make_shared<TopBarGameWidget>(!isTrainingMode());
    addActor(topBarWidget);
}

// Fits the bar into the gap between the score sheet and the utility buttons, in landscape only; in
// portrait it is hidden. It reads the bounds of both neighbours, so they must be laid out first.
void GameWidget::layoutGameTopBarWidget() {
    if (!topBarWidget) return;
    if (!tableIsLandscapeOnline()) {
        topBarWidget->setVisible(false);
        return;
    }
    const float sheetRight = scoringTableWidget->getX() + scoringTableWidget->getWidth();
    const float gap = utilityButtons->getX() - sheetRight;
    float height = 0.83f * utilityButtons->getHeight();
    float width = Utility::scaledWidth(*topBarWidget, height);
    // Height leads until the bar would fill more than nine tenths of the gap; then width leads and
    // the height follows from the proportions. With a gap of 400 and buttons 100 high, the height
    // starts at 83; if that asks for a width of 415, the width becomes 360 and 20 stay free on
    // each side.
    if (width > 0.9f * gap) {
        width = 0.9f * gap;
        height = Utility::scaledHeight(*topBarWidget, width);
    }
    // Horizontally centred in the gap; vertically the middle of the bar lies at 52 % of the
    // buttons' height.
    topBarWidget->setBounds(sheetRight + (gap - width) / 2, utilityButtons->getY() + 0.52f * utilityButtons->getHeight() - height / 2,
                            width, height);
    topBarWidget->setVisible(true);
}

// Safe to call more than once, since the relay is gone after the first call. From then on
// requestTimerInfoUpdate() does nothing either, because it takes the relay as the sign of a
// running online game.
void GameWidget::removeOnlineListeners() {
    if (!onlineRelay) return;
    // Cut before the listeners are removed: even if a reference to the relay remains somewhere, no
    // callback can reach the table from here on.
    onlineRelay->table = nullptr;
    if (const auto game = online()) {
        game->removeConnectionStateChangeListener(onlineRelay);
        game->removeConnectionQualityChangeListener(onlineRelay);
        game->removeTimerInfoListener(onlineRelay);
        game->removeChatListener(onlineRelay);
    }
    onlineRelay.reset();
}

void GameWidget::retranslateUI() {
    if (!chatWidget) return;
    chatWidget->retranslateUI();
    // New texts can have other sizes, so the panel is laid out again right after the translation,
    // even while it is hidden.
    chatWidget->layout();
}

// Subscribes the table to theme, language, chat setting and buddy events. The lambdas hold a bare
// this, so removeGlobalEventListeners() has to run before the table goes. Call it once per table:
// a second call would replace the holder and lose the references needed to remove the first set.
void GameWidget::addGlobalEventListeners() {
    globalListeners = std::make_shared<GlobalListeners>();
    globalListeners->theme = events::LambdaEventListener<events::ThemeChangeEvent>::create(
        [this](const events::ThemeChangeEvent&) { updateSkinnedWidgets(); });
    globalListeners->language = events::LambdaEventListener<events::LanguageChangeEvent>::create(
        [this](const events::LanguageChangeEvent&) { retranslateUI(); });
    globalListeners->chatSetting = events::LambdaEventListener<events::ChatSettingChangeEvent>::create(
        [this](const events::ChatSettingChangeEvent&) { updateChatButton(); });
    globalListeners->buddyList = events::LambdaEventListener<events::BuddyListChangedEvent>::create(
        [this](const events::BuddyListChangedEvent&) { buddiesUpdated(); });
    globalListeners->buddyRequests = events::LambdaEventListener<events::BuddyRequestsChangedEvent>::create(
        [this](const events::BuddyRequestsChangedEvent&) { buddiesUpdated(); });
    // Without a dispatcher the listeners exist but hear nothing; the removal makes the same test.
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) {
        dispatcher->addListener(globalListeners->theme);
        dispatcher->addListener(globalListeners->language);
        dispatcher->addListener(globalListeners->chatSetting);
        dispatcher->addListener(globalListeners->buddyList);
        dispatcher->addListener(globalListeners->buddyRequests);
    }
}

// Each member is tested separately because stopGame() may already have removed and cleared three
// of the five.
void GameWidget::removeGlobalEventListeners() {
    if (!globalListeners) return;
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) {
        if (globalListeners->theme) dispatcher->removeListener(globalListeners->theme);
        if (globalListeners->language) dispatcher->removeListener(globalListeners->language);
        if (globalListeners->chatSetting) dispatcher->removeListener(globalListeners->chatSetting);
        if (globalListeners->buddyList) dispatcher->removeListener(globalListeners->buddyList);
        if (globalListeners->buddyRequests) dispatcher->removeListener(globalListeners->buddyRequests);
    }
    globalListeners.reset();
}

// Unforced requests are held to one in more than ten seconds: after a request at 20000 ms, one at
// 30000 ms is dropped and one at 30001 ms goes through. A forced request passes at any time but
// also restarts the wait, since the time is noted for both.
void GameWidget::requestTimerInfoUpdate(bool force) {
    if (!onlineRelay) return;
    const int64_t now = doz::utils::TimeUtils::millis();
    if (!force && now - lastTimerInfoRequestTime <= 10000) return;
    if (const auto game = online()) game->updateTimerInfo();
    lastTimerInfoRequestTime = now;
}

// ---- Layout of the chat button, the chat panel and the result panel

void GameWidget::layoutChatButton() {
    // Puts the button at the left of the roll button, overlapping it by a tenth of its own width.
    // With the roll button at x 500 and 200 wide, the chat button is 160 wide at x 356 and ends at
    // 516. Sizes are worked out afresh on each call, so the pulse below never adds up from one
    // layout to the next.
    if (!chatButton) return;
    const float sheetRight = scoringTableWidget->getX() + scoringTableWidget->getWidth();
    float width = 0.8f * rollButton->getWidth();
    float height = Utility::scaledHeight(*chatButton, width);
    float x = rollButton->getX() - 0.9f * width;
    float y = rollButton->getY() + 0.04f * rollButton->getHeight();
    // Too little room beside the score sheet: the button takes the width of the whole gap instead
    // and is centred at 60 % of it. With the sheet ending at 400 and the roll button at 500, the
    // width is 100 and x is 410.
    if (x <= sheetRight) {
        const float avail = rollButton->getX() - sheetRight;
        width = avail;
        height = Utility::scaledHeight(*chatButton, width);
        x = sheetRight + 0.6f * avail - 0.5f * width;
    }
    // An unread message makes the button pulse with a period of 600 ms: 300 ms shrinking from full
    // size to 86 %, then 300 ms growing back. The state comes from the clock alone, so the button
    // moves only as often as this layout is repeated.
    if (hasIncomingChatMessage && !chatButton->isDisabled()) {
        // The clamp covers a system clock that was set back after the message came; a negative
        // time would give a negative phase and a size outside the range.
        const int64_t elapsed = std::max<int64_t>(0, doz::utils::TimeUtils::millis() - incomingMessageStartTime);
        const int64_t phase = elapsed / 300;
        const float fraction = static_cast<float>(elapsed - 300 * phase) / 300.0f;
        const float dw = fraction * 0.14f * width;
        const float dh = fraction * 0.14f * height;
        // Position moves by half of what the size loses, which keeps the centre of the button in
        // place.
        if (phase % 2 == 0) {
            x += dw / 2;
            y += dh / 2;
            width -= dw;
            height -= dh;
        } else {
            // width still holds the full size here. At 450 ms the phase is 1 and the fraction 0.5,
            // so the button has 0.86 + 0.07 = 0.93 of its full width.
            const float grownWidth = 0.86f * width + dw;
            const float grownHeight = 0.86f * height + dh;
            x += (width - grownWidth) / 2;
            y += (height - grownHeight) / 2;
            width = grownWidth;
            height = grownHeight;
        }
    }
    Utility::setImageButtonSize(*chatButton, width, height);
    chatButton->setPosition(x, y);
}

void GameWidget::layoutChatWidget() {
    // The chat panel follows the table's size even while hidden. The loading overlay is sized only
    // while visible, because showReconnectingOverlay() gives it its bounds whenever it appears.
    if (chatWidget) chatWidget->setBounds(0, 0, getWidth(), getHeight());
    if (loadingWidget && loadingWidget->isVisible()) loadingWidget->setBounds(0, 0, getWidth(), getHeight());
}

void GameWidget::layoutGameFinishedWidget() {
    // When the shaker can be used, the panel fills the dice stage. Otherwise it keeps its
    // preferred size at the left edge of the score sheet, with its upper edge 58 units below the
    // top of the sheet: a top of 1000 and a height of 300 give y = 642.
    if (!gameFinishedWidget) return;
    if (canUseShaker()) {
        const auto stage = getDiceStageRect();
        gameFinishedWidget->setBounds(stage.x, stage.y, stage.width, stage.height);
    } else {
        const float width = gameFinishedWidget->getPrefWidth();
        const float height = gameFinishedWidget->getPrefHeight();
        const float sheetTop = scoringTableWidget->getY() + scoringTableWidget->getHeight();
        gameFinishedWidget->setBounds(scoringTableWidget->getX(), sheetTop - height - 58, width, height);
    }
    if (imgGameFinishedOverlay) imgGameFinishedOverlay->setBounds(0, 0, getWidth(), getHeight());
}

// ---- Reconnection

void GameWidget::connectionStateChanged(gamecontrollers::OnlineGameController::ConnectionState previous,
                                        gamecontrollers::OnlineGameController::ConnectionState current) {
    using State = gamecontrollers::OnlineGameController::ConnectionState;
    Log::d(std::string("State: ") + connectionStateName(current) + ". PrevState: " + connectionStateName(previous));
    // Only the step out of CONNECTED raises the overlay. Further changes between CONNECTING and
    // DISCONNECTED find it already up, and a connection lost after the end of the game does not
    // cover the result. Coming back to CONNECTED does not take the overlay down here; that needs
    // hideReconnectingOverlay().
    if (previous == State::CONNECTED && current != State::CONNECTED && !controller->isGameFinished()) {
        showReconnectingOverlay();
    }
}

bool GameWidget::isReconnectingOverlayShown() const { return loadingWidget && loadingWidget->isVisible(); }

// The visible flag of the loading widget also stands for being a child of the table, so a repeated
// call does not add it twice. The timeout is refreshed in either case.
void GameWidget::showReconnectingOverlay() {
    Log::d("Showing overlay");
    if (!loadingWidget->isVisible()) {
        loadingWidget->setVisible(true);
        loadingWidget->setBounds(0, 0, getWidth(), getHeight());
        // Added at the moment of showing, which places it after the children already there and so
        // on top of them.
        addActor(loadingWidget);
    }
    updateTimeout();
}

// Counterpart of showReconnectingOverlay(); flag and child list change together. The application's
// own loading view is hidden and the timeout refreshed even if the overlay was not up.
void GameWidget::hideReconnectingOverlay() {
    Log::d("Hiding overlay");
    if (loadingWidget->isVisible()) {
        loadingWidget->setVisible(false);
        removeActor(loadingWidget.get());
    }
    global::Zindo::hideLoadingView();
    updateTimeout();
}

// ---- Chat

void GameWidget::updateChatButton() {
    if (!chatButton) return;
    // With chat switched off the button is only disabled. hasIncomingChatMessage keeps its value,
    // so switching chat on again brings back the picture for an unread message.
    if (!gamesettings::Settings::enableChat) {
        chatButton->setDisabled(true);
        return;
    }
    const auto& region = hasIncomingChatMessage ? global::Assets::texChatButtonIncoming : global::Assets::texChatButtonOn;
    // A copy of the current style is changed and then set, so the disabled picture is carried over
    // and the style object in use is not altered underneath the button.
    auto style = std::make_shared<doz::scenes::scene2d::ui::ImageButton::ImageButtonStyle>(*chatButton->getStyle());
    auto up = std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(region);
    style->imageUp = up;
    // Both tints derive from the same picture, so the unread picture also keeps its look while
    // hovered or pressed.
    style->imageOver = up->tint(Utility::TINT_COLOR_OVER);
    style->imageDown = up->tint(Utility::TINT_COLOR_DOWN);
    chatButton->setStyle(style);
    chatButton->setDisabled(false);
}

void GameWidget::chatButtonClicked() {
    if (chatWidget && !chatWidget->isVisible()) {
        chatWidget->setVisible(true);
        // Adding the panel again on each opening puts it above whatever the table has gained
        // since. Its bounds are set afterwards, as the table may have another size by now.
        addActor(chatWidget);
        layoutChatWidget();
    }
    // The unread mark goes even if the panel was already open. The button is laid out once more
    // because the pulse may have stopped halfway, with the button smaller than its full size.
    hasIncomingChatMessage = false;
    updateChatButton();
    layoutChatButton();
}

// The result tells whether a panel was really open. handleBackKey() relies on it to use up the key
// press only in that case.
bool GameWidget::closeChatWidget() {
    if (!chatWidget || !chatWidget->isVisible()) return false;
    chatWidget->setVisible(false);
    removeActor(chatWidget.get());
    return true;
}

// Checks a message, hands it to the chat panel and marks the button if the panel is closed. A
// sender who has no seat at this table is logged and ignored, so only players of the running game
// can appear in the panel.
void GameWidget::handleChatMessage(int64_t senderId, const std::string& text) {
    if (!chatWidget) return;
    const auto& players = controller->getPlayers();
    const auto found = std::find_if(players.begin(), players.end(), [&](const auto& player) { return player->id == senderId; });
    if (found == players.end()) {
        Log::w("Sender not found: " + std::to_string(senderId));
        return;
    }
    const auto& sender = **found;
    // Free text (anything but a predefined message's code) is taken only from buddies, the way
    // only buddies may write it, and only up to a length.
    const bool freeText = ChatHelper::decodeMessage(text) == std::optional<std::string>(text);
    // A text that decodes to itself is no code for a predefined message and counts as free text.
    // The local player's own messages skip both the buddy test and the length test.
    if (freeText && sender.type != enums::PlayerType::LocalHuman) {
        if (!BuddyManager::getInstance().getBuddy(senderId)) {
            Log::w("Free text from a player who is no buddy dropped: " + std::to_string(senderId));
            return;
        }
        // The limit counts bytes, not characters: 200 characters of two bytes each are exactly 400
        // and pass, one byte more and the message is dropped as a whole instead of being cut.
        if (text.size() > MAX_RECEIVED_CHAT_TEXT_BYTES) {
            Log::w("Chat text too long: " + std::to_string(text.size()) + " bytes");
            return;
        }
    }
    // The position in the player list goes along as the sender's seat number, so the order of
    // getPlayers() matters here.
    chatWidget->acceptChatMessage(sender, static_cast<int32_t>(found - players.begin()), text);
    const bool incoming = !chatWidget->isVisible() && sender.type != enums::PlayerType::LocalHuman;
    if (incoming) {
        // The start time is set only by the first unread message. Later ones leave it alone, so
        // the pulse runs on without jumping back to its beginning.
        if (!hasIncomingChatMessage) incomingMessageStartTime = doz::utils::TimeUtils::millis();
        hasIncomingChatMessage = true;
    }
    updateChatButton();
    // The sound depends on the chat setting, but the message has reached the panel either way and
    // can be read there once chat is enabled.
    if (incoming && gamesettings::Settings::enableChat) global::Zindo::playSoundChat();
}

bool GameWidget::sendChatMessage(const std::string& text) {
    const auto game = online();
    // False when there is no online controller, otherwise whatever the controller reports; the
    // panel gets this answer from its send callback.
    return game ? game->sendChatMessage(text) : false;
}

// Text of one's own is allowed only if every opponent is a buddy: with three opponents of whom two
// are buddies it stays off. It must run again whenever the buddy list or the players change.
void GameWidget::updateChatPermissions() {
    if (!chatWidget) return;
    int32_t opponents = 0;
    int32_t buddies = 0;
    for (const auto& player : controller->getPlayers()) {
        if (player->type == enums::PlayerType::LocalHuman) continue;
        ++opponents;
        if (BuddyManager::getInstance().getBuddy(player->id)) ++buddies;
    }
    // Without the first test an empty table would pass, because 0 buddies equal 0 opponents.
    chatWidget->setCustomMessagesAllowed(opponents > 0 && buddies == opponents);
}

// Serves both the buddy list event and the buddy request event, so name tabs and chat permission
// are always refreshed together.
void GameWidget::buddiesUpdated() {
    for (const auto& tab : playerNameWidgets) tab->buddiesUpdated();
    updateChatPermissions();
}

// Opponents count as disconnected only when not one of them is there. To be there a player must be
// online, must not have left and must have no reconnect time running; one such opponent is enough
// to keep the chat going.
void GameWidget::onlinePlayersStatusChanged(const gamecontrollers::OnlineGameController& game) {
    if (!chatWidget) return;
    bool someoneThere = false;
    for (const auto& player : controller->getPlayers()) {
        if (player->type == enums::PlayerType::LocalHuman) continue;
        if (game.isPlayerOnline(player->id) && !game.hasPlayerLeft(player->id) &&
            !game.getPlayerReconnectTimeLeft(player->id).has_value()) {
            someoneThere = true;
        }
    }
    chatWidget->setOpponentsDisconnected(!someoneThere);
}

// ---- The diagnostic report

void GameWidget::sendUserGameReport() {
    // Joins the two reports into one text. Each heading is filled up with the same 29 hyphens, and
    // since both titles have ten letters the heading lines have equal length.
    const std::string hyphens(29, '-');
    std::string text = "--- GameReport " + hyphens + "\n";
    text += createGameReport();
    text += "\n\n";
    text += "--- DiceReport " + hyphens + "\n";
    text += createDiceReport();
    global::Zindo::sendLogReport(text);
}

// Reads the state straight from the controller and changes nothing, so it can be called at any
// stage of a game. Labels are twelve characters long including the trailing blank.
std::string GameWidget::createGameReport() const {
    const auto& game = *controller;
    std::string text;
    text += tableReportLine("CurGameMod: ", std::string(doz::utils::enumName(game.getGameMode())));
    text += tableReportLine("GameStateS: ", tableReportValue(game.isGameStarted()));
    text += tableReportLine("GameStateF: ", tableReportValue(game.isGameFinished()));
    text += tableReportLine("GameStateP: ", tableReportValue(game.isGameInProgess()));
    text += tableReportLine("PauseNotif: ", tableReportValue(game.isPauseNotifications()));
    text += tableReportLine("GameEntryF: ", std::to_string(game.getEntryFee()));
    text += tableReportLine("NumPlayers: ", std::to_string(game.getNumberOfPlayers()));
    text += tableReportLine("GameSessID: ", game.getGameSessionId());
    text += tableReportLine("CurCanRoll: ", tableReportValue(game.getCanRoll()));
    text += tableReportLine("NRollsLeft: ", std::to_string(game.getNumberOfRollsLeft()));
    text += tableReportLine("CurPlayerI: ", std::to_string(game.getCurrentPlayerIndex()));
    // There may be no current player; the three lines about the player are then left out, so a
    // reader of the report must not count on a fixed number of lines.
    if (const auto current = game.getCurrentPlayer()) {
        text += tableReportLine("CurPlayerU: ", std::to_string(current->id));
        text += tableReportLine("CurPlayerN: ", current->name);
        text += tableReportLine("CurPlayerC: ", tableReportValue(game.isPlayerConnected(current)));
    }
    return text;
}

// The prefixes name the source of a value: D for the table's own record of a die, W for the widget
// that draws it, H for its holder button. Printed side by side they show where the record and the
// screen disagree, for example D:IChecked against H:IChecked.
std::string GameWidget::createDiceReport() {
    std::string text;
    text += tableReportLine("Dice-Count: ", std::to_string(dice.size()));
    text += tableReportLine("DiceHidden: ", tableReportValue(diceHidden));
    text += tableReportLine("CUseShaker: ", tableReportValue(canUseShaker()));
    text += tableReportLine("RBDisabled: ", tableReportValue(rollButton->isDisabled()));
    text += "\n";
    for (size_t i = 0; i < dice.size(); ++i) {
        if (i > 0) text += "\n";
        const Dice& die = dice[i];
        // Widget and holder are dereferenced without a test, so every entry in dice must have both
        // by the time a report is made.
        auto& widget = *die.widget;
        const auto& holder = *die.holder;
        text += tableReportLine("Dice-Index: ", std::to_string(i));
        text += tableReportLine("D:IChecked: ", tableReportValue(die.checked));
        text += tableReportLine("D:MoveStat: ", std::string(doz::utils::enumName(die.moveState)));
        text += tableReportLine("D:StatTime: ", tableReportValue(die.stateTime));
        text += tableReportLine("D:Rotation: ", tableReportValue(die.rotation));
        text += tableReportLine("D:UHStartX: ", tableReportValue(die.unholdStartX));
        text += tableReportLine("D:UHStartY: ", tableReportValue(die.unholdStartY));
        text += tableReportLine("D:PercPosX: ", tableReportValue(die.boardPercPosX));
        text += tableReportLine("D:PercPosY: ", tableReportValue(die.boardPercPosY));
        text += tableReportLine("W:DieValue: ", std::to_string(widget.getValue()));
        text += tableReportLine("W:IVisible: ", tableReportValue(widget.isVisible()));
        text += tableReportLine("W:IRolling: ", tableReportValue(widget.isRolling()));
        text += tableReportLine("W:Rotation: ", tableReportValue(widget.getRotation()));
        text += tableReportLine("W:DicePosX: ", tableReportValue(widget.getX()));
        text += tableReportLine("W:DicePosY: ", tableReportValue(widget.getY()));
        text += tableReportLine("W:DiceSizX: ", tableReportValue(widget.getWidth()));
        text += tableReportLine("W:DiceSizY: ", tableReportValue(widget.getHeight()));
        text += tableReportLine("W:DiceOrgX: ", tableReportValue(widget.getOriginX()));
        text += tableReportLine("W:DiceOrgY: ", tableReportValue(widget.getOriginY()));
        text += tableReportLine("H:IVisible: ", tableReportValue(holder.isVisible()));
        text += tableReportLine("H:IDisable: ", tableReportValue(holder.isDisabled()));
        text += tableReportLine("H:IChecked: ", tableReportValue(holder.isChecked()));
        text += tableReportLine("H:ITouchab: ", tableReportValue(holder.isTouchable()));
    }
    return text;
}

// ---- The head-to-head and bet result

void GameWidget::createGameFinishedWidget(const nubo::zindo::notifications::GameFinishedNotification& finished) {
    // Works out result and amount from the ranking in the notification. The local player is found
    // by the user's id; the number of players on rank 1 tells a win from a tie.
    const int64_t localId = global::Zindo::getUserId();
    int64_t award = 0;
    int32_t localRank = 0;
    int32_t winners = 0;
    const size_t entries = finished.scores ? finished.scores->size() : 0;
    if (finished.scores) {
        for (const auto& score : *finished.scores) {
            if (score.clid == localId) {
                award = score.award;
                localRank = score.rank;
            }
            if (score.rank == 1) ++winners;
        }
    }
    // Rank 0 means that no row belongs to the user. Outside training there is then nothing to
    // show, and the method ends without a panel; training goes on without a row of its own.
    if (localRank == 0 && !isTrainingMode()) {
        Log::e("Got rank 0!");
        return;
    }
    GameResultStatus result = GameResultStatus::Won;
    // With a single entry there is no one to compare with, so the award decides, and training
    // counts as won. With several, rank 1 alone is a win, rank 1 shared is a tie, and any other
    // rank is a loss: ranks 1, 1 and 2 give a tie to the first two and a loss to the third.
    if (entries == 1) {
        result = isTrainingMode() || award > 0 ? GameResultStatus::Won : GameResultStatus::Lost;
    } else if (localRank != 1) {
        result = GameResultStatus::Lost;
    } else if (winners > 1) {
        result = GameResultStatus::Tie;
    }
    // For a loss the amount is what was paid to enter, not the award; the panel is told the result
    // along with it and so knows which of the two it got.
    createGameFinishedWidget(result, result == GameResultStatus::Lost ? controller->getEntryFee() : award);
}

void GameWidget::createGameFinishedWidget(const nubo::core::general::GameResultResponse& response) {
    // Here the result is taken as given in the user's row and not worked out from ranks. Missing
    // data or a missing row ends in a log entry and no panel.
    if (!response.data || response.data->empty()) {
        Log::e("No data!");
        return;
    }
    const int64_t localId = global::Zindo::getUserId();
    const auto& rows = *response.data;
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& line) { return line.clid == localId; });
    if (row == rows.end()) {
        Log::e("Current player not found: " + std::to_string(localId));
        return;
    }
    createGameFinishedWidget(row->result, row->result == GameResultStatus::Lost ? row->loss : row->award);
}

// The other two overloads end here. It replaces an earlier panel, wires the buttons to the table
// and then lets gameFinishedWidgetCreated() do the rest.
void GameWidget::createGameFinishedWidget(GameResultStatus result, int64_t amount) {
    // Anything but a win blocks the rate-us question, as shouldShowRateUsPopup() tests this flag
    // first.
    if (result != GameResultStatus::Won) disallowPromoPopups = true;
    if (gameFinishedWidget) {
        // A later result takes the place of the first panel instead of lying over it.
        gameFinishedWidget->dispose();
        removeActor(gameFinishedWidget.get());
    }
    auto panel = std::make_shared<TableResultPanel>(controller->getGameSettings(), result, getGameMode(), amount);
    // The table holds the panel and the panel holds these callbacks, so a strong reference would
    // close a cycle and keep both alive for good. The lock also keeps the table alive while the
    // action runs, even if the action takes it off the screen.
    std::weak_ptr<doz::scenes::scene2d::Actor> self = weak_from_this();
    // Takes a plain function pointer, so the lambdas passed in cannot capture anything; they reach
    // the table only through the argument, which exists only after the lock succeeded.
    const auto onTable = [self](void (*action)(GameWidget&)) {
        return [self, action] {
            if (auto table = self.lock()) {
                auto& owner = static_cast<GameWidget&>(*table);
                // Set before the action: once a button has been pressed, a rate-us check that is
                // still waiting will find the flag and stay silent.
                owner.disallowPromoPopups = true;
                action(owner);
            }
        };
    };
    panel->playAgain = onTable([](GameWidget& table) { table.onPlayAgain(table); });
    panel->rematch = onTable([](GameWidget& table) { table.onRematch(table); });
    panel->closed = onTable([](GameWidget& table) { table.onClose(table); });
    gameFinishedWidget = panel;
    gameFinishedWidgetCreated();
}

bool GameWidget::handleGameResultResponse(nubo::core::general::GameResultResponse& response) {
    // The controller is asked first. If it does not accept the response, the table stays as it was
    // and false tells the caller that the response was not used.
    if (!controller->handleGameResultResponse(response)) return false;
    updatePlayerNameWidgets();
    // With the result in hand there is nothing left to wait for, so the overlay goes before the
    // panel is built.
    hideReconnectingOverlay();
    createGameFinishedWidget(response);
    return true;
}

void GameWidget::startShowDelayedGameFinishedWidgetTask() {
    // Dropping a waiting task first means at most one is pending and the five seconds count from
    // the latest call.
    stopShowDelayedGameFinishedWidgetTask();
    showDelayedGameFinishedWidgetTask = scheduleOnTable(5.0f, &GameWidget::showDelayedGameFinishedWidget);
}

void GameWidget::stopShowDelayedGameFinishedWidgetTask() {
    if (!showDelayedGameFinishedWidgetTask) return;
    if (auto* manager = global::Zindo::getPeriodicTaskManager()) manager->remove(showDelayedGameFinishedWidgetTask);
    // The handle is cleared even without a task manager, so a later start or stop does not meet an
    // old task.
    showDelayedGameFinishedWidgetTask.reset();
}

// Reached from the five-second task and from resume(), whichever comes first. The task is stopped
// and the flag cleared before the panel is shown, so the second way in finds nothing to do and the
// panel appears once.
void GameWidget::showDelayedGameFinishedWidget() {
    stopShowDelayedGameFinishedWidgetTask();
    if (!gameFinishedDelayedForInterstitial) return;
    gameFinishedDelayedForInterstitial = false;
    showGameFinishedWidget();
}

void GameWidget::pause() {
    Log::d("Pause");
    if (gameFinishedWidget) gameFinishedWidget->pause();
}

void GameWidget::resume() {
    Log::d("Resume");
    // Forced, because the turn timer may have run on while the application was paused, and the
    // ten-second limit could otherwise hold the request back.
    requestTimerInfoUpdate(true);
    // Comes before the forwarding below, so that resume() goes to whatever panel exists once the
    // delayed one has had its turn.
    showDelayedGameFinishedWidget();
    if (gameFinishedWidget) gameFinishedWidget->resume();
}

void GameWidget::setDisabled(bool disabled) {
    // Reaches only the head-to-head and bet panel; the rank panel is not affected.
    if (gameFinishedWidget) gameFinishedWidget->setDisabled(disabled);
}

// An empty result means that neither kind of result panel exists yet. If both did, the
// head-to-head and bet panel would be asked first.
std::optional<GameResultStatus> GameWidget::getGameResultStatus() const {
    if (gameFinishedWidget) return gameFinishedWidget->getGameResultStatus();
    if (gameFinishedRankWidget) return gameFinishedRankWidget->getGameResultStatus();
    return std::nullopt;
}

std::shared_ptr<const nubo::core::notifications::H2HChallengeReceivedNotification> GameWidget::getRematchNotification() const {
    return gameFinishedWidget ? gameFinishedWidget->getRematchNotification() : nullptr;
}

// ---- Offers after the result

bool GameWidget::shouldConsiderRewardedVideoOffer(int64_t amount, enums::VideoRewardType type) const {
    // All conditions must hold: something to win or save, a video ready for this type, a bet or
    // head-to-head game, and a game that is not asynchronous unless the constant allows it.
    return amount > 0 && global::Zindo::canShowVideoAdvertisement(type) && (isBetMode() || isH2HMode()) &&
           (OFFER_REWARDED_VIDEOS_IN_ASYNC || !isAsync());
}

bool GameWidget::shouldOfferToMultiplyWin(GameResultStatus result, int64_t amount) const {
    // Availability is asked for the first-win type in every case. Which reward is really offered,
    // triple or double, is settled later in startMultiplyWinFlow().
    return result == GameResultStatus::Won && shouldConsiderRewardedVideoOffer(amount, enums::VideoRewardType::TripleFirstDailyWin);
}

bool GameWidget::shouldOfferToSaveLostChips(GameResultStatus result, int64_t amount) const {
    // As with wins, the question is put for one fixed type; startSaveLostChipsFlow() chooses
    // between all and half of the chips.
    return result == GameResultStatus::Lost && shouldConsiderRewardedVideoOffer(amount, enums::VideoRewardType::SaveAllLostChips);
}

std::string GameWidget::getCurrentDateString() {
    // "yyyy-MM-dd" in ASCII digits, so that two dates compare as text.
    if (const auto helper = nubo::core::PlatformHelper::installed()) {
        // The installed platform helper has first say. If there is no helper or it yields no
        // utility, the default PlatformUtility below gives the date.
        if (const auto utility = helper->createUtility()) return utility->getCurrentDateString();
    }
    return nubo::wrappers::PlatformUtility().getCurrentDateString();
}

// Comparing as text works because year, month and day stand in this order and are padded with
// zeros: a day ending in -10 is greater than one ending in -09 of the same month. The same day
// gives false, and so does a device date earlier than the stored one.
bool GameWidget::isFirstWinOfTheDay() const { return getCurrentDateString() > gamesettings::Settings::lastWonGameDate; }

// Losses have a stored date of their own, so a win earlier in the day does not use up the first
// loss.
bool GameWidget::isFirstLossOfTheDay() const { return getCurrentDateString() > gamesettings::Settings::lastLostGameDate; }

// The type depends on the stored date of the last win, so this must run before that date is set to
// today; afterwards the first win would count as one of the others.
void GameWidget::startMultiplyWinFlow(int64_t amount) {
    const auto type = isFirstWinOfTheDay() ? enums::VideoRewardType::TripleFirstDailyWin : enums::VideoRewardType::DoubleOtherDailyWin;
    if (isAsync()) {
        // An asynchronous game opens no popup from here. The offer is left with the manager under
        // the game's session id, and the leading true marks it as an offer on a win;
        // startSaveLostChipsFlow() passes false.
        AsyncGameManager::getInstance().setPendingRewardOffer(true, amount, type, controller->getGameSessionId());
    } else {
        global::Zindo::showMultiplyWinPopup(amount, type);
    }
}

// Mirrors startMultiplyWinFlow() with the date of the last loss, under the same condition: that
// date must not have been set for this game yet.
void GameWidget::startSaveLostChipsFlow(int64_t amount) {
    const auto type = isFirstLossOfTheDay() ? enums::VideoRewardType::SaveAllLostChips : enums::VideoRewardType::SaveHalfOfLostChips;
    if (isAsync()) {
        AsyncGameManager::getInstance().setPendingRewardOffer(false, amount, type, controller->getGameSessionId());
    } else {
        global::Zindo::showSaveLostChipsPopup(amount, type);
    }
}

// Goes from the cheap tests to the history. A question already answered, a platform without a
// rating address or an empty history each end it early.
bool GameWidget::shouldShowRateUsPopup() const {
    if (disallowPromoPopups || gamesettings::Settings::gameReviewed) return false;
    const auto helper = nubo::core::PlatformHelper::installed();
    const auto uri = helper ? helper->getRateUri() : std::nullopt;
    if (!uri || uri->empty()) return false;
    const auto& history = HistoryManager::getInstance().getItems();
    if (history.empty()) return false;
    // The first entry of the history is taken as the game just played, so that game must have been
    // recorded before this is asked.
    const auto& newest = history.front();
    if (newest.mode == ZindoGameMode::Training) {
        const auto& rows = newest.playerScores;
        // In training the seat with clid 1 must have come first; a lost training game is no moment
        // for the question. Missing score rows count as not won.
        const bool firstSeatWon = rows && std::any_of(rows->begin(), rows->end(), [](const auto& row) { return row.clid == 1 && row.rank == 1; });
        if (!firstSeatWon) return false;
    }
    const int32_t rejections = gamesettings::Settings::numberOfGameReviewRejections;
    // The range test protects the array access and also ends the asking. No refusal needs 5 games,
    // one needs 20, eleven need 500, and from the twelfth refusal on the question does not come
    // back.
    if (rejections < 0 || static_cast<size_t>(rejections) >= RATE_US_HISTORY_THRESHOLDS.size()) return false;
    return history.size() >= RATE_US_HISTORY_THRESHOLDS[static_cast<size_t>(rejections)];
}

// The conditions are tested when the second is over, not now, so a button pressed on the result
// panel in the meantime still prevents the popup.
void GameWidget::startRateUsFlow() { scheduleOnTable(1.0f, &GameWidget::rateUsDue); }

void GameWidget::rateUsDue() {
    if (shouldShowRateUsPopup()) showRateUsPopup();
}

void GameWidget::showRateUsPopup() {
    auto popup = popups::ZindoPopup::create<TableRateUsPopup>();
    popup->setAcceptButtonText(global::Zindo::getText("REVIEW_BUTTON"));
    popup->setCancelButtonText(global::Zindo::getText("LATER"));
    // Without the X the choice on the popup itself is between the two buttons, and the cancel
    // button is the one that counts as a refusal.
    popup->setShowCloseXButton(false);
    popup->pack();  // sized for its texts
    global::Zindo::showPopup(popup);
}

void GameWidget::aboutToCloseGameFinishedRankWidget() {
    // Matters only for asynchronous games, where a finished game without an award for the local
    // player has its client request hidden on closing. With an award the request is left alone.
    if (!isAsync()) return;
    int64_t localId = 0;
    for (const auto& player : controller->getPlayers()) {
        if (player->type == enums::PlayerType::LocalHuman) {
            localId = player->id;
            break;
        }
    }
    // localId serves only to show that a local human has a seat; the request itself is named by
    // the session id.
    if (localId != 0 && localAward == 0) AsyncGameManager::getInstance().hideClientRequest(controller->getGameSessionId());
}

// ---- Play again, rematch, leaving and stopping

void GameWidget::requestPlayAgain() {
    // Asks for another round of a nearby game. Every precondition that fails is logged and ends
    // the call: the mode, a finished game, an existing rank panel and a button that is still
    // enabled.
    const ZindoGameMode mode = getGameMode();
    if (mode != ZindoGameMode::Nearby) {
        Log::e("Invalid game mode: " + std::string(doz::utils::enumName(mode)));
        return;
    }
    if (controller->isGameInProgess()) {
        Log::e("Game is in progress");
        return;
    }
    if (!gameFinishedRankWidget) {
        Log::e("No game finished widget");
        return;
    }
    if (gameFinishedRankWidget->isPlayAgainDisabled()) {
        Log::e("Button disabled");
        return;
    }
    // Disabled before the request goes out, so a second tap ends at the test above and sends
    // nothing.
    gameFinishedRankWidget->setPlayAgainDisabled(true);
    if (const auto nearby = std::dynamic_pointer_cast<gamecontrollers::NearbyGameController>(controller)) nearby->requestPlayAgain();
}

namespace {

/// The level popup that looks for a new opponent from the table; giving up goes to the table.
class TablePlayAgainPopup : public carousel::OnlineLevelPopupWidget {
public:
    std::function<void()> aborted;
    void onGameStartAborted() override {
        if (aborted) aborted();
    }
};

/// The level popup that challenges the same opponent from the table.
class TableRematchPopup : public carousel::WithBuddiesLevelPopupWidget {
public:
    std::function<void()> aborted;
    void onGameStartAborted() override {
        if (aborted) aborted();
    }
};

}  // namespace

// Checks that a search for an opponent can start and fetches what the popup needs. After true both
// arguments hold a value and may be dereferenced; after false config can be filled while level is
// empty, so neither should be used.
bool GameWidget::canShowMatchingOverlay(std::optional<nubo::zindo::common::MatchConfig>& config,
                                        std::optional<nubo::zindo::common::Level>& level) const {
    // Either of the two members is enough to refuse, so only one matching popup can be open at a
    // time.
    if (carouselPopupWidget || imgMatchingOverlay) {
        Log::e("CarouselPopupWidget already created");
        return false;
    }
    const ZindoGameMode mode = getGameMode();
    // Bet games share the result panel but not this path: both the mode and the type of the
    // settings must be head-to-head.
    const auto settings = std::dynamic_pointer_cast<gamesettings::H2HGameSettings>(getGameSettings());
    if (mode != ZindoGameMode::H2H || !settings) {
        Log::e("Unhandled mode: " + std::string(doz::utils::enumName(mode)));
        return false;
    }
    config = global::Zindo::getH2HConfig(settings->matchConfigId);
    if (!config) {
        Log::e("Mo config. ID: " + std::to_string(settings->matchConfigId));
        return false;
    }
    if (const auto* found = global::Zindo::getLevel(config->leid)) {
        // The level is copied, so the caller does not depend on how long the object behind the
        // pointer lives.
        level = *found;
    } else {
        level.reset();
    }
    if (!level) {
        Log::e("No level. ID: " + std::to_string(config->leid));
        return false;
    }
    return true;
}

void GameWidget::showMatchingOverlay(const std::shared_ptr<carousel::CarouselPopupWidget>& popup) {
    imgMatchingOverlay = doz::scenes::scene2d::ui::Image::create(global::Assets::texPopupBackgroundOverlay);
    imgMatchingOverlay->setScaling(doz::utils::Scaling::stretch);
    // The image takes the touches beside the popup, so nothing on the table underneath can be
    // pressed during the search.
    imgMatchingOverlay->setTouchable(doz::scenes::scene2d::Touchable::enabled);
    carouselPopupWidget = popup;
    // The result panel leaves the screen but gameFinishedWidget keeps it, so getGameResultStatus()
    // and getRematchNotification() go on working.
    if (gameFinishedWidget) gameFinishedWidget->remove();
    // The background goes in before the popup; the other way round it would cover the popup and
    // take its touches.
    addActor(imgMatchingOverlay);
    addActor(popup);
    layoutCarouselPopupWidget();
}

void GameWidget::layoutCarouselPopupWidget() {
    if (imgMatchingOverlay) imgMatchingOverlay->setBounds(0, 0, getWidth(), getHeight());
    if (!carouselPopupWidget) return;
    // Nine tenths of the table's width, unless the height then passes the limit. On a table of
    // 1000 by 1600 in portrait the limit is 960: a popup that is 1200 high at width 900 becomes
    // 720 by 960 and stands at 140, 320.
    float width = 0.9f * getWidth();
    const float limit = (tableIsLandscapeOnline() ? 0.8f : 0.6f) * getHeight();
    float height = Utility::scaledHeight(*carouselPopupWidget, width);
    if (height > limit) {
        height = limit;
        width = Utility::scaledWidth(*carouselPopupWidget, height);
    }
    carouselPopupWidget->setBounds((getWidth() - width) / 2, (getHeight() - height) / 2, width, height);
}

// Looks for a new opponent with the finished game's match config and level. False means that
// nothing was shown and the result panel is still in place.
bool GameWidget::showPlayAgainOverlay() {
    std::optional<nubo::zindo::common::MatchConfig> config;
    std::optional<nubo::zindo::common::Level> level;
    if (!canShowMatchingOverlay(config, level)) return false;
    auto popup = std::make_shared<TablePlayAgainPopup>();
    popup->build();
    std::weak_ptr<doz::scenes::scene2d::Actor> self = weak_from_this();
    // A weak reference again, since the table holds the popup. Giving up the search closes the
    // table, because the result panel has already been taken off.
    popup->aborted = [self] {
        if (auto table = self.lock()) static_cast<GameWidget&>(*table).onClose(static_cast<GameWidget&>(*table));
    };
    popup->setLevel(*level);
    // The config is optional; without it the popup keeps its own variation. The selector is
    // disabled in any case, so the player cannot change the rules for this search.
    if (const auto& gameConfig = getGameSettings()->config) popup->setVariation(gameConfig->variation);
    popup->setVariationSelectorDisabled(true);
    popup->setState(carousel::OnlineLevelPopupWidget::State::MATCHING);
    popup->onMatchRegister(config);
    showMatchingOverlay(popup);
    return true;
}

// Challenges the same opponent again. It can still fail after the shared checks, when no player of
// type OnlinePlayer has a seat; nothing has been changed or shown by then.
bool GameWidget::showRematchOverlay() {
    std::optional<nubo::zindo::common::MatchConfig> config;
    std::optional<nubo::zindo::common::Level> level;
    if (!canShowMatchingOverlay(config, level)) return false;
    std::shared_ptr<Player> opponent;
    for (const auto& player : controller->getPlayers()) {
        if (player->type == enums::PlayerType::OnlinePlayer) opponent = player;
    }
    if (!opponent) {
        Log::e("No opponent!");
        return false;
    }
    Log::i("CPID: " + std::to_string(opponent->id));
    // The challenge gets settings of its own: the finished game keeps its settings whatever
    // becomes of the rematch.
    const auto own = std::dynamic_pointer_cast<gamesettings::H2HGameSettings>(getGameSettings());
    // The dereference relies on canShowMatchingOverlay(), which has already made the same cast and
    // refused if it failed.
    auto settings = std::make_shared<gamesettings::H2HGameSettings>(*own);
    // Everything that ties the copy to the finished game is cleared from here on, so the challenge
    // does not carry an old endpoint, session or join response into the new match.
    settings->endpoint.reset();
    settings->gameSessionId.reset();
    settings->matchJoinResponse.reset();
    settings->reconnecting = false;
    settings->challengedPlayerId = opponent->id;
    settings->matchId = 0;
    const auto game = online();
    // The new match has no id yet, but the old one goes along: handleRematchNotification()
    // compares this number with the table's own match id to see whether a challenge belongs to the
    // game just played.
    settings->oldMatchId = game ? game->getMatchId() : 0;
    settings->manualMatchingType = nubo::core::enums::ManualMatchingType::Rematch;
    settings->manualSynchroType = nubo::core::enums::ManualSynchroType::Default;
    settings->matchMakingMode = nubo::core::enums::MatchMakingMode::Manual;
    const int32_t rank = global::Zindo::getPlayerRank(opponent->id);
    auto popup = std::make_shared<TableRematchPopup>();
    popup->build();
    std::weak_ptr<doz::scenes::scene2d::Actor> self = weak_from_this();
    popup->aborted = [self] {
        if (auto table = self.lock()) static_cast<GameWidget&>(*table).onClose(static_cast<GameWidget&>(*table));
    };
    popup->setLevel(*level);
    if (const auto& gameConfig = own->config) popup->setVariation(gameConfig->variation);
    popup->setVariationSelectorDisabled(true);
    popup->setState(carousel::WithBuddiesLevelPopupWidget::State::MATCHING);
    popup->setOnlinePlayerInfo(rank, opponent->name);
    popup->registerForMatch(settings, rank, opponent->name);
    showMatchingOverlay(popup);
    return true;
}

// True means the challenge belongs to this table and is dealt with, even if there is no result
// panel to show it on. False, for another mode or another match, leaves the notification to the
// caller.
bool GameWidget::handleRematchNotification(
    const std::shared_ptr<const nubo::core::notifications::H2HChallengeReceivedNotification>& notification) {
    const auto game = online();
    if (!notification || !isH2HMode() || !game || notification->oldMatchId != game->getMatchId()) return false;
    Log::i("Rematch received.");
    if (gameFinishedWidget) gameFinishedWidget->setRematchNotification(notification);
    return true;
}

// Works from the top layer down: chat, matching popup, result panel, rank panel. True means the
// key is used up; false, as during a running game, leaves the decision to the caller.
bool GameWidget::handleBackKey() {
    if (closeChatWidget()) return true;
    if (carouselPopupWidget) {
        // A popup that cannot cancel now ends the search here with false. The result panel is not
        // tried, although it still exists behind the popup.
        if (!carouselPopupWidget->cancelPendingActions()) return false;
        onClose(*this);
        return true;
    }
    if (gameFinishedWidget) {
        onClose(*this);
        return true;
    }
    if (gameFinishedRankWidget) {
        // Must come before onClose(), while the controller and its players can still be asked.
        aboutToCloseGameFinishedRankWidget();
        onClose(*this);
        return true;
    }
    return false;
}

// Leaves a running game and writes its history entry from the totals on the sheet at this moment.
// A finished game is left alone; a training game is left without an entry.
void GameWidget::sendLeaveGameRequest() {
    if (controller->isGameFinished()) return;
    controller->leaveGame();
    if (isTrainingMode()) return;
    const auto user = global::Zindo::getUser();
    // Without a user the id is 0, and if no player has that id, nobody is moved to the last place.
    const int64_t localId = user ? user->id : 0;
    const auto& players = controller->getPlayers();
    if (players.empty()) return;
    using Info = nubo::zindo::notifications::GameFinishedNotification::PlayerInfo;
    std::vector<Info> entries;
    for (const auto& player : players) {
        Info info;
        info.clid = player->id;
        info.award = 0;
        info.score = scoringTableWidget->getTotalScore(columnOf(player));
        entries.push_back(info);
    }
    // The player who leaves comes last; the others by their totals, highest first.
    std::stable_sort(entries.begin(), entries.end(), [localId](const Info& a, const Info& b) {
        // If just one of the two is the local player, the other goes first whatever the totals.
        // The sort is stable, so players with equal totals keep the order of their seats.
        if ((a.clid == localId) != (b.clid == localId)) return b.clid == localId;
        return a.score > b.score;
    });
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i == 0) {
            entries[i].rank = 1;
        } else if (entries[i].clid != localId && entries[i].score == entries[i - 1].score) {
            entries[i].rank = entries[i - 1].rank;
        } else {
            entries[i].rank = entries[i - 1].rank + 1;
        }
    }
    if (entries.size() > 1) {
        // The pot is shared among all on rank 1, in whole numbers: a fee of 100 and 4 players make
        // 400, or 200 each for two winners, while a pot of 75 gives two winners 37 each. The first
        // entry always has rank 1, so the divisor cannot be 0.
        const int64_t pot = controller->getEntryFee() * static_cast<int64_t>(entries.size());
        const auto winners = std::count_if(entries.begin(), entries.end(), [](const Info& e) { return e.rank == 1; });
        for (auto& entry : entries) {
            if (entry.rank == 1) entry.award = pot / static_cast<int64_t>(winners);
        }
    }
    nubo::zindo::notifications::GameFinishedNotification abandoned;
    abandoned.scores.emplace();
    // The scores go into the notification in seat order, not in the order of the ranking used
    // above.
    for (const auto& player : players) {
        const auto entry = std::find_if(entries.begin(), entries.end(), [&](const Info& e) { return e.clid == player->id; });
        if (entry != entries.end()) abandoned.scores->push_back(*entry);
    }
    createGameHistoryEntry(abandoned);
}

void GameWidget::stopGame() {
    // First of all the relay is cut, so a connection that closes because of the stop cannot raise
    // the reconnecting overlay.
    removeOnlineListeners();
    auto* manager = global::Zindo::getPeriodicTaskManager();
    // A nearby game hands its stop to the task manager with a time of 0.3; without a manager it is
    // stopped in this call, like the other modes.
    if (isNearbyMode() && manager != nullptr) {
        // The stop holds the controller, not the table: it happens even when the table is gone.
        auto stopping = controller;
        manager->add(std::make_shared<nubo::core::common::PeriodicTask>([stopping] { stopping->stop(); }, 0.3f));
    } else {
        stopController();
    }
    for (const auto& tab : playerNameWidgets) tab->stopTimerTask();
    if (globalListeners) {
        if (auto* dispatcher = global::Zindo::getEventDispatcher()) {
            if (globalListeners->language) dispatcher->removeListener(globalListeners->language);
            if (globalListeners->buddyList) dispatcher->removeListener(globalListeners->buddyList);
            if (globalListeners->buddyRequests) dispatcher->removeListener(globalListeners->buddyRequests);
        }
        // Cleared after the removal, so removeGlobalEventListeners() skips them later. Theme and
        // chat setting listeners stay registered, and a stopped table that is still on the screen
        // keeps following those two.
        globalListeners->language.reset();
        globalListeners->buddyList.reset();
        globalListeners->buddyRequests.reset();
    }
}

}  // namespace brisora::ui::widgets::game
