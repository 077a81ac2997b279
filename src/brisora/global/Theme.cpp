/*
 * Loads a theme's pictures on demand and keeps them in one slot per picture. The getters go
 * through loadImage, which turns a missing, refused or broken file into null, so callers deal with
 * null and not with exceptions. A filled slot is returned without touching the disk until
 * dispose() empties it.
 */
#include "brisora/global/Theme.h"

#include <exception>
#include <utility>

#include "brisora/global/Assets.h"
#include "brisora/global/ThemeFiles.h"
#include "brisora/global/Zindo.h"
#include "doz/Doz.h"
#include "doz/Files.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/Texture.h"
#include "nubo/core/logger/Log.h"

namespace brisora::global {

using nubo::core::logger::Log;

Theme::Theme(ThemeInfo info) : info(std::move(info)) {}

Theme::TexturePtr Theme::loadImage(const std::string& fileName) {
    if (doz::Doz::files == nullptr) return nullptr;
    try {
        const std::string path = info.path + "/" + fileName;
        const doz::files::FileHandle file =
            info.internal ? doz::Doz::files->internal(path) : doz::Doz::files->external(path);
        // Tested before the folder check so that a picture the theme simply lacks gives null
        // without an error line.
        if (!file.exists()) return nullptr;
        if (!themefiles::liesInside(file, info.folder, info.internal)) {
            Log::e("Theme image outside the themes folder: " + path);
            return nullptr;
        }
        return Assets::loadTexture(&file, doz::graphics::TextureFilter::Linear, true);
    } catch (const std::exception& failure) {
        // A broken picture costs this image only, never the game.
        Log::e("Theme image could not be loaded: " + info.path + "/" + fileName + ". " + failure.what());
        return nullptr;
    }
}

// Null is not remembered: a theme without "logo.png" looks for the file again at the next getLogo.
Theme::TexturePtr Theme::cached(TexturePtr& slot, const char* fileName) {
    if (slot == nullptr) slot = loadImage(fileName);
    return slot;
}

Theme::TexturePtr Theme::getPreview() {
    if (preview == nullptr) preview = loadImage("preview.jpeg");
    if (preview == nullptr) preview = loadImage("preview.png");
    return preview;
}

Theme::TexturePtr Theme::getLogo() { return cached(logo, "logo.png"); }

Theme::TexturePtr Theme::getDiceHolder() { return cached(holder, "dice_holder.png"); }

// The orientation is read at the call, so the choice follows a turn of the screen. In portrait
// with only "background.png" present, the portrait file is looked for again on each call, then the
// default comes from its slot.
Theme::TexturePtr Theme::getBackground() {
    const TexturePtr background = Zindo::getOrientation() == doz::Input::Orientation::Portrait
                                      ? cached(backgroundPort, "background_port.png")
                                      : cached(backgroundLand, "background_land.png");
    if (background != nullptr) return background;
    return cached(backgroundDefault, "background.png");
}

// The textures are disposed even while callers still share the pointers, so a picture fetched
// earlier must not be drawn afterwards. A later getter call loads the file anew.
void Theme::dispose() {
    for (TexturePtr* texture : {&logo, &holder, &preview, &backgroundPort, &backgroundLand, &backgroundDefault}) {
        if (*texture != nullptr) {
            (*texture)->dispose();
            texture->reset();
        }
    }
}

std::string Theme::toString() const { return "Theme[name=" + info.name + ",path=" + info.path + "]"; }

}  // namespace brisora::global
