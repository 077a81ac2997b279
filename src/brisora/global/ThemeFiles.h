#pragma once

#include <string>

namespace doz::files {
class FileHandle;
}

/// Where a theme's files may lie: inside the folder of the themes file, whatever the file names.
namespace brisora::global::themefiles {

/// The theme folder `folder` + "/" + `given`; IllegalArgumentException for a folder name that
/// is absolute, holds a ".." element or a back-slash, or is blank.
std::string themeFolder(const std::string& folder, const std::string& given);

/// Whether the file, links resolved, lies inside the themes folder `folder` (internal or
/// external like the file), links resolved too.
bool liesInside(const doz::files::FileHandle& file, const std::string& folder, bool internal);

}  // namespace brisora::global::themefiles
