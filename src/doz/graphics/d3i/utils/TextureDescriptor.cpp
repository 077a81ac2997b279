/*
 * Compares, orders and hashes texture requests by the texture and its four sampling settings.
 * Equality looks at the texture's address, while ordering and hashing read its GL target and
 * handle, so the results of the latter two change if the handle does. Missing textures, filters
 * and wraps count as 0 in both.
 */
#include "doz/graphics/d3i/utils/TextureDescriptor.h"

namespace doz::graphics::d3i::utils {

namespace {

int32_t descriptorFilterEnum(const std::optional<TextureFilter>& filter) { return filter ? getGLEnum(*filter) : 0; }
int32_t descriptorWrapEnum(const std::optional<TextureWrap>& wrap) { return wrap ? getGLEnum(*wrap) : 0; }

}  // namespace

void TextureDescriptor::set(GLTexture* newTexture, std::optional<TextureFilter> newMinFilter,
                            std::optional<TextureFilter> newMagFilter, std::optional<TextureWrap> newUWrap,
                            std::optional<TextureWrap> newVWrap) {
    texture = newTexture;
    minFilter = newMinFilter;
    magFilter = newMagFilter;
    uWrap = newUWrap;
    vWrap = newVWrap;
}

// The five values are passed by value, so handing a descriptor to its own set() leaves it
// unchanged.
void TextureDescriptor::set(const TextureDescriptor& other) {
    set(other.texture, other.minFilter, other.magFilter, other.uWrap, other.vWrap);
}

bool TextureDescriptor::equals(const TextureDescriptor& other) const {
    if (&other == this) return true;
    return other.texture == texture && other.minFilter == minFilter && other.magFilter == magFilter &&
           other.uWrap == uWrap && other.vWrap == vWrap;
}

// Every input comes from a field that equals() compares, so equal descriptors hash alike. The
// unsigned 64-bit arithmetic wraps on overflow instead of being undefined.
int32_t TextureDescriptor::hashCode() const {
    uint64_t result = texture == nullptr ? 0 : static_cast<uint64_t>(static_cast<int64_t>(texture->glTarget));
    // For a target of 3553 and a handle of 1 this gives 811 * 3553 + 1 = 2881484; the four
    // settings are then mixed in the same way, so their order counts.
    result = 811 * result +
             (texture == nullptr ? 0 : static_cast<uint64_t>(static_cast<int64_t>(texture->getTextureObjectHandle())));
    result = 811 * result + static_cast<uint64_t>(static_cast<int64_t>(descriptorFilterEnum(minFilter)));
    result = 811 * result + static_cast<uint64_t>(static_cast<int64_t>(descriptorFilterEnum(magFilter)));
    result = 811 * result + static_cast<uint64_t>(static_cast<int64_t>(descriptorWrapEnum(uWrap)));
    result = 811 * result + static_cast<uint64_t>(static_cast<int64_t>(descriptorWrapEnum(vWrap)));
    // Folds the upper half into the lower one, so that bits pushed past 32 by the repeated
    // multiplication still affect the result.
    return static_cast<int32_t>(static_cast<uint32_t>(result ^ (result >> 32)));
}

// The first field that differs decides. Two distinct texture objects with the same target and
// handle compare as 0 when their settings match, although equals() tells them apart.
int32_t TextureDescriptor::compareTo(const TextureDescriptor& other) const {
    if (&other == this) return 0;
    // Subtracting as unsigned avoids signed overflow. For non-negative values the sign gives the
    // order: 3 against 5 yields -2.
    const auto diff = [](int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); };
    const int32_t t0 = texture == nullptr ? 0 : texture->glTarget;
    const int32_t t1 = other.texture == nullptr ? 0 : other.texture->glTarget;
    if (t0 != t1) return diff(t0, t1);
    const int32_t h0 = texture == nullptr ? 0 : texture->getTextureObjectHandle();
    const int32_t h1 = other.texture == nullptr ? 0 : other.texture->getTextureObjectHandle();
    if (h0 != h1) return diff(h0, h1);
    if (minFilter != other.minFilter) return diff(descriptorFilterEnum(minFilter), descriptorFilterEnum(other.minFilter));
    if (magFilter != other.magFilter) return diff(descriptorFilterEnum(magFilter), descriptorFilterEnum(other.magFilter));
    if (uWrap != other.uWrap) return diff(descriptorWrapEnum(uWrap), descriptorWrapEnum(other.uWrap));
    if (vWrap != other.vWrap) return diff(descriptorWrapEnum(vWrap), descriptorWrapEnum(other.vWrap));
    return 0;
}

}  // namespace doz::graphics::d3i::utils
