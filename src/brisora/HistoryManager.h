#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "brisora/History.h"

namespace doz::files {
class FileHandle;
}

namespace brisora {

/// The local history of finished games, kept in the private file "history.json" (the facade's
/// history path): loaded at first use, each new entry inserted first, and the whole file
/// written again after every change, each change announced with HistoryChangeEvent. The file
/// keeps every entry; the history list shows the first Settings::MAX_HISTORY_ENTRIES.
///
/// The file is replaced whole or not at all (a temporary file renamed over it). An entry that
/// cannot be read is logged and left out, and a copy of the file is kept as "history.json.bak"
/// (".bak.1", ... when taken) before it is first written again; a file that cannot be read at all
/// (or is larger than MAX_FILE_BYTES, or is a link the storage refuses) is moved aside under the
/// same names before anything new is written, or, when it cannot be moved, is never written
/// over; nothing stored is lost. Render thread only.
class HistoryManager {
public:
    static constexpr int64_t MAX_FILE_BYTES = int64_t{16} * 1024 * 1024;

    /// The one manager, loaded at first use.
    static HistoryManager& getInstance();
    /// Forgets the manager, for the next test.
    static void resetForTests();

    /// Newest first.
    const std::vector<HistoryEntry>& getItems() const { return history.items; }
    /// Inserts the entry first, saves and announces; false for none.
    bool addItem(std::optional<HistoryEntry> entry);
    /// Empties a history that is not empty, saves and announces.
    void reset();
    std::optional<doz::files::FileHandle> getFileHandle() const;
    /// Reads the file (a missing file is an empty history); announces unless the history was
    /// and stays empty.
    void load();
    /// Writes the whole history; a failure is logged and the entries stay in memory.
    void save();

private:
    void moveAside(const doz::files::FileHandle& file, const std::string& reason);
    /// Moves or copies the file to the first free ".bak" name; false, logged, when it cannot.
    bool keepAside(const doz::files::FileHandle& file, bool move);

    History history;
    /// An unreadable file that could not be moved aside: it is kept and never written over.
    bool unreadableFileKept = false;
    /// False while the file read last holds entries that were left out and no copy is kept.
    bool skippedEntriesKept = true;
};

}  // namespace brisora
