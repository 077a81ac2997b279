#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "doz/Input.h"
#include "doz/input/TextInputWrapper.h"

namespace doz::input {

/// Description of a native text field. Setters store without checks and return the
/// configuration for chaining; validate() checks the combination. The wrapper and validator are
/// shared with the caller while the field is open.
class NativeInputConfiguration {
public:
    Input::OnscreenKeyboardType getType() const { return type; }
    NativeInputConfiguration& setType(Input::OnscreenKeyboardType value) {
        type = value;
        return *this;
    }
    bool isPreventCorrection() const { return preventCorrection; }
    NativeInputConfiguration& setPreventCorrection(bool value) {
        preventCorrection = value;
        return *this;
    }
    const std::shared_ptr<TextInputWrapper>& getTextInputWrapper() const { return textInputWrapper; }
    NativeInputConfiguration& setTextInputWrapper(std::shared_ptr<TextInputWrapper> value) {
        textInputWrapper = std::move(value);
        return *this;
    }
    bool isMultiLine() const { return multiLine; }
    NativeInputConfiguration& setMultiLine(bool value) {
        multiLine = value;
        return *this;
    }
    /// nullopt for no limit.
    std::optional<int32_t> getMaxLength() const { return maxLength; }
    NativeInputConfiguration& setMaxLength(std::optional<int32_t> value) {
        maxLength = value;
        return *this;
    }
    const std::shared_ptr<Input::InputStringValidator>& getValidator() const { return validator; }
    NativeInputConfiguration& setValidator(std::shared_ptr<Input::InputStringValidator> value) {
        validator = std::move(value);
        return *this;
    }
    const std::string& getPlaceholder() const { return placeholder; }
    NativeInputConfiguration& setPlaceholder(std::string value) {
        placeholder = std::move(value);
        return *this;
    }
    bool isShowPasswordButton() const { return showPasswordButton; }
    NativeInputConfiguration& setShowPasswordButton(bool value) {
        showPasswordButton = value;
        return *this;
    }
    /// nullopt for no suggestions.
    const std::optional<std::vector<std::string>>& getAutoComplete() const { return autoComplete; }
    NativeInputConfiguration& setAutoComplete(std::optional<std::vector<std::string>> value) {
        autoComplete = std::move(value);
        return *this;
    }

    /// Raises an invalid-argument error naming the last failed check; the values stay as they are.
    void validate() const;

private:
    Input::OnscreenKeyboardType type = Input::OnscreenKeyboardType::Default;
    bool preventCorrection = false;
    std::shared_ptr<TextInputWrapper> textInputWrapper;
    bool multiLine = false;
    std::optional<int32_t> maxLength;
    std::shared_ptr<Input::InputStringValidator> validator;
    std::string placeholder;
    bool showPasswordButton = false;
    std::optional<std::vector<std::string>> autoComplete;
};

}  // namespace doz::input
