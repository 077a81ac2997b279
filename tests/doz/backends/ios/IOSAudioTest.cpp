/*
 * Plays small generated WAV files through the application's audio service and checks the result in
 * OpenAL's source states, in the logger's lines and in the counters of the audio device. Sounds
 * are addressed by the ids their plays return, music reports its end through the application's
 * loop, and sample devices gather writes into buffers. The fixture launches with the default
 * configuration, so tests that need another one take that application down first. The wave-output
 * test does without the fixture because its OpenAL must start with different settings.
 */
#include <gtest/gtest.h>

#include <AL/al.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "doz/Doz.h"
#include "doz/audio/AudioDevice.h"
#include "doz/audio/AudioRecorder.h"
#include "doz/audio/Music.h"
#include "doz/audio/Sound.h"
#include "doz/backends/ios/DisabledIOSAudio.h"
#include "doz/backends/ios/IOSApplication.h"
#include "doz/backends/ios/IOSAudio.h"
#include "doz/backends/ios/IOSApplicationConfiguration.h"
#include "doz/backends/ios/IOSMixerAudio.h"
#include "doz/backends/ios/IOSMixerAudioDevice.h"
#include "doz/backends/ios/IOSMusic.h"
#include "doz/backends/ios/IOSSound.h"
#include "doz/files/FileHandle.h"
#include "doz/utils/Exceptions.h"
#include "platform/audio/AudioSessionGuard.h"
#include "platform/audio/EffectMixer.h"
#include "platform/audio/MusicTrack.h"
#include "platform/uikit/Application.h"
#include "support/shell/ShellTest.h"

namespace doz::backends::ios {
namespace {

using Strings = std::vector<std::string>;

// A mono 16-bit WAV file of `frames` frames of a square wave.
void writeWave(const std::string& path, int32_t frames, int32_t rate = 22050) {
    std::string data;
    for (int32_t i = 0; i < frames; ++i) {
        // The sign flips every 20 frames, so a period is 40 frames, about 551 Hz at the default
        // rate.
        const int16_t sample = (i / 20) % 2 == 0 ? 8000 : -8000;
        data.push_back(static_cast<char>(sample & 0xFF));
        data.push_back(static_cast<char>((sample >> 8) & 0xFF));
    }
    // Shifts put the low byte first, as WAV needs, whatever the byte order of the machine.
    auto u32 = [](uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 24)};
    };
    auto u16 = [](uint16_t v) { return std::string{static_cast<char>(v), static_cast<char>(v >> 8)}; };
    // The size field counts what follows it: the 36 remaining header bytes plus the data. With
    // 2205 frames the data is 4410 bytes, the field 4446 and the whole file 4454. The rate is
    // doubled for the byte rate because a mono frame takes two bytes.
    const std::string header = "RIFF" + u32(36 + static_cast<uint32_t>(data.size())) + "WAVEfmt " + u32(16) + u16(1) +
                               u16(1) + u32(static_cast<uint32_t>(rate)) + u32(static_cast<uint32_t>(rate) * 2) + u16(2) +
                               u16(16) + "data" + u32(static_cast<uint32_t>(data.size()));
    support::TempFolder::writeFile(path, header + data);
}

// The low 32 bits of a sound id are the OpenAL source, and the cast drops the rest. The state
// therefore belongs to the source, whichever play holds it now. If the query fails the result
// stays 0, which matches none of the states compared here.
ALint sourceState(int64_t soundId) {
    ALint state = 0;
    alGetSourcei(static_cast<ALuint>(static_cast<uint32_t>(soundId)), AL_SOURCE_STATE, &state);
    return state;
}

class IOSAudioTest : public support::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // asked for here before anything is launched.
        if (HasFatalFailure()) return;
        launch();
        ASSERT_NE(platform::audio::EffectMixer::shared(), nullptr) << "OpenAL Soft's null output";
        // One second of sound, long enough to be still playing when a test looks at it; the next
        // file lasts a tenth of a second.
        writeWave(home / "beep.wav", 22050);
        writeWave(home / "short.wav", 2205);
        support::TempFolder::writeFile(home / "noise.wav", "not a sound file");
    }
    std::unique_ptr<audio::Sound> sound(const std::string& name) {
        return app().getAudio()->newSound(files::FileHandle(home / name));
    }
};

// When the application ends its audio closes the output device: OpenAL Soft's wave-file output
// then writes its final sizes into the file's header (it leaves them unset while the device is
// open). The check runs in a process of its own, whose OpenAL Soft writes to the wave file from
// its start; the file's name reaches that process through the environment.
TEST(IOSAudioOutputTest, TheDeviceClosesWithTheAudioServiceAndTheWaveFileIsFinished) {
    // In this style the child starts the program afresh and runs the test again from its top, so
    // the code before the death test is executed in both processes.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Set by the first process and inherited by the child. A name worked out again in the child
    // would contain another process id and point to other files.
    if (std::getenv("DOZ_TEST_WAVE_OUTPUT") == nullptr) {
        const std::string base = ::testing::TempDir() + "doz-wave-output-" + std::to_string(getpid());
        setenv("DOZ_TEST_WAVE_OUTPUT", base.c_str(), 1);
    }
    const std::string base = std::getenv("DOZ_TEST_WAVE_OUTPUT");
    const std::string wave = base + ".wav";
    const std::string beep = base + "-beep.wav";
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    const std::string savedDrivers = drivers != nullptr ? drivers : "";
    // Done in the parent alone; the child would otherwise prepare the files a second time.
    if (!::testing::internal::InDeathTestChild()) {
        std::remove(wave.c_str());
        support::TempFolder::writeFile(base + ".conf", "[general]\ndrivers=wave\n[wave]\nfile=" + wave + "\n");
        writeWave(beep, 2205);
    }
    // Both variables must be set before OpenAL is first used in the child, which picks its output
    // from them at that time.
    setenv("ALSOFT_CONF", (base + ".conf").c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    // The inner block is essential: _Exit runs no destructors, so the audio service has to leave
    // its scope first for the device to be closed.
    EXPECT_EXIT(
        {
            {
                IOSApplicationConfiguration config;
                IOSMixerAudio audio(config);
                auto sound = audio.newSound(files::FileHandle(beep));
                sound->play();
                sound->dispose();
            }
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    setenv("ALSOFT_DRIVERS", savedDrivers.c_str(), 1);
    unsetenv("ALSOFT_CONF");
    unsetenv("DOZ_TEST_WAVE_OUTPUT");

    const std::string written = support::TempFolder::readFile(wave);
    // Also guards the reads of bytes 4 to 7 below.
    ASSERT_GT(written.size(), 44u) << wave;
    EXPECT_EQ(written.substr(0, 4), "RIFF");
    // Goes through uint8_t because a plain char may be negative and would fill the upper bits when
    // widened.
    const auto byteAt = [&written](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(written[i])); };
    const uint32_t riffSize = byteAt(4) | byteAt(5) << 8 | byteAt(6) << 16 | byteAt(7) << 24;
    // The field leaves out the four letters RIFF and its own four bytes, hence the 8.
    EXPECT_EQ(riffSize, written.size() - 8) << "the header's size is written when the device closes";
    std::remove(wave.c_str());
    std::remove(beep.c_str());
    std::remove((base + ".conf").c_str());
}

TEST_F(IOSAudioTest, SoundsPlayStopPauseAndResume) {
    auto beep = sound("beep.wav");
    const int64_t id = beep->play();
    ASSERT_NE(id, -1);
    EXPECT_EQ(sourceState(id), AL_PLAYING);
    // Without an id the call acts on the plays of this sound, whereas resume below names a single
    // one.
    beep->pause();
    EXPECT_EQ(sourceState(id), AL_PAUSED);
    beep->resume(id);
    EXPECT_EQ(sourceState(id), AL_PLAYING);
    beep->stop();
    EXPECT_EQ(sourceState(id), AL_STOPPED);
    beep->dispose();
}

TEST_F(IOSAudioTest, AnIdReachesOnlyItsOwnPlay) {
    auto first = sound("beep.wav");
    auto second = sound("short.wav");
    const int64_t old = first->play();
    first->stop(old);
    // The freed source goes to the next play, which must not answer to the old id.
    const int64_t other = second->loop();
    // The rest of the test means something only if the source was reused: both ids then share
    // their low 32 bits and differ above them.
    ASSERT_EQ(static_cast<uint32_t>(other), static_cast<uint32_t>(old)) << "the same source";
    first->stop(old);
    first->stop();
    first->setVolume(old, 0.0f);
    EXPECT_EQ(sourceState(other), AL_PLAYING);
    second->stop(other);
    EXPECT_EQ(sourceState(other), AL_STOPPED);
}

TEST_F(IOSAudioTest, KeepsTheEightNewestIdsAndAFailedPlayStillDropsTheOldest) {
    auto beep = sound("beep.wav");
    auto filler = sound("short.wav");
    std::vector<int64_t> ids;
    for (int i = 0; i < 9; ++i) ids.push_back(beep->loop());
    // A reference to the live list, so the size check further down sees what the failed play did
    // to it.
    auto& kept = static_cast<IOSSound&>(*beep).getStreamIds();
    // The list runs from newest to oldest. Nine plays leave ids[8] down to ids[1], and ids[0] has
    // fallen out.
    EXPECT_EQ(kept, (std::vector<int64_t>(ids.rbegin(), ids.rbegin() + 8)));
    // Takes the remaining sources; looping keeps them from coming free again.
    while (filler->loop() != -1) {
    }
    EXPECT_EQ(beep->play(), -1) << "every source is busy";
    // Room is made for the new id before a source is sought, so the failed play removes ids[1] and
    // adds nothing: eight become seven.
    EXPECT_EQ(kept.size(), 7u);
    beep->stop();
    // Stopping the sound reaches the ids it still keeps, so a play that fell out of the list goes
    // on.
    EXPECT_EQ(sourceState(ids[0]), AL_PLAYING) << "the oldest id was no longer kept";
    filler->stop();
}

TEST_F(IOSAudioTest, AnUnreadableSoundIsSilentAndLogged) {
    auto noise = sound("noise.wav");
    // Loading failed, yet there is a sound object to call; its play reports -1 like any play that
    // got no source.
    EXPECT_EQ(noise->play(), -1);
    const auto lines = logger->lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[error] IOSSound: Unable to load sound " + (home / "noise.wav") +
                                                        "; it stays silent"),
              lines.end());
}

TEST_F(IOSAudioTest, MusicStreamsToItsEndAndTellsTheListenerOnTheRenderThread) {
    class Finished : public audio::Music::OnCompletionListener {
    public:
        explicit Finished(platform::uikit::Application& ui) : ui(ui) {}
        void onCompletion(audio::Music&) override {
            onRenderThread = ui.isMainThread();
            ++count;
            // Ends the run() below, which is what lets the test go on after the track's end.
            ui.terminate();
        }
        platform::uikit::Application& ui;
        bool onRenderThread = false;
        int count = 0;
    } finished(uiApp());
    auto music = app().getAudio()->newMusic(files::FileHandle(home / "short.wav"));
    music->setOnCompletionListener(&finished);
    music->play();
    EXPECT_TRUE(music->isPlaying());
    // A safety net only: the listener ends the loop when the track finishes.
    std::mutex lock;
    std::condition_variable done;
    bool over = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> guard(lock);
        // The predicate covers a notification sent before the wait began as well as a spurious
        // wake-up. False means that the time ran out with the flag still unset.
        if (!done.wait_for(guard, std::chrono::seconds(30), [&] { return over; })) uiApp().terminate();
    });
    uiApp().run();
    {
        std::lock_guard<std::mutex> guard(lock);
        over = true;
    }
    done.notify_all();
    // The thread uses locals by reference, and destroying a std::thread that is still joinable
    // ends the program.
    watchdog.join();
    EXPECT_EQ(finished.count, 1);
    EXPECT_TRUE(finished.onRenderThread);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(IOSAudioTest, MusicPausesResumesLoopsAndSeeks) {
    auto music = app().getAudio()->newMusic(files::FileHandle(home / "beep.wav"));
    music->setLooping(true);
    EXPECT_TRUE(music->isLooping());
    music->play();
    music->pause();
    EXPECT_FALSE(music->isPlaying());
    music->play();
    EXPECT_TRUE(music->isPlaying()) << "play resumes a paused track";
    music->stop();
    // Set while the track is stopped, so the position cannot move on before it is read back. Half
    // a second lies inside the one-second file.
    music->setPosition(0.5f);
    EXPECT_FLOAT_EQ(music->getPosition(), 0.5f);
    music->setVolume(0.25f);
    EXPECT_EQ(music->getVolume(), 0.25f);
    music->dispose();
}

TEST_F(IOSAudioTest, AFailedTrackIsAnErrorNotACompletion) {
    class Count : public audio::Music::OnCompletionListener {
    public:
        void onCompletion(audio::Music&) override { ++count; }
        int count = 0;
    } completions;
    auto music = app().getAudio()->newMusic(files::FileHandle(home / "short.wav"));
    music->setOnCompletionListener(&completions);
    auto& track = static_cast<IOSMusic&>(*music).getTrack();
    EXPECT_NE(dynamic_cast<platform::audio::AVAudioPlayerDelegateAdapter*>(track.delegate().get()), nullptr)
        << "the shell's delegate derives from the adapter";
    // Calls the delegate directly, since a decoding failure is hard to provoke with a good file.
    // The step afterwards gives a queued completion its chance to arrive, so the zero is not just
    // an early look.
    track.delegate()->didFinishPlaying(track, false);
    step();
    EXPECT_EQ(completions.count, 0);
    const auto lines = logger->lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[error] IOSMusic: Playback of music " + (home / "short.wav") + " failed"),
              lines.end());
    // The same route with success must reach the listener, which shows that the zero above did not
    // come from a missing connection.
    track.delegate()->didFinishPlaying(track, true);
    step();
    EXPECT_EQ(completions.count, 1);
}

TEST_F(IOSAudioTest, MusicThatCannotBeReadIsLoggedAndTriedAgain) {
    auto music = app().getAudio()->newMusic(files::FileHandle(home / "noise.wav"));
    music->play();
    music->play();
    const auto lines = logger->lines();
    // Two plays, two errors: a failed load is not remembered, so a file that becomes readable
    // later can still be played.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[error] IOSMusic: Unable to initialize music " + (home / "noise.wav")), 2);
}

TEST_F(IOSAudioTest, DeviceGathersSmallWritesIntoBuffers) {
    auto device = app().getAudio()->newAudioDevice(44100, true);
    auto& mixerDevice = static_cast<IOSMixerAudioDevice&>(*device);
    EXPECT_EQ(device->getLatency(), 56);
    EXPECT_EQ(app().getAudio()->newAudioDevice(44100, false)->getLatency(), 28);
    std::vector<int16_t> samples(600, 1000);
    // Offset 0 and 511 samples, one short of a full buffer, so everything stays staged and nothing
    // is queued.
    device->writeSamples(std::span<const int16_t>(samples), 0, 511);
    EXPECT_EQ(mixerDevice.queuedCount(), 0u);
    EXPECT_EQ(mixerDevice.stagedCount(), 511);
    // One more sample, taken from offset 5, makes 512: the buffer is queued and the staging area
    // is empty again.
    device->writeSamples(std::span<const int16_t>(samples), 5, 1);
    EXPECT_EQ(mixerDevice.queuedCount(), 1u);
    EXPECT_EQ(mixerDevice.stagedCount(), 0);
    try {
        device->writeSamples(std::span<const int16_t>(samples), 0, -1);
        FAIL() << "a negative count";
    } catch (const utils::IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "numSamples cannot be < 0.");
    }
    // 590 + 20 is 610, beyond the 600 samples given, so the range is refused.
    EXPECT_THROW(device->writeSamples(std::span<const int16_t>(samples), 590, 20), utils::ArrayIndexOutOfBoundsException);
    device->dispose();
}

TEST_F(IOSAudioTest, FloatSamplesConvertTo16Bits) {
    struct Case {
        float in;
        int16_t out;
    };
    // Values are limited to the range -1 to 1, multiplied by 32767 and cut towards zero: 0.5 gives
    // 16383.5 and so 16383, -0.25 gives -8191.75 and so -8191. The lowest result is -32767, not
    // -32768. NaN needs its own case because converting it to an integer is undefined.
    for (const Case& c : {Case{1.5f, 32767}, Case{-1.5f, -32767}, Case{0.5f, 16383}, Case{-0.25f, -8191},
                          Case{std::nanf(""), 0}, Case{1.0f, 32767}}) {
        EXPECT_EQ(IOSMixerAudioDevice::toShort(c.in), c.out) << c.in;
    }
}

TEST_F(IOSAudioTest, WritesNeverWaitForEverAndReportWhatTheyDrop) {
    // Two buffers of 0.25 s: a paused source frees none of them.
    IOSMixerAudioDevice device(44100, true, 11025, 2);
    std::vector<int16_t> block(11025, 500);
    device.writeSamples(std::span<const int16_t>(block), 0, 11025);
    device.pause();
    // The first of these writes takes the second buffer. The other finds both still queued on the
    // paused source, gives up and drops its whole block of 11025.
    for (int i = 0; i < 2; ++i) device.writeSamples(std::span<const int16_t>(block), 0, 11025);
    EXPECT_EQ(device.queuedCount(), 2u);
    auto lines = logger->lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[error] IOSAudioDevice: No audio buffer came free: 11025 samples dropped"),
              lines.end());
    auto* session = platform::audio::AudioSessionGuard::shared();
    // During an interruption the samples are dropped for that reason, with a message of its own.
    // The session is shared beyond this device, so the interruption is ended again straight after
    // the write.
    session->interrupt();
    device.writeSamples(std::span<const int16_t>(block), 0, 11025);
    session->endInterruption();
    lines = logger->lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "[error] IOSAudioDevice: The audio session is interrupted: 11025 samples dropped"),
              lines.end());
    EXPECT_THROW(IOSMixerAudioDevice(44100, true, 512, 0), utils::IllegalArgumentException);
}

TEST_F(IOSAudioTest, WhatTheServiceDoesNotOffer) {
    EXPECT_FALSE(app().getAudio()->switchOutputDevice("speakers"));
    EXPECT_TRUE(app().getAudio()->getAvailableOutputDevices().empty());
    EXPECT_EQ(app().getAudio()->newAudioRecorder(44100, true), nullptr);
    // Disabled audio declines in another way: the service above answers null for a recorder, while
    // this one throws when asked for a sound or a device. Switching the output is false in both.
    DisabledIOSAudio disabled;
    try {
        disabled.newSound(files::FileHandle(home / "beep.wav"));
        FAIL() << "disabled audio made a sound";
    } catch (const utils::RarIvedeziZeredoruv& e) {
        EXPECT_STREQ(e.what(), "iOS audio is not enabled by the application config");
    }
    EXPECT_THROW(disabled.newAudioDevice(44100, true), utils::RarIvedeziZeredoruv);
    EXPECT_FALSE(disabled.switchOutputDevice("x"));
}

TEST_F(IOSAudioTest, TheMixerTakesTheConfigurationsAudioSettings) {
    struct Case {
        bool allowIpod, overrideRingerSwitch;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        // The fixture has already launched with default settings, so that application goes first.
        // ShellTest::SetUp is called by name because this fixture's own SetUp would launch with
        // the defaults again.
        TearDown();
        ShellTest::SetUp();
        IOSApplicationConfiguration config;
        config.allowIpod = c.allowIpod;
        config.overrideRingerSwitch = c.overrideRingerSwitch;
        launch(config);
        platform::audio::EffectMixer& mixer = *platform::audio::EffectMixer::shared();
        EXPECT_EQ(mixer.allowIpod(), c.allowIpod);
        // The two settings have opposite senses: overriding the ringer switch means not respecting
        // it.
        EXPECT_EQ(mixer.respectsSilentSwitch(), !c.overrideRingerSwitch);
        app().didBecomeActive();
        // Read after becoming active. With allowIpod true the mixer must leave the hardware alone;
        // with false it may use it.
        EXPECT_EQ(mixer.useHardwareWhenAvailable(), !c.allowIpod) << "other applications' audio may go on";
    }
}

TEST_F(IOSAudioTest, DisabledAudioIsTheServiceWhenTheConfigurationSaysSo) {
    TearDown();
    ShellTest::SetUp();
    IOSApplicationConfiguration config;
    config.useAudio = false;
    launch(config);
    // The type is checked because callers see just the common audio interface; the launch itself
    // must succeed without a mixer.
    EXPECT_NE(dynamic_cast<DisabledIOSAudio*>(app().getAudio()), nullptr);
}

}  // namespace
}  // namespace doz::backends::ios
