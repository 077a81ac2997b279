// The themes file's reader, apart from the theme manager so that it can be fuzzed on its own:
// it needs only the records, the folder check and the JSON reader.

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "brisora/global/ThemeFiles.h"
#include "brisora/global/ThemeManager.h"
#include "doz/files/FileHandle.h"
#include "doz/utils/Json.h"
#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
#include "doz/utils/detail/Throw.h"
#include "nubo/core/logger/Log.h"

namespace brisora::global {

namespace themesfiledetail {
/// The folder part of a path ("themes" for "themes/themes.json"; "" for a bare name).
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}
}  // namespace themesfiledetail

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
        const std::string folder = themesfiledetail::folderOf(file.path());
        bool defaultFound = false;
        for (ThemeInfo& info : read) {
            info.folder = folder;
            if (!info.path.empty()) {
                try {
                    info.path = themefiles::themeFolder(folder, info.path);
                } catch (const std::exception& failure) {
                    // A folder outside the themes folder is never opened: the theme is left out.
                    nubo::core::logger::Log::e("Theme '" + info.name + "' left out. " + failure.what());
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
        if (!defaultFound) nubo::core::logger::Log::e("Default theme not found: " + defaultName);
    } catch (const std::exception& failure) {
        nubo::core::logger::Log::e(failure.what());
    }
    return infos;
}

}  // namespace brisora::global
