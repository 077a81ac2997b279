/*
 * Splits the input into emitter blocks by looking past blank lines for the start of a next block.
 */
#include "doz/graphics/g2d/detail/ParticleEffectFile.h"

#include <limits>
#include <optional>
#include <string>

#include "doz/graphics/g2d/ParticleEmitter.h"
#include "doz/graphics/g2d/detail/TextFiles.h"
#include "doz/io/BufferedReader.h"

namespace doz::graphics::g2d::detail {

void readEmitterBlocks(io::BufferedReader& reader, const NewEmitter& newEmitter,
                       utils::Array<std::unique_ptr<ParticleEmitter>>& emitters) {
    while (true) {
        // Runs before any check for remaining input, so newEmitter is called even for an empty
        // file.
        emitters.add(newEmitter(reader));
        bool more = false;
        while (true) {
            // Marked before each line so that reset hands the non-blank one back to newEmitter.
            reader.mark(std::numeric_limits<int32_t>::max());
            const std::optional<std::string> line = reader.readLine();
            if (!line) break;
            if (!trim(*line).empty()) {
                reader.reset();
                more = true;
                break;
            }
        }
        if (!more) return;
    }
}

}  // namespace doz::graphics::g2d::detail
