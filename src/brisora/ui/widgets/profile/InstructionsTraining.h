#pragma once

#include <memory>

#include "brisora/ui/widgets/profile/InstructionsContent.h"

namespace brisora::ui::widgets::profile {

/// The training section's page: the three rule variants in columns, the player-count bar and
/// the four kinds of opponent.
class InstructionsTraining : public InstructionsContent {
public:
    InstructionsTraining();
    void retranslateUI() override;
    void layout() override;

private:
    std::shared_ptr<Label> lblChooseMode, lbl5Dice1, lbl5Dice2, lbl6Dice, lblDescZindo, lblDescMaxiZindo,
        lblDescAmericanZindo, lblSelectPlayers, lblSelectOpponent, lblEasy, lblMedium, lblHard, lblHuman;
    std::shared_ptr<Image> imgZindo, imgMaxiZindo, imgAmericanZindo, imgSelectPlayersBar, imgSelectPlayersSel, imgEasy,
        imgMedium, imgHard, imgHuman;
};

}  // namespace brisora::ui::widgets::profile
