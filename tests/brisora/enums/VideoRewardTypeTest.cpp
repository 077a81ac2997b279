/*
 * Checks the video reward ids in both directions, the amount reported for each kind of reward, and
 * the numbering of the error codes. Reward ids are explicit 64-bit numbers with a gap, whereas
 * error code ids follow from the declaration order.
 */
#include "brisora/enums/VideoRewardType.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "brisora/enums/ErrorCode.h"
#include "doz/utils/Exceptions.h"

namespace brisora::enums {
namespace {

TEST(VideoRewardTypeTest, IdsRunFrom33000To33008Without33002) {
    const std::vector<std::pair<VideoRewardType, int64_t>> table{
        {VideoRewardType::Default, 33000},
        {VideoRewardType::DoubleDailyBonus, 33001},
        {VideoRewardType::SaveHalfOfLostChips, 33003},
        {VideoRewardType::TripleDailyBonus, 33004},
        {VideoRewardType::TripleFirstDailyWin, 33005},
        {VideoRewardType::DoubleOtherDailyWin, 33006},
        {VideoRewardType::SaveAllLostChips, 33007},
        {VideoRewardType::MarketFreeChips, 33008},
    };
    ASSERT_EQ(doz::utils::enumValues<VideoRewardType>().size(), table.size());
    for (const auto& [type, id] : table) {
        EXPECT_EQ(videoRewardTypeId(type), id);
        // The round trip shows that no two kinds share an id.
        EXPECT_EQ(videoRewardTypeFromId(id), type);
    }
}

TEST(VideoRewardTypeTest, AnUnknownIdFailsWithTheIdOrGivesTheFallback) {
    // 33000 + 2^32 would name Default if the id were cut to 32 bits.
    for (const int64_t id : {int64_t{33002}, int64_t{0}, int64_t{33000} + (int64_t{1} << 32), int64_t{-33000}}) {
        SCOPED_TRACE(id);
        try {
            videoRewardTypeFromId(id);
            ADD_FAILURE() << "no failure";
        } catch (const doz::utils::IllegalArgumentException& failure) {
            // The message must carry the full 64-bit id, so the third case has to read 4295000296
            // and not 33000.
            EXPECT_EQ(std::string(failure.what()), std::to_string(id));
        }
        EXPECT_EQ(videoRewardTypeFromId(id, VideoRewardType::SaveAllLostChips), VideoRewardType::SaveAllLostChips);
    }
    // A known id wins over the fallback.
    EXPECT_EQ(videoRewardTypeFromId(33008, VideoRewardType::Default), VideoRewardType::MarketFreeChips);
}

TEST(ErrorCodeTest, IdsAreTheDeclarationPositions) {
    const std::vector<ErrorCode> codes = doz::utils::enumValues<ErrorCode>();
    ASSERT_EQ(codes.size(), 36u);
    // Counting starts at 0, so inserting a code anywhere but at the end shifts the ids after it.
    for (size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(doz::utils::enumId(codes[i]), static_cast<int32_t>(i));
    EXPECT_EQ(doz::utils::enumId(ErrorCode::DeleteAccountRequestFailed), 7);
    EXPECT_EQ(doz::utils::enumId(ErrorCode::AddBuddyFailedToSendRequest), 15);
    EXPECT_EQ(doz::utils::enumName(ErrorCode::RegisterAccountRequestCancelled), "RegisterAccountRequestCancelled");
}

TEST(VideoRewardTypeTest, EachKindReportsItsAmount) {
    // A progressive daily bonus of 40, a current video amount of 7, a random fraction of 0.5.
    const std::vector<std::pair<VideoRewardType, int64_t>> table{
        {VideoRewardType::Default, 1073745919},  // 0.5 x 2147483647 + 4096, cut toward zero
        {VideoRewardType::DoubleDailyBonus, 40},
        {VideoRewardType::SaveHalfOfLostChips, 3},
        {VideoRewardType::TripleDailyBonus, 80},
        {VideoRewardType::TripleFirstDailyWin, 14},
        {VideoRewardType::DoubleOtherDailyWin, 7},
        {VideoRewardType::SaveAllLostChips, 7},
        {VideoRewardType::MarketFreeChips, 7},
    };
    for (const auto& [type, amount] : table) {
        // The daily bonus kinds use the 40 and the others, apart from Default, use the 7. Doubling
        // the bonus reports 40 and tripling it 2 x 40 = 80; tripling the first win reports 2 x 7 =
        // 14, and half of 7 is cut from 3.5 to 3.
        EXPECT_EQ(reportedVideoRewardAmount(type, 40, 7, 0.5), amount) << doz::utils::enumName(type);
    }
    EXPECT_EQ(reportedVideoRewardAmount(VideoRewardType::Default, 0, 0, 0.0), 4096);
    // Just below 1 the sum is about 2147487742.8 and is cut to 2147487742, one under the bound.
    // That is more than a 32-bit signed integer holds, so the amount has to stay 64 bits wide.
    EXPECT_LT(reportedVideoRewardAmount(VideoRewardType::Default, 0, 0, 0.9999999999), int64_t{2147483647} + 4096);
    // Half of -7 is -3.5, which rounding down would turn into -4.
    EXPECT_EQ(reportedVideoRewardAmount(VideoRewardType::SaveHalfOfLostChips, 0, -7, 0.0), -3) << "toward zero";
}

}  // namespace
}  // namespace brisora::enums
