/*
 * Pins the names, order and ordinals of the system cursors through the enum helpers, so that
 * adding, renaming or moving one shows up here.
 */
#include "doz/graphics/Cursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doz/utils/Enums.h"

namespace doz::graphics {
namespace {

TEST(Cursor, SystemCursorsInTheirDeclaredOrder) {
    std::vector<std::string> names;
    for (Cursor::SystemCursor cursor : utils::enumValues<Cursor::SystemCursor>()) {
        names.emplace_back(utils::enumName(cursor));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Arrow", "Ibeam", "Crosshair", "Hand", "HorizontalResize",
                                               "VerticalResize", "NWSEResize", "NESWResize", "AllResize",
                                               "NotAllowed", "None"}));
    // Ordinals count from 0, so the last of the eleven names has ordinal 10.
    EXPECT_EQ(utils::ordinal(Cursor::SystemCursor::None), 10);
    EXPECT_EQ(utils::enumValueOf<Cursor::SystemCursor>("Hand"), SystemCursor::Hand);
}

}  // namespace
}  // namespace doz::graphics
