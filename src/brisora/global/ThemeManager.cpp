/*
 * Builds the list of usable themes, picks the current one and hands it to `Zindo`, and supplies
 * the logo and dice holder with packaged pictures as a fallback. load() empties the old list,
 * fills and sorts the new one, then chooses through getCurrentTheme. Lookups by name and the
 * fallback run over that sorted list, so "first" means lowest sort order. The single instance is
 * made on first use and lives until dispose().
 */
#include "brisora/global/ThemeManager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Theme.h"
#include "brisora/global/Zindo.h"
#include "doz/Doz.h"
#include "doz/Files.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/Texture.h"
#include "doz/utils/detail/Throw.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/logger/Log.h"

namespace brisora::global {

using gamesettings::Settings;
using nubo::core::logger::Log;

namespace thememanagerdetail {
std::unique_ptr<ThemeManager>& instance() {
    static std::unique_ptr<ThemeManager> theInstance;
    return theInstance;
}

}  // namespace thememanagerdetail

ThemeManager& ThemeManager::getInstance() {
    auto& theInstance = thememanagerdetail::instance();
    if (theInstance == nullptr) theInstance.reset(new ThemeManager());
    return *theInstance;
}

// Drops the instance without disposing its textures explicitly; unInitialize unloads first. A
// later getInstance starts with a new manager.
void ThemeManager::dispose() { thememanagerdetail::instance().reset(); }

void ThemeManager::unInitialize() {
    // Asks the holder directly, as getInstance would create a manager just to unload it.
    if (thememanagerdetail::instance() != nullptr) thememanagerdetail::instance()->unload();
    dispose();
}

ThemeManager::~ThemeManager() = default;

std::vector<std::shared_ptr<Theme>> ThemeManager::getThemes(const doz::files::FileHandle& file, bool internal) {
    std::vector<std::shared_ptr<Theme>> built;
    for (ThemeInfo& info : getThemeInfos(file, internal)) {
        auto theme = std::make_shared<Theme>(std::move(info));
        // The check loads the picture, which then stays in the theme's slot. That is why a
        // rejected theme is disposed before it is skipped, here and below.
        if (theme->getPreview() == nullptr) {
            Log::w("No preview: " + theme->getName());
            theme->dispose();
            continue;
        }
        // Tests the present orientation only: in portrait, a theme with neither
        // "background_port.png" nor "background.png" is left out even if it has a landscape
        // picture.
        if (theme->getBackground() == nullptr) {
            Log::w("No background: " + theme->getName());
            theme->dispose();
            continue;
        }
        built.push_back(std::move(theme));
    }
    return built;
}

void ThemeManager::load() {
    // Makes a repeated load replace the themes rather than add them twice.
    unload();
    Log::i("Loading");
    if (doz::Doz::files != nullptr) {
        for (auto& theme : getThemes(doz::Doz::files->internal(THEMES_FILE), true)) themes.push_back(std::move(theme));
    }
    // Stable, so themes of equal sort order keep the order of the themes file: orders 2, 1, 1 for
    // A, B, C give B, C, A.
    std::stable_sort(themes.begin(), themes.end(), [](const std::shared_ptr<Theme>& a, const std::shared_ptr<Theme>& b) {
        return a->getSortOrder() < b->getSortOrder();
    });
    if (themes.empty()) {
        Log::e("No themes!");
        doz::utils::throwIllegalStateException("No themes");
    }
    ThemeUpdateInfo updateInfo;
    std::shared_ptr<Theme> theme = getCurrentTheme(updateInfo);
    // No stored name: the default theme rather than none.
    if (theme == nullptr) theme = fallbackTheme();
    if (updateInfo.migrated != nullptr) {
        // Recording the running version also keeps a forced theme from being applied again in
        // getCurrentTheme once that version has reached the forced minimum. Without a platform
        // helper the stored version stays as it was.
        if (const auto helper = nubo::core::PlatformHelper::installed()) Settings::themeChangedVersion = helper->getVersion();
        Zindo::changeTheme(theme, true);
    } else {
        Zindo::changeTheme(theme, false);
    }
}

void ThemeManager::unload() {
    Log::i("Unloading");
    // `Zindo` is not told here that the theme it holds has lost its textures; load() hands it a
    // new one at its end.
    for (const auto& theme : themes) theme->dispose();
    themes.clear();
    for (TexturePtr* texture : {&defaultLogo, &defaultDiceHolder}) {
        if (*texture != nullptr) {
            (*texture)->dispose();
            texture->reset();
        }
    }
}

// The current theme's own logo goes first. The packaged one is loaded only when first needed and
// is then kept until unload().
ThemeManager::TexturePtr ThemeManager::getLogo() {
    const std::shared_ptr<Theme> theme = Zindo::getTheme();
    if (TexturePtr logo = theme != nullptr ? theme->getLogo() : nullptr) return logo;
    if (defaultLogo == nullptr) {
        defaultLogo = Assets::loadTexture("images/logo.png", doz::graphics::TextureFilter::Linear, true);
    }
    return defaultLogo;
}

ThemeManager::TexturePtr ThemeManager::getDiceHolder() {
    const std::shared_ptr<Theme> theme = Zindo::getTheme();
    if (TexturePtr holder = theme != nullptr ? theme->getDiceHolder() : nullptr) return holder;
    if (defaultDiceHolder == nullptr) {
        defaultDiceHolder = Assets::loadTexture("images/dice_holder.png", doz::graphics::TextureFilter::Linear, true);
    }
    return defaultDiceHolder;
}

// For callers that want the theme but not the reason it was chosen.
std::shared_ptr<Theme> ThemeManager::getCurrentTheme() {
    ThemeUpdateInfo updateInfo;
    return getCurrentTheme(updateInfo);
}

// Precedence is forced theme, then the name carried over by a data migration, then the stored
// name. `updateInfo` gets the migrated theme even when a forced one is returned, and load() acts
// on that.
std::shared_ptr<Theme> ThemeManager::getCurrentTheme(ThemeUpdateInfo& updateInfo) {
    std::shared_ptr<Theme> candidate;
    // If the stored name is not in the list, no candidate is set and the choice ends in getTheme
    // below.
    if (Settings::dataJustMigrated && !Settings::theme.empty() && Settings::theme != "Blue") {
        for (const auto& theme : themes) {
            if (theme->getName() == Settings::theme) {
                candidate = theme;
                updateInfo.migrated = theme;
                break;
            }
        }
    }
    if constexpr (Settings::FORCED_THEME_NAME.has_value() && Settings::FORCED_THEME_MIN_VER.has_value()) {
        const auto helper = nubo::core::PlatformHelper::installed();
        // Applies when the running version is at least the minimum and the last recorded theme
        // change is absent or older than the minimum. With minimum 2.0 and running 2.1, a recorded
        // 1.9 forces the theme and a recorded 2.0 does not.
        if (helper != nullptr && helper->getVersion().compareTo(*Settings::FORCED_THEME_MIN_VER) >= 0 &&
            (!Settings::themeChangedVersion || Settings::FORCED_THEME_MIN_VER->compareTo(*Settings::themeChangedVersion) > 0)) {
            for (const auto& theme : themes) {
                if (theme->getName() == *Settings::FORCED_THEME_NAME) {
                    updateInfo.forced = theme;
                    return theme;
                }
            }
        }
    }
    if (candidate != nullptr) return candidate;
    return getTheme(Settings::theme);
}

// An empty name gives null, which load() replaces with fallbackTheme; an unknown name gives the
// first theme in sort order, whether or not it is the default.
std::shared_ptr<Theme> ThemeManager::getTheme(const std::string& name) {
    if (name.empty() || themes.empty()) {
        Log::e("No themes!");
        return nullptr;
    }
    for (const auto& theme : themes) {
        if (theme->getName() == name) return theme;
    }
    Log::e("Theme '" + name + "' not found!");
    return themes.front();
}

// With several themes marked default, the one sorted first is taken; with none marked, the first
// of the list. Null comes only from an empty list, which load() has already refused by throwing.
std::shared_ptr<Theme> ThemeManager::fallbackTheme() const {
    if (themes.empty()) return nullptr;
    for (const auto& theme : themes) {
        if (theme->isDefault()) return theme;
    }
    return themes.front();
}

}  // namespace brisora::global
