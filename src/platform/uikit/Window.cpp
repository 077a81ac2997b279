/*
 * Opens an X11 window through SDL and routes its events to whoever should receive them. Events
 * enter at handle(), which turns mouse and finger input into touches in points and passes keys and
 * typed text on. A presented alert comes first, then the subviews or the text field that owns the
 * keyboard, then the root view and its controller. Activation, restoring and closing go to the
 * application, which also holds the key window. Key and text events work as a pair: the key down
 * records its usage, and the text that follows is stored under it for the key up.
 */
#include "platform/uikit/Window.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/uikit/AlertController.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Subview.h"
#include "platform/uikit/TextField.h"
#include "platform/uikit/Utf.h"

// Last: the window-system header brings X11's macros (None, ...), which our headers must not see.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace platform::uikit {

namespace {

// The mouse is one finger, always the same one.
constexpr int64_t MOUSE_TOUCH = 1;

// The device goes into the upper half, so finger 0 of device 1 and finger 0 of device 2 stay two
// different touches.
int64_t fingerIdentity(SDL_TouchID device, SDL_FingerID finger) {
    // Non-zero, and apart from the mouse's identity.
    return static_cast<int64_t>((static_cast<uint64_t>(device) << 32) ^ static_cast<uint64_t>(finger) ^
                                (uint64_t{1} << 62));
}

// The character a key types when no text event says it: printable ASCII only.
std::u16string keyCharacters(const SDL_Keysym& key) {
    const SDL_Keycode sym = key.sym;
    if (sym < 0x20 || sym > 0x7E) return u"";
    char16_t c = static_cast<char16_t>(sym);
    // SDL names a letter key by its lowercase code, so the capital is made here: 'a' (97) becomes
    // 'A' (65). Other characters stay as the key names them.
    if ((key.mod & (KMOD_SHIFT | KMOD_CAPS)) != 0 && c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
    return std::u16string(1, c);
}

}  // namespace

// Sizes the window in two rounds: first against the usable screen, then, once the window exists
// and its frame can be measured, against what the frame leaves. A failure throws, and as the
// destructor does not run then, a window already created must be destroyed before the throw.
Window::Window(Application& application, uint32_t visualId) : application_(application) {
    if (!application_.videoUp_) {
        // A tap is a tap: the click that gives the window the focus reaches the game too (by
        // default the video layer drops it, and a person's first click after the window came up
        // behind another one would be lost).
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            throw std::runtime_error(std::string("Cannot open a window: ") + SDL_GetError());
        }
        // Set only after the start succeeded, so that after a failure the next window tries again.
        application_.videoUp_ = true;
    }
    const DeviceProfile& profile = application_.profile();
    const std::string visual = std::to_string(visualId);
    // SDL reads this hint while it creates the window, so it has to be set before that call; it is
    // emptied right afterwards so that a later window does not inherit the visual.
    if (visualId != 0) SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, visual.c_str());
    scale_ = profile.nativeScale > 0 ? profile.nativeScale : 1;
    SDL_Rect usable{};
    if (profile.fitToScreen && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        scale_ = fittedScale(profile.screenWidth, profile.screenHeight, scale_, usable.w, usable.h);
    }
    int width = static_cast<int>(std::lround(profile.screenWidth * scale_));
    int height = static_cast<int>(std::lround(profile.screenHeight * scale_));
    window_ = SDL_CreateWindow(program_invocation_short_name, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                               std::max(width, 1), std::max(height, 1), SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, "");
    if (window_ == nullptr) throw std::runtime_error(std::string("Cannot open a window: ") + SDL_GetError());
    SDL_SysWMinfo info;
    // SDL checks the version in the structure before it fills it in; without this line the query
    // fails.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window_, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        SDL_DestroyWindow(window_);
        throw std::runtime_error("Cannot open a window: not an X11 window");
    }
    nativeHandle_ = static_cast<uint64_t>(info.info.x11.window);
    // The window manager's frame counts too: shrink once more when it makes the window overrun.
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    // The usable width is above 0 only when the first fit asked for the screen's bounds and got
    // them.
    if (profile.fitToScreen && usable.w > 0 && SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 &&
        (top + bottom > 0 || left + right > 0)) {
        const double framed = fittedScale(profile.screenWidth, profile.screenHeight, scale_, usable.w - left - right,
                                          usable.h - top - bottom);
        if (framed < scale_) {
            scale_ = framed;
            width = static_cast<int>(std::lround(profile.screenWidth * scale_));
            height = static_cast<int>(std::lround(profile.screenHeight * scale_));
            SDL_SetWindowSize(window_, std::max(width, 1), std::max(height, 1));
        }
    }
}

// Returns the scale unchanged when a size is zero or negative, or when the screen already fits.
// Otherwise both sides are rounded down to whole pixels and the smaller ratio wins: 375 x 812
// points at scale 2 in 1920 x 1000 pixels give 461 x 1000, and 461 / 375 (about 1.229) is taken
// over 1000 / 812 (about 1.232).
double Window::fittedScale(double pointsWidth, double pointsHeight, double scale, int usableWidth, int usableHeight) {
    if (pointsWidth <= 0 || pointsHeight <= 0 || usableWidth <= 0 || usableHeight <= 0) return scale;
    const double fit = std::min(usableWidth / (pointsWidth * scale), usableHeight / (pointsHeight * scale));
    if (fit >= 1) return scale;
    // Whole pixels that stay inside: the scale of the rounded-down side.
    // (A hair over, so that a side that fits exactly is not lost to rounding.)
    const double width = std::floor(pointsWidth * scale * fit + 1e-9);
    const double height = std::floor(pointsHeight * scale * fit + 1e-9);
    return std::min(width / pointsWidth, height / pointsHeight);
}

Window::~Window() {
    // The subviews are borrowed and may live on, so their pointers back to this window must be
    // cleared.
    for (Subview* view : subviews_) view->window_ = nullptr;
    if (application_.keyWindow_ == this) application_.keyWindow_ = nullptr;
    SDL_DestroyWindow(window_);
}

// Reads the live size, so a resize changes the points while the scale stays: 750 pixels at scale 2
// are 375 points.
Rect Window::bounds() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return {0, 0, width / scale(), height / scale()};
}

void Window::setSize(double width, double height) {
    // At least one pixel a side, even when the size rounds to zero.
    SDL_SetWindowSize(window_, std::max(1, static_cast<int>(std::lround(width * scale()))),
                      std::max(1, static_cast<int>(std::lround(height * scale()))));
}

// Becomes the key window on each call, but shows itself and tells the controller only the first
// time. The controller hears viewWillAppear while the window is still hidden.
void Window::makeKeyAndVisible() {
    application_.keyWindow_ = this;
    if (visible_) return;
    if (controller_ != nullptr) controller_->viewWillAppear();
    SDL_ShowWindow(window_);
    visible_ = true;
    if (controller_ != nullptr) controller_->viewDidAppear();
}

// In a visible window the new controller hears both appearance calls at once; in a hidden one they
// wait for makeKeyAndVisible. The controller it replaces is told nothing. Either pointer may be
// null.
void Window::setRootViewController(RootViewController* controller, TouchTarget* rootView) {
    controller_ = controller;
    rootView_ = rootView;
    if (visible_ && controller_ != nullptr) {
        controller_->viewWillAppear();
        controller_->viewDidAppear();
    }
}

void Window::addSubview(Subview& view) {
    // A view already here keeps its place in the stack; adding it again does not bring it to the
    // top.
    if (view.window_ == this) return;
    view.removeFromSuperview();
    // Set after the view has left its former window, because removeSubview clears this pointer.
    view.window_ = this;
    subviews_.push_back(&view);
}

void Window::removeSubview(Subview& view) {
    // A field that leaves with the keyboard gives it back first, so that no pointer to a removed
    // view stays behind as the owner.
    if (&view == keyboardOwner_) keyboardGivenBack(*keyboardOwner_);
    subviews_.erase(std::remove(subviews_.begin(), subviews_.end(), &view), subviews_.end());
    view.window_ = nullptr;
}

void Window::present(std::shared_ptr<AlertController> alert) {
    if (alert == nullptr) return;
    // An alert that is still up is replaced without any of its actions being chosen; it only loses
    // its link to the window. A null alert changes nothing.
    if (alert_ != nullptr) alert_->presentedIn_ = nullptr;
    alert_ = std::move(alert);
    alert_->presentedIn_ = this;
}

void Window::dismiss(AlertController& alert) {
    if (alert_.get() != &alert) return;
    // The link is cleared before the reset, since the window may hold the last reference and the
    // reset would then destroy the alert.
    alert.presentedIn_ = nullptr;
    alert_.reset();
}

void Window::keyboardTaken(TextField& field) {
    // The former owner resigns while it is still recorded as the owner: keyboardGivenBack ignores
    // a field that is not, and would post no hide for it.
    if (keyboardOwner_ != nullptr && keyboardOwner_ != &field) keyboardOwner_->resignFirstResponder();
    keyboardOwner_ = &field;
    const Rect area = bounds();
    const double height = application_.profile().keyboardHeight;
    // The keyboard's frame is a strip along the lower edge: in a window 812 points high, a
    // keyboard of 300 starts at y = 512.
    application_.notificationCenter().post(NotificationCenter::KEYBOARD_WILL_SHOW,
                                           {{0, area.height - height, area.width, height}, 0.25, 7});
}

void Window::keyboardGivenBack(TextField& field) {
    // Only the current owner can hide the keyboard; a late or repeated call from another field
    // posts nothing.
    if (keyboardOwner_ != &field) return;
    keyboardOwner_ = nullptr;
    const Rect area = bounds();
    application_.notificationCenter().post(NotificationCenter::KEYBOARD_WILL_HIDE,
                                           {{0, area.height, area.width, 0}, 0.25, 7});
}

TextField* Window::textTarget() const {
    // An alert without text fields yields null rather than the field beneath it, so typing cannot
    // reach what the alert covers.
    if (alert_ != nullptr) return alert_->textFields().empty() ? nullptr : alert_->textFields().front().get();
    return keyboardOwner_ != nullptr && keyboardOwner_->isFirstResponder() ? keyboardOwner_ : nullptr;
}

// A touch belongs to whatever it began on. The topmost visible subview under it gets one touchedAt
// and captures the identity, and the later moves and the end are swallowed, even outside that
// view. Other touches go to the root view from beginning to end, with the time turned from
// milliseconds into seconds (1500 becomes 1.5).
void Window::touch(int64_t identity, TouchPhase phase, Point location, uint32_t milliseconds) {
    if (alert_ != nullptr) return;
    if (phase == TouchPhase::Began) {
        for (auto view = subviews_.rbegin(); view != subviews_.rend(); ++view) {
            if ((*view)->isHidden() || !(*view)->frame().contains(location)) continue;
            capturedTouches_.insert(identity);
            (*view)->touchedAt(location);
            // Return without using the iterator again: touchedAt may have changed the list of
            // subviews.
            return;
        }
    } else if (capturedTouches_.count(identity) != 0) {
        // The identity is freed at the end because it comes back: the mouse uses the same one for
        // every press.
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) capturedTouches_.erase(identity);
        return;
    }
    if (rootView_ == nullptr) return;
    const Touch touch{identity, phase, location, milliseconds / 1000.0, 1.0};
    rootView_->touches(std::span<const Touch>(&touch, 1));
}

void Window::pointer(const SDL_Event& event) {
    // An alert takes the pointer as it takes the touches.
    if (alert_ != nullptr || rootView_ == nullptr) return;
    if (event.type == SDL_MOUSEMOTION) {
        rootView_->pointerMoved({event.motion.x / scale(), event.motion.y / scale()}, event.motion.timestamp / 1000.0);
        return;
    }
    if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
    // SDL's wheel counts away from the user as positive y; a flipped (natural) direction is
    // reported with both signs reversed.
    const double flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
    // The test for zero keeps a still axis at plain 0.0 instead of the -0.0 that the sign change
    // would give. One step away from the user arrives as y = 1, or as -1 when flipped, and both
    // give -1 here.
    const double x = event.wheel.x != 0 ? flip * event.wheel.x : 0.0;
    const double y = event.wheel.y != 0 ? -flip * event.wheel.y : 0.0;
    if (x != 0 || y != 0) rootView_->scrolled(x, y);
}

// Under an alert, Return and Escape choose an action and go no further, while other keys may still
// edit the alert's text field. Without one, a key down both edits the field that has the keyboard
// and reaches the controller as a press.
void Window::key(const SDL_Event& event, bool down) {
    const SDL_Keysym& keysym = event.key.keysym;
    const auto usage = static_cast<int32_t>(keysym.scancode);
    if (alert_ != nullptr) {
        if (!down) return;
        if (keysym.scancode == SDL_SCANCODE_RETURN || keysym.scancode == SDL_SCANCODE_KP_ENTER) {
            alert_->choose(AlertController::ActionStyle::Default);
            return;
        }
        if (keysym.scancode == SDL_SCANCODE_ESCAPE) {
            alert_->choose(AlertController::ActionStyle::Cancel);
            return;
        }
    }
    if (down) {
        lastDownUsage_ = usage;
        // A provisional character: when SDL sends a text event for this key, text() overwrites it
        // with what was really typed.
        typedByUsage_[usage] = keyCharacters(keysym);
        if (TextField* field = textTarget()) {
            const bool control = (keysym.mod & KMOD_CTRL) != 0;
            switch (keysym.scancode) {
                case SDL_SCANCODE_BACKSPACE: field->deleteBackward(); break;
                case SDL_SCANCODE_DELETE: field->deleteForward(); break;
                case SDL_SCANCODE_LEFT: field->moveCaret(-1); break;
                case SDL_SCANCODE_RIGHT: field->moveCaret(1); break;
                case SDL_SCANCODE_RETURN:
                case SDL_SCANCODE_KP_ENTER:
                    if (control) {
                        field->pressToolbarDone();
                    } else {
                        field->returnKey();
                    }
                    break;
                case SDL_SCANCODE_V:
                    if (control && SDL_HasClipboardText() == SDL_TRUE) {
                        char* pasted = SDL_GetClipboardText();
                        if (pasted != nullptr) {
                            const std::u16string text = utf16(pasted);
                            // SDL allocated the clipboard text and wants it back through SDL_free;
                            // the converted copy is what gets inserted.
                            SDL_free(pasted);
                            field->insertText(text);
                        }
                    }
                    break;
                default: break;
            }
        }
    }
    // Asked again after the editing above: keys meant for an alert's text field stop here, before
    // the controller.
    if (alert_ != nullptr || controller_ == nullptr) return;
    if (down) {
        // The down press carries no characters, as the text event comes after it; the up press
        // delivers them.
        const Press press{usage, u""};
        controller_->pressesBegan(std::span<const Press>(&press, 1));
    } else {
        const Press press{usage, typedByUsage_[usage]};
        controller_->pressesEnded(std::span<const Press>(&press, 1));
    }
}

// Credits the text to the key that went down last, then types it into the current field. A usage
// of 0 means that no key has been recorded yet.
void Window::text(const char* utf8Text) {
    const std::u16string typed = utf16(utf8Text);
    if (lastDownUsage_ != 0) typedByUsage_[lastDownUsage_] = typed;
    if (TextField* field = textTarget()) field->insertText(typed);
}

void Window::clickedInto() {
    // Click into a paused window to go on: the window takes the focus (and comes to the front)
    // when no window manager gave it, or none runs; the application resumes once the focus is
    // there, and the click, queued meanwhile, reaches it then.
    if (application_.isActive() || !visible_) return;
    SDL_RaiseWindow(window_);
    SDL_SetWindowInputFocus(window_);
}

void Window::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    if (controller_ != nullptr) controller_->viewContentsLost();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: application_.becomeActive(); break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED: application_.resignActive(); break;
                case SDL_WINDOWEVENT_RESTORED:
                    if (controller_ != nullptr) controller_->viewContentsLost();
                    // Back to the foreground first, and only then active.
                    application_.enterForeground();
                    application_.becomeActive();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // The content is marked as lost before the layout pass, and bounds() already
                    // gives the new size to both calls.
                    if (controller_ != nullptr) controller_->viewContentsLost();
                    if (controller_ != nullptr) controller_->viewDidLayoutSubviews();
                    break;
                case SDL_WINDOWEVENT_CLOSE: application_.terminate(); break;
                // A window manager that leaves the focus to the window offers it.
                case SDL_WINDOWEVENT_TAKE_FOCUS: SDL_SetWindowInputFocus(window_); break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Any button may wake an inactive application, so this comes before the filters that
            // keep only the left one.
            if (event.type == SDL_MOUSEBUTTONDOWN) clickedInto();
            // SDL also reports touches as mouse events under this id; they are skipped because the
            // finger events below already deliver them.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            // Lets only real changes through, so that Began and Ended alternate: a second down, or
            // an up without a down, is dropped.
            if ((event.type == SDL_MOUSEBUTTONDOWN) == mouseDown_) break;
            mouseDown_ = event.type == SDL_MOUSEBUTTONDOWN;
            touch(MOUSE_TOUCH, mouseDown_ ? TouchPhase::Began : TouchPhase::Ended,
                  {event.button.x / scale(), event.button.y / scale()}, event.button.timestamp);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            // With no button down the mouse only hovers; with one down, its motion is a moving
            // touch.
            if (!mouseDown_) {
                pointer(event);
                break;
            }
            touch(MOUSE_TOUCH, TouchPhase::Moved, {event.motion.x / scale(), event.motion.y / scale()},
                  event.motion.timestamp);
            break;
        case SDL_MOUSEWHEEL: pointer(event); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.type == SDL_FINGERDOWN) clickedInto();
            const Rect area = bounds();
            const TouchPhase phase = event.type == SDL_FINGERDOWN   ? TouchPhase::Began
                                     : event.type == SDL_FINGERUP   ? TouchPhase::Ended
                                                                    : TouchPhase::Moved;
            // SDL gives finger positions as fractions of the window, so they are multiplied by its
            // size in points: 0.5 across 375 points is 187.5. No division by the scale is needed.
            touch(fingerIdentity(event.tfinger.touchId, event.tfinger.fingerId), phase,
                  {event.tfinger.x * area.width, event.tfinger.y * area.height}, event.tfinger.timestamp);
            break;
        }
        case SDL_KEYDOWN:
            // A held key counts as one press, so its repeats are dropped; repeated text events
            // still arrive through text().
            if (event.key.repeat == 0) key(event, true);
            break;
        case SDL_KEYUP: key(event, false); break;
        case SDL_TEXTINPUT: text(event.text.text); break;
        default: break;
    }
}

}  // namespace platform::uikit
