#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "brisora/ui/views/ZindoView.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "nubo/core/p2p/P2PManager.h"

namespace doz::graphics::g2d {
class TextureRegion;
template <typename T>
class Animation;
}  // namespace doz::graphics::g2d
namespace doz::scenes::scene2d::ui {
class TextButton;
}
namespace nubo::core::p2p {
class ChallengeRequest;
class ChallengeResponse;
class P2PConnection;
class P2PDevice;
class P2PMessage;
class P2PNode;
class ReadyToStartRequest;
}  // namespace nubo::core::p2p
namespace brisora {
class Player;
}
namespace brisora::gamesettings {
class NearbyGameSettings;
}
namespace brisora::events {
class LanguageChangeEvent;
template <typename E>
class EventListener;
}  // namespace brisora::events
namespace brisora::ui::popups {
class ConfirmationPopup;
}
namespace brisora::ui::widgets::lobby {
class NearbyDevicesWidget;
class NearbyDevicesWidgetItem;
class VariationSelectorWidget;
}  // namespace brisora::ui::widgets::lobby

namespace brisora::ui::views {

/// The lobby of nearby play. Phones in one room find each other through the nearby-play manager;
/// the player taps a phone to connect to it and challenge it with the chosen rule variant, and
/// once every challenged phone has accepted, the challenger (the host, the phone with outgoing
/// links) starts the game; the challenged phones (guests, with an incoming link) start theirs when
/// the host's ready-to-start request arrives. A phone is never host and guest at once: finding
/// both kinds of links closes them all.
///
/// The lobby speaks over each link: identification first (the peer's device id is learned from
/// it), then the host's challenge, the guest's answer from the invitation popup, and the host's
/// ready-to-start request. A guest accepts one host at a time and starts a game only from the
/// host it accepted, with itself and that host among the players. Names of other phones are
/// learned only from direct messages of identified peers.
///
/// Made with create(); the main screen sets the connection handler and calls
/// initializeP2PManager() once. Render thread only (the manager delivers its events there).
class NearbyView : public ZindoView {
public:
    using ConnectionPtr = std::shared_ptr<nubo::core::p2p::P2PConnection>;
    using DevicePtr = std::shared_ptr<nubo::core::p2p::P2PDevice>;
    using PlayerList = std::vector<std::shared_ptr<Player>>;

    /// Asked first when a peer identifies itself: true when a running game takes the link.
    class ConnectionHandler {
    public:
        virtual ~ConnectionHandler() = default;
        virtual bool handleConnected(const ConnectionPtr& connection) = 0;
    };

    /// The links of the listed devices: accepted and still-deciding challenges, and the links by
    /// direction.
    struct ConnectionsInfo {
        int32_t incoming = 0;
        int32_t outgoing = 0;
        int32_t pending = 0;
        int32_t ready = 0;
    };

    /// Seconds until a link whose challenge was declined is closed.
    static constexpr float DECLINE_CLOSE_DELAY = 0.2f;
    /// Seconds until a guest that denied an invitation closes the link itself.
    static constexpr float DENY_CLOSE_DELAY = 0.5f;
    /// Seconds per frame of the scan animation.
    static constexpr float SCAN_FRAME_DURATION = 1.0f / 14.0f;
    /// Most players of a nearby game.
    static constexpr size_t MAX_PLAYERS = 4;

    NearbyView();
    ~NearbyView() override;
    /// A lobby of class V, built.
    template <class V = NearbyView>
    static std::shared_ptr<V> create() {
        auto view = std::make_shared<V>();
        view->initialize();
        return view;
    }

    std::string getViewName() const override { return "NearbyView"; }
    void draw(doz::graphics::g2d::Batch& batch, float parentAlpha) override;
    void layout() override;
    void aboutToHide() override;
    void aboutToShow() override;
    void hidden() override {}
    void shown() override;

    void dispose() override;
    virtual void setConnectionHandler(std::shared_ptr<ConnectionHandler> handler) { connectionHandler = std::move(handler); }
    /// Stores the chosen variant in the settings.
    virtual void updateSettings();
    /// Locks the whole lobby (while hidden and while a game starts).
    virtual void setDisabled(bool disabled);
    virtual bool isDisabled() const { return disabled; }
    /// The selected variant's configuration from the game's own rules, or none.
    virtual std::shared_ptr<gamesettings::NearbyGameSettings> getGameSettings();
    /// Listens to the facade's manager ("No P2P Manager!" without one).
    virtual void initializeP2PManager();
    /// Listens to the given manager in place of the facade's (one phone among several in a test).
    void initializeP2PManager(const std::shared_ptr<nubo::core::p2p::P2PManager>& manager);
    /// Starts the game with these players in this order; the main screen's lobby does it.
    virtual void onStartGame(std::shared_ptr<gamesettings::NearbyGameSettings> settings, PlayerList players) {
        (void)settings, (void)players;
    }

    /// Counts the links and challenges of the listed devices; both directions at once close every
    /// link and give zeros.
    ConnectionsInfo getConnectionsInfo();
    /// This phone's player first (id 1), then one per listed device (ids from 2); with
    /// `readyOnly` only the devices that accepted, over a live link, with a known device id.
    PlayerList getPlayerList(bool readyOnly);
    /// The host's start: a new session id, the accepted players in random order.
    void startGame();
    /// The guest's start from the host's request: its session id and its order of players.
    void startGame(const nubo::core::p2p::ReadyToStartRequest& request, const ConnectionPtr& connection);
    /// The session id of a new game: 28 characters of a new UUID without dashes, then "0000".
    static std::string newGameSessionId();

    widgets::lobby::VariationSelectorWidget& getVariationSelector() const { return *variationSelector; }
    widgets::lobby::NearbyDevicesWidget& getNearbyDevicesWidget() const { return *nearbyDevicesWidget; }
    ImageButton& getVisibilityButton() const { return *btnToggleVisibility; }
    ImageButton& getScanButton() const { return *btnScanForDevices; }
    Image& getVisibilityIcon() const { return *imgToggleVisibility; }
    Image& getScanIcon() const { return *imgScanForDevices; }
    doz::scenes::scene2d::ui::TextButton& getStartButton() const { return *btnStartGame; }
    bool isScanningForDevices() const { return scanningForDevices; }
    bool isVisibleToOtherDevices() const { return visibleToOtherDevices; }
    /// The manager the lobby listens to; null before initializeP2PManager or without one.
    std::shared_ptr<nubo::core::p2p::P2PManager> getP2PManager() const { return p2pManager.lock(); }
    /// The invitation on screen, if any.
    const std::shared_ptr<popups::ConfirmationPopup>& getInvitationPopup() const { return invitation; }

protected:
    void initialize();
    /// Shows the invitation through the facade's popup host.
    virtual void showInvitation(const std::shared_ptr<popups::ConfirmationPopup>& popup);

private:
    class ManagerListener;
    class ConnectionListener;
    class Invitation;
    class DeviceList;
    using MessagePtr = std::shared_ptr<nubo::core::p2p::P2PMessage>;
    using Region = std::shared_ptr<doz::graphics::g2d::TextureRegion>;

    // Buttons, rules and settings.
    void createButtons();
    void onStartGameClicked();
    void onScanClicked();
    void onVisibilityClicked();
    void handleItemClicked(widgets::lobby::NearbyDevicesWidgetItem* item);
    void loadSettings();
    void retranslateUI();
    void updateButtonsState();
    void updateStatusButtonsState();
    std::shared_ptr<Player> getPlayerForPlayerInfo(const nubo::core::p2p::P2PNode* node, int64_t id, PlayerList& candidates) const;
    std::string localDeviceId() const;

    // The protocol.
    void setUpConnection(const ConnectionPtr& connection);
    void removeConnectionListeners();
    void handleStateChanged(const ConnectionPtr& connection);
    void handleMessageReceived(const ConnectionPtr& connection, const MessagePtr& message);
    void learnDeviceNames(const nubo::core::p2p::P2PMessage& message);
    void handleIdentMessage(const DevicePtr& device, const ConnectionPtr& connection, const nubo::core::p2p::P2PMessage& message);
    void handleChallengeRequest(const DevicePtr& device, const ConnectionPtr& connection,
                                const std::shared_ptr<nubo::core::p2p::ChallengeRequest>& request);
    void handleChallengeResponse(const DevicePtr& device, const ConnectionPtr& connection,
                                 const nubo::core::p2p::ChallengeResponse& response);
    void handleReadyToStartRequest(const ConnectionPtr& connection, const nubo::core::p2p::ReadyToStartRequest& request);
    void refuseReadyToStart(const ConnectionPtr& connection, const nubo::core::p2p::ReadyToStartRequest& request);
    bool canAcceptChallenge();
    bool hasAcceptedHost() const;
    void answerInvitation(Invitation& popup, bool accept);
    void closeLater(const ConnectionPtr& connection, float seconds, const std::string& logLine);
    void closeConnection(const ConnectionPtr& connection);

    std::shared_ptr<widgets::lobby::VariationSelectorWidget> variationSelector;
    std::shared_ptr<widgets::lobby::NearbyDevicesWidget> nearbyDevicesWidget;
    std::shared_ptr<ImageButton> btnToggleVisibility, btnScanForDevices;
    std::shared_ptr<Image> imgToggleVisibility, imgScanForDevices;
    std::shared_ptr<doz::scenes::scene2d::ui::ImageButton::ImageButtonStyle> btnStyleVisibilityEnabled,
        btnStyleVisibilityDisabled, btnStyleScanningEnabled, btnStyleScanningDisabled;
    std::unique_ptr<doz::graphics::g2d::Animation<Region>> aniScanForDevices;
    std::shared_ptr<doz::scenes::scene2d::ui::TextButton> btnStartGame;
    std::shared_ptr<ConnectionHandler> connectionHandler;
    std::shared_ptr<events::EventListener<events::LanguageChangeEvent>> languageChangeListener;
    std::unique_ptr<ManagerListener> managerListener;
    std::weak_ptr<nubo::core::p2p::P2PManager> p2pManager;
    std::map<nubo::core::p2p::P2PConnection*, std::unique_ptr<ConnectionListener>> connectionListeners;
    std::shared_ptr<popups::ConfirmationPopup> invitation;
    /// The link of the host whose challenge this phone accepted.
    std::weak_ptr<nubo::core::p2p::P2PConnection> acceptedHost;
    float stateTime = 0;
    bool disabled = false;
    bool scanningForDevices = false;
    bool visibleToOtherDevices = false;
};

}  // namespace brisora::ui::views
