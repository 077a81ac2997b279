/*
 * Checks how an Animation turns a state time into a frame: by play mode, with a looping override
 * for one call, with random frames, and at the edges of its input. Most tests use four frames of
 * 0.1 each and pick times inside a frame, away from its borders, so float rounding does not decide
 * the result. Frame values often equal their index, which lets getKeyFrame and getKeyFrameIndex be
 * compared with the same numbers.
 */
#include "doz/graphics/g2d/Animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doz/utils/Exceptions.h"
#include "support/ScriptedRandom.h"

namespace doz::graphics::g2d {
namespace {

using PlayMode = AnimationPlayMode;

TEST(AnimationTest, PlayModesChooseFramesByStateTime) {
    struct Case {
        PlayMode mode;
        std::vector<float> times;
        std::vector<int32_t> frames;
    };
    // The time divided by the frame duration and cut to a whole number is what each mode maps.
    // 0.45 gives 4: LOOP wraps it to 4 % 4 = 0, and LOOP_REVERSED mirrors that to 3. Ping-pong
    // repeats every 2 * 4 - 2 = 6 numbers, so 0.45 gives 6 - 4 = 2 and 0.75 gives 7 % 6 = 1.
    const std::vector<Case> cases = {
        {PlayMode::NORMAL, {0, 0.15f, 0.35f, 1.0f}, {0, 1, 3, 3}},
        {PlayMode::REVERSED, {0, 0.15f, 0.35f, 1.0f}, {3, 2, 0, 0}},
        {PlayMode::LOOP, {0.45f, 0.05f}, {0, 0}},
        {PlayMode::LOOP_REVERSED, {0.45f, 0.15f}, {3, 2}},
        {PlayMode::LOOP_PINGPONG, {0.05f, 0.15f, 0.25f, 0.35f, 0.45f, 0.55f, 0.65f, 0.75f}, {0, 1, 2, 3, 2, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        Animation<char> animation(0.1f, std::vector<char>{'a', 'b', 'c', 'd'});
        animation.setPlayMode(c.mode);
        for (size_t i = 0; i < c.times.size(); i++) {
            EXPECT_EQ(animation.getKeyFrameIndex(c.times[i]), c.frames[i])
                << utils::enumName(c.mode) << " at " << c.times[i];
        }
    }
    // Two frames are the shortest ping-pong, with a period of 2 * 2 - 2 = 2.
    Animation<int> two(0.1f, std::vector<int>{7, 8});
    two.setPlayMode(PlayMode::LOOP_PINGPONG);
    EXPECT_EQ(two.getKeyFrame(0.05f), 7);
    EXPECT_EQ(two.getKeyFrame(0.15f), 8);
    EXPECT_EQ(two.getKeyFrame(0.25f), 7);
}

TEST(AnimationTest, FinishedAndDurationsIgnoreThePlayMode) {
    Animation<int> animation(0.1f, std::vector<int>{0, 1, 2, 3});
    for (const PlayMode mode : utils::enumValues<PlayMode>()) {
        animation.setPlayMode(mode);
        EXPECT_FALSE(animation.isAnimationFinished(0.39f)) << utils::enumName(mode);
        EXPECT_TRUE(animation.isAnimationFinished(0.4f)) << utils::enumName(mode);
    }
    animation.setFrameDuration(0.2f);
    EXPECT_FLOAT_EQ(animation.getAnimationDuration(), 0.8f);
    utils::Array<int> frames;
    frames.add(5, 6, 7);
    Animation<int> copied(0.5f, frames, PlayMode::LOOP);
    frames.set(0, 9);  // the animation holds its own copy
    EXPECT_EQ(copied.getKeyFrame(0), 5);
    EXPECT_EQ(copied.getPlayMode(), PlayMode::LOOP);
}

TEST(AnimationTest, LoopingQueryAdjustsThePlayModeForOneCall) {
    Animation<int> animation(0.1f, std::vector<int>{0, 1, 2, 3});
    EXPECT_EQ(animation.getKeyFrame(0.45f, true), 0);
    EXPECT_EQ(animation.getPlayMode(), PlayMode::NORMAL);
    animation.setPlayMode(PlayMode::LOOP);
    // Passing false makes LOOP act as NORMAL: frame number 4 is held at the last frame, 3, where
    // LOOP would give 0.
    EXPECT_EQ(animation.getKeyFrame(0.45f, false), 3);
    EXPECT_EQ(animation.getPlayMode(), PlayMode::LOOP);
    animation.setPlayMode(PlayMode::LOOP_REVERSED);
    EXPECT_EQ(animation.getKeyFrame(0.15f, false), 2);
}

TEST(AnimationTest, RandomModeKeepsAFrameForItsPeriod) {
    support::ScriptedRandom& random = support::ScriptedRandom::install();
    random.ints = {2, 1};
    Animation<int> animation(0.1f, std::vector<int>{0, 1, 2, 3});
    animation.setPlayMode(PlayMode::LOOP_RANDOM);
    EXPECT_EQ(animation.getKeyFrameIndex(0.11f), 2);
    EXPECT_EQ(animation.getKeyFrameIndex(0.19f), 2);  // same period: no draw
    EXPECT_EQ(animation.getKeyFrameIndex(0.21f), 1);
    // Three queries made two draws, one for each new period, and each draw was bounded by the
    // frame count.
    EXPECT_EQ(random.bounds, (std::vector<int32_t>{4, 4}));
    EXPECT_TRUE(random.ints.empty());
    // The scripted generator was installed for the whole process, so it has to be taken out before
    // other tests draw numbers.
    math::MathUtils::resetForTests();
}

TEST(AnimationTest, OneFrameNeverRecordsAndBadQueriesAreRefused) {
    Animation<int> one(0.1f, std::vector<int>{42});
    // A single frame is returned at once, so the last frame number and state time keep their
    // initial 0.
    EXPECT_EQ(one.getKeyFrame(5), 42);
    EXPECT_EQ(one.getLastFrameNumber(), 0);
    EXPECT_EQ(one.getLastStateTime(), 0);
    Animation<int> empty(0.1f, std::vector<int>{});
    EXPECT_THROW(empty.getKeyFrame(0), utils::IllegalArgumentException);
    Animation<int> four(0.1f, std::vector<int>{0, 1, 2, 3});
    EXPECT_EQ(four.getKeyFrameIndex(-0.05f), 0);  // within the first frame's duration
    EXPECT_THROW(four.getKeyFrameIndex(-0.1f), utils::IllegalArgumentException);
    four.setPlayMode(PlayMode::LOOP);
    EXPECT_THROW(four.getKeyFrame(-1, true), utils::IllegalArgumentException);
    EXPECT_EQ(four.getPlayMode(), PlayMode::LOOP);
    // With a zero duration the plain quotient would be 0 / 0 or 1 / 0. Time 0 gives the first
    // frame and a later time the last.
    Animation<int> instant(0, std::vector<int>{0, 1, 2});
    EXPECT_EQ(instant.getKeyFrameIndex(0), 0);
    EXPECT_EQ(instant.getKeyFrameIndex(1), 2);
}

}  // namespace
}  // namespace doz::graphics::g2d
