// Feeds arbitrary bytes to the socket frame reader, in pieces whose size the first byte chooses,
// sometimes filling a long payload in place. Every frame delivered must have a length within
// 1..MAX_FRAME_LENGTH, and a refused header must announce a length outside it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "nubo/core/net/FrameReader.h"

namespace {

using nubo::core::net::FrameReader;

void check(bool condition) {
    if (!condition) std::abort();
}

void checkFrame(const std::vector<uint8_t>& frame) {
    check(!frame.empty() && frame.size() <= static_cast<size_t>(FrameReader::MAX_FRAME_LENGTH));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t piece = data[0] % 32 + 1;
    const bool inPlace = (data[0] & 0x80) != 0;
    std::span<const uint8_t> stream(data + 1, size - 1);
    FrameReader reader;
    std::vector<uint8_t> frame;
    while (!stream.empty()) {
        std::span<const uint8_t> chunk = stream.first(std::min(piece, stream.size()));
        stream = stream.subspan(chunk.size());
        const std::span<uint8_t> pending = reader.pendingBody();
        if (inPlace && !pending.empty()) {
            const size_t count = std::min(pending.size(), chunk.size());
            std::copy(chunk.begin(), chunk.begin() + static_cast<ptrdiff_t>(count), pending.begin());
            if (reader.filled(count, frame) == FrameReader::Status::Frame) checkFrame(frame);
            chunk = chunk.subspan(count);
        }
        while (!chunk.empty()) {
            size_t used = 0;
            const FrameReader::Status status = reader.feed(chunk, used, frame);
            check(used <= chunk.size());
            chunk = chunk.subspan(used);
            if (status == FrameReader::Status::BadLength) {
                check(reader.badLength() < 1 || reader.badLength() > FrameReader::MAX_FRAME_LENGTH);
                return 0;
            }
            if (status == FrameReader::Status::Frame) checkFrame(frame);
            if (status == FrameReader::Status::NeedMore) check(chunk.empty());
        }
    }
    return 0;
}
