// The card strip's geometry and counts, and the level card's texts, lock and progress, on the
// packaged assets.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "brisora/BuddyManager.h"
#include "brisora/User.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/packaged/ui/widgets/carousel/CarouselTestSupport.h"
#include "brisora/ui/widgets/carousel/CarouselWidgetGroup.h"
#include "brisora/ui/widgets/carousel/CarouselWidgetItem.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/ScrollPane.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "nubo/core/common/BuddyInfoEx.h"
#include "nubo/zindo/common/GameData.h"
#include "nubo/zindo/common/Level.h"

namespace brisora {
namespace {

using ui::widgets::carousel::CarouselWidgetGroup;
using ui::widgets::carousel::CarouselWidgetItem;

// A strip of `levels` carousel levels (installCarouselLevels) in a scroll pane of 500 x 800 on
// the stage.
struct StripOnStage {
    // The levels are installed before the strip is created, so that it has them to build its cards
    // from. The pane is then validated before the strip is laid out by hand, because the strip's
    // height and card sizes come from the pane's visible height, 800 here. Horizontal scrolling is
    // off and vertical scrolling on.
    StripOnStage(testsupport::ScreenTestBed& bed, int32_t levels) {
        testsupport::installCarouselLevels(levels);
        strip = CarouselWidgetGroup::create();
        pane = doz::scenes::scene2d::ui::ScrollPane::create(strip);
        pane->setScrollingDisabled(true, false);
        pane->setBounds(50, 100, 500, 800);
        bed.stage().addActor(pane);
        pane->validate();
        strip->layout();
    }
    std::shared_ptr<CarouselWidgetGroup> strip;
    std::shared_ptr<doz::scenes::scene2d::ui::ScrollPane> pane;
};

// The strip is the visible height plus one full card height for each card after the first, so a
// single card leaves it at exactly 800 with nothing to scroll.
TEST(CarouselWidgetGroupTest, OneLevelFillsTheVisibleHeightWithItsCardAlmostFullSize) {
    testsupport::ScreenTestBed bed;
    ASSERT_TRUE(bed.ready());
    StripOnStage stage(bed, 1);
    EXPECT_FLOAT_EQ(stage.strip->getHeight(), 800.0f);
    const auto& card = *stage.strip->getItems()[0];
    // Even the card in the exact middle is not drawn at full size: its relative distance is taken
    // as at least 0.001, which gives 1 - 0.9 * 0.001 = 0.9991.
    EXPECT_NEAR(card.getWidth() / stage.strip->getFullItemWidth(), 0.9991f, 1e-5f);
    EXPECT_NEAR(card.getY() + card.getHeight() / 2, 400.0f, 1e-3f) << "centred in the visible area";
}

// Slots are spaced by the full card height, whatever size the cards are drawn at. Picking a card
// by position, the strip's height and the scroll target all count in these slots, while the drawn
// cards are packed edge to edge around the middle one.
TEST(CarouselWidgetGroupTest, SlotsScalesAndTheMiddleCard) {
    testsupport::ScreenTestBed bed;
    ASSERT_TRUE(bed.ready());
    StripOnStage stage(bed, 5);
    auto& strip = *stage.strip;
    const float h = strip.getFullItemHeight();
    ASSERT_GT(h, 0.0f);
    EXPECT_FLOAT_EQ(strip.getHeight(), 800.0f + 4 * h);
    // Position 2.5 h is equally far from slots 2 and 3, and the lower index wins the tie. At 2.51
    // h card 3 is nearer by 0.02 h and is chosen.
    EXPECT_EQ(strip.getItemAt(2.5f * h), strip.getItems()[2].get()) << "half way: the card above";
    EXPECT_EQ(strip.getItemAt(2.51f * h), strip.getItems()[3].get());

    strip.setCenterPosition(2 * h);
    const auto& items = strip.getItems();
    // The centre position counts down from the top of the strip while y grows upwards, hence the
    // subtraction. With a height of 800 + 4 h the middle of card 2 comes to 800 + 4 h - 2 h - 400
    // = 400 + 2 h.
    EXPECT_NEAR(items[2]->getY() + items[2]->getHeight() / 2, strip.getHeight() - 2 * h - 400.0f, 1e-2f);
    EXPECT_NEAR(items[1]->getY(), items[2]->getY() + items[2]->getHeight(), 1e-3f) << "touching above";
    EXPECT_NEAR(items[3]->getY() + items[3]->getHeight(), items[2]->getY(), 1e-3f) << "touching below";
    // Card 0 is two slots from the middle and card 1 is one, so card 0 must be the smaller.
    EXPECT_LT(items[0]->getWidth(), items[1]->getWidth());

    // The rectangle that the pane centres brings the card to exactly its slot.
    const auto rect = strip.getCenteredTopRectForItem(items[3].get());
    ASSERT_TRUE(rect.has_value());
    // The rectangle is worked out while card 2 is in the middle, yet scrolling to it must end at 3
    // h, the slot of card 3. A rectangle taken from the card's present, shrunken place would miss
    // that slot, since side cards sit closer together than slots do.
    stage.pane->scrollTo(rect->x, rect->y, rect->width, rect->height, true, true);
    EXPECT_NEAR(stage.pane->getScrollY(), 3 * h, 1e-2f);
    // An id without a card gives an empty result and one log line, so callers have to test the
    // optional before they use it.
    EXPECT_FALSE(strip.getCenteredTopRectForLevel(77).has_value());
    EXPECT_EQ(bed.game().log().count("LevelID: 77. No item."), 1);
}

// A level, as the game data holds it, finds the same rectangle as its id: each card's, none for a
// level no card shows.
TEST(CarouselWidgetGroupTest, ALevelFindsTheRectangleOfItsIdsCard) {
    testsupport::ScreenTestBed bed;
    ASSERT_TRUE(bed.ready());
    StripOnStage stage(bed, 5);
    auto& strip = *stage.strip;
    // Moving away from the start puts card 1 in the middle, so the cards differ in size and the
    // three lookups are compared on a strip that is not in its first position.
    strip.setCenterPosition(strip.getFullItemHeight());
    for (const auto& level : *global::Zindo::getGameData()->levels) {
        SCOPED_TRACE("level " + std::to_string(level.id));
        const auto byLevel = strip.getCenteredTopRectForLevel(level);
        const auto byId = strip.getCenteredTopRectForLevel(level.id);
        // The level id doubles as the card's index here. That holds because the installed levels
        // are numbered from 0 in the order of their cards; other numbering in the test support
        // would break this line.
        const auto byCard = strip.getCenteredTopRectForItem(strip.getItems()[static_cast<size_t>(level.id)].get());
        // These are assertions and not expectations because the optionals are dereferenced right
        // below.
        ASSERT_TRUE(byLevel.has_value());
        ASSERT_TRUE(byCard.has_value());
        ASSERT_TRUE(byId.has_value());
        EXPECT_TRUE(byLevel->equals(*byId));
        EXPECT_TRUE(byLevel->equals(*byCard));
    }
    // Only the id is filled in, which is enough for the lookup to look for a card and report that
    // there is none.
    nubo::zindo::common::Level unknown;
    unknown.id = 42;
    EXPECT_FALSE(strip.getCenteredTopRectForLevel(unknown).has_value());
    EXPECT_EQ(bed.game().log().count("LevelID: 42. No item."), 1);
}

TEST(CarouselWidgetGroupTest, ScaleFactorsAndTheZeroHeightGuard) {
    struct Case {
        float distance;
        float limit;
        float scale;
    };
    const Case cases[] = {
        {0, 100, 0.9991f}, {-50, 100, 0.55f}, {100, 100, 0.1f}, {250, 100, 0.1f},
        // Without a visible height (no parent yet) no distance is divided by zero.
        {0, 0, 1.0f}, {30, 0, 1.0f},
    };
    for (const auto& c : cases) {
        const auto factor = CarouselWidgetGroup::calculateScaleFactor(c.distance, c.limit);
        EXPECT_NEAR(factor.x, c.scale, 1e-5f) << c.distance << " / " << c.limit;
        EXPECT_EQ(factor.x, factor.y);
    }
    // With no cards there is no closest index, and -1 says so; callers must not index with it.
    // Distances -10 and 10 are equally near, and the first one wins.
    EXPECT_EQ(CarouselWidgetGroup::closestItemIndex({}), -1);
    EXPECT_EQ(CarouselWidgetGroup::closestItemIndex({-10, 10, 30}), 0);
}

// A buddy counts for each level from 1 up to his own. The online buddy of level 3 therefore adds
// one to levels 1, 2 and 3, and none to level 4, which is above him, or to level 0, which counts
// nobody.
TEST(CarouselWidgetGroupTest, BuddyCountsFollowTheBuddyList) {
    testsupport::ScreenTestBed bed;
    ASSERT_TRUE(bed.ready());
    StripOnStage stage(bed, 5);
    auto& strip = *stage.strip;
    // The second argument leaves offline buddies out, so the buddy of level 1 adds nothing to the
    // cards.
    strip.setShowNumberOfAvailableBuddies(true, false);
    nubo::core::common::BuddyInfoEx a;
    a.clid = 1;
    a.online = true;
    a.level = 3;
    nubo::core::common::BuddyInfoEx b;
    b.clid = 2;
    b.online = false;
    b.level = 1;
    BuddyManager::getInstance().setBuddies(BuddyManager::Buddies{a, b});
    // The counts are read after a frame, which gives the strip the chance to take over the new
    // list.
    bed.frame();
    const auto& items = strip.getItems();
    const int32_t expected[] = {0, 1, 1, 1, 0};
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->getNumberOfAvailableBuddies(), expected[i]) << "level " << i;
        EXPECT_TRUE(items[i]->isShowNumberOfAvailableBuddies());
    }
    // With offline buddies included, both reach level 1 and the count is 2. Level 0 stays at 0
    // even then.
    EXPECT_EQ(CarouselWidgetGroup::countAvailableBuddies(1, true), 2);
    EXPECT_EQ(CarouselWidgetGroup::countAvailableBuddies(0, true), 0);
    // The buddy manager is a single shared instance, so its list would otherwise be carried into
    // the tests that run after this one.
    BuddyManager::resetForTests();
}

// A level is open once both the balance and the number of games reach its conditions. The progress
// is the share of the games played: 25 of 100 gives 25, while 150 of 100 is held at 100. A level
// that asks for no games counts as 100, so nothing is divided by zero.
TEST(CarouselWidgetItemTest, TextsLockAndProgressFollowTheUserAndTheLevelInfo) {
    testsupport::ScreenTestBed bed;
    ASSERT_TRUE(bed.ready());
    struct Case {
        int64_t minBalance;
        int32_t minGames;
        int64_t balance;
        int32_t gameCount;
        const char* chips;
        const char* games;
        bool locked;
        float progress;
    };
    const Case cases[] = {
        {2500, 1, 0, 0, "2.5K *", "1", true, 0},
        {2500, 0, 3000, 0, "2.5K *", "0", false, 100},
        {0, 100, 0, 150, "0 *", "100", false, 100},
        {0, 100, 0, 25, "0 *", "100", true, 25},
    };
    for (const auto& c : cases) {
        nubo::core::common::LevelInfo info;
        info.number = 3;
        info.conditions->minBalance = c.minBalance;
        info.conditions->minGamesPlayed = c.minGames;
        // The level info is matched to the card through its number, 3, which equals the id of the
        // level set below. Infos and user are both in place before setLevel, whose results are
        // checked without a frame in between.
        global::Zindo::setLevelInfos({info});
        auto user = std::make_shared<User>();
        user->balance = c.balance;
        user->gameCount = c.gameCount;
        global::Zindo::setUser(user);
        auto card = CarouselWidgetItem::create();
        nubo::zindo::common::Level level;
        level.id = 3;
        card->setLevel(&level);
        EXPECT_EQ(card->getChipsLabel().getTextUtf8(), c.chips);
        EXPECT_EQ(card->getGamesLabel().getTextUtf8(), c.games);
        EXPECT_EQ(card->getLockImage().isVisible(), c.locked) << c.chips << " " << c.games;
        EXPECT_FLOAT_EQ(card->getLevelProgress(), c.progress);
    }
}

TEST(CarouselWidgetItemTest, AnUnknownLevelShowsTheFirstPictureAndANullLevelChangesNothing) {
    testsupport::ScreenTestBed bed;
    ASSERT_TRUE(bed.ready());
    auto card = CarouselWidgetItem::create();
    EXPECT_EQ(card->getTitleLabel().getTextUtf8(), "") << "no level yet";
    nubo::zindo::common::Level level;
    level.id = 9;
    card->setLevel(&level);
    // Setting the same level a second time must not log the warning again; the count of 1 below
    // covers both calls.
    card->setLevel(&level);
    EXPECT_EQ(card->getBackgroundIndex(), 0);
    EXPECT_EQ(bed.game().log().count("Unknown level: "), 1) << "once per new level";
    EXPECT_EQ(card->getTitleLabel().getTextUtf8(), "Level 9");
    // The same object is passed again with another id. The card has to notice the changed id, so
    // comparing the address alone would leave the old picture in place.
    level.id = 5;
    card->setLevel(&level);
    EXPECT_EQ(card->getBackgroundIndex(), 5);
    // A null level is logged and otherwise ignored: the card still holds level 5 afterwards.
    card->setLevel(nullptr);
    EXPECT_EQ(bed.game().log().count("Null level!"), 1);
    EXPECT_EQ(card->getLevel()->id, 5);
}

// Some parts of the card keep unscaled distances from its frame, so on a card of a tenth of the
// size they could reach past the edges. The pixels just outside must stay black.
TEST(CarouselWidgetItemTest, ATinyCardDrawsNothingOutsideItsFrame) {
    testsupport::ScreenTestBed bed;
    ASSERT_TRUE(bed.ready());
    auto card = CarouselWidgetItem::create();
    nubo::zindo::common::Level level;
    level.id = 2;
    card->setLevel(&level);
    const float pw = CarouselWidgetItem::getPreferredWidth();
    const float ph = CarouselWidgetItem::getPreferredHeight();
    card->setBounds(100, 100, pw * 0.1f, ph * 0.1f);
    card->layout();
    bed.stage().addActor(card);
    bed.frame();
    // The first point lies 5 left of and below the corner at 100, 100; the second lies 10 to the
    // right of the right edge and 5 above the bottom one.
    for (const auto& point : {std::array<int32_t, 2>{95, 95}, std::array<int32_t, 2>{110 + static_cast<int32_t>(pw * 0.1f), 105}}) {
        const auto pixel = bed.pixel(point[0], point[1]);
        EXPECT_EQ(pixel[0] + pixel[1] + pixel[2], 0) << point[0] << ", " << point[1];
    }
    // At full size the middle of the card must show something, which proves that the black pixels
    // above do not come from a card that draws nothing at all.
    card->setBounds(40, 300, pw, ph);
    card->layout();
    bed.frame();
    const auto picture = bed.pixel(40 + static_cast<int32_t>(pw / 2), 300 + static_cast<int32_t>(ph / 2));
    EXPECT_GT(picture[0] + picture[1] + picture[2], 60);
    bed.screenshot("carousel-card");
}

// The cards follow the player's balance, games and the levels the server sends, as they arrive.
TEST(CarouselWidgetGroupTest, TheCardsFollowTheBalanceTheGamesAndNewLevels) {
    testsupport::ScreenTestBed bed;
    ASSERT_TRUE(bed.ready());
    StripOnStage stage(bed, 5);
    auto user = std::make_shared<User>();
    global::Zindo::setUser(user);
    auto& strip = *stage.strip;
    // The cards were made before this user was set, so they are brought up to date by hand before
    // the starting lock is checked.
    for (const auto& card : strip.getItems()) card->updateLevelState();
    const auto& items = strip.getItems();
    ASSERT_TRUE(items[2]->getLockImage().isVisible());
    auto* dispatcher = global::Zindo::getEventDispatcher();
    // The user is changed in place, which tells nobody; the event published afterwards is what
    // makes the cards read the new values.
    user->balance = 5000;
    user->gameCount = 20;
    dispatcher->publish(events::BalanceChangeEvent());
    bed.frame();
    EXPECT_FALSE(items[2]->getLockImage().isVisible()) << "2000 chips and 20 games reached";
    EXPECT_TRUE(items[3]->getLockImage().isVisible());
    // Level 4 asks for 40 games, so 20 of them are 50 percent. The 40 games set next bring it to
    // 100 and open it with the balance unchanged.
    EXPECT_FLOAT_EQ(items[4]->getLevelProgress(), 50);

    user->gameCount = 40;
    dispatcher->publish(events::UserDataChangeEvent());
    bed.frame();
    EXPECT_FALSE(items[4]->getLockImage().isVisible());
    EXPECT_FLOAT_EQ(items[4]->getLevelProgress(), 100);

    // The new levels must be in place before the event goes out, since the strip rebuilds its
    // cards from them when it hears of it.
    testsupport::installCarouselLevels(3);
    dispatcher->publish(events::LevelInfosReceivedEvent());
    bed.frame();
    EXPECT_EQ(strip.getItems().size(), 3U) << "one card per level sent";
}

// Away from the middle a card shrinks with its distance over 2.2 visible heights, and every card
// stays centred across the strip.
TEST(CarouselWidgetGroupTest, SideCardsShrinkOverTwoAndAFifthVisibleHeightsAndStayCentred) {
    testsupport::ScreenTestBed bed;
    ASSERT_TRUE(bed.ready());
    StripOnStage stage(bed, 5);
    auto& strip = *stage.strip;
    const float h = strip.getFullItemHeight();
    strip.setCenterPosition(2 * h);
    const auto& items = strip.getItems();
    for (size_t i = 0; i < items.size(); ++i) {
        // The distance is counted in full slots from card 2, not from where the shrunken cards are
        // drawn.
        const float distance = static_cast<float>(i) * h - 2 * h;
        // The limit is 2.2 * 800 = 1760, so a card 880 away would be drawn at 1 - 0.9 * 0.5 =
        // 0.55. The upper bound on the ratio is left out here, so the formula holds only while the
        // outermost card, 2 h away, is nearer than 1760.
        const float scale = 1.0f - 0.9f * std::max(0.001f, std::fabs(distance) / (2.2f * 800));
        EXPECT_NEAR(items[i]->getWidth(), scale * strip.getFullItemWidth(), 0.01f) << "card " << i;
        EXPECT_NEAR(items[i]->getX() + items[i]->getWidth() / 2, strip.getWidth() / 2, 0.01f) << "card " << i;
    }
}

// At half size the card keeps its chips plate and buddy bar at their unscaled distances from the
// frame, puts the lock by the scaled picture, cuts the progress picture at the progress and shows
// the buddy count only while it is asked for.
TEST(CarouselWidgetItemTest, AHalfSizeCardPlacesItsPartsAndCutsItsProgressBar) {
    testsupport::ScreenTestBed bed;
    ASSERT_TRUE(bed.ready());
    nubo::core::common::LevelInfo info;
    info.number = 3;
    info.conditions->minGamesPlayed = 100;
    global::Zindo::setLevelInfos({info});
    auto user = std::make_shared<User>();
    user->gameCount = 25;
    global::Zindo::setUser(user);
    auto card = CarouselWidgetItem::create();
    nubo::zindo::common::Level level;
    level.id = 3;
    card->setLevel(&level);
    const float pw = CarouselWidgetItem::getPreferredWidth();
    const float ph = CarouselWidgetItem::getPreferredHeight();
    card->setBounds(0, 0, pw / 2, ph / 2);
    card->setShowNumberOfAvailableBuddies(true);
    card->setNumberOfAvailableBuddies(4);
    card->layout();
    const float s = 0.5f;

    // These two distances stay 16 and 21 at any card size, unlike the lock's below, which are
    // multiplied by the scale.
    EXPECT_FLOAT_EQ(card->getChipsLabel().getX(), 16);
    EXPECT_FLOAT_EQ(card->getChipsLabel().getY(), 21);
    const auto& lock = card->getLockImage();
    EXPECT_FLOAT_EQ(lock.getX(), 18 * s);
    EXPECT_FLOAT_EQ(lock.getY() + lock.getHeight(), (ph - 13) * s);

    const auto& full = global::Assets::texLevelsProgressBar;
    const auto& bar = card->getProgressBarImage();
    const float background = static_cast<float>(global::Assets::texLevelsProgressBarBackground->getRegionWidth()) * s;
    // 25 of 100 games fill a quarter of the scaled background's width.
    EXPECT_FLOAT_EQ(bar.getWidth(), background * 0.25f);
    const auto* drawable = dynamic_cast<const doz::scenes::scene2d::utils::TextureRegionDrawable*>(bar.getDrawable().get());
    ASSERT_NE(drawable, nullptr);
    // The picture itself is cut to a quarter too, so that it is not squeezed into the narrower
    // bar. The width is rounded down to whole pixels: a picture 201 wide would be cut to 50.
    EXPECT_EQ(drawable->getRegion()->getRegionWidth(), static_cast<int32_t>(static_cast<float>(full->getRegionWidth()) * 0.25f));

    const auto& count = card->getAvailablePlayersLabel();
    EXPECT_TRUE(count.isVisible());
    EXPECT_EQ(count.getTextUtf8(), "4");
    const float barWidth = static_cast<float>(global::Assets::texAvailablePlayersBar->getRegionWidth()) * s;
    // The label stands 6 * 0.5 = 3 inside the bar, and the bar's gap of 15 to the right edge is
    // not scaled. Upwards it is the same: 4 * 0.5 = 2 above a bar that stands at 19.
    EXPECT_FLOAT_EQ(count.getX() - 6 * s, pw / 2 - barWidth - 15) << "the bar 15 from the right edge";
    EXPECT_FLOAT_EQ(count.getY() - 4 * s, 19);
    // Switching the count off hides the label at once, without another layout or frame.
    card->setShowNumberOfAvailableBuddies(false);
    EXPECT_FALSE(count.isVisible());
}

}  // namespace
}  // namespace brisora
