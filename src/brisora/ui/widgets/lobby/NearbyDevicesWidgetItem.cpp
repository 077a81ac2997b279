/*
 * Shows one nearby device as a button with its name on the left and a state text or a spinner on
 * the right. Two values drive the look, the connection state and the challenge answer: their
 * setters store the new value, then updateDeviceState derives button, spinner and text from the
 * pair. Such a change also restarts the clock that updateStateTick reads to let old answers lapse.
 * A tap travels from the button to the registered click listeners, which receive the row. The
 * row's widgets exist only once build has run, and the state changes use them unchecked.
 */
#include "brisora/ui/widgets/lobby/NearbyDevicesWidgetItem.h"

#include <algorithm>

#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/widgets/common/detail/PersonName.h"
#include "brisora/ui/widgets/carousel/detail/LobbyClickListener.h"
#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/Animation.h"
#include "doz/graphics/g2d/Batch.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/utils/Align.h"
#include "doz/utils/TimeUtils.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/p2p/P2PDevice.h"

namespace brisora::ui::widgets::lobby {

namespace {

using nubo::core::logger::Log;

const char* nearbyStateName(NearbyDevicesWidgetItem::ConnectionState state) {
    switch (state) {
        case NearbyDevicesWidgetItem::ConnectionState::DISCONNECTED: return "DISCONNECTED";
        case NearbyDevicesWidgetItem::ConnectionState::CONNECTING: return "CONNECTING";
        case NearbyDevicesWidgetItem::ConnectionState::CONNECTED: return "CONNECTED";
    }
    return "";
}

const char* nearbyAnswerName(NearbyDevicesWidgetItem::ChallengeAnswer answer) {
    switch (answer) {
        case NearbyDevicesWidgetItem::ChallengeAnswer::NONE: return "NONE";
        case NearbyDevicesWidgetItem::ChallengeAnswer::ACCEPTED: return "ACCEPTED";
        case NearbyDevicesWidgetItem::ChallengeAnswer::DECLINED: return "DECLINED";
        case NearbyDevicesWidgetItem::ChallengeAnswer::NOT_NEEDED: return "NOT_NEEDED";
    }
    return "";
}

// Gives 0 to 15 for a hex digit of either case, so 'c' gives 12, and -1 for other characters,
// which formatDeviceAddress takes as the sign that the text is no plain hex address.
int32_t nearbyHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

NearbyDevicesWidgetItem::NearbyDevicesWidgetItem(std::shared_ptr<nubo::core::p2p::P2PDevice> device)
    : device(std::move(device)) {}

NearbyDevicesWidgetItem::~NearbyDevicesWidgetItem() = default;

// The constructor stores just the device, so a row made without this call has no button or labels.
std::shared_ptr<NearbyDevicesWidgetItem> NearbyDevicesWidgetItem::create(std::shared_ptr<nubo::core::p2p::P2PDevice> device) {
    auto row = std::make_shared<NearbyDevicesWidgetItem>(std::move(device));
    row->build();
    return row;
}

// Both labels start empty: the name is filled in by retranslate, the state text by that or by the
// first state change.
void NearbyDevicesWidgetItem::build() {
    button = Utility::createImageButton(*global::Assets::texChipsTemplate);
    button->addListener(detail::LobbyClickListener::create([this] {
        if (!button->isDisabled()) notifyClickListeners();
    }));
    addActor(button);
    using doz::scenes::scene2d::ui::Label;
    lblState = Label::create("", std::make_shared<Label::LabelStyle>(global::Assets::font32, doz::graphics::Color::WHITE));
    lblState->setAlignment(doz::utils::Align::center);
    // The labels lie over the button, so they must not take touches, or a tap on the text would
    // miss the button.
    lblState->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    addActor(lblState);
    lblDeviceName = Label::create("", std::make_shared<Label::LabelStyle>(global::Assets::font24, doz::graphics::Color::WHITE));
    lblDeviceName->setAlignment(doz::utils::Align::left);
    lblDeviceName->setWrap(true);
    lblDeviceName->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    addActor(lblDeviceName);
}

float NearbyDevicesWidgetItem::getPrefWidth() { return button ? button->getPrefWidth() : 0; }

float NearbyDevicesWidgetItem::getPrefHeight() { return button ? button->getPrefHeight() : 0; }

void NearbyDevicesWidgetItem::retranslate() {
    lblDeviceName->setText(getDeviceDisplayName());
    retranslateStateLabel();
}

// Listeners are compared by pointer; null or an already registered one is refused with false, so
// one tap never calls the same listener twice.
bool NearbyDevicesWidgetItem::addClickListener(const std::shared_ptr<ClickListener>& listener) {
    if (!listener || std::find(listeners.begin(), listeners.end(), listener) != listeners.end()) return false;
    listeners.push_back(listener);
    return true;
}

bool NearbyDevicesWidgetItem::removeClickListener(const std::shared_ptr<ClickListener>& listener) {
    if (!listener) return false;
    const auto found = std::find(listeners.begin(), listeners.end(), listener);
    if (found == listeners.end()) return false;
    listeners.erase(found);
    return true;
}

void NearbyDevicesWidgetItem::notifyClickListeners() {
    // Iterates over a copy, so a listener may add or remove listeners while being called; one
    // removed during the round is still called in it.
    const auto snapshot = listeners;
    for (const auto& listener : snapshot) listener->clicked(*this);
}

void NearbyDevicesWidgetItem::setConnectionState(ConnectionState state) {
    // A repeated state returns before itemStateUpdated, so it does not prolong the life of an
    // answer.
    if (state == connectionState) return;
    Log::d(std::string("ConnectionState: ") + nearbyStateName(connectionState) + " -> " + nearbyStateName(state));
    connectionState = state;
    updateDeviceState();
    itemStateUpdated();
}

void NearbyDevicesWidgetItem::setChallengeAnswer(ChallengeAnswer answer) {
    if (answer == challengeAnswer) return;
    Log::d(std::string("ChallengeAnswer: ") + nearbyAnswerName(challengeAnswer) + " -> " + nearbyAnswerName(answer));
    challengeAnswer = answer;
    updateDeviceState();
    itemStateUpdated();
}

// Unlike setChallengeAnswer this has no early return, so a repeated call also refreshes the row
// and restarts the clock. NOT_NEEDED does not lapse in updateStateTick.
void NearbyDevicesWidgetItem::setNotWaitingForChallengeAnswer() {
    challengeAnswer = ChallengeAnswer::NOT_NEEDED;
    updateDeviceState();
    itemStateUpdated();
}

// Leaves the expiry clock alone, because disabling the row is no news about the device.
void NearbyDevicesWidgetItem::setDisabled(bool isDisabled) {
    if (isDisabled == disabled) return;
    disabled = isDisabled;
    updateDeviceState();
}

void NearbyDevicesWidgetItem::itemStateUpdated() { lastStatusUpdate = doz::utils::TimeUtils::millis(); }

// Puts a lapsed answer back to NONE once ANSWER_EXPIRY_MS has passed since the last state change,
// or at once when forced. DECLINED lapses in every connection state, ACCEPTED only when
// disconnected, so a live accepted connection keeps its text. For example, ACCEPTED with
// DISCONNECTED shows "DISCONNECTED" on a disabled button; after the lapse the row shows "INVITE"
// and can be tapped again, unless the row itself is disabled.
void NearbyDevicesWidgetItem::updateStateTick(bool force) {
    if (!force && doz::utils::TimeUtils::millis() - lastStatusUpdate < ANSWER_EXPIRY_MS) return;
    if (challengeAnswer == ChallengeAnswer::DECLINED) {
        setChallengeAnswer(ChallengeAnswer::NONE);
    } else if (challengeAnswer == ChallengeAnswer::ACCEPTED && connectionState == ConnectionState::DISCONNECTED) {
        setChallengeAnswer(ChallengeAnswer::NONE);
    }
}

void NearbyDevicesWidgetItem::updateDeviceState() {
    // The row's own disabled flag is the starting point, and the cases below can only add reasons
    // to disable, never lift it.
    bool buttonDisabled = disabled;
    bool spinner = false;
    switch (connectionState) {
        case ConnectionState::DISCONNECTED:
            buttonDisabled = buttonDisabled || challengeAnswer == ChallengeAnswer::ACCEPTED;
            break;
        case ConnectionState::CONNECTING:
            spinner = true;
            buttonDisabled = true;
            break;
        case ConnectionState::CONNECTED:
            // Connected without an answer means the peer's reply is still awaited, so the spinner
            // stays until an answer or NOT_NEEDED arrives.
            spinner = challengeAnswer == ChallengeAnswer::NONE;
            buttonDisabled = true;
            break;
    }
    if (spinner) {
        startLoadingAnimation();
    } else {
        stopLoadingAnimation();
    }
    Log::d(std::string("ChallengeAnswer: ") + nearbyAnswerName(challengeAnswer) + ". ConnectionState: " +
           nearbyStateName(connectionState) + ". Disabled: " + (disabled ? "true" : "false") +
           ". ButtonDisabled: " + (buttonDisabled ? "true" : "false"));
    button->setDisabled(buttonDisabled);
    retranslateStateLabel();
}

void NearbyDevicesWidgetItem::startLoadingAnimation() {
    // An animation already running is kept, so repeated updates do not make it jump back to its
    // first frame. Without spinner frames none is made, yet the text is still hidden.
    if (!anmLoading && !global::Assets::texLoadingSpinnerSmall.empty()) {
        anmLoading = std::make_unique<Spinner>(1.0f / 12.0f, global::Assets::texLoadingSpinnerSmall);
        anmLoading->setPlayMode(doz::graphics::g2d::AnimationPlayMode::LOOP);
        stateTime = 0;
    }
    lblState->setVisible(false);
}

void NearbyDevicesWidgetItem::stopLoadingAnimation() {
    if (anmLoading) {
        anmLoading.reset();
        stateTime = 0;
    }
    lblState->setVisible(true);
}

// Picks the text from answer and connection state together. The pairs that leave the key null,
// such as NONE while CONNECTED, are the ones for which updateDeviceState shows the spinner, so the
// empty text is not seen.
void NearbyDevicesWidgetItem::retranslateStateLabel() {
    const char* key = nullptr;
    switch (challengeAnswer) {
        case ChallengeAnswer::NONE:
            key = connectionState == ConnectionState::DISCONNECTED ? "INVITE" : nullptr;
            break;
        case ChallengeAnswer::ACCEPTED:
            key = connectionState == ConnectionState::DISCONNECTED ? "DISCONNECTED"
                  : connectionState == ConnectionState::CONNECTED  ? "ACCEPTED"
                                                                   : nullptr;
            break;
        case ChallengeAnswer::DECLINED: key = "DECLINED"; break;
        case ChallengeAnswer::NOT_NEEDED:
            key = connectionState == ConnectionState::DISCONNECTED ? "INVITE"
                  : connectionState == ConnectionState::CONNECTED  ? "ACCEPTED"
                                                                   : nullptr;
            break;
    }
    lblState->setText(key == nullptr ? std::string() : global::Zindo::getText(key));
}

// Puts colons between the pairs of a bare hex address: "00112233aabb" becomes "00:11:22:33:aa:bb".
// Text that is shorter than 12 characters, of odd length, already holding a colon or containing a
// non-hex character comes back merely trimmed.
std::string NearbyDevicesWidgetItem::formatDeviceAddress(const std::string& address) {
    const std::string trimmed = nubo::core::p2p::p2pTrim(address);
    if (trimmed.size() < 12 || trimmed.size() % 2 != 0 || trimmed.find(':') != std::string::npos) return trimmed;
    std::string formatted;
    for (size_t i = 0; i < trimmed.size(); i += 2) {
        if (nearbyHexDigit(trimmed[i]) < 0 || nearbyHexDigit(trimmed[i + 1]) < 0) return trimmed;
        if (!formatted.empty()) formatted += ':';
        formatted += trimmed.substr(i, 2);
    }
    return formatted;
}

std::string NearbyDevicesWidgetItem::getDeviceDisplayName() const {
    if (!device) return "";
    std::string name = nubo::core::p2p::p2pTrim(device->getFriendlyName());
    // A device with a blank name is shown by its address, so that its row can still be told apart.
    if (name.empty()) name = formatDeviceAddress(device->getAddress());
    Log::d("Device: " + device->toString() + ". DisplayName: " + name);
    return name;
}

void NearbyDevicesWidgetItem::layout() {
    WidgetGroup::layout();
    Log::v("Layout");
    const auto& plate = global::Assets::texChipsTemplate;
    const float pw = plate ? static_cast<float>(plate->getWidth()) : 0.0f;
    const float ph = plate ? static_cast<float>(plate->getHeight()) : 0.0f;
    // The offsets below are in the plate texture's pixels and are scaled by row size over plate
    // size, so a missing or empty plate would mean dividing by zero.
    if (pw <= 0 || ph <= 0) return;
    const float w = getWidth();
    const float h = getHeight();
    const float sx = w / pw;
    const float sy = h / ph;
    Utility::setImageButtonSize(*button, w, h);
    // The band is what remains between margins of 22 below and 18 above: a row 100 high with sy of
    // 1 leaves 60.
    const float band = h - 18 * sy - 22 * sy;
    lblDeviceName->setBounds(28 * sx, 22 * sy, 346 * sx, band);
    lblState->setBounds(w - 22 * sx - 118 * sx, 22 * sy, 118 * sx, band);
    Utility::adjustFontScale(lblState);
    // A phone's name is a person's: smaller down to a readable size, then cut with an ellipsis.
    common::detail::fitPersonName(lblDeviceName);
}

void NearbyDevicesWidgetItem::draw(doz::graphics::g2d::Batch& batch, float parentAlpha) {
    WidgetGroup::draw(batch, parentAlpha);
    if (!anmLoading) return;
    // Time advances only while the spinner is drawn; without graphics it stands still on the
    // current frame.
    if (doz::Doz::graphics != nullptr) stateTime += doz::Doz::graphics->getDeltaTime();
    const auto& frame = anmLoading->getKeyFrame(stateTime);
    if (!frame) return;
    const float side = lblState->getHeight();
    // The spinner is a square as high as the state label and centred on it: a label 118 wide and
    // 60 high gives a side of 60, starting 29 from its left edge. The row's own position is added
    // because the label's is relative to the row.
    batch.draw(*frame, getX() + lblState->getX() + lblState->getWidth() / 2 - side / 2,
               getY() + lblState->getY() + lblState->getHeight() / 2 - side / 2, side, side);
}

}  // namespace brisora::ui::widgets::lobby
