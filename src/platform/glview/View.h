#pragma once

#include <cstdint>
#include <memory>

#include "platform/glview/GLViewTypes.h"
#include "platform/glview/Layer.h"

namespace platform::glview {

class Context;
class View;
class ViewController;

/// Draws a view's content when the view displays.
class ViewDelegate {
public:
    virtual ~ViewDelegate() = default;
    virtual void draw(View& view, Rect rect) = 0;
};

/// A view that draws with GL into the drawable of its layer. Its drawable is its frame size in
/// points times its content scale, in pixels. The delegate is borrowed: it must stay alive while
/// it is installed. Render thread only.
class View {
public:
    View(Rect frame, std::shared_ptr<Context> context);
    virtual ~View() = default;
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    const std::shared_ptr<Context>& context() const { return context_; }
    void setContext(std::shared_ptr<Context> context) { context_ = std::move(context); }

    ViewDelegate* delegate() const { return delegate_; }
    void setDelegate(ViewDelegate* delegate) { delegate_ = delegate; }

    ColorFormat drawableColorFormat() const { return layer_.format().color; }
    void setDrawableColorFormat(ColorFormat format) { layer_.setColorFormat(format); }
    DepthFormat drawableDepthFormat() const { return layer_.format().depth; }
    void setDrawableDepthFormat(DepthFormat format) { layer_.setDepthFormat(format); }
    StencilFormat drawableStencilFormat() const { return layer_.format().stencil; }
    void setDrawableStencilFormat(StencilFormat format) { layer_.setStencilFormat(format); }
    Multisample drawableMultisample() const { return layer_.format().multisample; }
    void setDrawableMultisample(Multisample multisample) { layer_.setMultisample(multisample); }

    Layer& layer() { return layer_; }
    int32_t drawableWidth() const { return layer_.drawableWidth(); }
    int32_t drawableHeight() const { return layer_.drawableHeight(); }
    uint32_t defaultFramebuffer() const { return layer_.defaultFramebuffer(); }

    /// Whether marking the view for display draws it; a controller turns it off on adopting the
    /// view, because its frame loop draws the view.
    bool enableSetNeedsDisplay() const { return enableSetNeedsDisplay_; }
    void setEnableSetNeedsDisplay(bool enable) { enableSetNeedsDisplay_ = enable; }

    Rect frame() const { return frame_; }
    void setFrame(Rect frame);
    /// The frame's size at the origin.
    Rect bounds() const { return {0, 0, frame_.width, frame_.height}; }
    /// Pixels per point of the drawable; 1 by default.
    double contentScaleFactor() const { return contentScaleFactor_; }
    void setContentScaleFactor(double scale);

    /// Draws now, whatever the frame loop does: makes the context current for the layer, runs
    /// drawRect with the bounds, and presents the layer (unless the drawing kept the frame shown).
    void display();
    /// Called while drawing: this drawing left the drawable as it was, and the frame on screen
    /// stays; the display does not present.
    void keepShownFrame() { keepShownFrame_ = true; }
    /// Makes the context current for the layer and binds the drawable's framebuffer.
    void bindDrawable();

    /// The controller that adopted the view, or null.
    ViewController* controller() const { return controller_; }

    /// The view's drawing; by default the delegate's draw.
    virtual void drawRect(Rect rect);

private:
    friend class ViewController;
    void updateDrawableSize();

    Rect frame_;
    std::shared_ptr<Context> context_;
    ViewDelegate* delegate_ = nullptr;
    Layer layer_;
    double contentScaleFactor_ = 1.0;
    bool enableSetNeedsDisplay_ = true;
    bool keepShownFrame_ = false;
    ViewController* controller_ = nullptr;  // the controller holds the view; cleared when it lets go
};

}  // namespace platform::glview
