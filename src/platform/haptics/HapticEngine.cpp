/*
 * Turns haptic requests into entries of one process-wide log. An engine can be created only while
 * support is switched on; its players record their events only while it runs, and impacts and
 * system sounds go straight to the log. Creating and starting engines and players first takes any
 * scripted failure of that operation's name. One lock guards the shared log and settings, and each
 * engine has another for its running flag and reset handler.
 */
#include "platform/haptics/HapticEngine.h"

#include <cstdio>
#include <map>

namespace platform::haptics {

namespace {

// The shared state of the desktop's haptics, behind one lock.
struct Hardware {
    std::mutex lock;
    bool supportsHaptics = false;
    bool logging = false;
    std::vector<HapticRecord> records;
    std::map<std::string, std::string> failures;
};

// Built on first use, which C++ makes thread-safe for a local static. It takes no lock itself:
// callers lock the state before they touch its other fields.
Hardware& hardware() {
    static Hardware state;
    return state;
}

void log(const HapticRecord& record) {
    switch (record.kind) {
        case HapticRecord::Kind::Pattern:
            std::fprintf(stderr, "[haptics] vibrate %.3f s at %.3f\n", record.duration, record.intensity);
            break;
        case HapticRecord::Kind::Impact: std::fprintf(stderr, "[haptics] impact %d\n", record.value); break;
        case HapticRecord::Kind::SystemSound: std::fprintf(stderr, "[haptics] system sound %d\n", record.value); break;
    }
}

}  // namespace

bool HapticHardware::supportsHaptics() {
    std::lock_guard<std::mutex> guard(hardware().lock);
    return hardware().supportsHaptics;
}

void HapticHardware::setSupportsHaptics(bool supported) {
    std::lock_guard<std::mutex> guard(hardware().lock);
    hardware().supportsHaptics = supported;
}

std::vector<HapticRecord> HapticHardware::records() {
    std::lock_guard<std::mutex> guard(hardware().lock);
    // The copy is made under the lock, so the caller can walk it while other threads go on
    // recording.
    return hardware().records;
}

void HapticHardware::clearRecords() {
    std::lock_guard<std::mutex> guard(hardware().lock);
    hardware().records.clear();
}

void HapticHardware::setLogging(bool logging) {
    std::lock_guard<std::mutex> guard(hardware().lock);
    hardware().logging = logging;
}

void HapticHardware::failNext(const std::string& operation, const std::string& message) {
    std::lock_guard<std::mutex> guard(hardware().lock);
    // One message is held per operation, so a second call before the first is taken replaces it.
    hardware().failures[operation] = message;
}

// Empties the request log as well. Support goes back to off, so create() fails until it is set
// again, but engines already made keep their state.
void HapticHardware::reset() {
    std::lock_guard<std::mutex> guard(hardware().lock);
    hardware().supportsHaptics = false;
    hardware().logging = false;
    hardware().records.clear();
    hardware().failures.clear();
}

void HapticHardware::record(HapticRecord record) {
    std::lock_guard<std::mutex> guard(hardware().lock);
    // Written under the lock, so the lines on standard error follow the order of the records. The
    // mutex is not recursive: log() must not call back into HapticHardware.
    if (hardware().logging) log(record);
    hardware().records.push_back(record);
}

std::optional<std::string> HapticHardware::takeFailure(const std::string& operation) {
    std::lock_guard<std::mutex> guard(hardware().lock);
    auto found = hardware().failures.find(operation);
    if (found == hardware().failures.end()) return std::nullopt;
    // Copied before the erase destroys it. The erase makes each scripted failure strike once.
    std::string message = found->second;
    hardware().failures.erase(found);
    return message;
}

std::optional<std::string> HapticPlayer::start(double) {
    // Taken before the running check, so a scripted failure is used up even when the engine is
    // stopped.
    if (auto failure = HapticHardware::takeFailure("start player")) return failure;
    if (!engine_.isRunning()) return std::string("The engine is not running.");
    // Each event makes one record; an empty pattern succeeds and records nothing.
    for (const HapticEvent& event : events_) {
        HapticHardware::record({HapticRecord::Kind::Pattern, event.duration, event.intensity, 0});
    }
    return std::nullopt;
}

std::unique_ptr<HapticEngine> HapticEngine::create(std::string* error) {
    if (auto failure = HapticHardware::takeFailure("create engine")) {
        if (error != nullptr) *error = *failure;
        return nullptr;
    }
    if (!HapticHardware::supportsHaptics()) {
        if (error != nullptr) *error = "This device does not support haptics.";
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique.
    return std::unique_ptr<HapticEngine>(new HapticEngine());
}

void HapticEngine::setResetHandler(std::function<void()> handler) {
    std::lock_guard<std::mutex> guard(lock_);
    resetHandler_ = std::move(handler);
}

void HapticEngine::start(const std::function<void(std::optional<std::string>)>& completion) {
    const std::optional<std::string> error = startAndWait();
    // The engine's lock is free again by now, so the completion may call back into the engine.
    if (completion) completion(error);
}

std::optional<std::string> HapticEngine::startAndWait() {
    // A scripted failure leaves the running flag as it was.
    if (auto failure = HapticHardware::takeFailure("start engine")) return failure;
    std::lock_guard<std::mutex> guard(lock_);
    running_ = true;
    return std::nullopt;
}

bool HapticEngine::isRunning() const {
    std::lock_guard<std::mutex> guard(lock_);
    return running_;
}

void HapticEngine::stopBySystem() {
    std::lock_guard<std::mutex> guard(lock_);
    running_ = false;
}

void HapticEngine::resetBySystem() {
    std::function<void()> handler;
    {
        std::lock_guard<std::mutex> guard(lock_);
        running_ = false;
        // Copied under the lock but run after it is released, so the handler can restart the
        // engine or replace itself without a deadlock.
        handler = resetHandler_;
    }
    if (handler) handler();
}

std::unique_ptr<HapticPlayer> HapticEngine::createPlayer(std::vector<HapticEvent> events, std::string* error) {
    if (auto failure = HapticHardware::takeFailure("create player")) {
        if (error != nullptr) *error = *failure;
        return nullptr;
    }
    // The player keeps a reference to this engine, which must therefore outlive it.
    return std::unique_ptr<HapticPlayer>(new HapticPlayer(*this, std::move(events)));
}

void impactOccurred(ImpactStyle style) {
    HapticHardware::record({HapticRecord::Kind::Impact, 0, 0, static_cast<int32_t>(style)});
}

void playSystemSound(int32_t soundId) { HapticHardware::record({HapticRecord::Kind::SystemSound, 0, 0, soundId}); }

}  // namespace platform::haptics
