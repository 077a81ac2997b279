#include "brisora/packaged/support/ScreenTestBed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <exception>
#include <span>

#include "brisora/global/Assets.h"
#include "brisora/global/ThemeManager.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/screens/MainScreen.h"
#include "doz/Doz.h"
#include "doz/Screen.h"
#include "doz/backends/ios/IOSGLES20.h"
#include "doz/backends/headless/HeadlessApplication.h"
#include "doz/backends/headless/HeadlessInput.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/Pixmap.h"
#include "doz/graphics/PixmapIO.h"
#include "doz/math/Vector2.h"
#include "doz/scenes/scene2d/Actor.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/utils/TimeUtils.h"
#include "doz/utils/viewport/ScreenViewport.h"
#include "support/gl/FillMeterGL.h"
#include "support/gl/HeadlessGL.h"

namespace brisora::testsupport {

namespace {

int32_t windowPixel(float value) { return static_cast<int32_t>(std::lround(value)); }

// The packaged assets take seconds to decode in a sanitized build, and no screen test changes
// them: the first bed loads them on the program's one GL context and later beds use them. Another
// test that frees them (Assets::resetForTests) makes the next bed load them again; at the end of
// the program they are freed while the context and the texture registry still exist.
bool screenBedAssetsReady() { return global::Assets::atlas != nullptr && global::Assets::font38 != nullptr; }

class ScreenBedAssetsRelease : public ::testing::Environment {
public:
    void TearDown() override { ScreenTestBed::releaseSharedAssets(); }
};

[[maybe_unused]] const ::testing::Environment* const screenBedAssetsRelease =
    ::testing::AddGlobalTestEnvironment(new ScreenBedAssetsRelease);

// The bed whose test clock stamps the input events (and everything else that reads the engine's
// monotonic clock), so that drags and flings have the speeds the frames give them.
GameTestBed* screenBedClock = nullptr;

int64_t screenBedNanoTime() {
    return screenBedClock == nullptr ? 0 : static_cast<int64_t>(std::llround(screenBedClock->now() * 1e9));
}

// Rasterising a phone-sized frame on the software renderer costs more than everything else a
// frame does, and most frames of a test are never looked at. The bed's binding passes every call
// to GL ES but drops the draws and clears while `rasterising` is off: the frame still lays out,
// batches and binds as it would, and the bed draws the stage again, rasterised, before anyone
// reads a pixel. It also measures what a frame asks the renderer to fill, for the tests that
// read it.
// The themes' pictures are decoded once too: the first bed loads them, later beds only choose
// the current one again from their own settings, as loading would.
void useSharedThemes() {
    global::ThemeManager& manager = global::ThemeManager::getInstance();
    const auto& themes = manager.getThemes();
    if (themes.empty()) {
        manager.load();
        return;
    }
    std::shared_ptr<global::Theme> theme = manager.getCurrentTheme();
    global::Zindo::changeTheme(theme != nullptr ? theme : manager.fallbackTheme(), false);
}

doz::support::FillMeterGL& screenBedGL() {
    static doz::support::FillMeterGL* const gl = [] {
        auto* const made = new doz::support::FillMeterGL;  // lives as long as the GL context
        made->measuring = false;
        return made;
    }();
    return *gl;
}

}  // namespace

void ScreenTestBed::releaseSharedAssets() {
    if (!screenBedAssetsReady() || !doz::support::HeadlessGL::open()) return;
    auto* const previousGL = doz::Doz::gl;
    auto* const previousGL20 = doz::Doz::gl20;
    doz::Doz::gl = doz::Doz::gl20 = &doz::support::HeadlessGL::gl20();
    global::ThemeManager::unInitialize();
    global::Assets::disposeAll();
    global::Assets::resetForTests();
    doz::Doz::gl = previousGL;
    doz::Doz::gl20 = previousGL20;
}

ScreenTestBed::ScreenTestBed(int32_t width, int32_t height, doz::Application::ApplicationType type)
    : width_(width), height_(height) {
    doz::backends::headless::HeadlessApplicationConfiguration configuration;
    configuration.type = type;
    configuration.width = width;
    configuration.height = height;
    bed = std::make_unique<GameTestBed>(BRISORA_ASSETS_DIR, configuration);
    screenBedClock = bed.get();
    doz::utils::TimeUtils::setNanoTimeForTests(&screenBedNanoTime);
    if (!useHeadlessGL()) return;
    screenBedGL().rasterising = true;
    doz::Doz::gl = doz::Doz::gl20 = &screenBedGL();
    doz::support::HeadlessGL::setDrawableSize(width, height);
    doz::Doz::audio = &audio;
    if (!screenBedAssetsReady()) {
        try {
            global::Assets::resetForTests();
            global::Assets::loadInitial();
            global::Assets::load();
        } catch (const std::exception& failure) {
            ADD_FAILURE() << "the packaged assets do not load: " << failure.what();
            global::Assets::disposeAll();
            global::Assets::resetForTests();
            return;
        }
    }
    try {
        useSharedThemes();
    } catch (const std::exception& failure) {
        ADD_FAILURE() << "the themes do not load: " << failure.what();
        return;
    }
    stage_ = std::make_unique<doz::scenes::scene2d::Stage>(std::make_shared<doz::utils::viewport::ScreenViewport>());
    stage_->getViewport()->update(width, height, true);
    doz::Doz::input->setInputProcessor(stage_.get());
    // The input guard's debounce runs on the bed's clock, so taps a few frames apart count.
    ui::InputGuard::setClockForTests([this] { return static_cast<int64_t>(std::llround(bed->now() * 1000.0)); });
    ready_ = true;
}

ScreenTestBed::~ScreenTestBed() {
    if (doz::Doz::input != nullptr) doz::Doz::input->setInputProcessor(nullptr);
    stage_.reset();
    ui::InputGuard::resetForTests();
    if (screenBedClock == bed.get()) {
        doz::utils::TimeUtils::setNanoTimeForTests(nullptr);
        screenBedClock = nullptr;
    }
    bed.reset();
}

void ScreenTestBed::setScreen(doz::Screen* screen) {
    this->screen = screen;
    if (screen == nullptr && stage_ != nullptr) doz::Doz::input->setInputProcessor(stage_.get());
}

std::unique_ptr<ui::screens::MainScreen> ScreenTestBed::showMainScreen(bool activate) {
    auto shown = std::make_unique<ui::screens::MainScreen>(nullptr);
    setScreen(shown.get());
    shown->resize(width_, height_);
    if (activate) framesUntil(200, [&] { return shown->isActivated(); }, 0.05f);
    return shown;
}

void ScreenTestBed::frame(float seconds) {
    bed->frame(seconds);
    if (!ready_) return;
    // Only a frame of a screen whose stage the bed cannot draw again on its own is rasterised
    // at once; the others are drawn again, rasterised, when a pixel is read (rasterise()).
    const bool rasterisedNow = screen != nullptr && drawnStage() == nullptr;
    screenBedGL().rasterising = rasterisedNow;
    clearWindow();
    screenBedGL().resetFill();
    screenBedGL().measuring = measuresFill;
    if (screen != nullptr) {
        screen->render(seconds);
    } else {
        stage_->act(seconds);
        stage_->draw();
    }
    lastFill = screenBedGL().fill();
    rasterised_ = rasterisedNow;
    screenBedGL().rasterising = true;
    screenBedGL().measuring = false;
}

const doz::support::FillCount& ScreenTestBed::lastFrameFill() const {
    if (!measuresFill) ADD_FAILURE() << "the bed measures what a frame fills only after measureFill()";
    return lastFill;
}

doz::scenes::scene2d::Stage* ScreenTestBed::drawnStage() const {
    if (screen == nullptr) return stage_.get();
    auto* const mainScreen = dynamic_cast<ui::screens::MainScreen*>(screen);
    return mainScreen != nullptr ? &mainScreen->getStage() : nullptr;
}

void ScreenTestBed::clearWindow() const {
    doz::Doz::gl->glViewport(0, 0, width_, height_);
    doz::Doz::gl->glClearColor(0, 0, 0, 1);
    doz::Doz::gl->glClear(doz::graphics::GL20::GL_COLOR_BUFFER_BIT);
}

void ScreenTestBed::rasterise() const {
    if (rasterised_ || !ready_) return;
    auto* const stage = drawnStage();
    if (stage == nullptr) return;
    clearWindow();
    stage->draw();
    rasterised_ = true;
}

void ScreenTestBed::frames(int32_t count, float seconds) {
    for (int32_t i = 0; i < count; ++i) frame(seconds);
}

void ScreenTestBed::resize(int32_t width, int32_t height) {
    width_ = width;
    height_ = height;
    doz::support::HeadlessGL::setDrawableSize(width, height);
    bed->app().resize(width, height);
    if (stage_ != nullptr) stage_->getViewport()->update(width, height, true);
    if (screen != nullptr) screen->resize(width, height);
}

// Window points are y up; the input queue takes y down, as a touch screen reports it.
void ScreenTestBed::queueDown(float x, float y) {
    bed->app().getHeadlessInput().queueTouchDown(windowPixel(x), height_ - windowPixel(y), 0);
}

void ScreenTestBed::queueMove(float x, float y) {
    bed->app().getHeadlessInput().queueTouchDragged(windowPixel(x), height_ - windowPixel(y), 0);
}

void ScreenTestBed::queueUp(float x, float y) {
    bed->app().getHeadlessInput().queueTouchUp(windowPixel(x), height_ - windowPixel(y), 0);
}

void ScreenTestBed::tapAt(float x, float y) {
    queueDown(x, y);
    frame();
    queueUp(x, y);
    frame();
}

void ScreenTestBed::tap(const doz::scenes::scene2d::Actor& actor) {
    const auto [x, y] = centreOf(actor);
    tapAt(x, y);
}

void ScreenTestBed::drag(float fromX, float fromY, float toX, float toY, int32_t steps, float secondsPerStep) {
    queueDown(fromX, fromY);
    frame(secondsPerStep);
    for (int32_t step = 1; step <= steps; ++step) {
        const float t = static_cast<float>(step) / static_cast<float>(steps);
        queueMove(fromX + (toX - fromX) * t, fromY + (toY - fromY) * t);
        frame(secondsPerStep);
    }
    queueUp(toX, toY);
    frame(secondsPerStep);
}

void ScreenTestBed::key(int32_t keycode) {
    bed->app().getHeadlessInput().queueKeyDown(keycode);
    frame();
    bed->app().getHeadlessInput().queueKeyUp(keycode);
    frame();
}

void ScreenTestBed::type(const std::u16string& text) {
    for (char16_t character : text) {
        bed->app().getHeadlessInput().queueKeyTyped(character);
        frame();
    }
}

std::array<uint8_t, 4> ScreenTestBed::pixel(int32_t x, int32_t y) const {
    rasterise();
    const auto bytes = doz::support::HeadlessGL::pixel(x, y);
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

std::string ScreenTestBed::screenshot(const std::string& name) const {
    const char* folder = std::getenv("BRISORA_SCREENSHOTS");
    if (folder == nullptr || *folder == '\0') return {};
    rasterise();
    const auto rows = doz::support::HeadlessGL::readPixels(0, 0, width_, height_);
    doz::graphics::Pixmap pixmap(width_, height_, doz::graphics::Pixmap::Format::RGBA8888);
    pixmap.getPixels().clear();
    pixmap.getPixels().put(std::span<const uint8_t>(rows.data(), rows.size()));
    pixmap.getPixels().clear();
    const std::string path = std::string(folder) + "/" + name + ".png";
    doz::graphics::PixmapIO::writePNG(doz::files::FileHandle(path), pixmap, -1, true);
    return path;
}

std::array<float, 2> ScreenTestBed::centreOf(const doz::scenes::scene2d::Actor& actor) {
    return windowPointOf(actor, actor.getWidth() / 2, actor.getHeight() / 2);
}

std::array<float, 2> ScreenTestBed::windowPointOf(const doz::scenes::scene2d::Actor& actor, float x, float y) {
    doz::math::Vector2 point(x, y);
    actor.localToStageCoordinates(point);
    if (auto* stage = actor.getStage()) stage->stageToScreenCoordinates(point);
    // Screen coordinates are y down; window points are y up.
    const float height = static_cast<float>(doz::Doz::graphics->getHeight());
    return {point.x, height - point.y};
}

}  // namespace brisora::testsupport
