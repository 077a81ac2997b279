#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <tuple>

#include "Catalog.h"
#include "Kit.h"
#include "Scenes.h"

namespace art {

void balloonSample(Image& im);

namespace {

using FileDraw = std::function<void(Image&)>;
namespace fpal = palette;

float imgW(const Image& im) { return static_cast<float>(im.width()); }
float imgH(const Image& im) { return static_cast<float>(im.height()); }

// A big main-menu button: a glossy face with an icon at the left, the label is the game's.
FileDraw mainButton(Rgba color, Icon icon, bool countPlate) {
    return [=](Image& im) {
        const float w = imgW(im), h = imgH(im);
        glossyFace(im, 0, 0, w, h, h * 0.32f, color);
        const float s = h * 0.5f;
        glossyCircle(im, h * 0.55f, h * 0.46f, h * 0.33f, shade(color, -0.2f));
        drawIcon(im, icon, h * 0.55f, h * 0.44f, s * 0.95f, fpal::kWhite);
        if (countPlate) im.fill(roundRect(w * 0.72f, h * 0.26f, w * 0.22f, h * 0.4f, h * 0.2f), hex(0x000000, 0.28f));
    };
}

// A dark board with a gold rim and a header band, optionally with an icon medallion.
FileDraw board(float headerShare, bool withIcon, Icon icon, Rgba iconColor) {
    return [=](Image& im) {
        const float w = imgW(im), h = imgH(im);
        const Shape s = roundRect(4, 4, w - 8, h - 10, 36);
        im.shadow(s, 0, 4, 5, hex(0x000000, 0.45f));
        im.fill(s, verticalGradient(0, hex(0x2B3E5C), h, hex(0x141E2E)));
        im.fill(outline(inflate(s, -3), 6), linearGradient(0, 0, hex(0xFFE39A), 0, h, hex(0xC0861E)));
        const float headerH = h * headerShare;
        if (headerH > 0) {
            im.fill(intersect(inflate(s, -7), roundRect(0, 0, w, headerH, 0)),
                    verticalGradient(0, hex(0x3C5A86), headerH, hex(0x2A4166)));
            im.fill(roundRect(12, headerH - 2, w - 24, 3, 1.5f), hex(0xFFE39A, 0.6f));
        }
        if (withIcon) {
            glossyCircle(im, w / 2, headerH > 0 ? headerH / 2 + 4 : h * 0.12f, std::min(headerH * 0.42f, w * 0.1f),
                         iconColor);
            drawIcon(im, icon, w / 2, headerH > 0 ? headerH / 2 + 2 : h * 0.12f, std::min(headerH * 0.46f, w * 0.11f),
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
        const float cx = w / 2, cy = h * 0.62f, r = std::min(w * 0.46f, h * 0.37f);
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
        const Shape st = star(cx, cy - r * 0.5f, r * 0.13f, r * 0.06f, 5);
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

// The instruction pictures: simplified pictures of the game's own screens.
FileDraw instruction(const std::string& kind) {
    return [=](Image& im) {
        const float w = imgW(im), h = imgH(im);
        miniScreen(im, kind.rfind("bet", 0) == 0 ? 2 : (kind.rfind("paw", 0) == 0 ? 4 : 0));
        if (kind == "home_top_bar") {
            im.fill(roundRect(20, 20, w - 40, 80, 20), hex(0x152133, 0.9f));
            glossyCircle(im, 70, 60, 30, fpal::kGreen);
            drawIcon(im, Icon::Person, 70, 58, 32, fpal::kWhite);
            drawRankInsignia(im, 130, 60, 50, 3);
            drawCoin(im, w / 2, 60, 22);
            glossyCircle(im, w - 70, 60, 30, fpal::kBlue);
            drawIcon(im, Icon::Gear, w - 70, 58, 34, fpal::kWhite);
            for (int q = 0; q < 4; q++)
                im.fill(roundRect(w - 160 + static_cast<float>(q) * 12, 76 - 10 - static_cast<float>(q) * 8, 8,
                                  10 + static_cast<float>(q) * 8, 2),
                        fpal::kGreen);
        } else if (kind == "bet_carousel") {
            for (int i = -1; i <= 1; i++) {
                Image card(150, 200);
                drawLevelScene(card, 2 + i, false);
                im.draw(card, w / 2 - 75 + static_cast<float>(i) * 150, 60, i == 0 ? 1.0f : 0.8f, i == 0 ? 1.0f : 0.6f);
            }
            drawIcon(im, Icon::ChevronLeft, 30, h / 2, 40, fpal::kWhite);
            drawIcon(im, Icon::ChevronRight, w - 30, h / 2, 40, fpal::kWhite);
        } else if (kind == "bet_slider_chips" || kind == "bet_slider_score") {
            im.fill(roundRect(w * 0.2f, 40, 24, h - 80, 12), hex(0x0E1622, 0.8f));
            im.fill(roundRect(w * 0.2f, h * 0.45f, 24, h * 0.55f - 40, 12), fpal::kGreen);
            glossyCircle(im, w * 0.2f + 12, h * 0.45f, 26, fpal::kGold);
            if (kind == "bet_slider_chips") {
                for (int i = 0; i < 4; i++) drawCoin(im, w * 0.6f, h * 0.7f - static_cast<float>(i) * 22, 40);
            } else {
                drawDie(im, w * 0.5f, h * 0.3f, 90, 6, hex(0xFFFFFF), fpal::kInk, 0.2f);
                drawDie(im, w * 0.7f, h * 0.45f, 80, 5, hex(0xFFFFFF), fpal::kRed, -0.2f);
            }
        } else if (kind.rfind("training_", 0) == 0) {
            const Rgba c = kind == "training_human"        ? fpal::kBlue
                           : kind == "training_bot_easy"   ? fpal::kGreen
                           : kind == "training_bot_medium" ? fpal::kOrange
                           : kind == "training_bot_hard"   ? fpal::kRed
                                                           : fpal::kPurple;
            if (kind == "training_num_players") {
                panel(im, w * 0.1f, h * 0.4f, w * 0.8f, 70, 24, hex(0x0E1622, 0.6f), hex(0xFFFFFF, 0.5f), 2.5f);
                glossyFace(im, w * 0.1f + w * 0.2f, h * 0.4f, w * 0.2f, 70, 22, fpal::kOrange);
            } else {
                glossyCircle(im, w / 2, h * 0.45f, 80, c);
                drawIcon(im, kind == "training_human" ? Icon::Person : Icon::Robot, w / 2, h * 0.45f, 96, fpal::kWhite);
                panel(im, w * 0.25f, h * 0.78f, w * 0.5f, 40, 14, hex(0x0E1622, 0.6f), hex(0xFFFFFF, 0.4f), 2);
            }
        } else if (kind == "with_buddies_popup") {
            panel(im, w * 0.12f, h * 0.12f, w * 0.76f, h * 0.76f, 30, hex(0x1C283B, 0.95f), hex(0xF4BE3A), 4);
            glossyCircle(im, w * 0.35f, h * 0.42f, 40, fpal::kBlue);
            drawIcon(im, Icon::Person, w * 0.35f, h * 0.41f, 48, fpal::kWhite);
            glossyCircle(im, w * 0.65f, h * 0.42f, 40, fpal::kRed);
            drawIcon(im, Icon::Person, w * 0.65f, h * 0.41f, 48, fpal::kWhite);
            glossyFace(im, w * 0.3f, h * 0.64f, w * 0.4f, 50, 20, fpal::kGreen);
        } else if (kind == "paw_create" || kind == "paw_matches") {
            if (kind == "paw_create") {
                glossyFace(im, w * 0.2f, h * 0.35f, w * 0.6f, 90, 32, fpal::kOrange);
                drawIcon(im, Icon::Plus, w / 2, h * 0.35f + 42, 44, fpal::kWhite);
            } else {
                for (int i = 0; i < 3; i++) {
                    panel(im, 30, 40 + static_cast<float>(i) * 85, w - 60, 70, 16, hex(0x2A3B55, 0.92f),
                          hex(0xFFFFFF, 0.35f), 2);
                    drawRankInsignia(im, 70, 75 + static_cast<float>(i) * 85, 46, i + 2);
                    glossyFace(im, w - 170, 55 + static_cast<float>(i) * 85, 120, 40, 20,
                               i == 0 ? fpal::kGreen : fpal::kGold);
                }
            }
        } else if (kind.rfind("gameplay_", 0) == 0) {
            const float s = 70;
            for (int i = 0; i < 5; i++) {
                const float x = w / 2 - 2.5f * (s + 12) + static_cast<float>(i) * (s + 12) + 6;
                if (kind == "gameplay_dice_select" && (i == 1 || i == 3)) {
                    Image holder(140, 140);
                    drawDiceHolder(holder, fpal::kBlue);
                    im.draw(holder, x - 8, h * 0.4f - 8, (s + 16) / 140);
                }
                drawDie(im, x, h * 0.4f, s, 1 + (i * 2) % 6, hex(0xFFFFFF), fpal::kInk, 0);
            }
            if (kind == "gameplay_score_popup") {
                Image bubble(120, 84);
                balloonSample(bubble);
                im.draw(bubble, w * 0.6f, h * 0.08f);
                panel(im, w * 0.1f, h * 0.05f, w * 0.45f, h * 0.28f, 14, hex(0x2F78D0, 0.92f), hex(0x8EC2FF), 2);
            } else if (kind == "gameplay_timer") {
                glossyFace(im, w / 2 - 60, h * 0.1f, 120, 64, 24, fpal::kRed);
                drawIcon(im, Icon::Clock, w / 2 - 30, h * 0.1f + 30, 40, fpal::kWhite);
            }
            glossyCircle(im, w / 2, h * 0.82f, 40, fpal::kBlue);
        }
    };
}

}  // namespace

void balloonSample(Image& im) {
    const Shape body = unite(roundRect(20, 2, 96, 74, 26), polygon({30, 52, 44, 70, 2, 78}));
    im.fill(body, mixColor(palette::seat(1), hex(0xFFFFFF), 0.72f));
    im.fill(outline(inflate(body, -1.25f), 2.5f), palette::seat(1));
}

std::vector<Picture> filePictures() {
    std::vector<Picture> p;
    auto add = [&](const std::string& path, int w, int h, FileDraw draw) {
        p.push_back({path, w, h, std::move(draw)});
    };

    add("images/cross_promotion/btn_main.png", 765, 208, mainButton(fpal::kPurple, Icon::Dice, false));
    add("images/btn_main_offline.png", 765, 208, mainButton(fpal::kBlue, Icon::Robot, false));
    add("images/btn_main_online.png", 765, 208, mainButton(fpal::kGreen, Icon::Globe, false));
    add("images/btn_main_online_count.png", 765, 208, mainButton(fpal::kGreen, Icon::Globe, true));
    add("images/btn_start_game_red.png", 400, 110, mainButton(fpal::kRed, Icon::Play, false));
    add("images/chips_template_green.png", 520, 110, [](Image& im) {
        gradientPanel(im, 2, 2, 516, 104, 28, hex(0x3E9E48, 0.95f), hex(0x21702E, 0.95f), hex(0xA8E89A), 3);
        drawCoin(im, 56, 55, 32);
    });
    add("images/medal_1_place.png", 360, 440, medal(fpal::kGold, 1));
    add("images/medal_2_place.png", 360, 440, medal(hex(0xC9D2DC), 2));
    add("images/medal_3_place.png", 360, 440, medal(hex(0xCD8A4A), 3));
    add("images/multitable_active_game.png", 92, 89, [](Image& im) {
        glossyFace(im, 2, 2, 88, 85, 20, fpal::kBlue);
        drawIcon(im, Icon::Dice, 46, 41, 52, fpal::kWhite);
    });
    add("images/multitable_new_game.png", 180, 89, [](Image& im) { glossyFace(im, 2, 2, 176, 85, 24, fpal::kGreen); });
    add("images/multitable_slider.png", 64, 64,
        [](Image& im) { panel(im, 0, 0, 64, 64, 20, hex(0x0E1622, 0.75f), hex(0xFFFFFF, 0.35f), 2); });
    add("images/multitable_add_buddy.png", 64, 64, [](Image& im) {
        glossyCircle(im, 32, 32, 31, fpal::kGreen);
        drawIcon(im, Icon::PersonPlus, 32, 31, 38, fpal::kWhite);
    });
    // A card: the heap of coins fills its upper part (0.65 of its width), the amount sits under it.
    add("images/coins_bkg.png", 240, 250,
        [](Image& im) { panel(im, 3, 3, 234, 244, 30, hex(0x0E1622, 0.75f), hex(0xF4BE3A), 4); });
    add("images/coins.png", 160, 160, [](Image& im) {
        drawCoin(im, 64, 104, 46, false);
        drawCoin(im, 98, 86, 46, false);
        drawCoin(im, 80, 64, 52);
    });
    add("images/coins_half.png", 160, 160, [](Image& im) { drawCoin(im, 80, 88, 52); });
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
    const char* popups[3] = {"images/login_suggestion_popup.png", "images/login_suggestion_popup2.png",
                             "images/login_suggestion_popup3.png"};
    for (int n = 0; n < 3; n++)
        add(popups[n], 520, 640, [n](Image& im) {
            board(0.22f, true, Icon::Cloud, fpal::kPurple)(im);
            const int slots = n + 2;
            for (int i = 0; i < slots; i++)
                panel(im, 40, 180 + static_cast<float>(i) * 105, 440, 90, 45, hex(0x000000, 0.25f),
                      hex(0xFFFFFF, 0.15f), 2);
        });
    add("images/btn_login_with_apple.png", 440, 90, pillButton(hex(0x2A2D33), Icon::Key));
    add("images/btn_login_with_google.png", 440, 90, pillButton(hex(0x4A7FE0), Icon::Globe));
    add("images/btn_login_with_facebook.png", 440, 90, pillButton(hex(0x3D5A98), Icon::People));
    add("images/btn_continue_as_guest.png", 440, 90, pillButton(fpal::kGrey, Icon::Person));
    add("images/backgrounds/leaderboard_hall_of_fame_bkg.png", 540, 800, board(0.14f, true, Icon::Crown, fpal::kGold));
    add("images/backgrounds/leaderboard_hiscore_bkg.png", 540, 800, board(0.14f, true, Icon::Star, fpal::kOrange));
    add("images/backgrounds/leaderboard_top_players_bkg.png", 540, 800, board(0.14f, true, Icon::Trophy, fpal::kRed));
    add("images/backgrounds/profile_board.png", 458, 673, board(0.16f, true, Icon::Person, fpal::kBlue));
    add("images/backgrounds/profile_friends_board.png", 458, 673, board(0.16f, true, Icon::People, fpal::kGreen));
    add("images/backgrounds/search_buddies_board.png", 540, 200, [](Image& im) {
        board(0, false, Icon::Search, fpal::kBlue)(im);
        panel(im, 30, 60, 370, 80, 40, hex(0xFFFFFF, 0.92f), hex(0x7FB2EE), 3);
        drawIcon(im, Icon::Search, 70, 100, 40, hex(0x8E98A3), false);
        glossyFace(im, 412, 56, 100, 88, 30, fpal::kGreen);
        drawIcon(im, Icon::Search, 462, 96, 48, fpal::kWhite);
    });
    add("images/backgrounds/settings_background.png", 540, 800, board(0, false, Icon::Gear, fpal::kBlue));
    add("images/backgrounds/statistics_background.png", 450, 680, [](Image& im) {
        board(0, false, Icon::Chart, fpal::kBlue)(im);
        const float h = 680;
        // Header row centred on y 609 (from the bottom), value rows from 542 down by 65.3.
        for (int c = 0; c < 3; c++) {
            const float x = 222 + 73.0f * static_cast<float>(c);
            im.fill(roundRect(x, h - 609 - 26, 66, 52, 14), hex(0x3C5A86, 0.95f));
        }
        for (int r = 0; r < 8; r++) {
            const float y = h - (542 - 65.3f * static_cast<float>(r));
            im.fill(roundRect(24, y - 28, 402, 56, 14), hex(0xFFFFFF, r % 2 ? 0.05f : 0.1f));
            for (int c = 0; c < 3; c++)
                im.fill(roundRect(222 + 73.0f * static_cast<float>(c), y - 24, 66, 48, 10), hex(0x000000, 0.22f));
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
    // are 67 + 118 x day (the popup's layout), the names on the strip's lower edge.
    for (int day = 1; day <= 5; day++)
        add("images/daily_bonus_day_" + std::to_string(day) + ".png", 603, 150, [day](Image& im) {
            for (int i = 0; i < 5; i++) {
                const float cx = 67 + 118 * static_cast<float>(i);
                const bool reached = i < day;
                const bool today = i == day - 1;
                const Rgba c = i == 4 ? fpal::kOrange : fpal::kBlue;
                if (today) im.shadow(roundRect(cx - 55, 4, 110, 142, 22), 0, 0, 8, hex(0xFFE39A, 0.8f));
                if (reached) {
                    gradientPanel(im, cx - 53, 6, 106, 138, 20, shade(c, 0.2f), shade(c, -0.3f),
                                  today ? hex(0xFFD24A) : hex(0xBFDFFF), today ? 5 : 3);
                } else {
                    panel(im, cx - 53, 6, 106, 138, 20, hex(0x0E1622, 0.45f), hex(0xFFFFFF, 0.35f), 2);
                }
                if (i == 4)
                    for (int k = 0; k < 3; k++)
                        im.fill(star(cx - 30 + static_cast<float>(k) * 30, 22 + static_cast<float>(k % 2) * 6, 7, 3, 4),
                                hex(0xFFFFFF, reached ? 0.9f : 0.4f));
                if (i < day - 1) {
                    // A day already collected: a tick in its corner.
                    const Shape tick = iconShape(Icon::Check, cx + 34, 24, 22);
                    im.fill(inflate(tick, 2), hex(0x000000, 0.35f));
                    im.fill(tick, fpal::kWhite);
                }
            }
        });
    for (int r = 0; r < 8; r++) {
        add("images/player_rank_up_bkg_" + std::to_string(r) + ".png", 500, 500, [r](Image& im) {
            const int rank = std::min(r + 1, 7);
            const Rgba tier = rankColor(rank);
            const Shape disc = circle(250, 250, 246);
            im.fill(disc, radialGradient(250, 250, 250, withAlpha(shade(tier, 0.4f), 0.95f),
                                         withAlpha(shade(tier, -0.6f), 0.0f)));
            for (int i = 0; i < 16; i++) {
                const float a = static_cast<float>(i) * 0.3926991f;
                im.fill(polygon({250, 250, 250 + 260 * std::cos(a), 250 + 260 * std::sin(a),
                                 250 + 260 * std::cos(a + 0.18f), 250 + 260 * std::sin(a + 0.18f)}),
                        radialGradient(250, 250, 250, hex(0xFFFFFF, 0.35f), hex(0xFFFFFF, 0.0f)));
            }
            drawRankInsignia(im, 250, 240, 240, rank);
        });
        add("images/user_info_bkg_rank_" + std::to_string(r) + ".png", 500, 300, [r](Image& im) {
            const Rgba tier = rankColor(r);
            gradientPanel(im, 4, 4, 492, 290, 36, mixColor(hex(0x2B3E5C), tier, 0.35f), hex(0x141E2E),
                          shade(tier, 0.2f), 5);
            Image badge(220, 220);
            drawRankInsignia(badge, 110, 110, 200, r);
            im.draw(badge, 300, 60, 1.0f, 0.35f);
        });
    }
    for (const char* name : {"home_top_bar", "bet_carousel", "bet_slider_chips", "bet_slider_score",
                             "training_bot_easy", "training_bot_medium", "training_bot_hard", "training_human",
                             "training_num_players", "with_buddies_popup", "paw_create", "paw_matches", "gameplay_dice",
                             "gameplay_dice_select", "gameplay_score_popup", "gameplay_timer"})
        add(std::string("images/instructions/") + name + ".png", 480, 320, instruction(name));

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
