/*
 * Builds the page's labels and pictures once and places them from the top down, each block hanging
 * from the bottom edge of those above. retranslateUI() sets the texts and then calls layout(),
 * because wrapped paragraphs change height with the language. layout() finishes by reporting the
 * height it used as the preferred height. The order of its steps matters, since most positions are
 * read back from actors placed earlier.
 */
#include "brisora/ui/widgets/profile/InstructionsBet.h"

#include <algorithm>

#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/widgets/profile/InstructionsLayout.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"
#include "doz/utils/Align.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::widgets::profile {

InstructionsBet::InstructionsBet() {
    using doz::utils::Align;
    using global::Assets;
    // Paragraphs wrap to the width that layout() gives them, while the short captions and the
    // winnings label stay on one line.
    const auto body = [this](bool wrap, int32_t align) { return createLabel(createDefaultLabelStyle(), wrap, align); };
    // Alignment values are bit flags: left decides the horizontal side, and with neither top nor
    // bottom set the text is centred vertically.
    const int32_t left = Align::left | Align::center;
    lblText1 = body(true, Align::center);
    lblText2 = body(true, left);
    lblText3 = body(true, left);
    lblText4 = body(true, Align::center);
    lblText5 = body(true, Align::center);
    lblText6 = body(true, Align::center);
    lblText7 = body(true, left);
    lblText8 = body(true, left);
    lbl5Dice1 = body(false, Align::center);
    lbl5Dice2 = body(false, Align::center);
    lbl6Dice = body(false, Align::center);
    lblSliderChips = body(false, Align::center);
    lblSliderScore = body(false, Align::center);
    auto winningsStyle = createDefaultLabelStyle();
    // Only this texture is optional; without it the winnings label has no background. The carousel
    // and slider textures are dereferenced unchecked below, so they must be loaded before a page
    // is constructed.
    if (Assets::texSemiTransparentRect != nullptr) {
        winningsStyle->background = std::make_shared<doz::scenes::scene2d::utils::NinePatchDrawable>(
            std::make_shared<doz::graphics::g2d::NinePatch>(*Assets::texSemiTransparentRect, 16, 16, 16, 16));
    }
    lblWinnings = createLabel(winningsStyle, false, Align::center);

    imgCarousel = createImage(*Assets::texInstructionsBetCarousel);
    imgZindo = createImage(Assets::texBtnZindoStandard);
    imgMaxiZindo = createImage(Assets::texBtnZindoMaxi);
    imgAmericanZindo = createImage(Assets::texBtnZindoAmerican);
    imgSliderChips = createImage(*Assets::texInstructionsBetSliderChips);
    imgSliderScore = createImage(*Assets::texInstructionsBetSliderScore);
    // Has to be last, as it writes to every label and its layout() call moves every picture.
    retranslateUI();
}

void InstructionsBet::retranslateUI() {
    using global::Zindo;
    const auto text = [](Label& label, const std::string& value) { label.setText(std::string_view(value)); };
    text(*lblText1, Zindo::getText("INSTRUCTIONS_BET_1"));
    text(*lblText2, Zindo::getText("INSTRUCTIONS_BET_2"));
    text(*lblText3, Zindo::getText("INSTRUCTIONS_BET_3"));
    text(*lblText4, Zindo::getText("INSTRUCTIONS_BET_4"));
    text(*lblText5, Zindo::getText("INSTRUCTIONS_BET_5"));
    text(*lblText6, Zindo::getText("INSTRUCTIONS_BET_6"));
    text(*lblText7, Zindo::getText("INSTRUCTIONS_BET_7"));
    text(*lblText8, Zindo::getText("INSTRUCTIONS_BET_8"));
    // Two of the three variant columns carry the five-dice caption, hence two labels with one
    // text.
    text(*lbl5Dice1, Zindo::getText("INSTRUCTIONS_FIVE_DICE"));
    text(*lbl5Dice2, Zindo::getText("INSTRUCTIONS_FIVE_DICE"));
    text(*lbl6Dice, Zindo::getText("INSTRUCTIONS_SIX_DICE"));
    text(*lblSliderChips, Zindo::getText("BET_POPUP_BET_TITLE"));
    text(*lblSliderScore, Zindo::getText("BET_POPUP_SCORE_TITLE"));
    // The amount is a fixed sample, not taken from a real bet. Only the text before it and the
    // number's format can vary.
    text(*lblWinnings, Zindo::getText("BET_WINNINGS") + " " + Utility::getStringWithUnit(1250) + " *");
    layout();
}

void InstructionsBet::layout() {
    namespace il = instructionslayout;
    nubo::core::logger::Log::v("Layout");
    // Font scales are set before anything is measured, because the height of a wrapped text
    // depends on them. The first paragraph keeps its own scale.
    for (auto* label : {lblText2.get(), lblText3.get(), lblText4.get(), lblText5.get(), lblText6.get()}) {
        setTableFontScale(*label, 0.9f);
    }
    for (auto* label : {lblText7.get(), lblText8.get()}) setTableFontScale(*label, 0.8f);
    const float w = getWidth();
    const float h = getHeight();

    il::sizeLabel(*lblText1, w);
    lblText1->setPosition(0, h - lblText1->getHeight());
    il::sizeByWidth(*imgCarousel, 0.45f * w);
    imgCarousel->setX(0);
    il::topAt(*imgCarousel, lblText1->getY() - 30);
    // The text beside the carousel gets the remaining width less a gap of 10. For w = 600 the
    // carousel takes 270, and the text is 320 wide from x 280, ending at 600.
    const float sideWidth = w - imgCarousel->getWidth() - 10;
    il::sizeLabel(*lblText2, sideWidth);
    il::sizeLabel(*lblText3, sideWidth);
    lblText2->setX(imgCarousel->getRight() + 10);
    lblText3->setX(imgCarousel->getRight() + 10);
    il::topAt(*lblText2, lblText1->getY() - 30);
    il::topAt(*lblText3, lblText2->getY() - 10);
    for (auto* label : {lblText4.get(), lblText5.get(), lblText6.get()}) {
        il::sizeLabel(*label, w);
        label->setX(0);
    }
    // y grows upwards, so the smaller value is the lower edge. If the carousel ends at 400 and the
    // third paragraph at 350, the next one starts at 320 and clears both.
    il::topAt(*lblText4, std::min(imgCarousel->getY(), lblText3->getY()) - 30);
    il::topAt(*lblText5, lblText4->getY() - 10);
    il::topAt(*lblText6, lblText5->getY() - 10);

    // Captions and pictures are listed in matching order, so a change to one list needs the same
    // change in the other. The returned y is the upper limit for both halves of the block below.
    const float picturesY = il::layoutVariantColumns(w, lblText6->getY() - 20, {lbl5Dice1.get(), lbl6Dice.get(), lbl5Dice2.get()},
                                                     {imgZindo.get(), imgMaxiZindo.get(), imgAmericanZindo.get()});
    il::sizeLabel(*lblText7, 0.5f * w);
    il::sizeLabel(*lblText8, 0.5f * w);
    lblText7->setX(0.5f * w);
    lblText8->setX(0.5f * w);
    il::topAt(*lblText7, picturesY - 20);
    il::topAt(*lblText8, lblText7->getY() - 10);
    il::sizeByWidth(*lblWinnings, 0.8f * lblText7->getWidth());
    lblWinnings->setX(lblText8->getX());
    il::topAt(*lblWinnings, lblText8->getY() - 10);

    // The slider pictures have a fixed height of 180, unlike the carousel, which grows with the
    // page width.
    for (auto* image : {imgSliderChips.get(), imgSliderScore.get()}) {
        image->setHeight(180);
        image->setWidth(Utility::scaledWidth(*image, 180));
    }
    lblSliderChips->setSize(imgSliderChips->getWidth(), 40);
    lblSliderScore->setSize(imgSliderScore->getWidth(), 40);
    lblSliderChips->setX(10);
    // The second slider ends 20 short of the right-hand text. With w = 600 and a slider 100 wide,
    // x is 300 - 100 - 20 = 180.
    lblSliderScore->setX(lblText8->getX() - lblSliderScore->getWidth() - 20);
    il::topAt(*lblSliderChips, picturesY - 20);
    il::topAt(*lblSliderScore, picturesY - 20);
    // The pictures take their position from the captions, so the captions must be placed first.
    imgSliderChips->setX(lblSliderChips->getX());
    imgSliderScore->setX(lblSliderScore->getX());
    il::topAt(*imgSliderChips, lblSliderChips->getY());
    il::topAt(*imgSliderScore, lblSliderScore->getY());

    // When the slider picture reaches lower than the winnings label, the right column moves down
    // until both end level. With edges at 100 and 160, d is 60, and all three labels move by it,
    // which keeps the gaps between them. A right column that already reaches lower stays put.
    if (imgSliderScore->getY() < lblWinnings->getY()) {
        const float d = lblWinnings->getY() - imgSliderScore->getY();
        for (auto* label : {lblWinnings.get(), lblText8.get(), lblText7.get()}) label->setY(label->getY() - d);
    }
    // Both captions are given the narrower of the two widths, so neither is fitted to a space
    // larger than its own.
    Utility::adjustFontScale({lblSliderChips, lblSliderScore},
                             std::min(lblSliderChips->getWidth(), lblSliderScore->getWidth()));
    // Measures from the top to the lowest actor. With h = 1000 and a lowest edge at 100 the result
    // is 900; as positions are counted down from h, the edge may also be negative when the page is
    // still too short.
    setPrefHeight(h - std::min(imgSliderScore->getY(), lblWinnings->getY()));
}

}  // namespace brisora::ui::widgets::profile
