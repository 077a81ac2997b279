/*
 * Checks how dotted version text becomes four numbers, which texts are refused and with which
 * failure, and how versions compare, hash and print. The two kinds of failure are kept apart, as a
 * wrong shape or a negative part carries a fixed message while unreadable digits raise a
 * number-format error.
 */
#include "nubo/core/common/Version.h"

#include <gtest/gtest.h>

#include <string>

#include "doz/utils/Exceptions.h"
#include "support/Failures.h"

namespace nubo::core::common {
namespace {

using doz::support::messageOf;
using doz::utils::IllegalArgumentException;
using doz::utils::NumberFormatException;

TEST(VersionTest, ReadsOneToFourDottedParts) {
    // Parts that are absent become 0. "-0.1" is accepted because -0 reads as 0, which is not
    // negative.
    const std::pair<const char*, const char*> cases[] = {
        {"1", "1.0.0.0"}, {"1.2.3.4", "1.2.3.4"}, {"1.2.", "1.2.0.0"}, {"0.0.0.0", "0.0.0.0"}, {"-0.1", "0.1.0.0"},
    };
    for (const auto& [text, read] : cases) EXPECT_EQ(Version::createFromString(text).toString(), read) << text;
}

TEST(VersionTest, RefusesWhatIsNotAVersion) {
    struct Case {
        std::optional<std::string> text;
        const char* message;  // null: a number-format failure
    };
    // Parts are judged from left to right: "1.-2.x" stops at the negative number, "1.x.-2" at the
    // x. Empty parts at the end do not count, so "..." has none at all, while the empty middle of
    // "1..2" stays and is no number. 99999999999 is beyond the 32-bit range.
    const Case cases[] = {
        {std::nullopt, "Null string"},
        {"1.2.3.4.5", "There must be between 1 and 4 subparts"},
        {"...", "There must be between 1 and 4 subparts"},
        {"1.-2.3", "Negative numbers not allowed"},
        {"1.-2.x", "Negative numbers not allowed"},
        {"1..2", nullptr},
        {"", nullptr},
        {"1.x.-2", nullptr},
        {"+1", nullptr},
        {" 1", nullptr},
        {"1 ", nullptr},
        {"99999999999", nullptr},
    };
    for (const Case& c : cases) {
        if (c.message != nullptr) {
            EXPECT_EQ(messageOf<IllegalArgumentException>([&] { Version::createFromString(c.text); }), c.message)
                << c.text.value_or("null");
        } else {
            EXPECT_THROW(Version::createFromString(c.text), NumberFormatException) << *c.text;
        }
    }
}

TEST(VersionTest, OrderEqualityHashAndText) {
    // Parts compare as numbers, so 10 is above 9 although "1.10" sorts before "1.9" as text.
    EXPECT_EQ(Version::createFromString("1.10").compareTo(Version::createFromString("1.9")), 1);
    EXPECT_EQ(Version::createFromString("2").compareTo(Version::createFromString("1.99.99.99")), 1);
    EXPECT_EQ(Version(1, 2, 3, 4).compareTo(Version(1, 2, 3, 5)), -1);
    EXPECT_EQ(Version(1, 2, 3, 4).compareTo(Version(1, 2, 3, 4)), 0);
    EXPECT_EQ(Version(1, 2, 3, 4), Version(1, 2, 3, 4));
    EXPECT_EQ(Version(1, 2, 3, 4).hashCode(), Version(1, 2, 3, 4).hashCode());
    EXPECT_EQ(Version(0, 0, 0, 0).hashCode(), 15699857);
    EXPECT_EQ(Version(3, 1, 4, 0).toString(), "3.1.4.0");
    // With false the fourth part, here 0, is left out.
    EXPECT_EQ(Version(3, 1, 4, 0).toString(false), "3.1.4");
}

}  // namespace
}  // namespace nubo::core::common
