// The lobby's enumerations (the carousels' and the lobby lists'): their constants in declaration
// order, each found by its name and written as it; an unknown name is refused with the
// enumeration's own name.

#include <gtest/gtest.h>

#include "brisora/ui/views/LobbyViews.h"
#include "brisora/ui/widgets/carousel/BetLevelPopupSliderWidget.h"
#include "brisora/ui/widgets/carousel/CarouselWidget.h"
#include "brisora/ui/widgets/carousel/HeadToHeadLevelPopupWidget.h"
#include "brisora/ui/widgets/lobby/NearbyDevicesWidgetItem.h"
#include "brisora/ui/widgets/lobby/TrainingPlayerWidget.h"
#include "support/NamedEnums.h"

namespace brisora::ui::widgets::lobby {
namespace {

// The order inside the braces is part of the check, so moving a constant in its enumeration means
// moving it here as well.
TEST(LobbyEnumsTest, TheOnlineViewsModesAndTheMatchingPopupsStatesAreNamed) {
    // These names are in mixed case, unlike the others in this file, and must match letter for
    // letter.
    doz::support::expectNamedEnum<views::OnlineView::ViewMode>({"All", "WithRandomPlayer", "WithBuddyPlayer"},
                                                               "OnlineView.ViewMode");
    // The second argument is the dotted name expected in the refusal of an unknown constant: the
    // class, then the enumeration.
    doz::support::expectNamedEnum<carousel::HeadToHeadLevelPopupWidget::State>({"INITIAL", "MATCHING"},
                                                                               "HeadToHeadLevelPopupWidget.State");
    doz::support::expectNamedEnum<carousel::BetLevelPopupSliderWidget::Mode>({"BET", "MULTIPLIER"},
                                                                             "BetLevelPopupSliderWidget.Mode");
}

// Two separate enumerations of the same row class are checked here, the connection and the answer
// to a challenge, each with its own dotted name.
TEST(LobbyEnumsTest, TheNearbyRowsStatesAndTheTrainingSeatsAreNamed) {
    doz::support::expectNamedEnum<NearbyDevicesWidgetItem::ConnectionState>({"DISCONNECTED", "CONNECTING", "CONNECTED"},
                                                                            "NearbyDevicesWidgetItem.ConnectionState");
    // NONE and NOT_NEEDED are distinct constants, the first and the last, so neither can stand in
    // for the other.
    doz::support::expectNamedEnum<NearbyDevicesWidgetItem::ChallengeAnswer>(
        {"NONE", "ACCEPTED", "DECLINED", "NOT_NEEDED"}, "NearbyDevicesWidgetItem.ChallengeAnswer");
    // LEFT comes before RIGHT, which gives them the ordinals 0 and 1.
    doz::support::expectNamedEnum<TrainingPlayerWidget::PlayerPosition>({"LEFT", "RIGHT"},
                                                                        "TrainingPlayerWidget.PlayerPosition");
}

}  // namespace
}  // namespace brisora::ui::widgets::lobby
