/*
 * Measures how many pixels GL clears and draws would fill, by geometry on the CPU rather than by
 * reading pixels back. State calls are mirrored into members before they go on to the base class.
 * A draw is turned into a list of vertex indices, each vertex is fetched from the mirrored buffers
 * or client memory and transformed to window coordinates, and the clipped triangle areas are
 * summed into the tally. Overlapping triangles each count in full, so the figures include
 * overdraw. The mirrors must be current when a draw arrives.
 */
#include "support/gl/FillMeterGL.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

#include "doz/graphics/GL20.h"
#include "doz/io/ByteBuffer.h"

namespace doz::support {

namespace {

using graphics::GL20;

// Where a buffer argument's data starts: its memory from its position on, as GL ES reads it.
const uint8_t* fillBufferData(const io::Buffer* buffer) {
    if (buffer == nullptr) return nullptr;
    // The position counts elements and the shift makes it bytes: position 3 with an element shift
    // of 2 starts 12 bytes in.
    return buffer->address() + (static_cast<size_t>(buffer->position()) << buffer->elementShift());
}

struct FillPoint {
    double x;
    double y;
};

// The part of a convex polygon inside one side of a box (Sutherland-Hodgman, one edge).
std::vector<FillPoint> fillClipSide(const std::vector<FillPoint>& in, int axis, double bound, bool keepAbove) {
    std::vector<FillPoint> out;
    // Points exactly on the bound count as inside, so a shape that only touches the side is kept
    // whole.
    const auto inside = [&](const FillPoint& p) {
        const double value = axis == 0 ? p.x : p.y;
        return keepAbove ? value >= bound : value <= bound;
    };
    // Walks the edges from each corner to the next, wrapping from the last to the first. An empty
    // polygon skips the loop, so the modulo never sees a zero size.
    for (size_t i = 0; i < in.size(); ++i) {
        const FillPoint& a = in[i];
        const FillPoint& b = in[(i + 1) % in.size()];
        const bool aIn = inside(a);
        const bool bIn = inside(b);
        if (aIn) out.push_back(a);
        // The edge crosses the side, so the crossing point joins the output. One end is inside and
        // the other is not, hence av and bv differ and the division is sound. From x = -10 to x =
        // 30 with bound 0, t is 10 / 40 = 0.25.
        if (aIn != bIn) {
            const double av = axis == 0 ? a.x : a.y;
            const double bv = axis == 0 ? b.x : b.y;
            const double t = (bound - av) / (bv - av);
            out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
    }
    return out;
}

// The box is left, bottom, right, top in window pixels. Clipping the triangle (0,0), (100,0),
// (0,100) to 0..50 on both axes leaves a 50 by 50 square, so the result is 2500. A box whose right
// edge lies left of its left edge removes every point and gives 0.
double fillClippedArea(std::vector<FillPoint> polygon, const float box[4]) {
    polygon = fillClipSide(polygon, 0, box[0], true);
    polygon = fillClipSide(polygon, 1, box[1], true);
    polygon = fillClipSide(polygon, 0, box[2], false);
    polygon = fillClipSide(polygon, 1, box[3], false);
    double twice = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const FillPoint& a = polygon[i];
        const FillPoint& b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    // The shoelace sum is signed by winding; the absolute value makes both directions count alike.
    return std::abs(twice) / 2;
}

}  // namespace

// Overdraw can push this above 1: on a 10000 pixel viewport, 10000 cleared and 15000 blended
// pixels give 2.5. The divisor is the viewport of the last measured clear or draw, so a count that
// spans several viewport sizes is scaled by the last one.
double FillCount::screens() const {
    if (viewportPixels <= 0) return 0;
    return static_cast<double>(clearedPixels + blendedPixels + opaquePixels) / static_cast<double>(viewportPixels);
}

std::string FillCount::describe() const {
    std::ostringstream out;
    out << "draws " << draws.size() << ", texture binds " << textureBinds << ", texture switches " << textureSwitches
        << ", clears " << clears << " (" << clearedPixels << " px), blended " << blendedPixels << " px, opaque "
        << opaquePixels << " px, screen layers blended " << blendedScreenLayers << " opaque " << opaqueScreenLayers
        << ", " << screens() << " screens of " << viewportPixels << " px\n";
    for (size_t i = 0; i < draws.size(); ++i) {
        const Draw& draw = draws[i];
        out << "  draw " << i << ": texture " << draw.texture << (draw.blended ? ", blended " : ", opaque ")
            << draw.pixels << " px" << (draw.screenLayers > 0 ? ", screen layers " + std::to_string(draw.screenLayers) : "")
            << "\n";
    }
    return out.str();
}

void FillMeterGL::glActiveTexture(int32_t texture) {
    // Stored as a unit number from 0, which is the key used in `textures`; measure looks up unit 0
    // there.
    activeUnit = texture - GL20::GL_TEXTURE0;
    IOSGLES20::glActiveTexture(texture);
}

void FillMeterGL::glBindTexture(int32_t target, int32_t texture) {
    if (target == GL20::GL_TEXTURE_2D) {
        textures[activeUnit] = texture;
        // Binding the texture that is already bound counts as well; changes that reach a draw are
        // counted separately in measure.
        ++tally.textureBinds;
    }
    IOSGLES20::glBindTexture(target, texture);
}

void FillMeterGL::clipBox(float box[4]) const {
    box[0] = static_cast<float>(IOSGLES20::x);
    box[1] = static_cast<float>(IOSGLES20::y);
    box[2] = static_cast<float>(IOSGLES20::x + IOSGLES20::width);
    box[3] = static_cast<float>(IOSGLES20::y + IOSGLES20::height);
    if (!scissoring) return;
    // The scissor is kept as origin and size, so its far edges are sums. A viewport of 0, 0, 800,
    // 600 with scissor 700, 500, 200, 200 gives the box 700, 500, 800, 600. If the two do not
    // overlap the box comes out inverted, which callers must treat as empty.
    box[0] = std::max(box[0], static_cast<float>(scissor[0]));
    box[1] = std::max(box[1], static_cast<float>(scissor[1]));
    box[2] = std::min(box[2], static_cast<float>(scissor[0] + scissor[2]));
    box[3] = std::min(box[3], static_cast<float>(scissor[1] + scissor[3]));
}

void FillMeterGL::glClear(int32_t mask) {
    if (measuring && (mask & GL20::GL_COLOR_BUFFER_BIT) != 0) {
        float box[4];
        clipBox(box);
        tally.viewportPixels = static_cast<int64_t>(IOSGLES20::width) * IOSGLES20::height;
        ++tally.clears;
        // Each side is clamped on its own, because two negative sides of an inverted box would
        // multiply to a positive area.
        tally.clearedPixels += static_cast<int64_t>(std::max(0.0f, box[2] - box[0]) * std::max(0.0f, box[3] - box[1]));
    }
    if (rasterising) IOSGLES20::glClear(mask);
}

void FillMeterGL::glDisable(int32_t cap) {
    if (cap == GL20::GL_BLEND) blending = false;
    if (cap == GL20::GL_SCISSOR_TEST) scissoring = false;
    IOSGLES20::glDisable(cap);
}

void FillMeterGL::glEnable(int32_t cap) {
    if (cap == GL20::GL_BLEND) blending = true;
    if (cap == GL20::GL_SCISSOR_TEST) scissoring = true;
    IOSGLES20::glEnable(cap);
}

void FillMeterGL::glScissor(int32_t x, int32_t y, int32_t width, int32_t height) {
    scissor[0] = x;
    scissor[1] = y;
    scissor[2] = width;
    scissor[3] = height;
    IOSGLES20::glScissor(x, y, width, height);
}

void FillMeterGL::glBindBuffer(int32_t target, int32_t buffer) {
    if (target == GL20::GL_ARRAY_BUFFER) arrayBuffer = buffer;
    if (target == GL20::GL_ELEMENT_ARRAY_BUFFER) elementBuffer = buffer;
    IOSGLES20::glBindBuffer(target, buffer);
}

// Returns null for buffer 0 and for targets that are not mirrored. Otherwise the store is created
// empty on first use, so a store that exists may still hold nothing. Key 0 never enters the map,
// which position relies on.
std::vector<uint8_t>* FillMeterGL::boundStore(int32_t target) {
    const int32_t buffer = target == GL20::GL_ARRAY_BUFFER           ? arrayBuffer
                           : target == GL20::GL_ELEMENT_ARRAY_BUFFER ? elementBuffer
                                                                     : 0;
    return buffer != 0 ? &stores[buffer] : nullptr;
}

void FillMeterGL::glBufferData(int32_t target, int32_t size, io::Buffer* data, int32_t usage) {
    if (auto* store = boundStore(target); store != nullptr && size >= 0) {
        // The old contents are replaced by zeros first, so a call with null data still leaves a
        // store of the full size for later partial updates.
        store->assign(static_cast<size_t>(size), 0);
        if (const uint8_t* bytes = fillBufferData(data)) std::memcpy(store->data(), bytes, static_cast<size_t>(size));
    }
    IOSGLES20::glBufferData(target, size, data, usage);
}

void FillMeterGL::glBufferSubData(int32_t target, int32_t offset, int32_t size, io::Buffer* data) {
    auto* store = boundStore(target);
    const uint8_t* bytes = fillBufferData(data);
    if (store != nullptr && bytes != nullptr && offset >= 0 && size >= 0) {
        // A write past the end grows the mirror: 40 bytes at offset 80 into a 100 byte store make
        // it 120 bytes long.
        if (store->size() < static_cast<size_t>(offset) + static_cast<size_t>(size)) {
            store->resize(static_cast<size_t>(offset) + static_cast<size_t>(size));
        }
        std::memcpy(store->data() + offset, bytes, static_cast<size_t>(size));
    }
    IOSGLES20::glBufferSubData(target, offset, size, data);
}

void FillMeterGL::glUseProgram(int32_t used) {
    program = used;
    IOSGLES20::glUseProgram(used);
}

void FillMeterGL::glUniformMatrix4fv(int32_t location, int32_t count, bool transpose, io::FloatBuffer* value) {
    if (const uint8_t* bytes = fillBufferData(value); bytes != nullptr && count >= 1) {
        // The location plays no part: the latest upload for the current program wins, and of an
        // array only the first matrix is kept.
        std::vector<float>& matrix = matrices[program];
        matrix.resize(16);
        std::memcpy(matrix.data(), bytes, 16 * sizeof(float));
    }
    IOSGLES20::glUniformMatrix4fv(location, count, transpose, value);
}

void FillMeterGL::glUniformMatrix4fv(int32_t location, int32_t count, bool transpose, std::span<const float> value,
                                     int32_t offset) {
    // A span too short for 16 floats after the offset leaves the program's earlier matrix in
    // place.
    if (count >= 1 && offset >= 0 && value.size() >= static_cast<size_t>(offset) + 16) {
        matrices[program].assign(value.begin() + offset, value.begin() + offset + 16);
    }
    IOSGLES20::glUniformMatrix4fv(location, count, transpose, value, offset);
}

void FillMeterGL::glVertexAttribPointer(int32_t indx, int32_t size, int32_t type, bool normalized, int32_t stride,
                                        io::Buffer* ptr) {
    if (type == GL20::GL_FLOAT && (size == 2 || size == 3)) {
        // Client memory: read at the draw, which GL ES does too.
        const uint8_t* bytes = fillBufferData(ptr);
        // A stride of 0 means tightly packed, so 3 floats give 12 bytes. Buffer 0 has no store, so
        // if the pointer is null too, position finds nothing and reports failure.
        positionPointer = {0, bytes, 0, size, stride > 0 ? stride : size * 4};
    }
    IOSGLES20::glVertexAttribPointer(indx, size, type, normalized, stride, ptr);
}

void FillMeterGL::glVertexAttribPointer(int32_t indx, int32_t size, int32_t type, bool normalized, int32_t stride,
                                        int32_t ptr) {
    // Only an attribute at the start of the buffer is taken as the position; others in the same
    // interleaved vertex, at later offsets, leave it alone. The buffer is recorded now because a
    // later glBindBuffer does not change an attribute already set.
    if (type == GL20::GL_FLOAT && (size == 2 || size == 3) && ptr == 0) {
        positionPointer = {arrayBuffer, nullptr, 0, size, stride > 0 ? stride : size * 4};
    }
    IOSGLES20::glVertexAttribPointer(indx, size, type, normalized, stride, ptr);
}

// Fetches one vertex and carries it through the program's matrix, the perspective divide and the
// viewport. Returns false, leaving `out` unset, when the vertex lies outside its store or does not
// have a positive w. Client memory carries no length, so there the index has to lie within the
// caller's array.
bool FillMeterGL::position(uint32_t vertex, float out[2]) const {
    float in[3] = {0, 0, 0};
    // A byte offset: vertex 3 with a stride of 20 starts at 60.
    const size_t at = static_cast<size_t>(positionPointer.offset) + static_cast<size_t>(vertex) * static_cast<size_t>(positionPointer.stride);
    const size_t bytes = static_cast<size_t>(positionPointer.size) * sizeof(float);
    if (positionPointer.client != nullptr) {
        std::memcpy(in, positionPointer.client + at, bytes);
    } else {
        const auto store = stores.find(positionPointer.buffer);
        if (store == stores.end() || store->second.size() < at + bytes) return false;
        std::memcpy(in, store->second.data() + at, bytes);
    }
    // A program with no recorded matrix gets the identity, so its vertices are read as clip
    // coordinates already.
    const auto found = matrices.find(program);
    static const std::vector<float> identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const std::vector<float>& m = found != matrices.end() ? found->second : identity;
    // The matrix is column-major, so elements 12 and 13 hold the translation. A position of two
    // floats leaves in[2] at 0.
    const float cx = m[0] * in[0] + m[4] * in[1] + m[8] * in[2] + m[12];
    const float cy = m[1] * in[0] + m[5] * in[1] + m[9] * in[2] + m[13];
    const float cw = m[3] * in[0] + m[7] * in[1] + m[11] * in[2] + m[15];
    if (cw <= 0) return false;
    // Maps -1..1 onto the viewport: at x 0 and width 800, -1 lands on 0, 0 on 400 and 1 on 800.
    out[0] = static_cast<float>(IOSGLES20::x) + (cx / cw + 1) * 0.5f * static_cast<float>(IOSGLES20::width);
    out[1] = static_cast<float>(IOSGLES20::y) + (cy / cw + 1) * 0.5f * static_cast<float>(IOSGLES20::height);
    return true;
}

void FillMeterGL::measure(int32_t mode, const std::vector<uint32_t>& vertices) {
    std::vector<double> triangles;
    const size_t n = vertices.size();
    const auto corner = [&](size_t i, size_t j, size_t k) {
        float a[2], b[2], c[2];
        if (!position(vertices[i], a) || !position(vertices[j], b) || !position(vertices[k], c)) {
            // A triangle that cannot be placed still gets an entry of 0, since the sum below pairs
            // entries by index and a gap would shift every later quad.
            triangles.push_back(0);
            return;
        }
        float box[4];
        clipBox(box);
        triangles.push_back(fillClippedArea({{a[0], a[1]}, {b[0], b[1]}, {c[0], c[1]}}, box));
    };
    // Writing i + 2 < n avoids the unsigned wrap that n - 2 would have for fewer than three
    // vertices. Points and lines match no branch, so such a draw is recorded with zero pixels.
    if (mode == GL20::GL_TRIANGLES) {
        for (size_t i = 0; i + 2 < n; i += 3) corner(i, i + 1, i + 2);
    } else if (mode == GL20::GL_TRIANGLE_STRIP) {
        for (size_t i = 0; i + 2 < n; ++i) corner(i, i + 1, i + 2);
    } else if (mode == GL20::GL_TRIANGLE_FAN) {
        for (size_t i = 1; i + 1 < n; ++i) corner(0, i, i + 1);
    }
    FillCount::Draw draw;
    draw.blended = blending;
    const auto unit0 = textures.find(0);
    draw.texture = unit0 != textures.end() ? unit0->second : 0;
    tally.viewportPixels = static_cast<int64_t>(IOSGLES20::width) * IOSGLES20::height;
    // For an 800 by 600 viewport the threshold is 432000 pixels. A full-screen quad passes as
    // 240000 + 240000, though neither triangle would alone.
    const double layer = 0.9 * static_cast<double>(tally.viewportPixels);
    double total = 0;
    // Two triangles after each other make a quad, as the batch and the shape renderer send them.
    for (size_t i = 0; i < triangles.size(); i += 2) {
        // A last triangle without a partner is taken by itself.
        const double quad = triangles[i] + (i + 1 < triangles.size() ? triangles[i + 1] : 0);
        total += quad;
        if (tally.viewportPixels > 0 && quad >= layer) ++draw.screenLayers;
    }
    // Rounded once per draw, so fractions of a pixel from small triangles add up before they are
    // cut.
    draw.pixels = std::llround(total);
    (draw.blended ? tally.blendedPixels : tally.opaquePixels) += draw.pixels;
    (draw.blended ? tally.blendedScreenLayers : tally.opaqueScreenLayers) += draw.screenLayers;
    // The last texture survives resetFill, so the test for earlier draws keeps the first draw of a
    // new count from being a switch.
    if (draw.texture != lastDrawnTexture && !tally.draws.empty()) ++tally.textureSwitches;
    lastDrawnTexture = draw.texture;
    tally.draws.push_back(draw);
}

void FillMeterGL::glDrawArrays(int32_t mode, int32_t first, int32_t count) {
    if (measuring) {
        std::vector<uint32_t> vertices;
        // Expands the range into explicit indices, the form indexed draws also hand to measure:
        // first 4 and count 3 give 4, 5, 6.
        for (int32_t i = 0; i < count; ++i) vertices.push_back(static_cast<uint32_t>(first + i));
        measure(mode, vertices);
    }
    if (rasterising) IOSGLES20::glDrawArrays(mode, first, count);
}

namespace {

std::vector<uint32_t> fillReadIndices(const uint8_t* bytes, size_t available, int32_t count, int32_t type) {
    std::vector<uint32_t> out;
    const size_t size = type == GL20::GL_UNSIGNED_BYTE ? 1 : type == GL20::GL_UNSIGNED_SHORT ? 2 : 4;
    // Stops at the last whole index the data holds: with 5 bytes of 16-bit indices and count 4,
    // only two are read.
    for (int32_t i = 0; i < count && (static_cast<size_t>(i) + 1) * size <= available; ++i) {
        const uint8_t* at = bytes + static_cast<size_t>(i) * size;
        if (size == 1) {
            out.push_back(*at);
        } else if (size == 2) {
            uint16_t value;
            // Copied rather than read through a cast pointer, as the address may not be aligned
            // for the type.
            std::memcpy(&value, at, 2);
            out.push_back(value);
        } else {
            uint32_t value;
            std::memcpy(&value, at, 4);
            out.push_back(value);
        }
    }
    return out;
}

// The batch's quads: 0, 1, 2, 2, 3, 0 for each four vertices.
std::vector<uint32_t> fillQuadIndices(int32_t count) {
    static const uint32_t pattern[6] = {0, 1, 2, 2, 3, 0};
    std::vector<uint32_t> out;
    // The integer division picks the quad before scaling: i = 8 gives 8 / 6 * 4 = 4 plus
    // pattern[2] = 2, so vertex 6.
    for (int32_t i = 0; i < count; ++i) out.push_back(static_cast<uint32_t>(i / 6 * 4) + pattern[i % 6]);
    return out;
}

}  // namespace

void FillMeterGL::glDrawElements(int32_t mode, int32_t count, int32_t type, io::Buffer* indices) {
    // The literal 0 matches the int32_t overload exactly, so this call goes there and does not
    // recurse.
    if (indices == nullptr) return glDrawElements(mode, count, type, 0);
    if (measuring) {
        const uint8_t* bytes = fillBufferData(indices);
        // What remains after the position, in bytes, matching the start that fillBufferData
        // returns.
        const size_t available = static_cast<size_t>(indices->remaining()) << indices->elementShift();
        measure(mode, fillReadIndices(bytes, available, count, type));
    }
    if (rasterising) IOSGLES20::glDrawElements(mode, count, type, indices);
}

void FillMeterGL::glDrawElements(int32_t mode, int32_t count, int32_t type, int32_t indices) {
    if (measuring) {
        const auto store = stores.find(elementBuffer);
        // A store that was created but never given bytes is treated like a missing one.
        if (store == stores.end() || store->second.empty()) {
            measure(mode, fillQuadIndices(count));
        } else if (indices >= 0 && static_cast<size_t>(indices) <= store->second.size()) {
            // Here `indices` is a byte offset into the store, so the bytes left shrink by it. An
            // offset equal to the size records a draw with no pixels, and one beyond it records
            // none.
            measure(mode, fillReadIndices(store->second.data() + indices,
                                      store->second.size() - static_cast<size_t>(indices), count, type));
        }
    }
    if (rasterising) IOSGLES20::glDrawElements(mode, count, type, indices);
}

}  // namespace doz::support
