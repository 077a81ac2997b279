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

namespace instructionstextdetail {

void setKeyText(doz::scenes::scene2d::ui::Label& label, std::initializer_list<const char*> keys) {
    std::string text;
    for (const char* key : keys) {
        if (!text.empty()) text += " ";
        text += global::Zindo::getText(key);
    }
    label.setText(std::string_view(text));
}

}  // namespace instructionstextdetail

// ---- online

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
    imgWithBuddies = createImage(*global::Assets::texInstructionsWithBuddiesPopup);
    retranslateUI();
}

void InstructionsOnline::retranslateUI() {
    using instructionstextdetail::setKeyText;
    setKeyText(*lblLowStakes, {"ONLINE_LOW_STAKES"});
    setKeyText(*lblHighStakes, {"ONLINE_HIGH_STAKES"});
    setKeyText(*lblStakesInfo, {"INSTRUCTIONS_ONLINE_STAKES"});
    setKeyText(*lblHiStakesInfo, {"INSTRUCTIONS_ONLINE_HIGHER_STAKES"});
    setKeyText(*lblOnlineInfo, {"INSTRUCTIONS_ONLINE_INFO"});
    setKeyText(*lblWithBuddies, {"WITH_BUDDY"});
    setKeyText(*lblWithBuddies1, {"INSTRUCTIONS_ONLINE_BUDDIES_1"});
    setKeyText(*lblWithBuddies2, {"INSTRUCTIONS_ONLINE_BUDDIES_2"});
    setKeyText(*lblWithBuddies3, {"INSTRUCTIONS_ONLINE_BUDDIES_3", "INSTRUCTIONS_ONLINE_BUDDIES_4"});
    layout();
}

void InstructionsOnline::layout() {
    namespace il = instructionslayout;
    nubo::core::logger::Log::v("Layout");
    for (auto* label : {lblStakesInfo.get(), lblHiStakesInfo.get(), lblOnlineInfo.get(), lblWithBuddies1.get(),
                        lblWithBuddies2.get(), lblWithBuddies3.get()}) {
        setTableFontScale(*label, 0.8f);
    }
    const float w = getWidth();
    const float h = getHeight();
    il::sizeByWidth(*lblHighStakes, 0.45f * w);
    lblHighStakes->setPosition(0, h - lblHighStakes->getHeight());
    lblLowStakes->setSize(lblHighStakes->getWidth(), lblHighStakes->getHeight());
    lblLowStakes->setX(lblHighStakes->getX());
    il::topAt(*lblLowStakes, lblHighStakes->getY());
    lblStakesInfo->setWidth(0.5f * w);
    lblStakesInfo->setHeight(std::max(lblStakesInfo->getPrefHeight(), lblHighStakes->getTop() - lblLowStakes->getY()));
    lblStakesInfo->setPosition(0.5f * w, h - lblStakesInfo->getHeight());
    float y = layoutParagraph(*lblHiStakesInfo, std::min(lblLowStakes->getY(), lblStakesInfo->getY()));
    y = layoutParagraph(*lblOnlineInfo, y);
    y = layoutTitle(*lblWithBuddies, y);
    il::sizeByWidth(*imgWithBuddies, 0.5f * w);
    imgWithBuddies->setX(0);
    il::topAt(*imgWithBuddies, y - 4);
    il::sizeLabel(*lblWithBuddies1, 0.48f * w);
    lblWithBuddies1->setX(w - lblWithBuddies1->getWidth());
    il::topAt(*lblWithBuddies1, imgWithBuddies->getTop());
    il::sizeLabel(*lblWithBuddies2, 0.48f * w);
    lblWithBuddies2->setX(w - lblWithBuddies2->getWidth());
    lblWithBuddies2->setY(lblWithBuddies1->getY() - 1.2f * lblWithBuddies2->getHeight());
    layoutParagraph(*lblWithBuddies3, std::min(imgWithBuddies->getY(), lblWithBuddies2->getY()));
    setPrefHeight(h - lblWithBuddies3->getY());
}

// ---- play and wait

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
    retranslateUI();
}

void InstructionsPlayAndWait::retranslateUI() {
    using instructionstextdetail::setKeyText;
    setKeyText(*lblInfo1, {"INSTRUCTIONS_PAW_1", "INSTRUCTIONS_PAW_2"});
    setKeyText(*lblInfo2, {"INSTRUCTIONS_PAW_3"});
    setKeyText(*lblCreate, {"INSTRUCTIONS_PAW_4"});
    setKeyText(*lblCreateButton, {"CREATE_GAME"});
    setKeyText(*lblChoose, {"INSTRUCTIONS_PAW_5"});
    setKeyText(*lblMatches, {"INSTRUCTIONS_PAW_6", "INSTRUCTIONS_PAW_7", "INSTRUCTIONS_PAW_8", "INSTRUCTIONS_PAW_9"});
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
    il::sizeLabel(*lblCreate, 0.485f * w);
    lblCreate->setX(w - lblCreate->getWidth());
    il::topAt(*lblCreate, imgCreate->getTop() - 30);
    il::sizeByWidth(*lblCreateButton, 0.4f * w);
    lblCreateButton->setX(0.5f * w + (0.5f * w - lblCreateButton->getWidth()) / 2);
    il::topAt(*lblCreateButton, lblCreate->getY() - 4);
    il::sizeLabel(*lblChoose, 0.485f * w);
    lblChoose->setX(w - lblChoose->getWidth());
    il::topAt(*lblChoose, lblCreateButton->getY() - 4);
    il::sizeByWidth(*imgMatches, 0.5f * w);
    imgMatches->setX(w - imgMatches->getWidth());
    il::topAt(*imgMatches, std::min(imgCreate->getY(), lblChoose->getY()));
    il::sizeLabel(*lblMatches, 0.485f * w);
    lblMatches->setX(0);
    il::topAt(*lblMatches, imgMatches->getTop() - 30);
    setPrefHeight(h - std::min(imgMatches->getY(), lblMatches->getY()));
}

// ---- gameplay

InstructionsGameplay::InstructionsGameplay() {
    using doz::utils::Align;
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
        lblInfo[i]->setText(std::string_view(global::Zindo::getText("INSTRUCTIONS_GAMEPLAY_" + std::to_string(i + 1))));
    }
    layout();
}

void InstructionsGameplay::layout() {
    namespace il = instructionslayout;
    nubo::core::logger::Log::v("Layout");
    for (const auto& label : lblInfo) setTableFontScale(*label, 0.8f);
    const float w = getWidth();
    const float h = getHeight();
    // One row: the picture on one side, its text on the other, tops level, then centred.
    const auto row = [&](Image& image, Label& label, bool imageRight, float top) {
        il::sizeByWidth(image, 0.15f * w);
        image.setX(imageRight ? w - image.getWidth() : 0);
        il::topAt(image, top);
        il::sizeLabel(label, w - 1.2f * image.getWidth());
        label.setX(imageRight ? 0 : w - label.getWidth());
        il::topAt(label, image.getTop());
        alignLabelVerticallyToImageCenter(label, image);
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
    setPrefHeight(h - lblInfo[7]->getY());
}

}  // namespace brisora::ui::widgets::profile
