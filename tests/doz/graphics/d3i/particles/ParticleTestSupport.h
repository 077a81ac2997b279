#pragma once

// What the particle tests share: a seeded shared generator put back afterwards, emitters with a
// steady rate and life, controllers assembled from their parts, a resolver over a test folder and
// a bounded drive of the asset manager.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "doz/assets/AssetManager.h"
#include "doz/assets/FileHandleResolver.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/d3i/particles/ParticleController.h"
#include "doz/graphics/d3i/particles/emitters/RegularEmitter.h"
#include "doz/graphics/d3i/particles/influencers/Influencer.h"
#include "doz/graphics/d3i/particles/renderers/Renderers.h"
#include "doz/math/MathUtils.h"
#include "doz/math/RandomXS128.h"

namespace doz::graphics::d3i::particles::testing {

/// The shared generator seeded for the test; a clock-seeded one again afterwards.
class SeededParticleRandom {
public:
    explicit SeededParticleRandom(int64_t seed) { reseed(seed); }
    ~SeededParticleRandom() { math::MathUtils::resetForTests(); }
    SeededParticleRandom(const SeededParticleRandom&) = delete;
    SeededParticleRandom& operator=(const SeededParticleRandom&) = delete;
    void reseed(int64_t seed) { math::MathUtils::setGenerator(std::make_unique<math::RandomXS128>(seed)); }
};

/// A continuous emitter: cycles of one second, `rate` particles a second, each living `lifeMillis`.
inline std::unique_ptr<emitters::RegularEmitter> steadyEmitter(float rate, float lifeMillis, int32_t maxParticles) {
    auto emitter = std::make_unique<emitters::RegularEmitter>();
    emitter->getDuration().setLow(1000);
    emitter->getEmission().setHigh(rate);
    emitter->getEmission().setLow(rate);
    emitter->getLife().setHigh(lifeMillis);
    emitter->getLife().setLow(lifeMillis);
    emitter->setMaxParticleCount(maxParticles);
    return emitter;
}

inline std::unique_ptr<ParticleController> assembleController(
    std::unique_ptr<emitters::Emitter> emitter, std::vector<std::unique_ptr<influencers::Influencer>> influencers,
    std::unique_ptr<renderers::ParticleControllerRenderer> renderer = std::make_unique<renderers::BillboardRenderer>()) {
    return std::make_unique<ParticleController>("test", std::move(emitter), std::move(renderer), std::move(influencers));
}

template <typename... I>
std::vector<std::unique_ptr<influencers::Influencer>> influencerList(std::unique_ptr<I>... list) {
    std::vector<std::unique_ptr<influencers::Influencer>> out;
    (out.push_back(std::move(list)), ...);
    return out;
}

/// Names are files under the folder; absolute names stay.
class ParticleFolderResolver : public assets::FileHandleResolver {
public:
    explicit ParticleFolderResolver(std::string folder) : folder(std::move(folder)) {}
    files::FileHandle resolve(const std::string& fileName) override {
        return files::FileHandle(fileName.rfind('/', 0) == 0 ? fileName : folder + "/" + fileName);
    }

private:
    std::string folder;
};

/// Steps the manager until it has loaded everything (false when the bound runs out first).
inline bool driveParticleAssets(assets::AssetManager& manager) {
    for (int64_t i = 0; i < 20000000; i++) {
        if (manager.update()) return true;
    }
    return false;
}

}  // namespace doz::graphics::d3i::particles::testing
