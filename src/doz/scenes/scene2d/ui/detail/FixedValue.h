#pragma once

#include "doz/scenes/scene2d/ui/Value.h"

namespace doz::scenes::scene2d::ui {

/// A fixed value: what the layouts' float setters store.
inline Value::Ptr fixed(float value) { return Value::Fixed::valueOf(value); }

}  // namespace doz::scenes::scene2d::ui
