#pragma once

#include <cstdint>
#include <memory>

#include "platform/glview/View.h"

namespace platform::glview {

class ViewController;

/// Called once per frame-loop tick, before the view draws.
class ViewControllerDelegate {
public:
    virtual ~ViewControllerDelegate() = default;
    virtual void update(ViewController& controller) = 0;
};

/// Owns a view and runs its frame loop: each tick of the display link calls the delegate's
/// update, then displays the view. The host steps the display link with tick(); a new controller
/// is paused, and setting the preferred rate starts the loop once the controller has its view.
/// The delegate is borrowed. Render thread only.
class ViewController : public ViewDelegate {
public:
    ViewController() = default;
    ~ViewController() override;
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    ViewControllerDelegate* delegate() const { return delegate_; }
    void setDelegate(ViewControllerDelegate* delegate) { delegate_ = delegate; }

    int64_t preferredFramesPerSecond() const { return preferredFramesPerSecond_; }
    /// Restarts the display link at this rate: the loop runs from now on (when the view is set),
    /// even if it was paused.
    void setPreferredFramesPerSecond(int64_t framesPerSecond);

    bool isPaused() const { return paused_; }
    /// Pausing stops the display link; resuming starts it again when the view is set. Setting
    /// the current value does nothing.
    void setPaused(bool paused);

    bool pauseOnWillResignActive() const { return pauseOnWillResignActive_; }
    void setPauseOnWillResignActive(bool pause) { pauseOnWillResignActive_ = pause; }
    bool resumeOnDidBecomeActive() const { return resumeOnDidBecomeActive_; }
    void setResumeOnDidBecomeActive(bool resume) { resumeOnDidBecomeActive_ = resume; }

    const std::shared_ptr<View>& view() const { return view_; }
    /// Adopts the view: turns off its set-needs-display drawing, becomes its delegate only if it
    /// has none, and records itself as its controller.
    void setView(std::shared_ptr<View> view);

    /// The controller's own drawing as a view delegate: nothing.
    void draw(View& view, Rect rect) override;

    /// The view is about to show: the loop resumes.
    virtual void viewWillAppear();
    /// The application is leaving the foreground: pauses when pauseOnWillResignActive is on.
    void applicationWillResignActive();
    /// The application is back in the foreground: resumes when resumeOnDidBecomeActive is on.
    void applicationDidBecomeActive();

    /// One tick of the display link: nothing while paused or without a view; otherwise the
    /// delegate's update, then the view's display (a pause during the update stops later ticks,
    /// not this draw). True when the tick ran.
    bool tick();

private:
    void detachView();

    ViewControllerDelegate* delegate_ = nullptr;
    std::shared_ptr<View> view_;
    int64_t preferredFramesPerSecond_ = 30;
    bool paused_ = true;
    bool pauseOnWillResignActive_ = true;
    bool resumeOnDidBecomeActive_ = true;
};

}  // namespace platform::glview
