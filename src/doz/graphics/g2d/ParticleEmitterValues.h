#pragma once

// The settings of a particle emitter: ranged and scaled numbers with curves over time, the
// colour gradient and the spawn shape, with the text lines each writes and reads inside an
// emitter block. ParticleEmitter names each of them as its own nested type.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "doz/utils/Enums.h"

namespace doz::io {
class BufferedReader;
class Writer;
}  // namespace doz::io

namespace doz::graphics::g2d {

enum class SpawnShape { point, line, square, ellipse };
enum class SpawnEllipseSide { both, top, bottom };
enum class SpriteMode { single, random, animated };

/// The line grammar of an emitter block: "key: value" lines taken strictly in order.
class ParticleLines {
public:
    ParticleLines() = delete;

    /// The text after the first ":" (the whole line without one), trimmed.
    static std::string readString(std::string_view line);
    /// The next line's value; io::IOException "Missing value: " + name at the end of the input.
    static std::string readString(io::BufferedReader& reader, const std::string& name);
    /// "true" in any letter case; anything else is false.
    static bool readBoolean(std::string_view line);
    static bool readBoolean(io::BufferedReader& reader, const std::string& name);
    /// NumberFormatException for text that is not a decimal int.
    static int32_t readInt(io::BufferedReader& reader, const std::string& name);
    /// NumberFormatException for text that is not a decimal float.
    static float readFloat(io::BufferedReader& reader, const std::string& name);
    /// key + ": " + value + "\n".
    static void writeLine(io::Writer& writer, std::string_view key, std::string_view value);
    static void writeLine(io::Writer& writer, std::string_view key, bool value);
    static void writeLine(io::Writer& writer, std::string_view key, int32_t value);
    static void writeLine(io::Writer& writer, std::string_view key, float value);
};

/// Whether the emitter uses a value. An always-active value counts as active whatever `active`
/// says and writes and reads no "active" line. ParticleEmitter names it ParticleEmitter::ParticleValue.
class ParticleValue {
public:
    virtual ~ParticleValue() = default;

    void setAlwaysActive(bool alwaysActive) { this->alwaysActive = alwaysActive; }
    bool isAlwaysActive() const { return alwaysActive; }
    bool isActive() const { return alwaysActive || active; }
    void setActive(bool active) { this->active = active; }

    /// Writes the value's lines; an always-active value becomes active.
    virtual void save(io::Writer& writer);
    /// Reads the lines save() writes, in order.
    virtual void load(io::BufferedReader& reader);
    /// Takes everything of the other value, flags included.
    void load(const ParticleValue& value);

    bool active = false;
    bool alwaysActive = false;
};

/// One random range, the low range. ParticleEmitter names it ParticleEmitter::RangedNumericValue.
class RangedNumericValue : public ParticleValue {
public:
    /// A value drawn uniformly from the low range (one draw of the shared generator).
    float newLowValue() const;
    void setLow(float value);
    void setLow(float min, float max);
    float getLowMin() const { return lowMin; }
    void setLowMin(float lowMin) { this->lowMin = lowMin; }
    float getLowMax() const { return lowMax; }
    void setLowMax(float lowMax) { this->lowMax = lowMax; }
    /// Multiplies the ranges (not the curves).
    virtual void scale(float scale);
    /// Copies the numbers, never the flags.
    virtual void set(const RangedNumericValue& value);
    using ParticleValue::load;
    void load(const RangedNumericValue& value);
    void save(io::Writer& writer) override;
    void load(io::BufferedReader& reader) override;

    float lowMin = 0;
    float lowMax = 0;
};

/// A low and a high range and a curve over time (of a particle's life or the emitter's run).
/// The curve needs at least one point and as many scaling values as timeline points; the reader
/// refuses other curves. ParticleEmitter names it ParticleEmitter::ScaledNumericValue.
class ScaledNumericValue : public RangedNumericValue {
public:
    float newHighValue() const;
    void setHigh(float value);
    void setHigh(float min, float max);
    float getHighMin() const { return highMin; }
    void setHighMin(float highMin) { this->highMin = highMin; }
    float getHighMax() const { return highMax; }
    void setHighMax(float highMax) { this->highMax = highMax; }
    void scale(float scale) override;
    void set(const RangedNumericValue& value) override;
    virtual void set(const ScaledNumericValue& value);
    const std::vector<float>& getScaling() const { return scaling; }
    void setScaling(std::vector<float> values) { scaling = std::move(values); }
    const std::vector<float>& getTimeline() const { return timeline; }
    void setTimeline(std::vector<float> values) { timeline = std::move(values); }
    bool isRelative() const { return relative; }
    void setRelative(bool relative) { this->relative = relative; }
    /// The curve at `percent` (0 to 1), linear between points; IllegalArgumentException for a
    /// curve without points or with fewer scaling values than points.
    float getScale(float percent) const;
    using RangedNumericValue::load;
    void load(const ScaledNumericValue& value);
    void save(io::Writer& writer) override;
    void load(io::BufferedReader& reader) override;

    std::vector<float> scaling{1.0f};
    std::vector<float> timeline{0.0f};
    float highMin = 0;
    float highMax = 0;
    bool relative = false;
};

/// A scaled value whose ranges can be drawn anew for every particle. ParticleEmitter names it
/// ParticleEmitter::IndependentScaledNumericValue.
class IndependentScaledNumericValue : public ScaledNumericValue {
public:
    bool isIndependent() const { return independent; }
    void setIndependent(bool independent) { this->independent = independent; }
    void set(const RangedNumericValue& value) override;
    void set(const ScaledNumericValue& value) override;
    virtual void set(const IndependentScaledNumericValue& value);
    using ScaledNumericValue::load;
    void load(const IndependentScaledNumericValue& value);
    void save(io::Writer& writer) override;
    /// Accepts older blocks without the "independent" line (the reader goes back a line).
    void load(io::BufferedReader& reader) override;

    bool independent = false;
};

/// A colour gradient over time: three floats (r, g, b) per timeline point. Always active.
/// ParticleEmitter names it ParticleEmitter::GradientColorValue.
class GradientColorValue : public ParticleValue {
public:
    GradientColorValue() { alwaysActive = true; }

    const std::vector<float>& getTimeline() const { return timeline; }
    void setTimeline(std::vector<float> values) { timeline = std::move(values); }
    const std::vector<float>& getColors() const { return colors; }
    void setColors(std::vector<float> values) { colors = std::move(values); }
    /// The colour (r, g, b) at `percent`, linear between points; IllegalArgumentException for a
    /// gradient without points or with fewer than three colours per point.
    std::array<float, 3> getColor(float percent) const;
    using ParticleValue::load;
    void load(const GradientColorValue& value);
    void save(io::Writer& writer) override;
    void load(io::BufferedReader& reader) override;

    std::vector<float> colors{1.0f, 1.0f, 1.0f};
    std::vector<float> timeline{0.0f};
};

/// Where particles are born. ParticleEmitter names it ParticleEmitter::SpawnShapeValue.
class SpawnShapeValue : public ParticleValue {
public:
    SpawnShape getShape() const { return shape; }
    void setShape(SpawnShape shape) { this->shape = shape; }
    bool isEdges() const { return edges; }
    void setEdges(bool edges) { this->edges = edges; }
    SpawnEllipseSide getSide() const { return side; }
    void setSide(SpawnEllipseSide side) { this->side = side; }
    using ParticleValue::load;
    void load(const SpawnShapeValue& value);
    void save(io::Writer& writer) override;
    void load(io::BufferedReader& reader) override;

    SpawnShape shape = SpawnShape::point;
    bool edges = false;
    SpawnEllipseSide side = SpawnEllipseSide::both;
};

}  // namespace doz::graphics::g2d

template <>
struct doz::utils::EnumTraits<doz::graphics::g2d::SpawnShape> {
    static constexpr std::string_view typeName = "ParticleEmitter.SpawnShape";
    static constexpr std::array<std::string_view, 4> names{"point", "line", "square", "ellipse"};
};

template <>
struct doz::utils::EnumTraits<doz::graphics::g2d::SpawnEllipseSide> {
    static constexpr std::string_view typeName = "ParticleEmitter.SpawnEllipseSide";
    static constexpr std::array<std::string_view, 3> names{"both", "top", "bottom"};
};

template <>
struct doz::utils::EnumTraits<doz::graphics::g2d::SpriteMode> {
    static constexpr std::string_view typeName = "ParticleEmitter.SpriteMode";
    static constexpr std::array<std::string_view, 3> names{"single", "random", "animated"};
};
