/*
 * Pins the types and values of GL constants, partly at compile time and partly in one table test.
 * A wrong special value, a broken inheritance chain or two unequal aliases stop the build, while a
 * wrong entry in the table is reported by name when the test runs. Constants are reached through
 * the classes of the GL versions, which extend one another from GL20 up to GL32.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

#include "doz/graphics/GL20.h"
#include "doz/graphics/GL30.h"
#include "doz/graphics/GL31.h"
#include "doz/graphics/GL32.h"

namespace doz::graphics {
namespace {

// The special values are fixed at compile time.
static_assert(std::is_same_v<decltype(GL30::GL_TIMEOUT_IGNORED), const int64_t>);
// As a signed 64-bit number, -1 has all bits set, which is the unsigned value GL uses for waiting
// without a timeout.
static_assert(GL30::GL_TIMEOUT_IGNORED == int64_t{-1});
// GL defines this index as 0xFFFFFFFF, which reads as -1 in a signed 32-bit integer.
static_assert(std::is_same_v<decltype(GL30::GL_INVALID_INDEX), const int32_t>);
static_assert(GL30::GL_INVALID_INDEX == -1);
// All 32 bits set, so the masks cover every bit.
static_assert(GL31::GL_ALL_SHADER_BITS == -1 && GL31::GL_ALL_BARRIER_BITS == -1);
static_assert(std::is_base_of_v<GL20, GL30> && std::is_base_of_v<GL30, GL31> && std::is_base_of_v<GL31, GL32>);

// Equal values stay distinct names, so a switch takes one of each group as a case.
constexpr const char* kindOf(int32_t value) {
    // Two case labels with the same value do not compile, so adding the other name of a pair here
    // would break the build.
    switch (value) {
        case GL20::GL_BLEND_EQUATION: return "blend equation";
        case GL20::GL_FRAMEBUFFER_BINDING: return "framebuffer binding";
        case GL30::GL_COPY_READ_BUFFER: return "copy read";
        case GL32::GL_TEXTURE_BUFFER: return "texture buffer";
        // Zero has several names, such as GL_NONE, GL_ZERO and GL_POINTS, and all of them would
        // end here.
        case GL20::GL_NONE: return "zero";
        default: return "other";
    }
}
// This compares pointers, not text. It holds because equal values reach the same return statement
// and so yield the same literal.
static_assert(kindOf(GL20::GL_BLEND_EQUATION_RGB) == kindOf(GL20::GL_BLEND_EQUATION));
static_assert(kindOf(GL30::GL_DRAW_FRAMEBUFFER_BINDING) == kindOf(GL20::GL_FRAMEBUFFER_BINDING));
static_assert(kindOf(GL30::GL_COPY_READ_BUFFER_BINDING) == kindOf(GL30::GL_COPY_READ_BUFFER));
static_assert(kindOf(GL32::GL_TEXTURE_BUFFER_BINDING) == kindOf(GL32::GL_TEXTURE_BUFFER));

TEST(GLConstants, HaveTheValuesOfTheGLESHeaders) {
    struct Case {
        const char* name;
        // 64 bits wide, so that constants of either width fit in one table without narrowing.
        int64_t value;
        int64_t expected;
    };
    const Case cases[] = {
        {"GL_ES_VERSION_2_0", GL20::GL_ES_VERSION_2_0, 1},
        {"GL_TRIANGLES", GL20::GL_TRIANGLES, 4},
        {"GL_ONE", GL20::GL_ONE, 1},
        {"GL_SRC_ALPHA", GL20::GL_SRC_ALPHA, 0x302},
        {"GL_ONE_MINUS_SRC_ALPHA", GL20::GL_ONE_MINUS_SRC_ALPHA, 0x303},
        {"GL_BLEND", GL20::GL_BLEND, 0xBE2},
        {"GL_UNSIGNED_BYTE", GL20::GL_UNSIGNED_BYTE, 0x1401},
        {"GL_FLOAT", GL20::GL_FLOAT, 0x1406},
        {"GL_RGB", GL20::GL_RGB, 0x1907},
        {"GL_RGBA", GL20::GL_RGBA, 0x1908},
        {"GL_UNSIGNED_SHORT_4_4_4_4", GL20::GL_UNSIGNED_SHORT_4_4_4_4, 0x8033},
        {"GL_UNSIGNED_SHORT_5_5_5_1", GL20::GL_UNSIGNED_SHORT_5_5_5_1, 0x8034},
        {"GL_UNSIGNED_SHORT_5_6_5", GL20::GL_UNSIGNED_SHORT_5_6_5, 0x8363},
        {"GL_VERSION", GL20::GL_VERSION, 0x1F02},
        {"GL_VENDOR", GL20::GL_VENDOR, 0x1F00},
        {"GL_RENDERER", GL20::GL_RENDERER, 0x1F01},
        {"GL_EXTENSIONS", GL20::GL_EXTENSIONS, 0x1F03},
        // Names from outside GL ES 2.0.
        {"GL_MAX_TEXTURE_UNITS", GL20::GL_MAX_TEXTURE_UNITS, 0x84E2},
        {"GL_GENERATE_MIPMAP", GL20::GL_GENERATE_MIPMAP, 0x8191},
        {"GL_STENCIL_INDEX", GL20::GL_STENCIL_INDEX, 0x1901},
        {"GL_VERTEX_PROGRAM_POINT_SIZE", GL20::GL_VERTEX_PROGRAM_POINT_SIZE, 0x8642},
        {"GL_COVERAGE_BUFFER_BIT_NV", GL20::GL_COVERAGE_BUFFER_BIT_NV, 0x8000},
        {"GL_TEXTURE_MAX_ANISOTROPY_EXT", GL20::GL_TEXTURE_MAX_ANISOTROPY_EXT, 0x84FE},
        {"GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT", GL20::GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, 0x84FF},
        {"GL31 GL_STENCIL_INDEX", GL31::GL_STENCIL_INDEX, 0x1901},
        // Later versions, under their core names.
        {"GL_MAP_WRITE_BIT", GL30::GL_MAP_WRITE_BIT, 0x0002},
        {"GL_COMPRESSED_RGBA_ASTC_4x4", GL32::GL_COMPRESSED_RGBA_ASTC_4x4, 0x93B0},
        {"GL_MULTIPLY", GL32::GL_MULTIPLY, 0x9294},
        {"GL_HSL_LUMINOSITY", GL32::GL_HSL_LUMINOSITY, 0x92B0},
        {"GL_QUADS", GL32::GL_QUADS, 7},
        {"GL_COPY_WRITE_BUFFER", GL30::GL_COPY_WRITE_BUFFER, 0x8F37},
        {"GL_COPY_WRITE_BUFFER_BINDING", GL30::GL_COPY_WRITE_BUFFER_BINDING, 0x8F37},
        {"GL_FALSE", GL20::GL_FALSE, 0},
        {"GL_ZERO", GL20::GL_ZERO, 0},
        {"GL_POINTS", GL20::GL_POINTS, 0},
        {"GL_NO_ERROR", GL20::GL_NO_ERROR, 0},
    };
    // EXPECT_EQ does not stop the loop, so one run lists every wrong constant.
    for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
}

}  // namespace
}  // namespace doz::graphics
