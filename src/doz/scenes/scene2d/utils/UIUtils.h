#pragma once

#include <cstdint>
#include <optional>

#include "doz/utils/Os.h"

namespace doz::scenes::scene2d::utils {

/// The platform flags and the mouse-button and modifier-key tests with which the selection,
/// list, tree and text widgets decide whether shift, control or alt is held. The polling forms
/// ask the input service; the forms with an argument test a code an event carries. The flags
/// come from the running platform, detected once. Render thread only.
class UIUtils {
public:
    UIUtils() = delete;

    static bool isAndroid() { return os() == doz::utils::Os::Android; }
    static bool isMac() { return os() == doz::utils::Os::MacOsX; }
    static bool isWindows() { return os() == doz::utils::Os::Windows; }
    static bool isLinux() { return os() == doz::utils::Os::Linux; }
    static bool isIos() { return os() == doz::utils::Os::IOS; }

    static bool left();
    static bool left(int32_t button) { return button == 0; }
    static bool right();
    static bool right(int32_t button) { return button == 1; }
    static bool middle();
    static bool middle(int32_t button) { return button == 2; }
    /// Left shift, then (only when it is up) right shift.
    static bool shift();
    static bool shift(int32_t keycode);
    static bool alt();
    static bool alt(int32_t keycode);
    /// The command key (SYM) on a Mac, else left control, then right control.
    static bool ctrl();
    static bool ctrl(int32_t keycode);

    /// Pretends to run on that system (nullopt: the detected one again).
    static void setOsForTests(std::optional<doz::utils::Os> os) { overridden = os; }

private:
    static doz::utils::Os os();

    static inline std::optional<doz::utils::Os> overridden;
};

}  // namespace doz::scenes::scene2d::utils
