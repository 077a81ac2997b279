// Every picture the game loads, as data: atlas regions by name and files by path, each with its
// pixel size and the template call that draws it; the nine-patch splits and aliases for the
// packer; the themes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Raster.h"

namespace art {

struct Picture {
    std::string name;  // atlas region name, or file path relative to the assets folder
    int32_t width = 0;
    int32_t height = 0;
    std::function<void(Image&)> draw;
};

/// The atlas regions drawn here (the dice and dice-cup frames come from the dice renderer).
std::vector<Picture> atlasPictures();
/// The names of the dice and dice-cup frames the dice renderer supplies, under both numberings of
/// the dice frames (see packExtras).
std::vector<std::string> diceRegionNames();
/// Every region name of the packed atlas: those drawn here and the dice renderer's.
std::vector<std::string> allRegionNames();
/// The packer's extras: "split", "pad" and "alias" lines.
std::string packExtras();
/// The standalone images, theme folders included, by path under the assets folder.
std::vector<Picture> filePictures();
/// The text of "themes/themes.json".
std::string themesJson();

}  // namespace art
