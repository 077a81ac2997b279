#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "nubo/core/packets/WireRecord.h"

namespace nubo::core::common {

/// One server news item of the change-log notification.
class ChangeLogEntry : public packets::WireRecord {
public:
    /// An optional link of the item: a caption and an address per platform name ("android",
    /// "html", "ios", "win8").
    class Link : public packets::WireRecord {
    public:
        std::optional<std::string> title;
        std::optional<std::map<std::string, std::string>> urls;

        static const packets::WireSchema wireSchema;
        const packets::WireSchema& schema() const override { return wireSchema; }
    };

    std::optional<std::string> content;
    /// Milliseconds since 1970, carried as decimal text; required.
    int64_t modifiedOn = 0;
    /// An entry read without "link" gets an empty link, never none.
    std::optional<Link> link;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::common
