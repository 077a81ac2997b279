/*
 * Builds a LinuxLauncher and keeps the shared pointers to its services, so a test calls the
 * launcher and then plays the answers on the same objects the launcher was given. The random draw
 * and the reward count are plain fields that the launcher reaches through callbacks.
 */
#pragma once

#include <memory>
#include <vector>

#include "brisora/launcher/LinuxLauncher.h"
#include "brisora/support/GameTestBed.h"
#include "doz/ApplicationListener.h"

namespace brisora::testsupport {

/// A launcher over scripted services, on the game's test host (facade, events, log). Nothing is
/// launched: the tests call the launcher's operations and answer for the services.
class LauncherBed {
public:
    LauncherBed() : LauncherBed(launcher::LinuxLauncher::LaunchOptions{}) {}
    explicit LauncherBed(launcher::LinuxLauncher::LaunchOptions options, bool useTracking = false) {
        launcher::LinuxLauncher::Services services;
        services.push = push;
        services.adMob = adMob;
        services.unity = unity;
        services.consent = consent;
        services.social = social;
        services.apple = apple;
        services.tracking = tracking;
        services.useAppTrackingAuthorization = useTracking;
        // Read at each call, so a test can change nextRandom between two shows and steer the next
        // pick. Both callbacks capture this, so the bed must stay at the address where it was
        // built.
        services.random = [this] { return nextRandom; };
        services.rewardVideo = [this] { ++rewards; };
        services.shareFolder = host.folder() / "shares";
        launcherObject = launcher::LinuxLauncher::create(
            std::move(services), [](std::shared_ptr<nubo::core::PlatformHelper>) { return nullptr; },
            std::move(options));
    }

    launcher::LinuxLauncher& launcher() { return *launcherObject; }

    GameTestBed host;
    std::shared_ptr<platform::push::ScriptedPushService> push = std::make_shared<platform::push::ScriptedPushService>();
    std::shared_ptr<platform::ads::ScriptedRewardedNetwork> adMob =
        std::make_shared<platform::ads::ScriptedRewardedNetwork>();
    std::shared_ptr<platform::ads::ScriptedRewardedNetwork> unity =
        std::make_shared<platform::ads::ScriptedRewardedNetwork>();
    std::shared_ptr<platform::consent::ScriptedConsentService> consent =
        std::make_shared<platform::consent::ScriptedConsentService>();
    std::shared_ptr<platform::social::ScriptedSocialLogin> social = std::make_shared<platform::social::ScriptedSocialLogin>();
    std::shared_ptr<platform::auth::ScriptedAppleIdProvider> apple =
        std::make_shared<platform::auth::ScriptedAppleIdProvider>();
    std::shared_ptr<platform::tracking::ScriptedTrackingAuthorization> tracking =
        std::make_shared<platform::tracking::ScriptedTrackingAuthorization>();
    double nextRandom = 0.0;
    int rewards = 0;

private:
    // Declared last on purpose: the constructor body fills it once every service exists, and the
    // bed lets go of it first, while the host and the services are still there for the launcher's
    // teardown.
    std::shared_ptr<launcher::LinuxLauncher> launcherObject;
};

}  // namespace brisora::testsupport
