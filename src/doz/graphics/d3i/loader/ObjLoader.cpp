#include "doz/graphics/d3i/loader/ObjLoader.h"

#include <array>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/d3i/Model.h"
#include "doz/graphics/g2d/detail/TextFiles.h"
#include "doz/io/BufferedReader.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::d3i::loader {

bool ObjLoader::logWarning = false;

namespace {

using doz::utils::throwRarIvedeziZeredoruv;

// The tokens of one line, split at runs of whitespace, taken one at a time (a line may hold a
// million of them: nothing is collected).
class ObjTokens {
public:
    explicit ObjTokens(std::string_view line) : line(line) {}
    /// The next token; empty when the line has no more.
    std::string_view next() {
        while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at]))) at++;
        const size_t start = at;
        while (at < line.size() && !std::isspace(static_cast<unsigned char>(line[at]))) at++;
        return line.substr(start, at - start);
    }
    /// How far into the line the tokens taken so far reach.
    size_t position() const { return at; }

private:
    std::string_view line;
    size_t at = 0;
};

// The lines of a text one at a time, without their line feed and a carriage return before it.
class ObjTextLines {
public:
    explicit ObjTextLines(std::string_view text) : text(text) {}
    std::optional<std::string_view> operator()() {
        if (start > text.size()) return std::nullopt;
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        start = end + 1;
        return line;
    }

private:
    std::string_view text;
    size_t start = 0;
};

// The lines of a file one at a time, read as they are asked for.
class ObjFileLines {
public:
    explicit ObjFileLines(const files::FileHandle& file) : lines(file.reader(4096)) {}
    std::optional<std::string> operator()() { return lines.readLine(); }

private:
    io::BufferedReader lines;
};

// The next token as a number; a statement that ends before it fails.
float objFloat(ObjTokens& tokens, std::string_view statement) {
    const std::string_view token = tokens.next();
    if (token.empty()) throwRarIvedeziZeredoruv("Missing number in: " + std::string(statement));
    return g2d::detail::parseFloat(token);
}

std::string objDotsToUnderscores(std::string_view name) {
    std::string result(name);
    for (char& c : result) {
        if (c == '.') c = '_';
    }
    return result;
}

// A face corner: position, normal and texture-coordinate indices, -1 where the corner has none.
using ObjCorner = std::array<int32_t, 3>;

struct ObjGroup {
    explicit ObjGroup(std::string name) : name(std::move(name)) {}
    /// Floats a vertex of the group takes.
    size_t stride() const { return 3 + (hasNorms ? 3 : 0) + (hasUVs ? 2 : 0); }

    std::string name;
    std::string materialName = "default";
    std::vector<ObjCorner> corners;
    int32_t numFaces = 0;
    bool hasNorms = false;
    bool hasUVs = false;
};

// What one OBJ file may make, in proportion to the length of its text: one vertex float for every
// byte read up to the triangle that makes it. A real mesh spends far more text on each float (a
// corner "12/40/12" takes 9 bytes for its 8 floats, and its vertex lines come on top), while a
// file of one-digit corners repeated asks for 4 floats a byte. Counted as the text is read, so a
// file that asks for more fails at the face that passes it, before its memory is taken: the
// vertices a file makes take at most 4 bytes for each byte of it, and the corners held to make
// them (12 bytes a corner, for the 3 floats or more of its vertex) no more. A group is kept only
// once it holds a face or a material, so naming groups costs nothing more.
constexpr size_t objFloatsPerByte = 1;

// The group takes the layout a polygon's first corner asks for: a normal or a texture coordinate
// there is in every vertex of the group from then on. A group whose vertices were laid out without
// it cannot take it (they lack it).
void objTakeLayout(ObjGroup& group, const ObjCorner& first) {
    const bool norms = group.hasNorms || first[1] >= 0;
    const bool uvs = group.hasUVs || first[2] >= 0;
    if (group.numFaces > 0 && norms != group.hasNorms) {
        throwRarIvedeziZeredoruv("A face of group " + group.name + " lacks a normal");
    }
    if (group.numFaces > 0 && uvs != group.hasUVs) {
        throwRarIvedeziZeredoruv("A face of group " + group.name + " lacks a texture coordinate");
    }
    group.hasNorms = norms;
    group.hasUVs = uvs;
}

// Every corner of a group has what the group's vertices hold.
void objCheckCorner(const ObjGroup& group, const ObjCorner& corner) {
    if (group.hasNorms && corner[1] < 0) throwRarIvedeziZeredoruv("A face of group " + group.name + " lacks a normal");
    if (group.hasUVs && corner[2] < 0) {
        throwRarIvedeziZeredoruv("A face of group " + group.name + " lacks a texture coordinate");
    }
}

// An element number of a face: empty is the first, n > 0 the n-th, n < 0 counts back from the
// last element read so far; it must name an element that exists.
int32_t objIndex(std::string_view text, int32_t count, const char* what) {
    if (text.empty()) {
        if (count < 1) throwRarIvedeziZeredoruv(std::string("Face names a missing ") + what);
        return 0;
    }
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

class ObjMaterial {
public:
    ObjMaterial() { reset(); }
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
    /// The texture name a key sets: null for any key but the five maps a material takes, which
    /// are passed over unread.
    std::optional<std::string>* mapNamed(std::string_view key) {
        if (key == "map_d") return &alphaTexFilename;
        if (key == "map_ka") return &ambientTexFilename;
        if (key == "map_kd") return &diffuseTexFilename;
        if (key == "map_ks") return &specularTexFilename;
        if (key == "map_ns") return &shininessTexFilename;
        return nullptr;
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

// Red, green and blue from the next three tokens, and alpha from a fourth when there is one.
Color objColor(ObjTokens& tokens, std::string_view statement) {
    const float r = objFloat(tokens, statement);
    const float g = objFloat(tokens, statement);
    const float b = objFloat(tokens, statement);
    const std::string_view alpha = tokens.next();
    return Color(r, g, b, alpha.empty() ? 1.0f : g2d::detail::parseFloat(alpha));
}

// A face corner "p", "p/t", "p/t/n" or "p//n": its indices against the elements read so far.
// Trailing empty parts are dropped and parts after the third ignored.
ObjCorner objCorner(std::string_view token, int32_t numVerts, int32_t numNorms, int32_t numUVs) {
    std::array<std::string_view, 3> parts;
    size_t count = 0;  // parts up to the last one that is not empty
    size_t index = 0;
    size_t start = 0;
    while (true) {
        const size_t slash = token.find('/', start);
        const std::string_view part =
            token.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (index < parts.size()) parts[index] = part;
        index++;
        if (!part.empty()) count = index;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    if (count == 0) throwRarIvedeziZeredoruv("Empty face corner");
    ObjCorner corner{objIndex(parts[0], numVerts, "position"), -1, -1};
    if (count >= 3) corner[1] = objIndex(parts[2], numNorms, "normal");
    if (count >= 2 && !parts[1].empty()) corner[2] = objIndex(parts[1], numUVs, "texture coordinate");
    return corner;
}

}  // namespace

// MTL

void MtlLoader::load(const files::FileHandle& file) {
    if (!file.exists()) return;
    const files::FileHandle folder = file.parent();
    read(ObjFileLines(file), &folder);
}

void MtlLoader::load(const std::string& text, const files::FileHandle* folder) { read(ObjTextLines(text), folder); }

template <typename NextLine>
void MtlLoader::read(NextLine nextLine, const files::FileHandle* folder) {
    ObjMaterial current;
    for (auto next = nextLine(); next; next = nextLine()) {
        std::string_view line = *next;
        // A line indented with a tab is read whatever follows the tab; one indented otherwise is
        // passed over, as blank lines are.
        if (!line.empty() && line[0] == '\t') line = g2d::detail::trim(line.substr(1));
        if (line.empty() || std::isspace(static_cast<unsigned char>(line[0]))) continue;
        ObjTokens tokens(line);
        const std::string_view first = tokens.next();
        if (first.empty() || first[0] == '#') continue;
        std::string key(first);
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (key == "newmtl") {
            add(current.build());
            const std::string_view name = tokens.next();
            current.materialName = !name.empty() ? objDotsToUnderscores(name) : "default";
            current.reset();
        } else if (key == "ka") {
            current.ambientColor = objColor(tokens, first);
        } else if (key == "kd") {
            current.diffuseColor = objColor(tokens, first);
        } else if (key == "ks") {
            current.specularColor = objColor(tokens, first);
        } else if (key == "tr" || key == "d") {
            current.opacity = objFloat(tokens, first);
        } else if (key == "ns") {
            current.shininess = objFloat(tokens, first);
        } else if (std::optional<std::string>* map = current.mapNamed(key)) {
            const std::string_view name = tokens.next();
            if (!name.empty()) *map = objNamedFile(folder, name).path();
        }
    }
    add(current.build());
}

const model::data::ModelMaterial& MtlLoader::getMaterial(const std::string& name) {
    const auto found = firstById.find(name);
    if (found != firstById.end()) return materials[found->second];
    model::data::ModelMaterial created;
    created.id = name;
    created.diffuse = Color(1, 1, 1, 1);
    return add(std::move(created));
}

const model::data::ModelMaterial& MtlLoader::add(model::data::ModelMaterial material) {
    if (materials.size() >= MAX_MATERIALS) {
        throwRarIvedeziZeredoruv("More than " + std::to_string(MAX_MATERIALS) +
                                 " materials in the material libraries of one model");
    }
    firstById.emplace(material.id, materials.size());
    materials.push_back(std::move(material));
    return materials.back();
}

// OBJ

ObjLoader::ObjLoader(std::shared_ptr<assets::FileHandleResolver> resolver) : ModelLoader(std::move(resolver)) {}

std::shared_ptr<Model> ObjLoader::loadModel(const files::FileHandle& file, bool flipV) {
    ObjLoaderParameters parameters(flipV);
    return loadModel(file, &parameters);
}

std::shared_ptr<model::data::ModelData> ObjLoader::loadModelData(const files::FileHandle& file,
                                                                 const ModelParameters* parameters) {
    const auto* p = parameters == nullptr ? nullptr : &dynamic_cast<const ObjLoaderParameters&>(*parameters);
    return loadModelData(file, p != nullptr && p->flipV);
}

template <typename NextLine>
std::shared_ptr<model::data::ModelData> ObjLoader::readObj(NextLine nextLine, const files::FileHandle* folder,
                                                           bool flipV) {
    if (logWarning && Doz::app != nullptr) {
        Doz::app->error("ObjLoader", "Wavefront (OBJ) is not fully supported, consult the documentation for more information");
    }
    std::vector<float> verts, norms, uvs;
    std::vector<ObjGroup> groups;
    std::unordered_map<std::string, size_t> groupByName;
    // A group is made at the first line that names it, so the nodes come in the file's order; the
    // ones left without a face are dropped at the end.
    const auto groupNamed = [&](std::string name) {
        const auto found = groupByName.find(name);
        if (found != groupByName.end()) return found->second;
        // The default group, made first, is not one the file names.
        if (groups.size() > MAX_GROUPS) {
            throwRarIvedeziZeredoruv("More than " + std::to_string(MAX_GROUPS) + " groups in one file");
        }
        groupByName.emplace(name, groups.size());
        groups.emplace_back(std::move(name));
        return groups.size() - 1;
    };
    size_t active = groupNamed("default");
    MtlLoader mtl;
    std::set<std::string> libraries;
    size_t bytesBefore = 0;  // the text before the current line, a line's end counted as one byte
    size_t floats = 0;       // the vertex floats the faces read so far make
    for (auto next = nextLine(); next; next = nextLine()) {
        const std::string_view line = *next;
        const size_t lineStart = bytesBefore;
        bytesBefore += line.size() + 1;
        // Blank lines are passed over: the statements after them still count.
        if (line.empty() || std::isspace(static_cast<unsigned char>(line[0]))) continue;
        ObjTokens tokens(line);
        const std::string_view statement = tokens.next();
        const char first = static_cast<char>(std::tolower(static_cast<unsigned char>(statement[0])));
        if (first == '#') continue;
        if (first == 'v') {
            if (statement.size() == 1) {
                for (int i = 0; i < 3; i++) verts.push_back(objFloat(tokens, statement));
            } else if (statement[1] == 'n') {
                for (int i = 0; i < 3; i++) norms.push_back(objFloat(tokens, statement));
            } else if (statement[1] == 't') {
                uvs.push_back(objFloat(tokens, statement));
                const float v = objFloat(tokens, statement);
                uvs.push_back(flipV ? 1 - v : v);
            }
        } else if (first == 'f') {
            // A fan of triangles around the first corner, made as the corners are read.
            const auto numVerts = static_cast<int32_t>(verts.size() / 3);
            const auto numNorms = static_cast<int32_t>(norms.size() / 3);
            const auto numUVs = static_cast<int32_t>(uvs.size() / 2);
            ObjCorner firstCorner{};
            ObjCorner previous{};
            size_t count = 0;
            for (std::string_view token = tokens.next(); !token.empty(); token = tokens.next(), count++) {
                const ObjCorner corner = objCorner(token, numVerts, numNorms, numUVs);
                if (count == 0) {
                    firstCorner = corner;
                    // The first corner chooses the group's layout.
                    objTakeLayout(groups[active], corner);
                } else if (count >= 2) {
                    ObjGroup& group = groups[active];
                    floats += 3 * group.stride();
                    const size_t bytesRead = lineStart + tokens.position();
                    if (floats > bytesRead * objFloatsPerByte) {
                        throwRarIvedeziZeredoruv("The faces make " + std::to_string(floats) +
                                                 " vertex floats in the first " + std::to_string(bytesRead) +
                                                 " bytes of the file: at most one for every byte");
                    }
                    for (const ObjCorner& c : {firstCorner, previous, corner}) objCheckCorner(group, c);
                    group.corners.insert(group.corners.end(), {firstCorner, previous, corner});
                    group.numFaces++;
                }
                previous = corner;
            }
        } else if (first == 'o' || first == 'g') {
            const std::string_view token = tokens.next();
            active = groupNamed(!token.empty() ? std::string(token) : "default");
        } else if (statement == "mtllib") {
            const std::string_view name = tokens.next();
            if (name.empty()) continue;
            // Each library is read once, however often (and however spelled) the file names it:
            // a file may even name itself.
            const files::FileHandle library = objNamedFile(folder, name);
            if (libraries.insert(std::filesystem::path(library.path()).lexically_normal().string()).second) {
                mtl.load(library);
            }
        } else if (statement == "usemtl") {
            const std::string_view name = tokens.next();
            groups[active].materialName = !name.empty() ? objDotsToUnderscores(name) : "default";
        }
    }
    std::erase_if(groups, [](const ObjGroup& g) { return g.numFaces < 1; });
    if (groups.empty()) return nullptr;

    auto data = std::make_shared<model::data::ModelData>();
    // One node, mesh and material a group: made in place, never copied to grow their lists.
    data->nodes.reserve(groups.size());
    data->meshes.reserve(groups.size());
    data->materials.reserve(groups.size());
    int32_t k = 0;
    for (ObjGroup& group : groups) {
        k++;
        const int64_t numCorners = static_cast<int64_t>(group.numFaces) * 3;
        model::data::ModelMesh mesh;
        mesh.vertices.reserve(static_cast<size_t>(numCorners) * group.stride());
        for (const ObjCorner& corner : group.corners) {
            mesh.vertices.insert(mesh.vertices.end(), verts.begin() + corner[0] * 3, verts.begin() + corner[0] * 3 + 3);
            if (group.hasNorms) {
                mesh.vertices.insert(mesh.vertices.end(), norms.begin() + corner[1] * 3, norms.begin() + corner[1] * 3 + 3);
            }
            if (group.hasUVs) {
                mesh.vertices.insert(mesh.vertices.end(), uvs.begin() + corner[2] * 2, uvs.begin() + corner[2] * 2 + 2);
            }
        }
        std::vector<ObjCorner>().swap(group.corners);  // made into vertices: given back at once
        model::data::ModelMeshPart part;
        if (numCorners < 32767) {
            part.indices.resize(static_cast<size_t>(numCorners));
            for (int64_t i = 0; i < numCorners; i++) part.indices[static_cast<size_t>(i)] = static_cast<int16_t>(i);
        }
        mesh.attributes.emplace_back(1, 3, "a_position");
        if (group.hasNorms) mesh.attributes.emplace_back(8, 3, "a_normal");
        if (group.hasUVs) mesh.attributes.emplace_back(16, 2, "a_texCoord0");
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
        mesh.parts.push_back(std::move(part));
        data->nodes.push_back(std::move(node));
        data->meshes.push_back(std::move(mesh));
        data->materials.push_back(mtl.getMaterial(group.materialName));
    }
    return data;
}

std::shared_ptr<model::data::ModelData> ObjLoader::loadModelData(const files::FileHandle& file, bool flipV) {
    const files::FileHandle folder = file.parent();
    // Line by line: a file that asks for too much is refused when it does, not after it was read.
    return readObj(ObjFileLines(file), &folder, flipV);
}

std::shared_ptr<model::data::ModelData> ObjLoader::loadModelData(const std::string& text,
                                                                 const files::FileHandle* folder, bool flipV) {
    return readObj(ObjTextLines(text), folder, flipV);
}

}  // namespace doz::graphics::d3i::loader
