/*
 * Checks how the game enums convert between values, ids and names through the shared enum
 * utilities, including what happens for ids that belong to no value.
 */
#include <gtest/gtest.h>

#include "brisora/enums/CombinationType.h"
#include "brisora/enums/PlayerType.h"
#include "doz/utils/Exceptions.h"
#include "support/Failures.h"

namespace brisora::enums {
namespace {

using doz::support::messageOf;
using doz::utils::enumFromId;
using doz::utils::enumOfId;
using doz::utils::IllegalArgumentException;

TEST(GameEnumsTest, CombinationIdsAreTheOrdinalsPlusOne) {
    const auto all = doz::utils::enumValues<CombinationType>();
    ASSERT_EQ(all.size(), 21u);
    // Ids start at 1 while ordinals start at 0: Zindo has ordinal 18 and id 19. With 21 values the
    // valid ids are 1 to 21, so 0 and 22 below are the nearest ones outside.
    for (CombinationType type : all) EXPECT_EQ(doz::utils::enumId(type), doz::utils::ordinal(type) + 1);
    EXPECT_EQ(enumOfId<CombinationType>(19), CombinationType::Zindo);
    EXPECT_EQ(enumOfId<CombinationType>(20), CombinationType::MaxiZindo);
    EXPECT_EQ(messageOf<IllegalArgumentException>([] { enumOfId<CombinationType>(0); }), "0");
    EXPECT_EQ(messageOf<IllegalArgumentException>([] { enumOfId<CombinationType>(22); }), "22");
    EXPECT_EQ(doz::utils::enumName(CombinationType::FullStraight), "FullStraight");
    EXPECT_TRUE(isUpperSection(CombinationType::Sixes));
    EXPECT_FALSE(isUpperSection(CombinationType::OnePair));
}

TEST(GameEnumsTest, PlayerTypesAndTheirFallback) {
    EXPECT_EQ(enumFromId<PlayerType>(7).value_or(PlayerType::LocalBotHard), PlayerType::LocalBotHard);
    EXPECT_EQ(enumOfId<PlayerType>(4), PlayerType::OnlinePlayer);
    // Unlike enumOfId, which throws for an unknown id, enumFromId answers with an empty optional
    // and leaves the fallback to the caller.
    EXPECT_FALSE(enumFromId<PlayerType>(-1).has_value()) << "the fallback may be none";
    EXPECT_TRUE(isLocalBot(PlayerType::LocalBotEasy));
    EXPECT_FALSE(isLocalBot(PlayerType::OnlinePlayer));
    auto values = doz::utils::enumValues<PlayerType>();
    // Overwriting the returned list must not reach the one the next call returns.
    values[0] = PlayerType::OnlinePlayer;
    EXPECT_EQ(doz::utils::enumValues<PlayerType>()[0], PlayerType::LocalHuman) << "a fresh list each time";
}

}  // namespace
}  // namespace brisora::enums
