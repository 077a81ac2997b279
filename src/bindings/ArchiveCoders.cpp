/*
 * Each factory makes an empty adapter and has it adopt a new platform coder, so callers receive
 * one that already has its native object.
 */
#include "bindings/ArchiveCoders.h"

#include "platform/objects/KeyedArchive.h"

namespace bindings {

std::shared_ptr<ArchiveCoder> ArchiveCoder::make() {
    auto adapter = std::make_shared<ArchiveCoder>(HandleMarker{});
    adapter->adopt(std::make_shared<platform::objects::KeyedArchiver>());
    return adapter;
}

std::vector<uint8_t> ArchiveCoder::encodedData() {
    return liveNativeAs<platform::objects::KeyedArchiver>(*this, "NSKeyedArchiver")->encodedData();
}

std::shared_ptr<ArchiveDecoder> ArchiveDecoder::make(const std::vector<uint8_t>& data) {
    auto adapter = std::make_shared<ArchiveDecoder>(HandleMarker{});
    // A refused archive throws here, before the return, so no caller gets a decoder without its
    // unarchiver.
    adapter->adopt(std::make_shared<platform::objects::KeyedUnarchiver>(data));
    return adapter;
}

}  // namespace bindings
