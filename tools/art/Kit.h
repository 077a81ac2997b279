// The picture kit: the game's palette, the parametric faces (glossy buttons, panels, tabs,
// badges), the icon shapes and the bigger motifs (dice, rank insignia, coins, the logo) that the
// catalogue composes into every picture.
#pragma once

#include <string>

#include "Raster.h"

namespace art {

/// The interface palette; the same for every theme.
namespace palette {
inline const Rgba kRed = hex(0xE5483F);
inline const Rgba kGreen = hex(0x45B649);
inline const Rgba kOrange = hex(0xF5962A);
inline const Rgba kBlue = hex(0x3587E6);
inline const Rgba kGold = hex(0xF4BE3A);
inline const Rgba kSilver = hex(0xC3CCD6);
inline const Rgba kPurple = hex(0x8A5AD6);
inline const Rgba kTeal = hex(0x26AFA0);
inline const Rgba kGrey = hex(0x8E98A3);
inline const Rgba kInk = hex(0x1D2633);
inline const Rgba kNavy = hex(0x1B3A66);
inline const Rgba kCream = hex(0xFFF5DF);
inline const Rgba kWhite = hex(0xFFFFFF);
inline const Rgba kBlack = hex(0x000000);
/// Seat colours: index 0 is the zero-score grey, 1 to 4 the players.
Rgba seat(int seat);
}  // namespace palette

enum class Icon {
    Gear,
    Person,
    PersonPlus,
    People,
    Chart,
    Trophy,
    Clock,
    Question,
    Info,
    Star,
    Heart,
    Waves,
    ArrowLeft,
    ArrowRight,
    ChevronLeft,
    ChevronRight,
    Close,
    Check,
    Plus,
    Minus,
    Chat,
    Send,
    Pencil,
    Eye,
    Refresh,
    Folder,
    File,
    Lock,
    Dice,
    Robot,
    Video,
    Play,
    Leave,
    Share,
    WifiSlash,
    Menu,
    Bulb,
    Globe,
    Key,
    Cloud,
    Crown,
    Chips,
    Cart,
    Download,
    Search,
};

/// The icon as a shape filling about a square of side `size` centred at (cx, cy).
Shape iconShape(Icon icon, float cx, float cy, float size);
/// The icon in `color` with a soft dark shadow under it.
void drawIcon(Image& image, Icon icon, float cx, float cy, float size, const Rgba& color, bool shadow = true);

/// A glossy rounded face: a darker lip under it, a top-lit body, a gloss band and a thin edge.
void glossyFace(Image& image, float x, float y, float w, float h, float radius, const Rgba& base);
/// A round glossy face.
void glossyCircle(Image& image, float cx, float cy, float r, const Rgba& base);
/// A flat panel with an optional border.
void panel(Image& image, float x, float y, float w, float h, float radius, const Rgba& fill, const Rgba& border,
           float borderWidth);
/// A panel lit from the top with a gradient from `top` to `bottom`.
void gradientPanel(Image& image, float x, float y, float w, float h, float radius, const Rgba& top, const Rgba& bottom,
                   const Rgba& border, float borderWidth);

/// A die face showing `value` (1 to 6) in a square of side `size` with its top-left at (x, y).
void drawDie(Image& image, float x, float y, float size, int value, const Rgba& body, const Rgba& pip, float angle = 0,
             bool shadow = true);
/// A gold coin of radius r, optionally with a star.
void drawCoin(Image& image, float cx, float cy, float r, bool star = true);
/// The insignia of rank 0 (none) to 7 filling a square of side `size` centred at (cx, cy).
void drawRankInsignia(Image& image, float cx, float cy, float size, int rank);
/// The colour of a rank's tier.
Rgba rankColor(int rank);
/// The word mark "Brisora" fitted into the box, in the given face and edge colours.
void drawLogo(Image& image, float x, float y, float w, float h, const Rgba& top, const Rgba& bottom, const Rgba& edge);

}  // namespace art
