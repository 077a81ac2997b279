#pragma once

#include <cstdint>

#include "platform/glview/GLViewTypes.h"

namespace platform::glview {

class Context;

/// The drawable behind a view and its framebuffer: an off-screen EGL pbuffer of the given size
/// and formats, made (or remade after a change) when a context is next made current for it.
class Layer {
public:
    Layer() = default;
    ~Layer();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    const DrawableFormat& format() const { return format_; }
    void setColorFormat(ColorFormat color);
    void setDepthFormat(DepthFormat depth);
    void setStencilFormat(StencilFormat stencil);
    void setMultisample(Multisample multisample);

    /// The drawable's size in pixels.
    int32_t drawableWidth() const { return width_; }
    int32_t drawableHeight() const { return height_; }
    void setDrawableSize(int32_t width, int32_t height);

    /// The framebuffer name of the drawable: 0, the drawable's own framebuffer.
    uint32_t defaultFramebuffer() const { return 0; }
    /// Binds the drawable's framebuffer in the current context.
    void bindDefaultFramebuffer();
    /// Shows what was drawn (a pbuffer keeps it where it is); false without a drawable.
    bool present();

private:
    friend class Context;
    void changed();
    bool prepare(Context& context);
    void release();

    DrawableFormat format_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    void* surface_ = nullptr;  // EGL_NO_SURFACE until first made
    bool stale_ = true;
    Context* context_ = nullptr;  // the context that drew here last; cleared by its destructor
};

}  // namespace platform::glview
