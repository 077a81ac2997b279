/*
 * Saves particle effects as text, loads them back through an asset manager and checks that the
 * result behaves like what was stored. Most tests write a file into a temporary folder, let the
 * manager load it together with its textures, atlases or other effects, and then compare
 * simulations, members or the text of a second save. Others change one piece of a valid file and
 * check that it is refused with a clear message. Load errors do not reach the test as exceptions:
 * a listener shared with the manager collects them, and the load helper returns null.
 */
#include "doz/graphics/d3i/particles/ParticleEffectLoader.h"

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "../D3iTestSupport.h"
#include "ParticleTestSupport.h"
#include "doz/assets/AssetErrorListener.h"
#include "doz/assets/AssetManager.h"
#include "doz/assets/AssetTypes.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/d3i/particles/ParticleChannels.h"
#include "doz/graphics/d3i/particles/ParticleEffect.h"
#include "doz/graphics/d3i/particles/batches/BillboardParticleBatch.h"
#include "doz/graphics/d3i/particles/influencers/DynamicsInfluencer.h"
#include "doz/graphics/d3i/particles/influencers/ObjectInfluencers.h"
#include "doz/graphics/d3i/particles/influencers/RegionInfluencer.h"
#include "doz/graphics/d3i/particles/influencers/SimpleInfluencers.h"
#include "doz/graphics/g2d/G2DTestSupport.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/SerializationException.h"
#include "support/TempFolder.h"

namespace doz::graphics::d3i::particles {
namespace {

using batches::BillboardParticleBatch;
using testing::assembleController;
using testing::influencerList;
using testing::steadyEmitter;

// Keeps the file name and the full text of every failed load, so a test can look for a message
// that lies deep in a chain of causes.
class EffectLoadFailures : public assets::AssetErrorListener {
public:
    void error(const assets::AssetDescriptor& asset, std::exception_ptr failure) override {
        names.push_back(asset.fileName);
        std::string text;
        // Walks from the outermost error to the one that started it. An exception_ptr can be
        // looked into only by throwing it again, so each round rethrows one link and adds its
        // message as a line.
        for (std::exception_ptr cause = failure; cause != nullptr;) {
            try {
                std::rethrow_exception(cause);
            } catch (const doz::utils::RarIvedeziZeredoruv& error) {
                text += std::string(error.what()) + "\n";
                // The exception being handled stays alive until its handler ends, so replacing the
                // pointer here does not pull it away from under the reference.
                cause = error.cause();
            } catch (const std::exception& error) {
                text += std::string(error.what()) + "\n";
                cause = nullptr;
            }
        }
        messages.push_back(text);
    }
    // Grows in step with the messages: the entries at one index belong to the same failure.
    std::vector<std::string> names;
    std::vector<std::string> messages;
};

/// Everything a frame leaves in the particles: count, then position, colour and scale of each.
std::vector<float> particleState(ParticleEffect& effect) {
    std::vector<float> state;
    for (auto& controller : effect.controllers) {
        ParallelArray& particles = *controller->particles;
        state.push_back(static_cast<float>(particles.size));
        for (const auto* descriptor : {&ParticleChannels::Position(), &ParticleChannels::Color(), &ParticleChannels::Scale()}) {
            auto* channel = particles.getChannel<ParallelArray::FloatChannel>(*descriptor);
            // The channel has room for as many particles as the controller may hold, but only the
            // first ones are alive. The copy stops at count times stride, for example 2 * 3 = 6
            // floats for the positions of two particles; what lies beyond is left over and would
            // make equal runs look different.
            state.insert(state.end(), channel->data.begin(), channel->data.begin() + particles.size * channel->strideSize);
        }
    }
    return state;
}

std::vector<float> simulateParticles(const ParticleEffect& source, int64_t seed) {
    // Set up before the copy is made and started, so every random number the effect draws comes
    // from this seed.
    testing::SeededParticleRandom random(seed);
    // Running a copy leaves the source untouched, so the same effect can be simulated again with
    // another seed.
    auto effect = source.copy();
    effect->init();
    effect->start();
    std::vector<float> all;
    // Forty steps of a thirtieth of a second make 1.33 seconds. Particles here live 0.7 seconds at
    // most, so the run also covers deaths and new particles in reused slots.
    for (int i = 0; i < 40; i++) {
        effect->update(1.0f / 30);
        const auto state = particleState(*effect);
        all.insert(all.end(), state.begin(), state.end());
    }
    return all;
}

/// An effect with every random part: a box spawn, random scale and colours, jitter and a push.
std::unique_ptr<ParticleEffect> busyEffect(BillboardParticleBatch& batch) {
    auto shape = std::make_unique<values::RectangleSpawnShapeValue>();
    shape->setDimensions(2, 1, 0.5f);
    auto scale = std::make_unique<influencers::ScaleInfluencer>();
    // Two arguments give a range to pick from. With the scaling going from 1 to 0, each particle
    // starts at its random high scale and ends at its random low one.
    scale->value.setLow(0.5f, 1);
    scale->value.setHigh(0, 2);
    scale->value.setTimeline({0, 1});
    scale->value.setScaling({1, 0});
    influencers::DynamicsModifier::BrownianAcceleration jitter;
    jitter.strengthValue.setLow(1, 2);
    jitter.strengthValue.setHigh(1, 2);
    influencers::DynamicsModifier::PolarAcceleration push;
    push.strengthValue.setLow(3);
    push.strengthValue.setHigh(3);
    push.thetaValue.setLow(0, 360);
    push.phiValue.setLow(20, 80);
    push.isGlobal = true;
    // The 30 is stored as maxParticleCount; the tests that edit the saved text look for exactly
    // that number.
    auto emitter = steadyEmitter(60, 700, 30);
    emitter->getLife().setLow(300, 700);
    // A state of the running emitter, set so that a test can show it is not written to the file.
    emitter->setEmissionMode(emitters::RegularEmitter::EmissionMode::EnabledUntilCycleEnd);
    auto effect = std::make_unique<ParticleEffect>();
    effect->controllers.push_back(assembleController(
        std::move(emitter),
        influencerList(std::make_unique<influencers::SpawnInfluencer>(std::move(shape)), std::move(scale),
                       std::make_unique<influencers::ColorInfluencer::Random>(),
                       std::make_unique<influencers::RegionInfluencer::Random>(),
                       std::make_unique<influencers::DynamicsInfluencer>(
                           std::vector<const influencers::DynamicsModifier*>{&jitter, &push})),
        std::make_unique<renderers::BillboardRenderer>(&batch)));
    // Tests find the controller by this name, and one replaces it in the saved text.
    effect->controllers[0]->name = "sparks";
    return effect;
}

/// The message of the clear error a file gives ("" when it reads); any other kind of failure is
/// reported as such.
std::string effectParseFailure(const std::string& text) {
    try {
        // Parsing needs the text alone, so these checks run without a manager and without loading
        // any asset.
        ParticleEffectLoader::parse(text);
        return "";
    } catch (const doz::utils::RarIvedeziZeredoruv& failure) {
        return failure.what();
    } catch (const doz::utils::SerializationException& failure) {
        return failure.what();
    } catch (const std::exception& failure) {
        return std::string("unexpected kind of failure: ") + failure.what();
    }
}

// Runs each test on a temporary folder with a manager that resolves names inside it. Failures go
// to a listener both sides share, so a failed load shows up as a null effect with an entry in that
// listener.
class ParticleEffectLoaderTest : public d3i::testing::D3iTest {
protected:
    void SetUp() override {
        D3iTest::SetUp();
        // A fatal failure in the base class returns only from its own SetUp, so it has to be
        // checked for here.
        if (HasFatalFailure()) return;
        resolver = std::make_shared<testing::ParticleFolderResolver>(folder.path());
        // The effect loader is one of the default loaders: every effect here loads through it.
        manager = std::make_unique<assets::AssetManager>(resolver);
        failures = std::make_shared<EffectLoadFailures>();
        manager->setErrorListener(failures);
        g2d::testing::writePng(folder / "spark.png", 2, 2, [](int32_t, int32_t) { return static_cast<int32_t>(0xFFFFFFFFu); });
    }
    void TearDown() override {
        // Released ahead of the base class, so the loaded textures go while the graphics context
        // is still there.
        manager.reset();
        D3iTest::TearDown();
    }

    /// Loads an effect file written by the test; null when the load failed.
    ParticleEffect* loadEffect(const std::string& name, const std::string& text,
                               std::shared_ptr<assets::AssetLoaderParameters> parameter = nullptr) {
        support::TempFolder::writeFile(folder / name, text);
        manager->load(name, assets::assetType<ParticleEffect>(), std::move(parameter));
        // This is true for a failed load as well: it says that the manager has finished its work,
        // not that it succeeded.
        EXPECT_TRUE(testing::driveParticleAssets(*manager));
        // The last argument asks for null in place of an exception when the asset is not there.
        // The effect belongs to the manager and is valid until the manager unloads it.
        return static_cast<ParticleEffect*>(manager->get(name, assets::assetType<ParticleEffect>(), false));
    }

    std::string savedEffectText() {
        // The texture has to be loaded by the manager first, since the file stores a texture by
        // the name the manager knows it under. It is still loaded when the calling test goes on.
        manager->load<Texture>("spark.png");
        EXPECT_TRUE(testing::driveParticleAssets(*manager));
        BillboardParticleBatch batch;
        batch.setTexture(manager->get<Texture>("spark.png"));
        auto effect = busyEffect(batch);
        // The tests search this text for exact pieces such as "timeline":[0,1], so a change to its
        // spacing or member names breaks their replacements.
        return ParticleEffectLoader::toText(*effect, *manager, std::vector<batches::ParticleBatch*>{&batch},
                                            doz::utils::JsonWriter::OutputType::json, false);
    }

    std::shared_ptr<testing::ParticleFolderResolver> resolver;
    std::unique_ptr<assets::AssetManager> manager;
    // Shared with the manager, which reports to it, while the tests read it after each load.
    std::shared_ptr<EffectLoadFailures> failures;
};

TEST_F(ParticleEffectLoaderTest, ASavedAndLoadedEffectRunsTheSameSimulationWithTheSameSeed) {
    manager->load<Texture>("spark.png");
    ASSERT_TRUE(testing::driveParticleAssets(*manager));
    Texture* spark = manager->get<Texture>("spark.png");
    BillboardParticleBatch batch;
    batch.setTexture(spark);
    auto original = busyEffect(batch);
    ParticleEffectLoader loader(resolver);
    loader.save(*original, ParticleEffectLoader::ParticleEffectSaveParameter(
                               files::FileHandle(folder / "sparks.p3d"), *manager,
                               std::vector<batches::ParticleBatch*>{&batch}));

    // Starts without a texture; loading has to hand it the one the first batch was saved with.
    BillboardParticleBatch other;
    ParticleEffect* loaded =
        loadEffect("sparks.p3d", files::FileHandle(folder / "sparks.p3d").readString(),
                   std::make_shared<ParticleEffectLoader::ParticleEffectLoadParameter>(
                       std::vector<batches::ParticleBatch*>{&other}));
    ASSERT_NE(loaded, nullptr) << (failures->messages.empty() ? "" : failures->messages.front());
    // The same pointer, because the manager already holds this texture and shares it.
    EXPECT_EQ(other.getTexture(), spark);
    ASSERT_EQ(loaded->controllers.size(), 1u);
    // The renderer has to be tied to the batch given at load time, as a file cannot hold the
    // address of the one it was saved with.
    EXPECT_EQ(loaded->controllers[0]->renderer->batch, &other);
    EXPECT_NE(loaded->findController("sparks"), nullptr);
    EXPECT_EQ(manager->getDependencies("sparks.p3d")->size(), 1u);

    const std::vector<float> expected = simulateParticles(*original, 42);
    // Guards against comparing two nearly empty runs: the forty particle counts alone would give
    // only 40 values.
    ASSERT_GT(expected.size(), 200u);
    // Compared without any tolerance. A setting lost or rounded in the file would shift the random
    // sequence or the arithmetic and show up here.
    EXPECT_EQ(simulateParticles(*loaded, 42), expected);
    // Another seed must give another run, otherwise the equality above would prove nothing about
    // the random parts.
    EXPECT_NE(simulateParticles(*loaded, 43), expected);
}

TEST_F(ParticleEffectLoaderTest, AnEmittersModeIsNotStoredAndALoadedEmitterEmits) {
    // The busy effect's emitter lets its cycle end: a switch of the running emitter, not stored.
    const std::string text = savedEffectText();
    EXPECT_EQ(text.find("emissionMode"), std::string::npos) << text;
    // A file that names a mode anyway (as this engine's files once did) loads and emits.
    std::string named = text;
    // The member is spelled this way in the file, and the search has to match it letter by letter.
    const std::string continuous = "\"continous\":true,";
    ASSERT_NE(named.find(continuous), std::string::npos);
    // Disabled is the telling choice: an emitter that took this value from the file would put out
    // no particle in the check below.
    named.replace(named.find(continuous), continuous.size(), continuous + "\"emissionMode\":\"Disabled\",");
    BillboardParticleBatch batch;
    const std::pair<const char*, const std::string*> files[] = {{"stored.p3d", &text}, {"named.p3d", &named}};
    for (const auto& [name, file] : files) {
        SCOPED_TRACE(name);
        ParticleEffect* loaded = loadEffect(name, *file,
                                            std::make_shared<ParticleEffectLoader::ParticleEffectLoadParameter>(
                                                std::vector<batches::ParticleBatch*>{&batch}));
        ASSERT_NE(loaded, nullptr) << (failures->messages.empty() ? "" : failures->messages.front());
        auto& emitter = static_cast<emitters::RegularEmitter&>(*loaded->controllers[0]->emitter);
        // Both files must end with the default mode, not with the one the saved emitter had nor
        // the one named in the text.
        EXPECT_EQ(emitter.getEmissionMode(), emitters::RegularEmitter::EmissionMode::Enabled);
        loaded->init();
        loaded->start();
        loaded->update(0.1f);
        EXPECT_GT(loaded->controllers[0]->particles->size, 0);
    }
}

TEST_F(ParticleEffectLoaderTest, AnAssetMissingAtItsNameIsTakenFromTheEffectsFolder) {
    std::string text = savedEffectText();
    const std::string stored = "\"filename\":\"spark.png\"";
    ASSERT_NE(text.find(stored), std::string::npos) << text;
    // No file exists under this name, so loading has to fall back to the folder of the effect file
    // and look for spark.png there.
    text.replace(text.find(stored), stored.size(), "\"filename\":\"textures/spark.png\"");
    std::filesystem::create_directory(folder / "effects");
    g2d::testing::writePng(folder / "effects/spark.png", 2, 2, [](int32_t, int32_t) { return static_cast<int32_t>(0xFF0000FFu); });
    BillboardParticleBatch batch;
    ParticleEffect* effect = loadEffect("effects/fire.p3d", text,
                                        std::make_shared<ParticleEffectLoader::ParticleEffectLoadParameter>(
                                            std::vector<batches::ParticleBatch*>{&batch}));
    ASSERT_NE(effect, nullptr) << (failures->messages.empty() ? "" : failures->messages.front());
    const auto* dependencies = manager->getDependencies("effects/fire.p3d");
    ASSERT_NE(dependencies, nullptr);
    ASSERT_EQ(dependencies->size(), 1u);
    // The dependency carries the full path it was found at. The folder above also holds a
    // spark.png that is already loaded, and this check tells the two apart.
    EXPECT_EQ(dependencies->front(), folder / "effects/spark.png");
    EXPECT_EQ(batch.getTexture(), manager->get<Texture>(folder / "effects/spark.png"));
}

TEST_F(ParticleEffectLoaderTest, EffectsNamingFilesOutsideTheAssetFolderAreRefused) {
    const std::string text = savedEffectText();
    const std::string stored = "\"filename\":\"spark.png\"";
    // Three ways out of the folder: straight up, an absolute path, and a path that first goes down
    // and then climbs past its start.
    for (const std::string name : {"../spark.png", "/etc/passwd", "effects/../../spark.png"}) {
        std::string hostile = text;
        hostile.replace(hostile.find(stored), stored.size(), "\"filename\":\"" + name + "\"");
        // The number of failures so far makes each file name new (outside0, outside1, outside2),
        // so no round meets what an earlier one left in the manager.
        const std::string file = "outside" + std::to_string(failures->names.size()) + ".p3d";
        EXPECT_EQ(loadEffect(file, hostile), nullptr) << name;
        ASSERT_FALSE(failures->names.empty()) << name;
        EXPECT_EQ(failures->names.back(), file);
        // The refused name may be in an inner cause, which is why the listener joins the messages
        // of the whole chain.
        EXPECT_NE(failures->messages.back().find(name), std::string::npos) << failures->messages.back();
    }
}

TEST_F(ParticleEffectLoaderTest, CountsTypesAndShapesFromAFileAreChecked) {
    const std::string text = savedEffectText();
    // Each case swaps the first match of one piece of a valid file and names part of the message
    // it must give. 2000000000 still fits a 32-bit integer, so it has to be caught by the range
    // check and not by the number conversion. The influencer put in place of the emitter is a real
    // class, but of the wrong kind.
    struct Case { std::string from, to, message; } cases[] = {
        {"\"maxParticleCount\":30", "\"maxParticleCount\":2000000000", "maxParticleCount out of range"},
        {"\"maxParticleCount\":30", "\"maxParticleCount\":-5", "maxParticleCount out of range"},
        {"\"minParticleCount\":0", "\"minParticleCount\":1e9", "must be an integer"},
        {"\"type\":\"doz.graphics.Texture\"", "\"type\":\"doz.files.FileHandle\"", "Class not found: doz.files.FileHandle"},
        {"emitters.RegularEmitter", "influencers.ScaleInfluencer", "Not a known emitter class"},
        {"\"indices\":[0]", "\"indices\":[7]", "names no asset"},
        {"\"timeline\":[0,1]", "\"timeline\":[0,1,2]", "as many values as points"},
        {"\"regions\":[{\"u\":0,\"v\":0,\"u2\":1,\"v2\":1,\"halfInvAspectRatio\":0.5,\"imageName\":null}]", "\"regions\":[]",
         "at least one region"},
        {"\"continous\":true,", "", "Missing effect member: continous"},
        {"\"controllers\":[", "\"bounds\":[],\"controllers\":[", "Effect member \"bounds\" must be an object"},
        {"\"controllers\":[", "\"bounds\":{\"max\":{\"x\":\"wide\"}},\"controllers\":[", "Effect member \"max\" must hold numbers"},
    };
    for (const auto& c : cases) {
        std::string hostile = text;
        const size_t at = hostile.find(c.from);
        // If the saved form changes, the piece is no longer found, and the test says so here
        // instead of parsing an unchanged file.
        ASSERT_NE(at, std::string::npos) << c.from << "\n" << text;
        hostile.replace(at, c.from.size(), c.to);
        EXPECT_NE(effectParseFailure(hostile).find(c.message), std::string::npos) << c.to << ": " << effectParseFailure(hostile);
    }
    // The unchanged text must parse, so each refusal above is due to its one replacement.
    EXPECT_EQ(effectParseFailure(text), "");
    // Emitters within the limit each, beyond it together.
    std::string twice = text;
    // Fifteen is the length of the searched piece, so this is the position just behind the opening
    // bracket.
    const size_t controllers = twice.find("\"controllers\":[") + 15;
    // The last "]}}" closes the controller list, the effect and the whole file, so what lies
    // between is the one controller. This holds because no bounding box was computed; a stored box
    // would follow the list.
    const std::string controller = twice.substr(controllers, twice.rfind("]}}") - controllers);
    twice.replace(controllers, controller.size(), controller + "," + controller);
    // Doubling the controller is fine in itself, so the refusal below comes from the counts.
    EXPECT_EQ(effectParseFailure(twice), "");
    const std::string max = "\"maxParticleCount\":30";
    while (twice.find(max) != std::string::npos) twice.replace(twice.find(max), max.size(), "\"maxParticleCount\":60000");
    // Two emitters of 60000 ask for 120000 particles. Each is within the limit, but their sum is
    // not.
    EXPECT_NE(effectParseFailure(twice).find("at most 100000 particles in all"), std::string::npos) << effectParseFailure(twice);
}

TEST_F(ParticleEffectLoaderTest, EveryManagerWithTheDefaultLoadersLoadsEffects) {
    const auto loader = manager->getLoader(assets::assetType<ParticleEffect>(), std::string("any.p3d"));
    // The cast gives null both for a missing loader and for one of another type, so a single check
    // covers the two.
    EXPECT_NE(dynamic_cast<ParticleEffectLoader*>(loader.get()), nullptr);
    EXPECT_EQ(assets::AssetManager(resolver, false).getLoader(assets::assetType<ParticleEffect>()), nullptr);
}

TEST_F(ParticleEffectLoaderTest, AFileWithNothingInItLoadsAnEmptyEffect) {
    ParticleEffect* effect = loadEffect("empty.p3d", R"({"unique":{},"data":[],"assets":[],
        "resource":{"class":"doz.graphics.d3i.particles.ParticleEffect","controllers":[]}})");
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->controllers.empty());
    // The manager may answer null or an empty list for an asset without dependencies, and either
    // is right here.
    EXPECT_TRUE(manager->getDependencies("empty.p3d") == nullptr || manager->getDependencies("empty.p3d")->empty());
}

TEST_F(ParticleEffectLoaderTest, AnEffectsBoxIsInItsFileOnceComputedAndIsReadBackWithIt) {
    const auto save = [this](ParticleEffect& effect, doz::utils::JsonWriter::OutputType type) {
        // No batches are passed, so the text holds only the effect itself.
        return ParticleEffectLoader::toText(effect, *manager, std::nullopt, type, false);
    };
    const auto json = doz::utils::JsonWriter::OutputType::json;
    ParticleEffect effect;
    effect.controllers.push_back(assembleController(steadyEmitter(1, 1000, 2), {}));
    const std::string unmeasured = save(effect, json);
    EXPECT_EQ(unmeasured.find("bounds"), std::string::npos) << unmeasured;

    ParticleController& controller = *effect.controllers[0];
    // The channels are made by init, so positions can be written only after it.
    controller.init();
    // Two particles, at (0, -1, 2) and (2, 3, 2). The box has its centre at (1, 1, 2) and a size
    // of 2 by 4 by 0.
    const float points[] = {0, -1, 2, 2, 3, 2};
    auto& positions = controller.particles->getChannel<ParallelArray::FloatChannel>(ParticleChannels::Position())->data;
    std::copy(std::begin(points), std::end(points), positions.begin());
    controller.particles->size = 2;
    // Called for its side effect: the effect keeps the computed box, and from then on saving
    // writes it.
    effect.getBoundingBox();
    // Corners, centre and size, each without what a new box has: a zero vector or component.
    const std::string measured = save(effect, json);
    // After the controllers, the last member of the effect.
    EXPECT_TRUE(measured.ends_with(R"(],"bounds":{"min":{"y":-1,"z":2},"max":{"x":2,"y":3,"z":2},)"
                                   R"("cnt":{"x":1,"y":1,"z":2},"dim":{"x":2,"y":4}}}})"))
        << measured;

    // The empty effect's empty box: infinities where the dialect writes them, else nulls.
    ParticleEffect none;
    // With no controllers nothing widens the box, so it stays inverted, with its minimum above its
    // maximum.
    none.getBoundingBox();
    const auto minimal = doz::utils::JsonWriter::OutputType::minimal;
    const std::string empty = save(none, minimal);
    EXPECT_NE(empty.find("bounds:{min:{x:Infinity,y:Infinity,z:Infinity},max:{x:-Infinity,y:-Infinity,z:-Infinity}}"),
              std::string::npos)
        << empty;

    // A loaded effect keeps the box its file holds, and saves it again.
    const std::tuple<const char*, std::string, doz::utils::JsonWriter::OutputType> files[] = {
        {"measured.p3d", measured, json}, {"unmeasured.p3d", unmeasured, json}, {"empty.p3d", empty, minimal},
        {"nulls.p3d", save(none, json), json}};
    for (const auto& [name, text, type] : files) {
        ParticleEffect* loaded = loadEffect(name, text);
        ASSERT_NE(loaded, nullptr) << name << ": " << (failures->messages.empty() ? "" : failures->messages.front());
        // Saving again in the same dialect must give the same text, so nulls have to be read back
        // as the infinities they came from, and an effect without a box must not gain one.
        EXPECT_EQ(save(*loaded, type), text) << name;
    }
}

TEST(ResourceDataTest, AssetsAreSharedByNameAndTypeAndKeysAreUnique) {
    ResourceData data;
    // The references are used after more entries are added, so adding an entry must not move the
    // earlier ones.
    auto& first = data.createSaveData();
    auto& second = data.createSaveData();
    first.saveAsset("a.atlas", assets::assetType<g2d::TextureAtlas>());
    second.saveAsset("a.atlas", assets::assetType<g2d::TextureAtlas>());
    second.saveAsset("a.atlas", assets::assetType<Texture>());
    // Name and type together identify an asset: the atlas asked for twice is stored once, while
    // the same name as a texture is a second entry. Each save data keeps only positions in this
    // shared list, here 0 for the first and 0 and 1 for the second.
    EXPECT_EQ(data.sharedAssets.size(), 2u);
    EXPECT_EQ(first.assets, std::vector<int32_t>{0});
    EXPECT_EQ(second.assets, (std::vector<int32_t>{0, 1}));
    data.createSaveData("batch");
    try {
        data.createSaveData("batch");
        FAIL() << "a key was used twice";
    } catch (const std::runtime_error& failure) {
        EXPECT_STREQ(failure.what(), "Key already used, data must be unique, use a different key");
    }
    // Calls without a key hand out the entries in the order they were created, one per call. The
    // entry made with a key is not among them, so the third call runs past the end and throws,
    // whereas an unknown key gives null.
    EXPECT_EQ(&data.getSaveData(), &first);
    EXPECT_EQ(&data.getSaveData(), &second);
    EXPECT_THROW(data.getSaveData(), doz::utils::IndexOutOfBoundsException);
    EXPECT_EQ(data.getSaveData("missing"), nullptr);
    ASSERT_TRUE(second.loadAsset().has_value());
    ASSERT_TRUE(second.loadAsset().has_value());
    // Assets are read one by one as well, and an empty result after the last one tells the reader
    // to stop.
    EXPECT_FALSE(second.loadAsset().has_value());
}

TEST_F(ParticleEffectLoaderTest, RegionsAreTakenAgainFromTheirAtlasWhenTheEffectLoads) {
    g2d::testing::writePng(folder / "page.png", 8, 8, [](int32_t, int32_t) { return static_cast<int32_t>(0xFFFFFFFFu); });
    support::TempFolder::writeFile(folder / "sparks.atlas", "\npage.png\nsize: 8, 8\nspark\n  bounds: 0, 0, 4, 2\n");
    auto regions = std::make_unique<influencers::RegionInfluencer::Single>();
    // A new influencer already has one region, so the name goes into that one and emplace_back
    // adds the second.
    regions->regions[0].imageName = "spark";
    regions->regions.emplace_back();
    regions->regions[1].u2 = 0.75f;
    regions->setAtlasName("sparks.atlas");
    ParticleEffect effect;
    effect.controllers.push_back(assembleController(steadyEmitter(1, 1000, 2), influencerList(std::move(regions))));
    const std::string text =
        ParticleEffectLoader::toText(effect, *manager, std::nullopt, doz::utils::JsonWriter::OutputType::json, true);
    // The test never loads the atlas itself. The file names it, so the manager has to bring it in
    // as a dependency before the regions are looked up.
    ParticleEffect* loaded = loadEffect("regions.p3d", text);
    ASSERT_NE(loaded, nullptr) << (failures->messages.empty() ? "" : failures->messages.front());
    auto* read = loaded->controllers[0]->findInfluencer<influencers::RegionInfluencer>();
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->regions.size(), 2u);
    // A region 4 pixels wide and 2 high on the 8 x 8 page; the region without a name keeps its own.
    EXPECT_FLOAT_EQ(read->regions[0].u2, 0.5f);
    EXPECT_FLOAT_EQ(read->regions[0].v2, 0.25f);
    // Half of height over width: 0.5 * 2 / 4 = 0.25.
    EXPECT_FLOAT_EQ(read->regions[0].halfInvAspectRatio, 0.25f);
    EXPECT_EQ(read->regions[0].imageName, std::optional<std::string>("spark"));
    EXPECT_FLOAT_EQ(read->regions[1].u2, 0.75f);
}

TEST_F(ParticleEffectLoaderTest, ASavedCopyOfAnEffectStillTakesItsRegionsFromItsAtlas) {
    // A placed copy of a loaded effect, saved: its file names the atlas as the original's does,
    // so once the atlas is packed again the copy's regions follow it too.
    g2d::testing::writePng(folder / "page.png", 8, 8, [](int32_t, int32_t) { return static_cast<int32_t>(0xFFFFFFFFu); });
    support::TempFolder::writeFile(folder / "sparks.atlas", "\npage.png\nsize: 8, 8\nspark\n  bounds: 0, 0, 4, 2\n");
    auto regions = std::make_unique<influencers::RegionInfluencer::Single>();
    regions->regions[0].imageName = "spark";
    regions->setAtlasName("sparks.atlas");
    ParticleEffect effect;
    effect.controllers.push_back(assembleController(steadyEmitter(1, 1000, 2), influencerList(std::move(regions))));
    ParticleEffect* loaded = loadEffect(
        "fire.p3d", ParticleEffectLoader::toText(effect, *manager, std::nullopt, doz::utils::JsonWriter::OutputType::json, false));
    ASSERT_NE(loaded, nullptr) << (failures->messages.empty() ? "" : failures->messages.front());
    // The copy has to carry the atlas name along, or its file would hold bare coordinates with
    // nothing to look them up in.
    const auto copy = loaded->copy();
    const std::string text =
        ParticleEffectLoader::toText(*copy, *manager, std::nullopt, doz::utils::JsonWriter::OutputType::json, false);
    EXPECT_NE(text.find("\"filename\":\"sparks.atlas\""), std::string::npos) << text;

    // Drops the loaded atlas so that the new file is read; the old one would otherwise be served
    // again. The first loaded effect goes with it and must not be used from here on, while the
    // text is already complete.
    manager->clear();
    support::TempFolder::writeFile(folder / "sparks.atlas", "\npage.png\nsize: 8, 8\nspark\n  bounds: 4, 4, 4, 2\n");
    ParticleEffect* again = loadEffect("copy.p3d", text);
    ASSERT_NE(again, nullptr) << (failures->messages.empty() ? "" : failures->messages.front());
    const auto* read = again->controllers[0]->findInfluencer<influencers::RegionInfluencer>();
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->regions.size(), 1u);
    // The region now starts at pixel (4, 4) and is 4 by 2 on a page of 8 by 8, so u runs from 4 /
    // 8 to 8 / 8 and v from 4 / 8 to 6 / 8.
    EXPECT_FLOAT_EQ(read->regions[0].u, 0.5f) << "the spark where the atlas has it now";
    EXPECT_FLOAT_EQ(read->regions[0].v, 0.5f);
    EXPECT_FLOAT_EQ(read->regions[0].u2, 1.0f);
    EXPECT_FLOAT_EQ(read->regions[0].v2, 0.75f);
    EXPECT_EQ(read->atlasName, std::optional<std::string>("sparks.atlas"));
}

TEST_F(ParticleEffectLoaderTest, TemplatesComeBackInTheirOrderFromTheEffectsTheyBelongTo) {
    // The templates: controllers 2 and 0 of a loaded effect, in that order, and one of no effect.
    ParticleEffect source;
    for (const char* name : {"c0", "c1", "c2"}) {
        source.controllers.push_back(assembleController(steadyEmitter(1, 1000, 2), {}));
        source.controllers.back()->name = name;
    }
    // The effect goes through the manager because a template is stored as a reference to a loaded
    // effect plus a position in it.
    ParticleEffect* templates = loadEffect(
        "templates.p3d",
        ParticleEffectLoader::toText(source, *manager, std::nullopt, doz::utils::JsonWriter::OutputType::json, false));
    ASSERT_NE(templates, nullptr) << (failures->messages.empty() ? "" : failures->messages.front());
    ASSERT_EQ(templates->controllers.size(), 3u);
    // Belongs to no loaded effect, so there is no file a reference to it could name.
    auto orphan = assembleController(steadyEmitter(1, 1000, 2), {});
    ParticleEffect nesting;
    nesting.controllers.push_back(assembleController(
        steadyEmitter(1, 1000, 2),
        influencerList(std::make_unique<influencers::ParticleControllerInfluencer::Single>(std::vector<ParticleController*>{
            templates->controllers[2].get(), templates->controllers[0].get(), orphan.get()}))));
    const std::string text =
        ParticleEffectLoader::toText(nesting, *manager, std::nullopt, doz::utils::JsonWriter::OutputType::json, false);
    // The outer list has one entry for each effect the templates come from, and the inner one
    // gives positions in that effect in the order of the templates, not sorted.
    EXPECT_NE(text.find("\"indices\":[[2,0]]"), std::string::npos) << text;

    ParticleEffect* loaded = loadEffect("nesting.p3d", text);
    ASSERT_NE(loaded, nullptr) << (failures->messages.empty() ? "" : failures->messages.front());
    auto* read = loaded->controllers[0]->findInfluencer<influencers::ParticleControllerInfluencer>();
    ASSERT_NE(read, nullptr);
    std::vector<std::string> names;
    for (const ParticleController* controller : read->templates) names.push_back(controller->name);
    EXPECT_EQ(names, (std::vector<std::string>{"c2", "c0"})) << "the orphan is not stored";
    // The pointers themselves must match: the templates are the controllers of the effect the
    // manager already holds, not copies of them.
    EXPECT_EQ(read->templates, (std::vector<ParticleController*>{templates->controllers[2].get(),
                                                                 templates->controllers[0].get()}));
}

TEST_F(ParticleEffectLoaderTest, AFileLoadedAgainAfterAFailedLoadIsReadAfresh) {
    const std::string text = savedEffectText();
    const std::string stored = "\"filename\":\"spark.png\"";
    std::string missing = text;
    missing.replace(missing.find(stored), stored.size(), "\"filename\":\"nowhere.png\"");
    // The load fails only once the asset is missing, after the effect file has been read, so the
    // loader could still be holding its parsed content.
    EXPECT_EQ(loadEffect("again.p3d", missing), nullptr);
    ASSERT_EQ(failures->names.size(), 1u);
    std::string renamed = text;
    const std::string name = "\"name\":\"sparks\"";
    renamed.replace(renamed.find(name), name.size(), "\"name\":\"second\"");
    // The same file name with a new text. Getting "second" back proves that the file was read
    // again and that nothing kept from the failed attempt was used.
    ParticleEffect* effect = loadEffect("again.p3d", renamed);
    ASSERT_NE(effect, nullptr) << failures->messages.back();
    EXPECT_NE(effect->findController("second"), nullptr);
}

}  // namespace
}  // namespace doz::graphics::d3i::particles
