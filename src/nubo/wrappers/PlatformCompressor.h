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
/// anything is allocated, so a small payload cannot make the reader allocate gigabytes.
class PlatformCompressor : public core::wrappers::AbstractCompressor {
public:
    /// The largest uncompressed length accepted (16 MiB).
    static constexpr int32_t MAX_LENGTH = 16 * 1024 * 1024;

    std::vector<uint8_t> compress(std::span<const uint8_t> data) override;
    std::vector<uint8_t> compress(std::string_view text) override;
    std::optional<std::vector<uint8_t>> decompress(std::span<const uint8_t> data) override;
    std::string decompressToString(std::span<const uint8_t> data) override;
};

}  // namespace nubo::wrappers
