/*
 * Drives real OpenGL ES contexts, layers and views and checks them by reading GL state and pixels
 * back. A Recorder serves as delegate of both the view and the controller and writes to one event
 * list, so the order of updates and draws can be compared across both roles. The current context
 * is state these calls share: GL queries need one to be current, and a test that runs to its end
 * leaves none current. The controller tests call tick() by hand, so no display or timer decides
 * when a frame happens.
 */
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/glview/Context.h"
#include "platform/glview/Layer.h"
#include "platform/glview/View.h"
#include "platform/glview/ViewController.h"

namespace platform::glview {
namespace {

using Bytes = std::vector<uint8_t>;
using Events = std::vector<std::string>;

// Reads from the framebuffer of whatever context is current, so a drawable must be bound first. GL
// counts rows from the bottom, and one RGBA pixel of unsigned bytes fills the four-byte vector
// exactly.
Bytes pixel(int32_t x, int32_t y) {
    Bytes rgba(4);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

GLint integer(GLenum name) {
    // glGetIntegerv leaves its output alone when the query fails, so a failure shows up as -1 and
    // not as an indeterminate value.
    GLint value = -1;
    glGetIntegerv(name, &value);
    return value;
}

std::shared_ptr<Context> newContext(RenderingAPI api = RenderingAPI::OpenGLES2) {
    auto context = Context::create(api);
    // ASSERT_NE cannot be used in a function that returns a value. This only records the failure,
    // and callers that go on to dereference the context assert on it again.
    EXPECT_NE(context, nullptr) << Context::unavailableReason();
    return context;
}

// Records what it is asked to do, and clears to its colour when drawing.
class Recorder : public ViewDelegate, public ViewControllerDelegate {
public:
    explicit Recorder(Events& events) : events(events) {}
    void draw(View& view, Rect rect) override {
        // The casts drop any fraction, so a bounds width of 8.0 is logged as "8".
        events.push_back("draw " + std::to_string(static_cast<int>(rect.width)) + "x" +
                         std::to_string(static_cast<int>(rect.height)));
        lastView = &view;
        glClearColor(color[0], color[1], color[2], 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void update(ViewController& controller) override {
        events.push_back("update");
        // Pauses from inside the controller's own tick, before that tick has drawn.
        if (pauseInUpdate) controller.setPaused(true);
    }

    // Held by reference, so the list must outlive the recorder.
    Events& events;
    View* lastView = nullptr;
    std::array<float, 3> color{0.0f, 1.0f, 0.0f};
    bool pauseInUpdate = false;
};

TEST(GLViewContext, SharesObjectsWithinItsGroupOnly) {
    auto first = newContext();
    ASSERT_NE(first, nullptr);
    auto sibling = Context::create(RenderingAPI::OpenGLES2, first->sharegroup());
    auto stranger = newContext();
    ASSERT_NE(sibling, nullptr);
    ASSERT_NE(stranger, nullptr);
    EXPECT_EQ(sibling->sharegroup(), first->sharegroup());
    EXPECT_NE(stranger->sharegroup(), first->sharegroup());

    ASSERT_TRUE(Context::makeCurrent(first.get()));
    GLuint texture = 0;
    glGenTextures(1, &texture);
    // glGenTextures only reserves a name; the first bind creates the object. Without this line
    // glIsTexture would answer GL_FALSE in the sibling too.
    glBindTexture(GL_TEXTURE_2D, texture);
    ASSERT_TRUE(Context::makeCurrent(sibling.get()));
    EXPECT_EQ(glIsTexture(texture), GL_TRUE);
    ASSERT_TRUE(Context::makeCurrent(stranger.get()));
    EXPECT_EQ(glIsTexture(texture), GL_FALSE);

    ASSERT_TRUE(Context::makeCurrent(nullptr));
    EXPECT_EQ(glGetString(GL_VERSION), nullptr);
    EXPECT_EQ(Context::unavailableReason(), "");
}

TEST(GLViewContext, SpeaksTheAPIItWasMadeFor) {
    for (RenderingAPI api : {RenderingAPI::OpenGLES2, RenderingAPI::OpenGLES3}) {
        auto context = newContext(api);
        ASSERT_NE(context, nullptr);
        EXPECT_EQ(context->api(), api);
        ASSERT_TRUE(Context::makeCurrent(context.get()));
        const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        ASSERT_EQ(version.rfind("OpenGL ES ", 0), 0u) << version;
        // The prefix is ten characters long, so index 10 is the major version: "OpenGL ES 3.2"
        // gives 3. A higher version than requested passes, because ES 3 contexts also serve ES 2
        // code.
        EXPECT_GE(version[10] - '0', static_cast<int>(api)) << version;
    }
    Context::makeCurrent(nullptr);
}

TEST(GLViewLayer, DrawablesHaveTheirFormats) {
    struct Case {
        DrawableFormat format;
        std::array<GLint, 4> rgba;
        GLint minDepth;
        GLint minStencil;
        GLint samples;
    };
    // Depth and stencil are lower bounds, since an implementation may supply more bits than
    // requested; colour bits and samples must match exactly. The first row leaves the format at
    // its defaults and so pins what those are.
    const Case cases[] = {
        {{}, {8, 8, 8, 8}, 16, 0, 0},
        {{ColorFormat::RGB565, DepthFormat::None, StencilFormat::None, Multisample::None}, {5, 6, 5, 0}, 0, 0, 0},
        {{ColorFormat::RGBA8888, DepthFormat::Depth24, StencilFormat::Stencil8, Multisample::None},
         {8, 8, 8, 8}, 24, 8, 0},
        {{ColorFormat::RGBA8888, DepthFormat::Depth16, StencilFormat::None, Multisample::Samples4},
         {8, 8, 8, 8}, 16, 0, 4},
        {{ColorFormat::SRGBA8888, DepthFormat::None, StencilFormat::None, Multisample::None}, {8, 8, 8, 8}, 0, 0, 0},
    };
    auto context = newContext();
    ASSERT_NE(context, nullptr);
    for (const Case& c : cases) {
        Layer layer;
        layer.setDrawableSize(4, 4);
        layer.setColorFormat(c.format.color);
        layer.setDepthFormat(c.format.depth);
        layer.setStencilFormat(c.format.stencil);
        layer.setMultisample(c.format.multisample);
        EXPECT_EQ(layer.format(), c.format);
        ASSERT_TRUE(Context::makeCurrent(context.get(), layer));
        const int index = static_cast<int>(&c - cases);
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        EXPECT_EQ((std::array<GLint, 4>{integer(GL_RED_BITS), integer(GL_GREEN_BITS), integer(GL_BLUE_BITS),
                                        integer(GL_ALPHA_BITS)}),
                  c.rgba)
            << "case " << index;
        EXPECT_GE(integer(GL_DEPTH_BITS), c.minDepth) << "case " << index;
        EXPECT_GE(integer(GL_STENCIL_BITS), c.minStencil) << "case " << index;
        EXPECT_EQ(integer(GL_SAMPLES), c.samples) << "case " << index;
        EXPECT_EQ(context->currentLayer(), &layer);
        // The layer is local to the loop body, so the context lets go of it before it is
        // destroyed.
        Context::makeCurrent(nullptr);
    }
    EXPECT_EQ(context->currentLayer(), nullptr);
}

TEST(GLView, DisplayDrawsTheBoundsIntoADrawableOfFrameTimesScale) {
    auto context = newContext();
    ASSERT_NE(context, nullptr);
    Events events;
    Recorder recorder(events);
    View view({10, 20, 8, 5}, context);
    view.setContentScaleFactor(2.5);
    // 8 x 2.5 is 20 and 5 x 2.5 is 12.5, which becomes 13 and not 12. The frame's origin plays no
    // part in the size.
    EXPECT_EQ((std::array<int32_t, 2>{view.drawableWidth(), view.drawableHeight()}), (std::array<int32_t, 2>{20, 13}));
    EXPECT_EQ(view.bounds(), (Rect{0, 0, 8, 5}));
    view.setDelegate(&recorder);
    recorder.color = {1.0f, 0.0f, 1.0f};
    view.display();
    // The delegate is handed the unscaled bounds, 8x5, not the 20x13 pixels of the drawable.
    EXPECT_EQ(events, Events{"draw 8x5"});
    EXPECT_EQ(recorder.lastView, &view);
    // Column 19, row 12 is the last pixel of a 20x13 drawable, so the clear also reached the row
    // gained by rounding up.
    EXPECT_EQ(pixel(19, 12), (Bytes{255, 0, 255, 255}));

    // Made current alone, the context goes on drawing into the view's drawable.
    Context::makeCurrent(nullptr);
    ASSERT_TRUE(Context::makeCurrent(context.get()));
    EXPECT_EQ(pixel(0, 0), (Bytes{255, 0, 255, 255}));

    // A new size remakes the drawable.
    view.setFrame({0, 0, 2, 2});
    // The scale of 2.5 still applies, so a 2x2 frame now needs a 5x5 drawable, whose far corner is
    // the pixel (4, 4) read below. The binding of 0 shows that the view draws into the default
    // framebuffer.
    view.bindDrawable();
    EXPECT_EQ(integer(GL_FRAMEBUFFER_BINDING), 0);
    recorder.color = {0.0f, 0.0f, 1.0f};
    view.display();
    EXPECT_EQ(pixel(4, 4), (Bytes{0, 0, 255, 255}));
    Context::makeCurrent(nullptr);
}

class GLViewControllerTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so events has to stay declared above recorder, which
    // keeps a reference to it.
    GLViewControllerTest() : recorder(events) {}
    // Runs after the test body, when its local views are gone but the fixture's context still
    // exists.
    void TearDown() override { Context::makeCurrent(nullptr); }

    std::shared_ptr<View> newView() { return std::make_shared<View>(Rect{0, 0, 4, 4}, context); }

    std::shared_ptr<Context> context = newContext();
    Events events;
    Recorder recorder;
};

TEST_F(GLViewControllerTest, TheLoopRunsOnlyOnceTheRateIsSetWithAView) {
    ViewController controller;
    EXPECT_TRUE(controller.isPaused());
    // Without a view neither this call nor setting a rate starts the loop, and a tick reports that
    // it did nothing.
    controller.setPaused(false);
    EXPECT_TRUE(controller.isPaused());
    controller.setPreferredFramesPerSecond(60);
    EXPECT_TRUE(controller.isPaused());
    EXPECT_FALSE(controller.tick());

    controller.setView(newView());
    controller.setPaused(true);
    // Once there is a view, setting the rate starts the loop even straight after setPaused(true).
    // From then on setPaused stops and restarts it.
    controller.setPreferredFramesPerSecond(30);
    EXPECT_FALSE(controller.isPaused());
    EXPECT_EQ(controller.preferredFramesPerSecond(), 30);
    controller.setPaused(true);
    EXPECT_TRUE(controller.isPaused());
    EXPECT_FALSE(controller.tick());
    controller.setPaused(false);
    EXPECT_FALSE(controller.isPaused());
    EXPECT_TRUE(controller.tick());
}

TEST_F(GLViewControllerTest, ATickUpdatesThenDraws) {
    ViewController controller;
    auto view = newView();
    view->setDelegate(&recorder);
    controller.setView(view);
    controller.setDelegate(&recorder);
    controller.setPreferredFramesPerSecond(60);
    EXPECT_TRUE(controller.tick());
    EXPECT_TRUE(controller.tick());
    EXPECT_EQ(events, (Events{"update", "draw 4x4", "update", "draw 4x4"}));
    // The tick leaves the view's context current, which is why the pixel can be read without
    // binding anything here.
    EXPECT_EQ(pixel(1, 1), (Bytes{0, 255, 0, 255}));
}

TEST_F(GLViewControllerTest, APauseDuringTheUpdateStopsLaterTicksNotThisDraw) {
    ViewController controller;
    auto view = newView();
    view->setDelegate(&recorder);
    controller.setView(view);
    controller.setDelegate(&recorder);
    controller.setPreferredFramesPerSecond(60);
    recorder.pauseInUpdate = true;
    // The pause set in update() does not cut this tick short: it still draws and returns true. The
    // next one returns false and adds no event.
    EXPECT_TRUE(controller.tick());
    EXPECT_FALSE(controller.tick());
    EXPECT_EQ(events, (Events{"update", "draw 4x4"}));
    // An explicit display draws while paused.
    view->display();
    EXPECT_EQ(events, (Events{"update", "draw 4x4", "draw 4x4"}));
    recorder.pauseInUpdate = false;
    // Appearing resumes the paused loop. The three events so far plus one update and one draw make
    // five.
    controller.viewWillAppear();
    EXPECT_TRUE(controller.tick());
    EXPECT_EQ(events.size(), 5u);
}

TEST_F(GLViewControllerTest, AdoptingAViewKeepsItsDelegate) {
    ViewController controller;
    auto withDelegate = newView();
    withDelegate->setDelegate(&recorder);
    controller.setView(withDelegate);
    EXPECT_EQ(withDelegate->delegate(), &recorder);
    EXPECT_EQ(withDelegate->controller(), &controller);
    EXPECT_FALSE(withDelegate->enableSetNeedsDisplay());

    auto bare = newView();
    EXPECT_TRUE(bare->enableSetNeedsDisplay());
    // A view without a delegate gets the controller as its delegate. The view being replaced loses
    // its controller but keeps the delegate it brought along.
    controller.setView(bare);
    EXPECT_EQ(bare->delegate(), &controller);
    EXPECT_EQ(withDelegate->controller(), nullptr);
    EXPECT_EQ(withDelegate->delegate(), &recorder);
    // The controller draws nothing of its own.
    controller.setPreferredFramesPerSecond(60);
    EXPECT_TRUE(controller.tick());
    EXPECT_EQ(events, Events{});

    // Taking the view away clears the delegate the controller had put there itself, and ticks stop
    // although the rate is still set.
    controller.setView(nullptr);
    EXPECT_EQ(bare->delegate(), nullptr);
    EXPECT_EQ(bare->controller(), nullptr);
    EXPECT_FALSE(controller.tick());
}

TEST_F(GLViewControllerTest, FollowsTheApplicationInAndOutOfTheForeground) {
    ViewController controller;
    controller.setView(newView());
    controller.setPreferredFramesPerSecond(60);
    controller.applicationWillResignActive();
    EXPECT_TRUE(controller.isPaused());
    controller.applicationDidBecomeActive();
    EXPECT_FALSE(controller.isPaused());

    controller.setPauseOnWillResignActive(false);
    controller.applicationWillResignActive();
    EXPECT_FALSE(controller.isPaused());
    // Paused by hand first, so that becoming active has a pause it could wrongly lift when
    // resuming is switched off.
    controller.setPaused(true);
    controller.setResumeOnDidBecomeActive(false);
    controller.applicationDidBecomeActive();
    EXPECT_TRUE(controller.isPaused());
}

}  // namespace
}  // namespace platform::glview
