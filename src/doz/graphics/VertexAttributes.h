#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "doz/graphics/VertexAttribute.h"
#include "doz/utils/Iteration.h"

namespace doz::graphics {

/// The fixed, ordered attributes of one vertex layout, laid out back to back without padding;
/// `vertexSize` is the bytes per vertex. Copying a layout copies its attributes. The mask and
/// unit counts are computed on first use; iteration hands out two cached iterators in turn.
class VertexAttributes {
public:
    /// The usage bits of the standard attributes.
    struct Usage {
        static constexpr int32_t Position = 1;
        static constexpr int32_t ColorUnpacked = 2;
        static constexpr int32_t ColorPacked = 4;
        static constexpr int32_t Normal = 8;
        static constexpr int32_t TexCoords = 16;
        static constexpr int32_t BoneWeight = 64;
        static constexpr int32_t Tangent = 128;
        static constexpr int32_t Binormal = 256;
    };

    class ReadonlyIterator;

    /// An empty list is an invalid-argument error "attributes must be >= 1".
    VertexAttributes(std::initializer_list<VertexAttribute> attributes);
    explicit VertexAttributes(std::span<const VertexAttribute> attributes);
    // Copies start with iterators of their own, over their own attributes.
    VertexAttributes(const VertexAttributes& other);
    VertexAttributes& operator=(const VertexAttributes& other);

    int32_t size() const { return static_cast<int32_t>(attributes.size()); }
    /// Out of range is an index error.
    const VertexAttribute& get(int32_t index) const;
    /// The attribute itself, whose alias and unit may be replaced.
    VertexAttribute& get(int32_t index);
    /// The first attribute with exactly this usage, or null.
    const VertexAttribute* findByUsage(int32_t usage) const;
    /// The offset in floats of the attribute with this usage, or the default when none has it.
    int32_t getOffset(int32_t usage, int32_t defaultIfNotFound) const;
    int32_t getOffset(int32_t usage) const { return getOffset(usage, 0); }
    int64_t getMask() const;
    /// getMask() | (size() << 32).
    int64_t getMaskWithSizePacked() const;
    int32_t getBoneWeights() const;
    int32_t getTextureCoordinates() const;

    int32_t compareTo(const VertexAttributes& other) const;
    bool equals(const VertexAttributes& other) const;
    bool operator==(const VertexAttributes& other) const { return equals(other); }
    int32_t hashCode() const;
    /// "[(alias, usage, components, offset)\n...]".
    std::string toString() const;

    /// Starting an iteration invalidates the iteration started before it (unless
    /// Collections::allocateIterators is set).
    ReadonlyIterator& iterator() const;
    utils::IterationCursor<ReadonlyIterator> begin() const;
    utils::IterationEnd end() const { return {}; }

    /// Bytes per vertex.
    int32_t vertexSize;

private:
    int32_t calculateOffsets();

    std::vector<VertexAttribute> attributes;
    mutable int64_t mask = -1;
    mutable int32_t boneWeightUnits = -1;
    mutable int32_t textureCoordinates = -1;
    mutable std::optional<utils::IteratorPair<ReadonlyIterator>> iterators;  // made at the first iteration
};

class VertexAttributes::ReadonlyIterator : public utils::SelfIterable<ReadonlyIterator> {
public:
    explicit ReadonlyIterator(std::span<const VertexAttribute> array) : array(array) {}

    bool hasNext();
    const VertexAttribute& next();
    /// Always fails: a layout is fixed.
    void remove();
    void reset() { index = 0; }
    ReadonlyIterator& iterator() { return *this; }

    bool valid = true;

private:
    std::span<const VertexAttribute> array;
    int32_t index = 0;
};

inline utils::IterationCursor<VertexAttributes::ReadonlyIterator> VertexAttributes::begin() const {
    return utils::IterationCursor<ReadonlyIterator>(iterator());
}

}  // namespace doz::graphics
