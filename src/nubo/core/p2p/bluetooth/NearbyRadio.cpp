#include "nubo/core/p2p/bluetooth/NearbyRadio.h"

#include <chrono>

#include "doz/Application.h"
#include "doz/Doz.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/p2p/P2PContext.h"
#include "nubo/core/p2p/bluetooth/P2PIOSBluetoothAdapter.h"
#include "platform/bluetooth/AirLink.h"
#include "platform/bluetooth/Radio.h"

namespace nubo::core::p2p {

namespace {

struct NearbyRadioState {
    std::unique_ptr<platform::bluetooth::Air> air;
    std::string socketPath;
    /// Bumped by shutdown(), so a stepping task of an air that is gone stops.
    uint64_t generation = 0;
};

NearbyRadioState& nearbyRadioState() {
    static NearbyRadioState state;
    return state;
}

int64_t nearbyRadioMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// Steps the air this frame and asks to run again next frame, while the same air exists.
void stepNearbyRadioEachFrame(uint64_t generation) {
    auto& state = nearbyRadioState();
    if (state.air == nullptr || state.generation != generation) return;
    state.air->step();
    if (doz::Doz::app != nullptr) doz::Doz::app->postRunnable([generation] { stepNearbyRadioEachFrame(generation); });
}

}  // namespace

platform::bluetooth::Air& NearbyRadio::air() {
    auto& state = nearbyRadioState();
    if (state.air == nullptr) {
        state.air = std::make_unique<platform::bluetooth::Air>(nearbyRadioMillis);
        const std::string path = state.socketPath.empty() ? platform::bluetooth::AirLink::defaultSocketPath() : state.socketPath;
        state.air->attach(platform::bluetooth::AirLink::join(path));
        if (state.air->attached()) {
            logger::Log::i("Nearby radio joined the other games on this machine");
        } else {
            logger::Log::w("Nearby radio: no broker; nearby play stays within this game");
        }
        const uint64_t generation = ++state.generation;
        if (doz::Doz::app != nullptr) doz::Doz::app->postRunnable([generation] { stepNearbyRadioEachFrame(generation); });
    }
    return *state.air;
}

bool NearbyRadio::joined() {
    const auto& state = nearbyRadioState();
    return state.air != nullptr && state.air->attached();
}

std::shared_ptr<P2PIOSBluetoothAdapter> NearbyRadio::newAdapter(const std::string& name, doz::Preferences* store) {
    return std::make_shared<P2PIOSBluetoothAdapter>(P2PContext::process(), air(), name, store);
}

void NearbyRadio::shutdown() {
    auto& state = nearbyRadioState();
    ++state.generation;
    state.air.reset();
    state.socketPath.clear();
}

void NearbyRadio::useSocketForTests(const std::string& socketPath) { nearbyRadioState().socketPath = socketPath; }

}  // namespace nubo::core::p2p
