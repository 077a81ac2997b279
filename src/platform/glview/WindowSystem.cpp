/*
 * Answers window system questions through the egl helpers and keeps no state of its own.
 */
#include "platform/glview/WindowSystem.h"

#include "platform/glview/Egl.h"

namespace platform::glview {

bool WindowSystem::select() { return egl::selectWindowSystem(); }

bool WindowSystem::isSelected() { return egl::hasWindowSystem(); }

std::string WindowSystem::failure() {
    if (isSelected()) return "";
    // A failure recorded by the egl helpers is more exact, so it comes before the general text.
    if (!egl::failure().empty()) return egl::failure();
    return "the kit already draws without a window system";
}

uint32_t WindowSystem::visualId(const DrawableFormat& format, RenderingAPI api) {
    if (!isSelected()) return 0;
    // The last argument asks for a config that can draw to windows.
    const EGLConfig config = egl::chooseConfig(format, api, true);
    if (config == nullptr) return 0;
    EGLint visual = 0;
    eglGetConfigAttrib(egl::display(), config, EGL_NATIVE_VISUAL_ID, &visual);
    return static_cast<uint32_t>(visual);
}

}  // namespace platform::glview
