/*
 * Reports the platform and whether mouse buttons or modifier keys are held, by polling Doz::input
 * or by comparing a given key code. Doz::input must be set before the polling forms run.
 */
#include "doz/scenes/scene2d/utils/UIUtils.h"

#include "doz/Doz.h"
#include "doz/Input.h"
#include "doz/utils/SharedLibraryLoader.h"

namespace doz::scenes::scene2d::utils {

using Keys = Input::Keys;

doz::utils::Os UIUtils::os() {
    // Checked on each call and ahead of the stored detection, so an override can be set or cleared
    // at any time.
    if (overridden) return *overridden;
    static const doz::utils::Os detected = doz::utils::SharedLibraryLoader::current().os;
    return detected;
}

bool UIUtils::left() { return Doz::input->isButtonPressed(0); }
bool UIUtils::right() { return Doz::input->isButtonPressed(1); }
bool UIUtils::middle() { return Doz::input->isButtonPressed(2); }

bool UIUtils::shift() {
    return Doz::input->isKeyPressed(Keys::SHIFT_LEFT) || Doz::input->isKeyPressed(Keys::SHIFT_RIGHT);
}

bool UIUtils::shift(int32_t keycode) { return keycode == Keys::SHIFT_LEFT || keycode == Keys::SHIFT_RIGHT; }

bool UIUtils::alt() { return Doz::input->isKeyPressed(Keys::ALT_LEFT) || Doz::input->isKeyPressed(Keys::ALT_RIGHT); }

bool UIUtils::alt(int32_t keycode) { return keycode == Keys::ALT_LEFT || keycode == Keys::ALT_RIGHT; }

bool UIUtils::ctrl() {
    // On a Mac the control keys do not count: CONTROL_LEFT alone gives false here and in the key
    // code form.
    if (isMac()) return Doz::input->isKeyPressed(Keys::SYM);
    return Doz::input->isKeyPressed(Keys::CONTROL_LEFT) || Doz::input->isKeyPressed(Keys::CONTROL_RIGHT);
}

bool UIUtils::ctrl(int32_t keycode) {
    if (isMac()) return keycode == Keys::SYM;
    return keycode == Keys::CONTROL_LEFT || keycode == Keys::CONTROL_RIGHT;
}

}  // namespace doz::scenes::scene2d::utils
