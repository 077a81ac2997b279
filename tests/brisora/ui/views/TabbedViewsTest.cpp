/*
 * Checks the tab enumerations of two views through one template, which compares the order, name,
 * text form and lookup of the constants with a list of expected names. Each test supplies that
 * list and the enumeration's dotted name, so a renamed, added or reordered tab fails here.
 */
#include "brisora/ui/views/TabbedViews.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doz/utils/Elements.h"
#include "doz/utils/Enums.h"
#include "doz/utils/Exceptions.h"

namespace brisora::ui::views {
namespace {

// Each view's tabs in declaration order, with their names and text forms; an unknown name is
// refused with the enumeration's own name in the message.
template <typename Section>
void expectNamedSections(const std::vector<std::string>& names, const std::string& typeName) {
    const std::vector<Section> values = doz::utils::enumValues<Section>();
    // Has to be fatal, because the loop below indexes the values by the length of the names.
    ASSERT_EQ(values.size(), names.size()) << typeName;
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(doz::utils::ordinal(values[i]), static_cast<int32_t>(i)) << names[i];
        EXPECT_EQ(doz::utils::enumName(values[i]), names[i]);
        EXPECT_EQ(doz::utils::elementText(values[i]), names[i]) << "the text form is the name";
        EXPECT_EQ(doz::utils::enumValueOf<Section>(names[i]), values[i]);
    }
    // Lookup is exact, so "profile" does not find PROFILE. Returning normally counts as a failure,
    // as does a message that lacks the dotted type name.
    try {
        (void)doz::utils::enumValueOf<Section>("profile");
        ADD_FAILURE() << typeName << ": a name of another case is no constant";
    } catch (const doz::utils::IllegalArgumentException& e) {
        EXPECT_EQ(std::string(e.what()), "No enum constant " + typeName + ".profile");
    }
}

TEST(TabbedViewsTest, TheUserViewsTabsAreNamedProfileAndFriends) {
    expectNamedSections<MainUserView::TabSection>({"PROFILE", "FRIENDS"}, "MainUserView.TabSection");
}

TEST(TabbedViewsTest, TheLeaderboardsViewsTabsAreNamedInTheirOrder) {
    expectNamedSections<LeaderboardsView::TabSection>({"HI_SCORE", "HALL_OF_FAME", "TOP_PLAYERS"},
                                                      "LeaderboardsView.TabSection");
}

}  // namespace
}  // namespace brisora::ui::views
