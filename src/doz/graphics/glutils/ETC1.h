#pragma once

// The ETC1 codec (4x4 blocks of the published ETC1 format, with the 16-byte PKM header) and ETC1
// images in memory, read from and written to the gzip-wrapped ".etc1" file format.
//
// Every codec operation checks its offsets and sizes against the buffers before it reads or
// writes a byte; a range outside a buffer is an IllegalArgumentException.

#include <cstdint>
#include <memory>
#include <string>

#include "doz/graphics/Pixmap.h"
#include "doz/io/ByteBuffer.h"
#include "doz/utils/Disposable.h"

namespace doz::files {
class FileHandle;
}

namespace doz::graphics::glutils {

class ETC1 {
public:
    ETC1() = delete;

    static constexpr int32_t PKM_HEADER_SIZE = 16;
    /// The GL internal format of ETC1 RGB data.
    static constexpr int32_t ETC1_RGB8_OES = 0x8D64;

    /// One ETC1 image in memory: blocks alone (dataOffset 0) or a PKM header followed by the
    /// blocks (dataOffset 16). Owns its buffer when the buffer is an unsafe buffer (BufferUtils):
    /// dispose() or the destructor frees it.
    class ETC1Data : public utils::Disposable {
    public:
        /// Prints a warning when a side is not a power of two.
        ETC1Data(int32_t width, int32_t height, io::ByteBuffer compressedData, int32_t dataOffset);
        /// Reads an ".etc1" file. Any failure, including a file shorter or longer than it
        /// announces, a bad PKM header or fewer blocks than the header's size needs, is
        /// "Couldn't load pkm file '<path>'" with the cause.
        explicit ETC1Data(const files::FileHandle& pkmFile);
        ~ETC1Data() override;
        ETC1Data(const ETC1Data&) = delete;
        ETC1Data& operator=(const ETC1Data&) = delete;

        bool hasPKMHeader() const { return dataOffset == PKM_HEADER_SIZE; }
        /// Writes the whole buffer as an ".etc1" file; failures are "Couldn't write PKM file to
        /// '<path>'" with the cause.
        void write(const files::FileHandle& file);
        /// Frees the buffer (idempotent).
        void dispose() override;
        std::string toString() const;

        int32_t width;
        int32_t height;
        io::ByteBuffer compressedData;
        int32_t dataOffset;

    private:
        void checkNPOT() const;
        bool disposed = false;
    };

    /// 2 for RGB565, 3 for RGB888; other formats fail with "Can only handle RGB565 or RGB888 images".
    static int32_t getPixelSize(Pixmap::Format format);
    /// The pixmap's pixels as ETC1 blocks without a header.
    static std::unique_ptr<ETC1Data> encodeImage(Pixmap& pixmap);
    /// The same with a PKM header.
    static std::unique_ptr<ETC1Data> encodeImagePKM(Pixmap& pixmap);
    /// A new pixmap (owned by the caller) in `format` (RGB565 or RGB888) decoded from the data.
    static std::unique_ptr<Pixmap> decodeImage(const ETC1Data& etc1Data, Pixmap::Format format);

    // The codec. Offsets count bytes from element 0 of their buffer.

    /// Bytes of the blocks of a width x height image.
    static int32_t getCompressedDataSize(int32_t width, int32_t height);
    /// Writes a PKM header for that size (each side 0..65535) at `offset`.
    static void formatHeader(io::ByteBuffer& header, int32_t offset, int32_t width, int32_t height);
    static int32_t getWidthPKM(const io::ByteBuffer& header, int32_t offset);
    static int32_t getHeightPKM(const io::ByteBuffer& header, int32_t offset);
    static bool isValidPKM(const io::ByteBuffer& header, int32_t offset);
    /// Writes width x height pixels of `pixelSize` bytes (2: RGB565, 3: RGB888, rows packed) into
    /// `decoded` from `decodedOffset`.
    static void decodeImage(const io::ByteBuffer& compressed, int32_t offset, io::ByteBuffer& decoded,
                            int32_t decodedOffset, int32_t width, int32_t height, int32_t pixelSize);
    /// The blocks of the image in a new unsafe buffer (BufferUtils).
    static io::ByteBuffer encodeImage(const io::ByteBuffer& image, int32_t offset, int32_t width, int32_t height,
                                      int32_t pixelSize);
    /// A PKM header and the blocks, in a new unsafe buffer.
    static io::ByteBuffer encodeImagePKM(const io::ByteBuffer& image, int32_t offset, int32_t width, int32_t height,
                                         int32_t pixelSize);
};

}  // namespace doz::graphics::glutils
