/*
 * Runs value math on two threads at once and demands the same floats as a run on one thread. Each
 * case wraps a calculation as a function from an integer to a list of floats; a common driver
 * first records the reference results, then splits the inputs between the threads and counts
 * deviations. The calculations keep their objects local, so a mismatch points to state shared
 * inside the math itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "doz/math/Circle.h"
#include "doz/math/GeometryUtils.h"
#include "doz/math/Intersector.h"
#include "doz/math/Polygon.h"
#include "doz/math/Quaternion.h"
#include "doz/math/Vector2.h"
#include "doz/math/Vector3.h"

namespace doz::math {
namespace {

/// A computation over value math whose result depends only on its input.
using Computation = std::function<std::vector<float>(int32_t input)>;

/// Runs the computation on two threads at once, each over its own inputs, and counts the
/// results that differ from the ones computed beforehand on this thread alone. Shared scratch
/// values inside the math would mix the two threads' intermediate results. The threads meet at a
/// barrier before every burst of inputs, so they overlap even on a busy machine.
int32_t mismatchesOnTwoThreads(const Computation& compute, int32_t rounds) {
    // A meeting every 32 inputs keeps either thread from running far ahead, yet leaves enough work
    // between meetings for the calculations to overlap.
    constexpr int32_t kBurst = 32;
    std::vector<std::vector<float>> expected;
    // Filled completely before the second thread starts and only read afterwards, so it needs no
    // lock.
    for (int32_t input = 0; input < 2 * rounds; ++input) expected.push_back(compute(input));
    std::atomic<int32_t> mismatches{0};
    // Both threads pass through the same number of bursts. If one made fewer, the other would wait
    // at the barrier for ever.
    std::barrier meet(2);
    const auto run = [&](int32_t first) {
        for (int32_t burst = 0; burst < rounds; burst += kBurst) {
            meet.arrive_and_wait();
            // min shortens the last burst: 5000 rounds are 156 full bursts and one of 8.
            for (int32_t i = burst; i < std::min(rounds, burst + kBurst); ++i) {
                // One thread takes the even inputs and the other the odd ones, so in the first
                // burst they work on 0 to 62 and 1 to 63 in alternation.
                const int32_t input = 2 * i + first;
                // Exact comparison of length and values; a NaN in a result would count as a
                // mismatch even when both runs agree.
                if (compute(input) != expected[static_cast<size_t>(input)]) mismatches++;
            }
        }
    };
    std::thread other(run, 1);
    // The calling thread does the even half itself. The join has to come before the load, or late
    // mismatches would be missed.
    run(0);
    other.join();
    return mismatches.load();
}

std::vector<float> components(const Vector2& v) { return {v.x, v.y}; }
std::vector<float> components(const Vector3& v) { return {v.x, v.y, v.z}; }
std::vector<float> components(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

TEST(ConcurrentUseTest, ValueMathGivesEachThreadItsOwnResults) {
    struct Case {
        const char* name;
        Computation compute;
        // Inputs per thread. The driver makes four times as many calls: 20000 rounds mean 40000
        // for the reference and 40000 on the threads.
        int32_t rounds;
    };
    const std::vector<Case> cases = {
        {"Quaternion::transform",
         [](int32_t i) {
             Vector3 v(static_cast<float>(i), 1, -2);
             // Neighbouring inputs differ by one degree, so values mixed up between the threads
             // would change the result.
             Quaternion(Vector3(0, 0, 1), static_cast<float>(i % 360)).transform(v);
             return components(v);
         },
         20000},
        {"Quaternion::slerp of many",
         [](int32_t i) {
             const Quaternion qs[] = {Quaternion(Vector3(1, 0, 0), static_cast<float>(i % 90)),
                                      Quaternion(Vector3(0, 1, 0), 30), Quaternion(Vector3(0, 0, 1), 60)};
             const float weights[] = {0.5f, 0.25f, 0.25f};
             Quaternion plain;
             Quaternion weighted;
             std::vector<float> out = components(plain.slerp(qs));
             for (float f : components(weighted.slerp(qs, weights))) out.push_back(f);
             return out;
         },
         5000},
        {"Intersector::intersectPolygons",
         [](int32_t i) {
             const float shift = static_cast<float>(i % 100) / 100.0f;
             const Polygon a({0, 0, 2, 0, 2, 2, 0, 2});
             const Polygon b({shift, shift, 3 + shift, shift, 3 + shift, 3 + shift, shift, 3 + shift});
             Polygon overlap;
             // For shift 0.5 the overlap is the square from 0.5 to 2. The vertices follow the hit
             // flag, so a different vertex count is a mismatch too.
             std::vector<float> out{Intersector::intersectPolygons(a, b, &overlap) ? 1.0f : 0.0f};
             for (float f : overlap.getVertices()) out.push_back(f);
             return out;
         },
         3000},
        {"Intersector::intersectSegmentCircle",
         [](int32_t i) {
             // y runs from 0 to 4.9 against a radius of 3, which covers both hits and misses.
             const float y = static_cast<float>(i % 50) / 10.0f;
             Intersector::MinimumTranslationVector mtv;
             const bool hit = Intersector::intersectSegmentCircle(Vector2(0, 0), Vector2(10, 0), Circle(5, y, 3), &mtv);
             const bool near =
                 Intersector::intersectSegmentCircle(Vector2(0, 0), Vector2(10, y), Vector2(3, 1), static_cast<float>(i % 7));
             return std::vector<float>{hit ? 1.0f : 0.0f, near ? 1.0f : 0.0f, mtv.normal.x, mtv.normal.y, mtv.depth};
         },
         20000},
        {"Intersector::distanceSegmentPoint",
         [](int32_t i) {
             return std::vector<float>{Intersector::distanceSegmentPoint(0, 0, 10, static_cast<float>(i % 13), 4, -3)};
         },
         20000},
        {"GeometryUtils::toBarycoord",
         [](int32_t i) {
             // From x = 13/17 on, x + 0.25 exceeds 1, so points outside the triangle are covered
             // as well.
             Vector2 out;
             GeometryUtils::toBarycoord(Vector2(static_cast<float>(i % 17) / 17.0f, 0.25f), Vector2(0, 0), Vector2(1, 0),
                                        Vector2(0, 1), out);
             return components(out);
         },
         20000},
    };
    for (const Case& c : cases) EXPECT_EQ(mismatchesOnTwoThreads(c.compute, c.rounds), 0) << c.name;
}

}  // namespace
}  // namespace doz::math
