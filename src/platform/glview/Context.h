#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/glview/GLViewTypes.h"

namespace platform::glview {

class Context;
class Layer;

/// A group of contexts that share GL objects (textures, buffers, programs). Contexts join it at
/// creation; it keeps no context alive.
class Sharegroup {
public:
    Sharegroup() = default;
    Sharegroup(const Sharegroup&) = delete;
    Sharegroup& operator=(const Sharegroup&) = delete;

private:
    friend class Context;
    std::vector<Context*> members_;  // unregistered by each context's destructor
};

/// A GL ES rendering context over EGL. A context is current on one thread at a time; making it
/// current for a layer draws into that layer's drawable, and making it current alone keeps the
/// drawable it last drew into. Create, use and destroy contexts on the render thread.
class Context {
public:
    /// A context for the API in a new share group; null when EGL cannot make one.
    static std::shared_ptr<Context> create(RenderingAPI api);
    /// A context for the API that shares objects with the group's other contexts; null when EGL
    /// cannot make one.
    static std::shared_ptr<Context> create(RenderingAPI api, std::shared_ptr<Sharegroup> sharegroup);

    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    RenderingAPI api() const { return api_; }
    const std::shared_ptr<Sharegroup>& sharegroup() const { return sharegroup_; }
    /// The EGL display and context handles, for code that talks to EGL itself.
    void* eglDisplay() const;
    void* eglContext() const { return context_; }

    /// Makes the context current on this thread with the drawable it last drew into (none
    /// before its first layer); null releases the thread's context. True when it is now current.
    static bool makeCurrent(Context* context);
    /// Makes the context current on this thread drawing into the layer's drawable, making or
    /// remaking the drawable when its size or formats changed. True when it is now current.
    static bool makeCurrent(Context* context, Layer& layer);
    /// The layer the context drew into last, or null.
    Layer* currentLayer() const { return layer_; }

    /// Why no context can be made here ("" when contexts can be made), with the package to install.
    static std::string unavailableReason();

private:
    friend class Layer;
    Context(RenderingAPI api, std::shared_ptr<Sharegroup> sharegroup, void* config, void* context);

    RenderingAPI api_;
    std::shared_ptr<Sharegroup> sharegroup_;
    void* config_;   // EGL_NO_CONFIG_KHR where drawables of any format may be used
    void* context_;
    Layer* layer_ = nullptr;  // cleared by the layer's destructor
};

}  // namespace platform::glview
