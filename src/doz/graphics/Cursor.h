#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Disposable.h"
#include "doz/utils/Enums.h"

namespace doz::graphics {

/// The mouse-cursor shapes of the system; Cursor::SystemCursor names them too.
enum class SystemCursor : int32_t {
    Arrow,
    Ibeam,
    Crosshair,
    Hand,
    HorizontalResize,
    VerticalResize,
    NWSEResize,
    NESWResize,
    AllResize,
    NotAllowed,
    None,
};

/// A handle for a custom mouse-cursor image, made by Graphics::newCursor. Hosts without a mouse
/// make none.
class Cursor : public utils::Disposable {
public:
    using SystemCursor = graphics::SystemCursor;
};

}  // namespace doz::graphics

template <>
struct doz::utils::EnumTraits<doz::graphics::SystemCursor> {
    static constexpr std::string_view typeName = "Cursor.SystemCursor";
    static constexpr std::array<std::string_view, 11> names{
        "Arrow",         "Ibeam",      "Crosshair",  "Hand",      "HorizontalResize", "VerticalResize",
        "NWSEResize",    "NESWResize", "AllResize",  "NotAllowed", "None"};
};
