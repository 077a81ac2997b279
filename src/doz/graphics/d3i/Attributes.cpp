/*
 * Keeps a list of attributes and a bit mask in step: adding a type sets its bits and removing it
 * clears them, so a lookup can be refused from the mask before the list is walked. Insertion,
 * value comparison and hashing depend on type order, so they call sort() first, which returns at
 * once while the sorted flag holds. The longer set() overloads all end in the single-attribute
 * one, which decides between replacing and inserting.
 */
#include "doz/graphics/d3i/Attributes.h"

#include <algorithm>

namespace doz::graphics::d3i {

void Attributes::sort() {
    if (sorted) return;
    std::stable_sort(attributes.begin(), attributes.end(),
                     [this](const std::shared_ptr<Attribute>& a, const std::shared_ptr<Attribute>& b) {
                         return compare(*a, *b) < 0;
                     });
    sorted = true;
}

Attribute* Attributes::get(int64_t type) const {
    const int32_t index = indexOf(type);
    return index < 0 ? nullptr : attributes[static_cast<size_t>(index)].get();
}

std::vector<Attribute*>& Attributes::get(std::vector<Attribute*>& out, int64_t type) const {
    for (const auto& attribute : attributes) {
        if ((attribute->type & type) != 0) out.push_back(attribute.get());
    }
    return out;
}

void Attributes::clear() {
    mask = 0;
    attributes.clear();
}

void Attributes::set(std::shared_ptr<Attribute> attribute) {
    const int32_t index = indexOf(attribute->type);
    // A held type is replaced in its slot, so neither mask nor order changes. With types 1 and 4
    // held, type 2 is absent: its bit is enabled and it lands at index 1.
    if (index < 0) {
        enable(attribute->type);
        // The list is in order between operations: the new type goes straight to its place.
        sort();
        auto at = std::upper_bound(attributes.begin(), attributes.end(), attribute->type,
                                   [](int64_t type, const std::shared_ptr<Attribute>& held) { return type < held->type; });
        attributes.insert(at, std::move(attribute));
    } else {
        attributes[static_cast<size_t>(index)] = std::move(attribute);
    }
}

void Attributes::set(std::shared_ptr<Attribute> a1, std::shared_ptr<Attribute> a2) {
    set(std::move(a1));
    set(std::move(a2));
}

void Attributes::set(std::shared_ptr<Attribute> a1, std::shared_ptr<Attribute> a2, std::shared_ptr<Attribute> a3) {
    set(std::move(a1), std::move(a2));
    set(std::move(a3));
}

void Attributes::set(std::shared_ptr<Attribute> a1, std::shared_ptr<Attribute> a2, std::shared_ptr<Attribute> a3,
                     std::shared_ptr<Attribute> a4) {
    set(std::move(a1), std::move(a2), std::move(a3));
    set(std::move(a4));
}

void Attributes::set(const std::vector<std::shared_ptr<Attribute>>& list) {
    for (const auto& attribute : list) set(attribute);
}

void Attributes::remove(int64_t removed) {
    // Walking from the back keeps the unvisited indices valid after an erase. With a mask of 6,
    // types 2 and 4 go and type 8 stays.
    for (size_t i = attributes.size(); i-- > 0;) {
        const int64_t type = attributes[i]->type;
        if ((removed & type) == type) {
            attributes.erase(attributes.begin() + static_cast<std::ptrdiff_t>(i));
            disable(type);
            sorted = false;
        }
    }
    sort();
}

// The mask only proves that the bits are present: with types 1 and 2 held, 3 passes has() but
// matches no entry, so the result is -1.
int32_t Attributes::indexOf(int64_t type) const {
    if (has(type)) {
        for (size_t i = 0; i < attributes.size(); i++) {
            if (attributes[i]->type == type) return static_cast<int32_t>(i);
        }
    }
    return -1;
}

bool Attributes::same(Attributes& other, bool compareValues) {
    if (&other == this) return true;
    if (mask != other.mask) return false;
    if (!compareValues) return true;
    sort();
    other.sort();
    // Where each type is a single bit, equal masks mean both lists have the same length and the
    // same type at each index.
    for (size_t i = 0; i < attributes.size(); i++) {
        if (!attributes[i]->equals(*other.attributes[i])) return false;
    }
    return true;
}

int32_t Attributes::compare(const Attribute& a, const Attribute& b) const {
    return a.type < b.type ? -1 : (a.type > b.type ? 1 : 0);
}

int32_t Attributes::attributesHash() {
    sort();
    // An empty set has mask 0 and hashes to 71.
    uint64_t result = 71 + static_cast<uint64_t>(mask);
    uint64_t m = 1;
    for (const auto& attribute : attributes) {
        // The weight runs 7, 49, 343 and so on, cut to 16 bits, so position counts as well as the
        // attribute hashes.
        m = (m * 7) & 0xFFFF;
        const auto hash = static_cast<uint64_t>(static_cast<int64_t>(attribute->hashCode()));
        result += m * (static_cast<uint64_t>(mask) * hash);
    }
    return static_cast<int32_t>(static_cast<uint32_t>(result ^ (result >> 32)));
}

int32_t Attributes::compareTo(Attributes& other) {
    if (&other == this) return 0;
    if (mask != other.mask) return mask < other.mask ? -1 : 1;
    sort();
    other.sort();
    for (size_t i = 0; i < attributes.size(); i++) {
        const int32_t c = attributes[i]->compareTo(*other.attributes[i]);
        if (c != 0) return c < 0 ? -1 : 1;
    }
    return 0;
}

}  // namespace doz::graphics::d3i
