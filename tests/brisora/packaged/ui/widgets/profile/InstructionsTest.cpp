// The instructions on the packaged assets: six folding sections, pages that report the height
// their content needs and follow it on the next pass, the home page's mode rows, ranks and
// connection pictures, and pictures of an open page.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/widgets/profile/InstructionsButton.h"
#include "brisora/ui/widgets/profile/InstructionsContent.h"
#include "brisora/ui/widgets/profile/InstructionsHome.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/ScrollPane.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/SnapshotArray.h"

namespace brisora::ui::widgets::profile {
namespace {

using Type = InstructionsButton::ContentType;

class InstructionsTest : public ::testing::Test {
protected:
    InstructionsTest() {
        InputGuard::setClockForTests([this] { return static_cast<int64_t>(bed.game().now() * 1000.0); });
    }
    ~InstructionsTest() override { InputGuard::resetForTests(); }

    // The pane in a vertical scroll pane filling the screen, as the instructions view shows it.
    std::shared_ptr<InstructionsPane> showPane() {
        auto pane = std::make_shared<InstructionsPane>();
        auto scroll = doz::scenes::scene2d::ui::ScrollPane::create(pane);
        scroll->setScrollingDisabled(true, false);
        scroll->setBounds(0, 0, static_cast<float>(bed.width()), static_cast<float>(bed.height()));
        bed.stage().addActor(scroll);
        bed.frames(2);
        return pane;
    }

    testsupport::ScreenTestBed bed;
};

TEST_F(InstructionsTest, SixFoldedSectionsOpenOnATapAndFollowTheirPagesHeight) {
    ASSERT_TRUE(bed.ready());
    auto pane = showPane();
    EXPECT_FLOAT_EQ(pane->getPrefHeight(), 780) << "six closed sections of 130";
    auto& training = pane->getSection(Type::TRAINING);
    EXPECT_EQ(training.getHeader().getText().toString(), global::Zindo::getText("TRAINING_TITLE"));
    EXPECT_FLOAT_EQ(training.getY(), pane->getHeight() - 260);

    bed.frame(1);
    bed.tap(training.getHeader());
    EXPECT_TRUE(training.isExpanded());
    bed.tap(training.getHeader());
    EXPECT_TRUE(training.isExpanded()) << "a second tap within 200 ms is refused";
    bed.frames(20);
    auto& page = training.getContent();
    EXPECT_GT(page.getPrefHeight(), 300) << "the page measured its content";
    EXPECT_FLOAT_EQ(training.getHeight(), 130 + 20 + page.getPrefHeight() + 40);
    EXPECT_FLOAT_EQ(page.getHeight(), page.getPrefHeight()) << "the section gives the page its height";
    EXPECT_FLOAT_EQ(page.getX(), 20);
    EXPECT_FLOAT_EQ(page.getY() + page.getHeight(), training.getHeight() - 130 - 20);
    EXPECT_NEAR(training.getArrow().getRotation(), 90, 1e-3) << "turned over 0.2 s";
    EXPECT_FLOAT_EQ(pane->getPrefHeight(), 780 - 130 + training.getHeight());
    EXPECT_FLOAT_EQ(pane->getSection(Type::BET).getY() + 130, training.getY()) << "the next section follows";
    bed.screenshot("profile-instructions-training");

    pane->collapseAll();
    bed.frames(20);
    EXPECT_FALSE(training.isExpanded());
    EXPECT_EQ(training.getContent().getParent(), nullptr);
    EXPECT_NEAR(training.getArrow().getRotation(), 0, 1e-3);
    EXPECT_FLOAT_EQ(pane->getPrefHeight(), 780);
    pane->collapseAll();
    bed.frames(20);
    EXPECT_NEAR(training.getArrow().getRotation(), 0, 1e-3) << "folding folded sections turns nothing";
}

TEST_F(InstructionsTest, EveryPageLaidOutAgainAtItsHeightKeepsItsDistanceFromTheTop) {
    ASSERT_TRUE(bed.ready());
    auto pane = showPane();
    for (const Type type : {Type::HOME, Type::TRAINING, Type::BET, Type::ONLINE, Type::PLAY_AND_WAIT, Type::GAMEPLAY}) {
        auto& section = pane->getSection(type);
        section.expand();
        bed.frames(20);
        auto& page = section.getContent();
        const float height = page.getPrefHeight();
        ASSERT_GT(height, 0) << static_cast<int>(type);
        page.setSize(563, height);
        page.layout();
        EXPECT_FLOAT_EQ(page.getPrefHeight(), height) << "same size, same height: " << static_cast<int>(type);
        float lowest = height;
        const auto& children = page.getChildren();
        for (int32_t i = 0; i < children.size; ++i) lowest = std::min(lowest, children.get(i)->getY());
        EXPECT_NEAR(lowest, 0, 0.01) << "the lowest element ends at the bottom: " << static_cast<int>(type);
        section.collapse();
        bed.frames(5);
    }
    pane->getSection(Type::BET).expand();
    bed.frames(20);
    bed.screenshot("profile-instructions-bet");
}

TEST_F(InstructionsTest, TheHomePageShowsEveryRankAndTheConnectionPicturesBestFirst) {
    ASSERT_TRUE(bed.ready());
    auto home = std::make_shared<InstructionsHome>();
    const int32_t ranks = InstructionsHome::GetNumberOfRanks();
    EXPECT_EQ(ranks, static_cast<int32_t>(global::Assets::texTopBarPlayerRank.size()) - 1);
    ASSERT_EQ(home->getRankImages().size(), static_cast<size_t>(ranks));
    ASSERT_GE(ranks, 5);
    EXPECT_EQ(home->getRankLabels()[0]->getTextUtf8(), global::Zindo::getRankName(1));
    home->setSize(563, 4000);
    home->layout();
    const auto& images = home->getRankImages();
    EXPECT_FLOAT_EQ(images[4]->getX(), images[0]->getX() + images[0]->getWidth() / 2) << "the second row is shifted";
    EXPECT_LT(images[4]->getY(), home->getRankLabels()[3]->getY());
    const auto* best =
        dynamic_cast<doz::scenes::scene2d::utils::TextureRegionDrawable*>(home->getConnectionImages()[0]->getDrawable().get());
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->getRegion(), global::Assets::texConnQuality[4]);
    EXPECT_EQ(home->getConnectionLabels()[0]->getTextUtf8(), global::Zindo::getText("CONNECTIVITY_EXCELLENT"));
    EXPECT_EQ(home->getConnectionLabels()[3]->getTextUtf8(), global::Zindo::getText("CONNECTIVITY_POOR"));
}

// Each mode row is as tall as the taller of its button picture and its description: the next row
// starts 10 below the lower of the two, whichever it is.
TEST_F(InstructionsTest, EachModeRowOfTheHomePageEndsBelowTheTallerOfItsButtonAndItsText) {
    ASSERT_TRUE(bed.ready());
    auto home = std::make_shared<InstructionsHome>();
    const auto labelOf = [&](const char* key) -> doz::scenes::scene2d::ui::Label* {
        const auto& children = home->getChildren();
        for (int32_t i = 0; i < children.size; ++i) {
            auto* label = dynamic_cast<doz::scenes::scene2d::ui::Label*>(children.get(i).get());
            if (label != nullptr && label->getTextUtf8() == global::Zindo::getText(key)) return label;
        }
        return nullptr;
    };
    const std::pair<const char*, const char*> keys[] = {{"TRAINING", "INSTRUCTIONS_HOME_TRAINING_INTRO"},
                                                        {"NEARBY", "INSTRUCTIONS_HOME_NEARBY_INTRO"},
                                                        {"BET_MODE_TITLE", "INSTRUCTIONS_HOME_BET_INTRO"},
                                                        {"ONLINE", "INSTRUCTIONS_HOME_ONLINE_INTRO"},
                                                        {"PLAY_AND_WAIT", "PAW_NO_GAMES_MSG_1"}};
    int32_t buttonTaller = 0, textTaller = 0;
    for (const float width : {563.0f, 1400.0f}) {
        home->setSize(width, 4000);
        home->layout();
        float previousBottom = 0;
        for (size_t row = 0; row < std::size(keys); ++row) {
            auto* mode = labelOf(keys[row].first);
            auto* description = labelOf(keys[row].second);
            ASSERT_NE(mode, nullptr) << keys[row].first;
            ASSERT_NE(description, nullptr) << keys[row].second;
            if (row > 0) {
                EXPECT_FLOAT_EQ(mode->getTop(), previousBottom - 10) << keys[row].first << " at width " << width;
                EXPECT_FLOAT_EQ(description->getTop(), previousBottom - 10) << keys[row].second << " at width " << width;
            }
            (mode->getY() < description->getY() ? buttonTaller : textTaller) += 1;
            previousBottom = std::min(mode->getY(), description->getY());
        }
    }
    EXPECT_GT(buttonTaller, 0) << "some row whose button is the taller";
    EXPECT_GT(textTaller, 0) << "some row whose text is the taller";
}

}  // namespace
}  // namespace brisora::ui::widgets::profile
