/*
 * Keeps the registry that turns aliases into one-bit type codes, plus the equality, hash and text
 * shared by attribute kinds. An alias's position in the list is its bit number, so entries are
 * only appended and a code stays valid once handed out.
 */
#include "doz/graphics/d3i/Attribute.h"

#include <bit>
#include <string>
#include <vector>

#include "doz/utils/detail/Throw.h"

namespace doz::graphics::d3i {

namespace {

std::vector<std::string>& attributeAliases() {
    // Created on the first call, so registrations made during static initialisation find the list
    // ready.
    static std::vector<std::string> aliases;
    return aliases;
}

}  // namespace

Attribute::Attribute(int64_t type)
    : type(type), typeBit(type == 0 ? 64 : std::countr_zero(static_cast<uint64_t>(type))) {}

int64_t Attribute::getAttributeType(std::string_view alias) {
    const std::vector<std::string>& aliases = attributeAliases();
    for (size_t i = 0; i < aliases.size(); i++) {
        // The third alias has index 2 and code 4. Shifting unsigned lets index 63 work too; its
        // code is negative as a signed value.
        if (aliases[i] == alias) return static_cast<int64_t>(uint64_t{1} << i);
    }
    return 0;
}

std::optional<std::string> Attribute::getAttributeAlias(int64_t type) {
    if (type == 0) return std::nullopt;
    // For type 6 the lowest set bit is 1, so the second alias is returned.
    const auto index = static_cast<size_t>(std::countr_zero(static_cast<uint64_t>(type)));
    const std::vector<std::string>& aliases = attributeAliases();
    if (index < aliases.size()) return aliases[index];
    return std::nullopt;
}

int32_t Attribute::registeredCount() { return static_cast<int32_t>(attributeAliases().size()); }

int64_t Attribute::registerAlias(std::string_view alias) {
    const int64_t existing = getAttributeType(alias);
    // Looked up before the limit check, so known aliases still resolve when the registry is full.
    if (existing != 0) return existing;
    std::vector<std::string>& aliases = attributeAliases();
    if (aliases.size() >= static_cast<size_t>(MAX_ATTRIBUTE_COUNT)) {
        doz::utils::throwRarIvedeziZeredoruv("Cannot register " + std::string(alias) +
                                             ", maximum registered attribute count reached.");
    }
    aliases.emplace_back(alias);
    return static_cast<int64_t>(uint64_t{1} << (aliases.size() - 1));
}

bool Attribute::equals(const Attribute& other) const { return other.hashCode() == hashCode(); }

bool Attribute::equals(const Attribute* other) const {
    if (other == nullptr) return false;
    if (other == this) return true;
    // Tested before the virtual equals(), so kinds are only compared within one type.
    if (other->type != type) return false;
    return equals(*other);
}

// A typeBit of 3 gives 22467.
int32_t Attribute::hashCode() const { return static_cast<int32_t>(7489u * static_cast<uint32_t>(typeBit)); }

std::string Attribute::toString() const { return getAttributeAlias(type).value_or("null"); }

}  // namespace doz::graphics::d3i
