#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "doz/graphics/g2d/AtlasRegion.h"
#include "doz/graphics/g2d/AtlasSprite.h"
#include "doz/graphics/g2d/TextureAtlasData.h"
#include "doz/utils/Array.h"
#include "doz/utils/Disposable.h"
#include "doz/utils/ObjectSet.h"

namespace doz::files {
class FileHandle;
}

namespace doz::graphics {
class Texture;
}

namespace doz::graphics::g2d {

class NinePatch;
class Sprite;

/// Named regions of packed page textures, read from a ".atlas" file, looked up by name. The atlas
/// owns its page textures and every texture handed to addRegion, and its regions: dispose() (or
/// the destructor) releases the textures (not a page texture the data held before load(): that
/// one stays its provider's, such as an asset manager's), after which its regions and sprites must not be drawn.
/// Regions from findRegion and getRegions are the atlas's own; sprites, copies and nine-patches
/// are new objects the caller owns. Render thread only.
class TextureAtlas : public utils::Disposable {
public:
    using TextureAtlasData = g2d::TextureAtlasData;
    using AtlasRegion = g2d::AtlasRegion;
    using AtlasSprite = g2d::AtlasSprite;

    TextureAtlas();
    /// A file of the application package.
    explicit TextureAtlas(const std::string& internalPackFile);
    /// Page images in the pack file's folder.
    explicit TextureAtlas(const files::FileHandle& packFile, bool flip = false);
    TextureAtlas(const files::FileHandle& packFile, const files::FileHandle& imagesDir, bool flip = false);
    explicit TextureAtlas(TextureAtlasData& data);
    ~TextureAtlas() override;
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    /// Creates the page textures (pages without one) with their format, mipmaps, filters and
    /// wraps, and a region for each record. The atlas owns the page textures it creates; a page
    /// texture set beforehand is borrowed and must outlive the atlas.
    void load(TextureAtlasData& data);

    /// The atlas takes the texture (and disposes it with the atlas).
    AtlasRegion& addRegion(const std::string& name, Texture& texture, int32_t x, int32_t y, int32_t width,
                           int32_t height);
    AtlasRegion& addRegion(const std::string& name, const TextureRegion& region);

    const utils::Array<std::unique_ptr<AtlasRegion>>& getRegions() const { return regions; }
    /// The first region of that name (exact), or null.
    AtlasRegion* findRegion(const std::string& name) const;
    AtlasRegion* findRegion(const std::string& name, int32_t index) const;
    /// Copies of every region of that name, in order.
    utils::Array<AtlasRegion> findRegions(const std::string& name) const;

    /// One sprite per region, in order: a plain sprite for regions packed whole, an AtlasSprite
    /// for regions with stripped whitespace.
    utils::Array<std::unique_ptr<Sprite>> createSprites() const;
    std::unique_ptr<Sprite> createSprite(const std::string& name) const;
    std::unique_ptr<Sprite> createSprite(const std::string& name, int32_t index) const;
    utils::Array<std::unique_ptr<Sprite>> createSprites(const std::string& name) const;
    /// A nine-patch of the first region of that name, with its "split" borders and "pad"
    /// padding; null without such a region, IllegalArgumentException "Region does not have
    /// ninepatch splits: " + name without splits.
    std::unique_ptr<NinePatch> createPatch(const std::string& name) const;

    const utils::ObjectSet<Texture*>& getTextures() const { return textures; }
    /// Disposes every texture of the atlas, then forgets them. Idempotent.
    void dispose() override;

private:
    static std::unique_ptr<Sprite> newSprite(const AtlasRegion& region);

    utils::ObjectSet<Texture*> textures{4};
    std::vector<std::unique_ptr<Texture>> ownedTextures;
    std::vector<Texture*> borrowedTextures;  // page textures set before load(): never disposed here
    utils::Array<std::unique_ptr<AtlasRegion>> regions;
};

}  // namespace doz::graphics::g2d
