#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "doz/Input.h"
#include "doz/backends/ios/EsglViewController.h"
#include "platform/uikit/Window.h"

namespace doz::backends::ios {

class IOSApplication;
class IOSGraphics;

/// The window's root view controller: owns the GL view's frame loop (as the kit's controller),
/// answers the orientation, status-bar, home-indicator and gesture questions from the
/// configuration, recomputes the bounds on every layout pass (a changed size updates the insets
/// and the viewport and calls resize()), offers hardware keys to the input and watches the
/// keyboard. Render thread.
class IOSUIViewController : public EsglViewController, public platform::uikit::RootViewController {
public:
    IOSUIViewController(IOSApplication& app, IOSGraphics& graphics);
    ~IOSUIViewController() override;

    /// Every press is offered to the input (the system's own handling of unconsumed keys has
    /// nothing to do on a desktop).
    void pressesBegan(std::span<const platform::uikit::Press> presses) override;
    void pressesEnded(std::span<const platform::uikit::Press> presses) override;
    /// True unless the configuration shows the status bar.
    bool prefersStatusBarHidden() const;
    bool shouldAutorotate() const { return true; }
    /// The mask of allowed orientations (bit 1 << orientation value); portrait when the
    /// configuration allows none.
    int32_t getSupportedInterfaceOrientations() const override;
    /// The window's orientation when it is allowed, else the first allowed of portrait, landscape
    /// right, landscape left and upside down.
    platform::uikit::InterfaceOrientation getPreferredInterfaceOrientationForPresentation() const override;
    int32_t getPreferredScreenEdgesDeferringSystemGestures() const;
    bool prefersHomeIndicatorAutoHidden() const;
    /// Resumes the frame loop and registers the keyboard's handlers (again at each appearance).
    void viewWillAppear() override;
    void viewDidAppear() override;
    void viewDidLayoutSubviews() override;
    /// The next frame is drawn and shown whatever it draws.
    void viewContentsLost() override;
    void keyboardWillHide(const platform::uikit::KeyboardNotification& notification);
    /// Tells the observer the keyboard's height; with a text input (the first text field among
    /// the window's subviews, while it is the first responder and shown) the field's height too,
    /// and the field moves to just above the keyboard, across the view's safe area.
    void keyboardWillShow(const platform::uikit::KeyboardNotification& notification);
    /// Registers for the keyboard's notifications, from any sender. Each call registers the two
    /// handlers once more, so after n appearances a notice reaches them n times (with the same
    /// result each time); they are removed when the controller goes.
    void injectKeyboardNotification();

    IOSApplication& app;
    IOSGraphics& graphics;
    std::shared_ptr<Input::KeyboardHeightObserver> observer;

private:
    std::vector<int64_t> keyboardTokens_;
};

}  // namespace doz::backends::ios
