// The key tables of the history file, and its reader that keeps every entry it can read.

#include <memory>

#include "brisora/History.h"
#include "brisora/HistoryEntry.h"
#include "doz/utils/JsonReader.h"
#include "doz/utils/SerializationException.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/packets/WireKeys.h"

namespace brisora {

using nubo::core::logger::Log;
using nubo::core::packets::WireKey;
using nubo::core::packets::WireRecord;
using nubo::core::packets::WireSchema;
using namespace nubo::core::packets::wire;

// The reading and writing steps of the top level, which a key table cannot say.
struct HistoryKeys {
    // Fills the history from the parsed object. The record is a History because only History's
    // schema names this function.
    static void read(Json& json, const JsonValue& data, WireRecord& record, const WireSchema&) {
        auto& history = static_cast<History&>(record);
        history.items.clear();
        history.skipped = 0;
        const JsonValue* entries = data.get("entries");
        // Absent or null entries leave the history empty, without an error.
        if (entries == nullptr || entries->isNull()) return;
        // Outside the try below, so a wrong kind fails the whole reading instead of counting as
        // one skipped entry.
        if (!entries->isArray()) failKind(*entries, "an array");
        int32_t index = 0;
        for (const JsonValue& element : *entries) {
            // A fresh entry for each element, so values read before a failure cannot leak into the
            // next one.
            HistoryEntry entry;
            // The try is inside the loop to keep the other entries: good, bad, good gives two
            // items, one skipped and a log line for entry 1.
            try {
                readElement(json, element, entry);
                history.items.push_back(std::move(entry));
            } catch (const std::exception& e) {
                ++history.skipped;
                Log::e("History. Entry " + std::to_string(index) + " skipped: " + e.what());
            }
            // Counts skipped elements too, so the logged number is the zero-based position in the
            // file.
            ++index;
        }
    }

    static void write(Json& json, const WireRecord& record, const WireSchema&) {
        const auto& history = static_cast<const History&>(record);
        // Opens the "entries" array; the pop() after the loop closes it.
        writerOf(json).name("entries").array();
        for (const HistoryEntry& entry : history.items) writeElement(json, entry);
        writerOf(json).pop();
    }
};

namespace {

using HistoryPlayer = HistoryEntry::PlayerInfo;

constexpr WireKey playerKeys[] = {
    key<&HistoryPlayer::clid>("clid"), key<&HistoryPlayer::award>("award"), key<&HistoryPlayer::score>("score"),
    key<&HistoryPlayer::rank>("rank"), key<&HistoryPlayer::name>("name"), key<&HistoryPlayer::type>("type"),
};

// These names are the file format: renaming one breaks the reading of files already written.
constexpr WireKey entryKeys[] = {
    key<&HistoryEntry::timestamp>("ts"),
    key<&HistoryEntry::mode>("mod"),
    key<&HistoryEntry::variation>("var"),
    key<&HistoryEntry::playerScores>("players").required(),
};

}  // namespace

// constinit makes the three schemas constants set up at compile time, so they are ready before any
// start-up code runs.
constinit const WireSchema HistoryEntry::PlayerInfo::wireSchema{"HistoryEntry.PlayerInfo", nullptr, playerKeys};
constinit const WireSchema HistoryEntry::wireSchema{"HistoryEntry", nullptr, entryKeys};
constinit const WireSchema History::wireSchema{.name = "History", .read = &HistoryKeys::read, .write = &HistoryKeys::write};

History History::parse(std::string_view text, Reading* reading) {
    std::unique_ptr<JsonValue> root;
    try {
        root = doz::utils::JsonReader().parse(text);
    } catch (const doz::utils::SerializationException&) {
        throw doz::utils::SerializationException("Not JSON.");
    }
    if (!root) throw doz::utils::SerializationException("Not JSON.");
    History history;
    Json json;
    history.read(json, *root);
    // Set only when reading succeeded; after an exception the caller's Reading is untouched.
    if (reading != nullptr) reading->skippedEntries = history.skipped;
    return history;
}

}  // namespace brisora
