/*
 * Builds the gameplay page and lays it out from the top edge down. The constructor creates eight
 * labels and five pictures, then retranslateUI() fills in the texts and calls layout(), which a
 * language change repeats. Three labels span the page; the other five share a row with a picture,
 * and each row starts below the lower edge of the one before. The last label's bottom gives the
 * preferred height.
 */
#include "brisora/ui/widgets/profile/InstructionsGameplay.h"

#include <algorithm>
#include <string>

#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/widgets/profile/InstructionsLayout.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/utils/Align.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::widgets::profile {

InstructionsGameplay::InstructionsGameplay() {
    using doz::utils::Align;
    // Indexed like lblInfo. Texts 1, 4 and 6 stand left of their picture and align right, 3 and 5
    // stand right of it and align left, so each text leans towards its picture.
    const int32_t aligns[8] = {Align::center,
                               Align::right | Align::center,
                               Align::center,
                               Align::left | Align::center,
                               Align::right | Align::center,
                               Align::left | Align::center,
                               Align::right | Align::center,
                               Align::center};
    for (int i = 0; i < 8; ++i) lblInfo[i] = createLabel(createDefaultLabelStyle(), true, aligns[i]);
    using global::Assets;
    imgDice = createImage(*Assets::texInstructionsGameplayDice);
    imgHint = createImage(Assets::texHintCombinationHint);
    imgDiceSelect = createImage(*Assets::texInstructionsGameplayDiceSelect);
    imgScorePopup = createImage(*Assets::texInstructionsGameplayScorePopup);
    imgTimer = createImage(*Assets::texInstructionsGameplayTimer);
    retranslateUI();
}

void InstructionsGameplay::retranslateUI() {
    for (int i = 0; i < 8; ++i) {
        // Keys count from 1 while the array counts from 0, so lblInfo[0] shows
        // INSTRUCTIONS_GAMEPLAY_1.
        lblInfo[i]->setText(std::string_view(global::Zindo::getText("INSTRUCTIONS_GAMEPLAY_" + std::to_string(i + 1))));
    }
    layout();
}

void InstructionsGameplay::layout() {
    namespace il = instructionslayout;
    nubo::core::logger::Log::v("Layout");
    // Scaling comes before any measuring, since it changes the preferred heights used below.
    for (const auto& label : lblInfo) setTableFontScale(*label, 0.8f);
    const float w = getWidth();
    const float h = getHeight();
    // One row: the picture on one side, its text on the other, tops level, then centred.
    const auto row = [&](Image& image, Label& label, bool imageRight, float top) {
        il::sizeByWidth(image, 0.15f * w);
        image.setX(imageRight ? w - image.getWidth() : 0);
        il::topAt(image, top);
        // At width 603 the picture takes 90.45 and the text 494.46, leaving a gap of 18.09 between
        // them.
        il::sizeLabel(label, w - 1.2f * image.getWidth());
        label.setX(imageRight ? 0 : w - label.getWidth());
        il::topAt(label, image.getTop());
        alignLabelVerticallyToImageCenter(label, image);
        // A text taller than its picture reaches further down, so the lower bottom is where the
        // next row may start.
        return std::min(image.getY(), label.getY());
    };
    float y = layoutParagraph(*lblInfo[0], h);
    const float row1 = row(*imgDice, *lblInfo[1], true, y - 30);
    y = layoutParagraph(*lblInfo[2], row1 - 30);
    const float row2 = row(*imgHint, *lblInfo[3], false, y - 30);
    const float row3 = row(*imgDiceSelect, *lblInfo[4], true, row2 - 30);
    const float row4 = row(*imgScorePopup, *lblInfo[5], false, row3 - 30);
    const float row5 = row(*imgTimer, *lblInfo[6], true, row4 - 30);
    layoutParagraph(*lblInfo[7], row5 - 30);
    // Every y is counted down from h, so h cancels out: with h 1000 and the last label at -200 the
    // page asks for 1200.
    setPrefHeight(h - lblInfo[7]->getY());
}

}  // namespace brisora::ui::widgets::profile
