/*
 * Turns listener callbacks into log lines, draws the solid test shapes, and builds and dismantles
 * the stage fixture. Input queued by a test travels through a frame of the headless application
 * into the stage, and from there to listeners that append to a log the test owns. The application
 * must exist before the stage, and the stage before it is registered as input processor; teardown
 * goes the opposite way. The process-wide scene state is reset at both ends, so no test inherits
 * it from another.
 */
#include "doz/scenes/scene2d/SceneTestSupport.h"

#include <cmath>

#include "doz/Doz.h"
#include "doz/Input.h"
#include "doz/backends/headless/HeadlessInput.h"
#include "doz/graphics/g2d/Batch.h"
#include "doz/math/Vector2.h"
#include "doz/scenes/scene2d/InputEvent.h"
#include "doz/scenes/scene2d/ui/Cell.h"
#include "doz/scenes/scene2d/ui/Table.h"
#include "doz/scenes/scene2d/utils/ClickListener.h"
#include "doz/scenes/scene2d/utils/ScissorStack.h"
#include "doz/utils/TimeUtils.h"

namespace doz::scenes::scene2d::testing {

namespace {

std::string position(float x, float y) {
    return std::to_string(std::lround(x)) + "," + std::to_string(std::lround(y));
}

}  // namespace

bool RecordingListener::touchDown(InputEvent&, float x, float y, int32_t pointer, int32_t button) {
    log.push_back(name + " touchDown " + position(x, y) + " p" + std::to_string(pointer) + " b" + std::to_string(button));
    // The result decides whether this listener hears the later drags and the touch up.
    return claim;
}

void RecordingListener::touchUp(InputEvent& event, float x, float y, int32_t pointer, int32_t button) {
    // A cancelled touch also arrives as a touch up, told apart by this flag, and is logged without
    // a position.
    if (event.isTouchFocusCancel()) {
        log.push_back(name + " cancel p" + std::to_string(pointer) + " b" + std::to_string(button));
        return;
    }
    log.push_back(name + " touchUp " + position(x, y) + " p" + std::to_string(pointer) + " b" + std::to_string(button));
}

void RecordingListener::touchDragged(InputEvent&, float x, float y, int32_t pointer) {
    log.push_back(name + " touchDragged " + position(x, y) + " p" + std::to_string(pointer));
}

void RecordingListener::enter(InputEvent&, float, float, int32_t pointer, Actor* fromActor) {
    log.push_back(name + " enter p" + std::to_string(pointer) + " from " + (fromActor ? fromActor->toString() : "null"));
}

void RecordingListener::exit(InputEvent&, float, float, int32_t pointer, Actor* toActor) {
    log.push_back(name + " exit p" + std::to_string(pointer) + " to " + (toActor ? toActor->toString() : "null"));
}

bool RecordingListener::scrolled(InputEvent&, float, float, float amountX, float amountY) {
    // The logged pair is the scroll amount, not the pointer position.
    log.push_back(name + " scrolled " + position(amountX, amountY));
    return true;
}

bool RecordingListener::keyDown(InputEvent&, int32_t keycode) {
    log.push_back(name + " keyDown " + std::to_string(keycode));
    return true;
}

void SolidDrawable::draw(graphics::g2d::Batch& batch, float x, float y, float width, float height) {
    if (texture != nullptr) batch.draw(*texture, x, y, width, height);
}

void SolidActor::draw(graphics::g2d::Batch& batch, float parentAlpha) {
    const graphics::Color& color = getColor();
    // Only alpha is scaled, so a colour alpha of 0.5 under a parent alpha of 0.5 draws at 0.25.
    // The batch keeps this colour afterwards.
    batch.setColor(color.r, color.g, color.b, color.a * parentAlpha);
    batch.draw(texture, getX(), getY(), getWidth(), getHeight());
}

void resetSceneState() {
    Stage::resetForTests();
    utils::ClickListener::resetForTests();
    ui::Cell::resetForTests();
    ui::Table::resetForTests();
    utils::ScissorStack::resetForTests();
    doz::utils::TimeUtils::setNanoTimeForTests(nullptr);
    doz::utils::TimeUtils::setMillisForTests(nullptr);
}

void SceneTest::SetUp() {
    G2DTest::SetUp();
    // A fatal assertion in the base setup merely returns from that function, so it has to be
    // checked before going on.
    if (HasFatalFailure()) return;
    resetSceneState();
    backends::headless::HeadlessApplicationConfiguration configuration;
    configuration.width = size;
    configuration.height = size;
    // The clock reads the field on each call, so a test moves time by changing clockNanos.
    configuration.nanoTime = [this] { return clockNanos; };
    // Runs after the defaults are filled in, so that a subclass can override them.
    configure(configuration);
    sceneApplication = std::make_unique<support::TestApplication>(nullptr, std::move(configuration));
    stage = std::make_unique<Stage>();
    Doz::input->setInputProcessor(stage.get());
}

void SceneTest::TearDown() {
    // Teardown also runs after a failed setup, when the input may not exist. The processor is a
    // raw pointer and is detached before the stage it points to is destroyed.
    if (Doz::input != nullptr) Doz::input->setInputProcessor(nullptr);
    stage.reset();
    sceneApplication.reset();
    resetSceneState();
    G2DTest::TearDown();
}

void SceneTest::frame() { sceneApplication->app().frame(); }

backends::headless::HeadlessInput& SceneTest::input() { return sceneApplication->app().getHeadlessInput(); }

std::pair<int32_t, int32_t> SceneTest::screenOf(const Stage& stage, float stageX, float stageY) {
    math::Vector2 point(stageX, stageY);
    // The conversion is not a const method, hence the cast. On a stage 64 high, 10,10 becomes
    // 10,54, rounded because input takes whole pixels.
    const_cast<Stage&>(stage).stageToScreenCoordinates(point);
    return {static_cast<int32_t>(std::lround(point.x)), static_cast<int32_t>(std::lround(point.y))};
}

void SceneTest::render() {
    clear();
    stage->act(0);
    stage->draw();
}

}  // namespace doz::scenes::scene2d::testing
