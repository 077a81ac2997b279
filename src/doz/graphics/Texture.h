#pragma once

// The two-dimensional GL texture: a GLTexture at GL_TEXTURE_2D whose pixels come from a
// TextureData. Textures whose source is managed (files) are listed per application and can be
// recreated after a GL context loss. Render thread only.
//
// A texture made from a pixmap borrows it: the pixmap must stay alive while the texture's source
// may be consumed again (an unmanaged texture is never reloaded, so in practice only during the
// constructor and load()).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "doz/graphics/GLTexture.h"
#include "doz/graphics/Pixmap.h"
#include "doz/graphics/TextureData.h"

namespace doz {
class Application;
}

namespace doz::files {
class FileHandle;
}

namespace doz::assets {
class AssetManager;
}

namespace doz::graphics {

template <typename R>
class ManagedResources;

class Texture : public GLTexture {
public:
    using TextureFilter = graphics::TextureFilter;
    using TextureWrap = graphics::TextureWrap;

    /// A bare texture: target 0, no GL name, no source.
    Texture();
    /// A file of the application package (Doz::files->internal).
    explicit Texture(const std::string& internalPath);
    explicit Texture(const files::FileHandle& file);
    Texture(const files::FileHandle& file, bool useMipMaps);
    Texture(const files::FileHandle& file, std::optional<Pixmap::Format> format, bool useMipMaps);
    explicit Texture(Pixmap& pixmap);
    Texture(Pixmap& pixmap, bool useMipMaps);
    Texture(Pixmap& pixmap, std::optional<Pixmap::Format> format, bool useMipMaps);
    /// A blank image of that size, disposed after its upload.
    Texture(int32_t width, int32_t height, Pixmap::Format format);
    /// A new GL name at GL_TEXTURE_2D.
    explicit Texture(std::shared_ptr<TextureData> data);
    /// Uploads the data and, when it is managed, lists the texture under Doz::app. A failure
    /// deletes the GL name again.
    Texture(int32_t glTarget, int32_t glHandle, std::shared_ptr<TextureData> data);
    ~Texture() override;

    /// Replaces the source and uploads it, then sends the stored sampling state again; the
    /// texture is left unbound. A source whose managed status differs from the old one's fails
    /// with "New data must have the same managed status as the old data", changing nothing.
    void load(std::shared_ptr<TextureData> data);
    /// Takes a new GL name (the old one is not deleted: its context is gone) and uploads the source
    /// again; fails with "Tried to reload unmanaged Texture" for an unmanaged source.
    void reload() override;
    /// Copies the pixmap into the texture at (x, y); fails with "can't draw to a managed texture".
    /// The texture stays bound.
    void draw(Pixmap& pixmap, int32_t x, int32_t y);

    int32_t getWidth() const override;
    int32_t getHeight() const override;
    int32_t getDepth() const override { return 0; }
    bool isManaged() const override;
    const std::shared_ptr<TextureData>& getTextureData() const { return data; }
    /// Deletes the GL name and leaves the managed list; a second call does nothing.
    void dispose() override;
    /// The file's path for a file source, else a description of the texture.
    std::string toString() const;

    /// Forgets the application's list (the textures are untouched).
    static void clearAllTextures(Application* app);
    /// Reloads every managed texture of the application, in order: through the asset manager set
    /// with setAssetManager for the textures it knows by name (loaded again in place, with their
    /// reference counts kept), directly for the others.
    static void invalidateAllTextures(Application* app);
    /// The manager that reloads its textures after a context loss (borrowed; null: none). Defined
    /// by the assets library, which callers of it link.
    static void setAssetManager(assets::AssetManager* manager);
    /// "Managed textures/app: { " + each application's count and a blank + "}".
    static std::string getManagedStatus();
    /// The number of textures listed under Doz::app (0 when it has none).
    static int32_t getNumManagedTextures();
    /// Forgets every list and the asset manager, so a test starts clean.
    static void resetForTests();

private:
    void unregister();
    /// Reloads the listed textures through the manager (the assets library).
    static void reloadThroughManager(assets::AssetManager& manager, const std::vector<Texture*>& textures);

    inline static assets::AssetManager* assetManager = nullptr;
    inline static void (*managerReload)(assets::AssetManager&, const std::vector<Texture*>&) = nullptr;

    std::shared_ptr<TextureData> data;
    friend class ManagedResources<Texture>;
    Application* managedBy = nullptr;  // the application whose list holds this texture
};

}  // namespace doz::graphics
