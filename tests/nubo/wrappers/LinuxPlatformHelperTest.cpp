/*
 * Checks what LinuxPlatformHelper answers from its configuration, the operating system, the
 * environment and the running application. The tests build helpers directly and do not install one
 * themselves, so each helper starts with nothing settled. Answers that are worked out once, such
 * as the device record, the screen and the nearby name, are asked for again to show that they stay
 * the same. Environment variables, the captured log and the NearbyRadio belong to the whole
 * process: they are set up before the helper is asked and put back or shut down at the end.
 */
#include "nubo/wrappers/LinuxPlatformHelper.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <set>
#include <thread>
#include <vector>

#include "brisora/global/SosData.h"
#include "doz/math/Rectangle.h"
#include "nubo/core/DeviceInfo.h"
#include "nubo/core/EdgeInsets.h"
#include "nubo/core/ScreenInfo.h"
#include "nubo/core/net/AbstractNetConnection.h"
#include "nubo/core/p2p/bluetooth/NearbyRadio.h"
#include "nubo/core/p2p/bluetooth/P2PIOSBluetoothAdapter.h"
#include "nubo/core/wrappers/AbstractAttachmentPicker.h"
#include "nubo/core/wrappers/AbstractCompressor.h"
#include "nubo/core/wrappers/AbstractDataMigrator.h"
#include "nubo/core/wrappers/AbstractThread.h"
#include "nubo/core/wrappers/AbstractWeakReference.h"
#include "nubo/support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/TestApplication.h"

namespace nubo::wrappers {
namespace {

using doz::support::TempFolder;

// Sets one environment variable for a test and puts it back.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const char* value) : name_(name) {
        // Copied into a string because the pointer from getenv may no longer be valid once setenv
        // has changed the variable.
        if (const char* previous = getenv(name)) previous_ = previous;
        setenv(name, value, 1);
    }
    ~EnvironmentVariable() {
        // A variable that was absent is removed again, not left behind as an empty one; the
        // optional keeps the two cases apart.
        if (previous_) {
            setenv(name_, previous_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept and the destructor uses it, so the name must outlive this object,
    // as a string literal does.
    const char* name_;
    std::optional<std::string> previous_;
};

TEST(LinuxPlatformHelperTest, DescribesTheMachineItRunsOn) {
    TempFolder folder;
    // Mixes a comment, quoted values and a bare one, so the parser has to skip the first and strip
    // the quotes from the second.
    TempFolder::writeFile(folder / "os-release",
                          "# comment\nNAME=\"Test OS\"\nVERSION_ID=\"9\"\nVERSION_CODENAME=tester\nID=test\n");
    // LC_ALL and LC_MESSAGES take precedence over LANG. Blanking them lets LANG decide, whatever
    // the machine running the test has set, and "de_DE.UTF-8" gives the language "de".
    EnvironmentVariable all("LC_ALL", "");
    EnvironmentVariable messages("LC_MESSAGES", "");
    EnvironmentVariable language("LANG", "de_DE.UTF-8");
    LinuxPlatformHelper::Configuration configuration;
    configuration.osReleasePath = folder / "os-release";
    configuration.version = core::common::Version(2, 3, 4, 5);
    configuration.buildFlavor = core::enums::BuildFlavor::Paid;
    LinuxPlatformHelper helper(configuration);

    const auto device = helper.getDeviceInfo();
    utsname system{};
    ASSERT_EQ(uname(&system), 0);
    std::string machine = system.machine;
    // The expected architecture is the kernel's own in upper case, for example "x86_64" becomes
    // "X86_64". The lambda takes an unsigned char because toupper is undefined for negative
    // values.
    std::transform(machine.begin(), machine.end(), machine.begin(), [](unsigned char c) { return std::toupper(c); });
    EXPECT_EQ(device->application->edition, "Paid");
    EXPECT_EQ(device->application->language, "de");
    EXPECT_EQ(device->application->name, "Brisora");
    EXPECT_EQ(device->application->userAgent, std::nullopt);
    EXPECT_EQ(device->application->version, "2.3.4.5");
    EXPECT_EQ(device->hardware->processorArch, machine);
    EXPECT_EQ(device->os->name, "Test OS");
    EXPECT_EQ(device->os->version, "9");
    EXPECT_EQ(device->os->codeName, "tester");
    EXPECT_EQ(device->os->edition, std::nullopt);
    EXPECT_EQ(device->network->carrierName, std::nullopt);
    // A part that the machine does not reveal appears as the word "null" in the description, so
    // the test passes on hosts with no known model too.
    EXPECT_EQ(helper.getPlatformDescription(), "Test OS 9 (" + device->os->architecture.value_or("null") +
                                                   "), Model: " + device->hardware->model.value_or("null"));
    EXPECT_EQ(helper.getPlatformName(), "Linux");
    EXPECT_EQ(helper.getVersion(), core::common::Version(2, 3, 4, 5));

    // Without an os-release file the kernel names the system.
    LinuxPlatformHelper::Configuration bare;
    bare.osReleasePath = folder / "missing";
    const auto kernel = LinuxPlatformHelper(bare).getDeviceInfo();
    EXPECT_EQ(kernel->os->name, std::string(system.sysname));
    EXPECT_EQ(kernel->os->version, std::string(system.release));

    // One that is a pipe no one writes to is not waited on: the kernel names the system, and the
    // log says why.
    nubo::support::LogCapture log;
    // Nothing opens the writing end, so an ordinary blocking open of this path would hang the test
    // instead of failing it.
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    LinuxPlatformHelper::Configuration piped;
    piped.osReleasePath = folder / "pipe";
    EXPECT_EQ(LinuxPlatformHelper(piped).getDeviceInfo()->os->name, std::string(system.sysname));
    EXPECT_TRUE(log.contains("ERRO System file " + (folder / "pipe") + " is a pipe; left out of the device description"));
}

TEST(LinuxPlatformHelperTest, TheDeviceRecordIsBuiltOnceForEveryThread) {
    LinuxPlatformHelper helper;
    std::vector<const core::DeviceInfo*> seen(8);
    std::vector<std::thread> threads;
    // Each thread writes only its own element of a vector that already has its full size, so no
    // lock is needed, and n is captured by value because the loop goes on changing it. The
    // addresses are compared after the joins: a second record built in a race would make the set
    // larger than one.
    for (size_t n = 0; n < seen.size(); ++n) threads.emplace_back([&, n] { seen[n] = helper.getDeviceInfo().get(); });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(std::set<const core::DeviceInfo*>(seen.begin(), seen.end()).size(), 1u);
    EXPECT_EQ(helper.getDeviceInfo().get(), seen[0]);
}

TEST(LinuxPlatformHelperTest, TheScreenComesFromTheGraphicsService) {
    // Asked before any application exists and with no tablet setting, so there is nothing to
    // describe a screen from and the answer is null.
    LinuxPlatformHelper none;
    EXPECT_EQ(none.getScreenInfo(), nullptr);
    doz::backends::headless::HeadlessApplicationConfiguration small;
    small.width = 320;
    small.height = 480;
    // 320 by 480 pixels at 160 pixels per inch is a screen of 2 by 3 inches, which counts as a
    // phone.
    small.ppi = 160.0f;
    doz::support::TestApplication app(nullptr, small);
    LinuxPlatformHelper helper;
    const auto screen = helper.getScreenInfo();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->isTablet);
    EXPECT_EQ(screen->screenSizeQualifier, "phone");
    EXPECT_EQ(helper.getScreenInfo(), screen);
    EXPECT_EQ(helper.getEdgeInsets(), core::EdgeInsets());
    // No private directory is configured, so the application's local storage folder is the answer.
    EXPECT_EQ(helper.getPrivateDirectoryPath(), app.folder() / "local/");
}

TEST(LinuxPlatformHelperTest, AConfiguredDeviceDecidesTheTabletWithoutAScreen) {
    for (const bool tablet : {false, true}) {
        LinuxPlatformHelper::Configuration configuration;
        // Setting either value, false included, is enough to get a screen record without an
        // application; left unset, as in the test before, the answer is null.
        configuration.tablet = tablet;
        LinuxPlatformHelper helper(configuration);
        const auto screen = helper.getScreenInfo();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->isTablet, tablet);
        EXPECT_EQ(screen->screenSizeQualifier, tablet ? "tablet" : "phone");
    }
}

TEST(LinuxPlatformHelperTest, WhatLinuxDoesNotHaveAnswersNo) {
    LinuxPlatformHelper::Configuration configuration;
    configuration.rateUri = "https://example.org/rate";
    LinuxPlatformHelper helper(configuration);
    EXPECT_FALSE(helper.supportsPushNotifications());
    EXPECT_EQ(helper.getPushNotification(), nullptr);
    EXPECT_FALSE(helper.showInterstitialAd());
    EXPECT_FALSE(helper.hasLoadedInterstitialAd());
    EXPECT_TRUE(helper.getBannerRectangle().equals(doz::math::Rectangle()));
    EXPECT_FALSE(helper.logEvent("start"));
    EXPECT_EQ(helper.createFacebookManager(), nullptr);
    EXPECT_EQ(helper.createAppleSignInManager(), nullptr);
    EXPECT_EQ(helper.createGoogleSignInManager(), nullptr);
    EXPECT_EQ(helper.createAttachmentPicker(), nullptr);
    // Unlike the sign-in managers and the picker, the migrator is a real object that is called at
    // once; it reports that it migrated nothing.
    EXPECT_FALSE(helper.createDataMigrator()->migrate());
    EXPECT_EQ(helper.getRateUri(), "https://example.org/rate");
    // Not configured, so there is no value, while the rate address set above comes back unchanged.
    EXPECT_EQ(helper.getCrossPromotionUri(), std::nullopt);
    EXPECT_EQ(helper.getSoftKeyboardHeight(), 0);
    EXPECT_EQ(helper.checkVersion(brisora::global::SosData()), nullptr) << "without a launcher the version file cannot be judged";
}

TEST(LinuxPlatformHelperTest, TheAppStoresAreTheLaunchersListAndOnlyAFollowEarnsFreeChips) {
    LinuxPlatformHelper::Configuration configuration;
    // Out of alphabetical order and with a repeat, so sorting the list or removing duplicates
    // would show.
    configuration.appStores = {"https://apps.example.org/b", "https://apps.example.org/a", "https://apps.example.org/b"};
    LinuxPlatformHelper helper(configuration);
    const std::vector<std::string> expected{"https://apps.example.org/b", "https://apps.example.org/a",
                                            "https://apps.example.org/b"};
    EXPECT_EQ(helper.getAppStores(), expected) << "the list handed over, in its order, repeats kept";
    EXPECT_EQ(LinuxPlatformHelper().getAppStores(), std::vector<std::string>()) << "a launcher that names none";
    // Asked through the base type, the way code that knows only PlatformHelper gets these answers.
    core::PlatformHelper& game = helper;
    EXPECT_FALSE(game.canLikeOnFacebookForFreeChips());
    EXPECT_TRUE(game.canFollowOnTwitterForFreeChips());
}

TEST(LinuxPlatformHelperTest, NearbyPlayHasANewBluetoothAdapterOnTheProcessRadioOnEveryCall) {
    doz::support::TestApplication application;
    doz::support::TempFolder folder;
    ::chmod(folder.path().c_str(), 0700);
    // Must come before the first request for adapters, so that the radio meets at a socket in this
    // test's own folder and not at one shared with other programs.
    nubo::core::p2p::NearbyRadio::useSocketForTests(folder / "brisora-air.sock");
    LinuxPlatformHelper helper;
    const auto first = helper.getP2PAdapters();
    const auto second = helper.getP2PAdapters();
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    // Two calls give two adapters, each of which is disposed of separately below, before the one
    // radio behind them is shut down.
    EXPECT_NE(first[0], second[0]);
    EXPECT_EQ(first[0]->getType(), nubo::core::p2p::P2PAdapter::Type::Bluetooth);
    EXPECT_FALSE(first[0]->getName().empty());
    EXPECT_LE(first[0]->getName().size(), 64u);
    EXPECT_TRUE(nubo::core::p2p::NearbyRadio::joined());
    first[0]->dispose();
    second[0]->dispose();
    nubo::core::p2p::NearbyRadio::shutdown();
}

// The name other players see for this phone: the one a person gave (without the blanks around
// it), else the machine's; a given name that is no name is refused with a line that shows it
// masked, and the machine's is used; when another copy of the game here goes by the machine's
// name, this one takes a number. The name is settled once.
TEST(LinuxPlatformHelperTest, NearbyPlayGoesByTheNameAPersonGaveElseTheMachinesNumberedBesideAnotherCopy) {
    using nubo::core::p2p::NearbyRadio;
    doz::support::TestApplication application;
    doz::support::TempFolder folder;
    ::chmod(folder.path().c_str(), 0700);
    NearbyRadio::useSocketForTests(folder / "brisora-air.sock");
    // The buffer starts zeroed and its last byte is withheld from gethostname, so the name is
    // terminated even if it is cut short.
    char host[256] = {};
    ASSERT_EQ(::gethostname(host, sizeof(host) - 1), 0);
    // Follows the fallback the helper is expected to use: the host name if it is usable as a name,
    // else "Linux".
    const std::string machine = NearbyRadio::usableName(host).value_or("Linux");
    // This guard is here for its destructor, which restores the setting found at the start. The
    // unsetenv after it makes the variable absent, not merely blank, for the first block.
    const EnvironmentVariable unset(LinuxPlatformHelper::DEVICE_NAME_VARIABLE, "");
    ::unsetenv(LinuxPlatformHelper::DEVICE_NAME_VARIABLE);
    {
        const int other = ::open(NearbyRadio::addressLockPath("name-" + machine).c_str(), O_RDWR | O_CREAT, 0600);
        // A flock belongs to the open file, not to the process, so a lock taken through this
        // descriptor also shuts out the helper in the same process and can stand for another copy
        // of the game. With a host called "desk", the helper then has to settle on "desk 2".
        ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0) << "another copy goes by the machine's name";
        LinuxPlatformHelper helper;
        const auto adapters = helper.getP2PAdapters();
        ASSERT_EQ(adapters.size(), 1u);
        EXPECT_EQ(adapters[0]->getName(), machine + " 2");
        ::close(other);
        // The lock is released by now and the plain name is free again, but the helper keeps the
        // numbered one.
        EXPECT_EQ(helper.nearbyName(), machine + " 2") << "settled once";
        adapters[0]->dispose();
    }
    {
        // A name a person gave is theirs, even where another copy goes by it.
        const int other = ::open(NearbyRadio::addressLockPath("name-Ada").c_str(), O_RDWR | O_CREAT, 0600);
        ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
        const EnvironmentVariable given(LinuxPlatformHelper::DEVICE_NAME_VARIABLE, "Ada");
        LinuxPlatformHelper helper;
        // The name is asked for directly, with no adapters made first, and the lock still held on
        // it adds no number.
        EXPECT_EQ(helper.nearbyName(), "Ada");
        ::close(other);
    }
    // The cases below expect the machine's name without a number, so the radio is closed and given
    // its socket again once the locks above are gone.
    NearbyRadio::shutdown();
    NearbyRadio::useSocketForTests(folder / "brisora-air.sock");

    // One value of the variable, the name that must result and a piece of the log line expected.
    // An empty line means that the log is not searched for a refusal.
    struct Case {
        std::string given;
        std::string name;
        std::string line;
    };
    const std::string refused = std::string("ERRO ") + LinuxPlatformHelper::DEVICE_NAME_VARIABLE + " is no name for this phone (";
    // Backslashes are doubled in the expected lines because the log must show the bytes spelled
    // out, as the four characters \x1b for instance, and not the bytes themselves. The last case
    // is one byte over the limit of 64.
    const Case cases[] = {
        {"  Ada's desk\t", "Ada's desk", ""},
        {"Zo\xc3\xab", "Zo\xc3\xab", ""},
        {"Ada\x1b[2J", machine, refused + "a control character): \"Ada\\x1b[2J\"; it goes by the machine's name"},
        {"Ada\x7f", machine, refused + "a control character): \"Ada\\x7f\""},
        {"Ada\xc2\x9b", machine, refused + "a control character): \"Ada\\xc2\\x9b\""},
        {"Ada\xe2\x80\xae", machine, refused + "a direction control): \"Ada\\xe2\\x80\\xae\""},
        {"Ad\xff", machine, refused + "not UTF-8): \"Ad\\xff\"; it goes by the machine's name"},
        {" \t ", machine, refused + "empty)"},
        {std::string(65, 'x'), machine, refused + "longer than 64 bytes)"},
    };
    for (const Case& c : cases) {
        // The order matters: the log is captured and the variable set before the helper exists, so
        // the refusal is recorded. Each case needs a new helper because a name, once settled, is
        // not read again.
        nubo::support::LogCapture log;
        const EnvironmentVariable given(LinuxPlatformHelper::DEVICE_NAME_VARIABLE, c.given.c_str());
        LinuxPlatformHelper helper;
        const auto adapters = helper.getP2PAdapters();
        ASSERT_EQ(adapters.size(), 1u);
        EXPECT_EQ(adapters[0]->getName(), c.name) << c.given;
        if (!c.line.empty()) {
            EXPECT_TRUE(log.contains(c.line)) << c.given;
        }
        // Covers the accepted names as well: a name with a letter outside ASCII may be used, but
        // must not reach the log as raw bytes.
        EXPECT_EQ(log.recorder().firstRawLine(), std::nullopt) << "every line masked";
        adapters[0]->dispose();
    }
    NearbyRadio::shutdown();
}

TEST(LinuxPlatformHelperTest, UuidsAreRandomVersionFourInLowerCase) {
    LinuxPlatformHelper helper;
    const std::string first = helper.generateUUID();
    // Stops the test here if the length is wrong, as the fixed positions below, up to 23, would
    // otherwise be read past the end.
    ASSERT_EQ(first.size(), 36u);
    for (size_t i : {size_t{8}, size_t{13}, size_t{18}, size_t{23}}) EXPECT_EQ(first[i], '-');
    EXPECT_EQ(first[14], '4');
    // Position 19 opens the fourth group and carries the variant: its top two bits are 1 and 0,
    // which leaves the digits 8, 9, a and b.
    EXPECT_NE(std::string("89ab").find(first[19]), std::string::npos);
    EXPECT_EQ(std::count_if(first.begin(), first.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)); }), 0);
    EXPECT_NE(helper.generateUUID(), first);
}

TEST(LinuxPlatformHelperTest, FactoriesMakeWorkingObjects) {
    LinuxPlatformHelper helper;
    std::atomic<bool> ran{false};
    {
        // The inner block ends the thread object's life before the flag is read, so the check
        // below relies on its destructor waiting for the body to finish.
        auto thread = helper.createThread([&] { ran = true; });
        thread->start();
    }
    EXPECT_TRUE(ran);
    auto object = std::make_shared<int>(7);
    auto reference = helper.createWeakReference(object);
    EXPECT_EQ(reference->get(), object);
    // This was the only lasting owner, so the integer is gone and the weak reference has to come
    // back empty.
    object.reset();
    EXPECT_EQ(reference->get(), nullptr);
    auto compressor = helper.createCompressor();
    EXPECT_EQ(compressor->decompressToString(compressor->compress(std::string("round trip"))), "round trip");
    // The connection is created but not started, so nothing has to listen on port 1; only its
    // initial state and its type are checked.
    auto connection = helper.createNetConnection(core::net::HostAndPort("127.0.0.1", 1), core::common::ConnType::TcpSsl);
    EXPECT_FALSE(connection->isRunning());
    EXPECT_EQ(connection->getConnectionType(), core::common::ConnType::TcpSsl);
}

}  // namespace
}  // namespace nubo::wrappers
