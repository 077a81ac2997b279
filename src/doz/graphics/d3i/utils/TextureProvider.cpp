/*
 * Creates a new Texture on each call and keeps no cache, so loading one name twice gives two
 * separate textures.
 */
#include "doz/graphics/d3i/utils/TextureProvider.h"

#include "doz/Doz.h"
#include "doz/Files.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/Texture.h"

namespace doz::graphics::d3i::utils {

std::shared_ptr<Texture> TextureProvider::FileTextureProvider::load(const std::string& fileName) {
    auto result = std::make_shared<Texture>(Doz::files->internal(fileName), useMipMaps);
    // Filters and wraps are set on the finished texture, so every texture from this provider
    // carries the same four settings.
    result->setFilter(minFilter, magFilter);
    result->setWrap(uWrap, vWrap);
    return result;
}

}  // namespace doz::graphics::d3i::utils
