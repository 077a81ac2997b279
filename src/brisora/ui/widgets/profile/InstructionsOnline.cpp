/*
 * Builds the online page: two stakes buttons beside their explanation, two full-width paragraphs,
 * then a titled block on playing with buddies with a picture and its texts. The constructor
 * creates the children, retranslateUI() sets their texts and ends in layout(), which works down
 * from the top edge. Wherever two columns stand side by side, the lower bottom of the two decides
 * where the next full-width text begins.
 */
#include "brisora/ui/widgets/profile/InstructionsOnline.h"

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

InstructionsOnline::InstructionsOnline() {
    using doz::utils::Align;
    const int32_t left = Align::left | Align::center;
    lblLowStakes = createLabel(createRedButtonLabelStyle(), false, Align::center);
    lblHighStakes = createLabel(createRedButtonLabelStyle(), false, Align::center);
    lblStakesInfo = createLabel(createDefaultLabelStyle(), true, left);
    lblHiStakesInfo = createLabel(createDefaultLabelStyle(), true, left);
    lblOnlineInfo = createLabel(createDefaultLabelStyle(), true, Align::center);
    lblWithBuddies = createLabel(createDefaultTitleStyle(), true, Align::center);
    lblWithBuddies1 = createLabel(createDefaultLabelStyle(), true, left);
    lblWithBuddies2 = createLabel(createDefaultLabelStyle(), true, left);
    lblWithBuddies3 = createLabel(createDefaultLabelStyle(), true, Align::center);
    // The texture is dereferenced, so it has to be loaded before the page is made.
    imgWithBuddies = createImage(*global::Assets::texInstructionsWithBuddiesPopup);
    retranslateUI();
}

void InstructionsOnline::retranslateUI() {
    using instructionslayout::setKeyText;
    setKeyText(*lblLowStakes, {"ONLINE_LOW_STAKES"});
    setKeyText(*lblHighStakes, {"ONLINE_HIGH_STAKES"});
    setKeyText(*lblStakesInfo, {"INSTRUCTIONS_ONLINE_STAKES"});
    setKeyText(*lblHiStakesInfo, {"INSTRUCTIONS_ONLINE_HIGHER_STAKES"});
    setKeyText(*lblOnlineInfo, {"INSTRUCTIONS_ONLINE_INFO"});
    setKeyText(*lblWithBuddies, {"WITH_BUDDY"});
    setKeyText(*lblWithBuddies1, {"INSTRUCTIONS_ONLINE_BUDDIES_1"});
    setKeyText(*lblWithBuddies2, {"INSTRUCTIONS_ONLINE_BUDDIES_2"});
    // Two texts become one paragraph, joined by a blank, so they wrap and are measured together.
    setKeyText(*lblWithBuddies3, {"INSTRUCTIONS_ONLINE_BUDDIES_3", "INSTRUCTIONS_ONLINE_BUDDIES_4"});
    layout();
}

void InstructionsOnline::layout() {
    namespace il = instructionslayout;
    nubo::core::logger::Log::v("Layout");
    // The two button labels and the title are left out and keep their scale.
    for (auto* label : {lblStakesInfo.get(), lblHiStakesInfo.get(), lblOnlineInfo.get(), lblWithBuddies1.get(),
                        lblWithBuddies2.get(), lblWithBuddies3.get()}) {
        setTableFontScale(*label, 0.8f);
    }
    const float w = getWidth();
    const float h = getHeight();
    // The high stakes button is sized first because the low stakes one copies its size and hangs
    // directly beneath it. With h 1000 and a height of 80 they sit at 920 and 840.
    il::sizeByWidth(*lblHighStakes, 0.45f * w);
    lblHighStakes->setPosition(0, h - lblHighStakes->getHeight());
    lblLowStakes->setSize(lblHighStakes->getWidth(), lblHighStakes->getHeight());
    lblLowStakes->setX(lblHighStakes->getX());
    il::topAt(*lblLowStakes, lblHighStakes->getY());
    lblStakesInfo->setWidth(0.5f * w);
    // At least as tall as both buttons together, so a short text is centred against the pair. For
    // buttons 160 high in total, a text needing 120 gets 160, while one needing 200 keeps 200 and
    // ends 40 below them.
    lblStakesInfo->setHeight(std::max(lblStakesInfo->getPrefHeight(), lblHighStakes->getTop() - lblLowStakes->getY()));
    lblStakesInfo->setPosition(0.5f * w, h - lblStakesInfo->getHeight());
    float y = layoutParagraph(*lblHiStakesInfo, std::min(lblLowStakes->getY(), lblStakesInfo->getY()));
    y = layoutParagraph(*lblOnlineInfo, y);
    y = layoutTitle(*lblWithBuddies, y);
    il::sizeByWidth(*imgWithBuddies, 0.5f * w);
    imgWithBuddies->setX(0);
    // The gap of 4 equals the paragraph offset, so the picture follows the title as a paragraph
    // would.
    il::topAt(*imgWithBuddies, y - 4);
    // Picture and texts take 0.5 and 0.48 of the width, which leaves 0.02 between them, about 12
    // at 603.
    il::sizeLabel(*lblWithBuddies1, 0.48f * w);
    lblWithBuddies1->setX(w - lblWithBuddies1->getWidth());
    il::topAt(*lblWithBuddies1, imgWithBuddies->getTop());
    il::sizeLabel(*lblWithBuddies2, 0.48f * w);
    lblWithBuddies2->setX(w - lblWithBuddies2->getWidth());
    // The extra 0.2 is the space between the two texts: with the first at 500 and a height of 50,
    // this one goes to 440 and its top is 490.
    lblWithBuddies2->setY(lblWithBuddies1->getY() - 1.2f * lblWithBuddies2->getHeight());
    layoutParagraph(*lblWithBuddies3, std::min(imgWithBuddies->getY(), lblWithBuddies2->getY()));
    // Measured to the last paragraph, which is placed below both columns.
    setPrefHeight(h - lblWithBuddies3->getY());
}

}  // namespace brisora::ui::widgets::profile
