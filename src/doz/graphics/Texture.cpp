/*
 * Builds GL textures from files, pixmaps or ready texture data and keeps the managed ones in a
 * list per application, so that they can be uploaded again. The public constructors that take a
 * source turn it into a TextureData, generate a GL handle and pass both to load(), which prepares,
 * binds and uploads. Registration follows a successful load and ends with dispose() or the
 * destructor. reload() sends the same data to a new handle.
 */
#include "doz/graphics/Texture.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "doz/Doz.h"
#include "doz/Files.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/ManagedResources.h"
#include "doz/graphics/PixmapIO.h"
#include "doz/graphics/g2d/ImageDecoder.h"
#include "doz/graphics/glutils/ETC1TextureData.h"
#include "doz/graphics/glutils/FileTextureData.h"
#include "doz/graphics/glutils/KTXTextureData.h"
#include "doz/graphics/glutils/PixmapTextureData.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics {

namespace {

// The managed textures of each application, in creation order.
ManagedResources<Texture>& managedTextures() {
    static auto* textures = new ManagedResources<Texture>;  // never destroyed (see ManagedResources.h)
    return *textures;
}

/// A handle on a pixmap the caller keeps: shares no ownership.
std::shared_ptr<Pixmap> borrowed(Pixmap& pixmap) { return std::shared_ptr<Pixmap>(std::shared_ptr<Pixmap>(), &pixmap); }

bool endsWith(std::string_view text, std::string_view suffix) {
    // The size test comes first because the subtraction would wrap for a text shorter than the
    // suffix. The comparison is case-sensitive, so ".CIM" does not match ".cim".
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

/// The file's data for a texture made here, on the render thread: GL is asked for its largest
/// texture side first, so the picture is refused before decoding when GL could not take it.
std::shared_ptr<TextureData> fileData(const files::FileHandle& file, std::optional<Pixmap::Format> format,
                                      bool useMipMaps) {
    GLTexture::getMaxTextureSize();
    return TextureData::Factory::loadFromFile(file, format, useMipMaps);
}

}  // namespace

std::shared_ptr<TextureData> TextureData::Factory::loadFromFile(const files::FileHandle& file,
                                                                std::optional<Pixmap::Format> format,
                                                                bool useMipMaps) {
    // The name's ending alone picks the loader; whatever matches no known ending is decoded as an
    // ordinary picture. CIM files and pictures are decoded right here, so their errors surface
    // from this call.
    const std::string name = file.name();
    if (endsWith(name, ".cim")) {
        std::shared_ptr<Pixmap> pixmap = PixmapIO::readCIM(file);
        return std::make_shared<glutils::FileTextureData>(file, std::move(pixmap), format, useMipMaps);
    }
    // The requested pixel format is not passed on for ETC1 and KTX files; it matters only to the
    // two FileTextureData cases.
    if (endsWith(name, ".etc1")) return std::make_shared<glutils::ETC1TextureData>(file, useMipMaps);
    // ".zktx" needs its own test: its last four characters are "zktx", which is not ".ktx".
    if (endsWith(name, ".ktx") || endsWith(name, ".zktx")) {
        return std::make_shared<glutils::KTXTextureData>(file, useMipMaps);
    }
    return std::make_shared<glutils::FileTextureData>(file, std::make_shared<Pixmap>(file, GLTexture::imageLimits()),
                                                      format, useMipMaps);
}

std::shared_ptr<TextureData> TextureData::Factory::loadFromFile(const files::FileHandle& file, bool useMipMaps) {
    return loadFromFile(file, std::nullopt, useMipMaps);
}

// No data and handle 0: the size reads as 0, the texture counts as unmanaged and dispose() returns
// at once.
Texture::Texture() : GLTexture(0, 0) {}

// Doz::files must already be set when this runs.
Texture::Texture(const std::string& internalPath) : Texture(Doz::files->internal(internalPath)) {}

Texture::Texture(const files::FileHandle& file) : Texture(file, std::nullopt, false) {}

Texture::Texture(const files::FileHandle& file, bool useMipMaps) : Texture(file, std::nullopt, useMipMaps) {}

// The file data is made before a GL handle is generated, so a file that cannot be loaded leaves no
// handle behind.
Texture::Texture(const files::FileHandle& file, std::optional<Pixmap::Format> format, bool useMipMaps)
    : Texture(fileData(file, format, useMipMaps)) {}

Texture::Texture(Pixmap& pixmap) : Texture(pixmap, std::nullopt, false) {}

Texture::Texture(Pixmap& pixmap, bool useMipMaps) : Texture(pixmap, std::nullopt, useMipMaps) {}

// The texture data gets a pointer that does not keep the pixmap alive, so the caller must keep it
// for as long as that data may be used, including a later reload.
Texture::Texture(Pixmap& pixmap, std::optional<Pixmap::Format> format, bool useMipMaps)
    : Texture(std::make_shared<glutils::PixmapTextureData>(borrowed(pixmap), format, useMipMaps, false)) {}

Texture::Texture(int32_t width, int32_t height, Pixmap::Format format)
    : Texture(std::make_shared<glutils::PixmapTextureData>(std::make_shared<Pixmap>(width, height, format),
                                                           std::nullopt, false, true)) {}

// Calls GL at once, so it needs Doz::gl and a current context.
Texture::Texture(std::shared_ptr<TextureData> data)
    : Texture(GL20::GL_TEXTURE_2D, Doz::gl->glGenTexture(), std::move(data)) {}

Texture::Texture(int32_t glTarget, int32_t glHandle, std::shared_ptr<TextureData> data)
    : GLTexture(glTarget, glHandle) {
    load(std::move(data));
    // Registered last, so a load that throws leaves no pointer to a half-built texture in the
    // list. The member is named through this-> because the parameter of the same name has been
    // moved from.
    if (this->data->isManaged()) managedTextures().add(Doz::app, this);
}

// The list holds plain pointers, so a texture has to leave it before its memory goes away.
Texture::~Texture() { unregister(); }

void Texture::load(std::shared_ptr<TextureData> newData) {
    if (!newData) utils::throwNullPointerException("data");
    // Registration is decided once, in the constructor, so a change of status here would make the
    // list wrong. The first load has no old data and skips the check.
    if (data && newData->isManaged() != data->isManaged()) {
        utils::throwRarIvedeziZeredoruv("New data must have the same managed status as the old data");
    }
    data = std::move(newData);
    if (!data->isPrepared()) data->prepare();
    // GL uploads and parameters act on the bound texture, so binding has to precede all of the
    // following calls.
    bind();
    uploadImageData(GL20::GL_TEXTURE_2D, data.get());
    // A new GL texture object starts with GL's own defaults, so the filter, wrap and anisotropy
    // values held here are sent after the upload. This is how they survive a reload.
    unsafeSetFilter(minFilter, magFilter, true);
    unsafeSetWrap(uWrap, vWrap, true);
    unsafeSetAnisotropicFilter(anisotropicFilterLevel, true);
    Doz::gl->glBindTexture(glTarget, 0);
}

void Texture::reload() {
    if (!isManaged()) utils::throwRarIvedeziZeredoruv("Tried to reload unmanaged Texture");
    // The old handle is overwritten, not deleted, so this belongs after the loss of the context
    // that owned it.
    glHandle = Doz::gl->glGenTexture();
    // Passes a second reference to the same data, which keeps it alive while load() replaces the
    // member with it.
    load(data);
}

void Texture::draw(Pixmap& pixmap, int32_t x, int32_t y) {
    // A reload uploads the texture's data again, which would drop anything drawn here, so managed
    // textures are refused.
    if (isManaged()) utils::throwRarIvedeziZeredoruv("can't draw to a managed texture");
    bind();
    // Replaces pixels in mipmap level 0 only, and the texture stays bound afterwards. Format and
    // type come from the pixmap, since they describe the memory being read.
    Doz::gl->glTexSubImage2D(glTarget, 0, x, y, pixmap.getWidth(), pixmap.getHeight(), pixmap.getGLFormat(),
                             pixmap.getGLType(), &pixmap.getPixels());
}

// The size comes from the data, not from GL, and is 0 while there is none.
int32_t Texture::getWidth() const { return data ? data->getWidth() : 0; }

int32_t Texture::getHeight() const { return data ? data->getHeight() : 0; }

bool Texture::isManaged() const { return data && data->isManaged(); }

void Texture::dispose() {
    // Handle 0 means there is no GL texture to delete, as after the default constructor.
    if (glHandle == 0) return;
    deleteTexture();
    unregister();
}

void Texture::unregister() { managedTextures().remove(this); }

std::string Texture::toString() const {
    // The cast gives null for other kinds of data and also for no data at all; both fall through
    // to the object's address.
    if (auto* file = dynamic_cast<glutils::FileTextureData*>(data.get())) return file->toString();
    std::array<char, 32> address{};
    std::snprintf(address.data(), address.size(), "%p", static_cast<const void*>(this));
    return std::string("Texture@") + address.data();
}

void Texture::clearAllTextures(Application* app) { managedTextures().clear(app); }

void Texture::invalidateAllTextures(Application* app) { managedTextures().reloadAll(app, assetManager, managerReload); }

std::string Texture::getManagedStatus() { return managedTextures().status("Managed textures/app: "); }

// Counts only the textures registered for the current Doz::app.
int32_t Texture::getNumManagedTextures() { return managedTextures().count(Doz::app); }

void Texture::resetForTests() {
    managedTextures().resetForTests();
    // These are static, so values set by one test would otherwise carry over into the next.
    assetManager = nullptr;
    managerReload = nullptr;
}

}  // namespace doz::graphics
