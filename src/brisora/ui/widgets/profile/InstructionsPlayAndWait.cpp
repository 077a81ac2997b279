/*
 * Builds one scrolling help page out of labels and two pictures and places them by hand. The
 * constructor makes the widgets, retranslateUI() fills in the texts and then runs layout(), which
 * hangs each block from the ones above, starting at the page height. The height used goes to
 * setPrefHeight() at the end.
 */
#include "brisora/ui/widgets/profile/InstructionsPlayAndWait.h"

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

InstructionsPlayAndWait::InstructionsPlayAndWait() {
    using doz::utils::Align;
    lblInfo1 = createLabel(createDefaultLabelStyle(), true, Align::center);
    lblInfo2 = createLabel(createDefaultLabelStyle(), true, Align::center);
    lblCreate = createLabel(createDefaultLabelStyle(), true, Align::center);
    lblCreateButton = createLabel(createRedButtonLabelStyle(), false, Align::center);
    lblChoose = createLabel(createDefaultLabelStyle(), true, Align::left | Align::center);
    lblMatches = createLabel(createDefaultLabelStyle(), true, Align::right | Align::center);
    imgCreate = createImage(*global::Assets::texInstructionsPlayAndWaitCreate);
    imgMatches = createImage(*global::Assets::texInstructionsPlayAndWaitMatches);
    // Comes last, because it dereferences the labels and, through layout(), the images too.
    retranslateUI();
}

void InstructionsPlayAndWait::retranslateUI() {
    using instructionslayout::setKeyText;
    setKeyText(*lblInfo1, {"INSTRUCTIONS_PAW_1", "INSTRUCTIONS_PAW_2"});
    setKeyText(*lblInfo2, {"INSTRUCTIONS_PAW_3"});
    setKeyText(*lblCreate, {"INSTRUCTIONS_PAW_4"});
    setKeyText(*lblCreateButton, {"CREATE_GAME"});
    setKeyText(*lblChoose, {"INSTRUCTIONS_PAW_5"});
    setKeyText(*lblMatches, {"INSTRUCTIONS_PAW_6", "INSTRUCTIONS_PAW_7", "INSTRUCTIONS_PAW_8", "INSTRUCTIONS_PAW_9"});
    // New texts can need other heights, so the page is placed again after each change.
    layout();
}

void InstructionsPlayAndWait::layout() {
    namespace il = instructionslayout;
    nubo::core::logger::Log::v("Layout");
    for (auto* label : {lblInfo1.get(), lblInfo2.get(), lblCreate.get(), lblChoose.get(), lblMatches.get()}) {
        setTableFontScale(*label, 0.8f);
    }
    const float w = getWidth();
    const float h = getHeight();
    float y = layoutParagraph(*lblInfo1, h);
    y = layoutParagraph(*lblInfo2, y);
    il::sizeByWidth(*imgCreate, 0.5f * w);
    imgCreate->setX(0);
    il::topAt(*imgCreate, y - 30);
    // At a width of 400 the picture takes 200 on the left and this text 194, from x = 206 to the
    // right edge.
    il::sizeLabel(*lblCreate, 0.485f * w);
    lblCreate->setX(w - lblCreate->getWidth());
    il::topAt(*lblCreate, imgCreate->getTop() - 30);
    il::sizeByWidth(*lblCreateButton, 0.4f * w);
    // Centres the button in the right half: at w = 400 a button 160 wide starts at 200 + 20 = 220.
    lblCreateButton->setX(0.5f * w + (0.5f * w - lblCreateButton->getWidth()) / 2);
    il::topAt(*lblCreateButton, lblCreate->getY() - 4);
    il::sizeLabel(*lblChoose, 0.485f * w);
    lblChoose->setX(w - lblChoose->getWidth());
    il::topAt(*lblChoose, lblCreateButton->getY() - 4);
    il::sizeByWidth(*imgMatches, 0.5f * w);
    imgMatches->setX(w - imgMatches->getWidth());
    // The second picture starts below whichever column reaches lower, so neither can run into it.
    il::topAt(*imgMatches, std::min(imgCreate->getY(), lblChoose->getY()));
    il::sizeLabel(*lblMatches, 0.485f * w);
    lblMatches->setX(0);
    il::topAt(*lblMatches, imgMatches->getTop() - 30);
    // y grows upwards, so the lower of the two bottoms marks the page's end: with h = 900 and a
    // bottom at -100 the page asks for 1000.
    setPrefHeight(h - std::min(imgMatches->getY(), lblMatches->getY()));
}

}  // namespace brisora::ui::widgets::profile
