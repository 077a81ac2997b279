// Writes pictures for a person to look at (not a test): every atlas page over a checkerboard, and
// per theme a portrait main-menu screen and a game-table screen composed from the packed images.
//
//   brisora_contact_sheet <assets folder> <output folder>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Kit.h"
#include "PngFile.h"
#include "Raster.h"
#include "Scenes.h"

namespace {

// A rectangle in page pixels, measured from the top-left, with `page` indexing SheetAtlas::pages.
// The zero defaults remain when the atlas text gives no xy or size for a region.
struct SheetRegion {
    int page = 0;
    int x = 0, y = 0, w = 0, h = 0;
};

// pages and pageFiles run in parallel and must grow together, since main names its output for page
// p after pageFiles[p]. The map keeps region names sorted, which fixes the order of the close-ups.
struct SheetAtlas {
    std::vector<art::Image> pages;
    std::vector<std::string> pageFiles;
    std::map<std::string, SheetRegion> regions;
};

std::string trimmed(const std::string& text) {
    // The carriage return is in the set so that files with Windows line ends parse the same. Blank
    // text has to return early: without a first character there is nothing to measure the length
    // from.
    const size_t a = text.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    return text.substr(a, text.find_last_not_of(" \t\r") - a + 1);
}

// On failure the reason goes to stderr and `image` is left as it was. Callers choose what follows:
// loadAtlas gives up, while the screens leave the picture out and carry on.
bool loadImage(const std::string& path, art::Image& image) {
    dozpng::RgbaImage raw;
    std::string error;
    if (!dozpng::readPng(path, raw, error)) {
        std::cerr << "contact sheet: " << error << "\n";
        return false;
    }
    image = art::Image::fromRgba8(raw.width, raw.height, raw.pixels.data());
    return true;
}

// Reads pack.atlas line by line. A blank line closes the page; the next line without a colon names
// a page image, later ones name regions, and lines with a colon describe the current region.
// "hero", "xy: 2, 4", "size: 64, 32" after the first page give hero page 0, position (2, 4) and
// size 64 x 32. A page image that cannot be read, or a text without pages, fails the whole load.
bool loadAtlas(const std::string& folder, SheetAtlas& atlas) {
    std::ifstream in(folder + "/pack.atlas");
    if (!in) return false;
    std::string line, current;
    bool pageOpen = false;
    while (std::getline(in, line)) {
        const std::string text = trimmed(line);
        if (text.empty()) {
            pageOpen = false;
            continue;
        }
        const size_t colon = text.find(':');
        if (colon == std::string::npos) {
            if (!pageOpen) {
                art::Image page;
                if (!loadImage(folder + "/" + text, page)) return false;
                atlas.pages.push_back(std::move(page));
                atlas.pageFiles.push_back(text);
                pageOpen = true;
            } else {
                current = text;
                atlas.regions[current].page = static_cast<int>(atlas.pages.size()) - 1;
            }
            continue;
        }
        if (current.empty()) continue;
        const std::string key = trimmed(text.substr(0, colon));
        int a = 0, b = 0;
        char comma = 0;
        std::istringstream values(text.substr(colon + 1));
        // Takes two integers with one character between them, so "2, 4" passes and a value such as
        // "false" is skipped. Extra numbers after the second are ignored.
        if (!(values >> a >> comma >> b)) continue;
        if (key == "xy") atlas.regions[current].x = a, atlas.regions[current].y = b;
        if (key == "size") atlas.regions[current].w = a, atlas.regions[current].h = b;
    }
    return !atlas.pages.empty();
}

// Draws a region scaled to width `w` (keeping its aspect) with its top-left at (x, y).
void put(art::Image& target, const SheetAtlas& atlas, const std::string& name, float x, float y, float w) {
    // The region is first copied into an image of its own, so bilinear scaling in draw cannot
    // blend in neighbours from the page. One factor, w / r.w, serves both axes: a region 40 x 30
    // asked for at width 80 comes out 80 x 60. The rectangle must lie inside its page. Each call
    // converts the whole page to 8 bits, so the cost follows the page's size, not the region's.
    const auto found = atlas.regions.find(name);
    if (found == atlas.regions.end()) {
        std::cerr << "contact sheet: no region " << name << "\n";
        return;
    }
    const SheetRegion& r = found->second;
    const art::Image& page = atlas.pages[static_cast<size_t>(r.page)];
    art::Image region(r.w, r.h);
    std::vector<uint8_t> rgba(static_cast<size_t>(r.w) * r.h * 4);
    const std::vector<uint8_t> all = page.toRgba8();
    for (int row = 0; row < r.h; row++)
        for (int col = 0; col < r.w; col++)
            for (int k = 0; k < 4; k++)
                rgba[(static_cast<size_t>(row) * r.w + col) * 4 + k] =
                    all[(static_cast<size_t>(r.y + row) * page.width() + r.x + col) * 4 + k];
    region = art::Image::fromRgba8(r.w, r.h, rgba.data());
    target.draw(region, x, y, w / static_cast<float>(r.w));
}

// Stretches a nine-patch region to (w, h) with the split as given.
void putPatch(art::Image& target, const SheetAtlas& atlas, const std::string& name, float x, float y, float w, float h,
              int l, int r, int t, int b) {
    // Unlike put, a missing region is passed over without a message.
    const auto found = atlas.regions.find(name);
    if (found == atlas.regions.end()) return;
    const SheetRegion& reg = found->second;
    const std::vector<uint8_t> all = atlas.pages[static_cast<size_t>(reg.page)].toRgba8();
    const int pageW = atlas.pages[static_cast<size_t>(reg.page)].width();
    art::Image out(static_cast<int>(w), static_cast<int>(h));
    std::vector<uint8_t> rgba(static_cast<size_t>(out.width()) * out.height() * 4);
    // Maps a target pixel to a source pixel along one axis. The borders lo and hi are copied one
    // to one from their own ends, and the middle is stretched by nearest pixel. With size 100,
    // borders of 20 and a source of 60, pixel 10 maps to 10, 50 to 20 + 30 * 20 / 60 = 30, and 90
    // to 50. A source without a middle repeats pixel lo, and zero borders stretch the whole
    // region.
    auto mapAxis = [](int v, int size, int lo, int hi, int src) {
        if (v < lo) return v;
        if (v >= size - hi) return src - (size - v);
        const int mid = src - lo - hi;
        return lo + (mid > 0 ? (v - lo) * mid / std::max(1, size - lo - hi) : 0);
    };
    for (int py = 0; py < out.height(); py++)
        for (int px = 0; px < out.width(); px++) {
            const int sx = mapAxis(px, out.width(), l, r, reg.w), sy = mapAxis(py, out.height(), t, b, reg.h);
            for (int k = 0; k < 4; k++)
                rgba[(static_cast<size_t>(py) * out.width() + px) * 4 + k] =
                    all[(static_cast<size_t>(reg.y + sy) * pageW + reg.x + sx) * 4 + k];
        }
    target.draw(art::Image::fromRgba8(out.width(), out.height(), rgba.data()), x, y);
}

// An opaque ground of 16-pixel squares that makes transparent areas of a picture visible. The
// square indices are added: (20, 5) gives 1 + 0, odd and light; (20, 20) gives 1 + 1, even and
// dark.
art::Image checkerboard(int w, int h) {
    art::Image image(w, h);
    image.fillAll([](float x, float y) {
        const bool dark = (static_cast<int>(x) / 16 + static_cast<int>(y) / 16) % 2 == 0;
        return art::hex(dark ? 0x9A9A9A : 0xBDBDBD);
    });
    return image;
}

// Positions are fixed pixels for the 603-wide canvas that main creates; the background alone
// scales with the canvas. Later pieces overlap earlier ones, such as the video icon on the
// triangle and the notification circle on the buddies button, so the order of calls is the
// stacking order.
void mainMenu(art::Image& s, const SheetAtlas& atlas, const std::string& assets, const std::string& folder) {
    art::Image background, logo, online, offline;
    if (loadImage(assets + "/themes/" + folder + "/background_port.png", background))
        s.draw(background, 0, 0, static_cast<float>(s.width()) / static_cast<float>(background.width()));
    put(s, atlas, "misc1/top_bar_background", 91, 0, 420);
    put(s, atlas, "btn_profile_green", 10, 8, 80);
    put(s, atlas, "player_rank_49x49_r4", 100, 20, 49);
    put(s, atlas, "plexa_coins", 260, 18, 52);
    put(s, atlas, "connection_quality4", 450, 26, 40);
    put(s, atlas, "btn_settings", 513, 8, 80);
    // The factor brings a logo 600 wide to 480, which at x = 61 leaves 61 pixels on the left and
    // 62 on the right. The two buttons below follow the same pattern with 765 and 520.
    if (loadImage(assets + "/themes/" + folder + "/logo.png", logo)) s.draw(logo, 61, 120, 480.0f / 600);
    if (loadImage(assets + "/images/btn_main_online.png", online)) s.draw(online, 41, 430, 520.0f / 765);
    if (loadImage(assets + "/images/btn_main_offline.png", offline)) s.draw(offline, 41, 590, 520.0f / 765);
    put(s, atlas, "misc1/btn_triangle_right", 470, 760, 110);
    put(s, atlas, "icon_video", 500, 800, 56);
    put(s, atlas, "btn_add_buddies", 30, 770, 80);
    put(s, atlas, "notification_circle", 84, 764, 32);
    put(s, atlas, "btn_statistic_104x103", 120, 950, 100);
    put(s, atlas, "btn_leaderboards_104x103", 250, 950, 100);
    put(s, atlas, "btn_history_104x103", 380, 950, 100);
}

// The table picture is that of level 0 for every theme; `folder` selects just the dice holder.
void gameTable(art::Image& s, const SheetAtlas& atlas, const std::string& assets, const std::string& folder) {
    art::Image table, holder;
    if (loadImage(assets + "/images/backgrounds/game/portrait/game_bkg_level_0.png", table))
        s.draw(table, 0, 0, static_cast<float>(s.width()) / static_cast<float>(table.width()));
    putPatch(s, atlas, "player_label_1_active", 10, 10, 230, 60, 20, 20, 20, 22);
    putPatch(s, atlas, "player_label_2_inactive", 363, 10, 230, 60, 20, 20, 20, 22);
    put(s, atlas, "player_tab_rank3", 24, 20, 40);
    putPatch(s, atlas, "timer_green", 251, 14, 100, 52, 20, 20, 20, 22);
    putPatch(s, atlas, "score_table_background_blue", 20, 90, 563, 560, 16, 16, 16, 16);
    putPatch(s, atlas, "player_1_header", 330, 96, 110, 44, 12, 12, 12, 2);
    putPatch(s, atlas, "player_2_header", 450, 96, 110, 44, 12, 12, 12, 2);
    for (int row = 0; row < 7; row++) put(s, atlas, "dots/dot_white", 30, 150 + static_cast<float>(row) * 70, 1);
    put(s, atlas, "bubble-default-p1r", 200, 300, 110);
    const bool hasHolder = loadImage(assets + "/themes/" + folder + "/dice_holder.png", holder);
    for (int i = 0; i < 5; i++) {
        const float x = 8 + static_cast<float>(i) * 118;
        // Holders go under the second and fourth dice only, so the sheet shows dice with and
        // without one. A holder 280 wide becomes 112, and the die of 102 drawn 5 pixels in is
        // centred on it.
        if (hasHolder && (i == 1 || i == 3)) s.draw(holder, x, 690, 112.0f / 280);
        const std::string die = "dice/dice_" + std::to_string(1 + i) + "_50_img";
        // Checking first avoids put's error message and lets a drawn die stand in when the atlas
        // has no packed one. At 92 wide and 10 in, it is centred in the same 112-pixel slot.
        if (atlas.regions.count(die))
            put(s, atlas, die, x + 5, 695, 102);
        else
            art::drawDie(s, x + 10, 700, 92, 1 + i, art::hex(0xFFFFFF), art::palette::kInk);
    }
    put(s, atlas, "roll_button_p1", 226, 850, 150);
    put(s, atlas, "rolls_left2", 256, 876, 90);
    put(s, atlas, "chat_btn_incoming", 60, 880, 96);
    put(s, atlas, "options_btn_background", 440, 880, 90);
}

// Every standalone picture (the large backgrounds aside) as thumbnails on sheets of 6 x 5.
void standaloneSheets(const std::string& assets, const std::string& out) {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets + "/images")) {
        // The generic form uses forward slashes on every platform, which the folder tests below
        // rely on.
        const std::string path = entry.path().generic_string();
        if (entry.path().extension() == ".png" && path.find("/atlas/") == std::string::npos &&
            path.find("/backgrounds/game/") == std::string::npos)
            paths.push_back(path);
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets + "/themes"))
        if (entry.path().extension() == ".png" && entry.path().filename() != "background_land.png")
            paths.push_back(entry.path().generic_string());
    // Directory iteration has no specified order; sorting keeps a picture in the same place from
    // run to run.
    std::sort(paths.begin(), paths.end());
    const int cell = 240, columns = 6, rows = 5;
    // A sheet takes 30 pictures, so 31 paths make two sheets and an empty list makes none.
    for (size_t first = 0, sheet = 1; first < paths.size(); first += columns * rows, sheet++) {
        art::Image image = checkerboard(cell * columns, cell * rows);
        for (size_t k = first; k < std::min(paths.size(), first + columns * rows); k++) {
            art::Image picture;
            if (!loadImage(paths[k], picture)) continue;
            // Fits the picture into 232 pixels, leaving a margin of at least 4, and the cap of 1
            // keeps small pictures at their own size. One of 1160 x 580 gets min(0.2, 0.4) = 0.2,
            // becomes 232 x 116 and is offset by 4 and 62.
            const float scale = std::min(1.0f, std::min((cell - 8.0f) / static_cast<float>(picture.width()),
                                                        (cell - 8.0f) / static_cast<float>(picture.height())));
            const int col = static_cast<int>(k - first) % columns, row = static_cast<int>(k - first) / columns;
            image.draw(
                picture, static_cast<float>(col * cell) + (cell - static_cast<float>(picture.width()) * scale) / 2,
                static_cast<float>(row * cell) + (cell - static_cast<float>(picture.height()) * scale) / 2, scale);
        }
        image.writePng(out + "/files_" + std::to_string(sheet) + ".png", 3);
    }
}

// Panels and popups: a level card, chat balloons, a popup with its buttons, a history row.
void panels(art::Image& s, const SheetAtlas& atlas, const std::string& assets, const std::string& folder) {
    art::Image background, popup;
    if (loadImage(assets + "/themes/" + folder + "/background_port.png", background))
        s.draw(background, 0, 0, static_cast<float>(s.width()) / static_cast<float>(background.width()));
    // The level card as the carousel lays it out (card 320 x 420).
    const float cx = 20, cy = 20;
    // Offsets from the card's right and bottom edges are written as card size minus piece size
    // minus margin: the level name starts at 320 - 260 - 16 = 44 from the card's left.
    put(s, atlas, "carousel/level_3_bkg", cx + 10, cy + 10, 300);
    put(s, atlas, "level_name", cx + 320 - 260 - 16, cy + 11, 260);
    put(s, atlas, "levels_progress_bar_background", cx + 46, cy + 11 + 64 - 3 - 22, 150);
    put(s, atlas, "levels_progress_bar", cx + 46, cy + 11 + 64 - 3 - 22, 100);
    put(s, atlas, "level_icon_games", cx + 320 - 23 - 40, cy + 11 + 64 - 5 - 40, 40);
    put(s, atlas, "level_chips", cx + 16, cy + 420 - 21 - 48, 160);
    put(s, atlas, "available_players_bar", cx + 320 - 118 - 15, cy + 420 - 19 - 56, 118);
    put(s, atlas, "level_lock", cx + 18, cy + 13, 64);
    // Goes last, at the card's full 320 width, so that it lies over the picture and the pieces
    // placed before it.
    put(s, atlas, "carousel/level_bkg", cx, cy, 320);
    put(s, atlas, "misc2/star_gold", 380, 40, 90);
    put(s, atlas, "misc2/star_silver", 480, 40, 90);
    put(s, atlas, "notification_star", 400, 150, 64);
    put(s, atlas, "misc3/loader_01_img", 490, 150, 96);
    // The 70-pixel border is on the left for this balloon and on the right for the next, so that
    // side of each keeps its width unstretched.
    putPatch(s, atlas, "misc1/chat_balloon_p1_left", 350, 270, 230, 110, 70, 20, 20, 44);
    putPatch(s, atlas, "misc1/chat_balloon_p2_right", 350, 390, 230, 90, 20, 70, 20, 44);
    if (loadImage(assets + "/images/popup_315x288.png", popup)) s.draw(popup, 20, 470, 1.0f);
    putPatch(s, atlas, "misc1/red_btn_normal", 35, 660, 140, 80, 35, 35, 35, 40);
    putPatch(s, atlas, "misc1/green_btn_normal", 180, 660, 140, 80, 35, 35, 35, 40);
    putPatch(s, atlas, "misc1/rounded_rect_green", 350, 500, 230, 150, 39, 40, 34, 42);
    putPatch(s, atlas, "switch_border", 350, 670, 214, 65, 0, 0, 0, 0);
    put(s, atlas, "switch_option", 352, 670, 100);
    putPatch(s, atlas, "misc2/history_item_template", 20, 780, 563, 150, 36, 36, 26, 40);
    putPatch(s, atlas, "misc2/history_field_winner", 380, 880, 80, 25, 1, 10, 1, 10);
    put(s, atlas, "btn_popup_green", 40, 960, 100);
    put(s, atlas, "btn_popup_orange", 150, 960, 100);
    put(s, atlas, "btn_popup_red", 260, 960, 100);
    put(s, atlas, "btn_zindo_standard", 380, 950, 200);
}

// The small regions (icons, badges, faces up to 128 pixels, the dice aside) at twice their size on
// a neutral ground, where their edges can be judged.
void closeUps(const SheetAtlas& atlas, const std::string& out) {
    std::vector<std::string> names;
    // The area test drops single-pixel and empty regions, and rfind with position 0 matches "dice"
    // at the start of a name alone.
    for (const auto& [name, region] : atlas.regions)
        if (region.w <= 128 && region.h <= 128 && region.w * region.h > 1 && name.rfind("dice", 0) != 0)
            names.push_back(name);
    const int cell = 272, columns = 7, rows = 5;
    for (size_t first = 0, sheet = 1; first < names.size(); first += columns * rows, sheet++) {
        art::Image image(cell * columns, cell * rows);
        image.fillAll(
            art::linearGradient(0, 0, art::hex(0x5A6B7D), 0, static_cast<float>(cell * rows), art::hex(0x2E3A48)));
        for (size_t k = first; k < std::min(names.size(), first + columns * rows); k++) {
            const SheetRegion& r = atlas.regions.at(names[k]);
            const int col = static_cast<int>(k - first) % columns, row = static_cast<int>(k - first) / columns;
            // At twice its size a 128-pixel region takes 256 of the 272-pixel cell, leaving 8 on
            // each side. A region 49 wide in column 2 starts at 2 * 272 + (272 - 98) / 2 = 631.
            put(image, atlas, names[k], static_cast<float>(col * cell + (cell - 2 * r.w) / 2),
                static_cast<float>(row * cell + (cell - 2 * r.h) / 2), static_cast<float>(2 * r.w));
        }
        image.writePng(out + "/closeup_" + std::to_string(sheet) + ".png", 3);
    }
}

}  // namespace

// Returns 1 for wrong arguments, an unreadable atlas or an exception, such as a failed PNG write
// or a missing folder to list. Sheets written before the exception stay on disk. A missing region
// or screen picture is merely reported and does not change the exit code.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: brisora_contact_sheet <assets folder> <output folder>\n";
        return 1;
    }
    const std::string assets = argv[1], out = argv[2];
    SheetAtlas atlas;
    if (!loadAtlas(assets + "/images/atlas", atlas)) {
        std::cerr << "contact sheet: cannot read " << assets << "/images/atlas/pack.atlas\n";
        return 1;
    }
    try {
        for (size_t p = 0; p < atlas.pages.size(); p++) {
            art::Image sheet = checkerboard(atlas.pages[p].width(), atlas.pages[p].height());
            sheet.draw(atlas.pages[p], 0, 0);
            sheet.writePng(out + "/atlas_" + atlas.pageFiles[p], 3);
        }
        for (const art::ThemeStyle& theme : art::themeStyles()) {
            art::Image menu(603, 1072), table(603, 1072);
            mainMenu(menu, atlas, assets, theme.folder);
            gameTable(table, atlas, assets, theme.folder);
            art::Image third(603, 1072);
            panels(third, atlas, assets, theme.folder);
            // Three screens of 603 and two gaps of 20 make 1849, which puts the screens at 0, 623
            // and 1246.
            art::Image both(1849, 1072);
            both.draw(menu, 0, 0);
            both.draw(table, 623, 0);
            both.draw(third, 1246, 0);
            both.writePng(out + "/screen_" + theme.folder + ".png", 3);
        }
        standaloneSheets(assets, out);
        closeUps(atlas, out);
    } catch (const std::exception& e) {
        std::cerr << "contact sheet: " << e.what() << "\n";
        return 1;
    }
    std::cout << "contact sheets in " << out << "\n";
    return 0;
}
