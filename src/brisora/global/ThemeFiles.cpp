/*
 * Confines theme files to the themes folder in two stages. themeFolder judges the name as text,
 * before a path is built from it; liesInside judges the real location on disk, which a link can
 * move elsewhere.
 */
#include "brisora/global/ThemeFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "doz/Doz.h"
#include "doz/Files.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/g2d/detail/TextFiles.h"
#include "doz/utils/detail/Throw.h"

namespace brisora::global::themefiles {

std::string themeFolder(const std::string& folder, const std::string& given) {
    // The same rule as every name a packaged text file gives for a file beside it.
    doz::graphics::g2d::detail::checkRelativeName(given);
    // The second test catches names made only of spaces, dots and slashes: "" or "./" would stand
    // for the themes folder itself, while "blue" in "themes" gives "themes/blue".
    if (given.find('\\') != std::string::npos || given.find_first_not_of(" ./") == std::string::npos) {
        doz::utils::throwIllegalArgumentException("Theme folder must name a folder inside the themes folder: " +
                                                   given);
    }
    return folder + "/" + given;
}

bool liesInside(const doz::files::FileHandle& file, const std::string& folder, bool internal) {
    if (doz::Doz::files == nullptr) return false;
    const doz::files::FileHandle root = internal ? doz::Doz::files->internal(folder) : doz::Doz::files->external(folder);
    std::error_code error;
    // The weak form also accepts a path whose last parts do not exist. An error in resolving
    // either path counts as outside.
    const std::filesystem::path realRoot = std::filesystem::weakly_canonical(root.file(), error);
    if (error) return false;
    const std::filesystem::path realFile = std::filesystem::weakly_canonical(file.file(), error);
    if (error) return false;
    // Compares whole path elements, not characters: with root "/a/themes", "/a/themes/blue/x.png"
    // passes and "/a/themes2/x.png" fails at the third name. The root itself is refused, since no
    // element is left over.
    const auto [rootEnd, fileAt] = std::mismatch(realRoot.begin(), realRoot.end(), realFile.begin(), realFile.end());
    return rootEnd == realRoot.end() && fileAt != realFile.end();
}

}  // namespace brisora::global::themefiles
