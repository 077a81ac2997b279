/*
 * Turns Wavefront OBJ text, with the MTL files it names, into a ModelData. The text is cut into
 * lines and tokens as views; positions, normals and texture coordinates gather in flat lists that
 * the whole file shares, while faces go as index triples into the active group. Once all lines are
 * read, each group with triangles becomes one mesh, one part and one node. Materials are looked up
 * by name only at that stage, so an mtllib line may follow the usemtl that needs it. Missing
 * numbers and out-of-range face indices throw.
 */
#include "doz/graphics/g3d/loader/ObjLoader.h"

#include <array>

#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/g2d/detail/TextFiles.h"
#include "doz/graphics/g3d/Model.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::g3d::loader {

bool ObjLoader::logWarning = false;

namespace {

using doz::utils::throwRarIvedeziZeredoruv;

// The tokens are views into line, so the text behind it must outlive them. A run of whitespace
// counts as one separator.
std::vector<std::string_view> objTokens(std::string_view line) {
    std::vector<std::string_view> tokens;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) i++;
        const size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) i++;
        if (i > start) tokens.push_back(line.substr(start, i - start));
    }
    return tokens;
}

// The lines are views into text. Text ending in a newline yields a last empty line, and empty text
// yields one empty line; both parsers skip those because they have no tokens.
std::vector<std::string_view> objLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// The error text quotes tokens[0], so tokens must not be empty; both parsers pass over blank lines
// before they get here.
float objFloat(const std::vector<std::string_view>& tokens, size_t index) {
    if (index >= tokens.size()) throwRarIvedeziZeredoruv("Missing number in: " + std::string(tokens[0]));
    return g2d::detail::parseFloat(tokens[index]);
}

// Applied to the names in newmtl and usemtl alike, so that both sides still match: "wood.001"
// becomes "wood_001" in each.
std::string objDotsToUnderscores(std::string_view name) {
    std::string result(name);
    for (char& c : result) {
        if (c == '.') c = '_';
    }
    return result;
}

// A face corner: position, normal and texture-coordinate indices, -1 where the corner has none.
using ObjCorner = std::array<int32_t, 3>;

// One o or g section as it is read. corners holds three entries for each of the numFaces
// triangles, and the two flags fix the vertex layout of the mesh built from it.
struct ObjGroup {
    explicit ObjGroup(std::string name) : name(std::move(name)) {}
    std::string name;
    std::string materialName = "default";
    std::vector<ObjCorner> corners;
    int32_t numFaces = 0;
    bool hasNorms = false;
    bool hasUVs = false;
};

// An element number of a face: empty is the first, n > 0 the n-th, n < 0 counts back from the
// last element read so far; it must name an element that exists.
int32_t objIndex(std::string_view text, int32_t count, const char* what) {
    if (text.empty()) {
        if (count < 1) throwRarIvedeziZeredoruv(std::string("Face names a missing ") + what);
        return 0;
    }
    // With count 8, "3" gives 2, "-1" gives 7 and "-8" gives 0, while "0", "9" and "-9" throw.
    const int32_t n = g2d::detail::parseInt(text);
    const int64_t index = n < 0 ? static_cast<int64_t>(count) + n : static_cast<int64_t>(n) - 1;
    if (n == 0 || index < 0 || index >= count) {
        throwRarIvedeziZeredoruv(std::string("Face names ") + what + " " + std::to_string(n) + " of " +
                                 std::to_string(count));
    }
    return static_cast<int32_t>(index);
}

files::FileHandle objNamedFile(const files::FileHandle* folder, std::string_view name) {
    const std::string checked = g2d::detail::checkRelativeName(std::string(name));
    return folder != nullptr ? folder->child(checked) : files::FileHandle(checked);
}

// Collects the statements of one MTL material. The parser reuses one object: it takes a snapshot
// with build, then resets it for the next newmtl.
class ObjMaterial {
public:
    ObjMaterial() { reset(); }
    // materialName stays as it is, so the parser can set the new name first and reset afterwards.
    void reset() {
        ambientColor.reset();
        diffuseColor = Color(1, 1, 1, 1);
        specularColor = Color(1, 1, 1, 1);
        opacity = 1;
        shininess = 0;
        alphaTexFilename.reset();
        ambientTexFilename.reset();
        diffuseTexFilename.reset();
        shininessTexFilename.reset();
        specularTexFilename.reset();
    }
    model::data::ModelMaterial build() const {
        using model::data::ModelTexture;
        model::data::ModelMaterial mat;
        mat.id = materialName;
        mat.ambient = ambientColor;
        mat.diffuse = diffuseColor;
        mat.specular = specularColor;
        mat.opacity = opacity;
        mat.shininess = shininess;
        const std::pair<const std::optional<std::string>*, int32_t> maps[] = {
            {&alphaTexFilename, ModelTexture::USAGE_TRANSPARENCY}, {&ambientTexFilename, ModelTexture::USAGE_AMBIENT},
            {&diffuseTexFilename, ModelTexture::USAGE_DIFFUSE},     {&specularTexFilename, ModelTexture::USAGE_SPECULAR},
            {&shininessTexFilename, ModelTexture::USAGE_SHININESS}};
        // textures is created at the first map found, so a material without maps keeps an empty
        // optional rather than an empty list.
        for (const auto& [name, usage] : maps) {
            if (!*name) continue;
            ModelTexture tex;
            tex.usage = usage;
            tex.fileName = **name;
            if (!mat.textures) mat.textures.emplace();
            mat.textures->push_back(std::move(tex));
        }
        return mat;
    }

    std::string materialName = "default";
    std::optional<Color> ambientColor;
    Color diffuseColor;
    Color specularColor;
    float opacity = 1;
    float shininess = 0;
    std::optional<std::string> alphaTexFilename, ambientTexFilename, diffuseTexFilename, shininessTexFilename,
        specularTexFilename;
};

Color objColor(const std::vector<std::string_view>& tokens) {
    return Color(objFloat(tokens, 1), objFloat(tokens, 2), objFloat(tokens, 3),
                 tokens.size() > 4 ? objFloat(tokens, 4) : 1.0f);
}

}  // namespace

// MTL

void MtlLoader::load(const files::FileHandle& file) {
    // A named file that does not exist is passed over; getMaterial later makes white materials for
    // names that were never defined.
    if (!file.exists()) return;
    const files::FileHandle folder = file.parent();
    load(file.readString(), &folder);
}

// A material is stored when the next newmtl or the end of the text shows that it is complete. The
// first one stored per call is therefore the initial "default": text defining a and b appends
// default, a, b.
void MtlLoader::load(const std::string& text, const files::FileHandle* folder) {
    ObjMaterial current;
    for (std::string_view line : objLines(text)) {
        // One leading tab is dropped, so a tab-indented Kd line counts; a line that still starts
        // with whitespace is skipped below.
        if (!line.empty() && line[0] == '\t') line.remove_prefix(1);
        const std::vector<std::string_view> tokens = objTokens(line);
        // Blank lines are passed over like comments.
        if (tokens.empty() || tokens[0][0] == '#') continue;
        if (std::isspace(static_cast<unsigned char>(line[0]))) continue;
        std::string key(tokens[0]);
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (key == "newmtl") {
            materials.push_back(current.build());
            current.materialName = tokens.size() > 1 ? objDotsToUnderscores(tokens[1]) : "default";
            current.reset();
        } else if (key == "ka") {
            current.ambientColor = objColor(tokens);
        } else if (key == "kd") {
            current.diffuseColor = objColor(tokens);
        } else if (key == "ks") {
            current.specularColor = objColor(tokens);
        } else if (key == "tr" || key == "d") {
            current.opacity = objFloat(tokens, 1);
        } else if (key == "ns") {
            current.shininess = objFloat(tokens, 1);
        } else if (key.starts_with("map_") && tokens.size() > 1) {
            const std::string path = objNamedFile(folder, tokens[1]).path();
            if (key == "map_d") current.alphaTexFilename = path;
            else if (key == "map_ka") current.ambientTexFilename = path;
            else if (key == "map_kd") current.diffuseTexFilename = path;
            else if (key == "map_ks") current.specularTexFilename = path;
            else if (key == "map_ns") current.shininessTexFilename = path;
        }
    }
    materials.push_back(current.build());
}

// The first material with the name wins over later duplicates. An unknown name is added with white
// diffuse and found again on the next call. The reference points into materials, which can grow
// here and in load, so loadModelData copies the result at once.
const model::data::ModelMaterial& MtlLoader::getMaterial(const std::string& name) {
    for (const auto& m : materials) {
        if (m.id == name) return m;
    }
    model::data::ModelMaterial& created = materials.emplace_back();
    created.id = name;
    created.diffuse = Color(1, 1, 1, 1);
    return created;
}

// OBJ

ObjLoader::ObjLoader(std::shared_ptr<assets::FileHandleResolver> resolver) : ModelLoader(std::move(resolver)) {}

std::shared_ptr<Model> ObjLoader::loadModel(const files::FileHandle& file, bool flipV) {
    ObjLoaderParameters parameters(flipV);
    return loadModel(file, &parameters);
}

std::shared_ptr<model::data::ModelData> ObjLoader::loadModelData(const files::FileHandle& file,
                                                                 const ModelParameters* parameters) {
    // Null parameters mean no flip. The reference cast throws std::bad_cast if another parameter
    // type is handed in.
    const auto* p = parameters == nullptr ? nullptr : &dynamic_cast<const ObjLoaderParameters&>(*parameters);
    return loadModelData(file, p != nullptr && p->flipV);
}

std::shared_ptr<model::data::ModelData> ObjLoader::loadModelData(const files::FileHandle& file, bool flipV) {
    const files::FileHandle folder = file.parent();
    return loadModelData(file.readString(), &folder, flipV);
}

std::shared_ptr<model::data::ModelData> ObjLoader::loadModelData(const std::string& text,
                                                                 const files::FileHandle* folder, bool flipV) {
    if (logWarning && Doz::app != nullptr) {
        Doz::app->error("ObjLoader", "Wavefront (OBJ) is not fully supported, consult the documentation for more information");
    }
    std::vector<float> verts, norms, uvs;
    std::vector<ObjGroup> groups;
    groups.emplace_back("default");
    // An index rather than a reference, because adding a group can move the vector's contents.
    // Group 0 takes faces that come before the first o or g line.
    size_t active = 0;
    MtlLoader mtl;
    for (std::string_view line : objLines(text)) {
        const std::vector<std::string_view> tokens = objTokens(line);
        // Blank lines are passed over: the statements after them still count.
        if (tokens.empty() || std::isspace(static_cast<unsigned char>(line[0]))) continue;
        const char first = static_cast<char>(std::tolower(static_cast<unsigned char>(tokens[0][0])));
        if (first == '#') continue;
        if (first == 'v') {
            if (tokens[0].size() == 1) {
                for (size_t i = 1; i <= 3; i++) verts.push_back(objFloat(tokens, i));
            } else if (tokens[0][1] == 'n') {
                for (size_t i = 1; i <= 3; i++) norms.push_back(objFloat(tokens, i));
            } else if (tokens[0][1] == 't') {
                uvs.push_back(objFloat(tokens, 1));
                const float v = objFloat(tokens, 2);
                uvs.push_back(flipV ? 1 - v : v);
            }
        } else if (first == 'f') {
            ObjGroup& group = groups[active];
            // Counts are taken anew for each face: negative indices are relative to what has been
            // read up to this line, and a later element cannot be named yet.
            const auto numVerts = static_cast<int32_t>(verts.size() / 3);
            const auto numNorms = static_cast<int32_t>(norms.size() / 3);
            const auto numUVs = static_cast<int32_t>(uvs.size() / 2);
            std::vector<ObjCorner> polygon;
            for (size_t i = 1; i < tokens.size(); i++) {
                std::vector<std::string_view> parts;
                size_t start = 0;
                const std::string_view token = tokens[i];
                // Splits at each slash: "7/2/5" gives 7, 2 and 5, "7//5" keeps an empty middle
                // part, and "7/" loses its empty end below, leaving a bare position.
                while (true) {
                    const size_t slash = token.find('/', start);
                    parts.push_back(token.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
                    if (slash == std::string_view::npos) break;
                    start = slash + 1;
                }
                while (!parts.empty() && parts.back().empty()) parts.pop_back();
                if (parts.empty()) throwRarIvedeziZeredoruv("Empty face corner");
                ObjCorner corner{objIndex(parts[0], numVerts, "position"), -1, -1};
                if (parts.size() >= 3) corner[1] = objIndex(parts[2], numNorms, "normal");
                if (parts.size() >= 2 && !parts[1].empty()) corner[2] = objIndex(parts[1], numUVs, "texture coordinate");
                polygon.push_back(corner);
            }
            if (!polygon.empty()) {
                // The first corner speaks for the face. Once a flag is set, the whole group needs
                // that element, and a corner without it throws while the mesh is built.
                if (polygon[0][1] >= 0) group.hasNorms = true;
                if (polygon[0][2] >= 0) group.hasUVs = true;
            }
            // A fan around corner 0 turns n corners into n - 2 triangles: a quad 0 1 2 3 gives 0 1
            // 2 and 0 2 3. Fewer than three corners add nothing.
            for (size_t i = 2; i < polygon.size(); i++) {
                group.corners.push_back(polygon[0]);
                group.corners.push_back(polygon[i - 1]);
                group.corners.push_back(polygon[i]);
                group.numFaces++;
            }
        } else if (first == 'o' || first == 'g') {
            const std::string name = tokens.size() > 1 ? std::string(tokens[1]) : "default";
            // Assumes a new group, then looks for the name among the existing ones; a repeated
            // name goes on filling its earlier group, so names stay unique.
            active = groups.size();
            for (size_t i = 0; i < groups.size(); i++) {
                if (groups[i].name == name) active = i;
            }
            if (active == groups.size()) groups.emplace_back(name);
        } else if (tokens[0] == "mtllib" && tokens.size() > 1) {
            mtl.load(objNamedFile(folder, tokens[1]));
        } else if (tokens[0] == "usemtl") {
            groups[active].materialName = tokens.size() > 1 ? objDotsToUnderscores(tokens[1]) : "default";
        }
    }
    // Groups without triangles go before numbering, so k counts only those that become meshes.
    // Text without a single triangle returns null.
    std::erase_if(groups, [](const ObjGroup& g) { return g.numFaces < 1; });
    if (groups.empty()) return nullptr;

    auto data = std::make_shared<model::data::ModelData>();
    int32_t k = 0;
    for (const ObjGroup& group : groups) {
        k++;
        // Floats per corner, 3 to 8. Two triangles with normals and texture coordinates take 6 * 8
        // = 48 floats.
        const int64_t stride = 3 + (group.hasNorms ? 3 : 0) + (group.hasUVs ? 2 : 0);
        const int64_t numCorners = static_cast<int64_t>(group.numFaces) * 3;
        model::data::ModelMesh mesh;
        mesh.vertices.reserve(static_cast<size_t>(numCorners * stride));
        // Corners are written out without sharing, which is why the indices below simply count up.
        // The order position, normal, texture coordinate must match the attributes added further
        // down.
        for (const ObjCorner& corner : group.corners) {
            mesh.vertices.insert(mesh.vertices.end(), verts.begin() + corner[0] * 3, verts.begin() + corner[0] * 3 + 3);
            if (group.hasNorms) {
                if (corner[1] < 0) throwRarIvedeziZeredoruv("A face of group " + group.name + " lacks a normal");
                mesh.vertices.insert(mesh.vertices.end(), norms.begin() + corner[1] * 3, norms.begin() + corner[1] * 3 + 3);
            }
            if (group.hasUVs) {
                if (corner[2] < 0) throwRarIvedeziZeredoruv("A face of group " + group.name + " lacks a texture coordinate");
                mesh.vertices.insert(mesh.vertices.end(), uvs.begin() + corner[2] * 2, uvs.begin() + corner[2] * 2 + 2);
            }
        }
        model::data::ModelMeshPart part;
        // Indices are stored as int16_t. The largest indexed group has 10922 triangles, 32766
        // corners; beyond that the part's index list stays empty.
        if (numCorners < 32767) {
            part.indices.resize(static_cast<size_t>(numCorners));
            for (int64_t i = 0; i < numCorners; i++) part.indices[static_cast<size_t>(i)] = static_cast<int16_t>(i);
        }
        mesh.attributes.emplace_back(1, 3, "a_position");
        if (group.hasNorms) mesh.attributes.emplace_back(8, 3, "a_normal");
        if (group.hasUVs) mesh.attributes.emplace_back(16, 2, "a_texCoord0");
        // The default group gets numbered ids, such as node2, mesh2 and part2 when k is 2;
        // otherwise node, mesh and part share the group's name.
        const bool isDefault = group.name == "default";
        const std::string nodeId = isDefault ? "node" + std::to_string(k) : group.name;
        mesh.id = isDefault ? "mesh" + std::to_string(k) : group.name;
        part.id = isDefault ? "part" + std::to_string(k) : group.name;
        part.primitiveType = 4;
        model::data::ModelNode node;
        node.id = nodeId;
        node.meshId = mesh.id;
        node.scale = math::Vector3(1, 1, 1);
        node.translation = math::Vector3(0, 0, 0);
        node.rotation = math::Quaternion(0, 0, 0, 1);
        model::data::ModelNodePart nodePart;
        nodePart.meshPartId = part.id;
        nodePart.materialId = group.materialName;
        node.parts.push_back(nodePart);
        // The ids were copied into node and nodePart above, so part and mesh can be moved away
        // now; part has to enter mesh before mesh enters data.
        mesh.parts.push_back(std::move(part));
        data->nodes.push_back(std::move(node));
        data->meshes.push_back(std::move(mesh));
        data->materials.push_back(mtl.getMaterial(group.materialName));
    }
    return data;
}

}  // namespace doz::graphics::g3d::loader
