// The user area widgets' enumerations: their constants in declaration order, each found by its
// name and written as it; an unknown name is refused with the enumeration's own name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brisora/ui/widgets/profile/InstructionsButton.h"
#include "brisora/ui/widgets/profile/LeaderboardWidgetItem.h"
#include "brisora/ui/widgets/profile/UserProfileWidget.h"
#include "doz/utils/Elements.h"
#include "doz/utils/Enums.h"
#include "doz/utils/Exceptions.h"

namespace brisora::ui::widgets::profile {
namespace {

template <typename E>
void expectNamedProfileEnum(const std::vector<std::string>& names, const std::string& typeName) {
    SCOPED_TRACE(typeName);
    const std::vector<E> values = doz::utils::enumValues<E>();
    ASSERT_EQ(values.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(doz::utils::ordinal(values[i]), static_cast<int32_t>(i)) << names[i];
        EXPECT_EQ(doz::utils::enumName(values[i]), names[i]);
        EXPECT_EQ(doz::utils::elementText(values[i]), names[i]) << "the text form is the name";
        EXPECT_EQ(doz::utils::enumValueOf<E>(names[i]), values[i]);
    }
    try {
        (void)doz::utils::enumValueOf<E>("none");
        ADD_FAILURE() << "no such constant";
    } catch (const doz::utils::IllegalArgumentException& e) {
        EXPECT_EQ(std::string(e.what()), "No enum constant " + typeName + ".none");
    }
}

TEST(ProfileEnumsTest, TheBoardsSignInMethodsAndActionsAreNamed) {
    expectNamedProfileEnum<UserProfileWidget::LoginMethod>({"PLEXA", "FACEBOOK", "APPLE", "GOOGLE"},
                                                           "UserProfileWidget.LoginMethod");
    expectNamedProfileEnum<UserProfileWidget::ProviderAction>({"LOGIN", "UPGRADE"}, "UserProfileWidget.ProviderAction");
}

TEST(ProfileEnumsTest, TheLeaderboardRowTemplatesAndTheInstructionSectionsAreNamed) {
    expectNamedProfileEnum<LeaderboardWidgetItem::TemplateType>({"Small", "Big"}, "LeaderboardWidgetItem.TemplateType");
    expectNamedProfileEnum<InstructionsButton::ContentType>({"HOME", "TRAINING", "BET", "ONLINE", "PLAY_AND_WAIT", "GAMEPLAY"},
                                                            "InstructionsButton.ContentType");
}

}  // namespace
}  // namespace brisora::ui::widgets::profile
