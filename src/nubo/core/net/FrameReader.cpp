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
            if (headerRead_ < sizeof header_) return Status::NeedMore;
            headerRead_ = 0;
            const int32_t length = common::Utility::byteArrayToInt(header_);
            if (length < 1 || length > MAX_FRAME_LENGTH) {
                badLength_ = length;
                return Status::BadLength;
            }
            body_.assign(static_cast<size_t>(length), 0);
            bodyRead_ = 0;
            inBody_ = true;
            continue;
        }
        const size_t take = std::min(body_.size() - bodyRead_, input.size() - consumed);
        std::memcpy(body_.data() + bodyRead_, input.data() + consumed, take);
        bodyRead_ += take;
        consumed += take;
        if (finishIfWhole(frame) == Status::Frame) return Status::Frame;
    }
    return Status::NeedMore;
}

std::span<uint8_t> FrameReader::pendingBody() {
    if (!inBody_) return {};
    return std::span<uint8_t>(body_).subspan(bodyRead_);
}

FrameReader::Status FrameReader::filled(size_t count, std::vector<uint8_t>& frame) {
    bodyRead_ = std::min(body_.size(), bodyRead_ + count);
    return finishIfWhole(frame);
}

FrameReader::Status FrameReader::finishIfWhole(std::vector<uint8_t>& frame) {
    if (!inBody_ || bodyRead_ < body_.size()) return Status::NeedMore;
    inBody_ = false;
    bodyRead_ = 0;
    frame = std::move(body_);
    body_ = {};
    return Status::Frame;
}

void FrameReader::reset() {
    headerRead_ = 0;
    inBody_ = false;
    bodyRead_ = 0;
    body_ = {};
    badLength_ = 0;
}

}  // namespace nubo::core::net
