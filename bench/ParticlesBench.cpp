// 10,000 billboard particles updated and drawn each frame by the 3D particle system (emitter,
// spawn, colour, scale and a constant push; quads built on the processor, or in the vertex
// shader, then drawn through the renderables' shader), beside the 2D particle emitter doing the
// same count through the sprite batch. The ratio of the two frame times is the cost of the 3D
// particles over the 2D ones. Run by hand: build/.../bench/doz_d3i_bench --benchmark_filter=Particles

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "doz/Doz.h"
#include "doz/Files.h"
#include "doz/backends/headless/HeadlessFiles.h"
#include "doz/backends/ios/IOSGLES20.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/OrthographicCamera.h"
#include "doz/graphics/Pixmap.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/ParticleEmitter.h"
#include "doz/graphics/g2d/Sprite.h"
#include "doz/graphics/g2d/SpriteBatch.h"
#include "doz/graphics/d3i/Renderable.h"
#include "doz/graphics/d3i/Shader.h"
#include "doz/graphics/d3i/particles/ParticleEffect.h"
#include "doz/graphics/d3i/particles/ParticleSystem.h"
#include "doz/graphics/d3i/particles/batches/BillboardParticleBatch.h"
#include "doz/graphics/d3i/particles/emitters/RegularEmitter.h"
#include "doz/graphics/d3i/particles/influencers/DynamicsInfluencer.h"
#include "doz/graphics/d3i/particles/influencers/SimpleInfluencers.h"
#include "doz/graphics/d3i/particles/renderers/Renderers.h"
#include "doz/graphics/d3i/utils/RenderContext.h"
#include "doz/graphics/d3i/utils/TextureBinder.h"
#include "doz/graphics/d3i/utils/TextureDescriptor.h"
#include "doz/graphics/GLTexture.h"
#include "support/TestApplication.h"
#include "support/gl/HeadlessGL.h"

namespace doz::graphics::d3i::particles {
namespace {

constexpr int32_t benchParticles = 10000;

class ParticleBenchBinder : public utils::TextureBinder {
public:
    void begin() override {}
    void end() override {}
    int32_t bind(const utils::TextureDescriptor& descriptor) override { return bind(*descriptor.texture); }
    int32_t bind(GLTexture& texture) override {
        texture.bind(0);
        return 0;
    }
    int32_t getBindCount() override { return 0; }
    int32_t getReuseCount() override { return 0; }
    void resetCounts() override {}
};

class ParticleBenchPool : public doz::utils::Pool<Renderable> {
public:
    std::unique_ptr<Renderable> newObject() override { return std::make_unique<Renderable>(); }
};

// The context, the packaged shaders, a white texture and a camera on a 4 x 4 view.
class ParticleBenchScene {
public:
    explicit ParticleBenchScene(benchmark::State& state) {
        if (!doz::support::HeadlessGL::open()) {
            state.SkipWithError(doz::support::HeadlessGL::failure().c_str());
            return;
        }
        app = std::make_unique<doz::support::TestApplication>();
        app->app().getHeadlessGraphics().setSize(64, 64, 64, 64);
        Doz::gl = Doz::gl20 = &doz::support::HeadlessGL::gl20();
        files = std::make_unique<backends::headless::HeadlessFiles>(DOZ_ASSETS_DIR, "/tmp", "/tmp", "/tmp");
        Doz::files = files.get();
        // The texture keeps reading its pixmap: both live as long as the scene.
        pixmap = std::make_unique<Pixmap>(2, 2, Pixmap::Format::RGBA8888);
        pixmap->setColor(1, 1, 1, 1);
        pixmap->fill();
        texture = std::make_unique<Texture>(*pixmap);
        camera = std::make_unique<OrthographicCamera>(4.0f, 4.0f);
        camera->position.set(0, 0, 10);
        camera->near = 1;
        camera->far = 20;
        camera->update();
        ready = true;
    }
    ~ParticleBenchScene() {
        if (texture != nullptr) texture->dispose();
        Doz::files = nullptr;
    }

    bool ready = false;
    std::unique_ptr<doz::support::TestApplication> app;
    std::unique_ptr<backends::headless::HeadlessFiles> files;
    std::unique_ptr<Pixmap> pixmap;
    std::unique_ptr<Texture> texture;
    std::unique_ptr<OrthographicCamera> camera;
};

// A full effect of 10,000 long-lived particles spread over the view.
std::unique_ptr<ParticleEffect> benchEffect(batches::ParticleBatch& batch) {
    auto emitter = std::make_unique<emitters::RegularEmitter>();
    emitter->getDuration().setLow(1e9f);
    emitter->getEmission().setLow(1e7f);
    emitter->getEmission().setHigh(1e7f);
    emitter->getLife().setLow(1e9f);
    emitter->getLife().setHigh(1e9f);
    emitter->setMaxParticleCount(benchParticles);
    auto shape = std::make_unique<values::RectangleSpawnShapeValue>();
    shape->setDimensions(4, 4, 0);
    shape->getSpawnWidth().setLow(4);
    shape->getSpawnHeight().setLow(4);
    auto color = std::make_unique<influencers::ColorInfluencer::Single>();
    color->colorValue.setTimeline({0, 1});
    color->colorValue.setColors({1, 0.5f, 0, 0, 0.5f, 1});
    auto scale = std::make_unique<influencers::ScaleInfluencer>();
    // Quads of a quarter unit: 4 pixels, as the 2D sprites below.
    scale->value.setLow(0.25f);
    scale->value.setHigh(0.25f);
    influencers::DynamicsModifier::PolarAcceleration push;
    push.strengthValue.setLow(0.01f);
    push.strengthValue.setHigh(0.01f);
    push.phiValue.setLow(90);
    push.phiValue.setHigh(90);
    std::vector<std::unique_ptr<influencers::Influencer>> list;
    list.push_back(std::make_unique<influencers::SpawnInfluencer>(std::move(shape)));
    list.push_back(std::move(color));
    list.push_back(std::move(scale));
    list.push_back(std::make_unique<influencers::DynamicsInfluencer>(std::vector<const influencers::DynamicsModifier*>{&push}));
    auto effect = std::make_unique<ParticleEffect>();
    effect->controllers.push_back(std::make_unique<ParticleController>(
        "bench", std::move(emitter), std::make_unique<renderers::BillboardRenderer>(&batch), std::move(list)));
    return effect;
}

// One frame of the 3D particle system: update and draw into the batch, then draw its renderables.
void BM_Particles3DBillboards(benchmark::State& state) {
    ParticleBenchScene scene(state);
    if (!scene.ready) return;
    batches::BillboardParticleBatch batch(ParticleShader::AlignMode::Screen, state.range(0) != 0, benchParticles);
    batch.setTexture(scene.texture.get());
    batch.setCamera(scene.camera.get());
    auto effect = benchEffect(batch);
    effect->init();
    effect->start();
    ParticleSystem system;
    system.add(batch);
    system.add(*effect);
    ParticleBenchPool pool;
    ParticleBenchBinder binder;
    std::vector<doz::utils::Pool<Renderable>::Obtained> renderables;
    auto frame = [&] {
        system.begin();
        system.updateAndDraw(1.0f / 60);
        system.end();
        renderables.clear();
        system.getRenderables(renderables, pool);
        utils::RenderContext context(binder);
        context.begin();
        for (auto& renderable : renderables) {
            renderable->shader->begin(*scene.camera, context);
            renderable->shader->render(*renderable);
            renderable->shader->end();
        }
        context.end();
        Doz::gl20->glFinish();
    };
    frame();
    for (auto _ : state) frame();
    state.SetItemsProcessed(state.iterations() * effect->controllers[0]->particles->size);
    state.counters["particles"] = static_cast<double>(effect->controllers[0]->particles->size);
}
BENCHMARK(BM_Particles3DBillboards)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One frame of the 2D particle emitter with the same count: update and draw through the batch.
void BM_Particles2DEmitter(benchmark::State& state) {
    ParticleBenchScene scene(state);
    if (!scene.ready) return;
    g2d::ParticleEmitter emitter;
    emitter.setMaxParticleCount(benchParticles);
    emitter.getDuration().setLow(1e9f);
    emitter.getEmission().setHigh(1e7f);
    emitter.getLife().setHigh(1e9f);
    emitter.getSpawnWidth().setHigh(64);
    emitter.getSpawnHeight().setHigh(64);
    emitter.getXScale().setHigh(4);
    emitter.getVelocity().setActive(true);
    emitter.getVelocity().setHigh(1);
    emitter.getTint().setColors({1, 0.5f, 0, 0, 0.5f, 1});
    emitter.getTint().setTimeline({0, 1});
    g2d::ParticleEmitter::Sprites sprites;
    sprites.add(std::make_shared<g2d::Sprite>(*scene.texture));
    emitter.setSprites(std::move(sprites));
    emitter.setContinuous(true);
    emitter.start();
    g2d::SpriteBatch batch(8191);
    auto frame = [&] {
        batch.begin();
        emitter.draw(batch, 1.0f / 60);
        batch.end();
        Doz::gl20->glFinish();
    };
    // The emitter adds at most a thousand particles an update: fill it first.
    for (int i = 0; i < 20; i++) frame();
    for (auto _ : state) frame();
    state.SetItemsProcessed(state.iterations() * emitter.getActiveCount());
    state.counters["particles"] = static_cast<double>(emitter.getActiveCount());
}
BENCHMARK(BM_Particles2DEmitter)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace doz::graphics::d3i::particles
