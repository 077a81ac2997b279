// Table.h is the only engine header here: a table's cells are set up through it alone.
#include "doz/scenes/scene2d/ui/Table.h"

#include <gtest/gtest.h>

#include <memory>

#include "doz/scenes/scene2d/SceneTestSupport.h"

namespace doz::scenes::scene2d::ui {
namespace {

TEST(TableIncludeTest, CellsAreSetUpWithTheTableHeaderAlone) {
    scene2d::testing::resetSceneState();
    auto table = std::make_shared<Table>();
    auto actor = std::make_shared<Actor>();
    table->add(actor).width(40).height(10).padLeft(5);
    table->pack();
    EXPECT_EQ(table->getPrefWidth(), 45);
    EXPECT_EQ(actor->getWidth(), 40);
    scene2d::testing::resetSceneState();
}

}  // namespace
}  // namespace doz::scenes::scene2d::ui
