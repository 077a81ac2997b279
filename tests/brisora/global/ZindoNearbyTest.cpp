// The facade's nearby-play manager: made at initialisation over the platform helper's adapters,
// asked again for adapters before it answers that nearby play is not ready, and disposed.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "brisora/support/GameTestBed.h"
#include "nubo/core/p2p/P2PManager.h"
#include "nubo/core/p2p/P2PTestSupport.h"

namespace brisora::global {
namespace {

using gamesettings::Settings;

/// An adapter that counts its disposals.
class NearbyCountingAdapter : public nubo::support::ListAdapter {
public:
    using ListAdapter::ListAdapter;
    void dispose() override { ++disposals; }
    int disposals = 0;
};

TEST(ZindoNearbyTest, TheManagerIsMadeAtInitialisationOverTheHelpersAdapters) {
    testsupport::GameTestBed bed{testsupport::PackagedFiles{}};
    nubo::support::ManualPostQueue queue;
    auto adapter = std::make_shared<NearbyCountingAdapter>(nubo::support::makeP2PContext("me", queue), "Desk", "aa:bb:cc:dd:ee:01");
    bed.helper().p2pAdapters = [adapter] { return std::vector<std::shared_ptr<nubo::core::p2p::P2PAdapter>>{adapter}; };
    Zindo::initialize();
    const auto manager = Zindo::getP2PManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->getAdapters().size(), 1u);
    EXPECT_EQ(manager->getAdapters()[0], adapter);
    EXPECT_TRUE(Zindo::isNearbyReady());

    // A new initialisation disposes the old manager's adapters before it makes the new one.
    Zindo::initialize();
    EXPECT_EQ(adapter->disposals, 1);
    EXPECT_NE(Zindo::getP2PManager(), manager);
    Zindo::disposeP2PManager();
    EXPECT_EQ(adapter->disposals, 2);
    EXPECT_EQ(Zindo::getP2PManager(), nullptr);
    EXPECT_FALSE(Zindo::isNearbyReady()) << "no manager";
}

// The friendly names of other phones follow the server choice, as the game's other stores do.
TEST(ZindoNearbyTest, TheTestServersRememberNearbyNamesInTheirOwnStore) {
    testsupport::GameTestBed bed{testsupport::PackagedFiles{}};
    Settings::BuildSettings build;
    build.useProductionServers = false;
    Settings::setBuildSettings(build);
    Zindo::initialize();
    nubo::core::p2p::P2PSettings::setDeviceFriendlyName(nubo::core::p2p::P2PAdapterType::Bluetooth, "aa:bb:cc:dd:ee:ff", "Anna");
    EXPECT_EQ(bed.helper().store("BrisoraTL_P2P").getString("p2p-dev-1-aabbccddeeff"), "Anna");
    EXPECT_FALSE(bed.helper().store("Brisora_P2P").contains("p2p-dev-1-aabbccddeeff"));
}

TEST(ZindoNearbyTest, NearbyIsNotReadyUntilThePlatformOffersAnAdapter) {
    testsupport::GameTestBed bed{testsupport::PackagedFiles{}};
    ASSERT_NE(Zindo::getP2PManager(), nullptr) << "made even without adapters";
    EXPECT_FALSE(Zindo::getP2PManager()->hasAdapters()) << "the tests' host offers none by default";
    const int32_t asked = bed.helper().p2pAdapterRequests;
    EXPECT_FALSE(Zindo::isNearbyReady());
    EXPECT_EQ(bed.helper().p2pAdapterRequests, asked + 1) << "asked once more before answering";

    nubo::support::ManualPostQueue queue;
    auto adapter = std::make_shared<NearbyCountingAdapter>(nubo::support::makeP2PContext("me", queue), "Desk", "aa:bb:cc:dd:ee:01");
    bed.helper().p2pAdapters = [adapter] { return std::vector<std::shared_ptr<nubo::core::p2p::P2PAdapter>>{adapter}; };
    EXPECT_TRUE(Zindo::isNearbyReady());
    EXPECT_TRUE(Zindo::isNearbyReady());
    EXPECT_EQ(bed.helper().p2pAdapterRequests, asked + 2) << "a manager with an adapter answers at once";
}

}  // namespace
}  // namespace brisora::global
