// One frame of a stage of 2,000 actors in nested groups and tables, and a full table layout of
// 500 cells, each beside a peer that does the same work without the scene graph (the same quads
// drawn straight through the sprite batch; the same bounds set by hand), so the cost of the scene
// graph is the ratio of the two. Run by hand, pinned to three cores:
//   taskset -c 0-2 bash scripts/bench.sh scene
//
// Timed in real time: llvmpipe rasterises on worker threads of its own, whose work the calling
// thread's CPU time would leave out. Every frame ends with glFinish, so the drawing is done.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "doz/Doz.h"
#include "doz/backends/ios/IOSGLES20.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/Pixmap.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/SpriteBatch.h"
#include "doz/math/Matrix4.h"
#include "doz/scenes/scene2d/Actor.h"
#include "doz/scenes/scene2d/Group.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/actions/Actions.h"
#include "doz/scenes/scene2d/ui/Cell.h"
#include "doz/scenes/scene2d/ui/Table.h"
#include "doz/scenes/scene2d/ui/Widget.h"
#include "support/TestApplication.h"
#include "support/gl/HeadlessGL.h"

namespace {

using doz::Doz;
using doz::scenes::scene2d::Actor;
using doz::scenes::scene2d::Group;
using doz::scenes::scene2d::Stage;
using doz::scenes::scene2d::actions::Actions;
using doz::scenes::scene2d::ui::Table;
using doz::support::HeadlessGL;

constexpr int32_t kSize = 256;
constexpr int32_t kActors = 2000;

// A small picture, as most of the game's widgets draw.
class Picture : public Actor {
public:
    explicit Picture(doz::graphics::Texture& texture) : texture(texture) {}
    void draw(doz::graphics::g2d::Batch& batch, float parentAlpha) override {
        const doz::graphics::Color& color = getColor();
        batch.setColor(color.r, color.g, color.b, color.a * parentAlpha);
        batch.draw(texture, getX(), getY(), getWidth(), getHeight());
    }

private:
    doz::graphics::Texture& texture;
};

// A widget of a fixed preferred size, standing for a label or an image in a cell.
class Fixed : public doz::scenes::scene2d::ui::Widget {
public:
    float getPrefWidth() override { return 12; }
    float getPrefHeight() override { return 8; }
};

// The headless GL context and an application of kSize x kSize; false (with the reason given to
// the benchmark) when there is no context.
class Scene {
public:
    bool open(benchmark::State& state) {
        if (!HeadlessGL::open()) {
            state.SkipWithError(HeadlessGL::failure().c_str());
            return false;
        }
        HeadlessGL::setDrawableSize(kSize, kSize);
        doz::backends::headless::HeadlessApplicationConfiguration configuration;
        configuration.width = kSize;
        configuration.height = kSize;
        application = std::make_unique<doz::support::TestApplication>(nullptr, configuration);
        Doz::gl = Doz::gl20 = &HeadlessGL::gl20();
        Doz::gl->glViewport(0, 0, kSize, kSize);
        pixmap = std::make_unique<doz::graphics::Pixmap>(4, 4, doz::graphics::Pixmap::Format::RGBA8888);
        pixmap->setColor(1, 1, 1, 1);
        pixmap->fill();
        texture = std::make_unique<doz::graphics::Texture>(*pixmap);
        return true;
    }
    ~Scene() {
        texture.reset();
        application.reset();
    }

    std::unique_ptr<doz::support::TestApplication> application;
    /// The texture borrows its pixmap.
    std::unique_ptr<doz::graphics::Pixmap> pixmap;
    std::unique_ptr<doz::graphics::Texture> texture;
};

// 10 groups (transformed, turned a little) of 10 tables of 20 pictures: 2,000 pictures, every
// tenth moving back and forth with a running action.
void buildStage(Stage& stage, doz::graphics::Texture& texture) {
    int32_t made = 0;
    for (int32_t g = 0; g < 10; g++) {
        auto group = std::make_shared<Group>();
        group->setPosition(static_cast<float>(g % 5) * 48, static_cast<float>(g / 5) * 120);
        group->setRotation(static_cast<float>(g));
        stage.addActor(group);
        for (int32_t t = 0; t < 10; t++) {
            auto table = std::make_shared<Table>();
            table->setBounds(0, static_cast<float>(t) * 11, 48, 10);
            group->addActor(table);
            for (int32_t c = 0; c < 20; c++) {
                auto picture = std::make_shared<Picture>(texture);
                if (made++ % 10 == 0) {
                    picture->addAction(
                        Actions::forever(Actions::sequence(Actions::moveBy(1, 0, 0.5f), Actions::moveBy(-1, 0, 0.5f))));
                }
                table->add(picture).size(2, 2);
                if (c % 10 == 9) table->row();
            }
        }
    }
}

void BM_StageFrame(benchmark::State& state) {
    Scene scene;
    if (!scene.open(state)) return;
    {
        Stage stage;
        buildStage(stage, *scene.texture);
        for (auto _ : state) {
            stage.act(1 / 60.0f);
            stage.draw();
            Doz::gl->glFinish();
        }
    }
    state.counters["actors"] = kActors;
}

// The peer: the same 2,000 quads drawn straight through a sprite batch.
void BM_BatchOnlyFrame(benchmark::State& state) {
    Scene scene;
    if (!scene.open(state)) return;
    doz::graphics::g2d::SpriteBatch batch;
    doz::math::Matrix4 projection;
    projection.setToOrtho2D(0, 0, kSize, kSize);
    for (auto _ : state) {
        batch.setProjectionMatrix(projection);
        batch.begin();
        for (int32_t i = 0; i < kActors; i++) {
            batch.draw(*scene.texture, static_cast<float>(i % 100) * 2.5f, static_cast<float>(i / 100) * 11, 2, 2);
        }
        batch.end();
        Doz::gl->glFinish();
    }
}

void BM_StageActOnly(benchmark::State& state) {
    Scene scene;
    if (!scene.open(state)) return;
    Stage stage;
    buildStage(stage, *scene.texture);
    for (auto _ : state) stage.act(1 / 60.0f);
}

// A table of 25 rows of 20 cells measured and laid out from scratch each time.
void BM_TableLayout500(benchmark::State& state) {
    Scene scene;
    if (!scene.open(state)) return;
    Table table;
    for (int32_t i = 0; i < 500; i++) {
        table.add(std::make_shared<Fixed>()).pad(1).spaceRight(2);
        if (i % 20 == 19) table.row();
    }
    table.setSize(400, 300);
    for (auto _ : state) {
        table.invalidate();
        table.validate();
    }
    state.counters["cells"] = 500;
}

// The peer: the same 500 bounds set by hand from a precomputed grid.
void BM_GridByHand500(benchmark::State& state) {
    std::vector<std::shared_ptr<Fixed>> widgets;
    for (int32_t i = 0; i < 500; i++) widgets.push_back(std::make_shared<Fixed>());
    for (auto _ : state) {
        for (int32_t i = 0; i < 500; i++) {
            Fixed& widget = *widgets[static_cast<size_t>(i)];
            widget.setBounds(static_cast<float>(i % 20) * 16 + 1, static_cast<float>(i / 20) * 10 + 1,
                             widget.getPrefWidth(), widget.getPrefHeight());
            widget.validate();
        }
    }
}

}  // namespace

BENCHMARK(BM_StageFrame)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchOnlyFrame)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageActOnly)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableLayout500)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridByHand500)->UseRealTime()->Unit(benchmark::kMicrosecond);
