// The game program's sounds, heard on OpenAL Soft's wave-file output: the program is clicked from
// the menu into a training game, and the audio written after the table's first roll of the dice
// is read back. With sounds on (as a first start has them) it holds the dice; switched off in the
// settings view by a click, it holds silence for the same events. The wait is on the file itself
// (change notifications) and on the program's frames, never on a clock.

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "brisora/window/support/GameWindow.h"

namespace brisora::window {
namespace {

// The output's format, fixed by the test's configuration so that the file reads simply.
constexpr int32_t kWaveRate = 44100;
constexpr int32_t kWaveFrameBytes = 4;  // two channels of 16 bits
// Seconds of output looked at from the roll on: longer than the dice's sounds take to start.
constexpr double kListenSeconds = 1.5;
// Samples louder than this are heard; the mixer's rounding stays far below.
constexpr int32_t kAudible = 64;

int64_t soundWindowFileSize(const std::string& path) {
    struct stat info{};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<int64_t>(info.st_size) : -1;
}

// Where the samples of a RIFF wave file start (after its "data" chunk's header); -1 when the
// file is not a wave file of 16-bit stereo samples at the test's rate.
int64_t soundWindowDataStart(const std::string& bytes) {
    const auto word = [&bytes](size_t at) {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i) value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
        return value;
    };
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return -1;
    bool format = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const uint32_t size = word(at + 4);
        if (id == "data") return format ? static_cast<int64_t>(at + 8) : -1;
        if (id == "fmt ") {
            if (at + 24 > bytes.size()) return -1;
            const uint32_t channels = word(at + 8) >> 16;
            const uint32_t rate = word(at + 12);
            const uint32_t bits = word(at + 20) >> 16;
            format = channels == 2 && rate == kWaveRate && bits == 16;
        }
        at += 8 + size + (size & 1);
    }
    return -1;
}

// How many 10 ms stretches of [from, from + seconds) hold an audible sample.
int32_t soundWindowAudibleStretches(const std::string& bytes, int64_t from, double seconds) {
    const int64_t stretch = kWaveRate / 100 * kWaveFrameBytes;
    const int64_t end = std::min<int64_t>(static_cast<int64_t>(bytes.size()), from + static_cast<int64_t>(seconds * kWaveRate) * kWaveFrameBytes);
    int32_t audible = 0;
    for (int64_t start = from; start + stretch <= end; start += stretch) {
        bool heard = false;
        for (int64_t at = start; at + 1 < start + stretch && !heard; at += 2) {
            int16_t sample = 0;
            std::memcpy(&sample, bytes.data() + at, 2);
            heard = sample > kAudible || sample < -kAudible;
        }
        if (heard) ++audible;
    }
    return audible;
}

struct SoundCase {
    const char* name;
    bool soundsOn;
};

class SoundWindowTest : public GameWindowTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(SoundWindowTest, TheDiceAreHeardOnlyWhileSoundsAreOn) {
    const std::string wave = temp / "out.wav";
    const std::string conf = temp / "alsoft.conf";
    doz::support::TempFolder::writeFile(conf, "[general]\ndrivers=wave\nchannels=stereo\nsample-type=int16\nfrequency=" +
                                                  std::to_string(kWaveRate) + "\n[wave]\nfile=" + wave + "\n");
    GameProcess game(folder("home"), folder("run"), shots, {"ALSOFT_CONF=" + conf, "ALSOFT_DRIVERS=wave"});
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(reachQuietMenu(game));
    ASSERT_TRUE(game.state()->getBoolean("sounds", false)) << "a first start has sounds on";

    if (!GetParam().soundsOn) {
        // The settings from the top bar, the sound switch clicked off, back to the menu.
        ASSERT_TRUE(game.click(*GameProcess::point(*game.state(), "settings")));
        ASSERT_TRUE(game.waitFor([](const ProbeState& s) { return settled(s, "SettingsView") && GameProcess::point(s, "sound"); },
                                 60))
            << game.line();
        ASSERT_TRUE(game.click(*GameProcess::point(*game.state(), "sound")));
        ASSERT_TRUE(game.waitFor([](const ProbeState& s) { return !s.getBoolean("sounds", true); }, 30))
            << "the switch did not turn sounds off: " << game.line();
        picture(game, std::string("sound-settings-") + GetParam().name);
        ASSERT_TRUE(game.click(*GameProcess::point(*game.state(), "back")));
        ASSERT_TRUE(game.waitFor([](const ProbeState& s) { return settled(s, "MainMenuView"); }, 60)) << game.line();
    }

    // A training game; its first roll, whoever makes it (the person's by a click when the game
    // does not roll by itself).
    ASSERT_TRUE(game.click(*GameProcess::point(*game.state(), "training")));
    ASSERT_TRUE(game.waitFor([](const ProbeState& s) { return settled(s, "TrainingView") && GameProcess::point(s, "start"); }, 60));
    ASSERT_TRUE(game.click(*GameProcess::point(*game.state(), "start")));
    const auto rolling = [](const ProbeState& s) { return gameOf(s) != nullptr && gameOf(s)->getBoolean("rolling", false); };
    ASSERT_TRUE(game.waitFor([&](const ProbeState& s) { return rolling(s) || canRoll(s); }, 60)) << game.line();
    if (!rolling(*game.state())) {
        ASSERT_TRUE(game.click(*GameProcess::point(*game.state(), "roll")));
        ASSERT_TRUE(game.waitFor(rolling, 30)) << "the roll did not start: " << game.line();
    }
    const int64_t mark = soundWindowFileSize(wave);
    ASSERT_GT(mark, 0) << "the program writes no wave file";
    picture(game, std::string("sound-roll-") + GetParam().name);

    // The output after the roll, as it is written: each change of the file is looked at.
    const int64_t wanted = mark + static_cast<int64_t>(kListenSeconds * kWaveRate) * kWaveFrameBytes;
    const int watch = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, wave.c_str(), IN_MODIFY), 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (soundWindowFileSize(wave) < wanted && std::chrono::steady_clock::now() < deadline) {
        pollfd changed{watch, POLLIN, 0};
        if (poll(&changed, 1, 1000) == 1) {
            char events[4096];
            (void)!read(watch, events, sizeof events);
        }
    }
    close(watch);
    ASSERT_GE(soundWindowFileSize(wave), wanted) << "the output stopped";
    ASSERT_TRUE(game.terminate());

    const std::string bytes = doz::support::TempFolder::readFile(wave);
    const int64_t start = soundWindowDataStart(bytes);
    ASSERT_GT(start, 0) << "not a wave file of the configured format";
    ASSERT_LE(start, mark);
    // Whole frames from the mark on.
    const int64_t from = mark - (mark - start) % kWaveFrameBytes;
    const int32_t audible = soundWindowAudibleStretches(bytes, from, kListenSeconds);
    if (GetParam().soundsOn) {
        // The dice sound for well over a button's click.
        EXPECT_GE(audible, 20) << "10 ms stretches heard after the roll";
    } else {
        EXPECT_EQ(audible, 0) << "10 ms stretches heard after the roll with sounds off";
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, SoundWindowTest,
                         ::testing::Values(SoundCase{"on", true}, SoundCase{"off", false}),
                         [](const ::testing::TestParamInfo<SoundCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brisora::window
