/*
 * Launches the application on described device profiles and compares what it reports, logs and
 * paints with worked values. Most cases fill in an IOSApplicationConfiguration, hand it to launch,
 * advance the loop with step or stepUntil, then read the listener's recorded calls, the logger's
 * lines or the window's pixels. Window changes are made with setSize, pushed SDL events or a
 * change of focus, and a later step has to run before their effect is checked. Tests that launch
 * several profiles in one body call TearDown and SetUp after each, so no state passes from one
 * profile to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "doz/Doz.h"
#include "doz/backends/ios/EsglView.h"
#include "doz/backends/ios/IOSApplication.h"
#include "doz/backends/ios/IOSApplicationConfiguration.h"
#include "doz/backends/ios/IOSGLES20.h"
#include "doz/backends/ios/IOSGraphics.h"
#include "doz/backends/ios/IOSHoldingGLES20.h"
#include "doz/backends/ios/IOSUIViewController.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/GL30.h"
#include "doz/graphics/GLVersion.h"
#include "doz/utils/JavaNumbers.h"
#include "platform/glview/Layer.h"
#include "platform/glview/View.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Window.h"
#include "support/shell/ShellTest.h"

#include <SDL2/SDL.h>

namespace doz::backends::ios {
namespace {

using Strings = std::vector<std::string>;
using graphics::glutils::HdpiMode;

// Describes a screen in points with scale pixels to a point: 375 x 812 at 3 stands for a back
// buffer of 1125 x 2436. Fields not set here keep the configuration's defaults.
IOSApplicationConfiguration device(double width, double height, double scale, const std::string& machine = "") {
    IOSApplicationConfiguration config;
    config.device.screenWidth = width;
    config.device.screenHeight = height;
    config.device.nativeScale = scale;
    config.device.machine = machine;
    // The profile's own pixels, however large: these tests check its arithmetic.
    config.device.fitToScreen = false;
    return config;
}

// Compares whole lines, so the expected text has to carry the level and the tag as well; a prefix
// alone does not match.
bool logged(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Adding under a machine id that is already listed replaces its entry, and adding under a new id
// makes one more, so the two additions below take the size from 102 to 103.
TEST(IOSDeviceTable, HoldsEveryKnownDeviceAndTakesCorrections) {
    IOSApplicationConfiguration config;
    // The count is exact: a device added to the built-in table changes this number and the 103 at
    // the end of the test.
    EXPECT_EQ(config.getKnownDevices().size, 102);
    struct Case {
        const char* machine;
        int32_t ppi;
    };
    // The ids i386, x86_64 and arm64 are what a simulator gives in place of a model name, and the
    // table answers 264 for them.
    for (const Case& c : {Case{"iPhone10,3", 458}, Case{"iPad8,11", 264}, Case{"i386", 264}, Case{"x86_64", 264},
                          Case{"arm64", 264}, Case{"iPhone1,1", 163}, Case{"iPad2,5", 164}}) {
        EXPECT_EQ(config.getKnownDevices().get(c.machine).ppi, c.ppi) << c.machine;
    }
    config.addIosDevice("MINE", "iPhone10,3", 500);
    config.addIosDevice("NEW", "iPhone99,1", 470);
    EXPECT_EQ(config.getKnownDevices().get("iPhone10,3").ppi, 500);
    EXPECT_EQ(config.getKnownDevices().get("iPhone99,1").classifier, "NEW");
    EXPECT_EQ(config.getKnownDevices().size, 103);
}

TEST(IOSApplicationConfigurationTest, Defaults) {
    const IOSApplicationConfiguration config;
    // This is the largest int32_t, so the default puts no practical bound on the count.
    EXPECT_EQ(config.maxNetThreads, 2147483647);
    EXPECT_EQ(config.audioDeviceBufferSize, 512);
    EXPECT_EQ(config.audioDeviceBufferCount, 9);
    // Exact equality holds because both sides are the same float literal; the double 0.05 would
    // not compare equal.
    EXPECT_EQ(config.accelerometerUpdate, 0.05f);
    EXPECT_FALSE(config.useGL30);
    EXPECT_FALSE(config.useHaptics);
    EXPECT_FALSE(config.statusBarVisible);
    EXPECT_TRUE(config.orientationPortrait && config.orientationLandscape && config.useAudio);
    EXPECT_EQ(config.hdpiMode, HdpiMode::Logical);
    EXPECT_EQ(config.depthFormat, EsglDrawableDepthFormat::_16);
}

class IOSGraphicsTest : public support::ShellTest {
protected:
    // Asked of the application at each call instead of being stored, so it follows a second launch
    // within one test. The pointer is dereferenced unchecked: launch comes first.
    IOSGraphics& graphics() { return *app().graphics; }
};

TEST_F(IOSGraphicsTest, DensityComesFromTheDeviceTable) {
    // An unlisted phone at scale 3 is guessed at 492, so reading 458 shows that the value came
    // from the table entry.
    launch(device(375, 812, 3, "iPhone10,3"));
    EXPECT_EQ(graphics().getPpiX(), 458.0f);
    // Density is relative to 160 pixels an inch: 458 / 160 = 2.8625.
    EXPECT_EQ(graphics().getDensity(), 2.8625f);
    // An inch is 2.54 centimetres, which makes about 180.3 pixels a centimetre here.
    EXPECT_EQ(graphics().getPpcX(), 458.0f / 2.54f);
    EXPECT_TRUE(logged(logger->lines(), "[debug] IOSGraphics: Display: ppi=458, density=2.8625"));
}

// The expected guesses fit 164 for each whole unit of scale on a phone and 132 on a pad: 3 x 164 =
// 492, 2.6 cut to 2 gives 328, and 2 x 132 = 264.
TEST_F(IOSGraphicsTest, UnknownDevicesGetAGuessAndTwoErrorLines) {
    struct Case {
        double scale;
        platform::uikit::Idiom idiom;
        int32_t ppi;
    };
    for (const Case& c : {Case{3.0, platform::uikit::Idiom::Phone, 492}, Case{2.6, platform::uikit::Idiom::Phone, 328},
                          Case{2.0, platform::uikit::Idiom::Pad, 264}}) {
        SCOPED_TRACE(c.ppi);
        IOSApplicationConfiguration config = device(100, 100, c.scale, "Unknown1,1");
        config.device.idiom = c.idiom;
        // Emptied before the launch, so an error line from the case before cannot satisfy the
        // checks of this one.
        logger->clear();
        launch(config);
        EXPECT_EQ(graphics().getPpiX(), static_cast<float>(c.ppi));
        const auto lines = logger->lines();
        EXPECT_TRUE(logged(lines, "[error] IOSApplication: Device PPI unknown. PPI value has been guessed to " +
                                      std::to_string(c.ppi) + " but may be wrong"));
        // Finding the text at position 0 means the line starts with it, which leaves the rest of
        // the line open. Counting to exactly one also catches a message that is logged twice.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& line) { return line.rfind("[error] IOSGraphics: Machine ID: Unknown1,1", 0) == 0; }),
                  1);
        // Renews the fixture by hand for the next case. The order matters: the last SetUp is
        // matched by the TearDown that the test framework runs after the body.
        TearDown();
        SetUp();
    }
}

TEST_F(IOSGraphicsTest, BoundsInPointsAndBackBufferInPixels) {
    struct Case {
        double width, height, scale;
        bool statusBar;
        double statusBarHeight;
        IOSScreenBounds expected;
    };
    // With a status bar of 44 points the view starts at y = 44 and keeps 812 - 44 = 768 points, or
    // 2304 pixels. In the last case the height of 667.5 points is reported as 668, but the pixels
    // come from the unrounded value: 667.5 x 2 = 1335, not 1336.
    for (const Case& c : {Case{375, 812, 3, false, 0, {0, 0, 375, 812, 1125, 2436}},
                          Case{375, 812, 3, true, 44, {0, 44, 375, 768, 1125, 2304}},
                          Case{300, 667.5, 2, false, 0, {0, 0, 300, 668, 600, 1335}}}) {
        SCOPED_TRACE(c.height);
        IOSApplicationConfiguration config = device(c.width, c.height, c.scale);
        config.statusBarVisible = c.statusBar;
        config.device.statusBarHeight = c.statusBarHeight;
        launch(config);
        EXPECT_EQ(graphics().screenBounds, c.expected);
        // The default mode is Logical, so the width is in points while the back buffer getters
        // answer in pixels.
        EXPECT_EQ(graphics().getWidth(), c.expected.width);
        EXPECT_EQ(graphics().getBackBufferHeight(), c.expected.backBufferHeight);
        EXPECT_EQ(graphics().getBackBufferScale(), static_cast<float>(c.scale));
        const auto lines = logger->lines();
        EXPECT_TRUE(logged(lines, c.statusBar ? "[debug] IOSApplication: Status bar is visible (height = 44.0)"
                                              : "[debug] IOSApplication: Status bar is not visible"));
        const IOSScreenBounds& b = c.expected;
        // The blanks after "bbW=" and "bbH=" belong to the logged text, and the comparison is of
        // the whole line.
        EXPECT_TRUE(logged(lines, "[debug] IOSApplication: Computed bounds are x=0 y=" + std::to_string(b.y) +
                                      " w=" + std::to_string(b.width) + " h=" + std::to_string(b.height) +
                                      " bbW= " + std::to_string(b.backBufferWidth) +
                                      " bbH= " + std::to_string(b.backBufferHeight)));
        TearDown();
        SetUp();
    }
}

// The result is in pixels per point. A window that already fits keeps the scale it asked for, as
// 390 x 844 at 1 does on 1920 x 1080.
TEST(WindowFit, ALargerWindowShrinksToTheUsableScreenKeepingItsAspect) {
    struct Case {
        double width, height, scale;
        int usableWidth, usableHeight;
        double expected;
    };
    // The scale of the side that loses more to whole pixels: 390 x 844 in 336 x 728 pixels.
    for (const Case& c : {Case{390, 844, 1, 1366, 728, 336.0 / 390}, Case{390, 844, 1, 1920, 1080, 1},
                          Case{390, 844, 3, 1280, 1024, 473.0 / 390}, Case{844, 390, 2, 1024, 768, 473.0 / 390},
                          Case{390, 844, 1, 0, 0, 1}, Case{390, 844, 2, 390, 844, 1}}) {
        // For 390 x 844 on 1280 x 1024 the height limits: 1024 / 844 leaves 473.2 pixels of width,
        // cut to 473, so the scale is 473 / 390. The height then comes to 1023.6 pixels, which
        // rounds to 1024 and still fits.
        const double scale = platform::uikit::Window::fittedScale(c.width, c.height, c.scale, c.usableWidth, c.usableHeight);
        EXPECT_DOUBLE_EQ(scale, c.expected) << c.width << "x" << c.height << " on " << c.usableWidth << "x" << c.usableHeight;
        // A usable size of 0 leaves the requested scale unchanged, so there is no bound to check
        // the window against.
        if (c.usableWidth > 0) {
            EXPECT_LE(std::lround(c.width * scale), c.usableWidth);
            EXPECT_LE(std::lround(c.height * scale), c.usableHeight);
        }
    }
}

// The test server's screen is 1280 x 1024: a phone of 390 x 844 points at 2 pixels a point
// (1688 pixels tall) would overrun it, and is shrunk to 1024 pixels keeping its aspect; the
// application still sees 390 x 844 points.
TEST_F(IOSGraphicsTest, AWindowLargerThanTheScreenFitsItKeepingTheAspect) {
    IOSApplicationConfiguration config;
    config.device.nativeScale = 2;
    launch(config);
    // Exact equality works because the expected value is the same division of whole pixels by
    // points.
    EXPECT_EQ(app().getUIWindow()->scale(), 473.0 / 390);
    EXPECT_EQ(graphics().getWidth(), 390);
    EXPECT_EQ(graphics().getHeight(), 844);
    // 844 x 473 / 390 = 1023.6, rounded to whole pixels.
    EXPECT_EQ(graphics().getBackBufferHeight(), 1024);
    EXPECT_EQ(graphics().getBackBufferWidth(), 473);
    EXPECT_EQ(app().pixelsPerPoint, static_cast<float>(473.0 / 390));
    listener.onRender = [] {
        Doz::gl->glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
        Doz::gl->glClear(graphics::GL20::GL_COLOR_BUFFER_BIT);
    };
    step();
    // The point lies a few pixels inside the far corner of the 473 x 1024 window, so green here
    // shows that the frame reaches across the fitted size and not just part of it.
    EXPECT_EQ(windowPixel(470, 1020), (std::array<uint8_t, 3>{0, 255, 0}));
}

TEST_F(IOSGraphicsTest, PixelsModeReportsBackBufferSizesAndTruncatedInsets) {
    IOSApplicationConfiguration config = device(375, 812, 3);
    config.hdpiMode = HdpiMode::Pixels;
    // Insets are given in points; the first value is the top and the third the bottom.
    config.device.safeAreaInsets = {47.33, 0, 34, 0};
    launch(config);
    // The resize is expected as the second recorded call, with pixels where Logical mode would
    // give 375x812.
    EXPECT_EQ(listener.calls[1], "resize 1125x2436");
    // 47.33 x 3 = 141.99, and the fraction is cut off; rounding would give 142.
    EXPECT_EQ(graphics().getSafeInsetTop(), 141);
    EXPECT_EQ(graphics().getSafeInsetBottom(), 102);
}

TEST_F(IOSGraphicsTest, ResizingTheWindowIsOneLayoutPassAndOneResize) {
    launch(device(375, 812, 1));
    // Drops what the launch left in the queue, so that the size event pushed below is not mixed
    // with older ones.
    discardWindowSystemEvents();
    listener.calls.clear();
    app().getUIViewController()->viewDidLayoutSubviews();
    EXPECT_TRUE(listener.calls.empty()) << "an unchanged size calls nothing";
    app().getUIWindow()->setSize(812, 375);
    // setSize changes the window itself, and this event tells the loop about it. However the news
    // arrives, the listener must hear of the new size once.
    pushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 812, 375);
    listener.onRender = [] {
        Doz::gl->glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
        Doz::gl->glClear(graphics::GL20::GL_COLOR_BUFFER_BIT);
    };
    step();
    EXPECT_EQ(listener.count("resize 812x375"), 1);
    // The size is held in static members of IOSGLES20, apart from the graphics object, so it has
    // to be checked separately after a resize.
    EXPECT_EQ(IOSGLES20::width, 812);
    EXPECT_EQ(IOSGLES20::height, 375);
    // x = 805 lies beyond the old width of 375, so green there can only come from a frame drawn at
    // the new size.
    EXPECT_EQ(windowPixel(805, 370), (std::array<uint8_t, 3>{0, 255, 0}));
}

TEST_F(IOSGraphicsTest, FrameCountersDeltaAndPausedDraws) {
    launch();
    step(2);
    EXPECT_EQ(graphics().getFrameId(), 2);
    EXPECT_GT(graphics().getDeltaTime(), 0.0f);
    graphics().pause();
    step();
    EXPECT_EQ(graphics().getFrameId(), 2) << "a paused draw renders nothing";
    graphics().resume();
    // The second resume finds the loop already running and must not reach the listener again.
    graphics().resume();
    EXPECT_EQ(listener.count("resume"), 1);
}

// Two separate counts are followed: frames presented by the layer and render calls made on the
// listener. Both must stand still during a pause, except for the single frame that fills a new
// size.
TEST_F(IOSGraphicsTest, APausedWindowPresentsNothingAndDrawsTheGameOnceIntoANewSize) {
    launch(device(200, 300, 1));
    // Packed as 0xRRGGBB and captured by reference, so assigning to it later changes what the next
    // render paints.
    uint32_t colour = 0x0000FF;
    // A negative delta is no real frame time, so the later check for 0 proves that a render wrote
    // it.
    float delta = -1;
    listener.onRender = [&colour, &delta] {
        delta = Doz::graphics->getDeltaTime();
        Doz::gl->glClearColor(static_cast<float>(colour >> 16 & 0xFF) / 255.0f,
                              static_cast<float>(colour >> 8 & 0xFF) / 255.0f, static_cast<float>(colour & 0xFF) / 255.0f, 1);
        Doz::gl->glClear(graphics::GL20::GL_COLOR_BUFFER_BIT);
    };
    const platform::glview::Layer& layer = graphics().view->kitView()->layer();
    step(3);
    // The window loses the focus (another window took it): the game pauses.
    setWindowFocus(false);
    // The focus event comes through the window system at a time of its own, so the loop steps
    // until the pause is seen instead of for a fixed number of frames. The counts below are taken
    // only after that.
    ASSERT_TRUE(stepUntil([this] { return listener.count("pause") == 1; })) << "the focus loss never arrived";
    const uint64_t presented = layer.framesPresented();
    int32_t renders = listener.count("render");
    step(10);
    EXPECT_EQ(layer.framesPresented(), presented) << "a paused loop presents nothing";
    EXPECT_EQ(listener.count("render"), renders);

    // Resized while paused (a tiling window manager makes room for a new window): the game's
    // frame, as it stands, fills the new size once.
    colour = 0x00FF00;
    app().getUIWindow()->setSize(260, 340);
    ASSERT_TRUE(stepUntil([this] { return listener.count("resize 260x340") == 1; })) << "the new size never arrived";
    step(10);
    EXPECT_EQ(windowSize(), (std::pair<int32_t, int32_t>{260, 340}));
    const std::vector<uint32_t> pixels = windowPixels();
    // 260 x 340 = 88400 pixels. The assertion stops here on a wrong size, since the count that
    // follows would mean little.
    ASSERT_EQ(pixels.size(), size_t{260 * 340});
    // The colour was changed just before the resize, so a leftover of the old blue frame, or an
    // area never painted, is counted here.
    const auto others = std::count_if(pixels.begin(), pixels.end(), [](uint32_t pixel) { return pixel != 0x00FF00; });
    EXPECT_EQ(others, 0) << "pixels of the paused window that are not the game's frame";
    EXPECT_EQ(layer.framesPresented(), presented + 1) << "one frame for the new drawable, then nothing";
    EXPECT_EQ(listener.count("render"), renders + 1);
    EXPECT_EQ(delta, 0.0f) << "no time passes for the paused game";
    EXPECT_EQ(listener.count("resume"), 0) << "still paused";

    // The focus back: the game runs again.
    renders = listener.count("render");
    setWindowFocus(true);
    ASSERT_TRUE(stepUntil([this] { return listener.count("resume") == 1; })) << "the focus never came back";
    step(2);
    // The starting count was read before the focus came back, and the wait for it may render
    // frames too, so the check is for at least two.
    EXPECT_GE(listener.count("render"), renders + 2);
}

TEST_F(IOSGraphicsTest, TheViewAndItsControllerShareOneViewDelegateThatDrivesTheGraphics) {
    launch();
    step();
    auto* delegate = dynamic_cast<IOSGraphics::IOSViewDelegate*>(graphics().viewController->getDelegate().get());
    ASSERT_NE(delegate, nullptr);
    // The delegate is converted to its EsglViewDelegate base before the addresses are compared,
    // because an object with several bases can have a different address for each.
    EXPECT_EQ(graphics().view->getDelegate().get(), static_cast<EsglViewDelegate*>(delegate));
    bool ran = false;
    app().postRunnable([&ran] { ran = true; });
    // Update and draw are called directly, without a step, to show the division of work: update
    // runs what was posted, and draw renders one frame.
    delegate->update(*graphics().viewController);
    EXPECT_TRUE(ran) << "the update runs the posted work";
    const int32_t renders = listener.count("render");
    delegate->draw(*graphics().view, {0, 0, 390, 844});
    EXPECT_EQ(listener.count("render"), renders + 1);
}

TEST_F(IOSGraphicsTest, WithoutContinuousRenderingARequestGivesTwoFrames) {
    launch();
    graphics().setContinuousRendering(false);
    step(3);
    // The three steps before this let any frame still owed from continuous mode run out, so the
    // count starts from an idle loop.
    const int32_t before = listener.count("render");
    graphics().requestRendering();
    step(4);
    // Four steps after one request give two renders, and the other two steps draw nothing.
    EXPECT_EQ(listener.count("render") - before, 2);
    graphics().setContinuousRendering(true);
    step(2);
    // Continuous mode renders once a step again: the 2 from the request plus 2 more.
    EXPECT_EQ(listener.count("render") - before, 4);
}

TEST_F(IOSGraphicsTest, FrameRateDisplayModeMonitorAndExtensions) {
    IOSApplicationConfiguration config;
    config.preferredFramesPerSecond = 240;
    launch(config);
    EXPECT_EQ(graphics().getDisplayMode().refreshRate, 60) << "the screen's maximum bounds the setting";
    // The bound applies to the configured rate at launch: the same 240 is accepted as it stands
    // when set here.
    graphics().setForegroundFPS(240);
    EXPECT_EQ(graphics().getDisplayMode().refreshRate, 240);
    EXPECT_EQ(graphics().getDisplayMode().bitsPerPixel, 32);
    EXPECT_EQ(graphics().getPrimaryMonitor().name, "Primary Monitor");
    EXPECT_EQ(graphics().getType(), Graphics::GraphicsType::iOSGL);
    EXPECT_EQ(graphics().getGLVersion()->getType(), graphics::GLVersion::Type::GLES);
    const std::string extensions = Doz::gl->glGetString(graphics::GL20::GL_EXTENSIONS);
    const std::string first = extensions.substr(0, extensions.find(' '));
    ASSERT_FALSE(first.empty());
    // Cutting two characters off a real name still matches, because the extension list is searched
    // as plain text. The assertion above matters for the subtraction, as size() is unsigned and
    // would wrap on an empty name.
    EXPECT_TRUE(graphics().supportsExtension(first.substr(0, first.size() - 2))) << "a substring matches";
    EXPECT_FALSE(graphics().supportsExtension("GL_no_such_extension"));
}

TEST_F(IOSGraphicsTest, BufferFormatFollowsTheConfiguration) {
    IOSApplicationConfiguration config;
    config.depthFormat = EsglDrawableDepthFormat::_24;
    config.stencilFormat = EsglDrawableStencilFormat::_8;
    launch(config);
    const Graphics::BufferFormat format = graphics().getBufferFormat();
    // Gathered into vectors so that a mismatch prints the whole format at once.
    EXPECT_EQ((std::vector<int32_t>{format.r, format.g, format.b, format.a, format.depth, format.stencil, format.samples}),
              (std::vector<int32_t>{8, 8, 8, 8, 24, 8, 0}));
}

// A frame is held back when it repeats the one before and the window still shows it. In this test
// each disturbance costs two drawn frames before dropping begins again, so the counter goes from
// +3 to +4, +5, +6 and +7 while the disturbances come between.
TEST_F(IOSGraphicsTest, AFrameThatWouldDrawWhatTheWindowShowsIsNotDrawnAgain) {
    launch();
    std::array<float, 3> colour{0, 0, 1};
    listener.onRender = [&colour] {
        Doz::gl->glClearColor(colour[0], colour[1], colour[2], 1);
        Doz::gl->glClear(graphics::GL20::GL_COLOR_BUFFER_BIT);
    };
    step(3);
    EXPECT_EQ(windowPixel(10, 10), (std::array<uint8_t, 3>{0, 0, 255}));
    // Stops the test before the lambda below dereferences the pointer.
    ASSERT_NE(graphics().holdingGL, nullptr);
    const auto dropped = [this] { return graphics().holdingGL->droppedFrames(); };
    const int64_t before = dropped();
    const int32_t renders = listener.count("render");
    step(3);
    EXPECT_EQ(dropped(), before + 3) << "the same frame again is not drawn";
    EXPECT_EQ(listener.count("render"), renders + 3) << "the game still renders every frame";
    EXPECT_EQ(windowPixel(10, 10), (std::array<uint8_t, 3>{0, 0, 255}));

    colour = {0, 1, 0};
    step();
    EXPECT_EQ(dropped(), before + 3);
    EXPECT_EQ(windowPixel(10, 10), (std::array<uint8_t, 3>{0, 255, 0})) << "a changed frame shows";
    // Work between frames that touches GL, and a window that lost its pixels, draw the next frame.
    step(2);
    // The changed frame was drawn in the step before and again in the first of these two; only the
    // second was dropped.
    EXPECT_EQ(dropped(), before + 4) << "a frame that changed runs twice";
    app().postRunnable([] { Doz::gl->glBindTexture(graphics::GL20::GL_TEXTURE_2D, 0); });
    step(2);
    // The posted bind changes nothing that can be seen, yet it reaches GL outside the frame, so
    // both of these steps draw.
    EXPECT_EQ(dropped(), before + 4);
    step();
    EXPECT_EQ(dropped(), before + 5);
    // Clears the queue first, so that the exposure is the only window event the next step finds.
    discardWindowSystemEvents();
    pushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    step(2);
    EXPECT_EQ(dropped(), before + 5);
    step();
    EXPECT_EQ(dropped(), before + 6);
    // A new drawable holds none of the frame on screen.
    platform::glview::Layer& layer = graphics().view->kitView()->layer();
    // One more pixel of height is enough to make the layer take a new drawable, though the game's
    // frame stays the same.
    layer.setDrawableSize(layer.drawableWidth(), layer.drawableHeight() + 1);
    step(2);
    EXPECT_EQ(dropped(), before + 6);
    EXPECT_EQ(windowPixel(10, 10), (std::array<uint8_t, 3>{0, 255, 0}));
    step();
    EXPECT_EQ(dropped(), before + 7);
}

TEST_F(IOSGraphicsTest, GL30ContextServesBothInterfaces) {
    IOSApplicationConfiguration config;
    config.useGL30 = true;
    launch(config);
    ASSERT_TRUE(graphics().isGL30Available());
    // Compared as GL20 pointers: a GL 3.0 context has one object behind both getters, not two
    // wrappers that could disagree about state.
    EXPECT_EQ(static_cast<graphics::GL20*>(graphics().getGL30()), graphics().getGL20());
    EXPECT_EQ(Doz::gl30, graphics().getGL30());
}

TEST_F(IOSGraphicsTest, SupportedOrientations) {
    using platform::uikit::InterfaceOrientation;
    struct Case {
        bool portrait, landscape;
        platform::uikit::Idiom idiom;
        int32_t mask;
        InterfaceOrientation preferred;
    };
    // Portrait 1 << 1, upside down 1 << 2, landscape right 1 << 3, landscape left 1 << 4. The
    // window is the phone's, upright: portrait is preferred where it is allowed.
    for (const Case& c : {Case{true, true, platform::uikit::Idiom::Phone, 2 | 8 | 16, InterfaceOrientation::Portrait},
                          Case{true, true, platform::uikit::Idiom::Pad, 2 | 4 | 8 | 16, InterfaceOrientation::Portrait},
                          Case{true, false, platform::uikit::Idiom::Phone, 2, InterfaceOrientation::Portrait},
                          Case{true, false, platform::uikit::Idiom::Pad, 2 | 4, InterfaceOrientation::Portrait},
                          Case{false, true, platform::uikit::Idiom::Phone, 8 | 16, InterfaceOrientation::LandscapeRight},
                          Case{false, false, platform::uikit::Idiom::Phone, 2, InterfaceOrientation::Portrait}}) {
        IOSApplicationConfiguration config;
        config.orientationPortrait = c.portrait;
        config.orientationLandscape = c.landscape;
        config.device.idiom = c.idiom;
        launch(config);
        // With both orientations allowed a phone gives 2 + 8 + 16 = 26, and a pad adds upside down
        // for 30. With neither allowed the answer falls back to portrait, 2, so the mask is not
        // empty.
        EXPECT_EQ(app().getUIViewController()->getSupportedInterfaceOrientations(), c.mask)
            << c.portrait << c.landscape << static_cast<int>(c.idiom);
        EXPECT_EQ(app().getUIViewController()->getPreferredInterfaceOrientationForPresentation(), c.preferred)
            << c.portrait << c.landscape << static_cast<int>(c.idiom);
        EXPECT_TRUE(app().getUIViewController()->prefersStatusBarHidden());
        TearDown();
        SetUp();
    }
}

// An upright window prefers Portrait under this same configuration, as the test before shows, so
// LandscapeRight here can only come from the turned window.
TEST_F(IOSGraphicsTest, ATurnedWindowPrefersItsOwnOrientationWhereItIsAllowed) {
    IOSApplicationConfiguration config;
    config.orientationPortrait = true;
    config.orientationLandscape = true;
    launch(config);
    app().getUIWindow()->setSize(844, 390);
    pushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 844, 390);
    step();
    EXPECT_EQ(app().getUIViewController()->getPreferredInterfaceOrientationForPresentation(),
              platform::uikit::InterfaceOrientation::LandscapeRight)
        << "the window's, not the first allowed";
}

}  // namespace
}  // namespace doz::backends::ios
