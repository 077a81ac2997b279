/*
 * Sets up the GL context, view and controller, and runs the frame loop of the application. The
 * display link ticks the controller; update runs posted work and decides whether the loop may
 * rest, while draw sets the viewport, times the frame, processes input and renders the listener.
 * pause and resume flip appPaused, which draw consults to keep or redraw the shown frame. With an
 * ES 2.0 context, frames go through a holding GL that can report a frame as unchanged. Without
 * continuous rendering, requestRendering wakes the loop for a frame.
 */
#include "doz/backends/ios/IOSGraphics.h"

#include <algorithm>
#include <chrono>

#include "doz/ApplicationListener.h"
#include "doz/Doz.h"
#include "doz/LifecycleListener.h"
#include "doz/backends/ios/EsglContext.h"
#include "doz/backends/ios/HWMachine.h"
#include "doz/backends/ios/IOSApplication.h"
#include "doz/backends/ios/IOSGLES30.h"
#include "doz/backends/ios/IOSHoldingGLES20.h"
#include "doz/backends/ios/IOSInput.h"
#include "doz/backends/ios/IOSUIViewController.h"
#include "doz/backends/ios/SteadyClock.h"
#include "doz/graphics/GLVersion.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/Throw.h"
#include "platform/glview/View.h"
#include "platform/uikit/Application.h"

namespace doz::backends::ios {

void IOSGraphics::IOSViewDelegate::update(EsglViewController& controller) { graphics_.update(controller); }

void IOSGraphics::IOSViewDelegate::draw(EsglView& view, platform::glview::Rect rect) { graphics_.draw(view, rect); }

IOSGraphics::View::View(IOSGraphics& graphics, platform::glview::Rect frame, std::shared_ptr<EsglContext> context)
    : EsglView(frame, std::move(context)), graphics_(graphics) {}

void IOSGraphics::View::drawRect(platform::glview::Rect rect) { graphics_.draw(*this, rect); }

void IOSGraphics::View::touches(std::span<const platform::uikit::Touch> touches) { graphics_.input.onTouch(touches); }

void IOSGraphics::View::pointerMoved(platform::uikit::Point location, double timestamp) {
    graphics_.input.onPointerMoved(location, timestamp);
}

void IOSGraphics::View::scrolled(double x, double y) {
    graphics_.input.onScroll(static_cast<float>(x), static_cast<float>(y));
}

std::unique_ptr<IOSGraphics> IOSGraphics::create(IOSApplication& app, const IOSApplicationConfiguration& config,
                                                 IOSInput& input, bool useGL30) {
    return std::make_unique<IOSGraphics>(app, config, input, useGL30);
}

IOSGraphics::IOSGraphics(IOSApplication& app, const IOSApplicationConfiguration& config, IOSInput& input, bool useGL30)
    : app(app), input(input), config(config) {
    // Computed first: the view's frame, the first viewport and the reported sizes all come from
    // these bounds.
    screenBounds = app.computeBounds();
    if (useGL30) {
        context = EsglContext::create(EsglRenderingAPI::OpenGLES3);
        if (context != nullptr) {
            auto gles30 = std::make_unique<IOSGLES30>();
            // The raw pointers are taken before ownership moves to ownGL. Both versions point at
            // the same object, as the ES 3.0 class extends the ES 2.0 one.
            gl30 = gles30.get();
            gl20 = gles30.get();
            ownGL = std::move(gles30);
        } else {
            app.log("IOGraphics", "OpenGL ES 3.0 not supported, falling back on 2.0");
        }
    }
    // Reached when ES 3.0 was not asked for or its context could not be made. Failure here is
    // final, as there is nothing lower to fall back on.
    if (context == nullptr) {
        context = EsglContext::create(EsglRenderingAPI::OpenGLES2);
        if (context == nullptr) utils::throwRarIvedeziZeredoruv("Cannot create an OpenGL ES 2.0 context");
        // A frame that would draw what the screen shows is not drawn again (IOSHoldingGLES20).
        auto holding = std::make_unique<IOSHoldingGLES20>();
        holdingGL = holding.get();
        ownGL = std::move(holding);
        gl20 = ownGL.get();
    }
    // One delegate serves both the view, for drawing, and the controller, for updates. It refers
    // back to this object.
    const auto delegate = std::make_shared<IOSViewDelegate>(*this);
    view = std::make_shared<View>(*this,
                                  platform::glview::Rect{0, 0, static_cast<double>(screenBounds.width),
                                                         static_cast<double>(screenBounds.height)},
                                  context);
    view->setDelegate(delegate);
    view->setDrawableColorFormat(config.colorFormat);
    view->setDrawableDepthFormat(config.depthFormat);
    view->setDrawableStencilFormat(config.stencilFormat);
    view->setDrawableMultisample(config.multisample);
    // The view draws into the window, pixel for pixel.
    view->kitView()->setContentScaleFactor(app.pixelsPerPoint);
    // The window is absent when the shell runs without one; the view then has no native window to
    // draw into.
    if (app.uiWindow != nullptr) view->kitView()->layer().setNativeWindow(app.uiWindow->nativeHandle());
    viewController = app.createUIViewController(*this);
    viewController->setView(view);
    viewController->setDelegate(delegate);
    // A preference of 0 means the display's maximum. With a maximum of 60, 0 gives 60, 30 stays 30
    // and 120 is cut to 60.
    const int32_t maximum = app.uiApp != nullptr ? app.uiApp->profile().maximumFramesPerSecond : 60;
    viewController->setPreferredFramesPerSecond(
        config.preferredFramesPerSecond == 0 ? maximum : std::min(config.preferredFramesPerSecond, maximum));

    const bool rgb565 = config.colorFormat == EsglDrawableColorFormat::RGB565;
    // Bits per channel: 5, 6, 5, 0 for RGB565 and 8 each otherwise. getDisplayMode adds them up to
    // 16 or 32 bits per pixel.
    bufferFormat = BufferFormat(rgb565 ? 5 : 8, rgb565 ? 6 : 8, rgb565 ? 5 : 8, rgb565 ? 0 : 8,
                                config.depthFormat == EsglDrawableDepthFormat::_16   ? 16
                                : config.depthFormat == EsglDrawableDepthFormat::_24 ? 24
                                                                                     : 0,
                                config.stencilFormat == EsglDrawableStencilFormat::_8 ? 8 : 0,
                                config.multisample == EsglDrawableMultisample::_4X ? 4 : 0, false);
    determineDensity();
    // Both clocks start here, so the first rendered frame measures its delta from this moment
    // unless a resume came in between.
    lastFrameTime = detail::steadyNanoTime();
    framesStart = lastFrameTime;
    // The context must be current before the calls below: glViewport acts on it, and the version
    // strings cannot be read without it.
    makeCurrent();
    view->kitView()->bindDrawable();
    gl20->glViewport(0, 0, screenBounds.backBufferWidth, screenBounds.backBufferHeight);
    glVersion = std::make_unique<graphics::GLVersion>(Application::ApplicationType::iOS,
                                                      gl20->glGetString(graphics::GL20::GL_VERSION),
                                                      gl20->glGetString(graphics::GL20::GL_VENDOR),
                                                      gl20->glGetString(graphics::GL20::GL_RENDERER));
    // The application starts as running, so a resume() that arrives before any pause() does
    // nothing.
    appPaused = false;

    if (app.uiApp != nullptr) {
        // The display link keeps a bare pointer to the controller, so the destructor has to remove
        // the link before the controller goes.
        EsglViewController* controller = viewController.get();
        app.uiApp->setDisplayLink({[controller] { return !controller->isPaused(); },
                                   [controller] { return controller->getPreferredFramesPerSecond(); },
                                   [controller] { controller->tick(); }});
    }
}

IOSGraphics::~IOSGraphics() {
    *alive_ = false;
    // Clears the callbacks that point at the controller while it still exists, then detaches the
    // window from the layer.
    if (app.uiApp != nullptr) app.uiApp->setDisplayLink({});
    view->kitView()->layer().setNativeWindow(0);
}

void IOSGraphics::determineDensity() {
    const std::string machine = HWMachine::getMachineString();
    int32_t ppi = 0;
    // The table is keyed by machine identifier. An unknown machine is logged and gets an estimated
    // density, so setup continues.
    if (config.getKnownDevices().containsKey(machine)) {
        ppi = config.getKnownDevices().get(machine).ppi;
    } else {
        app.error(tag, "Machine ID: " + machine +
                           " was not found, please report it so that its screen density can be added to the table");
        ppi = app.guessUnknownPpi();
    }
    // Density is relative to 160 pixels per inch: 326 ppi gives about 2.04. Dividing by 2.54 gives
    // pixels per centimetre, about 128.3.
    density = static_cast<float>(ppi) / 160.0f;
    ppiX = static_cast<float>(ppi);
    ppiY = static_cast<float>(ppi);
    ppcX = ppiX / 2.54f;
    ppcY = ppiY / 2.54f;
    app.debug(tag, "Display: ppi=" + std::to_string(ppi) + ", density=" + utils::floatToString(density));
}

void IOSGraphics::resume() {
    // Ignores a repeated call, so listeners see resume and pause strictly in turn.
    if (!appPaused) return;
    appPaused = false;
    app.forEachLifecycleListener(&LifecycleListener::resume);
    // Set before the application's own resume runs; the next running frame then reports a delta of
    // 0 instead of the whole time spent paused.
    resumeFlag = true;
    app.listener.resume();
}

void IOSGraphics::pause() {
    // As in resume, a second call in a row has no effect. Lifecycle listeners hear of it before
    // the application does.
    if (appPaused) return;
    appPaused = true;
    app.forEachLifecycleListener(&LifecycleListener::pause);
    app.listener.pause();
}

void IOSGraphics::draw(EsglView& drawn, platform::glview::Rect) {
    // Other code may have made another context current since the last frame, and the GL calls
    // below act on the current one.
    makeCurrent();
    // A new drawable (the window was resized) holds no frame yet.
    const uint64_t drawables = drawn.kitView()->layer().drawablesMade();
    // A changed count means that the earlier picture is gone, so it must be drawn again even if
    // nothing in it changed or the application is paused.
    if (drawables != drawablesSeen) invalidateShownFrame();
    drawablesSeen = drawables;
    // Paused, the frame on screen stays; only a window that lost it gets it drawn again, once.
    const bool redraw = appPaused && !firstFrame && shownFrameLost;
    // A frame is held while the shell's own GL is the one in use (not, say, a profiler's).
    IOSHoldingGLES20* const holding = !firstFrame && (!appPaused || redraw) && gl20 == holdingGL ? holdingGL : nullptr;
    // Begins before the viewport call, so that this call already belongs to the held frame.
    if (holding != nullptr) holding->beginFrame();
    gl20->glViewport(IOSGLES20::x, IOSGLES20::y, IOSGLES20::width, IOSGLES20::height);
    // The first call only sets the viewport; it neither renders nor touches the frame clock.
    if (firstFrame) {
        firstFrame = false;
        return;
    }
    if (appPaused && !redraw) {
        drawn.kitView()->keepShownFrame();
        return;
    }
    // Cleared before rendering, so a lost frame is redrawn once during a pause and later calls
    // take the early return above.
    shownFrameLost = false;
    // A redraw shows a delta of 0 to the application and puts this value back on both the normal
    // and the failing way out.
    const float runningDeltaTime = deltaTime;
    if (redraw) {
        // The game as it stood when it paused: no time passes and the input waits for the resume.
        deltaTime = 0;
    } else {
        const int64_t time = detail::steadyNanoTime();
        // Reads and clears the flag in one step, so one resume affects exactly one frame.
        if (resumeFlag.exchange(false)) {
            deltaTime = 0;
        } else {
            // Nanoseconds to seconds: 16,666,667 ns becomes about 0.0167.
            deltaTime = static_cast<float>(time - lastFrameTime) / 1.0e9f;
        }
        // Updated on a resumed frame too, so the following delta is measured from that frame and
        // not from before the pause. A redraw leaves the clock and the frame count alone.
        lastFrameTime = time;
        ++frames;
        // The rate is the number of frames counted until at least one second has passed: if the
        // 60th frame crosses that mark, fps becomes 60 and counting starts again. Until then the
        // previous value stays.
        if (time - framesStart >= 1000000000LL) {
            fps = frames;
            frames = 0;
            framesStart = time;
        }
    }
    try {
        // Events are delivered before render so that the application sees this frame's input in
        // the same frame. During a redraw they stay queued.
        if (!redraw) input.processEvents();
        ++frameId;
        app.listener.render();
        // Overlays come after the application's drawing, so they lie on top of it.
        input.drawOverlays();
    } catch (...) {
        if (redraw) deltaTime = runningDeltaTime;
        // What the frame drew so far reaches GL ES before the failure leaves the frame loop.
        if (holding != nullptr) holding->endFrame();
        throw;
    }
    if (redraw) deltaTime = runningDeltaTime;
    // A false result means the frame matched what is shown, so the view keeps its picture instead
    // of presenting a new one.
    if (holding != nullptr && !holding->endFrame()) drawn.kitView()->keepShownFrame();
}

void IOSGraphics::invalidateShownFrame() {
    // Two separate marks: the flag lets a paused application draw once more, and the holding GL is
    // told not to treat the next frame as already shown.
    shownFrameLost = true;
    if (holdingGL != nullptr) holdingGL->invalidate();
}

void IOSGraphics::makeCurrent() { EsglContext::setCurrentContext(context.get()); }

void IOSGraphics::update(EsglViewController& controller) {
    makeCurrent();
    // Runs before the check below, so posted work that calls requestRendering keeps the loop
    // awake.
    app.processRunnables();
    // Without continuous rendering, a request lets one update pass; the flag is then cleared and
    // the next update without a new request pauses the controller.
    if (!isContinuous && !isFrameRequested) controller.setPaused(true);
    isFrameRequested = false;
}

graphics::GL20* IOSGraphics::getGL20() { return gl20; }

void IOSGraphics::setGL20(graphics::GL20* gl) {
    // Once another object is set here it no longer equals holdingGL, so draw stops holding frames
    // and presents each one.
    gl20 = gl;
    // While an ES 3.0 object is in use the global references stay with it, and only this object's
    // own field changes.
    if (gl30 == nullptr) {
        Doz::gl = gl;
        Doz::gl20 = gl;
    }
}

graphics::GL30* IOSGraphics::getGL30() { return gl30; }

void IOSGraphics::setGL30(graphics::GL30* gl) {
    gl30 = gl;
    // Null clears only the field: gl20 and the global references keep their objects, and later
    // setGL20 calls update the globals again.
    if (gl == nullptr) return;
    gl20 = gl;
    Doz::gl = gl;
    Doz::gl20 = gl;
    Doz::gl30 = gl;
}

int32_t IOSGraphics::getWidth() {
    // In Pixels mode sizes are those of the back buffer, otherwise they are in logical points;
    // getHeight and the safe insets follow the same choice.
    return config.hdpiMode == graphics::glutils::HdpiMode::Pixels ? screenBounds.backBufferWidth : screenBounds.width;
}

int32_t IOSGraphics::getHeight() {
    return config.hdpiMode == graphics::glutils::HdpiMode::Pixels ? screenBounds.backBufferHeight
                                                                   : screenBounds.height;
}

float IOSGraphics::getBackBufferScale() { return app.pixelsPerPoint; }

Graphics::DisplayMode IOSGraphics::getDisplayMode() {
    return IOSDisplayMode(getWidth(), getHeight(), static_cast<int32_t>(viewController->getPreferredFramesPerSecond()),
                          bufferFormat.r + bufferFormat.g + bufferFormat.b + bufferFormat.a);
}

void IOSGraphics::updateSafeInsets() {
    safeInsetTop = 0;
    safeInsetLeft = 0;
    safeInsetRight = 0;
    safeInsetBottom = 0;
    // Without a platform application the insets are all zero.
    const platform::uikit::EdgeInsets insets =
        app.uiApp != nullptr ? app.uiApp->profile().safeAreaInsets : platform::uikit::EdgeInsets{};
    safeInsetTop = utils::d2i(insets.top);
    safeInsetLeft = utils::d2i(insets.left);
    safeInsetRight = utils::d2i(insets.right);
    safeInsetBottom = utils::d2i(insets.bottom);
    if (config.hdpiMode == graphics::glutils::HdpiMode::Pixels) {
        // Insets are made whole in points first and scaled afterwards: 44 points at a scale of 3
        // give 132 pixels.
        safeInsetTop = utils::f2i(static_cast<float>(safeInsetTop) * app.pixelsPerPoint);
        safeInsetLeft = utils::f2i(static_cast<float>(safeInsetLeft) * app.pixelsPerPoint);
        safeInsetRight = utils::f2i(static_cast<float>(safeInsetRight) * app.pixelsPerPoint);
        safeInsetBottom = utils::f2i(static_cast<float>(safeInsetBottom) * app.pixelsPerPoint);
    }
}

void IOSGraphics::setForegroundFPS(int32_t framesPerSecond) {
    viewController->setPreferredFramesPerSecond(framesPerSecond);
}

bool IOSGraphics::supportsExtension(const std::string& extension) {
    // Asked for on the first call and then kept, so Doz::gl must be set and its context current by
    // that time; a GL set later is not asked again.
    if (!extensions.has_value()) extensions = Doz::gl->glGetString(graphics::GL20::GL_EXTENSIONS);
    return extensions->find(extension) != std::string::npos;
}

void IOSGraphics::setContinuousRendering(bool continuous) {
    if (continuous == isContinuous) return;
    isContinuous = continuous;
    // Turning it on wakes a resting loop at once. Turning it off needs no action here, as the next
    // update pauses the loop.
    if (continuous) viewController->setPaused(false);
}

void IOSGraphics::requestRendering() {
    // Set before the controller is woken; otherwise the next update would find no request and
    // pause it again.
    isFrameRequested = true;
    if (isContinuous) return;
    platform::uikit::Application* uiApp = app.uiApp;
    if (uiApp == nullptr || uiApp->isMainThread()) {
        viewController->setPaused(false);
        return;
    }
    // The frame loop belongs to the render thread: it is woken there.
    std::weak_ptr<bool> alive = alive_;
    IOSUIViewController* controller = viewController.get();
    uiApp->performOnMainThread([alive, controller] {
        if (alive.lock() != nullptr) controller->setPaused(false);
    });
}

}  // namespace doz::backends::ios
