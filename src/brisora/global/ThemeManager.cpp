#include "brisora/global/ThemeManager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Theme.h"
#include "brisora/global/ThemeFiles.h"
#include "brisora/global/Zindo.h"
#include "doz/Doz.h"
#include "doz/Files.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/Texture.h"
#include "doz/utils/detail/Throw.h"
#include "doz/utils/Json.h"
#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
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

/// The folder part of a path ("themes" for "themes/themes.json"; "" for a bare name).
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}
}  // namespace thememanagerdetail

ThemeManager& ThemeManager::getInstance() {
    auto& theInstance = thememanagerdetail::instance();
    if (theInstance == nullptr) theInstance.reset(new ThemeManager());
    return *theInstance;
}

void ThemeManager::dispose() { thememanagerdetail::instance().reset(); }

void ThemeManager::unInitialize() {
    if (thememanagerdetail::instance() != nullptr) thememanagerdetail::instance()->unload();
    dispose();
}

ThemeManager::~ThemeManager() = default;

std::vector<ThemeInfo> ThemeManager::getThemeInfos(const doz::files::FileHandle& file, bool internal) {
    std::vector<ThemeInfo> infos;
    try {
        if (!file.exists()) return infos;
        doz::utils::JsonReader reader;
        const std::unique_ptr<doz::utils::JsonValue> root = reader.parse(file);
        if (root == nullptr || !root->isObject()) doz::utils::throwIllegalArgumentException("Not a JSON object");
        doz::utils::Json json;
        const std::string defaultName = json.readValue<std::string>("default", std::string(), *root);
        std::vector<ThemeInfo> read;
        if (const doz::utils::JsonValue* list = root->get("themes"); list != nullptr && !list->isNull()) {
            if (!list->isArray()) doz::utils::throwIllegalArgumentException("\"themes\" is not a list");
            for (const doz::utils::JsonValue* record = list->child(); record != nullptr; record = record->next()) {
                ThemeInfo info;
                info.read(json, *record);
                read.push_back(std::move(info));
            }
        }
        const std::string folder = thememanagerdetail::folderOf(file.path());
        bool defaultFound = false;
        for (ThemeInfo& info : read) {
            info.folder = folder;
            if (!info.path.empty()) {
                try {
                    info.path = themefiles::themeFolder(folder, info.path);
                } catch (const std::exception& failure) {
                    // A folder outside the themes folder is never opened: the theme is left out.
                    Log::e("Theme '" + info.name + "' left out. " + failure.what());
                    continue;
                }
            }
            if (!defaultFound && info.name == defaultName) {
                info.isDefault = true;
                defaultFound = true;
            }
            info.internal = internal;
            infos.push_back(std::move(info));
        }
        if (!defaultFound) Log::e("Default theme not found: " + defaultName);
    } catch (const std::exception& failure) {
        Log::e(failure.what());
    }
    return infos;
}

std::vector<std::shared_ptr<Theme>> ThemeManager::getThemes(const doz::files::FileHandle& file, bool internal) {
    std::vector<std::shared_ptr<Theme>> built;
    for (ThemeInfo& info : getThemeInfos(file, internal)) {
        auto theme = std::make_shared<Theme>(std::move(info));
        if (theme->getPreview() == nullptr) {
            Log::w("No preview: " + theme->getName());
            theme->dispose();
            continue;
        }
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
    unload();
    Log::i("Loading");
    if (doz::Doz::files != nullptr) {
        for (auto& theme : getThemes(doz::Doz::files->internal(THEMES_FILE), true)) themes.push_back(std::move(theme));
    }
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
        if (const auto helper = nubo::core::PlatformHelper::installed()) Settings::themeChangedVersion = helper->getVersion();
        Zindo::changeTheme(theme, true);
    } else {
        Zindo::changeTheme(theme, false);
    }
}

void ThemeManager::unload() {
    Log::i("Unloading");
    for (const auto& theme : themes) theme->dispose();
    themes.clear();
    for (TexturePtr* texture : {&defaultLogo, &defaultDiceHolder}) {
        if (*texture != nullptr) {
            (*texture)->dispose();
            texture->reset();
        }
    }
}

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

std::shared_ptr<Theme> ThemeManager::getCurrentTheme() {
    ThemeUpdateInfo updateInfo;
    return getCurrentTheme(updateInfo);
}

std::shared_ptr<Theme> ThemeManager::getCurrentTheme(ThemeUpdateInfo& updateInfo) {
    std::shared_ptr<Theme> candidate;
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

std::shared_ptr<Theme> ThemeManager::getTheme(const std::string& name) {
    if (name.empty() || themes.empty()) {
        Log::e("No themes!");
        return nullptr;
    }
    for (const auto& theme : themes) {
        if (theme->getName() == name) return theme;
    }
    Log::e("Theme '" + name + "' not found!");
    return fallbackTheme();
}

std::shared_ptr<Theme> ThemeManager::fallbackTheme() const {
    if (themes.empty()) return nullptr;
    for (const auto& theme : themes) {
        if (theme->isDefault()) return theme;
    }
    return themes.front();
}

}  // namespace brisora::global
