#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "bindings/ObjectAdapter.h"

namespace bindings {

/// The platform's coder: objects that archive themselves (`encode(coder)`) write into it. Its
/// data holds whatever they archived, token texts included: never log it, and keep it only
/// where secrets go.
class ArchiveCoder : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "ArchiveCoder";
    explicit ArchiveCoder(HandleMarker marker) : ObjectAdapter(marker) {}
    std::string_view adapterName() const override { return ADAPTER_NAME; }

    static std::shared_ptr<ArchiveCoder> make();
    /// The archive written so far (platform::objects::ArchiveError past its size limit).
    std::vector<uint8_t> encodedData();
};

/// The platform's decoder over an archive's bytes. A damaged or hostile archive is refused when
/// the decoder is made, with platform::objects::ArchiveError.
class ArchiveDecoder : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "ArchiveDecoder";
    explicit ArchiveDecoder(HandleMarker marker) : ObjectAdapter(marker) {}
    std::string_view adapterName() const override { return ADAPTER_NAME; }

    static std::shared_ptr<ArchiveDecoder> make(const std::vector<uint8_t>& data);
};

}  // namespace bindings
