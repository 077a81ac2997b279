// From starting the game program to its main menu, in a window on the tests' Xvfb server (Mesa's
// software renderer): the time until the first frame that shows the menu, and (counter
// "input_s") until the menu takes a click. Argument 0: a first start in a fresh home folder (the
// privacy questions come over the menu); 1: a later start, the home folder made by an earlier
// run. Each iteration is a new process. Counter "screen_s": until the first frame of the main
// screen (the menu sliding in). The goal is under a second.

#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <chrono>
#include <string>

#include "brisora/window/support/GameWindow.h"
#include "support/TempFolder.h"
#include "support/shell/XvfbServer.h"

namespace {

std::string startBenchFolder(const doz::support::TempFolder& temp, const std::string& name) {
    const std::string path = temp / name;
    mkdir(path.c_str(), 0700);
    return path;
}

void startToMainMenu(benchmark::State& state) {
    using brisora::window::GameProcess;
    using brisora::window::ProbeState;
    if (!doz::support::XvfbServer::ensure()) {
        state.SkipWithError("no Xvfb server");
        return;
    }
    const bool later = state.range(0) == 1;
    doz::support::TempFolder temp;
    const std::string runtime = startBenchFolder(temp, "run");
    const std::string shots = startBenchFolder(temp, "shots");
    const std::string home = startBenchFolder(temp, "home");
    if (later) {
        GameProcess first(home, runtime, shots);
        if (!brisora::window::reachQuietMenu(first) || !first.terminate()) {
            state.SkipWithError("the first start did not reach the menu");
            return;
        }
    }
    double input = 0;
    double screenAt = 0;
    int32_t run = 0;
    for (auto _ : state) {
        const std::string folder = later ? home : startBenchFolder(temp, "home" + std::to_string(run));
        ++run;
        const auto start = std::chrono::steady_clock::now();
        GameProcess game(folder, runtime, shots);
        // A new window takes the focus, as a window manager gives it.
        if (!game.waitFor([](const ProbeState&) { return true; }, 60) || !game.focus()) {
            state.SkipWithError("no window");
            return;
        }
        const bool screen = game.waitFor([](const ProbeState& s) { return s.getString("screen", "") == "main"; }, 60);
        screenAt += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const bool menu = screen && game.waitFor(
            [](const ProbeState& s) { return s.getString("view", "") == "MainMenuView" && s.getBoolean("activated", false); }, 60);
        const auto shown = std::chrono::steady_clock::now();
        const bool ready = menu && game.waitFor([](const ProbeState& s) { return s.getBoolean("input", false); }, 60);
        const auto taking = std::chrono::steady_clock::now();
        if (!menu || !ready) {
            state.SkipWithError("no menu");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
        input += std::chrono::duration<double>(taking - start).count();
        game.terminate();
    }
    state.counters["input_s"] = input / static_cast<double>(state.iterations());
    state.counters["screen_s"] = screenAt / static_cast<double>(state.iterations());
    state.SetLabel(later ? "a later start" : "a first start");
}

BENCHMARK(startToMainMenu)->Arg(0)->Arg(1)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
