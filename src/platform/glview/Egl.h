#pragma once

// EGL for the view kit's sources only: the headers stay out of every other file. No X11 headers:
// windows cross as plain integers (their X ids), and X11's macros would clash with our names.
#define EGL_NO_X11 1
#define MESA_EGL_NO_X11_HEADERS 1
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <chrono>
#include <functional>
#include <string>

#include "platform/glview/GLViewTypes.h"

namespace platform::glview::egl {

/// The process's EGL display, initialised on first use and kept open for the life of the
/// process: on the surfaceless platform, or on X11 (the server DISPLAY names) when the window
/// system was selected before; EGL_NO_DISPLAY when EGL cannot open one (see failure()).
EGLDisplay display();

/// Asks for the X11 display, so that drawables can be windows; only before the display opens.
/// True when the display is (now) open on X11. A display that cannot be opened is tried again
/// a few times over about 1.5 s (DISPLAY read anew each time) before the start gives up.
bool selectWindowSystem();
/// What waits between those tries (a sleep); a test brings the server up in it.
void setDisplayRetryWaitForTests(std::function<void(std::chrono::milliseconds)> wait);
/// Whether the display is open on X11.
bool hasWindowSystem();

/// Why the display could not be opened; "" when it is open.
const std::string& failure();

/// Whether the display supports the named extension.
bool hasExtension(const char* name);

/// The first config with exactly the requested colour bits and at least the depth, stencil and
/// samples, renderable by GL ES 2 (and 3 where asked) into pbuffers, or into windows; null when
/// none matches.
EGLConfig chooseConfig(const DrawableFormat& format, RenderingAPI api, bool forWindow = false);

/// The name of an EGL error code, for log lines.
std::string errorName(EGLint error);

}  // namespace platform::glview::egl
