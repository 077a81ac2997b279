#pragma once

#include "doz/graphics/g3d/particles/renderers/Renderers.h"
