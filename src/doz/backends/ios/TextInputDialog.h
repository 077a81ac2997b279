#pragma once

#include <memory>
#include <string>

#include "doz/Input.h"

namespace doz {
class InputProcessor;
}
namespace doz::graphics {
class Texture;
}
namespace doz::graphics::g2d {
class BitmapFont;
}
namespace doz::scenes::scene2d {
class Stage;
}
namespace doz::scenes::scene2d::ui {
class Dialog;
class TextField;
}  // namespace doz::scenes::scene2d::ui

namespace doz::backends::ios {

/// The text-input dialog of `Input::getTextInput`, drawn with the engine's own widgets over the
/// application's frame: a window with the title, the message, a text field holding the given
/// text (the hint shows while it is empty; a password field shows bullets) and the buttons "Ok"
/// and "Cancel". The field edits as every text field does (typing, selection with the pointer
/// and with Shift and the arrows, the clipboard). "Ok" or Return hands the field's text to the
/// listener's `input`, "Cancel" or Escape calls `canceled`; then the dialog fades out. It uses
/// the engine's built-in font.
///
/// It has a stage of its own: while it is open the input hands it every event instead of the
/// application's processor (it is modal), and the frame loop draws it after render(). Made with
/// the GL context current; render thread only.
class TextInputDialog {
public:
    TextInputDialog(std::shared_ptr<Input::TextInputListener> listener, const std::string& title,
                    const std::string& text, const std::string& hint, Input::OnscreenKeyboardType type);
    ~TextInputDialog();
    TextInputDialog(const TextInputDialog&) = delete;
    TextInputDialog& operator=(const TextInputDialog&) = delete;

    /// Whether the dialog is still on the screen (until its fade-out ends).
    bool isOpen() const;
    /// Whether the listener has had its answer.
    bool isAnswered() const;
    /// Closes the dialog at once, telling the listener `canceled` unless it was answered.
    void dismiss();
    /// The stage that takes the input events while the dialog is open.
    InputProcessor& inputProcessor();
    /// Moves the dialog on by the frame's time and draws it over what the frame holds.
    void draw(float delta);

    scenes::scene2d::Stage& getStage() { return *stage; }
    scenes::scene2d::ui::Dialog& getDialog();
    scenes::scene2d::ui::TextField& getTextField() { return *field; }

private:
    class Prompt;
    void fitToScreen();

    std::unique_ptr<graphics::Texture> white;
    std::shared_ptr<graphics::g2d::BitmapFont> font;
    std::unique_ptr<scenes::scene2d::Stage> stage;
    std::shared_ptr<Prompt> dialog;
    std::shared_ptr<scenes::scene2d::ui::TextField> field;
    int32_t screenWidth = -1;
    int32_t screenHeight = -1;
};

}  // namespace doz::backends::ios
