/*
 * Pins the exact output of the random generator, so that a given seed or state keeps giving the
 * same numbers. The expected literals mostly belong to seed 42, whose first draws are read back as
 * longs, ints, floats, doubles, booleans and masked bits. Where it matters how many draws a call
 * uses, a test compares the state words with a twin generator or looks at which long comes next.
 * Each test builds its own generators, so nothing carries over between them.
 */
#include "doz/math/RandomXS128.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "doz/utils/Exceptions.h"

namespace doz::math {
namespace {

// Exposes the protected bit draw.
class OpenRandom : public RandomXS128 {
public:
    using RandomXS128::RandomXS128;
    using RandomXS128::next;
};

TEST(RandomXS128Test, StepFromExplicitState) {
    RandomXS128 r(1, 2);
    // The first value by hand: 1 ^ (1 << 23) is 8388609; xored with 2 and with 8388609 >> 17 = 64
    // it gives 8388675, and adding the second word, 2, gives 8388677.
    const int64_t expected[] = {8388677, 33554692, 70368777736387, 211106267148357};
    for (int64_t e : expected) EXPECT_EQ(r.nextLong(), e);
}

TEST(RandomXS128Test, SeedGoesThroughHashFinaliser) {
    struct Case { int64_t seed; int64_t state0; int64_t state1; };
    const Case cases[] = {
        {1, INT64_C(-5451962507482445012), INT64_C(9038243705893100514)},
        // Zero would leave the state all zero; it seeds like the most negative long.
        {0, INT64_C(-8108722261328812909), INT64_C(-3316441345133366397)},
        {INT64_MIN, INT64_C(-8108722261328812909), INT64_C(-3316441345133366397)},
    };
    for (const Case& c : cases) {
        RandomXS128 byConstructor(c.seed);
        RandomXS128 bySetter(99);
        bySetter.setSeed(c.seed);
        for (RandomXS128* r : {&byConstructor, &bySetter}) {
            EXPECT_EQ(r->getState(0), c.state0) << "seed " << c.seed;
            EXPECT_EQ(r->getState(1), c.state1) << "seed " << c.seed;
            EXPECT_EQ(r->getState(-7), c.state1) << "any index but 0 reads the second word";
        }
    }
}

TEST(RandomXS128Test, SameStateGivesSameSequence) {
    RandomXS128 r(42);
    const int64_t expected[] = {INT64_C(3553440125194606449), INT64_C(-1850319953427250933), INT64_C(2944846008281095542)};
    for (int64_t e : expected) EXPECT_EQ(r.nextLong(), e);

    RandomXS128 a(42);
    a.nextLong();
    // Taken after one draw, the two words are all that b needs to go on with the second value of
    // seed 42.
    RandomXS128 b(a.getState(0), a.getState(1));
    EXPECT_EQ(b.nextLong(), expected[1]);
    a.setState(17, 18);
    b.setState(17, 18);
    EXPECT_EQ(a.getState(0), 17);
    EXPECT_EQ(a.getState(1), 18);
    EXPECT_EQ(a.nextLong(), b.nextLong());
}

TEST(RandomXS128Test, DerivedDraws) {
    RandomXS128 ints(42);
    // A bounded int is the draw shifted right by one, then the remainder: 3553440125194606449
    // becomes 1776720062597303224, and modulo 6 that is 4.
    for (int32_t e : {4, 1, 3, 4, 5, 5, 3, 5}) EXPECT_EQ(ints.nextInt(6), e);

    RandomXS128 floats(42);
    for (float e : {0.19263231754302979f, 0.8996939063072205f, 0.159640371799469f}) EXPECT_EQ(floats.nextFloat(), e);

    RandomXS128 doubles(42);
    // Float and double both take the top bits of a draw, but the float keeps fewer and cuts off
    // the rest, so 0.19263231 lies just below 0.19263237.
    for (double e : {0.19263237517665766, 0.8996939543350448, 0.1596404219906814}) EXPECT_EQ(doubles.nextDouble(), e);

    // Seed 42 draws 0x31505af788d81771, 0xe65257ce4726c10b, 0x28de31d791d25d76.
    RandomXS128 low(42);
    for (uint32_t e : {0x88d81771u, 0x4726c10bu, 0x91d25d76u}) EXPECT_EQ(low.nextInt(), static_cast<int32_t>(e));
    RandomXS128 bools(42);
    for (bool e : {true, true, false}) EXPECT_EQ(bools.nextBoolean(), e);
}

TEST(RandomXS128Test, NextBitsMasksOneDraw) {
    struct Case { int32_t bits; uint64_t mask; };
    // The shift count is taken modulo 64, so 64 bits keep nothing.
    const Case cases[] = {{1, 1}, {8, 0xFF}, {31, 0x7FFFFFFF}, {32, 0xFFFFFFFF}, {0, 0}, {64, 0}, {65, 1}};
    for (const Case& c : cases) {
        OpenRandom r(42);
        // For 8 bits the draw 0x31505af788d81771 gives 0x71; for 32 bits the top bit is set, so
        // the result is a negative int.
        EXPECT_EQ(r.next(c.bits), static_cast<int32_t>(static_cast<uint64_t>(INT64_C(3553440125194606449)) & c.mask))
            << "bits " << c.bits;
    }
}

TEST(RandomXS128Test, BoundedDrawRedrawsFromIncompleteBucket) {
    // With n just above 2^62 the first draw of seed 3 falls past the last whole multiple of n.
    const int64_t n = (INT64_C(1) << 62) + 1;
    RandomXS128 r(3);
    // A draw shifted right by one lies in 0 to 2^63 - 1, which holds just one whole run of n
    // values. Anything from n up is drawn again, or the low results would come up more often.
    EXPECT_EQ(r.nextLong(n), INT64_C(2300495189681045489));
    RandomXS128 twin(3);
    twin.nextLong();
    twin.nextLong();
    EXPECT_EQ(r.getState(0), twin.getState(0)) << "the rejected draw and its replacement were both consumed";
    EXPECT_EQ(r.getState(1), twin.getState(1));

    RandomXS128 one(5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(one.nextLong(1), 0);
}

TEST(RandomXS128Test, NonPositiveBoundFailsWithoutDrawing) {
    RandomXS128 r(42);
    for (int64_t n : {INT64_C(0), INT64_C(-1), INT64_MIN}) {
        try {
            r.nextLong(n);
            ADD_FAILURE() << "no failure for n = " << n;
        } catch (const utils::IllegalArgumentException& e) {
            EXPECT_STREQ(e.what(), "n must be positive");
        }
    }
    EXPECT_THROW(r.nextInt(0), utils::IllegalArgumentException);
    EXPECT_THROW(r.nextInt(INT32_MIN), utils::IllegalArgumentException);
    // Still the first value of seed 42, so the bound is checked before the state moves.
    EXPECT_EQ(r.nextLong(), INT64_C(3553440125194606449));
}

TEST(RandomXS128Test, BytesFillFromTheEndEightPerDraw) {
    RandomXS128 r(7);
    std::vector<int8_t> bytes(10);
    r.nextBytes(bytes);
    // Draws 0x15fa594df1ca68f6 then 0xd52242d0e4e01bbb; lowest byte to the highest free index.
    const std::vector<uint8_t> expected = {0x1b, 0xbb, 0x15, 0xfa, 0x59, 0x4d, 0xf1, 0xca, 0x68, 0xf6};
    // 0xf6 goes to index 9 and 0x15 to index 2; the second draw supplies its two lowest bytes,
    // 0xbb at index 1 and 0x1b at index 0. The cast is needed because int8_t holds 0xf6 as -10.
    for (size_t i = 0; i < bytes.size(); ++i) EXPECT_EQ(static_cast<uint8_t>(bytes[i]), expected[i]) << "index " << i;

    RandomXS128 empty(7);
    empty.nextBytes({});
    EXPECT_EQ(empty.nextLong(), INT64_C(0x15fa594df1ca68f6)) << "an empty array draws nothing";
}

TEST(RandomXS128Test, GaussianKeepsSecondOfPairUntilReseeded) {
    // Polar method over this generator's doubles: one accepted pair gives both values.
    RandomXS128 r(11);
    EXPECT_DOUBLE_EQ(r.nextGaussian(), -0.20109570614011874);
    const int64_t afterPair = r.getState(0);
    EXPECT_DOUBLE_EQ(r.nextGaussian(), 0.4624302572492409);
    EXPECT_EQ(r.getState(0), afterPair) << "the second value of a pair costs no draw";

    RandomXS128 reseeded(11);
    // This call leaves a second value waiting; without it setSeed would have nothing to drop. A
    // value wrongly kept would show up as 0.4624302572492409.
    reseeded.nextGaussian();
    reseeded.setSeed(11);
    EXPECT_DOUBLE_EQ(reseeded.nextGaussian(), -0.20109570614011874) << "reseeding drops the kept value";
    reseeded.setState(r.getState(0), r.getState(1));
    RandomXS128 twin(r.getState(0), r.getState(1));
    EXPECT_EQ(reseeded.nextGaussian(), twin.nextGaussian()) << "a new state drops the kept value too";
}

TEST(RandomXS128Test, ClockSeededGeneratorsDiffer) {
    RandomXS128 a;
    RandomXS128 b;
    EXPECT_NE(a.getState(0), b.getState(0));
    EXPECT_NE(a.getState(0), 0);
}

}  // namespace
}  // namespace doz::math
