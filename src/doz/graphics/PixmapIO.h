#pragma once

// Pixmaps to files and back: PNG (written only, 8-bit RGBA, every row Paeth-filtered, one IDAT
// chunk) and CIM (a zlib stream of width, height and native format code as big-endian ints
// followed by the raw pixel memory).

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "doz/io/OutputStream.h"
#include "doz/utils/Disposable.h"

namespace doz::files {
class FileHandle;
}

namespace doz::utils {
class ByteArray;
}

namespace doz::graphics {

class Pixmap;

namespace pixmap_io_detail {
class Deflater;
}

class PixmapIO {
public:
    PixmapIO() = delete;

    /// Writes a CIM file; any failure is "Couldn't write Pixmap to file '<path>'" with the cause.
    static void writeCIM(const files::FileHandle& file, Pixmap& pixmap);
    /// Reads a CIM file; any failure (including a file shorter or longer than its header
    /// announces) is "Couldn't read Pixmap from file '<path>'" with the cause.
    static std::unique_ptr<Pixmap> readCIM(const files::FileHandle& file);
    /// Writes a PNG file; an I/O failure is "Error writing PNG: <path>" with the cause.
    /// `compression` is -1 (zlib's default) or 0..9; `flipY` writes the last row first.
    static void writePNG(const files::FileHandle& file, Pixmap& pixmap, int32_t compression, bool flipY);
    /// The same with the default compression and no flip.
    static void writePNG(const files::FileHandle& file, Pixmap& pixmap);

    class CIM {
    public:
        CIM() = delete;
        /// Pixel bytes move in pieces of this size through two shared buffers, one for writing
        /// and one for reading, each used under its own lock.
        static constexpr int32_t BUFFER_SIZE = 32000;

        static void write(const files::FileHandle& file, Pixmap& pixmap);
        static std::unique_ptr<Pixmap> read(const files::FileHandle& file);
    };

    /// A PNG writer that keeps its compressor, chunk buffer and row buffers between images.
    /// One thread at a time.
    class PNG : public utils::Disposable {
    public:
        static constexpr std::array<uint8_t, 8> SIGNATURE{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
        static constexpr int32_t IHDR = 0x49484452;
        static constexpr int32_t IDAT = 0x49444154;
        static constexpr int32_t IEND = 0x49454E44;
        static constexpr uint8_t COLOR_ARGB = 6;
        static constexpr uint8_t COMPRESSION_DEFLATE = 0;
        static constexpr uint8_t FILTER_NONE = 0;
        static constexpr uint8_t INTERLACE_NONE = 0;
        static constexpr uint8_t PAETH = 4;

        /// Collects one chunk's type and data with their CRC-32.
        class ChunkBuffer : public io::OutputStream {
        public:
            explicit ChunkBuffer(int32_t initialSize);

            using io::OutputStream::write;
            void write(int32_t byte) override;
            void write(std::span<const uint8_t> bytes, int32_t offset, int32_t count) override;
            /// Big-endian.
            void writeInt(int32_t value);
            /// Writes the data length (bytes held minus the 4 of the type), the bytes and the CRC
            /// to `target`, then starts over.
            void endChunk(io::OutputStream& target);

            std::vector<uint8_t> buffer;
            uint32_t crc = 0;
        };

        /// Initial chunk capacity 16384; flipY on.
        PNG();
        explicit PNG(int32_t initialBufferSize);
        ~PNG() override;
        PNG(const PNG&) = delete;
        PNG& operator=(const PNG&) = delete;

        void setFlipY(bool flipY) { this->flipY = flipY; }
        /// -1 (default) or 0..9; anything else is IllegalArgumentException.
        void setCompression(int32_t level);
        /// Replaces the file's content; the stream is closed in every case.
        void write(const files::FileHandle& file, Pixmap& pixmap);
        /// Writes one image and flushes `output` without closing it.
        void write(io::OutputStream& output, Pixmap& pixmap);
        /// Releases the compressor; writing afterwards is an IllegalStateException.
        void dispose() override;

    private:
        ChunkBuffer buffer;
        std::unique_ptr<pixmap_io_detail::Deflater> deflater;
        std::unique_ptr<utils::ByteArray> lineOutBytes;
        std::unique_ptr<utils::ByteArray> curLineBytes;
        std::unique_ptr<utils::ByteArray> prevLineBytes;
        bool flipY = true;
        int32_t lastLineLen = 0;
    };
};

}  // namespace doz::graphics
