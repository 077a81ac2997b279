/*
 * Lays attributes out one after another and answers lookups, ordering, hashing and iteration over
 * the result. Construction copies the attributes and then assigns offsets, whose running total
 * becomes the vertex size. Mask and unit counts start at -1 and are filled in by const getters, so
 * even reading a layout may write to it. The cached iterators view the layout's own attribute
 * storage, which is why copying and assignment never transfer them.
 */
#include "doz/graphics/VertexAttributes.h"

#include <algorithm>
#include <utility>

#include "doz/utils/ArrayChecks.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics {

VertexAttributes::VertexAttributes(std::initializer_list<VertexAttribute> attributes)
    : VertexAttributes(std::span<const VertexAttribute>(attributes.begin(), attributes.size())) {}

// Offsets are written into the layout's copies, leaving the caller's attributes untouched. The
// copy must come first, because calculateOffsets() walks the member vector.
VertexAttributes::VertexAttributes(std::span<const VertexAttribute> attributes) : vertexSize(0) {
    if (attributes.empty()) utils::throwIllegalArgumentException("attributes must be >= 1");
    this->attributes.assign(attributes.begin(), attributes.end());
    vertexSize = calculateOffsets();
}

VertexAttributes::VertexAttributes(const VertexAttributes& other)
    : vertexSize(other.vertexSize),
      attributes(other.attributes),
      mask(other.mask),
      boneWeightUnits(other.boneWeightUnits),
      textureCoordinates(other.textureCoordinates) {}

VertexAttributes& VertexAttributes::operator=(const VertexAttributes& other) {
    // Returning early also keeps an iteration in progress alive on self-assignment.
    if (this == &other) return *this;
    // The cached iterators look at the old attribute storage.
    iterators.reset();
    vertexSize = other.vertexSize;
    attributes = other.attributes;
    mask = other.mask;
    boneWeightUnits = other.boneWeightUnits;
    textureCoordinates = other.textureCoordinates;
    return *this;
}

// Position, ColorPacked and TexCoords take 12, 4 and 8 bytes: they get offsets 0, 12 and 16, and
// 24 is returned as the vertex size.
int32_t VertexAttributes::calculateOffsets() {
    int32_t count = 0;
    for (VertexAttribute& attribute : attributes) {
        attribute.offset = count;
        count += attribute.getSizeInBytes();
    }
    return count;
}

const VertexAttribute& VertexAttributes::get(int32_t index) const {
    if (index < 0 || index >= size()) utils::throwArrayIndexOutOfBounds(index, attributes.size());
    return attributes[static_cast<size_t>(index)];
}

VertexAttribute& VertexAttributes::get(int32_t index) {
    // `std::as_const` selects the const overload with its range check; without it this method
    // would call itself forever. Casting const away is allowed because this object is not const
    // here.
    return const_cast<VertexAttribute&>(std::as_const(*this).get(index));
}

const VertexAttribute* VertexAttributes::findByUsage(int32_t usage) const {
    for (const VertexAttribute& attribute : attributes) {
        // An exact match, not a bit test. Of several texture coordinates, the one placed first in
        // the layout is found.
        if (attribute.usage == usage) return &attribute;
    }
    return nullptr;
}

int32_t VertexAttributes::getOffset(int32_t usage, int32_t defaultIfNotFound) const {
    const VertexAttribute* attribute = findByUsage(usage);
    // Offsets are stored in bytes and a float has 4, so byte offset 16 becomes 4.
    return attribute == nullptr ? defaultIfNotFound : attribute->offset / 4;
}

int64_t VertexAttributes::getMask() const {
    // -1 marks a mask not computed yet. Position, ColorPacked and TexCoords give 1 | 4 | 16 = 21.
    if (mask == -1) {
        int64_t result = 0;
        for (const VertexAttribute& attribute : attributes) result |= static_cast<int64_t>(attribute.usage);
        mask = result;
    }
    return mask;
}

int64_t VertexAttributes::getMaskWithSizePacked() const {
    // The count sits above the 32 usage bits, so layouts with the same mask but different lengths
    // differ: three attributes with mask 21 give (3 << 32) | 21.
    return getMask() | static_cast<int64_t>(static_cast<uint64_t>(static_cast<int64_t>(size())) << 32);
}

namespace {

// The highest unit plus one, not the number of matches: units 0 and 3 alone give 4. Without a
// match it is 0, which differs from the -1 of an uncomputed cache.
int32_t unitCount(const std::vector<VertexAttribute>& attributes, int32_t usage) {
    int32_t count = 0;
    for (const VertexAttribute& attribute : attributes) {
        if (attribute.usage == usage) count = std::max(count, attribute.unit + 1);
    }
    return count;
}

}  // namespace

int32_t VertexAttributes::getBoneWeights() const {
    if (boneWeightUnits < 0) boneWeightUnits = unitCount(attributes, Usage::BoneWeight);
    return boneWeightUnits;
}

int32_t VertexAttributes::getTextureCoordinates() const {
    if (textureCoordinates < 0) textureCoordinates = unitCount(attributes, Usage::TexCoords);
    return textureCoordinates;
}

// Orders by attribute count, then by mask, then attribute by attribute from the last to the first.
// Aliases are not compared, so a result of 0 does not imply equals().
int32_t VertexAttributes::compareTo(const VertexAttributes& other) const {
    if (attributes.size() != other.attributes.size()) return size() - other.size();
    const int64_t m1 = getMask();
    const int64_t m2 = other.getMask();
    if (m1 != m2) return m1 < m2 ? -1 : 1;
    for (int32_t i = size() - 1; i >= 0; --i) {
        const VertexAttribute& a = attributes[static_cast<size_t>(i)];
        const VertexAttribute& b = other.attributes[static_cast<size_t>(i)];
        // Compared, not subtracted: a usage with bit 31 set minus another would overflow.
        if (a.usage != b.usage) return a.usage < b.usage ? -1 : 1;
        if (a.unit != b.unit) return a.unit < b.unit ? -1 : 1;
        if (a.numComponents != b.numComponents) return a.numComponents < b.numComponents ? -1 : 1;
        if (a.normalized != b.normalized) return a.normalized ? 1 : -1;
        if (a.type != b.type) return a.type < b.type ? -1 : 1;
    }
    return 0;
}

// Position in the list matters: the same attributes in another order are not equal.
bool VertexAttributes::equals(const VertexAttributes& other) const {
    if (this == &other) return true;
    if (attributes.size() != other.attributes.size()) return false;
    for (size_t i = 0; i < attributes.size(); ++i) {
        if (!attributes[i].equals(other.attributes[i])) return false;
    }
    return true;
}

int32_t VertexAttributes::hashCode() const {
    uint64_t result = 61u * static_cast<uint64_t>(attributes.size());
    for (const VertexAttribute& attribute : attributes) {
        result = result * 61u + static_cast<uint64_t>(static_cast<int64_t>(attribute.hashCode()));
    }
    // Folds the upper half into the lower one, so the bits that overflowed 32 during the
    // multiplications still count.
    return static_cast<int32_t>(static_cast<uint32_t>(result ^ (result >> 32)));
}

std::string VertexAttributes::toString() const {
    std::string text = "[";
    for (const VertexAttribute& attribute : attributes) {
        text += "(" + attribute.alias + ", " + std::to_string(attribute.usage) + ", " +
                std::to_string(attribute.numComponents) + ", " + std::to_string(attribute.offset) + ")\n";
    }
    text += "]";
    return text;
}

VertexAttributes::ReadonlyIterator& VertexAttributes::iterator() const {
    if (!iterators) iterators.emplace();
    // New iterators hold a span over this layout's vector, so the layout must outlive the
    // iteration and must not be assigned to during it.
    return iterators->obtain([this] { return std::make_unique<ReadonlyIterator>(attributes); });
}

bool VertexAttributes::ReadonlyIterator::hasNext() {
    // An iterator invalidated by a later iteration fails here instead of quietly ending its loop.
    if (!valid) utils::throwNestedIteration();
    return index < static_cast<int32_t>(array.size());
}

const VertexAttribute& VertexAttributes::ReadonlyIterator::next() {
    // Exhaustion is tested before validity, so an iterator that is both reports the missing
    // element.
    if (index >= static_cast<int32_t>(array.size())) utils::throwNoSuchElementException(std::to_string(index));
    if (!valid) utils::throwNestedIteration();
    return array[static_cast<size_t>(index++)];
}

void VertexAttributes::ReadonlyIterator::remove() {
    utils::throwRarIvedeziZeredoruv("Remove not allowed.");
}

}  // namespace doz::graphics
