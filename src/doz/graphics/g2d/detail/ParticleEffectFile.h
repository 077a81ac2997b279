#pragma once

// The block structure of the particle-effect file, apart from the effect's images, so that the
// file can be read (and checked) without any texture.

#include <functional>
#include <memory>

#include "doz/utils/Array.h"

namespace doz::io {
class BufferedReader;
}

namespace doz::graphics::g2d {
class ParticleEmitter;
}

namespace doz::graphics::g2d::detail {

using NewEmitter = std::function<std::unique_ptr<ParticleEmitter>(io::BufferedReader& reader)>;

/// Reads emitter blocks to the end of the input, each made by `newEmitter`, and appends them.
/// Blank lines between blocks and after the last are skipped; the next non-blank line starts
/// the next block. Failures pass through unchanged.
void readEmitterBlocks(io::BufferedReader& reader, const NewEmitter& newEmitter,
                       utils::Array<std::unique_ptr<ParticleEmitter>>& emitters);

}  // namespace doz::graphics::g2d::detail
