#pragma once

#include <memory>

#include "brisora/ui/widgets/profile/InstructionsContent.h"

namespace brisora::ui::widgets::profile {

/// The bet section's page: the carousel, the variants, the two stake sliders and the winnings.
class InstructionsBet : public InstructionsContent {
public:
    InstructionsBet();
    void retranslateUI() override;
    void layout() override;

private:
    std::shared_ptr<Label> lblText1, lblText2, lblText3, lblText4, lblText5, lblText6, lblText7, lblText8, lbl5Dice1,
        lbl5Dice2, lbl6Dice, lblSliderChips, lblSliderScore, lblWinnings;
    std::shared_ptr<Image> imgCarousel, imgZindo, imgMaxiZindo, imgAmericanZindo, imgSliderChips, imgSliderScore;
};

}  // namespace brisora::ui::widgets::profile
