/*
 * Paints the large pictures by layering translucent shapes and gradients, back to front, into an
 * image the caller has already sized. The main sizes are fractions of its width and height, so the
 * same code serves different resolutions. Decorations come from small local generators seeded by a
 * level, a loop index, a constant or the length of a theme string, so calls share no random state.
 * Order matters: the ground comes first, motifs go over it, and a vignette, where there is one,
 * comes last to darken what lies beneath.
 */
#include "Scenes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Kit.h"

namespace art {

namespace {

float sceneW(const Image& im) { return static_cast<float>(im.width()); }
float sceneH(const Image& im) { return static_cast<float>(im.height()); }

// A deterministic sequence for scattered decorations.
struct SceneRandom {
    uint32_t state;
    float next() {
        // The unsigned arithmetic wraps modulo 2^32 by definition. Dropping the low 8 bits leaves
        // 24, which a float holds exactly, so the result runs from 0 up to but not including 1.
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
};

// Light rays from (cx, cy) as one paint: `rays` soft wedges of `color` around the point.
Paint raysPaint(float cx, float cy, int rays, const Rgba& color, float spin) {
    return [=](float x, float y) {
        const float period = 6.2831853f / static_cast<float>(rays);
        float a = std::atan2(y - cy, x - cx) - spin;
        // fmod keeps the sign of its argument and atan2 can be negative, hence the extra period
        // below. With 14 rays the period is about 0.449: an angle of -0.1 becomes 0.349 and t
        // about 0.55, inside the full-strength part.
        a = std::fmod(a, period);
        if (a < 0) a += period;
        const float t = std::fabs(a / period - 0.5f) * 2;  // 0 mid-wedge, 1 at its edges
        // Full strength while t is at most 2/3, then a linear fade to nothing where the next wedge
        // begins, so neighbours meet without a hard line.
        const float edge = std::clamp((1 - t) * 3, 0.0f, 1.0f);
        return withAlpha(color, color.a * edge);
    };
}

void vignette(Image& im, float strength) {
    const float w = sceneW(im), h = sceneH(im);
    const float r = std::hypot(w, h) / 2;
    im.fillAll(radialGradient(w / 2, h / 2, r, hex(0x000000, 0.0f), hex(0x000000, strength)));
}

}  // namespace

// The values follow the field order of ThemeStyle. The lengths of the name and folder also seed
// the decorations in drawThemeBackground, so renaming a theme can move them.
const std::vector<ThemeStyle>& themeStyles() {
    using T = ThemeStyle::Texture;
    static const std::vector<ThemeStyle> styles = {
        {"Blue", "blue", hex(0x2F7DE1), hex(0x0E2A66), hex(0x9CD0FF), hex(0xFFE27A), hex(0xF59A23), hex(0x0B1F4D),
         T::Plain},
        {"Green", "green", hex(0x3DB06A), hex(0x0D4A2C), hex(0xB8F5C8), hex(0xFFF08A), hex(0xF5B623), hex(0x0B3320),
         T::Plain},
        {"Grey", "grey", hex(0x7D8896), hex(0x2A3038), hex(0xE4E9EF), hex(0xFFFFFF), hex(0xC9D1DA), hex(0x1E232A),
         T::Plain},
        {"Metal", "metal", hex(0x9AA6B2), hex(0x3C4652), hex(0xF2F6FA), hex(0xFFFFFF), hex(0xA9B4C0), hex(0x262D36),
         T::Metal},
        {"Purple", "purple", hex(0x8E55D9), hex(0x2C1257), hex(0xE2C8FF), hex(0xFFE27A), hex(0xF58A3A), hex(0x22103F),
         T::Plain},
        {"Red", "red", hex(0xE0483C), hex(0x5C0F14), hex(0xFFC2B0), hex(0xFFF0A0), hex(0xF5B623), hex(0x3F0A0E),
         T::Plain},
        {"Wooden", "wooden", hex(0xB07A45), hex(0x4A2A12), hex(0xFFE0B5), hex(0xFFF3D6), hex(0xE9B770), hex(0x3A200C),
         T::Wood},
        {"Yellow", "yellow", hex(0xFFC93C), hex(0xD9780F), hex(0xFFF6C8), hex(0xFFFFFF), hex(0xFFE9A8), hex(0x7A3A06),
         T::Plain},
    };
    return styles;
}

// The mask keeps the index in 0..7: level 8 takes the colour of level 0, and -1 that of level 7.
// levelLight wraps the same way, which keeps the pairs together.
Rgba levelFelt(int level) {
    static const uint32_t felts[8] = {0x1E8A4C, 0x1F6FB8, 0xB3333A, 0x6E3FB8, 0x138C8A, 0x8A5A2B, 0x1F2F5C, 0x242424};
    return hex(felts[level & 7]);
}

Rgba levelLight(int level) {
    static const uint32_t lights[8] = {0x7FE0A0, 0x8EC8FF, 0xFF9C8A, 0xCBA8FF, 0x7FEDE0, 0xFFD29A, 0x9DB4FF, 0xF4CF6A};
    return hex(lights[level & 7]);
}

void drawLevelScene(Image& im, int level, bool popup) {
    const float w = sceneW(im), h = sceneH(im);
    const Rgba felt = levelFelt(level), light = levelLight(level);
    const Shape frame = roundRect(0, 0, w, h, popup ? 40 : 28);
    im.fill(frame, radialGradient(w / 2, h * 0.38f, h * 0.8f, mixColor(felt, light, 0.35f), shade(felt, -0.55f)));
    im.fill(frame, raysPaint(w / 2, h * 0.38f, 14, withAlpha(light, 0.1f), static_cast<float>(level) * 0.2f));
    SceneRandom random{static_cast<uint32_t>(level * 7919 + 17)};
    const float unit = std::min(w, h);
    for (int i = 0; i < 7; i++) {
        const float s = unit * (0.08f + 0.06f * random.next());
        drawDie(im, random.next() * (w - s), random.next() * (h - s), s, 1 + static_cast<int>(random.next() * 6),
                withAlpha(hex(0xFFFFFF), popup ? 0.08f : 0.16f), withAlpha(felt, popup ? 0.15f : 0.3f),
                random.next() * 3, false);
    }
    if (popup) {
        // The level popups lay their selectors, texts and sliders over the whole picture: the felt
        // alone, lit from the top.
        im.fill(frame, verticalGradient(0, hex(0xFFFFFF, 0.06f), h * 0.3f, hex(0xFFFFFF, 0.0f)));
        // A band 3 wide, centred 1.5 inside the frame, covers the outermost 3 pixels without
        // spilling past the edge. It is drawn here as well as at the end because the popup returns
        // before the motif.
        im.fill(outline(inflate(frame, -1.5f), 3), hex(0x000000, 0.35f));
        return;
    }
    // The motif: a stack of chips growing with the level, and two dice.
    const float cy = h * 0.44f;
    const float die = unit * 0.3f;
    // Level 0 has one chip and level 7 has eight. The level is not wrapped here as it is for the
    // colours, so level 9 would stack ten.
    const int chips = 1 + level;
    const float chipW = unit * 0.28f, chipH = chipW * 0.22f;
    const float chipX = w / 2 + unit * 0.05f;
    for (int i = 0; i < chips; i++) {
        // Later chips sit 0.55 of a chip's height higher and are painted over the earlier ones.
        // With unit 300 a chip is about 18.5 high and the step about 10.2.
        const float y = cy + die * 0.6f - static_cast<float>(i) * chipH * 0.55f;
        const Shape side = roundRect(chipX, y, chipW, chipH, chipH / 2);
        const Rgba chip = i % 2 ? hex(0xE5483F) : hex(0xF4BE3A);
        im.fill(side, shade(chip, -0.35f));
        im.fill(ellipse(chipX + chipW / 2, y + chipH * 0.32f, chipW / 2, chipH * 0.34f), chip);
        im.fill(outline(ellipse(chipX + chipW / 2, y + chipH * 0.32f, chipW * 0.34f, chipH * 0.22f), chipH * 0.08f),
                hex(0xFFFFFF, 0.7f));
    }
    // The two faces add up to 7: level 4 shows 5 and 2, level 7 shows 2 and 5. Painting the dice
    // after the chips puts them in front of the stack.
    drawDie(im, w / 2 - die * 1.05f, cy - die * 0.35f, die, 1 + (level % 6), hex(0xFFFFFF), hex(0x1D2633), -0.28f);
    drawDie(im, w / 2 - die * 0.45f, cy + die * 0.3f, die * 0.86f, 6 - (level % 6), hex(0xFFFFFF), hex(0xC62828),
            0.22f);
    im.fill(outline(inflate(frame, -1.5f), 3), hex(0x000000, 0.35f));
}

void drawTable(Image& im, int level) {
    const float w = sceneW(im), h = sceneH(im);
    const Rgba felt = levelFelt(level), light = levelLight(level);
    im.fillAll(
        radialGradient(w / 2, h * 0.45f, std::hypot(w, h) * 0.55f, mixColor(felt, light, 0.25f), shade(felt, -0.5f)));
    // A faint diamond weave over the felt.
    const float cell = std::min(w, h) / 16;
    im.fillAll([cell, light](float x, float y) {
        // x - y goes negative and fmod would keep the sign, so 4096 cells are added first. Being a
        // whole number of cells, they leave the pattern where it was.
        const float u = std::fmod(x + y, cell), v = std::fmod(x - y + 4096 * cell, cell);
        const float line = std::min(std::min(u, cell - u), std::min(v, cell - v));
        return withAlpha(light, line < 1.0f ? 0.05f * (1 - line) : 0.0f);
    });
    // The table's emblem in the middle: a ring and a die, barely there.
    const float unit = std::min(w, h);
    im.fill(outline(circle(w / 2, h / 2, unit * 0.22f), unit * 0.012f), withAlpha(light, 0.12f));
    im.fill(outline(circle(w / 2, h / 2, unit * 0.19f), unit * 0.004f), withAlpha(light, 0.1f));
    drawDie(im, w / 2 - unit * 0.09f, h / 2 - unit * 0.09f, unit * 0.18f, 5, withAlpha(light, 0.1f),
            withAlpha(shade(felt, -0.4f), 0.3f), 0.0f, false);
    const float inset = std::min(w, h) * 0.035f;
    const Shape edge = roundRect(inset, inset, w - 2 * inset, h - 2 * inset, inset * 2);
    // A stitched seam: short dashes along the edge.
    im.fill(outline(edge, 3), withAlpha(light, 0.22f));
    im.fill(outline(inflate(edge, -6), 1.5f), hex(0x000000, 0.18f));
    vignette(im, 0.45f);
}

void drawThemeBackground(Image& im, const ThemeStyle& theme) {
    const float w = sceneW(im), h = sceneH(im);
    im.fillAll(linearGradient(0, 0, theme.top, w * 0.3f, h, theme.bottom));
    if (theme.texture == ThemeStyle::Texture::Wood) {
        const float plank = std::min(w, h) / 5;
        for (int i = 0; i * plank < w + plank; i++) {
            const float x = static_cast<float>(i) * plank;
            im.fill(roundRect(x, -10, 3, h + 20, 0), hex(0x2A1606, 0.45f));
            // Seeding per plank makes the grain depend on the plank's index, not on how many
            // random numbers earlier planks used.
            SceneRandom random{static_cast<uint32_t>(i * 31 + 3)};
            for (int k = 0; k < 14; k++) {
                const float gx = x + 8 + random.next() * (plank - 16);
                im.fill(capsule(gx, random.next() * h * 0.3f - 20, gx + (random.next() - 0.5f) * 10,
                                h * (0.6f + random.next() * 0.5f), 1.2f),
                        hex(0x3A200C, 0.16f));
            }
        }
    } else if (theme.texture == ThemeStyle::Texture::Metal) {
        SceneRandom random{11};
        for (int y = 0; y < im.height(); y += 3)
            im.fill(roundRect(0, static_cast<float>(y), w, 1.4f, 0),
                    hex(random.next() > 0.5f ? 0xFFFFFF : 0x000000, 0.035f));
        for (float x : {w * 0.05f, w * 0.95f})
            for (float y : {h * 0.04f, h * 0.96f}) {
                const float r = std::min(w, h) * 0.02f;
                im.fill(circle(x, y + 2, r), hex(0x000000, 0.3f));
                im.fill(circle(x, y, r), radialGradient(x - r / 3, y - r / 3, r * 1.5f, hex(0xFFFFFF), hex(0x7A8694)));
            }
    } else {
        im.fillAll(raysPaint(w / 2, h * 0.3f, 18, withAlpha(theme.accent, 0.06f), 0.1f));
        // Themes with names of equal length share this seed: Blue and Grey both start from 4 * 97
        // = 388.
        SceneRandom random{static_cast<uint32_t>(theme.name.size() * 97)};
        for (int i = 0; i < 16; i++) {
            const float r = std::min(w, h) * (0.03f + random.next() * 0.12f);
            im.fill(circle(random.next() * w, random.next() * h, r),
                    withAlpha(theme.accent, 0.05f + random.next() * 0.07f), 1.0f, r * 0.5f);
        }
    }
    // Faint dice scattered over it.
    SceneRandom random{static_cast<uint32_t>(theme.folder.size() * 131 + 5)};
    const float unit = std::min(w, h);
    for (int i = 0; i < 10; i++) {
        const float s = unit * (0.07f + random.next() * 0.07f);
        drawDie(im, random.next() * (w - s), random.next() * (h - s), s, 1 + static_cast<int>(random.next() * 6),
                withAlpha(theme.accent, 0.1f), withAlpha(theme.bottom, 0.12f), random.next() * 3, false);
    }
    vignette(im, 0.35f);
}

void drawDiceHolder(Image& im, const Rgba& rim) {
    // The layout uses the width alone, so the image is expected to be square.
    const float s = sceneW(im);
    const Shape outer = roundRect(s * 0.02f, s * 0.02f, s * 0.96f, s * 0.96f, s * 0.2f);
    im.shadow(outer, 0, s * 0.015f, s * 0.02f, hex(0x000000, 0.45f));
    im.fill(outer, linearGradient(0, 0, shade(rim, 0.35f), s, s, shade(rim, -0.35f)));
    const Shape inner = roundRect(s * 0.09f, s * 0.09f, s * 0.82f, s * 0.82f, s * 0.15f);
    im.fill(inner, radialGradient(s / 2, s * 0.45f, s * 0.6f, hex(0x000000, 0.25f), hex(0x000000, 0.55f)));
    // The band's top runs from 0.065 s to 0.115 s, while the moved copy starts at 0.13 s. The
    // intersection therefore drops the top and keeps the bottom and the inner half of the sides.
    im.fill(intersect(outline(inner, s * 0.05f), moved(inner, 0, s * 0.04f)), hex(0x000000, 0.25f));
    im.fill(outline(inflate(outer, -s * 0.01f), s * 0.015f), hex(0xFFFFFF, 0.35f));
}

}  // namespace art
