// Feeds arbitrary bytes to the particle-effect reader. Any input must either read or fail with an
// input error or the emitter error. What was read must save to a text that reads back and saves
// to the same text, and its emitters must run for a few frames without fault.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzFiles.h"
#include "doz/graphics/g2d/ParticleEmitter.h"
#include "doz/graphics/g2d/detail/ParticleEffectFile.h"
#include "doz/io/BufferedReader.h"
#include "doz/io/IOException.h"
#include "doz/io/Reader.h"
#include "doz/io/Writer.h"
#include "doz/utils/Exceptions.h"

using doz::fuzz::check;
using doz::graphics::g2d::ParticleEmitter;
using Emitters = doz::utils::Array<std::unique_ptr<ParticleEmitter>>;

namespace {

// The effect file's emitters; false when the text fails as an effect file may.
bool read(const std::string& text, Emitters& emitters) {
    doz::io::BufferedReader reader(std::make_unique<doz::io::StringReader>(text), 512);
    try {
        doz::graphics::g2d::detail::readEmitterBlocks(
            reader, [](doz::io::BufferedReader& r) { return std::make_unique<ParticleEmitter>(r); }, emitters);
        return true;
    } catch (const doz::io::IOException&) {
        return false;
    } catch (const doz::utils::RarIvedeziZeredoruv& e) {
        check(std::string(e.what()).rfind("Error parsing emitter: ", 0) == 0);
        return false;
    }
}

std::string saved(const Emitters& emitters) {
    doz::io::StringWriter writer;
    for (int32_t i = 0; i < emitters.size; i++) {
        if (i > 0) writer.write("\n");
        emitters.get(i)->save(writer);
    }
    return writer.toString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Emitters emitters;
    if (!read(std::string(reinterpret_cast<const char*>(data), size), emitters)) return 0;
    const std::string text = saved(emitters);
    Emitters again;
    check(read(text, again));
    check(saved(again) == text);

    // A few frames of each emitter small enough to run quickly, with a sprite of no texture.
    ParticleEmitter::Sprites sprites;
    sprites.add(std::make_shared<doz::graphics::g2d::Sprite>());
    for (int32_t i = 0; i < emitters.size; i++) {
        ParticleEmitter& emitter = *emitters.get(i);
        if (emitter.getMaxParticleCount() > 1000) continue;
        emitter.setSpriteMode(doz::graphics::g2d::SpriteMode::single);
        emitter.setSprites(sprites);
        emitter.start();
        for (int frame = 0; frame < 4; frame++) emitter.update(0.02f);
        emitter.getBoundingBox();
    }
    return 0;
}
