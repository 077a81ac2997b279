/*
 * Drives the OpenGL ES context, view, view controller and enum wrappers, and checks them mostly
 * through the callbacks they make. The helper classes append a short line of text to one shared
 * event list, and a test compares that list with the exact sequence it expects, so order and
 * number of calls matter as much as content. The fixture owns the list and a context for the views
 * to draw with. Tests that check several phases clear the list between them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "doz/backends/ios/EsglContext.h"
#include "doz/backends/ios/EsglEnums.h"
#include "doz/backends/ios/EsglView.h"
#include "doz/backends/ios/EsglViewController.h"
#include "doz/utils/Exceptions.h"
#include "platform/glview/Context.h"
#include "platform/glview/ViewController.h"

namespace doz::backends::ios {
namespace {

using platform::glview::Rect;
using Events = std::vector<std::string>;

// Leaves out the origin, so Rect{5, 5, 7, 2} becomes "7x2". The casts keep decimals out of the
// expected strings.
std::string text(Rect rect) {
    return std::to_string(static_cast<int>(rect.width)) + "x" + std::to_string(static_cast<int>(rect.height));
}

// The backend's delegate object: both callbacks in one.
class Delegate : public EsglViewDelegate, public EsglViewControllerDelegate {
public:
    // The name prefixes each recorded event, which lets two delegates write to the same list and
    // still be told apart.
    explicit Delegate(Events& events, std::string name = "delegate") : events(events), name(std::move(name)) {}
    void draw(EsglView&, Rect rect) override { events.push_back(name + " draw " + text(rect)); }
    void update(EsglViewController& controller) override {
        events.push_back(name + " update");
        // Pausing comes after the event is recorded, from inside the running tick, so a test can
        // see whether that tick still draws.
        if (pauseInUpdate) controller.setPaused(true);
    }

    // Held by reference, so the list must outlive the delegate. The fixture's list does, because a
    // test's locals are destroyed before the fixture.
    Events& events;
    std::string name;
    bool pauseInUpdate = false;
};

// A backend view that draws itself.
class DrawingView : public EsglView {
public:
    DrawingView(Rect frame, std::shared_ptr<EsglContext> context, Events& events)
        : EsglView(frame, std::move(context)), events(events) {}
    // Does not call the base version, so nothing here hands the drawing on to a delegate.
    void drawRect(Rect rect) override { events.push_back("view drawRect " + text(rect)); }

    Events& events;
};

// A backend controller that notes when its view appears.
class Controller : public EsglViewController {
public:
    explicit Controller(Events& events) : events(events) {}
    // Records first, then calls the base step. Without the base call the loop would not be
    // resumed, which the start-up test checks through isPaused().
    void viewWillAppear() override {
        events.push_back("viewWillAppear");
        EsglViewController::viewWillAppear();
    }

    Events& events;
};

// GoogleTest builds a new fixture for each test, so every test starts with an empty list and its
// own context.
class EsglTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the context stops being current while it
    // still exists.
    void TearDown() override { EsglContext::setCurrentContext(nullptr); }

    std::shared_ptr<EsglContext> context = EsglContext::create(EsglRenderingAPI::OpenGLES2);
    Events events;
};

TEST(EsglEnums, CarryTheirValuesAndRefuseUnknownOnes) {
    EXPECT_EQ(utils::enumId(EsglRenderingAPI::OpenGLES1), 1);
    EXPECT_EQ(utils::enumId(EsglRenderingAPI::OpenGLES3), 3);
    EXPECT_EQ(utils::enumId(EsglDrawableColorFormat::RGBA8888), 32);
    // Differs from RGBA8888 by sign alone, so a lookup has to compare the signed value.
    EXPECT_EQ(utils::enumId(EsglDrawableColorFormat::SRGBA8888), -32);
    EXPECT_EQ(utils::enumId(EsglDrawableColorFormat::RGB565), 16);
    EXPECT_EQ(utils::enumId(EsglDrawableDepthFormat::_24), 24);
    EXPECT_EQ(utils::enumId(EsglDrawableStencilFormat::_8), 8);
    EXPECT_EQ(utils::enumId(EsglDrawableMultisample::_4X), 4);
    EXPECT_EQ(esglValueOf<EsglDrawableColorFormat>(-32), EsglDrawableColorFormat::SRGBA8888);
    EXPECT_EQ(esglValueOf<EsglDrawableDepthFormat>(16), EsglDrawableDepthFormat::_16);

    struct Case {
        std::string message;
        std::function<void()> lookup;
    };
    // The -16 case matters because 16 is a valid colour format (RGB565): a lookup that dropped the
    // sign would wrongly succeed.
    const Case cases[] = {
        {"No constant with value 7 found in EsglDrawableDepthFormat", [] { esglValueOf<EsglDrawableDepthFormat>(7); }},
        {"No constant with value 0 found in EsglRenderingAPI", [] { esglValueOf<EsglRenderingAPI>(0); }},
        {"No constant with value -16 found in EsglDrawableColorFormat",
         [] { esglValueOf<EsglDrawableColorFormat>(-16); }},
    };
    for (const Case& c : cases) {
        try {
            c.lookup();
            // Reached when the lookup returns instead of throwing. The failure is non-fatal, so
            // the remaining cases still run.
            ADD_FAILURE() << "no failure for: " << c.message;
        } catch (const utils::IllegalArgumentException& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

TEST_F(EsglTest, ContextsAreMadeForAnAPIAndMadeCurrent) {
    // Fatal on purpose: the next line dereferences the context, and the message tells why none
    // could be made.
    ASSERT_NE(context, nullptr) << platform::glview::Context::unavailableReason();
    EXPECT_EQ(context->getAPI(), EsglRenderingAPI::OpenGLES2);
    EXPECT_TRUE(EsglContext::setCurrentContext(context.get()));
    EsglSharegroup group;
    auto first = EsglContext::create(EsglRenderingAPI::OpenGLES3, group);
    auto second = EsglContext::create(EsglRenderingAPI::OpenGLES3, group);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Both contexts must report the group's own kit sharegroup, which shows they joined it rather
    // than each getting a new one.
    EXPECT_EQ(first->kitContext()->sharegroup(), group.kitSharegroup());
    EXPECT_EQ(second->kitContext()->sharegroup(), group.kitSharegroup());
    EXPECT_TRUE(EsglContext::setCurrentContext(nullptr));
}

TEST_F(EsglTest, SettingADelegateKeepsOnlyTheLatestAlive) {
    EsglView view({0, 0, 4, 4}, context);
    auto first = std::make_shared<Delegate>(events, "first");
    std::weak_ptr<Delegate> firstAlive = first;
    // Moving the pointer in leaves the test with just a weak one, so expiry later proves that the
    // view let go of its reference.
    view.setDelegate(std::move(first));
    auto second = std::make_shared<Delegate>(events, "second");
    std::weak_ptr<Delegate> secondAlive = second;
    view.setDelegate(std::move(second));
    EXPECT_TRUE(firstAlive.expired());
    EXPECT_FALSE(secondAlive.expired());
    view.display();
    EXPECT_EQ(events, Events{"second draw 4x4"});

    EsglViewController controller;
    auto updates = std::make_shared<Delegate>(events);
    std::weak_ptr<Delegate> updatesAlive = updates;
    controller.setDelegate(std::move(updates));
    // Null is accepted and clears the delegate, releasing the last reference to it.
    controller.setDelegate(nullptr);
    EXPECT_TRUE(updatesAlive.expired());
}

TEST_F(EsglTest, FormatsReadBackAsSet) {
    EsglView view({0, 0, 4, 4}, context);
    EXPECT_EQ(view.getDrawableColorFormat(), EsglDrawableColorFormat::RGBA8888);
    EXPECT_EQ(view.getDrawableDepthFormat(), EsglDrawableDepthFormat::_16);
    EXPECT_EQ(view.getDrawableStencilFormat(), EsglDrawableStencilFormat::None);
    EXPECT_EQ(view.getDrawableMultisample(), EsglDrawableMultisample::None);
    view.setDrawableColorFormat(EsglDrawableColorFormat::RGB565);
    view.setDrawableDepthFormat(EsglDrawableDepthFormat::_24);
    view.setDrawableStencilFormat(EsglDrawableStencilFormat::_8);
    view.setDrawableMultisample(EsglDrawableMultisample::_4X);
    EXPECT_EQ(view.getDrawableColorFormat(), EsglDrawableColorFormat::RGB565);
    EXPECT_EQ(view.getDrawableDepthFormat(), EsglDrawableDepthFormat::_24);
    EXPECT_EQ(view.getDrawableStencilFormat(), EsglDrawableStencilFormat::_8);
    EXPECT_EQ(view.getDrawableMultisample(), EsglDrawableMultisample::_4X);
    // The drawable is as wide as the 4-unit frame, so one unit maps to one pixel here.
    EXPECT_EQ(view.getLayer().getDrawableWidth(), 4);
    EXPECT_EQ(view.getLayer().getDefaultFramebuffer(), 0);
}

TEST_F(EsglTest, StartUpRunsTheFrameLoopThroughTheBackendObjects) {
    // The backend's start-up: delegate first, then the controller adopts the view.
    auto delegate = std::make_shared<Delegate>(events);
    auto view = std::make_shared<EsglView>(Rect{0, 0, 6, 3}, context);
    view->setDelegate(delegate);
    Controller controller(events);
    controller.setView(view);
    controller.setDelegate(delegate);
    // Adopting the view must not replace a delegate it already has.
    EXPECT_EQ(view->getDelegate(), delegate);
    EXPECT_TRUE(controller.isPaused());
    // Setting the rate is what starts the loop: the controller is paused just before this call and
    // running after it.
    controller.setPreferredFramesPerSecond(60);
    EXPECT_EQ(controller.getPreferredFramesPerSecond(), 60);
    EXPECT_FALSE(controller.isPaused());

    EXPECT_TRUE(controller.tick());
    // Update comes before draw within a tick. The extra parentheses stop the macro from splitting
    // its arguments at the comma inside the braces.
    EXPECT_EQ(events, (Events{"delegate update", "delegate draw 6x3"}));

    // A paused loop still draws its tick; an explicit display draws any time.
    events.clear();
    delegate->pauseInUpdate = true;
    // This tick records two events although update pauses the loop midway. The next tick returns
    // false and adds none, and display() adds one, which makes three.
    EXPECT_TRUE(controller.tick());
    EXPECT_FALSE(controller.tick());
    view->display();
    EXPECT_EQ(events, (Events{"delegate update", "delegate draw 6x3", "delegate draw 6x3"}));

    // The kit calls the backend's override, which resumes through the kit's own step.
    events.clear();
    delegate->pauseInUpdate = false;
    // Called on the kit's controller rather than the wrapper, to prove the call finds its way back
    // to the C++ override.
    controller.kitController().viewWillAppear();
    EXPECT_EQ(events, Events{"viewWillAppear"});
    EXPECT_FALSE(controller.isPaused());
}

TEST_F(EsglTest, AViewSubclassDrawsItselfWithTheBounds) {
    auto delegate = std::make_shared<Delegate>(events);
    auto view = std::make_shared<DrawingView>(Rect{5, 5, 7, 2}, context, events);
    // The delegate is set so that its silence means something: the overridden drawRect must win,
    // leaving a single event.
    view->setDelegate(delegate);
    view->display();
    EXPECT_EQ(events, Events{"view drawRect 7x2"});

    // Without a delegate of its own the adopting controller draws, which is nothing.
    events.clear();
    auto bare = std::make_shared<EsglView>(Rect{0, 0, 2, 2}, context);
    EsglViewController controller;
    controller.setView(bare);
    EXPECT_EQ(controller.getView(), bare);
    // Adoption does not show up as a delegate: getDelegate() still reports null while the
    // controller is in charge of drawing.
    EXPECT_EQ(bare->getDelegate(), nullptr);
    bare->display();
    EXPECT_EQ(events, Events{});
}

}  // namespace
}  // namespace doz::backends::ios
