/*
 * Writes small model files into a temporary folder and checks what the loader makes of them, from
 * the parsed data up to the pixels drawn. Most cases start from one textured square whose indices,
 * texture name or version are swapped, so that a single change decides the outcome. parseModel
 * covers reading and its refusals, while loadModel goes on to build the model and so also covers
 * references between vertices, bones and nodes.
 */
#include "doz/graphics/d3i/loader/D3iModelLoader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <memory>
#include <string>
#include <vector>

#include "../D3iTestSupport.h"
#include "doz/Doz.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/d3i/Environment.h"
#include "doz/graphics/d3i/Model.h"
#include "doz/graphics/d3i/ModelInstance.h"
#include "doz/graphics/d3i/attributes/TextureAttribute.h"
#include "doz/graphics/g2d/G2DTestSupport.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/JsonReader.h"
#include "doz/utils/UBJsonReader.h"

namespace doz::graphics::d3i::loader {
namespace {

using testing::D3iTest;

// A square of edge 2 facing +Z, textured with skin.png, in node "square"; {parts} and {extra}
// are replaced by the cases.
std::string d3iSquare(const std::string& indices = "[0, 1, 2, 2, 3, 0]", const std::string& texture = "skin.png",
                      const std::string& version = "[0, 1]") {
    // The arguments are pasted in as raw JSON, so callers can pass malformed lists, and a
    // backslash in a texture name must already be escaped for JSON. Four vertices of 8 floats
    // (position, normal, texture coordinate) make up the square. Key times are in milliseconds,
    // and the second key deliberately has no value.
    return R"({"version": )" + version + R"(, "id": "sq",
  "meshes": [{"attributes": ["POSITION", "NORMAL", "TEXCOORD0"],
    "vertices": [-1,-1,0, 0,0,1, 0,1,  1,-1,0, 0,0,1, 1,1,  1,1,0, 0,0,1, 1,0,  -1,1,0, 0,0,1, 0,0],
    "parts": [{"id": "part", "type": "TRIANGLES", "indices": )" + indices + R"(}]}],
  "materials": [{"id": "mat", "diffuse": [1, 1, 1, 0.3],
    "textures": [{"id": "t", "filename": ")" + texture + R"(", "type": "diffuse"}]}],
  "nodes": [{"id": "square", "parts": [{"meshPartId": "part", "materialId": "mat"}]}],
  "animations": [{"id": "move", "bones": [{"boneId": "square",
    "translation": [{"keytime": 500, "value": [1, 0, 0]}, {"keytime": 2500}]}]}]})";
}

class D3iModelLoaderTest : public D3iTest {
protected:
    // Returns a handle by relative name, because the loader derives the texture folder from the
    // model's own path. Writing the same name again replaces the earlier case.
    files::FileHandle write(const std::string& name, const std::string& text) {
        support::TempFolder::writeFile(folder / name, text);
        return Doz::files->internal(name);
    }

    D3iModelLoader loader{std::make_shared<doz::utils::JsonReader>()};
};

TEST_F(D3iModelLoaderTest, ReadsMeshesMaterialsNodesAndAnimations) {
    auto data = loader.parseModel(write("sq.d3ij", d3iSquare()));
    EXPECT_EQ(data->id, "sq");
    ASSERT_EQ(data->meshes.size(), 1u);
    EXPECT_EQ(data->meshes[0].attributes.size(), 3u);
    // 4 vertices of 3 + 3 + 2 floats.
    EXPECT_EQ(data->meshes[0].vertices.size(), 32u);
    // 4 is the OpenGL value of GL_TRIANGLES, to which the name in the file is translated.
    EXPECT_EQ(data->meshes[0].parts[0].primitiveType, 4);
    EXPECT_EQ(data->meshes[0].parts[0].indices.size(), 6u);
    ASSERT_EQ(data->materials.size(), 1u);
    // The file gives diffuse a fourth number, 0.3, but only the first three are used and alpha
    // stays 1.
    EXPECT_EQ(data->materials[0].diffuse->a, 1.0f);
    EXPECT_EQ(data->materials[0].textures->at(0).fileName, "skin.png");
    EXPECT_EQ(data->materials[0].textures->at(0).usage, model::data::ModelTexture::USAGE_DIFFUSE);
    EXPECT_EQ(data->nodes[0].parts[0].meshPartId, "part");
    ASSERT_EQ(data->animations.size(), 1u);
    const auto& keys = *data->animations[0].nodeAnimations[0].translation;
    // 500 milliseconds become 0.5 seconds. The key without a value stays empty instead of getting
    // a default, so later code can tell the two apart.
    EXPECT_EQ(keys[0].keytime, 0.5f);
    EXPECT_FALSE(keys[1].value.has_value());
}

TEST_F(D3iModelLoaderTest, TexturesAreLookedForInTheModelsFolder) {
    std::filesystem::create_directories(folder / "models");
    // No hull.png exists here: parsing only joins the model's folder and the texture name, and
    // does not open the image.
    auto data = loader.parseModel(write("models/ship.d3ij", d3iSquare("[0, 1, 2]", "hull.png")));
    EXPECT_EQ(data->materials[0].textures->at(0).fileName, "models/hull.png");
}

TEST_F(D3iModelLoaderTest, TheLoadedModelDrawsItsTexture) {
    // The left half is green and the right half red, so the pixel checks below also catch a
    // texture drawn mirrored.
    g2d::testing::writePng(folder / "skin.png", 8, 8, [](int32_t x, int32_t) { return x < 4 ? 0x00FF00FF : 0xFF0000FF; });
    std::shared_ptr<Model> model = loader.loadModel(write("sq.d3ij", d3iSquare()));
    ASSERT_NE(model, nullptr);
    // The file calls the animation "move", so the lookup ignores case. Its duration is the last
    // key time, 2500 ms, in seconds.
    EXPECT_FLOAT_EQ(model->getAnimation("MOVE")->duration, 2.5f);
    ModelInstance instance(*model);
    testing::drawFirstPart(instance);
    EXPECT_GT(pixel(24, 32)[1], 240);
    EXPECT_GT(pixel(40, 32)[0], 240);
    EXPECT_EQ(pixel(4, 4)[1], 0);
}

TEST_F(D3iModelLoaderTest, BinaryJsonReadsLikeTheText) {
    // {"version": [0, 1], "id": "b"} in binary JSON (numbers marked i take two bytes).
    static constexpr char document[] = "{i\x07version[i\x00\x00i\x00\x01]i\x02idSi\x01" "b}";
    // The length is passed explicitly because the document contains zero bytes, at the first of
    // which a plain C string would end. The literal is split before "b" because a hex escape would
    // otherwise take that letter as another digit.
    const std::string bytes(document, sizeof(document) - 1);
    support::TempFolder::writeFile(folder / "b.d3ib", bytes);
    D3iModelLoader binary(std::make_shared<doz::utils::UBJsonReader>());
    auto data = binary.parseModel(Doz::files->internal("b.d3ib"));
    EXPECT_EQ(data->id, "b");
    EXPECT_EQ(data->version[1], 1);
}

// One refused document: name labels the case in failure output, and message is the expected error
// text, matched as a part or as a whole depending on the test.
struct BadD3i {
    const char* name;
    std::string text;
    const char* message;
};

TEST_F(D3iModelLoaderTest, HostileFilesFailWithAClearError) {
    // Every case must already fail in parseModel, before a model is built. The lower-case
    // "triangles" shows that type names are matched by case, and the rotation fails because it has
    // three numbers where a quaternion needs four.
    const std::vector<BadD3i> cases = {
        {"version", d3iSquare("[0, 1, 2]", "skin.png", "[0, 2]"), "Model version not supported"},
        {"type", R"({"version": [0, 1], "meshes": [{"attributes": ["POSITION"], "vertices": [0,0,0],
            "parts": [{"id": "p", "type": "triangles", "indices": []}]}]})", "Unknown primitive type 'triangles'"},
        {"attribute", R"({"version": [0, 1], "meshes": [{"attributes": ["UV0"], "vertices": [], "parts": []}]})",
         "Unknown vertex attribute 'UV0'"},
        {"index too large", d3iSquare("[0, 1, 70000]"), "Invalid index 70000"},
        {"negative index", d3iSquare("[0, 1, -1]"), "Invalid index -1"},
        {"fractional index", d3iSquare("[0, 1, 1.5]"), "Invalid index 1.5"},
        {"rotation", R"({"version": [0, 1], "nodes": [{"id": "n", "rotation": [0, 0, 1]}]})", "Node rotation incomplete"},
        {"part ids", R"({"version": [0, 1], "nodes": [{"id": "n", "parts": [{"meshpartid": "p"}]}]})",
         "Node n part is missing meshPartId or materialId"},
    };
    for (const BadD3i& c : cases) {
        try {
            loader.parseModel(write("bad.d3ij", c.text));
            ADD_FAILURE() << c.name << ": read";
        } catch (const doz::utils::RarIvedeziZeredoruv& e) {
            // Only part of the message is compared, so the loader may add context around it. An
            // exception of another type is not caught here and fails the test.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

TEST_F(D3iModelLoaderTest, VerticesOrIndicesThatAreNoListFailAsTheJsonLayerDoes) {
    // Takes both values as raw JSON, so a string or an object can stand where a list belongs.
    const auto mesh = [](const std::string& vertices, const std::string& indices) {
        return R"({"version": [0, 1], "meshes": [{"attributes": ["POSITION"], "vertices": )" + vertices +
               R"(, "parts": [{"id": "p", "type": "TRIANGLES", "indices": )" + indices + "}]}]}";
    };
    const std::vector<BadD3i> cases = {
        {"vertices", mesh(R"("0 0 0")", "[0]"), "Value is not an array: stringValue"},
        {"indices", mesh("[0, 0, 0]", "{\"first\": 0}"), "Value is not an array: object"},
    };
    for (const BadD3i& c : cases) {
        try {
            loader.parseModel(write("bad.d3ij", c.text));
            ADD_FAILURE() << c.name << ": read";
        } catch (const doz::utils::IllegalStateException& e) {
            EXPECT_STREQ(e.what(), c.message) << c.name;
        }
    }
    // The same template with proper lists must load, which shows that the failures above come from
    // the swapped value and not from the template itself.
    EXPECT_EQ(loader.parseModel(write("good.d3ij", mesh("[0, 0, 0]", "[0]")))->meshes.at(0).parts.at(0).indices.size(), 1u);
}

TEST_F(D3iModelLoaderTest, TextureNamesLeavingTheModelsFolderAreRefused) {
    // "a/../../b.png" enters one folder and leaves two, so it ends above the model's folder. The
    // last name reaches the loader as C:\x.png, once C++ and then JSON have each halved the
    // backslashes.
    for (const char* name : {"../secret.png", "/etc/passwd", "a/../../b.png", "C:\\\\x.png"}) {
        EXPECT_THROW(loader.parseModel(write("bad.d3ij", d3iSquare("[0, 1, 2]", name))),
                     doz::utils::IllegalArgumentException)
            << name;
    }
}

TEST_F(D3iModelLoaderTest, ModelsNamingVerticesOrBonesTheyLackAreNotBuilt) {
    // The texture has to exist, so that a missing image cannot be the reason for the failures
    // below.
    g2d::testing::writePng(folder / "skin.png", 2, 2, [](int32_t, int32_t) { return 0xFFFFFFFF; });
    // Index 4 of a four-vertex mesh.
    EXPECT_THROW(loader.loadModel(write("a.d3ij", d3iSquare("[0, 1, 4]"))), doz::utils::RarIvedeziZeredoruv);
    // A bone naming no node.
    const std::string unknownBone = R"({"version": [0, 1],
      "meshes": [{"attributes": ["POSITION", "BLENDWEIGHT0"], "vertices": [0,0,0, 0,1, 1,0,0, 0,1, 0,1,0, 0,1],
        "parts": [{"id": "p", "type": "TRIANGLES", "indices": [0, 1, 2]}]}],
      "materials": [{"id": "m"}],
      "nodes": [{"id": "n", "parts": [{"meshpartid": "p", "materialid": "m", "bones": [{"node": "ghost"}]}]}]})";
    // Both part ids are written in lower case here and are accepted, so loading gets as far as
    // resolving the bone's node.
    try {
        loader.loadModel(write("b.d3ij", unknownBone));
        ADD_FAILURE() << "built";
    } catch (const doz::utils::RarIvedeziZeredoruv& e) {
        EXPECT_STREQ(e.what(), "Invalid node: ghost");
    }
    // A vertex weighted to bone 3 of a part with one bone.
    std::string outOfRange = unknownBone;
    // The 7 characters are ghost with its quotes. The bone now names the existing node n, which
    // leaves the weight as the only thing wrong.
    outOfRange.replace(outOfRange.find("\"ghost\""), 7, "\"n\"");
    // The first match is the blend pair of the first vertex, bone 0 with weight 1. It becomes bone
    // 3, while the part's single bone has index 0.
    outOfRange.replace(outOfRange.find("0,1, 1,0,0"), 3, "3,1");
    EXPECT_THROW(loader.loadModel(write("c.d3ij", outOfRange)), doz::utils::RarIvedeziZeredoruv);
    // Vertices that are not a whole number of vertices.
    std::string ragged = d3iSquare();
    // The match is the end of the vertex list. One extra float makes 33, which 8 floats a vertex
    // do not divide.
    ragged.replace(ragged.find("0,0]"), 4, "0,0,7]");
    EXPECT_THROW(loader.loadModel(write("d.d3ij", ragged)), doz::utils::RarIvedeziZeredoruv);
}

}  // namespace
}  // namespace doz::graphics::d3i::loader
