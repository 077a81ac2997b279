#pragma once

#include <cstdint>

#include "doz/backends/ios/EsglEnums.h"

namespace platform::glview {
class Layer;
}  // namespace platform::glview

namespace doz::backends::ios {

/// The layer behind a GL view: its drawable and framebuffer. A handle borrowed from the view,
/// valid while the view lives.
class EsglLayer {
public:
    explicit EsglLayer(platform::glview::Layer& layer) : layer_(&layer) {}

    /// The drawable's size in pixels.
    int64_t getDrawableWidth() const;
    int64_t getDrawableHeight() const;
    int32_t getDefaultFramebuffer() const;
    /// Binds the drawable's framebuffer in the current context.
    void bindDefaultFramebuffer();
    /// Shows what was drawn; false without a drawable.
    bool present();

private:
    platform::glview::Layer* layer_;
};

}  // namespace doz::backends::ios
