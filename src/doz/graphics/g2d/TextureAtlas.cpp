/*
 * Turns page and region records into textures and named regions, then builds sprites and
 * nine-patches from those regions. The file constructors funnel into one that parses a
 * TextureAtlasData and passes it to load(), which settles the page textures first because the
 * regions are built on them. Lookups scan the region list in stored order, and the sprite and
 * patch builders work on what that scan finds. The texture set drives dispose(), while two side
 * lists record which page textures were created here and which were borrowed.
 */
#include "doz/graphics/g2d/TextureAtlas.h"

#include <algorithm>

#include "doz/Doz.h"
#include "doz/Files.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/graphics/g2d/Sprite.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::g2d {

TextureAtlas::TextureAtlas() = default;

// Doz::files must be set before this runs, since the path is resolved through it.
TextureAtlas::TextureAtlas(const std::string& internalPackFile)
    : TextureAtlas(Doz::files->internal(internalPackFile)) {}

TextureAtlas::TextureAtlas(const files::FileHandle& packFile, bool flip)
    : TextureAtlas(packFile, packFile.parent(), flip) {}

TextureAtlas::TextureAtlas(const files::FileHandle& packFile, const files::FileHandle& imagesDir, bool flip) {
    // The parsed data lives only for this constructor: load() copies the record fields into the
    // atlas's own regions, so nothing here needs the data later.
    TextureAtlasData data(packFile, imagesDir, flip);
    load(data);
}

// The data is taken by non-const reference because load() writes the textures it creates back into
// the pages.
TextureAtlas::TextureAtlas(TextureAtlasData& data) { load(data); }

TextureAtlas::~TextureAtlas() {
    // Without a GL table the context, and the textures with it, are gone already.
    if (Doz::gl != nullptr) dispose();
}

void TextureAtlas::load(TextureAtlasData& data) {
    textures.ensureCapacity(data.pages.size);
    for (int32_t i = 0; i < data.pages.size; i++) {
        TextureAtlasData::Page& page = *data.pages.get(i);
        // A page that arrives with a texture is only noted as borrowed, which is what makes
        // dispose() pass over it.
        if (page.texture != nullptr) {
            borrowedTextures.push_back(page.texture);
        } else {
            auto texture = std::make_unique<Texture>(page.textureFile, page.format, page.useMipMaps);
            // The raw pointer is taken before the move, which empties the local unique_ptr. It is
            // stored in the page because the region loop below reaches its texture through
            // record.page.
            page.texture = texture.get();
            ownedTextures.push_back(std::move(texture));
        }
        // Filters and wraps are set on borrowed textures too, so the atlas file's settings replace
        // those the provider chose.
        page.texture->setFilter(page.minFilter, page.magFilter);
        page.texture->setWrap(page.uWrap, page.vWrap);
        textures.add(page.texture);
    }

    regions.ensureCapacity(data.regions.size);
    for (int32_t i = 0; i < data.regions.size; i++) {
        const TextureAtlasData::Region& record = *data.regions.get(i);
        // Records keep the unrotated size, while the region needs the area covered on the page. A
        // 30 by 50 record with rotate set becomes a region 50 wide and 30 high.
        const int32_t width = record.rotate ? record.height : record.width;
        const int32_t height = record.rotate ? record.width : record.height;
        auto region = std::make_unique<AtlasRegion>(*record.page->texture, record.left, record.top, width, height);
        region->index = record.index;
        region->name = record.name;
        region->offsetX = record.offsetX;
        region->offsetY = record.offsetY;
        region->originalHeight = record.originalHeight;
        region->originalWidth = record.originalWidth;
        region->rotate = record.rotate;
        region->degrees = record.degrees;
        region->names = record.names;
        region->values = record.values;
        // The vertical flip comes last, so none of the assignments above can overwrite what it
        // changes.
        if (record.flip) region->flip(false, true);
        regions.add(std::move(region));
    }
}

AtlasRegion& TextureAtlas::addRegion(const std::string& name, Texture& texture, int32_t x, int32_t y, int32_t width,
                                     int32_t height) {
    // The set keeps one entry per texture, so several regions may share a texture and it is still
    // disposed once. A texture that load() noted as borrowed stays borrowed when it is added here.
    textures.add(&texture);
    auto region = std::make_unique<AtlasRegion>(texture, x, y, width, height);
    region->name = name;
    // The reference is taken before the move and stays valid as the list grows, because the list
    // holds pointers and the region itself does not move.
    AtlasRegion& added = *region;
    regions.add(std::move(region));
    return added;
}

AtlasRegion& TextureAtlas::addRegion(const std::string& name, const TextureRegion& textureRegion) {
    // Checked before anything is stored, so a failed call leaves the atlas unchanged and no null
    // enters the set that dispose() walks.
    if (textureRegion.getTexture() == nullptr) utils::throwIllegalArgumentException("texture cannot be null.");
    textures.add(textureRegion.getTexture());
    auto region = std::make_unique<AtlasRegion>(textureRegion);
    region->name = name;
    AtlasRegion& added = *region;
    regions.add(std::move(region));
    return added;
}

// Compares names one by one, so callers that need a region every frame should keep the pointer.
// When the data was sorted by index, the first match is the lowest index: of "walk" 2, 0 and -1 it
// returns 0.
AtlasRegion* TextureAtlas::findRegion(const std::string& name) const {
    for (int32_t i = 0; i < regions.size; i++) {
        AtlasRegion* region = regions.items[static_cast<size_t>(i)].get();
        if (region->name == name) return region;
    }
    return nullptr;
}

// Both name and index must match; -1 finds a region recorded without an index.
AtlasRegion* TextureAtlas::findRegion(const std::string& name, int32_t index) const {
    for (int32_t i = 0; i < regions.size; i++) {
        AtlasRegion* region = regions.items[static_cast<size_t>(i)].get();
        if (region->name == name && region->index == index) return region;
    }
    return nullptr;
}

// Changing a returned copy does not alter the atlas's region. An unknown name gives an empty
// array.
utils::Array<AtlasRegion> TextureAtlas::findRegions(const std::string& name) const {
    utils::Array<AtlasRegion> matched;
    for (int32_t i = 0; i < regions.size; i++) {
        const AtlasRegion& region = *regions.items[static_cast<size_t>(i)];
        if (region.name == name) matched.add(region);
    }
    return matched;
}

utils::Array<std::unique_ptr<Sprite>> TextureAtlas::createSprites() const {
    utils::Array<std::unique_ptr<Sprite>> sprites(true, regions.size);
    for (int32_t i = 0; i < regions.size; i++) sprites.add(newSprite(*regions.items[static_cast<size_t>(i)]));
    return sprites;
}

std::unique_ptr<Sprite> TextureAtlas::createSprite(const std::string& name) const {
    const AtlasRegion* region = findRegion(name);
    return region != nullptr ? newSprite(*region) : nullptr;
}

std::unique_ptr<Sprite> TextureAtlas::createSprite(const std::string& name, int32_t index) const {
    const AtlasRegion* region = findRegion(name, index);
    return region != nullptr ? newSprite(*region) : nullptr;
}

utils::Array<std::unique_ptr<Sprite>> TextureAtlas::createSprites(const std::string& name) const {
    utils::Array<std::unique_ptr<Sprite>> sprites;
    for (int32_t i = 0; i < regions.size; i++) {
        const AtlasRegion& region = *regions.items[static_cast<size_t>(i)];
        if (region.name == name) sprites.add(newSprite(region));
    }
    return sprites;
}

std::unique_ptr<Sprite> TextureAtlas::newSprite(const AtlasRegion& region) {
    // Equal packed and original sizes mean no whitespace was stripped, so a plain Sprite is
    // enough; otherwise AtlasSprite is used.
    if (region.packedWidth == region.originalWidth && region.packedHeight == region.originalHeight) {
        auto sprite = std::make_unique<Sprite>(region);
        if (region.rotate) {
            // Width and height are swapped back before the quarter turn: a region 50 by 30 on the
            // page gets bounds of 30 by 50.
            sprite->setBounds(0, 0, static_cast<float>(region.getRegionHeight()),
                              static_cast<float>(region.getRegionWidth()));
            sprite->rotate90(true);
        }
        return sprite;
    }
    return std::make_unique<AtlasSprite>(region);
}

std::unique_ptr<NinePatch> TextureAtlas::createPatch(const std::string& name) const {
    const AtlasRegion* region = findRegion(name);
    if (region == nullptr) return nullptr;
    // The pointer refers to a list held by the region, so it is only used while the region is
    // alive and its values are unchanged.
    const std::vector<int32_t>* splits = region->findValue("split");
    if (splits == nullptr) utils::throwIllegalArgumentException("Region does not have ninepatch splits: " + name);
    // The atlas reader refuses shorter entries; regions filled by hand are checked here.
    if (splits->size() < 4) utils::throwIllegalArgumentException("Region ninepatch splits need four values: " + name);
    const std::vector<int32_t>* pads = region->findValue("pad");
    if (pads != nullptr && pads->size() < 4) {
        utils::throwIllegalArgumentException("Region ninepatch padding needs four values: " + name);
    }
    auto patch = std::make_unique<NinePatch>(*region, (*splits)[0], (*splits)[1], (*splits)[2], (*splits)[3]);
    // Padding is optional: without a "pad" entry the patch keeps what its constructor set.
    if (pads != nullptr) {
        patch->setPadding(static_cast<float>((*pads)[0]), static_cast<float>((*pads)[1]),
                          static_cast<float>((*pads)[2]), static_cast<float>((*pads)[3]));
    }
    return patch;
}

void TextureAtlas::dispose() {
    for (Texture* texture : textures) {
        // Matching is by pointer, against page textures that were set before load().
        if (std::find(borrowedTextures.begin(), borrowedTextures.end(), texture) == borrowedTextures.end()) {
            texture->dispose();
        }
    }
    // Emptying the set makes a second call do nothing. The Texture objects created by load()
    // remain in ownedTextures until the atlas is destroyed, so region pointers to them still refer
    // to existing, though disposed, objects.
    textures.clear(0);
}

}  // namespace doz::graphics::g2d
