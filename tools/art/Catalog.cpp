/*
 * Builds the catalogue of atlas pictures, each a name, a size and a function that paints it,
 * together with the list of region names and the text of nine-patch splits and dice aliases. The
 * templates at the top only return drawings that have copied their parameters; nothing is painted
 * while the list is built. Names and sizes tie the parts together: the splits are written by hand
 * for the pictures' names and pixel sizes, and the alias loop repeats the numbering of the dice
 * names, so a change to one has to be carried to the other.
 */
#include "Catalog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "Kit.h"
#include "Scenes.h"

namespace art {

namespace {

using Draw = std::function<void(Image&)>;
namespace pal = palette;

// The templates read the size from the image they are given, so one drawing fits any picture size.
// Working in float also keeps halves exact: a height of 43 gives a radius of 21.5, not 21.
float fw(const Image& im) { return static_cast<float>(im.width()); }
float fh(const Image& im) { return static_cast<float>(im.height()); }

// ---- Templates: each returns the drawing of one parametric face. ----

Draw faceOf(Rgba color, float radius) {
    // The closure runs after this function has returned, so the colour and radius are captured by
    // value. Capturing them by reference would leave it reading dead parameters; the same holds
    // for the templates below.
    return [=](Image& im) { glossyFace(im, 0, 0, fw(im), fh(im), radius, color); };
}

// A face with a clear edge of 5 at the left and right and 2 at the top.
Draw insetFaceOf(Rgba color, float radius) {
    // On a 140 by 110 picture the face gets x 5 to 135 and y 2 to 110: 10 off the width for both
    // sides, but 2 off the height for the top alone, so it still reaches the bottom edge.
    return [=](Image& im) { glossyFace(im, 5, 2, fw(im) - 10, fh(im) - 2, radius, color); };
}

// Half the height as radius turns both ends into half circles: 32 for a picture 150 by 64. This
// needs a picture at least as wide as it is high.
Draw pillOf(Rgba color) {
    return [=](Image& im) { glossyFace(im, 0, 0, fw(im), fh(im), fh(im) / 2, color); };
}

// The icon's size is a share of the shorter side, and its centre sits at 46 percent of the height,
// a little above the middle. For 104 by 103 with a scale of 0.58, that is a size of 59.7 centred
// at y 47.4.
Draw faceWithIcon(Rgba color, float radius, Icon icon, float iconScale = 0.5f, float iconX = 0.5f) {
    return [=](Image& im) {
        glossyFace(im, 0, 0, fw(im), fh(im), radius, color);
        const float s = std::min(fw(im), fh(im)) * iconScale;
        drawIcon(im, icon, fw(im) * iconX, fh(im) * 0.46f, s, pal::kWhite);
    };
}

// The circle fills the shorter side and the icon is scaled to its diameter, then raised by 6
// percent of the radius. In a picture 100 square with scale 0.56, the radius is 50, the icon 56
// and its centre at y 47.
Draw roundIcon(Rgba color, Icon icon, float iconScale = 0.5f) {
    return [=](Image& im) {
        const float r = std::min(fw(im), fh(im)) / 2;
        glossyCircle(im, fw(im) / 2, fh(im) / 2, r, color);
        drawIcon(im, icon, fw(im) / 2, fh(im) / 2 - r * 0.06f, 2 * r * iconScale, pal::kWhite);
    };
}

// A round icon of radius `r` in the middle of its picture, the rest clear.
Draw roundIconWithin(Rgba color, Icon icon, float iconScale, float r) {
    // Here the icon scales with the given radius and not with the picture: radius 33 and scale
    // 0.52 give an icon of 34.3, whatever the box around it. The radius must not exceed half the
    // shorter side, or the circle is cut.
    return [=](Image& im) {
        glossyCircle(im, fw(im) / 2, fh(im) / 2, r, color);
        drawIcon(im, icon, fw(im) / 2, fh(im) / 2 - r * 0.06f, 2 * r * iconScale, pal::kWhite);
    };
}

// With no face behind it, the icon sits in the exact middle, without the small lift the faces give
// theirs.
Draw iconOnly(Icon icon, Rgba color, float scale = 0.9f) {
    return [=](Image& im) { drawIcon(im, icon, fw(im) / 2, fh(im) / 2, std::min(fw(im), fh(im)) * scale, color); };
}

// A border colour of hex(0, 0) with width 0 gives a plain fill with no rim, as the history fields
// use it; a clear fill with a visible border gives a frame alone.
Draw flatPanel(Rgba fill, Rgba border, float borderWidth, float radius) {
    return [=](Image& im) { panel(im, 0, 0, fw(im), fh(im), radius, fill, border, borderWidth); };
}

Draw litPanel(Rgba top, Rgba bottom, Rgba border, float borderWidth, float radius) {
    return [=](Image& im) { gradientPanel(im, 0, 0, fw(im), fh(im), radius, top, bottom, border, borderWidth); };
}

// A tab with rounded top corners and a square bottom.
Draw tabOf(Rgba color) {
    return [=](Image& im) {
        const float w = fw(im), h = fh(im);
        // The rounded rectangle is made 14 taller than the picture so that its lower corners fall
        // outside. At a height of 48 it ends at 62, and with radius 12 its corners start at 50, so
        // the sides are still straight where the second rectangle cuts them.
        const Shape s = intersect(roundRect(0, 0, w, h + 14, 12), roundRect(0, 0, w, h, 0));
        im.fill(s, verticalGradient(0, shade(color, 0.25f), h, shade(color, -0.15f)));
        // The outline follows the same overlong rectangle and is cut at the picture's edge, which
        // leaves the bottom without a line. Outlining the cut shape instead would draw a rule
        // between the tab and what it stands on.
        im.fill(intersect(outline(inflate(roundRect(0, 0, w, h + 14, 12), -1), 2), roundRect(0, 0, w, h, 0)),
                shade(color, -0.4f));
        // The sheen covers the upper part only and fades from 0.4 to 0.04; the intersection keeps
        // it within the tab.
        im.fill(intersect(roundRect(3, 3, w - 6, h * 0.45f, 10), s),
                verticalGradient(3, hex(0xFFFFFF, 0.4f), h * 0.45f, hex(0xFFFFFF, 0.04f)));
    };
}

// A chat or pick balloon with a tail at the lower left or right.
Draw balloonOf(Rgba fill, Rgba border, bool tailLeft, float tailWidth, float radius) {
    return [=](Image& im) {
        const float w = fw(im), h = fh(im);
        // The strip of tailWidth on the tail's side is left free of the body. At 120 by 84 with
        // tail width 18, a left balloon's body runs from x 20 to 118 and a right one's from 2 to
        // 100, mirror images of each other.
        const float bx = tailLeft ? tailWidth : 0;
        const float bw = w - tailWidth;
        Shape body = roundRect(bx + 2, 2, bw - 4, h - 6, radius);
        const float tx = tailLeft ? 2 : w - 2;
        const float inner = tailLeft ? bx + 2 + radius * 0.9f : w - tailWidth - 2 - radius * 0.9f;
        const float base = tailLeft ? bx + 10 : w - tailWidth - 10;
        // The first two points lie inside the body and the third is the tip. With radius 26, a
        // left tail at 120 by 84 has points (28, 52), (43.4, 70) and (2, 78). Moving the inner
        // points out to the body's edge would open a gap at its rounded corner.
        const Shape tail = polygon({base, h - 32, inner, h - 14, tx, h - 6});
        // Body and tail are joined before any painting, so the shadow, the shading and the border
        // follow one contour. Painted one after the other, the border would cut across the root of
        // the tail.
        body = unite(body, tail);
        im.shadow(body, 0, 2, 2, hex(0x000000, 0.3f));
        im.fill(body, verticalGradient(0, shade(fill, 0.15f), h, shade(fill, -0.06f)));
        // The shape is drawn in by half the line's width, 1.25 for 2.5, which keeps the border
        // inside the body's edge. Other borders in the catalogue pair 1.5 with 3 and 5 with 10;
        // change both numbers together.
        im.fill(outline(inflate(body, -1.25f), 2.5f), border);
    };
}

// A chat balloon for white text: the body above, the tail below it on the sender's side.
Draw chatBalloonOf(Rgba fill, bool tailLeft) {
    return [=](Image& im) {
        const float w = fw(im), h = fh(im);
        // At a height of 90 this is 60, so the body spans y 2 to 62 and the tail, starting at y
        // 54, overlaps it by 8 before running down to its tip at 86.
        const float bodyH = h - 30;
        const Shape body = roundRect(tailLeft ? 12 : 2, 2, w - 14, bodyH, 18);
        // The tail is placed in fixed pixels from its own side so that it stays in an unstretched
        // corner. In the picture 120 by 90 it lies within x 6 to 58 and below y 54, before the
        // outward offset; the split in packExtras keeps 70 at that side and 44 at the bottom. A
        // wider or taller tail needs larger splits.
        const Shape tail = tailLeft ? polygon({26, bodyH - 6, 58, bodyH - 6, 6, h - 4})
                                    : polygon({w - 26, bodyH - 6, w - 58, bodyH - 6, w - 6, h - 4});
        const Shape all = unite(body, inflate(tail, 1.5f));
        im.shadow(all, 0, 2, 2, hex(0x000000, 0.35f));
        im.fill(all, verticalGradient(0, shade(fill, 0.18f), h, shade(fill, -0.12f)));
        im.fill(outline(inflate(all, -1.25f), 2.5f), shade(fill, -0.35f));
        // The light strip is 6 in from the body at both sides, x 18 to 112 on a left balloon 120
        // wide. It ends at y 20, exactly the top split, so its height does not change when the
        // balloon is stretched.
        im.fill(roundRect(tailLeft ? 18 : 8, 6, w - 26, 14, 7), hex(0xFFFFFF, 0.16f));
    };
}

Draw dotOf(Rgba color) {
    // The square runs from -1 to 2 and so reaches past the single pixel on each side. A square of
    // exactly one pixel would have its edges on the pixel's border, where edge smoothing could
    // thin the colour.
    return [=](Image& im) { im.fill(roundRect(-1, -1, 3, 3, 0), color, 1.0f, 0.01f); };
}

// The order is left, right, top, bottom, in pixels of the picture. The name is written as it is
// given, with no check against the catalogue, so a misspelt one passes through here unnoticed.
void addSplit(std::ostringstream& out, const std::string& name, int l, int r, int t, int b) {
    out << "split " << name << " " << l << " " << r << " " << t << " " << b << "\n";
}

std::string twoDigit(int n) {
    // Pads with a zero, so 7 becomes 07 and the frame names sort in number order. The buffer has
    // ample room for the frame numbers used here, which go up to 50.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

// A loading spinner: twelve (or eight) capsules around a circle, fading behind the lead.
Draw spinnerFrame(int frame, int frames) {
    return [=](Image& im) {
        // The measures come from the width alone, so the picture has to be square. At 96 the
        // capsules reach from 25.9 to 38.4 away from the centre.
        const float c = fw(im) / 2, r = fw(im) * 0.4f, len = fw(im) * 0.13f, w = fw(im) * 0.05f;
        for (int i = 0; i < frames; i++) {
            // The quarter turn taken off puts capsule 0 at the top, and since y grows downward,
            // higher numbers follow clockwise.
            const float a = static_cast<float>(i) * 6.2831853f / static_cast<float>(frames) - 1.5707963f;
            // The remainder of a negative number is negative in C++, hence the added count and the
            // second remainder. In frame 0 of 12, capsule 1 gives -1, then 11: it is the oldest,
            // because the lead has yet to come round to it.
            const int age = ((frame - i) % frames + frames) % frames;
            // The lead has age 0 and full strength. The oldest of twelve, at age 11, keeps 1 -
            // 11/12 * 0.85, about 0.22, so the whole ring stays visible.
            const float alpha = 1.0f - static_cast<float>(age) / static_cast<float>(frames) * 0.85f;
            const Shape s = capsule(c + (r - len) * std::cos(a), c + (r - len) * std::sin(a), c + r * std::cos(a),
                                    c + r * std::sin(a), w);
            im.shadow(s, 0, 1, 1.5f, hex(0x000000, 0.25f * alpha));
            im.fill(s, mixColor(hex(0xFFFFFF), pal::kGold, age == 0 ? 0.35f : 0.0f), alpha);
        }
    };
}

// Signal bars, `lit` of four lit.
Draw signalBars(int lit) {
    // The table is indexed by the number of lit bars, not by the bar, so the lit bars share one
    // colour: with two lit, both are orange. The value must lie between 0 and 4. Being static, the
    // table outlives this call and the returned closure can read it without a capture.
    static const uint32_t colors[5] = {0xE5483F, 0xE5483F, 0xF5962A, 0xC9D63A, 0x45B649};
    return [=](Image& im) {
        const float w = fw(im), h = fh(im), bw = w * 0.17f, gap = w * 0.07f;
        for (int i = 0; i < 4; i++) {
            // The bars take 0.3, 0.5, 0.7 and 0.9 of the height and all stand on the line at 0.9,
            // so the tallest just touches the top. In a picture of 48 they are 14.4, 24, 33.6 and
            // 43.2 high.
            const float bh = h * (0.3f + 0.2f * static_cast<float>(i));
            const float x = w * 0.08f + static_cast<float>(i) * (bw + gap);
            const Shape bar = roundRect(x, h * 0.9f - bh, bw, bh, bw * 0.3f);
            const bool on = i < lit;
            im.shadow(bar, 0, 1, 1, hex(0x000000, 0.3f));
            im.fill(bar, on ? hex(colors[lit]) : hex(0xFFFFFF, 0.28f));
        }
        // With no signal the four bars are all faint, so a red cross tells this state apart. It is
        // drawn last in order to lie over the tall bars at the right.
        if (lit == 0) drawIcon(im, Icon::Close, w * 0.72f, h * 0.3f, w * 0.42f, pal::kRed);
    };
}

// Rolls left: three pips in a triangle, `left` of them lit.
Draw rollsLeft(int left) {
    return [=](Image& im) {
        const float w = fw(im), r = w * 0.13f;
        // The pips light up in this order: top, lower left, lower right. Both coordinates are
        // shares of the width, so the picture has to be square.
        const float pts[3][2] = {{0.5f, 0.3f}, {0.3f, 0.66f}, {0.7f, 0.66f}};
        for (int i = 0; i < 3; i++) {
            const Shape dot = circle(w * pts[i][0], w * pts[i][1], r);
            if (i < left) {
                im.shadow(dot, 0, r * 0.15f, r * 0.15f, hex(0x000000, 0.4f));
                im.fill(dot, radialGradient(w * pts[i][0] - r * 0.3f, w * pts[i][1] - r * 0.3f, r * 1.6f, hex(0xFFFFFF),
                                            hex(0xDCE3EA)));
            } else {
                // A used roll stays as a faint ring, so the player still sees three places; with
                // `left` at 0 there are three rings.
                im.fill(outline(dot, r * 0.25f), hex(0xFFFFFF, 0.55f));
            }
        }
    };
}

Draw rankPlate(int rank) {
    return [=](Image& im) {
        const float w = fw(im), h = fh(im);
        const Rgba tier = rankColor(rank);
        gradientPanel(im, 0, 0, w, h, 22, shade(tier, 0.1f), shade(tier, -0.35f), shade(tier, -0.5f), 3);
        for (int i = 0; i < 9; i++) {
            const float x = w * 0.18f + static_cast<float>(i) * w * 0.1f;
            // Each stripe is a slanted band whose foot lies a tenth of the width to the left of
            // its head. At 460 wide the first has its top at x 82.8 to 101.2 and its foot at 36.8
            // to 55.2. The intersection cuts the bands 3 in from the edge, so they do not run over
            // the border.
            im.fill(intersect(polygon({x, 0, x + w * 0.04f, 0, x - w * 0.06f, h, x - w * 0.1f, h}),
                              roundRect(3, 3, w - 6, h - 6, 20)),
                    hex(0xFFFFFF, 0.06f));
        }
        im.fill(roundRect(6, 6, w - 12, h * 0.4f, 18),
                verticalGradient(6, hex(0xFFFFFF, 0.3f), h * 0.4f, hex(0xFFFFFF, 0.02f)));
        // The insignia is placed by the height, not the width, and so stays at the left end
        // however long the plate is: at 460 by 120 it is centred at x 74.4 with size 96.
        drawRankInsignia(im, h * 0.62f, h / 2, h * 0.8f, rank);
    };
}

// One drawing serves the badge sizes from 36 to 120; the factor 0.94 leaves a narrow margin, as
// 37.6 in a picture of 40.
Draw rankBadge(int rank) {
    return [=](Image& im) { drawRankInsignia(im, fw(im) / 2, fh(im) / 2, std::min(fw(im), fh(im)) * 0.94f, rank); };
}

}  // namespace

std::vector<Picture> atlasPictures() {
    std::vector<Picture> p;
    // This helper holds p by reference and is used only inside this function. The drawings kept in
    // the list must not do the same with locals, since they run after the function has returned.
    // The drawing is taken by value and moved, which spares a second copy of its captures.
    auto add = [&](const std::string& name, int w, int h, Draw draw) { p.push_back({name, w, h, std::move(draw)}); };

    // Score sheet.
    add("score_table_background_blue", 64, 64,
        litPanel(hex(0x2F78D0, 0.92f), hex(0x1F5AA8, 0.92f), hex(0x8EC2FF), 2.5f, 14));
    add("score_table_background_red", 64, 64,
        litPanel(hex(0xD94A40, 0.95f), hex(0xA92C26, 0.95f), hex(0xFFB0A0), 2.5f, 14));
    add("score_table_background_transparent", 64, 64, flatPanel(hex(0xFFFFFF, 0.1f), hex(0xFFFFFF, 0.3f), 2, 14));
    // The four headers share a size and shape and differ only in seat colour, which lets
    // packExtras write the same split for each.
    for (int s = 1; s <= 4; s++) add("player_" + std::to_string(s) + "_header", 96, 48, tabOf(pal::seat(s)));
    // Drawings written out in place, like this one, use fixed coordinates that belong to the size
    // passed just before them. Changing that size means changing the numbers inside too.
    add("player_disconnected_icon", 56, 56, [](Image& im) {
        glossyCircle(im, 28, 28, 27, pal::kRed);
        drawIcon(im, Icon::WifiSlash, 28, 28, 34, pal::kWhite, false);
    });
    // The bubbles start at seat 0, unlike the headers and labels, which start at 1. Each seat gets
    // two pictures, with the tail at the left for l and at the right for r.
    for (int s = 0; s <= 4; s++)
        for (int side = 0; side < 2; side++) {
            const Rgba seat = pal::seat(s);
            add("bubble-default-p" + std::to_string(s) + (side == 0 ? "l" : "r"), 120, 84,
                balloonOf(mixColor(seat, hex(0xFFFFFF), 0.72f), shade(seat, -0.1f), side == 0, 18, 26));
        }
    for (int s = 1; s <= 4; s++) {
        const Rgba seat = pal::seat(s);
        add("player_label_" + std::to_string(s) + "_active", 230, 60, faceOf(seat, 24));
        add("player_label_" + std::to_string(s) + "_inactive", 230, 60, [seat](Image& im) {
            gradientPanel(im, 0, 0, 230, 60, 24, hex(0x243246, 0.88f), hex(0x16202E, 0.88f), shade(seat, -0.1f), 3);
            // The seat's colour strip lies at y 44 to 50. The bottom split of 22 starts at y 38 in
            // a picture 60 high, so the strip keeps its thickness when the label is stretched.
            im.fill(roundRect(10, 44, 210, 6, 3), seat, 0.8f);
        });
    }
    add("timer_green", 120, 64, faceOf(pal::kGreen, 24));
    add("timer_red", 120, 64, faceOf(pal::kRed, 24));
    add("slider_background", 64, 360, [](Image& im) {
        const Shape tube = roundRect(8, 4, 48, 352, 24);
        im.shadow(tube, 0, 2, 3, hex(0x000000, 0.4f));
        // The shade changes from left to right, across the tube, which makes it look round along
        // its whole length.
        im.fill(tube, linearGradient(8, 0, hex(0x1A2433, 0.9f), 56, 0, hex(0x2C3A50, 0.9f)));
        im.fill(outline(inflate(tube, -1.5f), 3), hex(0xFFFFFF, 0.55f));
        im.fill(roundRect(16, 14, 8, 330, 4), hex(0xFFFFFF, 0.18f));
    });
    add("slider_fill", 40, 64, [](Image& im) {
        const Shape s = roundRect(2, 2, 36, 60, 14);
        // The gradient runs across the width, so stretching the fill in height leaves its shading
        // as it is. A vertical one would change with the level shown.
        im.fill(s, linearGradient(2, 0, shade(pal::kGreen, 0.3f), 38, 0, shade(pal::kGreen, -0.2f)));
        im.fill(roundRect(8, 6, 8, 50, 4), hex(0xFFFFFF, 0.35f));
    });
    add("slider_progress", 96, 52, faceOf(pal::kOrange, 22));

    // Dice table controls.
    for (int s = 1; s <= 4; s++)
        add("roll_button_p" + std::to_string(s), 150, 150, [s](Image& im) {
            glossyCircle(im, 75, 75, 74, pal::seat(s));
            im.fill(outline(circle(75, 71, 56), 3), hex(0xFFFFFF, 0.35f));
        });
    // Runs from 0 to 3 inclusive: four pictures, the first with three empty rings.
    for (int n = 0; n <= 3; n++) add("rolls_left" + std::to_string(n), 90, 90, rollsLeft(n));
    add("rolls_left_joker", 90, 90, [](Image& im) {
        const Shape st = inflate(star(45, 48, 36, 16, 5), 3);
        im.shadow(st, 0, 2, 2, hex(0x000000, 0.4f));
        im.fill(st, radialGradient(38, 36, 50, hex(0xFFF2B0), pal::kGold));
        drawIcon(im, Icon::Plus, 45, 50, 26, hex(0xB0600A), false);
    });
    // The table's three utility buttons stand 100 square in a row 240 (portrait) or 270 wide, so
    // their boxes overlap by 30 or 15, and the player's tab overlaps their lower 20: each circle
    // keeps within the middle 66 of its box.
    add("instructions_btn_background", 100, 100, roundIconWithin(pal::kBlue, Icon::Question, 0.52f, 33));
    add("options_btn_background", 100, 100, roundIconWithin(pal::kBlue, Icon::Gear, 0.55f, 33));
    add("multitable_leave_btn", 100, 100, roundIconWithin(pal::kRed, Icon::Leave, 0.5f, 33));
    add("chat_btn_on", 120, 120, roundIcon(pal::kTeal, Icon::Chat, 0.5f));
    add("chat_btn_off", 120, 120, [](Image& im) {
        glossyCircle(im, 60, 60, 59, pal::kGrey);
        drawIcon(im, Icon::Chat, 60, 56, 60, hex(0xFFFFFF, 0.85f));
        // The stroke comes last, so it crosses out the symbol beneath it.
        im.fill(capsule(30, 28, 90, 86, 5), hex(0xFFFFFF));
    });
    add("chat_btn_incoming", 120, 120, [](Image& im) {
        glossyCircle(im, 60, 60, 59, pal::kTeal);
        drawIcon(im, Icon::Chat, 60, 56, 60, pal::kWhite);
        // The badge reaches from x 74 to 114 and from y 6 to 46. It overlaps the button's rim yet
        // stays inside the 120 picture, so it is not cut off.
        glossyCircle(im, 94, 26, 20, pal::kOrange);
        im.fill(circle(94, 24, 6), pal::kWhite);
    });
    add("zindo_icon", 80, 80, [](Image& im) {
        glossyFace(im, 2, 2, 76, 76, 18, pal::kRed);
        drawIcon(im, Icon::Dice, 40, 38, 56, pal::kWhite);
    });

    // Generic faces.
    add("btn_popup_red", 100, 80, faceOf(pal::kRed, 22));
    add("btn_popup_green", 100, 80, faceOf(pal::kGreen, 22));
    add("btn_popup_orange", 100, 80, faceOf(pal::kOrange, 22));
    add("btn_zindo_standard", 200, 120, [](Image& im) {
        glossyFace(im, 0, 0, 200, 120, 26, pal::kBlue);
        drawDie(im, 70, 24, 60, 5, hex(0xFFFFFF), pal::kInk, -0.1f);
    });
    add("btn_zindo_maxi", 200, 120, [](Image& im) {
        glossyFace(im, 0, 0, 200, 120, 26, pal::kPurple);
        // The two dice lean by the same angle in opposite directions; the second is painted later
        // and covers the first where they meet.
        drawDie(im, 46, 26, 56, 6, hex(0xFFFFFF), pal::kInk, -0.15f);
        drawDie(im, 96, 24, 56, 6, hex(0xFFFFFF), pal::kInk, 0.15f);
    });
    add("btn_zindo_american", 200, 120, [](Image& im) {
        glossyFace(im, 0, 0, 200, 120, 26, pal::kRed);
        drawDie(im, 56, 24, 60, 4, hex(0xFFFFFF), pal::kNavy, -0.1f);
        const Shape st = star(136, 42, 22, 9, 5);
        im.shadow(st, 0, 2, 2, hex(0x000000, 0.3f));
        im.fill(st, pal::kWhite);
    });
    add("icon_plexa", 64, 64, [](Image& im) {
        glossyFace(im, 2, 2, 60, 60, 16, pal::kPurple);
        drawIcon(im, Icon::Cloud, 32, 31, 40, pal::kWhite);
    });
    add("icon_video", 80, 80, [](Image& im) {
        glossyFace(im, 2, 6, 76, 68, 18, pal::kOrange);
        drawIcon(im, Icon::Video, 40, 38, 48, pal::kWhite);
    });
    add("icon_instructions_arrow", 48, 48, iconOnly(Icon::ChevronRight, pal::kWhite, 0.7f));
    add("icon_username", 48, 48, iconOnly(Icon::Person, hex(0xDCE6F2), 0.8f));
    add("icon_password", 48, 48, iconOnly(Icon::Lock, hex(0xDCE6F2), 0.8f));
    add("btn_share_social", 80, 80, roundIcon(pal::kBlue, Icon::Share, 0.5f));
    add("notification_star", 64, 64, [](Image& im) {
        const Shape st = inflate(star(32, 34, 30, 18, 8), 2);
        // The shadow goes down before the star and the white rim after it. In another order the
        // star would hide its rim, or the shadow would darken its face.
        im.shadow(st, 0, 2, 2, hex(0x000000, 0.35f));
        im.fill(st, radialGradient(26, 24, 40, shade(pal::kRed, 0.25f), shade(pal::kRed, -0.1f)));
        im.fill(outline(inflate(st, -1.5f), 3), hex(0xFFFFFF));
    });
    add("notification_circle", 48, 48, [](Image& im) {
        glossyCircle(im, 24, 24, 23, pal::kRed);
        im.fill(outline(circle(24, 23, 20), 2.5f), hex(0xFFFFFF));
    });
    add("arrow_btn_left", 72, 100, [](Image& im) {
        const Shape s = iconShape(Icon::ChevronLeft, 36, 50, 90);
        im.shadow(s, 0, 3, 3, hex(0x000000, 0.4f));
        // A half-transparent dark edge, 3 wider than the arrow, goes under it so that the white
        // arrow can still be made out on a light background. The right arrow below repeats these
        // steps; keep the two alike.
        im.fill(inflate(s, 3), hex(0x1D2633, 0.5f));
        im.fill(s, verticalGradient(10, hex(0xFFFFFF), 90, hex(0xDCE3EA)));
    });
    add("arrow_btn_right", 72, 100, [](Image& im) {
        const Shape s = iconShape(Icon::ChevronRight, 36, 50, 90);
        im.shadow(s, 0, 3, 3, hex(0x000000, 0.4f));
        im.fill(inflate(s, 3), hex(0x1D2633, 0.5f));
        im.fill(s, verticalGradient(10, hex(0xFFFFFF), 90, hex(0xDCE3EA)));
    });
    add("btn_attachment_add", 64, 64, roundIcon(pal::kGreen, Icon::Plus, 0.5f));
    add("btn_attachment_remove", 64, 64, roundIcon(pal::kRed, Icon::Minus, 0.5f));
    add("btn_leaderboards_104x103", 104, 103, faceWithIcon(pal::kOrange, 26, Icon::Trophy, 0.58f));
    add("btn_history_104x103", 104, 103, faceWithIcon(pal::kTeal, 26, Icon::Clock, 0.56f));
    add("btn_statistic_104x103", 104, 103, faceWithIcon(pal::kPurple, 26, Icon::Chart, 0.54f));
    add("btn_settings", 100, 100, roundIcon(pal::kBlue, Icon::Gear, 0.56f));
    add("btn_profile_red", 100, 100, roundIcon(pal::kRed, Icon::Person, 0.56f));
    add("btn_profile_green", 100, 100, roundIcon(pal::kGreen, Icon::Person, 0.56f));
    add("btn_instructions", 100, 100, roundIcon(pal::kTeal, Icon::Question, 0.52f));
    add("btn_small_accept", 64, 64, roundIcon(pal::kGreen, Icon::Check, 0.52f));
    add("btn_small_decline", 64, 64, roundIcon(pal::kRed, Icon::Close, 0.46f));
    add("btn_add_buddies", 100, 100, roundIcon(pal::kGreen, Icon::PersonPlus, 0.58f));
    add("btn_nearby_small", 100, 100, roundIcon(pal::kTeal, Icon::Waves, 0.5f));
    add("btn_rate_us", 100, 100, roundIcon(pal::kOrange, Icon::Star, 0.56f));
    add("checkbox_checked", 56, 56, [](Image& im) {
        glossyFace(im, 2, 2, 52, 52, 12, pal::kGreen);
        drawIcon(im, Icon::Check, 28, 27, 34, pal::kWhite);
    });
    add("checkbox_unchecked", 56, 56, flatPanel(hex(0xFFFFFF, 0.15f), hex(0xFFFFFF, 0.85f), 3, 12));
    add("close_circle", 64, 64, roundIcon(pal::kRed, Icon::Close, 0.42f));
    // The profile board's sign-in buttons, laid out square (74 board units a side): square faces,
    // so their icons keep their shape.
    add("facebook_btn", 148, 148, faceWithIcon(hex(0x3D5A98), 34, Icon::People, 0.56f));
    add("plexa_btn", 148, 148, faceWithIcon(pal::kPurple, 34, Icon::Cloud, 0.56f));
    add("apple_id_btn", 148, 148, faceWithIcon(hex(0x2A2D33), 34, Icon::Key, 0.56f));
    add("google_btn", 148, 148, faceWithIcon(hex(0x4A7FE0), 34, Icon::Globe, 0.56f));
    add("file_directory", 64, 64, iconOnly(Icon::Folder, pal::kGold, 0.9f));
    add("file_blank", 64, 64, iconOnly(Icon::File, hex(0xE8EEF5), 0.9f));
    add("plexa_coins", 30, 30, [](Image& im) { drawCoin(im, 15, 14.5f, 13.5f); });
    add("level_icon_games", 40, 40, iconOnly(Icon::Dice, pal::kWhite, 0.92f));
    add("level_lock", 64, 64, [](Image& im) {
        const Shape s = iconShape(Icon::Lock, 32, 32, 58);
        im.shadow(s, 0, 2, 2, hex(0x000000, 0.4f));
        im.fill(s, verticalGradient(4, shade(pal::kGold, 0.3f), 60, shade(pal::kGold, -0.25f)));
        // The keyhole is painted over the finished lock, at a point that fits this lock's size and
        // position; it has to move if they change.
        im.fill(circle(32, 44, 5), shade(pal::kGold, -0.6f));
    });
    add("btn_back", 90, 90, roundIcon(pal::kBlue, Icon::ArrowLeft, 0.5f));
    add("btn_paw_create_game", 160, 110, faceOf(pal::kOrange, 36));
    // A play-and-wait row's frame over its level picture. The row writes its stake (x 8 to 150) and
    // its variant (x 257 to 399) in dark red along the bottom, 6 to 24 up: light plates under
    // them, a little wider than the texts, so the red reads at more than 4.5 : 1; the round
    // between them (x 156 to 250) stays white on the dark glass.
    add("async_game_item", 440, 120, [](Image& im) {
        // Corners round enough to frame the picture, tight enough to leave the plates whole.
        gradientPanel(im, 0, 0, fw(im), fh(im), 12, hex(0x0E1622, 0.35f), hex(0x0E1622, 0.6f), hex(0xFFFFFF, 0.7f), 3);
        const Shape inside = roundRect(3, 3, fw(im) - 6, fh(im) - 6, 9);
        for (const float x : {3.0f, 252.0f}) {
            // The plates span x 3 to 155 and 252 to 404, which is 5 beyond the texts at each end,
            // and y 94 to 116, 2 beyond them above and below. The intersection trims the left
            // plate where the frame's corner is rounded.
            const Shape plate = intersect(roundRect(x, fh(im) - 26, 152, 22, 7), inside);
            im.shadow(plate, 0, 1, 2, hex(0x000000, 0.35f));
            im.fill(plate, verticalGradient(fh(im) - 26, hex(0xFBF6EA), fh(im) - 4, hex(0xEFE6D2)));
        }
    });
    for (auto [name, color] : std::vector<std::pair<std::string, Rgba>>{
             {"gold", pal::kGold}, {"green", pal::kGreen}, {"red", pal::kRed}, {"silver", hex(0x9DA9B6)}}) {
        add("small_btn_bkg_" + name, 150, 64, pillOf(color));
    }
    add("small_btn_bkg_transparent", 150, 64, flatPanel(hex(0xFFFFFF, 0.12f), hex(0xFFFFFF, 0.8f), 3, 32));
    add("available_players_bar", 118, 56, litPanel(hex(0xFFF6DE), hex(0xF1D9A0), hex(0xB07A1E), 3, 28));
    add("buddy_icon_red", 30, 32, iconOnly(Icon::Person, pal::kRed, 0.95f));
    add("switch_border", 214, 65, [](Image& im) {
        // The radius is half of the 63 height, so the ends are full half circles, and a pixel
        // stays clear all round.
        const Shape s = roundRect(1, 1, 212, 63, 31.5f);
        im.fill(s, verticalGradient(0, hex(0x101722, 0.85f), 65, hex(0x2A3647, 0.85f)));
        im.fill(outline(inflate(s, -1.5f), 3), hex(0xFFFFFF, 0.6f));
    });
    // The switch's knob, and the face of the settings' "Open" buttons: clear for 8 at the left and
    // the right, so the knob stretched over half a wide switch keeps the other half's caption at a
    // readable distance, and the buttons end short of their captions.
    add("switch_option", 100, 65, [](Image& im) { glossyFace(im, 8, 0, fw(im) - 16, fh(im), 26, pal::kBlue); });
    add("slider_btn", 80, 80, [](Image& im) {
        glossyCircle(im, 40, 40, 38, pal::kGold);
        // The three grip lines lie at y 29, 37 and 45. Their middle is 3 above the centre of the
        // knob.
        for (int i = -1; i <= 1; i++)
            im.fill(capsule(30, 37 + 8.0f * static_cast<float>(i), 50, 37 + 8.0f * static_cast<float>(i), 2),
                    shade(pal::kGold, -0.45f));
    });
    add("vertical_slider_bar", 40, 400, [](Image& im) {
        const Shape s = roundRect(8, 4, 24, 392, 12);
        im.fill(s, linearGradient(8, 0, hex(0x0E1622, 0.8f), 32, 0, hex(0x263246, 0.8f)));
        im.fill(outline(inflate(s, -1), 2), hex(0xFFFFFF, 0.5f));
    });
    // A training seat (456.7 x 154) sets its kind button 128.7 square at its foot, with the seat's
    // title over the button's top 15: the face leaves that strip clear.
    for (const auto& [name, colour] : {std::pair{"player_btn_blue", pal::kBlue}, std::pair{"player_btn_red", pal::kRed}}) {
        // The init-capture copies the colour into the closure under the same name; before C++20 a
        // structured binding cannot be captured directly. The face takes y 14 to 124.
        add(name, 128, 128, [colour = colour](Image& im) { glossyFace(im, 4, 14, 120, 110, 24, colour); });
    }
    // The seat's name bar (346.5 x 103.5 from y 12 of the seat, the kind button at its start):
    // the bar itself runs round the name and the pencil (y 28 to 92 of its box) and ends short of
    // the far end, so the seats stepped 84.7 apart in a zig-zag and the titles beside them stay
    // clear of it.
    add("player_name_bar", 347, 104, [](Image& im) {
        // Image y runs downward, while the note above counts from the bottom: y 12 to 76 here is
        // 28 to 92 there, each taken from 104.
        panel(im, 1, 12, 319, 64, 16, hex(0x0E1622, 0.6f), hex(0xFFFFFF, 0.4f), 2);
    });
    // Four segments, the n-th showing n players; the highlighter is a frame, so the chosen
    // segment's players show through it.
    add("players_select_bar", 400, 80, [](Image& im) {
        panel(im, 0, 0, 400, 80, 24, hex(0x0E1622, 0.6f), hex(0xFFFFFF, 0.45f), 2.5f);
        // Three lines, 2 wide and centred on x 100, 200 and 300, part the four segments; the ends
        // of the bar need none.
        for (int i = 1; i < 4; i++)
            im.fill(roundRect(100.0f * static_cast<float>(i) - 1, 14, 2, 52, 1), hex(0xFFFFFF, 0.25f));
        for (int players = 1; players <= 4; players++) {
            // The figures shrink as their number grows: 40 for one, then 46, 32 and 25 for two,
            // three and four. One player is a case apart because the formula would give 88, more
            // than the bar's height of 80.
            const float size = players == 1 ? 40.0f : 84.0f / static_cast<float>(players) + 4.0f;
            const float step = size * 0.78f;
            // Half of the row's length is taken off the segment's centre, so the group sits in the
            // middle. For four players the centre is 350 and the step 19.5: the figures stand from
            // x 320.75 to 379.25, inside the segment from 300 to 400.
            const float first = 100.0f * static_cast<float>(players - 1) + 50.0f - step * static_cast<float>(players - 1) / 2;
            for (int k = 0; k < players; k++) {
                const Shape person = iconShape(Icon::Person, first + step * static_cast<float>(k), 40, size);
                im.shadow(person, 0, 1.5f, 1.5f, hex(0x000000, 0.35f));
                im.fill(person, pal::kWhite);
            }
        }
    });
    add("selected_players_highlighter", 100, 80, [](Image& im) {
        // The picture has the size of one segment of the bar, 100 by 80, and the frame keeps 3
        // clear on each side.
        const Shape frame = roundRect(3, 3, 94, 74, 20);
        im.fill(frame, hex(0xF29A2E, 0.35f));
        im.fill(outline(inflate(frame, -2.5f), 5), pal::kOrange);
    });
    add("pencil", 56, 56, [](Image& im) {
        const Shape s = iconShape(Icon::Pencil, 28, 28, 50);
        im.shadow(s, 0, 2, 2, hex(0x000000, 0.35f));
        im.fill(s, pal::kGold);
        // The triangle in the lower left corner recolours only what it shares with the pencil,
        // giving the tip a dark colour without painting the empty corner around it.
        im.fill(intersect(s, polygon({0, 56, 0, 38, 18, 56})), hex(0x4A3320));
    });
    add("levels_progress_bar", 150, 22, [](Image& im) { glossyFace(im, 0, 0, 150, 22, 11, pal::kGreen); });
    add("levels_progress_bar_background", 150, 22, flatPanel(hex(0x0A0F18, 0.65f), hex(0xFFFFFF, 0.35f), 2, 11));
    add("level_chips", 160, 48, litPanel(hex(0xFFF6DE), hex(0xF1D9A0), hex(0xB07A1E), 3, 24));
    add("level_name", 260, 64, litPanel(hex(0xFFE08A), hex(0xE8A92A), hex(0x8A5A12), 3, 18));
    add("player_human", 96, 96, [](Image& im) {
        glossyCircle(im, 48, 48, 46, pal::kBlue);
        drawIcon(im, Icon::Person, 48, 47, 54, pal::kWhite);
    });
    const std::pair<const char*, Rgba> bots[3] = {{"easy", pal::kGreen}, {"medium", pal::kOrange}, {"hard", pal::kRed}};
    for (const auto& bot : bots)
        add(std::string("player_bot_") + bot.first, 96, 96, [color = bot.second](Image& im) {
            glossyCircle(im, 48, 48, 46, color);
            drawIcon(im, Icon::Robot, 48, 48, 56, pal::kWhite);
        });
    // The level card: a gold rim around a card face with a window for the level's picture, which
    // the card draws behind it cut to the window (18 in from the sides, 13 from the top, 23 from
    // the bottom); the face overlaps the cut by a pixel, so no gap shows around the picture.
    add("carousel/level_bkg", 320, 420, [](Image& im) {
        const Shape frame = roundRect(2, 2, 316, 416, 36);
        const Shape window = roundRect(17, 12, 286, 386, 8);
        // The shadow falls outside the card only: the window stays clear, or it would darken the
        // picture seen through it.
        im.fill(subtract(moved(frame, 0, 4), inflate(window, 6)), hex(0x000000, 0.45f), 1.0f, 10);
        // The face begins 9 in from the card's edge and the gold rim painted next covers the outer
        // 10, so the rim hides the seam. With the face pulled in further than 10, a clear line
        // would show between them.
        im.fill(subtract(inflate(frame, -9), window), verticalGradient(0, hex(0xFFF6DE), 420, hex(0xE9CF92)));
        im.fill(outline(inflate(window, 1), 2), hex(0x7A4E0E, 0.7f));
        im.fill(outline(inflate(frame, -5), 10), linearGradient(0, 0, hex(0xFFE9A8), 0, 420, hex(0xC98A1E)));
        // The thin dark line goes on last, or the gold rim would cover it.
        im.fill(outline(inflate(frame, -1), 2), hex(0x5A3A0A, 0.9f));
    });
    for (int level = 0; level < 8; level++)
        add("carousel/level_" + std::to_string(level) + "_bkg", 300, 400,
            [level](Image& im) { drawLevelScene(im, level, false); });
    // The numbers 0 to 4 match the five entries of the colour table in signalBars; a further level
    // needs another colour and another bar.
    for (int q = 0; q <= 4; q++) add("connection_quality" + std::to_string(q), 48, 48, signalBars(q));
    // Each of the ranks 0 to 7 gets four badges in different sizes and one plate. A new rank needs
    // more than a higher limit here: rankColor and drawRankInsignia must know it as well.
    for (int r = 0; r < 8; r++) {
        add("player_tab_rank" + std::to_string(r), 40, 40, rankBadge(r));
        add("player_rank_mini" + std::to_string(r), 36, 36, rankBadge(r));
        add("player_rank_49x49_r" + std::to_string(r), 49, 49, rankBadge(r));
        add("misc2/player_rank_" + std::to_string(r) + "_img", 120, 120, rankBadge(r));
        add("misc2/challenge_bkg_rank_" + std::to_string(r) + "_img", 460, 120, rankPlate(r));
    }

    // misc1
    // The top bar's centre panel is drawn over the rank badge, the connection signal and the
    // chip count: a rim round a glass that only tints them, so they stay bright.
    add("misc1/top_bar_background", 420, 96, [](Image& im) {
        // The rectangle starts 40 above the picture and ends at its bottom, y 96. Its upper
        // rounded corners, of radius 40, are therefore cut away and the panel hangs straight from
        // the top edge with only its lower corners round.
        const Shape s = roundRect(0, -40, 420, 136, 40);
        im.fill(s, verticalGradient(0, hex(0x24344D, 0.3f), 96, hex(0x152133, 0.3f)));
        // The light fades to nothing at y 18, where the strip ends, so no edge shows there.
        im.fill(intersect(inflate(s, -4), roundRect(0, 0, 420, 18, 0)), verticalGradient(0, hex(0xFFFFFF, 0.1f), 18, hex(0xFFFFFF, 0.0f)));
        im.fill(outline(inflate(s, -1.5f), 3), hex(0xF4BE3A, 0.85f));
    });
    // The profile board's password row: from the lock icon (x 134) to the end of the change
    // button beside it (x 451), as tall as the button.
    add("misc1/bar_password", 317, 43, flatPanel(hex(0x0A0F18, 0.5f), hex(0xFFFFFF, 0.5f), 2, 21.5f));
    add("misc1/btn_change", 140, 60, pillOf(pal::kBlue));
    add("misc1/btn_support", 100, 80, faceOf(pal::kTeal, 24));
    add("misc1/item_friend_bkg", 500, 90,
        litPanel(hex(0x2A3B55, 0.9f), hex(0x1C283B, 0.9f), hex(0xFFFFFF, 0.3f), 2, 18));
    add("misc1/header_friends", 500, 60,
        litPanel(shade(pal::kBlue, 0.1f), shade(pal::kBlue, -0.25f), shade(pal::kBlue, -0.5f), 2, 16));
    add("misc1/header_friend_requests", 500, 60,
        litPanel(shade(pal::kOrange, 0.1f), shade(pal::kOrange, -0.25f), shade(pal::kOrange, -0.5f), 2, 16));
    add("misc1/btn_transparent_183x85", 183, 85, flatPanel(hex(0xFFFFFF, 0.14f), hex(0xFFFFFF, 0.85f), 3, 26));
    add("misc1/best_score_multitable", 80, 80, iconOnly(Icon::Trophy, pal::kGold, 0.85f));
    add("misc1/btn_friend_accept_add", 100, 80, faceOf(pal::kGreen, 24));
    add("misc1/btn_friend_decline", 100, 80, faceOf(pal::kRed, 24));
    add("misc1/btn_friend_remove", 100, 80, faceOf(pal::kOrange, 24));
    add("misc1/chat_balloon_p1_left", 120, 90, chatBalloonOf(hex(0x2F6DB5), true));
    add("misc1/chat_balloon_p1_right", 120, 90, chatBalloonOf(hex(0x2F6DB5), false));
    add("misc1/chat_balloon_p2_left", 120, 90, chatBalloonOf(hex(0xC2453C), true));
    add("misc1/chat_balloon_p2_right", 120, 90, chatBalloonOf(hex(0xC2453C), false));
    add("misc1/chat_btn_send", 80, 80, roundIcon(pal::kGreen, Icon::Send, 0.5f));
    add("misc1/default_online_player", 120, 120, [](Image& im) {
        glossyCircle(im, 60, 60, 58, pal::kGrey);
        drawIcon(im, Icon::Person, 60, 60, 66, hex(0xFFFFFF, 0.9f));
        drawIcon(im, Icon::Question, 88, 30, 34, pal::kWhite);
    });
    add("misc1/hint_combination_hint", 80, 80, roundIcon(pal::kGold, Icon::Bulb, 0.56f));
    add("misc1/leaderboard_player_template", 80, 80,
        litPanel(hex(0x2C3E5A, 0.92f), hex(0x1C283B, 0.92f), hex(0xFFFFFF, 0.3f), 2, 18));
    add("misc1/leaderboard_player_template_small", 60, 60,
        litPanel(hex(0x2C3E5A, 0.92f), hex(0x1C283B, 0.92f), hex(0xFFFFFF, 0.3f), 2, 16));
    add("misc1/logo_watermark_banner", 420, 140, [](Image& im) {
        // All three colours are partly transparent, so the background shows through the logo.
        drawLogo(im, 10, 10, 400, 120, hex(0xFFFFFF, 0.55f), hex(0xFFFFFF, 0.4f), hex(0x000000, 0.2f));
    });
    add("misc1/btn_triangle_left", 142, 140, [](Image& im) {
        // The offset of 8 widens the triangle by that much on each side, so its points are set 12
        // in from the picture's edges to leave it room.
        const Shape s = inflate(polygon({12, 12, 130, 128, 12, 128}), 8);
        im.shadow(s, 0, 3, 3, hex(0x000000, 0.35f));
        im.fill(s, linearGradient(0, 0, shade(pal::kOrange, 0.3f), 142, 140, shade(pal::kOrange, -0.2f)));
        im.fill(outline(inflate(s, -1.5f), 3), shade(pal::kOrange, -0.45f));
    });
    add("misc1/btn_triangle_right", 142, 140, [](Image& im) {
        // This is the left triangle mirrored, each x taken from 142: 12 becomes 130 and 130
        // becomes 12. The gradient is turned in the same way, from 142 to 0, so the light falls
        // from the outer side on both.
        const Shape s = inflate(polygon({130, 12, 130, 128, 12, 128}), 8);
        im.shadow(s, 0, 3, 3, hex(0x000000, 0.35f));
        im.fill(s, linearGradient(142, 0, shade(pal::kOrange, 0.3f), 0, 140, shade(pal::kOrange, -0.2f)));
        im.fill(outline(inflate(s, -1.5f), 3), shade(pal::kOrange, -0.45f));
    });
    // The text buttons' faces keep a clear edge of 5 at the sides: buttons laid side by side
    // without a gap (a popup's pair, a result panel's row) still stand apart.
    add("misc1/green_btn_normal", 140, 110, insetFaceOf(pal::kGreen, 30));
    add("misc1/red_btn_normal", 140, 110, insetFaceOf(pal::kRed, 30));
    add("misc1/red_btn_borderless", 60, 60,
        litPanel(shade(pal::kRed, 0.1f), shade(pal::kRed, -0.15f), hex(0, 0), 0, 14));
    add("misc1/red_btn_level_stakes", 260, 90, faceOf(pal::kRed, 30));
    add("misc1/red_btn_level_with_buddies_stakes", 260, 90, faceOf(pal::kOrange, 30));
    // The landscape main buttons, beside the training one (the red text button's face): the
    // online one carries the light pill the menu writes the player count on in red.
    add("misc1/red_btn_online_players_normal", 320, 110, [](Image& im) {
        // The template returns a drawing, which is called on the spot to lay the face; the pill
        // then goes on top. The pill covers x 40 to 120 and y 57 to 85, and the menu's count has
        // to fall within that.
        insetFaceOf(pal::kRed, 30)(im);
        im.fill(roundRect(40, 57, 80, 28, 14), hex(0xFFFFFF, 0.92f));
    });
    add("misc1/red_btn_wifi_normal", 320, 110, insetFaceOf(pal::kRed, 30));
    add("misc1/rounded_rect_transparent", 40, 40, flatPanel(hex(0xFFFFFF, 0.12f), hex(0xFFFFFF, 0.3f), 1.5f, 10));
    add("misc1/rounded_rect_green_black", 40, 40, flatPanel(hex(0x0F2A1A, 0.92f), hex(0x45B649, 0.9f), 2, 10));
    // A black card: opaque, since the toasts and notes drawn on it use it as it is; a faint rim
    // sets it off dark backgrounds.
    add("misc1/rounded_rect_black", 40, 40, flatPanel(hex(0x000000), hex(0x5A6475, 0.8f), 1.5f, 10));
    add("misc1/rounded_rect_green", 120, 110,
        litPanel(hex(0x3E9E48, 0.96f), hex(0x21702E, 0.96f), hex(0xA8E89A), 3, 34));
    add("misc1/semi_transparent_rect", 48, 48, flatPanel(hex(0x000000, 0.35f), hex(0xFFFFFF, 0.25f), 2, 12));
    add("misc1/semi_transparent_rect_frame", 48, 48, flatPanel(hex(0, 0), hex(0xFFFFFF, 0.7f), 2.5f, 12));

    // misc2, misc3
    add("misc2/history_field_winner", 12, 24, flatPanel(hex(0xF4BE3A, 0.85f), hex(0, 0), 0, 4));
    add("misc2/history_field_loser", 12, 24, flatPanel(hex(0x8E98A3, 0.6f), hex(0, 0), 0, 4));
    // The history list overlaps each card with the next by 26: the card stands on a clear margin
    // of 10 at the top and 16 at the bottom, so one card's face ends where the next one's begins
    // and its frame under the TOTAL row (whose cells end 25 above the picture's bottom) stays in
    // view. The corners stay inside the nine-patch's split (26 at the top, 40 at the bottom).
    add("misc2/history_item_template", 440, 150, [](Image& im) {
        gradientPanel(im, 0, 10, fw(im), fh(im) - 26, 16, hex(0x2C3E5A, 0.92f), hex(0x1C283B, 0.92f),
                      hex(0xFFFFFF, 0.3f), 2.5f);
    });
    add("misc2/star_gold", 120, 120, [](Image& im) {
        // The gold and silver stars share this geometry and the steps below, and differ only in
        // colour; keep them alike so that one can stand in for the other.
        const Shape st = inflate(star(60, 63, 54, 24, 5), 4);
        im.shadow(st, 0, 4, 4, hex(0x000000, 0.4f));
        im.fill(st, shade(pal::kGold, -0.4f));
        // The lighter star is 4 smaller all round than the dark one under it, which leaves a dark
        // rim without a separate outline.
        im.fill(inflate(st, -4), radialGradient(48, 42, 80, hex(0xFFF3B5), pal::kGold));
    });
    add("misc2/star_silver", 120, 120, [](Image& im) {
        const Shape st = inflate(star(60, 63, 54, 24, 5), 4);
        im.shadow(st, 0, 4, 4, hex(0x000000, 0.4f));
        im.fill(st, shade(pal::kSilver, -0.45f));
        im.fill(inflate(st, -4), radialGradient(48, 42, 80, hex(0xFFFFFF), pal::kSilver));
    });
    add("misc3/icon_visible_on", 64, 64, iconOnly(Icon::Eye, pal::kWhite, 0.86f));
    add("misc3/btn_bkg_green", 100, 100, faceOf(pal::kGreen, 26));
    add("misc3/btn_bkg_none", 100, 100, flatPanel(hex(0xFFFFFF, 0.1f), hex(0xFFFFFF, 0.7f), 3, 26));
    for (int k = 1; k <= 6; k++)
        add("misc3/icon_refresh_" + std::to_string(k) + "_img", 64, 64, [k](Image& im) {
            // Each picture turns the symbol a further 30 degrees about its centre: the first is
            // upright and the sixth is turned by 150. The names count from 1 and the turn from 0,
            // hence k - 1.
            const Shape s =
                rotated(iconShape(Icon::Refresh, 32, 32, 56), 32, 32, static_cast<float>(k - 1) * 0.5235988f);
            im.shadow(s, 0, 2, 2, hex(0x000000, 0.35f));
            im.fill(s, pal::kWhite);
        });
    // The names count from 1 and the frames from 0. The second argument must equal the number of
    // pictures: with 12 of each, the lead moves one capsule per picture and the last leads back to
    // the first without a jump.
    for (int k = 1; k <= 12; k++) add("misc3/loader_" + twoDigit(k) + "_img", 96, 96, spinnerFrame(k - 1, 12));
    for (int k = 1; k <= 8; k++) add("misc3/loader_small_" + twoDigit(k) + "_img", 48, 48, spinnerFrame(k - 1, 8));

    // One-pixel regions.
    const std::pair<const char*, Rgba> dots[] = {
        {"dots/dot_text_cursor", hex(0xFFFFFF)},
        {"dots/dot_text_selection", hex(0x4A9BFF, 0.5f)},
        {"dots/dot_black", hex(0x000000)},
        {"dots/dot_white", hex(0xFFFFFF)},
        {"dots/dot_chat_suggestion_back", hex(0xFFFFFF, 0.2f)},
        {"dots/dot_history_awarded", hex(0x45B649, 0.35f)},
        {"dots/dot_history_non_awarded", hex(0xFFFFFF, 0.08f)},
        {"dots/dot_popup_background", hex(0x000000, 0.62f)},
        {"dots/dot_overlay_light", hex(0x000000, 0.35f)},
        {"dots/dot_chat_background", hex(0x101824, 0.93f)},
        {"dots/dot_menu_selection", hex(0xFFFFFF, 0.25f)},
    };
    // dotOf copies the colour into its closure, so the local table may go away when this function
    // returns. The names are copied into the pictures too.
    for (const auto& [name, color] : dots) add(name, 1, 1, dotOf(color));
    for (int s = 1; s <= 4; s++)
        add("dots/dot_player" + std::to_string(s), 1, 1, dotOf(withAlpha(pal::seat(s), 0.55f)));
    return p;
}

// Lists the dice and cup regions, which have names here but no drawing in atlasPictures. There are
// 7 strips of 26 frames, 6 of 25 and 10 cup frames, 342 names in all.
std::vector<std::string> diceRegionNames() {
    std::vector<std::string> names;
    for (int strip = 0; strip <= 6; strip++)
        for (int frame = 0; frame <= 25; frame++)
            names.push_back("dice/dice_" + std::to_string(strip) + "_" + twoDigit(frame) + "_img");
    // Strip 0 has no frames 26 to 50, so this loop starts at 1. Its names are the very ones the
    // alias loop in packExtras writes; the ranges of both must change together.
    for (int strip = 1; strip <= 6; strip++)
        for (int frame = 26; frame <= 50; frame++)
            names.push_back("dice/dice_" + std::to_string(strip) + "_" + twoDigit(frame) + "_img");
    for (int frame = 1; frame <= 10; frame++) names.push_back("dice_cup/dice_cup_" + twoDigit(frame) + "_img");
    return names;
}

std::vector<std::string> allRegionNames() {
    std::vector<std::string> names;
    // Builds the whole catalogue for its names alone. This is cheap, as no drawing is run.
    for (const Picture& picture : atlasPictures()) names.push_back(picture.name);
    // The loop keeps the returned list alive until it ends, so its strings can be moved out and
    // not copied.
    for (std::string& name : diceRegionNames()) names.push_back(std::move(name));
    // Sorting makes the result independent of the order in which pictures are added above. Equal
    // names are not merged, so a name used twice appears twice.
    std::sort(names.begin(), names.end());
    return names;
}

// Returns one line per entry: "split" with a name and four widths, or "alias" with two names. Left
// and right together must stay below the picture's width, and top and bottom below its height, or
// no middle remains to stretch.
std::string packExtras() {
    std::ostringstream out;
    out << "# Nine-patch splits (left right top bottom) of the regions the game stretches.\n";
    // A split of 16 clears the corners of these panels, whose radius is 14 or 12. In the pictures
    // 48 square it leaves a middle of 16, in those 64 square one of 32.
    for (const char* name :
         {"score_table_background_blue", "score_table_background_red", "score_table_background_transparent",
          "misc1/semi_transparent_rect", "misc1/semi_transparent_rect_frame"})
        addSplit(out, name, 16, 16, 16, 16);
    for (int s = 1; s <= 4; s++) {
        // The sides and the top keep 12, the radius of the tab's corners. The bottom is square and
        // has no corner to protect, so 2 is enough there.
        addSplit(out, "player_" + std::to_string(s) + "_header", 12, 12, 12, 2);
        addSplit(out, "player_label_" + std::to_string(s) + "_active", 20, 20, 20, 22);
        addSplit(out, "player_label_" + std::to_string(s) + "_inactive", 20, 20, 20, 22);
    }
    addSplit(out, "timer_green", 20, 20, 20, 22);
    addSplit(out, "timer_red", 20, 20, 20, 22);
    // In the picture 40 by 64 this leaves a middle 16 wide and 37 high.
    addSplit(out, "slider_fill", 12, 12, 13, 14);
    addSplit(out, "misc1/chat_balloon_p1_left", 70, 20, 20, 44);
    addSplit(out, "misc1/chat_balloon_p2_left", 70, 20, 20, 44);
    addSplit(out, "misc1/chat_balloon_p1_right", 20, 70, 20, 44);
    addSplit(out, "misc1/chat_balloon_p2_right", 20, 70, 20, 44);
    // The 35 at the left, right and top is made of the clear edge of 5 and the corner radius of
    // 30, so at the sides neither the gap nor the curve is stretched. If insetFaceOf or its radius
    // changes, this has to follow.
    addSplit(out, "misc1/red_btn_normal", 35, 35, 35, 40);
    addSplit(out, "misc1/green_btn_normal", 35, 35, 35, 40);
    addSplit(out, "misc1/red_btn_borderless", 15, 15, 15, 15);
    for (const char* name : {"btn_popup_red", "btn_popup_green", "btn_popup_orange"})
        addSplit(out, name, 20, 27, 22, 26);
    for (const char* name : {"misc1/btn_friend_accept_add", "misc1/btn_friend_decline", "misc1/btn_friend_remove"})
        addSplit(out, name, 30, 30, 25, 30);
    addSplit(out, "misc1/btn_transparent_183x85", 33, 33, 28, 33);
    addSplit(out, "switch_option", 25, 25, 20, 28);
    addSplit(out, "btn_paw_create_game", 38, 38, 34, 40);
    addSplit(out, "misc1/btn_support", 25, 25, 25, 30);
    addSplit(out, "misc1/rounded_rect_green", 39, 40, 34, 42);
    // The split equals the corner radius of 10 and leaves 20 of the 40 to stretch.
    for (const char* name : {"misc1/rounded_rect_black", "misc1/rounded_rect_green_black"})
        addSplit(out, name, 10, 10, 10, 10);
    // The small picture is 60 square, so 20 on each side leaves 20 in the middle; both corner
    // radii, 18 and 16, stay within the split.
    for (const char* name : {"misc1/leaderboard_player_template", "misc1/leaderboard_player_template_small"})
        addSplit(out, name, 20, 20, 20, 20);
    addSplit(out, "misc2/history_item_template", 36, 36, 26, 40);
    addSplit(out, "misc2/history_field_winner", 1, 10, 1, 10);
    addSplit(out, "misc2/history_field_loser", 1, 10, 1, 10);
    addSplit(out, "carousel/level_bkg", 36, 36, 36, 40);
    out << "# The dice frames under both numberings: strip 0 frames 01-25 are the same names in both;\n"
           "# landing strips numbered 26-50 in one are frames 01-25 of strips numbered 00-25 in the other.\n";
    // Pairs each frame from 26 to 50 with the one 25 lower in the same strip: dice_3_26 goes with
    // dice_3_01 and dice_3_50 with dice_3_25. Frame 00 has no partner, and strip 0 is left out
    // because its names are the same in both numberings. That makes 150 lines.
    for (int strip = 1; strip <= 6; strip++)
        for (int frame = 1; frame <= 25; frame++)
            out << "alias dice/dice_" << strip << "_" << twoDigit(frame + 25) << "_img dice/dice_" << strip << "_"
                << twoDigit(frame) << "_img\n";
    return out.str();
}

}  // namespace art
