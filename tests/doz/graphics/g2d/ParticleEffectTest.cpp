/*
 * Exercises particle effects as whole files: saving, loading with images from a folder or an
 * atlas, scaling, resetting and drawing. The tests build emitters in memory and pass them to
 * effectFile(), which saves them as one text file in the temporary folder; a second effect then
 * loads that file. Random values come from the shared generator in MathUtils, which SetUp seeds
 * and TearDown resets. Ownership differs by source: textures loaded from a folder go with the
 * effect that loaded them, while copies and effects filled from an atlas leave them alone.
 */
#include "doz/graphics/g2d/ParticleEffect.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "G2DTestSupport.h"
#include "doz/graphics/g2d/ParticleEmitter.h"
#include "doz/graphics/g2d/SpriteBatch.h"
#include "doz/graphics/g2d/TextureAtlas.h"
#include "doz/io/Writer.h"
#include "doz/math/MathUtils.h"
#include "doz/math/RandomXS128.h"
#include "doz/utils/Exceptions.h"
#include "support/Failures.h"
#include "support/TempFolder.h"

namespace doz::graphics::g2d {
namespace {

using namespace testing;
using support::messageOf;
using support::TempFolder;

class ParticleEffectTest : public G2DTest {
protected:
    void SetUp() override {
        G2DTest::SetUp();
        // The generator is shared through static functions. A fixed seed makes the random draws
        // repeatable, and TearDown has to put it back so that later tests do not inherit this one.
        math::MathUtils::setGenerator(std::make_unique<math::RandomXS128>(11));
        writePng(folder / "fire.png", 4, 4, [](int32_t, int32_t) { return WHITE; });
    }
    void TearDown() override {
        math::MathUtils::resetForTests();
        G2DTest::TearDown();
    }

    // An emitter of 4 × 4 particles living 1000 ms, at rest unless given a velocity.
    static std::unique_ptr<ParticleEmitter> emitter(const std::string& name, const std::string& image) {
        auto e = std::make_unique<ParticleEmitter>();
        e->setName(name);
        e->getDuration().setLow(1000);
        // Life, scale and transparency get the same low and high value, so they stay constant over
        // a particle's life and the tests can expect exact numbers.
        e->getLife().setLow(1000);
        e->getLife().setHigh(1000);
        e->getXScale().setLow(4);
        e->getXScale().setHigh(4);
        e->getTransparency().setLow(1);
        e->getTransparency().setHigh(1);
        utils::Array<std::string> paths;
        paths.add(image);
        e->setImagePaths(paths);
        return e;
    }
    // Writes the effect of these emitters to a file and returns it.
    files::FileHandle effectFile(std::vector<std::unique_ptr<ParticleEmitter>> emitters, const std::string& tail = "") {
        ParticleEffect effect;
        for (auto& e : emitters) effect.getEmitters().add(std::move(e));
        io::StringWriter writer;
        effect.save(writer);
        TempFolder::writeFile(folder / "test.p", writer.toString() + tail);
        return files::FileHandle(folder / "test.p");
    }
    std::vector<std::unique_ptr<ParticleEmitter>> two() {
        std::vector<std::unique_ptr<ParticleEmitter>> emitters;
        // The folder part of this path does not exist here. Loading looks up just the file name,
        // fire.png, in the given image folder, yet saving writes the path back whole.
        emitters.push_back(emitter("flame", "C:\\art\\fire.png"));
        emitters.push_back(emitter("smoke", "fire.png"));
        return emitters;
    }
    files::FileHandle dir() const { return files::FileHandle(folder.path()); }
};

TEST_F(ParticleEffectTest, FilesLoadBackWithTheirEmittersAndImages) {
    const files::FileHandle file = effectFile(two());
    const std::string text = TempFolder::readFile(file.path());
    EXPECT_NE(text.find("fire.png\n\n\nsmoke\n"), std::string::npos);  // blocks apart by one extra empty line
    EXPECT_EQ(text.substr(text.size() - 2), "\n\n");
    ParticleEffect effect;
    effect.load(file, dir());
    ASSERT_EQ(effect.getEmitters().size, 2);
    EXPECT_EQ(effect.getEmitters().get(0)->getName(), "flame");
    EXPECT_EQ(effect.findEmitter("smoke"), effect.getEmitters().get(1).get());
    EXPECT_EQ(effect.findEmitter("ash"), nullptr);
    // Both emitters name the same file: one sprite and one texture for both.
    const auto& first = effect.getEmitters().get(0)->getSprites();
    const auto& second = effect.getEmitters().get(1)->getSprites();
    ASSERT_EQ(first.size, 1);
    EXPECT_EQ(first.get(0), second.get(0));
    // A live texture has a nonzero handle and a disposed one has 0, which is how the checks below
    // tell who released it.
    Texture* texture = first.get(0)->getTexture();
    {
        ParticleEffect copy(effect);
        EXPECT_EQ(copy.getEmitters().get(1)->getSprites().get(0), second.get(0));
        copy.dispose();  // the copy does not own the textures
    }
    EXPECT_NE(texture->getTextureObjectHandle(), 0);
    io::StringWriter again;
    effect.save(again);
    // Saving what was loaded gives the same text again, so no setting in the file is lost or
    // changed on the way.
    EXPECT_EQ(again.toString(), text);
    effect.dispose();
    // A second dispose must do no harm.
    effect.dispose();
    EXPECT_EQ(texture->getTextureObjectHandle(), 0);
}

TEST_F(ParticleEffectTest, BlankLinesBetweenAndAfterBlocksAreSkipped) {
    std::vector<std::unique_ptr<ParticleEmitter>> emitters = two();
    const files::FileHandle file = effectFile(std::move(emitters), "\n\n  \n");
    ParticleEffect effect;
    effect.loadEmitters(file);
    EXPECT_EQ(effect.getEmitters().size, 2);
    // Blocks written with no separating line at all: the next block starts at its name line.
    std::string text = TempFolder::readFile(file.path());
    // The 11 characters replaced are the 8 of fire.png and three line ends. One line end fewer
    // leaves just the empty line that closes the image list, directly followed by smoke.
    const size_t gap = text.find("fire.png\n\n\nsmoke");
    text.replace(gap, 11, "fire.png\n\n");
    TempFolder::writeFile(file.path(), text);
    // Loading again replaces the emitters and does not add to them: the size stays 2 and does not
    // become 4.
    effect.loadEmitters(file);
    ASSERT_EQ(effect.getEmitters().size, 2);
    EXPECT_EQ(effect.getEmitters().get(1)->getName(), "smoke");
}

TEST_F(ParticleEffectTest, AFailedLoadKeepsTheEmitters) {
    ParticleEffect effect;
    effect.loadEmitters(effectFile(two()));
    const std::string text = TempFolder::readFile(folder / "test.p");
    // The search for the tint header starts at smoke, so the cut falls into the second block. The
    // first one is still whole, and a loader that stored emitters while reading would leave a
    // half-filled effect behind.
    TempFolder::writeFile(folder / "cut.p", text.substr(0, text.find("- Tint -", text.find("smoke"))));
    EXPECT_EQ(messageOf<utils::RarIvedeziZeredoruv>([&] { effect.loadEmitters(files::FileHandle(folder / "cut.p")); }),
              "Error loading effect: " + folder / "cut.p");
    std::string bad = text;
    // The first match lies in the flame block, which comes first in the file, so the message has
    // to name flame.
    bad.replace(bad.find("max: 4"), 6, "max: x");
    TempFolder::writeFile(folder / "bad.p", bad);
    EXPECT_EQ(messageOf<utils::RarIvedeziZeredoruv>([&] { effect.loadEmitters(files::FileHandle(folder / "bad.p")); }),
              "Error parsing emitter: flame");
    EXPECT_THROW(effect.loadEmitters(files::FileHandle(folder / "missing.p")), utils::RarIvedeziZeredoruv);
    // After three failures of different kinds the effect still holds the two emitters of the first
    // load.
    ASSERT_EQ(effect.getEmitters().size, 2);
    EXPECT_EQ(effect.getEmitters().get(1)->getName(), "smoke");
}

TEST_F(ParticleEffectTest, ImagesFromAnAtlas) {
    writePng(folder / "page.png", 8, 8, [](int32_t, int32_t) { return WHITE; });
    TempFolder::writeFile(folder / "fx.atlas",
                          "page.png\nfx_fire\n  xy: 0, 0\n  size: 4, 4\nfx_glow.soft\n  xy: 4, 0\n  size: 2, 3\n");
    TextureAtlas atlas(files::FileHandle(folder / "fx.atlas"));
    std::vector<std::unique_ptr<ParticleEmitter>> emitters = two();
    emitters.push_back(emitter("glow", "glow.soft.png"));  // only the extension goes
    const files::FileHandle file = effectFile(std::move(emitters));
    ParticleEffect effect;
    // The region name is the prefix plus the file name without folder and extension:
    // C:\art\fire.png becomes fx_fire and glow.soft.png becomes fx_glow.soft. The height of 3
    // checked below belongs to that second region alone.
    effect.load(file, atlas, "fx_");
    EXPECT_EQ(effect.getEmitters().get(0)->getSprites().get(0)->getTexture(), atlas.findRegion("fx_fire")->getTexture());
    EXPECT_EQ(effect.getEmitters().get(2)->getSprites().get(0)->getHeight(), 3);
    effect.dispose();  // the atlas keeps its textures
    EXPECT_NE(atlas.findRegion("fx_fire")->getTexture()->getTextureObjectHandle(), 0);
    // Without the prefix the lookup is for plain fire, which the atlas does not have.
    EXPECT_EQ(messageOf<utils::IllegalArgumentException>([&] { effect.load(file, atlas); }),
              "Atlas is missing region: fire");
}

TEST_F(ParticleEffectTest, ScalingIsUndoneByReset) {
    ParticleEffect effect;
    effect.loadEmitters(effectFile(two()));
    ParticleEmitter& flame = *effect.getEmitters().get(0);
    flame.getVelocity().setLow(10);
    // The first factor applies to sizes and the second to motion: the scale goes from 4 to 4 × 2 =
    // 8, the velocity from 10 to 10 × 3 = 30.
    effect.scaleEffect(2, 3);
    EXPECT_EQ(flame.getXScale().getLowMin(), 8);
    EXPECT_EQ(flame.getVelocity().getLowMin(), 30);
    // With false the reset keeps the scaling; the call without an argument takes it back. The
    // velocity was set after loading, so its return to 10 cannot come from the file. Undoing a
    // factor of 3 may round, hence the float comparison.
    effect.reset(false);
    EXPECT_EQ(flame.getXScale().getLowMin(), 8);
    effect.reset();
    EXPECT_FLOAT_EQ(flame.getXScale().getLowMin(), 4);
    EXPECT_FLOAT_EQ(flame.getVelocity().getLowMin(), 10);
    effect.setDuration(250);
    EXPECT_FALSE(flame.isContinuous());
    EXPECT_EQ(flame.getPercentComplete(), 0);
}

TEST_F(ParticleEffectTest, DrawsItsParticlesAfterSeededSteps) {
    std::vector<std::unique_ptr<ParticleEmitter>> emitters;
    emitters.push_back(emitter("spark", "fire.png"));
    // Valid only until the emitters are moved into effectFile(), so all settings have to be made
    // before that call.
    ParticleEmitter& spark = *emitters.back();
    spark.setAdditive(false);
    spark.getVelocity().setActive(true);
    spark.getVelocity().setLow(50);
    spark.getVelocity().setHigh(50);
    spark.getTint().setColors({1, 0, 0});
    ParticleEffect effect;
    effect.load(effectFile(std::move(emitters)), dir());
    effect.setPosition(8, 16);
    effect.start();
    SpriteBatch batch(10);
    for (int frame = 0; frame < 10; frame++) effect.update(0.016f);  // 160 ms at 50 units a second: 8 to the right
    batch.begin();
    effect.draw(batch);
    batch.end();
    // The particle covers 14 to 18 on both axes: picture rows 14 to 17 from the top.
    EXPECT_EQ(picture(12, 12, 20, 20), (std::vector<std::string>{"........", "........", "..####..", "..####..",
                                                                 "..####..", "..####..", "........", "........"}));
    EXPECT_EQ(pixel(15, 15), rgba(RED));
    const math::collision::BoundingBox& bounds = effect.getBoundingBox();
    EXPECT_NEAR(bounds.min.x, 14, 1e-4);
    EXPECT_NEAR(bounds.max.y, 18, 1e-4);
    // Just 160 of the 1000 ms have passed.
    EXPECT_FALSE(effect.isComplete());
}

}  // namespace
}  // namespace doz::graphics::g2d
