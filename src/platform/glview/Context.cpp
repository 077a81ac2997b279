/*
 * Creates GL ES contexts through EGL, ties them to layers and takes them down again. A context
 * owns its share group, while the group lists its contexts as raw pointers, so the destructor must
 * take itself off that list. Context and layer also point at each other without ownership, and the
 * two sides may disagree once another context has taken the layer; the layer's own pointer decides
 * who holds it.
 */
#include "platform/glview/Context.h"

#include <algorithm>

#include "platform/glview/Egl.h"
#include "platform/glview/Layer.h"

namespace platform::glview {

std::shared_ptr<Context> Context::create(RenderingAPI api) { return create(api, std::make_shared<Sharegroup>()); }

std::shared_ptr<Context> Context::create(RenderingAPI api, std::shared_ptr<Sharegroup> sharegroup) {
    const EGLDisplay display = egl::display();
    if (display == EGL_NO_DISPLAY) return nullptr;
    if (sharegroup == nullptr) sharegroup = std::make_shared<Sharegroup>();
    // Without a fixed config a context can draw into drawables of every format.
    EGLConfig config = EGL_NO_CONFIG_KHR;
    // Without the extension the context is tied to the config of the default format: RGBA8888 with
    // at least 16 depth bits.
    if (!egl::hasExtension("EGL_KHR_no_config_context")) {
        config = egl::chooseConfig(DrawableFormat{}, api);
        if (config == nullptr) return nullptr;
    }
    // Any member would do, because sharing with one context reaches the objects of the whole
    // group. The first context of a group shares with none.
    const EGLContext share = sharegroup->members_.empty()
                                 ? EGL_NO_CONTEXT
                                 : static_cast<EGLContext>(sharegroup->members_.front()->context_);
    // The enum values are the major versions themselves, so OpenGLES3 asks for version 3.
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, static_cast<EGLint>(api), EGL_NONE};
    const EGLContext context = eglCreateContext(display, config, share, attributes);
    if (context == EGL_NO_CONTEXT) return nullptr;
    std::shared_ptr<Context> created(new Context(api, std::move(sharegroup), config, context));
    // Joining comes after EGL has succeeded, so a failed creation leaves the group as it was.
    created->sharegroup_->members_.push_back(created.get());
    return created;
}

Context::Context(RenderingAPI api, std::shared_ptr<Sharegroup> sharegroup, void* config, void* context)
    : api_(api), sharegroup_(std::move(sharegroup)), config_(config), context_(context) {}

Context::~Context() {
    const EGLDisplay display = egl::display();
    // EGL puts off destroying a context while it is current, so it is released from this thread
    // first.
    if (eglGetCurrentContext() == context_) eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (layer_ != nullptr && layer_->context_ == this) layer_->context_ = nullptr;
    auto& members = sharegroup_->members_;
    members.erase(std::remove(members.begin(), members.end(), this), members.end());
    eglDestroyContext(display, context_);
}

void* Context::eglDisplay() const { return egl::display(); }

bool Context::makeCurrent(Context* context) {
    const EGLDisplay display = egl::display();
    if (display == EGL_NO_DISPLAY) return false;
    if (context == nullptr) return eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT) == EGL_TRUE;
    const EGLSurface surface = context->layer_ != nullptr ? context->layer_->surface_ : EGL_NO_SURFACE;
    // An unchanged binding is left alone. The surface is compared too, since a layer may have
    // remade its drawable while the context stayed current.
    if (eglGetCurrentContext() == context->context_ && eglGetCurrentSurface(EGL_DRAW) == surface) return true;
    return eglMakeCurrent(display, surface, surface, context->context_) == EGL_TRUE;
}

bool Context::makeCurrent(Context* context, Layer& layer) {
    if (context == nullptr) return makeCurrent(nullptr);
    // Preparing comes before any pointer changes, so a failure keeps the context's former layer.
    if (!layer.prepare(*context)) return false;
    // The old layer is let go only if it still points here. If A drew into L and B then took L, A
    // still remembers L; when A moves on to M, L must stay with B.
    if (context->layer_ != nullptr && context->layer_ != &layer && context->layer_->context_ == context) {
        context->layer_->context_ = nullptr;
    }
    context->layer_ = &layer;
    layer.context_ = context;
    return makeCurrent(context);
}

std::string Context::unavailableReason() {
    if (egl::display() == EGL_NO_DISPLAY) return egl::failure();
    const auto probe = create(RenderingAPI::OpenGLES2);
    return probe != nullptr ? std::string() : "EGL cannot create a GL ES 2.0 context; install libgles2 and libgl1-mesa-dri";
}

}  // namespace platform::glview
