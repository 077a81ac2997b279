#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nubo::core::wrappers {

/// The compression of "cdata" payloads: a 4-byte big-endian uncompressed length, then a zlib
/// stream that inflates to exactly that many bytes.
class AbstractCompressor {
public:
    virtual ~AbstractCompressor() = default;

    /// The length of `data` and its zlib stream at the default level.
    virtual std::vector<uint8_t> compress(std::span<const uint8_t> data) = 0;
    /// compress() of the text's UTF-8 bytes.
    virtual std::vector<uint8_t> compress(std::string_view text) = 0;
    /// The bytes the payload stands for; nullopt when it is shorter than 4 bytes, announces a
    /// negative or too large length, or its stream is corrupt or not exactly that long.
    virtual std::optional<std::vector<uint8_t>> decompress(std::span<const uint8_t> data) = 0;
    /// decompress() as UTF-8 text; a payload decompress() refuses is a NullPointerException.
    virtual std::string decompressToString(std::span<const uint8_t> data) = 0;
};

}  // namespace nubo::core::wrappers
