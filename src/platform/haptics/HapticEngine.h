#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform::haptics {

/// One haptic event of a pattern: a continuous vibration.
struct HapticEvent {
    double time = 0;
    double duration = 0;
    double intensity = 0;
};

/// What the desktop did with a request: a desktop has no vibration hardware, so every request
/// that would vibrate is recorded here (and logged to standard error when logging is on).
struct HapticRecord {
    enum class Kind { Pattern, Impact, SystemSound };
    Kind kind;
    double duration = 0;   // Pattern: seconds
    double intensity = 0;  // Pattern: 0..1
    int32_t value = 0;     // Impact: the style (0 light, 1 medium, 2 heavy); SystemSound: the sound id
};

/// The request log and the hardware the desktop reports. The hardware answers come from the
/// host's settings (a desktop has none by default); failures can be scripted for tests.
/// Safe from any thread.
class HapticHardware {
public:
    HapticHardware() = delete;

    /// Whether the device can play haptic patterns; false unless the host says so.
    static bool supportsHaptics();
    static void setSupportsHaptics(bool supported);

    static std::vector<HapticRecord> records();
    static void clearRecords();
    /// Whether records are also written to standard error.
    static void setLogging(bool logging);

    /// The next operation of that name ("create engine", "start engine", "create player",
    /// "start player") fails with this message.
    static void failNext(const std::string& operation, const std::string& message);
    /// Forgets the scripted failures and the settings.
    static void reset();

    /// Used by the engine and the players.
    static void record(HapticRecord record);
    static std::optional<std::string> takeFailure(const std::string& operation);
};

class HapticEngine;

/// Plays one pattern on its engine.
class HapticPlayer {
public:
    /// Starts the pattern; the error's text, or nullopt on success. Fails while the engine is
    /// stopped.
    std::optional<std::string> start(double time);

private:
    friend class HapticEngine;
    HapticPlayer(HapticEngine& engine, std::vector<HapticEvent> events) : engine_(engine), events_(std::move(events)) {}
    HapticEngine& engine_;
    std::vector<HapticEvent> events_;
};

/// The haptic engine: made stopped, started on request; it stops by itself when idle with
/// auto shut-down on, and runs its reset handler when the system resets it. Render thread, but
/// the start completion and the reset handler may run on another thread.
class HapticEngine {
public:
    /// A new engine; null with the error's text in `error` when it cannot be made.
    static std::unique_ptr<HapticEngine> create(std::string* error);

    void setPlaysHapticsOnly(bool only) { playsHapticsOnly_ = only; }
    bool playsHapticsOnly() const { return playsHapticsOnly_; }
    void setAutoShutdownEnabled(bool enabled) { autoShutdown_ = enabled; }
    bool isAutoShutdownEnabled() const { return autoShutdown_; }
    void setResetHandler(std::function<void()> handler);
    /// Starts the engine; the completion gets the error's text or nullopt, on this thread.
    void start(const std::function<void(std::optional<std::string>)>& completion);
    /// Starts at once; the error's text or nullopt.
    std::optional<std::string> startAndWait();
    bool isRunning() const;
    /// Stops as the system does when idle (auto shut-down) or on reset.
    void stopBySystem();
    /// The system resets the engine: it stops, then the reset handler runs.
    void resetBySystem();

    /// A player for the pattern; null with the error in `error`.
    std::unique_ptr<HapticPlayer> createPlayer(std::vector<HapticEvent> events, std::string* error);

private:
    HapticEngine() = default;
    mutable std::mutex lock_;
    bool running_ = false;
    bool playsHapticsOnly_ = false;
    bool autoShutdown_ = false;
    std::function<void()> resetHandler_;
};

/// The impact strengths of the feedback generator.
enum class ImpactStyle { Light, Medium, Heavy };

/// Plays one impact.
void impactOccurred(ImpactStyle style);
/// Plays a system sound (4095 is the vibration).
void playSystemSound(int32_t soundId);

}  // namespace platform::haptics
