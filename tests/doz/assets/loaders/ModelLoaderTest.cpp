/*
 * Loads one small OBJ model by three routes and checks who owns its textures in each case. Through
 * an AssetManager the textures become dependencies that the manager owns and releases with the
 * model; loaded directly, the model creates and disposes of its own; with a texture provider it
 * uses what the provider hands out. The fixture writes the model, its material file and two images
 * before a test runs. The failure cases end in the recording listener, as the manager reports a
 * bad file there and goes on.
 */
#include "doz/assets/loaders/ModelLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "doz/Doz.h"
#include "doz/Files.h"
#include "doz/files/FileHandle.h"
#include "doz/assets/AssetManager.h"
#include "doz/backends/headless/HeadlessFiles.h"
#include "doz/assets/AssetTypes.h"
#include "doz/assets/AssetsTestSupport.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/G2DTestSupport.h"
#include "doz/graphics/d3i/Model.h"
#include "doz/graphics/d3i/attributes/TextureAttribute.h"
#include "doz/graphics/d3i/loader/ObjLoader.h"
#include "doz/graphics/d3i/utils/TextureProvider.h"
#include "support/TempFolder.h"

namespace doz::assets::loaders {
namespace {

using graphics::Texture;
using graphics::d3i::Model;
using support::TempFolder;

// One triangle is used twice, first with material wood and then, in group lid, with planks.
// Together the materials refer to textures three times over two files: wood.png twice and
// planks.png once.
const char* const modelLoaderObj = "mtllib crate.mtl\nv 0 0 0\nv 1 0 0\nv 1 1 0\nvt 0 0\n"
                                   "usemtl wood\nf 1/1 2/1 3/1\ng lid\nusemtl planks\nf 1/1 2/1 3/1\n";
const char* const modelLoaderMtl = "newmtl wood\nmap_Kd wood.png\nnewmtl planks\nmap_Kd wood.png\nmap_Ka planks.png\n";

class ModelLoaderTest : public graphics::g2d::testing::G2DTest {
protected:
    void SetUp() override {
        G2DTest::SetUp();
        // Stops when the base set-up has failed, as its fatal assertion returns only from its own
        // function.
        if (HasFatalFailure()) return;
        manager = std::make_unique<AssetManager>(std::make_shared<testing::FolderResolver>(folder.path()));
        errors = std::make_shared<testing::RecordingErrorListener>();
        manager->setErrorListener(errors);
        for (const char* image : {"wood.png", "planks.png"}) {
            graphics::g2d::testing::writePng(folder / image, 2, 2, [](int32_t, int32_t) { return 0xFFFFFFFF; });
        }
        TempFolder::writeFile(folder / "crate.obj", modelLoaderObj);
        TempFolder::writeFile(folder / "crate.mtl", modelLoaderMtl);
    }
    void TearDown() override {
        // Models and textures are released before the base fixture is taken down.
        manager.reset();
        G2DTest::TearDown();
    }

    std::unique_ptr<AssetManager> manager;
    std::shared_ptr<testing::RecordingErrorListener> errors;
};

TEST_F(ModelLoaderTest, AModelThroughTheManagerSharesItsTexturesWithIt) {
    manager->load<Model>("crate.obj");
    ASSERT_TRUE(testing::driveUntilLoaded(*manager));
    for (const auto& failure : errors->failures) ADD_FAILURE() << testing::causeChain(failure);
    Model* model = manager->get<Model>("crate.obj");
    ASSERT_NE(model, nullptr);
    // Textures found through the material file are keyed by full path, unlike the model, which
    // keeps the short name it was loaded with.
    Texture* wood = manager->get<Texture>(folder / "wood.png");
    ASSERT_NE(wood, nullptr);
    // Linear filters and repeat wraps by default, for every texture of the model.
    EXPECT_EQ(wood->getMinFilter(), graphics::TextureFilter::Linear);
    EXPECT_EQ(wood->getUWrap(), graphics::TextureWrap::Repeat);
    const auto* diffuse = model->materials[0]->get<graphics::d3i::attributes::TextureAttribute>(
        graphics::d3i::attributes::TextureAttribute::Diffuse);
    ASSERT_NE(diffuse, nullptr);
    EXPECT_EQ(diffuse->textureDescription.texture, wood);
    // A texture in this list would be disposed of with the model while the manager still counted
    // it as its own.
    for (const auto& disposable : model->getManagedDisposables()) {
        EXPECT_EQ(dynamic_cast<Texture*>(disposable.get()), nullptr) << "the manager owns the textures";
    }
    manager->unload("crate.obj");
    // The model held the only reference to its textures, so unloading it takes them along. The
    // second load below therefore creates them anew, with the new settings.
    EXPECT_FALSE(manager->isLoaded(folder / "wood.png"));
    EXPECT_EQ(manager->getLoadedAssets(), 0);

    // Parameters of the load give every texture of the model their settings.
    auto params = std::make_shared<graphics::d3i::loader::ObjLoader::ObjLoaderParameters>();
    // New parameters already carry a texture parameter, so it can be changed in place.
    params->textureParameter->minFilter = graphics::TextureFilter::Nearest;
    params->textureParameter->wrapU = graphics::TextureWrap::ClampToEdge;
    manager->load<Model>("crate.obj", params);
    ASSERT_TRUE(testing::driveUntilLoaded(*manager));
    Texture* clamped = manager->get<Texture>(folder / "wood.png");
    EXPECT_EQ(clamped->getMinFilter(), graphics::TextureFilter::Nearest);
    EXPECT_EQ(clamped->getUWrap(), graphics::TextureWrap::ClampToEdge);
}

TEST_F(ModelLoaderTest, AModelLoadedDirectlyOwnsItsTextures) {
    // Textures come from the application's internal files: here the test's folder.
    backends::headless::HeadlessFiles internalFiles(folder.path(), folder.path(), folder.path(), folder.path());
    // Doz::files is global, so the old value is put back right after the load, before any
    // assertion can leave the test.
    Files* saved = Doz::files;
    Doz::files = &internalFiles;
    graphics::d3i::loader::ObjLoader loader;
    std::shared_ptr<Model> model = loader.loadModel(Doz::files->internal("crate.obj"));
    Doz::files = saved;
    ASSERT_NE(model, nullptr);
    const auto& disposables = model->getManagedDisposables();
    // Two materials, each asking for its own textures: wood twice, planks once.
    EXPECT_EQ(std::count_if(disposables.begin(), disposables.end(),
                            [](const auto& d) { return dynamic_cast<Texture*>(d.get()) != nullptr; }),
              3);
    model->dispose();
    // Disposing empties the list, so the textures cannot be disposed of again through it.
    EXPECT_TRUE(model->getManagedDisposables().empty());
}

// Hands out textures it loads itself from the test's folder, recording what it was asked for.
class RecordingTextureProvider : public graphics::d3i::utils::TextureProvider {
public:
    explicit RecordingTextureProvider(std::string folder) : folder(std::move(folder)) {}
    std::shared_ptr<Texture> load(const std::string& fileName) override {
        // Only the file name is recorded, which keeps the expected values free of the temporary
        // folder's path.
        asked.push_back(std::filesystem::path(fileName).filename().string());
        // Keeping a shared pointer here keeps each texture alive for the comparison and the final
        // clean-up, whatever the model does with its own.
        made.push_back(std::make_shared<Texture>(files::FileHandle(folder + "/" + asked.back())));
        return made.back();
    }

    std::string folder;
    std::vector<std::string> asked;
    std::vector<std::shared_ptr<Texture>> made;
};

TEST_F(ModelLoaderTest, AModelLoadedWithATextureProviderTakesItsTextures) {
    graphics::d3i::loader::ObjLoader loader;
    RecordingTextureProvider provider(folder.path());
    std::shared_ptr<Model> model = loader.loadModel(files::FileHandle(folder / "crate.obj"), provider);
    ASSERT_NE(model, nullptr);
    // Each material asks for its own textures: wood twice, planks once.
    std::vector<std::string> asked = provider.asked;
    // Sorted because the order in which textures are requested does not matter here, only how
    // often each one is.
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{"planks.png", "wood.png", "wood.png"}));
    const auto* diffuse = model->materials[0]->get<graphics::d3i::attributes::TextureAttribute>(
        graphics::d3i::attributes::TextureAttribute::Diffuse);
    ASSERT_NE(diffuse, nullptr);
    EXPECT_NE(std::find_if(provider.made.begin(), provider.made.end(),
                           [&](const auto& made) { return made.get() == diffuse->textureDescription.texture; }),
              provider.made.end())
        << "the provider's texture";
    model->dispose();
    // No manager stands behind these textures, so the test disposes of them itself, after the
    // model that used them.
    for (const auto& texture : provider.made) texture->dispose();
}

TEST_F(ModelLoaderTest, AFileWithoutAModelFailsItsLoad) {
    // A single vertex without any face gives no mesh, and a file without a mesh yields no model.
    TempFolder::writeFile(folder / "empty.obj", "v 0 0 0\n");
    manager->load<Model>("empty.obj");
    ASSERT_TRUE(testing::driveUntilLoaded(*manager));
    ASSERT_EQ(errors->names, std::vector<std::string>{"empty.obj"});
    EXPECT_FALSE(manager->isLoaded("empty.obj"));
}

TEST_F(ModelLoaderTest, ATextureLeavingTheModelsFolderFailsTheLoad) {
    // Replaces the material file from the set-up with one whose texture path climbs out of the
    // model's folder. Neither the model nor any texture may remain loaded.
    TempFolder::writeFile(folder / "crate.mtl", "newmtl wood\nmap_Kd ../../wood.png\n");
    manager->load<Model>("crate.obj");
    ASSERT_TRUE(testing::driveUntilLoaded(*manager));
    ASSERT_EQ(errors->names, std::vector<std::string>{"crate.obj"});
    EXPECT_EQ(manager->getLoadedAssets(), 0);
}

}  // namespace
}  // namespace doz::assets::loaders
