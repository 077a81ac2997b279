// The application shell's costs: the frame loop's overhead per frame with a listener that does
// nothing, in a window on Xvfb (the GL view presenting to the X server) and on the headless host
// (no GL at all); and the time from Sound::play() until the OpenAL source plays, and until the
// output has mixed its first samples (OpenAL Soft's null output). Run by hand:
//   bash scripts/bench.sh shell

#include <benchmark/benchmark.h>

#include <AL/al.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "doz/ApplicationListener.h"
#include "doz/Audio.h"
#include "doz/audio/Sound.h"
#include "doz/backends/headless/HeadlessApplication.h"
#include "doz/backends/ios/IOSApplication.h"
#include "doz/files/FileHandle.h"
#include "platform/uikit/Application.h"
#include "support/TempFolder.h"
#include "support/shell/XvfbServer.h"

namespace {

class Empty : public doz::ApplicationListener {
public:
    void create() override {}
    void resize(int32_t, int32_t) override {}
    void render() override {}
    void pause() override {}
    void resume() override {}
    void dispose() override {}
};

class Launcher : public doz::backends::ios::IOSApplication::Delegate {
public:
    std::unique_ptr<doz::backends::ios::IOSApplication> createApplication() override {
        auto app = std::make_unique<doz::backends::ios::IOSApplication>(listener, doz::backends::ios::IOSApplicationConfiguration{});
        app->setLogLevel(doz::Application::LOG_ERROR);
        return app;
    }
    Empty listener;
};

// One shell on Xvfb for the whole run, HOME in a temporary folder.
struct Shell {
    Shell() {
        if (!doz::support::XvfbServer::ensure()) {
            failure = doz::support::XvfbServer::failure();
            return;
        }
        setenv("HOME", home.path().c_str(), 1);
        system = std::make_unique<platform::uikit::Application>();
        launcher = std::make_unique<Launcher>();
        if (!system->launch(*launcher)) failure = "launch failed";
    }
    ~Shell() {
        launcher.reset();
        system.reset();
        doz::support::XvfbServer::stop();
    }
    doz::support::TempFolder home;
    std::string failure;
    std::unique_ptr<platform::uikit::Application> system;
    std::unique_ptr<Launcher> launcher;
};

Shell& shell() {
    static Shell instance;
    return instance;
}

// The shell, or null (the benchmark skipped with the reason) when it cannot run.
Shell* ready(benchmark::State& state) {
    Shell& s = shell();
    if (s.failure.empty()) return &s;
    state.SkipWithError(s.failure.c_str());
    return nullptr;
}

void BM_FrameLoopWindowed(benchmark::State& state) {
    Shell* s = ready(state);
    if (s == nullptr) return;
    for (auto _ : state) s->system->step();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameLoopWindowed)->Unit(benchmark::kMicrosecond);

void BM_FrameLoopHeadless(benchmark::State& state) {
    Empty listener;
    doz::backends::headless::HeadlessApplication app(listener);
    app.setLogLevel(doz::Application::LOG_ERROR);
    app.start();
    for (auto _ : state) app.frame();
    state.SetItemsProcessed(state.iterations());
    app.dispose();
}
BENCHMARK(BM_FrameLoopHeadless)->Unit(benchmark::kMicrosecond);

// A 0.5 s mono sound written once for the run.
std::unique_ptr<doz::audio::Sound> newSound(Shell& s) {
    const std::string path = s.home / "bench.wav";
    const int32_t frames = 22050;
    std::string data(static_cast<size_t>(frames) * 2, '\0');
    for (int32_t i = 0; i < frames; ++i) data[static_cast<size_t>(i) * 2 + 1] = static_cast<char>((i / 20) % 2 ? 0x20 : 0xE0);
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    doz::support::TempFolder::writeFile(path, "RIFF" + u32(36 + data.size()) + "WAVEfmt " + u32(16) + u16(1) + u16(1) +
                                                  u32(44100) + u32(88200) + u16(2) + u16(16) + "data" +
                                                  u32(data.size()) + data);
    return s.launcher->getApp()->getAudio()->newSound(doz::files::FileHandle(path));
}

void BM_SoundPlayUntilPlaying(benchmark::State& state) {
    Shell* s = ready(state);
    if (s == nullptr) return;
    auto sound = newSound(*s);
    for (auto _ : state) {
        const int64_t id = sound->play();
        ALint playing = AL_INITIAL;
        while (playing != AL_PLAYING) alGetSourcei(static_cast<ALuint>(static_cast<uint32_t>(id)), AL_SOURCE_STATE, &playing);
        state.PauseTiming();
        sound->stop(id);
        state.ResumeTiming();
    }
    sound->dispose();
}
BENCHMARK(BM_SoundPlayUntilPlaying)->Unit(benchmark::kMicrosecond);

void BM_SoundPlayUntilFirstSamplesMixed(benchmark::State& state) {
    Shell* s = ready(state);
    if (s == nullptr) return;
    auto sound = newSound(*s);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int64_t id = sound->play();
        ALint offset = 0;
        while (offset == 0) alGetSourcei(static_cast<ALuint>(static_cast<uint32_t>(id)), AL_SAMPLE_OFFSET, &offset);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        sound->stop(id);
    }
    sound->dispose();
}
BENCHMARK(BM_SoundPlayUntilFirstSamplesMixed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
