#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "doz/utils/Disposable.h"
#include "doz/utils/detail/Throw.h"

namespace doz::files {
class FileHandle;
}

namespace doz::graphics {
class Color;
class Texture;
}  // namespace doz::graphics

namespace doz::graphics::g2d {
class BitmapFont;
class NinePatch;
class Sprite;
class TextureAtlas;
class TextureRegion;
}  // namespace doz::graphics::g2d

namespace doz::scenes::scene2d {
class Actor;
}

namespace doz::scenes::scene2d::utils {
class Drawable;
class TiledDrawable;
}  // namespace doz::scenes::scene2d::utils

namespace doz::scenes::scene2d::ui {

class Styleable;

namespace detail {
class SkinType;
}  // namespace detail

class SkinJsonLoader;

/// A registry of named user-interface resources (fonts, colours, regions, nine-patches,
/// sprites, drawables and widget styles) grouped by type, filled from a texture atlas, by add()
/// and from a skin file (load()). Drawables are made from atlas regions on first request: a
/// region with split data becomes a nine-patch drawable, a rotated or whitespace-stripped one a
/// sprite drawable, any other a region drawable, each kept under its name.
///
/// Ownership: resources are shared; dispose() releases the disposable ones (fonts, textures).
/// The skin owns its atlas, whether it loaded it (beside its skin file) or was given it, and
/// disposes it with itself. Only an atlas another owner keeps (the asset manager's, which other
/// assets may share) is borrowed, by reference: it must outlive the skin and is left to its
/// owner. Render thread only.
class Skin : public doz::utils::Disposable {
public:
    /// One registered resource: the object as the type it is registered under, and what
    /// dispose() releases of it.
    struct Resource {
        std::shared_ptr<void> object;
        doz::utils::Disposable* disposable = nullptr;
    };
    using ResourceMap = std::map<std::string, Resource>;
    /// The section names a skin file may use, each naming a registered type.
    using JsonClassTags = std::map<std::string, const detail::SkinType*>;

    Skin();
    /// Takes the atlas (dispose() disposes it) and adds its regions.
    explicit Skin(std::unique_ptr<graphics::g2d::TextureAtlas> atlas);
    /// Adds the regions of an atlas that another owner keeps and disposes (the asset manager's).
    explicit Skin(graphics::g2d::TextureAtlas& borrowedAtlas);
    explicit Skin(graphics::g2d::TextureAtlas&& borrowedAtlas) = delete;
    /// Loads the atlas beside the skin file (same name, ".atlas"), when there is one, then the file.
    explicit Skin(const files::FileHandle& skinFile);
    /// Takes the atlas, adds its regions, then loads the file.
    Skin(const files::FileHandle& skinFile, std::unique_ptr<graphics::g2d::TextureAtlas> atlas);
    ~Skin() override;
    Skin(const Skin&) = delete;
    Skin& operator=(const Skin&) = delete;

    /// Reads the skin file with getJsonLoader(skinFile) and registers what it defines, in file
    /// order. Failures are SerializationException "Error reading file: " + the file, with the
    /// cause; resources registered before the failing entry stay.
    void load(const files::FileHandle& skinFile);
    /// The loader load() reads a skin file with, prepared for skin files: one class tag per entry
    /// of getJsonClassTags(), the resource-name and "parent" reading of every type. A subclass may
    /// return one of its own that extends it (the constructors that take a file call this class's
    /// own, as every constructor does; such a subclass calls load() after construction).
    virtual std::unique_ptr<SkinJsonLoader> getJsonLoader(const files::FileHandle& skinFile);
    /// Every region under its name (plus "_" and the index when it has one), as a TextureRegion.
    void addRegions(graphics::g2d::TextureAtlas& atlas);

    /// Registers the resource under T (the pointer's type; name another with add<Base>(...)),
    /// replacing one of that type and name. A null resource is "resource cannot be null.".
    template <typename T>
    void add(const std::string& name, std::shared_ptr<T> resource) {
        if (resource == nullptr) doz::utils::throwIllegalArgumentException("resource cannot be null.");
        doz::utils::Disposable* disposable = nullptr;
        if constexpr (std::is_base_of_v<doz::utils::Disposable, T>) {
            disposable = resource.get();
        } else if constexpr (std::is_polymorphic_v<T>) {
            disposable = dynamic_cast<doz::utils::Disposable*>(resource.get());
        }
        addResource(typeid(T), name, Resource{std::move(resource), disposable});
    }
    void add(const std::string& name, const graphics::Color& color);

    template <typename T>
    void remove(const std::string& name) {
        removeResource(typeid(T), name);
    }

    /// The resource named "default".
    template <typename T>
    std::shared_ptr<T> get() {
        return get<T>("default");
    }
    /// Drawables, regions, nine-patches and sprites come from getDrawable, getRegion, getPatch and
    /// getSprite (which may make them); any other type must be registered, else
    /// RarIvedeziZeredoruv "No <type> registered with name: " + name.
    template <typename T>
    std::shared_ptr<T> get(const std::string& name);
    /// The registered resource or null; never makes one.
    template <typename T>
    std::shared_ptr<T> optional(const std::string& name) const {
        const Resource* found = findResource(typeid(T), name);
        return found ? std::static_pointer_cast<T>(found->object) : nullptr;
    }
    template <typename T>
    bool has(const std::string& name) const {
        return findResource(typeid(T), name) != nullptr;
    }
    /// Every resource registered under T, or none when nothing of T was ever added.
    template <typename T>
    std::optional<std::map<std::string, std::shared_ptr<T>>> getAll() const {
        const ResourceMap* map = resourcesOf(typeid(T));
        if (map == nullptr) return std::nullopt;
        std::map<std::string, std::shared_ptr<T>> all;
        for (const auto& [name, resource] : *map) all.emplace(name, std::static_pointer_cast<T>(resource.object));
        return all;
    }
    /// The name under which this very object is registered for its own class, or none. A null
    /// resource is "style cannot be null.".
    template <typename T>
    std::optional<std::string> find(const std::shared_ptr<T>& resource) const {
        if (resource == nullptr) doz::utils::throwIllegalArgumentException("style cannot be null.");
        if constexpr (std::is_polymorphic_v<T>) {
            return findIdentity(typeid(*resource), dynamic_cast<const void*>(resource.get()));
        } else {
            return findIdentity(typeid(T), resource.get());
        }
    }

    const graphics::Color& getColor(const std::string& name);
    std::shared_ptr<graphics::g2d::BitmapFont> getFont(const std::string& name);
    /// A registered region, else one over a registered texture of that name (kept).
    std::shared_ptr<graphics::g2d::TextureRegion> getRegion(const std::string& name);
    /// The regions name_0, name_1, ... up to the first missing index; none without name_0.
    std::optional<std::vector<std::shared_ptr<graphics::g2d::TextureRegion>>> getRegions(const std::string& name);
    std::shared_ptr<utils::TiledDrawable> getTiledDrawable(const std::string& name);
    std::shared_ptr<graphics::g2d::NinePatch> getPatch(const std::string& name);
    std::shared_ptr<graphics::g2d::Sprite> getSprite(const std::string& name);
    std::shared_ptr<utils::Drawable> getDrawable(const std::string& name);

    /// A copy of the same kind (tiled, region, nine-patch or sprite drawable), not registered.
    std::shared_ptr<utils::Drawable> newDrawable(const std::string& name);
    std::shared_ptr<utils::Drawable> newDrawable(const std::string& name, float r, float g, float b, float a);
    std::shared_ptr<utils::Drawable> newDrawable(const std::string& name, const graphics::Color& tint);
    std::shared_ptr<utils::Drawable> newDrawable(const utils::Drawable& drawable);
    std::shared_ptr<utils::Drawable> newDrawable(const utils::Drawable& drawable, float r, float g, float b, float a);
    /// A tinted copy, named after the source and the colour ("up (ff0000ff)"), not registered.
    std::shared_ptr<utils::Drawable> newDrawable(const utils::Drawable& drawable, const graphics::Color& tint);

    /// Multiplies the drawable's paddings and minimum size by the skin's scale.
    void scale(utils::Drawable& drawable) const;
    /// Applies to resources made afterwards.
    void setScale(float scale) { this->scale_ = scale; }

    /// Switches the widget between its style "x" and "x-disabled" by name; nothing when its style
    /// is not registered here. A missing target style is the error of get().
    void setEnabled(Styleable& styleable, bool enabled);
    /// setEnabled for an actor that is a Styleable; false (nothing done) for any other actor.
    /// Errors of the style switch reach the caller.
    bool setEnabledReflection(Actor& actor, bool enabled);

    graphics::g2d::TextureAtlas* getAtlas() const { return atlas; }
    /// Disposes the skin's own atlas (not a borrowed one), then every disposable resource.
    /// Idempotent.
    void dispose() override;

    /// The skin file's section names; an entry added before load() is honoured (it must name a
    /// registered type).
    JsonClassTags& getJsonClassTags() { return jsonClassTags; }

private:
    friend class SkinJsonLoader;

    void addResource(std::type_index type, const std::string& name, Resource resource);
    void removeResource(std::type_index type, const std::string& name);
    const Resource* findResource(std::type_index type, const std::string& name) const;
    const ResourceMap* resourcesOf(std::type_index type) const;
    std::optional<std::string> findIdentity(std::type_index type, const void* object) const;
    [[noreturn]] static void missing(const std::type_info& type, const std::string& name);
    [[noreturn]] static void missing(const std::string& qualifiedType, const std::string& name);
    std::shared_ptr<utils::Drawable> newDrawable(std::shared_ptr<utils::Drawable> drawable, const graphics::Color& tint);

    std::map<std::type_index, ResourceMap> resources;
    graphics::g2d::TextureAtlas* atlas = nullptr;
    /// Shared with the regions made from it, so that a region outlives the skin safely.
    std::shared_ptr<graphics::g2d::TextureAtlas> ownedAtlas;
    float scale_ = 1;
    JsonClassTags jsonClassTags;
    bool disposed = false;
};

template <typename T>
std::shared_ptr<T> Skin::get(const std::string& name) {
    if constexpr (std::is_same_v<T, utils::Drawable>) {
        return getDrawable(name);
    } else if constexpr (std::is_same_v<T, graphics::g2d::TextureRegion>) {
        return getRegion(name);
    } else if constexpr (std::is_same_v<T, graphics::g2d::NinePatch>) {
        return getPatch(name);
    } else if constexpr (std::is_same_v<T, graphics::g2d::Sprite>) {
        return getSprite(name);
    } else {
        const Resource* found = findResource(typeid(T), name);
        if (found == nullptr) missing(typeid(T), name);
        return std::static_pointer_cast<T>(found->object);
    }
}

}  // namespace doz::scenes::scene2d::ui
