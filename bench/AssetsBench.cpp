// Loading assets through the asset manager against loading the same files directly with the
// classes' own constructors, in one run. Two sets: the game's packaged assets as the build makes
// them (the atlas and its pages, the four fonts, the backgrounds and the standalone images), and
// a small synthetic set (eight 128 x 128 textures, a two-page atlas, a font) on which the
// manager's hand-offs weigh most. The manager decodes on its worker and uploads on this thread;
// the direct path does both here.
// Run by hand: bash scripts/bench.sh assets

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "doz/Doz.h"
#include "doz/assets/AssetManager.h"
#include "doz/assets/AssetTypes.h"
#include "doz/assets/FileHandleResolver.h"
#include "doz/backends/ios/IOSGLES20.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/Pixmap.h"
#include "doz/graphics/PixmapIO.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/BitmapFont.h"
#include "doz/graphics/g2d/TextureAtlas.h"
#include "support/TempFolder.h"
#include "support/TestApplication.h"
#include "support/gl/HeadlessGL.h"

namespace {

using doz::Doz;
using doz::support::HeadlessGL;
using doz::support::TempFolder;

constexpr int32_t TEXTURES = 8;

/// Names are files of the benchmark's folder.
class BenchFolderResolver : public doz::assets::FileHandleResolver {
public:
    explicit BenchFolderResolver(std::string folder) : folder(std::move(folder)) {}
    doz::files::FileHandle resolve(const std::string& fileName) override {
        return doz::files::FileHandle(fileName.rfind('/', 0) == 0 ? fileName : folder + "/" + fileName);
    }

private:
    std::string folder;
};

/// Writes a PNG whose pixel (x, y) is colour(x, y), RGBA8888.
template <typename F>
void writeBenchPng(const std::string& path, int32_t width, int32_t height, F colour) {
    doz::graphics::Pixmap pixmap(width, height, doz::graphics::Pixmap::Format::RGBA8888);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) pixmap.drawPixel(x, y, colour(x, y));
    }
    doz::graphics::PixmapIO::writePNG(doz::files::FileHandle(path), pixmap);
}

/// The asset files, written once: eight 128 × 128 textures, an atlas of two 128 × 128 pages and the
/// packaged font with its page.
class AssetSet {
public:
    AssetSet() {
        for (int32_t i = 0; i < TEXTURES; ++i) {
            writeBenchPng(folder / texture(i), 128, 128, [i](int32_t x, int32_t y) {
                return static_cast<int32_t>(((x * 7 + y * 13 + i * 31) & 0xFF) << 24 | 0xFF);
            });
        }
        std::string atlas;
        for (int32_t page = 0; page < 2; ++page) {
            const std::string name = "page" + std::to_string(page) + ".png";
            writeBenchPng(folder / name, 128, 128, [](int32_t x, int32_t) { return x < 64 ? -1 : 0xFF; });
            atlas += "\n" + name + "\nsize: 128, 128\nformat: RGBA8888\nfilter: Linear, Linear\nrepeat: none\n";
            for (int32_t r = 0; r < 16; ++r) {
                atlas += "r" + std::to_string(page) + "_" + std::to_string(r) + "\n  bounds: " + std::to_string(r % 4 * 32) +
                         ", " + std::to_string(r / 4 * 32) + ", 32, 32\n";
            }
        }
        TempFolder::writeFile(folder / "ui.atlas", atlas);
        std::filesystem::copy_file(std::string(DOZ_ASSETS_DIR) + "/doz/utils/lsans-15.fnt", folder / "font.fnt");
        std::filesystem::copy_file(std::string(DOZ_ASSETS_DIR) + "/doz/utils/lsans-15.png", folder / "lsans-15.png");
    }
    static std::string texture(int32_t i) { return "t" + std::to_string(i) + ".png"; }

    TempFolder folder;
};

/// The headless context and application; false (the run skipped) without GL.
bool openContext(benchmark::State& state, std::unique_ptr<doz::support::TestApplication>& app) {
    if (!HeadlessGL::open()) {
        state.SkipWithError(HeadlessGL::failure().c_str());
        return false;
    }
    app = std::make_unique<doz::support::TestApplication>();
    Doz::gl = Doz::gl20 = &HeadlessGL::gl20();
    return true;
}

void BM_LoadDirectly(benchmark::State& state) {
    std::unique_ptr<doz::support::TestApplication> app;
    if (!openContext(state, app)) return;
    AssetSet set;
    for (auto _ : state) {
        std::vector<std::unique_ptr<doz::graphics::Texture>> textures;
        for (int32_t i = 0; i < TEXTURES; ++i) {
            textures.push_back(std::make_unique<doz::graphics::Texture>(doz::files::FileHandle(set.folder / AssetSet::texture(i))));
        }
        doz::graphics::g2d::TextureAtlas atlas(doz::files::FileHandle(set.folder / "ui.atlas"));
        doz::graphics::g2d::BitmapFont font(doz::files::FileHandle(set.folder / "font.fnt"));
        benchmark::DoNotOptimize(atlas.findRegion("r1_15"));
        HeadlessGL::gl20().glFinish();
        font.dispose();
        atlas.dispose();
        for (auto& texture : textures) texture->dispose();
    }
}
BENCHMARK(BM_LoadDirectly)->Unit(benchmark::kMillisecond);

void BM_LoadThroughManager(benchmark::State& state) {
    std::unique_ptr<doz::support::TestApplication> app;
    if (!openContext(state, app)) return;
    AssetSet set;
    doz::assets::AssetManager manager(std::make_shared<BenchFolderResolver>(set.folder.path()));
    for (auto _ : state) {
        for (int32_t i = 0; i < TEXTURES; ++i) manager.load<doz::graphics::Texture>(AssetSet::texture(i));
        manager.load<doz::graphics::g2d::TextureAtlas>("ui.atlas");
        manager.load<doz::graphics::g2d::BitmapFont>("font.fnt");
        manager.finishLoading();
        benchmark::DoNotOptimize(manager.get<doz::graphics::g2d::TextureAtlas>("ui.atlas")->findRegion("r1_15"));
        HeadlessGL::gl20().glFinish();
        manager.clear();
    }
}
BENCHMARK(BM_LoadThroughManager)->Unit(benchmark::kMillisecond);

/// The game's packaged assets: the atlas, the fonts and every standalone picture of the images
/// folder and its backgrounds (names relative to the assets folder).
struct GameAssetSet {
    std::vector<std::string> textures;
    std::vector<std::string> fonts;
    std::string atlas = "images/atlas/pack.atlas";

    GameAssetSet() {
        for (const char* folder : {"images", "images/backgrounds"}) {
            for (const auto& entry : std::filesystem::directory_iterator(std::string(BRISORA_ASSETS_DIR) + "/" + folder)) {
                if (entry.path().extension() == ".png") textures.push_back(std::string(folder) + "/" + entry.path().filename().string());
            }
        }
        std::sort(textures.begin(), textures.end());
        for (int32_t size : {18, 24, 32, 38}) fonts.push_back("fonts/coolvetica-" + std::to_string(size) + ".fnt");
    }
    static doz::files::FileHandle file(const std::string& name) { return doz::files::FileHandle(std::string(BRISORA_ASSETS_DIR) + "/" + name); }
};

void BM_GameAssetsDirectly(benchmark::State& state) {
    std::unique_ptr<doz::support::TestApplication> app;
    if (!openContext(state, app)) return;
    const GameAssetSet set;
    for (auto _ : state) {
        std::vector<std::unique_ptr<doz::graphics::Texture>> textures;
        for (const auto& name : set.textures) textures.push_back(std::make_unique<doz::graphics::Texture>(GameAssetSet::file(name)));
        doz::graphics::g2d::TextureAtlas atlas(GameAssetSet::file(set.atlas));
        std::vector<std::unique_ptr<doz::graphics::g2d::BitmapFont>> fonts;
        for (const auto& name : set.fonts) fonts.push_back(std::make_unique<doz::graphics::g2d::BitmapFont>(GameAssetSet::file(name)));
        HeadlessGL::gl20().glFinish();
        for (auto& font : fonts) font->dispose();
        atlas.dispose();
        for (auto& texture : textures) texture->dispose();
    }
    state.counters["files"] = static_cast<double>(set.textures.size() + set.fonts.size() + 1);
}
BENCHMARK(BM_GameAssetsDirectly)->Unit(benchmark::kMillisecond);

void BM_GameAssetsThroughManager(benchmark::State& state) {
    std::unique_ptr<doz::support::TestApplication> app;
    if (!openContext(state, app)) return;
    const GameAssetSet set;
    doz::assets::AssetManager manager(std::make_shared<BenchFolderResolver>(BRISORA_ASSETS_DIR));
    for (auto _ : state) {
        for (const auto& name : set.textures) manager.load<doz::graphics::Texture>(name);
        manager.load<doz::graphics::g2d::TextureAtlas>(set.atlas);
        for (const auto& name : set.fonts) manager.load<doz::graphics::g2d::BitmapFont>(name);
        manager.finishLoading();
        HeadlessGL::gl20().glFinish();
        manager.clear();
    }
    state.counters["files"] = static_cast<double>(set.textures.size() + set.fonts.size() + 1);
}
BENCHMARK(BM_GameAssetsThroughManager)->Unit(benchmark::kMillisecond);

}  // namespace
