#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/uikit/UIKitTypes.h"

union SDL_Event;
struct SDL_Window;

namespace platform::uikit {

class AlertController;
class Application;
class ImagePickerController;
class Subview;
class TextField;

/// What the window's root view controller hears, and what it answers. Each call it hears has an
/// empty default; the orientations it allows and prefers are its own to answer. A photo library
/// can be presented over it, one at a time; it keeps the presented library until that is
/// dismissed or the controller goes.
class RootViewController {
public:
    RootViewController() = default;
    /// Leaves a library it presents without a presenter.
    virtual ~RootViewController();
    RootViewController(const RootViewController&) = delete;
    RootViewController& operator=(const RootViewController&) = delete;
    /// The interface orientations the controller allows, as a mask (bit 1 << orientation value).
    virtual int32_t getSupportedInterfaceOrientations() const = 0;
    /// The orientation the controller prefers when it is presented: one of those it allows.
    virtual InterfaceOrientation getPreferredInterfaceOrientationForPresentation() const = 0;
    /// Hardware keys going down and up (one press per key).
    virtual void pressesBegan(std::span<const Press>) {}
    virtual void pressesEnded(std::span<const Press>) {}
    /// The root view is about to show, and has shown.
    virtual void viewWillAppear() {}
    virtual void viewDidAppear() {}
    /// After a layout pass: the window's size may have changed (a resize, a rotation).
    virtual void viewDidLayoutSubviews() {}
    /// The window lost what it showed (it was uncovered, shown again or resized): its content is
    /// to be drawn again.
    virtual void viewContentsLost() {}

    /// Presents the library over this controller; false, and nothing changes, while this
    /// controller presents one already or the library is presented elsewhere.
    bool presentViewController(std::shared_ptr<ImagePickerController> controller);
    /// The library presented over this controller, or null.
    const std::shared_ptr<ImagePickerController>& presentedViewController() const { return presented; }
    /// Takes the presented library away (nothing when there is none).
    void dismissViewController();

private:
    std::shared_ptr<ImagePickerController> presented;
};

/// Receives the touches that land on the root view (outside every visible subview).
class TouchTarget {
public:
    virtual ~TouchTarget() = default;
    virtual void touches(std::span<const Touch> touches) = 0;
    /// A pointer (the mouse) moved over the root view with no button down, to `location` in
    /// points, at `timestamp` seconds.
    virtual void pointerMoved(Point location, double timestamp) {
        (void)location;
        (void)timestamp;
    }
    /// A scroll wheel or a touchpad scrolled by this many steps: positive `x` to the right,
    /// positive `y` towards the user (the content moves down the page).
    virtual void scrolled(double x, double y) {
        (void)x;
        (void)y;
    }
};

/// The application's one window: an SDL window the size of the profile's screen, showing the
/// root view (drawn through GL into the window, by its X id) with subviews over it. It turns
/// SDL's events into the phone's: the mouse and touch screens give touches (the mouse's moves
/// without a button and its wheel go to the root view as pointer moves and scrolls), keys give presses
/// (and edit the first-responder text field), typed text goes to that field, resizing gives a
/// layout pass. A click into the window while the application is inactive takes the focus (the
/// click itself reaches the application once it is active again), as does a window manager's
/// offer of the focus. The controller, the root view and the subviews are borrowed. Main thread
/// only.
class Window {
public:
    /// Opens the window (invisible until makeKeyAndVisible) with this X visual (0 for the
    /// default); a runtime_error when SDL cannot open a window ("Cannot open a window: ...").
    Window(Application& application, uint32_t visualId);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The window's bounds in points: (0, 0, width, height) in the current orientation.
    Rect bounds() const;
    /// Pixels of the window per point: the profile's, or less when the window was shrunk to fit
    /// the usable screen.
    double scale() const { return scale_; }
    /// The pixels per point that fit a screen of `points` at `scale` into `usable` pixels
    /// (width, height), keeping the aspect: `scale`, or less when it does not fit.
    static double fittedScale(double pointsWidth, double pointsHeight, double scale, int usableWidth, int usableHeight);
    /// The X window id, which the GL view kit draws into.
    uint64_t nativeHandle() const { return nativeHandle_; }
    /// Resizes the window (points); a layout pass follows when the events are next handled.
    void setSize(double width, double height);

    void makeKeyAndVisible();
    bool isVisible() const { return visible_; }

    void setRootViewController(RootViewController* controller, TouchTarget* rootView);
    RootViewController* rootViewController() const { return controller_; }

    void addSubview(Subview& view);
    /// In the order added; the last is on top.
    const std::vector<Subview*>& subviews() const { return subviews_; }

    /// Shows the alert over everything until one of its actions is chosen.
    void present(std::shared_ptr<AlertController> alert);
    AlertController* presentedAlert() const { return alert_.get(); }

    /// Handles one SDL event meant for the application; the Application calls it.
    void handle(const SDL_Event& event);

private:
    friend class Subview;
    friend class TextField;
    friend class AlertController;
    void removeSubview(Subview& view);
    void dismiss(AlertController& alert);
    /// A text field took or gave back the keyboard.
    void keyboardTaken(TextField& field);
    void keyboardGivenBack(TextField& field);
    TextField* textTarget() const;
    /// A button or a finger went down in the window: an inactive application asks for the focus.
    void clickedInto();
    void touch(int64_t identity, TouchPhase phase, Point location, uint32_t milliseconds);
    void pointer(const SDL_Event& event);
    void key(const SDL_Event& event, bool down);
    void text(const char* utf8);

    Application& application_;
    SDL_Window* window_ = nullptr;
    uint64_t nativeHandle_ = 0;
    double scale_ = 1;
    bool visible_ = false;
    RootViewController* controller_ = nullptr;
    TouchTarget* rootView_ = nullptr;
    std::vector<Subview*> subviews_;
    std::shared_ptr<AlertController> alert_;
    TextField* keyboardOwner_ = nullptr;
    std::set<int64_t> capturedTouches_;
    bool mouseDown_ = false;
    std::map<int32_t, std::u16string> typedByUsage_;
    int32_t lastDownUsage_ = 0;
};

}  // namespace platform::uikit
