#include "nubo/core/p2p/bluetooth/NearbyRadio.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>

#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/MemoryPreferences.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/p2p/P2PContext.h"
#include "nubo/core/p2p/P2PDevice.h"
#include "nubo/core/p2p/P2PLogText.h"
#include "nubo/core/p2p/bluetooth/P2PIOSBluetoothAdapter.h"
#include "platform/bluetooth/AirLink.h"
#include "platform/bluetooth/Radio.h"

namespace nubo::core::p2p {

namespace {

struct NearbyRadioState {
    std::unique_ptr<platform::bluetooth::Air> air;
    std::string socketPath;
    /// Addresses this process holds, with the lock file that says so to the other games.
    std::map<std::string, int> claims;
    /// The address store of a phone whose stored address another game on the machine holds.
    doz::MemoryPreferences sessionStore;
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

std::string nearbyRadioFolder() {
    auto& state = nearbyRadioState();
    const std::string path = state.socketPath.empty() ? platform::bluetooth::AirLink::defaultSocketPath() : state.socketPath;
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

/// Takes `address` for this process: true when no other game on the machine holds it (a lock
/// the system drops when the holder ends), or when there is no private folder to tell it in.
/// A lock path that is no regular file of its own (a link, a pipe, a folder) holds nothing: it is
/// said, and the address is not taken, so that no two games take it through it.
bool claimNearbyAddress(const std::string& address) {
    auto& state = nearbyRadioState();
    if (state.claims.count(address) != 0) return true;
    const std::string lock = NearbyRadio::addressLockPath(address);
    if (lock.empty()) return true;
    const auto unusable = [&lock](const std::string& why) {
        logger::Log::e("Nearby radio: " + lock + " " + why + "; what it would hold is not taken");
        return false;
    };
    // A holder that ends removes its file while it still holds the lock: a lock taken on a file
    // that is no longer the one at the path is no claim, and the path is tried again.
    for (int32_t attempt = 0; attempt < 3; ++attempt) {
        const int file = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
        if (file < 0) {
            if (errno == ELOOP) return unusable("is a link");
            if (errno == EISDIR) return unusable("is a folder");
            return unusable(std::string("cannot be opened (") + std::strerror(errno) + ")");
        }
        struct stat held {};
        if (::fstat(file, &held) != 0 || !S_ISREG(held.st_mode)) {
            ::close(file);
            return unusable("is no regular file");
        }
        if (::flock(file, LOCK_EX | LOCK_NB) != 0) {
            ::close(file);
            return false;
        }
        struct stat named {};
        if (::lstat(lock.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino) {
            state.claims[address] = file;
            return true;
        }
        ::close(file);
    }
    return unusable("keeps being replaced");
}

/// `name` cut to at most `bytes` bytes, at the end of a whole character.
std::string nearbyNameCut(std::string name, size_t bytes) {
    if (name.size() <= bytes) return name;
    size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    name.resize(end);
    return name;
}

}  // namespace

platform::bluetooth::Air& NearbyRadio::air() {
    auto& state = nearbyRadioState();
    if (state.air == nullptr) {
        state.air = std::make_unique<platform::bluetooth::Air>(nearbyRadioMillis);
        state.air->setLog([](const std::string& line) { logger::Log::w("Nearby radio: " + line); });
        const std::string path = state.socketPath.empty() ? platform::bluetooth::AirLink::defaultSocketPath() : state.socketPath;
        state.air->attach(platform::bluetooth::AirLink::join(path));
        if (state.air->attached()) {
            // Whether the broker admits this game is its answer, read in a later step.
            logger::Log::i("Nearby radio: joining the other games on this machine");
        } else {
            logger::Log::e("Nearby radio: no broker; nearby play stays within this game");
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
    auto& state = nearbyRadioState();
    if (store == nullptr) {
        if (const auto helper = PlatformHelper::installed()) store = &helper->getPreferences("BrisoraBT");
    }
    // Two copies of the game of one user share the stored address; the second one to start
    // takes a fresh address for its run, or the radio could not tell them apart.
    const std::string stored = store != nullptr ? store->getString("bt_address", "") : std::string();
    // A process that claimed the address at the radio broker first (without the lock) gets the
    // same answer.
    const bool locked = stored.empty() || claimNearbyAddress(stored);
    if (!locked || (!stored.empty() && !air().claim(stored))) {
        logger::Log::i(locked ? "Nearby radio: another program here took this phone's address; a new one for this run"
                              : "Nearby radio: another game here uses this phone's address; a new one for this run");
        state.sessionStore.clear();
        store = &state.sessionStore;
    }
    auto adapter = std::make_shared<P2PIOSBluetoothAdapter>(P2PContext::process(), air(), name, store);
    claimNearbyAddress(adapter->getAddress());
    return adapter;
}

void NearbyRadio::shutdown() {
    auto& state = nearbyRadioState();
    ++state.generation;
    state.air.reset();
    // The lock files go with the claims, removed while still locked (see claimNearbyAddress), from
    // the folder they were made in.
    for (const auto& [address, file] : state.claims) {
        const std::string lock = addressLockPath(address);
        if (!lock.empty()) ::unlink(lock.c_str());
        ::close(file);
    }
    state.claims.clear();
    state.socketPath.clear();
}

std::string NearbyRadio::deviceIdForThisRun(const std::string& stored, const std::function<std::string()>& fresh) {
    if (!stored.empty() && claimNearbyAddress("device-" + stored)) return stored;
    const std::string made = fresh();
    claimNearbyAddress("device-" + made);
    logger::Log::i("Nearby radio: another game here plays under this device id; a new one for this run");
    return made;
}

std::optional<std::string> NearbyRadio::usableName(std::string_view text, std::string* why) {
    const auto refuse = [why](std::string reason) -> std::optional<std::string> {
        if (why != nullptr) *why = std::move(reason);
        return std::nullopt;
    };
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (text.empty()) return refuse("empty");
    if (text.size() > MAX_NAME_BYTES) return refuse("longer than " + std::to_string(MAX_NAME_BYTES) + " bytes");
    if (const char* fault = p2pNameFault(text)) return refuse(fault);
    return std::string(text);
}

std::string NearbyRadio::nameForThisRun(const std::string& name, bool numbered) {
    if (claimNearbyAddress("name-" + name) || !numbered) return name;
    for (int number = 2; number <= NUMBERED_NAMES; ++number) {
        const std::string suffix = " " + std::to_string(number);
        const std::string taken = nearbyNameCut(name, MAX_NAME_BYTES - suffix.size()) + suffix;
        if (claimNearbyAddress("name-" + taken)) {
            logger::Log::i("Nearby radio: another game here goes by " + p2pLogText(name) + "; this one by " + p2pLogText(taken));
            return taken;
        }
    }
    logger::Log::w("Nearby radio: " + p2pLogText(name) + " and its numbers up to " + std::to_string(NUMBERED_NAMES) +
                   " are all taken; this game goes by it too");
    return name;
}

std::string NearbyRadio::addressLockPath(const std::string& address) {
    const std::string folder = nearbyRadioFolder();
    if (folder.empty()) return {};
    std::string safe;
    for (char c : address) safe += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
    return folder + "/brisora-air-" + safe + ".lock";
}

void NearbyRadio::useSocketForTests(const std::string& socketPath) { nearbyRadioState().socketPath = socketPath; }

}  // namespace nubo::core::p2p
