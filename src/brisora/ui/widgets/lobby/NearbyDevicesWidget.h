#pragma once

#include <memory>
#include <vector>

#include "brisora/ui/widgets/lobby/NearbyDevicesWidgetItem.h"
#include "doz/scenes/scene2d/ui/WidgetGroup.h"
#include "nubo/core/enums/ChallengeAnswer.h"

namespace brisora::events {
class LanguageChangeEvent;
template <typename E>
class EventListener;
}  // namespace brisora::events
namespace doz::scenes::scene2d::ui {
class Image;
class Label;
class ScrollPane;
}  // namespace doz::scenes::scene2d::ui
namespace nubo::core::common {
class PeriodicTask;
}
namespace nubo::core::p2p {
class P2PConnection;
class P2PDevice;
class P2PManager;
}  // namespace nubo::core::p2p

namespace brisora::ui::widgets::lobby {

/// The rows of the nearby list, kept in step with the nearby-play core (Zindo::getP2PManager):
/// rows come and go with the devices, connection events and challenge answers become row states,
/// and a once-a-second tick lets stale answers expire. Rows overlap by one unit. A change of the
/// rows lays them out again at the next frame's layout, once however many devices came and went
/// meanwhile; the preferred size follows the rows at once. Render thread only.
class NearbyDevicesWidgetPane : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    using Device = std::shared_ptr<nubo::core::p2p::P2PDevice>;
    using Connection = std::shared_ptr<nubo::core::p2p::P2PConnection>;
    using Row = std::shared_ptr<NearbyDevicesWidgetItem>;

    NearbyDevicesWidgetPane();
    ~NearbyDevicesWidgetPane() override;
    /// Registers the listeners; run once after construction.
    void build();

    float getPrefWidth() override;
    float getPrefHeight() override;
    void layout() override;

    virtual void dispose();
    virtual bool isEmpty() const { return items.empty(); }
    virtual void aboutToStartDeviceDiscovery();
    virtual void startDeviceDiscovery();
    virtual void stopDeviceDiscovery();
    virtual void deviceFound(const Device& device);
    virtual void deviceLost(const Device& device);
    virtual void connectionCreated(const Connection& connection) { (void)connection; }
    virtual void connectionAboutToBeCreated(const Device& device);
    virtual void connectionFailedToBeCreated(const Device& device);
    virtual void connectionStateChanged(const Connection& connection);
    /// Takes a peer's answer only when the connection that carried it belongs to the device, the
    /// row is connected and a challenge is pending; others are logged and ignored.
    virtual void handleChallengeResponse(const Device& device, const Connection& connection,
                                         nubo::core::enums::ChallengeAnswer response);
    virtual void setNotWaitingForChallengeAnswer(const Device& device, const Connection& connection);
    virtual void updateDevicesDisplayData();
    virtual std::vector<Row> getItemsWithHalfOpenedConnections() const;
    virtual const std::vector<Row>& getItems() const { return items; }
    virtual void setDisabled(bool disabled);
    virtual void onItemClicked(NearbyDevicesWidgetItem& row) { (void)row; }
    virtual void onItemsChanged() {}

    /// Adds and drops rows to match the manager's devices, then applies its connections' states.
    void updateItems();
    /// The nearby-play manager the list follows: the one given here while it lives, else the
    /// facade's (Zindo::getP2PManager).
    void setP2PManager(std::weak_ptr<nubo::core::p2p::P2PManager> manager) { givenManager = std::move(manager); }
    std::shared_ptr<nubo::core::p2p::P2PManager> p2pManager() const;
    bool isTicking() const { return itemStateUpdateTask != nullptr; }

private:
    class RowClicks;

    void startItemStateUpdateTask();
    void stopItemStateUpdateTask();
    void itemStateUpdateTick(bool force);
    void addItem(const Row& row, bool notify);
    void removeItemForDevice(const Device& device);
    void setItems(const std::vector<Row>& rows);
    void itemsChanged();
    void calculatePrefSize();
    void closeConnectionsWithNoNeedForChallengeAnswer();
    void disposeItem(const Row& row);
    void clearItems();
    Row getItemForDevice(const Device& device) const;
    void retranslateUI();

    std::vector<Row> items;
    std::weak_ptr<nubo::core::p2p::P2PManager> givenManager;
    float prefWidth = 0;
    float prefHeight = 0;
    /// Whether the rows changed since the preferred size was reckoned.
    bool prefSizeStale = false;
    float spacing = -1;
    bool disabled = false;
    std::shared_ptr<nubo::core::common::PeriodicTask> itemStateUpdateTask;
    std::shared_ptr<NearbyDevicesWidgetItem::ClickListener> itemClickListener;
    std::shared_ptr<events::EventListener<events::LanguageChangeEvent>> languageChangeListener;
};

/// The nearby view's panel: a plate with the list of nearby phones in a scroll area, or, while
/// there are none, a message that opens a troubleshooting message when tapped. Forwards the
/// nearby-play core's events to its rows. Made with create(); the view derives to receive
/// onItemClicked and calls dispose(). Render thread only.
class NearbyDevicesWidget : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    using Device = NearbyDevicesWidgetPane::Device;
    using Connection = NearbyDevicesWidgetPane::Connection;
    using Row = NearbyDevicesWidgetPane::Row;

    NearbyDevicesWidget();
    ~NearbyDevicesWidget() override;
    static std::shared_ptr<NearbyDevicesWidget> create();
    /// Builds the children; run once after construction.
    void build();

    void layout() override;

    virtual void dispose();
    virtual void aboutToShow();
    virtual void startDeviceDiscovery();
    virtual void stopDeviceDiscovery();
    virtual void deviceFound(const Device& device);
    virtual void deviceLost(const Device& device);
    virtual void connectionCreated(const Connection& connection);
    virtual void connectionAboutToBeCreated(const Device& device);
    virtual void connectionFailedToBeCreated(const Device& device);
    virtual void connectionStateChanged(const Connection& connection);
    virtual void handleChallengeResponse(const Device& device, const Connection& connection,
                                         nubo::core::enums::ChallengeAnswer response);
    virtual void updateDevicesDisplayData();
    virtual const std::vector<Row>& getNearbyDevicesWidgetItems() const;
    virtual void setDisabled(bool disabled);
    virtual void setNotWaitingForChallengeAnswer(const Device& device, const Connection& connection);
    virtual std::vector<Row> getItemsWithHalfOpenedConnections() const;
    virtual void retranslateUI();
    virtual void onItemClicked(NearbyDevicesWidgetItem& row) { (void)row; }

    NearbyDevicesWidgetPane& getPane() const { return *widgetPane; }
    doz::scenes::scene2d::ui::Label& getNoDevicesLabel() const { return *lblNoDevices; }
    doz::scenes::scene2d::ui::ScrollPane& getScrollPane() const { return *scrollPane; }

    /// The troubleshooting message's text.
    static std::string troubleshootText();

private:
    class Pane;

    void updateWidgetVisibility();
    void showTroubleshootMessage();

    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgBackground;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblNoDevices;
    std::shared_ptr<doz::scenes::scene2d::ui::ScrollPane> scrollPane;
    std::shared_ptr<NearbyDevicesWidgetPane> widgetPane;
};

}  // namespace brisora::ui::widgets::lobby
