/*
 * Measures input against one shared state: the time of the last accepted input and a replaceable
 * clock. The accepting call stores the current time, while the query only compares with it. A
 * delay just moves the stored time, so there is no separate deadline.
 */
#include "brisora/ui/InputGuard.h"

#include <chrono>
#include <limits>
#include <utility>

#include "doz/scenes/scene2d/ui/Button.h"

namespace brisora::ui {

namespace inputguarddetail {
// Long before any time the clock gives: the first input is always accepted.
constexpr int64_t noInputYet = std::numeric_limits<int64_t>::min() / 2;

struct GuardState {
    int64_t lastUserInput = noInputYet;
    InputGuard::Clock clock;
};

GuardState& guardState() {
    static GuardState instance;
    return instance;
}
}  // namespace inputguarddetail

int64_t InputGuard::now() {
    const auto& clock = inputguarddetail::guardState().clock;
    if (clock) return clock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool InputGuard::canAcceptUserInput() {
    auto& state = inputguarddetail::guardState();
    const int64_t time = now();
    // 200 ms after the last input is still refused, 201 is accepted. A refusal leaves the stored
    // time alone, so rapid tapping cannot prolong the block.
    if (time - state.lastUserInput > MinUserInputDelta) {
        state.lastUserInput = time;
        return true;
    }
    return false;
}

bool InputGuard::isAcceptingUserInput() { return now() - inputguarddetail::guardState().lastUserInput > MinUserInputDelta; }

bool InputGuard::canAcceptUserInput(const doz::scenes::scene2d::ui::Button* button) {
    if (button == nullptr || button->isDisabled()) return false;
    return canAcceptUserInput();
}

void InputGuard::delayUserInputAccept(int64_t ms) {
    // At time 1000 a delay of 500 stores 1300, so the first accepted time is 1501.
    inputguarddetail::guardState().lastUserInput = now() + ms - MinUserInputDelta;
}

void InputGuard::setClockForTests(Clock clock) {
    auto& state = inputguarddetail::guardState();
    state.clock = std::move(clock);
    state.lastUserInput = inputguarddetail::noInputYet;
}

}  // namespace brisora::ui
