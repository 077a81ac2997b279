#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/ui/Window.h"

namespace doz::scenes::scene2d {
class Action;
class InputListener;
}

namespace doz::scenes::scene2d::utils {
class FocusListener;
}

namespace doz::scenes::scene2d::ui {

class Button;

/// A modal window with a content table and a button table: buttons and keys map to result
/// objects handed to result() (which applications override), after which the dialog hides
/// unless result() called cancel(). It shows itself centred with a fade and hides with one,
/// keeps the keyboard and scroll focus inside while shown, and gives them back when hidden.
///
/// Made with create() (subclasses call initialize()). Results posted by keys are dropped when
/// the dialog is gone by the time they run. Render thread only.
class Dialog : public Window {
public:
    Dialog();
    ~Dialog() override;

    static std::shared_ptr<Dialog> create(std::string_view title, Skin& skin);
    static std::shared_ptr<Dialog> create(std::string_view title, Skin& skin, const std::string& windowStyleName);
    static std::shared_ptr<Dialog> create(std::string_view title, std::shared_ptr<WindowStyle> style);

    Table& getContentTable() const { return *contentTable; }
    Table& getButtonTable() const { return *buttonTable; }

    /// A label in the skin's default style; without a skin an invalid-state error "This method
    /// may only be used if the dialog was constructed with a Skin.".
    Dialog& text(std::string_view text);
    Dialog& text(std::string_view text, std::shared_ptr<Label::LabelStyle> labelStyle);
    Dialog& text(std::shared_ptr<Label> label);
    /// A text button in the skin's default style (the skin error as for text()).
    Dialog& button(std::string_view text, std::any object = {});
    Dialog& button(std::string_view text, std::any object, std::shared_ptr<TextButton::TextButtonStyle> buttonStyle);
    Dialog& button(std::shared_ptr<Button> button, std::any object = {});
    /// The result a click of the actor gives.
    void setObject(Actor* actor, std::any object);
    /// Pressing the key gives the result on the next frame.
    Dialog& key(int32_t keycode, std::any object);
    /// Keeps the dialog shown once, when called from result().
    void cancel() { cancelHide = true; }

    /// Adds the dialog to the stage and takes the keyboard and scroll focus; then the action.
    Dialog& show(Stage& stage, Action* action);
    /// Fades in over 0.4 s, centred on the stage.
    Dialog& show(Stage& stage);
    /// Gives the focus back, then runs the action and leaves the stage (at once without one).
    void hide(Action* action);
    /// Fades out over 0.4 s.
    void hide();

protected:
    void initialize(std::string_view title, std::shared_ptr<WindowStyle> style, Skin* skin);
    /// What a button or key gave; does nothing here.
    virtual void result(const std::any& object);
    void setStage(Stage* stage) override;

private:
    class ButtonResults;
    class FocusGuard;
    class KeyResult;

    /// result(), then hide() unless cancelled.
    void finishResult(const std::any& object);
    Skin& requireSkin() const;

    std::shared_ptr<Table> contentTable, buttonTable;
    Skin* skin = nullptr;
    /// Results by actor; the actor is also held weakly so that a gone one is never matched.
    std::map<const Actor*, std::pair<std::weak_ptr<Actor>, std::any>> values;
    bool cancelHide = false;
    std::weak_ptr<Actor> previousKeyboardFocus, previousScrollFocus;
    std::shared_ptr<utils::FocusListener> focusListener;
    std::shared_ptr<InputListener> ignoreTouchDown;
};

}  // namespace doz::scenes::scene2d::ui
