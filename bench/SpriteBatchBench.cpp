// Sprites through the sprite batch, beside the raw mesh path of GraphicsBench.cpp
// (BM_TexturedQuads/10000/...) in the same program, and glyph layout of a wrapped paragraph.
// Run by hand: bash scripts/bench.sh graphics

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "doz/Doz.h"
#include "doz/backends/ios/IOSGLES20.h"
#include "doz/backends/ios/IOSGLES30.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/Pixmap.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/BitmapFont.h"
#include "doz/graphics/g2d/GlyphLayout.h"
#include "doz/graphics/g2d/Sprite.h"
#include "doz/graphics/g2d/SpriteBatch.h"
#include "support/TestApplication.h"
#include "support/gl/HeadlessGL.h"

namespace {

using doz::Doz;
using doz::graphics::Pixmap;
using doz::graphics::Texture;
using doz::graphics::g2d::SpriteBatch;
using doz::support::HeadlessGL;

// Quads or sprites drawn in each frame, and also the factor that turns iterations into items per
// second, so the drawing benchmarks report comparable rates.
constexpr int32_t SPRITES = 10000;

// The headless context and application for one benchmark; false (and the run skipped) without GL.
class Scene {
public:
    // A constructor cannot return a failure, so both early returns leave `ready` false after
    // marking the run as skipped. Callers must test `ready` before they create a texture, batch or
    // font.
    explicit Scene(benchmark::State& state, bool gl30) {
        if (!HeadlessGL::open()) {
            state.SkipWithError(HeadlessGL::failure().c_str());
            return;
        }
        app = std::make_unique<doz::support::TestApplication>();
        // 64 units a side matches the quad grid used below: 32 columns and 32 rows, two units
        // apart.
        app->app().getHeadlessGraphics().setSize(64, 64, 64, 64);
        Doz::gl = Doz::gl20 = &HeadlessGL::gl20();
        Doz::gl30 = gl30 ? HeadlessGL::gl30() : nullptr;
        // A null gl30 is an error only when ES 3.0 was asked for; otherwise null is the intended
        // setting and the run goes on.
        if (gl30 && Doz::gl30 == nullptr) {
            state.SkipWithError("no GL ES 3.0 context");
            return;
        }
        ready = true;
    }
    // The binding is global, so it is cleared here to keep ES 3.0 from outliving the scene that
    // chose it.
    ~Scene() { Doz::gl30 = nullptr; }

    // An 8 × 8 checkerboard, as the raw path draws.
    static std::unique_ptr<Pixmap> checkerboard(uint8_t dark) {
        auto pixmap = std::make_unique<Pixmap>(8, 8, Pixmap::Format::RGBA8888);
        for (int32_t i = 0; i < 64; ++i) {
            // Row plus column decides the shade: i = 1 is row 0, column 1, an odd sum, so dark; i
            // = 9 is row 1, column 1, an even sum, so white.
            const uint32_t v = ((i / 8 + i % 8) % 2 == 0) ? 255u : dark;
            pixmap->drawPixel(i % 8, i / 8, static_cast<int32_t>((v << 24) | (v << 16) | (v << 8) | 0xFFu));
        }
        return pixmap;
    }

    bool ready = false;

private:
    std::unique_ptr<doz::support::TestApplication> app;
};

// 10,000 quads a frame of one texture, or alternating between two (a flush per quad), placed as
// the raw path places its quads.
void BM_SpriteBatchQuads(benchmark::State& state) {
    Scene scene(state, state.range(1) != 0);
    if (!scene.ready) return;
    // Declared before the textures so that the pixmaps are destroyed after them; the scene,
    // declared first, outlasts both.
    const std::unique_ptr<Pixmap> light = Scene::checkerboard(64);
    const std::unique_ptr<Pixmap> dark = Scene::checkerboard(16);
    Texture first(*light);
    Texture second(*dark);
    // With one texture both slots hold the same pointer, so the loop runs identical code in either
    // case and only the texture switches differ.
    Texture* textures[2] = {&first, state.range(0) == 2 ? &second : &first};
    // A frame's 10,000 quads exceed this capacity, so even the single-texture case needs more than
    // one flush.
    SpriteBatch batch(8191);
    float shift = 0;
    for (auto _ : state) {
        shift = shift > 16 ? 0.0f : shift + 0.32f;
        batch.begin();
        for (int32_t q = 0; q < SPRITES; ++q) {
            const float x = static_cast<float>(q % 32) * 2 + shift;
            // Rows wrap after 32, so 1,024 quads fill the grid and later ones stack on top: q =
            // 1057 lands on column 1, row 1, the same place as q = 33.
            const float y = static_cast<float>((q / 32) % 32) * 2;
            batch.draw(*textures[q & 1], x, y, 3.2f, 3.2f);
        }
        batch.end();
        // Waits for the drawing to complete, so that its cost falls inside the measured iteration.
        Doz::gl20->glFinish();
    }
    state.SetItemsProcessed(state.iterations() * SPRITES);
    state.counters["drawCalls"] = static_cast<double>(batch.renderCalls);
}
// First argument: the number of textures; second: 1 for ES 3.0, 0 for ES 2.0. The product gives
// four runs.
BENCHMARK(BM_SpriteBatchQuads)->ArgsProduct({{1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);

// 10,000 rotated, tinted sprites a frame: each one's cached quad recomputed and copied.
void BM_SpriteBatchSprites(benchmark::State& state) {
    Scene scene(state, false);
    if (!scene.ready) return;
    const std::unique_ptr<Pixmap> light = Scene::checkerboard(64);
    Texture texture(*light);
    std::vector<doz::graphics::g2d::Sprite> sprites(SPRITES, doz::graphics::g2d::Sprite(texture));
    for (int32_t q = 0; q < SPRITES; ++q) {
        sprites[static_cast<size_t>(q)].setBounds(static_cast<float>(q % 32) * 2, static_cast<float>((q / 32) % 32) * 2, 3.2f, 3.2f);
        sprites[static_cast<size_t>(q)].setColor(1, 0.5f, 0.5f, 1);
    }
    SpriteBatch batch(8191);
    float angle = 0;
    for (auto _ : state) {
        // A new angle each frame means the corners computed for the previous frame cannot serve
        // again.
        angle += 1;
        batch.begin();
        for (auto& sprite : sprites) {
            sprite.setRotation(angle);
            sprite.draw(batch);
        }
        batch.end();
        Doz::gl20->glFinish();
    }
    state.SetItemsProcessed(state.iterations() * SPRITES);
}
BENCHMARK(BM_SpriteBatchSprites)->Unit(benchmark::kMicrosecond);

// A paragraph of 2,000 characters laid out in the built-in font, wrapped at 300 units.
void BM_GlyphLayoutParagraph(benchmark::State& state) {
    Scene scene(state, false);
    if (!scene.ready) return;
    doz::graphics::g2d::BitmapFont font(doz::files::FileHandle(DOZ_ASSETS_DIR "/doz/utils/lsans-15.fnt"),
                                        doz::files::FileHandle(DOZ_ASSETS_DIR "/doz/utils/lsans-15.png"), false);
    const std::string words[] = {"dice", "roll", "the", "score", "sheet", "holds", "five", "of", "a", "kind,",
                                 "and", "players", "take", "turns."};
    std::u16string paragraph;
    for (size_t i = 0; paragraph.size() < 2000; i++) {
        const std::string& word = words[(i * 7) % std::size(words)];
        paragraph.append(word.begin(), word.end());
        paragraph.push_back(u' ');
    }
    // The loop adds whole words until the length reaches or passes 2,000; cutting here fixes the
    // count whatever the word lengths.
    paragraph.resize(2000);
    doz::graphics::g2d::GlyphLayout layout;
    for (auto _ : state) {
        layout.setText(font, paragraph, doz::graphics::Color::WHITE, 300, 8, true);
        // Using a result of the layout keeps the compiler from discarding the work.
        benchmark::DoNotOptimize(layout.height);
    }
    // Items are characters here, not sprites.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(paragraph.size()));
    state.counters["lines"] = static_cast<double>(layout.runs.size);
    // Released while the scene's application still exists.
    font.dispose();
}
BENCHMARK(BM_GlyphLayoutParagraph)->Unit(benchmark::kMicrosecond);

}  // namespace
