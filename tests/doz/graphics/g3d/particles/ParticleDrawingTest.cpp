// Real effects drawn on the headless context: particles emitted, moved and coloured, drawn as
// billboards (built on the processor or in the vertex shader) and as point sprites, and the
// pixels read back.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../G3DTestSupport.h"
#include "ParticleTestSupport.h"
#include "doz/Doz.h"
#include "doz/backends/headless/HeadlessApplication.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/G2DTestSupport.h"
#include "doz/graphics/g3d/Shader.h"
#include "doz/graphics/g3d/particles/ParticleChannels.h"
#include "doz/graphics/g3d/particles/ParticleEffect.h"
#include "doz/graphics/g3d/particles/ParticleSystem.h"
#include "doz/graphics/g3d/particles/batches/BillboardParticleBatch.h"
#include "doz/graphics/g3d/particles/batches/PointSpriteParticleBatch.h"
#include "doz/graphics/g3d/particles/influencers/DynamicsInfluencer.h"
#include "doz/graphics/g3d/particles/influencers/SimpleInfluencers.h"
#include "doz/graphics/g3d/utils/RenderContext.h"
#include "support/gl/HeadlessGL.h"

namespace doz::graphics::g3d::particles {
namespace {

using batches::BillboardParticleBatch;
using batches::PointSpriteParticleBatch;
using testing::assembleController;
using testing::influencerList;
using testing::steadyEmitter;

/// One colour for every particle of its life.
std::unique_ptr<influencers::ColorInfluencer::Single> solidColor(float r, float g, float b) {
    auto color = std::make_unique<influencers::ColorInfluencer::Single>();
    color->colorValue.setColors({r, g, b});
    // Equal low and high values pin alpha at 1 for the whole life, so the colour is not faded into
    // the black background.
    color->alphaValue.setLow(1);
    color->alphaValue.setHigh(1);
    return color;
}

/// A controller of one long-lived particle at the origin (emitted in the first frame).
std::unique_ptr<ParticleController> singleParticle(std::vector<std::unique_ptr<influencers::Influencer>> list,
                                                   std::unique_ptr<renderers::ParticleControllerRenderer> renderer) {
    auto emitter = steadyEmitter(1000, 100000, 1);
    // The renderer already holds the address of the caller's batch, so the batch has to outlive
    // the returned controller.
    return assembleController(std::move(emitter), std::move(list), std::move(renderer));
}

// Fixture with a front camera, a plain white texture and a small square surface. White texels
// leave the particle's own colour visible, so the tests can tell a drawn pixel from the cleared
// background by colour alone.
class ParticleDrawingTest : public g3d::testing::G3DTest {
protected:
    void SetUp() override {
        G3DTest::SetUp();
        // A fatal failure in the base SetUp returns from that call alone, so it is checked here
        // before the texture is made.
        if (HasFatalFailure()) return;
        camera = g3d::testing::frontCamera();
        white = g2d::testing::solidTexture(2, 2, static_cast<int32_t>(0xFFFFFFFFu));
        // Logical size and back buffer are equal, so with the 4-unit view one world unit covers 64
        // / 4 = 16 pixels. The pixel positions in the tests rest on this scale.
        application().app().getHeadlessGraphics().setSize(64, 64, 64, 64);
    }
    void TearDown() override {
        // The texture is still null when SetUp returned early. It is disposed ahead of the base
        // class, in the reverse order of creation.
        if (white != nullptr) white->dispose();
        G3DTest::TearDown();
    }

    /// One frame of the system: update and draw the effect, then render what the batches built.
    void frame(ParticleSystem& system, float delta) {
        // The controllers draw into their batches between begin() and end(), so the renderables
        // are collected after end().
        system.begin();
        system.updateAndDraw(delta);
        system.end();
        std::vector<doz::utils::Pool<Renderable>::Obtained> renderables;
        system.getRenderables(renderables, pool);
        // Black is what isBlack() looks for. Clearing depth as well keeps the quad of an earlier
        // frame from hiding this one.
        Doz::gl->glClearColor(0, 0, 0, 1);
        Doz::gl->glClear(GL20::GL_COLOR_BUFFER_BIT | GL20::GL_DEPTH_BUFFER_BIT);
        utils::RenderContext context(binder);
        context.begin();
        for (auto& renderable : renderables) {
            renderable->shader->begin(*camera, context);
            // A failed ASSERT returns from frame() alone; the calling test then goes on to its
            // pixel checks.
            ASSERT_TRUE(renderable->shader->canRender(*renderable));
            renderable->shader->render(*renderable);
            renderable->shader->end();
        }
        context.end();
        // A GL error raised while the meshes were built or drawn fails the test here, even if the
        // pixels look right.
        EXPECT_TRUE(support::HeadlessGL::takeErrors().empty());
    }

    bool isRed(int32_t x, int32_t y) {
        // The limits leave room for rounding. A pixel can be neither red nor black, so the tests
        // probe points at least two pixels away from the quad's edges.
        const auto p = pixel(x, y);
        return p[0] > 200 && p[1] < 40 && p[2] < 40;
    }
    bool isBlack(int32_t x, int32_t y) {
        const auto p = pixel(x, y);
        return p[0] < 20 && p[1] < 20 && p[2] < 20;
    }

    std::unique_ptr<OrthographicCamera> camera;
    std::unique_ptr<Texture> white;
    g3d::testing::RenderablePool pool;
    g3d::testing::UnitTextureBinder binder;
};

TEST_F(ParticleDrawingTest, ABillboardIsDrawnInItsParticlesColourOnTheProcessorAndInTheShader) {
    for (const bool useGPU : {false, true}) {
        // Declared before the effect and the system because both reach it by address: locals are
        // destroyed in reverse order, so the batch outlives them.
        BillboardParticleBatch batch(ParticleShader::AlignMode::Screen, useGPU, 100);
        batch.setTexture(white.get());
        batch.setCamera(camera.get());
        ParticleEffect effect;
        effect.controllers.push_back(singleParticle(influencerList(solidColor(1, 0, 0)),
                                                    std::make_unique<renderers::BillboardRenderer>(&batch)));
        effect.init();
        effect.start();
        ParticleSystem system;
        system.add(batch);
        system.add(effect);
        frame(system, 0.01f);
        ASSERT_EQ(batch.renderableCount(), 1) << useGPU;
        // A unit quad on a 4-unit view of 64 pixels: 16 pixels across the middle.
        EXPECT_TRUE(isRed(32, 32)) << useGPU;
        // The quad spans pixels 24 to 40 on both axes, so (26, 38) lies near a corner inside it,
        // while x = 20 is four pixels outside.
        EXPECT_TRUE(isRed(26, 38)) << useGPU;
        EXPECT_TRUE(isBlack(20, 32)) << useGPU;
        EXPECT_TRUE(isBlack(4, 60)) << useGPU;
    }
}

TEST_F(ParticleDrawingTest, AnAcceleratedParticleMovesAcrossTheView) {
    BillboardParticleBatch batch;
    batch.setTexture(white.get());
    batch.setCamera(camera.get());
    // Also declared before the effect, since the influencer below is given its address.
    influencers::DynamicsModifier::PolarAcceleration push;
    push.strengthValue.setLow(1);
    push.strengthValue.setHigh(1);
    // With phi at 90 the push points along x, the direction in which the pixel checks below expect
    // the quad to move.
    push.phiValue.setLow(90);
    push.phiValue.setHigh(90);
    ParticleEffect effect;
    effect.controllers.push_back(singleParticle(
        influencerList(std::make_unique<influencers::SpawnInfluencer>(), std::make_unique<influencers::DynamicsInfluencer>(
                                                                             std::vector<const influencers::DynamicsModifier*>{&push}),
                       solidColor(1, 0, 0)),
        std::make_unique<renderers::BillboardRenderer>(&batch)));
    effect.init();
    effect.start();
    ParticleSystem system;
    system.add(batch);
    system.add(effect);
    frame(system, 0.01f);
    EXPECT_TRUE(isRed(32, 32));
    // Two steps of half a second under an acceleration of 1 along x: a quarter, then three
    // quarters of a unit in all (12 pixels).
    frame(system, 0.5f);
    frame(system, 0.5f);
    // The centre went from 32 to 32 + 12 = 44, so the quad now spans 36 to 52: 32 is uncovered, 48
    // is inside and 54 is past the edge. After the first quarter unit alone it would end at 44 and
    // leave 48 black.
    EXPECT_TRUE(isBlack(32, 32));
    EXPECT_TRUE(isRed(48, 32));
    EXPECT_TRUE(isBlack(54, 32));
}

TEST_F(ParticleDrawingTest, APointSpriteIsDrawnInItsColourAtItsScale) {
    PointSpriteParticleBatch batch(10);
    batch.setTexture(white.get());
    batch.setCamera(camera.get());
    ParticleEffect effect;
    effect.controllers.push_back(singleParticle(influencerList(solidColor(1, 0, 0)),
                                                std::make_unique<renderers::PointSpriteRenderer>(&batch)));
    effect.init();
    effect.start();
    ParticleSystem system;
    system.add(batch);
    system.add(effect);
    frame(system, 0.01f);
    // The probes match those of the billboard test: the sprite also has to cover 24 to 40, which
    // ties its point size to the particle's scale and the 64-pixel surface.
    EXPECT_TRUE(isRed(32, 32));
    EXPECT_TRUE(isRed(26, 38));
    EXPECT_TRUE(isBlack(20, 32));
}

TEST_F(ParticleDrawingTest, AnEmptyFrameBuildsNoRenderables) {
    BillboardParticleBatch billboards;
    PointSpriteParticleBatch points(10);
    // With no draw between begin() and end(), neither batch may hand out a renderable, not even
    // one with an empty mesh.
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
    EXPECT_EQ(large.freeRenderables(), 2);
}

TEST_F(ParticleDrawingTest, TenThousandBillboardsSplitIntoTwoMeshes) {
    // Made with a size of 100 but given 10,000 particles below, so the batch also has to cope with
    // more than it was built for.
    BillboardParticleBatch batch(ParticleShader::AlignMode::Screen, true, 100);
    batch.setTexture(white.get());
    batch.setCamera(camera.get());
    // No influencers are needed: the controller is never updated, and the test looks at mesh sizes
    // instead of pixels.
    auto controller = assembleController(steadyEmitter(1, 100000, 10000), {},
                                         std::make_unique<renderers::BillboardRenderer>(&batch));
    controller->init();
    controller->start();
    // Without an update nothing is emitted, so the particles are activated and the live count is
    // set by hand before draw().
    controller->activateParticles(0, 10000);
    controller->particles->size = 10000;
    batch.begin();
    controller->draw();
    batch.end();
    ASSERT_EQ(batch.renderableCount(), 2);
    // A quad takes 6 indices: 49146 / 6 = 8191 quads in the first mesh, and the other 10000 - 8191
    // = 1809 give 1809 * 6 = 10854. The 8191 quads have 32764 corners, which a signed 16-bit index
    // can still address.
    EXPECT_EQ(batch.renderable(0).meshPart.size, 49146);
    EXPECT_EQ(batch.renderable(1).meshPart.size, 10854);
    EXPECT_TRUE(support::HeadlessGL::takeErrors().empty());
}

TEST_F(ParticleDrawingTest, RenderersAcceptOnlyBatchesOfTheirKind) {
    BillboardParticleBatch billboards;
    PointSpriteParticleBatch points(10);
    renderers::BillboardRenderer renderer;
    // A refused batch is reported by the return value and leaves the pointer null, so a renderer
    // never ends up holding a batch of the wrong kind here.
    EXPECT_FALSE(renderer.setBatch(&points));
    EXPECT_EQ(renderer.batch, nullptr);
    EXPECT_TRUE(renderer.setBatch(&billboards));
    EXPECT_FALSE(renderers::ParticleControllerControllerRenderer().setBatch(&billboards));
    // A copy has to carry the same type tag as a renderer made directly.
    EXPECT_EQ(renderers::BillboardRenderer().copyComponent()->typeTag(), renderer.typeTag());
}

}  // namespace
}  // namespace doz::graphics::g3d::particles
