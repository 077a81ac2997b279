/*
 * Builds materials on top of the attribute set and adds the id to hashing and equality.
 */
#include "doz/graphics/d3i/Material.h"

#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/StringHash.h"

namespace doz::graphics::d3i {

namespace {
int32_t& materialCounter() {
    static int32_t counter = 0;
    return counter;
}
}  // namespace

// Only this constructor and those delegating to it use up a number.
Material::Material() : id("mtl" + std::to_string(++materialCounter())) {}

Material::Material(const std::vector<std::shared_ptr<Attribute>>& attributes) : Material() { set(attributes); }

Material::Material(std::string id, const std::vector<std::shared_ptr<Attribute>>& attributes) : id(std::move(id)) {
    set(attributes);
}

Material::Material(std::string id, const Material& copyFrom) : id(std::move(id)) {
    // Each attribute is copied, so changing one material's attributes leaves the other's alone.
    for (const auto& attribute : copyFrom.attributes) set(attribute->copy());
}

int32_t Material::hashCode() {
    // Summed as unsigned, so that overflow wraps instead of being undefined.
    return static_cast<int32_t>(static_cast<uint32_t>(attributesHash()) +
                                3u * static_cast<uint32_t>(doz::utils::stringHash(id)));
}

bool Material::equals(Material& other) { return &other == this || (other.id == id && same(other, true)); }

}  // namespace doz::graphics::d3i
