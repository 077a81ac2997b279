/*
 * Keeps the game history in memory and mirrors it to one file. load() fills the list and records
 * in two flags what must happen before the file may be written again; save() obeys them. addItem()
 * and reset() change the list, save it and then announce the change, so listeners run after the
 * write was tried.
 */
#include "brisora/HistoryManager.h"

#include <memory>

#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/global/PrivateFiles.h"
#include "brisora/global/Zindo.h"
#include "doz/files/FileHandle.h"
#include "doz/io/RegularFile.h"
#include "nubo/core/logger/Log.h"

namespace brisora {

using global::Zindo;
using nubo::core::logger::Log;

namespace {

std::unique_ptr<HistoryManager>& historyManagerInstance() {
    static std::unique_ptr<HistoryManager> manager;
    return manager;
}

void publishChange() {
    // Without a dispatcher the change goes unannounced.
    if (events::ZindoEventDispatcher* dispatcher = Zindo::getEventDispatcher()) {
        dispatcher->publish(events::HistoryChangeEvent());
    }
}

}  // namespace

HistoryManager& HistoryManager::getInstance() {
    if (!historyManagerInstance()) {
        // Stored before load() runs, because load() may publish an event: a listener that calls
        // getInstance() from it then finds this manager instead of making another.
        historyManagerInstance() = std::make_unique<HistoryManager>();
        historyManagerInstance()->load();
    }
    return *historyManagerInstance();
}

void HistoryManager::resetForTests() { historyManagerInstance().reset(); }

// With B and A held, adding C gives C, B, A. True means the entry is in memory; save() logs its
// own failures and does not report them here.
bool HistoryManager::addItem(std::optional<HistoryEntry> entry) {
    if (!entry) return false;
    history.items.insert(history.items.begin(), std::move(*entry));
    save();
    publishChange();
    return true;
}

void HistoryManager::reset() {
    if (history.items.empty()) return;
    history.items.clear();
    save();
    publishChange();
}

std::optional<doz::files::FileHandle> HistoryManager::getFileHandle() const {
    return Zindo::getStorageFileHandle(Zindo::getHistoryFilePath());
}

void HistoryManager::load() {
    // Taken before the list is cleared, for the comparison at the end.
    const bool wasEmpty = history.items.empty();
    history.items.clear();
    skippedEntriesKept = true;
    const std::optional<doz::files::FileHandle> file = getFileHandle();
    if (!file) {
        Log::w("Cannot open file!");
    } else {
        // A file the storage refuses (a link leading out of it) fails here like any unreadable one.
        try {
            // A regular file within the cap only: a pipe is not waited on, a device or a huge
            // file is not read.
            const doz::io::RegularFileContents contents = doz::io::readRegularFile(file->file(), MAX_FILE_BYTES);
            if (contents.outcome == doz::io::RegularFileContents::Outcome::Read) {
                History::Reading reading;
                history = History::parse(std::string(contents.data.begin(), contents.data.end()), &reading);
                if (reading.skippedEntries > 0) {
                    Log::w("History. " + std::to_string(reading.skippedEntries) + " unreadable entries left out");
                    // The copy is left to the first save(), so a file that is only read gets no
                    // backup.
                    skippedEntriesKept = false;
                }
            } else if (contents.outcome != doz::io::RegularFileContents::Outcome::Missing) {
                moveAside(*file, file->path() + " " + contents.problem);
            }
        } catch (const std::exception& e) {
            history.items.clear();
            moveAside(*file, e.what());
        }
    }
    // Only empty to empty is silent; three entries read again as three are announced.
    if (!(wasEmpty && history.items.empty())) publishChange();
}

void HistoryManager::moveAside(const doz::files::FileHandle& file, const std::string& reason) {
    // When the move fails the flag becomes true and save() refuses to write.
    Log::e("History. Unreadable file: " + reason);
    // The file stays where it is and is never written over unless it was moved.
    unreadableFileKept = !keepAside(file, true);
}

bool HistoryManager::keepAside(const doz::files::FileHandle& file, bool move) {
    try {
        // For "history.json" the names tried are "history.json.bak", then ".bak.1" up to
        // ".bak.99".
        for (int32_t attempt = 0; attempt < 100; ++attempt) {
            std::string name = file.name() + ".bak";
            if (attempt != 0) name.append(".").append(std::to_string(attempt));
            const doz::files::FileHandle aside = file.sibling(name);
            // A taken name is skipped, so an earlier backup is never the target.
            if (aside.exists()) continue;
            if (move) {
                file.moveTo(aside);
                Log::w("History. Moved aside as " + name);
            } else {
                file.copyTo(aside);
                Log::w("History. Kept aside as " + name);
            }
            return true;
        }
        Log::e("History. No free name to keep the file aside");
    } catch (const std::exception& e) {
        Log::e(std::string("History. Cannot keep the file aside: ") + e.what());
    }
    return false;
}

void HistoryManager::save() {
    const std::optional<doz::files::FileHandle> file = getFileHandle();
    if (!file) {
        Log::w("Cannot open file!");
        return;
    }
    if (unreadableFileKept) {
        Log::e("History. Not written: the unreadable file could not be moved aside");
        return;
    }
    // Entries left out when the file was read exist only in the file: a copy of it is kept
    // before the first write replaces it.
    if (!skippedEntriesKept) {
        // On failure the flag stays false, so nothing is written and the next save() tries the
        // copy again. Once it succeeds, later saves make no further copy.
        if (!keepAside(*file, false)) {
            Log::e("History. Not written: the file with unreadable entries could not be kept aside");
            return;
        }
        skippedEntriesKept = true;
    }
    try {
        global::writeWholeFile(*file, history.toJson(), global::FileAccess::Shared);
    } catch (const std::exception& e) {
        Log::e(std::string("History. Cannot write: ") + e.what());
    }
}

}  // namespace brisora
