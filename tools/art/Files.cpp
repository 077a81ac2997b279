#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <tuple>

#include "Catalog.h"
#include "Kit.h"
#include "Scenes.h"

namespace art {

namespace {

using FileDraw = std::function<void(Image&)>;
namespace fpal = palette;

float imgW(const Image& im) { return static_cast<float>(im.width()); }
float imgH(const Image& im) { return static_cast<float>(im.height()); }

// A big main-menu button (765 x 208): a glossy face with the mode's icon on a disc at the left,
// within the first 0.26 of the width; the menu centres its label in the rest. The online
// button's picture carries instead, where the menu writes the player count (x 96 to 287, y 108
// to 161 from the top), a light pill under a smaller globe, both within the first 0.39 of the
// width.
FileDraw mainButton(Rgba color, Icon icon, bool countPlate) {
    return [=](Image& im) {
        const float w = imgW(im), h = imgH(im);
        glossyFace(im, 0, 0, w, h, h * 0.32f, color);
        if (countPlate) {
            glossyCircle(im, 191, 56, 46, shade(color, -0.2f));
            drawIcon(im, icon, 191, 55, 64, fpal::kWhite);
            im.fill(roundRect(96, 108, 191, 53, 26.5f), hex(0xFFFFFF, 0.92f));
            return;
        }
        const float s = h * 0.5f;
        glossyCircle(im, h * 0.55f, h * 0.46f, h * 0.33f, shade(color, -0.2f));
        drawIcon(im, icon, h * 0.55f, h * 0.44f, s * 0.95f, fpal::kWhite);
    };
}

// A dark board with a gold rim and a header band, optionally with an icon medallion; `foot`
// pixels under it stay clear.
FileDraw board(float headerShare, bool withIcon, Icon icon, Rgba iconColor, float foot = 6, float margin = 4) {
    return [=](Image& im) {
        const float w = imgW(im), h = imgH(im);
        const Shape s = roundRect(margin, margin, w - 2 * margin, h - margin - foot, 36);
        im.shadow(s, 0, 4, 5, hex(0x000000, 0.45f));
        im.fill(s, verticalGradient(0, hex(0x2B3E5C), h, hex(0x141E2E)));
        im.fill(outline(inflate(s, -3), 6), linearGradient(0, 0, hex(0xFFE39A), 0, h, hex(0xC0861E)));
        const float headerH = h * headerShare;
        if (headerH > 0) {
            im.fill(intersect(inflate(s, -7), roundRect(0, 0, w, headerH, 0)),
                    verticalGradient(0, hex(0x3C5A86), headerH, hex(0x2A4166)));
            im.fill(roundRect(margin + 8, headerH - 2, w - 2 * margin - 16, 3, 1.5f), hex(0xFFE39A, 0.6f));
        }
        if (withIcon) {
            const float band = headerH - margin + 4;
            glossyCircle(im, w / 2, headerH > 0 ? (margin + headerH) / 2 + 2 : h * 0.12f,
                         std::min(band * 0.42f, w * 0.1f), iconColor);
            drawIcon(im, icon, w / 2, headerH > 0 ? (margin + headerH) / 2 : h * 0.12f, std::min(band * 0.46f, w * 0.11f),
                     fpal::kWhite);
        }
    };
}

FileDraw medal(Rgba metal, int place) {
    return [=](Image& im) {
        const float w = imgW(im), h = imgH(im);
        const Rgba ribbonA = place == 1 ? fpal::kRed : (place == 2 ? fpal::kBlue : fpal::kGreen);
        im.fill(polygon({w * 0.2f, 0, w * 0.45f, 0, w * 0.62f, h * 0.42f, w * 0.42f, h * 0.46f}),
                shade(ribbonA, -0.15f));
        im.fill(polygon({w * 0.8f, 0, w * 0.55f, 0, w * 0.38f, h * 0.42f, w * 0.58f, h * 0.46f}), ribbonA);
        // The result panel prints the name and the score across the first medal's height from 0.41
        // to 0.52 (from the top), across the others' from 0.58 to 0.72: on the light centre.
        const float cx = w / 2, cy = h * (place == 1 ? 0.5f : 0.62f), r = std::min(w * 0.46f, h * 0.37f);
        const Shape disc = circle(cx, cy, r);
        im.shadow(disc, 0, r * 0.04f, r * 0.05f, hex(0x000000, 0.4f));
        im.fill(disc, shade(metal, -0.4f));
        im.fill(circle(cx, cy - r * 0.02f, r * 0.95f),
                radialGradient(cx - r * 0.3f, cy - r * 0.4f, r * 1.7f, shade(metal, 0.5f), shade(metal, -0.15f)));
        // Notched rim.
        for (int i = 0; i < 36; i++) {
            const float a = static_cast<float>(i) * 6.2831853f / 36;
            im.fill(circle(cx + r * 0.86f * std::cos(a), cy + r * 0.86f * std::sin(a), r * 0.035f), shade(metal, -0.3f),
                    0.6f);
        }
        // The light centre where the name and score are printed.
        im.fill(circle(cx, cy, r * 0.72f),
                radialGradient(cx, cy - r * 0.2f, r, shade(metal, 0.75f), shade(metal, 0.35f)));
        im.fill(outline(circle(cx, cy, r * 0.72f), r * 0.03f), shade(metal, -0.35f));
        // A star clear of the texts: under them on the first medal, over them on the others.
        const Shape st = star(cx, place == 1 ? cy + r * 0.5f : cy - r * 0.5f, r * 0.13f, r * 0.06f, 5);
        im.fill(st, shade(metal, -0.3f));
    };
}

FileDraw pillButton(Rgba color, Icon icon) {
    return [=](Image& im) {
        const float w = imgW(im), h = imgH(im);
        glossyFace(im, 0, 0, w, h, h / 2, color);
        drawIcon(im, icon, h * 0.62f, h * 0.46f, h * 0.52f, fpal::kWhite);
    };
}

void miniScreen(Image& im, int level) {
    const float w = imgW(im), h = imgH(im);
    const Shape frame = roundRect(2, 2, w - 4, h - 4, 22);
    im.fill(frame, radialGradient(w / 2, h / 2, w * 0.7f, mixColor(levelFelt(level), levelLight(level), 0.25f),
                                  shade(levelFelt(level), -0.45f)));
    im.fill(outline(inflate(frame, -2), 4), hex(0xFFFFFF, 0.8f));
}

// A piece of the game table: the felt of level 0 in a rounded tile with a light rim.
void feltTile(Image& im) {
    const float w = imgW(im), h = imgH(im);
    const Shape tile = roundRect(3, 3, w - 6, h - 6, w * 0.14f);
    im.shadow(tile, 0, 2, 3, hex(0x000000, 0.45f));
    im.fill(tile, radialGradient(w / 2, h * 0.42f, w * 0.75f, mixColor(levelFelt(0), levelLight(0), 0.3f),
                                 shade(levelFelt(0), -0.45f)));
    im.fill(outline(inflate(tile, -2), 3), hex(0xFFFFFF, 0.55f));
}

// Short white strokes around a point, the sign of a tap.
void tapMark(Image& im, float cx, float cy, float r) {
    for (int i = 0; i < 5; i++) {
        const float a = -2.6f + static_cast<float>(i) * 0.5f;
        const Shape stroke = capsule(cx + r * std::cos(a), cy + r * std::sin(a), cx + r * 1.45f * std::cos(a),
                                     cy + r * 1.45f * std::sin(a), r * 0.11f);
        im.shadow(stroke, 0, 1, 1, hex(0x000000, 0.4f));
        im.fill(stroke, fpal::kWhite);
    }
}

// The rolls-left sign of the roll button: three pips in a triangle, `left` of them lit.
void rollPips(Image& im, float cx, float cy, float size, int left) {
    const float r = size * 0.13f;
    const float pts[3][2] = {{0, -0.2f}, {-0.2f, 0.16f}, {0.2f, 0.16f}};
    for (int i = 0; i < 3; i++) {
        const float x = cx + pts[i][0] * size, y = cy + pts[i][1] * size;
        if (i < left) {
            im.fill(circle(x, y, r),
                    radialGradient(x - r * 0.3f, y - r * 0.3f, r * 1.6f, hex(0xFFFFFF), hex(0xDCE3EA)));
        } else {
            im.fill(outline(circle(x, y, r), r * 0.25f), hex(0xFFFFFF, 0.6f));
        }
    }
}

// The instruction pictures: each shows, in the game's own look, what its paragraph explains.
// The gameplay pictures are shown small (0.15 of the page's width), so each holds one bold motif.
FileDraw instruction(const std::string& kind) {
    return [=](Image& im) {
        const float w = imgW(im), h = imgH(im);
        if (kind == "home_top_bar") {
            // The main screen's top bar: profile, rank, connection, chips and settings, at the
            // places the page's captions point to.
            const Shape bar = roundRect(4, 8, w - 8, h - 20, 34);
            im.shadow(bar, 0, 4, 4, hex(0x000000, 0.45f));
            im.fill(bar, verticalGradient(8, hex(0x24344D), h - 12, hex(0x152133)));
            im.fill(outline(inflate(bar, -1.5f), 3), hex(0xF4BE3A, 0.85f));
            const float cy = 8 + (h - 20) / 2;
            glossyCircle(im, w * 0.09f, cy, 40, fpal::kGreen);
            drawIcon(im, Icon::Person, w * 0.09f, cy - 2, 44, fpal::kWhite);
            drawRankInsignia(im, w * 0.21f, cy, 64, 4);
            Image bars(64, 64);
            for (int q = 0; q < 4; q++) {
                const float bh = 64 * (0.3f + 0.2f * static_cast<float>(q));
                const Shape b = roundRect(6 + static_cast<float>(q) * 15, 58 - bh, 11, bh, 3);
                bars.shadow(b, 0, 1, 1, hex(0x000000, 0.3f));
                bars.fill(b, fpal::kGreen);
            }
            im.draw(bars, w * 0.42f - 32, cy - 34);
            im.fill(roundRect(w * 0.5f, cy - 24, w * 0.26f, 48, 24), hex(0x000000, 0.35f));
            drawCoin(im, w * 0.5f + 22, cy, 19);
            for (int d = 0; d < 3; d++)
                im.fill(roundRect(w * 0.5f + 52 + static_cast<float>(d) * 24, cy - 12, 16, 24, 5),
                        hex(0xFFFFFF, 0.85f));
            glossyCircle(im, w * 0.91f, cy, 40, fpal::kBlue);
            drawIcon(im, Icon::Gear, w * 0.91f, cy - 2, 46, fpal::kWhite);
        } else if (kind == "bet_carousel") {
            // Level cards side by side, the middle one in front, with the arrows that turn them.
            miniScreen(im, 2);
            auto card = [&](int level, float cx, float scale, float opacity) {
                Image face(170, 224);
                const Shape outer = roundRect(2, 2, 166, 220, 22);
                Image scene(150, 204);
                drawLevelScene(scene, level, false);
                face.draw(scene, 10, 10);
                face.fill(outline(inflate(outer, -4), 8), linearGradient(0, 0, hex(0xFFE9A8), 0, 224, hex(0xC98A1E)));
                face.fill(outline(inflate(outer, -1), 2), hex(0x5A3A0A, 0.9f));
                im.draw(face, cx - 85 * scale, h / 2 - 112 * scale, scale, opacity);
            };
            card(1, w * 0.25f, 0.72f, 0.75f);
            card(3, w * 0.75f, 0.72f, 0.75f);
            card(2, w * 0.5f, 1.0f, 1.0f);
            for (const auto& [icon, x] : {std::pair{Icon::ChevronLeft, 34.0f}, std::pair{Icon::ChevronRight, w - 34}}) {
                const Shape s = iconShape(icon, x, h / 2, 60);
                im.shadow(s, 0, 3, 3, hex(0x000000, 0.45f));
                im.fill(inflate(s, 3), hex(0x1D2633, 0.5f));
                im.fill(s, fpal::kWhite);
            }
        } else if (kind == "bet_slider_chips" || kind == "bet_slider_score") {
            // The stake slider: the bar filled to the knob, and what it sets beside it.
            const Shape panelShape = roundRect(3, 3, w - 6, h - 6, 26);
            im.fill(panelShape, hex(0x0E1622, 0.55f));
            im.fill(outline(inflate(panelShape, -1.5f), 3), hex(0xFFFFFF, 0.35f));
            const float bx = w * 0.26f, top = 34, bottom = h - 34, knob = h * 0.42f;
            const Shape tube = roundRect(bx - 14, top, 28, bottom - top, 14);
            im.fill(tube, linearGradient(bx - 14, 0, hex(0x0E1622, 0.9f), bx + 14, 0, hex(0x263246, 0.9f)));
            im.fill(outline(inflate(tube, -1), 2), hex(0xFFFFFF, 0.5f));
            im.fill(roundRect(bx - 10, knob, 20, bottom - knob - 4, 10),
                    linearGradient(bx - 10, 0, shade(fpal::kGreen, 0.3f), bx + 10, 0, shade(fpal::kGreen, -0.2f)));
            glossyCircle(im, bx, knob, 34, fpal::kGold);
            for (int i = -1; i <= 1; i++)
                im.fill(capsule(bx - 12, knob - 3 + 9.0f * static_cast<float>(i), bx + 12,
                                knob - 3 + 9.0f * static_cast<float>(i), 2.2f),
                        shade(fpal::kGold, -0.45f));
            const float rx = w * 0.68f;
            if (kind == "bet_slider_chips") {
                for (int i = 0; i < 5; i++) drawCoin(im, rx, bottom - 40 - static_cast<float>(i) * 30, 40, i == 4);
            } else {
                drawDie(im, rx - 44, bottom - 110, 88, 6, hex(0xFFFFFF), fpal::kInk, -0.15f);
                drawDie(im, rx - 40, bottom - 200, 80, 5, hex(0xFFFFFF), fpal::kRed, 0.2f);
                const Shape st = star(rx, top + 44, 36, 15, 5);
                im.shadow(st, 0, 2, 2, hex(0x000000, 0.4f));
                im.fill(st, radialGradient(rx - 10, top + 30, 50, hex(0xFFF3B5), fpal::kGold));
            }
        } else if (kind.rfind("training_", 0) == 0) {
            if (kind == "training_num_players") {
                miniScreen(im, 0);
                panel(im, w * 0.1f, h * 0.4f, w * 0.8f, 70, 24, hex(0x0E1622, 0.6f), hex(0xFFFFFF, 0.5f), 2.5f);
                glossyFace(im, w * 0.1f + w * 0.2f, h * 0.4f, w * 0.2f, 70, 22, fpal::kOrange);
                return;
            }
            // A seat of the training table: who sits in it, and for a computer player its
            // strength as lit pips (one to three).
            const bool human = kind == "training_human";
            const int strength = kind == "training_bot_easy" ? 1 : (kind == "training_bot_medium" ? 2 : 3);
            const Rgba c = human ? fpal::kBlue
                                 : (strength == 1 ? fpal::kGreen : (strength == 2 ? fpal::kOrange : fpal::kRed));
            glossyFace(im, 6, 6, w - 12, h - 12, 34, human ? fpal::kBlue : fpal::kRed);
            glossyCircle(im, w / 2, h * 0.4f, w * 0.27f, c);
            drawIcon(im, human ? Icon::Person : Icon::Robot, w / 2, h * 0.4f, w * 0.32f, fpal::kWhite);
            const Shape plate = roundRect(w * 0.16f, h * 0.7f, w * 0.68f, h * 0.17f, h * 0.08f);
            im.fill(plate, hex(0x0E1622, 0.55f));
            im.fill(outline(inflate(plate, -1), 2), hex(0xFFFFFF, 0.45f));
            const float py = h * 0.7f + h * 0.085f;
            if (human) {
                const Shape pencil = iconShape(Icon::Pencil, w / 2, py, h * 0.13f);
                im.fill(pencil, fpal::kGold);
            } else {
                for (int i = 0; i < 3; i++) {
                    const Shape pip = star(w / 2 + (static_cast<float>(i) - 1) * w * 0.17f, py + 1, h * 0.06f,
                                           h * 0.026f, 5);
                    im.fill(pip, i < strength ? fpal::kGold : hex(0xFFFFFF, 0.25f));
                }
            }
        } else if (kind == "with_buddies_popup") {
            // The challenge: the level's picture, you and a buddy face to face, and the button that
            // sends it.
            miniScreen(im, 1);
            panel(im, w * 0.1f, h * 0.08f, w * 0.8f, h * 0.84f, 30, hex(0x1C283B, 0.95f), hex(0xF4BE3A), 4);
            Image scene(static_cast<int32_t>(w * 0.8f - 16), static_cast<int32_t>(h * 0.26f));
            drawLevelScene(scene, 1, false);
            im.draw(scene, w * 0.1f + 8, h * 0.08f + 8);
            glossyCircle(im, w * 0.32f, h * 0.53f, 44, fpal::kBlue);
            drawIcon(im, Icon::Person, w * 0.32f, h * 0.52f, 52, fpal::kWhite);
            glossyCircle(im, w * 0.68f, h * 0.53f, 44, fpal::kRed);
            drawIcon(im, Icon::Person, w * 0.68f, h * 0.52f, 52, fpal::kWhite);
            const Shape bolt = polygon({w * 0.52f, h * 0.42f, w * 0.46f, h * 0.55f, w * 0.505f, h * 0.55f,
                                        w * 0.48f, h * 0.65f, w * 0.55f, h * 0.5f, w * 0.505f, h * 0.5f});
            im.shadow(bolt, 0, 2, 2, hex(0x000000, 0.4f));
            im.fill(bolt, fpal::kGold);
            glossyFace(im, w * 0.3f, h * 0.72f, w * 0.4f, 54, 22, fpal::kGreen);
            drawIcon(im, Icon::Send, w / 2, h * 0.72f + 25, 34, fpal::kWhite);
        } else if (kind == "paw_create") {
            // The play-and-wait list still empty, and the button that creates a game.
            miniScreen(im, 4);
            for (int i = 0; i < 2; i++)
                panel(im, 36, 30 + static_cast<float>(i) * 72, w - 72, 58, 16, hex(0xFFFFFF, 0.06f),
                      hex(0xFFFFFF, 0.25f), 2);
            const float by = h * 0.62f;
            glossyFace(im, w * 0.2f, by, w * 0.6f, 90, 36, fpal::kOrange);
            glossyCircle(im, w * 0.2f + 52, by + 42, 30, shade(fpal::kOrange, -0.25f));
            drawIcon(im, Icon::Plus, w * 0.2f + 52, by + 41, 34, fpal::kWhite);
            tapMark(im, w * 0.66f, by + 30, 26);
        } else if (kind == "paw_matches") {
            // The list of games: each row with its level, the opponent's rank, the time left and
            // the action (play when it is your turn).
            miniScreen(im, 4);
            for (int i = 0; i < 3; i++) {
                const float y = 30 + static_cast<float>(i) * 90;
                Image scene(static_cast<int32_t>(w - 60), 74);
                drawLevelScene(scene, i * 2 + 1, false);
                im.draw(scene, 30, y, 1.0f, 0.55f);
                panel(im, 30, y, w - 60, 74, 16, hex(0x0E1622, 0.45f), hex(0xFFFFFF, 0.7f), 2.5f);
                drawRankInsignia(im, 72, y + 37, 50, i + 2);
                drawIcon(im, Icon::Clock, 130, y + 37, 34, hex(0xFFFFFF, 0.85f));
                im.fill(roundRect(156, y + 28, 90 - static_cast<float>(i) * 25, 18, 9), hex(0xFFFFFF, 0.5f));
                glossyFace(im, w - 180, y + 14, 130, 46, 23, i == 0 ? fpal::kGreen : fpal::kGold);
                drawIcon(im, i == 0 ? Icon::Play : Icon::Clock, w - 115, y + 35, 28, fpal::kWhite);
            }
        } else if (kind == "gameplay_dice") {
            // Rolling: the dice in the air over the roll button, which shows the rolls left.
            feltTile(im);
            drawDie(im, w * 0.1f, h * 0.08f, w * 0.36f, 5, hex(0xFFFFFF), fpal::kInk, -0.35f);
            drawDie(im, w * 0.52f, h * 0.14f, w * 0.34f, 3, hex(0xFFFFFF), fpal::kInk, 0.4f);
            for (int i = 0; i < 3; i++)
                im.fill(capsule(w * 0.3f + static_cast<float>(i) * w * 0.2f, h * 0.56f,
                                w * 0.26f + static_cast<float>(i) * w * 0.2f, h * 0.5f, w * 0.02f),
                        hex(0xFFFFFF, 0.6f));
            glossyCircle(im, w / 2, h * 0.76f, w * 0.2f, palette::seat(1));
            rollPips(im, w / 2, h * 0.76f, w * 0.3f, 2);
        } else if (kind == "gameplay_dice_select") {
            // Keeping a die: the kept die in its holder, a tap on it, the others loose.
            feltTile(im);
            Image holder(280, 280);
            drawDiceHolder(holder, palette::seat(1));
            const float hs = w * 0.56f;
            im.draw(holder, w * 0.08f, h * 0.08f, hs / 280);
            drawDie(im, w * 0.08f + hs * 0.12f, h * 0.08f + hs * 0.12f, hs * 0.76f, 6, hex(0xFFFFFF), fpal::kInk, 0);
            drawDie(im, w * 0.66f, h * 0.58f, w * 0.28f, 2, hex(0xFFFFFF), fpal::kInk, 0.3f);
            drawDie(im, w * 0.12f, h * 0.7f, w * 0.24f, 4, hex(0xFFFFFF), fpal::kInk, -0.2f);
            tapMark(im, w * 0.64f, h * 0.36f, w * 0.1f);
        } else if (kind == "gameplay_score_popup") {
            // The score sheet: a row per combination (shown by its die), the free rows empty, the
            // chosen row lit in the player's colour with the pick bubble beside it.
            feltTile(im);
            const Shape sheet = roundRect(w * 0.08f, h * 0.08f, w * 0.58f, h * 0.84f, 12);
            im.fill(sheet, verticalGradient(h * 0.08f, hex(0x2F78D0), h * 0.92f, hex(0x1F5AA8)));
            im.fill(outline(inflate(sheet, -1.25f), 2.5f), hex(0x8EC2FF));
            const float rowH = h * 0.84f / 5;
            for (int r = 0; r < 5; r++) {
                const float y = h * 0.08f + static_cast<float>(r) * rowH;
                if (r > 0) im.fill(roundRect(w * 0.1f, y - 0.75f, w * 0.54f, 1.5f, 0), hex(0xFFFFFF, 0.5f));
                drawDie(im, w * 0.12f, y + rowH * 0.18f, rowH * 0.64f, r + 1, hex(0xFFFFFF), fpal::kInk, 0, false);
                const Shape cell = roundRect(w * 0.33f, y + rowH * 0.18f, w * 0.29f, rowH * 0.64f, 6);
                if (r == 2) {
                    im.fill(cell, withAlpha(palette::seat(1), 0.9f));
                    im.fill(outline(cell, 2), hex(0xFFFFFF));
                } else if (r == 0 || r == 3) {
                    im.fill(cell, hex(0x000000, 0.2f));
                    for (int d = 0; d < 2; d++)
                        im.fill(roundRect(w * 0.4f + static_cast<float>(d) * w * 0.08f, y + rowH * 0.3f, w * 0.05f,
                                          rowH * 0.4f, 2),
                                hex(0xFFFFFF, 0.9f));
                } else {
                    im.fill(cell, hex(0x000000, 0.2f));
                }
            }
            const float by = h * 0.08f + 2.5f * rowH;
            const Rgba bubbleFill = mixColor(palette::seat(1), hex(0xFFFFFF), 0.72f);
            const Shape bubble = unite(roundRect(w * 0.7f, by - h * 0.14f, w * 0.26f, h * 0.28f, 14),
                                       polygon({w * 0.71f, by - h * 0.06f, w * 0.71f, by + h * 0.06f, w * 0.6f, by}));
            im.shadow(bubble, 0, 2, 2, hex(0x000000, 0.35f));
            im.fill(bubble, bubbleFill);
            im.fill(outline(inflate(bubble, -1.25f), 2.5f), shade(palette::seat(1), -0.1f));
            drawIcon(im, Icon::Check, w * 0.83f, by, w * 0.17f, palette::seat(1), false);
        } else if (kind == "gameplay_timer") {
            // The turn's timer: a countdown running out, on the timer's red face.
            feltTile(im);
            const float cx = w / 2, cy = h * 0.52f, r = w * 0.36f;
            glossyCircle(im, cx, cy, r, fpal::kRed);
            im.fill(arc(cx, cy - r * 0.05f, r * 0.7f, -1.5707963f, 3.1415926f, r * 0.16f), hex(0xFFFFFF, 0.3f));
            im.fill(arc(cx, cy - r * 0.05f, r * 0.7f, 3.1415926f, 4.712389f, r * 0.16f), fpal::kWhite);
            im.fill(capsule(cx, cy - r * 0.05f, cx, cy - r * 0.5f, r * 0.07f), fpal::kWhite);
            im.fill(capsule(cx, cy - r * 0.05f, cx - r * 0.32f, cy - r * 0.05f, r * 0.07f), fpal::kWhite);
            im.fill(circle(cx, cy - r * 0.05f, r * 0.1f), fpal::kWhite);
            glossyFace(im, cx - r * 0.22f, cy - r * 1.32f, r * 0.44f, r * 0.3f, r * 0.1f, shade(fpal::kRed, -0.1f));
        }
    };
}
// The player card of rank r (the user info popup). The popup lays its texts out in picture pixels:
// the name over x 115 to 411, y 85 to 123 from the top, the rank and the balance below it (y 130
// to 168, split at x 262), the buttons centred from y 185 to 260 and the close button at the top
// right. The card wears the rank's metal: its rim and glow, the insignia left of the name, light
// rays behind it (more with every rank) and one star per rank along the top.
FileDraw userInfoCard(int rank) {
    return [=](Image& im) {
        const float w = imgW(im), h = imgH(im);
        const Rgba tier = rankColor(rank);
        const Shape card = roundRect(4, 4, w - 8, h - 10, 36);
        im.shadow(card, 0, 4, 5, hex(0x000000, 0.45f));
        im.fill(card, verticalGradient(0, mixColor(hex(0x22324C), tier, 0.4f), h, hex(0x121A28)));
        const float ix = 62, iy = 126;
        const int rays = 6 + 2 * rank;
        im.fill(intersect(inflate(card, -6), circle(ix, iy, 150)),
                [ix, iy, rays, tier](float x, float y) {
                    const float period = 6.2831853f / static_cast<float>(rays);
                    float a = std::fmod(std::atan2(y - iy, x - ix) + 6.2831853f, period);
                    const float t = std::fabs(a / period - 0.5f) * 2;
                    const float fade = std::clamp(1 - std::hypot(x - ix, y - iy) / 150, 0.0f, 1.0f);
                    return withAlpha(shade(tier, 0.4f), (t < 0.45f ? 0.22f : 0.0f) * fade);
                });
        im.fill(inflate(card, -6), radialGradient(ix, iy, 120, withAlpha(shade(tier, 0.3f), 0.45f),
                                                  withAlpha(tier, 0.0f)));
        im.fill(outline(inflate(card, -3), 6), linearGradient(0, 0, shade(tier, 0.55f), 0, h, shade(tier, -0.45f)));
        im.fill(outline(inflate(card, -8), 1.5f), hex(0x000000, 0.35f));
        for (int i = 0; i < rank; i++) {
            const float x = w / 2 + (static_cast<float>(i) - static_cast<float>(rank - 1) / 2) * 30;
            const Shape st = star(x, 42, 11, 4.8f, 5);
            im.shadow(st, 0, 1.5f, 1.5f, hex(0x000000, 0.45f));
            im.fill(st, radialGradient(x - 3, 38, 14, shade(tier, 0.7f), shade(tier, 0.1f)));
        }
        // Solid plates under the white texts, plain whatever lies behind them.
        const Rgba plateFill = mixColor(hex(0x0C121C), tier, 0.14f);
        const Rgba plateEdge = withAlpha(shade(tier, 0.35f), 0.6f);
        for (const auto& [x, y, pw] : {std::tuple{112.0f, 83.0f, 302.0f}, std::tuple{112.0f, 128.0f, 148.0f},
                                       std::tuple{264.0f, 128.0f, 150.0f}}) {
            const Shape plate = roundRect(x, y, pw, 42, 14);
            im.fill(plate, plateFill);
            im.fill(outline(inflate(plate, -0.75f), 1.5f), plateEdge);
        }
        im.fill(roundRect(40, 176, w - 80, 2, 1), withAlpha(shade(tier, 0.3f), 0.35f));
        drawRankInsignia(im, ix, iy, 92, rank);
    };
}

}  // namespace

std::vector<Picture> filePictures() {
    std::vector<Picture> p;
    auto add = [&](const std::string& path, int w, int h, FileDraw draw) {
        p.push_back({path, w, h, std::move(draw)});
    };

    add("images/cross_promotion/btn_main.png", 765, 208, mainButton(fpal::kPurple, Icon::Dice, false));
    add("images/btn_main_offline.png", 765, 208, mainButton(fpal::kBlue, Icon::Robot, false));
    add("images/btn_main_online.png", 765, 208, mainButton(fpal::kGreen, Icon::Globe, false));
    add("images/btn_main_online_count.png", 765, 208, mainButton(fpal::kGreen, Icon::Globe, true));
    // The nearby lobby's start button centres its text on the right three quarters of the button,
    // so the play sign sits in the middle of the left quarter: a disc and a clean triangle whose
    // centre of mass is the disc's centre.
    add("images/btn_start_game_red.png", 400, 110, [](Image& im) {
        const float w = imgW(im), h = imgH(im);
        glossyFace(im, 0, 0, w, h, h * 0.32f, fpal::kRed);
        const float lip = std::max(2.0f, h * 0.07f);
        const float cx = w * 0.12f, cy = (h - lip) / 2, r = h * 0.31f;
        glossyCircle(im, cx, cy, r, shade(fpal::kRed, -0.2f));
        const float R = r * 0.52f;
        const Shape play = inflate(polygon({cx + R - 2, cy, cx - R / 2 + 1, cy - R * 0.866f + 1.7f, cx - R / 2 + 1,
                                            cy + R * 0.866f - 1.7f}),
                                   2);
        im.shadow(play, 0, 1.5f, 1.5f, hex(0x000000, 0.35f));
        im.fill(play, fpal::kWhite);
    });
    // The nearby lobby's device row: the name runs over x 28 to 374 and the state sits in
    // x 380 to 498 (the row's layout, in picture pixels), so the plate carries no motif of its own,
    // only a darker well behind the state.
    add("images/chips_template_green.png", 520, 110, [](Image& im) {
        gradientPanel(im, 2, 2, 516, 104, 28, hex(0x3E9E48, 0.95f), hex(0x21702E, 0.95f), hex(0xA8E89A), 3);
        im.fill(roundRect(10, 8, 500, 40, 22), verticalGradient(8, hex(0xFFFFFF, 0.22f), 48, hex(0xFFFFFF, 0.02f)));
        im.fill(roundRect(377, 14, 128, 82, 20), hex(0x0B2E14, 0.35f));
        im.fill(outline(roundRect(377, 14, 128, 82, 20), 2), hex(0xA8E89A, 0.45f));
    });
    add("images/medal_1_place.png", 360, 440, medal(fpal::kGold, 1));
    add("images/medal_2_place.png", 360, 440, medal(hex(0xC9D2DC), 2));
    add("images/medal_3_place.png", 360, 440, medal(hex(0xCD8A4A), 3));
    // A game of the switcher: its name is written over the upper half, the dice sit below it.
    add("images/multitable_active_game.png", 92, 89, [](Image& im) {
        glossyFace(im, 2, 2, 88, 85, 20, fpal::kBlue);
        drawIcon(im, Icon::Dice, 46, 62, 34, fpal::kWhite);
    });
    // The switcher (113 wide) sets the new-game button 11 in from its left edge at the picture's
    // width less one, so the picture is as wide as the game buttons above it.
    add("images/multitable_new_game.png", 92, 89, [](Image& im) { glossyFace(im, 2, 2, 88, 85, 20, fpal::kGreen); });
    add("images/multitable_slider.png", 64, 64,
        [](Image& im) { panel(im, 0, 0, 64, 64, 20, hex(0x0E1622, 0.75f), hex(0xFFFFFF, 0.35f), 2); });
    add("images/multitable_add_buddy.png", 64, 64, [](Image& im) {
        glossyCircle(im, 32, 32, 31, fpal::kGreen);
        drawIcon(im, Icon::PersonPlus, 32, 31, 38, fpal::kWhite);
    });
    // A card: the heap of coins fills its upper part (0.65 of its width), the amount sits under it.
    // The coins widget lets the amount's box reach a tenth into the coins' picture: the coins keep
    // clear of its lowest 22 pixels.
    add("images/coins_bkg.png", 240, 250,
        [](Image& im) { panel(im, 3, 3, 234, 244, 30, hex(0x0E1622, 0.75f), hex(0xF4BE3A), 4); });
    add("images/coins.png", 160, 160, [](Image& im) {
        drawCoin(im, 64, 90, 46, false);
        drawCoin(im, 98, 74, 46, false);
        drawCoin(im, 80, 56, 52);
    });
    add("images/coins_half.png", 160, 160, [](Image& im) { drawCoin(im, 80, 80, 52); });
    add("images/coins_x.png", 160, 160, [](Image& im) {
        const Shape x = iconShape(Icon::Close, 80, 80, 80);
        im.fill(inflate(x, 6), hex(0x000000, 0.5f));
        im.fill(x, fpal::kWhite);
    });
    add("images/stores/app_store.png", 270, 80, [](Image& im) {
        panel(im, 2, 2, 266, 76, 18, hex(0x111111), hex(0xA6A6A6), 2);
        drawIcon(im, Icon::Download, 44, 40, 40, fpal::kWhite, false);
    });
    add("images/stores/google_play.png", 270, 80, [](Image& im) {
        panel(im, 2, 2, 266, 76, 18, hex(0x111111), hex(0xA6A6A6), 2);
        drawIcon(im, Icon::Play, 44, 40, 40, fpal::kWhite, false);
    });
    // The sign-in suggestion lays its pictures out in picture pixels (at half size on the screen):
    // buttons of 640 x 140 centred, their feet at 40 (guest), 300 (social network), 512 and 724
    // (Apple, Google); the close circle (128 px) from 110 left of the right edge and 115 under the
    // top, so the board keeps a margin of 40 and the circle sits on its corner. The header holds
    // the motif; the message lies under it (190 to 380 from the top) and the buttons' captions
    // right of their icons. A divider parts the guest button from the sign-ins.
    const char* popups[3] = {"images/login_suggestion_popup.png", "images/login_suggestion_popup2.png",
                             "images/login_suggestion_popup3.png"};
    for (int n = 0; n < 3; n++)
        add(popups[n], 760, 840 + n * 212, [](Image& im) {
            board(180.0f / imgH(im), true, Icon::Cloud, fpal::kPurple, 6, 40)(im);
            const float divider = imgH(im) - 240;
            im.fill(roundRect(110, divider - 1.5f, 220, 3, 1.5f), hex(0xFFFFFF, 0.25f));
            im.fill(roundRect(430, divider - 1.5f, 220, 3, 1.5f), hex(0xFFFFFF, 0.25f));
            im.fill(circle(380, divider, 7), hex(0xFFE39A, 0.6f));
        });
    add("images/btn_login_with_apple.png", 640, 140, pillButton(hex(0x2A2D33), Icon::Key));
    add("images/btn_login_with_google.png", 640, 140, pillButton(hex(0x4A7FE0), Icon::Globe));
    add("images/btn_login_with_facebook.png", 640, 140, pillButton(hex(0x3D5A98), Icon::People));
    add("images/btn_continue_as_guest.png", 640, 140, pillButton(fpal::kGrey, Icon::Person));
    // The leaderboards view sets its three tabs over the boards' tops (from 1.2 % to 6.5 % of their
    // height, across the whole width): a header that holds them, with nothing under their texts;
    // each board marks its header with its own colour.
    for (const auto& [file, accent] : {std::pair{"leaderboard_hall_of_fame_bkg", fpal::kGold},
                                       std::pair{"leaderboard_hiscore_bkg", fpal::kOrange},
                                       std::pair{"leaderboard_top_players_bkg", fpal::kRed}})
        add(std::string("images/backgrounds/") + file + ".png", 540, 800, [colour = accent](Image& im) {
            board(62.0f / 800, false, Icon::Star, colour)(im);
            im.fill(roundRect(12, 58.5f, 516, 4, 2), withAlpha(colour, 0.9f));
        });
    // The user view sets its two tabs over the top of both profile boards (10 to 48 from the top)
    // and starts the name row or the buddy list under them: a header as tall as the tabs, and no
    // motif under either.
    add("images/backgrounds/profile_board.png", 458, 673, board(54.0f / 673, false, Icon::Person, fpal::kBlue));
    add("images/backgrounds/profile_friends_board.png", 458, 673,
        board(54.0f / 673, false, Icon::People, fpal::kGreen));
    add("images/backgrounds/search_buddies_board.png", 540, 200, [](Image& im) {
        board(0, false, Icon::Search, fpal::kBlue)(im);
        panel(im, 30, 60, 370, 80, 40, hex(0xFFFFFF, 0.92f), hex(0x7FB2EE), 3);
        drawIcon(im, Icon::Search, 70, 100, 40, hex(0x8E98A3), false);
        glossyFace(im, 412, 56, 100, 88, 30, fpal::kGreen);
        drawIcon(im, Icon::Search, 462, 96, 48, fpal::kWhite);
    });
    // The settings view stretches this board (its lower panel as a nine-patch with borders of 50
    // from y 8) and writes the version under it, 2 to 22 above the view's foot: the board's foot
    // keeps clear of the version.
    add("images/backgrounds/settings_background.png", 540, 800, board(0, false, Icon::Gear, fpal::kBlue, 22));
    add("images/backgrounds/statistics_background.png", 450, 680, [](Image& im) {
        board(0, false, Icon::Chart, fpal::kBlue)(im);
        // The statistics view's cells, in this picture's pixels from its bottom: the three headers
        // 66 x 45 at x 222, 295 and 368, y 609; nine rows 60.8 high, the first from y 542, each
        // 65.3 lower; the captions from x 16 (rows 0 to 2) or 127 (rows 3 to 8, beside the plate
        // of their variant, which spans the rows 3-4, 5-6 and 7-8 from x 16 to 121).
        const float h = 680;
        for (int c = 0; c < 3; c++) {
            const float x = 222 + 73.0f * static_cast<float>(c);
            im.fill(roundRect(x, h - 609 - 45, 66, 45, 12), hex(0x3C5A86, 0.95f));
        }
        const auto rowTop = [h](int r) { return h - (542 - 65.3f * static_cast<float>(r)) - 60.8f; };
        for (int pair = 0; pair < 3; pair++) {
            im.fill(roundRect(16, rowTop(3 + 2 * pair), 105, 2 * 60.8f + 4.5f, 14), hex(0x3C5A86, 0.55f));
        }
        for (int r = 0; r < 9; r++) {
            const float x = r < 3 ? 16.0f : 127.0f;
            im.fill(roundRect(x, rowTop(r), 434 - x, 60.8f, 14), hex(0xFFFFFF, r % 2 ? 0.05f : 0.1f));
            for (int c = 0; c < 3; c++)
                im.fill(roundRect(224 + 73.0f * static_cast<float>(c), rowTop(r) + 5, 62, 50.8f, 10), hex(0x000000, 0.22f));
        }
    });
    add("images/popup_315x288.png", 315, 288, [](Image& im) {
        const Shape s = roundRect(4, 4, 307, 278, 40);
        im.shadow(s, 0, 4, 4, hex(0x000000, 0.45f));
        im.fill(s, verticalGradient(0, hex(0x2B3E5C), 288, hex(0x141E2E)));
        im.fill(intersect(inflate(s, -6), roundRect(0, 0, 315, 56, 0)),
                verticalGradient(0, hex(0x3C5A86), 56, hex(0x2A4166)));
        im.fill(outline(inflate(s, -3), 6), linearGradient(0, 0, hex(0xFFE39A), 0, 288, hex(0xC0861E)));
    });
    add("images/cross_promotion/btn_x.png", 64, 64, [](Image& im) {
        glossyCircle(im, 32, 32, 31, fpal::kRed);
        drawIcon(im, Icon::Close, 32, 31, 26, fpal::kWhite);
    });
    add("images/cross_promotion/popup.png", 500, 600, [](Image& im) {
        board(0.2f, true, Icon::Dice, fpal::kPurple)(im);
        drawDie(im, 120, 200, 140, 5, hex(0xFFFFFF), fpal::kPurple, -0.2f);
        drawDie(im, 250, 250, 130, 3, hex(0xFFFFFF), fpal::kRed, 0.25f);
        glossyFace(im, 110, 470, 280, 90, 34, fpal::kGreen);
        drawIcon(im, Icon::Download, 250, 512, 50, fpal::kWhite);
    });
    add("images/cross_promotion/banner.png", 540, 140, [](Image& im) {
        gradientPanel(im, 2, 2, 536, 134, 30, shade(fpal::kPurple, 0.2f), shade(fpal::kPurple, -0.35f), hex(0xE2C8FF),
                      3);
        drawDie(im, 30, 28, 80, 6, hex(0xFFFFFF), fpal::kPurple, -0.2f);
        drawDie(im, 430, 30, 76, 2, hex(0xFFFFFF), fpal::kRed, 0.2f);
        glossyFace(im, 180, 40, 180, 60, 30, fpal::kOrange);
        drawIcon(im, Icon::Download, 270, 68, 36, fpal::kWhite);
    });
    for (int level = 0; level < 8; level++)
        add("images/level_popup_bkg_" + std::to_string(level) + ".png", 524, 626,
            [level](Image& im) { drawLevelScene(im, level, true); });
    // The five days of the daily bonus in one strip, the days reached lit and today's framed in
    // gold. The popup stands each day's coin, award and name in its column: the columns' centres
    // are 67 + 118 x day (the popup's layout), the coin from 32 and the award from 76 over the
    // strip's lower edge, the names centred on that edge: the cards stop 18 over it, so the names
    // stand clear of them, and the strip is no taller than the cards, so the names stay clear of
    // the buttons under it.
    for (int day = 1; day <= 5; day++)
        add("images/daily_bonus_day_" + std::to_string(day) + ".png", 603, 127, [day](Image& im) {
            for (int i = 0; i < 5; i++) {
                const float cx = 67 + 118 * static_cast<float>(i);
                const bool reached = i < day;
                const bool today = i == day - 1;
                const Rgba c = i == 4 ? fpal::kOrange : fpal::kBlue;
                if (today) im.shadow(roundRect(cx - 55, 4, 110, 107, 22), 0, 0, 8, hex(0xFFE39A, 0.8f));
                if (reached) {
                    gradientPanel(im, cx - 53, 6, 106, 103, 20, shade(c, 0.2f), shade(c, -0.3f),
                                  today ? hex(0xFFD24A) : hex(0xBFDFFF), today ? 5 : 3);
                } else {
                    panel(im, cx - 53, 6, 106, 103, 20, hex(0x0E1622, 0.45f), hex(0xFFFFFF, 0.35f), 2);
                }
                if (i == 4)
                    for (int k = 0; k < 3; k++)
                        im.fill(star(cx - 32 + static_cast<float>(k) * 32, 14 + static_cast<float>(k % 2) * 3, 6, 2.5f, 4),
                                hex(0xFFFFFF, reached ? 0.9f : 0.4f));
                if (i < day - 1) {
                    // A day already collected: a tick in its corner.
                    const Shape tick = iconShape(Icon::Check, cx + 34, 19, 18);
                    im.fill(inflate(tick, 2), hex(0x000000, 0.35f));
                    im.fill(tick, fpal::kWhite);
                }
            }
        });
    for (int r = 0; r < 8; r++) {
        // The rank-up popup writes its message in the lower band (0.09 to 0.91 of the width, 0.44 to
        // 0.88 of the height from the top): the insignia shines above it, the band is a dark plate.
        add("images/player_rank_up_bkg_" + std::to_string(r) + ".png", 500, 500, [r](Image& im) {
            const int rank = std::min(r + 1, 7);
            const Rgba tier = rankColor(rank);
            const Shape disc = circle(250, 250, 246);
            im.fill(disc, radialGradient(250, 250, 250, withAlpha(shade(tier, 0.4f), 0.95f),
                                         withAlpha(shade(tier, -0.6f), 0.0f)));
            for (int i = 0; i < 16; i++) {
                const float a = static_cast<float>(i) * 0.3926991f;
                im.fill(polygon({250, 120, 250 + 260 * std::cos(a), 120 + 260 * std::sin(a),
                                 250 + 260 * std::cos(a + 0.18f), 120 + 260 * std::sin(a + 0.18f)}),
                        radialGradient(250, 120, 250, hex(0xFFFFFF, 0.35f), hex(0xFFFFFF, 0.0f)));
            }
            im.fill(roundRect(40, 214, 420, 232, 30), hex(0x0A0F18, 0.8f));
            drawRankInsignia(im, 250, 112, 176, rank);
        });
        add("images/user_info_bkg_rank_" + std::to_string(r) + ".png", 500, 300, userInfoCard(r));
    }
    // The instruction pages scale each picture to a share of the page's width and keep its
    // proportions: the top bar spans 0.8 of it, the gameplay pictures 0.15 (square, beside the hint
    // button), the seats 0.2; the two slider pictures stand 180 high side by side in half the page.
    const std::tuple<const char*, int, int> instructionPictures[] = {
        {"home_top_bar", 600, 130},       {"bet_carousel", 480, 320},         {"bet_slider_chips", 240, 360},
        {"bet_slider_score", 240, 360},   {"training_bot_easy", 240, 240},    {"training_bot_medium", 240, 240},
        {"training_bot_hard", 240, 240},  {"training_human", 240, 240},       {"training_num_players", 480, 320},
        {"with_buddies_popup", 480, 320}, {"paw_create", 480, 320},           {"paw_matches", 480, 320},
        {"gameplay_dice", 180, 180},      {"gameplay_dice_select", 180, 180}, {"gameplay_score_popup", 180, 180},
        {"gameplay_timer", 180, 180}};
    for (const auto& [name, w, h] : instructionPictures)
        add(std::string("images/instructions/") + name + ".png", w, h, instruction(name));

    const ThemeStyle& standard = themeStyles().front();
    for (const auto& [suffix, w, h] : {std::tuple{"port", 720, 1280}, std::tuple{"land", 1280, 720}})
        add(std::string("images/splash_screen_") + suffix + ".png", w, h, [standard](Image& im) {
            drawThemeBackground(im, standard);
            const float lw = std::min(imgW(im) * 0.8f, 640.0f);
            drawLogo(im, (imgW(im) - lw) / 2, imgH(im) * 0.32f, lw, lw * 0.4f, standard.logoTop, standard.logoBottom,
                     standard.logoEdge);
        });
    add("images/logo.png", 600, 240, [standard](Image& im) {
        drawLogo(im, 0, 0, 600, 240, standard.logoTop, standard.logoBottom, standard.logoEdge);
    });
    add("images/dice_holder.png", 280, 280, [standard](Image& im) { drawDiceHolder(im, standard.top); });
    for (int level = 0; level < 8; level++) {
        add("images/backgrounds/game/portrait/game_bkg_level_" + std::to_string(level) + ".png", 720, 1280,
            [level](Image& im) { drawTable(im, level); });
        add("images/backgrounds/game/landscape/game_bkg_level_" + std::to_string(level) + ".png", 1280, 720,
            [level](Image& im) { drawTable(im, level); });
    }
    for (const ThemeStyle& theme : themeStyles()) {
        const std::string folder = "themes/" + theme.folder + "/";
        add(folder + "background_port.png", 720, 1280, [theme](Image& im) { drawThemeBackground(im, theme); });
        add(folder + "background_land.png", 1280, 720, [theme](Image& im) { drawThemeBackground(im, theme); });
        add(folder + "logo.png", 600, 240,
            [theme](Image& im) { drawLogo(im, 0, 0, 600, 240, theme.logoTop, theme.logoBottom, theme.logoEdge); });
        add(folder + "dice_holder.png", 280, 280, [theme](Image& im) { drawDiceHolder(im, theme.top); });
        add(folder + "preview.png", 240, 240, [theme](Image& im) {
            Image background(240, 240);
            drawThemeBackground(background, theme);
            im.draw(background, 0, 0);
            drawLogo(im, 20, 50, 200, 80, theme.logoTop, theme.logoBottom, theme.logoEdge);
            Image holder(280, 280);
            drawDiceHolder(holder, theme.top);
            im.draw(holder, 80, 140, 80.0f / 280);
            drawDie(im, 88, 148, 64, 5, hex(0xFFFFFF), palette::kInk, 0);
        });
    }
    return p;
}

std::string themesJson() {
    std::ostringstream out;
    out << "{\n  \"default\": \"Blue\",\n  \"themes\": [\n";
    const std::vector<ThemeStyle>& styles = themeStyles();
    for (size_t i = 0; i < styles.size(); i++) {
        std::string key = styles[i].folder;
        for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        out << "    { \"nkey\": \"THEME_" << key << "\", \"name\": \"" << styles[i].name << "\", \"path\": \""
            << styles[i].folder << "\", \"item\": \"\", \"sort\": " << (i + 1) << " }"
            << (i + 1 < styles.size() ? "," : "") << "\n";
    }
    out << "  ]\n}\n";
    return out.str();
}

}  // namespace art
