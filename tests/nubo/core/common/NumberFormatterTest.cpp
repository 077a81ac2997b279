#include "nubo/core/common/NumberFormatter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace nubo::core::common {
namespace {

TEST(NumberFormatterTest, GroupsDigitsInThreesFromTheRight) {
    const std::string nbsp = "\u00A0";
    struct Case {
        int64_t amount;
        std::string separator;
        std::string text;
    };
    const Case cases[] = {
        {0, ",", "0"},
        {7, ",", "7"},
        {999, ",", "999"},
        {1000, ",", "1,000"},
        {123456, ",", "123,456"},
        {1234567, ".", "1.234.567"},
        {-1234, ",", "-1,234"},
        {-999, ",", "-999"},
        {100000, nbsp, "100" + nbsp + "000"},
        {std::numeric_limits<int64_t>::max(), ",", "9,223,372,036,854,775,807"},
        {std::numeric_limits<int64_t>::min(), ".", "-9.223.372.036.854.775.808"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberFormatter::format(c.amount, c.separator), c.text) << c.amount;
}

}  // namespace
}  // namespace nubo::core::common
