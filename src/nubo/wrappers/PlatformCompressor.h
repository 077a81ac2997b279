#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "nubo/core/wrappers/AbstractCompressor.h"

namespace nubo::wrappers {

/// The compressor over zlib. A payload that announces more than MAX_LENGTH bytes is refused before
/// anything is allocated, and the output grows as the stream yields it, so a small payload cannot
/// make the reader allocate much more than it really holds.
class PlatformCompressor : public core::wrappers::AbstractCompressor {
public:
    /// The largest uncompressed length accepted (16 MiB).
    static constexpr int32_t MAX_LENGTH = 16 * 1024 * 1024;
    /// The output's first size; it then doubles as needed, up to the announced length.
    static constexpr size_t FIRST_OUTPUT = 64 * 1024;

    std::vector<uint8_t> compress(std::span<const uint8_t> data) override;
    std::vector<uint8_t> compress(std::string_view text) override;
    std::optional<std::vector<uint8_t>> decompress(std::span<const uint8_t> data) override;
    std::string decompressToString(std::span<const uint8_t> data) override;
};

}  // namespace nubo::wrappers
