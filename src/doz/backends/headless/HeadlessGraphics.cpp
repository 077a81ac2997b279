/*
 * Keeps the surface size, frame timing and frame requests that a host loop drives, and answers
 * display queries from them. The host calls updateTime once per frame, and the getters report
 * those values until the next call. Frame requests are a single flag under a mutex, set by
 * requestRendering and consumed by takeRenderingRequest. GL tables live in the global `Doz`
 * pointers, so they are shared with all code that reads those.
 */
#include "doz/backends/headless/HeadlessGraphics.h"

#include <chrono>
#include <utility>

#include "doz/Doz.h"

namespace doz::backends::headless {

namespace {
constexpr int64_t NANOS_PER_SECOND = 1000000000;
// Reported in the display mode only; the run loop's cap is the separate foregroundFPS.
constexpr int32_t REFRESH_RATE = 60;
constexpr int32_t BITS_PER_PIXEL = 32;
}  // namespace

// Sizes are stored as given: a back buffer of 0 is not replaced by the logical size here.
// `nanoTime` must hold a callable, since updateTime calls it unconditionally.
HeadlessGraphics::HeadlessGraphics(int32_t width, int32_t height, int32_t backBufferWidth, int32_t backBufferHeight,
                                   float ppi, std::function<int64_t()> nanoTime)
    : nanoTime(std::move(nanoTime)), width(width), height(height), backBufferWidth(backBufferWidth),
      backBufferHeight(backBufferHeight), ppi(ppi) {}

void HeadlessGraphics::setSize(int32_t newWidth, int32_t newHeight, int32_t newBackBufferWidth,
                               int32_t newBackBufferHeight) {
    width = newWidth;
    height = newHeight;
    backBufferWidth = newBackBufferWidth;
    backBufferHeight = newBackBufferHeight;
}

void HeadlessGraphics::setSafeInsets(int32_t left, int32_t top, int32_t bottom, int32_t right) {
    safeInsetLeft = left;
    safeInsetTop = top;
    safeInsetBottom = bottom;
    safeInsetRight = right;
}

void HeadlessGraphics::updateTime() {
    const int64_t now = nanoTime();
    // The first frame has no earlier time to measure from, so the delta is 0 and a new counting
    // window opens. The frame id still advances, from -1 to 0 at the start.
    if (firstFrame) {
        deltaTime = 0.0f;
        frameCounterStart = now;
        frames = 0;
        firstFrame = false;
    } else {
        // Uses the previous frame's time, so it must run before lastFrameTime is overwritten.
        // 20,000,000 ns gives 0.02 s.
        deltaTime = static_cast<float>(static_cast<double>(now - lastFrameTime) / NANOS_PER_SECOND);
    }
    lastFrameTime = now;
    ++frameId;
    ++frames;
    // The rate is a count over at least one second, refreshed when a window closes. With frames 20
    // ms apart, a window following another closes on its 50th frame and reports 50.
    if (now - frameCounterStart >= NANOS_PER_SECOND) {
        fps = frames;
        frames = 0;
        frameCounterStart = now;
    }
}

void HeadlessGraphics::resetDeltaTime() {
    // Only marks the next updateTime as a first frame, so time spent paused enters neither the
    // delta nor the frame count. The last reported rate stays.
    firstFrame = true;
}

bool HeadlessGraphics::takeRenderingRequest() {
    // Reading and clearing under one lock keeps a request made in between from being lost. Several
    // requests before a take count as one.
    std::lock_guard<std::mutex> guard(requestLock);
    const bool requested = renderingRequested;
    renderingRequested = false;
    return requested;
}

void HeadlessGraphics::waitForRenderingRequest(int64_t nanos) {
    std::unique_lock<std::mutex> guard(requestLock);
    // The predicate makes a request that is already pending return at once and ignores spurious
    // wakeups. The flag stays set, so the caller still has to take the request.
    requestSignal.wait_for(guard, std::chrono::nanoseconds(nanos), [this] { return renderingRequested; });
}

bool HeadlessGraphics::isGL30Available() {
    return Doz::gl30 != nullptr;
}

bool HeadlessGraphics::isGL31Available() {
    return Doz::gl31 != nullptr;
}

bool HeadlessGraphics::isGL32Available() {
    return Doz::gl32 != nullptr;
}

graphics::GL20* HeadlessGraphics::getGL20() {
    return Doz::gl20;
}

graphics::GL30* HeadlessGraphics::getGL30() {
    return Doz::gl30;
}

graphics::GL31* HeadlessGraphics::getGL31() {
    return Doz::gl31;
}

graphics::GL32* HeadlessGraphics::getGL32() {
    return Doz::gl32;
}

void HeadlessGraphics::setGL20(graphics::GL20* gl20) {
    // Both pointers name the same table and have to change together.
    Doz::gl = gl20;
    Doz::gl20 = gl20;
}

void HeadlessGraphics::setGL30(graphics::GL30* gl30) {
    Doz::gl30 = gl30;
}

void HeadlessGraphics::setGL31(graphics::GL31* gl31) {
    Doz::gl31 = gl31;
}

void HeadlessGraphics::setGL32(graphics::GL32* gl32) {
    Doz::gl32 = gl32;
}

Graphics::Monitor HeadlessGraphics::getPrimaryMonitor() {
    return Monitor(0, 0, "headless");
}

Graphics::Monitor HeadlessGraphics::getMonitor() {
    return getPrimaryMonitor();
}

std::vector<Graphics::Monitor> HeadlessGraphics::getMonitors() {
    return {getPrimaryMonitor()};
}

std::vector<Graphics::DisplayMode> HeadlessGraphics::getDisplayModes() {
    return {getDisplayMode()};
}

std::vector<Graphics::DisplayMode> HeadlessGraphics::getDisplayModes(const Monitor&) {
    return getDisplayModes();
}

Graphics::DisplayMode HeadlessGraphics::getDisplayMode() {
    // Built from the current back buffer, so the mode follows setSize.
    return DisplayMode(backBufferWidth, backBufferHeight, REFRESH_RATE, BITS_PER_PIXEL);
}

Graphics::DisplayMode HeadlessGraphics::getDisplayMode(const Monitor&) {
    return getDisplayMode();
}

Graphics::BufferFormat HeadlessGraphics::getBufferFormat() {
    // The four 8s add up to BITS_PER_PIXEL; keep the two in step.
    return BufferFormat(8, 8, 8, 8, 16, 0, 0, false);
}

void HeadlessGraphics::setContinuousRendering(bool isContinuous) {
    continuous = isContinuous;
}

bool HeadlessGraphics::isContinuousRendering() {
    return continuous;
}

void HeadlessGraphics::requestRendering() {
    {
        // Set under the lock so that a waiter cannot test the flag, miss the change and then
        // sleep. The notify comes after the unlock, so a woken thread does not block on the mutex.
        std::lock_guard<std::mutex> guard(requestLock);
        renderingRequested = true;
    }
    requestSignal.notify_all();
}

}  // namespace doz::backends::headless
