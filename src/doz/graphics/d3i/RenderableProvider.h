#pragma once

#include <vector>

#include "doz/graphics/d3i/Renderable.h"
#include "doz/utils/Pool.h"

namespace doz::graphics::d3i {

/// Anything that hands out renderables taken from the caller's pool; the caller gives them back
/// (dropping the handles frees them to the pool).
class RenderableProvider {
public:
    virtual ~RenderableProvider() = default;
    virtual void getRenderables(std::vector<doz::utils::Pool<Renderable>::Obtained>& renderables,
                                doz::utils::Pool<Renderable>& pool) = 0;
};

}  // namespace doz::graphics::d3i
