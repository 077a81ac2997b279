/*
 * Opens the process's one EGL display and answers questions about it: its extensions, its configs
 * and the reason it failed. The display lives in a static that is filled on first use, so opening
 * runs once and its outcome, failure included, stays for the life of the process. The choice
 * between X11 and surfaceless is read during that opening, so the window system must be selected
 * before anything else asks for the display.
 */
#include "platform/glview/Egl.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

namespace platform::glview::egl {

namespace {

// The windowSystem flag says that X11 was attempted, not that it opened, so it has to be read
// together with the display. The display is set only after every opening step has succeeded.
struct DisplayState {
    EGLDisplay display = EGL_NO_DISPLAY;
    std::string failure;
    bool windowSystem = false;
};

// Set before the display opens: windows need the X11 platform, drawing off-screen only does not.
bool windowSystemWanted = false;
// Set when opening starts, whatever comes of it. It lets hasWindowSystem answer without opening a
// display as a side effect.
bool displayOpened = false;

// How the X11 display is retried: an X server under heavy load can refuse a connection for a
// moment, and a retry a little later succeeds. The waits double from the first.
constexpr int32_t kX11DisplayTries = 5;
// With five tries there are four waits: 100, 200, 400 and 800 ms, 1.5 s together.
constexpr std::chrono::milliseconds kX11DisplayFirstWait{100};
// Returns a reference to the stored function so that the setter for tests can replace it in place.
std::function<void(std::chrono::milliseconds)>& retryWait() {
    static std::function<void(std::chrono::milliseconds)> wait = [](std::chrono::milliseconds time) {
        std::this_thread::sleep_for(time);
    };
    return wait;
}

// Brings one display up and binds GL ES. On failure it writes the reason and leaves the state's
// display unset, so a stored display has passed both steps.
bool initialise(DisplayState& state, EGLDisplay display, const char* what) {
    EGLint major = 0;
    EGLint minor = 0;
    if (display == EGL_NO_DISPLAY || eglInitialize(display, &major, &minor) != EGL_TRUE) {
        // The start of this text is also a signal: openWindowSystemDisplay retries only when the
        // failure begins with "EGL could not open". Rewording it here alone would end the retries.
        state.failure = std::string("EGL could not open the ").append(what).append(" display (");
        state.failure.append(errorName(eglGetError())).append("); install libegl-mesa0 and libgl1-mesa-dri");
        return false;
    }
    if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE) {
        state.failure = std::string("EGL has no GL ES (").append(errorName(eglGetError()));
        state.failure.append("); install libgles2 and libgl1-mesa-dri");
        return false;
    }
    state.display = display;
    return true;
}

void openWindowSystemDisplay(DisplayState& state) {
    state.windowSystem = true;
    // Querying without a display lists the client extensions, which must be known before a
    // platform display is asked for. The result is null where EGL does not support that query.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (clientExtensions == nullptr || std::strstr(clientExtensions, "EGL_KHR_platform_x11") == nullptr) {
        state.failure = "EGL has no X11 platform (EGL_KHR_platform_x11); install libegl-mesa0";
        return;
    }
    std::chrono::milliseconds wait = kX11DisplayFirstWait;
    // The loop has no bound of its own; it ends on success, on an unset or empty DISPLAY, on a
    // failure other than the connection, or after the last try.
    for (int32_t attempt = 1;; ++attempt) {
        const char* name = std::getenv("DISPLAY");
        if (name == nullptr || name[0] == '\0') {
            state.failure = "no X display: DISPLAY is not set";
            return;
        }
        // EGL opens its own connection to the server that DISPLAY names.
        if (initialise(state, eglGetPlatformDisplay(EGL_PLATFORM_X11_KHR, EGL_DEFAULT_DISPLAY, nullptr),
                       (std::string("X11 ") + name).c_str())) {
            // An earlier try may have left its text here, and an open display must report an empty
            // failure.
            state.failure.clear();
            return;
        }
        // Only the connection is retried: a display without GL ES stays without it.
        if (state.failure.rfind("EGL could not open", 0) != 0 || attempt == kX11DisplayTries) return;
        // The fifth failure has already returned above, so no wait follows the last try.
        retryWait()(wait);
        wait *= 2;
    }
}

// One state, returned from every path: no copy or move of it (g++ 12 at -O2 misreads the move of
// its text as reading past the object).
DisplayState openDisplay() {
    displayOpened = true;
    DisplayState state;
    if (windowSystemWanted) {
        openWindowSystemDisplay(state);
        return state;
    }
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (clientExtensions == nullptr || std::strstr(clientExtensions, "EGL_MESA_platform_surfaceless") == nullptr) {
        state.failure = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless); install libegl-mesa0 and "
                        "libgl1-mesa-dri";
        return state;
    }
    // The result can be ignored because the state already carries either the display or the
    // reason.
    initialise(state, eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr),
               "surfaceless");
    return state;
}

const DisplayState& displayState() {
    // C++ runs this initialiser once even when several threads arrive together; the others wait
    // for it, including through the X11 retries. A failed display is not tried again later.
    static const DisplayState state = openDisplay();
    return state;
}

// Matches whole names in a space-separated list, since one extension name can be the beginning of
// another. Looking for EGL_KHR_image in "EGL_KHR_image_base EGL_KHR_image", the first hit is
// followed by an underscore and refused, and the search goes on to accept the second.
bool extensionListed(const char* list, const char* name) {
    if (list == nullptr) return false;
    const size_t length = std::strlen(name);
    for (const char* at = std::strstr(list, name); at != nullptr; at = std::strstr(at + 1, name)) {
        // The test for the start of the list comes first, so the character before the list is not
        // read.
        const bool startsWord = at == list || at[-1] == ' ';
        const bool endsWord = at[length] == '\0' || at[length] == ' ';
        if (startsWord && endsWord) return true;
    }
    return false;
}

struct Bits {
    EGLint red, green, blue, alpha;
};

Bits colorBits(ColorFormat color) {
    // SRGBA8888 gets the same bits as RGBA8888; the config choice does not tell them apart.
    return color == ColorFormat::RGB565 ? Bits{5, 6, 5, 0} : Bits{8, 8, 8, 8};
}

EGLint attribute(EGLDisplay display, EGLConfig config, EGLint name) {
    // Stays 0 when EGL cannot answer the query.
    EGLint value = 0;
    eglGetConfigAttrib(display, config, name, &value);
    return value;
}

}  // namespace

EGLDisplay display() { return displayState().display; }

void setDisplayRetryWaitForTests(std::function<void(std::chrono::milliseconds)> wait) { retryWait() = std::move(wait); }

bool selectWindowSystem() {
    // Once opening has begun the wish is ignored, and the result just reports which display the
    // process has. Otherwise the next line opens the X11 display, which can block for the length
    // of the retries.
    if (!displayOpened) windowSystemWanted = true;
    return displayState().windowSystem && displayState().display != EGL_NO_DISPLAY;
}

// The flag is tested first: asking displayState() too early would open the surfaceless display and
// shut out a later selectWindowSystem.
bool hasWindowSystem() { return displayOpened && displayState().windowSystem && displayState().display != EGL_NO_DISPLAY; }

const std::string& failure() { return displayState().failure; }

bool hasExtension(const char* name) {
    const EGLDisplay d = display();
    return d != EGL_NO_DISPLAY && extensionListed(eglQueryString(d, EGL_EXTENSIONS), name);
}

// Lets EGL filter by minimum sizes, then picks the first result whose colour bits match exactly.
// Null also stands for a display that is not open.
EGLConfig chooseConfig(const DrawableFormat& format, RenderingAPI api, bool forWindow) {
    const EGLDisplay d = display();
    if (d == EGL_NO_DISPLAY) return nullptr;
    const Bits bits = colorBits(format.color);
    const EGLint depth = format.depth == DepthFormat::Depth24 ? 24 : format.depth == DepthFormat::Depth16 ? 16 : 0;
    const EGLint stencil = format.stencil == StencilFormat::Stencil8 ? 8 : 0;
    const EGLint samples = format.multisample == Multisample::Samples4 ? 4 : 0;
    const EGLint renderable = api == RenderingAPI::OpenGLES3   ? EGL_OPENGL_ES3_BIT
                              : api == RenderingAPI::OpenGLES1 ? EGL_OPENGL_ES_BIT
                                                               : EGL_OPENGL_ES2_BIT;
    // EGL reads the size entries as minimums and sorts deeper colours first. A request for RGB565
    // (5, 6, 5, 0) can therefore list 8, 8, 8, 8 configs at the front, which the loop below must
    // pass over. Depth and stencil are not compared again, so asking for 16 depth bits may yield
    // 24.
    const EGLint wanted[] = {EGL_SURFACE_TYPE, forWindow ? EGL_WINDOW_BIT : EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, renderable,
                             EGL_RED_SIZE,     bits.red,        EGL_GREEN_SIZE,      bits.green,
                             EGL_BLUE_SIZE,    bits.blue,       EGL_ALPHA_SIZE,      bits.alpha,
                             EGL_DEPTH_SIZE,   depth,           EGL_STENCIL_SIZE,    stencil,
                             EGL_SAMPLE_BUFFERS, samples > 0 ? 1 : 0, EGL_SAMPLES, samples,
                             EGL_NONE};
    EGLint count = 0;
    // With no array given, EGL only counts the matches, which sizes the vector for the second
    // call.
    if (eglChooseConfig(d, wanted, nullptr, 0, &count) != EGL_TRUE || count <= 0) return nullptr;
    std::vector<EGLConfig> configs(static_cast<size_t>(count));
    eglChooseConfig(d, wanted, configs.data(), count, &count);
    for (EGLint i = 0; i < count; ++i) {
        const EGLConfig c = configs[static_cast<size_t>(i)];
        if (attribute(d, c, EGL_RED_SIZE) == bits.red && attribute(d, c, EGL_GREEN_SIZE) == bits.green &&
            attribute(d, c, EGL_BLUE_SIZE) == bits.blue && attribute(d, c, EGL_ALPHA_SIZE) == bits.alpha) {
            return c;
        }
    }
    return nullptr;
}

std::string errorName(EGLint error) {
    switch (error) {
        case EGL_SUCCESS: return "EGL_SUCCESS";
        case EGL_NOT_INITIALIZED: return "EGL_NOT_INITIALIZED";
        case EGL_BAD_ACCESS: return "EGL_BAD_ACCESS";
        case EGL_BAD_ALLOC: return "EGL_BAD_ALLOC";
        case EGL_BAD_ATTRIBUTE: return "EGL_BAD_ATTRIBUTE";
        case EGL_BAD_CONFIG: return "EGL_BAD_CONFIG";
        case EGL_BAD_CONTEXT: return "EGL_BAD_CONTEXT";
        case EGL_BAD_CURRENT_SURFACE: return "EGL_BAD_CURRENT_SURFACE";
        case EGL_BAD_DISPLAY: return "EGL_BAD_DISPLAY";
        case EGL_BAD_MATCH: return "EGL_BAD_MATCH";
        case EGL_BAD_NATIVE_PIXMAP: return "EGL_BAD_NATIVE_PIXMAP";
        case EGL_BAD_NATIVE_WINDOW: return "EGL_BAD_NATIVE_WINDOW";
        case EGL_BAD_PARAMETER: return "EGL_BAD_PARAMETER";
        case EGL_BAD_SURFACE: return "EGL_BAD_SURFACE";
        case EGL_CONTEXT_LOST: return "EGL_CONTEXT_LOST";
        // Unlisted codes appear in decimal, while the EGL headers write theirs in hexadecimal.
        default: return "EGL error " + std::to_string(error);
    }
}

}  // namespace platform::glview::egl
