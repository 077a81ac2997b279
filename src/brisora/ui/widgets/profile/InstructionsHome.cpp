/*
 * Builds the long home page and lays it out as one column, from the introduction down to the
 * leaderboards text. The constructor creates the labels and pictures, retranslateUI() sets the
 * texts, and layout() carries a running y through the blocks, each starting where the previous one
 * ended. Labels and pictures of the ranks and of the connection qualities sit in parallel vectors,
 * so equal indexes must describe the same thing in the constructor, the texts and the layout.
 */
#include "brisora/ui/widgets/profile/InstructionsHome.h"

#include <algorithm>
#include <string>

#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/widgets/profile/InstructionsLayout.h"
#include "doz/graphics/Texture.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/Align.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::widgets::profile {

// The sizes are made signed before the subtraction, so an empty list counts as -1 and ends up as 0
// ranks. With 9 top-bar pictures and 7 small ones the answer is min(8, 6) = 6. The limit by the
// small pictures also keeps the index i + 1 used in the constructor inside that list.
int32_t InstructionsHome::GetNumberOfRanks() {
    const auto bar = static_cast<int32_t>(global::Assets::texTopBarPlayerRank.size()) - 1;
    const auto mini = static_cast<int32_t>(global::Assets::texPlayerRankMini.size()) - 1;
    return std::max(0, std::min(bar, mini));
}

InstructionsHome::InstructionsHome() {
    using doz::utils::Align;
    using global::Assets;
    const int32_t left = Align::left | Align::center;
    const auto body = [this](int32_t align) { return createLabel(createDefaultLabelStyle(), true, align); };
    const auto title = [this] { return createLabel(createDefaultTitleStyle(), true, Align::center); };
    // Every button gets its own style object, because the background is written into it. A null
    // texture leaves the label without a background.
    const auto menuButton = [this](const Assets::TexturePtr& texture) {
        auto style = createDefaultLabelStyle();
        if (texture != nullptr) {
            style->background = std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(*texture);
        }
        return createLabel(style, false, Align::center);
    };
    lblIntro = body(Align::center);
    lblChooseGameMode = body(Align::center);
    lblTraining = menuButton(Assets::texMainButtonOffline);
    lblNearby = menuButton(Assets::texMainButtonOffline);
    lblBet = menuButton(Assets::texMainButtonOnline);
    lblOnline = menuButton(Assets::texMainButtonOnline);
    lblPlayAndWait = menuButton(Assets::texMainButtonOnline);
    lblTrainingDesc = body(left);
    lblNearbyDesc = body(left);
    lblBetDesc = body(left);
    lblOnlineDesc = body(left);
    lblPlayAndWaitDesc = body(left);
    // The two labels above the top bar align to their bottom and the two below it to their top, so
    // the texts stay next to the bar however much of their box they fill.
    lblTopBarProfile = body(Align::bottom | Align::center);
    lblTopBarConnection = body(Align::bottom | Align::center);
    lblTopBarRank = body(Align::top | Align::center);
    lblTopBarBalance = body(Align::top | Align::center);
    lblProfileTitle = title();
    lblProfileIntro = body(Align::center);
    lblProfileBenefit1 = body(Align::top | Align::left);
    lblProfileBenefit2 = body(Align::top | Align::left);
    lblProfileBenefit3 = body(Align::top | Align::left);
    lblProfileManagement = body(Align::center);
    lblRankTitle = title();
    lblRankIntro = body(Align::center);
    lblRankInfo = body(Align::center);
    lblConnectivityTitle = title();
    lblConnectivityIntro = body(Align::center);
    lblChipsTitle = title();
    lblChipsIntro = body(Align::center);
    lblChipsVideo = body(Align::center);
    lblStatsHistory = body(Align::center);
    lblLeaderboards = body(Align::center);
    // Taken once, so the rank labels and rank pictures have the same count; layout() indexes the
    // labels by the picture index.
    const int32_t ranks = GetNumberOfRanks();
    for (int32_t i = 0; i < ranks; ++i) lblRanks.push_back(createLabel(createDefaultLabelStyle(), false, Align::center));
    for (int32_t i = 0; i < 4; ++i) lblConnQuality.push_back(createLabel(createDefaultLabelStyle(), false, Align::center));

    imgTopBar = createImage(*Assets::texInstructionsHomeTopBar);
    imgStatistics = createImage(Assets::texStatistics);
    imgLeaderboards = createImage(Assets::texLeaderboards);
    imgHistory = createImage(Assets::texHistory);
    imgSettings = createImage(Assets::texSettings);
    // Slot 0 shows rank 1, hence the shift by one.
    for (int32_t i = 0; i < ranks; ++i) imgRanks.push_back(createImage(Assets::texPlayerRankMini[static_cast<size_t>(i + 1)]));
    const auto& quality = Assets::texConnQuality;
    for (int32_t i = 0; i < 4; ++i) {
        // The pictures are taken backwards: slots 0 to 3 use 4, 3, 2 and 1, to match the quality
        // texts, which run from excellent to poor. When the list is too short for an index, the
        // slot gets an image made from a null region, so there are still four pictures for four
        // labels.
        const auto index = static_cast<size_t>(4 - i);
        imgConnQuality.push_back(index < quality.size() ? createImage(quality[index]) : createImage(nullptr));
    }
    // Runs last because it sets and lays out every member created above.
    retranslateUI();
}

void InstructionsHome::retranslateUI() {
    using global::Zindo;
    const auto text = [](Label& label, const char* key) { label.setText(std::string_view(Zindo::getText(key))); };
    text(*lblIntro, "INSTRUCTIONS_HOME_INTRO");
    text(*lblChooseGameMode, "INSTRUCTIONS_HOME_CHOOSE_GAME_MODE");
    text(*lblTraining, "TRAINING");
    text(*lblNearby, "NEARBY");
    text(*lblBet, "BET_MODE_TITLE");
    text(*lblOnline, "ONLINE");
    text(*lblPlayAndWait, "PLAY_AND_WAIT");
    text(*lblTrainingDesc, "INSTRUCTIONS_HOME_TRAINING_INTRO");
    text(*lblNearbyDesc, "INSTRUCTIONS_HOME_NEARBY_INTRO");
    text(*lblBetDesc, "INSTRUCTIONS_HOME_BET_INTRO");
    text(*lblOnlineDesc, "INSTRUCTIONS_HOME_ONLINE_INTRO");
    text(*lblPlayAndWaitDesc, "PAW_NO_GAMES_MSG_1");
    text(*lblTopBarProfile, "PROFILE");
    text(*lblTopBarConnection, "INSTRUCTIONS_HOME_SERVER_CONNECTIVITY_INDICATOR");
    text(*lblTopBarRank, "RANK");
    text(*lblTopBarBalance, "INSTRUCTIONS_HOME_CHIPS_BALANCE");
    text(*lblProfileTitle, "PROFILE");
    text(*lblProfileIntro, "INSTRUCTIONS_HOME_PROFILE_INTRO");
    text(*lblProfileBenefit1, "INSTRUCTIONS_HOME_PROFILE_BENEFIT_1");
    text(*lblProfileBenefit2, "INSTRUCTIONS_HOME_PROFILE_BENEFIT_2");
    text(*lblProfileBenefit3, "INSTRUCTIONS_HOME_PROFILE_BENEFIT_3");
    text(*lblProfileManagement, "INSTRUCTIONS_HOME_PROFILE_MANAGEMENT");
    text(*lblRankTitle, "RANK");
    text(*lblRankIntro, "INSTRUCTIONS_HOME_CAN_REACH_RANKS");
    text(*lblRankInfo, "INSTRUCTIONS_HOME_RANKS_INFO");
    text(*lblConnectivityTitle, "INSTRUCTIONS_SERVER_CONNECTIVITY");
    text(*lblConnectivityIntro, "INSTRUCTIONS_HOME_SERVER_CONNECTIVITY_INFO");
    text(*lblChipsTitle, "COINS");
    text(*lblChipsIntro, "INSTRUCTIONS_HOME_CHIPS_INFO");
    text(*lblChipsVideo, "INSTRUCTIONS_HOME_CHIPS_WITH_VIDEO");
    text(*lblStatsHistory, "INSTRUCTIONS_HOME_STATISTICS_HISTORY_SETTINGS");
    text(*lblLeaderboards, "INSTRUCTIONS_HOME_LEADERBOARDS");
    for (size_t i = 0; i < lblRanks.size(); ++i) {
        // The same shift by one as for the pictures keeps each name under its own rank.
        lblRanks[i]->setText(std::string_view(Zindo::getRankName(static_cast<int32_t>(i) + 1)));
    }
    // In slot order, best first; there must be an entry for each of the four labels.
    const char* quality[] = {"CONNECTIVITY_EXCELLENT", "CONNECTIVITY_NORMAL", "CONNECTIVITY_SLOW", "CONNECTIVITY_POOR"};
    for (size_t i = 0; i < lblConnQuality.size(); ++i) text(*lblConnQuality[i], quality[i]);
    // New texts change the wrapped heights, so all positions below them have to be worked out
    // again.
    layout();
}

void InstructionsHome::layout() {
    namespace il = instructionslayout;
    nubo::core::logger::Log::v("Layout");
    // Scales are set before anything is measured. The four titles and the two opening texts are
    // not in this list and keep the scale they have.
    for (auto* label :
         {lblTraining.get(), lblNearby.get(), lblBet.get(), lblOnline.get(), lblPlayAndWait.get(), lblTrainingDesc.get(),
          lblNearbyDesc.get(), lblBetDesc.get(), lblOnlineDesc.get(), lblPlayAndWaitDesc.get(), lblTopBarProfile.get(),
          lblTopBarConnection.get(), lblTopBarRank.get(), lblTopBarBalance.get(), lblProfileIntro.get(),
          lblProfileBenefit1.get(), lblProfileBenefit2.get(), lblProfileBenefit3.get(), lblProfileManagement.get(),
          lblRankIntro.get(), lblRankInfo.get(), lblConnectivityIntro.get(), lblChipsIntro.get(), lblChipsVideo.get(),
          lblStatsHistory.get(), lblLeaderboards.get()}) {
        setTableFontScale(*label, 0.8f);
    }
    for (const auto& label : lblRanks) setTableFontScale(*label, 0.75f);
    for (const auto& label : lblConnQuality) setTableFontScale(*label, 0.75f);
    const float w = getWidth();
    const float h = getHeight();

    il::sizeLabel(*lblIntro, w);
    lblIntro->setPosition(0, h - lblIntro->getHeight());
    il::sizeLabel(*lblChooseGameMode, w);
    lblChooseGameMode->setX(0);
    il::topAt(*lblChooseGameMode, lblIntro->getY() - 20);

    float y = lblChooseGameMode->getY();
    // The order here is the order on the page, and each button must be paired with its own
    // description.
    const std::pair<Label*, Label*> modes[] = {{lblTraining.get(), lblTrainingDesc.get()},
                                               {lblNearby.get(), lblNearbyDesc.get()},
                                               {lblBet.get(), lblBetDesc.get()},
                                               {lblOnline.get(), lblOnlineDesc.get()},
                                               {lblPlayAndWait.get(), lblPlayAndWaitDesc.get()}};
    for (const auto& [mode, desc] : modes) {
        il::sizeByWidth(*mode, 0.4f * w);
        mode->setX(0);
        il::topAt(*mode, y - 10);
        il::sizeLabel(*desc, 0.6f * w);
        desc->setX(mode->getRight() + 10);
        il::topAt(*desc, y - 10);
        // The next row clears the taller of the two. From y 800, a button 70 high ends at 720 and
        // a description 110 high at 680, so the next row's top is 670.
        y = std::min(mode->getY(), desc->getY());
    }

    il::sizeByWidth(*imgTopBar, 0.8f * w);
    // The 1.8 leaves 0.8 of the bar's height free above it for the labels there. With y 500 and a
    // bar 100 high, the bar spans 320 to 420 and the connection label 420 to 470, 30 short of the
    // modes.
    imgTopBar->setPosition((w - imgTopBar->getWidth()) / 2, y - 1.8f * imgTopBar->getHeight());
    const float bx = imgTopBar->getX();
    const float by = imgTopBar->getY();
    const float bw = imgTopBar->getWidth();
    const float bh = imgTopBar->getHeight();
    // Label boxes are fractions of the bar's size, so they keep to their places on the picture
    // when the page width changes.
    lblTopBarProfile->setBounds(bx - 15, imgTopBar->getTop(), 0.2f * bw, 0.2f * bh);
    lblTopBarConnection->setBounds(bx + 0.17f * bw, imgTopBar->getTop(), 0.5f * bw, 0.5f * bh);
    lblTopBarRank->setBounds(bx + 0.11f * bw, by - 0.2f * bh, 0.2f * bw, 0.2f * bh);
    lblTopBarBalance->setBounds(bx + 0.43f * bw, by - 0.5f * bh, 0.35f * bw, 0.5f * bh);

    // The balance label reaches lowest, half a bar height below the bar, so the profile block
    // continues from it.
    y = layoutTitle(*lblProfileTitle, lblTopBarBalance->getY());
    for (auto* label : {lblProfileIntro.get(), lblProfileBenefit1.get(), lblProfileBenefit2.get(),
                        lblProfileBenefit3.get(), lblProfileManagement.get()}) {
        y = layoutParagraph(*label, y);
    }
    y = layoutTitle(*lblRankTitle, y);
    y = layoutParagraph(*lblRankIntro, y);

    const float pw = 0.2f * w;
    // Four pictures and three equal gaps fill the width exactly. At 603 a picture is 120.6 and a
    // gap 40.2, so the step is 160.8 and the fourth picture ends at 603.
    const float step = pw + (w - 4 * pw) / 3;
    // Kept apart from lastLabelY, which moves inside the loop; all pictures of the row are
    // measured from this one line.
    const float rowTop = y;
    // Starts at y so that with no ranks the next block simply follows the introduction.
    float lastLabelY = y;
    for (size_t i = 0; i < imgRanks.size() && i < 4; ++i) {
        il::sizeByWidth(*imgRanks[i], pw);
        // A picture 100 high under a rowTop of 500 sits at 380, leaving 20 above it; its name
        // takes the 20 below, down to 360.
        imgRanks[i]->setPosition(static_cast<float>(i) * step, rowTop - 1.2f * imgRanks[i]->getHeight());
        lblRanks[i]->setBounds(imgRanks[i]->getX(), imgRanks[i]->getY() - 20, pw, 20);
        lastLabelY = lblRanks[i]->getY();
    }
    if (imgRanks.size() >= 5) {
        // Fixed before the loop for the same reason as rowTop.
        const float secondTop = lastLabelY;
        for (size_t i = 4; i < imgRanks.size(); ++i) {
            il::sizeByWidth(*imgRanks[i], pw);
            // Indented by half a picture, so these stand between the ones above. At 603 they start
            // at 60.3, 221.1 and 381.9, which gives room for three, the last ending at 502.5.
            imgRanks[i]->setPosition(pw / 2 + static_cast<float>(i - 4) * step, secondTop - 1.2f * imgRanks[i]->getHeight());
            lblRanks[i]->setBounds(imgRanks[i]->getX(), imgRanks[i]->getY() - 20, pw, 20);
            lastLabelY = lblRanks[i]->getY();
        }
    }
    y = lastLabelY;

    y = layoutParagraph(*lblRankInfo, y);
    y = layoutTitle(*lblConnectivityTitle, y);
    y = layoutParagraph(*lblConnectivityIntro, y);
    const float cell = 0.15f * w;
    const float gap = 0.1f * w;
    // Four cells and three gaps take 0.9 of the width, so the row starts at 0.05 of it, 30.15 at
    // 603.
    const float x0 = w / 2 - (4 * cell + 3 * gap) / 2;
    const float connectionTop = y;
    for (size_t i = 0; i < imgConnQuality.size(); ++i) {
        const float cellX = x0 + static_cast<float>(i) * (cell + gap);
        il::sizeByWidth(*imgConnQuality[i], 0.6f * cell);
        // The bottoms are level one cell width below the text, whatever the heights of the
        // pictures.
        imgConnQuality[i]->setPosition(cellX + (cell - imgConnQuality[i]->getWidth()) / 2, connectionTop - cell);
        // The label is 20 high but placed 24 down, which leaves 4 between it and the picture.
        lblConnQuality[i]->setBounds(cellX, imgConnQuality[i]->getY() - 1.2f * 20, cell, 20);
        y = lblConnQuality[i]->getY();
    }

    y = layoutTitle(*lblChipsTitle, y);
    y = layoutParagraph(*lblChipsIntro, y);
    y = layoutParagraph(*lblChipsVideo, y);
    const float iw = 0.2f * w;
    const float buttonsTop = y;
    Image* const buttons[] = {imgStatistics.get(), imgLeaderboards.get(), imgHistory.get(), imgSettings.get()};
    for (int i = 0; i < 4; ++i) {
        Image* image = buttons[i];
        il::sizeByWidth(*image, iw);
        // The four buttons touch each other and fill the middle 0.8 of the width, from 60.3 to
        // 542.7 at 603.
        image->setPosition(w / 2 - 2 * iw + static_cast<float>(i) * iw, buttonsTop - 1.2f * image->getHeight());
    }
    // Continues from the last picture of the row.
    y = layoutParagraph(*lblStatsHistory, imgSettings->getY());
    layoutParagraph(*lblLeaderboards, y);
    // The leaderboards label must stay the lowest element, since its bottom alone decides the
    // height the page asks for.
    setPrefHeight(h - lblLeaderboards->getY());
}

}  // namespace brisora::ui::widgets::profile
