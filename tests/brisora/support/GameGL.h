#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "doz/Audio.h"
#include "doz/Doz.h"
#include "doz/audio/AudioDevice.h"
#include "doz/audio/AudioRecorder.h"
#include "doz/audio/Music.h"
#include "doz/audio/Sound.h"
#include "doz/backends/ios/IOSGLES20.h"
#include "doz/files/FileHandle.h"
#include "support/gl/HeadlessGL.h"

namespace brisora::testsupport {

/// Puts the test program's headless GL context into Doz for a game test bed (call after the bed
/// is made: its application's end puts the previous GL back). False, with a fatal failure naming
/// what is missing, when the context cannot be opened: the test's body, which would draw, does
/// not run.
inline bool useHeadlessGL() {
    using doz::support::HeadlessGL;
    if (!HeadlessGL::open()) {
        [] { FAIL() << HeadlessGL::failure(); }();
        return false;
    }
    HeadlessGL::resetState();
    doz::backends::ios::IOSGLES20::resetForTests();
    doz::Doz::gl = &HeadlessGL::gl20();
    doz::Doz::gl20 = &HeadlessGL::gl20();
    doz::Doz::gl30 = nullptr;
    return true;
}

/// A sound that plays nowhere, counting how often it was played.
class SilentSound : public doz::audio::Sound {
public:
    explicit SilentSound(std::string path) : path(std::move(path)) {}
    int64_t play() override { return ++plays; }
    int64_t play(float) override { return ++plays; }
    int64_t play(float, float, float) override { return ++plays; }
    int64_t loop() override { return 1; }
    int64_t loop(float) override { return 1; }
    int64_t loop(float, float, float) override { return 1; }
    void stop() override { ++stops; }
    void pause() override {}
    void resume() override {}
    void dispose() override { disposed = true; }
    void stop(int64_t) override {}
    void pause(int64_t) override {}
    void resume(int64_t) override {}
    void setLooping(int64_t, bool) override {}
    void setPitch(int64_t, float) override {}
    void setVolume(int64_t, float) override {}
    void setPan(int64_t, float, float) override {}

    /// How often the sound was played (the id each play returns).
    static int64_t playsOf(const std::shared_ptr<doz::audio::Sound>& sound) {
        const auto* silent = dynamic_cast<const SilentSound*>(sound.get());
        return silent != nullptr ? silent->plays : -1;
    }

    /// How often every instance of the sound was stopped.
    static int64_t stopsOf(const std::shared_ptr<doz::audio::Sound>& sound) {
        const auto* silent = dynamic_cast<const SilentSound*>(sound.get());
        return silent != nullptr ? silent->stops : -1;
    }

    std::string path;
    bool disposed = false;
    int64_t plays = 0;
    int64_t stops = 0;
};

/// An audio service whose sounds need a file that starts like a WAV file ("RIFF"); anything else
/// fails as a decoder would.
class SilentAudio : public doz::Audio {
public:
    std::unique_ptr<doz::audio::AudioDevice> newAudioDevice(int32_t, bool) override { return nullptr; }
    std::unique_ptr<doz::audio::AudioRecorder> newAudioRecorder(int32_t, bool) override { return nullptr; }
    std::unique_ptr<doz::audio::Sound> newSound(const doz::files::FileHandle& file) override {
        if (!file.exists()) throw std::runtime_error("File not found: " + file.path());
        if (file.readString().rfind("RIFF", 0) != 0) throw std::runtime_error("Not a WAV file: " + file.path());
        return std::make_unique<SilentSound>(file.path());
    }
    std::unique_ptr<doz::audio::Music> newMusic(const doz::files::FileHandle&) override { return nullptr; }
    bool switchOutputDevice(const std::string&) override { return false; }
    std::vector<std::string> getAvailableOutputDevices() override { return {}; }
};

}  // namespace brisora::testsupport
