/*
 * Runs the stakes popup for a game against a random opponent. A stake tap ends in
 * onMatchRegister(), which clears an earlier attempt, builds Auto matchmaking settings and starts
 * a controller; the controller's news comes back through the onController... hooks and
 * handleGameStarted(). The inherited state picks the look in layout(): INITIAL shows the question,
 * buttons and fees, MATCHING the versus panel. An attempt that fails first restores the initial
 * state and then calls onGameStartAborted(). build() has to run once after construction, since the
 * children do not exist before it.
 */
#include "brisora/ui/widgets/carousel/OnlineLevelPopupWidget.h"

#include <algorithm>
#include <string>

#include "brisora/Player.h"
#include "brisora/User.h"
#include "brisora/enums/ErrorCode.h"
#include "brisora/gamecontrollers/OnlineGameController.h"
#include "brisora/gamesettings/H2HGameSettings.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/popups/MessagePopup.h"
#include "brisora/ui/widgets/lobby/MatchingWidget.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/utils/Align.h"
#include "nubo/core/logger/Log.h"
#include "nubo/zindo/common/GameData.h"
#include "nubo/zindo/enums/ZindoGameMode.h"

namespace brisora::ui::widgets::carousel {

using nubo::core::logger::Log;

OnlineLevelPopupWidget::OnlineLevelPopupWidget() : HeadToHeadLevelPopupWidget("OnlineLevelPopupWidget", 100) {}

// build() runs after make_shared has returned because the base's guarded steps hold the popup
// weakly, which needs a shared owner to exist first.
std::shared_ptr<OnlineLevelPopupWidget> OnlineLevelPopupWidget::create() {
    auto popup = std::make_shared<OnlineLevelPopupWidget>();
    popup->build();
    return popup;
}

void OnlineLevelPopupWidget::build() {
    CarouselPopupWidget::build();
    auto stakesStyle = std::make_shared<doz::scenes::scene2d::ui::Label::LabelStyle>(global::Assets::font38,
                                                                                    doz::graphics::Color::WHITE);
    lblStakes = doz::scenes::scene2d::ui::Label::create(global::Zindo::getText("STAKES_QUESTION_MARK"), stakesStyle);
    lblStakes->setAlignment(doz::utils::Align::center);
    lblStakes->setFontScale(1.3f);
    lblStakes->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    addActor(lblStakes);
    // The order counts: createMatchingSection() comes after the subclass's own children, and
    // retranslateUI() then writes to the buttons and the question without null checks.
    createStakeButtons(global::Assets::texRedButtonLevelStakes);
    createMatchingSection();
    retranslateUI();
    pack();
}

void OnlineLevelPopupWidget::handleLevelChange() {
    // Until build() has made the question there is nothing to bring up to date.
    if (!lblStakes) return;
    updateMatchConfigs();
    lblStakes->setVisible(!isLevelLocked());
}

void OnlineLevelPopupWidget::matchConfigsChanged() {
    // A button without a configuration stays disabled whatever the level's lock says.
    btnLow->setDisabled(!matchConfigLow || isLevelLocked());
    btnHigh->setDisabled(!matchConfigHigh || isLevelLocked());
}

void OnlineLevelPopupWidget::onMatchRegister(const std::optional<MatchConfig>& config) {
    if (!config) return;
    Log::i("onMatchRegister. " + config->toString());
    // A game that started moments ago still belongs to this popup: no second attempt over it.
    if (!cancelPendingActions()) {
        Log::w("onMatchRegister. The previous game is still starting");
        return;
    }
    auto settings = createGameSettings(*config, nubo::core::enums::MatchMakingMode::Auto);
    // Null means that the game data has no rules for the variant; the tap ends in an error message
    // before the state has become MATCHING.
    if (!settings) {
        global::Zindo::showPopup(popups::ZindoPopup::create<popups::MessagePopup>(
            global::Zindo::getGeneralErrorText(enums::ErrorCode::MatchRegisterNoGameConfig)));
        return;
    }
    if (!global::Zindo::canStartGame(nubo::zindo::enums::ZindoGameMode::H2H, settings.get())) return;
    // Comes after the last early return, so a refused start does not ask for the 20 s input pause.
    InputGuard::delayUserInputAccept(20000);
    setState(State::MATCHING);
    matchingWidget->setMatchStateText(global::Zindo::getText("ONLINE_WAITING_PLAYER"));
    startController(settings, "");
}

void OnlineLevelPopupWidget::onControllerMatchJoinFinished(const std::string&) {
    matchingWidget->setMatchStateText(global::Zindo::getText("ONLINE_PLAYER_FOUND"));
    registrationId = gameController ? gameController->getRegistrationId() : 0;
    // Zero stands for a controller that is gone or one that reports no registration. The timer is
    // started for a real id alone, as its time-out applies to the same registration.
    if (registrationId == 0) {
        Log::w("No registration id");
        abortAttempt();
        return;
    }
    Log::i("RegistrationId: " + std::to_string(registrationId));
    startMatchStartTimerTask();
}

void OnlineLevelPopupWidget::onControllerMatchCanceled(const std::string&) { abortAttempt(); }

void OnlineLevelPopupWidget::onControllerGameStartError(const std::string&) { abortAttempt(); }

void OnlineLevelPopupWidget::onMatchStartTimedOut() {
    HeadToHeadLevelPopupWidget::onMatchStartTimedOut();
    onGameStartAborted();
}

// The popup is back in its initial state before the hook runs, so an override that closes the
// surrounding view acts on a settled popup.
void OnlineLevelPopupWidget::abortAttempt() {
    setInitialState();
    onGameStartAborted();
}

void OnlineLevelPopupWidget::handleGameStarted() {
    // Once this returns true the controller is known to exist, which the player loop below relies
    // on.
    if (!holdStartedGame()) {
        abortAttempt();
        return;
    }
    if (const auto user = global::Zindo::getUser()) {
        for (const auto& player : gameController->getPlayers()) {
            // The opponent is whoever has another id than the local user: with user 7 and players
            // 7 and 12, the panel gets the rank and name of 12. Null entries are skipped.
            if (player && player->id != user->id) setOnlinePlayerInfo(player->rank, player->name);
        }
    }
    // The 1000 ms equal HAND_OVER_DELAY of 1.0 s, so the input pause spans the time the opponent
    // is on show.
    InputGuard::delayUserInputAccept(1000);
    runLater(HAND_OVER_DELAY, [this] { handOver(); });
}

void OnlineLevelPopupWidget::handOver() {
    // A second has passed since holdStartedGame(), so the controller is checked again before it is
    // handed over.
    if (!gameController) {
        Log::w("Null GameController");
        abortAttempt();
        return;
    }
    handOverController();
}

void OnlineLevelPopupWidget::retranslateUI() {
    btnLow->setText(global::Zindo::getText("ONLINE_LOW_STAKES"));
    btnHigh->setText(global::Zindo::getText("ONLINE_HIGH_STAKES"));
    lblStakes->setText(global::Zindo::getText("STAKES_QUESTION_MARK"));
}

void OnlineLevelPopupWidget::layout() {
    CarouselPopupWidget::layout();
    if (!btnLow || !matchingWidget) return;
    const float w = getWidth();
    const float h = getHeight();
    // One scale serves both axes, the smaller ratio, so nothing outgrows the tighter side: half
    // the design width and 0.8 of the design height give 0.5. The children are hidden unless it
    // exceeds getMinVisibilityScale().
    const float s = std::min(std::max(0.01f, w / DESIGN_WIDTH), std::max(0.01f, h / DESIGN_HEIGHT));
    const auto& r = getContentRect();
    const bool initial = state == State::INITIAL && s > getMinVisibilityScale();
    for (auto* actor : {static_cast<doz::scenes::scene2d::Actor*>(btnLow.get()), static_cast<doz::scenes::scene2d::Actor*>(btnHigh.get()),
                        static_cast<doz::scenes::scene2d::Actor*>(lblLow.get()), static_cast<doz::scenes::scene2d::Actor*>(lblHigh.get())}) {
        actor->setVisible(initial);
    }
    lblStakes->setVisible(initial && !isLevelLocked());
    if (initial) {
        btnLow->setDisabled(!matchConfigLow || isLevelLocked());
        btnHigh->setDisabled(!matchConfigHigh || isLevelLocked());
        // Keeps the button's proportions at the content width: a preferred size of 400 by 100 at
        // r.width 200 and s 1 gives a height of 50. The floor of 1 prevents a division by zero.
        const float buttonHeight = (btnLow->getPrefHeight() * r.width / std::max(1.0f, btnLow->getPrefWidth())) * s;
        const float x = w / 2 - r.width / 2;
        btnLow->setBounds(x, (r.y + 10) * s, r.width, buttonHeight);
        btnHigh->setBounds(x, btnLow->getY() + buttonHeight, r.width, buttonHeight);
        for (auto [button, label] : {std::pair{btnLow.get(), lblLow.get()}, std::pair{btnHigh.get(), lblHigh.get()}}) {
            // The fee covers the left part of its button: with r.width 400 the label starts 20 in
            // from the edge and is 132 wide.
            label->setBounds(button->getX() + 0.05f * r.width, button->getY() + 22 * s, 0.33f * r.width, 40 * s);
        }
        if (lblStakes->isVisible()) {
            lblStakes->setBounds(w / 2 - r.width / 2, (r.y + 400) * s, r.width, std::min(70 * s, r.height));
        }
    }
    const bool matching = state == State::MATCHING && s > getMinVisibilityScale();
    matchingWidget->setVisible(matching);
    if (matching) {
        const float width = 0.9f * r.width;
        matchingWidget->setBounds(r.x + r.width / 2 - width / 2, r.y + 40 * s, width, 440 * s);
    }
}

}  // namespace brisora::ui::widgets::carousel
