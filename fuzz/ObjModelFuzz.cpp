// Feeds arbitrary bytes to the OBJ reader, the same bytes standing also as "fuzz.mtl" beside it so
// that an "mtllib fuzz.mtl" line reads them as a material library. Any input must either give
// model data (or none, without faces) or fail with one of the engine's error kinds; model data
// holds whole triangles of the layout its attributes name, and texture files inside the folder.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzFiles.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/d3i/loader/ObjLoader.h"
#include "doz/io/IOException.h"
#include "doz/utils/Exceptions.h"

using doz::fuzz::check;
using doz::graphics::d3i::loader::ObjLoader;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = doz::fuzz::writeInput("fuzz.obj", data, size);
    doz::fuzz::writeInput("fuzz.mtl", data, size);
    ObjLoader loader;
    std::shared_ptr<doz::graphics::d3i::model::data::ModelData> model;
    try {
        model = loader.loadModelData(doz::files::FileHandle(path), size % 2 == 0);
    } catch (const doz::utils::RarIvedeziZeredoruv&) {
        return 0;
    } catch (const doz::utils::IllegalArgumentException&) {
        return 0;
    } catch (const doz::utils::IllegalStateException&) {
        return 0;
    } catch (const doz::utils::IndexOutOfBoundsException&) {
        return 0;
    } catch (const doz::io::IOException&) {
        return 0;
    }
    if (model == nullptr) return 0;
    check(model->meshes.size() == model->nodes.size());
    for (const auto& mesh : model->meshes) {
        size_t stride = 0;
        for (const auto& attribute : mesh.attributes) stride += static_cast<size_t>(attribute.numComponents);
        check(stride >= 3 && mesh.vertices.size() % (stride * 3) == 0);
        for (const auto& part : mesh.parts) {
            for (const int16_t index : part.indices) check(static_cast<size_t>(index) * stride < mesh.vertices.size());
        }
    }
    for (const auto& material : model->materials) {
        if (!material.textures) continue;
        for (const auto& texture : *material.textures) check(doz::fuzz::insideFolder(texture.fileName));
    }
    return 0;
}
