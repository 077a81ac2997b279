#pragma once

#include <cstdint>
#include <string>

namespace doz::input {

/// Owner of the text a native text field edits: the field starts from it and hands the text
/// and cursor position back to it when it closes.
class TextInputWrapper {
public:
    virtual ~TextInputWrapper() = default;

    virtual std::string getText() = 0;
    virtual int32_t getSelectionStart() = 0;
    virtual int32_t getSelectionEnd() = 0;
    virtual void setText(const std::string& text) = 0;
    virtual void setPosition(int32_t position) = 0;
    virtual bool shouldClose() = 0;
};

}  // namespace doz::input
