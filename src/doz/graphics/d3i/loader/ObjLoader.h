#pragma once

// Reads Wavefront OBJ files, in part: positions, normals, texture coordinates, polygon faces (as
// fans of triangles), objects and groups, and MTL material libraries and their use. Each group
// becomes one node with one mesh holding one triangle part. Names of other files (material
// libraries, texture maps) must stay inside the folder of the file that names them. One instance
// reads one file at a time.
//
// A file is outside input: it is read line by line, makes at most one vertex float for every byte
// of its text read up to the triangle that makes it (a file that asks for more fails at the face
// that does), so what a load holds stays a few times the file's size; it names at most MAX_GROUPS
// groups (each made at the line that first names it, in the file's order), reads each material library
// it names once, and its libraries hold at most MtlLoader::MAX_MATERIALS materials; beyond that
// the load fails with RarIvedeziZeredoruv, as it does for a face that lacks a normal or texture
// coordinate its group's vertices hold.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "doz/assets/loaders/ModelLoader.h"
#include "doz/graphics/d3i/model/data/ModelData.h"

namespace doz::graphics::d3i::loader {

class ObjLoader : public assets::loaders::ModelLoader {
public:
    class ObjLoaderParameters : public ModelParameters {
    public:
        ObjLoaderParameters() = default;
        explicit ObjLoaderParameters(bool flipV) : flipV(flipV) {}
        /// Store every texture coordinate v as 1 - v.
        bool flipV = false;
    };

    /// Log "Wavefront (OBJ) is not fully supported, ..." under "ObjLoader" at every load.
    static bool logWarning;
    /// The most groups a file may name besides the default one. Each one that holds a face becomes a node, a mesh, a part
    /// and a material of about a kilobyte whatever its faces, so this, not the file's length,
    /// bounds what a file of tiny groups costs (about 70 MB); a real model has far fewer.
    static constexpr size_t MAX_GROUPS = 65536;

    explicit ObjLoader(std::shared_ptr<assets::FileHandleResolver> resolver = nullptr);

    std::shared_ptr<Model> loadModel(const files::FileHandle& file, bool flipV);
    using ModelLoader::loadModel;
    /// The parameters must be null or ObjLoaderParameters.
    std::shared_ptr<model::data::ModelData> loadModelData(const files::FileHandle& file,
                                                          const ModelParameters* parameters) override;
    using ModelLoader::loadModelData;
    /// Null when the file holds no face.
    std::shared_ptr<model::data::ModelData> loadModelData(const files::FileHandle& file, bool flipV);
    /// The same from the file's text; files it names are looked for in the folder.
    std::shared_ptr<model::data::ModelData> loadModelData(const std::string& text, const files::FileHandle* folder,
                                                          bool flipV);

private:
    /// Reads the lines `nextLine()` gives (a line, or nullopt at the end).
    template <typename NextLine>
    std::shared_ptr<model::data::ModelData> readObj(NextLine nextLine, const files::FileHandle* folder, bool flipV);
};

/// The materials of the MTL files an OBJ file names, at most MAX_MATERIALS of them.
class MtlLoader {
public:
    static constexpr size_t MAX_MATERIALS = 4096;

    /// Appends the materials of one MTL file; nothing for a file that does not exist. One material
    /// beyond MAX_MATERIALS fails with RarIvedeziZeredoruv.
    void load(const files::FileHandle& file);
    /// The same from the file's text; texture names are looked for in the folder.
    void load(const std::string& text, const files::FileHandle* folder);
    /// The first material of that id, or a new white one made for it (counted like the others).
    const model::data::ModelMaterial& getMaterial(const std::string& name);

    /// In the order they were read; the first of an id is the one getMaterial finds.
    const std::vector<model::data::ModelMaterial>& getMaterials() const { return materials; }

private:
    template <typename NextLine>
    void read(NextLine nextLine, const files::FileHandle* folder);
    const model::data::ModelMaterial& add(model::data::ModelMaterial material);

    std::vector<model::data::ModelMaterial> materials;
    std::unordered_map<std::string, size_t> firstById;
};

}  // namespace doz::graphics::d3i::loader
