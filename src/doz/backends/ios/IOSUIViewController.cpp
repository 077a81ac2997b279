/*
 * Connects the window's events and questions to the application, its graphics and its input.
 * Layout passes refresh the stored bounds, and a new size goes on to the view, the viewport and
 * the listener in that order. Keyboard notices arrive through observers registered at each
 * appearance; they report the covered height and may move the text field being edited.
 */
#include "doz/backends/ios/IOSUIViewController.h"

#include "doz/ApplicationListener.h"
#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/backends/ios/EsglView.h"
#include "doz/backends/ios/IOSApplication.h"
#include "doz/backends/ios/IOSGLES20.h"
#include "doz/backends/ios/IOSGraphics.h"
#include "doz/backends/ios/IOSInput.h"
#include "doz/backends/ios/IOSViewControllerListener.h"
#include "doz/utils/JavaNumbers.h"
#include "platform/glview/View.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Subview.h"
#include "platform/uikit/TextField.h"
#include "platform/uikit/UIKitTypes.h"

namespace doz::backends::ios {

IOSUIViewController::IOSUIViewController(IOSApplication& app, IOSGraphics& graphics) : app(app), graphics(graphics) {}

IOSUIViewController::~IOSUIViewController() {
    // The handlers call this controller: they go with it.
    if (app.uiApp == nullptr) return;
    // Each registration gave its own token, so handlers added by repeated appearances are all
    // removed here.
    for (const int64_t token : keyboardTokens_) app.uiApp->notificationCenter().removeObserver(token);
}

void IOSUIViewController::pressesBegan(std::span<const platform::uikit::Press> presses) {
    for (const platform::uikit::Press& press : presses) app.input->onKey(&press, true);
}

void IOSUIViewController::pressesEnded(std::span<const platform::uikit::Press> presses) {
    for (const platform::uikit::Press& press : presses) app.input->onKey(&press, false);
}

bool IOSUIViewController::prefersStatusBarHidden() const { return !app.config.statusBarVisible; }

int32_t IOSUIViewController::getSupportedInterfaceOrientations() const {
    using platform::uikit::InterfaceOrientation;
    using platform::uikit::orientationBit;
    // Upside-down portrait is added on a pad only, and only together with portrait. A pad with
    // both settings off therefore gets portrait and upside-down portrait; another device gets
    // portrait alone.
    const bool pad = app.config.device.idiom == platform::uikit::Idiom::Pad;
    int32_t mask = 0;
    if (app.config.orientationLandscape) {
        mask |= orientationBit(InterfaceOrientation::LandscapeLeft) | orientationBit(InterfaceOrientation::LandscapeRight);
    }
    // With no orientation allowed the system would refuse the mask: portrait stands in.
    if (app.config.orientationPortrait || mask == 0) {
        mask |= orientationBit(InterfaceOrientation::Portrait);
        if (pad) mask |= orientationBit(InterfaceOrientation::PortraitUpsideDown);
    }
    return mask;
}

platform::uikit::InterfaceOrientation IOSUIViewController::getPreferredInterfaceOrientationForPresentation() const {
    using platform::uikit::InterfaceOrientation;
    const int32_t allowed = getSupportedInterfaceOrientations();
    if (app.uiApp != nullptr) {
        const InterfaceOrientation current = app.uiApp->statusBarOrientation();
        // Keeping an allowed current orientation avoids turning the window when the controller is
        // presented.
        if ((allowed & platform::uikit::orientationBit(current)) != 0) return current;
    }
    for (const InterfaceOrientation orientation : {InterfaceOrientation::Portrait, InterfaceOrientation::LandscapeRight,
                                                   InterfaceOrientation::LandscapeLeft,
                                                   InterfaceOrientation::PortraitUpsideDown}) {
        if ((allowed & platform::uikit::orientationBit(orientation)) != 0) return orientation;
    }
    // The mask is never empty and the loop tries all four orientations that can be in it, so this
    // only completes the function's return paths.
    return InterfaceOrientation::Portrait;
}

int32_t IOSUIViewController::getPreferredScreenEdgesDeferringSystemGestures() const {
    return app.config.screenEdgesDeferringSystemGestures;
}

bool IOSUIViewController::prefersHomeIndicatorAutoHidden() const { return app.config.hideHomeIndicator; }

void IOSUIViewController::viewWillAppear() {
    EsglViewController::viewWillAppear();
    injectKeyboardNotification();
}

void IOSUIViewController::viewDidAppear() {
    // The scale sets how many pixels the view has per point, in line with the back buffer size.
    graphics.view->kitView()->setContentScaleFactor(app.pixelsPerPoint);
    if (app.viewControllerListener != nullptr) app.viewControllerListener->viewDidAppear(false);
}

void IOSUIViewController::viewDidLayoutSubviews() {
    // A copy, since the next line overwrites the stored bounds and the old size is still needed
    // for the comparison.
    const IOSScreenBounds old = graphics.screenBounds;
    graphics.screenBounds = app.computeBounds();
    const IOSScreenBounds& now = graphics.screenBounds;
    // A changed offset alone, say y from 0 to 20, is already stored at this point but causes no
    // resize.
    if (now.width == old.width && now.height == old.height) return;
    // The GL view fills the window.
    graphics.view->kitView()->setFrame({0, 0, static_cast<double>(now.width), static_cast<double>(now.height)});
    // The context has to be current before the viewport call below, and before the listener's
    // resize(), which may make GL calls of its own.
    graphics.makeCurrent();
    graphics.updateSafeInsets();
    graphics.gl20->glViewport(0, 0, now.backBufferWidth, now.backBufferHeight);
    // The listener gets its size in the unit the configuration chose. For 400 x 800 points at
    // scale 3, pixel mode passes 1200 x 2400 and the other mode 400 x 800.
    if (graphics.config.hdpiMode == graphics::glutils::HdpiMode::Pixels) {
        app.listener.resize(now.backBufferWidth, now.backBufferHeight);
    } else {
        app.listener.resize(now.width, now.height);
    }
}

void IOSUIViewController::viewContentsLost() { graphics.invalidateShownFrame(); }

void IOSUIViewController::keyboardWillHide(const platform::uikit::KeyboardNotification&) {
    if (observer != nullptr) observer->onKeyboardHeightChanged(0);
}

void IOSUIViewController::keyboardWillShow(const platform::uikit::KeyboardNotification& notification) {
    platform::uikit::Window* window = app.getUIWindow();
    if (window == nullptr) return;
    // Points to the units of the graphics' height (the scale in pixel mode).
    const double ratio = Doz::graphics != nullptr ? Doz::graphics->getHeight() / window->bounds().height : 1.0;
    const platform::uikit::Rect keyboard = notification.endFrame;
    // The text input is the first text field among the subviews, and only while it is the first
    // responder and shown: the input keeps one text field at a time (the hidden keyboard field or
    // the native one), so that is the field being edited.
    platform::uikit::TextField* field = nullptr;
    for (platform::uikit::Subview* view : window->subviews()) {
        auto* candidate = dynamic_cast<platform::uikit::TextField*>(view);
        if (candidate == nullptr) continue;
        // The search ends at the first text field even if it fails this test; field then stays
        // null and only the keyboard's height is reported.
        if (candidate->isFirstResponder() && !candidate->isHidden()) field = candidate;
        break;
    }
    if (field == nullptr) {
        if (observer != nullptr) observer->onKeyboardHeightChanged(utils::d2i(keyboard.height * ratio));
        return;
    }
    platform::uikit::Rect frame = field->frame();
    // The field will sit on top of the keyboard, so both heights count as covered: (300 + 40) * 3
    // = 1020.
    if (observer != nullptr) observer->onKeyboardHeightChanged(utils::d2i((keyboard.height + frame.height) * ratio));
    // Just above the keyboard, across the view's safe area.
    const platform::glview::Rect area = graphics.view->kitView()->bounds();
    const platform::uikit::EdgeInsets insets = app.uiApp->profile().safeAreaInsets;
    frame.x = insets.left;
    // For a view 800 high, a keyboard of 300 and a field of 40, y is 460 and the field's lower
    // edge is at 500, where the keyboard begins.
    frame.y = area.height - keyboard.height - frame.height;
    // Insets of 50 on both sides of an 800 wide view leave 700. The field keeps its own height.
    frame.width = area.width - insets.left - insets.right;
    field->setFrame(frame);
}

void IOSUIViewController::injectKeyboardNotification() {
    if (app.uiApp == nullptr) return;
    auto& center = app.uiApp->notificationCenter();
    // The handler captures this controller, so the token must be kept for the destructor to remove
    // it.
    keyboardTokens_.push_back(center.addObserver(platform::uikit::NotificationCenter::KEYBOARD_WILL_SHOW,
                                                 [this](const platform::uikit::KeyboardNotification& n) { keyboardWillShow(n); }));
    keyboardTokens_.push_back(center.addObserver(platform::uikit::NotificationCenter::KEYBOARD_WILL_HIDE,
                                                 [this](const platform::uikit::KeyboardNotification& n) { keyboardWillHide(n); }));
}

}  // namespace doz::backends::ios
