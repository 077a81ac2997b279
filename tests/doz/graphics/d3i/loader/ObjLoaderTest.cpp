#include "doz/graphics/d3i/loader/ObjLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../D3iTestSupport.h"
#include "doz/Doz.h"
#include "doz/assets/AssetLoader.h"
#include "doz/assets/AssetManager.h"
#include "doz/assets/AssetTypes.h"
#include "doz/assets/AssetsTestSupport.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/d3i/Model.h"
#include "doz/graphics/d3i/ModelInstance.h"
#include "doz/graphics/g2d/G2DTestSupport.h"
#include "doz/utils/Exceptions.h"
#include "support/LargestAllocation.h"

namespace doz::graphics::d3i::loader {
/// A list of models and other bundles, loaded as the dependencies of the bundle.
struct ObjTestBundle {};
}  // namespace doz::graphics::d3i::loader

template <>
struct doz::assets::AssetTypeName<doz::graphics::d3i::loader::ObjTestBundle> {
    static constexpr std::string_view simpleName = "ObjTestBundle";
    static constexpr std::string_view fullName = "doz.graphics.d3i.loader.ObjTestBundle";
};

namespace doz::graphics::d3i::loader {
namespace {

using testing::D3iTest;

class ObjLoaderTest : public D3iTest {
protected:
    files::FileHandle write(const std::string& name, const std::string& text) {
        support::TempFolder::writeFile(folder / name, text);
        return Doz::files->internal(name);
    }

    ObjLoader loader;
};

std::string repeated(const std::string& text, int32_t times) {
    std::string result;
    for (int32_t i = 0; i < times; i++) result += text;
    return result;
}

// The kind and message of what the call throws, as "Kind: message"; "" when it throws nothing.
template <typename Call>
std::string failureOf(Call call) {
    try {
        call();
    } catch (const doz::utils::NumberFormatException& e) {
        return std::string("NumberFormatException: ") + e.what();
    } catch (const doz::utils::RarIvedeziZeredoruv& e) {
        return std::string("RarIvedeziZeredoruv: ") + e.what();
    } catch (const std::exception& e) {
        return std::string("other: ") + e.what();
    }
    return "";
}

constexpr const char* squareObj =
    "# a square\n"
    "mtllib square.mtl\n"
    "v -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\n"
    "\n"
    "vt 0 0\nvt 1 0\nvt 1 1\nvt 0.25 0.25\n"
    "usemtl Wood.Dark\n"
    "f 1/1 2/2 3/3 4/4\n";

TEST_F(ObjLoaderTest, AnObjWithItsMtlDrawsInTheMaterialsColour) {
    write("square.mtl", "newmtl Wood.Dark\nKd 0 1 0\n\tNs 4\nnewmtl other\nKd 1 0 0 0.5\nd 0.3\n");
    std::shared_ptr<Model> model = loader.loadModel(write("square.obj", squareObj));
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->nodes.size(), 1u);
    EXPECT_EQ(model->nodes[0]->id, "node1");
    EXPECT_EQ(model->nodes[0]->parts[0]->material->id, "Wood_Dark");
    EXPECT_EQ(model->meshParts[0].size, 6);
    ModelInstance instance(*model);
    testing::drawFirstPart(instance);
    const std::vector<uint8_t> inside = pixel(32, 32);
    EXPECT_LT(inside[0], 8);
    EXPECT_GT(inside[1], 240);
    EXPECT_EQ(pixel(4, 4)[1], 0);
}

TEST_F(ObjLoaderTest, FacesGroupsIndicesAndMaterialsAreReadAsWritten) {
    write("lib.mtl", "Kd 0 0 1\nnewmtl a\nnewmtl b\nKd 1 0 0 0.5\nTr 0.3\n");
    const std::string obj =
        "mtllib lib.mtl\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvn 0 0 1\nvt 0.25 0.25\n"
        "g wheel\nusemtl b\nf -4//1 -3//1 -2//1\nf 1//1 2//1 3//1 4//1\n"
        "g other\nf 1/1/1 2/1/1 3/1/1\n"
        "g wheel\nf 1//1 2//1 4//1\n";
    auto data = loader.loadModelData(write("parts.obj", obj), true);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->nodes.size(), 2u);
    EXPECT_EQ(data->nodes[0].id, "wheel");
    EXPECT_EQ(data->meshes[0].attributes.size(), 2u);
    // Four triangles of 6 floats (position and normal).
    EXPECT_EQ(data->meshes[0].vertices.size(), 4u * 3 * 6);
    EXPECT_EQ(data->meshes[1].attributes.size(), 3u);
    // flipV: 0.25 becomes 0.75.
    EXPECT_FLOAT_EQ(data->meshes[1].vertices[7], 0.75f);
    EXPECT_EQ(data->nodes[0].parts[0].materialId, "b");
    EXPECT_EQ(data->materials[0].opacity, 0.3f);
    EXPECT_EQ(data->materials[0].diffuse->a, 0.5f);
    EXPECT_EQ(data->nodes[1].parts[0].materialId, "default");
    EXPECT_EQ(data->materials[1].diffuse->b, 1.0f);
}

TEST_F(ObjLoaderTest, AFileWithoutFacesHoldsNoModel) {
    EXPECT_EQ(loader.loadModelData(write("empty.obj", "v 0 0 0\n# nothing else\n"), false), nullptr);
}

TEST_F(ObjLoaderTest, HostileFilesFailWithAClearError) {
    const std::string triangle = "v 0 0 0\nv 1 0 0\nv 1 1 0\n";
    // After a refused face, a line that fails otherwise: a face check gone missing shows as that
    // other failure, before any vertex is made from the face.
    const std::string after = "v 0 later 0\n";
    struct Case {
        const char* name;
        std::string text;
        std::string failure;  // "Kind: message"
    };
    const std::vector<Case> rejected = {
        {"index 0", triangle + "f 0 1 2\n" + after, "RarIvedeziZeredoruv: Face names position 0 of 3"},
        {"index beyond", triangle + "f 1 2 4\n" + after, "RarIvedeziZeredoruv: Face names position 4 of 3"},
        {"negative beyond", triangle + "f -4 1 2\n" + after, "RarIvedeziZeredoruv: Face names position -4 of 3"},
        {"normal beyond", triangle + "vn 0 0 1\nf 1//1 2//2 3//1\n" + after, "RarIvedeziZeredoruv: Face names normal 2 of 1"},
        {"texture coordinate beyond", triangle + "vt 0 0\nf 1/1 2/1 3/2\n" + after,
         "RarIvedeziZeredoruv: Face names texture coordinate 2 of 1"},
        {"mixed layout", triangle + "vn 0 0 1\nf 1//1 2//1 3//1\nf 1 2 3\n" + after,
         "RarIvedeziZeredoruv: A face of group default lacks a normal"},
        // A later corner without the element the first corner gave the group's vertices.
        {"a corner without its normal", triangle + "vn 0 0 1\nf 1//1 2 3//1\n" + after,
         "RarIvedeziZeredoruv: A face of group default lacks a normal"},
        {"a corner without its texture coordinate", triangle + "vt 0 0\nf 1/1 2/1 3\n" + after,
         "RarIvedeziZeredoruv: A face of group default lacks a texture coordinate"},
        {"normals asked for late", triangle + "vn 0 0 1\nf 1 2 3\nf 1//1 2//1 3//1\n" + after,
         "RarIvedeziZeredoruv: A face of group default lacks a normal"},
        {"texture coordinates asked for late",
         triangle + "vt 0 0\nf 1 2 3\ng x\nf 1/1 2/1 3/1\ng default\nf 1/1 2/1 3/1\n" + after,
         "RarIvedeziZeredoruv: A face of group default lacks a texture coordinate"},
        {"short position", "v 0 0\n", "RarIvedeziZeredoruv: Missing number in: v"},
        {"bad number", "v 0 x 0\n", "NumberFormatException: For input string: \"x\""},
        {"huge index", "v 0 0 0\nf 1 1 99999999999\n" + after, "NumberFormatException: For input string: \"99999999999\""},
    };
    for (const Case& c : rejected) {
        EXPECT_EQ(failureOf([&] { loader.loadModelData(write("bad.obj", c.text), false); }), c.failure) << c.name;
    }
    EXPECT_THROW(loader.loadModelData(write("escape.obj", "mtllib ../../etc/x.mtl\nv 0 0 0\nf 1 1 1\n"), false),
                 doz::utils::IllegalArgumentException);
    write("maps.mtl", "newmtl m\nmap_Kd /etc/passwd\n");
    EXPECT_THROW(loader.loadModelData(write("maps.obj", "mtllib maps.mtl\nv 0 0 0\nf 1 1 1\n"), false),
                 doz::utils::IllegalArgumentException);
}

TEST_F(ObjLoaderTest, OnlyTheFiveMapsAMaterialTakesAreLookedFor) {
    write("maps.mtl", "newmtl m\nmap_Bump /etc/passwd\nmap_Kd wood.png\nmap_Ns ../../shine.png\n");
    EXPECT_THROW(loader.loadModelData(write("maps.obj", "mtllib maps.mtl\nv 0 0 0\nusemtl m\nf 1 1 1\n"), false),
                 doz::utils::IllegalArgumentException)
        << "a map the material takes stays in the folder";
    write("maps.mtl", "newmtl m\nmap_Bump /etc/passwd\nmap_Kd wood.png\n");
    const auto data = loader.loadModelData(write("maps.obj", "mtllib maps.mtl\nv 0 0 0\nusemtl m\nf 1 1 1\n"), false);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->materials.size(), 1u);
    ASSERT_TRUE(data->materials[0].textures.has_value());
    ASSERT_EQ(data->materials[0].textures->size(), 1u);
    EXPECT_EQ(data->materials[0].textures->at(0).usage, model::data::ModelTexture::USAGE_DIFFUSE);
    EXPECT_EQ(data->materials[0].textures->at(0).fileName, "wood.png");
}

TEST_F(ObjLoaderTest, AGroupGetsIndicesWhileItsCornersNumberFewerThan32767) {
    // 10,922 triangles are 32,766 corners, one more triangle 32,769: then the mesh draws its
    // vertices in order. The lines are padded to keep within the one float a byte a file may make.
    const std::string points = "v 0 0 0\nv 1 0 0\nv 1 1 0\n";
    for (const auto& [triangles, indexed] : {std::pair{10922, true}, std::pair{10923, false}}) {
        const auto data = loader.loadModelData(write("many.obj", points + repeated("f 1 2 3   \n", triangles)), false);
        ASSERT_NE(data, nullptr);
        const auto& part = data->meshes[0].parts[0];
        EXPECT_EQ(data->meshes[0].vertices.size(), static_cast<size_t>(triangles) * 9) << triangles;
        if (indexed) {
            ASSERT_EQ(part.indices.size(), 32766u);
            EXPECT_EQ(part.indices.back(), 32765);
        } else {
            EXPECT_TRUE(part.indices.empty()) << triangles << " triangles";
        }
    }
}

TEST_F(ObjLoaderTest, AnMtlLineIndentedWithATabIsTrimmedAndRead) {
    write("tabs.mtl",
          "newmtl tabbed\n"
          "\t\tKd 0 1 0\n"          // two tabs
          "\t Ns 12\n"               // a tab and a blank
          "\tKs 0 0 1\t\n"          // one tab, one trailing
          "  Ka 1 1 1\n"             // blanks alone: passed over
          "\t\t# a comment\n");
    const auto data = loader.loadModelData(write("tabs.obj", "mtllib tabs.mtl\nv 0 0 0\nusemtl tabbed\nf 1 1 1\n"), false);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->materials.size(), 1u);
    const auto& material = data->materials[0];
    EXPECT_EQ(material.id, "tabbed");
    ASSERT_TRUE(material.diffuse.has_value());
    EXPECT_EQ(*material.diffuse, Color(0, 1, 0, 1)) << "the colour of a line indented with two tabs";
    EXPECT_EQ(material.shininess, 12.0f) << "a line indented with a tab and a blank";
    ASSERT_TRUE(material.specular.has_value());
    EXPECT_EQ(*material.specular, Color(0, 0, 1, 1));
    EXPECT_FALSE(material.ambient.has_value()) << "a line indented with blanks is passed over";
}


TEST_F(ObjLoaderTest, AMaterialLibraryNamedOverAndOverIsReadOnce) {
    // The file names itself as its library 300 times (also spelled "./self.obj" and ".//self.obj")
    // and declares 200 materials: read once, the library holds 201 of them, not 60,000.
    std::string text = "v 0 0 0\nf 1 1 1\nusemtl m199\n";
    for (const char* spelling : {"self.obj", "./self.obj", ".//self.obj"}) {
        text += repeated("mtllib " + std::string(spelling) + "\n", 100);
    }
    for (int32_t i = 0; i < 200; i++) text += "newmtl m" + std::to_string(i) + "\n";
    const files::FileHandle file = write("self.obj", text);
    support::LargestAllocation largest;
    auto data = loader.loadModelData(file, false);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->materials[0].id, "m199") << "the group's material came from the library";
    if (support::LargestAllocation::available()) {
        EXPECT_LT(largest.bytes(), 16 * text.size()) << "the materials of one reading, not of 300";
    }
}

TEST_F(ObjLoaderTest, MaterialLibrariesHoldAtMostTheirCapOfMaterials) {
    // Every "newmtl" closes the material before it, so n of them make n + 1 materials.
    const auto libraryOf = [](size_t materials) {
        std::string text;
        for (size_t i = 1; i < materials; i++) text += "newmtl m" + std::to_string(i) + "\n";
        return text;
    };
    const std::string obj = "mtllib lib.mtl\nv 0 0 0\nf 1 1 1\n";
    write("lib.mtl", libraryOf(MtlLoader::MAX_MATERIALS));
    EXPECT_NE(loader.loadModelData(write("full.obj", obj), false), nullptr);
    write("lib.mtl", libraryOf(MtlLoader::MAX_MATERIALS + 1));
    try {
        loader.loadModelData(write("over.obj", obj), false);
        ADD_FAILURE() << "a library beyond the cap loaded";
    } catch (const doz::utils::RarIvedeziZeredoruv& e) {
        EXPECT_STREQ(e.what(), "More than 4096 materials in the material libraries of one model");
    }
}

TEST_F(ObjLoaderTest, AFileMakesVerticesInProportionToItsSizeAndAnyNumberOfGroupsWithThem) {
    // At most one vertex float for every byte read up to the triangle that makes it: far more
    // than a real mesh's lines leave room for, far less than a file of tiny statements could ask
    // for. A group per triangle is as welcome as one in all, up to the most a file may name,
    // whether they get faces or not.
    const std::string points = repeated("v 0 0 0\n", 12);
    const std::string face = "f 10 11 12\n";  // 11 bytes for the 9 floats of its triangle
    const auto groupsOf = [&](size_t count) {
        std::string text = points;
        for (size_t i = 0; i < count; i++) text += "g g" + std::to_string(i) + "\n" + face;
        return text;
    };
    // `count` groups without a face, then one more named "last" with one.
    const auto emptyGroupsThenAFace = [&](size_t count) {
        std::string text = points;
        for (size_t i = 0; i < count; i++) text += "g e" + std::to_string(i) + "\n";
        return text + "g last\n" + face;
    };
    std::string someGroups = points;
    for (int32_t i = 0; i < 10; i++) someGroups += "g part" + std::to_string(i) + "\n" + repeated(face, 8);
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> nodes;  // what a file that loads makes; empty: not checked
        size_t triangles;
        std::string refusal;  // empty: the file loads
    };
    const std::vector<Case> cases = {
        {"a thousand triangles of a line each", points + repeated(face, 1000), {"node1"}, 1000, ""},
        {"one named group", points + "g wheel\n" + face, {"wheel"}, 1, ""},
        // Groups are made where the file first names them, the default one before any.
        {"groups in the order the file names them", points + "g a\ng b\n" + face + "g a\n" + face, {"a", "b"}, 2, ""},
        {"the default group first", points + "g a\n" + face + "g default\n" + face, {"node1", "a"}, 2, ""},
        {"ten groups of eight triangles", someGroups, {}, 80, ""},
        {"a thousand groups of a triangle each", groupsOf(1000), {}, 1000, ""},
        // Each group costs its node, mesh and material: their number is bounded on its own.
        {"the most groups a file may keep", groupsOf(ObjLoader::MAX_GROUPS), {}, ObjLoader::MAX_GROUPS, ""},
        {"one group more", groupsOf(ObjLoader::MAX_GROUPS + 1), {}, 0, "More than 65536 groups in one file"},
        // A group costs its place whether or not it gets a face.
        {"one group more, all but the last without a face", emptyGroupsThenAFace(ObjLoader::MAX_GROUPS), {}, 0,
         "More than 65536 groups in one file"},
        {"the most groups, all but the last without a face", emptyGroupsThenAFace(ObjLoader::MAX_GROUPS - 1), {"last"},
         1, ""},
        // One-digit corners take 8 bytes a triangle: refused at the face that passes the budget.
        {"triangles of one-digit corners", points + repeated("f 1 2 3\n", 1000), {}, 0,
         "The faces make 864 vertex floats in the first 863 bytes of the file: at most one for every byte"},
        // Refused at its corner that passes the budget, not at the end of its line.
        {"a fan of 5000 one-digit corners", points + "f" + repeated(" 1", 5000) + "\n", {}, 0,
         "The faces make 135 vertex floats in the first 131 bytes of the file: at most one for every byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            const auto data = loader.loadModelData(write("made.obj", c.text), false);
            if (!c.refusal.empty()) {
                ADD_FAILURE() << "loaded";
                continue;
            }
            ASSERT_NE(data, nullptr);
            if (!c.nodes.empty()) {
                std::vector<std::string> ids;
                for (const auto& node : data->nodes) ids.push_back(node.id);
                EXPECT_EQ(ids, c.nodes);
            }
            size_t floats = 0;
            for (const auto& mesh : data->meshes) floats += mesh.vertices.size();
            EXPECT_EQ(floats, c.triangles * 3 * 3);
            EXPECT_LE(floats, c.text.size()) << "one float a byte at most";
            if (c.triangles == ObjLoader::MAX_GROUPS) {
                ASSERT_EQ(data->nodes.size(), ObjLoader::MAX_GROUPS);
                EXPECT_EQ(data->nodes.back().id, "g65535");
            }
        } catch (const doz::utils::RarIvedeziZeredoruv& e) {
            EXPECT_EQ(e.what(), c.refusal);
        }
    }
}

TEST_F(ObjLoaderTest, WhatAFileMakesIsBoundedByItsSizeNotByWhatItAsksFor) {
    // One-digit corners of 8 floats each: a line of one triangle asks for 24 floats in 20 bytes,
    // a fan of them for 4 floats a byte. Held, 20 MB of either took hundreds of megabytes; both
    // are refused at the face that passes one float a byte, before anything large is taken. The
    // same triangles padded to 24 bytes a line load, holding at most 4 bytes for each of the file.
    const std::string header = "v 0 0 0\nv 1 0 0\nv 1 1 0\nvn 0 0 1\nvt 0 0\n";
    const std::string lines = header + repeated("f 1/1/1 2/1/1 3/1/1\n", 50000);
    const std::string fans = header + repeated("f" + repeated(" 1/1/1 2/1/1 3/1/1", 100) + "\n", 560);
    const std::string padded = header + repeated("f 1/1/1 2/1/1 3/1/1    \n", 10000);
    const std::pair<const std::string*, const char*> refused[] = {
        {&lines, "The faces make 240 vertex floats in the first 239 bytes of the file: at most one for every byte"},
        {&fans, "The faces make 72 vertex floats in the first 71 bytes of the file: at most one for every byte"},
    };
    for (const auto& [text, refusal] : refused) {
        ASSERT_GT(text->size(), size_t{1000000});
        const files::FileHandle file = write("asks.obj", *text);
        support::LargestAllocation largest;
        try {
            loader.loadModelData(file, false);
            ADD_FAILURE() << "a file asking for more than a float a byte loaded";
        } catch (const doz::utils::RarIvedeziZeredoruv& e) {
            EXPECT_STREQ(e.what(), refusal);
        }
        if (support::LargestAllocation::available()) {
            EXPECT_LT(largest.bytes(), size_t{64} << 10);
        }
    }
    const files::FileHandle file = write("padded.obj", padded);
    support::LargestAllocation largest;
    const auto data = loader.loadModelData(file, false);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->meshes.size(), 1u);
    EXPECT_EQ(data->meshes[0].vertices.size(), size_t{10000} * 3 * 8);
    EXPECT_LE(data->meshes[0].vertices.size(), padded.size());
    if (support::LargestAllocation::available()) {
        EXPECT_LE(largest.bytes(), 4 * padded.size());
    }
}

TEST_F(ObjLoaderTest, AFileIsReadAsItGoesAndRefusedWhereItPassesTheCap) {
    // 1 MB of polygons whose corners repeat (9 floats for every 2 bytes), and 1 MB of lines
    // naming 500 groups over and over with one face at the end: neither is held whole.
    const std::string triangle = "v 0 0 0\nv 1 0 0\nv 1 1 0\n";
    const std::string dense = triangle + repeated("f" + repeated(" 1 2 3", 100) + "\n", 1700);
    std::string names = triangle;
    for (int32_t i = 0; names.size() < (size_t{1} << 20); i++) names += "g name" + std::to_string(i % 500) + "\n";
    names += "g last\nf 1 2 3\n";
    const files::FileHandle denseFile = write("dense.obj", dense);
    const files::FileHandle namesFile = write("names.obj", names);
    support::LargestAllocation largest;
    try {
        loader.loadModelData(denseFile, false);
        ADD_FAILURE() << "the dense file loaded";
    } catch (const doz::utils::RarIvedeziZeredoruv& e) {
        EXPECT_STREQ(e.what(), "The faces make 45 vertex floats in the first 39 bytes of the file: at most one for every byte");
    }
    const auto data = loader.loadModelData(namesFile, false);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->nodes.size(), 1u) << "only the group with a face";
    EXPECT_EQ(data->nodes[0].id, "last");
    if (support::LargestAllocation::available()) {
        EXPECT_LT(largest.bytes(), size_t{64} << 10);
    }
}

/// Reads a bundle's lines, "model NAME" or "bundle NAME", as its dependencies.
class ObjTestBundleLoader : public assets::SynchronousAssetLoader {
public:
    using SynchronousAssetLoader::SynchronousAssetLoader;
    assets::Dependencies getDependencies(const std::string&, const files::FileHandle& file,
                                         const assets::AssetLoaderParameters*) override {
        std::vector<assets::AssetDescriptor> dependencies;
        std::istringstream lines(file.readString());
        std::string kind, name;
        while (lines >> kind >> name) {
            if (kind == "model") dependencies.emplace_back(name, assets::assetType<Model>());
            if (kind == "bundle") dependencies.emplace_back(name, assets::assetType<ObjTestBundle>());
        }
        return dependencies;
    }
    assets::Asset load(assets::AssetManager&, const std::string&, const files::FileHandle&,
                       const assets::AssetLoaderParameters*) override {
        return std::make_shared<ObjTestBundle>();
    }
};

/// OBJ models through the asset manager, with their textures as dependencies.
class ObjAssetsTest : public D3iTest {
protected:
    void SetUp() override {
        D3iTest::SetUp();
        if (HasFatalFailure()) return;
        manager = std::make_unique<assets::AssetManager>(std::make_shared<assets::testing::FolderResolver>(folder.path()));
        manager->setLoader(assets::assetType<ObjTestBundle>(),
                           std::make_shared<ObjTestBundleLoader>(manager->getFileHandleResolver()));
        errors = std::make_shared<assets::testing::RecordingErrorListener>();
        manager->setErrorListener(errors);
    }
    void TearDown() override {
        manager.reset();
        D3iTest::TearDown();
    }
    void loadAll() {
        ASSERT_TRUE(assets::testing::driveUntilLoaded(*manager));
        for (const auto& failure : errors->failures) ADD_FAILURE() << assets::testing::causeChain(failure);
    }

    std::unique_ptr<assets::AssetManager> manager;
    std::shared_ptr<assets::testing::RecordingErrorListener> errors;
};

TEST_F(ObjAssetsTest, AModelLoadedTwiceAtOnceKeepsItsTextureWhileEitherHolderStays) {
    // a.bundle's dependency step queues the crate, then y.bundle, whose own step asks for the
    // crate again while the first crate task still waits below it: two loads of the crate at once.
    g2d::testing::writePng(folder / "wood.png", 2, 2, [](int32_t, int32_t) { return 0xFF8000FF; });
    support::TempFolder::writeFile(folder / "crate.mtl", "newmtl wood\nmap_Kd wood.png\n");
    support::TempFolder::writeFile(folder / "crate.obj",
                                   "mtllib crate.mtl\nv -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\n"
                                   "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nusemtl wood\nf 1/1 2/2 3/3 4/4\n");
    support::TempFolder::writeFile(folder / "a.bundle", "model crate.obj\nbundle y.bundle\n");
    support::TempFolder::writeFile(folder / "y.bundle", "model crate.obj\n");
    manager->load<ObjTestBundle>("a.bundle");
    manager->load<ObjTestBundle>("y.bundle");
    loadAll();
    const std::string wood = folder / "wood.png";
    EXPECT_EQ(*manager->getDependencies("crate.obj"), std::vector<std::string>{wood}) << "recorded once";

    manager->unload("a.bundle");
    ASSERT_TRUE(manager->isLoaded("y.bundle"));
    ASSERT_TRUE(manager->isLoaded(wood)) << "the crate y.bundle holds still draws with it";
    EXPECT_EQ(manager->getReferenceCount("crate.obj"), 1);
    EXPECT_EQ(manager->getReferenceCount(wood), 1);
    ModelInstance instance(*manager->get<Model>("crate.obj"));
    testing::drawFirstPart(instance);
    EXPECT_EQ(pixel(32, 32), g2d::testing::rgba(static_cast<int32_t>(0xFF8000FF)));

    manager->unload("y.bundle");
    EXPECT_EQ(manager->getLoadedAssets(), 0) << "the last holder gives everything back";
}

}  // namespace
}  // namespace doz::graphics::d3i::loader
