#pragma once

// Where the textures named by model data come from while a Model is built. The model keeps each
// returned texture among the resources it disposes; the model loader takes out the ones an asset
// manager keeps owning.

#include <memory>
#include <string>

#include "doz/graphics/GLTexture.h"

namespace doz::graphics {
class Texture;
}

namespace doz::graphics::d3i::utils {

class TextureProvider {
public:
    virtual ~TextureProvider() = default;
    /// The texture for a file name taken from model data; failures reach the caller.
    virtual std::shared_ptr<Texture> load(const std::string& fileName) = 0;

    /// Loads each texture from the application's internal files with its own filters and wraps.
    class FileTextureProvider;
};

class TextureProvider::FileTextureProvider : public TextureProvider {
public:
    /// Linear filters, repeat wraps, no mipmaps.
    FileTextureProvider() = default;
    FileTextureProvider(TextureFilter minFilter, TextureFilter magFilter, TextureWrap uWrap, TextureWrap vWrap,
                        bool useMipMaps)
        : minFilter(minFilter), magFilter(magFilter), uWrap(uWrap), vWrap(vWrap), useMipMaps(useMipMaps) {}

    std::shared_ptr<Texture> load(const std::string& fileName) override;

private:
    TextureFilter minFilter = TextureFilter::Linear;
    TextureFilter magFilter = TextureFilter::Linear;
    TextureWrap uWrap = TextureWrap::Repeat;
    TextureWrap vWrap = TextureWrap::Repeat;
    bool useMipMaps = false;
};

}  // namespace doz::graphics::d3i::utils
