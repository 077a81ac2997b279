/*
 * Packs bytes as a four-byte uncompressed length followed by a zlib stream, and unpacks the same
 * layout. Both directions convert the length through the Utility pair, so the two must agree on
 * byte order. No state is kept between calls. Unusable input gives nullopt from decompress, and
 * decompressToString turns that into an exception.
 */
#include "nubo/wrappers/PlatformCompressor.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "doz/utils/detail/Throw.h"
#include "nubo/core/common/Utility.h"

namespace nubo::wrappers {

using core::common::Utility;

std::vector<uint8_t> PlatformCompressor::compress(std::span<const uint8_t> data) {
    z_stream stream{};
    if (deflateInit(&stream, 6) != Z_OK) throw std::runtime_error("deflateInit failed");
    // Holds the place of the length, which is copied in once the stream is complete.
    std::vector<uint8_t> result(4);
    uint8_t piece[1024];
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        stream.next_out = piece;
        stream.avail_out = sizeof piece;
        // All input is supplied at once, so Z_FINISH is right from the first pass; a full piece
        // just means another pass. A 2500-byte stream comes out as 1024, 1024 and 452 bytes.
        status = deflate(&stream, Z_FINISH);
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
            deflateEnd(&stream);
            throw std::runtime_error("deflate failed");
        }
        result.insert(result.end(), piece, piece + (sizeof piece - stream.avail_out));
    }
    deflateEnd(&stream);
    const auto length = Utility::intToByteArray(static_cast<int32_t>(data.size()));
    std::memcpy(result.data(), length.data(), length.size());
    return result;
}

std::vector<uint8_t> PlatformCompressor::compress(std::string_view text) {
    return compress(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::optional<std::vector<uint8_t>> PlatformCompressor::decompress(std::span<const uint8_t> data) {
    if (data.size() < 4) return std::nullopt;
    const int32_t announced = Utility::byteArrayToInt(data.first(4));
    if (announced < 0 || announced > MAX_LENGTH) return std::nullopt;
    const auto length = static_cast<size_t>(announced);
    std::vector<uint8_t> result;
    // An announced zero gives an empty vector, distinct from nullopt, and the stream is not read.
    if (length == 0) return result;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return std::nullopt;
    stream.next_in = const_cast<Bytef*>(data.data() + 4);
    stream.avail_in = static_cast<uInt>(data.size() - 4);
    // The output grows as the stream yields it, never past the announced length: a payload that
    // announces much and holds little costs little.
    size_t produced = 0;
    int status = Z_OK;
    while (status == Z_OK) {
        // For an announced 200000 the sizes are 65536, 131072 and 200000.
        if (produced == result.size() && result.size() < length) {
            result.resize(result.size() + std::min(length - result.size(), std::max(FIRST_OUTPUT, result.size())));
        }
        // Set again on each pass because resize may move the buffer.
        stream.next_out = result.data() + produced;
        stream.avail_out = static_cast<uInt>(result.size() - produced);
        // With the output full at the announced length, this only checks that the stream ends there.
        status = inflate(&stream, Z_NO_FLUSH);
        produced = result.size() - stream.avail_out;
    }
    inflateEnd(&stream);
    // A stream cut short fails the first test; one ending before the announced length fails the
    // second.
    if (status != Z_STREAM_END || produced != length) return std::nullopt;
    return result;
}

std::string PlatformCompressor::decompressToString(std::span<const uint8_t> data) {
    std::optional<std::vector<uint8_t>> bytes = decompress(data);
    if (!bytes) doz::utils::throwNullPointerException("Invalid compressed data");
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace nubo::wrappers
