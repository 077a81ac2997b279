// The player search view: what counts as a search text, search answers for the text typed only,
// the empty-result text, the friend suggestions and how often they are asked of the loopback
// platform server.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "brisora/Authenticator.h"
#include "brisora/PlatformConnectionManager.h"
#include "brisora/events/PlatformGeneralResponseEvent.h"
#include "brisora/events/SearchPlayersResultEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/support/OnlineTestBed.h"
#include "brisora/support/TestPlayers.h"
#include "brisora/support/TestWallClock.h"
#include "brisora/ui/views/PlayerSearchView.h"
#include "brisora/ui/widgets/profile/PlayerSearchResultsWidget.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextField.h"
#include "doz/utils/Enums.h"
#include "doz/utils/JsonReader.h"
#include "nubo/core/enums/GeneralRequestType.h"
#include "nubo/core/general/GetFriendSuggestionsResponse.h"

namespace brisora {
namespace {

using PlayerSearchTestPlayers = ui::views::PlayerSearchView::Players;

// Gives each name a clid of its own, counting up from 701 in the order given: {"Sue", "Sam"}
// becomes 701 and 702. The count starts again with each call, so clids are distinct within one
// list but repeat between lists.
PlayerSearchTestPlayers playerSearchPlayers(std::initializer_list<const char*> names) {
    PlayerSearchTestPlayers list;
    int64_t id = 700;
    for (const char* name : names) {
        nubo::core::common::BuddyInfo info;
        info.clid = ++id;
        info.userName = name;
        list.push_back(info);
    }
    return list;
}

class PlayerSearchViewTest : public ::testing::Test {
protected:
    // The player signs in before the view is created, so the view starts with a signed-in session.
    // A fatal assertion here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(bed.ready());
        ASSERT_TRUE(online.signIn(testsupport::ADA));
        view = ui::views::PlayerSearchView::create();
        view->setSize(603, 994);
        bed.stage().addActor(view);
        bed.frames(2, 0.0f);
    }
    void TearDown() override {
        // gtest calls TearDown even when an assertion has ended SetUp early; the view is then
        // still null.
        if (view) view->dispose();
    }
    // The body of the destructor runs before the members are destroyed, so the Authenticator is
    // reset while the bed and the online bed still exist.
    ~PlayerSearchViewTest() override { Authenticator::resetForTests(); }

    template <typename Event>
    void publish(const Event& event) {
        // The event goes straight to the game's dispatcher, not through the loopback server, so a
        // test chooses exactly when an answer comes. The frames after it let the view react before
        // the test reads its rows.
        global::Zindo::getEventDispatcher()->publish(event);
        bed.frames(2, 0.0f);
    }
    void suggestions(PlayerSearchTestPlayers list) {
        auto response = std::make_shared<nubo::core::general::GetFriendSuggestionsResponse>();
        response->data = std::move(list);
        publish(events::PlatformGeneralResponseEvent(response));
    }
    size_t rows() { return view->getResultsWidget().getRows().size(); }
    // The friend-suggestion requests the platform server has received, once everything the game
    // sent until now has arrived: a locales request sent now on the same link comes after all of
    // them, and nothing else in the game asks for the locales.
    size_t suggestionRequests() {
        using nubo::core::enums::GeneralRequestType;
        // A frame counts when its "category" is this number and its "code" is the id of the wanted
        // type. The default of -1 keeps a frame without a category out of the count, and one that
        // is no JSON is passed over.
        constexpr int32_t generalCategory = 1;
        const auto count = [](const std::vector<std::string>& frames, GeneralRequestType type) {
            return static_cast<size_t>(std::count_if(frames.begin(), frames.end(), [type](const std::string& frame) {
                const auto json = doz::utils::JsonReader().parse(frame);
                return json && json->getInt("category", -1) == generalCategory &&
                       json->getInt("code", -1) == doz::utils::enumId(type);
            }));
        };
        // received() is searched from its start each time, so the wait must be for as many locales
        // frames as this fixture has sent. On the second call one such frame is already there;
        // only the second shows that the link has caught up.
        ++markers;
        EXPECT_TRUE(PlatformConnectionManager::getInstance().sendGetLocalesRequest());
        std::vector<std::string> frames;
        EXPECT_TRUE(online.framesUntil(
            [&] {
                // Kept outside the lambda so that the count below is taken from the same frames
                // that ended the wait.
                frames = online.platform().received();
                return count(frames, GeneralRequestType::GetLocales) >= markers;
            },
            0.0f))
            << "the platform link did not answer";
        // This is a running total, not the number since the last call; a test compares it with a
        // value it took earlier.
        return count(frames, GeneralRequestType::GetFriendSuggestions);
    }

    testsupport::ScreenTestBed bed;
    // Built from the bed's game, so the bed must be declared first; it is then also destroyed
    // later.
    testsupport::OnlineTestBed online{bed.game()};
    testsupport::TestWallClock clock;
    std::shared_ptr<ui::views::PlayerSearchView> view;
    size_t markers = 0;
};

TEST_F(PlayerSearchViewTest, ThreeCharactersTrimmedAndLoweredMakeASearchText) {
    // The length is counted in characters after trimming, not in bytes: "  ab  " leaves two and
    // gives no search text, "Zö" is three bytes in UTF-8 but two characters and gives none either,
    // while "Zoë" has three and counts. The accented and Cyrillic cases need lowering beyond
    // ASCII.
    const struct {
        const char* typed;
        const char* search;
    } cases[] = {{"ab", ""}, {"  ab  ", ""}, {"  AbC ", "abc"}, {"JoAnna", "joanna"}, {"Zoë", "zoë"}, {"Zö", ""},
                 {" ÉLODIE ", "élodie"}, {"ИВАН", "иван"}, {"ZÖ", ""}};
    for (const auto& c : cases) {
        // No frame runs between setting and reading, so the search text has to follow the field at
        // once.
        view->getSearchField().setText(c.typed);
        EXPECT_EQ(view->getSearchText(), c.search) << c.typed;
    }
}

TEST_F(PlayerSearchViewTest, OnlyTheAnswerForTheTextTypedIsShownAndAnEmptyOneSaysSo) {
    view->aboutToShow();
    EXPECT_TRUE(view->isRefreshing());
    suggestions(playerSearchPlayers({"Sue", "Sam"}));
    EXPECT_EQ(rows(), 2U) << "suggestions with an empty field";

    // The search text is now "anna". The answer for "ann" must leave the two suggestions in place,
    // while the one for "ANNA" is taken, so case does not matter in the comparison.
    view->getSearchField().setText(" Anna");
    publish(events::SearchPlayersResultEvent(std::string("ann"), std::make_shared<PlayerSearchTestPlayers>(playerSearchPlayers({"Annie"}))));
    EXPECT_EQ(rows(), 2U) << "an answer for an older text is ignored";
    publish(events::SearchPlayersResultEvent(std::string("ANNA"), std::make_shared<PlayerSearchTestPlayers>(playerSearchPlayers({"Anna", "Annabel", "Joanna"}))));
    EXPECT_EQ(rows(), 3U);
    EXPECT_FALSE(view->getNoFriendsLabel().isVisible());
    // The list is present but empty: it replaces the three rows with none and brings up the label.
    publish(events::SearchPlayersResultEvent(std::string("anna"), std::make_shared<PlayerSearchTestPlayers>()));
    EXPECT_EQ(rows(), 0U);
    EXPECT_TRUE(view->getNoFriendsLabel().isVisible()) << "nobody found";
    bed.screenshot("player-search-empty");

    view->getSearchField().setText("");
    // No second answer with suggestions is published in this test, so the two rows come from the
    // list the view kept from the first one.
    view->updatePlayerList();
    EXPECT_EQ(rows(), 2U) << "the suggestions come back";
    EXPECT_FALSE(view->getNoFriendsLabel().isVisible());
    view->hidden();
    EXPECT_FALSE(view->isRefreshing());
}

TEST_F(PlayerSearchViewTest, SuggestionsAreAskedForEveryThreeSecondsUntilTheyCameThenEveryTwoMinutes) {
    // Requests sent while the fixture was set up are taken as the base, so the test counts only
    // its own.
    const size_t start = suggestionRequests();
    view->aboutToShow();
    EXPECT_EQ(suggestionRequests(), start + 1) << "the first opening asks";
    clock.advance(3000);
    view->updatePlayerList();
    EXPECT_EQ(suggestionRequests(), start + 1) << "3,000 ms is not more than 3,000";
    // Now 3,001 ms have passed since the first request, the least that is more than 3,000.
    clock.advance(1);
    view->updatePlayerList();
    EXPECT_EQ(suggestionRequests(), start + 2) << "none came: again";
    suggestions(playerSearchPlayers({"Sue"}));
    clock.advance(60000);
    view->updatePlayerList();
    EXPECT_EQ(suggestionRequests(), start + 2) << "they came: not before two minutes";
    // Together with the 60,000 ms above this makes 120,001 ms since the last request, just over
    // two minutes. The request at 3,001 ms is what the wait counts from here, as no other was sent
    // since.
    clock.advance(60001);
    view->updatePlayerList();
    EXPECT_EQ(suggestionRequests(), start + 3);
}

}  // namespace
}  // namespace brisora
