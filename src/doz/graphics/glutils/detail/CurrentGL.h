#pragma once

#include "doz/Doz.h"
#include "doz/graphics/GL20.h"

namespace doz::graphics::glutils {

/// The application's GL ES 2.0 entry points, which the buffers and shader programs call.
inline GL20& gl() { return *Doz::gl20; }

}  // namespace doz::graphics::glutils
