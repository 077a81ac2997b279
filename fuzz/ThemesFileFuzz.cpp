// Feeds arbitrary bytes to the reader of the themes file, as the game reads "themes/themes.json"
// at its start. No input may escape as a failure, and every theme it keeps has its images' folder
// inside the themes file's folder.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzFiles.h"
#include "brisora/global/ThemeInfo.h"
#include "brisora/global/ThemeManager.h"
#include "doz/files/FileHandle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = doz::fuzz::writeInput("themes.json", data, size);
    const doz::files::FileHandle file(path);
    for (const brisora::global::ThemeInfo& info : brisora::global::ThemeManager::getThemeInfos(file, false)) {
        if (info.folder != doz::fuzz::folder()) std::abort();
        if (!info.path.empty() && !doz::fuzz::insideFolder(info.path)) std::abort();
    }
    return 0;
}
