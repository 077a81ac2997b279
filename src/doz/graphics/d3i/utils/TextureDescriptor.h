#pragma once

// A texture together with the filters and wraps wanted for it; null fields ask for nothing. The
// texture is borrowed: its owner (a model, the asset manager, the caller) keeps it alive while
// the descriptor is in use.

#include <cstdint>
#include <optional>

#include "doz/graphics/GLTexture.h"

namespace doz::graphics::d3i::utils {

class TextureDescriptor {
public:
    TextureDescriptor() = default;
    explicit TextureDescriptor(GLTexture* texture) : texture(texture) {}
    TextureDescriptor(GLTexture* texture, std::optional<TextureFilter> minFilter,
                      std::optional<TextureFilter> magFilter, std::optional<TextureWrap> uWrap,
                      std::optional<TextureWrap> vWrap) {
        set(texture, minFilter, magFilter, uWrap, vWrap);
    }

    void set(GLTexture* texture, std::optional<TextureFilter> minFilter, std::optional<TextureFilter> magFilter,
             std::optional<TextureWrap> uWrap, std::optional<TextureWrap> vWrap);
    void set(const TextureDescriptor& other);
    /// By texture target, handle, then the filters' and wraps' GL values (0 when null).
    int32_t compareTo(const TextureDescriptor& other) const;
    /// The same texture object and the same five values.
    bool equals(const TextureDescriptor& other) const;
    bool operator==(const TextureDescriptor& other) const { return equals(other); }
    int32_t hashCode() const;

    GLTexture* texture = nullptr;
    std::optional<TextureFilter> minFilter;
    std::optional<TextureFilter> magFilter;
    std::optional<TextureWrap> uWrap;
    std::optional<TextureWrap> vWrap;
};

}  // namespace doz::graphics::d3i::utils
