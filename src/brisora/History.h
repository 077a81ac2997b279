#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "brisora/HistoryEntry.h"
#include "nubo/core/packets/WireRecord.h"

namespace brisora {

/// The local history of finished games, newest first: the content of "history.json", one
/// object {"entries":[...]} in standard JSON without line breaks.
class History : public nubo::core::packets::WireRecord {
public:
    /// What reading a history text found.
    struct Reading {
        /// The entries that could not be read, each logged and left out.
        int32_t skippedEntries = 0;
    };

    /// Reads a history text as the lenient reader takes it. An entry that cannot be read (a
    /// missing number, an unknown id) is logged and left out, and the others are kept; a missing
    /// or empty "entries" gives an empty history. Text that is not a JSON object, or whose
    /// "entries" is not an array, raises doz::utils::SerializationException.
    static History parse(std::string_view text, Reading* reading = nullptr);

    std::vector<HistoryEntry> items;

    static const nubo::core::packets::WireSchema wireSchema;
    const nubo::core::packets::WireSchema& schema() const override { return wireSchema; }

private:
    friend struct HistoryKeys;
    int32_t skipped = 0;
};

}  // namespace brisora
