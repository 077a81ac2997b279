/*
 * Builds the result panel once from settings, status and mode, then keeps it current from three
 * sources: language events, connection events and a countdown task ticking every 0.2 s. Captions
 * come from retranslateUI and setRematchText, while updateButtonsState alone decides whether
 * rematch and play again are enabled. Taps pass through onButtonTapped, which ends the countdown
 * before it calls the hook. Both listeners and the countdown task capture a raw this, so dispose()
 * must withdraw them before the object goes; the destructor calls it in case nobody did.
 */
#include "brisora/ui/widgets/game/GameFinishedWidget.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "brisora/PlatformConnectionManager.h"
#include "brisora/PlatformConnectionState.h"
#include "brisora/events/LanguageChangeEvent.h"
#include "brisora/events/PlatformConnectionStateChangedEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/gamesettings/H2HGameSettings.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/widgets/game/TapListener.h"
#include "brisora/ui/widgets/game/detail/ResultPanelButtons.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"
#include "doz/utils/Align.h"
#include "doz/utils/Enums.h"
#include "doz/utils/TimeUtils.h"
#include "nubo/core/common/PeriodicTask.h"
#include "nubo/core/common/PeriodicTaskManager.h"
#include "nubo/core/enums/GameResultStatus.h"
#include "nubo/core/enums/MatchMakingMode.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/notifications/H2HChallengeReceivedNotification.h"
#include "nubo/zindo/common/GameData.h"
#include "nubo/zindo/enums/ZindoGameMode.h"

namespace brisora::ui::widgets::game {

// Holds on to the listener objects because removeListener needs the same pointers that were added.
// The registered flag lets pause, resume and dispose come in any order without adding or removing
// twice.
struct GameFinishedWidget::Listeners {
    std::shared_ptr<events::EventListener<events::LanguageChangeEvent>> language;
    std::shared_ptr<events::EventListener<events::PlatformConnectionStateChangedEvent>> connection;
    bool registered = false;
};

GameFinishedWidget::GameFinishedWidget(std::shared_ptr<const gamesettings::GameSettings> gameSettings,
                                       GameResultStatus status, ZindoGameMode mode, int64_t amount)
    : gameSettings(std::move(gameSettings)), status(status), amount(amount) {
    // Three layouts follow from these flags. Head-to-head with Auto matchmaking gets rematch, play
    // again and a caption over each; head-to-head with another matchmaking mode gets rematch
    // alone; other modes get play again alone. Code further down relies on both captions existing
    // exactly when hasButtonDesc is set.
    hasRematch = mode == ZindoGameMode::H2H;
    // The parameter of the same name was moved from in the initializer list, so the member has to
    // be read through this->. Null settings or another settings type give a null h2h, which in
    // head-to-head means no play again button.
    const auto* h2h = dynamic_cast<const gamesettings::H2HGameSettings*>(this->gameSettings.get());
    hasPlayAgain =
        mode != ZindoGameMode::H2H || (h2h != nullptr && h2h->matchMakingMode == nubo::core::enums::MatchMakingMode::Auto);
    hasButtonDesc = hasPlayAgain && hasRematch;

    imgBackground = Image::create(std::make_shared<doz::graphics::g2d::NinePatch>(*global::Assets::texPopup315x288, 60, 60, 60, 60));
    imgBackground->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    addActor(imgBackground);
    const bool won = status == GameResultStatus::Won;
    lblTitle = Label::create("", std::make_shared<Label::LabelStyle>(won ? global::Assets::font32 : global::Assets::font24,
                                                                      doz::graphics::Color::WHITE));
    lblTitle->setAlignment(doz::utils::Align::center);
    lblTitle->setWrap(true);
    lblTitle->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    addActor(lblTitle);
    // Silver is for a loss alone; a tie and an unknown result get the gold star too.
    imgStar = Image::create(status == GameResultStatus::Lost ? global::Assets::texStarSilver : global::Assets::texStarGold);
    imgStar->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    addActor(imgStar);
    auto caption = [] {
        auto label = Label::create("", std::make_shared<Label::LabelStyle>(global::Assets::font24, doz::graphics::Color::WHITE));
        label->setAlignment(doz::utils::Align::center);
        label->setTouchable(doz::scenes::scene2d::Touchable::disabled);
        return label;
    };
    if (hasPlayAgain) {
        btnPlayAgain = detail::createResultPanelButton(global::Assets::texRedButton, global::Assets::font38);
        addActor(btnPlayAgain);
        if (hasButtonDesc) {
            lblRandomOpponent = caption();
            addActor(lblRandomOpponent);
        }
    }
    if (hasRematch) {
        btnRematch = detail::createResultPanelButton(global::Assets::texRedButton, global::Assets::font38);
        addActor(btnRematch);
        if (hasButtonDesc) {
            lblSameOpponent = caption();
            addActor(lblSameOpponent);
        }
    }
    btnClose = detail::createResultPanelButton(global::Assets::texRedButton, global::Assets::font38);
    addActor(btnClose);

    if (hasRematch) {
        const auto gameData = global::Zindo::getGameData();
        const int64_t timeout = gameData != nullptr ? gameData->rematchTimeoutSec : 0;
        // With no game data or a timeout below one second, rematchTimeLeftSec stays 0, which
        // updateButtonsState treats as expired, so the rematch button is disabled.
        if (timeout >= 1) {
            rematchTimeLeftSec = timeout;
            rematchEndTime = doz::utils::TimeUtils::millis() + timeout * 1000;
            stopRematchTask();
            rematchTask = std::make_shared<nubo::core::common::PeriodicTask>(
                [this] {
                    // Time left is measured against a fixed end time instead of being counted down
                    // per tick, so late or skipped ticks cause no drift. Whole seconds are rounded
                    // down and the last one counts as over: 9800 ms shows 9, 1001 ms shows 1, and
                    // 1000 ms gives 0, which expires the offer.
                    const int64_t remaining = rematchEndTime - doz::utils::TimeUtils::millis();
                    setRematchTimeLeft(remaining > 1000 ? remaining / 1000 : 0);
                },
                0.2f, 0.2f);
            if (auto* tasks = global::Zindo::getPeriodicTaskManager()) tasks->add(rematchTask);
        }
    }

    listeners = std::make_unique<Listeners>();
    listeners->language = events::LambdaEventListener<events::LanguageChangeEvent>::create(
        [this](const events::LanguageChangeEvent&) { retranslateUI(); });
    listeners->connection = events::LambdaEventListener<events::PlatformConnectionStateChangedEvent>::create(
        [this](const events::PlatformConnectionStateChangedEvent&) { updateButtonsState(); });
    registerListeners();

    // The hooks are virtual and are called through member pointers, so a tap reaches the override
    // of the derived class. Each listener dereferences its button when tapped, hence the null
    // checks around the two optional ones.
    btnClose->addListener(TapListener::create([this] { onButtonTapped(*btnClose, &GameFinishedWidget::onCloseClicked); }));
    if (btnRematch) {
        btnRematch->addListener(
            TapListener::create([this] { onButtonTapped(*btnRematch, &GameFinishedWidget::onRematchClicked); }));
    }
    if (btnPlayAgain) {
        btnPlayAgain->addListener(
            TapListener::create([this] { onButtonTapped(*btnPlayAgain, &GameFinishedWidget::onPlayAgainClicked); }));
    }
    retranslateUI();
    updateButtonsState();
    pack();
}

// By now the derived part is destroyed, so cleanup added in an override of dispose() doesn't run
// from here; the owner has to call dispose() earlier for that.
GameFinishedWidget::~GameFinishedWidget() { GameFinishedWidget::dispose(); }

void GameFinishedWidget::dispose() {
    if (disposed) return;
    // Set before the teardown and never cleared, so a late resume() can't register the listeners
    // again.
    disposed = true;
    unregisterListeners();
    stopRematchTask();
}

void GameFinishedWidget::registerListeners() {
    if (listeners == nullptr || listeners->registered) return;
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) {
        dispatcher->addListener(listeners->language);
        dispatcher->addListener(listeners->connection);
    }
    listeners->registered = true;
}

void GameFinishedWidget::unregisterListeners() {
    if (listeners == nullptr || !listeners->registered) return;
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) {
        dispatcher->removeListener(listeners->language);
        dispatcher->removeListener(listeners->connection);
    }
    listeners->registered = false;
}

void GameFinishedWidget::setDisabled(bool disabled) {
    // The flag is stored rather than applied straight to the buttons, so a later connection event
    // or countdown tick can't enable them again behind the caller's back.
    explicitlyDisabled = disabled;
    updateButtonsState();
}

// Drops the event listeners but leaves the countdown running, so a rematch offer can expire while
// the table is paused.
void GameFinishedWidget::pause() {
    nubo::core::logger::Log::d("GameFinishedWidget. Pause");
    unregisterListeners();
}

void GameFinishedWidget::resume() {
    nubo::core::logger::Log::d("GameFinishedWidget. Resume");
    if (disposed) return;
    registerListeners();
    // Connection changes during the pause were not delivered, so the button states are read
    // afresh.
    updateButtonsState();
}

void GameFinishedWidget::retranslateUI() {
    btnClose->setText(global::Zindo::getText("CLOSE"));
    if (btnPlayAgain) btnPlayAgain->setText(global::Zindo::getText("PLAY_AGAIN"));
    if (lblSameOpponent) lblSameOpponent->setText(global::Zindo::getText("SAME_OPPONENT"));
    if (lblRandomOpponent) lblRandomOpponent->setText(global::Zindo::getText("RANDOM_OPPONENT"));
    switch (status) {
        case GameResultStatus::Won:
            lblTitle->setText(global::Zindo::getFormattedText(
                "ONLINE_WON_MESSAGE", Utility::getStringWithUnit(static_cast<double>(amount)), std::string("\n")));
            break;
        case GameResultStatus::Lost: lblTitle->setText(global::Zindo::getText("ONLINE_LOST_MESSAGE")); break;
        case GameResultStatus::Tie: lblTitle->setText(global::Zindo::getText("ONLINE_TIE_MESSAGE")); break;
        // An unknown result leaves the title empty, as the constructor created it.
        case GameResultStatus::Unknown: break;
    }
    if (hasRematch) {
        setRematchText();
        updateButtonsState();
    }
    adjustButtonFonts();
}

void GameFinishedWidget::setRematchText() {
    if (!btnRematch) return;
    // A pending request from the opponent outranks the result when the caption is chosen. After a
    // loss with 9 seconds left and no request, the button shows the REVENGE text followed by "
    // (9)"; at 0 the suffix is dropped.
    std::string text = global::Zindo::getText(rematchNotification != nullptr ? "ACCEPT_REMATCH"
                                              : status == GameResultStatus::Lost ? "REVENGE"
                                                                                  : "REMATCH");
    if (rematchTimeLeftSec > 0) text += " (" + std::to_string(rematchTimeLeftSec) + ")";
    btnRematch->setText(text);
    adjustButtonFonts();
}

void GameFinishedWidget::setRematchTimeLeft(int64_t seconds) {
    // The task ticks about five times per second but the value changes once, so most ticks end
    // here without touching text, fonts or logs.
    if (seconds == rematchTimeLeftSec) return;
    rematchTimeLeftSec = seconds;
    setRematchText();
    updateButtonsState();
    if (seconds == 0) stopRematchTask();
}

// Does nothing without a task, so it can be called at any time. Dropping the widget's own pointer
// is not enough: the task must also leave the manager, as its callback uses this widget.
void GameFinishedWidget::stopRematchTask() {
    if (rematchTask == nullptr) return;
    if (auto* tasks = global::Zindo::getPeriodicTaskManager()) tasks->remove(rematchTask);
    rematchTask.reset();
}

// A missing connection state counts as not authenticated. The ready flag goes to the log but has
// no say in the result. The close button is deliberately absent here, so neither setDisabled nor a
// lost connection disables it.
void GameFinishedWidget::updateButtonsState() {
    const auto connection = PlatformConnectionManager::getInstance().getConnectionState();
    const bool authenticated =
        connection != nullptr && connection->getState() == PlatformConnectionState::State::Authenticated;
    const bool disabled = explicitlyDisabled || !authenticated;
    auto flag = [](bool value) { return std::string(value ? "true" : "false"); };
    nubo::core::logger::Log::d("UBS. ExplicitlyDisabled: " + flag(explicitlyDisabled) + ". Authenticated: " +
                               flag(authenticated) + ". Ready: " + flag(global::Zindo::getReadyOnlineState()) +
                               ". Disabled: " + flag(disabled));
    if (connection != nullptr) {
        nubo::core::logger::Log::d("UBS. State: " + std::string(doz::utils::enumName(connection->getState())) +
                                   ". ErrState: " + std::string(doz::utils::enumName(connection->getErrorState())) +
                                   ". WaitState: " + std::string(doz::utils::enumName(connection->getWaitingState())));
    }
    // Rematch also needs time on the countdown. A request from the opponent doesn't extend it, so
    // accepting becomes impossible at 0 as well.
    if (btnRematch) btnRematch->setDisabled(disabled || rematchTimeLeftSec == 0);
    if (btnPlayAgain) btnPlayAgain->setDisabled(disabled);
}

void GameFinishedWidget::setRematchNotification(std::shared_ptr<const RematchNotification> request) {
    // Compared by pointer, so passing the same request again neither restyles the button nor
    // repeats the sound. Passing null after a request brings back the red button and the plain
    // rematch caption.
    if (request == rematchNotification) return;
    rematchNotification = std::move(request);
    setRematchText();
    updateButtonsState();
    if (btnRematch) {
        detail::restyleResultPanelButton(*btnRematch, rematchNotification != nullptr ? global::Assets::texGreenButton
                                                                                      : global::Assets::texRedButton);
    }
    global::Zindo::playSoundRematchReceived();
}

// Accepted taps on any of the three buttons, close included, end the countdown first, so rematch
// is already disabled and loses its seconds when the hook runs. The hook stays last because an
// override may take the widget down; nothing here touches members after it.
void GameFinishedWidget::onButtonTapped(TextButton& button, void (GameFinishedWidget::*hook)()) {
    if (!InputGuard::canAcceptUserInput(&button)) return;
    setRematchTimeLeft(0);
    stopRematchTask();
    (this->*hook)();
}

void GameFinishedWidget::adjustButtonFonts() {
    // Captions are set before the first layout too, when the width may still be 0 and there is
    // nothing to fit them into. After layout each button is 300 wide, which leaves 248 for the
    // text. The buttons are scaled in one call, so this has to run again whenever one caption
    // changes.
    if (btnClose->getWidth() <= 0) return;
    std::vector<std::shared_ptr<TextButton>> buttons;
    for (const auto& button : {btnRematch, btnPlayAgain, btnClose}) {
        if (button) buttons.push_back(button);
    }
    Utility::adjustFontScale(buttons, btnClose->getWidth() - 52);
}

// Works upwards from the bottom edge for the buttons and downwards from the top for title and
// star, as y grows upwards. The stacked positions are set first and then replaced on a wide panel;
// the star comes last because its room depends on where the rest ended up.
void GameFinishedWidget::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    const float w = getWidth();
    const float h = getHeight();
    const bool wide = w > 750;
    imgBackground->setBounds(0, 0, w, h);

    lblTitle->setBounds(w / 2 - w * 0.4f, h - 30 - 140, w * 0.8f, 140);
    const float titleScale = wide ? 1.3f : 1.0f;
    // The tolerance skips the call when the scale is already set; the two possible scales are 0.3
    // apart, so a real change still gets through.
    if (std::abs(lblTitle->getFontScaleX() - titleScale) > 0.1f) lblTitle->setFontScale(titleScale);

    btnClose->setBounds(w / 2 - 150, 40, 300, 96);
    const float closeTop = btnClose->getTop();
    if (btnRematch) {
        // Each button starts 14 below the top of its caption, so the two overlap slightly. With
        // close ending at 136, the first caption spans 144 to 164, rematch 150 to 246, the second
        // caption 254 to 274, and play again starts at 260.
        if (hasButtonDesc) {
            lblSameOpponent->setBounds(w / 2 - w * 0.4f, closeTop + 8, w * 0.8f, 20);
            btnRematch->setBounds(w / 2 - 150, lblSameOpponent->getTop() - 14, 300, 96);
            lblRandomOpponent->setBounds(w / 2 - w * 0.4f, btnRematch->getTop() + 8, w * 0.8f, 20);
        } else {
            btnRematch->setBounds(w / 2 - 150, closeTop, 300, 96);
        }
    }
    if (btnPlayAgain) {
        // lblRandomOpponent exists only together with rematch, so without it play again sits
        // directly on top of close.
        const float y = lblRandomOpponent ? lblRandomOpponent->getTop() - 14 : closeTop;
        btnPlayAgain->setBounds(w / 2 - 150, y, 300, 96);
    }
    // Side by side, the centres lie 180 either side of the middle: at a width of 800 the buttons
    // start at 70 and 430, leaving a gap of 60. With or without a caption the button's y is
    // closeTop + 18, so both stay level.
    if (wide && btnRematch && btnPlayAgain) {
        auto sideBySide = [&](TextButton& button, const std::shared_ptr<Label>& label, float x) {
            if (label) {
                label->setBounds(x, closeTop + 12, 300, 20);
                button.setBounds(x, label->getTop() - 14, 300, 96);
            } else {
                button.setBounds(x, closeTop + 12 - 14 + 20, 300, 96);
            }
        };
        sideBySide(*btnRematch, lblSameOpponent, w / 2 - 150 - 180);
        sideBySide(*btnPlayAgain, lblRandomOpponent, w / 2 - 150 + 180);
    }

    if (wide) {
        const float starHeight = h * 0.3f;
        imgStar->setSize(Utility::scaledWidth(*imgStar, starHeight), starHeight);
    } else {
        const float starWidth = w * 0.65f;
        imgStar->setSize(starWidth, Utility::scaledHeight(*imgStar, starWidth));
    }
    // On a narrow panel lower than its design the star shrinks into the room between the title
    // and the highest of the stacked buttons instead of lying under them (on a wide one the
    // buttons stand beside it); with no room for a star of 64 it is left out.
    float buttonsTop = btnClose->getTop();
    // The casts give the list one element type. Buttons and captions this mode doesn't have are
    // null and skipped, so close alone sets the limit if nothing sits above it.
    for (const doz::scenes::scene2d::Actor* below :
         {static_cast<const doz::scenes::scene2d::Actor*>(btnRematch.get()), static_cast<const doz::scenes::scene2d::Actor*>(btnPlayAgain.get()),
          static_cast<const doz::scenes::scene2d::Actor*>(lblSameOpponent.get()),
          static_cast<const doz::scenes::scene2d::Actor*>(lblRandomOpponent.get())}) {
        if (below != nullptr) buttonsTop = std::max(buttonsTop, below->getTop());
    }
    // Keeps 10 free above and below the star. At 380 by 820 with all three buttons the title
    // starts at 650 and the stack ends at 356, leaving 274. At a height of 600 only 54 remain, so
    // a star taller than that is hidden.
    const float room = lblTitle->getY() - 10 - buttonsTop - 10;
    const bool shrink = !wide && imgStar->getHeight() > room;
    if (shrink && room >= 64) imgStar->setSize(Utility::scaledWidth(*imgStar, room), room);
    imgStar->setVisible(!shrink || room >= 64);
    imgStar->setPosition(w / 2 - imgStar->getWidth() / 2, lblTitle->getY() - 10 - imgStar->getHeight());
    // The buttons have their final width only now, so captions set before this layout are fitted
    // here.
    adjustButtonFonts();
}

}  // namespace brisora::ui::widgets::game
