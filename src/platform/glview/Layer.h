#pragma once

#include <cstdint>

#include "platform/glview/GLViewTypes.h"

namespace platform::glview {

class Context;

/// The drawable behind a view and its framebuffer: an off-screen EGL pbuffer of the given size
/// and formats, or, once a window is attached, the window itself (an EGL window surface, whose
/// size is the window's). Made (or remade after a change) when a context is next made current
/// for it.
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

    /// Draws into the X window with this id from now on (WindowSystem must be selected and the
    /// window made with WindowSystem::visualId); 0 goes back to an off-screen drawable. The
    /// window must outlive its use here: detach it (0) before destroying it.
    void setNativeWindow(uint64_t window);
    uint64_t nativeWindow() const { return window_; }

    /// The framebuffer name of the drawable: 0, the drawable's own framebuffer.
    uint32_t defaultFramebuffer() const { return 0; }
    /// Binds the drawable's framebuffer in the current context.
    void bindDefaultFramebuffer();
    /// Shows what was drawn: a window shows the frame; a pbuffer keeps it where it is. False
    /// without a drawable.
    bool present();
    /// Counts the drawables made so far: a new one holds no frame yet.
    uint64_t drawablesMade() const { return drawablesMade_; }
    /// Counts the frames presented so far (each a swap of the drawable's buffers).
    uint64_t framesPresented() const { return framesPresented_; }

private:
    friend class Context;
    void changed();
    bool prepare(Context& context);
    void release();

    DrawableFormat format_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    uint64_t window_ = 0;
    void* surface_ = nullptr;  // EGL_NO_SURFACE until first made
    bool stale_ = true;
    uint64_t drawablesMade_ = 0;
    uint64_t framesPresented_ = 0;
    Context* context_ = nullptr;  // the context that drew here last; cleared by its destructor
};

}  // namespace platform::glview
