#include "nubo/core/p2p/bluetooth/NearbyRadio.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "doz/backends/headless/HeadlessApplication.h"
#include "nubo/core/p2p/bluetooth/P2PIOSBluetoothAdapter.h"
#include "nubo/core/p2p/BleTestSupport.h"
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

}  // namespace
}  // namespace nubo::core::p2p
