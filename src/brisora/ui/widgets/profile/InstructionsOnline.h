#pragma once

#include <memory>

#include "brisora/ui/widgets/profile/InstructionsContent.h"

namespace brisora::ui::widgets::profile {

/// The online section's page: the two stakes buttons, online play and playing with buddies.
class InstructionsOnline : public InstructionsContent {
public:
    InstructionsOnline();
    void retranslateUI() override;
    void layout() override;

private:
    std::shared_ptr<Label> lblLowStakes, lblHighStakes, lblStakesInfo, lblHiStakesInfo, lblOnlineInfo, lblWithBuddies,
        lblWithBuddies1, lblWithBuddies2, lblWithBuddies3;
    std::shared_ptr<Image> imgWithBuddies;
};

/// The play-and-wait section's page: creating a game and the list of games.
class InstructionsPlayAndWait : public InstructionsContent {
public:
    InstructionsPlayAndWait();
    void retranslateUI() override;
    void layout() override;

private:
    std::shared_ptr<Label> lblInfo1, lblInfo2, lblCreate, lblCreateButton, lblChoose, lblMatches;
    std::shared_ptr<Image> imgCreate, imgMatches;
};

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
