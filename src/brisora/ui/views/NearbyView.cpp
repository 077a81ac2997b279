/*
 * Runs the lobby where phones near each other find one another, agree on a game and start it.
 * Adapter events come in through ManagerListener, which updates the device list and the buttons
 * and hands new links to setUpConnection; there every link gets a ConnectionListener that passes
 * state changes and messages back to the view. On a connected link both ends send an IdentMessage,
 * the phone that opened the link sends a challenge, the other answers through an Invitation popup,
 * and a ReadyToStartRequest from the accepted host starts the guest's game. Button states are
 * worked out afresh from the rows and links after a change, not kept in step by hand. The
 * listeners hold plain references to the view, so they must leave the manager and the links before
 * the view goes.
 */
#include "brisora/ui/views/NearbyView.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "brisora/Player.h"
#include "brisora/events/LanguageChangeEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/events/ZindoEventListener.h"
#include "brisora/gamesettings/NearbyGameSettings.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/popups/ConfirmationPopup.h"
#include "brisora/ui/widgets/common/GuardedClickListener.h"
#include "brisora/ui/widgets/lobby/NearbyDevicesWidget.h"
#include "brisora/ui/widgets/lobby/NearbyDevicesWidgetItem.h"
#include "brisora/ui/widgets/lobby/VariationSelectorWidget.h"
#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/Animation.h"
#include "doz/graphics/g2d/Batch.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/math/MathUtils.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/Enums.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/common/PeriodicTask.h"
#include "nubo/core/common/PeriodicTaskManager.h"
#include "nubo/core/common/Utility.h"
#include "nubo/core/enums/ChallengeAnswer.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/p2p/P2PConnection.h"
#include "nubo/core/p2p/P2PContext.h"
#include "nubo/core/p2p/P2PDevice.h"
#include "nubo/core/p2p/P2PLogText.h"
#include "nubo/core/p2p/P2PMessages.h"
#include "nubo/zindo/common/GameConfig.h"
#include "nubo/zindo/common/GameData.h"

namespace brisora::ui::views {

using nubo::core::logger::Log;
using nubo::core::p2p::P2PAdapter;
using nubo::core::p2p::P2PConnection;
using nubo::core::p2p::P2PMessageType;
using widgets::lobby::NearbyDevicesWidgetItem;

namespace {

using NearbyRowState = NearbyDevicesWidgetItem::ConnectionState;
using NearbyRowAnswer = NearbyDevicesWidgetItem::ChallengeAnswer;

// Builds a style from one picture, tinted for hover, press and disabled. With no picture the style
// stays empty, so the button can still be made and laid out.
std::shared_ptr<doz::scenes::scene2d::ui::ImageButton::ImageButtonStyle> nearbyStatusButtonStyle(
    const std::shared_ptr<doz::graphics::g2d::TextureRegion>& background) {
    auto style = std::make_shared<doz::scenes::scene2d::ui::ImageButton::ImageButtonStyle>();
    if (background == nullptr) return style;
    auto drawable = std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(background);
    style->up = drawable;
    style->over = drawable->tint(Utility::TINT_COLOR_OVER);
    style->down = drawable->tint(Utility::TINT_COLOR_DOWN);
    style->disabled = drawable->tint(Utility::TINT_COLOR_DISABLED);
    return style;
}

// The icons are separate actors lying over their buttons. Touch is switched off on them so that a
// tap on the icon reaches the button beneath; a missing region gives an empty image, so callers
// need no null check.
std::shared_ptr<doz::scenes::scene2d::ui::Image> nearbyIcon(const std::shared_ptr<doz::graphics::g2d::TextureRegion>& region) {
    auto image = region != nullptr
                     ? doz::scenes::scene2d::ui::Image::create(std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(region))
                     : doz::scenes::scene2d::ui::Image::create();
    image->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    return image;
}

std::string nearbyConnectionText(const NearbyView::ConnectionPtr& connection) {
    return connection != nullptr ? connection->toString() : std::string("null");
}

// Names the four message types the lobby acts on; the rest are dropped after their device names
// have been read. A new message type is ignored until it is added here as well as in the switch of
// handleMessageReceived.
bool nearbyIsLobbyIgnored(P2PMessageType type) {
    switch (type) {
        case P2PMessageType::IdentMessage:
        case P2PMessageType::ChallengeRequest:
        case P2PMessageType::ChallengeResponse:
        case P2PMessageType::ReadyToStartRequest: return false;
        default: return true;
    }
}

}  // namespace

/// The lobby's ear on the manager; it outlives no view (the view removes it).
class NearbyView::ManagerListener : public nubo::core::p2p::P2PManager::Listener {
public:
    // Holds a plain reference, so the listener must be removed from the manager before the view is
    // destroyed. dispose() and the destructor both see to that.
    explicit ManagerListener(NearbyView& view) : view(view) {}

    // This and the next three callbacks log one adapter's news, then have the status buttons
    // recomputed from the whole set of adapters. One adapter stopping its search therefore does
    // not switch the button off while another is still searching.
    void stateChanged(P2PAdapter& adapter) override {
        Log::d(prefix(adapter) + ". State: " + std::string(doz::utils::enumName(adapter.getState())));
        view.updateStatusButtonsState();
    }
    void searchingForDevicesChanged(P2PAdapter& adapter) override {
        Log::d(prefix(adapter) + ". State: " + flag(adapter.isSearchingForDevices()));
        view.updateStatusButtonsState();
    }
    void acceptingConnectionsChanged(P2PAdapter& adapter) override {
        Log::d(prefix(adapter) + ". State: " + flag(adapter.isAcceptingConnections()));
        view.updateStatusButtonsState();
    }
    void visibleToOtherDevicesChanged(P2PAdapter& adapter) override {
        Log::d(prefix(adapter) + ". State: " + flag(adapter.isVisibleToOtherDevices()));
        view.updateStatusButtonsState();
    }
    // The list is told first, because updateButtonsState counts the list's rows. The other device
    // callbacks keep the same order.
    void deviceFound(P2PAdapter& adapter, const DevicePtr& device) override {
        Log::d(prefix(adapter) + ". Device: " + deviceText(device));
        view.nearbyDevicesWidget->deviceFound(device);
        view.updateButtonsState();
    }
    void deviceLost(P2PAdapter& adapter, const DevicePtr& device) override {
        Log::d(prefix(adapter) + ". Device: " + deviceText(device));
        view.nearbyDevicesWidget->deviceLost(device);
        view.updateButtonsState();
    }
    // A link opened by the other phone. The search is stopped once a link exists, and
    // setUpConnection takes over from there; the buttons follow when the link's state is handled.
    void connectionAccepted(P2PAdapter& adapter, const ConnectionPtr& connection) override {
        Log::d(prefix(adapter) + ". Connection: " + nearbyConnectionText(connection) + ". State: " + stateText(connection));
        if (auto manager = view.getP2PManager()) manager->setSearchForDevices(false);
        view.setUpConnection(connection);
    }
    // A link this phone opened. The list must hear of it before setUpConnection, which on an
    // already connected link reports the state to the list at once.
    void connectionCreated(P2PAdapter& adapter, const ConnectionPtr& connection) override {
        Log::d(prefix(adapter) + ". Connection: " + nearbyConnectionText(connection) + ". State: " + stateText(connection));
        if (auto manager = view.getP2PManager()) manager->setSearchForDevices(false);
        view.nearbyDevicesWidget->connectionCreated(connection);
        view.updateButtonsState();
        view.setUpConnection(connection);
    }
    void connectionAboutToBeCreated(P2PAdapter& adapter, const DevicePtr& device) override {
        Log::d(prefix(adapter) + ". Device: " + deviceText(device));
        view.nearbyDevicesWidget->connectionAboutToBeCreated(device);
        view.updateButtonsState();
    }
    void connectionFailedToBeCreated(P2PAdapter& adapter, const DevicePtr& device) override {
        Log::d(prefix(adapter) + ". Device: " + deviceText(device));
        view.nearbyDevicesWidget->connectionFailedToBeCreated(device);
        view.updateButtonsState();
    }

private:
    static std::string prefix(P2PAdapter& adapter) { return "Adapter: " + adapter.getName(); }
    static std::string flag(bool on) { return on ? "true" : "false"; }
    static std::string deviceText(const DevicePtr& device) { return device != nullptr ? device->toString() : std::string("null"); }
    static std::string stateText(const ConnectionPtr& connection) {
        return connection != nullptr ? std::string(doz::utils::enumName(connection->getState())) : std::string("null");
    }

    NearbyView& view;
};

/// The lobby's ear on one link; removed from the link when the view goes.
class NearbyView::ConnectionListener : public P2PConnection::Listener {
public:
    // The link is held weakly, so the view's listener map does not keep a finished link alive. An
    // expired pointer is also how setUpConnection recognises entries to throw away.
    ConnectionListener(NearbyView& view, std::weak_ptr<P2PConnection> connection) : connection(std::move(connection)), view(view) {}

    void stateChanged() override {
        // The locked pointer keeps the link alive for the whole call, even if the handler closes
        // it and others let go of it.
        if (auto link = connection.lock()) view.handleStateChanged(link);
    }
    void messageSent(const std::shared_ptr<nubo::core::p2p::P2PMessage>& message) override {
        Log::i("Message: " + message->toString() + ". Connection: " + nearbyConnectionText(connection.lock()));
    }
    void messageReceived(const std::shared_ptr<nubo::core::p2p::P2PMessage>& message) override {
        if (auto link = connection.lock()) view.handleMessageReceived(link, message);
    }

    std::weak_ptr<P2PConnection> connection;

private:
    NearbyView& view;
};

/// The question a challenged phone answers; it keeps the link, the device and the challenge.
class NearbyView::Invitation : public popups::ConfirmationPopup {
public:
    // The view is held weakly because the popup may still be open after the view is gone. The link
    // is held strongly, so the answer still has a link to check and to send on.
    Invitation(const std::string& message, std::weak_ptr<NearbyView> view, ConnectionPtr connection, DevicePtr device,
               std::shared_ptr<nubo::core::p2p::ChallengeRequest> request)
        : ConfirmationPopup(message),
          view(std::move(view)),
          connection(std::move(connection)),
          device(std::move(device)),
          request(std::move(request)) {}

    void onAccept() override { answer(true); }
    // Nothing is sent from here; the decline goes out in onCancel.
    void onCancelFromButton() override {}
    void onCancel() override { answer(false); }
    // Clears the view's open invitation so that canAcceptChallenge can let the next challenger in.
    // The comparison with this popup keeps a late close from wiping a newer invitation.
    void onClose() override {
        ConfirmationPopup::onClose();
        if (auto lobby = view.lock(); lobby != nullptr && lobby->invitation.get() == this) lobby->invitation = nullptr;
    }

    std::weak_ptr<NearbyView> view;
    ConnectionPtr connection;
    DevicePtr device;
    std::shared_ptr<nubo::core::p2p::ChallengeRequest> request;

private:
    // A closed popup gives no further answer, so a second tap sends nothing. If the view is
    // already gone the popup just closes and no response is sent.
    void answer(bool accept) {
        if (isClosed()) return;
        if (auto lobby = view.lock()) {
            lobby->answerInvitation(*this, accept);
        } else {
            close();
        }
    }
};

/// The device list whose taps reach the lobby.
class NearbyView::DeviceList : public widgets::lobby::NearbyDevicesWidget {
public:
    explicit DeviceList(NearbyView& view) : view(view) {}
    void onItemClicked(NearbyDevicesWidgetItem& row) override { view.handleItemClicked(&row); }

private:
    NearbyView& view;
};

NearbyView::NearbyView() = default;

// Repeats the removals of dispose() for a view destroyed without it. After dispose() the map is
// empty and managerListener is null, so nothing is removed twice.
NearbyView::~NearbyView() {
    removeConnectionListeners();
    if (auto manager = getP2PManager(); manager != nullptr && managerListener != nullptr) manager->removeListener(managerListener.get());
}

// Must run once the view is owned by a shared_ptr: weak_from_this() yields an empty pointer inside
// the constructor, and the callbacks made here would then do nothing.
void NearbyView::initialize() {
    variationSelector = widgets::lobby::VariationSelectorWidget::create();
    addActor(variationSelector);
    auto list = std::make_shared<DeviceList>(*this);
    list->build();
    nearbyDevicesWidget = list;
    addActor(nearbyDevicesWidget);
    createButtons();
    createViewBackButton();
    createViewTitle();
    // The view owns the buttons and the buttons own their click handlers, so a strong pointer in a
    // handler would form a cycle and the view would never be freed. The weak pointer is locked on
    // each click.
    std::weak_ptr<Actor> weakView = weak_from_this();
    auto withView = [weakView](void (NearbyView::*member)()) {
        return [weakView, member] {
            if (auto view = std::static_pointer_cast<NearbyView>(weakView.lock())) ((*view).*member)();
        };
    };
    widgets::common::GuardedClickListener::on(btnStartGame, withView(&NearbyView::onStartGameClicked));
    widgets::common::GuardedClickListener::on(btnScanForDevices, withView(&NearbyView::onScanClicked));
    widgets::common::GuardedClickListener::on(btnToggleVisibility, withView(&NearbyView::onVisibilityClicked));
    languageChangeListener = events::LambdaEventListener<events::LanguageChangeEvent>::create([weakView](const events::LanguageChangeEvent&) {
        if (auto view = std::static_pointer_cast<NearbyView>(weakView.lock())) view->retranslateUI();
    });
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) dispatcher->addListener(languageChangeListener);
    // Before initializeP2PManager has supplied a manager, this leaves the scan and visibility
    // buttons disabled.
    updateStatusButtonsState();
    // Needs the title, the start button and the list to exist, so it comes after they have been
    // created.
    retranslateUI();
    pack();
}

void NearbyView::createButtons() {
    using doz::scenes::scene2d::ui::ImageButton;
    btnStyleVisibilityEnabled = nearbyStatusButtonStyle(global::Assets::texButtonBackgroundGreen);
    btnStyleVisibilityDisabled = nearbyStatusButtonStyle(global::Assets::texButtonBackgroundTransparent);
    btnStyleScanningEnabled = nearbyStatusButtonStyle(global::Assets::texButtonBackgroundGreen);
    btnStyleScanningDisabled = nearbyStatusButtonStyle(global::Assets::texButtonBackgroundTransparent);
    // Each button is added before its icon, since actors added later are drawn on top.
    btnToggleVisibility = ImageButton::create(btnStyleVisibilityDisabled);
    addActor(btnToggleVisibility);
    imgToggleVisibility = nearbyIcon(global::Assets::texIconVisibleOn);
    addActor(imgToggleVisibility);
    btnScanForDevices = ImageButton::create(btnStyleScanningDisabled);
    addActor(btnScanForDevices);
    // The refresh frames serve twice: the first is the still icon, the full list is the animation
    // draw() plays during a search. With no frames the icon is blank and aniScanForDevices stays
    // null, which draw() checks.
    const auto& refresh = global::Assets::texIconRefresh;
    imgScanForDevices = nearbyIcon(refresh.empty() ? nullptr : refresh.front());
    addActor(imgScanForDevices);
    if (!refresh.empty()) {
        aniScanForDevices = std::make_unique<doz::graphics::g2d::Animation<Region>>(SCAN_FRAME_DURATION, refresh);
        aniScanForDevices->setPlayMode(doz::graphics::g2d::AnimationPlayMode::LOOP);
    }
    if (global::Assets::texButtonStartGameRed != nullptr) {
        btnStartGame = Utility::createBigButton(global::Zindo::getText("START_GAME"), *global::Assets::texButtonStartGameRed);
    } else {
        btnStartGame = Utility::createBigButton(global::Zindo::getText("START_GAME"), std::shared_ptr<doz::graphics::g2d::TextureRegion>());
    }
    addActor(btnStartGame);
}

// Expects initialize() to have run, as it uses the list and the selector without a check.
// Listeners leave the links and the manager first, so no event reaches the widgets while they are
// being disposed.
void NearbyView::dispose() {
    removeConnectionListeners();
    if (auto manager = getP2PManager(); manager != nullptr && managerListener != nullptr) manager->removeListener(managerListener.get());
    // Destroyed only after its removal above, since the manager was given a raw pointer to it. The
    // null also tells the destructor that there is nothing left to remove.
    managerListener = nullptr;
    nearbyDevicesWidget->dispose();
    variationSelector->dispose();
    if (auto* dispatcher = global::Zindo::getEventDispatcher(); dispatcher != nullptr && languageChangeListener != nullptr) {
        dispatcher->removeListener(languageChangeListener);
    }
    languageChangeListener = nullptr;
}

void NearbyView::initializeP2PManager() {
    const auto manager = global::Zindo::getP2PManager();
    if (manager == nullptr) {
        Log::i("No P2P Manager!");
        return;
    }
    initializeP2PManager(manager);
}

// Can be called again, with the same or another manager. The listener leaves the previous manager
// before it joins the new one, so it is registered once and no event is handled twice; a null
// manager changes nothing.
void NearbyView::initializeP2PManager(const std::shared_ptr<nubo::core::p2p::P2PManager>& manager) {
    if (manager == nullptr) return;
    if (auto previous = getP2PManager(); previous != nullptr && managerListener != nullptr) previous->removeListener(managerListener.get());
    if (managerListener == nullptr) managerListener = std::make_unique<ManagerListener>(*this);
    p2pManager = manager;
    // The list's pane gets the manager before the view starts listening, so events that arrive
    // from then on meet a list that already has it.
    nearbyDevicesWidget->getPane().setP2PManager(manager);
    manager->addListener(managerListener.get());
    updateStatusButtonsState();
}

std::string NearbyView::localDeviceId() const {
    // The nearby layer's own id of this phone: the settings' device id, unless another copy of the
    // game on this machine holds it and this run plays under an id of its own.
    if (const auto manager = getP2PManager(); manager != nullptr && manager->getContext() && manager->getContext()->deviceId) {
        return manager->getContext()->deviceId();
    }
    return gamesettings::Settings::deviceID;
}

// ---- Settings and button rules

void NearbyView::setDisabled(bool isDisabled) {
    // The flag outlasts this call: while it is set, updateButtonsState keeps the controls disabled
    // whatever the links do.
    disabled = isDisabled;
    updateButtonsState();
}

// Stores the chosen variation when the view hides, creating the settings object on first use.
// loadSettings reads it back when the view is next shown.
void NearbyView::updateSettings() {
    if (gamesettings::Settings::nearby == nullptr) gamesettings::Settings::nearby = std::make_shared<gamesettings::Settings::NearbySettings>();
    gamesettings::Settings::nearby->variation = variationSelector->getSelectedVariation();
}

void NearbyView::loadSettings() {
    if (gamesettings::Settings::nearby != nullptr) variationSelector->setSelectedVariation(gamesettings::Settings::nearby->variation);
    updateButtonsState();
}

// Looks up the game config of the selected variation; the first match wins. Without game data or a
// match, config stays null, and both startGame methods refuse to go on.
std::shared_ptr<gamesettings::NearbyGameSettings> NearbyView::getGameSettings() {
    auto settings = std::make_shared<gamesettings::NearbyGameSettings>();
    const auto data = global::Zindo::getEmbeddedGameData();
    if (data == nullptr || !data->gameConfigs.has_value()) return settings;
    const auto wanted = variationSelector->getSelectedVariation();
    for (const auto& config : *data->gameConfigs) {
        if (config.variation == wanted) {
            // The aliasing constructor makes a pointer to the config that shares ownership of the
            // whole game data. Nothing is copied, and the data stays alive as long as the settings
            // do.
            settings->config = std::shared_ptr<const nubo::zindo::common::GameConfig>(data, &config);
            break;
        }
    }
    return settings;
}

void NearbyView::retranslateUI() {
    setViewTitleText(global::Zindo::getText("NEARBY_PLAYERS"));
    btnStartGame->setText(global::Zindo::getText("START_GAME"));
    nearbyDevicesWidget->retranslateUI();
    // The start label's font scale is fitted in layout(), so a text of another length needs a new
    // layout.
    invalidate();
}

// Counts what the button rules need. A row is ready when its challenge is accepted and its link
// connected, and pending when it has no answer yet and is connecting or connected. For a host with
// one accepted guest and one still deciding this gives ready 1, pending 1, outgoing 2, incoming 0.
// It is not a plain read: with links in both directions it closes them, so calling it from
// updateButtonsState or canAcceptChallenge can end connections.
NearbyView::ConnectionsInfo NearbyView::getConnectionsInfo() {
    ConnectionsInfo info;
    const auto manager = getP2PManager();
    if (manager == nullptr) return info;
    const auto rows = nearbyDevicesWidget->getNearbyDevicesWidgetItems();
    for (const auto& row : rows) {
        const auto answer = row->getChallengeAnswer();
        const auto state = row->getConnectionState();
        if (answer == NearbyRowAnswer::ACCEPTED && state == NearbyRowState::CONNECTED) ++info.ready;
        if (answer == NearbyRowAnswer::NONE && (state == NearbyRowState::CONNECTING || state == NearbyRowState::CONNECTED)) ++info.pending;
        for (const auto& connection : manager->findConnectionsForDevice(row->getDevice())) {
            // Closed links may still be known to the manager, so they are left out of the counts.
            if (connection->getState() == P2PConnection::State::CLOSED) continue;
            if (connection->isIncoming()) {
                ++info.incoming;
            } else {
                ++info.outgoing;
            }
        }
    }
    // A phone is either host, with outgoing links, or guest, with incoming ones. When both kinds
    // are open the roles are unclear, so the links of all rows are closed and zero counts
    // returned.
    if (info.incoming > 0 && info.outgoing > 0) {
        Log::e("Incoming: " + std::to_string(info.incoming) + ". Outgoing: " + std::to_string(info.outgoing));
        // The links are gathered before any is closed, so closing does not disturb the lists being
        // walked.
        std::vector<ConnectionPtr> all;
        for (const auto& row : rows) {
            for (const auto& connection : manager->findConnectionsForDevice(row->getDevice())) all.push_back(connection);
        }
        manager->closeConnections(all);
        return ConnectionsInfo{};
    }
    return info;
}

// Derives the three controls from the current counts. It should run after every change of rows,
// answers or link states; the handlers below call it for that reason.
void NearbyView::updateButtonsState() {
    if (disabled) {
        btnStartGame->setDisabled(true);
        variationSelector->setDisabled(true);
        nearbyDevicesWidget->setDisabled(true);
        return;
    }
    const ConnectionsInfo info = getConnectionsInfo();
    // Only a host may start: at least one accepted guest, nobody undecided, no incoming link. One
    // accepted guest gives ready 1, pending 0, incoming 0, outgoing 1 and enables the button. A
    // guest has incoming 1 and outgoing 0, so its button stays disabled, which
    // handleReadyToStartRequest relies on.
    btnStartGame->setDisabled(!(info.ready >= 1 && info.pending == 0 && info.incoming == 0 && info.outgoing >= 1));
    const bool acceptedGuest = info.ready >= 1 && info.incoming >= 1 && info.outgoing == 0;
    // The list is locked while an answer is awaited, so guests are invited one at a time. It is
    // also locked at three ready guests, which with this phone makes four players, and on a guest
    // that has accepted its host.
    nearbyDevicesWidget->setDisabled(info.pending >= 1 || info.ready > 2 || acceptedGuest);
    // The challenge carried the variation, so it may no longer change once someone has accepted
    // it.
    variationSelector->setDisabled(info.ready >= 1);
}

// Recomputes both flags from the adapters: one adapter searching or visible is enough.
// onScanClicked and draw() use scanningForDevices as it was last set here.
void NearbyView::updateStatusButtonsState() {
    const auto manager = getP2PManager();
    if (manager == nullptr) {
        Log::w("No P2P Manager");
        btnToggleVisibility->setDisabled(true);
        btnScanForDevices->setDisabled(true);
        imgScanForDevices->setVisible(true);
        return;
    }
    const auto& adapters = manager->getAdapters();
    scanningForDevices = std::any_of(adapters.begin(), adapters.end(), [](const auto& a) { return a->isSearchingForDevices(); });
    visibleToOtherDevices = std::any_of(adapters.begin(), adapters.end(), [](const auto& a) { return a->isVisibleToOtherDevices(); });
    const auto& scanStyle = scanningForDevices ? btnStyleScanningEnabled : btnStyleScanningDisabled;
    // Styles are compared by pointer and set only on a real change, since adapter events can call
    // this often.
    if (btnScanForDevices->getStyle() != scanStyle) btnScanForDevices->setStyle(scanStyle);
    const auto& visibilityStyle = visibleToOtherDevices ? btnStyleVisibilityEnabled : btnStyleVisibilityDisabled;
    if (btnToggleVisibility->getStyle() != visibilityStyle) btnToggleVisibility->setStyle(visibilityStyle);
    btnScanForDevices->setDisabled(false);
    // Visibility can be switched on here but not off, so the button is disabled for as long as the
    // phone is visible.
    btnToggleVisibility->setDisabled(visibleToOtherDevices);
    // The still icon makes way for the animated one, which draw() paints in the same place.
    imgScanForDevices->setVisible(!scanningForDevices);
}

// ---- Buttons

void NearbyView::onStartGameClicked() {
    Log::i("Start Game");
    global::Zindo::playSoundButtonClicked();
    // Blocks a second tap while the game is being started. The next updateButtonsState works out
    // the state anew.
    btnStartGame->setDisabled(true);
    startGame();
}

void NearbyView::onScanClicked() {
    Log::i("Scan for Devices");
    global::Zindo::playSoundButtonClicked();
    const auto manager = getP2PManager();
    if (manager == nullptr) {
        Log::e("No P2P manager");
        return;
    }
    // Asks for the opposite of the last known state. The button changes its look when the adapters
    // report back through ManagerListener, not here.
    manager->setSearchForDevices(!scanningForDevices);
}

void NearbyView::onVisibilityClicked() {
    Log::i("Toggle Visibility");
    global::Zindo::playSoundButtonClicked();
    const auto manager = getP2PManager();
    if (manager == nullptr) {
        Log::e("No P2P manager");
        return;
    }
    manager->setVisibleToOtherDevices();
}

// Only asks the device to connect. The outcome comes later as manager events, and
// connectionCreated then leads through setUpConnection to the ident and the challenge. Rows
// without a device or an address are logged and skipped.
void NearbyView::handleItemClicked(NearbyDevicesWidgetItem* item) {
    if (item == nullptr) {
        Log::e("No item");
        return;
    }
    const auto& device = item->getDevice();
    if (device == nullptr) {
        Log::e("No device");
        return;
    }
    if (device->getAddress().empty()) {
        Log::e("No address");
        return;
    }
    device->connect();
}

// ---- Lifecycle and drawing

void NearbyView::aboutToShow() {
    // Must come first: as long as the view is disabled, updateButtonsState returns before it looks
    // at the links.
    setDisabled(false);
    loadSettings();
    updateButtonsState();
    nearbyDevicesWidget->aboutToShow();
}

void NearbyView::shown() { nearbyDevicesWidget->startDeviceDiscovery(); }

// The counterpart of aboutToShow and shown: locks the controls, stores the variation, closes the
// links of rows the list reports as half open, and stops discovery. Links of other rows are left
// alone, so a game about to start keeps its connections.
void NearbyView::aboutToHide() {
    setDisabled(true);
    updateSettings();
    if (const auto manager = getP2PManager()) {
        manager->restartListeners();
        std::vector<ConnectionPtr> halfOpen;
        for (const auto& row : nearbyDevicesWidget->getItemsWithHalfOpenedConnections()) {
            for (const auto& connection : manager->findConnectionsForDevice(row->getDevice())) halfOpen.push_back(connection);
        }
        manager->closeConnections(halfOpen);
    }
    nearbyDevicesWidget->stopDeviceDiscovery();
}

// Paints the running search icon over the finished view. The batch call does not go through the
// icon actor, so position and scale are applied by hand: with the view at x 10, scale 2 and the
// icon at x 30, the frame lands at 10 + 30 * 2 = 70.
void NearbyView::draw(doz::graphics::g2d::Batch& batch, float parentAlpha) {
    ZindoView::draw(batch, parentAlpha);
    if (!scanningForDevices || aniScanForDevices == nullptr) return;
    // The time advances only during a search, so the next search goes on from the frame where the
    // last one stopped.
    if (doz::Doz::graphics != nullptr) stateTime += doz::Doz::graphics->getDeltaTime();
    const auto& frame = aniScanForDevices->getKeyFrame(stateTime);
    if (frame == nullptr) return;
    const auto& icon = *imgScanForDevices;
    batch.draw(*frame, getX() + icon.getX() * getScaleX(), getY() + icon.getY() * getScaleY(), icon.getWidth() * getScaleX(),
               icon.getHeight() * getScaleY());
}

// Places the selector under the title and the button row at the bottom, then gives the list the
// space between. The list therefore has to come last, as it reads the bounds of both.
void NearbyView::layout() {
    ZindoView::layout();
    Log::v("Layout");
    const float width = getWidth();
    const float height = getHeight();
    const float sx = width / getPrefWidth();
    const float sy = height / getPrefHeight();

    const float selectorWidth = 0.92f * std::min(getPrefWidth(), width);
    const float selectorHeight = Utility::scaledHeight(*variationSelector, selectorWidth);
    variationSelector->setBounds(0.5f * width - 0.5f * selectorWidth, getViewTitleY() - selectorHeight - 8 * sy, selectorWidth,
                                 selectorHeight);

    // The height of the start button is also the side of the two square buttons beside it, so the
    // row has one height.
    const float h = 0.56f * btnStartGame->getPrefHeight() * sy;
    btnStartGame->setSize(0.56f * btnStartGame->getPrefWidth() * sx, h);
    btnStartGame->setY(50 * sy);
    Utility::setTextOffsetsY(btnStartGame->getStyle().get(), 4 * sy, 3 * sy);
    // The picture has its play sign on the left quarter: the text is centred on the rest.
    const float playSign = 0.24f * btnStartGame->getWidth();
    // For a button 400 wide the sign takes 96. A shift of 48 moves the text's middle from 200 to
    // 248, halfway between 96 and 400.
    Utility::setTextOffsetsX(btnStartGame->getStyle().get(), 0.5f * playSign, 0.5f * playSign);
    Utility::setImageButtonSize(*btnToggleVisibility, h, h);
    Utility::setImageButtonSize(*btnScanForDevices, h, h);
    // Centres the three buttons as one row. With a view 800 wide, a start button of 400 and h of
    // 100, the row is 600 wide: visibility starts at 100, scan at 200, start at 300, and the row
    // ends at 700.
    btnToggleVisibility->setPosition(0.5f * (width - (btnStartGame->getWidth() + 2 * h)), btnStartGame->getY());
    btnScanForDevices->setPosition(btnToggleVisibility->getRight(), btnStartGame->getY());
    btnStartGame->setX(btnScanForDevices->getRight());
    Utility::adjustFontScale(btnStartGame, 0.85f * (btnStartGame->getWidth() - playSign));

    for (auto [icon, button] : {std::pair{imgToggleVisibility.get(), btnToggleVisibility.get()},
                                std::pair{imgScanForDevices.get(), btnScanForDevices.get()}}) {
        // The icon covers 0.6 of the button, with 0.2 free at either side. Below it 0.24 is free
        // and above it 0.16, so it sits slightly above the middle.
        icon->setBounds(button->getX() + 0.2f * h, btnStartGame->getY() + 0.24f * h, 0.6f * h, 0.6f * h);
    }

    // On a very low view the selector can reach down to the buttons; the lower bound of zero keeps
    // the list from getting a negative height.
    const float gap = std::max(0.0f, variationSelector->getY() - btnStartGame->getTop());
    // The list takes nine tenths of the gap and is centred in it: a gap of 500 gives a height of
    // 450 with 25 free above and below.
    const float listHeight = 0.9f * gap;
    const float listWidth = 0.92f * width;
    nearbyDevicesWidget->setBounds(0.5f * (width - listWidth), btnStartGame->getTop() + 0.5f * (gap - listHeight), listWidth,
                                   listHeight);
}

// ---- Starting a game

std::string NearbyView::newGameSessionId() {
    const auto helper = global::Zindo::getPlatformHelper();
    std::string uuid = helper != nullptr ? helper->generateUUID() : std::string();
    uuid.erase(std::remove(uuid.begin(), uuid.end(), '-'), uuid.end());
    // A short or missing id is padded so the session id keeps its form.
    uuid.resize(28, '0');
    return uuid + "0000";
}

// The host's start, from the start button. It takes the accepted and connected guests, shuffles
// the order and passes the players to onStartGame. Without a config for the selected variation
// nothing is started.
void NearbyView::startGame() {
    auto settings = getGameSettings();
    if (settings->config == nullptr) {
        Log::e("No game config in NearbyGameSettings");
        return;
    }
    settings->gsid = newGameSessionId();
    auto players = getPlayerList(true);
    // A shuffle from the back: each place swaps with a randomly picked one. Whole players are
    // swapped, so ids travel with them and the local player keeps id 1 wherever it ends up.
    for (int32_t i = static_cast<int32_t>(players.size()) - 1; i > 0; --i) {
        std::swap(players[static_cast<size_t>(i)], players[static_cast<size_t>(doz::math::MathUtils::random(i))]);
    }
    onStartGame(settings, players);
    if (const auto helper = global::Zindo::getPlatformHelper()) helper->logEvent("start_game_nearby");
}

// The guest's start. Session id, player order and player ids all come from the host's request, so
// that both phones agree on them. The request must have been checked by handleReadyToStartRequest
// first, as players is read here without a test.
void NearbyView::startGame(const nubo::core::p2p::ReadyToStartRequest& request, const ConnectionPtr& connection) {
    auto settings = getGameSettings();
    if (settings->config == nullptr) {
        Log::e("No game config in NearbyGameSettings");
        return;
    }
    settings->gsid = request.gsid;
    // Rows that are not ready are included, because the host's list decides who plays, not this
    // phone's rows.
    auto candidates = getPlayerList(false);
    PlayerList assigned;
    const auto& entries = *request.players;
    for (const auto& entry : entries) {
        auto player = getPlayerForPlayerInfo(entry.node ? &*entry.node : nullptr, entry.id, candidates);
        if (player == nullptr) continue;
        Log::d("RECV ReadyToStartRequest:Player: " + std::to_string(player->id) + ". UDID: " + player->udid);
        assigned.push_back(player);
        // A matched player leaves the candidates, so two entries cannot get the same player. For a
        // player newly made from the entry there is nothing to remove.
        candidates.erase(std::remove(candidates.begin(), candidates.end(), player), candidates.end());
    }
    // Entries without a usable player were skipped above, so a smaller count means someone is
    // missing. The game is not started with part of the table.
    if (assigned.size() != entries.size()) {
        Log::e("Unassigned players: " + std::to_string(entries.size() - assigned.size()));
        return;
    }
    if (assigned.size() <= 1) {
        Log::e("No enough players: " + std::to_string(assigned.size()));
        return;
    }
    (void)connection;
    onStartGame(settings, assigned);
}

// Lists this phone first, with id 1, then one player per row with ids from 2 upwards. With
// readyOnly, rows that are not accepted and connected, or have no link or no device id, are left
// out; otherwise they stay, possibly with an empty udid.
NearbyView::PlayerList NearbyView::getPlayerList(bool readyOnly) {
    PlayerList players;
    const auto manager = getP2PManager();
    if (manager == nullptr) {
        Log::e("No P2P manager");
        return players;
    }
    auto local = std::make_shared<Player>();
    local->id = 1;
    local->udid = localDeviceId();
    local->type = enums::PlayerType::LocalHuman;
    local->rank = 0;
    local->name = "Local Player";
    // The first adapter that has a name supplies the local player's name; the default set above
    // stays if none has one.
    for (const auto& adapter : manager->getAdapters()) {
        const std::string name = adapter->getName();
        if (!name.empty()) {
            local->name = name;
            break;
        }
    }
    players.push_back(local);
    int64_t nextId = 2;
    for (const auto& row : nearbyDevicesWidget->getNearbyDevicesWidgetItems()) {
        if (readyOnly && !(row->getChallengeAnswer() == NearbyRowAnswer::ACCEPTED && row->getConnectionState() == NearbyRowState::CONNECTED)) {
            continue;
        }
        const auto& device = row->getDevice();
        const auto connections = manager->findConnectionsForDevice(device);
        if (connections.empty()) {
            Log::w("No connections for device: " + (device ? device->toString() : std::string("null")));
            if (readyOnly) continue;
        }
        // A device may have several links. The first remote id found is used, and a differing one
        // is only logged.
        std::string udid;
        for (const auto& connection : connections) {
            const std::string& id = connection->getRemoteDeviceId();
            if (id.empty()) continue;
            if (udid.empty()) {
                udid = id;
            } else if (id != udid) {
                Log::w("Connections with different uuids from same device found!");
            }
        }
        if (udid.empty()) {
            Log::w("No uuid for device: " + (device ? device->toString() : std::string("null")));
            if (readyOnly) continue;
        }
        auto player = std::make_shared<Player>();
        player->id = nextId++;
        player->type = enums::PlayerType::OnlinePlayer;
        player->udid = udid;
        player->name = device ? device->getFriendlyName() : std::string();
        player->rank = 0;
        players.push_back(player);
    }
    return players;
}

// Finds the player for an entry of the host's list. A candidate with the same udid is reused and
// takes the host's id. Otherwise a new player is built from the announced node, as for another
// guest to whom this phone has no link. An entry with no node, or with no match and no adapters,
// gives null.
std::shared_ptr<Player> NearbyView::getPlayerForPlayerInfo(const nubo::core::p2p::P2PNode* node, int64_t id, PlayerList& candidates) const {
    if (node == nullptr) return nullptr;
    const std::string udid = node->udid.value_or("");
    for (const auto& candidate : candidates) {
        if (candidate->udid == udid) {
            candidate->id = id;
            // Only the entry bearing this phone's own id becomes the local human; the rest are
            // played from elsewhere.
            candidate->type = udid == localDeviceId() ? enums::PlayerType::LocalHuman : enums::PlayerType::OnlinePlayer;
            return candidate;
        }
    }
    if (!node->adapters.has_value() || node->adapters->empty()) return nullptr;
    auto player = std::make_shared<Player>();
    player->id = id;
    player->udid = udid;
    player->type = enums::PlayerType::OnlinePlayer;
    player->rank = 0;
    for (const auto& adapter : *node->adapters) {
        const std::string name = nubo::core::p2p::p2pAnnouncedName(adapter.name);
        if (!name.empty()) {
            player->name = name;
            break;
        }
    }
    // The address stands in for the name, masked as a log line shows it.
    if (player->name.empty()) player->name = nubo::core::p2p::p2pLogText(node->adapters->front().address.value_or(""));
    return player;
}

// ---- The protocol

void NearbyView::setUpConnection(const ConnectionPtr& connection) {
    if (connection == nullptr) return;
    // Links that are gone take their listeners with them.
    std::erase_if(connectionListeners, [](const auto& entry) { return entry.second->connection.expired(); });
    // The map is keyed by the link's address, and a freed address can be used again by a new link.
    // Had the expired entries not been dropped first, the new link could find an old entry and
    // never get a listener. For an unknown link the brackets insert a null entry, which is filled
    // next.
    auto& listener = connectionListeners[connection.get()];
    if (listener == nullptr) {
        listener = std::make_unique<ConnectionListener>(*this, connection);
        connection->addListener(listener.get());
    }
    // A link that is already connected will not report that change again, so the handler is called
    // directly. Otherwise the link is opened, and the listener added above catches the change.
    if (connection->getState() == P2PConnection::State::CONNECTED) {
        handleStateChanged(connection);
    } else {
        connection->open();
    }
}

// Links hold raw pointers to these listeners, so each one is taken off its link before clear()
// destroys it. Links that no longer exist need no removal.
void NearbyView::removeConnectionListeners() {
    for (auto& [raw, listener] : connectionListeners) {
        if (auto connection = listener->connection.lock()) connection->removeListener(listener.get());
    }
    connectionListeners.clear();
}

// Updates the row, then the buttons that depend on it. On connecting it sends this phone's ident;
// both ends do so, and no challenge goes out until the other side's ident has arrived.
void NearbyView::handleStateChanged(const ConnectionPtr& connection) {
    nearbyDevicesWidget->connectionStateChanged(connection);
    updateButtonsState();
    if (connection->getState() == P2PConnection::State::CONNECTED) {
        connection->sendMessage(std::make_shared<nubo::core::p2p::IdentMessage>());
    }
}

void NearbyView::closeConnection(const ConnectionPtr& connection) {
    if (connection != nullptr) connection->close();
}

// Filters a message before any handler sees it. The device and the manager must be known, the type
// must be one the lobby handles, the message must come straight from the neighbour, and the sender
// must have identified itself. The handlers rely on these checks.
void NearbyView::handleMessageReceived(const ConnectionPtr& connection, const MessagePtr& message) {
    if (message == nullptr) return;
    Log::d("Connection: " + nearbyConnectionText(connection) + ". Message: " + message->toString());
    const auto manager = getP2PManager();
    if (manager == nullptr) {
        Log::e("No P2P manager");
        closeConnection(connection);
        return;
    }
    const auto device = manager->findDeviceForConnection(connection);
    if (device == nullptr) {
        Log::e("No device for connection: " + nearbyConnectionText(connection));
        closeConnection(connection);
        return;
    }
    // Done before the filters, because relayed messages and those of other types also carry names
    // of devices on their path.
    learnDeviceNames(*message);
    if (nearbyIsLobbyIgnored(message->type)) return;
    // A path of one node means the linked phone sent the message itself. A longer path means it
    // was passed on by others, and the lobby deals only with direct neighbours.
    if (!message->path.has_value() || message->path->size() != 1) {
        Log::w("Virtual connection message. Discarding");
        return;
    }
    Log::d("\n>> Message    : " + message->toString() + "\n>> Device     : " + device->toString() +
           "\n>> Connection : " + nearbyConnectionText(connection) + "\n>> DeviceID   : " + connection->getRemoteDeviceId());
    // The ident has to come first: without it a challenge or a start request could not be tied to
    // a player. The link is closed, not just the message dropped.
    if (connection->getRemoteDeviceId().empty() && message->type != P2PMessageType::IdentMessage) {
        Log::e("No UDID. Connection: " + nearbyConnectionText(connection) + ". Message: " + message->toString());
        closeConnection(connection);
        return;
    }
    switch (message->type) {
        case P2PMessageType::IdentMessage: handleIdentMessage(device, connection, *message); break;
        case P2PMessageType::ChallengeRequest:
            handleChallengeRequest(device, connection, std::static_pointer_cast<nubo::core::p2p::ChallengeRequest>(message));
            break;
        case P2PMessageType::ChallengeResponse:
            // Answers come from the challenged phones, over the links this phone opened.
            if (connection->isIncoming()) {
                Log::e("Got challenge response on incoming connection: " + nearbyConnectionText(connection));
                break;
            }
            // The casts here and below are unchecked and rely on the type field matching the
            // message's class.
            handleChallengeResponse(device, connection, static_cast<const nubo::core::p2p::ChallengeResponse&>(*message));
            break;
        case P2PMessageType::ReadyToStartRequest:
            handleReadyToStartRequest(connection, static_cast<const nubo::core::p2p::ReadyToStartRequest&>(*message));
            break;
        default: break;
    }
}

// Fills in missing device names from the nodes a message passed through. Devices are matched by
// address, and one that already has a name keeps it, so the first name learnt stays.
void NearbyView::learnDeviceNames(const nubo::core::p2p::P2PMessage& message) {
    const auto manager = getP2PManager();
    if (manager == nullptr || !message.path.has_value()) return;
    int32_t updated = 0;
    const auto devices = manager->getDevices();
    for (const auto& node : *message.path) {
        if (!node.adapters.has_value()) continue;
        for (const auto& adapter : *node.adapters) {
            // A name other players are not shown counts as none.
            std::string why;
            const std::string name = nubo::core::p2p::p2pAnnouncedName(adapter.name, &why);
            if (!why.empty()) {
                Log::d("Refused device name (" + why + "). Name: " + nubo::core::p2p::p2pLogText(adapter.name.value_or("")));
            }
            if (name.empty() || !adapter.address.has_value()) continue;
            std::string address = nubo::core::common::Utility::normalizedAddress(*adapter.address);
            // Both addresses are normalised and put in lower case, so spelling alone does not
            // prevent a match. The character is taken as unsigned because std::tolower is
            // undefined for negative values.
            std::transform(address.begin(), address.end(), address.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            for (const auto& device : devices) {
                if (device == nullptr || !device->getFriendlyName().empty()) continue;
                std::string known = nubo::core::common::Utility::normalizedAddress(device->getAddress());
                std::transform(known.begin(), known.end(), known.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
                if (known != address) continue;
                device->setFriendlyName(name);
                Log::d("Updated device name. Address: " + device->getAddress() + ". Name: " + device->getFriendlyName());
                ++updated;
            }
        }
    }
    // The rows are refreshed once after the whole path has been read, and not at all if no name
    // changed.
    if (updated > 0) {
        Log::d("Updated " + std::to_string(updated) + " device names");
        nearbyDevicesWidget->updateDevicesDisplayData();
    }
}

// Ties the link to the other phone's id. The first ident sets it and moves the handshake on, a
// repeated one is ignored, and one with a different id closes the link, so a link cannot change
// its player halfway.
void NearbyView::handleIdentMessage(const DevicePtr& device, const ConnectionPtr& connection, const nubo::core::p2p::P2PMessage& message) {
    const auto* origin = message.getOrigin();
    const std::string udid = origin != nullptr ? origin->udid.value_or("") : std::string();
    if (udid.empty()) {
        Log::e("Got ident message without uuid. Connection: " + nearbyConnectionText(connection));
        closeConnection(connection);
        return;
    }
    const std::string previous = connection->getRemoteDeviceId();
    if (previous.empty()) {
        connection->setRemoteDeviceId(udid);
        Log::i("Got ident message. Connection: " + nearbyConnectionText(connection) + ". Device: " + device->toString() + ". UDID: " + udid);
        // The connection handler is asked first. If it returns true it has taken the link over:
        // the row stops waiting for an answer and no challenge is sent. Without a handler, or on
        // false, the lobby carries on.
        if (connectionHandler == nullptr) {
            Log::e("No connection handler");
        } else if (connectionHandler->handleConnected(connection)) {
            Log::e("Connection handled by connection handler");
            nearbyDevicesWidget->setNotWaitingForChallengeAnswer(device, connection);
            return;
        }
        // Only the side that opened the link sends a challenge, so two phones never challenge each
        // other over one link. The other side waits for it.
        if (connection->isOutgoing()) {
            Log::d("Outgoing. Sending Challenge Request");
            auto request = std::make_shared<nubo::core::p2p::ChallengeRequest>();
            request->variation = variationSelector->getSelectedVariation();
            connection->sendMessage(request);
        } else {
            Log::d("Incoming.");
        }
        return;
    }
    if (previous == udid) {
        Log::e("Got duplicate ident message. Connection" + nearbyConnectionText(connection) + ". Device: " + device->toString() +
               ". UDID: " + udid);
        return;
    }
    Log::e("Got ident message with different uuid. Connection" + nearbyConnectionText(connection) + ". Device: " + device->toString() +
           ". UUID: " + udid + ". PrevUDID: " + previous);
    closeConnection(connection);
}

// The host is held weakly and its state is checked on every call. A closed or vanished link thus
// frees this phone for another host without anyone resetting acceptedHost.
bool NearbyView::hasAcceptedHost() const {
    const auto host = acceptedHost.lock();
    return host != nullptr && host->getState() != P2PConnection::State::CLOSED;
}

bool NearbyView::canAcceptChallenge() {
    if (global::Zindo::hasActiveGameSession()) return false;
    if (getConnectionsInfo().outgoing > 0) return false;
    // One host at a time: a second challenger waits for nothing while an invitation is open or
    // an accepted host's link lives.
    return invitation == nullptr && !hasAcceptedHost();
}

// Handled by the challenged phone. A challenge on a link this phone opened, one without a
// variation, or one that cannot be accepted now closes the link without asking the player.
void NearbyView::handleChallengeRequest(const DevicePtr& device, const ConnectionPtr& connection,
                                        const std::shared_ptr<nubo::core::p2p::ChallengeRequest>& request) {
    if (connection->isOutgoing()) {
        Log::e("Got challenge request on outgoing connection: " + nearbyConnectionText(connection));
        closeConnection(connection);
        return;
    }
    // answerInvitation later reads the variation without a test, so a request lacking it must not
    // get as far as the popup.
    if (!request->variation.has_value()) {
        Log::e("Got challenge request without variation: " + nearbyConnectionText(connection));
        closeConnection(connection);
        return;
    }
    if (!canAcceptChallenge()) {
        Log::w("Closing incoming connection: " + nearbyConnectionText(connection) + ". Cannot accept nearby challenge.");
        closeConnection(connection);
        return;
    }
    auto popup = popups::ZindoPopup::create<Invitation>(
        global::Zindo::getFormattedText("GAME_INVITATION_BY_X_QUESTION", device->getFriendlyName()),
        std::static_pointer_cast<NearbyView>(shared_from_this()), connection, device, request);
    popup->setAcceptButtonText(global::Zindo::getText("ACCEPT"));
    popup->setCancelButtonText(global::Zindo::getText("DENY"));
    // The size depends on the button texts, so packing follows them.
    popup->pack();
    // Set before the popup is shown, so that from here on a second challenge is turned away.
    invitation = popup;
    showInvitation(popup);
}

void NearbyView::showInvitation(const std::shared_ptr<popups::ConfirmationPopup>& popup) { global::Zindo::showPopup(popup); }

void NearbyView::answerInvitation(Invitation& popup, bool accept) {
    // A copy, because closing the popup can release it together with its own pointer, while the
    // link is still needed for the delayed close at the end.
    const auto connection = popup.connection;
    if (accept && connection->getState() != P2PConnection::State::CONNECTED) {
        // The challenger went away while the question was open.
        Log::w("Challenge accepted on a closed connection: " + nearbyConnectionText(connection));
        popup.close();
        return;
    }
    auto response = std::make_shared<nubo::core::p2p::ChallengeResponse>();
    response->answer = accept ? nubo::core::p2p::ChallengeResponseAnswer::Accept : nubo::core::p2p::ChallengeResponseAnswer::Decline;
    // Marks this phone's own row as accepted or declined, through the same method the challenger
    // runs when the response arrives. Both lists thereby show the same answer.
    handleChallengeResponse(popup.device, connection, *response);
    if (accept) {
        // Set before the response is sent, so the host is already known when its start request
        // comes back.
        acceptedHost = connection;
        // The guest takes over the host's variation, because getGameSettings reads the game config
        // from this phone's selector.
        variationSelector->setSelectedVariation(*popup.request->variation);
    }
    connection->sendMessage(response);
    popup.close();
    // The delay gives the decline sent above time to go out before the link closes.
    if (!accept) closeLater(connection, DENY_CLOSE_DELAY, "Closing connection. Challenge declined.");
}

// Runs on both phones: on the challenger when the answer arrives, on the challenged one from
// answerInvitation. Anything but Accept counts as a decline and leads to the link being closed
// after a delay.
void NearbyView::handleChallengeResponse(const DevicePtr& device, const ConnectionPtr& connection,
                                         const nubo::core::p2p::ChallengeResponse& response) {
    const bool accepted = response.answer == nubo::core::p2p::ChallengeResponseAnswer::Accept;
    nearbyDevicesWidget->handleChallengeResponse(device, connection,
                                                 accepted ? nubo::core::enums::ChallengeAnswer::Accept : nubo::core::enums::ChallengeAnswer::Decline);
    updateButtonsState();
    if (!accepted) closeLater(connection, DECLINE_CLOSE_DELAY, "Closing p2p connection for declined challenge");
}

// Closes a link through the task manager. The task holds the link weakly and nothing of the view,
// so it neither keeps the link alive nor depends on the lobby still existing. Without a task
// manager the link closes at once.
void NearbyView::closeLater(const ConnectionPtr& connection, float seconds, const std::string& logLine) {
    auto* tasks = global::Zindo::getPeriodicTaskManager();
    std::weak_ptr<P2PConnection> weak = connection;
    auto close = [weak, logLine] {
        if (auto link = weak.lock()) {
            Log::d(logLine);
            link->close();
        }
    };
    if (tasks == nullptr) {
        close();
        return;
    }
    tasks->add(std::make_shared<nubo::core::common::PeriodicTask>(close, seconds));
}

// Answers with a negative result and the request's own gsid, so the host can tell which start was
// refused. The link stays open.
void NearbyView::refuseReadyToStart(const ConnectionPtr& connection, const nubo::core::p2p::ReadyToStartRequest& request) {
    auto response = std::make_shared<nubo::core::p2p::ReadyToStartResponse>();
    response->gsid = request.gsid;
    response->result = false;
    connection->sendMessage(response);
}

void NearbyView::handleReadyToStartRequest(const ConnectionPtr& connection, const nubo::core::p2p::ReadyToStartRequest& request) {
    // An enabled start button means this phone is itself a host with guests ready, so it cannot
    // join another's game. A guest that has accepted has the button disabled by
    // updateButtonsState.
    if (global::Zindo::hasActiveGameSession() || !btnStartGame->isDisabled()) {
        refuseReadyToStart(connection, request);
        return;
    }
    // Only the host this phone accepted may start a game here, with this phone and that host
    // among at most four distinct players.
    std::string reason;
    // Both tests are needed: the accepted host's link must still be open, and the request must
    // have come over that very link.
    if (!hasAcceptedHost() || acceptedHost.lock() != connection) {
        reason = "not from the accepted host";
    } else if (!request.gsid.has_value() || request.gsid->empty() || !request.players.has_value()) {
        reason = "incomplete";
    } else if (request.players->size() > MAX_PLAYERS) {
        reason = "too many players";
    } else {
        std::set<std::string> udids;
        std::set<int64_t> ids;
        for (const auto& entry : *request.players) {
            const std::string udid = entry.node.has_value() ? entry.node->udid.value_or("") : std::string();
            // insert() reports false for a value already in the set. With udids A, B, A the third
            // insert fails and the request is refused; the same holds for repeated ids.
            if (udid.empty() || !udids.insert(udid).second || !ids.insert(entry.id).second) {
                reason = "duplicate or missing player";
                break;
            }
        }
        // Skipped if an entry has already failed, so the first reason is the one logged. The host
        // is checked by the id it gave in its ident on this link.
        if (reason.empty() && (udids.count(localDeviceId()) == 0 || udids.count(connection->getRemoteDeviceId()) == 0)) {
            reason = "this phone or its host missing";
        }
    }
    if (!reason.empty()) {
        Log::e("Refusing ReadyToStartRequest: " + reason + ". Connection: " + nearbyConnectionText(connection));
        refuseReadyToStart(connection, request);
        return;
    }
    // Reached only with a non-empty gsid and a checked player list, which is what startGame takes
    // for granted.
    startGame(request, connection);
}

}  // namespace brisora::ui::views
