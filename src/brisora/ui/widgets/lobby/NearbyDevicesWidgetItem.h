#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "doz/scenes/scene2d/ui/WidgetGroup.h"
#include "doz/utils/Enums.h"

namespace doz::graphics::g2d {
class TextureRegion;
template <typename T>
class Animation;
}  // namespace doz::graphics::g2d
namespace doz::scenes::scene2d::ui {
class ImageButton;
class Label;
}  // namespace doz::scenes::scene2d::ui
namespace nubo::core::p2p {
class P2PDevice;
}

namespace brisora::ui::widgets::lobby {

/// One phone of the nearby list: a tappable plate with the device's name on the left and, on the
/// right, a state word ("INVITE", "ACCEPTED", "DECLINED", "DISCONNECTED") or a small spinner. It
/// keeps how far the connection to the device has come and what became of the challenge sent to
/// it; the list sets both from the nearby-play core. A tap reaches the row's click listeners; the
/// row never talks to the network. Render thread only.
class NearbyDevicesWidgetItem : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    enum class ConnectionState { DISCONNECTED, CONNECTING, CONNECTED };
    enum class ChallengeAnswer { NONE, ACCEPTED, DECLINED, NOT_NEEDED };

    /// Told of taps on the row.
    class ClickListener {
    public:
        virtual ~ClickListener() = default;
        virtual void clicked(NearbyDevicesWidgetItem& row) = 0;
    };

    /// Milliseconds an answer stays shown before an unforced tick may expire it.
    static constexpr int64_t ANSWER_EXPIRY_MS = 5000;

    explicit NearbyDevicesWidgetItem(std::shared_ptr<nubo::core::p2p::P2PDevice> device);
    ~NearbyDevicesWidgetItem() override;
    static std::shared_ptr<NearbyDevicesWidgetItem> create(std::shared_ptr<nubo::core::p2p::P2PDevice> device);
    /// Builds the plate and the labels; run once after construction.
    void build();

    float getPrefWidth() override;
    float getPrefHeight() override;
    void layout() override;
    void draw(doz::graphics::g2d::Batch& batch, float parentAlpha) override;

    virtual const std::shared_ptr<nubo::core::p2p::P2PDevice>& getDevice() const { return device; }
    virtual void dispose() { listeners.clear(); }
    /// The name and the state word again.
    virtual void retranslate();
    virtual bool addClickListener(const std::shared_ptr<ClickListener>& listener);
    virtual bool removeClickListener(const std::shared_ptr<ClickListener>& listener);
    virtual ConnectionState getConnectionState() const { return connectionState; }
    virtual void setConnectionState(ConnectionState state);
    virtual ChallengeAnswer getChallengeAnswer() const { return challengeAnswer; }
    virtual void setChallengeAnswer(ChallengeAnswer answer);
    virtual void setNotWaitingForChallengeAnswer();
    virtual void setDisabled(bool disabled);
    virtual void updateDisplayName() { retranslate(); }
    /// Expires a decline, or an accept whose connection is gone, once the last change is 5000 ms
    /// old; at once when forced.
    virtual void updateStateTick(bool force);
    /// The spinner runs: a connection is being opened or a challenge awaits its answer.
    virtual bool isConnectionHalfOpened() const { return anmLoading != nullptr; }

    doz::scenes::scene2d::ui::ImageButton& getButton() const { return *button; }
    doz::scenes::scene2d::ui::Label& getStateLabel() const { return *lblState; }
    doz::scenes::scene2d::ui::Label& getDeviceNameLabel() const { return *lblDeviceName; }
    int64_t getLastStatusUpdate() const { return lastStatusUpdate; }

    /// "A1B2C3D4E5F6" as "A1:B2:C3:D4:E5:F6": only an address of at least 12 characters, of even
    /// length, without ":" and of hexadecimal pairs; any other is returned trimmed and unchanged.
    static std::string formatDeviceAddress(const std::string& address);

private:
    using Spinner = doz::graphics::g2d::Animation<std::shared_ptr<doz::graphics::g2d::TextureRegion>>;

    void startLoadingAnimation();
    void stopLoadingAnimation();
    void itemStateUpdated();
    void notifyClickListeners();
    void retranslateStateLabel();
    void updateDeviceState();
    std::string getDeviceDisplayName() const;

    std::shared_ptr<nubo::core::p2p::P2PDevice> device;
    std::shared_ptr<doz::scenes::scene2d::ui::ImageButton> button;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblDeviceName, lblState;
    std::unique_ptr<Spinner> anmLoading;
    std::vector<std::shared_ptr<ClickListener>> listeners;
    float stateTime = 0;
    ConnectionState connectionState = ConnectionState::DISCONNECTED;
    ChallengeAnswer challengeAnswer = ChallengeAnswer::NONE;
    int64_t lastStatusUpdate = 0;
    bool disabled = false;
};

}  // namespace brisora::ui::widgets::lobby

template <>
struct doz::utils::EnumTraits<brisora::ui::widgets::lobby::NearbyDevicesWidgetItem::ConnectionState> {
    static constexpr std::string_view typeName = "NearbyDevicesWidgetItem.ConnectionState";
    static constexpr std::array<std::string_view, 3> names{"DISCONNECTED", "CONNECTING", "CONNECTED"};
};

template <>
struct doz::utils::EnumTraits<brisora::ui::widgets::lobby::NearbyDevicesWidgetItem::ChallengeAnswer> {
    static constexpr std::string_view typeName = "NearbyDevicesWidgetItem.ChallengeAnswer";
    static constexpr std::array<std::string_view, 4> names{"NONE", "ACCEPTED", "DECLINED", "NOT_NEEDED"};
};
