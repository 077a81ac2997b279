/*
 * Keeps one EGL surface in step with the requested format, size and window. The setters only
 * record values and mark the surface stale; the EGL work waits for prepare(), which reuses a
 * surface that is still fresh and otherwise builds a new one. Both a rebuild and the destructor
 * give up the old surface through release(), while present() swaps whatever surface exists, stale
 * or not.
 */
#include "platform/glview/Layer.h"

#include <GLES2/gl2.h>

#include <algorithm>

#include "platform/glview/Context.h"
#include "platform/glview/Egl.h"

namespace platform::glview {

// The context's back pointer is cleared only if it still names this layer, since the context may
// have moved on to another one.
Layer::~Layer() {
    if (context_ != nullptr && context_->layer_ == this) context_->layer_ = nullptr;
    release();
}

void Layer::changed() { stale_ = true; }

void Layer::setColorFormat(ColorFormat color) {
    if (format_.color != color) changed();
    format_.color = color;
}

void Layer::setDepthFormat(DepthFormat depth) {
    if (format_.depth != depth) changed();
    format_.depth = depth;
}

void Layer::setStencilFormat(StencilFormat stencil) {
    if (format_.stencil != stencil) changed();
    format_.stencil = stencil;
}

void Layer::setMultisample(Multisample multisample) {
    if (format_.multisample != multisample) changed();
    format_.multisample = multisample;
}

void Layer::setDrawableSize(int32_t width, int32_t height) {
    if (width != width_ || height != height_) changed();
    // Negative sizes are stored as 0. A new size marks a window surface stale too, although that
    // surface takes its size from the window.
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
}

void Layer::setNativeWindow(uint64_t window) {
    if (window != window_) changed();
    window_ = window;
}

void Layer::bindDefaultFramebuffer() { glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebuffer()); }

bool Layer::present() {
    if (surface_ == nullptr) return false;
    if (eglSwapBuffers(egl::display(), static_cast<EGLSurface>(surface_)) != EGL_TRUE) return false;
    ++framesPresented_;
    return true;
}

bool Layer::prepare(Context& context) {
    if (surface_ != nullptr && !stale_) return true;
    const EGLDisplay display = egl::display();
    if (display == EGL_NO_DISPLAY) return false;
    const bool forWindow = window_ != 0;
    EGLConfig config = static_cast<EGLConfig>(context.config_);
    // The context's own config serves only pbuffers. A window, or a context without a config, gets
    // one chosen from the layer's format.
    if (config == EGL_NO_CONFIG_KHR || forWindow) config = egl::chooseConfig(format_, context.api(), forWindow);
    if (config == nullptr) return false;
    if (forWindow) {
        const EGLint* colorSpace = nullptr;
        const EGLint srgb[] = {EGL_GL_COLORSPACE_KHR, EGL_GL_COLORSPACE_SRGB_KHR, EGL_NONE};
        if (format_.color == ColorFormat::SRGBA8888) colorSpace = srgb;
        // A window may have only one surface: the old one goes first.
        release();
        const EGLSurface surface =
            eglCreateWindowSurface(display, config, static_cast<EGLNativeWindowType>(window_), colorSpace);
        if (surface == EGL_NO_SURFACE) return false;
        surface_ = surface;
        stale_ = false;
        ++drawablesMade_;
        return true;
    }
    // EGL refuses empty pbuffers; an empty drawable gets one pixel.
    EGLint attributes[] = {EGL_WIDTH, std::max(width_, 1), EGL_HEIGHT, std::max(height_, 1), EGL_NONE, EGL_NONE,
                           EGL_NONE};
    // Slots 4 and 5 start as EGL_NONE, which ends the list after the height. The sRGB pair
    // overwrites them, and the seventh entry then ends it.
    if (format_.color == ColorFormat::SRGBA8888) {
        attributes[4] = EGL_GL_COLORSPACE_KHR;
        attributes[5] = EGL_GL_COLORSPACE_SRGB_KHR;
    }
    const EGLSurface surface = eglCreatePbufferSurface(display, config, attributes);
    if (surface == EGL_NO_SURFACE) return false;
    // The old surface goes only after the new pbuffer exists, so a failed creation leaves it in
    // place and the next call tries again.
    release();
    surface_ = surface;
    stale_ = false;
    ++drawablesMade_;
    return true;
}

void Layer::release() {
    if (surface_ == nullptr) return;
    const EGLDisplay display = egl::display();
    // A drawable still current would live on inside EGL; detach it first.
    if (eglGetCurrentSurface(EGL_DRAW) == surface_) {
        // The same context is passed back, so it stays current and only its surfaces are detached.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, eglGetCurrentContext());
    }
    eglDestroySurface(display, static_cast<EGLSurface>(surface_));
    surface_ = nullptr;
}

}  // namespace platform::glview
