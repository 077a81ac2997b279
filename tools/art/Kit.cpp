/*
 * Builds vector shapes for icons, dice, coins, rank shields and a logo, and paints them onto an
 * Image. Drawing code works in a 100-unit square that IconGrid maps to image coordinates, so one
 * set of numbers serves any size. Shapes are made first, by uniting, cutting, intersecting and
 * turning simpler ones. The painting functions then lay them down from back to front, shadow and
 * dark base first and highlights last, so the order of the fill calls decides what stays visible.
 * Nothing is kept between calls: the results depend on the arguments and on constant colours.
 */
#include "Kit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

namespace {

constexpr float kPi = 3.14159265359f;

// Icon coordinates run 0..100 across the icon's square.
struct IconGrid {
    // Grid point (50, 50) lands on cx, cy, and u is the image length of one grid unit. With size
    // 40 centred at 100, u is 0.4 and x(75) gives 110.
    float cx, cy, u;
    float x(float v) const { return cx + (v - 50) * u; }
    float y(float v) const { return cy + (v - 50) * u; }
    // Lengths are scaled only. Passing a width or radius through x() or y() would wrongly add the
    // centre offset.
    float d(float v) const { return v * u; }
    // Takes the full stroke width and halves it, because capsule is given a radius.
    Shape cap(float ax, float ay, float bx, float by, float w) const {
        return capsule(x(ax), y(ay), x(bx), y(by), d(w / 2));
    }
    Shape disc(float px, float py, float r) const { return circle(x(px), y(py), d(r)); }
    // px, py is the top left corner, not the centre, unlike disc.
    Shape rect(float px, float py, float w, float h, float r) const {
        return roundRect(x(px), y(py), d(w), d(h), d(r));
    }
    // Takes a flat list x0, y0, x1, y1 and so on, converting alternate numbers with x() and y().
    // The count must be even, or the last point has no y.
    Shape poly(std::initializer_list<float> pts) const {
        std::vector<float> xy;
        bool isX = true;
        for (float v : pts) {
            xy.push_back(isX ? x(v) : y(v));
            isX = !isX;
        }
        return polygon(xy);
    }
    // Angles are in degrees and may run below 0 or past 360 when an arc crosses the zero
    // direction. The radius is that of the stroke and w is its full width.
    Shape arcOf(float px, float py, float r, float a0deg, float a1deg, float w) const {
        return arc(x(px), y(py), d(r), a0deg * kPi / 180, a1deg * kPi / 180, d(w));
    }
};

// ox, oy shift the whole figure in grid units. k scales the radii but not the distance between the
// head and body centres, so a smaller k also widens the gap between them.
Shape personShape(const IconGrid& g, float ox, float oy, float k) {
    const Shape head = circle(g.x(50 + ox), g.y(30 + oy), g.d(17 * k));
    // The shoulders are the upper part of an ellipse, cut flat by a square-cornered rectangle. At
    // k = 1 and no offset the ellipse is centred at y 84 and the cut falls at 54 + 36 = 90.
    const Shape body = intersect(ellipse(g.x(50 + ox), g.y(84 + oy), g.d(33 * k), g.d(34 * k)),
                                 roundRect(g.x(10 + ox), g.y(54 + oy), g.d(80), g.d(36 * k), 0));
    return unite(head, body);
}

// Needs at least one shape, since it starts from front(), which is undefined on an empty vector.
Shape unionAll(const std::vector<Shape>& shapes) {
    Shape all = shapes.front();
    for (size_t i = 1; i < shapes.size(); i++) all = unite(all, shapes[i]);
    return all;
}

// px, py is the top left corner before turning, side is in grid units and angle is in radians. The
// pips are holes in the returned shape, so whatever lies behind shows through them.
Shape dieShape(const IconGrid& g, float px, float py, float side, int value, float angle) {
    const float c = side / 2;
    Shape body = g.rect(px, py, side, side, side * 0.22f);
    const float o = side * 0.27f, r = side * 0.09f;
    const float mx = px + c, my = py + c;
    std::vector<std::pair<float, float>> pips;
    // Pips build up in layers: odd values get the centre, 2 and up one diagonal, 4 and up the
    // other diagonal, and 6 the middle of both sides. So 5 is centre + 2 + 2, and 6 is 2 + 2 + 2.
    // The value should be 1 to 6; 0 gives a blank face.
    if (value % 2 == 1) pips.push_back({0, 0});
    if (value >= 2) pips.insert(pips.end(), {{-o, -o}, {o, o}});
    if (value >= 4) pips.insert(pips.end(), {{o, -o}, {-o, o}});
    if (value == 6) pips.insert(pips.end(), {{-o, 0}, {o, 0}});
    for (auto [dx, dy] : pips) body = subtract(body, g.disc(mx + dx, my + dy, r));
    // Turning comes after the holes are cut, so the pips turn with the body about its centre.
    return rotated(body, g.x(mx), g.y(my), angle);
}

}  // namespace

namespace palette {
// Seats count from 1 to 4; any other number, including 0, gets the neutral grey.
Rgba seat(int seat) {
    switch (seat) {
        case 1: return hex(0x3587E6);
        case 2: return hex(0xE5483F);
        case 3: return hex(0x45B649);
        case 4: return hex(0xF2A922);
        default: return hex(0x9AA4AF);
    }
}
}  // namespace palette

// cx, cy is the centre of the icon's square and size its full side. The result is only geometry,
// so callers choose colour, shadow and layering.
Shape iconShape(Icon icon, float cx, float cy, float size) {
    const IconGrid g{cx, cy, size / 100};
    switch (icon) {
        case Icon::Gear: {
            std::vector<Shape> parts{g.disc(50, 50, 31)};
            // Each tooth is the top one, centred on x 50, turned by i eighths of a turn about the
            // middle. Its lower end at y 30 lies well inside the disc, whose top is at y 19, so no
            // gap opens between them.
            for (int i = 0; i < 8; i++)
                parts.push_back(rotated(g.rect(43, 8, 14, 22, 4), g.x(50), g.y(50), static_cast<float>(i) * kPi / 4));
            // The hole is cut after the union so that it goes through everything already joined.
            return subtract(unionAll(parts), g.disc(50, 50, 13));
        }
        case Icon::Person: return personShape(g, 0, 2, 1);
        case Icon::PersonPlus:
            return unite(personShape(g, -10, 4, 0.9f), unite(g.cap(78, 16, 78, 44, 9), g.cap(64, 30, 92, 30, 9)));
        case Icon::People: return unite(personShape(g, 14, 0, 0.8f), personShape(g, -14, 6, 0.9f));
        case Icon::Chart:
            return unionAll({g.rect(14, 52, 18, 34, 5), g.rect(41, 30, 18, 56, 5), g.rect(68, 12, 18, 74, 5),
                             g.rect(8, 86, 84, 7, 3.5f)});
        case Icon::Trophy: {
            // The disc gives the round bowl, and the rectangle trims it to x 22..78 and y 12..58.
            // The stem starts at y 55, so the two overlap.
            const Shape cup = intersect(g.disc(50, 22, 36), g.rect(22, 12, 56, 46, 0));
            const Shape handles = unite(g.arcOf(24, 32, 12, 90, 270, 7), g.arcOf(76, 32, 12, -90, 90, 7));
            return unionAll(
                {cup, handles, g.rect(44, 55, 12, 18, 2), g.rect(28, 72, 44, 10, 3), g.rect(22, 82, 56, 9, 3)});
        }
        case Icon::Clock:
            return unionAll({outline(g.disc(50, 50, 38), g.d(10)), g.cap(50, 50, 50, 26, 9), g.cap(50, 50, 68, 60, 9)});
        case Icon::Question:
            // The hook runs 45 degrees past a full turn. It ends near 50 + 20 * 0.707 = 64 and 34
            // + 14 = 48, just where the next stroke starts; moving one means moving the other.
            return unionAll({g.arcOf(50, 34, 20, 180, 405, 12), g.cap(64, 48, 50, 58, 12), g.cap(50, 58, 50, 66, 12),
                             g.disc(50, 84, 7.5f)});
        case Icon::Info: return unite(g.disc(50, 20, 9), g.cap(50, 40, 50, 84, 16));
        case Icon::Star: return inflate(star(g.x(50), g.y(53), g.d(44), g.d(19), 5), g.d(3));
        case Icon::Heart:
            // The triangle's upper corners sit almost on the disc edges: from (33, 38) to (13.5,
            // 48) is about 21.9 against a radius of 22. That keeps the outline smooth where they
            // join.
            return unionAll({g.disc(33, 38, 22), g.disc(67, 38, 22), g.poly({13.5f, 48, 86.5f, 48, 50, 88})});
        case Icon::Waves:
            return unionAll({g.disc(30, 70, 10), g.arcOf(30, 70, 28, -90, 0, 10), g.arcOf(30, 70, 50, -90, 0, 10)});
        case Icon::ArrowLeft:
            return unionAll({g.cap(22, 50, 82, 50, 14), g.cap(22, 50, 48, 24, 14), g.cap(22, 50, 48, 76, 14)});
        case Icon::ArrowRight:
            return unionAll({g.cap(18, 50, 78, 50, 14), g.cap(78, 50, 52, 24, 14), g.cap(78, 50, 52, 76, 14)});
        case Icon::ChevronLeft: return unite(g.cap(36, 50, 64, 18, 16), g.cap(36, 50, 64, 82, 16));
        case Icon::ChevronRight: return unite(g.cap(64, 50, 36, 18, 16), g.cap(64, 50, 36, 82, 16));
        case Icon::Close: return unite(g.cap(24, 24, 76, 76, 15), g.cap(76, 24, 24, 76, 15));
        case Icon::Check: return unite(g.cap(18, 52, 40, 74, 15), g.cap(40, 74, 82, 28, 15));
        case Icon::Plus: return unite(g.cap(50, 18, 50, 82, 16), g.cap(18, 50, 82, 50, 16));
        case Icon::Minus: return g.cap(18, 50, 82, 50, 16);
        case Icon::Chat: return unite(g.rect(8, 14, 84, 58, 20), g.poly({24, 64, 44, 64, 20, 88}));
        case Icon::Send: return g.poly({10, 46, 90, 12, 62, 90, 48, 56});
        case Icon::Pencil: {
            // Drawn upright with the tip at the bottom, then turned an eighth of a turn as a
            // whole. The thin bar is cut out before turning so that it stays square to the body.
            const Shape body = unite(g.rect(30, 4, 40, 62, 5), g.poly({30, 66, 70, 66, 50, 96}));
            return rotated(subtract(body, g.rect(26, 18, 48, 5, 0)), g.x(50), g.y(50), kPi / 4);
        }
        case Icon::Eye: {
            // The two large discs overlap in an almond from y 28 to y 72. The radius 22 hole spans
            // that same height, so it parts the almond into two corners, with the pupil floating
            // between them.
            const Shape lens = intersect(g.disc(50, 86, 58), g.disc(50, 14, 58));
            return unite(subtract(lens, g.disc(50, 50, 22)), g.disc(50, 50, 13));
        }
        case Icon::Refresh:
            // Two arcs of 140 degrees leave gaps of 40 degrees at the right and left for the
            // arrowheads. The second arrowhead is the first turned half round the centre, (88, 38)
            // becoming (12, 62), so edit them as a pair.
            return unionAll({g.arcOf(50, 50, 32, 200, 340, 11), g.arcOf(50, 50, 32, 20, 160, 11),
                             g.poly({88, 38, 66, 42, 84, 60}), g.poly({12, 62, 34, 58, 16, 40})});
        case Icon::Folder: return unite(g.rect(8, 18, 38, 20, 5), g.rect(8, 28, 84, 58, 7));
        case Icon::File:
            return subtract(g.poly({18, 6, 60, 6, 82, 28, 82, 94, 18, 94}), g.poly({56, 6, 82, 6, 82, 32, 56, 32}));
        case Icon::Lock:
            // The shackle is cut off from y 42 down while the body starts at 44, which keeps a
            // thin slit between them.
            return unite(g.rect(16, 44, 68, 50, 10),
                         subtract(g.arcOf(50, 40, 22, 180, 360, 11), g.rect(0, 42, 100, 60, 0)));
        case Icon::Dice: return unite(dieShape(g, 6, 30, 46, 5, -0.25f), dieShape(g, 50, 12, 42, 3, 0.3f));
        case Icon::Robot:
            return unionAll({subtract(subtract(g.rect(16, 28, 68, 56, 14), g.disc(36, 54, 9)), g.disc(64, 54, 9)),
                             g.cap(50, 28, 50, 14, 6), g.disc(50, 11, 7), g.rect(6, 46, 8, 20, 3),
                             g.rect(86, 46, 8, 20, 3)});
        case Icon::Video: return unite(g.rect(6, 26, 62, 48, 10), g.poly({64, 50, 94, 30, 94, 70}));
        case Icon::Play: return inflate(g.poly({30, 20, 80, 50, 30, 80}), g.d(4));
        case Icon::Leave:
            // The doorway's right side is opened between y 36 and y 64 before the arrow is added,
            // leaving clear space around the shaft.
            return unionAll({subtract(outline(g.rect(14, 12, 46, 76, 6), g.d(9)), g.rect(50, 36, 20, 28, 0)),
                             g.cap(42, 50, 88, 50, 12), g.cap(88, 50, 72, 34, 12), g.cap(88, 50, 72, 66, 12)});
        case Icon::Share:
            return unionAll({g.disc(74, 22, 13), g.disc(26, 50, 13), g.disc(74, 78, 13), g.cap(26, 50, 74, 22, 8),
                             g.cap(26, 50, 74, 78, 8)});
        case Icon::WifiSlash:
            return unionAll({g.disc(50, 78, 8), g.arcOf(50, 78, 24, 225, 315, 9), g.arcOf(50, 78, 44, 225, 315, 9),
                             g.cap(16, 14, 84, 86, 10)});
        case Icon::Menu:
            return unionAll({g.cap(16, 26, 84, 26, 13), g.cap(16, 50, 84, 50, 13), g.cap(16, 74, 84, 74, 13)});
        case Icon::Bulb:
            return unionAll(
                {g.disc(50, 40, 30), g.rect(36, 58, 28, 18, 4), g.cap(38, 82, 62, 82, 7), g.cap(42, 91, 58, 91, 6)});
        case Icon::Globe: {
            const Shape ring = outline(g.disc(50, 50, 40), g.d(8));
            const Shape meridian = outline(ellipse(g.x(50), g.y(50), g.d(17), g.d(40)), g.d(7));
            // The final disc trims the ends of the lines, so nothing sticks out beyond radius 44.
            return intersect(unionAll({ring, meridian, g.cap(12, 50, 88, 50, 7), g.cap(20, 30, 80, 30, 6),
                                       g.cap(20, 70, 80, 70, 6)}),
                             g.disc(50, 50, 44));
        }
        case Icon::Key:
            return unionAll({outline(g.disc(30, 50, 16), g.d(11)), g.cap(44, 50, 90, 50, 11), g.cap(78, 50, 78, 66, 10),
                             g.cap(64, 50, 64, 62, 10)});
        case Icon::Cloud:
            return unionAll({g.disc(34, 58, 20), g.disc(56, 44, 24), g.disc(74, 62, 16), g.rect(20, 58, 64, 20, 10)});
        case Icon::Crown: return inflate(g.poly({12, 30, 32, 54, 50, 22, 68, 54, 88, 30, 80, 78, 20, 78}), g.d(4));
        case Icon::Chips:
            return unionAll({g.rect(14, 62, 72, 14, 7), g.rect(14, 46, 72, 14, 7), g.rect(14, 30, 72, 14, 7)});
        case Icon::Cart:
            return unionAll({g.cap(8, 20, 22, 20, 8), g.cap(22, 20, 32, 64, 8),
                             g.poly({26, 30, 90, 30, 82, 60, 32, 60}), g.disc(38, 80, 8), g.disc(74, 80, 8),
                             g.cap(32, 66, 80, 66, 6)});
        case Icon::Download:
            return unionAll({g.cap(50, 10, 50, 60, 13), g.poly({26, 46, 74, 46, 50, 74}), g.cap(16, 88, 84, 88, 12)});
        case Icon::Search: return unite(outline(g.disc(42, 42, 26), g.d(11)), g.cap(62, 62, 84, 84, 14));
    }
    // Reached for a value that no case handles, so the caller still gets a visible dot.
    return g.disc(50, 50, 30);
}

// The shadow must be painted before the icon, or it would darken the icon itself. Its measures
// scale with size, so it looks alike on small and large icons.
void drawIcon(Image& image, Icon icon, float cx, float cy, float size, const Rgba& color, bool shadow) {
    const Shape s = iconShape(icon, cx, cy, size);
    if (shadow) image.shadow(s, 0, size * 0.035f, size * 0.03f, hex(0x000000, 0.35f));
    image.fill(s, color);
}

// Paints a raised button face. The dark outer shape has the full height and the body stops short
// by lip, so a dark strip stays visible below it as thickness.
void glossyFace(Image& image, float x, float y, float w, float h, float radius, const Rgba& base) {
    // The minimums keep the details visible on small faces: at h = 100 the lip is 7, at h = 20 it
    // is 2 rather than 1.4. The height must exceed the lip for the body to have any height.
    const float lip = std::max(2.0f, h * 0.07f);
    const float edge = std::max(1.0f, std::min(w, h) * 0.02f);
    const Shape outer = roundRect(x, y, w, h, radius);
    const Shape body = roundRect(x, y, w, h - lip, radius);
    image.fill(outer, shade(base, -0.45f));
    image.fill(inflate(body, -edge), verticalGradient(y, shade(base, 0.28f), y + h - lip, shade(base, -0.12f)));
    // The edge ring, darker than the body.
    image.fill(outline(inflate(body, -edge / 2), edge), shade(base, -0.35f), 0.7f);
    // The gloss: a band over the top half, fading down.
    const float inset = std::max(edge * 2.5f, std::min(w, h) * 0.06f);
    const Shape gloss =
        roundRect(x + inset, y + inset, w - 2 * inset, (h - lip) * 0.46f, std::max(1.0f, radius - inset));
    image.fill(gloss,
               verticalGradient(y + inset, hex(0xFFFFFF, 0.5f), y + inset + (h - lip) * 0.46f, hex(0xFFFFFF, 0.06f)));
}

// The round counterpart of glossyFace, with the same layers. The dark circle sits lip / 2 low and
// the body lip / 2 high, both with reduced radii, so together they fill the height cy - r to cy +
// r. With r = 50 the lip is 5 and the dark circle, of radius 47.5, reaches down to cy + 50.
void glossyCircle(Image& image, float cx, float cy, float r, const Rgba& base) {
    const float lip = std::max(2.0f, r * 0.1f);
    const float edge = std::max(1.0f, r * 0.04f);
    image.fill(circle(cx, cy + lip / 2, r - lip / 2), shade(base, -0.45f));
    const Shape body = circle(cx, cy - lip / 2, r - lip / 2 - edge);
    image.fill(body, radialGradient(cx - r * 0.2f, cy - r * 0.45f, r * 1.5f, shade(base, 0.3f), shade(base, -0.15f)));
    image.fill(outline(circle(cx, cy - lip / 2, r - lip / 2 - edge / 2), edge), shade(base, -0.35f), 0.7f);
    const Shape gloss = ellipse(cx, cy - r * 0.42f, r * 0.66f, r * 0.4f);
    image.fill(gloss, verticalGradient(cy - r * 0.82f, hex(0xFFFFFF, 0.5f), cy - r * 0.05f, hex(0xFFFFFF, 0.04f)));
}

void panel(Image& image, float x, float y, float w, float h, float radius, const Rgba& fill, const Rgba& border,
           float borderWidth) {
    const Shape s = roundRect(x, y, w, h, radius);
    image.fill(s, fill);
    // Shrinking by half the border width first treats the outline as centred on its edge, so the
    // border stays within w by h. A width of zero or less draws no border.
    if (borderWidth > 0) image.fill(outline(inflate(s, -borderWidth / 2), borderWidth), border);
}

void gradientPanel(Image& image, float x, float y, float w, float h, float radius, const Rgba& top, const Rgba& bottom,
                   const Rgba& border, float borderWidth) {
    const Shape s = roundRect(x, y, w, h, radius);
    image.fill(s, verticalGradient(y, top, y + h, bottom));
    if (borderWidth > 0) image.fill(outline(inflate(s, -borderWidth / 2), borderWidth), border);
}

// x, y is the top left corner of the square and angle is in radians. The cube fills 2..98 of the
// grid, and turning it can push its corners outside the square.
void drawDie(Image& image, float x, float y, float size, int value, const Rgba& body, const Rgba& pip, float angle,
             bool shadow) {
    const IconGrid g{x + size / 2, y + size / 2, size / 100};
    const Shape cube = rotated(g.rect(2, 2, 96, 96, 22), g.x(50), g.y(50), angle);
    if (shadow) image.shadow(cube, size * 0.03f, size * 0.06f, size * 0.05f, hex(0x000000, 0.35f));
    image.fill(cube, radialGradient(g.x(35), g.y(25), size * 0.95f, shade(body, 0.15f), shade(body, -0.18f)));
    image.fill(outline(inflate(cube, -size * 0.01f), size * 0.02f), shade(body, -0.3f), 0.8f);
    // Recovers the pips alone: the solid cube minus the same cube with holes leaves just what was
    // in the holes. Position, side and angle must match in both. The solid one has corner radius
    // 22 against 96 * 0.22 = 21.12, so it is slightly rounder and leaves no slivers at the
    // corners.
    const Shape pips =
        subtract(rotated(g.rect(2, 2, 96, 96, 22), g.x(50), g.y(50), angle), dieShape(g, 2, 2, 96, value, angle));
    image.fill(pips, radialGradient(g.x(40), g.y(40), size * 0.8f, shade(pip, 0.1f), pip));
}

void drawCoin(Image& image, float cx, float cy, float r, bool withStar) {
    const Rgba gold = palette::kGold;
    image.shadow(circle(cx, cy, r), 0, r * 0.08f, r * 0.08f, hex(0x000000, 0.3f));
    image.fill(circle(cx, cy, r), shade(gold, -0.35f));
    // The face is smaller than the coin and raised by 0.04 r, so the dark rim shows 0.02 r at the
    // top and 0.1 r at the bottom, like a thick edge.
    image.fill(circle(cx, cy - r * 0.04f, r * 0.94f),
               radialGradient(cx - r * 0.3f, cy - r * 0.4f, r * 1.6f, shade(gold, 0.45f), shade(gold, -0.1f)));
    image.fill(outline(circle(cx, cy - r * 0.04f, r * 0.74f), r * 0.07f), shade(gold, -0.25f), 0.8f);
    if (withStar) {
        const Shape st = inflate(star(cx, cy - r * 0.02f, r * 0.46f, r * 0.2f, 5), r * 0.04f);
        // The dark copy goes slightly lower and first, so the light star over it looks raised.
        image.fill(moved(st, 0, r * 0.04f), shade(gold, -0.4f), 0.7f);
        image.fill(st, shade(gold, 0.5f));
    }
}

Rgba rankColor(int rank) {
    static const uint32_t colors[8] = {0x8E98A3, 0xC27C3E, 0xB06A2E, 0xAEB8C4, 0x98A6B6, 0xF2B632, 0xE9A21A, 0x9B5DE5};
    // Clamping keeps the index inside the table: -1 takes the first colour and 9 the last.
    return hex(colors[std::clamp(rank, 0, 7)]);
}

// Ranks of 0 or less get an empty shield, 1 to 3 that many chevrons, 4 to 6 one to three stars,
// and higher ones a crown. cx, cy is the centre of the emblem's square.
void drawRankInsignia(Image& image, float cx, float cy, float size, int rank) {
    const IconGrid g{cx, cy, size / 100};
    const Rgba tier = rankColor(rank);
    const Shape shield = inflate(g.poly({14, 14, 86, 14, 86, 52, 50, 92, 14, 52}), g.d(6));
    if (rank <= 0) {
        image.fill(shield, hex(0x000000, 0.18f));
        image.fill(outline(inflate(shield, -g.d(3)), g.d(6)), hex(0xD5DBE2));
        return;
    }
    image.shadow(shield, 0, g.d(3), g.d(3), hex(0x000000, 0.35f));
    image.fill(shield, shade(tier, -0.45f));
    // The shrink leaves a dark rim around the lighter face, and this shape later also bounds the
    // sheen.
    const Shape inner = inflate(shield, -g.d(6));
    image.fill(inner, verticalGradient(g.y(6), shade(tier, 0.35f), g.y(92), shade(tier, -0.2f)));
    const Rgba mark = rank == 7 ? hex(0xFFF4C2) : hex(0xFFFFFF);
    std::vector<Shape> marks;
    if (rank <= 3) {
        for (int i = 0; i < rank; i++) {
            // Chevrons are 18 apart and the group stays centred as it grows: rank 1 gives a top of
            // 38, rank 2 gives 29 and 47, rank 3 gives 20, 38 and 56.
            const float top = 66 - static_cast<float>(rank - 1) * 9 + static_cast<float>(i) * 18 - 28;
            marks.push_back(unite(g.cap(28, top, 50, top + 14, 10), g.cap(50, top + 14, 72, top, 10)));
        }
    } else if (rank <= 6) {
        const int stars = rank - 3;
        for (int i = 0; i < stars; i++) {
            // Stars spread evenly about the middle: two sit at -12 and 12, three at -24, 0 and 24.
            // The radius drops as the count rises, and the outer ones sit lower by a quarter of
            // their offset, 6 units for three stars.
            const float off = (static_cast<float>(i) - static_cast<float>(stars - 1) / 2) * 24;
            const float r = stars == 1 ? 26 : (stars == 2 ? 18 : 14);
            marks.push_back(star(g.x(50 + off), g.y(44 + std::fabs(off) * 0.25f), g.d(r), g.d(r * 0.45f), 5));
        }
    } else {
        marks.push_back(inflate(g.poly({22, 30, 36, 48, 50, 24, 64, 48, 78, 30, 72, 64, 28, 64}), g.d(3)));
    }
    for (const Shape& m : marks) {
        image.fill(moved(m, 0, g.d(2.5f)), shade(tier, -0.55f), 0.7f);
        image.fill(m, mark);
    }
    // Painted last so that the sheen covers the marks too; the intersection stops it spilling onto
    // the rim.
    image.fill(intersect(inner, g.rect(0, 0, 100, 40, 0)), hex(0xFFFFFF, 0.18f));
}

// Fits the word into the box without stretching it, so spare space is left on one axis when the
// proportions differ. One widened silhouette in the edge colour goes under all the letters. The
// closing highlight takes the thinned word minus a copy moved down 6 units, which leaves strips on
// the upward-facing edges.
void drawLogo(Image& image, float x, float y, float w, float h, const Rgba& top, const Rgba& bottom, const Rgba& edge) {
    // Letters on a grid 600 wide (the word spans 16..580), 200 tall; x-height from 80 to 170,
    // capitals from 30.
    const float u = std::min(w / 600, h / 200);
    // The scale is set per logo unit, not as size / 100, so coordinates here run far outside
    // 0..100. For a box of 300 by 200, u is 0.5.
    const IconGrid g{x + w / 2, y + h / 2, u};
    // P and Q only shift, putting logo point (298, 100) on the centre of the box. Positions must
    // pass through them, while radii, widths and the stroke go in as they are.
    auto P = [](float v) { return v - 298 + 50; };  // grid x to icon units
    auto Q = [](float v) { return v - 100 + 50; };
    const float sw = 26;
    auto cap = [&](float ax, float ay, float bx, float by) { return g.cap(P(ax), Q(ay), P(bx), Q(by), sw); };
    auto arcAt = [&](float cx, float cy, float r, float a0, float a1) { return g.arcOf(P(cx), Q(cy), r, a0, a1, sw); };
    std::vector<Shape> letters;
    // B
    letters.push_back(unionAll({cap(30, 34, 30, 166), cap(30, 34, 62, 34), cap(30, 96, 66, 96), cap(30, 166, 68, 166),
                                arcAt(62, 65, 31, -90, 90), arcAt(68, 131, 35, -90, 90)}));
    // r
    letters.push_back(unite(cap(136, 90, 136, 166), arcAt(174, 124, 38, 200, 300)));
    // i, with a die for its dot
    letters.push_back(cap(216, 94, 216, 166));
    // s
    letters.push_back(unionAll({arcAt(277, 108, 21, 100, 330), arcAt(277, 148, 21, -80, 150)}));
    // o
    letters.push_back(arcAt(355, 128, 36, 0, 360));
    // r
    letters.push_back(unite(cap(415, 90, 415, 166), arcAt(453, 124, 38, 200, 300)));
    // a
    letters.push_back(unite(arcAt(506, 128, 34, 0, 360), cap(540, 94, 540, 166)));
    const Shape word = unionAll(letters);
    // The square's corner is half its side from (216, 51), so it turns about its own centre, above
    // the stem at x 216. It is kept apart from the word because it is filled white rather than
    // with the letter gradient.
    const Shape dieDot = rotated(g.rect(P(216 - 17), Q(34), 34, 34, 9), g.x(P(216)), g.y(Q(51)), 0.3f);
    const Shape all = unite(word, dieDot);
    image.shadow(all, 0, g.d(8), g.d(7), hex(0x000000, 0.45f));
    image.fill(inflate(all, g.d(9)), edge);
    image.fill(word, verticalGradient(g.y(Q(34)), top, g.y(Q(166)), bottom));
    image.fill(dieDot, hex(0xFFFFFF));
    image.fill(circle(g.x(P(216)), g.y(Q(51)), g.d(5.5f)), edge);
    // A light line along the top of the letters.
    image.fill(subtract(inflate(word, -g.d(6)), moved(inflate(word, -g.d(6)), 0, g.d(6))), hex(0xFFFFFF, 0.45f));
}

}  // namespace art
