#pragma once

#include <cstdint>
#include <memory>

#include "doz/backends/ios/EsglViewDelegate.h"
#include "platform/glview/GLViewTypes.h"

namespace platform::glview {
class ViewController;
}  // namespace platform::glview

namespace doz::backends::ios {

class EsglView;

/// The view controller that owns the GL view and its frame loop: each tick of its display link
/// calls the delegate's update, then displays the view. A new controller is paused; setting the
/// preferred rate starts the loop once it has its view. The host steps the display link with
/// tick(). The controller keeps its delegate and its view alive. Render thread only.
class EsglViewController : public EsglViewDelegate {
public:
    EsglViewController();
    ~EsglViewController() override;
    EsglViewController(const EsglViewController&) = delete;
    EsglViewController& operator=(const EsglViewController&) = delete;

    const std::shared_ptr<EsglViewControllerDelegate>& getDelegate() const { return delegate_; }
    /// Installs the delegate and lets go of the previous one.
    void setDelegate(std::shared_ptr<EsglViewControllerDelegate> delegate);

    int64_t getPreferredFramesPerSecond() const;
    /// Restarts the display link at this rate; the loop runs from then on when the view is set.
    void setPreferredFramesPerSecond(int64_t framesPerSecond);

    bool isPaused() const;
    void setPaused(bool paused);

    const std::shared_ptr<EsglView>& getView() const { return view_; }
    /// Gives the controller its view. The controller turns off the view's set-needs-display
    /// drawing and becomes its delegate only if the view has none.
    void setView(std::shared_ptr<EsglView> view);

    /// The view is about to show: the loop resumes. Subclasses extend it.
    virtual void viewWillAppear();

    /// The controller's own drawing as a view delegate: nothing.
    void draw(EsglView& view, platform::glview::Rect rect) override;

    /// One display-link tick (see platform::glview::ViewController::tick); true when it ran.
    bool tick();

    /// The kit's controller, for the host that forwards application activity to it.
    platform::glview::ViewController& kitController();

private:
    class KitController;
    class DelegateBridge;

    std::shared_ptr<EsglViewControllerDelegate> delegate_;
    std::shared_ptr<EsglView> view_;
    std::unique_ptr<DelegateBridge> bridge_;
    std::unique_ptr<KitController> controller_;
};

}  // namespace doz::backends::ios
