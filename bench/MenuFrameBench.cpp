// A frame of the idle main menu and of the idle table (a training game waiting for the player's
// roll) on a phone-sized window (390 x 844), rasterised to the end each frame, through the plain
// GL ES call-through and through the frame-holding one the shell draws with (a frame that would
// draw what is shown is dropped). Wall time, and the process's CPU time per frame (the software
// renderer's threads included). The counters give what a drawn frame asks the renderer to fill
// (the screen bed's meter): draws, texture switches, blended and opaque pixels and full-screen
// layers (all, and blended); "dropped" is the share of frames the holding call-through dropped.
// 60 frames per run, so an instruction count (callgrind, with LP_NUM_THREADS=0 so that the
// renderer works on the measured thread) compares runs.

#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

#include "brisora/gamesettings/Settings.h"
#include "brisora/packaged/support/MainScreenRun.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/ui/views/GameView.h"
#include "brisora/ui/views/MainMenuView.h"
#include "brisora/ui/views/TrainingView.h"
#include "doz/Doz.h"
#include "doz/backends/ios/IOSGLES20.h"
#include "doz/backends/ios/IOSHoldingGLES20.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "support/gl/HeadlessGL.h"

namespace {

// The frames measured, apart from the set-up: a function of its own, for callgrind's
// --toggle-collect.
[[gnu::noinline]] void drawIdleFrames(brisora::ui::screens::MainScreen& screen, doz::graphics::GL20& gl,
                                      doz::backends::ios::IOSHoldingGLES20* holding, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        if (holding != nullptr) holding->beginFrame();
        gl.glViewport(0, 0, 390, 844);
        screen.render(1.0f / 60.0f);
        if (holding != nullptr) holding->endFrame();
        // Drawn to the end, as showing it would; outside the holding call-through's frames.
        doz::support::HeadlessGL::gl20().glFinish();
    }
}

void idleFrame(benchmark::State& state) {
    const bool held = state.range(0) == 1;
    const bool table = state.range(1) == 1;
    brisora::testsupport::MainScreenRun run;
    run.bed.resize(390, 844);
    run.bed.measureFill();
    if (!run.openMainScreen()) {
        state.SkipWithError("no headless context");
        return;
    }
    if (table) {
        auto* menu = dynamic_cast<brisora::ui::views::MainMenuView*>(run.screen->getViews().mainMenu.get());
        auto* training = dynamic_cast<brisora::ui::views::TrainingView*>(run.screen->getViews().training.get());
        run.tap(*menu->getTrainingButton());
        run.settle();
        run.tap(training->getStartGameButton());
        run.settle();
        run.frames(60);
        if (run.screen->getActiveView() != run.screen->getGameView()) {
            state.SkipWithError("no table");
            return;
        }
    }
    run.frames(2);
    const doz::support::FillCount fill = run.bed.lastFrameFill();
    // The bed rasterises a frame only when a pixel is read: once here, so the renderer has made
    // its shaders for these draws before the frames measured.
    run.bed.pixel(0, 0);

    doz::backends::ios::IOSGLES20 plain;
    doz::backends::ios::IOSHoldingGLES20 holding;
    doz::graphics::GL20& gl = held ? static_cast<doz::graphics::GL20&>(holding) : plain;
    doz::graphics::GL20* const previousGL = doz::Doz::gl;
    doz::graphics::GL20* const previousGL20 = doz::Doz::gl20;
    doz::Doz::gl = doz::Doz::gl20 = &gl;
    double cpu = 0;
    for (auto _ : state) {
        const std::clock_t start = std::clock();
        drawIdleFrames(*run.screen, gl, held ? &holding : nullptr, 1);
        cpu += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    }
    doz::Doz::gl = previousGL;
    doz::Doz::gl20 = previousGL20;

    const auto frames = static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = frames > 0 ? 1000.0 * cpu / frames : 0;
    state.counters["draws"] = static_cast<double>(fill.draws.size());
    state.counters["switches"] = fill.textureSwitches;
    state.counters["blended_px"] = static_cast<double>(fill.blendedPixels);
    state.counters["opaque_px"] = static_cast<double>(fill.opaquePixels);
    state.counters["layers"] = fill.blendedScreenLayers + fill.opaqueScreenLayers;
    state.counters["blended_layers"] = fill.blendedScreenLayers;
    state.counters["dropped"] = frames > 0 ? static_cast<double>(holding.droppedFrames()) / frames : 0;
    state.SetLabel(std::string(table ? "table" : "menu") + (held ? ", holding frames" : ", every frame drawn"));
}

BENCHMARK(idleFrame)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Iterations(60)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
