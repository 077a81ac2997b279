#pragma once

namespace doz::io {

/// The wrapping around deflate data: a zlib header and Adler-32 trailer, or a gzip header and
/// CRC-32 trailer.
enum class ZlibFraming { ZLIB, GZIP };

}  // namespace doz::io
