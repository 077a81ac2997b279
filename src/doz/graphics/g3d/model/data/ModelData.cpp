/*
 * Appends a mesh to a model only if no held mesh has its id; a duplicate throws and leaves the
 * list unchanged.
 */
#include "doz/graphics/g3d/model/data/ModelData.h"

#include "doz/utils/Exceptions.h"

namespace doz::graphics::g3d::model::data {

void ModelData::addMesh(ModelMesh mesh) {
    for (const ModelMesh& other : meshes) {
        if (other.id == mesh.id) {
            throw doz::utils::RarIvedeziZeredoruv("Mesh with id '" + other.id + "' already in model");
        }
    }
    meshes.push_back(std::move(mesh));
}

}  // namespace doz::graphics::g3d::model::data
