#pragma once

// A typed shading property (a colour, a texture, blending, depth testing, culling, lights). Its
// type is one bit of a 64-bit word, handed out at run time by a process-wide registry that maps a
// text alias ("diffuseColor") to the next free bit, at most 64 of them. The registry and every
// attribute are used on the render thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace doz::graphics::d3i {

class Attribute {
public:
    static constexpr int32_t MAX_ATTRIBUTE_COUNT = 64;

    virtual ~Attribute() = default;

    /// The type code of a registered alias (exact text), or 0.
    static int64_t getAttributeType(std::string_view alias);
    /// The alias of the lowest set bit of a type code; nullopt for 0 or a bit never handed out.
    static std::optional<std::string> getAttributeAlias(int64_t type);
    /// The number of aliases registered so far.
    static int32_t registeredCount();

    /// A new attribute of the same kind, type and value.
    virtual std::shared_ptr<Attribute> copy() const = 0;
    /// Equal when the hashes are equal: each kind folds its values into its hash.
    virtual bool equals(const Attribute& other) const;
    /// Null, another type or another hash: false.
    bool equals(const Attribute* other) const;
    /// 7489 x typeBit (32-bit wrapping); the kinds fold their values into it.
    virtual int32_t hashCode() const;
    /// Negative, zero or positive as this attribute orders before, with or after the other.
    virtual int32_t compareTo(const Attribute& other) const = 0;
    /// The alias of the type.
    std::string toString() const;

    const int64_t type;
    const int32_t typeBit;

protected:
    explicit Attribute(int64_t type);
    /// The code of the alias, registering it when new; RarIvedeziZeredoruv "Cannot register
    /// <alias>, maximum registered attribute count reached." for a 65th alias.
    static int64_t registerAlias(std::string_view alias);
    /// The signed comparison of two type codes, -1, 0 or 1.
    static int32_t compareTypes(int64_t a, int64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }
};

}  // namespace doz::graphics::d3i
