#include "brisora/ui/popups/TopBarWidget.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "brisora/PlatformConnectionState.h"
#include "brisora/User.h"
#include "brisora/events/FreezeBalanceStateChangedEvent.h"
#include "brisora/events/LanguageChangeEvent.h"
#include "brisora/events/PlatformConnectionStateChangedEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/widgets/common/ConnectionQualityButton.h"
#include "brisora/ui/widgets/common/GuardedClickListener.h"
#include "brisora/ui/widgets/common/NumberNotificationWidget.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/Align.h"
#include "nubo/core/common/PeriodicTask.h"
#include "nubo/core/common/PeriodicTaskManager.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::popups {

namespace topbardetail {
/// The quality indicator of the bar: its taps go to the bar's hook. The bar owns it.
class TopBarQualityButton : public widgets::common::ConnectionQualityButton {
public:
    explicit TopBarQualityButton(TopBarWidget* bar) : bar(bar) {}
    void onClick() override { bar->onClickConnectionQuality(); }

private:
    TopBarWidget* bar;
};
}  // namespace topbardetail

TopBarWidget::TopBarWidget() {
    using doz::scenes::scene2d::Touchable;
    using doz::scenes::scene2d::ui::Image;
    using doz::scenes::scene2d::ui::Label;
    using global::Assets;
    btnUser = Utility::createImageButton(Assets::texProfileRed);
    addActor(btnUser);
    btnSettings = Utility::createImageButton(Assets::texSettings);
    addActor(btnSettings);
    lblUserNotification =
        std::make_shared<widgets::common::NumberNotificationWidget>(widgets::common::NumberNotificationWidget::Type::STAR);
    addActor(lblUserNotification);
    lblNumberOfCoins = Label::create("0 *", std::make_shared<Label::LabelStyle>(Assets::font38, std::nullopt));
    lblNumberOfCoins->setAlignment(doz::utils::Align::center);
    lblNumberOfCoins->setTouchable(Touchable::disabled);
    addActor(lblNumberOfCoins);
    imgPlayerRank = Image::create(std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(
        getPlayerRankTextureRegion()));
    addActor(imgPlayerRank);
    connectionQualityButton = std::make_shared<topbardetail::TopBarQualityButton>(this);
    addActor(connectionQualityButton);
    imgCenterPanel = Image::create(std::make_shared<doz::graphics::g2d::TextureRegion>(*Assets::texTopBarCenterPanel));
    imgCenterPanel->setTouchable(Touchable::disabled);
    addActor(imgCenterPanel);

    widgets::common::GuardedClickListener::on(btnUser, [this] { onClickUser(); });
    widgets::common::GuardedClickListener::on(btnSettings, [this] { onClickSettings(); });
    registerListeners();
    pack();
}

TopBarWidget::~TopBarWidget() { dispose(); }

void TopBarWidget::registerListeners() {
    using namespace brisora::events;  // NOLINT: the six event types of this function
    auto* dispatcher = global::Zindo::getEventDispatcher();
    if (dispatcher == nullptr) return;
    languageListener = LambdaEventListener<LanguageChangeEvent>::create([this](const auto&) { startUpdateBalanceTask(); });
    userDataListener = LambdaEventListener<UserDataChangeEvent>::create([this](const auto&) {
        if (auto user = global::Zindo::getUser()) setPlayerRank(user->rank);
    });
    balanceListener = LambdaEventListener<BalanceChangeEvent>::create([this](const auto&) { startUpdateBalanceTask(); });
    gameDataListener = LambdaEventListener<GameDataReceivedEvent>::create([this](const auto&) { setUserOnline(true); });
    connectionStateListener =
        LambdaEventListener<PlatformConnectionStateChangedEvent>::create([this](const auto& event) {
            const auto& state = event.getConnectionState();
            if (state == nullptr || state->getState() != PlatformConnectionState::State::Authenticated) {
                setUserOnline(false);
            }
        });
    freezeBalanceListener = LambdaEventListener<FreezeBalanceStateChangedEvent>::create([this](const auto& event) {
        frozenBalanceAmount = event.getValue();
        balanceFrozen = event.isOn();
        if (!balanceFrozen) {
            frozenBalanceValue = 0;
            frozenBalanceAmount = 0;
        }
        startUpdateBalanceTask();
    });
    dispatcher->addListener(languageListener);
    dispatcher->addListener(userDataListener);
    dispatcher->addListener(balanceListener);
    dispatcher->addListener(gameDataListener);
    dispatcher->addListener(connectionStateListener);
    dispatcher->addListener(freezeBalanceListener);
}

void TopBarWidget::dispose() {
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) {
        if (languageListener) dispatcher->removeListener(languageListener);
        if (userDataListener) dispatcher->removeListener(userDataListener);
        if (balanceListener) dispatcher->removeListener(balanceListener);
        if (gameDataListener) dispatcher->removeListener(gameDataListener);
        if (connectionStateListener) dispatcher->removeListener(connectionStateListener);
        if (freezeBalanceListener) dispatcher->removeListener(freezeBalanceListener);
    }
    languageListener.reset();
    userDataListener.reset();
    balanceListener.reset();
    gameDataListener.reset();
    connectionStateListener.reset();
    freezeBalanceListener.reset();
    if (updateBalanceTask != nullptr) {
        if (auto* tasks = global::Zindo::getPeriodicTaskManager()) tasks->remove(updateBalanceTask);
        updateBalanceTask.reset();
    }
}

void TopBarWidget::setConnectionQuality(ConnectionQuality quality) { connectionQualityButton->setQuality(quality); }

void TopBarWidget::setNumberOfUserNotifications(int32_t count) { lblUserNotification->setValue(count); }

std::shared_ptr<doz::graphics::g2d::TextureRegion> TopBarWidget::getPlayerRankTextureRegion() const {
    const auto& regions = global::Assets::texTopBarPlayerRank;
    if (playerRank < 0 || static_cast<size_t>(playerRank) >= regions.size()) {
        nubo::core::logger::Log::w("Unknown player rank");
        return regions.empty() ? nullptr : regions[0];
    }
    return regions[static_cast<size_t>(playerRank)];
}

void TopBarWidget::setPlayerRank(int32_t rank) {
    playerRank = rank;
    auto* drawable = dynamic_cast<doz::scenes::scene2d::utils::TextureRegionDrawable*>(imgPlayerRank->getDrawable().get());
    if (drawable != nullptr) drawable->setRegion(getPlayerRankTextureRegion());
}

void TopBarWidget::setUserOnline(bool isOnline) {
    if (isOnline == online) return;
    online = isOnline;
    auto drawable = std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(
        online ? global::Assets::texProfileGreen : global::Assets::texProfileRed);
    const auto& style = btnUser->getStyle();
    style->imageUp = drawable;
    style->imageOver = drawable->tint(Utility::TINT_COLOR_OVER);
    style->imageDown = drawable->tint(Utility::TINT_COLOR_DOWN);
    style->imageDisabled = drawable->tint(Utility::TINT_COLOR_DISABLED);
    invalidate();
    layout();
}

void TopBarWidget::startUpdateBalanceTask() {
    auto* tasks = global::Zindo::getPeriodicTaskManager();
    if (tasks == nullptr) return;
    if (updateBalanceTask != nullptr) tasks->remove(updateBalanceTask);
    std::weak_ptr<doz::scenes::scene2d::Actor> weakBar = weak_from_this();
    updateBalanceTask = std::make_shared<nubo::core::common::PeriodicTask>(
        [weakBar] {
            if (auto bar = weakBar.lock()) static_cast<TopBarWidget&>(*bar).updateBalance();
        },
        1.0f);
    tasks->add(updateBalanceTask);
}

void TopBarWidget::updateBalance() {
    const auto user = global::Zindo::getUser();
    const int64_t balance = user != nullptr ? user->balance : 0;
    int64_t displayed = balance;
    if (!balanceFrozen) {
        nubo::core::logger::Log::d("UpdateBalanceTask. Frozen: false. Balance: " + std::to_string(balance));
    } else {
        // The shown value is taken once the balance holds the award, then kept while frozen.
        if (frozenBalanceValue < frozenBalanceAmount && balance >= frozenBalanceAmount) {
            frozenBalanceValue = balance - frozenBalanceAmount;
        }
        nubo::core::logger::Log::d("UpdateBalanceTask. Frozen: true. Balance: " + std::to_string(balance) +
                                   ". DisplayedBalance: " + std::to_string(frozenBalanceValue) +
                                   ". Amount: " + std::to_string(frozenBalanceAmount));
        displayed = frozenBalanceValue;
    }
    lblNumberOfCoins->setText(global::Zindo::getFormattedNumber(displayed) + " *");
    updateBalanceTask.reset();
}

void TopBarWidget::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    const float width = getWidth();
    const float height = getHeight();
    const float f = std::min(width / 603, height / 78);
    const auto& panelRegion = *global::Assets::texTopBarCenterPanel;
    const float panelWidth = static_cast<float>(panelRegion.getRegionWidth()) * f;
    const float panelHeight =
        panelWidth * static_cast<float>(panelRegion.getRegionHeight()) / static_cast<float>(panelRegion.getRegionWidth());
    imgCenterPanel->setBounds(width / 2 - panelWidth / 2, height / 2 - panelHeight / 2, panelWidth, panelHeight);
    const float panelX = imgCenterPanel->getX();
    const float panelY = imgCenterPanel->getY();
    const float h = panelHeight;

    Utility::setImageButtonSize(*btnUser, h, h);
    btnUser->setPosition(panelX - h, panelY);
    Utility::setImageButtonSize(*btnSettings, h, h);
    btnSettings->setPosition(imgCenterPanel->getRight(), panelY);
    imgPlayerRank->setBounds(panelX + 14 * f, panelY + 17 * f, 0.65f * h, 0.65f * h);
    connectionQualityButton->setBounds(panelX + 69 * f, panelY + 31 * f, 0.45f * h, 0.45f * h);
    lblNumberOfCoins->setBounds(panelX + 104 * f, panelY + 22 * f, 0.61f * panelWidth, 0.53f * panelHeight);
    if (std::fabs(lblNumberOfCoins->getFontScaleX() - f) > 0.1f) lblNumberOfCoins->setFontScale(f);
    const float badge = 0.65f * h;
    lblUserNotification->setBounds(btnUser->getRight() - 12 * f - badge / 2, btnUser->getTop() - 18 * f - badge / 2, badge,
                                   badge);
}

}  // namespace brisora::ui::popups
