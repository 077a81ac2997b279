// Textured quads drawn through Mesh and ShaderProgram on the headless GL context, the way the
// sprite batch fills one mesh per flush. Run by hand: bash scripts/bench.sh graphics
//
// Timed in real time: llvmpipe rasterises on worker threads of its own, whose work the calling
// thread's CPU time would leave out.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "doz/Doz.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/Mesh.h"
#include "doz/graphics/g2d/SpriteBatch.h"
#include "doz/graphics/glutils/ShaderProgram.h"
#include "doz/math/Matrix4.h"
#include "doz/utils/BufferUtils.h"
#include "doz/backends/ios/IOSGLES20.h"
#include "doz/backends/ios/IOSGLES30.h"
#include "support/gl/HeadlessGL.h"

namespace {

using doz::Doz;
using doz::graphics::GL20;
using doz::graphics::Mesh;
using doz::graphics::VertexAttribute;
using doz::graphics::VertexAttributes;
using doz::graphics::glutils::ShaderProgram;
using doz::support::HeadlessGL;

// Positions go to gl_Position without a matrix, so the vertices must already be in clip space, -1
// to 1 on both axes. The attribute name a_position has to match the one given to the mesh's
// VertexAttribute.
const char* const kVertex =
    "attribute vec2 a_position;\n"
    "attribute vec4 a_color;\n"
    "attribute vec2 a_texCoord0;\n"
    "varying vec4 v_color;\n"
    "varying vec2 v_uv;\n"
    "void main() { v_color = a_color; v_uv = a_texCoord0; gl_Position = vec4(a_position, 0.0, 1.0); }\n";
// GLSL ES gives fragment shaders no default float precision, so the shader would not compile
// without the precision line.
const char* const kFragment =
    "precision mediump float;\n"
    "uniform sampler2D u_texture;\n"
    "varying vec4 v_color;\n"
    "varying vec2 v_uv;\n"
    "void main() { gl_FragColor = v_color * texture2D(u_texture, v_uv); }\n";

// A small RGBA checkerboard made with plain GL calls.
int32_t makeTexture() {
    GL20& gl = *Doz::gl20;
    doz::io::ByteBuffer pixels = doz::utils::BufferUtils::newByteBuffer(8 * 8 * 4);
    for (int32_t i = 0; i < 64; ++i) {
        // Row plus column parity picks the shade: texel 0 (0 + 0) is 255, texel 8 (row 1, column
        // 0) is 64.
        const uint8_t v = ((i / 8 + i % 8) % 2 == 0) ? 255 : 64;
        pixels.put(v).put(v).put(v).put(static_cast<uint8_t>(255));
    }
    // Moves the position back to 0 and sets the limit to the 256 bytes written, so the upload
    // reads from the start.
    pixels.flip();
    const int32_t texture = gl.glGenTexture();
    gl.glBindTexture(GL20::GL_TEXTURE_2D, texture);
    // Only level 0 is uploaded, and the default minifying filter wants mipmaps: without this the
    // texture would be incomplete and sample as black.
    gl.glTexParameteri(GL20::GL_TEXTURE_2D, GL20::GL_TEXTURE_MIN_FILTER, GL20::GL_NEAREST);
    gl.glTexParameteri(GL20::GL_TEXTURE_2D, GL20::GL_TEXTURE_MAG_FILTER, GL20::GL_NEAREST);
    gl.glTexImage2D(GL20::GL_TEXTURE_2D, 0, GL20::GL_RGBA, 8, 8, 0, GL20::GL_RGBA, GL20::GL_UNSIGNED_BYTE, &pixels);
    return texture;
}

// Draws state.range(0) quads per iteration, refilling the vertices each time as a sprite batch does;
// range(1) selects GL ES 3.0, range(2) the sprite batch's shader (with an identity projection) in
// place of the pass-through one, to tell the shader's cost from the batch's.
void BM_TexturedQuads(benchmark::State& state) {
    if (!HeadlessGL::open()) {
        state.SkipWithError(HeadlessGL::failure().c_str());
        return;
    }
    // Must come before makeTexture(), which dereferences Doz::gl20.
    Doz::gl = Doz::gl20 = &HeadlessGL::gl20();
    Doz::gl30 = state.range(1) != 0 ? HeadlessGL::gl30() : nullptr;
    if (state.range(1) != 0 && Doz::gl30 == nullptr) {
        state.SkipWithError("no GL ES 3.0 context");
        return;
    }
    const int32_t quads = static_cast<int32_t>(state.range(0));
    const int32_t texture = makeTexture();
    const bool batchShader = state.range(2) != 0;
    ShaderProgram shader(batchShader ? doz::graphics::g2d::SpriteBatch::defaultVertexShader() : std::string(kVertex),
                         batchShader ? doz::graphics::g2d::SpriteBatch::defaultFragmentShader() : std::string(kFragment));
    if (!shader.isCompiled()) {
        state.SkipWithError(shader.getLog().c_str());
        return;
    }
    // Four vertices and six indices per quad: its two triangles share two corners. The attribute
    // order here is the order in which the loop below writes its floats.
    Mesh mesh(false, quads * 4, quads * 6,
              VertexAttributes{VertexAttribute(VertexAttributes::Usage::Position, 2, "a_position"),
                               VertexAttribute::ColorPacked(), VertexAttribute::TexCoords(0)});
    std::vector<int16_t> indices(static_cast<size_t>(quads) * 6);
    for (int32_t q = 0, v = 0; q < quads; ++q, v += 4) {
        // Beyond 32767 the cast wraps: with 10000 quads the last vertex, 39999, is stored as
        // -25537, whose 16 bits read as unsigned give 39999 again.
        const int16_t first = static_cast<int16_t>(v);
        const int16_t at[6] = {first, static_cast<int16_t>(v + 1), static_cast<int16_t>(v + 2),
                               static_cast<int16_t>(v + 2), static_cast<int16_t>(v + 3), first};
        for (int32_t k = 0; k < 6; ++k) indices[static_cast<size_t>(q * 6 + k)] = at[k];
    }
    // The indices don't change between frames, so they are set once, outside the timed loop.
    mesh.setIndices(indices);
    const float color = doz::graphics::Color(1, 1, 1, 1).toFloatBits();
    // 20 floats a quad: four corners of x, y, packed colour, u and v.
    std::vector<float> vertices(static_cast<size_t>(quads) * 20);
    float shift = 0;
    for (auto _ : state) {
        // Slides the quads right by 0.01 a frame and starts over once past 0.5, so successive
        // frames get different vertices.
        shift = shift > 0.5f ? 0.0f : shift + 0.01f;
        float* out = vertices.data();
        for (int32_t q = 0; q < quads; ++q) {
            // A 32 by 32 grid with a step of 1/16: quad 33 sits at column 1, row 1, so x is
            // -0.9375 plus the shift and y is -0.9375. From quad 1024 on, positions repeat and
            // quads pile up on earlier ones.
            const float x = -1.0f + static_cast<float>(q % 32) / 16.0f + shift;
            const float y = -1.0f + static_cast<float>((q / 32) % 32) / 16.0f;
            // Wider than the 0.0625 grid step, so neighbouring quads overlap.
            const float s = 0.1f;
            const float corners[4][4] = {{x, y, 0, 1}, {x + s, y, 1, 1}, {x + s, y + s, 1, 0}, {x, y + s, 0, 0}};
            for (const auto& c : corners) {
                *out++ = c[0];
                *out++ = c[1];
                *out++ = color;
                *out++ = c[2];
                *out++ = c[3];
            }
        }
        mesh.setVertices(vertices);
        shader.bind();
        shader.setUniformi("u_texture", 0);
        // The corners are already in clip space, so the identity leaves them where the
        // pass-through shader would.
        if (batchShader) shader.setUniformMatrix("u_projTrans", doz::math::Matrix4());
        // Unit 0 is the one u_texture was set to above.
        Doz::gl20->glActiveTexture(GL20::GL_TEXTURE0);
        Doz::gl20->glBindTexture(GL20::GL_TEXTURE_2D, texture);
        mesh.render(shader, GL20::GL_TRIANGLES);
        // Waits until the drawing is complete, so that each iteration's time includes the
        // rasterising.
        Doz::gl20->glFinish();
    }
    // Makes the reported rate quads per second, comparable across quad counts.
    state.SetItemsProcessed(state.iterations() * quads);
    mesh.dispose();
    shader.dispose();
    Doz::gl20->glDeleteTexture(texture);
    Doz::gl30 = nullptr;
}
// Eight runs with the pass-through shader: four quad counts, each without and with GL ES 3.0.
BENCHMARK(BM_TexturedQuads)->ArgsProduct({{100, 1000, 8000, 10000}, {0, 1}, {0}})->UseRealTime()->Unit(benchmark::kMicrosecond);
// The batch's shader runs at 10000 quads only, to be read against the matching runs above.
BENCHMARK(BM_TexturedQuads)->ArgsProduct({{10000}, {0, 1}, {1}})->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
