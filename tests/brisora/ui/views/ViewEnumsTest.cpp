// The views' enumerations: their constants in declaration order, each found by its name and
// written as it; an unknown name is refused with the enumeration's own name in the message.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brisora/ui/views/GameView.h"
#include "brisora/ui/views/LobbyViews.h"
#include "brisora/ui/views/TabbedViews.h"
#include "doz/utils/Elements.h"
#include "doz/utils/Enums.h"
#include "doz/utils/Exceptions.h"

namespace brisora::ui::views {
namespace {

template <typename E>
void expectNamedViewEnum(const std::vector<std::string>& names, const std::string& typeName) {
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
        (void)doz::utils::enumValueOf<E>("profile");
        ADD_FAILURE() << "a name in other letters is no constant";
    } catch (const doz::utils::IllegalArgumentException& e) {
        EXPECT_EQ(std::string(e.what()), "No enum constant " + typeName + ".profile");
    }
}

TEST(ViewEnumsTest, TheUserViewsTabsAreNamedProfileAndFriends) {
    expectNamedViewEnum<MainUserView::TabSection>({"PROFILE", "FRIENDS"}, "MainUserView.TabSection");
}

TEST(ViewEnumsTest, TheLeaderboardsViewsTabsAreNamedInTheirOrder) {
    expectNamedViewEnum<LeaderboardsView::TabSection>({"HI_SCORE", "HALL_OF_FAME", "TOP_PLAYERS"},
                                                      "LeaderboardsView.TabSection");
}

TEST(ViewEnumsTest, TheLeaveWordingsAndThePlayAndWaitLayoutsAreNamed) {
    expectNamedViewEnum<GameView::ClosePopupType>({"TRAINING", "NEARBY", "BET", "H2H", "PLAY_AND_WAIT"},
                                                  "GameView.ClosePopupType");
    expectNamedViewEnum<PlayAndWaitView::LayoutMode>({"ACTIVE_GAMES", "CREATE_GAME"}, "PlayAndWaitView.LayoutMode");
}

}  // namespace
}  // namespace brisora::ui::views
