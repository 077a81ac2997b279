#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doz/backends/ios/DefaultIOSInput.h"
#include "doz/backends/ios/IOSApplication.h"
#include "doz/backends/ios/IOSHaptics.h"
#include "doz/utils/Exceptions.h"
#include "platform/haptics/HapticEngine.h"
#include "support/shell/ShellTest.h"

namespace doz::backends::ios {
namespace {

using platform::haptics::HapticHardware;
using platform::haptics::HapticRecord;
using Kind = HapticRecord::Kind;

class IOSHapticsTest : public support::ShellTest {
protected:
    /// Launches with haptics asked for, on hardware that has them or not.
    void start(bool useHaptics, bool hardware, platform::uikit::Idiom idiom = platform::uikit::Idiom::Phone) {
        // Set before the launch: support has to be known by the time the application creates its
        // haptics.
        HapticHardware::setSupportsHaptics(hardware);
        IOSApplicationConfiguration config;
        config.useHaptics = useHaptics;
        config.device.idiom = idiom;
        launch(config);
    }
    // An unchecked downcast, which relies on the launched application using a DefaultIOSInput.
    DefaultIOSInput& input() { return static_cast<DefaultIOSInput&>(*app().input); }
    // Adds the level and tag, then looks for the whole line, so the text passed in must be the
    // complete message.
    bool errorLogged(const std::string& line) {
        const auto lines = logger->lines();
        return std::find(lines.begin(), lines.end(), "[error] IOSHaptics: " + line) != lines.end();
    }
};

// The hardware could do it, but the configuration does not ask for haptics. Four requests leave
// only two records: passing false gives up the fallback, while passing true asks for it.
TEST_F(IOSHapticsTest, WithoutHapticsOnlyTheFallbackVibrates) {
    start(false, true);
    EXPECT_FALSE(input().isPeripheralAvailable(Input::Peripheral::Vibrator));
    EXPECT_FALSE(input().isPeripheralAvailable(Input::Peripheral::HapticFeedback));
    input().vibrate(100);
    input().vibrate(100, false);
    input().vibrate(Input::VibrationType::HEAVY);
    input().vibrate(100, 200, true);
    const auto records = HapticHardware::records();
    // Asserted before the loop, so a missing record cannot pass as an empty run.
    ASSERT_EQ(records.size(), 2u);
    for (const HapticRecord& record : records) {
        EXPECT_EQ(record.kind, Kind::SystemSound);
        EXPECT_EQ(record.value, 4095);
    }
}

TEST_F(IOSHapticsTest, PatternsPlayWithTheirLengthAndClampedIntensity) {
    start(true, true);
    EXPECT_TRUE(input().isPeripheralAvailable(Input::Peripheral::Vibrator));
    EXPECT_TRUE(input().isPeripheralAvailable(Input::Peripheral::HapticFeedback));
    struct Case {
        int32_t milliseconds, strength;
        double duration, intensity;
    };
    // Strength is divided by 255 and kept within 0 to 1: 300 becomes 1.0, -5 becomes 0.0, and 128
    // gives about 0.502. The division is done in float and then widened, so the expected value is
    // built the same way to compare exactly.
    for (const Case& c : {Case{250, 300, 0.25, 1.0}, Case{250, -5, 0.25, 0.0},
                          Case{250, 128, 0.25, static_cast<double>(128.0f / 255.0f)}, Case{1500, 255, 1.5, 1.0}}) {
        HapticHardware::clearRecords();
        input().vibrate(c.milliseconds, c.strength, false);
        const auto records = HapticHardware::records();
        ASSERT_EQ(records.size(), 1u) << "the engine starts before its first player";
        EXPECT_EQ(records[0].kind, Kind::Pattern);
        // Milliseconds become seconds in float before they are widened: 1500 gives 1.5.
        EXPECT_EQ(records[0].duration, static_cast<double>(static_cast<float>(c.milliseconds) / 1000.0f));
        EXPECT_EQ(records[0].intensity, c.intensity) << c.strength;
    }
    HapticHardware::clearRecords();
    input().vibrate(1500, true);
    input().vibrate(Input::VibrationType::MEDIUM);
    const auto records = HapticHardware::records();
    ASSERT_EQ(records.size(), 2u);
    // A request without a strength plays at half intensity.
    EXPECT_EQ(records[0].intensity, 0.5);
    EXPECT_EQ(records[1].kind, Kind::Impact);
    // An impact carries its style as the value, here 1 for MEDIUM, and has no length of its own.
    EXPECT_EQ(records[1].value, 1);
}

// The two peripherals are answered separately: the idiom rules out the vibrator, while haptic
// feedback depends on the hardware and the setting.
TEST_F(IOSHapticsTest, APadIsNoVibrator) {
    start(true, true, platform::uikit::Idiom::Pad);
    EXPECT_FALSE(input().isPeripheralAvailable(Input::Peripheral::Vibrator));
    EXPECT_TRUE(input().isPeripheralAvailable(Input::Peripheral::HapticFeedback));
}

TEST_F(IOSHapticsTest, FailuresAreLoggedAndAFailedRestartDisablesHaptics) {
    // Arms a failure for the next operation of that name. It must come before start, since the
    // engine is created during the launch.
    HapticHardware::failNext("create engine", "no engine");
    start(true, true);
    EXPECT_TRUE(errorLogged("Error creating CHHapticEngine. Haptics will be disabled. no engine"));
    EXPECT_FALSE(input().getHaptics()->isHapticsSupported());
    TearDown();
    ShellTest::SetUp();
    start(true, true);
    // Taken after the second launch; the haptics of the first one ended with its application.
    IOSHaptics& haptics = *input().getHaptics();
    HapticHardware::failNext("create player", "bad pattern");
    haptics.vibrate(100, false);
    EXPECT_TRUE(errorLogged("Error creating haptics pattern or player. bad pattern"));
    HapticHardware::failNext("start player", "busy");
    haptics.vibrate(100, 10, false);
    // A failure to start a player is logged without the system's reason, so "busy" is not part of
    // the line.
    EXPECT_TRUE(errorLogged("Error starting haptics pattern."));
    HapticHardware::failNext("start engine", "reset failed");
    // A reset by the system makes the haptics start the engine again, which meets the failure
    // armed above. From then on haptics count as unsupported.
    haptics.engine()->resetBySystem();
    EXPECT_TRUE(errorLogged("Error restarting CHHapticEngine. Haptics will be disabled."));
    EXPECT_FALSE(haptics.isHapticsSupported());
    HapticHardware::clearRecords();
    // With haptics disabled the request for a fallback still counts, so the system sound is played
    // instead of a pattern.
    haptics.vibrate(100, true);
    ASSERT_EQ(HapticHardware::records().size(), 1u);
    EXPECT_EQ(HapticHardware::records()[0].kind, Kind::SystemSound);
}

TEST_F(IOSHapticsTest, AnEngineStoppedByTheSystemStartsAgainForTheNextVibration) {
    start(true, true);
    IOSHaptics& haptics = *input().getHaptics();
    haptics.vibrate(100, false);
    haptics.engine()->stopBySystem();
    haptics.vibrate(200, false);
    // Two records mean that the second request was not lost: it found the engine stopped and
    // started it before playing.
    EXPECT_EQ(HapticHardware::records().size(), 2u);
}

}  // namespace
}  // namespace doz::backends::ios
