#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "doz/Input.h"

namespace platform::haptics {
class HapticEngine;
}

namespace doz::backends::ios {

/// Plays the input's vibration requests: patterns of a length and strength through the haptic
/// engine, the three impact strengths through the impact generator, and, where haptics are not
/// available, the system vibration (sound 4095) as a fallback. The engine is started before its
/// first player (and again after the system stopped it). Render thread; the engine's reset
/// handler may run on another thread and only touches the support flag.
class IOSHaptics {
public:
    explicit IOSHaptics(bool useHaptics);
    ~IOSHaptics();
    IOSHaptics(const IOSHaptics&) = delete;
    IOSHaptics& operator=(const IOSHaptics&) = delete;

    void vibrate(int32_t milliseconds, bool fallback);
    /// Strength 255 is full strength; the intensity is strength / 255 clamped to 0..1.
    void vibrate(int32_t milliseconds, int32_t strength, bool fallback);
    void vibrate(Input::VibrationType type);
    bool isHapticsSupported() const { return hapticsSupport; }
    bool isVibratorSupported() const { return vibratorSupport; }

    /// The engine, or null without haptics.
    platform::haptics::HapticEngine* engine() const { return hapticEngine.get(); }

    std::unique_ptr<platform::haptics::HapticEngine> hapticEngine;
    std::atomic<bool> hapticsSupport{false};
    bool vibratorSupport = false;

private:
    /// Plays one continuous event; the two message pairs differ between the callers.
    void play(int32_t milliseconds, float intensity, const char* creationFailed, bool detailedStartError);
};

}  // namespace doz::backends::ios
