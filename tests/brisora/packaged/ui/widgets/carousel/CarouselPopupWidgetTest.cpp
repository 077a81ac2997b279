// The level popup base on the packaged assets, through a plain popup of the tests: where its
// variant selector and its unlock texts stand at a reduced size, and how it follows the player's
// balance, games and language while it is open.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "brisora/User.h"
#include "brisora/enums/Language.h"
#include "brisora/events/PlainEvents.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/packaged/ui/widgets/carousel/CarouselTestSupport.h"
#include "brisora/ui/widgets/lobby/VariationSelectorWidget.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Label.h"

namespace brisora {
namespace {

using testsupport::RecordingLevelPopup;
using ui::widgets::carousel::CarouselPopupWidget;

class CarouselPopupWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bed.ready());
        testsupport::installCarouselLevels(5);
        user = std::make_shared<User>();
        global::Zindo::setUser(user);
    }
    // The popup of level `id` at `scale` times its design size, on the stage.
    std::shared_ptr<RecordingLevelPopup> popupAt(int32_t id, float scale) {
        auto popup = std::make_shared<RecordingLevelPopup>();
        popup->build();
        popup->setLevel(&global::Zindo::getGameData()->levels->at(static_cast<size_t>(id)));
        popup->setBounds(20, 20, CarouselPopupWidget::DESIGN_WIDTH * scale, CarouselPopupWidget::DESIGN_HEIGHT * scale);
        bed.stage().addActor(popup);
        popup->layout();
        return popup;
    }
    void publish(const auto& event) {
        global::Zindo::getEventDispatcher()->publish(event);
        bed.frame();
    }

    testsupport::ScreenTestBed bed;
    std::shared_ptr<User> user;
};

// The selector stands 50 scaled units under the top; the unlock title 30; the one hint shown
// (games here) is centred.
TEST_F(CarouselPopupWidgetTest, AtFourFifthsTheSelectorAndTheUnlockTextsKeepTheirScaledMargins) {
    const float s = 0.8f;
    user->balance = 10000;
    user->gameCount = 100;
    auto open = popupAt(3, s);
    ASSERT_FALSE(open->isLevelLocked());
    const auto& selector = open->getVariationSelector();
    ASSERT_TRUE(selector.isVisible());
    EXPECT_NEAR(selector.getY() + selector.getHeight(), open->getHeight() - 50 * s, 0.01f);

    user->gameCount = 5;
    auto locked = popupAt(3, s);
    ASSERT_TRUE(locked->isLevelLocked());
    ASSERT_EQ(locked->getChipsNeededToUnlock(), 0);
    const auto& title = locked->getUnlockTitleLabel();
    EXPECT_NEAR(title.getY() + title.getHeight(), locked->getHeight() - 30 * s, 0.01f);
    const auto& games = locked->getBuyTicketLabel();
    ASSERT_TRUE(games.isVisible());
    EXPECT_FALSE(locked->getBuyChipsLabel().isVisible());
    EXPECT_NEAR(games.getX() + games.getWidth() / 2, locked->getWidth() / 2, 0.01f) << "alone, centred";

    // The hints' row is as tall as the taller of the two, the hidden one too.
    auto& chips = locked->getBuyChipsLabel();
    chips.setText("You need\nmore\nchips");
    locked->layout();
    ASSERT_GT(chips.getPrefHeight(), locked->getBuyTicketLabel().getPrefHeight());
    EXPECT_FLOAT_EQ(games.getHeight(), chips.getPrefHeight());
}

// An open popup unlocks when the balance or the games reach the level, and speaks a new language.
TEST_F(CarouselPopupWidgetTest, AnOpenPopupFollowsTheBalanceTheGamesAndTheLanguage) {
    user->balance = 100;
    user->gameCount = 100;
    auto popup = popupAt(3, 1);
    ASSERT_TRUE(popup->isLevelLocked());
    user->balance = 3000;
    publish(events::BalanceChangeEvent());
    EXPECT_FALSE(popup->isLevelLocked()) << "the chips arrived";
    EXPECT_TRUE(popup->getVariationSelector().isVisible());

    user->gameCount = 5;
    publish(events::UserDataChangeEvent());
    EXPECT_TRUE(popup->isLevelLocked()) << "the games count again";
    EXPECT_EQ(popup->getGamesNeededToUnlock(), 25);
    user->gameCount = 30;
    publish(events::UserDataChangeEvent());
    EXPECT_FALSE(popup->isLevelLocked());

    user->gameCount = 5;
    publish(events::UserDataChangeEvent());
    global::Zindo::changeLanguage(enums::Language::German);
    bed.frame();
    EXPECT_EQ(popup->getUnlockTitleLabel().getTextUtf8(), global::Zindo::getText("READY_FOR_HIGHER_STAKES_AND_WINS"));
    EXPECT_EQ(popup->getBuyTicketLabel().getTextUtf8(), global::Zindo::getFormattedText("YOU_NEED_X_MORE_GAMES", 25));
    global::Zindo::changeLanguage(enums::Language::English);
}

}  // namespace
}  // namespace brisora
