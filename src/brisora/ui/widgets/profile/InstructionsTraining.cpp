/*
 * Builds a help page in three bands: rule variants in columns, a player-count bar beside its text,
 * and a row of four opponents. The constructor creates the widgets, retranslateUI() sets their
 * texts and calls layout(), and layout() works downwards from the page height. Each band takes its
 * top from the lowest edge of the band before it, so the order of the steps matters. The total
 * height is reported through setPrefHeight().
 */
#include "brisora/ui/widgets/profile/InstructionsTraining.h"

#include <algorithm>

#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/widgets/profile/InstructionsLayout.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/utils/Align.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::widgets::profile {

InstructionsTraining::InstructionsTraining() {
    using doz::utils::Align;
    using global::Assets;
    const auto body = [this](int32_t align) { return createLabel(createDefaultLabelStyle(), true, align); };
    lblChooseMode = body(Align::center);
    // Two labels carry the same five-dice text because they stand in the first and third columns,
    // with the six-dice label between them.
    lbl5Dice1 = body(Align::center);
    lbl5Dice2 = body(Align::center);
    lbl6Dice = body(Align::center);
    lblDescZindo = body(Align::center);
    lblDescMaxiZindo = body(Align::center);
    lblDescAmericanZindo = body(Align::center);
    lblSelectPlayers = body(Align::right | Align::center);
    lblSelectOpponent = body(Align::center);
    lblEasy = body(Align::center);
    lblMedium = body(Align::center);
    lblHard = body(Align::center);
    lblHuman = body(Align::center);

    imgZindo = createImage(Assets::texBtnZindoStandard);
    imgMaxiZindo = createImage(Assets::texBtnZindoMaxi);
    imgAmericanZindo = createImage(Assets::texBtnZindoAmerican);
    imgSelectPlayersBar = createImage(Assets::texPlayersSelectBar);
    imgSelectPlayersSel = createImage(Assets::texSelectedPlayersHighlighter);
    // These textures are dereferenced here, so they must be loaded before the page is built.
    imgEasy = createImage(*Assets::texInstructionsTrainingBotEasy);
    imgMedium = createImage(*Assets::texInstructionsTrainingBotMedium);
    imgHard = createImage(*Assets::texInstructionsTrainingBotHard);
    imgHuman = createImage(*Assets::texInstructionsTrainingHuman);
    retranslateUI();
}

void InstructionsTraining::retranslateUI() {
    using global::Zindo;
    const auto text = [](Label& label, const char* key) { label.setText(std::string_view(Zindo::getText(key))); };
    text(*lblChooseMode, "INSTRUCTIONS_TRAINING_CHOOSE_MODE");
    text(*lbl5Dice1, "INSTRUCTIONS_FIVE_DICE");
    text(*lbl5Dice2, "INSTRUCTIONS_FIVE_DICE");
    text(*lbl6Dice, "INSTRUCTIONS_SIX_DICE");
    text(*lblDescZindo, "INSTRUCTIONS_TRAINING_ZINDO");
    text(*lblDescMaxiZindo, "INSTRUCTIONS_TRAINING_MAXI_ZINDO");
    text(*lblDescAmericanZindo, "INSTRUCTIONS_TRAINING_AMERICAN_ZINDO");
    text(*lblSelectPlayers, "INSTRUCTIONS_TRAINING_SELECT_PLAYERS");
    text(*lblSelectOpponent, "INSTRUCTIONS_TRAINING_SELECT_OPPONENT");
    text(*lblEasy, "PLAYER_TYPE_BOT_EASY");
    text(*lblMedium, "PLAYER_TYPE_BOT_MEDIUM");
    text(*lblHard, "PLAYER_TYPE_BOT_HARD");
    text(*lblHuman, "PLAYER_TYPE_HUMAN");
    // Runs after all texts are set, since the row heights are measured from them.
    layout();
}

void InstructionsTraining::layout() {
    namespace il = instructionslayout;
    nubo::core::logger::Log::v("Layout");
    for (auto* label : {lblChooseMode.get(), lbl5Dice1.get(), lbl5Dice2.get(), lbl6Dice.get(), lblSelectPlayers.get(),
                        lblSelectOpponent.get(), lblEasy.get(), lblMedium.get(), lblHard.get(), lblHuman.get()}) {
        setTableFontScale(*label, 0.8f);
    }
    for (auto* label : {lblDescZindo.get(), lblDescMaxiZindo.get(), lblDescAmericanZindo.get()}) {
        setTableFontScale(*label, 0.75f);
    }
    const float w = getWidth();
    const float h = getHeight();

    const float y1 = layoutParagraph(*lblChooseMode, h);
    // Dice labels sit 30 below the paragraph (their tops at y1 - 30).
    const float picturesY = il::layoutVariantColumns(w, y1 - 30, {lbl5Dice1.get(), lbl6Dice.get(), lbl5Dice2.get()},
                                                     {imgZindo.get(), imgMaxiZindo.get(), imgAmericanZindo.get()});
    float descHeight = 0;
    // Left edges of three columns, each 0.3 of the width: at w = 400 they start at 0, 140 and 280,
    // are 120 wide and leave gaps of 20.
    const float xs[] = {0, 0.35f * w, 0.7f * w};
    int column = 0;
    for (auto* label : {lblDescZindo.get(), lblDescMaxiZindo.get(), lblDescAmericanZindo.get()}) {
        // The width is set before the preferred height is read, so that a height that follows from
        // line breaks is measured at the column's real width.
        label->setWidth(0.3f * w);
        label->setX(xs[column++]);
        descHeight = std::max(descHeight, label->getPrefHeight());
    }
    // A second pass is needed because the tallest description is known only after the first.
    // Giving all three that height lets them share one bottom edge, descY.
    for (auto* label : {lblDescZindo.get(), lblDescMaxiZindo.get(), lblDescAmericanZindo.get()}) {
        label->setHeight(descHeight);
        label->setY(picturesY - descHeight);
    }
    const float descY = picturesY - descHeight;

    il::sizeByWidth(*imgSelectPlayersBar, 0.48f * w);
    imgSelectPlayersBar->setX(w - imgSelectPlayersBar->getWidth());
    il::topAt(*imgSelectPlayersBar, descY - 30);
    // The highlighter is taller than the bar and sticks out on both sides. With a bar 50 high it
    // is 73 high, and of the extra 23 about 15.6 lie below the bar and 7.4 above. Its height must
    // be set before its width, which is derived from it.
    imgSelectPlayersSel->setHeight(imgSelectPlayersBar->getHeight() * 1.46f);
    imgSelectPlayersSel->setWidth(Utility::scaledWidth(*imgSelectPlayersSel, imgSelectPlayersSel->getHeight()));
    imgSelectPlayersSel->setY(imgSelectPlayersBar->getY() -
                              (imgSelectPlayersSel->getHeight() - imgSelectPlayersBar->getHeight()) * 0.68f);
    imgSelectPlayersSel->setX(imgSelectPlayersBar->getX() + imgSelectPlayersBar->getWidth() * 0.43f);
    lblSelectPlayers->setWidth(0.48f * w);
    // A text shorter than the bar gets the bar's height, so both cover the same band and the text
    // stands level with the bar.
    lblSelectPlayers->setHeight(std::max(lblSelectPlayers->getPrefHeight(), imgSelectPlayersBar->getHeight()));
    lblSelectPlayers->setX(0);
    il::topAt(*lblSelectPlayers, descY - 30);

    const float y2 = layoutParagraph(*lblSelectOpponent, std::min(lblSelectPlayers->getY(), imgSelectPlayersBar->getY()));
    const float cw = 0.2f * w;
    // Five equal gaps: one before, one after and three between the four columns. At w = 400 a
    // column is 80 and a gap 16, so the columns start at 16, 112, 208 and 304.
    const float gap = (w - 4 * cw) / 5;
    float opponentsHeight = 0;
    int i = 0;
    for (auto* label : {lblEasy.get(), lblMedium.get(), lblHard.get(), lblHuman.get()}) {
        label->setWidth(cw);
        label->setX(w / 2 - (4 * cw + 3 * gap) / 2 + static_cast<float>(i++) * (cw + gap));
        opponentsHeight = std::max(opponentsHeight, label->getPrefHeight());
    }
    // All four names get the tallest name's height, which keeps their lower edges, and so the
    // pictures' upper limit, on one line.
    const float opponentsY = y2 - opponentsHeight - 30;
    for (auto* label : {lblEasy.get(), lblMedium.get(), lblHard.get(), lblHuman.get()}) {
        label->setHeight(opponentsHeight);
        label->setY(opponentsY);
    }
    Image* images[] = {imgEasy.get(), imgMedium.get(), imgHard.get(), imgHuman.get()};
    Label* labels[] = {lblEasy.get(), lblMedium.get(), lblHard.get(), lblHuman.get()};
    float tallest = 0;
    for (int k = 0; k < 4; ++k) {
        il::sizeByWidth(*images[k], cw);
        images[k]->setX(labels[k]->getX());
        tallest = std::max(tallest, images[k]->getHeight());
    }
    float lowest = opponentsY;
    for (auto* image : images) {
        // The pictures stand under the names on a common bottom line; only the tallest touches its
        // name label, shorter ones leave space above.
        image->setY(opponentsY - tallest);
        lowest = std::min(lowest, image->getY());
    }
    setPrefHeight(h - lowest);
}

}  // namespace brisora::ui::widgets::profile
