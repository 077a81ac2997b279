// Feeds arbitrary bytes to the 3D particle effect reader. Any input must either give an effect
// or fail with one of the reader's clear errors. An effect read has emitter counts within the
// file limit and records whose asset indices name assets of the file; a small one is then run
// for a few frames, where only the documented refusals may stop it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzFiles.h"
#include "doz/graphics/d3i/particles/ParticleEffect.h"
#include "doz/graphics/d3i/particles/ParticleEffectLoader.h"
#include "doz/graphics/d3i/particles/emitters/Emitter.h"
#include "doz/graphics/d3i/particles/influencers/Influencer.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/SerializationException.h"

using doz::fuzz::check;
using doz::graphics::d3i::particles::ParticleEffect;
using doz::graphics::d3i::particles::ParticleEffectLoader;
using doz::graphics::d3i::particles::ResourceData;

namespace {

void checkParticleRecords(const ResourceData& data, const ResourceData::SaveData& record) {
    for (const int32_t index : record.assets) {
        check(index >= 0 && static_cast<size_t>(index) < data.sharedAssets.size());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<ResourceData> read;
    try {
        read = ParticleEffectLoader::parse(text);
    } catch (const doz::utils::SerializationException&) {
        return 0;
    } catch (const doz::utils::RarIvedeziZeredoruv&) {
        return 0;
    }
    check(read != nullptr && read->resource != nullptr);
    for (const auto& record : read->data) checkParticleRecords(*read, *record);
    for (const auto& [key, record] : read->uniqueData) checkParticleRecords(*read, *record);
    int64_t slots = 0;
    for (const auto& controller : read->resource->controllers) {
        const auto& emitter = *controller->emitter;
        check(emitter.minParticleCount >= 0 && emitter.maxParticleCount >= 0);
        check(emitter.maxParticleCount <= doz::graphics::d3i::particles::emitters::Emitter::MAX_PARTICLES_FROM_FILE);
        slots += emitter.maxParticleCount;
    }
    if (slots > 2000) return 0;
    try {
        auto effect = read->resource->copy();
        effect->init();
        effect->start();
        for (int frame = 0; frame < 3; frame++) {
            effect->update(0.1f);
            effect->draw();
        }
        effect->dispose();
    } catch (const doz::utils::RarIvedeziZeredoruv&) {
        // An effect whose parts need what the file did not give (a mesh, a model, a channel).
    } catch (const doz::utils::IllegalStateException&) {
        // A model or sub-controller influencer without a model or template.
    }
    return 0;
}
