// Checks of single pictures against what the screens that show them need: the areas the game writes
// over stay plain, sizes fit the layouts that place them, and faces meant to be solid are solid.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "Catalog.h"
#include "Raster.h"

namespace picturestest {

art::Image drawnPicture(const std::string& name) {
    for (const std::vector<art::Picture>& pictures : {art::atlasPictures(), art::filePictures()}) {
        for (const art::Picture& picture : pictures) {
            if (picture.name != name) continue;
            art::Image image(picture.width, picture.height);
            picture.draw(image);
            return image;
        }
    }
    ADD_FAILURE() << "no picture " << name;
    return {};
}

float channelGap(const art::Image& image, int32_t ax, int32_t ay, int32_t bx, int32_t by) {
    const float* a = image.pixel(ax, ay);
    const float* b = image.pixel(bx, by);
    float gap = 0;
    for (int c = 0; c < 4; c++) gap = std::max(gap, std::fabs(a[c] - b[c]));
    return gap;
}

/// The largest difference along each row of the box from the row's pixel at x0: 0 for a plain
/// area or one shaded from top to bottom only.
float largestGapAlongRows(const art::Image& image, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    float gap = 0;
    for (int32_t y = y0; y < y1; y++)
        for (int32_t x = x0; x < x1; x++) gap = std::max(gap, channelGap(image, x, y, x0, y));
    return gap;
}

TEST(PicturesTest, AreasTheGameWritesOverCarryNoMotif) {
    // The nearby lobby's device row writes the device name over x 28 to 374, 18 to 88 from its top.
    const art::Image plate = drawnPicture("images/chips_template_green.png");
    ASSERT_EQ(plate.width(), 520);
    EXPECT_LT(largestGapAlongRows(plate, 34, 18, 372, 88), 2.0f / 255);
    // The profile board shows the player's name over x 168 to 420, 64 to 91 from its top.
    const art::Image board = drawnPicture("images/backgrounds/profile_board.png");
    ASSERT_EQ(board.height(), 673);
    EXPECT_LT(largestGapAlongRows(board, 150, 60, 420, 95), 2.0f / 255);
    // The user view and the leaderboards view write their tabs over the tops of their boards.
    for (const char* name : {"images/backgrounds/profile_board.png", "images/backgrounds/profile_friends_board.png",
                             "images/backgrounds/leaderboard_hall_of_fame_bkg.png",
                             "images/backgrounds/leaderboard_hiscore_bkg.png",
                             "images/backgrounds/leaderboard_top_players_bkg.png"}) {
        const art::Image tabbed = drawnPicture(name);
        ASSERT_GT(tabbed.width(), 440) << name;
        EXPECT_LT(largestGapAlongRows(tabbed, 44, 12, tabbed.width() - 44, 50), 2.0f / 255) << name;
    }
}

TEST(PicturesTest, TheBlackCardIsSolidBlack) {
    const art::Image card = drawnPicture("misc1/rounded_rect_black");
    ASSERT_GT(card.width(), 20);
    for (const auto& [x, y] : {std::pair{card.width() / 2, card.height() / 2}, std::pair{10, card.height() / 2},
                               std::pair{card.width() / 2, 4}}) {
        const float* p = card.pixel(x, y);
        EXPECT_FLOAT_EQ(p[3], 1.0f) << x << "," << y;
        EXPECT_FLOAT_EQ(std::max({p[0], p[1], p[2]}), 0.0f) << x << "," << y;
    }
}

TEST(PicturesTest, SizesFitTheLayoutsThatPlaceThem) {
    // The game switcher's new-game button stands under its game buttons, as wide as they are.
    EXPECT_EQ(drawnPicture("images/multitable_new_game.png").width(),
              drawnPicture("images/multitable_active_game.png").width());
    // The bet instructions set both slider pictures 180 high side by side: the first from x 10,
    // the second ending 20 before the middle of a 603 wide page.
    const art::Image chips = drawnPicture("images/instructions/bet_slider_chips.png");
    const art::Image score = drawnPicture("images/instructions/bet_slider_score.png");
    const float chipsWidth = 180.0f * static_cast<float>(chips.width()) / static_cast<float>(chips.height());
    const float scoreWidth = 180.0f * static_cast<float>(score.width()) / static_cast<float>(score.height());
    EXPECT_LE(10 + chipsWidth, 603.0f / 2 - 20 - scoreWidth);
}

TEST(PicturesTest, TheSignInBoardsHoldEveryButtonTheirPopupPlacesAndRoomForItsMessage) {
    // The sign-in suggestion stands its buttons' feet 40 (guest), 300 (social network), 512 and
    // 724 (Apple, Google) picture pixels over the board's foot, writes its message from 190 to
    // 380 under the top, and its close circle reaches 18 past the right edge and 13 over the top.
    const art::Image button = drawnPicture("images/btn_continue_as_guest.png");
    for (const char* other : {"images/btn_login_with_apple.png", "images/btn_login_with_google.png",
                              "images/btn_login_with_facebook.png"}) {
        const art::Image same = drawnPicture(other);
        EXPECT_EQ(same.width(), button.width()) << other;
        EXPECT_EQ(same.height(), button.height()) << other;
    }
    const std::vector<std::pair<const char*, int32_t>> boards{{"images/login_suggestion_popup.png", 300},
                                                              {"images/login_suggestion_popup2.png", 512},
                                                              {"images/login_suggestion_popup3.png", 724}};
    for (const auto& [name, highestFoot] : boards) {
        const art::Image board = drawnPicture(name);
        EXPECT_GE(board.width(), button.width() + 80) << name;
        EXPECT_LE(highestFoot + button.height(), board.height() - 390) << name << ": the top button under the message";
        // The board's own corner lies under the close circle, not outside it.
        EXPECT_FLOAT_EQ(board.pixel(board.width() - 1, 0)[3], 0.0f) << name;
        EXPECT_GT(board.pixel(board.width() - 60, 60)[3], 0.5f) << name;
    }
}

TEST(PicturesTest, EveryRankHasItsOwnPlayerCardWithPlainPlatesForItsTexts) {
    std::vector<art::Image> cards;
    for (int rank = 0; rank < 8; rank++) {
        cards.push_back(drawnPicture("images/user_info_bkg_rank_" + std::to_string(rank) + ".png"));
        const art::Image& card = cards.back();
        ASSERT_EQ(card.width(), 500);
        // The popup writes the name (x 115 to 411, 85 to 123 from the top), the rank and the
        // balance (x 115 to 257 and 266 to 411, 130 to 168) in white.
        for (const auto& [x0, y0, x1, y1] : {std::tuple{118, 88, 408, 120}, std::tuple{118, 133, 254, 165},
                                             std::tuple{270, 133, 408, 165}}) {
            EXPECT_LT(largestGapAlongRows(card, x0, y0, x1, y1), 2.0f / 255) << "rank " << rank << " at " << x0;
            const float* p = card.pixel(x0, y0);
            EXPECT_LT(std::max({p[0], p[1], p[2]}), 0.3f) << "rank " << rank << " at " << x0;
        }
    }
    for (size_t a = 0; a < cards.size(); a++) {
        for (size_t b = a + 1; b < cards.size(); b++) {
            int differing = 0;
            for (int32_t y = 0; y < cards[a].height(); y += 2)
                for (int32_t x = 0; x < cards[a].width(); x += 2) {
                    const float* p = cards[a].pixel(x, y);
                    const float* q = cards[b].pixel(x, y);
                    if (std::fabs(p[0] - q[0]) + std::fabs(p[1] - q[1]) + std::fabs(p[2] - q[2]) > 0.1f) differing++;
                }
            EXPECT_GT(differing, cards[a].width() * cards[a].height() / 4 / 20) << "ranks " << a << " and " << b;
        }
    }
}

TEST(PicturesTest, TheStartButtonsPlaySignIsCentredInItsQuarter) {
    // The nearby lobby centres the button's text on its right three quarters.
    const art::Image button = drawnPicture("images/btn_start_game_red.png");
    ASSERT_GT(button.width(), 0);
    double sumX = 0, sumY = 0, count = 0, outside = 0;
    for (int32_t y = 0; y < button.height(); y++)
        for (int32_t x = 0; x < button.width(); x++) {
            const float* p = button.pixel(x, y);
            if (std::min({p[0], p[1], p[2], p[3]}) < 0.97f) continue;
            if (x >= button.width() / 4) outside++;
            sumX += x + 0.5;
            sumY += y + 0.5;
            count++;
        }
    ASSERT_GT(count, 200) << "a white play sign";
    EXPECT_EQ(outside, 0);
    EXPECT_NEAR(sumX / count, button.width() * 0.12, 1.5);
    // Level with the middle of the face above its lip.
    EXPECT_NEAR(sumY / count, button.height() * 0.465, 2.0);
}

TEST(PicturesTest, TheLevelPopupsFeltHoldsNoMotifUnderTheirControls) {
    // The bet, online and with-buddies popups lay selectors, texts and sliders over the whole
    // picture: no white dice or bright chips anywhere on it.
    for (int level = 0; level < 8; level++) {
        const art::Image felt = drawnPicture("images/level_popup_bkg_" + std::to_string(level) + ".png");
        ASSERT_GT(felt.width(), 0);
        int bright = 0;
        for (int32_t y = 0; y < felt.height(); y += 2)
            for (int32_t x = 0; x < felt.width(); x += 2) {
                const float* p = felt.pixel(x, y);
                if (std::max({p[0], p[1], p[2]}) > 0.9f) bright++;
            }
        EXPECT_EQ(bright, 0) << "level " << level;
    }
}

TEST(PicturesTest, TheLevelCardIsAFaceWithAWindowForItsPicture) {
    // The card draws the level's picture behind its frame, cut 18 in from the sides, 13 from the top
    // and 23 from the bottom: the frame is clear there (no shadow over the picture) and solid
    // around it.
    const art::Image card = drawnPicture("carousel/level_bkg");
    ASSERT_EQ(card.width(), 320);
    ASSERT_EQ(card.height(), 420);
    for (const auto& [x, y] : {std::pair{160, 210}, std::pair{20, 210}, std::pair{299, 210}, std::pair{160, 15},
                               std::pair{160, 394}, std::pair{40, 40}})
        EXPECT_FLOAT_EQ(card.pixel(x, y)[3], 0.0f) << x << "," << y;
    for (const auto& [x, y] : {std::pair{15, 210}, std::pair{304, 210}, std::pair{160, 10}, std::pair{160, 400},
                               std::pair{160, 408}})
        EXPECT_FLOAT_EQ(card.pixel(x, y)[3], 1.0f) << x << "," << y;
}

TEST(PicturesTest, TheMainButtonsKeepTheirMotifsLeftOfTheirLabels) {
    // The portrait menu centres each label right of 0.26 of the button (0.39 on the online
    // button, whose count pill and globe stand there), up to 0.92.
    for (const auto& [name, share] : {std::pair{"images/btn_main_offline.png", 0.26f}, std::pair{"images/btn_main_online.png", 0.26f},
                                      std::pair{"images/btn_main_online_count.png", 0.39f}}) {
        const art::Image button = drawnPicture(name);
        ASSERT_EQ(button.width(), 765) << name;
        const auto x0 = static_cast<int32_t>(share * 765), x1 = static_cast<int32_t>(0.92f * 765);
        EXPECT_LT(largestGapAlongRows(button, x0, 20, x1, button.height() - 24), 0.02f) << name;
    }
    // The online count is written (portrait) at x 96 to 287, 108 to 161 from the top, on a light
    // pill; on the landscape button at 40 to 120, 57 to 85.
    const art::Image portrait = drawnPicture("images/btn_main_online_count.png");
    const art::Image landscape = drawnPicture("misc1/red_btn_online_players_normal");
    for (const auto& [image, x, y] : {std::tuple{&portrait, 191, 134}, std::tuple{&landscape, 80, 71}}) {
        const float* p = image->pixel(x, y);
        EXPECT_GT(std::min({p[0], p[1], p[2]}), 0.85f) << x << "," << y;
    }
}

/// The largest alpha of the picture outside the box (x0, y0) to (x1, y1), from its top left.
float alphaOutside(const art::Image& image, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    float most = 0;
    for (int32_t y = 0; y < image.height(); y++)
        for (int32_t x = 0; x < image.width(); x++)
            if (x < x0 || x >= x1 || y < y0 || y >= y1) most = std::max(most, image.pixel(x, y)[3]);
    return most;
}

TEST(PicturesTest, PicturesLaidSideBySideOrStackedKeepClearOfTheirNeighbours) {
    // The table's utility buttons stand 100 square, 70 apart (portrait), under the player's tab:
    // each circle within the middle 66 (a pixel of soft edge).
    for (const char* name : {"instructions_btn_background", "options_btn_background", "multitable_leave_btn"}) {
        const art::Image button = drawnPicture(name);
        ASSERT_EQ(button.width(), 100) << name;
        EXPECT_LT(alphaOutside(button, 16, 16, 84, 84), 0.05f) << name;
    }
    // Text buttons laid side by side without a gap stand 10 apart.
    for (const char* name : {"misc1/red_btn_normal", "misc1/green_btn_normal"}) {
        const art::Image button = drawnPicture(name);
        ASSERT_GT(button.width(), 20) << name;
        EXPECT_LT(alphaOutside(button, 5, 0, button.width() - 5, button.height()), 0.05f) << name;
    }
    // A training seat's name bar (347 x 104) runs round the name, 12 to 76 from its top, and ends
    // at 320: the seats stepped 84.7 apart and the titles beside the bar's far end stay clear.
    const art::Image bar = drawnPicture("player_name_bar");
    ASSERT_EQ(bar.width(), 347);
    EXPECT_LT(alphaOutside(bar, 0, 11, 321, 77), 0.05f);
    // Its kind button leaves its top 14 (of 128) to the seat's title.
    const art::Image kind = drawnPicture("player_btn_blue");
    ASSERT_EQ(kind.height(), 128);
    EXPECT_LT(alphaOutside(kind, 0, 13, kind.width(), kind.height()), 0.05f);
}

/// The relative luminance of a colour (0 to 1 a channel), as the web's contrast guidelines define it.
double luminanceOf(double r, double g, double b) {
    const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

TEST(PicturesTest, APlayAndWaitRowsStakeAndVariantStandOnPlatesTheirRedReadsOn) {
    // The row (its frame's size) writes both in (193, 1, 1) 18 high, 6 up from its bottom edge:
    // the stake over x 8 to 150, the variant over x 257 to 399. Under them the frame is opaque
    // (the level picture drawn before it does not show through) and light enough for 4.5 : 1.
    const art::Image frame = drawnPicture("async_game_item");
    ASSERT_EQ(frame.width(), 440);
    ASSERT_EQ(frame.height(), 120);
    const double red = luminanceOf(193 / 255.0, 1 / 255.0, 1 / 255.0);
    for (const int32_t left : {8, 257}) {
        double lowest = 21;
        float thinnest = 1;
        for (int32_t y = frame.height() - 24; y < frame.height() - 6; y++) {
            for (int32_t x = left - 1; x < left + 143; x++) {
                const float* p = frame.pixel(x, y);
                thinnest = std::min(thinnest, p[3]);
                if (p[3] <= 0) continue;
                const double ground = luminanceOf(p[0] / p[3], p[1] / p[3], p[2] / p[3]);
                lowest = std::min(lowest, (ground + 0.05) / (red + 0.05));
            }
        }
        EXPECT_GT(thinnest, 0.99f) << "the plate from " << left;
        EXPECT_GE(lowest, 4.5) << "the plate from " << left;
    }
    // The round, in white between them (x 156 to 250), keeps the dark glass.
    const float* round = frame.pixel(203, frame.height() - 15);
    ASSERT_GT(round[3], 0);
    EXPECT_LT(luminanceOf(round[0] / round[3], round[1] / round[3], round[2] / round[3]), 0.1);
}

TEST(PicturesTest, TheStatisticsBoardsCellsLieWhereTheViewWritesItsNumbers) {
    // The view's nine rows are 60.8 high, the first from 542 above the foot, each 65.3 lower;
    // the number columns 66 wide from x 222, 295 and 368. Each row's band shows over its whole
    // height, brighter than the 4.5 between two rows, and the number cells are darker than it.
    const art::Image board = drawnPicture("images/backgrounds/statistics_background.png");
    ASSERT_EQ(board.height(), 680);
    const auto brightness = [&](float x, float yFromFoot) {
        const float* p = board.pixel(static_cast<int32_t>(x), static_cast<int32_t>(680 - yFromFoot));
        return p[0] + p[1] + p[2];
    };
    for (int row = 0; row < 9; row++) {
        const float foot = 542 - 65.3f * static_cast<float>(row);
        for (const float x : {291.5f, 364.5f}) {
            for (const float y : {foot + 4, foot + 30.4f, foot + 56.8f})
                EXPECT_GT(brightness(x, y), brightness(x, foot - 2.25f) + 0.05f) << "row " << row << ", x " << x << ", y " << y;
        }
        for (const float x : {255.0f, 328.0f, 401.0f})
            EXPECT_LT(brightness(x, foot + 30.4f), brightness(291.5f, foot + 30.4f) - 0.05f) << "row " << row << ", x " << x;
    }
}

}  // namespace picturestest
