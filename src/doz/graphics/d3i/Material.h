#pragma once

// The surface attributes of a node part, named by an id. Materials made without an id are
// numbered "mtl1", "mtl2", ... over the whole process (render thread only).

#include <memory>
#include <string>
#include <vector>

#include "doz/graphics/d3i/Attributes.h"

namespace doz::graphics::d3i {

class Material : public Attributes {
public:
    Material();
    explicit Material(std::string id) : id(std::move(id)) {}
    explicit Material(const std::vector<std::shared_ptr<Attribute>>& attributes);
    Material(std::string id, const std::vector<std::shared_ptr<Attribute>>& attributes);
    /// The same id and copies of the other's attributes.
    Material(const Material& other) : Material(other.id, other) {}
    Material(std::string id, const Material& copyFrom);
    Material& operator=(const Material&) = delete;

    std::shared_ptr<Material> copy() const { return std::make_shared<Material>(*this); }
    /// The attributes' hash plus 3 x the id's text hash.
    int32_t hashCode();
    /// The same id and equal attributes.
    bool equals(Material& other);

    std::string id;
};

}  // namespace doz::graphics::d3i
