/*
 * Connects the binding view to the kit's view in both directions. Calls on EsglView are translated
 * and passed to the kit view, while the kit's drawing comes back through two private adapters:
 * KitView sends drawRect to the binding view, whose default runs the kit's drawing, and
 * DelegateBridge then passes the draw on to the installed delegate. The adapters refer back to the
 * view that made them. The EsglLayer calls are plain forwards to the kit's layer.
 */
#include "doz/backends/ios/EsglView.h"

#include "doz/backends/ios/EsglContext.h"
#include "platform/glview/Layer.h"
#include "platform/glview/View.h"

namespace doz::backends::ios {

namespace glview = platform::glview;

namespace {

// The toKit and fromKit overloads are chosen by argument type and mirror each other, so a new
// format needs a case in both. A value without a case becomes RGBA8888 here, without an error.
glview::ColorFormat toKit(EsglDrawableColorFormat format) {
    switch (format) {
        case EsglDrawableColorFormat::SRGBA8888: return glview::ColorFormat::SRGBA8888;
        case EsglDrawableColorFormat::RGB565: return glview::ColorFormat::RGB565;
        default: return glview::ColorFormat::RGBA8888;
    }
}

EsglDrawableColorFormat fromKit(glview::ColorFormat format) {
    switch (format) {
        case glview::ColorFormat::SRGBA8888: return EsglDrawableColorFormat::SRGBA8888;
        case glview::ColorFormat::RGB565: return EsglDrawableColorFormat::RGB565;
        default: return EsglDrawableColorFormat::RGBA8888;
    }
}

// Anything but the two depth sizes means no depth buffer.
glview::DepthFormat toKit(EsglDrawableDepthFormat format) {
    switch (format) {
        case EsglDrawableDepthFormat::_16: return glview::DepthFormat::Depth16;
        case EsglDrawableDepthFormat::_24: return glview::DepthFormat::Depth24;
        default: return glview::DepthFormat::None;
    }
}

EsglDrawableDepthFormat fromKit(glview::DepthFormat format) {
    switch (format) {
        case glview::DepthFormat::Depth16: return EsglDrawableDepthFormat::_16;
        case glview::DepthFormat::Depth24: return EsglDrawableDepthFormat::_24;
        default: return EsglDrawableDepthFormat::None;
    }
}

glview::StencilFormat toKit(EsglDrawableStencilFormat format) {
    return format == EsglDrawableStencilFormat::_8 ? glview::StencilFormat::Stencil8 : glview::StencilFormat::None;
}

EsglDrawableStencilFormat fromKit(glview::StencilFormat format) {
    return format == glview::StencilFormat::Stencil8 ? EsglDrawableStencilFormat::_8 : EsglDrawableStencilFormat::None;
}

glview::Multisample toKit(EsglDrawableMultisample multisample) {
    return multisample == EsglDrawableMultisample::_4X ? glview::Multisample::Samples4 : glview::Multisample::None;
}

EsglDrawableMultisample fromKit(glview::Multisample multisample) {
    return multisample == glview::Multisample::Samples4 ? EsglDrawableMultisample::_4X : EsglDrawableMultisample::None;
}

}  // namespace

// The kit's view, whose drawing is the binding view's (so a subclass's drawRect runs).
class EsglView::KitView : public glview::View {
public:
    KitView(EsglView& owner, glview::Rect frame, std::shared_ptr<glview::Context> context)
        : glview::View(frame, std::move(context)), owner_(owner) {}
    // Virtual on the owner, so a subclass's override is reached although the kit knows only this
    // adapter.
    void drawRect(glview::Rect rect) override { owner_.drawRect(rect); }

private:
    EsglView& owner_;
};

// Hands the kit's draw callback to the installed delegate, with the binding view.
class EsglView::DelegateBridge : public glview::ViewDelegate {
public:
    explicit DelegateBridge(EsglView& owner) : owner_(owner) {}
    void draw(glview::View&, glview::Rect rect) override {
        if (owner_.delegate_ != nullptr) owner_.delegate_->draw(owner_, rect);
    }

private:
    EsglView& owner_;
};

// Members are initialized in the order the class declares them, so context_ is already filled when
// the kit view asks it for the kit's context. A null context is allowed here and gives the kit
// view a null one.
EsglView::EsglView(glview::Rect frame, std::shared_ptr<EsglContext> context)
    : context_(std::move(context)),
      bridge_(std::make_unique<DelegateBridge>(*this)),
      view_(std::make_shared<KitView>(*this, frame, context_ != nullptr ? context_->kitContext() : nullptr)) {}

// The kit view is shared and may be held elsewhere, whereas the bridge dies with this object, so
// the kit must drop its pointer to the bridge first.
EsglView::~EsglView() { view_->setDelegate(nullptr); }

void EsglView::setDelegate(std::shared_ptr<EsglViewDelegate> delegate) {
    delegate_ = std::move(delegate);
    // With no delegate the kit gets null instead of an idle bridge, so it too sees a view without
    // a delegate. The kit receives a raw pointer; bridge_ keeps the ownership.
    view_->setDelegate(delegate_ != nullptr ? bridge_.get() : nullptr);
}

EsglDrawableColorFormat EsglView::getDrawableColorFormat() const { return fromKit(view_->drawableColorFormat()); }
void EsglView::setDrawableColorFormat(EsglDrawableColorFormat format) { view_->setDrawableColorFormat(toKit(format)); }
EsglDrawableDepthFormat EsglView::getDrawableDepthFormat() const { return fromKit(view_->drawableDepthFormat()); }
void EsglView::setDrawableDepthFormat(EsglDrawableDepthFormat format) { view_->setDrawableDepthFormat(toKit(format)); }
EsglDrawableStencilFormat EsglView::getDrawableStencilFormat() const {
    return fromKit(view_->drawableStencilFormat());
}
void EsglView::setDrawableStencilFormat(EsglDrawableStencilFormat format) {
    view_->setDrawableStencilFormat(toKit(format));
}
EsglDrawableMultisample EsglView::getDrawableMultisample() const { return fromKit(view_->drawableMultisample()); }
void EsglView::setDrawableMultisample(EsglDrawableMultisample multisample) {
    view_->setDrawableMultisample(toKit(multisample));
}

// Each call builds a new handle around the same kit layer, so handles are cheap to make and share
// their state.
EsglLayer EsglView::getLayer() { return EsglLayer(view_->layer()); }

void EsglView::display() { view_->display(); }

// The qualified call skips virtual dispatch. A plain view_->drawRect(rect) would land in
// KitView::drawRect, which calls this method again, and the two would recurse without end.
void EsglView::drawRect(glview::Rect rect) { view_->glview::View::drawRect(rect); }

int64_t EsglLayer::getDrawableWidth() const { return layer_->drawableWidth(); }
int64_t EsglLayer::getDrawableHeight() const { return layer_->drawableHeight(); }
int32_t EsglLayer::getDefaultFramebuffer() const { return static_cast<int32_t>(layer_->defaultFramebuffer()); }
void EsglLayer::bindDefaultFramebuffer() { layer_->bindDefaultFramebuffer(); }
bool EsglLayer::present() { return layer_->present(); }

}  // namespace doz::backends::ios
