/*
 * Steps a view's update-and-draw loop and keeps the links between controller and view matched.
 * Resuming takes effect only with a view set, and dropping the view leaves the paused flag as it
 * was.
 */
#include "platform/glview/ViewController.h"

namespace platform::glview {

ViewController::~ViewController() { detachView(); }

void ViewController::setPreferredFramesPerSecond(int64_t framesPerSecond) {
    preferredFramesPerSecond_ = framesPerSecond;
    if (view_ != nullptr) paused_ = false;
}

void ViewController::setPaused(bool paused) {
    if (paused == paused_) return;
    if (paused) {
        paused_ = true;
    } else if (view_ != nullptr) {
        paused_ = false;
    }
}

void ViewController::setView(std::shared_ptr<View> view) {
    // Setting the same view again must not undo changes the host made to it after adoption.
    if (view == view_) return;
    detachView();
    view_ = std::move(view);
    if (view_ == nullptr) return;
    view_->setEnableSetNeedsDisplay(false);
    if (view_->delegate() == nullptr) view_->setDelegate(this);
    view_->controller_ = this;
}

void ViewController::detachView() {
    if (view_ == nullptr) return;
    // Each link is cleared only while it still points here: another controller may have adopted
    // the view, or the host may have installed its own delegate.
    if (view_->controller_ == this) view_->controller_ = nullptr;
    if (view_->delegate() == this) view_->setDelegate(nullptr);
    view_.reset();
}

void ViewController::draw(View&, Rect) {}

void ViewController::viewWillAppear() { setPaused(false); }

void ViewController::applicationWillResignActive() {
    if (pauseOnWillResignActive_) setPaused(true);
}

void ViewController::applicationDidBecomeActive() {
    if (resumeOnDidBecomeActive_) setPaused(false);
}

bool ViewController::tick() {
    if (paused_ || view_ == nullptr) return false;
    // Held for the tick: the update may replace the view.
    const std::shared_ptr<View> view = view_;
    if (delegate_ != nullptr) delegate_->update(*this);
    view->display();
    return true;
}

}  // namespace platform::glview
