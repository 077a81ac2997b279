/*
 * Settles in the constructor whether vibrations go to a haptic engine or to the system vibration,
 * then routes each request by that choice. The two timed vibrate() overloads go through play(),
 * which gets the engine running, builds a player for one event and starts it; the typed overload
 * uses the impact generator instead. The hapticsSupport flag gates them and can turn false later,
 * when a restart after an engine reset fails, so timed requests then move to the fallback. Engine
 * and player errors are logged, not thrown.
 */
#include "doz/backends/ios/IOSHaptics.h"

#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/math/MathUtils.h"
#include "doz/utils/Enums.h"
#include "doz/utils/detail/Throw.h"
#include "platform/haptics/HapticEngine.h"
#include "platform/uikit/Application.h"

namespace doz::backends::ios {

namespace {

constexpr const char* HAPTICS_TAG = "IOSHaptics";
constexpr int32_t SYSTEM_VIBRATION = 4095;

void logError(const std::string& message) {
    if (Doz::app != nullptr) Doz::app->error(HAPTICS_TAG, message);
}

// With no application object the device counts as a phone, so vibrator support then follows the
// useHaptics setting alone.
bool isPhone() {
    const auto* application = platform::uikit::Application::shared();
    return application == nullptr || application->profile().idiom == platform::uikit::Idiom::Phone;
}

int32_t systemVersion() {
    const auto* application = platform::uikit::Application::shared();
    return application != nullptr ? application->profile().systemVersion : platform::uikit::DeviceProfile{}.systemVersion;
}

}  // namespace

IOSHaptics::IOSHaptics(bool useHaptics) {
    vibratorSupport = useHaptics && isPhone();
    // Vibrator support is already set here, so a system below 13 can still report a vibrator while
    // it has no engine.
    if (systemVersion() < 13) return;
    hapticsSupport = useHaptics && platform::haptics::HapticHardware::supportsHaptics();
    if (!hapticsSupport) return;
    std::string failure;
    hapticEngine = platform::haptics::HapticEngine::create(&failure);
    if (hapticEngine == nullptr) {
        logError("Error creating CHHapticEngine. Haptics will be disabled. " + failure);
        // The flag was raised before the engine existed. It has to drop again, because play() uses
        // the engine without a null check and relies on the flag.
        hapticsSupport = false;
        return;
    }
    hapticEngine->setPlaysHapticsOnly(true);
    hapticEngine->setAutoShutdownEnabled(true);
    // The flag outlives nothing here: the engine (and its handler) go with this object.
    std::atomic<bool>* support = &hapticsSupport;
    platform::haptics::HapticEngine* engine = hapticEngine.get();
    hapticEngine->setResetHandler([support, engine] {
        // A successful restart leaves the flag alone; a failed one turns haptics off for good, as
        // nothing sets the flag again after construction.
        engine->start([support](std::optional<std::string> error) {
            if (!error.has_value()) return;
            logError("Error restarting CHHapticEngine. Haptics will be disabled.");
            *support = false;
        });
    });
}

IOSHaptics::~IOSHaptics() = default;

void IOSHaptics::play(int32_t milliseconds, float intensity, const char* creationFailed, bool detailedStartError) {
    // A stopped engine plays nothing: it is started first.
    if (!hapticEngine->isRunning()) {
        if (auto error = hapticEngine->startAndWait()) {
            logError(std::string(creationFailed) + *error);
            return;
        }
    }
    // The event takes seconds: 250 ms becomes 0.25, beginning at 0.0.
    const float seconds = static_cast<float>(milliseconds) / 1000.0f;
    std::string failure;
    auto player = hapticEngine->createPlayer({{0.0, static_cast<double>(seconds), static_cast<double>(intensity)}},
                                             &failure);
    if (player == nullptr) {
        logError(std::string(creationFailed) + failure);
        return;
    }
    if (auto error = player->start(0.0)) {
        logError(detailedStartError ? "Error starting haptics player. Error code: " + *error
                                    : std::string("Error starting haptics pattern."));
    }
}

void IOSHaptics::vibrate(int32_t milliseconds, bool fallback) {
    if (hapticsSupport) {
        play(milliseconds, 0.5f, "Error creating haptics pattern or player. ", true);
    } else if (fallback) {
        platform::haptics::playSystemSound(SYSTEM_VIBRATION);
    }
}

void IOSHaptics::vibrate(int32_t milliseconds, int32_t strength, bool fallback) {
    if (hapticsSupport) {
        // Strength 51 gives 0.2; 300 gives about 1.18 and is clamped to 1, and a negative strength
        // becomes 0.
        const float intensity = math::MathUtils::clamp(static_cast<float>(strength) / 255.0f, 0.0f, 1.0f);
        play(milliseconds, intensity, "Error creating haptics player. ", false);
    } else {
        vibrate(milliseconds, fallback);
    }
}

void IOSHaptics::vibrate(Input::VibrationType type) {
    // This overload has no fallback: without haptics it does nothing, and an unknown type does not
    // throw either.
    if (!hapticsSupport) return;
    switch (type) {
        case Input::VibrationType::LIGHT: platform::haptics::impactOccurred(platform::haptics::ImpactStyle::Light); break;
        case Input::VibrationType::MEDIUM: platform::haptics::impactOccurred(platform::haptics::ImpactStyle::Medium); break;
        case Input::VibrationType::HEAVY: platform::haptics::impactOccurred(platform::haptics::ImpactStyle::Heavy); break;
        default:
            utils::throwIllegalArgumentException("Unknown VibrationType " + std::string(utils::enumName(type)));
    }
}

}  // namespace doz::backends::ios
