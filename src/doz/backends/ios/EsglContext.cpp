/*
 * Wraps the GL view kit's contexts so that the backend deals in its own API enum. Both create
 * overloads translate the API, ask the kit for a context and wrap it only when the kit delivers
 * one.
 */
#include "doz/backends/ios/EsglContext.h"

#include "platform/glview/Context.h"

namespace doz::backends::ios {

namespace {

// The enum's id crosses over, not its position: OpenGLES2 is the second constant but goes as 2,
// which the kit's enum has to number alike.
platform::glview::RenderingAPI kitAPI(EsglRenderingAPI api) {
    return static_cast<platform::glview::RenderingAPI>(utils::enumId(api));
}

}  // namespace

EsglSharegroup::EsglSharegroup() : sharegroup_(std::make_shared<platform::glview::Sharegroup>()) {}

EsglContext::EsglContext(EsglRenderingAPI api, std::shared_ptr<platform::glview::Context> context)
    : api_(api), context_(std::move(context)) {}

std::shared_ptr<EsglContext> EsglContext::create(EsglRenderingAPI api) {
    auto context = platform::glview::Context::create(kitAPI(api));
    return context != nullptr ? std::make_shared<EsglContext>(api, std::move(context)) : nullptr;
}

std::shared_ptr<EsglContext> EsglContext::create(EsglRenderingAPI api, const EsglSharegroup& sharegroup) {
    auto context = platform::glview::Context::create(kitAPI(api), sharegroup.kitSharegroup());
    return context != nullptr ? std::make_shared<EsglContext>(api, std::move(context)) : nullptr;
}

bool EsglContext::setCurrentContext(EsglContext* context) {
    return platform::glview::Context::makeCurrent(context != nullptr ? context->context_.get() : nullptr);
}

}  // namespace doz::backends::ios
