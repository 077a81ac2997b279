#include "doz/scenes/scene2d/ui/WidgetTestSupport.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "doz/Application.h"
#include "doz/graphics/g2d/G2DTestSupport.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/utils/UIUtils.h"
#include "doz/utils/TimeUtils.h"
#include "doz/utils/Timer.h"

namespace doz::scenes::scene2d::ui::testing {

namespace {

// The test clock of TimeUtils (read by the timer thread too).
std::atomic<int64_t> testNanos{0};
int64_t nanoTime() { return testNanos.load(); }
int64_t millis() { return testNanos.load() / 1'000'000; }

}  // namespace

void RecordingBatch::draw(graphics::Texture& texture, float x, float y, float width, float height, float u, float v,
                          float u2, float v2) {
    quads.push_back({x, y, width, height, u, v, u2, v2});
    SpriteBatch::draw(texture, x, y, width, height, u, v, u2, v2);
}

void WidgetTest::SetUp() {
    SceneTest::SetUp();
    if (HasFatalFailure()) return;
    testNanos = 1'000'000'000'000;
    doz::utils::TimeUtils::setNanoTimeForTests(nanoTime);
    doz::utils::TimeUtils::setMillisForTests(millis);
    font = std::make_shared<graphics::g2d::BitmapFont>(graphics::g2d::testing::writeBlockFont(folder.path()));
}

void WidgetTest::configure(backends::headless::HeadlessApplicationConfiguration& configuration) {
    configuration.type = Application::ApplicationType::Desktop;
}

void WidgetTest::TearDown() {
    stage.reset();
    doz::utils::Timer::resetForTests();
    utils::UIUtils::setOsForTests(std::nullopt);
    font.reset();
    textures.clear();
    SceneTest::TearDown();
}

std::shared_ptr<utils::TextureRegionDrawable> WidgetTest::solid(int32_t color, float minWidth, float minHeight) {
    textures.push_back(graphics::g2d::testing::solidTexture(1, 1, color));
    auto drawable = std::make_shared<utils::TextureRegionDrawable>(*textures.back());
    drawable->setMinSize(minWidth, minHeight);
    return drawable;
}

void WidgetTest::touchDown(float x, float y, int32_t pointer, int32_t button) {
    const auto [screenX, screenY] = screenOf(x, y);
    input().queueTouchDown(screenX, screenY, pointer, button);
    frame();
}

void WidgetTest::touchDragged(float x, float y, int32_t pointer) {
    const auto [screenX, screenY] = screenOf(x, y);
    input().queueTouchDragged(screenX, screenY, pointer);
    frame();
}

void WidgetTest::touchUp(float x, float y, int32_t pointer, int32_t button) {
    const auto [screenX, screenY] = screenOf(x, y);
    input().queueTouchUp(screenX, screenY, pointer, button);
    frame();
}

void WidgetTest::mouseMoved(float x, float y) {
    const auto [screenX, screenY] = screenOf(x, y);
    input().queueMouseMoved(screenX, screenY);
    frame();
    stage->act(0);  // the stage fires the mouse's enter and exit as it acts
}

void WidgetTest::keyDown(int32_t keycode) {
    input().queueKeyDown(keycode);
    frame();
}

void WidgetTest::keyUp(int32_t keycode) {
    input().queueKeyUp(keycode);
    frame();
}

void WidgetTest::type(std::u16string_view text) {
    for (char16_t c : text) input().queueKeyTyped(c);
    frame();
}

void WidgetTest::advanceMillis(int64_t millis) {
    testNanos += millis * 1'000'000;
    doz::utils::Timer::wakeForTests();
}

bool WidgetTest::frameUntil(const std::function<bool()>& condition) {
    for (int32_t i = 0; i < 5000; i++) {
        frame();
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

}  // namespace doz::scenes::scene2d::ui::testing
