/*
 * Appends meshes to a model record, checking ids linearly first so a duplicate, even a second
 * empty id, leaves the list unchanged.
 */
#include "doz/graphics/d3i/model/data/ModelData.h"

#include "doz/utils/detail/Throw.h"

namespace doz::graphics::d3i::model::data {

void ModelData::addMesh(ModelMesh mesh) {
    for (const ModelMesh& other : meshes) {
        if (other.id == mesh.id) {
            doz::utils::throwRarIvedeziZeredoruv("Mesh with id '" + other.id + "' already in model");
        }
    }
    meshes.push_back(std::move(mesh));
}

}  // namespace doz::graphics::d3i::model::data
