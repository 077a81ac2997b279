/*
 * Exercises curves, gradients and spawn shapes through their public values, comparing results with
 * numbers worked out by hand. Two helpers carry a value to JSON text and back, so the curve test
 * can check both the written field order and the refusal of malformed input. The spawn shape tests
 * follow the order the shapes need: ranges are set first, start() samples them into plain fields,
 * and spawn() turns those fields into a point. Tests that draw random points hold a seeded random
 * object for their whole body.
 */
#include "doz/graphics/d3i/particles/values/ParticleValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../ParticleTestSupport.h"
#include "doz/graphics/d3i/particles/values/SpawnShapeValues.h"
#include "doz/io/Writer.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/Json.h"
#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
#include "doz/utils/SerializationException.h"

namespace doz::graphics::d3i::particles::values {
namespace {

// The value writes just its own fields, so the enclosing object is opened and closed here. The
// flush comes before the sink is read, so that text still held by the writer is not lost.
std::string particleValueText(const ParticleValue& value) {
    doz::utils::Json json;
    io::StringWriter sink;
    json.setWriter(sink);
    json.writeObjectStart();
    value.write(json);
    json.writeObjectEnd();
    json.getWriter()->flush();
    return sink.toString();
}

// Reads into an existing value; the parsed tree stays in a local so that it outlives the read.
void readParticleValue(ParticleValue& value, const std::string& text) {
    doz::utils::JsonReader reader;
    auto root = reader.parse(text);
    doz::utils::Json json;
    value.read(json, *root);
}

TEST(ScaledNumericValueTest, TheCurveIsLinearBetweenPointsHoldsAfterTheLastAndExtrapolatesBeforeTheFirst) {
    ScaledNumericValue fresh;
    EXPECT_EQ(fresh.getScale(0.3f), 1);
    ScaledNumericValue value;
    value.setTimeline({0, 1});
    value.setScaling({0, 10});
    struct Case { float percent, expected; } cases[] = {{0.25f, 2.5f}, {1, 10}, {2, 10}, {-0.5f, -5}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(value.getScale(c.percent), c.expected) << c.percent;
    // The first segment rises from 1 at 0.5 to 3 at 1, a slope of 4. Continued back to 0 it gives
    // 1 + 4 * (0 - 0.5) = -1.
    value.setTimeline({0.5f, 1});
    value.setScaling({1, 3});
    EXPECT_FLOAT_EQ(value.getScale(0), -1);
    EXPECT_FLOAT_EQ(value.getScale(0.5f), 1);
}

TEST(ScaledNumericValueTest, ACurveWithMoreValuesThanPointsIsRefusedNotReadPast) {
    ScaledNumericValue value;
    value.setTimeline({0, 1});
    value.setScaling({0});
    // At 0.5 the segment runs from point 0 to point 1, but there is no second scaling value to
    // blend towards.
    EXPECT_THROW(value.getScale(0.5f), doz::utils::IndexOutOfBoundsException);
    ScaledNumericValue stored;
    stored.setTimeline({0, 1});
    stored.setScaling({0, 10});
    std::string text = particleValueText(stored);
    doz::utils::JsonReader reader;
    auto tree = reader.parse(text);
    std::vector<std::string> names;
    for (const auto& member : *tree) names.push_back(*member.name);
    // The order matters as well as the names: the range's own fields come before the curve's two
    // lists.
    EXPECT_EQ(names, (std::vector<std::string>{"active", "lowMin", "lowMax", "highMin", "highMax", "relative", "scaling",
                                               "timeline"}));
    ScaledNumericValue read;
    readParticleValue(read, text);
    EXPECT_EQ(read.getScaling(), stored.getScaling());
    // Three scaling values against two timeline points: the reader compares the lengths, so an
    // uneven curve fails on loading and not later in getScale.
    const std::string uneven = "{active:false,lowMin:0,lowMax:0,highMin:0,highMax:0,relative:false,scaling:[0,10,3],timeline:[0,1]}";
    EXPECT_THROW(readParticleValue(read, uneven), doz::utils::SerializationException);
    // Both lists have one entry here, so the absent highMax is the sole reason for the exception.
    const std::string missing = "{active:false,lowMin:0,lowMax:0,highMin:0,relative:false,scaling:[0],timeline:[0]}";
    EXPECT_THROW(readParticleValue(read, missing), doz::utils::SerializationException);
}

TEST(GradientColorValueTest, ColoursBlendBetweenPointsAndAShortGradientIsRefused) {
    GradientColorValue gradient;
    const float* single = gradient.getColor(0.7f);
    EXPECT_EQ(single[0], 1);
    gradient.setTimeline({0, 1});
    // Colours are stored flat, three floats to a point: white at 0, black at 1.
    gradient.setColors({1, 1, 1, 0, 0, 0});
    const float* half = gradient.getColor(0.5f);
    EXPECT_FLOAT_EQ(half[0], 0.5f);
    EXPECT_FLOAT_EQ(half[2], 0.5f);
    // Two timeline points need six floats; with three, the blend at 0.5 has no end colour.
    gradient.setColors({1, 1, 1});
    EXPECT_THROW(gradient.getColor(0.5f), doz::utils::IndexOutOfBoundsException);
}

TEST(SpawnShapeValueTest, ExtentsFollowTheRelativeRuleAndOffsetsApplyWhenActive) {
    testing::SeededParticleRandom random(3);
    PointSpawnShapeValue point;
    math::Vector3 at;
    point.start();
    point.spawn(at, 0.5f);
    EXPECT_TRUE(at.equals(math::Vector3(0, 0, 0)));
    point.spawnWidthValue.setLow(2);
    point.spawnWidthValue.setHigh(6);
    // Setting a range does not touch the sampled fields, so start() must run again. The difference
    // is then high less low, 6 - 2 = 4.
    point.start();
    EXPECT_EQ(point.spawnWidth, 2);
    EXPECT_EQ(point.spawnWidthDiff, 4);
    point.spawnWidthValue.setRelative(true);
    point.start();
    // A relative high is taken as the difference itself, 6, so at percent 1 the width is 2 + 6 =
    // 8.
    EXPECT_EQ(point.spawnWidthDiff, 6);
    EXPECT_FLOAT_EQ(point.spawn(at, 1).x, 8);
    point.setActive(false);
    EXPECT_FALSE(point.isActive());
    EXPECT_TRUE(point.spawnHeightValue.isActive());
    point.xOffsetValue.setActive(true);
    point.xOffsetValue.setLow(10);
    // The offset is added at spawn time without another start(): 8 + 10 = 18.
    EXPECT_FLOAT_EQ(point.spawn(at, 1).x, 18);
}

TEST(SpawnShapeValueTest, EllipseHalvesAndTheFlatCylinderStayOnTheirSides) {
    testing::SeededParticleRandom random(5);
    EllipseSpawnShapeValue ellipse;
    ellipse.setDimensions(4, 4, 4);
    ellipse.setSide(PrimitiveSpawnShapeValue::SpawnSide::top);
    ellipse.start();
    CylinderSpawnShapeValue cylinder;
    // With zero width the cylinder collapses to a flat sheet, so x must stay at 0 within rounding
    // while the other axes vary.
    cylinder.setDimensions(0, 2, 4);
    cylinder.start();
    math::Vector3 at;
    for (int i = 0; i < 200; i++) {
        EXPECT_GE(ellipse.spawn(at, 0).y, 0);
        cylinder.spawn(at, 0);
        EXPECT_NEAR(at.x, 0, 1e-3f);
    }
    // The side is consulted at each spawn, so changing it needs no new start().
    ellipse.setSide(PrimitiveSpawnShapeValue::SpawnSide::bottom);
    for (int i = 0; i < 200; i++) EXPECT_LE(ellipse.spawn(at, 0).y, 0);
    auto copy = ellipse.copy();
    static_cast<EllipseSpawnShapeValue&>(*copy).spawnWidthValue.setHigh(9);
    // Still the 4 from setDimensions: the copy owns its ranges, while the side is carried over.
    EXPECT_EQ(ellipse.spawnWidthValue.highMax, 4);
    EXPECT_EQ(static_cast<EllipseSpawnShapeValue&>(*copy).getSide(), PrimitiveSpawnShapeValue::SpawnSide::bottom);
}

TEST(SpawnShapeValueTest, TrianglePicksStayOnTheTriangle) {
    testing::SeededParticleRandom random(11);
    math::Vector3 at;
    for (int i = 0; i < 500; i++) {
        MeshSpawnShapeValue::Triangle::pick(0, 0, 0, 1, 0, 0, 0, 1, 0, at);
        // The corners are (0,0), (1,0) and (0,1), so a point is inside when x and y are not
        // negative and x + y is at most 1; the extra 0.0001 absorbs float rounding.
        EXPECT_LE(at.x + at.y, 1.0001f);
        EXPECT_GE(at.x, 0);
        EXPECT_GE(at.y, 0);
    }
}

}  // namespace
}  // namespace doz::graphics::d3i::particles::values
