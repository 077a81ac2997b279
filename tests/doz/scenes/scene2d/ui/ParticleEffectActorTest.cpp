/*
 * Checks when a particle effect wrapped in an actor advances, draws, ends and is released. Helpers
 * write an image and an effect file with one emitter to a temporary folder and load the effect
 * back from there. Time passes in two stages: stage->act() only gathers it, and the next render()
 * spends it on the effect, so both are needed, in that order, before particles appear. A seeded
 * generator and emitter values without spread make the particles predictable enough to compare
 * single pixels.
 */
#include "doz/scenes/scene2d/ui/ParticleEffectActor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "doz/files/FileHandle.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/G2DTestSupport.h"
#include "doz/graphics/g2d/ParticleEffect.h"
#include "doz/graphics/g2d/ParticleEmitter.h"
#include "doz/graphics/g2d/Sprite.h"
#include "doz/io/Writer.h"
#include "doz/math/MathUtils.h"
#include "doz/math/RandomXS128.h"
#include "doz/scenes/scene2d/Group.h"
#include "doz/scenes/scene2d/ui/WidgetTestSupport.h"
#include "doz/utils/Exceptions.h"
#include "support/TempFolder.h"

namespace doz::scenes::scene2d::ui {
namespace {

using graphics::g2d::ParticleEffect;
using graphics::g2d::ParticleEmitter;
using graphics::g2d::testing::BLACK;
using graphics::g2d::testing::RED;
using graphics::g2d::testing::rgba;
using graphics::g2d::testing::WHITE;

class ParticleEffectActorTest : public testing::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        if (HasFatalFailure()) return;
        // The generator is shared by the whole program. A fixed seed makes each run draw the same
        // random numbers.
        math::MathUtils::setGenerator(std::make_unique<math::RandomXS128>(11));
        // The image is plain white, so the colour on the stage comes from the emitter's tint
        // alone.
        graphics::g2d::testing::writePng(folder / "fire.png", 4, 4, [](int32_t, int32_t) { return WHITE; });
    }
    void TearDown() override {
        // Puts the shared generator back, so the seed does not carry over into tests that run
        // later.
        math::MathUtils::resetForTests();
        WidgetTest::TearDown();
    }

    /// An effect file of one red emitter of 4 x 4 resting particles, running `millis` and
    /// living as long.
    files::FileHandle effectFile(float millis) {
        ParticleEffect effect;
        auto emitter = std::make_unique<ParticleEmitter>();
        emitter->setName("spark");
        // Milliseconds, while stage->act() takes seconds: an effect of 1000 is a quarter done
        // after 0.25.
        emitter->getDuration().setLow(millis);
        emitter->getLife().setLow(millis);
        emitter->getLife().setHigh(millis);
        // Low and high are equal, so a particle stays 4 wide for its whole life and its edges can
        // be checked exactly.
        emitter->getXScale().setLow(4);
        emitter->getXScale().setHigh(4);
        emitter->getTransparency().setLow(1);
        emitter->getTransparency().setHigh(1);
        emitter->getTint().setColors({1, 0, 0});
        emitter->setAdditive(false);
        doz::utils::Array<std::string> paths;
        // A bare file name; the image is looked up in the folder handed to load(), which is dir()
        // here.
        paths.add("fire.png");
        emitter->setImagePaths(paths);
        // The effect takes over the emitter, so the local pointer must not be used after this.
        effect.getEmitters().add(std::move(emitter));
        io::StringWriter writer;
        effect.save(writer);
        // Each call overwrites the same file, so a handle from an earlier call reads the effect
        // written last.
        support::TempFolder::writeFile(folder / "spark.p", writer.toString());
        return files::FileHandle(folder / "spark.p");
    }
    files::FileHandle dir() const { return files::FileHandle(folder.path()); }
    std::shared_ptr<ParticleEffect> loadedEffect(float millis) {
        auto effect = std::make_shared<ParticleEffect>();
        effect->load(effectFile(millis), dir());
        return effect;
    }
    // Index 0 is enough because effectFile() writes a single emitter.
    static ParticleEmitter& emitterOf(const ParticleEffectActor& actor) {
        return *actor.getEffect().getEmitters().get(0);
    }
};

TEST_F(ParticleEffectActorTest, AnEffectTheActorDidNotStartIsNotDrawnButAdvancesByAllTheTimeAtEachDraw) {
    const std::shared_ptr<ParticleEffect> effect = loadedEffect(1000);
    // Started directly and not through the actor, so the effect runs while the actor still counts
    // as not running.
    effect->start();
    const auto actor = std::make_shared<ParticleEffectActor>(effect, false);
    actor->setPosition(30, 30);
    stage->addActor(actor);
    const float before = emitterOf(*actor).getPercentComplete();
    stage->act(0.1f);
    stage->act(0.15f);
    // Compared exactly: the two act() calls have stored their time but not yet passed it on.
    EXPECT_EQ(emitterOf(*actor).getPercentComplete(), before) << "nothing happens before drawing";
    render();
    // 0.1 + 0.15 seconds of an effect lasting one second is a quarter of the way.
    EXPECT_NEAR(emitterOf(*actor).getPercentComplete() - before, 0.25f, 1e-5f) << "both frames in one step";
    // Live particles exist, so the black pixel below comes from the actor not drawing, not from an
    // empty effect.
    EXPECT_GT(emitterOf(*actor).getActiveCount(), 0);
    EXPECT_EQ(pixel(30, 30), rgba(BLACK));
    EXPECT_FALSE(actor->isRunning());

    actor->start();
    stage->act(0.02f);  // the first particles come with the first step
    render();
    EXPECT_EQ(pixel(30, 30), rgba(RED));
}

TEST_F(ParticleEffectActorTest, TheEffectIsPlacedInTheParentsCoordinates) {
    auto group = std::make_shared<Group>();
    // The group's offset of 20,4 and the actor's 10,10 add up to 30,14. An actor that ignored its
    // parent would draw around 10,10.
    group->setPosition(20, 4);
    const auto actor = std::make_shared<ParticleEffectActor>(loadedEffect(1000), false);
    actor->setPosition(10, 10);
    group->addActor(actor);
    stage->addActor(group);
    actor->start();
    stage->act(0.02f);  // the first particles come with the first step
    // picture() counts rows from the top, so 128 - 18 to 128 - 10 covers rows 10 to 18 from the
    // bottom. That leaves a border of two empty pixels around the particle, which would show one
    // that is too large or out of place.
    render();
    // The particle is centred on the stage point 30,14: columns 28 to 31, rows 12 to 15 from the bottom.
    EXPECT_EQ(picture(26, 128 - 18, 34, 128 - 10), (std::vector<std::string>{"........", "........", "..####..",
                                                                             "..####..", "..####..", "..####..",
                                                                             "........", "........"}));
}

TEST_F(ParticleEffectActorTest, ACompleteEffectStopsDrawingAndMayRemoveItsActor) {
    for (const bool autoRemove : {false, true}) {
        const auto actor = std::make_shared<ParticleEffectActor>(loadedEffect(100), true);
        actor->setAutoRemove(autoRemove).setResetOnStart(true);
        stage->addActor(actor);
        actor->start();
        // Five times the 100 ms the effect runs and its particles live, so a single draw takes it
        // to its end.
        stage->act(0.5f);
        EXPECT_TRUE(actor->hasParent()) << "the effect runs out when it is drawn";
        render();
        EXPECT_TRUE(actor->getEffect().isComplete());
        EXPECT_FALSE(actor->isRunning());
        // Removal takes one more act() after the draw that completed the effect; no time needs to
        // pass in it.
        stage->act(0);
        EXPECT_EQ(actor->hasParent(), !autoRemove) << autoRemove;
        // Clears the stage for the second pass. With auto-remove on, the actor has already left.
        actor->remove();
    }
}

TEST_F(ParticleEffectActorTest, CancelStopsDrawing) {
    const auto actor = std::make_shared<ParticleEffectActor>(loadedEffect(1000), false);
    actor->setPosition(30, 30);
    stage->addActor(actor);
    actor->start();
    stage->act(0.02f);  // the first particles come with the first step
    render();
    // An ASSERT, because the black pixel at the end proves nothing unless the particle was visible
    // first.
    ASSERT_EQ(pixel(30, 30), rgba(RED));
    actor->cancel();
    EXPECT_FALSE(actor->isRunning());
    render();
    EXPECT_EQ(pixel(30, 30), rgba(BLACK));
}

TEST_F(ParticleEffectActorTest, EachScaleChangeScalesTheEffectAgain) {
    const auto actor = std::make_shared<ParticleEffectActor>(loadedEffect(1000), false);
    struct Step {
        float scale, effectScale;
    };
    // Each call multiplies the emitter's present size, not its original one: 4 * 2 = 8, 8 * 1 = 8,
    // 8 * 0.5 = 4. Setting the scale back to 1 therefore does not undo the 2.
    const Step steps[] = {{2, 8}, {1, 8}, {0.5f, 4}};
    for (const Step& step : steps) {
        actor->setScale(step.scale);
        EXPECT_EQ(emitterOf(*actor).getXScale().getLowMin(), step.effectScale) << step.scale;
    }
}

TEST_F(ParticleEffectActorTest, OnlyAnEffectTheActorLoadedIsDisposedWithIt) {
    // This effect is loaded by the test and handed over; the next actor loads its own from the
    // file. That difference decides who releases the texture.
    const auto given = std::make_shared<ParticleEffectActor>(loadedEffect(1000), false);
    const auto loaded = std::make_shared<ParticleEffectActor>(effectFile(1000), dir());
    for (const auto& [actor, disposed] : {std::pair{given, false}, std::pair{loaded, true}}) {
        graphics::Texture& texture = *emitterOf(*actor).getSprites().get(0)->getTexture();
        ASSERT_NE(texture.getTextureObjectHandle(), 0u);
        actor->dispose();
        // Called twice on purpose: a repeated dispose must do no harm.
        actor->dispose();
        // A handle of 0 means the texture has been released. The given effect keeps its handle,
        // since others may still be using it.
        EXPECT_EQ(texture.getTextureObjectHandle() == 0, disposed);
    }
}

TEST_F(ParticleEffectActorTest, AMissingEffectIsRefused) {
    // The constructors themselves throw, so no actor without an effect ever comes into being.
    EXPECT_THROW(ParticleEffectActor(nullptr, false), doz::utils::NullPointerException);
    EXPECT_THROW(ParticleEffectActor(files::FileHandle(folder / "none.p"), dir()), std::runtime_error);
}

}  // namespace
}  // namespace doz::scenes::scene2d::ui
