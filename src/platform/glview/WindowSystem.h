#pragma once

#include <cstdint>
#include <string>

#include "platform/glview/GLViewTypes.h"

namespace platform::glview {

/// The X11 window system the kit draws windows through (the server DISPLAY names). A process
/// chooses once, before its first context: every context and drawable lives on the display the
/// first use opened, and off-screen drawables keep working on the window system's display.
class WindowSystem {
public:
    WindowSystem() = delete;

    /// Selects the window system for the process; call before the first context. True when the
    /// kit draws through X11 from now on; false when the display already opened without it, or
    /// X11 cannot be reached (the reason in failure()).
    static bool select();
    static bool isSelected();
    /// Why the window system cannot be used; "" when it is selected.
    static std::string failure();

    /// The X visual id a window must be created with so that a drawable of this format can draw
    /// into it; 0 when no config matches or the window system is not selected.
    static uint32_t visualId(const DrawableFormat& format, RenderingAPI api);
};

}  // namespace platform::glview
