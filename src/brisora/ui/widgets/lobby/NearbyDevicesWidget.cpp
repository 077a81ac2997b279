/*
 * Lists nearby peers as rows in a scrollable panel and shows a help text in their place when there
 * are none. The panel forwards its calls to a pane that holds the rows; the pane finds a row by
 * its device's remote address and updates it from the P2P manager's devices and connections.
 * Additions and removals end in itemsChanged(), which asks for a new layout and, through a hook,
 * lets the panel switch between list and help text. build() has to run before rows are added, and
 * dispose() undoes its registration and stops the timer.
 */
#include "brisora/ui/widgets/lobby/NearbyDevicesWidget.h"

#include <algorithm>
#include <string>

#include "brisora/events/LanguageChangeEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/widgets/carousel/detail/LobbyClickListener.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/ScrollPane.h"
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"
#include "doz/utils/Align.h"
#include "nubo/core/common/PeriodicTask.h"
#include "nubo/core/common/PeriodicTaskManager.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/p2p/P2PConnection.h"
#include "nubo/core/p2p/P2PDevice.h"
#include "nubo/core/p2p/P2PManager.h"

namespace brisora::ui::widgets::lobby {

namespace {

using nubo::core::logger::Log;
using NearbyLinkState = NearbyDevicesWidgetItem::ConnectionState;
using NearbyRowAnswer = NearbyDevicesWidgetItem::ChallengeAnswer;

// Compares remote addresses, not pointers, so a new object for a known peer still matches. A null
// on either side matches nothing, which makes updateItems() drop a row without a device.
bool nearbyDeviceListed(const NearbyDevicesWidgetPane::Device& device,
                        const std::vector<NearbyDevicesWidgetPane::Device>& devices) {
    return std::any_of(devices.begin(), devices.end(),
                       [&device](const auto& other) { return other && device && other->hasSameRemoteAddress(*device); });
}

}  // namespace

/// Passes row taps to the pane.
class NearbyDevicesWidgetPane::RowClicks : public NearbyDevicesWidgetItem::ClickListener {
public:
    explicit RowClicks(NearbyDevicesWidgetPane& pane) : pane(pane) {}
    void clicked(NearbyDevicesWidgetItem& row) override { pane.onItemClicked(row); }

private:
    // A plain reference is enough: the pane holds this listener, and disposeItem() takes it off a
    // row before the row is let go.
    NearbyDevicesWidgetPane& pane;
};

NearbyDevicesWidgetPane::NearbyDevicesWidgetPane() = default;

// A manager given to the pane is held weakly; once it is gone, or if there was none, the global
// one is used. The result can be null, so callers check it.
std::shared_ptr<nubo::core::p2p::P2PManager> NearbyDevicesWidgetPane::p2pManager() const {
    if (auto given = givenManager.lock()) return given;
    return global::Zindo::getP2PManager();
}

NearbyDevicesWidgetPane::~NearbyDevicesWidgetPane() { dispose(); }

void NearbyDevicesWidgetPane::build() {
    itemClickListener = std::make_shared<RowClicks>(*this);
    // The lambda captures the pane by raw pointer, so dispose() has to remove the listener before
    // the pane goes.
    languageChangeListener = events::LambdaEventListener<events::LanguageChangeEvent>::create(
        [this](const events::LanguageChangeEvent&) { retranslateUI(); });
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) dispatcher->addListener(languageChangeListener);
}

// Can be called again, as the destructor does after an owner's call: by then there are no rows, no
// task and no listener left to remove.
void NearbyDevicesWidgetPane::dispose() {
    clearItems();
    stopItemStateUpdateTask();
    if (auto* dispatcher = global::Zindo::getEventDispatcher(); dispatcher != nullptr && languageChangeListener) {
        dispatcher->removeListener(languageChangeListener);
    }
    languageChangeListener = nullptr;
}

std::vector<NearbyDevicesWidgetPane::Row> NearbyDevicesWidgetPane::getItemsWithHalfOpenedConnections() const {
    std::vector<Row> rows;
    for (const auto& row : items) {
        if (row->isConnectionHalfOpened()) rows.push_back(row);
    }
    return rows;
}

void NearbyDevicesWidgetPane::setDisabled(bool isDisabled) {
    if (isDisabled == disabled) return;
    // The flag is kept as well as passed on, because addItem() gives it to rows that arrive later.
    disabled = isDisabled;
    for (const auto& row : items) row->setDisabled(isDisabled);
}

void NearbyDevicesWidgetPane::updateDevicesDisplayData() {
    for (const auto& row : items) row->updateDisplayName();
}

// The same object matches at once, any other by remote address. The first match in list order
// wins, and a null device has no row.
NearbyDevicesWidgetPane::Row NearbyDevicesWidgetPane::getItemForDevice(const Device& device) const {
    if (!device) return nullptr;
    for (const auto& row : items) {
        if (row->getDevice() == device || (row->getDevice() && row->getDevice()->hasSameRemoteAddress(*device))) return row;
    }
    return nullptr;
}

// Callers that add several rows pass notify as false and call itemsChanged() once themselves.
void NearbyDevicesWidgetPane::addItem(const Row& row, bool notify) {
    items.push_back(row);
    row->setDisabled(disabled);
    row->addClickListener(itemClickListener);
    row->retranslate();
    addActor(row);
    if (notify) itemsChanged();
}

// Detaches the row from the pane but leaves it in items; taking it out of the list is up to the
// caller.
void NearbyDevicesWidgetPane::disposeItem(const Row& row) {
    row->removeClickListener(itemClickListener);
    removeActor(row.get());
    row->dispose();
}

void NearbyDevicesWidgetPane::removeItemForDevice(const Device& device) {
    // Held by value, so the row outlives its removal from items and can still be disposed.
    const auto row = getItemForDevice(device);
    if (!row) return;
    items.erase(std::find(items.begin(), items.end(), row));
    disposeItem(row);
    itemsChanged();
}

// The list is empty before the first row is disposed, so code reached from a row's disposal sees
// no half-cleared list. No change notice is sent; setItems() sends one after refilling.
void NearbyDevicesWidgetPane::clearItems() {
    const auto rows = std::move(items);
    items.clear();
    for (const auto& row : rows) disposeItem(row);
}

// rows must not be the pane's own list, because clearItems() empties that before the loop reads
// it.
void NearbyDevicesWidgetPane::setItems(const std::vector<Row>& rows) {
    clearItems();
    for (const auto& row : rows) addItem(row, false);
    itemsChanged();
}

// Call it once items is in its final state: the hook at the end lets the panel ask whether the
// list is empty.
void NearbyDevicesWidgetPane::itemsChanged() {
    // Laid out at the next frame's layout, not here: radios that come and go by the hundred
    // between two frames cost one layout of the list, not one each.
    prefSizeStale = true;
    invalidateHierarchy();
    onItemsChanged();
}

float NearbyDevicesWidgetPane::getPrefWidth() {
    calculatePrefSize();
    return prefWidth;
}

float NearbyDevicesWidgetPane::getPrefHeight() {
    calculatePrefSize();
    return prefHeight;
}

// The width is that of the widest row, the height the sum of the rows plus the gaps between them:
// three rows of 80 with a spacing of 10 give 240 + 20 = 260. The result is kept until
// itemsChanged() marks it stale.
void NearbyDevicesWidgetPane::calculatePrefSize() {
    if (!prefSizeStale) return;
    prefSizeStale = false;
    prefWidth = 0;
    prefHeight = 0;
    for (const auto& row : items) {
        prefWidth = std::max(prefWidth, row->getPrefWidth());
        prefHeight += row->getPrefHeight();
    }
    // The check also keeps size() - 1 from wrapping round to a huge unsigned number when the list
    // is empty.
    if (items.size() >= 2) prefHeight += spacing * static_cast<float>(items.size() - 1);
}

void NearbyDevicesWidgetPane::deviceFound(const Device& device) {
    if (!device) return;
    addItem(NearbyDevicesWidgetItem::create(device), true);
}

void NearbyDevicesWidgetPane::deviceLost(const Device& device) { removeItemForDevice(device); }

// A device without a row is ignored here and in the failure case below, so a report about a peer
// that has just left does no harm.
void NearbyDevicesWidgetPane::connectionAboutToBeCreated(const Device& device) {
    if (const auto row = getItemForDevice(device)) row->setConnectionState(NearbyLinkState::CONNECTING);
}

void NearbyDevicesWidgetPane::connectionFailedToBeCreated(const Device& device) {
    if (const auto row = getItemForDevice(device)) row->setConnectionState(NearbyLinkState::DISCONNECTED);
}

// Goes from connection to device to row, and a gap at any step is logged and ends the call. The
// connection's state is read only after the manager has found a device for it.
void NearbyDevicesWidgetPane::connectionStateChanged(const Connection& connection) {
    const auto manager = p2pManager();
    if (!manager) {
        Log::e("No P2PManager");
        return;
    }
    const auto device = manager->findDeviceForConnection(connection);
    if (!device) {
        Log::w("No device found for connection: " + (connection ? connection->toString() : std::string("null")));
        return;
    }
    const auto row = getItemForDevice(device);
    if (!row) {
        Log::w("No item found for device: " + device->toString());
        return;
    }
    switch (connection->getState()) {
        case nubo::core::p2p::P2PConnectionState::CLOSED: row->setConnectionState(NearbyLinkState::DISCONNECTED); break;
        // A link in the DISCONNECTED state still counts as on its way, so the row shows
        // CONNECTING; the row's own DISCONNECTED is kept for a closed link.
        case nubo::core::p2p::P2PConnectionState::DISCONNECTED: row->setConnectionState(NearbyLinkState::CONNECTING); break;
        case nubo::core::p2p::P2PConnectionState::CONNECTED:
            row->setConnectionState(NearbyLinkState::CONNECTED);
            // A fresh link starts with no answer. handleChallengeResponse() accepts an answer only
            // while the row has NONE, so one left from an earlier challenge would block the next.
            row->setChallengeAnswer(NearbyRowAnswer::NONE);
            break;
    }
}

void NearbyDevicesWidgetPane::handleChallengeResponse(const Device& device, const Connection& connection,
                                                      nubo::core::enums::ChallengeAnswer response) {
    const auto row = getItemForDevice(device);
    if (!row) {
        Log::w("No item found for device: " + (device ? device->toString() : std::string("null")));
        return;
    }
    // An answer counts only from the connection to that very device, while its challenge waits:
    // a late answer, or one sent over another peer's link, must not put a phone into the game.
    const auto manager = p2pManager();
    const auto carrier = manager && connection ? manager->findDeviceForConnection(connection) : nullptr;
    // device can't be null here, because getItemForDevice() finds no row for a null device and the
    // call has already returned.
    if (!carrier || !carrier->hasSameRemoteAddress(*device) || row->getConnectionState() != NearbyLinkState::CONNECTED ||
        row->getChallengeAnswer() != NearbyRowAnswer::NONE) {
        Log::w("Challenge answer ignored for device: " + device->toString());
        return;
    }
    // Anything other than Accept counts as declined.
    row->setChallengeAnswer(response == nubo::core::enums::ChallengeAnswer::Accept ? NearbyRowAnswer::ACCEPTED
                                                                                    : NearbyRowAnswer::DECLINED);
}

void NearbyDevicesWidgetPane::setNotWaitingForChallengeAnswer(const Device& device, const Connection& connection) {
    (void)connection;
    // The row is found by device alone; the connection plays no part.
    const auto row = getItemForDevice(device);
    if (!row) {
        Log::w("No item found for device: " + (device ? device->toString() : std::string("null")));
        return;
    }
    row->setNotWaitingForChallengeAnswer();
}

// Merges the manager's devices into the list instead of rebuilding it, so the rows of peers that
// stay keep their objects. With rows for A and B and devices B and C, A's row is disposed, B's is
// kept and C gets a new one at the end.
void NearbyDevicesWidgetPane::updateItems() {
    const auto manager = p2pManager();
    if (!manager) {
        Log::e("No P2P manager");
        // Without a manager nothing can be confirmed as present, so the list is emptied and the
        // panel falls back to its help text.
        setItems({});
        return;
    }
    const auto devices = manager->getDevices();
    bool changed = false;
    std::vector<Row> kept;
    for (const auto& row : items) {
        if (nearbyDeviceListed(row->getDevice(), devices)) {
            kept.push_back(row);
        } else {
            disposeItem(row);
            changed = true;
        }
    }
    // Has to come before the additions, since addItem() appends to items and a later assignment
    // would lose the new rows.
    items = kept;
    std::vector<Device> shown;
    for (const auto& row : items) shown.push_back(row->getDevice());
    for (const auto& device : devices) {
        if (device && !nearbyDeviceListed(device, shown)) {
            addItem(NearbyDevicesWidgetItem::create(device), false);
            changed = true;
        }
    }
    // Runs after the additions, so that new rows also pick up the state of a link that already
    // exists.
    for (const auto& connection : manager->getConnections()) connectionStateChanged(connection);
    for (const auto& row : items) row->updateDisplayName();
    if (changed) itemsChanged();
}

// The connections of all matching rows are gathered first and closed in one call, when the walk
// over items is over.
void NearbyDevicesWidgetPane::closeConnectionsWithNoNeedForChallengeAnswer() {
    const auto manager = p2pManager();
    if (!manager) return;
    std::vector<Connection> connections;
    for (const auto& row : items) {
        if (row->getChallengeAnswer() != NearbyRowAnswer::NOT_NEEDED) continue;
        for (const auto& connection : manager->findConnectionsForDevice(row->getDevice())) connections.push_back(connection);
    }
    manager->closeConnections(connections);
}

void NearbyDevicesWidgetPane::aboutToStartDeviceDiscovery() {
    // Has to come before updateItems(), which sets the answer of every row with a connected link
    // back to NONE; the NOT_NEEDED marks looked for here would be gone by then.
    closeConnectionsWithNoNeedForChallengeAnswer();
    startItemStateUpdateTask();
    // startItemStateUpdateTask() returns without a tick when the task is already running, so the
    // forced tick is made here for that case.
    itemStateUpdateTick(true);
    updateItems();
}

void NearbyDevicesWidgetPane::startDeviceDiscovery() {
    startItemStateUpdateTask();
    if (const auto manager = p2pManager()) manager->start();
}

// Ends the timer and turns the search off; the rows stay in the list and no connection is closed
// here.
void NearbyDevicesWidgetPane::stopDeviceDiscovery() {
    stopItemStateUpdateTask();
    if (const auto manager = p2pManager()) manager->setSearchForDevices(false);
}

// The task pointer doubles as the running flag, so repeated starts never add a second timer. The
// task captures the pane by raw pointer and must be stopped before the pane goes, which dispose()
// does.
void NearbyDevicesWidgetPane::startItemStateUpdateTask() {
    if (itemStateUpdateTask) return;
    itemStateUpdateTick(true);
    itemStateUpdateTask = std::make_shared<nubo::core::common::PeriodicTask>([this] { itemStateUpdateTick(false); }, 0.0f, 1.0f);
    if (auto* tasks = global::Zindo::getPeriodicTaskManager()) tasks->add(itemStateUpdateTask);
}

void NearbyDevicesWidgetPane::stopItemStateUpdateTask() {
    if (itemStateUpdateTask) {
        if (auto* tasks = global::Zindo::getPeriodicTaskManager()) tasks->remove(itemStateUpdateTask);
    }
    itemStateUpdateTask = nullptr;
}

void NearbyDevicesWidgetPane::itemStateUpdateTick(bool force) {
    // Walks a copy, so a tick that leads to rows being added or removed can't invalidate the loop,
    // and each row stays alive until the loop ends.
    const auto rows = items;
    for (const auto& row : rows) row->updateStateTick(force);
}

void NearbyDevicesWidgetPane::retranslateUI() {
    for (const auto& row : items) row->retranslate();
}

// y grows upward, so rows are stacked from the top edge down. In a pane 200 high with rows of 80
// and a spacing of 10, the first row sits at y 120 and the second at y 30.
void NearbyDevicesWidgetPane::layout() {
    WidgetGroup::layout();
    Log::v("Layout");
    float top = getHeight();
    for (const auto& row : items) {
        const float height = row->getPrefHeight();
        row->setBounds(0, top - height, getWidth(), height);
        row->layout();
        top = top - height - spacing;
    }
}

/// The pane of the panel: taps and changes reach the panel.
class NearbyDevicesWidget::Pane : public NearbyDevicesWidgetPane {
public:
    explicit Pane(NearbyDevicesWidget& panel) : panel(panel) {}
    void onItemClicked(NearbyDevicesWidgetItem& row) override { panel.onItemClicked(row); }
    // Reached through itemsChanged(), which is how the panel hears of rows that come and go
    // without watching the list.
    void onItemsChanged() override { panel.updateWidgetVisibility(); }

private:
    NearbyDevicesWidget& panel;
};

NearbyDevicesWidget::NearbyDevicesWidget() = default;

NearbyDevicesWidget::~NearbyDevicesWidget() = default;

std::shared_ptr<NearbyDevicesWidget> NearbyDevicesWidget::create() {
    auto panel = std::make_shared<NearbyDevicesWidget>();
    panel->build();
    return panel;
}

void NearbyDevicesWidget::build() {
    auto patch = std::make_shared<doz::graphics::g2d::NinePatch>(*global::Assets::texSemiTransparentRect, 16, 16, 16, 16);
    imgBackground = doz::scenes::scene2d::ui::Image::create(std::make_shared<doz::scenes::scene2d::utils::NinePatchDrawable>(patch));
    addActor(imgBackground);
    auto pane = std::make_shared<Pane>(*this);
    // Creates the click listener that addItem() attaches to rows, so it runs before the pane can
    // receive any.
    pane->build();
    widgetPane = pane;
    scrollPane = doz::scenes::scene2d::ui::ScrollPane::create(widgetPane);
    scrollPane->setScrollingDisabled(true, false);
    scrollPane->layout();
    addActor(scrollPane);
    using doz::scenes::scene2d::ui::Label;
    lblNoDevices = Label::create("", std::make_shared<Label::LabelStyle>(global::Assets::font32, doz::graphics::Color::WHITE));
    lblNoDevices->setAlignment(doz::utils::Align::center);
    lblNoDevices->setWrap(true);
    // The label is visible only while the list is empty, so the help popup can be opened from that
    // state alone, and only when InputGuard lets input through.
    lblNoDevices->addListener(detail::LobbyClickListener::create([this] {
        if (InputGuard::canAcceptUserInput()) showTroubleshootMessage();
    }));
    addActor(lblNoDevices);
    // Reads the pane and switches the label and the scroll pane, so all three must exist by now.
    updateWidgetVisibility();
    retranslateUI();
    pack();
}

void NearbyDevicesWidget::dispose() { widgetPane->dispose(); }

// Refreshes the rows from what the manager already knows; starting the manager is left to
// startDeviceDiscovery().
void NearbyDevicesWidget::aboutToShow() { widgetPane->aboutToStartDeviceDiscovery(); }
void NearbyDevicesWidget::startDeviceDiscovery() { widgetPane->startDeviceDiscovery(); }
void NearbyDevicesWidget::stopDeviceDiscovery() { widgetPane->stopDeviceDiscovery(); }
void NearbyDevicesWidget::deviceFound(const Device& device) { widgetPane->deviceFound(device); }
void NearbyDevicesWidget::deviceLost(const Device& device) { widgetPane->deviceLost(device); }
void NearbyDevicesWidget::connectionCreated(const Connection& connection) { widgetPane->connectionCreated(connection); }
void NearbyDevicesWidget::connectionAboutToBeCreated(const Device& device) { widgetPane->connectionAboutToBeCreated(device); }
void NearbyDevicesWidget::connectionFailedToBeCreated(const Device& device) { widgetPane->connectionFailedToBeCreated(device); }
void NearbyDevicesWidget::connectionStateChanged(const Connection& connection) { widgetPane->connectionStateChanged(connection); }
void NearbyDevicesWidget::handleChallengeResponse(const Device& device, const Connection& connection,
                                                  nubo::core::enums::ChallengeAnswer response) {
    widgetPane->handleChallengeResponse(device, connection, response);
}
void NearbyDevicesWidget::updateDevicesDisplayData() { widgetPane->updateDevicesDisplayData(); }
// Returns the live list, not a copy. Removing a row while looping over it would invalidate the
// loop, so copy it first for that.
const std::vector<NearbyDevicesWidget::Row>& NearbyDevicesWidget::getNearbyDevicesWidgetItems() const {
    return widgetPane->getItems();
}
void NearbyDevicesWidget::setDisabled(bool disabled) { widgetPane->setDisabled(disabled); }
void NearbyDevicesWidget::setNotWaitingForChallengeAnswer(const Device& device, const Connection& connection) {
    widgetPane->setNotWaitingForChallengeAnswer(device, connection);
}
// Returns its own vector, so the caller may remove rows from the panel while going through it.
std::vector<NearbyDevicesWidget::Row> NearbyDevicesWidget::getItemsWithHalfOpenedConnections() const {
    return widgetPane->getItemsWithHalfOpenedConnections();
}

void NearbyDevicesWidget::retranslateUI() {
    lblNoDevices->setText(global::Zindo::getText("NEARBY_NO_DEVICES_MSG_1") + "\n" +
                          global::Zindo::getText("NEARBY_NO_DEVICES_MSG_2"));
}

std::string NearbyDevicesWidget::troubleshootText() {
    return global::Zindo::getText("NEARBY_TROUBLESHOOT_MSG_1") + "\n\n\n" + global::Zindo::getText("NEARBY_TROUBLESHOOT_MSG_2") +
           "\n\n" + global::Zindo::getFormattedText("NEARBY_TROUBLESHOOT_MSG_3", "Brisora") + "\n\n" +
           global::Zindo::getText("NEARBY_TROUBLESHOOT_MSG_4");
}

void NearbyDevicesWidget::showTroubleshootMessage() { global::Zindo::showMessagePopup(troubleshootText()); }

// Exactly one of the two is visible after each call.
void NearbyDevicesWidget::updateWidgetVisibility() {
    const bool empty = widgetPane->isEmpty();
    lblNoDevices->setVisible(empty);
    scrollPane->setVisible(!empty);
}

// The list is inset by one pixel of the plate picture at the sides and a fifth of one above and
// below, both scaled to the panel. With a 40 by 40 plate and a 400 by 200 panel, sx is 10 and sy
// is 5, so the list gets (10, 1) with a size of 380 by 198, and the text 360 by 140 at (20, 30).
void NearbyDevicesWidget::layout() {
    WidgetGroup::layout();
    Log::v("Layout");
    const float w = getWidth();
    const float h = getHeight();
    // The plate picture's natural size, not the nine-patch's minimum.
    const auto& plate = global::Assets::texSemiTransparentRect;
    // A missing plate counts as size 0, and the scales below then become 1 instead of dividing by
    // zero.
    const float pw = plate ? static_cast<float>(plate->getRegionWidth()) : 0.0f;
    const float ph = plate ? static_cast<float>(plate->getRegionHeight()) : 0.0f;
    const float sx = pw > 0 ? w / pw : 1.0f;
    const float sy = ph > 0 ? h / ph : 1.0f;
    imgBackground->setBounds(0, 0, w, h);
    lblNoDevices->setSize(0.9f * w, 0.7f * h);
    lblNoDevices->setPosition(w / 2 - lblNoDevices->getWidth() / 2, h / 2 - lblNoDevices->getHeight() / 2);
    scrollPane->setBounds(sx, 0.2f * sy, w - 2 * sx, h - 2 * (0.2f * sy));
}

}  // namespace brisora::ui::widgets::lobby
