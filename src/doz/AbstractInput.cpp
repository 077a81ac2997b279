/*
 * Answers key queries from state that the platform input maintains; the code here changes only the
 * set of caught keys.
 */
#include "doz/AbstractInput.h"

namespace doz {

bool AbstractInput::isKeyPressed(int32_t key) {
    if (key == Keys::ANY_KEY) return pressedKeyCount > 0;
    // MAX_KEYCODE itself is a valid index, and a negative code must stop here because the cast
    // would make it huge.
    if (key < 0 || key > Keys::MAX_KEYCODE) return false;
    return pressedKeys[static_cast<size_t>(key)];
}

bool AbstractInput::isKeyJustPressed(int32_t key) {
    if (key == Keys::ANY_KEY) return keyJustPressed;
    if (key < 0 || key > Keys::MAX_KEYCODE) return false;
    return justPressedKeys[static_cast<size_t>(key)];
}

void AbstractInput::setCatchKey(int32_t keycode, bool catchKey) {
    if (catchKey) {
        keysToCatch.add(keycode);
    } else {
        keysToCatch.remove(keycode);
    }
}

bool AbstractInput::isCatchKey(int32_t keycode) { return keysToCatch.contains(keycode); }

}  // namespace doz
