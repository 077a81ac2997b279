// The user area widgets' enumerations: their constants in declaration order, each found by its
// name and written as it; an unknown name is refused with the enumeration's own name.

#include <gtest/gtest.h>

#include "brisora/ui/widgets/profile/InstructionsButton.h"
#include "brisora/ui/widgets/profile/LeaderboardWidgetItem.h"
#include "brisora/ui/widgets/profile/UserProfileWidget.h"
#include "support/NamedEnums.h"

namespace brisora::ui::widgets::profile {
namespace {

TEST(ProfileEnumsTest, TheBoardsSignInMethodsAndActionsAreNamed) {
    doz::support::expectNamedEnum<UserProfileWidget::LoginMethod>({"PLEXA", "FACEBOOK", "APPLE", "GOOGLE"},
                                                                  "UserProfileWidget.LoginMethod");
    doz::support::expectNamedEnum<UserProfileWidget::ProviderAction>({"LOGIN", "UPGRADE"},
                                                                     "UserProfileWidget.ProviderAction");
}

TEST(ProfileEnumsTest, TheLeaderboardRowTemplatesAndTheInstructionSectionsAreNamed) {
    doz::support::expectNamedEnum<LeaderboardWidgetItem::TemplateType>({"Small", "Big"},
                                                                       "LeaderboardWidgetItem.TemplateType");
    doz::support::expectNamedEnum<InstructionsButton::ContentType>(
        {"HOME", "TRAINING", "BET", "ONLINE", "PLAY_AND_WAIT", "GAMEPLAY"}, "InstructionsButton.ContentType");
}

}  // namespace
}  // namespace brisora::ui::widgets::profile
