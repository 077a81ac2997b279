#include "nubo/core/p2p/bluetooth/NearbyRadio.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "doz/backends/headless/HeadlessApplication.h"
#include "nubo/core/p2p/bluetooth/P2PIOSBluetoothAdapter.h"
#include "nubo/core/p2p/BleTestSupport.h"
#include "nubo/support/LogCapture.h"
#include "platform/bluetooth/AirLink.h"
#include "platform/bluetooth/Radio.h"
#include "support/TempFolder.h"
#include "support/TestApplication.h"

namespace nubo::core::p2p {
namespace {

struct NearbyRadioStates : platform::bluetooth::CentralManagerDelegate {
    void didUpdateState(platform::bluetooth::CentralManager&) override { ++updates; }
    int updates = 0;
};

TEST(NearbyRadioTest, TheProcessAirJoinsTheBrokerStepsEachFrameAndStopsAtShutDown) {
    doz::support::TestApplication application;
    doz::support::TempFolder folder;
    ::chmod(folder.path().c_str(), 0700);
    NearbyRadio::useSocketForTests(platform::bluetooth::AirLink::privateSocketPath(folder.path()));
    NearbyRadioStates states;
    auto central = NearbyRadio::air().createCentralManager("desk", &states);
    EXPECT_TRUE(NearbyRadio::joined());
    EXPECT_EQ(&NearbyRadio::air(), &NearbyRadio::air()) << "one air for the process";
    application.app().frame();
    EXPECT_EQ(states.updates, 1) << "stepped by the frame's posted work";

    support::MemoryPreferences store;
    auto adapter = NearbyRadio::newAdapter("Desk", &store);
    EXPECT_EQ(adapter->getName(), "Desk");
    adapter->dispose();
    adapter.reset();
    central.reset();
    NearbyRadio::shutdown();
    EXPECT_FALSE(NearbyRadio::joined());
    application.app().frame();
    application.app().frame();
}

TEST(NearbyRadioTest, AStoredAddressAnotherGameHoldsIsNotTakenTwice) {
    doz::support::TestApplication application;
    doz::support::TempFolder folder;
    ::chmod(folder.path().c_str(), 0700);
    NearbyRadio::useSocketForTests(platform::bluetooth::AirLink::privateSocketPath(folder.path()));
    support::MemoryPreferences store;
    store.putString("bt_address", "0a0b0c0d0e0f");
    // Another game of this user holds the address.
    const int other = ::open(NearbyRadio::addressLockPath("0a0b0c0d0e0f").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    auto adapter = NearbyRadio::newAdapter("Second", &store);
    EXPECT_NE(adapter->getAddress(), "0a0b0c0d0e0f");
    EXPECT_EQ(store.getString("bt_address"), "0a0b0c0d0e0f") << "the stored address stays the first game's";
    adapter->dispose();
    adapter.reset();
    ::close(other);

    // The same for the device id players are told apart by.
    const int holder = ::open(NearbyRadio::addressLockPath("device-d1").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(NearbyRadio::deviceIdForThisRun("d1", [] { return std::string("d2"); }), "d2");
    EXPECT_EQ(NearbyRadio::deviceIdForThisRun("d3", [] { return std::string("d4"); }), "d3");
    ::close(holder);

    // Once that game has ended, the stored address is this phone's again.
    auto again = NearbyRadio::newAdapter("Again", &store);
    EXPECT_EQ(again->getAddress(), "0a0b0c0d0e0f");
    again->dispose();
    again.reset();
    NearbyRadio::shutdown();
}

TEST(NearbyRadioTest, AtShutDownTheLockFilesOfThisGamesClaimsGoAndAnotherGamesStay) {
    doz::support::TestApplication application;
    doz::support::TempFolder folder;
    ::chmod(folder.path().c_str(), 0700);
    NearbyRadio::useSocketForTests(platform::bluetooth::AirLink::privateSocketPath(folder.path()));
    const int other = ::open(NearbyRadio::addressLockPath("device-theirs").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    support::MemoryPreferences store;
    store.putString("bt_address", "0a0b0c0d0e0f");
    auto adapter = NearbyRadio::newAdapter("Desk", &store);
    EXPECT_EQ(NearbyRadio::deviceIdForThisRun("mine", [] { return std::string("fresh"); }), "mine");
    const std::string address = NearbyRadio::addressLockPath("0a0b0c0d0e0f");
    const std::string device = NearbyRadio::addressLockPath("device-mine");
    const std::string theirs = NearbyRadio::addressLockPath("device-theirs");
    EXPECT_EQ(address.rfind(folder.path(), 0), 0u);
    EXPECT_TRUE(doz::support::TempFolder::exists(address));
    EXPECT_TRUE(doz::support::TempFolder::exists(device));
    adapter->dispose();
    adapter.reset();
    NearbyRadio::shutdown();
    EXPECT_FALSE(doz::support::TempFolder::exists(address));
    EXPECT_FALSE(doz::support::TempFolder::exists(device));
    EXPECT_TRUE(doz::support::TempFolder::exists(theirs)) << "not this game's";
    ::close(other);
}

// Copies of the game side by side: each goes by the first of "name", "name 2", "name 3", ... that
// no other copy goes by, and holds it; a numbered name is cut, at a whole character, to the
// longest a name may be. A name a player chose is kept even when another copy goes by it, and is
// held too.
TEST(NearbyRadioTest, ACopyGoesByTheFirstNumberedNameNoOtherCopyGoesBy) {
    doz::support::TestApplication application;
    doz::support::TempFolder folder;
    ::chmod(folder.path().c_str(), 0700);
    NearbyRadio::useSocketForTests(platform::bluetooth::AirLink::privateSocketPath(folder.path()));
    // Whether another copy of the game could take the name now, as the test would.
    const auto free = [](const std::string& name) {
        const int file = ::open(NearbyRadio::addressLockPath("name-" + name).c_str(), O_RDWR | O_CREAT, 0600);
        const bool taken = ::flock(file, LOCK_EX | LOCK_NB) == 0;
        ::close(file);
        return taken;
    };
    const int first = ::open(NearbyRadio::addressLockPath("name-desk").c_str(), O_RDWR | O_CREAT, 0600);
    const int second = ::open(NearbyRadio::addressLockPath("name-desk 2").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_EQ(::flock(first, LOCK_EX | LOCK_NB), 0);
    ASSERT_EQ(::flock(second, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(NearbyRadio::nameForThisRun("desk"), "desk 3");
    EXPECT_FALSE(free("desk 3")) << "held while the game runs";
    EXPECT_EQ(NearbyRadio::nameForThisRun("desk"), "desk 3") << "the same answer within the run";
    EXPECT_EQ(NearbyRadio::nameForThisRun("desk 2", false), "desk 2") << "a chosen name is kept";
    EXPECT_EQ(NearbyRadio::nameForThisRun("Ada", false), "Ada");
    EXPECT_FALSE(free("Ada")) << "and held";

    const std::string wide = std::string(61, 'x') + "\xc3\xa9y";  // 64 bytes, an e with its accent at 61
    ASSERT_EQ(wide.size(), NearbyRadio::MAX_NAME_BYTES);
    const int third = ::open(NearbyRadio::addressLockPath("name-" + wide).c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_EQ(::flock(third, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(NearbyRadio::nameForThisRun(wide), std::string(61, 'x') + " 2");
    NearbyRadio::shutdown();
    EXPECT_TRUE(free("desk 3")) << "given up at shut-down";
    for (const int file : {first, second, third}) ::close(file);
}

// Something other than a lock file at a name's lock path (a link, a pipe, a folder) holds no
// name: it is said, the copy goes by the next number, and what is there stays after shut-down.
// Taking the name through it would let every copy go by it.
TEST(NearbyRadioTest, ALockPathThatIsNoRegularFileHoldsNoName) {
    doz::support::TestApplication application;
    doz::support::TempFolder folder;
    ::chmod(folder.path().c_str(), 0700);
    NearbyRadio::useSocketForTests(platform::bluetooth::AirLink::privateSocketPath(folder.path()));
    struct Case {
        std::string name;
        std::function<int(const std::string& path)> make;
        std::string said;
    };
    const std::string elsewhere = folder / "elsewhere";
    const Case cases[] = {
        {"link", [&](const std::string& path) { return ::symlink(elsewhere.c_str(), path.c_str()); }, "is a link"},
        {"pipe", [](const std::string& path) { return ::mkfifo(path.c_str(), 0600); }, "is no regular file"},
        {"folder", [](const std::string& path) { return ::mkdir(path.c_str(), 0700); }, "is a folder"},
    };
    std::vector<std::string> locks;
    for (const Case& c : cases) {
        nubo::support::LogCapture log;
        const std::string lock = locks.emplace_back(NearbyRadio::addressLockPath("name-" + c.name));
        ASSERT_EQ(c.make(lock), 0) << c.name;
        EXPECT_EQ(NearbyRadio::nameForThisRun(c.name), c.name + " 2");
        EXPECT_TRUE(log.contains("ERRO Nearby radio: " + lock + " " + c.said + "; what it would hold is not taken")) << c.name;
    }
    NearbyRadio::shutdown();
    for (const std::string& lock : locks) {
        struct stat left {};
        EXPECT_EQ(::lstat(lock.c_str(), &left), 0) << lock << " is not the game's";
    }
    EXPECT_FALSE(doz::support::TempFolder::exists(elsewhere)) << "nothing made through the link";
}

// A program of this user that claims the phone's stored address at the radio broker first, without
// the lock the games take: this game takes a fresh address for its run, as beside another game.
TEST(NearbyRadioTest, AStoredAddressAnotherProgramClaimedAtTheBrokerIsNotUsed) {
    doz::support::TestApplication application;
    doz::support::TempFolder folder;
    ::chmod(folder.path().c_str(), 0700);
    const std::string path = platform::bluetooth::AirLink::privateSocketPath(folder.path());
    NearbyRadio::useSocketForTests(path);
    NearbyRadio::air();
    ASSERT_TRUE(NearbyRadio::joined());
    const int squatter = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    ASSERT_EQ(::connect(squatter, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    platform::bluetooth::AirMessage claim;
    claim.kind = platform::bluetooth::AirMessage::Kind::Own;
    claim.from = "0a0b0c0d0e0f";
    const auto bytes = claim.encode();
    ASSERT_EQ(::send(squatter, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    // The broker's welcome comes first, then its answer to the claim.
    std::optional<platform::bluetooth::AirMessage> heard;
    do {
        pollfd answered{squatter, POLLIN, 0};
        ASSERT_EQ(::poll(&answered, 1, 5000), 1) << "the broker answers the claim";
        std::vector<uint8_t> packet(platform::bluetooth::AirMessage::MAX_BYTES);
        const ssize_t got = ::recv(squatter, packet.data(), packet.size(), 0);
        ASSERT_GT(got, 0);
        packet.resize(static_cast<size_t>(got));
        heard = platform::bluetooth::AirMessage::decode(packet);
        ASSERT_TRUE(heard.has_value());
    } while (heard->kind != platform::bluetooth::AirMessage::Kind::Claimed);
    EXPECT_TRUE(heard->flag);

    support::MemoryPreferences store;
    store.putString("bt_address", "0a0b0c0d0e0f");
    auto adapter = NearbyRadio::newAdapter("Third", &store);
    EXPECT_NE(adapter->getAddress(), "0a0b0c0d0e0f");
    EXPECT_EQ(store.getString("bt_address"), "0a0b0c0d0e0f") << "the stored address stays";
    adapter->dispose();
    adapter.reset();
    ::close(squatter);
    NearbyRadio::shutdown();
}

}  // namespace
}  // namespace nubo::core::p2p
