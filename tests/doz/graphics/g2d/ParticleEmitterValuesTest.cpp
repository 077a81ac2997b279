/*
 * Checks the particle emitter value types from three sides: how curves and gradients interpolate,
 * the exact text that save writes, and what load makes of such text, including its failures. Most
 * cases go through two helpers: one turns a string into a reader for load, the other collects the
 * output of save in a string, so a round trip is the second fed into the first. The expected
 * strings fix the file format line by line, so a change to a key, to the order of lines or to
 * number formatting shows up here. The last test covers copying between values of different static
 * types.
 */
#include "doz/graphics/g2d/ParticleEmitterValues.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "doz/io/BufferedReader.h"
#include "doz/io/IOException.h"
#include "doz/io/Reader.h"
#include "doz/io/Writer.h"
#include "doz/utils/Exceptions.h"
#include "support/Failures.h"

namespace doz::graphics::g2d {
namespace {

using support::messageOf;

// The string reader is handed over through the unique_ptr, so the returned reader owns its source
// and a test has a single object to keep alive while loading.
io::BufferedReader readerOf(const std::string& text) {
    return io::BufferedReader(std::make_unique<io::StringReader>(text), 64);
}

// Takes the base type and relies on save being dispatched to the real type: the tests expect the
// lines of the derived values from this one call.
std::string saved(ParticleValue& value) {
    io::StringWriter writer;
    value.save(writer);
    return writer.toString();
}

// Covers the points themselves, the stretches between them, both ends outside the timeline, and
// lists whose lengths do not match.
TEST(ParticleEmitterValuesTest, CurvesInterpolateBetweenTheirPoints) {
    ScaledNumericValue value;
    EXPECT_EQ(value.getScale(0.7f), 1);  // one point: its value everywhere
    value.setScaling({0, 1, 0.5f});
    value.setTimeline({0.2f, 0.6f, 1});
    struct Case {
        float percent;
        float scale;
    };
    // Between points the scale is linear: 0.4 lies halfway from 0.2 to 0.6 and gives 0.5. Past the
    // last point the last value holds, so 2 gives 0.5. Before the first point the first segment is
    // extended backwards: its slope is 1 / 0.4 = 2.5, so 0 gives 0 - 0.2 * 2.5 = -0.5.
    for (const Case c : {Case{0.2f, 0}, Case{0.4f, 0.5f}, Case{0.6f, 1}, Case{0.8f, 0.75f}, Case{1, 0.5f},
                         Case{2, 0.5f}, Case{0, -0.5f}}) {
        EXPECT_NEAR(value.getScale(c.percent), c.scale, 1e-6) << c.percent;
    }
    value.setScaling({1});  // fewer values than points: refused, not read past the end
    EXPECT_THROW(value.getScale(0.5f), utils::IllegalArgumentException);

    GradientColorValue gradient;
    EXPECT_EQ(gradient.getColor(0.3f), (std::array<float, 3>{1, 1, 1}));
    // Colours are flat triples, three floats for each timeline point: here white at 0 and black at
    // 1, hence mid grey at 0.5.
    gradient.setColors({1, 1, 1, 0, 0, 0});
    gradient.setTimeline({0, 1});
    EXPECT_EQ(gradient.getColor(0.5f), (std::array<float, 3>{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(gradient.getColor(1.5f), (std::array<float, 3>{0, 0, 0}));
    // Three points need nine floats, but the list still holds six.
    gradient.setTimeline({0, 0.5f, 1});
    EXPECT_THROW(gradient.getColor(0.5f), utils::IllegalArgumentException);
}

TEST(ParticleEmitterValuesTest, SavedLines) {
    RangedNumericValue inactive;
    // An inactive value stops after its flag; its ranges are not written.
    EXPECT_EQ(saved(inactive), "active: false\n");
    IndependentScaledNumericValue independent;
    // The independent flag is written even when the value is inactive, unlike the ranges.
    EXPECT_EQ(saved(independent), "active: false\nindependent: false\n");
    RangedNumericValue ranged;
    ranged.setActive(true);
    ranged.setLow(0, 250);
    EXPECT_EQ(saved(ranged), "active: true\nlowMin: 0.0\nlowMax: 250.0\n");
    ScaledNumericValue always;
    // An always-active value leaves out the active line, so its text starts with the first range.
    // It also counts as active although setActive was not called.
    always.setAlwaysActive(true);
    // With one argument both ends of the range get the same number, so lowMin and lowMax are both
    // -45.0.
    always.setLow(-45);
    // Small and large floats are expected in Java's exponent form, 1.0E-4 and 1.5E7, while
    // ordinary ones keep a decimal point.
    always.setHigh(0.0001f, 1.5e7f);
    always.setRelative(true);
    EXPECT_EQ(saved(always),
              "lowMin: -45.0\nlowMax: -45.0\nhighMin: 1.0E-4\nhighMax: 1.5E7\nrelative: true\nscalingCount: 1\n"
              "scaling0: 1.0\ntimelineCount: 1\ntimeline0: 0.0\n");
    EXPECT_TRUE(always.active);
    SpawnShapeValue shape;
    shape.setAlwaysActive(true);
    shape.setShape(SpawnShape::square);
    EXPECT_EQ(saved(shape), "shape: square\n");
    // The edges and side lines belong to the ellipse alone; the square above writes nothing after
    // its shape.
    shape.setShape(SpawnShape::ellipse);
    shape.setSide(SpawnEllipseSide::top);
    EXPECT_EQ(saved(shape), "shape: ellipse\nedges: false\nside: top\n");
    GradientColorValue gradient;
    // A new gradient writes no active line without being told to be always active. The count is of
    // floats, not colours: one white point gives colorsCount 3.
    EXPECT_EQ(saved(gradient), "colorsCount: 3\ncolors0: 1.0\ncolors1: 1.0\ncolors2: 1.0\ntimelineCount: 1\ntimeline0: 0.0\n");
}

TEST(ParticleEmitterValuesTest, LoadingReadsBackWhatWasSaved) {
    IndependentScaledNumericValue value;
    value.setActive(true);
    value.setLow(0.1f, 2.5f);
    value.setHigh(-3, 1e-5f);
    // The last value is the float nearest to one third. The comparisons below are exact, so the
    // saved text must carry enough digits to give back the same float.
    value.setScaling({0.25f, 1, 0.333333343f});
    value.setTimeline({0, 0.5f, 1});
    value.setIndependent(true);
    IndependentScaledNumericValue back;
    io::BufferedReader reader = readerOf(saved(value));
    back.load(reader);
    EXPECT_TRUE(back.active);
    EXPECT_EQ(back.lowMin, 0.1f);
    EXPECT_EQ(back.highMax, 1e-5f);
    EXPECT_EQ(back.scaling, value.scaling);
    EXPECT_EQ(back.timeline, value.timeline);
    EXPECT_TRUE(back.independent);

    // An older block without the "independent" line: the next line is left for what follows.
    IndependentScaledNumericValue old;
    io::BufferedReader oldReader = readerOf("active: false\n- Next -\n");
    old.load(oldReader);
    EXPECT_FALSE(old.independent);
    EXPECT_EQ(oldReader.readLine(), "- Next -");

    SpawnShapeValue shape;
    // The text below starts at the shape line, which fits only a value that has no active line.
    shape.setAlwaysActive(true);
    shape.setEdges(true);
    io::BufferedReader shapeReader = readerOf("shape: line\n");
    shape.load(shapeReader);
    EXPECT_EQ(shape.shape, SpawnShape::line);
    EXPECT_TRUE(shape.edges);  // other shapes read no edges line
}

// Separates two kinds of failure: a line that is not there raises an IOException naming its key,
// while a line that is there but unusable raises an IllegalArgumentException.
TEST(ParticleEmitterValuesTest, LinesAndTheirFailures) {
    EXPECT_EQ(ParticleLines::readString("name"), "name");
    // Only the first colon separates key and value, so later ones stay in the value; blanks at
    // both ends are trimmed. A line without a colon comes back whole.
    EXPECT_EQ(ParticleLines::readString("key:  a: b \t"), "a: b");
    for (const std::string line : {"x: true", "x: TRUE", "x:tRuE"}) EXPECT_TRUE(ParticleLines::readBoolean(line)) << line;
    // Anything other than the word true reads as false, without an error.
    for (const std::string line : {"x: yes", "x: 1", "x: ", "x: truer"}) EXPECT_FALSE(ParticleLines::readBoolean(line)) << line;

    struct Case {
        std::string name;
        std::function<void(io::BufferedReader&)> load;
        std::string text;
        std::string message;
    };
    // The variable shares its name with the io namespace. Writing io:: still reaches the
    // namespace, because lookup before :: passes over variables. The second case differs from the
    // older block above in that the text ends, rather than going on with another line.
    const std::vector<Case> io = {
        {"missing low max", [](io::BufferedReader& r) { RangedNumericValue v; v.load(r); }, "active: true\nlowMin: 1\n",
         "Missing value: lowMax"},
        {"missing independent line", [](io::BufferedReader& r) { IndependentScaledNumericValue v; v.load(r); },
         "active: false\n", "Missing value: independent"},
    };
    for (const Case& c : io) {
        io::BufferedReader reader = readerOf(c.text);
        EXPECT_EQ(messageOf<io::IOException>([&] { c.load(reader); }), c.message) << c.name;
    }
    // A valid block up to the point where the curve starts, so that the cases built on it fail in
    // the counts or lists and not earlier.
    const std::string scaled = "active: true\nlowMin: 0\nlowMax: 0\nhighMin: 0\nhighMax: 0\nrelative: false\n";
    // List lengths are checked during loading, not at the first lookup: one gradient point needs
    // three values, so two are refused. The number 1e40 is well formed but exceeds the largest
    // float, about 3.4e38, and is reported like a malformed one.
    const std::vector<Case> parse = {
        {"letter for a float", [](io::BufferedReader& r) { RangedNumericValue v; v.load(r); },
         "active: true\nlowMin: one\n", "For input string: \"one\""},
        {"float beyond the float range", [](io::BufferedReader& r) { RangedNumericValue v; v.load(r); },
         "active: true\nlowMin: 1e40\n", "For input string: \"1e40\""},
        {"negative count", [](io::BufferedReader& r) { ScaledNumericValue v; v.load(r); }, scaled + "scalingCount: -1\n",
         "Negative count: scalingCount -1"},
        {"curve without points", [](io::BufferedReader& r) { ScaledNumericValue v; v.load(r); },
         scaled + "scalingCount: 0\ntimelineCount: 0\n", "Invalid curve: 0 timeline points, 0 values"},
        {"more points than values", [](io::BufferedReader& r) { ScaledNumericValue v; v.load(r); },
         scaled + "scalingCount: 1\nscaling0: 1\ntimelineCount: 2\ntimeline0: 0\ntimeline1: 1\n",
         "Invalid curve: 2 timeline points, 1 values"},
        {"gradient short of colours", [](io::BufferedReader& r) { GradientColorValue v; v.load(r); },
         "colorsCount: 2\ncolors0: 1\ncolors1: 1\ntimelineCount: 1\ntimeline0: 0\n",
         "Invalid gradient: 1 timeline points, 2 values"},
        {"unknown shape", [](io::BufferedReader& r) { SpawnShapeValue v; v.setAlwaysActive(true); v.load(r); },
         "shape: circle\n", "No enum constant ParticleEmitter.SpawnShape.circle"},
    };
    for (const Case& c : parse) {
        io::BufferedReader reader = readerOf(c.text);
        EXPECT_EQ(messageOf<utils::IllegalArgumentException>([&] { c.load(reader); }), c.message) << c.name;
    }
}

// Copying with set takes over ranges, curves and the independent flag but leaves active alone;
// load from another value brings active along.
TEST(ParticleEmitterValuesTest, SetCopiesNumbersAndLoadCopiesFlags) {
    IndependentScaledNumericValue source;
    source.setActive(true);
    source.setLow(1, 2);
    source.setHigh(3, 4);
    source.setScaling({1, 2});
    source.setTimeline({0, 1});
    source.setIndependent(true);
    ScaledNumericValue target;
    static_cast<RangedNumericValue&>(target).set(source);  // hands over to the scaled copy
    EXPECT_FALSE(target.active);
    EXPECT_EQ(target.highMax, 4);
    EXPECT_EQ(target.scaling, source.scaling);
    IndependentScaledNumericValue other;
    // The cast hides the real type of the source, yet independent still arrives, so the copy goes
    // by the object and not by its static type.
    other.set(static_cast<const ScaledNumericValue&>(source));
    EXPECT_TRUE(other.independent);
    other.load(source);
    EXPECT_TRUE(other.active);
    // Scaling multiplies both ranges in place: lowMax goes from 2 to 4 and highMin from 3 to 6.
    target.scale(2);
    EXPECT_EQ(target.lowMax, 4);
    EXPECT_EQ(target.highMin, 6);
}

}  // namespace
}  // namespace doz::graphics::g2d
