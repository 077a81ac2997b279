#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace nubo::core::net {

/// Cuts a byte stream into frames: a 4-byte big-endian signed length N, then N bytes of payload.
/// Bytes may arrive in any pieces; each frame gets one buffer, grown as its bytes arrive (a header
/// alone costs at most FIRST_WINDOW bytes, whatever it announces). A length below 1 or above
/// MAX_FRAME_LENGTH is a bad length: the stream cannot be read further.
class FrameReader {
public:
    /// The largest payload accepted (16 MiB); a longer one is treated like a length below 1.
    static constexpr int32_t MAX_FRAME_LENGTH = 16 * 1024 * 1024;
    /// The room a payload's buffer starts with, and the least pendingBody() offers.
    static constexpr size_t FIRST_WINDOW = 64 * 1024;

    enum class Status {
        /// `frame` holds a whole payload.
        Frame,
        /// All given bytes were taken; more are needed.
        NeedMore,
        /// The header announced badLength(); nothing more can be read.
        BadLength,
    };

    /// Takes bytes from the front of `input`, stopping at the end of the first complete frame;
    /// `consumed` tells how many were taken.
    Status feed(std::span<const uint8_t> input, size_t& consumed, std::vector<uint8_t>& frame);
    /// When a payload is being read: room for the next part of it (at least FIRST_WINDOW bytes,
    /// or what is still missing when that is less), to be filled directly (say by a socket read),
    /// then announced with filled(). Empty otherwise. The room stays valid until the next call of
    /// pendingBody() or feed().
    std::span<uint8_t> pendingBody();
    /// Announces `count` bytes written into pendingBody(); Frame when the payload is now whole.
    Status filled(size_t count, std::vector<uint8_t>& frame);
    /// The length of the last bad header.
    int32_t badLength() const { return badLength_; }
    /// Forgets any frame in progress (a new stream starts).
    void reset();

private:
    Status finishIfWhole(std::vector<uint8_t>& frame);

    uint8_t header_[4] = {0, 0, 0, 0};
    size_t headerRead_ = 0;
    bool inBody_ = false;
    size_t bodyRead_ = 0;
    // The payload's announced length; body_ holds the bytes read (and room handed out for more).
    size_t bodyLength_ = 0;
    std::vector<uint8_t> body_;
    int32_t badLength_ = 0;
};

}  // namespace nubo::core::net
