#pragma once

#include <memory>

#include "brisora/ui/widgets/profile/InstructionsContent.h"

namespace brisora::ui::widgets::profile {

/// The gameplay section's page: five pictures in a zig-zag, each with its text beside it.
class InstructionsGameplay : public InstructionsContent {
public:
    InstructionsGameplay();
    void retranslateUI() override;
    void layout() override;

private:
    std::shared_ptr<Label> lblInfo[8];
    std::shared_ptr<Image> imgDice, imgHint, imgDiceSelect, imgScorePopup, imgTimer;
};

}  // namespace brisora::ui::widgets::profile
