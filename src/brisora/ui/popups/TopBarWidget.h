#pragma once

#include <cstdint>
#include <memory>

#include "brisora/events/PlainEvents.h"
#include "doz/scenes/scene2d/ui/WidgetGroup.h"
#include "nubo/core/plugin/ConnectionQuality.h"

namespace doz::graphics::g2d {
class TextureRegion;
}
namespace doz::scenes::scene2d::ui {
class Image;
class ImageButton;
class Label;
}  // namespace doz::scenes::scene2d::ui
namespace nubo::core::common {
class PeriodicTask;
}
namespace brisora::events {
class LanguageChangeEvent;
class PlatformConnectionStateChangedEvent;
class FreezeBalanceStateChangedEvent;
}  // namespace brisora::events
namespace brisora::ui::widgets::common {
class ConnectionQualityButton;
class NumberNotificationWidget;
}  // namespace brisora::ui::widgets::common

namespace brisora::ui::popups {

/// The bar across the top of the menu views: the centre panel with the rank badge, the
/// connection quality and the chip balance, the profile button on its left (green while online,
/// with the notifications badge) and the settings button on its right. It follows the global
/// events; the balance is redrawn one second after the last change, so a burst of changes
/// redraws once. Owners subclass it for the click hooks. 603 x 78 design units.
///
/// Made with std::make_shared (the balance task reaches it through a weak reference); dispose()
/// removes its listeners and its pending task.
class TopBarWidget : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    using ConnectionQuality = nubo::core::plugin::ConnectionQuality;

    TopBarWidget();
    ~TopBarWidget() override;

    virtual void dispose();
    virtual void setConnectionQuality(ConnectionQuality quality);
    virtual void setNumberOfUserNotifications(int32_t count);
    virtual const std::shared_ptr<doz::scenes::scene2d::ui::Image>& getCentralPanelImage() const { return imgCenterPanel; }
    virtual const std::shared_ptr<doz::scenes::scene2d::ui::ImageButton>& getProfileButton() const { return btnUser; }
    virtual const std::shared_ptr<doz::scenes::scene2d::ui::ImageButton>& getInfoButton() const { return btnSettings; }
    virtual void onClickUser() {}
    virtual void onClickSettings() {}
    virtual void onClickConnectionQuality() {}

    /// The rank's badge; a rank without a picture shows rank 0 with the warning "Unknown player rank".
    void setPlayerRank(int32_t rank);
    int32_t getPlayerRank() const { return playerRank; }
    /// Nothing when unchanged; otherwise the profile button's pictures for the new state.
    void setUserOnline(bool online);
    bool isUserOnline() const { return online; }
    /// (Re)starts the one-second wait before the balance is redrawn.
    void startUpdateBalanceTask();

    const std::shared_ptr<doz::scenes::scene2d::ui::Label>& getBalanceLabel() const { return lblNumberOfCoins; }
    const std::shared_ptr<doz::scenes::scene2d::ui::Image>& getRankImage() const { return imgPlayerRank; }
    const std::shared_ptr<widgets::common::NumberNotificationWidget>& getUserNotificationBadge() const {
        return lblUserNotification;
    }
    const std::shared_ptr<widgets::common::ConnectionQualityButton>& getConnectionQualityButton() const {
        return connectionQualityButton;
    }

    float getPrefWidth() override { return 603; }
    float getPrefHeight() override { return 78; }
    void layout() override;

private:
    void registerListeners();
    void updateBalance();
    std::shared_ptr<doz::graphics::g2d::TextureRegion> getPlayerRankTextureRegion() const;

    std::shared_ptr<doz::scenes::scene2d::ui::ImageButton> btnUser;
    std::shared_ptr<doz::scenes::scene2d::ui::ImageButton> btnSettings;
    std::shared_ptr<widgets::common::NumberNotificationWidget> lblUserNotification;
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgPlayerRank;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblNumberOfCoins;
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgCenterPanel;
    std::shared_ptr<widgets::common::ConnectionQualityButton> connectionQualityButton;
    int32_t playerRank = 0;
    bool online = false;
    bool balanceFrozen = false;
    int64_t frozenBalanceAmount = 0;
    int64_t frozenBalanceValue = 0;
    std::shared_ptr<nubo::core::common::PeriodicTask> updateBalanceTask;

    std::shared_ptr<events::EventListener<events::LanguageChangeEvent>> languageListener;
    std::shared_ptr<events::EventListener<events::UserDataChangeEvent>> userDataListener;
    std::shared_ptr<events::EventListener<events::BalanceChangeEvent>> balanceListener;
    std::shared_ptr<events::EventListener<events::GameDataReceivedEvent>> gameDataListener;
    std::shared_ptr<events::EventListener<events::PlatformConnectionStateChangedEvent>> connectionStateListener;
    std::shared_ptr<events::EventListener<events::FreezeBalanceStateChangedEvent>> freezeBalanceListener;
};

}  // namespace brisora::ui::popups
