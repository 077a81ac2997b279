/*
 * Builds a modal window from two stacked tables, content above buttons, and turns a button change
 * or a key press into a stored result object. Both routes meet in finishResult(), which calls
 * result() and then hides the dialog unless cancel() was called. show() remembers who held
 * keyboard and scroll focus before taking both, and hide() hands them back. While the dialog is on
 * a stage, a focus listener can refuse focus moves to actors outside it.
 */
#include "doz/scenes/scene2d/ui/Dialog.h"

#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/math/Interpolation.h"
#include "doz/scenes/scene2d/Group.h"
#include "doz/scenes/scene2d/InputEvent.h"
#include "doz/scenes/scene2d/InputListener.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/actions/Actions.h"
#include "doz/scenes/scene2d/actions/AlphaAction.h"
#include "doz/scenes/scene2d/actions/RemoveActorAction.h"
#include "doz/scenes/scene2d/actions/RemoveListenerAction.h"
#include "doz/scenes/scene2d/actions/SequenceAction.h"
#include "doz/scenes/scene2d/ui/Button.h"
#include "doz/scenes/scene2d/ui/Cell.h"
#include "doz/scenes/scene2d/ui/Skin.h"
#include "doz/scenes/scene2d/ui/detail/WidgetSupport.h"
#include "doz/scenes/scene2d/utils/ChangeListener.h"
#include "doz/scenes/scene2d/utils/FocusListener.h"
#include "doz/utils/SnapshotArray.h"
#include "doz/utils/detail/Throw.h"

namespace doz::scenes::scene2d::ui {

using actions::Actions;

/// A change of a button with a result gives that result.
class Dialog::ButtonResults : public utils::ChangeListener {
public:
    explicit ButtonResults(Dialog& dialog) : dialog(dialog) {}
    void changed(ChangeEvent&, Actor* actor) override {
        // The changed actor must itself be registered. An expired weak pointer means the
        // registered actor is gone and another may now have its address, so the entry is ignored.
        const auto found = dialog.values.find(actor);
        if (found == dialog.values.end() || found->second.first.expired()) return;
        Actor* child = actor;
        // Climbs to the direct child of the button table. For a button nested inside a registered
        // one, the outer result wins; if the outer actor has none, the changed actor's own result
        // is used.
        while (child->getParent() != nullptr && child->getParent() != dialog.buttonTable.get()) {
            child = child->getParent();
        }
        const auto result = dialog.values.find(child);
        dialog.finishResult(result != dialog.values.end() ? result->second.second : found->second.second);
    }

private:
    Dialog& dialog;
};

/// Keeps the focus inside a modal dialog on top of the stage.
class Dialog::FocusGuard : public utils::FocusListener {
public:
    explicit FocusGuard(Dialog& dialog) : dialog(dialog) {}
    void keyboardFocusChanged(FocusEvent& event, Actor*, bool focused) override {
        if (!focused) focusChanged(event);
    }
    void scrollFocusChanged(FocusEvent& event, Actor*, bool focused) override {
        if (!focused) focusChanged(event);
    }

private:
    void focusChanged(FocusEvent& event) {
        Stage* stage = dialog.getStage();
        if (!dialog.isModal() || stage == nullptr) return;
        auto& actors = stage->getRoot()->getChildren();
        // Only the last child of the stage root, the one on top, guards its focus, so a second
        // dialog opened above this one can take it.
        if (actors.size == 0 || actors.get(actors.size - 1).get() != &dialog) return;
        Actor* newFocus = event.getRelatedActor();
        if (newFocus == nullptr || newFocus->isDescendantOf(&dialog)) return;
        const std::shared_ptr<Actor> keyboard = dialog.previousKeyboardFocus.lock();
        const std::shared_ptr<Actor> scroll = dialog.previousScrollFocus.lock();
        // The actors remembered by show() may take focus back even while the dialog is still up.
        if (newFocus == keyboard.get() || newFocus == scroll.get()) return;
        event.cancel();
    }

    Dialog& dialog;
};

/// A key whose result the dialog gives on the next frame, if it is still there.
class Dialog::KeyResult : public InputListener {
public:
    KeyResult(Dialog& dialog, int32_t keycode, std::any object)
        : dialog(dialog), keycode(keycode), object(std::move(object)) {}
    bool keyDown(InputEvent&, int32_t pressed) override {
        if (pressed != keycode) return false;
        // The runnable holds a weak pointer and its own copy of the result, so a pending key
        // neither keeps the dialog alive nor depends on this listener still existing.
        std::weak_ptr<Actor> weakDialog = dialog.weak_from_this();
        Doz::app->postRunnable([weakDialog, object = object] {
            if (const std::shared_ptr<Actor> alive = weakDialog.lock()) static_cast<Dialog&>(*alive).finishResult(object);
        });
        // The key is reported as not handled, so other listeners can still react to it.
        return false;
    }

private:
    Dialog& dialog;
    int32_t keycode;
    std::any object;
};

namespace {

/// Cancels every touch down while the dialog fades out.
class IgnoreTouchDown : public InputListener {
public:
    bool touchDown(InputEvent& event, float, float, int32_t, int32_t) override {
        event.cancel();
        return false;
    }
};

}  // namespace

Dialog::Dialog() = default;
Dialog::~Dialog() = default;

std::shared_ptr<Dialog> Dialog::create(std::string_view title, Skin& skin) {
    auto dialog = std::make_shared<Dialog>();
    dialog->initialize(title, skin.get<WindowStyle>(), &skin);
    return dialog;
}

std::shared_ptr<Dialog> Dialog::create(std::string_view title, Skin& skin, const std::string& windowStyleName) {
    auto dialog = std::make_shared<Dialog>();
    dialog->initialize(title, skin.get<WindowStyle>(windowStyleName), &skin);
    return dialog;
}

std::shared_ptr<Dialog> Dialog::create(std::string_view title, std::shared_ptr<WindowStyle> style) {
    auto dialog = std::make_shared<Dialog>();
    dialog->initialize(title, std::move(style), nullptr);
    return dialog;
}

// Must run before any other use, since the tables and listeners are made here. The content cell
// grows in both directions while the button row only fills the width, so extra height goes to the
// content.
void Dialog::initialize(std::string_view title, std::shared_ptr<WindowStyle> style, Skin* skin) {
    Window::initialize(title, std::move(style));
    ignoreTouchDown = std::make_shared<IgnoreTouchDown>();
    this->skin = skin;
    if (skin != nullptr) setSkin(skin);
    setModal(true);
    defaults().space(6);
    contentTable = std::make_shared<Table>(skin);
    add(contentTable).grow();
    row();
    buttonTable = std::make_shared<Table>(skin);
    add(buttonTable).fillX();
    contentTable->defaults().space(6);
    buttonTable->defaults().space(6);
    buttonTable->addListener(std::make_shared<ButtonResults>(*this));
    focusListener = std::make_shared<FocusGuard>(*this);
}

void Dialog::setStage(Stage* stage) {
    if (stage == nullptr) removeListener(focusListener.get());
    else addListener(focusListener);
    Window::setStage(stage);
}

Skin& Dialog::requireSkin() const {
    if (skin == nullptr) {
        doz::utils::throwIllegalStateException("This method may only be used if the dialog was constructed with a Skin.");
    }
    return *skin;
}

Dialog& Dialog::text(std::string_view text) { return this->text(text, requireSkin().get<Label::LabelStyle>()); }

Dialog& Dialog::text(std::string_view text, std::shared_ptr<Label::LabelStyle> labelStyle) {
    return this->text(Label::create(text, std::move(labelStyle)));
}

Dialog& Dialog::text(std::shared_ptr<Label> label) {
    contentTable->add(std::move(label));
    return *this;
}

Dialog& Dialog::button(std::string_view text, std::any object) {
    return button(text, std::move(object), requireSkin().get<TextButton::TextButtonStyle>());
}

Dialog& Dialog::button(std::string_view text, std::any object, std::shared_ptr<TextButton::TextButtonStyle> buttonStyle) {
    return button(TextButton::create(text, std::move(buttonStyle)), std::move(object));
}

Dialog& Dialog::button(std::shared_ptr<Button> button, std::any object) {
    // Taken before the move below empties the shared pointer.
    Actor* actor = button.get();
    buttonTable->add(std::move(button));
    setObject(actor, std::move(object));
    return *this;
}

// A second call for the same actor replaces its result. The actor must be owned by a shared
// pointer, otherwise the weak pointer is empty and its changes are ignored.
void Dialog::setObject(Actor* actor, std::any object) {
    values[actor] = {actor->weak_from_this(), std::move(object)};
}

Dialog& Dialog::key(int32_t keycode, std::any object) {
    addListener(std::make_shared<KeyResult>(*this, keycode, std::move(object)));
    return *this;
}

void Dialog::result(const std::any&) {}

// cancelHide is cleared on every pass, so cancel() holds the dialog open for one result only:
// after a cancelled first press, a second press without cancel() hides it.
void Dialog::finishResult(const std::any& object) {
    result(object);
    if (!cancelHide) hide();
    cancelHide = false;
}

Dialog& Dialog::show(Stage& stage, Action* action) {
    // A fade-out still running would end by removing the dialog, so its actions are dropped. That
    // also drops the step that takes ignoreTouchDown off, hence the removal by hand.
    clearActions();
    removeCaptureListener(ignoreTouchDown.get());

    // Focus must be read before the dialog takes it below. An actor inside the dialog is not
    // remembered, as hiding would then hand focus to something leaving the stage.
    previousKeyboardFocus.reset();
    Actor* actor = stage.getKeyboardFocus();
    if (actor != nullptr && !actor->isDescendantOf(this)) previousKeyboardFocus = actor->weak_from_this();
    previousScrollFocus.reset();
    actor = stage.getScrollFocus();
    if (actor != nullptr && !actor->isDescendantOf(this)) previousScrollFocus = actor->weak_from_this();

    stage.addActor(shared_from_this());
    pack();
    stage.cancelTouchFocus();
    stage.setKeyboardFocus(this);
    stage.setScrollFocus(this);
    if (action != nullptr) addAction(action);
    return *this;
}

// Runs the other show() first because pack() there sets the size that centring needs. A dialog 300
// wide on a stage 800 wide lands at x = 250.
Dialog& Dialog::show(Stage& stage) {
    show(stage, Actions::sequence(Actions::alpha(0), Actions::fadeIn(0.4f, &math::Interpolation::fade())));
    setPosition(detail::roundHalfUp((stage.getWidth() - getWidth()) / 2),
                detail::roundHalfUp((stage.getHeight() - getHeight()) / 2));
    return *this;
}

void Dialog::hide(Action* action) {
    if (Stage* stage = getStage()) {
        // The guard comes off first so that it cannot cancel the focus changes that follow.
        removeListener(focusListener.get());
        std::shared_ptr<Actor> keyboard = previousKeyboardFocus.lock();
        // An actor that has left its stage since show() cannot take focus back, so focus is
        // cleared instead.
        if (keyboard != nullptr && keyboard->getStage() == nullptr) keyboard.reset();
        Actor* actor = stage->getKeyboardFocus();
        // Focus that has meanwhile moved outside the dialog is left alone.
        if (actor == nullptr || actor->isDescendantOf(this)) stage->setKeyboardFocus(keyboard.get());
        std::shared_ptr<Actor> scroll = previousScrollFocus.lock();
        if (scroll != nullptr && scroll->getStage() == nullptr) scroll.reset();
        actor = stage->getScrollFocus();
        if (actor == nullptr || actor->isDescendantOf(this)) stage->setScrollFocus(scroll.get());
    }
    if (action != nullptr) {
        // The dialog stays on the stage while the action runs, so touches are cancelled in the
        // capture phase, before its buttons see them. The sequence then takes the listener off and
        // removes the dialog last.
        addCaptureListener(ignoreTouchDown);
        addAction(Actions::sequence(action, Actions::removeListener(ignoreTouchDown, true), Actions::removeActor()));
    } else {
        remove();
    }
}

void Dialog::hide() { hide(Actions::fadeOut(0.4f, &math::Interpolation::fade())); }

}  // namespace doz::scenes::scene2d::ui
