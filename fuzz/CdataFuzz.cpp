// Feeds arbitrary text to the "cdata" decoder (Base64, then a length-prefixed zlib stream, then
// JSON) and arbitrary bytes to the decompressor behind it. Decoding either gives a JSON value or
// none; the decompressor never hands out more than its cap, nor a length other than announced.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "doz/utils/Base64Coder.h"
#include "nubo/core/common/Utility.h"
#include "nubo/wrappers/PlatformCompressor.h"

namespace {

using nubo::core::common::Utility;
using nubo::wrappers::PlatformCompressor;

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PlatformCompressor compressor;
    const std::span<const uint8_t> bytes(data, size);
    if (const auto inflated = compressor.decompress(bytes)) {
        check(inflated->size() <= static_cast<size_t>(PlatformCompressor::MAX_LENGTH));
        check(static_cast<int64_t>(inflated->size()) == Utility::byteArrayToInt(bytes.first(4)));
    }
    Utility::base64ZlibStringToJson(std::string_view(reinterpret_cast<const char*>(data), size), compressor);
    // The same bytes as a payload, so the decoder's later stages are reached too.
    Utility::base64ZlibStringToJson(doz::utils::Base64Coder::encode(bytes), compressor);
    return 0;
}
