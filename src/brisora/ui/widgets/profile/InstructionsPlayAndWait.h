#pragma once

#include <memory>

#include "brisora/ui/widgets/profile/InstructionsContent.h"

namespace brisora::ui::widgets::profile {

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

}  // namespace brisora::ui::widgets::profile
