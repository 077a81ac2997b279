#pragma once

// A set of attributes with at most one per type, kept ordered by type, with the OR of the held
// types (the mask). Attributes are held by reference: a set does not copy what is put into it.
// One thread at a time: even the reading operations may sort the list in place.

#include <cstdint>
#include <memory>
#include <vector>

#include "doz/graphics/d3i/Attribute.h"

namespace doz::graphics::d3i {

class Attributes {
public:
    Attributes() = default;
    virtual ~Attributes() = default;
    Attributes(const Attributes&) = default;
    Attributes& operator=(const Attributes&) = default;

    void sort();
    int64_t getMask() const { return mask; }
    /// The held attribute of exactly this type; null when absent (also for a mask of several bits).
    Attribute* get(int64_t type) const;
    template <typename T>
    T* get(int64_t type) const {
        return static_cast<T*>(get(type));
    }
    /// Appends every held attribute sharing a bit with the type, in the set's order.
    std::vector<Attribute*>& get(std::vector<Attribute*>& out, int64_t type) const;
    void clear();
    int32_t size() const { return static_cast<int32_t>(attributes.size()); }
    /// Puts the attribute in, replacing the held one of its type.
    void set(std::shared_ptr<Attribute> attribute);
    void set(std::shared_ptr<Attribute> a1, std::shared_ptr<Attribute> a2);
    void set(std::shared_ptr<Attribute> a1, std::shared_ptr<Attribute> a2, std::shared_ptr<Attribute> a3);
    void set(std::shared_ptr<Attribute> a1, std::shared_ptr<Attribute> a2, std::shared_ptr<Attribute> a3,
             std::shared_ptr<Attribute> a4);
    void set(const std::vector<std::shared_ptr<Attribute>>& list);
    /// Removes every held attribute whose type lies wholly inside the mask.
    void remove(int64_t mask);
    /// The type is not 0 and every bit of it is held.
    bool has(int64_t type) const { return type != 0 && (mask & type) == type; }
    /// Same types, and with compareValues, equal attributes position by position.
    bool same(Attributes& other, bool compareValues);
    bool same(Attributes& other) { return same(other, false); }
    /// The list order: by type as signed 64-bit integers.
    int32_t compare(const Attribute& a, const Attribute& b) const;
    int32_t attributesHash();
    int32_t hashCode() { return attributesHash(); }
    bool equals(Attributes& other) { return same(other, true); }
    int32_t compareTo(Attributes& other);

    const std::vector<std::shared_ptr<Attribute>>& list() const { return attributes; }
    auto begin() const { return attributes.begin(); }
    auto end() const { return attributes.end(); }

    int64_t mask = 0;
    std::vector<std::shared_ptr<Attribute>> attributes;
    bool sorted = true;

protected:
    int32_t indexOf(int64_t type) const;

private:
    void enable(int64_t type) { mask |= type; }
    void disable(int64_t type) { mask &= ~type; }
};

}  // namespace doz::graphics::d3i
