#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "doz/utils/Enums.h"
#include "doz/utils/detail/Throw.h"

namespace doz::backends::ios {

// The settings of the GL view kit. Each constant carries a fixed value (its wire id, enumId),
// which is what crosses to the kit.

/// The GL ES version of a context: values 1, 2, 3.
enum class EsglRenderingAPI { OpenGLES1, OpenGLES2, OpenGLES3 };
/// Colour bits of a drawable: values 32, -32 (sRGB), 16.
enum class EsglDrawableColorFormat { RGBA8888, SRGBA8888, RGB565 };
/// Depth bits of a drawable: values 0, 16, 24.
enum class EsglDrawableDepthFormat { None, _16, _24 };
/// Stencil bits of a drawable: values 0, 8.
enum class EsglDrawableStencilFormat { None, _8 };
/// Samples per pixel of a drawable: values 0, 4.
enum class EsglDrawableMultisample { None, _4X };

/// The constant with that value; a value no constant carries fails with IllegalArgumentException
/// "No constant with value <value> found in <type>".
template <utils::WireEnum E>
E esglValueOf(int32_t value) {
    if (auto found = utils::enumFromId<E>(value)) return *found;
    utils::throwIllegalArgumentException("No constant with value " + std::to_string(value) + " found in " +
                                         std::string(utils::EnumTraits<E>::typeName));
}

}  // namespace doz::backends::ios

template <>
struct doz::utils::EnumTraits<doz::backends::ios::EsglRenderingAPI> {
    static constexpr std::string_view typeName = "EsglRenderingAPI";
    static constexpr std::array<std::string_view, 3> names{"OpenGLES1", "OpenGLES2", "OpenGLES3"};
    static constexpr std::array<int32_t, 3> ids{1, 2, 3};
};

template <>
struct doz::utils::EnumTraits<doz::backends::ios::EsglDrawableColorFormat> {
    static constexpr std::string_view typeName = "EsglDrawableColorFormat";
    static constexpr std::array<std::string_view, 3> names{"RGBA8888", "SRGBA8888", "RGB565"};
    static constexpr std::array<int32_t, 3> ids{32, -32, 16};
};

template <>
struct doz::utils::EnumTraits<doz::backends::ios::EsglDrawableDepthFormat> {
    static constexpr std::string_view typeName = "EsglDrawableDepthFormat";
    static constexpr std::array<std::string_view, 3> names{"None", "_16", "_24"};
    static constexpr std::array<int32_t, 3> ids{0, 16, 24};
};

template <>
struct doz::utils::EnumTraits<doz::backends::ios::EsglDrawableStencilFormat> {
    static constexpr std::string_view typeName = "EsglDrawableStencilFormat";
    static constexpr std::array<std::string_view, 2> names{"None", "_8"};
    static constexpr std::array<int32_t, 2> ids{0, 8};
};

template <>
struct doz::utils::EnumTraits<doz::backends::ios::EsglDrawableMultisample> {
    static constexpr std::string_view typeName = "EsglDrawableMultisample";
    static constexpr std::array<std::string_view, 2> names{"None", "_4X"};
    static constexpr std::array<int32_t, 2> ids{0, 4};
};
