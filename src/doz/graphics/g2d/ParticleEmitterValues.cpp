/*
 * Evaluates particle curves and converts emitter settings to and from "key: value" lines. Each
 * derived value saves and loads its base class's lines before its own, so the order of the calls
 * is the file format, and save and load must change together. Keys are written but not compared on
 * reading, except for "independent"; a line in the wrong place is parsed as whatever value is due.
 * The copying load() overloads take the flags along, while set() leaves them alone.
 */
#include "doz/graphics/g2d/ParticleEmitterValues.h"

#include <algorithm>
#include <cctype>

#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/graphics/g2d/detail/TextFiles.h"
#include "doz/io/BufferedReader.h"
#include "doz/io/IOException.h"
#include "doz/io/Writer.h"
#include "doz/math/MathUtils.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::g2d {

namespace {

constexpr const char* OLD_FORMAT_MESSAGE =
    "The loaded particle effect descriptor file uses an old invalid format. Please download the latest version of "
    "the Particle Editor tool and recreate the file by loading and saving it again.";

/// Reads a count line and then that many float lines named prefix + index.
std::vector<float> readFloats(io::BufferedReader& reader, const std::string& countName, const std::string& prefix) {
    // The names passed down only serve the "Missing value" message; the key found in the line is
    // not checked against them.
    const int32_t count = ParticleLines::readInt(reader, countName);
    if (count < 0) utils::throwIllegalArgumentException("Negative count: " + countName + " " + std::to_string(count));
    // Grown line by line: a count larger than the file only runs out of lines.
    std::vector<float> values;
    for (int32_t i = 0; i < count; i++) values.push_back(ParticleLines::readFloat(reader, prefix + std::to_string(i)));
    return values;
}

void writeFloats(io::Writer& writer, const std::string& countName, const std::string& prefix,
                 const std::vector<float>& values) {
    ParticleLines::writeLine(writer, countName, static_cast<int32_t>(values.size()));
    for (size_t i = 0; i < values.size(); i++) ParticleLines::writeLine(writer, prefix + std::to_string(i), values[i]);
}

// Guards the indexing in getScale and getColor, because setters store vectors without checking
// them. Surplus values pass here, although the readers demand exact counts: two gradient points
// need at least 6 colour floats.
void checkCurve(size_t points, size_t values, size_t valuesPerPoint, const char* what) {
    if (points == 0 || values < points * valuesPerPoint) {
        utils::throwIllegalArgumentException(std::string("Invalid ") + what + ": " + std::to_string(points) +
                                             " timeline points, " + std::to_string(values) + " values");
    }
}

}  // namespace

std::string ParticleLines::readString(std::string_view line) {
    // Only the first colon separates, so "name: a:b" yields "a:b".
    const size_t colon = line.find(':');
    return std::string(detail::trim(colon == std::string_view::npos ? line : line.substr(colon + 1)));
}

std::string ParticleLines::readString(io::BufferedReader& reader, const std::string& name) {
    const std::optional<std::string> line = reader.readLine();
    if (!line) throw io::IOException("Missing value: " + name);
    return readString(*line);
}

bool ParticleLines::readBoolean(std::string_view line) {
    const std::string value = readString(line);
    // The length test keeps the loop within both strings and rejects longer text such as "true1".
    if (value.size() != 4) return false;
    for (size_t i = 0; i < 4; i++) {
        // The cast matters because std::tolower is undefined for negative char values, which bytes
        // above 127 can be.
        if (std::tolower(static_cast<unsigned char>(value[i])) != "true"[i]) return false;
    }
    return true;
}

bool ParticleLines::readBoolean(io::BufferedReader& reader, const std::string& name) {
    const std::optional<std::string> line = reader.readLine();
    if (!line) throw io::IOException("Missing value: " + name);
    return readBoolean(*line);
}

int32_t ParticleLines::readInt(io::BufferedReader& reader, const std::string& name) {
    return detail::parseInt(readString(reader, name));
}

float ParticleLines::readFloat(io::BufferedReader& reader, const std::string& name) {
    return detail::parseFloat(readString(reader, name));
}

void ParticleLines::writeLine(io::Writer& writer, std::string_view key, std::string_view value) {
    std::string line(key);
    line += ": ";
    line += value;
    line += '\n';
    writer.write(line);
}

void ParticleLines::writeLine(io::Writer& writer, std::string_view key, bool value) {
    // The explicit string_view is essential: a bare const char* converts to bool in preference to
    // string_view, so this overload would call itself forever.
    writeLine(writer, key, std::string_view(value ? "true" : "false"));
}

void ParticleLines::writeLine(io::Writer& writer, std::string_view key, int32_t value) {
    // The temporary string lives until the call ends, so the view stays valid while the line is
    // built.
    writeLine(writer, key, std::string_view(std::to_string(value)));
}

void ParticleLines::writeLine(io::Writer& writer, std::string_view key, float value) {
    writeLine(writer, key, std::string_view(utils::floatToString(value)));
}

// Not const, because it switches active on for an always-active value. Derived classes test the
// active field directly after this call, not isActive(), and would otherwise skip their lines.
void ParticleValue::save(io::Writer& writer) {
    if (!alwaysActive) ParticleLines::writeLine(writer, "active", active);
    else active = true;
}

void ParticleValue::load(io::BufferedReader& reader) {
    if (!alwaysActive) active = ParticleLines::readBoolean(reader, "active");
    else active = true;
}

void ParticleValue::load(const ParticleValue& value) {
    active = value.active;
    alwaysActive = value.alwaysActive;
}

// A range of 2 to 6 with a draw of 0.25 gives 2 + 4 * 0.25 = 3. Equal bounds give that bound, yet
// still use up a draw.
float RangedNumericValue::newLowValue() const { return lowMin + (lowMax - lowMin) * math::MathUtils::random(); }

void RangedNumericValue::setLow(float value) {
    lowMin = value;
    lowMax = value;
}

void RangedNumericValue::setLow(float min, float max) {
    lowMin = min;
    lowMax = max;
}

void RangedNumericValue::scale(float scale) {
    lowMin *= scale;
    lowMax *= scale;
}

void RangedNumericValue::set(const RangedNumericValue& value) {
    lowMin = value.lowMin;
    lowMax = value.lowMax;
}

void RangedNumericValue::load(const RangedNumericValue& value) {
    ParticleValue::load(static_cast<const ParticleValue&>(value));
    lowMax = value.lowMax;
    lowMin = value.lowMin;
}

void RangedNumericValue::save(io::Writer& writer) {
    ParticleValue::save(writer);
    // An inactive value ends after its "active" line; load stops at the same place, which keeps
    // the following lines aligned.
    if (!active) return;
    ParticleLines::writeLine(writer, "lowMin", lowMin);
    ParticleLines::writeLine(writer, "lowMax", lowMax);
}

void RangedNumericValue::load(io::BufferedReader& reader) {
    ParticleValue::load(reader);
    // The earlier range stays in place when the block is inactive, since no numbers follow to
    // replace it.
    if (!active) return;
    lowMin = ParticleLines::readFloat(reader, "lowMin");
    lowMax = ParticleLines::readFloat(reader, "lowMax");
}

float ScaledNumericValue::newHighValue() const { return highMin + (highMax - highMin) * math::MathUtils::random(); }

void ScaledNumericValue::setHigh(float value) {
    highMin = value;
    highMax = value;
}

void ScaledNumericValue::setHigh(float min, float max) {
    highMin = min;
    highMax = max;
}

void ScaledNumericValue::scale(float scale) {
    RangedNumericValue::scale(scale);
    highMin *= scale;
    highMax *= scale;
}

void ScaledNumericValue::set(const RangedNumericValue& value) {
    // Looks at the runtime type, so a scaled value passed by its base reference still hands over
    // its high range and curve. A plain range changes only the low range.
    if (const auto* scaled = dynamic_cast<const ScaledNumericValue*>(&value)) set(*scaled);
    else RangedNumericValue::set(value);
}

void ScaledNumericValue::set(const ScaledNumericValue& value) {
    RangedNumericValue::set(static_cast<const RangedNumericValue&>(value));
    highMin = value.highMin;
    highMax = value.highMax;
    // Equal sizes are copied into the existing storage without allocating; only a different size
    // replaces the whole vector.
    if (scaling.size() != value.scaling.size()) scaling = value.scaling;
    else std::copy(value.scaling.begin(), value.scaling.end(), scaling.begin());
    if (timeline.size() != value.timeline.size()) timeline = value.timeline;
    else std::copy(value.timeline.begin(), value.timeline.end(), timeline.begin());
    relative = value.relative;
}

// Finds the first point later than percent and interpolates from the point before it. With
// timeline {0, 0.5, 1} and scaling {0, 1, 0}, percent 0.25 gives 0 + (1 - 0) * (0.25 / 0.5) = 0.5.
// Times must ascend for the search to pick the right segment.
float ScaledNumericValue::getScale(float percent) const {
    const size_t n = timeline.size();
    checkCurve(n, scaling.size(), 1, "curve");
    // Zero doubles as "no later point", which works because the search starts at index 1.
    size_t endIndex = 0;
    for (size_t i = 1; i < n; i++) {
        if (timeline[i] > percent) {
            endIndex = i;
            break;
        }
    }
    // From the last point onward the curve stays at its final value; a single-point curve is
    // constant.
    if (endIndex == 0) return scaling[n - 1];
    const size_t startIndex = endIndex - 1;
    const float startValue = scaling[startIndex];
    const float startTime = timeline[startIndex];
    // The strict comparison above keeps the divisor positive once percent has reached the first
    // point: the start time is then at most percent and the end time is above it.
    return startValue + (scaling[endIndex] - startValue) * ((percent - startTime) / (timeline[endIndex] - startTime));
}

void ScaledNumericValue::load(const ScaledNumericValue& value) {
    RangedNumericValue::load(static_cast<const RangedNumericValue&>(value));
    highMax = value.highMax;
    highMin = value.highMin;
    scaling = value.scaling;
    timeline = value.timeline;
    relative = value.relative;
}

void ScaledNumericValue::save(io::Writer& writer) {
    RangedNumericValue::save(writer);
    if (!active) return;
    ParticleLines::writeLine(writer, "highMin", highMin);
    ParticleLines::writeLine(writer, "highMax", highMax);
    ParticleLines::writeLine(writer, "relative", relative);
    writeFloats(writer, "scalingCount", "scaling", scaling);
    writeFloats(writer, "timelineCount", "timeline", timeline);
}

void ScaledNumericValue::load(io::BufferedReader& reader) {
    RangedNumericValue::load(reader);
    if (!active) return;
    highMin = ParticleLines::readFloat(reader, "highMin");
    highMax = ParticleLines::readFloat(reader, "highMax");
    relative = ParticleLines::readBoolean(reader, "relative");
    // Both vectors are read into locals first, so a rejected curve leaves the old one intact; the
    // ranges and the relative flag have been overwritten by then.
    std::vector<float> newScaling = readFloats(reader, "scalingCount", "scaling");
    std::vector<float> newTimeline = readFloats(reader, "timelineCount", "timeline");
    // Every timeline point needs its value, and a curve needs a point.
    if (newTimeline.empty() || newScaling.size() != newTimeline.size()) {
        utils::throwIllegalArgumentException("Invalid curve: " + std::to_string(newTimeline.size()) +
                                             " timeline points, " + std::to_string(newScaling.size()) + " values");
    }
    scaling = std::move(newScaling);
    timeline = std::move(newTimeline);
}

void IndependentScaledNumericValue::set(const RangedNumericValue& value) {
    if (const auto* independentValue = dynamic_cast<const IndependentScaledNumericValue*>(&value)) {
        set(*independentValue);
    } else {
        ScaledNumericValue::set(value);
    }
}

void IndependentScaledNumericValue::set(const ScaledNumericValue& value) {
    if (const auto* independentValue = dynamic_cast<const IndependentScaledNumericValue*>(&value)) {
        set(*independentValue);
    } else {
        // The qualified call bypasses virtual dispatch; an unqualified one would land in this same
        // override again and never return.
        ScaledNumericValue::set(value);
    }
}

void IndependentScaledNumericValue::set(const IndependentScaledNumericValue& value) {
    ScaledNumericValue::set(static_cast<const ScaledNumericValue&>(value));
    independent = value.independent;
}

void IndependentScaledNumericValue::load(const IndependentScaledNumericValue& value) {
    ScaledNumericValue::load(static_cast<const ScaledNumericValue&>(value));
    independent = value.independent;
}

void IndependentScaledNumericValue::save(io::Writer& writer) {
    ScaledNumericValue::save(writer);
    // Written even for an inactive value, unlike the scaled lines before it, and load likewise
    // expects it without testing active.
    ParticleLines::writeLine(writer, "independent", independent);
}

void IndependentScaledNumericValue::load(io::BufferedReader& reader) {
    ScaledNumericValue::load(reader);
    // The mark has to precede the read, so that reset() can return to the start of the line being
    // examined.
    if (reader.markSupported()) reader.mark(100);
    const std::optional<std::string> line = reader.readLine();
    if (!line) throw io::IOException("Missing value: independent");
    if (line->find("independent") != std::string::npos) {
        // Parses the text already in hand; the reader overload would consume the next line
        // instead.
        independent = ParticleLines::readBoolean(*line);
    } else if (reader.markSupported()) {
        // An older block without the line: the line belongs to what comes next.
        reader.reset();
    } else {
        // Logging needs a running application, but the exception is thrown with or without one.
        if (Doz::app != nullptr) Doz::app->error("ParticleEmitter", OLD_FORMAT_MESSAGE);
        throw io::IOException(OLD_FORMAT_MESSAGE);
    }
}

// Interpolates each channel separately. With timeline {0, 1} and colors {1, 0, 0, 0, 0, 1},
// percent 0.25 gives {0.75, 0, 0.25}.
std::array<float, 3> GradientColorValue::getColor(float percent) const {
    const size_t n = timeline.size();
    checkCurve(n, colors.size(), 3, "gradient");
    size_t startIndex = 0;
    size_t endIndex = 0;
    for (size_t i = 1; i < n; i++) {
        if (timeline[i] > percent) {
            endIndex = i;
            break;
        }
        // Trails the search, so it ends on the last point when none is later than percent.
        startIndex = i;
    }
    const float startTime = timeline[startIndex];
    const size_t start = startIndex * 3;
    const float r1 = colors[start];
    const float g1 = colors[start + 1];
    const float b1 = colors[start + 2];
    // Past the last point its colour is returned unchanged, before a division that would have no
    // later point to use.
    if (endIndex == 0) return {r1, g1, b1};
    const float factor = (percent - startTime) / (timeline[endIndex] - startTime);
    const size_t end = endIndex * 3;
    return {r1 + (colors[end] - r1) * factor, g1 + (colors[end + 1] - g1) * factor,
            b1 + (colors[end + 2] - b1) * factor};
}

void GradientColorValue::load(const GradientColorValue& value) {
    ParticleValue::load(static_cast<const ParticleValue&>(value));
    colors = value.colors;
    timeline = value.timeline;
}

void GradientColorValue::save(io::Writer& writer) {
    // For an always-active gradient this writes nothing but sets active, which the next test
    // relies on.
    ParticleValue::save(writer);
    if (!active) return;
    writeFloats(writer, "colorsCount", "colors", colors);
    writeFloats(writer, "timelineCount", "timeline", timeline);
}

void GradientColorValue::load(io::BufferedReader& reader) {
    ParticleValue::load(reader);
    if (!active) return;
    // Locals again protect the current gradient if the counts do not match.
    std::vector<float> newColors = readFloats(reader, "colorsCount", "colors");
    std::vector<float> newTimeline = readFloats(reader, "timelineCount", "timeline");
    // Three colour values per timeline point, and at least one point.
    if (newTimeline.empty() || newColors.size() != newTimeline.size() * 3) {
        utils::throwIllegalArgumentException("Invalid gradient: " + std::to_string(newTimeline.size()) +
                                             " timeline points, " + std::to_string(newColors.size()) + " values");
    }
    colors = std::move(newColors);
    timeline = std::move(newTimeline);
}

void SpawnShapeValue::load(const SpawnShapeValue& value) {
    ParticleValue::load(static_cast<const ParticleValue&>(value));
    shape = value.shape;
    edges = value.edges;
    side = value.side;
}

void SpawnShapeValue::save(io::Writer& writer) {
    ParticleValue::save(writer);
    if (!active) return;
    ParticleLines::writeLine(writer, "shape", utils::enumName(shape));
    // Edges and side are stored for an ellipse alone. Loading another shape reads neither line and
    // keeps their previous values.
    if (shape == SpawnShape::ellipse) {
        ParticleLines::writeLine(writer, "edges", edges);
        ParticleLines::writeLine(writer, "side", utils::enumName(side));
    }
}

void SpawnShapeValue::load(io::BufferedReader& reader) {
    ParticleValue::load(reader);
    if (!active) return;
    shape = utils::enumValueOf<SpawnShape>(ParticleLines::readString(reader, "shape"));
    if (shape == SpawnShape::ellipse) {
        edges = ParticleLines::readBoolean(reader, "edges");
        side = utils::enumValueOf<SpawnEllipseSide>(ParticleLines::readString(reader, "side"));
    }
}

}  // namespace doz::graphics::g2d
