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

}  // namespace brisora::ui::widgets::profile
