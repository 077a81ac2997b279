#pragma once

#include <cstdint>
#include <functional>

namespace doz::scenes::scene2d::ui {
class Button;
}

namespace brisora::ui {

/// The one debounce of every tappable control: at most one user action per 200 ms, and input
/// blocked for a given time on request (screen transitions). Time comes from a monotonic clock,
/// so a change of the wall clock never blocks or frees input. Render thread only.
class InputGuard {
public:
    /// Milliseconds that must pass between two accepted inputs.
    static constexpr int64_t MinUserInputDelta = 200;
    /// Milliseconds on a monotonic clock.
    using Clock = std::function<int64_t()>;

    InputGuard() = delete;

    /// True, remembering now, when more than 200 ms passed since the last accepted input.
    static bool canAcceptUserInput();
    /// Whether an input now would be accepted; remembers nothing.
    static bool isAcceptingUserInput();
    /// False for no button or a disabled one (the last input stays), else canAcceptUserInput().
    static bool canAcceptUserInput(const doz::scenes::scene2d::ui::Button* button);
    /// Accepts the next input only after more than `ms` milliseconds.
    static void delayUserInputAccept(int64_t ms);

    /// Reads time from `clock` (null: the steady clock again) and forgets the last input.
    static void setClockForTests(Clock clock);
    static void resetForTests() { setClockForTests(nullptr); }

private:
    static int64_t now();
};

}  // namespace brisora::ui
