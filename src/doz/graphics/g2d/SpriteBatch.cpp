/*
 * Gathers textured quads in one float array and sends them to GL in as few indexed triangle draws
 * as the state changes allow. begin binds the shader and sets the matrices, the draw overloads
 * append quads, and end sends what is left. A full array or a change of texture, blending, matrix
 * or shader flushes earlier. Queued quads hold their own positions, colours and texture
 * coordinates but take everything else from the batch at flush time, so such state may change only
 * after a flush.
 */
#include "doz/graphics/g2d/SpriteBatch.h"

#include <algorithm>
#include <cstring>

#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/VertexAttribute.h"
#include "doz/graphics/VertexAttributes.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/graphics/g2d/detail/QuadMath.h"
#include "doz/graphics/glutils/IndexData.h"
#include "doz/graphics/glutils/ShaderProgram.h"
#include "doz/math/Affine2.h"
#include "doz/utils/ArrayChecks.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::g2d {

using detail::Corners;
using detail::FourthCorner;

namespace {

// Four vertices of five floats: x, y, packed colour, u, v. The mesh attributes in the constructor
// describe the same layout and have to change with it.
constexpr int32_t SPRITE_FLOATS = 20;

// Writes one quad: positions of vertices 1..4 and their texture coordinates, one colour.
inline void putQuad(float* out, float color, const Corners& p, float ua, float va, float ub, float vb, float uc,
                    float vc, float ud, float vd) {
    // Vertices 1 and 3 form the diagonal shared by the two triangles of the index pattern, so the
    // corners must arrive in order around the quad.
    out[0] = p.x1, out[1] = p.y1, out[2] = color, out[3] = ua, out[4] = va;
    out[5] = p.x2, out[6] = p.y2, out[7] = color, out[8] = ub, out[9] = vb;
    out[10] = p.x3, out[11] = p.y3, out[12] = color, out[13] = uc, out[14] = vc;
    out[15] = p.x4, out[16] = p.y4, out[17] = color, out[18] = ud, out[19] = vd;
}

// Texture corners of a rectangle of source pixels: v is its bottom edge, v2 its top.
struct SourceCoords {
    float u, v, u2, v2;
};

SourceCoords sourceCoords(int32_t srcX, int32_t srcY, int32_t srcWidth, int32_t srcHeight, float invTexWidth,
                          float invTexHeight, bool flipX, bool flipY) {
    // The sums are made in 64 bits so that large pixel values cannot overflow. With srcY 10,
    // srcHeight 20 and a texture 100 high, v is 0.3 and v2 is 0.1.
    SourceCoords c{static_cast<float>(srcX) * invTexWidth,
                   static_cast<float>(static_cast<int64_t>(srcY) + srcHeight) * invTexHeight,
                   static_cast<float>(static_cast<int64_t>(srcX) + srcWidth) * invTexWidth,
                   static_cast<float>(srcY) * invTexHeight};
    if (flipX) std::swap(c.u, c.u2);
    if (flipY) std::swap(c.v, c.v2);
    return c;
}

inline Corners axisQuad(float x, float y, float width, float height) {
    const float fx2 = x + width;
    const float fy2 = y + height;
    return {x, y, x, fy2, fx2, fy2, fx2, y};
}

}  // namespace

const std::string& SpriteBatch::defaultVertexShader() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The shader scales alpha so that a stored 254 counts as opaque: 254/255 *
    // 255/254 = 1.
    static const std::string source =
        "attribute vec4 a_position;\n"
        "attribute vec4 a_color;\n"
        "attribute vec2 a_texCoord0;\n"
        "uniform mat4 u_projTrans;\n"
        "varying vec4 v_color;\n"
        "varying vec2 v_texCoords;\n"
        "\n"
        "void main()\n"
        "{\n"
        "   v_color = a_color;\n"
        "   v_color.a = v_color.a * (255.0/254.0);\n"
        "   v_texCoords = a_texCoord0;\n"
        "   gl_Position =  u_projTrans * a_position;\n"
        "}\n";
    return source;
}

const std::string& SpriteBatch::defaultFragmentShader() {
    // u_texture here and u_projTrans in the vertex shader are the names that setupMatrices sets,
    // so they have to be renamed together.
    static const std::string source =
        "#ifdef GL_ES\n"
        "#define LOWP lowp\n"
        "precision mediump float;\n"
        "#else\n"
        "#define LOWP \n"
        "#endif\n"
        "varying LOWP vec4 v_color;\n"
        "varying vec2 v_texCoords;\n"
        "uniform sampler2D u_texture;\n"
        "void main()\n"
        "{\n"
        "  gl_FragColor = v_color * texture2D(u_texture, v_texCoords);\n"
        "}";
    return source;
}

std::unique_ptr<glutils::ShaderProgram> SpriteBatch::createDefaultShader() {
    auto program = std::make_unique<glutils::ShaderProgram>(defaultVertexShader(), defaultFragmentShader());
    if (!program->isCompiled()) {
        // The log is copied before the program is disposed, so the message does not depend on the
        // released program.
        const std::string log = program->getLog();
        program->dispose();
        utils::throwIllegalArgumentException("Error compiling shader: " + log);
    }
    return program;
}

SpriteBatch::SpriteBatch() : SpriteBatch(1000) {}

SpriteBatch::SpriteBatch(int32_t size, glutils::ShaderProgram* defaultShader)
    : blendSrcFunc(GL20::GL_SRC_ALPHA),
      blendDstFunc(GL20::GL_ONE_MINUS_SRC_ALPHA),
      blendSrcFuncAlpha(GL20::GL_SRC_ALPHA),
      blendDstFuncAlpha(GL20::GL_ONE_MINUS_SRC_ALPHA) {
    // 8191 sprites use 32764 vertices, so the highest index, 32763, still fits a signed 16-bit
    // value.
    if (size > MAX_SPRITES) {
        utils::throwIllegalArgumentException("Can't have more than 8191 sprites per batch: " + std::to_string(size));
    }
    // Without room for one quad the first draw would write past the array.
    if (size < 1) {
        utils::throwIllegalArgumentException("Can't have fewer than 1 sprite per batch: " + std::to_string(size));
    }
    // Vertex array objects are chosen when GL 3.0 is present, and an explicit override replaces
    // either choice.
    currentDataType = Doz::gl30 != nullptr ? Mesh::VertexDataType::VertexBufferObjectWithVAO : defaultVertexDataType;
    if (overrideVertexType) currentDataType = *overrideVertexType;

    mesh = std::make_unique<Mesh>(
        currentDataType, false, size * 4, size * 6,
        VertexAttributes{VertexAttribute(VertexAttributes::Usage::Position, 2, glutils::ShaderProgram::POSITION_ATTRIBUTE),
                         VertexAttribute(VertexAttributes::Usage::ColorPacked, 4, glutils::ShaderProgram::COLOR_ATTRIBUTE),
                         VertexAttribute(VertexAttributes::Usage::TexCoords, 2,
                                         glutils::ShaderProgram::TEXCOORD_ATTRIBUTE + "0")});

    // The screen size is read once. After a resize the new projection has to be passed to
    // setProjectionMatrix.
    projectionMatrix.setToOrtho2D(0, 0, static_cast<float>(Doz::graphics->getWidth()),
                                  static_cast<float>(Doz::graphics->getHeight()));

    // The length of this array is the batch's capacity: the draw methods compare idx with it to
    // decide when to flush.
    vertices.assign(static_cast<size_t>(size) * SPRITE_FLOATS, 0.0f);

    std::vector<int16_t> indices(static_cast<size_t>(size) * 6);
    uint16_t j = 0;
    for (size_t i = 0; i < indices.size(); i += 6, j = static_cast<uint16_t>(j + 4)) {
        // Two triangles per quad, sharing the first and third vertex: the second quad starts at j
        // = 4 and gets 4, 5, 6, 6, 7, 4. The pattern is the same for each quad, so the indices are
        // filled only once.
        indices[i] = static_cast<int16_t>(j);
        indices[i + 1] = static_cast<int16_t>(j + 1);
        indices[i + 2] = static_cast<int16_t>(j + 2);
        indices[i + 3] = static_cast<int16_t>(j + 2);
        indices[i + 4] = static_cast<int16_t>(j + 3);
        indices[i + 5] = static_cast<int16_t>(j);
    }
    mesh->setIndices(indices);

    // Only a shader made here goes into ownedShader. One passed in stays the caller's, and dispose
    // leaves it alone.
    if (defaultShader == nullptr) {
        ownedShader = createDefaultShader();
        shader = ownedShader.get();
    } else {
        shader = defaultShader;
    }

    // Upload the indices now rather than at the first draw.
    if (currentDataType != Mesh::VertexDataType::VertexArray) {
        mesh->getIndexData().bind();
        mesh->getIndexData().unbind();
    }
}

// The mesh and an owned shader release their GL objects in their own destructors.
SpriteBatch::~SpriteBatch() = default;

void SpriteBatch::begin() {
    if (drawing) utils::throwIllegalStateException("SpriteBatch.end must be called before begin.");
    renderCalls = 0;
    Doz::gl->glDepthMask(false);
    // The shader is bound before setupMatrices because GL sets uniforms on the program currently
    // in use.
    getShader().bind();
    setupMatrices();
    drawing = true;
}

void SpriteBatch::end() {
    if (!drawing) utils::throwIllegalStateException("SpriteBatch.begin must be called before end.");
    // Must come before lastTexture is cleared, since flush binds that texture.
    if (idx > 0) flush();
    // With no texture remembered, the first draw after the next begin goes through switchTexture
    // and reads the texture's size afresh.
    lastTexture = nullptr;
    drawing = false;
    GL20& gl = *Doz::gl;
    gl.glDepthMask(true);
    // flush leaves GL blending switched on when the batch blends, so it is switched off here for
    // whatever draws next.
    if (isBlendingEnabled()) gl.glDisable(GL20::GL_BLEND);
}

// Affects later quads only. Each queued quad already carries its colour in its vertices, so no
// flush is needed.
void SpriteBatch::setColor(const Color& tint) {
    color.set(tint);
    colorPacked = tint.toFloatBits();
}

void SpriteBatch::setColor(float r, float g, float b, float a) {
    color.set(r, g, b, a);
    colorPacked = color.toFloatBits();
}

void SpriteBatch::setPackedColor(float packedColor) {
    Color::abgr8888ToColor(color, packedColor);
    // Keeps the packed value exactly as given rather than packing the unpacked colour again.
    colorPacked = packedColor;
}

Texture& SpriteBatch::textureOf(const TextureRegion& region) {
    Texture* texture = region.getTexture();
    if (texture == nullptr) utils::throwIllegalArgumentException("texture cannot be null.");
    return *texture;
}

// Reserves room for one quad and returns where to write it. idx moves on at once, so the caller
// has to fill the 20 floats before anything can flush.
float* SpriteBatch::prepareQuad(Texture& texture) {
    if (!drawing) utils::throwIllegalStateException("SpriteBatch.begin must be called before draw.");
    // Switching texture flushes and so empties the array, which is why the test for a full array
    // is needed only when the texture stays the same.
    if (&texture != lastTexture) switchTexture(texture);
    else if (idx == static_cast<int32_t>(vertices.size())) flush();
    float* out = vertices.data() + idx;
    idx += SPRITE_FLOATS;
    return out;
}

void SpriteBatch::draw(Texture& texture, float x, float y, float originX, float originY, float width, float height,
                       float scaleX, float scaleY, float rotation, int32_t srcX, int32_t srcY, int32_t srcWidth,
                       int32_t srcHeight, bool flipX, bool flipY) {
    // Has to run before sourceCoords: a change of texture updates invTexWidth and invTexHeight,
    // which are read there.
    float* out = prepareQuad(texture);
    const Corners p = detail::transformedQuad(x, y, originX, originY, width, height, scaleX, scaleY, rotation,
                                             FourthCorner::BeforeOffset);
    const SourceCoords c = sourceCoords(srcX, srcY, srcWidth, srcHeight, invTexWidth, invTexHeight, flipX, flipY);
    putQuad(out, colorPacked, p, c.u, c.v, c.u, c.v2, c.u2, c.v2, c.u2, c.v);
}

void SpriteBatch::draw(Texture& texture, float x, float y, float width, float height, int32_t srcX, int32_t srcY,
                       int32_t srcWidth, int32_t srcHeight, bool flipX, bool flipY) {
    float* out = prepareQuad(texture);
    const SourceCoords c = sourceCoords(srcX, srcY, srcWidth, srcHeight, invTexWidth, invTexHeight, flipX, flipY);
    putQuad(out, colorPacked, axisQuad(x, y, width, height), c.u, c.v, c.u, c.v2, c.u2, c.v2, c.u2, c.v);
}

void SpriteBatch::draw(Texture& texture, float x, float y, int32_t srcX, int32_t srcY, int32_t srcWidth,
                       int32_t srcHeight) {
    draw(texture, x, y, static_cast<float>(srcWidth), static_cast<float>(srcHeight), srcX, srcY, srcWidth, srcHeight,
         false, false);
}

// v belongs to the bottom edge here and v2 to the top, the reverse of the region overloads, which
// put v2 at the bottom.
void SpriteBatch::draw(Texture& texture, float x, float y, float width, float height, float u, float v, float u2,
                       float v2) {
    float* out = prepareQuad(texture);
    putQuad(out, colorPacked, axisQuad(x, y, width, height), u, v, u, v2, u2, v2, u2, v);
}

void SpriteBatch::draw(Texture& texture, float x, float y) {
    draw(texture, x, y, static_cast<float>(texture.getWidth()), static_cast<float>(texture.getHeight()));
}

void SpriteBatch::draw(Texture& texture, float x, float y, float width, float height) {
    float* out = prepareQuad(texture);
    // The whole texture, with v = 1 at the bottom and v = 0 at the top.
    putQuad(out, colorPacked, axisQuad(x, y, width, height), 0, 1, 0, 0, 1, 0, 1, 1);
}

// Copies ready-made vertices, splitting them over several flushes when they do not fit. They have
// to be whole quads of 20 floats, because prepareQuad finds a full array by equality and flush
// counts idx / 20 sprites.
void SpriteBatch::draw(Texture& texture, std::span<const float> spriteVertices, int32_t offset, int32_t count) {
    if (!drawing) utils::throwIllegalStateException("SpriteBatch.begin must be called before draw.");
    if (count < 0) utils::throwArrayIndexOutOfBounds(count, spriteVertices.size());
    // The end is computed in 64 bits, so a large offset plus count cannot wrap round and pass the
    // range check.
    utils::checkArrayRange(spriteVertices.size(), offset, static_cast<int64_t>(offset) + count);
    const auto length = static_cast<int32_t>(vertices.size());
    int32_t remaining = length;
    if (&texture != lastTexture) {
        switchTexture(texture);
    } else {
        remaining -= idx;
        if (remaining == 0) {
            flush();
            remaining = length;
        }
    }
    // Fills the free space first. With a capacity of 200 floats, idx 180 and count 60, 20 floats
    // are copied here, then the loop flushes and puts the other 40 at the front.
    int32_t copyCount = std::min(remaining, count);
    // An empty span may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (copyCount > 0) {
        std::memcpy(vertices.data() + idx, spriteVertices.data() + offset, static_cast<size_t>(copyCount) * sizeof(float));
    }
    idx += copyCount;
    count -= copyCount;
    while (count > 0) {
        // Advances by the size of the previous copy, so it has to come before copyCount is
        // computed again.
        offset += copyCount;
        flush();
        copyCount = std::min(length, count);
        std::memcpy(vertices.data(), spriteVertices.data() + offset, static_cast<size_t>(copyCount) * sizeof(float));
        idx += copyCount;
        count -= copyCount;
    }
}

void SpriteBatch::draw(const TextureRegion& region, float x, float y) {
    draw(region, x, y, static_cast<float>(region.getRegionWidth()), static_cast<float>(region.getRegionHeight()));
}

void SpriteBatch::draw(const TextureRegion& region, float x, float y, float width, float height) {
    // textureOf throws for a region without a texture before prepareQuad runs, so no space is
    // reserved for a quad that is never written.
    float* out = prepareQuad(textureOf(region));
    const float u = region.getU(), v = region.getV(), u2 = region.getU2(), v2 = region.getV2();
    putQuad(out, colorPacked, axisQuad(x, y, width, height), u, v2, u, v, u2, v, u2, v2);
}

void SpriteBatch::draw(const TextureRegion& region, float x, float y, float originX, float originY, float width,
                       float height, float scaleX, float scaleY, float rotation) {
    float* out = prepareQuad(textureOf(region));
    const Corners p = detail::transformedQuad(x, y, originX, originY, width, height, scaleX, scaleY, rotation,
                                             FourthCorner::BeforeOffset);
    const float u = region.getU(), v = region.getV(), u2 = region.getU2(), v2 = region.getV2();
    putQuad(out, colorPacked, p, u, v2, u, v, u2, v, u2, v2);
}

void SpriteBatch::draw(const TextureRegion& region, float x, float y, float originX, float originY, float width,
                       float height, float scaleX, float scaleY, float rotation, bool clockwise) {
    float* out = prepareQuad(textureOf(region));
    const Corners p = detail::transformedQuad(x, y, originX, originY, width, height, scaleX, scaleY, rotation,
                                             FourthCorner::BeforeOffset);
    const float u = region.getU(), v = region.getV(), u2 = region.getU2(), v2 = region.getV2();
    // Turns the image inside the quad by moving the texture corners round one vertex. Clockwise,
    // the top-left vertex shows the region's bottom-left corner. Width and height still describe
    // the drawn quad and are not exchanged.
    if (clockwise) putQuad(out, colorPacked, p, u2, v2, u, v2, u, v, u2, v);
    else putQuad(out, colorPacked, p, u, v, u2, v, u2, v2, u, v2);
}

void SpriteBatch::draw(const TextureRegion& region, float width, float height, const math::Affine2& t) {
    float* out = prepareQuad(textureOf(region));
    // These are the points (0, 0), (0, height), (width, height) and (width, 0) put through t. The
    // first reduces to the translation alone, and position, rotation and scale come only from t.
    const Corners p{t.m02,
                    t.m12,
                    t.m01 * height + t.m02,
                    t.m11 * height + t.m12,
                    t.m00 * width + t.m01 * height + t.m02,
                    t.m10 * width + t.m11 * height + t.m12,
                    t.m00 * width + t.m02,
                    t.m10 * width + t.m12};
    const float u = region.getU(), v = region.getV(), u2 = region.getU2(), v2 = region.getV2();
    putQuad(out, colorPacked, p, u, v2, u, v, u2, v, u2, v2);
}

void SpriteBatch::flush() {
    // Also protects the first switchTexture after begin, which flushes while lastTexture is still
    // null.
    if (idx == 0) return;
    renderCalls++;
    totalRenderCalls++;
    const int32_t spritesInBatch = idx / SPRITE_FLOATS;
    if (spritesInBatch > maxSpritesInBatch) maxSpritesInBatch = spritesInBatch;
    const int32_t count = spritesInBatch * 6;

    lastTexture->bind();
    mesh->setVertices(vertices, 0, idx);
    if (currentDataType == Mesh::VertexDataType::VertexArray) {
        // With client-side arrays the index buffer's own position and limit are set to the part in
        // use: three sprites give a limit of 18.
        io::ShortBuffer& indices = mesh->getIndicesBuffer(true);
        indices.position(0);
        indices.limit(count);
    }

    GL20& gl = *Doz::gl;
    if (blendingDisabled) {
        gl.glDisable(GL20::GL_BLEND);
    } else {
        gl.glEnable(GL20::GL_BLEND);
        // A source function of -1 leaves GL's blend function as it is, so the caller can set its
        // own.
        if (blendSrcFunc != -1) gl.glBlendFuncSeparate(blendSrcFunc, blendDstFunc, blendSrcFuncAlpha, blendDstFuncAlpha);
    }

    mesh->render(getShader(), GL20::GL_TRIANGLES, 0, count);
    // Reset last, because the vertex upload above still needs the old value.
    idx = 0;
}

void SpriteBatch::disableBlending() {
    if (blendingDisabled) return;
    // Blending is applied at flush time, so quads queued while it was on go out before the flag
    // changes. The early return above keeps a repeated call from splitting the batch.
    flush();
    blendingDisabled = true;
}

void SpriteBatch::enableBlending() {
    if (!blendingDisabled) return;
    flush();
    blendingDisabled = false;
}

void SpriteBatch::setBlendFunction(int32_t srcFunc, int32_t dstFunc) {
    setBlendFunctionSeparate(srcFunc, dstFunc, srcFunc, dstFunc);
}

void SpriteBatch::setBlendFunctionSeparate(int32_t srcFuncColor, int32_t dstFuncColor, int32_t srcFuncAlpha,
                                           int32_t dstFuncAlpha) {
    if (blendSrcFunc == srcFuncColor && blendDstFunc == dstFuncColor && blendSrcFuncAlpha == srcFuncAlpha &&
        blendDstFuncAlpha == dstFuncAlpha) {
        return;
    }
    // Quads already queued have to be drawn with the old functions, since flush reads these
    // fields.
    flush();
    blendSrcFunc = srcFuncColor;
    blendDstFunc = dstFuncColor;
    blendSrcFuncAlpha = srcFuncAlpha;
    blendDstFuncAlpha = dstFuncAlpha;
}

// Further calls do nothing. Textures and shaders handed in by the caller are not released here.
void SpriteBatch::dispose() {
    if (disposed) return;
    disposed = true;
    if (mesh) mesh->dispose();
    if (ownedShader) ownedShader->dispose();
}

void SpriteBatch::setProjectionMatrix(const math::Matrix4& projection) {
    // Queued quads belong to the old matrix. Outside begin and end the matrix is only stored, and
    // the next begin passes it to the shader.
    if (drawing) flush();
    projectionMatrix.set(projection);
    if (drawing) setupMatrices();
}

void SpriteBatch::setTransformMatrix(const math::Matrix4& transform) {
    if (drawing) flush();
    transformMatrix.set(transform);
    if (drawing) setupMatrices();
}

void SpriteBatch::setupMatrices() {
    // Projection times transform, so a vertex goes through the transform first. The shader in use
    // has to be bound already, as begin and setShader see to.
    combinedMatrix.set(projectionMatrix).mul(transformMatrix);
    glutils::ShaderProgram& active = getShader();
    active.setUniformMatrix("u_projTrans", combinedMatrix);
    active.setUniformi("u_texture", 0);
}

void SpriteBatch::switchTexture(Texture& texture) {
    // Sends the old texture's quads while lastTexture still points to it; the reverse order would
    // draw them with the new texture.
    flush();
    lastTexture = &texture;
    invTexWidth = 1.0f / static_cast<float>(texture.getWidth());
    invTexHeight = 1.0f / static_cast<float>(texture.getHeight());
}

void SpriteBatch::setShader(glutils::ShaderProgram* shader) {
    if (shader == customShader) return;
    // The queued quads are rendered with the shader that was active when they were added.
    if (drawing) flush();
    customShader = shader;
    if (drawing) {
        // Uniform values belong to a single program, so the new shader needs the matrices set
        // again. Outside begin and end this is left to the next begin.
        getShader().bind();
        setupMatrices();
    }
}

}  // namespace doz::graphics::g2d
