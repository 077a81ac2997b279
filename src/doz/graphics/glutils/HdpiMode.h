#pragma once

#include <array>
#include <string_view>

#include "doz/utils/Enums.h"

namespace doz::graphics::glutils {

/// The unit of the coordinates given to viewports and scissors, and of the sizes the graphics
/// service reports.
enum class HdpiMode {
    /// Logical units (points), scaled to back-buffer pixels where the two differ.
    Logical,
    /// Back-buffer pixels, passed on unchanged.
    Pixels,
};

}  // namespace doz::graphics::glutils

template <>
struct doz::utils::EnumTraits<doz::graphics::glutils::HdpiMode> {
    static constexpr std::string_view typeName = "HdpiMode";
    static constexpr std::array<std::string_view, 2> names{"Logical", "Pixels"};
};
