// Real effects drawn on the headless context: particles emitted, moved and coloured, drawn as
// billboards (built on the processor or in the vertex shader) and as point sprites, and the
// pixels read back.

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "../D3iTestSupport.h"
#include "ParticleTestSupport.h"
#include "doz/Doz.h"
#include "doz/backends/headless/HeadlessApplication.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/G2DTestSupport.h"
#include "doz/graphics/d3i/Shader.h"
#include "doz/graphics/d3i/particles/ParticleChannels.h"
#include "doz/graphics/d3i/particles/ParticleEffect.h"
#include "doz/graphics/d3i/particles/ParticleSystem.h"
#include "doz/graphics/d3i/particles/batches/BillboardParticleBatch.h"
#include "doz/graphics/d3i/particles/batches/ModelInstanceParticleBatch.h"
#include "doz/graphics/d3i/particles/batches/PointSpriteParticleBatch.h"
#include "doz/graphics/d3i/particles/influencers/ObjectInfluencers.h"
#include "doz/graphics/d3i/Material.h"
#include "doz/graphics/d3i/Model.h"
#include "doz/graphics/d3i/attributes/BlendingAttribute.h"
#include "doz/graphics/d3i/attributes/ColorAttribute.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/d3i/ModelInstance.h"
#include "doz/graphics/d3i/shaders/DefaultShader.h"
#include "doz/graphics/Mesh.h"
#include "doz/graphics/VertexAttribute.h"
#include "doz/graphics/VertexAttributes.h"
#include "doz/utils/Exceptions.h"
#include "doz/graphics/d3i/particles/influencers/DynamicsInfluencer.h"
#include "doz/graphics/d3i/particles/influencers/SimpleInfluencers.h"
#include "doz/graphics/d3i/utils/RenderContext.h"
#include "support/gl/HeadlessGL.h"

namespace doz::graphics::d3i::particles {
namespace {

using batches::BillboardParticleBatch;
using batches::PointSpriteParticleBatch;
using testing::assembleController;
using testing::influencerList;
using testing::steadyEmitter;

/// One colour for every particle of its life.
std::unique_ptr<influencers::ColorInfluencer::Single> solidParticleColor(float r, float g, float b) {
    auto color = std::make_unique<influencers::ColorInfluencer::Single>();
    // Low and high alpha are both 1, so the alpha stays 1 whatever the curve between them does,
    // and a drawn pixel shows the plain colour.
    color->colorValue.setColors({r, g, b});
    color->alphaValue.setLow(1);
    color->alphaValue.setHigh(1);
    return color;
}

/// A controller of one long-lived particle at the origin (emitted in the first frame).
std::unique_ptr<ParticleController> singleParticleController(std::vector<std::unique_ptr<influencers::Influencer>> list,
                                                   std::unique_ptr<renderers::ParticleControllerRenderer> renderer) {
    // The last argument caps the emitter at one particle, so the pixel checks deal with a single
    // shape however many particles the rate asks for in a frame.
    auto emitter = steadyEmitter(1000, 100000, 1);
    return assembleController(std::move(emitter), std::move(list), std::move(renderer));
}

// Gives each test a front camera, a white texture and a view of 64 by 64 pixels showing 4 world
// units, so one unit covers 16 pixels and the origin lands on pixel (32, 32). A point at x = 1 is
// therefore read at pixel 32 + 16 = 48. The pixel numbers in the tests are worked out from this
// scale, so a change to the camera or the size here means working them out again.
class ParticleDrawingTest : public d3i::testing::D3iTest {
protected:
    void SetUp() override {
        D3iTest::SetUp();
        // A failed ASSERT in the base class returns only from the base SetUp, so without this
        // check the fixture would go on to make a texture on a half-built context.
        if (HasFatalFailure()) return;
        camera = d3i::testing::frontCamera();
        // White leaves the particle's colour unchanged when the two are multiplied, so a red pixel
        // can only get its tint from the particle.
        white = g2d::testing::solidTexture(2, 2, static_cast<int32_t>(0xFFFFFFFFu));
        application().app().getHeadlessGraphics().setSize(64, 64, 64, 64);
    }
    void TearDown() override {
        // The texture is still null when SetUp returned early, and TearDown runs even then.
        if (white != nullptr) white->dispose();
        D3iTest::TearDown();
    }

    /// One frame of the system: update and draw the effect, then render what the batches built.
    void frame(ParticleSystem& system, float delta) {
        // The batches collect what the controllers draw between begin and end, and build their
        // renderables from it at end, so the renderables can be asked for only after this block.
        system.begin();
        system.updateAndDraw(delta);
        system.end();
        std::vector<doz::utils::Pool<Renderable>::Obtained> renderables;
        system.getRenderables(renderables, pool);
        Doz::gl->glClearColor(0, 0, 0, 1);
        Doz::gl->glClear(GL20::GL_COLOR_BUFFER_BIT | GL20::GL_DEPTH_BUFFER_BIT);
        utils::RenderContext context(binder);
        context.begin();
        for (auto& renderable : renderables) {
            // Each renderable brings the shader its batch gave it, so the shader is begun and
            // ended once per renderable instead of once for the whole list.
            renderable->shader->begin(*camera, context);
            // An ASSERT returns from this helper alone, which is why frame is void; the calling
            // test still goes on to its own checks.
            ASSERT_TRUE(renderable->shader->canRender(*renderable));
            renderable->shader->render(*renderable);
            renderable->shader->end();
        }
        context.end();
        EXPECT_TRUE(support::HeadlessGL::takeErrors().empty());
    }

    // The limits leave room for rounding and still tell red from white: a white pixel has a high
    // red part too, but fails on green and blue.
    bool isRed(int32_t x, int32_t y) {
        const auto p = pixel(x, y);
        return p[0] > 200 && p[1] < 40 && p[2] < 40;
    }
    bool isBlack(int32_t x, int32_t y) {
        const auto p = pixel(x, y);
        return p[0] < 20 && p[1] < 20 && p[2] < 20;
    }

    // Owned by the fixture and lent to the batches as a plain pointer, so a batch made inside a
    // test is gone before the camera is.
    std::unique_ptr<OrthographicCamera> camera;
    std::unique_ptr<Texture> white;
    d3i::testing::RenderablePool pool;
    d3i::testing::UnitTextureBinder binder;
};

TEST_F(ParticleDrawingTest, ABillboardIsDrawnInItsParticlesColourOnTheProcessorAndInTheShaderFacingEitherWay) {
    // Every pairing of the two build paths with the two facing modes. The camera looks straight at
    // the particle, so all four must give the same picture and can share one set of pixel checks.
    const std::pair<bool, ParticleShader::AlignMode> cases[] = {{false, ParticleShader::AlignMode::Screen},
                                                                {true, ParticleShader::AlignMode::Screen},
                                                                {false, ParticleShader::AlignMode::ViewPoint},
                                                                {true, ParticleShader::AlignMode::ViewPoint}};
    for (const auto& [useGPU, mode] : cases) {
        // The batch is declared before the effect because the renderer keeps its address; locals
        // are destroyed in reverse order, so the effect goes first.
        BillboardParticleBatch batch(mode, useGPU, 100);
        batch.setTexture(white.get());
        batch.setCamera(camera.get());
        ParticleEffect effect;
        effect.controllers.push_back(singleParticleController(influencerList(solidParticleColor(1, 0, 0)),
                                                    std::make_unique<renderers::BillboardRenderer>(&batch)));
        effect.init();
        effect.start();
        ParticleSystem system;
        system.add(batch);
        system.add(effect);
        frame(system, 0.01f);
        // An ASSERT, since the pixel checks say nothing useful when no renderable was built. The
        // message prints which of the two build paths failed.
        ASSERT_EQ(batch.renderableCount(), 1) << useGPU;
        // A unit quad on a 4-unit view of 64 pixels: 16 pixels across the middle.
        EXPECT_TRUE(isRed(32, 32)) << useGPU;
        // The quad covers pixels 24 to 40 both ways, so (26, 38) lies just inside a corner. A quad
        // that was too small or turned on its centre could pass the middle check and fail here.
        EXPECT_TRUE(isRed(26, 38)) << useGPU;
        // Four pixels outside the left edge at 24, which catches a quad drawn too large.
        EXPECT_TRUE(isBlack(20, 32)) << useGPU;
        EXPECT_TRUE(isBlack(4, 60)) << useGPU;
    }
}

TEST_F(ParticleDrawingTest, AnAcceleratedParticleMovesAcrossTheView) {
    BillboardParticleBatch batch;
    batch.setTexture(white.get());
    batch.setCamera(camera.get());
    // Equal low and high values leave nothing to chance: the strength is 1 throughout, and a phi
    // of 90 degrees with theta left at its default points the push along x.
    influencers::DynamicsModifier::PolarAcceleration push;
    push.strengthValue.setLow(1);
    push.strengthValue.setHigh(1);
    push.phiValue.setLow(90);
    push.phiValue.setHigh(90);
    ParticleEffect effect;
    effect.controllers.push_back(singleParticleController(
        influencerList(std::make_unique<influencers::SpawnInfluencer>(), std::make_unique<influencers::DynamicsInfluencer>(
                                                                             std::vector<const influencers::DynamicsModifier*>{&push}),
                       solidParticleColor(1, 0, 0)),
        std::make_unique<renderers::BillboardRenderer>(&batch)));
    effect.init();
    effect.start();
    ParticleSystem system;
    system.add(batch);
    system.add(effect);
    frame(system, 0.01f);
    // The first frame is so short that the push has not moved the particle by a visible amount,
    // which fixes the starting point for the steps that follow.
    EXPECT_TRUE(isRed(32, 32));
    // Two steps of half a second under an acceleration of 1 along x: a quarter, then three
    // quarters of a unit in all (12 pixels).
    frame(system, 0.5f);
    // Speed is raised before the position in each step: the speed is 0.5 after the first and 1
    // after the second, so the moves are 0.25 and 0.5. Exact motion would give only half a unit
    // after one second, so the expected pixels depend on taking exactly two steps of this length.
    frame(system, 0.5f);
    EXPECT_TRUE(isBlack(32, 32));
    // The centre is now at 32 + 12 = 44 and the quad covers 36 to 52. Pixel 48 is inside, while 32
    // and 54 lie on either side of it.
    EXPECT_TRUE(isRed(48, 32));
    EXPECT_TRUE(isBlack(54, 32));
}

// The same pixels as for a billboard are read here, so a point sprite must come out as large as a
// unit quad, 16 pixels. Points are drawn as squares, hence the red pixel near the corner.
TEST_F(ParticleDrawingTest, APointSpriteIsDrawnInItsColourAtItsScale) {
    PointSpriteParticleBatch batch(10);
    batch.setTexture(white.get());
    batch.setCamera(camera.get());
    ParticleEffect effect;
    effect.controllers.push_back(singleParticleController(influencerList(solidParticleColor(1, 0, 0)),
                                                std::make_unique<renderers::PointSpriteRenderer>(&batch)));
    effect.init();
    effect.start();
    ParticleSystem system;
    system.add(batch);
    system.add(effect);
    frame(system, 0.01f);
    EXPECT_TRUE(isRed(32, 32));
    EXPECT_TRUE(isRed(26, 38));
    EXPECT_TRUE(isBlack(20, 32));
}

TEST_F(ParticleDrawingTest, AnEmptyFrameBuildsNoRenderables) {
    BillboardParticleBatch billboards;
    PointSpriteParticleBatch points(10);
    // No camera is set, though this kind of batch refuses to build quads without one. With nothing
    // drawn between begin and end there is no quad to turn, so end must pass.
    billboards.begin();
    billboards.end();
    points.begin();
    points.end();
    std::vector<doz::utils::Pool<Renderable>::Obtained> renderables;
    billboards.getRenderables(renderables, pool);
    points.getRenderables(renderables, pool);
    EXPECT_TRUE(renderables.empty());
    // The default batch keeps one pooled renderable; a batch for 10,000 particles keeps two.
    EXPECT_EQ(billboards.freeRenderables(), 1);
    BillboardParticleBatch large(10000);
    // One mesh holds 8191 quads, so 10,000 particles need a second one, and the batch makes its
    // renderables ready when it is built.
    EXPECT_EQ(large.freeRenderables(), 2);
}

TEST_F(ParticleDrawingTest, TenThousandBillboardsSplitIntoTwoMeshes) {
    // The batch is built for 100 particles and then handed 10,000, so it also has to grow.
    BillboardParticleBatch batch(ParticleShader::AlignMode::Screen, true, 100);
    batch.setTexture(white.get());
    batch.setCamera(camera.get());
    auto controller = assembleController(steadyEmitter(1, 100000, 10000), {},
                                         std::make_unique<renderers::BillboardRenderer>(&batch));
    controller->init();
    controller->start();
    // The emitter is left out of it: the test activates the slots itself and sets the count by
    // hand, so the number of quads is exact and does not hang on emission times.
    controller->activateParticles(0, 10000);
    controller->particles->size = 10000;
    batch.begin();
    controller->draw();
    batch.end();
    ASSERT_EQ(batch.renderableCount(), 2);
    // Six indices make a quad, so 49146 is 8191 quads and 10854 is the other 1809. The split comes
    // from 16-bit indices: 8191 quads use 8191 * 4 = 32764 vertices, and one more quad would pass
    // the largest signed value, 32767.
    EXPECT_EQ(batch.renderable(0).meshPart.size, 49146);
    EXPECT_EQ(batch.renderable(1).meshPart.size, 10854);
    EXPECT_TRUE(support::HeadlessGL::takeErrors().empty());
}

TEST_F(ParticleDrawingTest, BillboardsFacingTheCameraOnTheProcessorNeedTheCamera) {
    BillboardParticleBatch batch;
    batch.setTexture(white.get());
    // With sorting switched off, the facing of the quads is the only thing left that can need the
    // camera.
    batch.setSorter(std::make_unique<ParticleSorter::None>());
    auto controller = singleParticleController({}, std::make_unique<renderers::BillboardRenderer>(&batch));
    controller->init();
    controller->start();
    // One update lets the emitter put out its particle; an empty batch would not reach the camera
    // check.
    controller->update(0.01f);
    batch.begin();
    controller->draw();
    EXPECT_THROW(batch.end(), doz::utils::IllegalStateException);
    batch.setCamera(camera.get());
    // The frame that threw must leave nothing behind. Starting again with begin and drawing once
    // has to give one renderable, not two.
    batch.begin();
    controller->draw();
    batch.end();
    EXPECT_EQ(batch.renderableCount(), 1);
}

TEST_F(ParticleDrawingTest, RenderersAcceptOnlyBatchesOfTheirKind) {
    BillboardParticleBatch billboards;
    PointSpriteParticleBatch points(10);
    renderers::BillboardRenderer renderer;
    EXPECT_FALSE(renderer.setBatch(&points));
    // A refused batch leaves the renderer as it was, with no batch at all.
    EXPECT_EQ(renderer.batch, nullptr);
    EXPECT_TRUE(renderer.setBatch(&billboards));
    // A renderer for nested controllers draws nothing into a batch itself, so it turns down even
    // one that another renderer accepts.
    EXPECT_FALSE(renderers::ParticleControllerControllerRenderer().setBatch(&billboards));
    EXPECT_EQ(renderers::BillboardRenderer().copyComponent()->typeTag(), renderer.typeTag());
}

TEST_F(ParticleDrawingTest, ModelInstancesFollowTheirParticlesAndTakeTheirColour) {
    // Declared before the effect so that it outlives the instances made from it.
    Model model(d3i::testing::cubeModelData(std::nullopt));
    batches::ModelInstanceParticleBatch batch;
    auto shape = std::make_unique<values::PointSpawnShapeValue>();
    // Low and high are both 1, so the point shape puts the particle at exactly x = 1 instead of at
    // the origin.
    shape->spawnWidthValue.setLow(1);
    shape->spawnWidthValue.setHigh(1);
    ParticleEffect effect;
    effect.controllers.push_back(singleParticleController(
        influencerList(std::make_unique<influencers::SpawnInfluencer>(std::move(shape)),
                       std::make_unique<influencers::ModelInfluencer::Single>(std::vector<Model*>{&model}),
                       solidParticleColor(1, 0, 0)),
        std::make_unique<renderers::ModelInstanceRenderer>(&batch)));
    effect.init();
    effect.start();
    ParticleSystem system;
    system.add(batch);
    system.add(effect);
    system.begin();
    system.updateAndDraw(0.01f);
    system.end();
    EXPECT_EQ(batch.getBufferedCount(), 1);
    std::vector<doz::utils::Pool<Renderable>::Obtained> renderables;
    system.getRenderables(renderables, pool);
    ASSERT_FALSE(renderables.empty());
    // The shader is made here from the first renderable, so this test does its own drawing in
    // place of the fixture's frame helper. It must be initialised before its first begin.
    shaders::DefaultShader shader(*renderables.front());
    shader.init();
    utils::RenderContext context(binder);
    context.begin();
    shader.begin(*camera, context);
    for (auto& renderable : renderables) shader.render(*renderable);
    shader.end();
    context.end();
    shader.dispose();
    // The cube of edge 2 sits on its particle at x = 1: the right half of the view, in red.
    EXPECT_TRUE(isRed(48, 32));
    // The cube covers pixels 32 to 64 across and 16 to 48 up. So (36, 44) is inside near a corner,
    // (36, 52) is above it and (16, 32) is to its left.
    EXPECT_TRUE(isRed(36, 44));
    EXPECT_TRUE(isBlack(36, 52));
    EXPECT_TRUE(isBlack(16, 32));
}

TEST_F(ParticleDrawingTest, AModelInstanceTakesItsParticlesColourAndItsAlphaAsOpacity) {
    auto data = d3i::testing::cubeModelData(std::nullopt);
    // An opacity below 1 gives the material a blending attribute, which is where the particle's
    // alpha is written.
    data.materials[0].opacity = 0.5f;  // a blended material
    Model model(data);
    auto controller = assembleController(
        steadyEmitter(10, 1000, 4),
        influencerList(std::make_unique<influencers::ModelInfluencer::Single>(std::vector<Model*>{&model}),
                       solidParticleColor(1, 0, 0)),
        std::make_unique<renderers::ModelInstanceRenderer>());
    controller->init();
    controller->start();
    controller->activateParticles(0, 1);
    controller->particles->size = 1;
    auto& colors = controller->particles->getChannel<ParallelArray::FloatChannel>(ParticleChannels::Color())->data;
    // These values replace the red that activation put in the channel. Four different numbers show
    // up any mix-up of the parts, and they reach the material only through the renderer's update
    // below.
    colors[ParticleChannels::RedOffset] = 0.1f;
    colors[ParticleChannels::GreenOffset] = 0.2f;
    colors[ParticleChannels::BlueOffset] = 0.75f;
    colors[ParticleChannels::AlphaOffset] = 0.25f;
    controller->renderer->update();
    ModelInstance* instance =
        controller->particles->getChannel<ParallelArray::ObjectChannel<ModelInstance>>(ParticleChannels::ModelInstance())->data[0];
    ASSERT_NE(instance, nullptr);
    const Material& material = *instance->materials.front();
    const auto* diffuse = material.get<attributes::ColorAttribute>(attributes::ColorAttribute::Diffuse);
    ASSERT_NE(diffuse, nullptr);
    // The diffuse alpha is 1 and not 0.25: the particle's alpha goes to the blending attribute
    // alone, so it is not applied twice.
    EXPECT_EQ(diffuse->color, Color(0.1f, 0.2f, 0.75f, 1)) << "the colour's red, green and blue";
    const auto* blending = material.get<attributes::BlendingAttribute>(attributes::BlendingAttribute::Type);
    ASSERT_NE(blending, nullptr);
    EXPECT_EQ(blending->opacity, 0.25f) << "the particle's alpha";
    // Each instance works on its own copy of the material. Were it shared, one particle's fading
    // would show on every other instance of the model.
    EXPECT_EQ(model.materials[0]->get<attributes::BlendingAttribute>(attributes::BlendingAttribute::Type)->opacity, 0.5f)
        << "the model's material is left alone";
}

TEST_F(ParticleDrawingTest, RandomModelInstancesReturnToTheirPoolWhenTheirParticleDies) {
    Model model(d3i::testing::cubeModelData(std::nullopt));
    auto controller = assembleController(steadyEmitter(10, 1000, 4),
                                         influencerList(std::make_unique<influencers::ModelInfluencer::Random>(
                                             std::vector<Model*>{&model})),
                                         std::make_unique<renderers::ModelInstanceRenderer>());
    controller->init();
    controller->start();
    controller->activateParticles(0, 1);
    controller->particles->size = 1;
    auto* slots = controller->particles->getChannel<ParallelArray::ObjectChannel<ModelInstance>>(ParticleChannels::ModelInstance());
    ModelInstance* first = slots->data[0];
    ASSERT_NE(first, nullptr);
    // The count is lowered before the kill, as if the emitter had already dropped the particle
    // from the live range.
    controller->particles->size = 0;
    controller->killParticles(0, 1);
    EXPECT_EQ(slots->data[0], nullptr);
    controller->activateParticles(0, 1);
    // The same address proves that the instance came back from the pool and was not made anew.
    // With a single model and a single particle there is no other instance it could be.
    EXPECT_EQ(slots->data[0], first);
}

TEST_F(ParticleDrawingTest, MeshShapesSpawnOnTrianglesByTheirTrueArea) {
    // Fixes the random sequence for as long as this object lives, so the counts below are the same
    // in every run.
    testing::SeededParticleRandom random(9);
    Mesh mesh(true, 6, 6, VertexAttributes{VertexAttribute::Position()});
    // A small triangle flat in x-y at the origin, and a large one standing in x-z at y = 10.
    const float vertices[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 10, 0, 10, 10, 0, 0, 10, 10};
    const int16_t indices[] = {0, 1, 2, 3, 4, 5};
    mesh.setVertices(vertices);
    mesh.setIndices(indices);
    values::WeightMeshSpawnShapeValue weighted;
    weighted.setMesh(&mesh);
    // The weights are worked out from the mesh here, so init has to follow setMesh and come before
    // the first spawn.
    weighted.init();
    math::Vector3 at;
    int standing = 0;
    for (int i = 0; i < 400; i++) {
        weighted.spawn(at, 0);
        if (at.y == 10) standing++;
    }
    // Areas 0.5 and 50: nearly every point lands on the standing triangle.
    EXPECT_GT(standing, 370);
    values::UnweightedMeshSpawnShapeValue unweighted;
    unweighted.setMesh(&mesh);
    int flat = 0;
    for (int i = 0; i < 400; i++) {
        unweighted.spawn(at, 0);
        if (at.y < 1.01f) flat++;
    }
    // Without weights each triangle is as likely as the other, so about 200 of 400 points fall on
    // the small one, whose y runs from 0 to 1. The bounds are loose enough for any reasonable
    // seed.
    EXPECT_GT(flat, 120);
    EXPECT_LT(flat, 280);
    Mesh colours(true, 3, 0, VertexAttributes{VertexAttribute::ColorUnpacked()});
    try {
        unweighted.setMesh(&colours);
        FAIL() << "a mesh without positions was taken";
    } catch (const doz::utils::RarIvedeziZeredoruv& failure) {
        EXPECT_STREQ(failure.what(), "Mesh vertices must have Usage.Position");
    }
    // A refused mesh must not replace the one already set.
    EXPECT_EQ(unweighted.mesh, &mesh);
    values::WeightMeshSpawnShapeValue empty;
    // Spawning with no mesh must fail with the engine's own exception.
    EXPECT_THROW(empty.spawn(at, 0), doz::utils::RarIvedeziZeredoruv);
    mesh.dispose();
    colours.dispose();
}

// A strict configuration refuses a material type outside blending, the diffuse texture, cull face
// and depth test, naming the material's mask; the default configuration takes it.
TEST_F(ParticleDrawingTest, AStrictShaderRefusesMaterialAttributesItDoesNotImplement) {
    // The span below only points at these attributes, so they need a named owner that outlives the
    // call.
    const std::vector<VertexAttribute> layout{VertexAttribute::Position(), VertexAttribute::ColorUnpacked()};
    Mesh mesh(true, 3, 0, VertexAttributes(std::span<const VertexAttribute>(layout)));
    Material material("m", {std::make_shared<attributes::BlendingAttribute>(0.5f)});
    Renderable renderable;
    renderable.meshPart.set("p", &mesh, 0, 3, GL20::GL_POINTS);
    renderable.material = &material;
    ParticleShader::Config strict(ParticleShader::ParticleType::Point);
    strict.ignoreUnimplemented = false;
    EXPECT_NO_THROW(ParticleShader(renderable, strict).dispose()) << "blending is implemented";

    // The strict shader knows a diffuse texture but not a diffuse colour, so this one attribute
    // turns an accepted material into a refused one.
    material.set(attributes::ColorAttribute::createDiffuse(1, 0, 0, 1));
    try {
        // The constructor itself throws, so there is no shader to dispose of on the expected path.
        ParticleShader shader(renderable, strict);
        shader.dispose();
        FAIL() << "a diffuse colour was taken";
    } catch (const doz::utils::RarIvedeziZeredoruv& failure) {
        // The number in the message is the material's mask joined with the shader's optional
        // attributes. It is built here from the same two values, so it does not depend on the
        // order in which attribute types were registered.
        EXPECT_EQ(std::string(failure.what()), "Some attributes not implemented yet (" +
                                                   std::to_string(material.getMask() | ParticleShader::optionalAttributes()) + ")");
    }
    ParticleShader lenient(renderable, ParticleShader::Config(ParticleShader::ParticleType::Point));
    lenient.dispose();
    mesh.dispose();
}

TEST_F(ParticleDrawingTest, TheShaderPrefixChoosesBillboardsOrPoints) {
    // The prefix comes from the configuration alone, so an empty renderable will do.
    Renderable unused;
    EXPECT_EQ(ParticleShader::createPrefix(unused, ParticleShader::Config()),
              "#version 100\n#define billboard\n#define screenFacing\n");
    // Points have no facing, so neither define is written for them.
    EXPECT_EQ(ParticleShader::createPrefix(unused, ParticleShader::Config(ParticleShader::ParticleType::Point)), "#version 100\n");
    EXPECT_EQ(ParticleShader::createPrefix(unused, ParticleShader::Config(ParticleShader::AlignMode::ViewPoint)),
              "#version 100\n#define billboard\n#define viewPointFacing\n");
}

}  // namespace
}  // namespace doz::graphics::d3i::particles
