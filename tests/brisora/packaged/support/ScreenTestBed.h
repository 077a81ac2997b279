#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "brisora/support/GameGL.h"
#include "brisora/support/GameTestBed.h"
#include "support/gl/FillMeterGL.h"

namespace doz {
class Screen;
}
namespace doz::scenes::scene2d {
class Actor;
class Stage;
}  // namespace doz::scenes::scene2d
namespace brisora::ui::screens {
class MainScreen;
}

namespace brisora::testsupport {

/// What every screen, view, popup and widget test stands on: a game test bed over the game's
/// packaged assets, the headless GL context sized like the phone's screen (603 x 1072 by
/// default), Assets and the themes loaded (once for the program: the beds share them), silent
/// audio, and a
/// stage with a screen viewport (one stage unit per pixel) that receives the application's
/// input. Taps and drags go through the headless input queue, so they reach actors exactly as a
/// person's would; frame() moves the test clock, runs the application's frame (posted tasks,
/// input, periodic tasks), then acts and draws the stage, or renders the screen given to
/// setScreen() in its place. The stage's draws reach the software renderer only when a pixel or a
/// picture is read (the bed then draws the last frame again): laying out, batching and binding
/// run every frame, rasterising only when someone looks. The engine's monotonic clock (TimeUtils::nanoTime, which stamps
/// input events) reads the test clock while the bed lives, so a drag is as fast as its frames
/// say.
class ScreenTestBed {
public:
    static constexpr int32_t kPhoneWidth = 603;
    static constexpr int32_t kPhoneHeight = 1072;
    /// The desktop window's size when it opens (the default device profile's screen, one pixel a
    /// point): the 603 design units of a view are drawn about 0.65 pixels each there.
    static constexpr int32_t kWindowWidth = 390;
    static constexpr int32_t kWindowHeight = 844;

    /// `type`: what the application says it runs on (the phone system by default).
    explicit ScreenTestBed(int32_t width = kPhoneWidth, int32_t height = kPhoneHeight,
                           doz::Application::ApplicationType type = doz::Application::ApplicationType::iOS);
    ~ScreenTestBed();
    ScreenTestBed(const ScreenTestBed&) = delete;
    ScreenTestBed& operator=(const ScreenTestBed&) = delete;

    /// False when the context or the assets could not be had (the test has already failed).
    bool ready() const { return ready_; }
    /// Frees the assets the beds of this program share, while the context still exists: at the
    /// end of a program (test programs do it on their own).
    static void releaseSharedAssets();
    GameTestBed& game() { return *bed; }
    doz::scenes::scene2d::Stage& stage() { return *stage_; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }

    /// Renders `screen` (borrowed; null for the bed's own stage) each frame in place of the
    /// bed's stage; the screen sets its own input processor.
    void setScreen(doz::Screen* screen);
    /// A new main screen shown on the bed at the bed's size and, with `activate`, run in frames of
    /// 0.05 s until it is activated (past its start-up wait; at most 200 frames). The caller keeps
    /// it and takes it off the bed (setScreen(nullptr)) before it goes.
    std::unique_ptr<ui::screens::MainScreen> showMainScreen(bool activate = true);

    /// Moves the clock on by `seconds` and runs one frame (see the class).
    void frame(float seconds = 1.0f / 60.0f);
    /// `count` frames of `seconds` each.
    void frames(int32_t count, float seconds = 1.0f / 60.0f);
    /// Frames of `seconds` until `done` answers true or `maxFrames` ran; the frames run.
    template <typename Done>
    int32_t framesUntil(int32_t maxFrames, Done done, float seconds = 1.0f / 60.0f) {
        int32_t count = 0;
        while (!done() && count < maxFrames) {
            frame(seconds);
            ++count;
        }
        return count;
    }

    /// A new window size: the drawable, the application's resize and the stage's viewport.
    void resize(int32_t width, int32_t height);

    /// A tap at a point of the window in pixels, y up (stage units of the bed's stage): touch
    /// down, a frame, touch up, a frame.
    void tapAt(float x, float y);
    /// A tap at the centre of `actor` on whatever stage it is on.
    void tap(const doz::scenes::scene2d::Actor& actor);
    /// A press, `steps` moves and a release, a frame after each, from one window point to
    /// another (pixels, y up); `secondsPerStep` is the clock's step between them.
    void drag(float fromX, float fromY, float toX, float toY, int32_t steps = 8, float secondsPerStep = 1.0f / 60.0f);
    /// A key pressed and released, a frame after each.
    void key(int32_t keycode);
    /// Typed characters, a frame after each.
    void type(const std::u16string& text);

    /// From the next frame() on, each frame measures what it asks the renderer to fill. Off by
    /// default: measuring every draw costs about as much as the rest of a frame.
    void measureFill() { measuresFill = true; }
    /// What the last frame() asked the renderer to fill: the screen's render (or the stage's
    /// act and draw), without the bed's own clear of the window before it. A failure without
    /// measureFill() before that frame.
    const doz::support::FillCount& lastFrameFill() const;

    /// The RGBA of a window pixel (x, y from the bottom left) as last drawn.
    std::array<uint8_t, 4> pixel(int32_t x, int32_t y) const;
    /// Writes what was last drawn as "<name>.png" into the folder named by the environment
    /// variable BRISORA_SCREENSHOTS, for a person to look at; nothing without it. The path
    /// written, or empty.
    std::string screenshot(const std::string& name) const;

    /// The window point (pixels, y up) of a stage point of `actor`'s centre.
    static std::array<float, 2> centreOf(const doz::scenes::scene2d::Actor& actor);
    /// The window point (pixels, y up) of the point (x, y) in `actor`'s own coordinates, through
    /// the scales of the actor and its parents.
    static std::array<float, 2> windowPointOf(const doz::scenes::scene2d::Actor& actor, float x, float y);

private:
    void queueDown(float x, float y);
    void queueMove(float x, float y);
    void queueUp(float x, float y);
    void clearWindow() const;
    /// The stage the bed can draw again by itself: its own, or the main screen's.
    doz::scenes::scene2d::Stage* drawnStage() const;
    /// Draws the bed's stage again, rasterised, when its last frame was not.
    void rasterise() const;

    int32_t width_;
    int32_t height_;
    bool ready_ = false;
    mutable bool rasterised_ = false;
    SilentAudio audio;
    std::unique_ptr<GameTestBed> bed;
    std::unique_ptr<doz::scenes::scene2d::Stage> stage_;
    doz::Screen* screen = nullptr;
    bool measuresFill = false;
    doz::support::FillCount lastFill;
};

}  // namespace brisora::testsupport
