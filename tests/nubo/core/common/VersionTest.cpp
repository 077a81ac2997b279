#include "nubo/core/common/Version.h"

#include <gtest/gtest.h>

#include <string>

#include "doz/utils/Exceptions.h"
#include "nubo/core/common/NuboInfo.h"

namespace nubo::core::common {
namespace {

// The version's four-part text, or the failure's kind and message.
std::string parsed(std::optional<std::string_view> text) {
    try {
        return Version::createFromString(text).toString();
    } catch (const doz::utils::NumberFormatException& e) {
        return std::string("number format: ") + e.what();
    } catch (const doz::utils::IllegalArgumentException& e) {
        return std::string("invalid: ") + e.what();
    }
}

TEST(VersionTest, ReadsOneToFourDottedParts) {
    struct Case {
        std::optional<std::string_view> text;
        std::string result;
    };
    const Case cases[] = {
        {"1", "1.0.0.0"},
        {"1.2.3.4", "1.2.3.4"},
        {"1.2.", "1.2.0.0"},
        {"1.2...", "1.2.0.0"},
        {"2147483647.0", "2147483647.0.0.0"},
        {"1.2.3.4.5", "invalid: There must be between 1 and 4 subparts"},
        {"...", "invalid: There must be between 1 and 4 subparts"},
        {std::nullopt, "invalid: Null string"},
        {"", "number format: For input string: \"\""},
        {"1..2", "number format: For input string: \"\""},
        {"1.-2", "invalid: Negative numbers not allowed"},
        {"1.-2.x", "invalid: Negative numbers not allowed"},
        {"1.x.-2", "number format: For input string: \"x\""},
        {"+1", "number format: For input string: \"+1\""},
        {" 1", "number format: For input string: \" 1\""},
        {"1 ", "number format: For input string: \"1 \""},
        {"-", "number format: For input string: \"-\""},
        {"2147483648", "number format: For input string: \"2147483648\""},
    };
    for (const Case& c : cases) EXPECT_EQ(parsed(c.text), c.result) << c.text.value_or("<none>");
}

TEST(VersionTest, OrdersPartsAsNumbersAndHashesAsDocumented) {
    const auto v = [](std::string_view text) { return Version::createFromString(text); };
    EXPECT_EQ(v("1.10.0.0").compareTo(v("1.9.0.0")), 1);
    EXPECT_EQ(v("2.0.0.0").compareTo(v("1.99.99.99")), 1);
    EXPECT_EQ(v("1.2.3.4").compareTo(v("1.2.3.5")), -1);
    EXPECT_EQ(v("1.2").compareTo(v("1.2.0.0")), 0);
    EXPECT_EQ(Version(-1, 0, 0, 0).compareTo(Version(0, 0, 0, 0)), -1) << "parts compare as signed numbers";
    EXPECT_TRUE(v("3.1.4") == Version(3, 1, 4, 0));
    EXPECT_EQ(Version(3, 1, 4, 0).toString(), "3.1.4.0");
    EXPECT_EQ(Version(3, 1, 4, 0).toString(false), "3.1.4");
    EXPECT_EQ(Version(0, 0, 0, 0).hashCode(), 15699857);
    EXPECT_EQ(Version(1, 2, 3, 4).hashCode(), ((1 * 31 + 2) * 31 + 3) * 31 + 4 + 15699857);
    EXPECT_EQ(v("7.8.9.10").hashCode(), Version(7, 8, 9, 10).hashCode());
    EXPECT_EQ(Version(2147483647, 2147483647, 2147483647, 2147483647).hashCode(), 15669073) << "wraps at 32 bits";
}

TEST(VersionTest, LibraryInformationNamesThisGame) {
    EXPECT_EQ(NuboInfo::getNuboVersion(), "1.6.0");
    EXPECT_EQ(NuboInfo::getGameName(NuboInfo::GameTitle::ZINDO), "Brisora");
    EXPECT_EQ(NuboInfo::getGameCode(NuboInfo::GameTitle::ZINDO), "zindo");
    for (const std::string& id : {NuboInfo::getGameConfigId(NuboInfo::GameTitle::ZINDO), NuboInfo::getGamePluginId(NuboInfo::GameTitle::ZINDO)}) {
        EXPECT_EQ(id.size(), 32u);
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    }
    EXPECT_EQ(doz::utils::enumValueOf<NuboInfo::GameTitle>("ZINDO"), NuboInfo::GameTitle::ZINDO);
}

}  // namespace
}  // namespace nubo::core::common
