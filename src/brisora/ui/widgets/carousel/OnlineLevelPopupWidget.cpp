#include "brisora/ui/widgets/carousel/OnlineLevelPopupWidget.h"

#include <algorithm>
#include <string>

#include "brisora/Player.h"
#include "brisora/User.h"
#include "brisora/enums/ErrorCode.h"
#include "brisora/events/LanguageChangeEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/gamecontrollers/OnlineGameController.h"
#include "brisora/gamesettings/H2HGameSettings.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/popups/MessagePopup.h"
#include "brisora/ui/widgets/carousel/detail/StakesText.h"
#include "brisora/ui/widgets/common/GuardedClickListener.h"
#include "brisora/ui/widgets/lobby/MatchingWidget.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/utils/Align.h"
#include "doz/utils/TimeUtils.h"
#include "nubo/core/common/PeriodicTask.h"
#include "nubo/core/common/PeriodicTaskManager.h"
#include "nubo/core/logger/Log.h"
#include "nubo/zindo/common/GameData.h"
#include "nubo/zindo/enums/ZindoGameMode.h"
#include "nubo/zindo/notifications/ZindoNetNotification.h"

namespace brisora::ui::widgets::carousel {

using nubo::core::logger::Log;

/// The controller of one attempt: its hooks reach the popup while the popup lives and has not
/// let the controller go.
class OnlineLevelPopupWidget::Controller : public gamecontrollers::OnlineGameController {
public:
    Controller(OnlineLevelPopupWidget& popup, std::shared_ptr<gamesettings::H2HGameSettings> settings)
        : OnlineGameController(std::move(settings)), popup(&popup), alive(popup.alive) {}
    void detach() { popup = nullptr; }
    void onGameStartError() override {
        if (auto* owner = owned()) owner->abortAttempt();
    }
    void onMatchCanceled() override {
        if (auto* owner = owned()) owner->abortAttempt();
    }
    void onMatchJoinFinished() override {
        if (auto* owner = owned()) owner->onMatchJoinFinished();
    }

private:
    OnlineLevelPopupWidget* owned() const { return alive.expired() ? nullptr : popup; }
    OnlineLevelPopupWidget* popup;
    std::weak_ptr<bool> alive;
};

/// Watches the controller for the game's start; the popup clears its back pointer when it lets
/// the controller go or goes itself.
class OnlineLevelPopupWidget::ControllerListener : public gamecontrollers::GameController::NotificationListener {
public:
    explicit ControllerListener(OnlineLevelPopupWidget& popup) : popup(&popup) {}
    void detach() { popup = nullptr; }
    void handle(const std::shared_ptr<gamecontrollers::GameController::Notification>& notification) override {
        if (popup == nullptr || notification == nullptr) return;
        Log::i("Notification: " + std::string(doz::utils::enumName(notification->type)));
        if (notification->type != nubo::zindo::enums::ZindoNetNotificationType::GameStarted) return;
        last = notification;
        popup->handleGameStarted();
    }
    std::shared_ptr<gamecontrollers::GameController::Notification> last;

private:
    OnlineLevelPopupWidget* popup;
};

namespace {

class OnlinePopupVariationListener : public CarouselPopupWidget::VariationChangeListener {
public:
    explicit OnlinePopupVariationListener(std::function<void()> changed) : changed(std::move(changed)) {}
    void variationChanged(nubo::zindo::enums::ZindoVariation) override { changed(); }

private:
    std::function<void()> changed;
};

std::shared_ptr<doz::scenes::scene2d::ui::Label> onlinePopupFeeLabel() {
    auto style = std::make_shared<doz::scenes::scene2d::ui::Label::LabelStyle>(global::Assets::font24,
                                                                              Utility::createColor(193, 1, 1));
    auto label = doz::scenes::scene2d::ui::Label::create("", style);
    label->setAlignment(doz::utils::Align::center);
    label->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    return label;
}

}  // namespace

OnlineLevelPopupWidget::OnlineLevelPopupWidget() = default;

OnlineLevelPopupWidget::~OnlineLevelPopupWidget() {
    *alive = false;
    if (controllerNotificationListener) controllerNotificationListener->detach();
    if (auto* controller = dynamic_cast<Controller*>(gameController.get())) controller->detach();
    if (matchStartTimerTask) {
        if (auto* tasks = global::Zindo::getPeriodicTaskManager()) tasks->remove(matchStartTimerTask);
    }
    auto* dispatcher = global::Zindo::getEventDispatcher();
    if (dispatcher != nullptr && languageChangeListener) dispatcher->removeListener(languageChangeListener);
    if (dispatcher != nullptr && matchConfigsReceivedListener) dispatcher->removeListener(matchConfigsReceivedListener);
}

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
    btnLow = Utility::createBigButton(global::Zindo::getText("ONLINE_LOW_STAKES"), global::Assets::texRedButtonLevelStakes);
    btnHigh = Utility::createBigButton(global::Zindo::getText("ONLINE_HIGH_STAKES"), global::Assets::texRedButtonLevelStakes);
    std::weak_ptr<bool> weakAlive = alive;
    common::GuardedClickListener::on(btnLow, [this, weakAlive] {
        if (weakAlive.expired()) return;
        global::Zindo::playSoundButtonClicked();
        if (matchConfigLow) onMatchRegister(matchConfigLow);
    });
    common::GuardedClickListener::on(btnHigh, [this, weakAlive] {
        if (weakAlive.expired()) return;
        global::Zindo::playSoundButtonClicked();
        if (matchConfigHigh) onMatchRegister(matchConfigHigh);
    });
    addActor(btnLow);
    addActor(btnHigh);
    lblLow = onlinePopupFeeLabel();
    lblHigh = onlinePopupFeeLabel();
    addActor(lblLow);
    addActor(lblHigh);
    matchingWidget = lobby::MatchingWidget::create();
    addActor(matchingWidget);
    setState(State::INITIAL);
    controllerNotificationListener = std::make_shared<ControllerListener>(*this);
    languageChangeListener = events::LambdaEventListener<events::LanguageChangeEvent>::create(
        [this, weakAlive](const events::LanguageChangeEvent&) {
            if (!weakAlive.expired()) retranslateUI();
        });
    matchConfigsReceivedListener = events::LambdaEventListener<events::MatchConfigsReceivedEvent>::create(
        [this, weakAlive](const events::MatchConfigsReceivedEvent&) {
            if (!weakAlive.expired()) updateMatchConfigs();
        });
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) {
        dispatcher->addListener(languageChangeListener);
        dispatcher->addListener(matchConfigsReceivedListener);
    }
    variationChangeListener = std::make_shared<OnlinePopupVariationListener>([this, weakAlive] {
        if (!weakAlive.expired()) updateMatchConfigs();
    });
    addVariationChangeListener(variationChangeListener);
    retranslateUI();
    pack();
}

void OnlineLevelPopupWidget::dispose() {
    if (isDisposed()) return;
    CarouselPopupWidget::dispose();
    cancelPendingActions();
    stopMatchStartTimerTask();
    if (variationChangeListener) removeVariationChangeListener(variationChangeListener);
    variationChangeListener = nullptr;
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) {
        if (languageChangeListener) dispatcher->removeListener(languageChangeListener);
        if (matchConfigsReceivedListener) dispatcher->removeListener(matchConfigsReceivedListener);
    }
    languageChangeListener = nullptr;
    matchConfigsReceivedListener = nullptr;
}

void OnlineLevelPopupWidget::setState(State newState) {
    state = newState;
    if (state == State::INITIAL) setOnlinePlayerInfo(-1, "");
    setDisabled(state == State::MATCHING);
    layout();
}

void OnlineLevelPopupWidget::setOnlinePlayerInfo(int32_t rank, const std::string& name) {
    if (matchingWidget) matchingWidget->setOnlinePlayerInfo(rank, name);
}

void OnlineLevelPopupWidget::handleLevelChange() {
    if (!lblStakes) return;
    updateMatchConfigs();
    lblStakes->setVisible(!isLevelLocked());
}

void OnlineLevelPopupWidget::updateMatchConfigs() {
    if (!lblLow) return;
    const auto* level = getLevel();
    if (level == nullptr) {
        matchConfigLow.reset();
        matchConfigHigh.reset();
    } else {
        matchConfigLow = global::Zindo::getH2HConfig(level->id, getVariation(), MatchConfig::StakesType::Low);
        matchConfigHigh = global::Zindo::getH2HConfig(level->id, getVariation(), MatchConfig::StakesType::High);
    }
    lblLow->setText(detail::stakesText(matchConfigLow));
    lblHigh->setText(detail::stakesText(matchConfigHigh));
    // A button without a configuration stays disabled whatever the level's lock says.
    btnLow->setDisabled(!matchConfigLow || isLevelLocked());
    btnHigh->setDisabled(!matchConfigHigh || isLevelLocked());
}

bool OnlineLevelPopupWidget::cancelPendingActions() {
    // The game's start, also when its controller has gone to the game view already.
    const int64_t started =
        gameController && gameController->isGameStarted() ? gameController->timeGameStarted() : handedOverStartMs;
    if (started != 0) {
        Log::w("OnlineLevelPopupWidget::cancelPendingActions. Game already started!");
        if (doz::utils::TimeUtils::millis() - started < GAME_STARTED_CLOSE_GUARD_MS) return false;
    }
    handedOverStartMs = 0;
    if (gameController) {
        controllerNotificationListener->detach();
        gameController->removeNotificationListener(controllerNotificationListener);
        controllerNotificationListener = std::make_shared<ControllerListener>(*this);
        if (auto* controller = dynamic_cast<Controller*>(gameController.get())) controller->detach();
        auto stopping = std::move(gameController);
        gameController = nullptr;
        stopping->stop();
    }
    registrationId = 0;
    stopMatchStartTimerTask();
    InputGuard::delayUserInputAccept(100);
    return true;
}

void OnlineLevelPopupWidget::setInitialState() {
    registrationId = 0;
    stopMatchStartTimerTask();
    setState(State::INITIAL);
    InputGuard::delayUserInputAccept(100);
}

void OnlineLevelPopupWidget::loadSettings() { setVariation(gamesettings::Settings::onlineModeVariation); }

void OnlineLevelPopupWidget::saveSettings() { gamesettings::Settings::onlineModeVariation = getVariation(); }

void OnlineLevelPopupWidget::onMatchRegister(const std::optional<MatchConfig>& config) {
    if (!config) return;
    Log::i("onMatchRegister. " + config->toString());
    // A game that started moments ago still belongs to this popup: no second attempt over it.
    if (!cancelPendingActions()) {
        Log::w("onMatchRegister. The previous game is still starting");
        return;
    }
    const auto variation = config->getVariation();
    std::shared_ptr<const nubo::zindo::common::GameConfig> rules;
    if (variation) rules = global::Zindo::getGameConfig(*variation);
    if (!rules) {
        Log::e("Cannot find game config. Variation: " +
               (variation ? std::string(doz::utils::enumName(*variation)) : std::string("null")));
        global::Zindo::showPopup(popups::ZindoPopup::create<popups::MessagePopup>(
            global::Zindo::getGeneralErrorText(enums::ErrorCode::MatchRegisterNoGameConfig)));
        return;
    }
    auto settings = std::make_shared<gamesettings::H2HGameSettings>();
    settings->config = rules;
    settings->matchConfigId = config->mcid;
    settings->matchMakingMode = nubo::core::enums::MatchMakingMode::Auto;
    if (!global::Zindo::canStartGame(nubo::zindo::enums::ZindoGameMode::H2H, *settings)) return;
    InputGuard::delayUserInputAccept(20000);
    setState(State::MATCHING);
    matchingWidget->setMatchStateText(global::Zindo::getText("ONLINE_WAITING_PLAYER"));
    auto controller = std::make_shared<Controller>(*this, settings);
    gameController = controller;
    controller->addNotificationListener(controllerNotificationListener);
    controller->start();
}

void OnlineLevelPopupWidget::onMatchJoinFinished() {
    matchingWidget->setMatchStateText(global::Zindo::getText("ONLINE_PLAYER_FOUND"));
    registrationId = gameController ? gameController->getRegistrationId() : 0;
    if (registrationId == 0) {
        Log::w("No registration id");
        abortAttempt();
        return;
    }
    Log::i("RegistrationId: " + std::to_string(registrationId));
    startMatchStartTimerTask();
}

void OnlineLevelPopupWidget::abortAttempt() {
    setInitialState();
    onGameStartAborted();
}

void OnlineLevelPopupWidget::handleGameStarted() {
    registrationId = 0;
    stopMatchStartTimerTask();
    if (!gameController) {
        Log::w("Null GameController");
        abortAttempt();
        return;
    }
    if (const auto user = global::Zindo::getUser()) {
        for (const auto& player : gameController->getPlayers()) {
            if (player && player->id != user->id) setOnlinePlayerInfo(player->rank, player->name);
        }
    }
    gameController->setPauseNotifications(true);
    gameController->enqueueNotification(controllerNotificationListener->last);
    InputGuard::delayUserInputAccept(1000);
    auto* tasks = global::Zindo::getPeriodicTaskManager();
    if (tasks == nullptr) return;
    std::weak_ptr<bool> weakAlive = alive;
    tasks->add(std::make_shared<nubo::core::common::PeriodicTask>(
        [this, weakAlive] {
            if (weakAlive.expired() || isDisposed()) return;
            handOver();
        },
        HAND_OVER_DELAY));
}

void OnlineLevelPopupWidget::handOver() {
    if (!gameController) {
        Log::w("Null GameController");
        abortAttempt();
        return;
    }
    // The game view owns the game from here: the popup lets go of the controller and its
    // listener, so nothing it does later can stop that game.
    auto controller = std::move(gameController);
    gameController = nullptr;
    controllerNotificationListener->detach();
    controller->removeNotificationListener(controllerNotificationListener);
    controllerNotificationListener = std::make_shared<ControllerListener>(*this);
    if (auto* own = dynamic_cast<Controller*>(controller.get())) own->detach();
    handedOverStartMs = controller->timeGameStarted();
    global::Zindo::gameStarted(controller);
    InputGuard::delayUserInputAccept(100);
}

void OnlineLevelPopupWidget::startMatchStartTimerTask() {
    stopMatchStartTimerTask();
    auto* tasks = global::Zindo::getPeriodicTaskManager();
    if (tasks == nullptr) return;
    std::weak_ptr<bool> weakAlive = alive;
    matchStartTimerTask = std::make_shared<nubo::core::common::PeriodicTask>(
        [this, weakAlive] {
            if (weakAlive.expired() || isDisposed()) return;
            matchStartTimerTask = nullptr;
            if (!gameController || registrationId == 0 || gameController->getRegistrationId() != registrationId) return;
            Log::w("Setting initial state. RegistrationID: " + std::to_string(registrationId));
            cancelPendingActions();
            abortAttempt();
        },
        MATCH_START_TIMEOUT);
    tasks->add(matchStartTimerTask);
}

void OnlineLevelPopupWidget::stopMatchStartTimerTask() {
    if (!matchStartTimerTask) return;
    if (auto* tasks = global::Zindo::getPeriodicTaskManager()) tasks->remove(matchStartTimerTask);
    matchStartTimerTask = nullptr;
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
        const float buttonHeight = (btnLow->getPrefHeight() * r.width / std::max(1.0f, btnLow->getPrefWidth())) * s;
        const float x = w / 2 - r.width / 2;
        btnLow->setBounds(x, (r.y + 10) * s, r.width, buttonHeight);
        btnHigh->setBounds(x, btnLow->getY() + buttonHeight, r.width, buttonHeight);
        for (auto [button, label] : {std::pair{btnLow.get(), lblLow.get()}, std::pair{btnHigh.get(), lblHigh.get()}}) {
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
