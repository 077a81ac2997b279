/*
 * Tests a single emitter: when it emits, where particles start, how they move, age and draw, and
 * how its settings are written to and read from text. The fixture's emitter() gives a plain one to
 * configure; start() begins the run, and update() or draw() with a delta advances it, while
 * addParticle() and addParticles() put particles in directly. Time counts in whole milliseconds,
 * so expected numbers follow from adding up frames. The seeded generator makes random starting
 * points repeatable. The last tests edit the saved text through block(), replaced() and loaded().
 */
#include "doz/graphics/g2d/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "G2DTestSupport.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/g2d/SpriteBatch.h"
#include "doz/io/BufferedReader.h"
#include "doz/io/IOException.h"
#include "doz/io/Reader.h"
#include "doz/io/Writer.h"
#include "doz/math/MathUtils.h"
#include "doz/math/RandomXS128.h"
#include "doz/utils/Exceptions.h"
#include "support/Failures.h"

namespace doz::graphics::g2d {
namespace {

using namespace testing;
using support::messageOf;

class ParticleEmitterTest : public G2DTest {
protected:
    void SetUp() override {
        G2DTest::SetUp();
        // The generator is shared between tests, so it is seeded here and reset in TearDown;
        // otherwise later tests would depend on the draws made in this one.
        math::MathUtils::setGenerator(std::make_unique<math::RandomXS128>(7));
        texture = solidTexture(4, 4, WHITE);
        sprite = std::make_shared<Sprite>(*texture);
    }
    void TearDown() override {
        math::MathUtils::resetForTests();
        G2DTest::TearDown();
    }

    // One run of `duration` ms, particles of 4 × 4 living `life` ms, no emission of its own.
    std::unique_ptr<ParticleEmitter> emitter(float duration = 1000, float life = 5000) {
        auto e = std::make_unique<ParticleEmitter>();
        e->setMaxParticleCount(100);
        e->getDuration().setLow(duration);
        e->getLife().setLow(life);
        e->getLife().setHigh(life);
        e->getXScale().setLow(4);
        e->getXScale().setHigh(4);
        e->getTransparency().setLow(1);
        e->getTransparency().setHigh(1);
        ParticleEmitter::Sprites sprites;
        sprites.add(sprite);
        e->setSprites(sprites);
        return e;
    }
    // Steps of equal length; the default of 16 ms is what the frame counts in the tests are based
    // on.
    static void step(ParticleEmitter& e, int32_t frames, float seconds = 0.016f) {
        for (int32_t i = 0; i < frames; i++) e.update(seconds);
    }
    // Centres of the live particles: the first getActiveCount() slots, which these tests fill in order.
    static std::vector<std::pair<float, float>> centres(ParticleEmitter& e) {
        std::vector<std::pair<float, float>> points;
        for (size_t i = 0; i < e.getParticles().size(); i++) {
            const auto& particle = e.getParticles()[i];
            if (particle && i < static_cast<size_t>(e.getActiveCount())) {
                points.emplace_back(particle->getX() + particle->getWidth() / 2,
                                    particle->getY() + particle->getHeight() / 2);
            }
        }
        return points;
    }

    // The sprite is built on this texture. Members are destroyed in reverse order, so declaring
    // the texture first lets it outlive the fixture's hold on the sprite.
    std::unique_ptr<Texture> texture;
    std::shared_ptr<Sprite> sprite;
};

TEST_F(ParticleEmitterTest, EmissionFollowsTheRateOverTheRun) {
    struct Case {
        int32_t frames;
        int32_t particles;
    };
    // 10 per second in frames of 16 ms: the first update's particle, then one per 100 ms until
    // the run of 1000 ms is over.
    for (const Case c : {Case{1, 1}, Case{6, 1}, Case{7, 2}, Case{63, 11}, Case{80, 11}}) {
        auto e = emitter();
        e->getEmission().setLow(10);
        e->getEmission().setHigh(10);
        e->start();
        step(*e, c.frames);
        EXPECT_EQ(e->getActiveCount(), c.particles) << c.frames << " frames";
    }
    auto capped = emitter();
    capped->setMaxParticleCount(3);
    // A rate of 1000 per second over 100 ms calls for about a hundred particles; the maximum of 3
    // cuts that off.
    capped->getEmission().setLow(1000);
    capped->getEmission().setHigh(1000);
    capped->start();
    step(*capped, 1, 0.1f);
    EXPECT_EQ(capped->getActiveCount(), 3);
    auto none = emitter();
    // A negative rate emits nothing by itself, which leaves the minimum count as the only source
    // after the first particle.
    none->getEmission().setLow(-5);
    none->setMinParticleCount(2);
    none->start();
    step(*none, 10);
    EXPECT_EQ(none->getActiveCount(), 2);  // the first update's particle and the top-up
}

TEST_F(ParticleEmitterTest, SlotsAreMadeAsParticlesAreEmitted) {
    auto e = emitter();
    // The largest maximum allowed costs nothing up front: the slot list is empty before the first
    // emission and then grows with the particles, one slot for one particle.
    e->setMaxParticleCount(ParticleEmitter::MAX_PARTICLE_COUNT);
    EXPECT_TRUE(e->getParticles().empty());
    e->getEmission().setLow(100);
    e->getEmission().setHigh(100);
    e->start();
    step(*e, 7);  // 112 ms: the first update's particle and 11 more
    EXPECT_EQ(e->getActiveCount(), 12);
    EXPECT_EQ(e->getParticles().size(), 12u);
    // Slots of dead particles are reused before new ones are made.
    auto shortLived = emitter(1000, 20);
    shortLived->setMaxParticleCount(50);
    shortLived->start();
    for (int32_t i = 0; i < 5; i++) {
        shortLived->update(0.016f);
        shortLived->update(0.016f);  // the particle dies
        shortLived->addParticle();
    }
    EXPECT_EQ(shortLived->getParticles().size(), 1u);
    shortLived->preAllocateParticles();  // asked for: every slot up to the maximum
    EXPECT_EQ(shortLived->getParticles().size(), 50u);
    for (const auto& particle : shortLived->getParticles()) EXPECT_NE(particle, nullptr);
}

TEST_F(ParticleEmitterTest, OneUpdateEmitsABoundedNumberWhateverTheRate) {
    // The bound keeps one frame from stalling on an extreme rate. What is due beyond it is not
    // emitted in that update.
    const int32_t bound = ParticleEmitter::MAX_EMISSION_PER_UPDATE;
    // Both ways of advancing time are covered, since draw() with a delta also updates the emitter.
    for (const bool drawn : {false, true}) {
        SCOPED_TRACE(drawn ? "draw with delta" : "update");
        // Ten million a second, and as many slots as allowed.
        auto e = emitter(5000, 5000);
        e->setMaxParticleCount(ParticleEmitter::MAX_PARTICLE_COUNT);
        // At this rate more than 160000 particles are due in a frame of 1/60 s, well over what one
        // update may add.
        e->getEmission().setLow(10000000);
        e->getEmission().setHigh(10000000);
        e->start();
        SpriteBatch frameBatch(100);
        frameBatch.begin();
        int32_t before = 0;
        for (int32_t frame = 0; frame < 10; frame++) {
            if (drawn) e->draw(frameBatch, 1.0f / 60);
            else e->update(1.0f / 60);
            // None dies this soon: each frame adds exactly the bound.
            EXPECT_EQ(e->getActiveCount() - before, bound) << "frame " << frame;
            before = e->getActiveCount();
        }
        frameBatch.end();
        EXPECT_EQ(e->getParticles().size(), static_cast<size_t>(10 * bound));
    }
    // The top-up to a minimum is bounded the same way.
    auto topped = emitter();
    // The minimum equals the maximum here, so the emitter is short of particles in both updates
    // and adds the full bound twice.
    topped->setMaxParticleCount(ParticleEmitter::MAX_PARTICLE_COUNT);
    topped->setMinParticleCount(ParticleEmitter::MAX_PARTICLE_COUNT);
    topped->start();
    topped->update(0.016f);
    EXPECT_EQ(topped->getActiveCount(), bound);
    topped->update(0.016f);
    EXPECT_EQ(topped->getActiveCount(), 2 * bound);
}

TEST_F(ParticleEmitterTest, DelayDurationAndCompletion) {
    auto e = emitter(100);
    e->getDelay().setActive(true);
    e->getDelay().setLow(300);
    e->start();
    // 18 × 16 = 288 ms is still inside the delay of 300 ms. An emitter that is waiting has no
    // particles, yet it must not count as complete.
    step(*e, 18);  // 288 ms of the delay
    EXPECT_EQ(e->getActiveCount(), 0);
    EXPECT_FALSE(e->isComplete());
    EXPECT_EQ(e->getPercentComplete(), 0);
    step(*e, 1);  // 304 ms: the delay is over, nothing emitted in this frame
    EXPECT_EQ(e->getActiveCount(), 0);
    step(*e, 1);  // the first update after the delay emits one particle at once
    EXPECT_EQ(e->getActiveCount(), 1);

    auto fraction = emitter();
    fraction->start();
    // Parts of a millisecond are kept and added up: two updates of 0.5 ms make the 1 ms that lets
    // the first particle out.
    fraction->update(0.0005f);  // half a millisecond: no time passes yet
    EXPECT_EQ(fraction->getActiveCount(), 0);
    fraction->update(0.0005f);
    EXPECT_EQ(fraction->getActiveCount(), 1);

    auto continuous = emitter(100, 50);
    continuous->setContinuous(true);
    continuous->start();
    // The first start subtracts the initial 1 ms duration: the timer runs -1, 29, 59, 89, 119,
    // and the fifth frame restarts with the overshoot carried over.
    step(*continuous, 5, 0.03f);
    EXPECT_EQ(continuous->getDurationTimer(), 19);
    EXPECT_FALSE(continuous->isComplete());
    // Ends the repetition, after which the run can finish. Completion also needs the last particle
    // gone; the three frames make 90 ms, longer than the life of 50 ms.
    continuous->allowCompletion();
    step(*continuous, 3, 0.03f);
    EXPECT_EQ(continuous->getActiveCount(), 0);
    EXPECT_TRUE(continuous->isComplete());
}

TEST_F(ParticleEmitterTest, SpawnShapes) {
    auto e = emitter();
    e->setPosition(100, 200);
    e->getSpawnWidth().setLow(10);
    e->getSpawnWidth().setHigh(10);
    e->getSpawnHeight().setLow(20);
    e->getSpawnHeight().setHigh(20);
    // Starts a run with the given shape, places 20 particles and returns their centres. No update
    // runs in between, so the points are the places of birth. The reset clears the particles for
    // the next shape; its false keeps any scaling.
    const auto spawn = [&](SpawnShape shape) {
        e->getSpawnShape().setShape(shape);
        e->start();
        e->addParticles(20);
        std::vector<std::pair<float, float>> points = centres(*e);
        e->reset(false);
        return points;
    };
    for (const auto& [x, y] : spawn(SpawnShape::point)) EXPECT_EQ(std::make_pair(x, y), std::make_pair(100.0f, 200.0f));
    // The square is centred on the position: 100 ± 5 across and 200 ± 10 up.
    for (const auto& [x, y] : spawn(SpawnShape::square)) {
        EXPECT_TRUE(x >= 95 && x < 105 && y >= 190 && y < 210) << x << ", " << y;
    }
    for (const auto& [x, y] : spawn(SpawnShape::ellipse)) {
        // Dividing by the radii, 5 and 10, maps the ellipse to a unit circle; the small excess
        // over 1 allows for rounding.
        const float dx = (x - 100) / 5, dy = (y - 200) / 10;
        EXPECT_LE(dx * dx + dy * dy, 1.0001f) << x << ", " << y;
    }
    // The line runs from the position to the point one width and one height away. Both offsets
    // come from the same fraction, so y moves 20 / 10 = 2 times as far as x.
    for (const auto& [x, y] : spawn(SpawnShape::line)) EXPECT_NEAR(y - 200, (x - 100) * 2, 1e-3);

    // With no width the line becomes vertical: x stays at 100 and y runs from 200 up to 220. An
    // ellipse without width has no area and falls back to the point.
    e->getSpawnWidth().setLow(0);
    e->getSpawnWidth().setHigh(0);
    for (const auto& [x, y] : spawn(SpawnShape::line)) {
        EXPECT_EQ(x, 100);
        EXPECT_TRUE(y >= 200 && y < 220) << y;
    }
    for (const auto& [x, y] : spawn(SpawnShape::ellipse)) EXPECT_EQ(std::make_pair(x, y), std::make_pair(100.0f, 200.0f));
    // An infinite ellipse has no point to draw inside it: its particles start at the point.
    e->getSpawnWidth().setLow(std::numeric_limits<float>::infinity());
    for (const auto& [x, y] : spawn(SpawnShape::ellipse)) EXPECT_EQ(std::make_pair(x, y), std::make_pair(100.0f, 200.0f));

    e->getSpawnWidth().setLow(10);
    e->getSpawnWidth().setHigh(10);
    // On the edge, the chosen side limits the angle: top gives zero or negative angles, bottom
    // zero or positive ones. The angle is read from the particle itself, as the side also sets
    // where it heads.
    e->getSpawnShape().setEdges(true);
    for (const SpawnEllipseSide side : {SpawnEllipseSide::top, SpawnEllipseSide::bottom}) {
        e->getSpawnShape().setSide(side);
        e->getSpawnShape().setShape(SpawnShape::ellipse);
        e->start();
        e->addParticles(20);
        for (int32_t i = 0; i < e->getActiveCount(); i++) {
            const float angle = e->getParticles()[static_cast<size_t>(i)]->angle;
            if (side == SpawnEllipseSide::top) {
                EXPECT_TRUE(angle > -179 && angle <= 0) << angle;
            } else {
                EXPECT_TRUE(angle >= 0 && angle < 179) << angle;
            }
        }
        e->reset(false);
    }
}

TEST_F(ParticleEmitterTest, ParticlesMoveAgeAndStartLate) {
    auto e = emitter(1000, 500);
    e->getVelocity().setActive(true);
    e->getVelocity().setLow(100);
    e->getVelocity().setHigh(100);
    e->getGravity().setActive(true);
    e->getGravity().setLow(50);
    e->getGravity().setHigh(50);
    e->start();
    step(*e, 1, 0.1f);  // 100 ms: the new particle moves 10 right (angle 0) and 5 up
    ASSERT_EQ(e->getActiveCount(), 1);
    // A particle already moves and ages in the update that emits it. Gravity acts here as a steady
    // upward speed: 50 × 0.1 s = 5, beside 100 × 0.1 s = 10 from the velocity. The life drops from
    // 500 to 400 ms.
    EXPECT_EQ(centres(*e)[0], std::make_pair(10.0f, 5.0f));
    EXPECT_EQ(e->getParticles()[0]->currentLife, 400);
    // Four more steps of 100 ms use up the remaining 400 ms exactly, and a particle at 0 is dead.
    step(*e, 4, 0.1f);
    EXPECT_EQ(e->getActiveCount(), 0);

    auto late = emitter(1000, 500);
    late->getLifeOffset().setActive(true);
    // The offset lets a particle start partway through its life. At 1000 ms it exceeds the life of
    // 500 ms, and the life left is held at 1 so that it does not go negative.
    late->getLifeOffset().setLow(1000);
    late->getLifeOffset().setHigh(1000);
    late->start();
    late->addParticle();
    EXPECT_EQ(late->getParticles()[0]->currentLife, 1);  // an offset past the life leaves 1 ms
}

TEST_F(ParticleEmitterTest, DrawingOrderAndBlendFunction) {
    auto batch = std::make_unique<SpriteBatch>(10);
    auto e = emitter();
    e->setPosition(16, 16);
    e->setAdditive(false);
    e->start();
    batch->begin();
    // draw() with a delta draws a particle before moving it on, so one emitted in this call leaves
    // the picture black.
    e->draw(*batch, 0.016f);  // emitted now, drawn next frame
    batch->end();
    EXPECT_EQ(pixel(16, 16), rgba(BLACK));
    batch->begin();
    e->draw(*batch, 0.016f);
    batch->end();
    EXPECT_EQ(pixel(16, 16), rgba(WHITE));

    // An emitter adds its colours to the background unless told otherwise.
    auto additive = emitter();
    additive->start();
    additive->update(0.016f);
    batch->begin();
    additive->draw(*batch);
    EXPECT_EQ(batch->getBlendDstFunc(), GL20::GL_ONE_MINUS_SRC_ALPHA);  // cleaned up
    // With the clean-up on, the batch is back to normal blending by the time draw() returns.
    // Turning it off leaves the emitter's own blend function in place, where the checks can read
    // it.
    additive->setCleansUpBlendFunction(false);
    additive->draw(*batch);
    EXPECT_EQ(batch->getBlendSrcFunc(), GL20::GL_SRC_ALPHA);
    EXPECT_EQ(batch->getBlendDstFunc(), GL20::GL_ONE);
    // Premultiplied colours already contain their alpha, so the source factor becomes GL_ONE; this
    // wins over the additive setting, which is still on.
    additive->setPremultipliedAlpha(true);
    additive->draw(*batch);
    EXPECT_EQ(batch->getBlendSrcFunc(), GL20::GL_ONE);
    batch->end();
}

TEST_F(ParticleEmitterTest, FlipsHoldForNewAndReusedParticles) {
    auto e = emitter(1000, 20);
    // With a single slot, the second particle has to take the place of the first.
    e->setMaxParticleCount(1);
    // Set before any particle exists, so the emitter has to remember the flip and apply it to
    // particles made later.
    e->setFlip(true, false);
    e->start();
    e->update(0.016f);
    ASSERT_EQ(e->getActiveCount(), 1);
    EXPECT_TRUE(e->getParticles()[0]->isFlipX());
    e->update(0.016f);  // the particle dies
    e->addParticle();   // and its slot is reused
    EXPECT_TRUE(e->getParticles()[0]->isFlipX());
    e->setFlip(true, false);  // asked again: stays flipped
    EXPECT_TRUE(e->getParticles()[0]->isFlipX());
    // setFlip states the wanted result and does not toggle: the x flip goes off and the y flip
    // comes on, also for particles that already exist.
    e->setFlip(false, true);
    EXPECT_FALSE(e->getParticles()[0]->isFlipX());
    EXPECT_TRUE(e->getParticles()[0]->isFlipY());
    EXPECT_FALSE(sprite->isFlipX());  // the shared sprite is untouched
}

TEST_F(ParticleEmitterTest, EmittersWithoutSpritesOrSlotsAreRefusedClearly) {
    ParticleEmitter fresh;
    fresh.update(0.1f);  // not started: nothing to emit
    fresh.start();
    // The first update after start() wants a particle, and without sprites there is nothing to
    // make it from.
    EXPECT_THROW(fresh.update(0.1f), utils::IllegalArgumentException);
    EXPECT_EQ(messageOf<utils::IllegalStateException>([&] { fresh.preAllocateParticles(); }),
              "ParticleEmitter.setSprites() must have been called before preAllocateParticles()");
    // Both ends of the allowed range, 0 to MAX_PARTICLE_COUNT, are tested from just outside.
    EXPECT_THROW(fresh.setMaxParticleCount(-1), utils::IllegalArgumentException);
    EXPECT_THROW(fresh.setMaxParticleCount(ParticleEmitter::MAX_PARTICLE_COUNT + 1), utils::IllegalArgumentException);
}

// The emitter's settings as the text that save() writes.
std::string block(ParticleEmitter& e) {
    io::StringWriter writer;
    e.save(writer);
    return writer.toString();
}

// Reads an emitter from text. Parsing happens in the constructor, so the reader need only last
// until the return, and failures come out of this call.
std::unique_ptr<ParticleEmitter> loaded(const std::string& text) {
    io::BufferedReader reader(std::make_unique<io::StringReader>(text), 512);
    return std::make_unique<ParticleEmitter>(reader);
}

// Replaces the first match only. A missing pattern fails the test, as the unchanged text would
// otherwise pass for an edited one. It uses EXPECT because ASSERT needs a function returning void.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST_F(ParticleEmitterTest, BlocksSaveAndLoadBack) {
    auto e = emitter();
    e->setName("fire: big");
    e->getVelocity().setActive(true);
    e->getVelocity().setHigh(3.5f, 7);
    // Two colours of three components each, one for each of the two points in the timeline below.
    e->getTint().setColors({1, 0, 0, 0, 0, 1});
    e->getTint().setTimeline({0, 1});
    e->getSpawnShape().setShape(SpawnShape::ellipse);
    e->setContinuous(true);
    e->setPremultipliedAlpha(true);
    e->setSpriteMode(SpriteMode::animated);
    utils::Array<std::string> paths;
    paths.add("C:\\art\\fire.png", "smoke.png");
    e->setImagePaths(paths);
    const std::string text = block(*e);
    // The name line and the first header make 10 characters each, line ends included.
    EXPECT_EQ(text.substr(0, 20), "fire: big\n- Delay -\n");
    // The space after the second dash is part of the format and is matched exactly here.
    EXPECT_NE(text.find("- Duration - \n"), std::string::npos);
    EXPECT_NE(text.find("spriteMode: animated\n- Image Paths -\nC:\\art\\fire.png\nsmoke.png\n\n"), std::string::npos);
    auto back = loaded(text);
    EXPECT_EQ(back->getName(), "fire: big");  // the name line is read whole
    EXPECT_EQ(back->getVelocity().getHighMax(), 7);
    EXPECT_EQ(back->getTint().getColors(), e->getTint().getColors());
    EXPECT_EQ(back->getSpawnShape().getShape(), SpawnShape::ellipse);
    EXPECT_TRUE(back->isContinuous());
    EXPECT_TRUE(back->isPremultipliedAlpha());
    EXPECT_EQ(back->getSpriteMode(), SpriteMode::animated);
    EXPECT_EQ(back->getMaxParticleCount(), 100);
    ASSERT_EQ(back->getImagePaths().size, 2);
    EXPECT_EQ(back->getImagePaths().get(0), "C:\\art\\fire.png");
    // Saving the loaded emitter again must give the same text, which also covers the settings not
    // compared one by one above.
    EXPECT_EQ(block(*back), text);

    // Older blocks: one scale for both axes, no premultiplied alpha or sprite mode lines.
    std::string old = replaced(text, "- X Scale - ", "- Scale -");
    old = replaced(old, "- Y Scale - \nactive: false\n", "");
    // The removed lines said true and animated, so the false and single expected below are
    // defaults and cannot have come from the text.
    old = replaced(old, "premultipliedAlpha: true\nspriteMode: animated\n", "");
    auto older = loaded(old);
    EXPECT_FALSE(older->getYScale().isActive());
    EXPECT_FALSE(older->isPremultipliedAlpha());
    EXPECT_EQ(older->getSpriteMode(), SpriteMode::single);
}

TEST_F(ParticleEmitterTest, MalformedBlocksNameTheEmitter) {
    auto e = emitter();
    e->setName("smoke");
    const std::string text = block(*e);
    // Joins the outer message, which names the emitter, with the message of its cause, which says
    // what went wrong. Text that loads without an error gives a marker that matches none of the
    // expected strings.
    const auto parseFailure = [](const std::string& bad) {
        try {
            loaded(bad);
        } catch (const utils::RarIvedeziZeredoruv& ex) {
            return std::string(ex.what()) + " / " + utils::RarIvedeziZeredoruv::messageOf(ex.cause());
        }
        return std::string("<no failure>");
    };
    EXPECT_EQ(parseFailure(replaced(text, "max: 100", "max: lots")), "Error parsing emitter: smoke / For input string: \"lots\"");
    // This is a valid number, but over the limit: the setter's range check fails and is reported
    // as a parsing error like the others.
    EXPECT_EQ(parseFailure(replaced(text, "max: 100", "max: 2000000")),
              "Error parsing emitter: smoke / maxParticleCount must be 0 to 1000000: 2000000");
    EXPECT_EQ(parseFailure(replaced(text, "spriteMode: single", "spriteMode: twice")),
              "Error parsing emitter: smoke / No enum constant ParticleEmitter.SpriteMode.twice");
    // The block ends right where the optional lines would begin; this too is reported under the
    // emitter's name.
    EXPECT_EQ(parseFailure(text.substr(0, text.find("premultipliedAlpha"))),
              "Error parsing emitter: smoke / The emitter block ends too early.");
    // Here the input ends before a required value. The IOException comes through as it is, without
    // the emitter's name, and tells which value was wanted: the header itself is gone as well, but
    // the message names the first value after it.
    EXPECT_EQ(messageOf<io::IOException>([&] { loaded(text.substr(0, text.find("- Count -"))); }),
              "Missing value: minParticleCount");
    EXPECT_EQ(messageOf<io::IOException>([&] { loaded(""); }), "Missing value: name");
}

}  // namespace
}  // namespace doz::graphics::g2d
