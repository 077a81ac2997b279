#pragma once

#include <array>
#include <cstdint>

#include "doz/Input.h"
#include "doz/utils/IntSet.h"

namespace doz {

/// The key state every platform input shares. The platform input keeps the fields current:
/// it counts keys going down and up in pressedKeys/pressedKeyCount, clears the just-pressed
/// state at the start of each event pass, and marks a key just pressed before dispatching its
/// keyDown.
class AbstractInput : public Input {
public:
    /// ANY_KEY asks whether any key is held; codes outside 0..MAX_KEYCODE are never held.
    bool isKeyPressed(int32_t key) override;
    bool isKeyJustPressed(int32_t key) override;
    /// Any int is accepted.
    void setCatchKey(int32_t keycode, bool catchKey) override;
    bool isCatchKey(int32_t keycode) override;

protected:
    std::array<bool, Keys::MAX_KEYCODE + 1> pressedKeys{};
    std::array<bool, Keys::MAX_KEYCODE + 1> justPressedKeys{};
    utils::IntSet keysToCatch;
    int32_t pressedKeyCount = 0;
    bool keyJustPressed = false;
};

}  // namespace doz
