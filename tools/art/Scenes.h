// The bigger pictures: per-level scenes and game tables, theme backgrounds, dice holders and logos.
#pragma once

#include <string>

#include "Raster.h"

namespace art {

/// One theme's look: the colours of its background, logo and dice holder.
struct ThemeStyle {
    std::string name;    // "Blue"
    std::string folder;  // "blue"
    Rgba top, bottom;    // background gradient
    Rgba accent;         // light shapes over the background, holder rim
    Rgba logoTop, logoBottom, logoEdge;
    enum class Texture { Plain, Wood, Metal } texture = Texture::Plain;
};

const std::vector<ThemeStyle>& themeStyles();

/// The colour pair of level 0 to 7 (felt and light).
Rgba levelFelt(int level);
Rgba levelLight(int level);

/// A level's picture: felt, light rays, dice and chips; `popup` gives the felt alone, for the level
/// popups that cover it with their controls.
void drawLevelScene(Image& image, int level, bool popup);
/// The game table of a level: felt with a soft light in the middle and a stitched edge.
void drawTable(Image& image, int level);
void drawThemeBackground(Image& image, const ThemeStyle& theme);
void drawDiceHolder(Image& image, const Rgba& rim);

}  // namespace art
