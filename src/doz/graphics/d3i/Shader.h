#pragma once

#include "doz/utils/Disposable.h"

namespace doz::graphics {
class Camera;
}

namespace doz::graphics::d3i {

class Renderable;
namespace utils {
class RenderContext;
}

/// Whatever draws renderables: init once, then passes of begin, render per renderable, end.
class Shader : public doz::utils::Disposable {
public:
    virtual void init() = 0;
    /// An order among shaders, for grouping renderables (0 when interchangeable).
    virtual int32_t compareTo(const Shader* other) const = 0;
    virtual bool canRender(const Renderable& renderable) = 0;
    virtual void begin(Camera& camera, utils::RenderContext& context) = 0;
    virtual void render(Renderable& renderable) = 0;
    virtual void end() = 0;
};

}  // namespace doz::graphics::d3i
