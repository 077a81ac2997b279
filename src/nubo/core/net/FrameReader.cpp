/*
 * Turns stream bytes into whole payloads through two entry points that share the same state:
 * feed() copies from a caller's buffer, while pendingBody() and filled() let the caller write
 * straight into the payload buffer. Both end in finishIfWhole(), which hands the buffer over and
 * goes back to reading a header.
 */
#include "nubo/core/net/FrameReader.h"

#include <algorithm>
#include <cstring>

#include "nubo/core/common/Utility.h"

namespace nubo::core::net {

FrameReader::Status FrameReader::feed(std::span<const uint8_t> input, size_t& consumed, std::vector<uint8_t>& frame) {
    consumed = 0;
    while (consumed < input.size()) {
        if (!inBody_) {
            const size_t take = std::min(sizeof header_ - headerRead_, input.size() - consumed);
            std::memcpy(header_ + headerRead_, input.data() + consumed, take);
            headerRead_ += take;
            consumed += take;
            // A split header is kept in header_ between calls: after 3 bytes, the next call takes
            // 1 more.
            if (headerRead_ < sizeof header_) return Status::NeedMore;
            headerRead_ = 0;
            const int32_t length = common::Utility::byteArrayToInt(header_);
            if (length < 1 || length > MAX_FRAME_LENGTH) {
                badLength_ = length;
                return Status::BadLength;
            }
            // The buffer grows as the payload arrives: a header alone takes no more than a window.
            bodyLength_ = static_cast<size_t>(length);
            body_.clear();
            body_.reserve(std::min(bodyLength_, FIRST_WINDOW));
            bodyRead_ = 0;
            inBody_ = true;
            continue;
        }
        const size_t take = std::min(bodyLength_ - bodyRead_, input.size() - consumed);
        // Only ever grows: pendingBody() may already have made the buffer longer than the bytes
        // read.
        if (body_.size() < bodyRead_ + take) body_.resize(bodyRead_ + take);
        std::memcpy(body_.data() + bodyRead_, input.data() + consumed, take);
        bodyRead_ += take;
        consumed += take;
        if (finishIfWhole(frame) == Status::Frame) return Status::Frame;
    }
    return Status::NeedMore;
}

std::span<uint8_t> FrameReader::pendingBody() {
    if (!inBody_) return {};
    // Room for the next part: at least a window, else as much as arrived already (so the buffer
    // at most doubles), never past the payload's end.
    if (body_.size() == bodyRead_) {
        // A payload of 200000 bytes gets room for 65536, then 65536 more, then the last 68928.
        body_.resize(bodyRead_ + std::min(bodyLength_ - bodyRead_, std::max(FIRST_WINDOW, bodyRead_)));
    }
    return std::span<uint8_t>(body_).subspan(bodyRead_);
}

FrameReader::Status FrameReader::filled(size_t count, std::vector<uint8_t>& frame) {
    // The clamp keeps a too large count from running past the room handed out.
    bodyRead_ = std::min(body_.size(), bodyRead_ + count);
    return finishIfWhole(frame);
}

FrameReader::Status FrameReader::finishIfWhole(std::vector<uint8_t>& frame) {
    if (!inBody_ || bodyRead_ < bodyLength_) return Status::NeedMore;
    inBody_ = false;
    bodyRead_ = 0;
    // Neither path sizes body_ beyond bodyLength_, so a whole frame carries no spare bytes at its
    // end.
    frame = std::move(body_);
    body_ = {};
    return Status::Frame;
}

void FrameReader::reset() {
    headerRead_ = 0;
    inBody_ = false;
    bodyRead_ = 0;
    bodyLength_ = 0;
    body_ = {};
    badLength_ = 0;
}

}  // namespace nubo::core::net
