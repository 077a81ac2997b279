/*
 * Checks the text comparison that ignores letter case against a table of pairs. Each pair is tried
 * in both orders, so the sign has to flip with the arguments, and equality has to agree with an
 * order of zero.
 */
#include "nubo/core/common/Texts.h"

#include <gtest/gtest.h>

#include <string>

namespace nubo::core::common {
namespace {

// Reduces a result to -1, 0 or 1, because the table fixes only the sign of a comparison, not its
// size.
int sign(int32_t value) { return (value > 0) - (value < 0); }

TEST(TextsTest, TextsCompareIgnoringLetterCaseUnitByUnit) {
    struct Case {
        std::string a, b;
        int order;
    };
    const Case cases[] = {
        {"Hello", "hello", 0},  {"abc", "ABD", -1},        {"b", "A", 1},
        {"ab", "AB", 0},        {"ab", "abc", -1},         {"", "", 0},
        {"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89", 0},     {"Let's", "LOL", -1},
        {"Z", "a", 1},          {"\xCE\xA3", "\xCF\x83", 0},  // capital and small sigma
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sign(compareIgnoreCase(c.a, c.b)), c.order) << c.a << " / " << c.b;
        EXPECT_EQ(sign(compareIgnoreCase(c.b, c.a)), -c.order) << c.b << " / " << c.a;
        EXPECT_EQ(equalsIgnoreCase(c.a, c.b), c.order == 0) << c.a << " / " << c.b;
    }
}

}  // namespace
}  // namespace nubo::core::common
