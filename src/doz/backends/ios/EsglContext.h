#pragma once

#include <memory>

#include "doz/backends/ios/EsglEnums.h"

namespace platform::glview {
class Context;
class Sharegroup;
}  // namespace platform::glview

namespace doz::backends::ios {

/// A group of GL ES contexts that share GL objects.
class EsglSharegroup {
public:
    EsglSharegroup();

    const std::shared_ptr<platform::glview::Sharegroup>& kitSharegroup() const { return sharegroup_; }

private:
    std::shared_ptr<platform::glview::Sharegroup> sharegroup_;
};

/// A GL ES rendering context of the GL view kit. Render thread only.
class EsglContext {
public:
    /// A context for the API, or null when the kit cannot make one for it.
    static std::shared_ptr<EsglContext> create(EsglRenderingAPI api);
    /// A context for the API that shares GL objects with the group, or null.
    static std::shared_ptr<EsglContext> create(EsglRenderingAPI api, const EsglSharegroup& sharegroup);

    /// Makes the context current on the calling thread (null clears it); true when it now is.
    static bool setCurrentContext(EsglContext* context);

    EsglRenderingAPI getAPI() const { return api_; }
    const std::shared_ptr<platform::glview::Context>& kitContext() const { return context_; }

    EsglContext(EsglRenderingAPI api, std::shared_ptr<platform::glview::Context> context);

private:
    EsglRenderingAPI api_;
    std::shared_ptr<platform::glview::Context> context_;
};

}  // namespace doz::backends::ios
