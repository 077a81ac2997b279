#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "nubo/core/packets/GeneralResponse.h"

namespace nubo::core::general {

/// Information on downloadable asset files; the body is read under status OK only.
class GetAssetsInfoResponse : public packets::GeneralResponse {
public:
    /// One asset file: its name under the base address, its size (required) and its time of change.
    class FileInfo : public packets::WireRecord {
    public:
        std::optional<std::string> name;
        int64_t size = 0;
        /// Milliseconds since 1970, or none.
        std::optional<int64_t> lastModified;

        static const packets::WireSchema wireSchema;
        const packets::WireSchema& schema() const override { return wireSchema; }
    };

    /// The asset set; the base address and files are read and written only when not lastModTimeOnly.
    class Data : public packets::WireRecord {
    public:
        // User-provided: the enclosing record holds this one in std::optional before the member
        // initializers below are known, and a defaulted constructor would not count yet.
        Data() {}

        std::optional<std::string> gameConfigId;
        std::optional<std::string> platform;
        std::optional<std::string> assetsKey;
        bool lastModTimeOnly = false;
        /// Milliseconds since 1970.
        int64_t lastModTime = 0;
        std::optional<std::string> baseUrl;
        std::optional<std::vector<FileInfo>> files;

        static const packets::WireSchema wireSchema;
        const packets::WireSchema& schema() const override { return wireSchema; }
    };

    GetAssetsInfoResponse() : GeneralResponse(enums::GeneralRequestType::GetAssetsInfo) {}

    std::optional<Data> data;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
