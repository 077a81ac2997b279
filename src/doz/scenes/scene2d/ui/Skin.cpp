/*
 * Keeps named UI resources in a two-level table, by C++ type and then by name, and builds
 * drawables from them on demand. Construction registers the known type tags, then atlas regions,
 * then the contents of a skin file. The lookups for regions, patches, sprites and drawables fall
 * back from one type to a simpler one, apply the skin's scale, and store what they built so that
 * the next call returns the same object. The newDrawable overloads hand out separate copies
 * instead, and dispose() releases the owned atlas and the registered disposables once.
 */
#include "doz/scenes/scene2d/ui/Skin.h"

#include "doz/files/FileHandle.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/AtlasRegion.h"
#include "doz/graphics/g2d/AtlasSprite.h"
#include "doz/graphics/g2d/BitmapFont.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/graphics/g2d/Sprite.h"
#include "doz/graphics/g2d/TextureAtlas.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/Actor.h"
#include "doz/scenes/scene2d/detail/ClassName.h"
#include "doz/scenes/scene2d/ui/SkinJsonLoader.h"
#include "doz/scenes/scene2d/ui/Styleable.h"
#include "doz/scenes/scene2d/ui/detail/SkinTypes.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/SerializationException.h"
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"
#include "doz/scenes/scene2d/utils/SpriteDrawable.h"
#include "doz/scenes/scene2d/utils/TiledDrawable.h"

namespace doz::scenes::scene2d::ui {

using doz::utils::RarIvedeziZeredoruv;
using graphics::g2d::AtlasRegion;
using graphics::g2d::NinePatch;
using graphics::g2d::Sprite;
using graphics::g2d::TextureRegion;

namespace {

/// An atlas region whose whitespace was stripped or which is rotated needs an atlas sprite.
bool needsAtlasSprite(const AtlasRegion& region) {
    // A region packed as 30x20 from an original of 32x20 has lost two columns, so the width test
    // alone makes this true.
    return region.rotate || region.packedWidth != region.originalWidth || region.packedHeight != region.originalHeight;
}

// Returns the region's split values, or null when it is no atlas region or carries fewer than four
// of them. Callers may therefore read indexes 0 to 3 without a further check.
const std::vector<int32_t>* splitOf(const TextureRegion& region) {
    const auto* atlasRegion = dynamic_cast<const AtlasRegion*>(&region);
    if (atlasRegion == nullptr) return nullptr;
    const std::vector<int32_t>* split = atlasRegion->findValue("split");
    return split != nullptr && split->size() >= 4 ? split : nullptr;
}

}  // namespace

// The other constructors reach this one by delegation, so the tag table is filled before they load
// anything. setEnabled() walks the same table to find out the type of a style. emplace keeps the
// first entry if a tag occurs twice.
Skin::Skin() {
    for (const detail::SkinType* type : detail::defaultSkinTypes()) jsonClassTags.emplace(type->tag, type);
}

// Takes the atlas over. It is held as a shared_ptr, not a unique_ptr, because addRegions() lets
// the regions share its ownership. The parameter hides the member, hence this->atlas.
Skin::Skin(std::unique_ptr<graphics::g2d::TextureAtlas> atlas) : Skin() {
    if (atlas == nullptr) doz::utils::throwNullPointerException("atlas cannot be null.");
    ownedAtlas = std::move(atlas);
    this->atlas = ownedAtlas.get();
    addRegions(*this->atlas);
}

// Borrows the atlas: ownedAtlas stays empty, so dispose() leaves it alone and the caller must keep
// it alive for as long as the skin or its regions are used.
Skin::Skin(graphics::g2d::TextureAtlas& borrowedAtlas) : Skin() {
    atlas = &borrowedAtlas;
    addRegions(borrowedAtlas);
}

// Looks for an atlas beside the skin file, so "ui.json" is paired with "ui.atlas", and goes on
// without one if it does not exist. The regions are registered before load() so that their names
// are already there when the file is read. If load() throws, the delegated constructor has already
// finished, so the destructor still runs and disposes what was registered.
Skin::Skin(const files::FileHandle& skinFile) : Skin() {
    const files::FileHandle atlasFile = skinFile.sibling(skinFile.nameWithoutExtension() + ".atlas");
    if (atlasFile.exists()) {
        ownedAtlas = std::make_shared<graphics::g2d::TextureAtlas>(atlasFile);
        atlas = ownedAtlas.get();
        addRegions(*atlas);
    }
    load(skinFile);
}

Skin::Skin(const files::FileHandle& skinFile, std::unique_ptr<graphics::g2d::TextureAtlas> atlas)
    : Skin(std::move(atlas)) {
    load(skinFile);
}

Skin::~Skin() { dispose(); }

// The original exception travels along as the cause. Resources added before the failure stay
// registered.
void Skin::load(const files::FileHandle& skinFile) {
    try {
        getJsonLoader(skinFile)->read();
    } catch (const std::exception&) {
        // Every failure of the file (its text, a missing resource, a refused value) is the file's.
        throw doz::utils::SerializationException("Error reading file: " + skinFile.toString(), std::current_exception());
    }
}

std::unique_ptr<SkinJsonLoader> Skin::getJsonLoader(const files::FileHandle& skinFile) {
    return std::make_unique<SkinJsonLoader>(*this, skinFile);
}

void Skin::addRegions(graphics::g2d::TextureAtlas& atlas) {
    // Regions live as long as their atlas: the skin's own is kept alive by them.
    const std::shared_ptr<void> owner = &atlas == ownedAtlas.get() ? std::shared_ptr<void>(ownedAtlas) : nullptr;
    // A region with an index gets it as a suffix: "walk" with index 3 is stored as "walk_3", while
    // index -1 leaves plain "walk". getRegions() relies on this form.
    const auto& regions = atlas.getRegions();
    for (int32_t i = 0; i < regions.size; i++) {
        const auto& region = regions.get(i);
        std::string name = region->name;
        if (region->index != -1) name.append("_").append(std::to_string(region->index));
        // This shared_ptr points at the region but counts references on the owner. With a null
        // owner it still points at the region but owns nothing, which is the borrowed case.
        add<TextureRegion>(name, std::shared_ptr<TextureRegion>(owner, region.get()));
    }
}

void Skin::add(const std::string& name, const graphics::Color& color) {
    add<graphics::Color>(name, std::make_shared<graphics::Color>(color));
}

// Adding the same type and name again replaces the entry, and dispose() then reaches the new one
// only.
void Skin::addResource(std::type_index type, const std::string& name, Resource resource) {
    resources[type][name] = std::move(resource);
}

// An unknown type or name is ignored. The resource is dropped from the table without being
// disposed.
void Skin::removeResource(std::type_index type, const std::string& name) {
    const auto found = resources.find(type);
    if (found != resources.end()) found->second.erase(name);
}

// The pointer leads into the skin's own table, so it must not be kept beyond the life of that
// entry.
const Skin::Resource* Skin::findResource(std::type_index type, const std::string& name) const {
    const ResourceMap* map = resourcesOf(type);
    if (map == nullptr) return nullptr;
    const auto found = map->find(name);
    return found == map->end() ? nullptr : &found->second;
}

const Skin::ResourceMap* Skin::resourcesOf(std::type_index type) const {
    const auto found = resources.find(type);
    return found == resources.end() ? nullptr : &found->second;
}

// Searches by address, not by equality, so an equal copy of a registered object is not found. It
// scans the whole map of the type in the worst case.
std::optional<std::string> Skin::findIdentity(std::type_index type, const void* object) const {
    const ResourceMap* map = resourcesOf(type);
    if (map == nullptr) return std::nullopt;
    for (const auto& [name, resource] : *map) {
        if (resource.object.get() == object) return name;
    }
    return std::nullopt;
}

void Skin::missing(const std::type_info& type, const std::string& name) {
    missing(scene2d::detail::qualifiedClassName(type), name);
}

void Skin::missing(const std::string& qualifiedType, const std::string& name) {
    throw RarIvedeziZeredoruv("No " + qualifiedType + " registered with name: " + name);
}

// The reference is to the registered object itself; copy the color if it has to outlast its entry
// in the skin.
const graphics::Color& Skin::getColor(const std::string& name) { return *get<graphics::Color>(name); }

std::shared_ptr<graphics::g2d::BitmapFont> Skin::getFont(const std::string& name) {
    return get<graphics::g2d::BitmapFont>(name);
}

std::shared_ptr<TextureRegion> Skin::getRegion(const std::string& name) {
    if (auto region = optional<TextureRegion>(name)) return region;
    const auto texture = optional<graphics::Texture>(name);
    if (texture == nullptr) throw RarIvedeziZeredoruv("No TextureRegion or Texture registered with name: " + name);
    // A name known only as a texture gets a region made from that texture. Storing it means later
    // calls return this same region instead of a new one.
    auto region = std::make_shared<TextureRegion>(*texture);
    add<TextureRegion>(name, region);
    return region;
}

// Counts up from _0 and stops at the first gap: with "walk_0", "walk_1" and "walk_3" registered,
// the result holds two regions. Without a "_0" entry the result is nullopt, never an empty vector.
std::optional<std::vector<std::shared_ptr<TextureRegion>>> Skin::getRegions(const std::string& name) {
    std::vector<std::shared_ptr<TextureRegion>> regions;
    for (int32_t i = 0;; i++) {
        auto region = optional<TextureRegion>(name + "_" + std::to_string(i));
        if (region == nullptr) break;
        regions.push_back(std::move(region));
    }
    if (regions.empty()) return std::nullopt;
    return regions;
}

std::shared_ptr<utils::TiledDrawable> Skin::getTiledDrawable(const std::string& name) {
    if (auto tiled = optional<utils::TiledDrawable>(name)) return tiled;
    auto tiled = std::make_shared<utils::TiledDrawable>(getRegion(name));
    tiled->setName(name);
    // Scaling happens once, before the drawable is stored; a stored one is returned above without
    // passing here again.
    if (scale_ != 1) {
        scale(*tiled);
        tiled->setScale(scale_);
    }
    add<utils::TiledDrawable>(name, tiled);
    return tiled;
}

// Returns the registered patch, or builds one from the region: with the region's split values if
// it has them, else from the region as a whole. The result is shared, so a change made by one
// caller is seen by the others.
std::shared_ptr<NinePatch> Skin::getPatch(const std::string& name) {
    if (auto patch = optional<NinePatch>(name)) return patch;
    try {
        const std::shared_ptr<TextureRegion> region = getRegion(name);
        std::shared_ptr<NinePatch> patch;
        if (const std::vector<int32_t>* split = splitOf(*region)) {
            patch = std::make_shared<NinePatch>(*region, (*split)[0], (*split)[1], (*split)[2], (*split)[3]);
            // The cast holds because splitOf() returns non-null only for an atlas region. The
            // padding is optional and ignored with fewer than four values.
            const std::vector<int32_t>* pad = static_cast<const AtlasRegion&>(*region).findValue("pad");
            if (pad != nullptr && pad->size() >= 4) {
                patch->setPadding(static_cast<float>((*pad)[0]), static_cast<float>((*pad)[1]),
                                  static_cast<float>((*pad)[2]), static_cast<float>((*pad)[3]));
            }
        } else {
            patch = std::make_shared<NinePatch>(*region);
        }
        if (scale_ != 1) patch->scale(scale_, scale_);
        add<NinePatch>(name, patch);
        return patch;
    } catch (const RarIvedeziZeredoruv&) {
        // getRegion() would report only the two types it tried, so its error is replaced by one
        // that also names the patch.
        throw RarIvedeziZeredoruv("No NinePatch, TextureRegion, or Texture registered with name: " + name);
    }
}

std::shared_ptr<Sprite> Skin::getSprite(const std::string& name) {
    if (auto sprite = optional<Sprite>(name)) return sprite;
    try {
        const std::shared_ptr<TextureRegion> region = getRegion(name);
        std::shared_ptr<Sprite> sprite;
        const auto* atlasRegion = dynamic_cast<const AtlasRegion*>(region.get());
        if (atlasRegion != nullptr && needsAtlasSprite(*atlasRegion)) {
            sprite = std::make_shared<graphics::g2d::AtlasSprite>(*atlasRegion);
        } else {
            sprite = std::make_shared<Sprite>(*region);
        }
        // Scales the size in place: a 40x10 sprite at scale 1.5 becomes 60x15.
        if (scale_ != 1) sprite->setSize(sprite->getWidth() * scale_, sprite->getHeight() * scale_);
        add<Sprite>(name, sprite);
        return sprite;
    } catch (const RarIvedeziZeredoruv&) {
        throw RarIvedeziZeredoruv("No NinePatch, TextureRegion, or Texture registered with name: " + name);
    }
}

// Picks the drawable by what the name stands for: split values give a nine-patch, a stripped or
// rotated atlas region gives a sprite, and other regions or textures give a region drawable. A
// name with no region or texture falls through to a registered patch or sprite.
std::shared_ptr<utils::Drawable> Skin::getDrawable(const std::string& name) {
    if (auto drawable = optional<utils::Drawable>(name)) return drawable;
    std::shared_ptr<utils::Drawable> drawable;
    try {
        const std::shared_ptr<TextureRegion> region = getRegion(name);
        if (const auto* atlasRegion = dynamic_cast<const AtlasRegion*>(region.get())) {
            if (splitOf(*region) != nullptr) {
                // getPatch() and getSprite() have already applied the skin's scale, so only the
                // region drawable below is scaled here.
                drawable = std::make_shared<utils::NinePatchDrawable>(getPatch(name));
            } else if (needsAtlasSprite(*atlasRegion)) {
                drawable = std::make_shared<utils::SpriteDrawable>(getSprite(name));
            }
        }
        if (drawable == nullptr) {
            auto regionDrawable = std::make_shared<utils::TextureRegionDrawable>(region);
            if (scale_ != 1) scale(*regionDrawable);
            drawable = std::move(regionDrawable);
        }
    } catch (const RarIvedeziZeredoruv&) {
    }
    // Still null when getRegion() threw, which is not yet an error: the name may belong to a patch
    // or sprite that was registered directly.
    if (drawable == nullptr) {
        if (auto patch = optional<NinePatch>(name)) {
            drawable = std::make_shared<utils::NinePatchDrawable>(std::move(patch));
        } else if (auto sprite = optional<Sprite>(name)) {
            drawable = std::make_shared<utils::SpriteDrawable>(std::move(sprite));
        } else {
            throw RarIvedeziZeredoruv("No Drawable, NinePatch, TextureRegion, Texture, or Sprite registered with name: " +
                                      name);
        }
    }
    if (auto* base = dynamic_cast<utils::BaseDrawable*>(drawable.get())) base->setName(name);
    // Stored under the Drawable base type, the one the lookup at the top asks for, whatever
    // concrete class was built.
    add<utils::Drawable>(name, drawable);
    return drawable;
}

// Unlike getDrawable(), this gives a new object that is not registered, so its sizes can be
// changed without touching the shared one.
std::shared_ptr<utils::Drawable> Skin::newDrawable(const std::string& name) { return newDrawable(*getDrawable(name)); }

std::shared_ptr<utils::Drawable> Skin::newDrawable(const std::string& name, float r, float g, float b, float a) {
    return newDrawable(getDrawable(name), graphics::Color(r, g, b, a));
}

std::shared_ptr<utils::Drawable> Skin::newDrawable(const std::string& name, const graphics::Color& tint) {
    return newDrawable(getDrawable(name), tint);
}

// Copies by testing the concrete types in turn. Tiled comes first so that a tiled drawable which
// also passes the region test keeps its tiled type. A subclass of a listed type comes back as the
// listed type, and a type outside the list throws.
std::shared_ptr<utils::Drawable> Skin::newDrawable(const utils::Drawable& drawable) {
    if (const auto* tiled = dynamic_cast<const utils::TiledDrawable*>(&drawable)) {
        return std::make_shared<utils::TiledDrawable>(*tiled);
    }
    if (const auto* region = dynamic_cast<const utils::TextureRegionDrawable*>(&drawable)) {
        return std::make_shared<utils::TextureRegionDrawable>(*region);
    }
    if (const auto* patch = dynamic_cast<const utils::NinePatchDrawable*>(&drawable)) {
        return std::make_shared<utils::NinePatchDrawable>(*patch);
    }
    if (const auto* sprite = dynamic_cast<const utils::SpriteDrawable*>(&drawable)) {
        return std::make_shared<utils::SpriteDrawable>(*sprite);
    }
    throw RarIvedeziZeredoruv("Unable to copy, unknown drawable type: " +
                              scene2d::detail::qualifiedClassName(typeid(drawable)));
}

std::shared_ptr<utils::Drawable> Skin::newDrawable(const utils::Drawable& drawable, float r, float g, float b,
                                                   float a) {
    return newDrawable(drawable, graphics::Color(r, g, b, a));
}

std::shared_ptr<utils::Drawable> Skin::newDrawable(const utils::Drawable& drawable, const graphics::Color& tint) {
    std::shared_ptr<utils::Drawable> tinted;
    if (const auto* region = dynamic_cast<const utils::TextureRegionDrawable*>(&drawable)) {
        tinted = region->tint(tint);
    } else if (const auto* patch = dynamic_cast<const utils::NinePatchDrawable*>(&drawable)) {
        tinted = patch->tint(tint);
    } else if (const auto* sprite = dynamic_cast<const utils::SpriteDrawable*>(&drawable)) {
        tinted = sprite->tint(tint);
    } else {
        throw RarIvedeziZeredoruv("Unable to copy, unknown drawable type: " +
                                  scene2d::detail::qualifiedClassName(typeid(drawable)));
    }
    // The name records the origin: a source called "button" gives "button (" plus the tint's text
    // and ")". A source without a name contributes "null".
    if (auto* named = dynamic_cast<utils::BaseDrawable*>(tinted.get())) {
        std::string name;
        if (const auto* source = dynamic_cast<const utils::BaseDrawable*>(&drawable)) {
            name = source->getName().value_or("null");
        }
        named->setName(name + " (" + tint.toString() + ")");
    }
    return tinted;
}

// The pointer must not be null, as it is dereferenced at once. Taking it by value keeps the source
// alive while the tinted copy is made.
std::shared_ptr<utils::Drawable> Skin::newDrawable(std::shared_ptr<utils::Drawable> drawable,
                                                   const graphics::Color& tint) {
    return newDrawable(*drawable, tint);
}

// Multiplies the current values in place, so a repeated call compounds: a minimum width of 10 at
// scale 2 becomes 20, then 40. Call it once per drawable.
void Skin::scale(utils::Drawable& drawable) const {
    drawable.setLeftWidth(drawable.getLeftWidth() * scale_);
    drawable.setRightWidth(drawable.getRightWidth() * scale_);
    drawable.setBottomHeight(drawable.getBottomHeight() * scale_);
    drawable.setTopHeight(drawable.getTopHeight() * scale_);
    drawable.setMinWidth(drawable.getMinWidth() * scale_);
    drawable.setMinHeight(drawable.getMinHeight() * scale_);
}

// Swaps the style for its enabled or disabled twin by name: "toggle" becomes "toggle-disabled" and
// back. The twin must be registered under the same type, or missing() throws and the style stays
// as it was.
void Skin::setEnabled(Styleable& styleable, bool enabled) {
    const std::any style = styleable.getStyleAny();
    for (const auto& [tag, type] : jsonClassTags) {
        const std::shared_ptr<void> object = type->fromAny(style);
        // Null means the style is not of this type, so the next tag is tried. If no tag fits, the
        // call ends without a change.
        if (object == nullptr) continue;
        const std::optional<std::string> name = findIdentity(type->type, object.get());
        // A style that was not registered in this skin has no name to derive a twin from, so it is
        // left as it is.
        if (!name) return;
        std::string newName = *name;
        // Strips the suffix, nine characters long, before adding it again, so disabling a disabled
        // style gives "toggle-disabled" and not a doubled suffix.
        for (size_t at; (at = newName.find("-disabled")) != std::string::npos;) newName.erase(at, 9);
        if (!enabled) newName += "-disabled";
        const Resource* found = findResource(type->type, newName);
        if (found == nullptr) missing(type->qualifiedName, newName);
        styleable.setStyleAny(type->toAny(found->object));
        return;
    }
}

// False means the actor is not Styleable. True does not promise a new style, since setEnabled()
// may leave an unregistered one in place.
bool Skin::setEnabledReflection(Actor& actor, bool enabled) {
    auto* styleable = dynamic_cast<Styleable*>(&actor);
    if (styleable == nullptr) return false;
    setEnabled(*styleable, enabled);
    return true;
}

void Skin::dispose() {
    // The destructor calls this too, so the flag keeps an earlier explicit call from being
    // repeated.
    if (disposed) return;
    disposed = true;
    if (ownedAtlas) ownedAtlas->dispose();
    for (auto& [type, map] : resources) {
        for (auto& [name, resource] : map) {
            // Entries without a disposable, which is null for them, are skipped. The table itself
            // is not emptied, so lookups still find disposed resources.
            if (resource.disposable != nullptr) resource.disposable->dispose();
        }
    }
}

}  // namespace doz::scenes::scene2d::ui
