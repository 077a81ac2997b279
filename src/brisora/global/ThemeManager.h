#pragma once

#include <memory>
#include <string>
#include <vector>

#include "brisora/global/ThemeInfo.h"

namespace doz::files {
class FileHandle;
}
namespace doz::graphics {
class Texture;
}

namespace brisora::global {

class Theme;

/// The interface themes listed in the packaged file "themes/themes.json": keeps the valid ones
/// sorted, chooses the current one and hands it to the facade (Zindo::changeTheme), and gives
/// the current theme's logo and dice holder with the packaged fallbacks. Process-wide
/// (getInstance()); render thread only.
///
/// The themes file is outside input for this class: it is read leniently, a record it cannot
/// read ends the list there, a theme whose folder would leave the themes folder is left out, a
/// theme whose preview or background cannot be loaded is left out, and a stored theme name that
/// matches no theme gives the first theme by sort order (no stored name: the default theme). Only
/// a file without any valid theme stops the start ("No themes").
class ThemeManager {
public:
    using TexturePtr = std::shared_ptr<doz::graphics::Texture>;

    /// How the current theme was chosen.
    class ThemeUpdateInfo {
    public:
        std::shared_ptr<Theme> forced;
        std::shared_ptr<Theme> migrated;
    };

    static constexpr const char* THEMES_FILE = "themes/themes.json";

    /// Made empty on first use.
    static ThemeManager& getInstance();
    /// Forgets the instance (its themes are not disposed: unload() first).
    static void dispose();
    /// unload() then dispose(); at shut-down.
    static void unInitialize();

    ThemeManager(const ThemeManager&) = delete;
    ThemeManager& operator=(const ThemeManager&) = delete;
    ~ThemeManager();

    /// Reads the themes file, sorts the themes by their sort order (file order among equals) and
    /// applies the current theme; IllegalStateException "No themes" when none is valid.
    void load();
    /// Disposes and forgets every theme and the fallback images.
    void unload();

    /// The current theme's logo, else "images/logo.png" (loaded once).
    TexturePtr getLogo();
    /// The current theme's dice holder, else "images/dice_holder.png" (loaded once).
    TexturePtr getDiceHolder();
    /// The theme to make current, with a fresh update record.
    std::shared_ptr<Theme> getCurrentTheme();
    std::shared_ptr<Theme> getCurrentTheme(ThemeUpdateInfo& updateInfo);
    const std::vector<std::shared_ptr<Theme>>& getThemes() const { return themes; }
    /// The default theme, else the first one; none without themes.
    std::shared_ptr<Theme> fallbackTheme() const;
    /// The first theme of exactly that name; else the error "Theme '" + name + "' not found!" and
    /// the first theme of the sorted list. No name, or no themes: the error "No themes!" and none.
    std::shared_ptr<Theme> getTheme(const std::string& name);

    /// The records of a themes file, each with its folder completed and checked; see the class
    /// comment for what is left out.
    static std::vector<ThemeInfo> getThemeInfos(const doz::files::FileHandle& file, bool internal);

private:
    ThemeManager() = default;
    std::vector<std::shared_ptr<Theme>> getThemes(const doz::files::FileHandle& file, bool internal);

    std::vector<std::shared_ptr<Theme>> themes;
    TexturePtr defaultLogo;
    TexturePtr defaultDiceHolder;
};

}  // namespace brisora::global
