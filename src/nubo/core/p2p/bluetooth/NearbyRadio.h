#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "nubo/core/p2p/P2PDevice.h"

namespace platform::bluetooth {
class Air;
}
namespace doz {
class Preferences;
}

namespace nubo::core::p2p {

class P2PIOSBluetoothAdapter;

/// The desktop's radio for nearby play: one simulated air for the process, on the steady clock,
/// joined at first use to the other copies of the game on this machine through the radio broker
/// (platform/bluetooth/AirLink.h), so two games started side by side see each other. Once made,
/// it steps itself once a frame through the application's posted work. Render thread only.
class NearbyRadio {
public:
    NearbyRadio() = delete;

    /// The process's air, made and joined on first use; without a broker (no private folder for
    /// its socket) nearby play stays within this process, with a log line.
    static platform::bluetooth::Air& air();
    /// Whether the air is joined to the other games on this machine.
    static bool joined();
    /// A new adapter of this phone on the process's air, named `name`, its address kept in
    /// `store` (null: the platform helper's store). When another game of this user on the machine
    /// holds the stored address, this run takes a fresh one, kept in memory only.
    static std::shared_ptr<P2PIOSBluetoothAdapter> newAdapter(const std::string& name, doz::Preferences* store = nullptr);
    /// Leaves the other games, drops the air and removes the lock files of the addresses this
    /// process held: at shut-down, and between tests. Adapters made on it must be disposed first.
    static void shutdown();
    /// This game's device id for nearby play: `stored` unless another game of this user on the
    /// machine already plays under it (two copies sharing one data folder), then a new id from
    /// `fresh` for this run. Other phones tell players' devices apart by it.
    static std::string deviceIdForThisRun(const std::string& stored, const std::function<std::string()>& fresh);
    /// The longest name a phone goes by, in bytes.
    static constexpr size_t MAX_NAME_BYTES = P2P_NAME_BYTES;
    /// How many copies of the game on one machine go by one name, numbered (a broker admits 16).
    static constexpr int NUMBERED_NAMES = 16;
    /// `text` as the name of a phone: without the blanks around it; none (with the reason in
    /// `why`) when nothing is left, or it is longer than MAX_NAME_BYTES, or p2pNameFault refuses
    /// it (a control character, a direction control, not UTF-8): the rule names other phones
    /// announce are held to as well (p2pAnnouncedName).
    static std::optional<std::string> usableName(std::string_view text, std::string* why = nullptr);
    /// The name this game goes by for this run: `name` unless another game of this user on the
    /// machine goes by it already (two copies side by side), then `name` and the first number from
    /// 2 that none goes by ("desk 2"), cut to MAX_NAME_BYTES at a whole character. A name a player
    /// chose (`numbered` false) is kept as it is, and taken, so that a game named after the
    /// machine does not go by it too. Within one process the same name gets the same answer.
    static std::string nameForThisRun(const std::string& name, bool numbered = true);
    /// The lock file by which a game holds a radio address (empty without a private folder).
    static std::string addressLockPath(const std::string& address);
    /// Joins the broker on `socketPath` in place of the default one (tests); call before air().
    static void useSocketForTests(const std::string& socketPath);
};

}  // namespace nubo::core::p2p
