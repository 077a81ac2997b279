#pragma once

#include <memory>

#include "doz/backends/ios/EsglEnums.h"
#include "doz/backends/ios/EsglLayer.h"
#include "doz/backends/ios/EsglViewDelegate.h"
#include "platform/glview/GLViewTypes.h"

namespace platform::glview {
class View;
}  // namespace platform::glview

namespace doz::backends::ios {

class EsglContext;

/// The GL view: draws with its context into the drawable of its layer. Subclasses override
/// drawRect to draw themselves; the default runs the kit's own drawing, which calls the delegate.
/// The view keeps its delegate alive while it is installed. Render thread only.
class EsglView {
public:
    /// A view with this frame (points) drawing with this context.
    EsglView(platform::glview::Rect frame, std::shared_ptr<EsglContext> context);
    virtual ~EsglView();
    EsglView(const EsglView&) = delete;
    EsglView& operator=(const EsglView&) = delete;

    const std::shared_ptr<EsglViewDelegate>& getDelegate() const { return delegate_; }
    /// Installs the delegate and lets go of the previous one.
    void setDelegate(std::shared_ptr<EsglViewDelegate> delegate);

    EsglDrawableColorFormat getDrawableColorFormat() const;
    void setDrawableColorFormat(EsglDrawableColorFormat format);
    EsglDrawableDepthFormat getDrawableDepthFormat() const;
    void setDrawableDepthFormat(EsglDrawableDepthFormat format);
    EsglDrawableStencilFormat getDrawableStencilFormat() const;
    void setDrawableStencilFormat(EsglDrawableStencilFormat format);
    EsglDrawableMultisample getDrawableMultisample() const;
    void setDrawableMultisample(EsglDrawableMultisample multisample);

    EsglLayer getLayer();

    /// Draws now, paused frame loop or not: makes the context current for the layer, runs
    /// drawRect with the bounds, presents the layer.
    void display();

    /// The view's drawing, given the bounds.
    virtual void drawRect(platform::glview::Rect rect);

    /// The kit's view, shared with the controller that adopts it.
    const std::shared_ptr<platform::glview::View>& kitView() const { return view_; }

private:
    class KitView;
    class DelegateBridge;

    std::shared_ptr<EsglContext> context_;
    std::shared_ptr<EsglViewDelegate> delegate_;
    std::unique_ptr<DelegateBridge> bridge_;
    std::shared_ptr<platform::glview::View> view_;
};

}  // namespace doz::backends::ios
