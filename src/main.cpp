#include <cstdio>
#include <exception>
#include <memory>

#include "doz/ApplicationListener.h"
#include "doz/Doz.h"
#include "doz/backends/ios/IOSApplication.h"
#include "doz/graphics/GL20.h"
#include "platform/uikit/Application.h"

namespace {

// Until the game exists, the window shows the engine running: it clears to the game's table
// green every frame.
class ClearScreen : public doz::ApplicationListener {
public:
    void create() override {}
    void resize(int32_t, int32_t) override {}
    void render() override {
        doz::Doz::gl->glClearColor(0.05f, 0.35f, 0.2f, 1.0f);
        doz::Doz::gl->glClear(doz::graphics::GL20::GL_COLOR_BUFFER_BIT);
    }
    void pause() override {}
    void resume() override {}
    void dispose() override {}
};

class Launcher : public doz::backends::ios::IOSApplication::Delegate {
public:
    std::unique_ptr<doz::backends::ios::IOSApplication> createApplication() override {
        doz::backends::ios::IOSApplicationConfiguration config;
        config.orientationLandscape = config.device.idiom == platform::uikit::Idiom::Pad;
        config.useAccelerometer = false;
        config.useCompass = false;
        config.applicationName = "brisora";
        return std::make_unique<doz::backends::ios::IOSApplication>(listener, std::move(config));
    }

private:
    ClearScreen listener;
};

}  // namespace

// The program's entry: the application shell opens the window and runs the frame loop. The
// engine, its GL and the shell are built; the game itself is not yet, so the window shows an
// empty table.
int main() {
    std::puts(
        "Brisora: the engine with its 2D drawing and scene graph, the application shell and the platform library are built; the game is not yet,\n"
        "so the window shows an empty table. Close the window to quit.");
    try {
        platform::uikit::Application application;
        Launcher launcher;
        if (!application.launch(launcher)) return 1;
        application.run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Brisora cannot start: %s\n", e.what());
        return 1;
    }
    return 0;
}
