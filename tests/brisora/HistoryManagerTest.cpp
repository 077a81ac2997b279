/*
 * Runs the history manager against real files in the test bed's local folder and checks what it
 * holds in memory, writes to history.json, logs and announces. A test that needs an existing file
 * puts it there before it first uses the manager, because the manager reads it at its start.
 * Adding a game updates the list and then the file, and a file that cannot be written does not
 * cost the game in memory. Content that could not be read is kept under a .bak name, or left where
 * it is, before new content may take its place. HistoryChange events are counted after deliver()
 * has run the frames.
 */
#include "brisora/HistoryManager.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "brisora/support/GameTestBed.h"
#include "brisora/support/RecordedEvents.h"
#include "support/TempFolder.h"

namespace brisora {
namespace {

using doz::support::TempFolder;

// Builds a game that can be told apart by its timestamp alone. A new entry already has an empty
// player list, so a player can be added without creating the list first.
HistoryEntry game(int64_t timestamp) {
    HistoryEntry entry;
    entry.timestamp = timestamp;
    HistoryEntry::PlayerInfo& player = entry.playerScores->emplace_back();
    player.name = "P" + std::to_string(timestamp);
    player.score = 10;
    player.rank = 1;
    return entry;
}

class HistoryManagerTest : public ::testing::Test {
protected:
    std::string path(const std::string& name = "history.json") const { return bed.local() + "/" + name; }
    void writeFile(const std::string& content, const std::string& name = "history.json") {
        // The local folder may not exist yet when a test writes its file before the manager has
        // saved anything.
        if (!TempFolder::isFolder(bed.local())) TempFolder::makeFolder(bed.local());
        TempFolder::writeFile(path(name), content);
    }
    std::vector<int64_t> timestamps() {
        std::vector<int64_t> seen;
        for (const HistoryEntry& entry : HistoryManager::getInstance().getItems()) seen.push_back(entry.timestamp);
        return seen;
    }
    // Events are checked after these frames have run, so call this before reading or clearing
    // `events`.
    void deliver() {
        bed.frame(0);
        bed.frame(0);
    }

    testsupport::GameTestBed bed{testsupport::PackagedFiles{}};
    testsupport::RecordedEvents events;
};

// With no file and no entries, neither the start nor reset() changes anything, so no event is sent
// and no file appears. A null item is refused with false.
TEST_F(HistoryManagerTest, AFirstStartHasAnEmptyHistoryAndAnnouncesNothing) {
    EXPECT_TRUE(HistoryManager::getInstance().getItems().empty());
    HistoryManager::getInstance().reset();
    deliver();
    EXPECT_TRUE(events.names.empty());
    EXPECT_FALSE(TempFolder::exists(path())) << "an empty reset writes nothing";
    EXPECT_FALSE(HistoryManager::getInstance().addItem(std::nullopt));
}

TEST_F(HistoryManagerTest, EachNewGameComesFirstInTheListAndTheFileWhichKeepsThemAll) {
    HistoryManager& history = HistoryManager::getInstance();
    // The loop variable hides the helper of the same name, hence the qualified call. Each call
    // saves and announces on its own, which is why 101 events are counted below.
    for (int64_t game = 1; game <= 101; ++game) ASSERT_TRUE(history.addItem(::brisora::game(game)));
    EXPECT_EQ(history.getItems().size(), 101u) << "the list shows 100; the history keeps every game";
    EXPECT_EQ(history.getItems().front().timestamp, 101);
    const History stored = History::parse(TempFolder::readFile(path()));
    ASSERT_EQ(stored.items.size(), 101u);
    EXPECT_EQ(stored.items[0].timestamp, 101);
    EXPECT_EQ(stored.items[1].timestamp, 100);
    deliver();
    EXPECT_EQ(events.count("HistoryChange"), 101);

    // Dropping the manager makes the next getInstance() start from the file, so the 101 entries
    // can come from nowhere else.
    HistoryManager::resetForTests();
    EXPECT_EQ(HistoryManager::getInstance().getItems().size(), 101u) << "read back at the next start";
    HistoryManager::getInstance().reset();
    // Resetting a history that has entries does write: the file stays, with an empty list in it.
    EXPECT_EQ(TempFolder::readFile(path()), R"({"entries":[]})");
}

TEST_F(HistoryManagerTest, BadEntriesAreLeftOutAndTheRestIsKept) {
    // Type 77 is no known player type. One bad player drops the whole game with timestamp 2, and
    // the games around it keep their order.
    writeFile(R"({"entries":[{"ts":3,"mod":0,"var":1,"players":[]},{"ts":2,"mod":0,"var":1,"players":[{"clid":1,)"
              R"("award":0,"score":1,"rank":1,"name":"x","type":77}]},{"ts":1,"mod":0,"var":1,"players":[]}]})");
    EXPECT_EQ(timestamps(), (std::vector<int64_t>{3, 1}));
    EXPECT_TRUE(bed.log().contains("WARN History. 1 unreadable entries left out"));
    deliver();
    EXPECT_EQ(events.count("HistoryChange"), 1);
}

TEST_F(HistoryManagerTest, AnUnreadableFileIsMovedAsideBeforeAnythingNewIsWritten) {
    const std::string broken = R"({"entries":[{"ts":1,"mod":0,)";
    writeFile(broken);
    // With .bak taken, the broken file must go to the next free name, .bak.1, so that the older
    // copy is not lost.
    writeFile("an older one", "history.json.bak");
    EXPECT_TRUE(HistoryManager::getInstance().getItems().empty());
    EXPECT_TRUE(bed.log().contains("ERRO History. Unreadable file: "));
    EXPECT_FALSE(TempFolder::exists(path()));
    EXPECT_EQ(TempFolder::readFile(path("history.json.bak")), "an older one");
    EXPECT_EQ(TempFolder::readFile(path("history.json.bak.1")), broken);
    // The broken file is out of the way now, so this save creates a new history.json with one
    // entry and leaves both copies alone.
    ASSERT_TRUE(HistoryManager::getInstance().addItem(game(5)));
    EXPECT_EQ(History::parse(TempFolder::readFile(path())).items.size(), 1u);
    EXPECT_EQ(TempFolder::readFile(path("history.json.bak.1")), broken);
}

TEST_F(HistoryManagerTest, AnUnreadableFileThatCannotBeMovedIsNeverWrittenOver) {
    const std::string broken = "[not a history]";
    writeFile(broken);
    writeFile("", "history.json.bak");
    // Together with .bak this takes 100 names, up to .bak.99, and leaves the manager no name to
    // move the broken file to.
    for (int i = 1; i < 100; ++i) writeFile("", "history.json.bak." + std::to_string(i));
    HistoryManager& history = HistoryManager::getInstance();
    // The result says that the game was taken into the history, not that it was saved: the refused
    // write shows in the log alone.
    EXPECT_TRUE(history.addItem(game(5)));
    EXPECT_EQ(history.getItems().size(), 1u) << "the game is kept in memory";
    EXPECT_EQ(TempFolder::readFile(path()), broken);
    EXPECT_TRUE(bed.log().contains("ERRO History. Not written: the unreadable file could not be moved aside"));
}

// A file too large to read, or a pipe no one writes to, is neither read nor waited on: it is
// moved aside as it was.
TEST_F(HistoryManagerTest, AFileTooLargeToReadOrNoRegularFileIsMovedAside) {
    struct Case {
        const char* kind;
        std::function<void()> make;
        const char* problem;
    };
    // The first content is valid JSON, so its size is the only reason to refuse it: the spaces
    // alone reach the limit and the brackets and key add 14 bytes. A failing ASSERT in the second
    // function leaves that function, not the test.
    const Case cases[] = {
        {"too large", [&] { writeFile(R"({"entries":[)" + std::string(HistoryManager::MAX_FILE_BYTES, ' ') + "]}"); },
         "is larger than 16 MiB"},
        {"pipe", [&] { ASSERT_EQ(::mkfifo(path().c_str(), 0600), 0); }, "is a pipe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Each case needs a manager that has not read a file yet and a free .bak name, which the
        // case before has used up.
        HistoryManager::resetForTests();
        ::remove(path("history.json.bak").c_str());
        c.make();
        EXPECT_TRUE(HistoryManager::getInstance().getItems().empty());
        EXPECT_TRUE(bed.log().contains(std::string("ERRO History. Unreadable file: history.json ") + c.problem));
        EXPECT_TRUE(TempFolder::exists(path("history.json.bak")));
        EXPECT_FALSE(TempFolder::exists(path()));
    }
}

TEST_F(HistoryManagerTest, ALoadThatEmptiesTheHistoryAnnouncesIt) {
    HistoryManager& history = HistoryManager::getInstance();
    ASSERT_TRUE(history.addItem(game(1)));
    deliver();
    // Adding the game was announced too, so the count is taken here and the load is expected to
    // add exactly one.
    const int32_t announced = events.count("HistoryChange");
    ASSERT_EQ(::remove(path().c_str()), 0);
    // A missing file loads as an empty history. At a first start that is no change, but here a
    // game disappears from the list and listeners must hear of it.
    history.load();
    EXPECT_TRUE(history.getItems().empty());
    deliver();
    EXPECT_EQ(events.count("HistoryChange"), announced + 1);
}

TEST_F(HistoryManagerTest, AFailedWriteKeepsTheEntriesInMemory) {
    HistoryManager& history = HistoryManager::getInstance();
    ASSERT_TRUE(history.addItem(game(1)));
    // A folder in the file's place: the new file cannot be renamed over it.
    ASSERT_EQ(::remove(path().c_str()), 0);
    TempFolder::makeFolder(path());
    // As with the other refused writes, the call still succeeds. The failure is logged, and the
    // folder is neither removed nor replaced.
    EXPECT_TRUE(history.addItem(game(2)));
    EXPECT_EQ(timestamps(), (std::vector<int64_t>{2, 1}));
    EXPECT_TRUE(bed.log().contains("ERRO History. Cannot write: "));
    EXPECT_TRUE(TempFolder::isFolder(path()));
}

TEST_F(HistoryManagerTest, AFileWithEntriesLeftOutIsKeptAsideOnceBeforeItIsWrittenAgain) {
    const std::string original =
        R"({"entries":[{"ts":3,"mod":0,"var":1,"players":[]},{"ts":2,"mod":0,"var":1,"players":[{"clid":1,)"
        R"("award":0,"score":1,"rank":1,"name":"x","type":77}]}]})";
    writeFile(original);
    HistoryManager& history = HistoryManager::getInstance();
    EXPECT_EQ(timestamps(), std::vector<int64_t>{3});
    EXPECT_FALSE(TempFolder::exists(path("history.json.bak"))) << "nothing is copied until the file is written";
    // This first save would lose the game with timestamp 2, which is not in memory, so the file is
    // copied before it is replaced. The new file holds games 4 and 3.
    ASSERT_TRUE(history.addItem(game(4)));
    EXPECT_EQ(TempFolder::readFile(path("history.json.bak")), original) << "the left-out entry survives";
    EXPECT_TRUE(bed.log().contains("WARN History. Kept aside as history.json.bak"));
    EXPECT_EQ(History::parse(TempFolder::readFile(path())).items.size(), 2u);
    // By now the file holds nothing but readable entries, so a second copy would save nothing and
    // would use up another name.
    ASSERT_TRUE(history.addItem(game(5)));
    EXPECT_FALSE(TempFolder::exists(path("history.json.bak.1"))) << "once";
    EXPECT_EQ(TempFolder::readFile(path("history.json.bak")), original);
}

TEST_F(HistoryManagerTest, ALinkLeadingOutOfTheStorageReadsAsAnUnreadableFileAndIsNotWrittenThrough) {
    // A second temporary folder, apart from the bed's local folder, so the link's target lies
    // outside the root that paths are held to.
    TempFolder outside;
    const std::string elsewhere = outside / "history.json";
    const std::string content = R"({"entries":[{"ts":1,"mod":0,"var":1,"players":[]}]})";
    TempFolder::writeFile(elsewhere, content);
    if (!TempFolder::isFolder(bed.local())) TempFolder::makeFolder(bed.local());
    ASSERT_EQ(::symlink(elsewhere.c_str(), path().c_str()), 0);
    HistoryManager& history = HistoryManager::getInstance();
    EXPECT_TRUE(history.getItems().empty());
    EXPECT_TRUE(bed.log().contains("ERRO History. Unreadable file: Path leaves its root")) << "an error line, no escape";
    // A save that followed the link would change the file outside, so its content is compared with
    // the original afterwards.
    EXPECT_TRUE(history.addItem(game(2)));
    EXPECT_EQ(timestamps(), std::vector<int64_t>{2}) << "kept in memory";
    EXPECT_EQ(TempFolder::readFile(elsewhere), content) << "nothing is written through the link";
}

TEST_F(HistoryManagerTest, TheFileIsReplacedWholeNeverRewrittenInPlace) {
    HistoryManager& history = HistoryManager::getInstance();
    ASSERT_TRUE(history.addItem(game(1)));
    const std::string first = TempFolder::readFile(path());
    // A second name of the same file sees what a reader that opened it before the save sees.
    ASSERT_EQ(::link(path().c_str(), path("reader").c_str()), 0);
    // Both names point to the same file on disk. Writing in place would change what "reader"
    // shows, while renaming a new file over history.json leaves the old one under that name.
    ASSERT_TRUE(history.addItem(game(2)));
    EXPECT_EQ(TempFolder::readFile(path("reader")), first) << "the old file stays whole until the new one replaces it";
    EXPECT_EQ(History::parse(TempFolder::readFile(path())).items.size(), 2u);
}

}  // namespace
}  // namespace brisora
