#pragma once

// Files holding one gzip stream whose content is a big-endian 32-bit byte count N followed by N
// bytes: the container of ".etc1" and ".zktx" files.

#include <cstdint>

#include "doz/io/ByteBuffer.h"

namespace doz::files {
class FileHandle;
}

namespace doz::graphics::glutils {

class GzipFiles {
public:
    GzipFiles() = delete;

    /// Chunk size of reads and writes.
    static constexpr int32_t CHUNK_SIZE = 10240;
    /// The largest count a file may announce; larger ones are refused before anything is allocated.
    static constexpr int32_t MAX_LENGTH = 256 * 1024 * 1024;

    /// The N bytes in a new unsafe buffer (BufferUtils), position 0, limit N, native byte order.
    /// A negative or oversized N, a stream that ends before N bytes or holds more, or a damaged
    /// gzip stream fails with io::IOException; no buffer stays registered then.
    static io::ByteBuffer readLengthPrefixed(const files::FileHandle& file);
    /// Writes the buffer's whole capacity as such a file, replacing it; failures of the file or
    /// of its close are io::IOException (or the file's own failure).
    static void writeLengthPrefixed(const files::FileHandle& file, const io::ByteBuffer& data);
};

}  // namespace doz::graphics::glutils
