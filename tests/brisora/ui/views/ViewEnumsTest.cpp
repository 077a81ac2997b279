// The views' enumerations: their constants in declaration order, each found by its name and
// written as it; an unknown name is refused with the enumeration's own name in the message.

#include <gtest/gtest.h>

#include "brisora/ui/views/GameView.h"
#include "brisora/ui/views/LobbyViews.h"
#include "brisora/ui/views/TabbedViews.h"
#include "support/NamedEnums.h"

namespace brisora::ui::views {
namespace {

TEST(ViewEnumsTest, TheUserViewsTabsAreNamedProfileAndFriends) {
    doz::support::expectNamedEnum<MainUserView::TabSection>({"PROFILE", "FRIENDS"}, "MainUserView.TabSection");
}

TEST(ViewEnumsTest, TheLeaderboardsViewsTabsAreNamedInTheirOrder) {
    doz::support::expectNamedEnum<LeaderboardsView::TabSection>({"HI_SCORE", "HALL_OF_FAME", "TOP_PLAYERS"},
                                                                "LeaderboardsView.TabSection");
}

TEST(ViewEnumsTest, TheLeaveWordingsAndThePlayAndWaitLayoutsAreNamed) {
    doz::support::expectNamedEnum<GameView::ClosePopupType>({"TRAINING", "NEARBY", "BET", "H2H", "PLAY_AND_WAIT"},
                                                            "GameView.ClosePopupType");
    doz::support::expectNamedEnum<PlayAndWaitView::LayoutMode>({"ACTIVE_GAMES", "CREATE_GAME"},
                                                               "PlayAndWaitView.LayoutMode");
}

}  // namespace
}  // namespace brisora::ui::views
