/*
 * Checks a text field's settings as a combination, which the setters leave undone, and raises one
 * error for the whole set.
 */
#include "doz/input/NativeInputConfiguration.h"

#include "doz/utils/detail/Throw.h"

namespace doz::input {

void NativeInputConfiguration::validate() const {
    // Every check runs; a later failure replaces the message of an earlier one.
    const char* message = nullptr;
    if (textInputWrapper == nullptr) message = "TextInputWrapper needs to be non null";
    if (showPasswordButton && type != Input::OnscreenKeyboardType::Password) {
        message = "ShowPasswordButton only works with OnscreenKeyboardType.Password";
    }
    // Tests whether a list is present, not whether it has entries: an empty vector still counts as
    // autocomplete, here and in the multiline check.
    if (autoComplete && type != Input::OnscreenKeyboardType::Default) {
        message = "AutoComplete should only be used with OnscreenKeyboardType.Default";
    }
    if (autoComplete && multiLine) message = "AutoComplete shouldn't be used with multiline";
    if (message != nullptr) {
        utils::throwIllegalArgumentException(std::string("NativeInputConfiguration validation failed: ") + message);
    }
}

}  // namespace doz::input
