#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "brisora/global/ThemeInfo.h"
#include "doz/utils/Disposable.h"

namespace doz::graphics {
class Texture;
}

namespace brisora::global {

/// One interface theme: its record and its images, each loaded on first use from the theme's
/// folder (untracked, linear filter) and owned by the theme until dispose(). A missing or
/// unreadable image gives none and is tried again at the next call; an image whose file lies
/// outside the themes folder (through a link) is refused with an error line. Render thread only.
class Theme : public doz::utils::Disposable {
public:
    using TexturePtr = std::shared_ptr<doz::graphics::Texture>;

    explicit Theme(ThemeInfo info);

    const std::string& getNameKey() const { return info.nkey; }
    const std::string& getName() const { return info.name; }
    const std::string& getPath() const { return info.path; }
    const std::string& getItem() const { return info.item; }
    int32_t getSortOrder() const { return info.sort; }
    bool isDefault() const { return info.isDefault; }
    const ThemeInfo& getInfo() const { return info; }

    /// "preview.jpeg", else "preview.png".
    TexturePtr getPreview();
    TexturePtr getLogo();
    TexturePtr getDiceHolder();
    /// The picture of the facade's orientation ("background_port.png" or "background_land.png"),
    /// else "background.png".
    TexturePtr getBackground();

    /// Disposes and forgets every loaded image.
    void dispose() override;
    /// "Theme[name=" + name + ",path=" + path + "]".
    std::string toString() const;

private:
    TexturePtr loadImage(const std::string& fileName);
    TexturePtr cached(TexturePtr& slot, const char* fileName);

    ThemeInfo info;
    TexturePtr logo;
    TexturePtr holder;
    TexturePtr preview;
    TexturePtr backgroundPort;
    TexturePtr backgroundLand;
    TexturePtr backgroundDefault;
};

}  // namespace brisora::global
