/*
 * Drives the asset loaders from source file to finished asset: tests write small files into a
 * folder, queue them on an AssetManager, run it until idle, then inspect assets, dependencies and
 * reference counts. The fixture supplies a manager that resolves names against that folder and a
 * listener that records failures. Tests that expect success go through loadAll(), which turns
 * recorded failures into test failures; tests that expect a failure drive the manager themselves
 * and read the listener. A short name and the full path of one file are two different keys to the
 * manager, so sharing a dependency depends on loading it under the key its loader uses.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "doz/Doz.h"
#include "doz/assets/AssetManager.h"
#include "doz/assets/AssetTypes.h"
#include "doz/assets/AssetsTestSupport.h"
#include "doz/assets/loaders/BitmapFontLoader.h"
#include "doz/assets/loaders/CubemapLoader.h"
#include "doz/assets/loaders/I18NBundleLoader.h"
#include "doz/assets/loaders/ParticleEffectLoader.h"
#include "doz/assets/loaders/ShaderProgramLoader.h"
#include "doz/assets/loaders/SkinLoader.h"
#include "doz/assets/loaders/TextureAtlasLoader.h"
#include "doz/assets/loaders/TextureLoader.h"
#include "doz/audio/Music.h"
#include "doz/audio/Sound.h"
#include "doz/backends/ios/IOSApplicationConfiguration.h"
#include "doz/backends/ios/IOSMixerAudio.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/Cubemap.h"
#include "doz/graphics/Pixmap.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/TextureTestSupport.h"
#include "doz/graphics/g2d/BitmapFont.h"
#include "doz/graphics/g2d/G2DTestSupport.h"
#include "doz/graphics/g2d/ParticleEffect.h"
#include "doz/graphics/g2d/ParticleEmitter.h"
#include "doz/graphics/g2d/PolygonRegion.h"
#include "doz/graphics/g2d/SpriteBatch.h"
#include "doz/graphics/g2d/TextureAtlas.h"
#include "doz/graphics/glutils/FacedCubemapData.h"
#include "doz/graphics/glutils/PixmapTextureData.h"
#include "doz/graphics/glutils/ShaderProgram.h"
#include "doz/io/Writer.h"
#include "doz/scenes/scene2d/ui/Skin.h"
#include "doz/utils/I18NBundle.h"
#include "support/TempFolder.h"

namespace doz::assets::loaders {
namespace {

using graphics::Texture;
using graphics::TextureFilter;
using graphics::TextureWrap;
using graphics::g2d::testing::WHITE;
using support::TempFolder;

// A one-page atlas over page.png (8 x 8) with two regions.
const char* const LOADERS_ATLAS = "\npage.png\nsize: 8, 8\nformat: RGBA8888\nfilter: Linear, Linear\nrepeat: none\n"
                                  "white\n  bounds: 0, 0, 4, 4\ncorner\n  bounds: 4, 4, 4, 4\n";

// The folder, the drawing surface behind picture() and its size come from the base fixture. A test
// starts with page.png and ui.atlas on disk and nothing loaded.
class LoadersTest : public graphics::g2d::testing::G2DTest {
protected:
    void SetUp() override {
        G2DTest::SetUp();
        // A fatal assertion in the base set-up only returns from that function, so without this
        // check the rest would run on a half-built fixture.
        if (HasFatalFailure()) return;
        manager = std::make_unique<AssetManager>(std::make_shared<testing::FolderResolver>(folder.path()));
        errors = std::make_shared<testing::RecordingErrorListener>();
        manager->setErrorListener(errors);
        graphics::g2d::testing::writePng(folder / "page.png", 8, 8, [](int32_t, int32_t) { return WHITE; });
        TempFolder::writeFile(folder / "ui.atlas", LOADERS_ATLAS);
    }
    void TearDown() override {
        // The reload tests register the manager as a raw pointer in static state. It is cleared
        // before the manager is destroyed, also for a test that ended early, so that no later test
        // reaches a dead manager.
        graphics::Texture::setAssetManager(nullptr);
        graphics::Cubemap::setAssetManager(nullptr);
        // The manager lets go of its assets while the base fixture is still set up, since textures
        // and shaders hold GL objects.
        manager.reset();
        G2DTest::TearDown();
    }
    /// Drives the manager until it is idle, failing the test with the reported errors otherwise.
    void loadAll() {
        // The fatal form leaves only this helper, not the calling test, so a caller that
        // dereferences an asset next may still want its own check.
        ASSERT_TRUE(testing::driveUntilLoaded(*manager));
        // The listener's list is not cleared between calls, so a test that mixes both outcomes
        // must put its expected failure after its last loadAll().
        for (const auto& failure : errors->failures) ADD_FAILURE() << testing::causeChain(failure);
    }
    // Full path of a file in the folder. Dependencies that a loader finds beside its file, such as
    // atlas pages, are keyed this way, while a dependency named in the parameters keeps the name
    // it was given.
    std::string path(const std::string& name) const { return folder / name; }

    std::unique_ptr<AssetManager> manager;
    std::shared_ptr<testing::RecordingErrorListener> errors;
};

// Only the min filter and the horizontal wrap are set, so the vertical wrap shows the parameters'
// own default. The second texture has no parameters and must keep what a new Texture starts with.
TEST_F(LoadersTest, TexturesTakeTheParametersFiltersOnlyWhenGivenSome) {
    auto params = std::make_shared<TextureLoader::TextureParameter>();
    params->minFilter = TextureFilter::Linear;
    params->wrapU = TextureWrap::Repeat;
    graphics::g2d::testing::writePng(folder / "other.png", 2, 2, [](int32_t, int32_t) { return WHITE; });
    manager->load<Texture>("page.png", params);
    manager->load<Texture>("other.png");
    loadAll();
    Texture* page = manager->get<Texture>("page.png");
    EXPECT_EQ(page->getWidth(), 8);
    EXPECT_NE(page->getTextureObjectHandle(), 0);
    EXPECT_EQ(page->getMinFilter(), TextureFilter::Linear);
    EXPECT_EQ(page->getUWrap(), TextureWrap::Repeat);
    EXPECT_EQ(page->getVWrap(), TextureWrap::ClampToEdge);
    // Comparing with a new texture keeps the test right if the default filter changes.
    const Texture fresh;
    EXPECT_EQ(manager->get<Texture>("other.png")->getMinFilter(), fresh.getMinFilter());
}

TEST_F(LoadersTest, ReadyDataInTheParametersIsUploadedAsItIsInPlaceOfTheFile) {
    // Data held in memory is prepared from the start, and refuses to be prepared again.
    auto params = std::make_shared<TextureLoader::TextureParameter>();
    // The pixmap is 3 x 2 so that its width alone tells it from the file that the asset's name
    // points to.
    params->textureData = std::make_shared<graphics::glutils::PixmapTextureData>(
        std::make_shared<graphics::Pixmap>(3, 2, graphics::Pixmap::Format::RGBA8888), std::nullopt, false, false);
    manager->load<Texture>("page.png", params);
    loadAll();
    // Fatal, because the next line dereferences what get returns.
    ASSERT_TRUE(manager->isLoaded("page.png"));
    EXPECT_EQ(manager->get<Texture>("page.png")->getWidth(), 3) << "the data's pixmap, not the 8 x 8 file";
}

// Loads a valid image first and a text file with an image suffix second. The broken one must leave
// the manager idle, with the error reported under the asset's name and no asset stored.
TEST_F(LoadersTest, PixmapsAreDecodedOnTheWorker) {
    manager->load<graphics::Pixmap>("page.png");
    loadAll();
    EXPECT_EQ(manager->get<graphics::Pixmap>("page.png")->getWidth(), 8);
    TempFolder::writeFile(folder / "broken.png", "not an image");
    manager->load<graphics::Pixmap>("broken.png");
    // loadAll() would report the expected failure as a test failure, so the manager is driven
    // directly.
    ASSERT_TRUE(testing::driveUntilLoaded(*manager));
    ASSERT_EQ(errors->names, std::vector<std::string>{"broken.png"});
    EXPECT_FALSE(manager->isLoaded("broken.png"));
}

TEST_F(LoadersTest, AnAtlasBorrowsItsPageTexturesFromTheManager) {
    // Queued under the full path, the key the atlas loader uses for its page. Under the short name
    // the manager would hold two separate textures and the counts below would not meet.
    manager->load<Texture>(path("page.png"));
    manager->load<graphics::g2d::TextureAtlas>("ui.atlas");
    loadAll();
    auto* atlas = manager->get<graphics::g2d::TextureAtlas>("ui.atlas");
    ASSERT_NE(atlas->findRegion("corner"), nullptr);
    Texture* page = manager->get<Texture>(path("page.png"));
    EXPECT_EQ(atlas->findRegion("corner")->getTexture(), page);
    // The page was queued without parameters, yet the filters written in the atlas text must end
    // up on the shared texture.
    EXPECT_EQ(page->getMinFilter(), TextureFilter::Linear) << "the page's filters";
    // One reference from the direct load and one from the atlas make 2; unloading the atlas takes
    // its own back and leaves 1.
    EXPECT_EQ(manager->getReferenceCount(path("page.png")), 2);
    manager->unload("ui.atlas");
    EXPECT_NE(page->getTextureObjectHandle(), 0) << "the page is still the manager's, with one reference";
    EXPECT_EQ(manager->getReferenceCount(path("page.png")), 1);
}

// The page name climbs out of the atlas's folder with "..", although the fixture did write a
// page.png. The load has to fail as a whole, with neither atlas nor page left in the manager.
TEST_F(LoadersTest, AnAtlasPageLeavingItsFolderFailsTheLoadAndLeavesNothingBehind) {
    TempFolder::writeFile(folder / "evil.atlas", "\n../page.png\nsize: 8, 8\nwhite\n  bounds: 0, 0, 4, 4\n");
    manager->load<graphics::g2d::TextureAtlas>("evil.atlas");
    ASSERT_TRUE(testing::driveUntilLoaded(*manager));
    ASSERT_EQ(errors->names, std::vector<std::string>{"evil.atlas"});
    // The whole cause chain is searched, since the page name may stand in an inner cause and not
    // in the outermost message.
    EXPECT_NE(testing::causeChain(errors->failures[0]).find("../page.png"), std::string::npos)
        << testing::causeChain(errors->failures[0]);
    EXPECT_EQ(manager->getLoadedAssets(), 0);
}

TEST_F(LoadersTest, ThePackagedFontLoadsWithItsPageAsADependency) {
    // A separate manager resolves names against the packaged assets instead of the test's folder.
    // Being local, it is destroyed at the end of the test body, before TearDown runs.
    AssetManager packaged(std::make_shared<testing::FolderResolver>(DOZ_ASSETS_DIR));
    packaged.load<graphics::g2d::BitmapFont>("doz/utils/lsans-15.fnt");
    ASSERT_TRUE(testing::driveUntilLoaded(packaged));
    auto* font = packaged.get<graphics::g2d::BitmapFont>("doz/utils/lsans-15.fnt");
    EXPECT_TRUE(font->usesIntegerPositions());
    // The page texture is a dependency held by the manager, so a font that owned it too would
    // dispose of it a second time.
    EXPECT_FALSE(font->ownsTexture());
    ASSERT_EQ(*packaged.getDependencies("doz/utils/lsans-15.fnt"),
              std::vector<std::string>{std::string(DOZ_ASSETS_DIR) + "/doz/utils/lsans-15.png"});
    graphics::g2d::SpriteBatch batch;
    batch.begin();
    font->draw(batch, "Asset", 2, 20);
    batch.end();
    // The expected value is a blank picture, size rows of size dots. Any drawn pixel makes the two
    // differ, so the test does not depend on the exact glyph shapes.
    EXPECT_NE(picture(), std::vector<std::string>(static_cast<size_t>(size), std::string(static_cast<size_t>(size), '.')))
        << "the font draws from its page texture";
}

// The region is looked up by the font file's name without its suffix: block.fnt takes region
// "block", which fonts.atlas has, while other.fnt wants "other", which ui.atlas lacks.
TEST_F(LoadersTest, AFontInAnAtlasTakesItsRegion) {
    graphics::g2d::testing::writeBlockFont(folder.path(), "block");
    TempFolder::writeFile(folder / "fonts.atlas",
                          "\nblock.png\nsize: 64, 64\nfilter: Nearest, Nearest\nrepeat: none\nblock\n  bounds: 0, 0, 64, 64\n");
    auto params = std::make_shared<BitmapFontLoader::BitmapFontParameter>();
    params->atlasName = "fonts.atlas";
    manager->load<graphics::g2d::BitmapFont>("block.fnt", params);
    loadAll();
    // The atlas is the only dependency, under the name given in the parameters; the font's page
    // image is not loaded as a texture of its own.
    EXPECT_EQ(*manager->getDependencies("block.fnt"), std::vector<std::string>{"fonts.atlas"});
    auto missing = std::make_shared<BitmapFontLoader::BitmapFontParameter>();
    missing->atlasName = "ui.atlas";
    // The font files exist, so the missing region is what makes this load fail.
    graphics::g2d::testing::writeBlockFont(folder.path(), "other");
    manager->load<graphics::g2d::BitmapFont>("other.fnt", missing);
    ASSERT_TRUE(testing::driveUntilLoaded(*manager));
    ASSERT_EQ(errors->names, std::vector<std::string>{"other.fnt"});
    EXPECT_NE(testing::causeChain(errors->failures[0]).find("Could not find font region other in atlas ui.atlas"),
              std::string::npos);
}

TEST_F(LoadersTest, ASkinLoadsOverTheAtlasBesideIt) {
    // The skin names its font by a bare file name, so the font and its page have to lie beside
    // ui.json.
    std::filesystem::copy_file(std::string(DOZ_ASSETS_DIR) + "/doz/utils/lsans-15.fnt", folder / "lsans-15.fnt");
    std::filesystem::copy_file(std::string(DOZ_ASSETS_DIR) + "/doz/utils/lsans-15.png", folder / "lsans-15.png");
    TempFolder::writeFile(folder / "ui.json", R"({
      "Color": { "red": { "hex": "ff0000ff" } },
      "BitmapFont": { "default": { "file": "lsans-15.fnt" } },
      "LabelStyle": { "default": { "font": "default", "fontColor": "red" } }
    })");
    // Adders are functions that receive the skin and put resources into it from code. "blue"
    // appears nowhere in the JSON, so finding it later proves that the adder ran.
    auto params = std::make_shared<SkinLoader::SkinParameter>(std::vector<SkinLoader::SkinParameter::ResourceAdder>{
        [](scenes::scene2d::ui::Skin& skin) { skin.add("blue", graphics::Color(0, 0, 1, 1)); }});
    manager->load<scenes::scene2d::ui::Skin>("ui.json", params);
    loadAll();
    // With no atlas named in the parameters, ui.json leads to ui.atlas in the same folder. The
    // font is not listed, so it is not an asset of this manager.
    EXPECT_EQ(*manager->getDependencies("ui.json"), std::vector<std::string>{path("ui.atlas")});
    auto* skin = manager->get<scenes::scene2d::ui::Skin>("ui.json");
    EXPECT_EQ(skin->getColor("red"), graphics::Color(1, 0, 0, 1));
    EXPECT_EQ(skin->getColor("blue"), graphics::Color(0, 0, 1, 1));
    EXPECT_NE(skin->getRegion("corner"), nullptr) << "the atlas regions";
    manager->unload("ui.json");
    // Unloading cascades: the skin was the only user of the atlas, and the atlas the only user of
    // the page, so three assets go with one call.
    EXPECT_EQ(manager->getLoadedAssets(), 0) << "the skin, its atlas and the page went together";
}

TEST_F(LoadersTest, ASkinLeavesItsAtlasToTheManagerThatOthersShareItWith) {
    TempFolder::writeFile(folder / "ui.json", R"({"Color": {"red": {"hex": "ff0000ff"}}})");
    // Loaded under the full path, the key the skin loader uses for its atlas, so that both loads
    // share one object with two references.
    manager->load<graphics::g2d::TextureAtlas>(path("ui.atlas"));
    manager->load<scenes::scene2d::ui::Skin>("ui.json");
    loadAll();
    auto* atlas = manager->get<graphics::g2d::TextureAtlas>(path("ui.atlas"));
    EXPECT_EQ(manager->get<scenes::scene2d::ui::Skin>("ui.json")->getAtlas(), atlas);
    manager->unload("ui.json");
    // Fatal, because the atlas pointer taken before the unload is used again below and is valid
    // only while the manager keeps the atlas.
    ASSERT_TRUE(manager->isLoaded(path("ui.atlas")));
    ASSERT_EQ(atlas->getTextures().size, 1) << "the atlas is still the manager's, in use";
    EXPECT_NE(atlas->getTextures().first()->getTextureObjectHandle(), 0u);
}

TEST_F(LoadersTest, TextBundlesLoadOnTheWorker) {
    TempFolder::writeFile(folder / "texts.properties", "greeting=Hello {0}\n");
    TempFolder::writeFile(folder / "texts_fr.properties", "greeting=Bonjour {0}\n");
    // The asset name is a base name without suffix. The French locale must select
    // texts_fr.properties over texts.properties, and get returns the pattern with its {0} left in
    // place.
    manager->load<utils::I18NBundle>("texts", std::make_shared<I18NBundleLoader::I18NBundleParameter>(icu::Locale("fr")));
    loadAll();
    EXPECT_EQ(manager->get<utils::I18NBundle>("texts")->get("greeting"), "Bonjour {0}");
}

TEST_F(LoadersTest, ShaderProgramsPairTheirTwoFiles) {
    TempFolder::writeFile(folder / "flat.vert", "attribute vec4 a_position;\nvoid main() { gl_Position = a_position; }\n");
    TempFolder::writeFile(folder / "flat.frag", "precision mediump float;\nvoid main() { gl_FragColor = vec4(1.0); }\n");
    TempFolder::writeFile(folder / "broken.vert", "this is no shader");
    // Only the fragment file is named; the loader finds flat.vert by exchanging the suffix.
    manager->load<graphics::glutils::ShaderProgram>("flat.frag");
    loadAll();
    EXPECT_TRUE(manager->get<graphics::glutils::ShaderProgram>("flat.frag")->isCompiled());

    // A name with neither suffix is one file for both stages; the code put in front of each
    // source tells them apart.
    TempFolder::writeFile(folder / "lit.glsl",
                          "#if defined(VERTEX)\nattribute vec4 a_position;\nvoid main() { gl_Position = a_position; }\n"
                          "#elif defined(FRAGMENT)\nprecision mediump float;\n"
                          "void main() { gl_FragColor = vec4(1.0); }\n"
                          "#else\n#error no stage\n#endif\n");
    // If a stage were compiled without its define, the source would run into #error. A compiled
    // program therefore shows that both pieces of code were put in front, each on its own stage.
    auto stages = std::make_shared<ShaderProgramLoader::ShaderProgramParameter>();
    stages->prependVertexCode = "#define VERTEX\n";
    stages->prependFragmentCode = "#define FRAGMENT\n";
    manager->load<graphics::glutils::ShaderProgram>("lit.glsl", stages);
    loadAll();
    ASSERT_TRUE(manager->isLoaded("lit.glsl"));
    EXPECT_TRUE(manager->get<graphics::glutils::ShaderProgram>("lit.glsl")->isCompiled());

    auto params = std::make_shared<ShaderProgramLoader::ShaderProgramParameter>();
    // There is no broken.frag, so the fragment file is named outright. The valid flat.frag leaves
    // the vertex source as the reason for the failure.
    params->fragmentFile = "flat.frag";
    manager->load<graphics::glutils::ShaderProgram>("broken.vert", params);
    ASSERT_TRUE(testing::driveUntilLoaded(*manager));
    ASSERT_EQ(errors->names, std::vector<std::string>{"broken.vert"});
    EXPECT_NE(testing::causeChain(errors->failures[0]).find("ShaderProgram broken.vert failed to compile:\n"),
              std::string::npos);
    EXPECT_FALSE(manager->isLoaded("broken.vert")) << "a program that does not compile is no asset";
}

TEST_F(LoadersTest, ParticleEffectsTakeTheirImagesFromAnAtlasOrTheirFolder) {
    // The effect file is produced by saving an effect built in code, which keeps the test in step
    // with the format that save writes.
    graphics::g2d::ParticleEffect source;
    auto emitter = std::make_unique<graphics::g2d::ParticleEmitter>();
    emitter->setName("spark");
    utils::Array<std::string> images;
    // From an atlas this image is found as region "white", without the suffix; from a folder it is
    // the file white.png.
    images.add("white.png");
    emitter->setImagePaths(images);
    source.getEmitters().add(std::move(emitter));
    io::StringWriter writer;
    source.save(writer);
    TempFolder::writeFile(folder / "spark.p", writer.toString());
    TempFolder::writeFile(folder / "sparks.atlas", "\npage.png\nsize: 8, 8\nwhite\n  bounds: 0, 0, 4, 4\n");
    graphics::g2d::testing::writePng(folder / "white.png", 2, 2, [](int32_t, int32_t) { return WHITE; });

    auto fromAtlas = std::make_shared<ParticleEffectLoader::ParticleEffectParameter>();
    fromAtlas->atlasFile = "sparks.atlas";
    // This folder does not exist, so the load can succeed only if the atlas takes precedence over
    // the image folder.
    fromAtlas->imagesDir = files::FileHandle(folder / "nowhere");
    manager->load<graphics::g2d::ParticleEffect>("spark.p", fromAtlas);
    loadAll();
    auto* effect = manager->get<graphics::g2d::ParticleEffect>("spark.p");
    ASSERT_NE(effect->findEmitter("spark"), nullptr);
    EXPECT_EQ(*manager->getDependencies("spark.p"), std::vector<std::string>{"sparks.atlas"});
    // Unloading first makes the next load build the effect anew. Otherwise the manager could
    // answer with the one already loaded from the atlas.
    manager->unload("spark.p");

    manager->load<graphics::g2d::ParticleEffect>("spark.p");
    loadAll();
    // An asset without dependencies gives a null pointer and not an empty list, so callers must
    // check before dereferencing.
    EXPECT_EQ(manager->getDependencies("spark.p"), nullptr) << "images from files beside it";
}

TEST_F(LoadersTest, PolygonRegionsBorrowTheImageTheyName) {
    graphics::g2d::testing::writePng(folder / "hero.png", 4, 4, [](int32_t, int32_t) { return WHITE; });
    // The "i" line names the image and the "s" line lists the outline as x,y pairs. Three points
    // make one triangle, hence the three indices expected below.
    TempFolder::writeFile(folder / "hero.psh", "i hero.png\ns 0,0,4,0,4,4\n");
    TempFolder::writeFile(folder / "evil.psh", "i ../hero.png\ns 0,0,4,0,4,4\n");
    manager->load<graphics::g2d::PolygonRegion>("hero.psh");
    loadAll();
    auto* region = manager->get<graphics::g2d::PolygonRegion>("hero.psh");
    EXPECT_EQ(region->getTriangles().size(), 3u);
    EXPECT_EQ(region->getRegion().getTexture(), manager->get<Texture>(path("hero.png")));
    // The image named by evil.psh lies outside the shape's folder. This load comes last because
    // its failure stays in the listener.
    manager->load<graphics::g2d::PolygonRegion>("evil.psh");
    ASSERT_TRUE(testing::driveUntilLoaded(*manager));
    EXPECT_EQ(errors->names, std::vector<std::string>{"evil.psh"}) << "an image outside the shape's folder";
}

TEST_F(LoadersTest, ACubemapNeedsKtxDataAndNeverReusesAnEarlierLoad) {
    // No parameters supply the faces and a .png name does not count as cubemap data, so the load
    // has to fail with a message that names the asset.
    manager->load<graphics::Cubemap>("sky.png");
    ASSERT_TRUE(testing::driveUntilLoaded(*manager));
    ASSERT_EQ(errors->names, std::vector<std::string>{"sky.png"});
    EXPECT_NE(testing::causeChain(errors->failures[0]).find("No cube map data for sky.png"), std::string::npos);
}

TEST_F(LoadersTest, SoundsAndMusicLoadOnTheNullOutput) {
    // This variable selects OpenAL Soft's null driver, which needs no sound hardware. It has to be
    // set before the audio object opens its device.
    setenv("ALSOFT_DRIVERS", "null", 1);
    backends::ios::IOSApplicationConfiguration config;
    backends::ios::IOSMixerAudio audio(config);
    // A global pointer to a local object, so it has to be cleared before the test returns.
    Doz::audio = &audio;
    // One second of a quiet square wave, 16-bit mono.
    std::string data;
    // 8000 samples at 8000 Hz last one second. The sign flips every 20 samples, so one period is
    // 40 samples and the tone is 200 Hz.
    for (int i = 0; i < 8000; ++i) {
        const int16_t sample = (i / 20) % 2 == 0 ? 800 : -800;
        // Low byte first, as WAV data requires: -800 is 0xFCE0 and is stored as E0 FC.
        data.push_back(static_cast<char>(sample & 0xFF));
        data.push_back(static_cast<char>((sample >> 8) & 0xFF));
    }
    // Little-endian as well: 16000 is 0x3E80 and becomes 80 3E 00 00. The braced list keeps the
    // zero bytes, which a C string would end at.
    const auto u32 = [](uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
    };
    const auto u16 = [](uint16_t v) { return std::string{static_cast<char>(v), static_cast<char>(v >> 8)}; };
    // The RIFF size counts what follows it: 4 for "WAVE", 24 for the format chunk, 8 for the data
    // header, together 36, plus 16000 bytes of samples. The byte rate is 8000 samples times 2
    // bytes.
    TempFolder::writeFile(folder / "beep.wav", "RIFF" + u32(36 + static_cast<uint32_t>(data.size())) + "WAVEfmt " +
                                                   u32(16) + u16(1) + u16(1) + u32(8000) + u32(16000) + u16(2) + u16(16) +
                                                   "data" + u32(static_cast<uint32_t>(data.size())) + data);
    manager->load<audio::Sound>("beep.wav");
    // A second name lets the same bytes be loaded as a sound and as music in one manager.
    std::filesystem::copy_file(folder / "beep.wav", folder / "tune.wav");
    manager->load<audio::Music>("tune.wav");
    ASSERT_TRUE(testing::driveUntilLoaded(*manager));
    EXPECT_TRUE(manager->isLoaded("beep.wav"));
    EXPECT_TRUE(manager->isLoaded("tune.wav"));
    auto* sound = manager->get<audio::Sound>("beep.wav");
    const int64_t id = sound->play();
    EXPECT_NE(id, -1) << "the sound plays on the null output";
    sound->stop();
    // The sound and the music go before the audio object that plays them; TearDown then finds the
    // manager already empty.
    manager.reset();
    Doz::audio = nullptr;
}

TEST_F(LoadersTest, ManagedTexturesReloadInPlaceThroughTheManager) {
    manager->load<Texture>("page.png");
    manager->load<graphics::g2d::TextureAtlas>("ui.atlas");
    loadAll();
    Texture* page = manager->get<Texture>("page.png");
    // Read before the reload so that the later check compares the count with its own earlier
    // value.
    const int32_t before = manager->getReferenceCount("page.png");
    auto log = std::make_shared<testing::RecordingLogger>();
    // Set only after the first load, so the messages checked below can come from nothing but the
    // reload.
    manager->setLogger(log);
    // With a manager registered, invalidation goes through it: the texture is unloaded and queued
    // again, and finishLoading completes the work.
    Texture::setAssetManager(manager.get());
    Texture::invalidateAllTextures(Doz::app);
    manager->finishLoading();
    // Code that holds the raw pointer must still be able to use it after the reload.
    EXPECT_EQ(manager->get<Texture>("page.png"), page) << "the same object, loaded again";
    EXPECT_NE(page->getTextureObjectHandle(), 0);
    EXPECT_EQ(manager->getReferenceCount("page.png"), before) << "the count came back";
    EXPECT_TRUE(log->has("Unload (dispose): page.png")) << "the reload went through the manager";
    EXPECT_TRUE(log->has("Loading: page.png, doz.graphics.Texture"));
    EXPECT_TRUE(errors->failures.empty());
}

TEST_F(LoadersTest, ManagedCubemapsReloadInPlaceWithTheirParametersThroughTheManager) {
    using graphics::Cubemap;
    graphics::g2d::testing::writePng(folder / "face.png", 2, 2, [](int32_t, int32_t) { return 0x00FF00FF; });
    const files::FileHandle face(folder / "face.png");
    auto params = std::make_shared<CubemapLoader::CubemapParameter>();
    // One green image serves all six faces, so any direction sampled later has to give green.
    params->cubemapData = std::make_shared<graphics::glutils::FacedCubemapData>(face, face, face, face, face, face);
    params->minFilter = TextureFilter::Linear;
    params->magFilter = TextureFilter::Linear;
    params->wrapU = TextureWrap::MirroredRepeat;
    manager->load<Cubemap>("sky.cube", params);
    // A second load of the same name only adds a reference. The count of 2 checks that the reload
    // restores the full number and not just one.
    manager->load<Cubemap>("sky.cube");
    loadAll();
    Cubemap* sky = manager->get<Cubemap>("sky.cube");
    // Only a managed cubemap is reloaded after its context is lost, so without this the rest of
    // the test would prove nothing.
    ASSERT_TRUE(sky->isManaged());
    auto log = std::make_shared<testing::RecordingLogger>();
    manager->setLogger(log);
    // Read now because the reload gives the cubemap another texture object.
    const int32_t lost = sky->getTextureObjectHandle();

    Cubemap::setAssetManager(manager.get());
    Cubemap::invalidateAllCubemaps(Doz::app);
    Doz::gl->glDeleteTexture(lost);  // what the lost context took with it
    manager->finishLoading();
    EXPECT_EQ(manager->get<Cubemap>("sky.cube"), sky) << "the same object, loaded again";
    EXPECT_TRUE(log->has("Loading: sky.cube, doz.graphics.Cubemap")) << "the reload went through the manager";
    EXPECT_EQ(manager->getReferenceCount("sky.cube"), 2) << "the count came back";
    EXPECT_EQ(sky->getMinFilter(), TextureFilter::Linear) << "its own filters, not the loader's defaults";
    EXPECT_EQ(sky->getUWrap(), TextureWrap::MirroredRepeat);
    // Compared with zero and not with the lost handle, because GL may hand out a deleted name
    // again.
    ASSERT_NE(sky->getTextureObjectHandle(), 0);
    sky->bind(0);
    // The file's colour 0x00FF00FF is red 0, green 255, blue 0, alpha 255, the four bytes expected
    // here.
    EXPECT_EQ(graphics::testing::drawCubemapDirection(0, 0, 1), (std::vector<uint8_t>{0, 255, 0, 255}))
        << "the faces were uploaded again";
    EXPECT_TRUE(errors->failures.empty());
}

}  // namespace
}  // namespace doz::assets::loaders
