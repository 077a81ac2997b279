#include "doz/backends/ios/EsglViewController.h"

#include "doz/backends/ios/EsglView.h"
#include "platform/glview/ViewController.h"

namespace doz::backends::ios {

namespace glview = platform::glview;

// The kit's controller, whose overridable steps are the binding controller's.
class EsglViewController::KitController : public glview::ViewController {
public:
    explicit KitController(EsglViewController& owner) : owner_(owner) {}
    void viewWillAppear() override { owner_.viewWillAppear(); }

private:
    EsglViewController& owner_;
};

// Hands the kit's per-tick update to the installed delegate, with the binding controller.
class EsglViewController::DelegateBridge : public glview::ViewControllerDelegate {
public:
    explicit DelegateBridge(EsglViewController& owner) : owner_(owner) {}
    void update(glview::ViewController&) override {
        // Held for the call: the update may install another delegate.
        const std::shared_ptr<EsglViewControllerDelegate> delegate = owner_.delegate_;
        if (delegate != nullptr) delegate->update(owner_);
    }

private:
    EsglViewController& owner_;
};

EsglViewController::EsglViewController()
    : bridge_(std::make_unique<DelegateBridge>(*this)), controller_(std::make_unique<KitController>(*this)) {}

EsglViewController::~EsglViewController() {
    // The kit controller lets go of the kit view while the binding view is still alive.
    controller_.reset();
}

void EsglViewController::setDelegate(std::shared_ptr<EsglViewControllerDelegate> delegate) {
    delegate_ = std::move(delegate);
    controller_->setDelegate(delegate_ != nullptr ? bridge_.get() : nullptr);
}

int64_t EsglViewController::getPreferredFramesPerSecond() const { return controller_->preferredFramesPerSecond(); }

void EsglViewController::setPreferredFramesPerSecond(int64_t framesPerSecond) {
    controller_->setPreferredFramesPerSecond(framesPerSecond);
}

bool EsglViewController::isPaused() const { return controller_->isPaused(); }

void EsglViewController::setPaused(bool paused) { controller_->setPaused(paused); }

void EsglViewController::setView(std::shared_ptr<EsglView> view) {
    controller_->setView(view != nullptr ? view->kitView() : nullptr);
    view_ = std::move(view);
}

void EsglViewController::viewWillAppear() { controller_->glview::ViewController::viewWillAppear(); }

void EsglViewController::draw(EsglView&, glview::Rect) {}

bool EsglViewController::tick() { return controller_->tick(); }

glview::ViewController& EsglViewController::kitController() { return *controller_; }

}  // namespace doz::backends::ios
