#pragma once

// The base of every GL texture: one GL texture name and its target, the sampling state last sent
// to GL (filters, wraps, anisotropy), binding to a texture unit, and the upload of a TextureData
// into the texture bound at a target. Render thread only.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "doz/utils/Disposable.h"
#include "doz/utils/Enums.h"

namespace doz::graphics {

class TextureData;

namespace g2d {
struct ImageLimits;
}

/// Texture sampling filters; Texture names them Texture::TextureFilter. MipMap and
/// MipMapLinearLinear carry the same GL value and stay distinct constants.
enum class TextureFilter {
    Nearest,
    Linear,
    MipMap,
    MipMapNearestNearest,
    MipMapLinearNearest,
    MipMapNearestLinear,
    MipMapLinearLinear
};

/// Texture wrap modes; Texture names them Texture::TextureWrap.
enum class TextureWrap { MirroredRepeat, ClampToEdge, Repeat };

constexpr int32_t getGLEnum(TextureFilter filter) {
    constexpr std::array<int32_t, 7> values{0x2600, 0x2601, 0x2703, 0x2700, 0x2701, 0x2702, 0x2703};
    return values[static_cast<size_t>(filter)];
}

/// True for every filter that samples mip levels (GL value neither GL_NEAREST nor GL_LINEAR).
constexpr bool isMipMap(TextureFilter filter) {
    const int32_t value = getGLEnum(filter);
    return value != 0x2600 && value != 0x2601;
}

constexpr int32_t getGLEnum(TextureWrap wrap) {
    constexpr std::array<int32_t, 3> values{0x8370, 0x812F, 0x2901};
    return values[static_cast<size_t>(wrap)];
}

/// Owns one GL texture name (0: none). Copying is refused: the name has one owner. dispose() and
/// the destructor delete the name; the destructor does so only while a GL table is installed in
/// Doz (without one the context and its names are gone).
class GLTexture : public utils::Disposable {
public:
    /// The target the name is bound to: GL_TEXTURE_2D, GL_TEXTURE_CUBE_MAP, or 0 for a bare texture.
    const int32_t glTarget;

    /// Takes a new GL name.
    explicit GLTexture(int32_t glTarget);
    /// Keeps the given name; Nearest filters, ClampToEdge wraps, anisotropy 1. No GL call.
    GLTexture(int32_t glTarget, int32_t glHandle);
    ~GLTexture() override;
    GLTexture(const GLTexture&) = delete;
    GLTexture& operator=(const GLTexture&) = delete;

    virtual int32_t getWidth() const = 0;
    virtual int32_t getHeight() const = 0;
    virtual int32_t getDepth() const = 0;
    virtual bool isManaged() const = 0;
    /// Recreates the GL object under a new name from the texture's source.
    virtual void reload() = 0;

    void bind();
    /// Activates GL_TEXTURE0 + unit, then binds; the active unit stays changed.
    void bind(int32_t unit);

    TextureFilter getMinFilter() const { return minFilter; }
    TextureFilter getMagFilter() const { return magFilter; }
    TextureWrap getUWrap() const { return uWrap; }
    TextureWrap getVWrap() const { return vWrap; }
    int32_t getTextureObjectHandle() const { return glHandle; }
    float getAnisotropicFilter() const { return anisotropicFilterLevel; }

    // The unsafe forms expect this texture bound already; a nullopt side is left untouched, and
    // without `force` an unchanged value makes no GL call.
    void unsafeSetWrap(std::optional<TextureWrap> u, std::optional<TextureWrap> v, bool force = false);
    /// Binds, then sends both wraps.
    void setWrap(TextureWrap u, TextureWrap v);
    void unsafeSetFilter(std::optional<TextureFilter> minFilter, std::optional<TextureFilter> magFilter,
                         bool force = false);
    /// Binds, then sends both filters.
    void setFilter(TextureFilter minFilter, TextureFilter magFilter);

    /// The device's maximum anisotropy, asked once per process; 1 without the extension.
    static float getMaxAnisotropicFilterLevel();
    /// GL's largest texture side (GL_MAX_TEXTURE_SIZE), asked at the first call made while there is
    /// a GL context and kept for the process; 0 while it is not known. Render thread only (a
    /// texture made from a file asks before decoding it).
    static int32_t getMaxTextureSize();
    /// The largest picture a texture is made from, checked before the picture is decoded: no side
    /// beyond GL's largest texture side once getMaxTextureSize() has learnt it, never beyond the
    /// decoder's own bounds. Any thread: it never asks GL itself.
    static g2d::ImageLimits imageLimits();
    /// Clamps to the maximum and sends the level unless it is within 0.1 of the stored one; returns
    /// the level in force (1 without anisotropy support).
    float unsafeSetAnisotropicFilter(float level, bool force = false);
    /// The same after binding; an unchanged level returns the clamped request.
    float setAnisotropicFilter(float level);

    /// Deletes the GL name (once) and sets the handle to 0; the sampling record stays.
    void deleteTexture();
    void dispose() override;

    /// Uploads `data` (null: nothing) as `mipLevel` into the texture bound at `target`, preparing
    /// it first when needed; a pixmap in another format than the data asks for is converted.
    static void uploadImageData(int32_t target, TextureData* data, int32_t mipLevel = 0);

    /// Forgets the cached maximum anisotropy and texture size, so a test can ask the device again.
    static void resetForTests();

protected:
    int32_t glHandle;
    TextureFilter minFilter = TextureFilter::Nearest;
    TextureFilter magFilter = TextureFilter::Nearest;
    TextureWrap uWrap = TextureWrap::ClampToEdge;
    TextureWrap vWrap = TextureWrap::ClampToEdge;
    float anisotropicFilterLevel = 1.0f;
};

}  // namespace doz::graphics

template <>
struct doz::utils::EnumTraits<doz::graphics::TextureFilter> {
    static constexpr std::string_view typeName = "Texture.TextureFilter";
    static constexpr std::array<std::string_view, 7> names{"Nearest",
                                                           "Linear",
                                                           "MipMap",
                                                           "MipMapNearestNearest",
                                                           "MipMapLinearNearest",
                                                           "MipMapNearestLinear",
                                                           "MipMapLinearLinear"};
};

template <>
struct doz::utils::EnumTraits<doz::graphics::TextureWrap> {
    static constexpr std::string_view typeName = "Texture.TextureWrap";
    static constexpr std::array<std::string_view, 3> names{"MirroredRepeat", "ClampToEdge", "Repeat"};
};
