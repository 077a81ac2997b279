// The synthesised sound effects: every file the game loads exists, decodes as 16-bit mono PCM at
// 44.1 kHz, is short, and sits in the one loudness range without clipping.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <string>
#include <vector>

#include "SoundLevel.h"

namespace {

// Each name stands for a file: the test adds the sounds directory in front and .wav behind. The
// suite at the end makes one test per entry, so a name added here is checked with no other change.
const char* const kSoundNames[] = {
    "ChatSound",   "CarouselOpen", "CarouselClick",   "TimerBeep",       "ButtonSound",
    "BubbleTap",   "DiceTap",      "RollDice",        "ShakeDiceCup",    "Zindo",
    "BonusWin",    "WinningScreen", "RematchAccepted", "RematchReceived", "StartMatchWithBuddy",
    "MatchWithBuddyDeclined", "ReceivedWithBuddyMatchRequest", "AsyncNotification", "Collect",
};

struct DecodedSound {
    SF_INFO info{};
    std::vector<short> samples;
};

// Fills out and returns true only if the file opens and each sample it announces can be read. The
// buffer holds frames times channels, so a stereo file still decodes whole and is then reported by
// the channel check.
bool decodeSound(const std::string& path, DecodedSound& out) {
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &out.info);
    if (file == nullptr) return false;
    out.samples.resize(static_cast<size_t>(out.info.frames * out.info.channels));
    // The library converts other encodings to short while reading, so a good read alone does not
    // prove 16-bit data; the test compares the format as well.
    const sf_count_t read = sf_read_short(file, out.samples.data(), static_cast<sf_count_t>(out.samples.size()));
    sf_close(file);
    return read == static_cast<sf_count_t>(out.samples.size());
}

class SoundFileTest : public testing::TestWithParam<const char*> {};

TEST_P(SoundFileTest, DecodesAndIsAtTheCommonLoudness) {
    const std::string path = std::string(BRISORA_SOUNDS_DIR) + "/" + GetParam() + ".wav";
    DecodedSound sound;
    ASSERT_TRUE(decodeSound(path, sound)) << path << ": " << sf_strerror(nullptr);
    EXPECT_EQ(sound.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    EXPECT_EQ(sound.info.channels, 1);
    EXPECT_EQ(sound.info.samplerate, 44100);
    const double seconds = static_cast<double>(sound.info.frames) / 44100.0;
    EXPECT_GT(seconds, 0.02);
    EXPECT_LT(seconds, 2.0);

    namespace level = brisora_sound_level;
    // The factor maps the short range onto -1 to 1: -32768 becomes -1.0.
    const double loudness = level::toDbfs(level::loudestWindowRms(sound.samples.data(), sound.samples.size(), 1.0 / 32768.0));
    EXPECT_GE(loudness, level::kLowestDbfs);
    EXPECT_LE(loudness, level::kHighestDbfs);
    int peak = 0;
    // The sample is widened first because 32768, the magnitude of -32768, does not fit in a short.
    for (short s : sound.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_LE(level::toDbfs(peak / 32768.0), level::kPeakCeilingDbfs + 0.1);
}

INSTANTIATE_TEST_SUITE_P(EverySound, SoundFileTest, testing::ValuesIn(kSoundNames));

TEST(SoundLevelTest, MeasuresTheLoudestWindow) {
    // A full-scale square wave has RMS 1 (0 dBFS); half a window of it padded with silence is 3 dB
    // lower; a quiet tail does not lower the figure.
    const size_t window = static_cast<size_t>(brisora_sound_level::kWindowSeconds * 44100);
    std::vector<double> square(window, 0.0);
    for (size_t i = 0; i < window; i++) square[i] = (i % 2) ? 1.0 : -1.0;
    EXPECT_NEAR(brisora_sound_level::toDbfs(brisora_sound_level::loudestWindowRms(square.data(), square.size())), 0.0, 0.01);
    std::vector<double> half(square.begin(), square.begin() + static_cast<long>(window / 2));
    // Half a window of ones gives a mean square of 0.5 and an RMS of 0.7071, which is -3.01 dB.
    // The input is passed without padding, so this holds only if the divisor stays a full window.
    EXPECT_NEAR(brisora_sound_level::toDbfs(brisora_sound_level::loudestWindowRms(half.data(), half.size())), -3.01, 0.05);
    // The resize keeps the first window at full scale and appends three at 0.001, or -60 dBFS.
    square.resize(window * 4, 0.001);
    EXPECT_NEAR(brisora_sound_level::toDbfs(brisora_sound_level::loudestWindowRms(square.data(), square.size())), 0.0, 0.01);
}

}  // namespace
