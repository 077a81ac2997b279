/*
 * Runs the shell application in a real window on the Xvfb server and drives its main loop by hand,
 * one step at a time. Input reaches it in two ways: SDL events pushed straight into the process's
 * queue, or requests made to the X server over a separate, short-lived connection, whose effects
 * come back through the shell's own connection some passes later. Sizes and pixels are read back
 * from the server in the same manner. SetUp and TearDown swap the environment and reset
 * process-wide state around each test, and launch() must come before anything that uses the
 * application or its window.
 */
#include "support/shell/ShellTest.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "doz/Doz.h"
#include "doz/backends/ios/IOSFiles.h"
#include "doz/backends/ios/IOSGLES20.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/Pixmap.h"
#include "doz/graphics/PixmapIO.h"
#include "platform/haptics/HapticEngine.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Window.h"
#include "support/shell/XvfbServer.h"

// Last: X11's and SDL's headers bring macros our headers must not see.
#include <SDL2/SDL.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace doz::support {

// Compares whole strings, so "resize" does not match a recorded "resize 390x844".
int32_t RecordingListener::count(const std::string& call) const {
    return static_cast<int32_t>(std::count(calls.begin(), calls.end(), call));
}

// The delegate that the system application asks for the shell application. It keeps a reference to
// the test, which outlives it because TearDown destroys the launcher, and its own copy of the
// configuration, since createApplication() runs only once the launch is under way.
class ShellTest::Launcher : public backends::ios::IOSApplication::Delegate {
public:
    Launcher(ShellTest& test, backends::ios::IOSApplicationConfiguration config)
        : test_(test), config_(std::move(config)) {}
    std::unique_ptr<backends::ios::IOSApplication> createApplication() override {
        auto application = std::make_unique<backends::ios::IOSApplication>(test_.listener, config_);
        application->setApplicationLogger(test_.logger);
        return application;
    }

private:
    ShellTest& test_;
    backends::ios::IOSApplicationConfiguration config_;
};

// Defined here and not in the header, where Launcher and the system application are only declared:
// destroying their unique_ptr members needs the complete types.
ShellTest::ShellTest() = default;
ShellTest::~ShellTest() = default;

void ShellTest::SetUp() {
    ASSERT_TRUE(XvfbServer::ensure()) << XvfbServer::failure();
    const char* current = std::getenv("HOME");
    // Copied into a string before setenv, which may invalidate the pointer that getenv returned.
    savedHome = current != nullptr ? current : "";
    setenv("HOME", home.path().c_str(), 1);
    // The application's data goes to the XDG data home, by default under HOME.
    const char* data = std::getenv("XDG_DATA_HOME");
    // An optional tells an unset variable from one set to an empty text, so TearDown puts back
    // only what was there.
    savedDataHome = data != nullptr ? std::optional<std::string>(data) : std::nullopt;
    unsetenv("XDG_DATA_HOME");
    // These resets clear state that lives in statics and would otherwise carry over from an
    // earlier test in the same process.
    backends::ios::IOSFiles::resetForTests();
    backends::ios::IOSGLES20::resetForTests();
    platform::haptics::HapticHardware::reset();
    Doz::resetForTests();
}

void ShellTest::TearDown() {
    // The delegate and its application go first, while the system application that launched them
    // still exists. After destroyApplication() the pointer is already null and this does nothing.
    launcher.reset();
    system.reset();
    Doz::resetForTests();
    setenv("HOME", savedHome.c_str(), 1);
    if (savedDataHome.has_value()) setenv("XDG_DATA_HOME", savedDataHome->c_str(), 1);
    backends::ios::IOSFiles::resetForTests();
}

void ShellTest::launch(backends::ios::IOSApplicationConfiguration config) {
    // Reads config.device before the next line moves config away, so the two lines cannot change
    // places.
    system = std::make_unique<platform::uikit::Application>(config.device);
    launcher = std::make_unique<Launcher>(*this, std::move(config));
    // A failed assertion returns from launch() only; the calling test runs on unless it checks
    // HasFatalFailure().
    ASSERT_TRUE(system->launch(*launcher));
}

// Usable from a successful launch() until destroyApplication() or TearDown.
backends::ios::IOSApplication& ShellTest::app() { return *launcher->getApp(); }

void ShellTest::step(int32_t passes) {
    for (int32_t i = 0; i < passes; ++i) system->step();
}

// Follows the request with one pass of the loop and leaves the launcher in place, so app() can
// still be asked about the outcome.
void ShellTest::terminate() {
    system->terminate();
    system->step();
}

void ShellTest::destroyApplication() { launcher.reset(); }

void ShellTest::pushKey(int32_t scancode, bool down, uint16_t modifiers) {
    // The braces zero every field, so the key counts as a first press and not as a repeat.
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
    // The key code is looked up from the scancode in SDL's current layout, which keeps the two
    // consistent.
    event.key.keysym.sym = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode));
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
}

void ShellTest::pushText(const std::string& utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The event's text array is fixed at 32 bytes, so at most 31 are copied and a text of 40 bytes
    // loses its last 9. copy() writes no terminator; the zeroed event supplies it.
    utf8.copy(event.text.text, sizeof(event.text.text) - 1);
    SDL_PushEvent(&event);
}

void ShellTest::pushMouse(int32_t x, int32_t y, int32_t button) {
    SDL_Event event{};
    if (button == 0) {
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        // The held-button mask makes this motion a drag; pushPointer() leaves the mask at zero for
        // a plain move.
        event.motion.state = SDL_BUTTON_LMASK;
    } else {
        event.type = button > 0 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    SDL_PushEvent(&event);
}

void ShellTest::pushPointer(int32_t x, int32_t y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
}

void ShellTest::pushWheel(int32_t x, int32_t y, bool flipped) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.x = x;
    event.wheel.y = y;
    // Only the direction field changes; x and y are passed on as given, without negating them.
    event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&event);
}

void ShellTest::pushWindowEvent(uint8_t windowEvent, int32_t data1, int32_t data2) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = windowEvent;
    // The meaning of data1 and data2 depends on the event: for SDL_WINDOWEVENT_SIZE_CHANGED they
    // are the new width and height.
    event.window.data1 = data1;
    event.window.data2 = data2;
    SDL_PushEvent(&event);
}

void ShellTest::discardWindowSystemEvents() {
    // Pumping first moves what has already arrived from the X server into SDL's queue, where the
    // flush can reach it. The flush drops every kind of event, including those a test has pushed,
    // so call this before pushing.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

namespace {

// The window's pixels in a rectangle, 0xRRGGBB row by row from the top; empty when the server
// cannot be reached or the rectangle is not inside the window.
std::vector<uint32_t> readWindow(uint64_t window, int32_t x, int32_t y, int32_t width, int32_t height) {
    Display* display = XOpenDisplay(XvfbServer::display().c_str());
    if (display == nullptr) return {};
    std::vector<uint32_t> pixels;
    XImage* image = XGetImage(display, static_cast<::Window>(window), x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image != nullptr) {
        pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (int32_t row = 0; row < height; ++row) {
            for (int32_t column = 0; column < width; ++column) {
                const unsigned long pixel = XGetPixel(image, column, row);
                // The masks keep the three colour channels and drop any other bits. With 8 bits a
                // channel and red on top, 0x336699 is put together from 0x330000, 0x6600 and 0x99.
                pixels.push_back(static_cast<uint32_t>(((pixel & image->red_mask) >> 16) << 16 |
                                                       ((pixel & image->green_mask) >> 8) << 8 |
                                                       (pixel & image->blue_mask)));
            }
        }
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return pixels;
}

}  // namespace

// The condition is tested before the deadline, so one that already holds returns true without a
// pass, whatever the time limit. It can be called twice in a round and should therefore have no
// side effects.
bool ShellTest::stepUntil(const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        // The wait after this pass gives SDL no event to fill, so whatever arrives stays queued
        // for the next pass.
        system->step();
        // Nothing new from the X server yet: wait for it (at most a little) instead of spinning.
        if (!done()) SDL_WaitEventTimeout(nullptr, 10);
    }
    return true;
}

void ShellTest::setWindowFocus(bool focused) {
    Display* display = XOpenDisplay(XvfbServer::display().c_str());
    ASSERT_NE(display, nullptr) << "cannot open " << XvfbServer::display();
    const auto window = static_cast<::Window>(app().getUIWindow()->nativeHandle());
    // With None as the focus window, the server discards keyboard input until a focus is set
    // again.
    XSetInputFocus(display, focused ? window : None, RevertToNone, CurrentTime);
    // Returns once the server has processed the request; the shell itself hears of it only while
    // its own loop runs.
    XSync(display, False);
    XCloseDisplay(display);
}

void ShellTest::clickWindow(int32_t x, int32_t y) {
    Display* display = XOpenDisplay(XvfbServer::display().c_str());
    ASSERT_NE(display, nullptr) << "cannot open " << XvfbServer::display();
    const auto window = static_cast<::Window>(app().getUIWindow()->nativeHandle());
    int rootX = 0;
    int rootY = 0;
    ::Window child = 0;
    // The test extension takes positions on the root window: for a window placed at (100, 50), the
    // point (10, 20) becomes (110, 70).
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
    // The -1 means the screen the pointer is on. The last argument is a delay in milliseconds, and
    // CurrentTime is 0, so each event is sent without waiting.
    XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    XCloseDisplay(display);
}

void ShellTest::offerWindowFocus() {
    Display* display = XOpenDisplay(XvfbServer::display().c_str());
    ASSERT_NE(display, nullptr) << "cannot open " << XvfbServer::display();
    const auto window = static_cast<::Window>(app().getUIWindow()->nativeHandle());
    XEvent offer{};
    offer.xclient.type = ClientMessage;
    offer.xclient.window = window;
    offer.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // Format 32 makes the server read the data as the long values filled in below.
    offer.xclient.format = 32;
    offer.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_TAKE_FOCUS", False));
    offer.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the message goes to the client that created the window, which is
    // how protocol messages are delivered.
    XSendEvent(display, window, False, NoEventMask, &offer);
    XSync(display, False);
    XCloseDisplay(display);
}

std::pair<int32_t, int32_t> ShellTest::windowSize() {
    Display* display = XOpenDisplay(XvfbServer::display().c_str());
    // An unreachable server gives 0 by 0, which saveWindowPNG() turns into false.
    if (display == nullptr) return {0, 0};
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, static_cast<::Window>(app().getUIWindow()->nativeHandle()), &attributes);
    XCloseDisplay(display);
    return {attributes.width, attributes.height};
}

std::array<uint8_t, 3> ShellTest::windowPixel(int32_t x, int32_t y) {
    const std::vector<uint32_t> pixel = readWindow(app().getUIWindow()->nativeHandle(), x, y, 1, 1);
    if (pixel.size() != 1) {
        // Records a failure without stopping the test, then returns black so that the caller still
        // gets a value.
        ADD_FAILURE() << "the pixel " << x << "," << y << " of the window cannot be read";
        return {};
    }
    // Each cast keeps the lowest 8 bits: 0x336699 shifted right by 8 is 0x3366, which leaves 0x66
    // for green.
    return {static_cast<uint8_t>(pixel[0] >> 16), static_cast<uint8_t>(pixel[0] >> 8), static_cast<uint8_t>(pixel[0])};
}

std::vector<uint32_t> ShellTest::windowPixels() {
    const auto [width, height] = windowSize();
    return readWindow(app().getUIWindow()->nativeHandle(), 0, 0, width, height);
}

bool ShellTest::saveWindowPNG(const std::string& path) {
    const auto [width, height] = windowSize();
    const std::vector<uint32_t> pixels = readWindow(app().getUIWindow()->nativeHandle(), 0, 0, width, height);
    // The width needs its own check: with a size of 0 by 0 an empty read has the expected count
    // and would pass as a picture.
    if (width <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) return false;
    graphics::Pixmap pixmap(width, height, graphics::Pixmap::Format::RGBA8888);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t rgb = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
            // The window's pixels carry no alpha, so each is made opaque in RGBA order: 0x336699
            // becomes 0x336699FF.
            pixmap.drawPixel(x, y, static_cast<int32_t>(rgb << 8 | 0xFFu));
        }
    }
    graphics::PixmapIO::writePNG(files::FileHandle(path), pixmap);
    return true;
}

}  // namespace doz::support
