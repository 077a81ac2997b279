#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "brisora/enums/VideoRewardType.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/support/TestPlatformHelper.h"
#include "doz/Doz.h"
#include "doz/backends/headless/HeadlessNet.h"
#include "brisora/ui/InputGuard.h"
#include "doz/scenes/scene2d/Actor.h"
#include "doz/scenes/scene2d/Stage.h"

namespace brisora::testsupport {

/// The test host, also keeping every analytics event it is asked to log.
class AnalyticsRecordingHelper : public TestPlatformHelper {
public:
    using TestPlatformHelper::logEvent;
    bool logEvent(const std::string& name, const Parameters& parameters, bool) override {
        events.emplace_back(name, parameters);
        return true;
    }
    bool supportsRewardedAd(enums::VideoRewardType) override { return rewardedSupported; }
    bool isRewardedAdReady(enums::VideoRewardType) override { return rewardedReady; }
    std::optional<std::string> getCrossPromotionUri() override { return crossPromotionUri; }
    bool showRewardedAd(enums::VideoRewardType type) override {
        rewardedShown.push_back(type);
        return true;
    }

    std::vector<std::pair<std::string, Parameters>> events;
    std::optional<std::string> crossPromotionUri;
    bool rewardedSupported = false;
    bool rewardedReady = false;
    std::vector<enums::VideoRewardType> rewardedShown;
};

/// The headless net service, keeping the addresses it is asked to open instead of opening them.
class UriRecordingNet : public doz::backends::headless::HeadlessNet {
public:
    bool openURI(const std::string& uri) override {
        uris.push_back(uri);
        return true;
    }
    std::vector<std::string> uris;
};

/// The screen test bed for popups and controls: the input guard reads the bed's test clock, so
/// taps a few frames apart fall inside its 200 ms and taps after settle() do not.
class PopupBed : public ScreenTestBed {
public:
    explicit PopupBed(int32_t width = kPhoneWidth, int32_t height = kPhoneHeight,
                      doz::Application::ApplicationType type = doz::Application::ApplicationType::iOS)
        : ScreenTestBed(width, height, type) {
        ui::InputGuard::setClockForTests([this] { return static_cast<int64_t>(game().now() * 1000.0); });
    }
    ~PopupBed() {
        if (previousNet != nullptr) doz::Doz::net = previousNet;
        ui::InputGuard::resetForTests();
    }

    /// Installs a host that records analytics events (kept by the bed).
    AnalyticsRecordingHelper& recordAnalytics() {
        analytics = std::make_shared<AnalyticsRecordingHelper>();
        global::Zindo::setPlatformHelper(analytics);
        return *analytics;
    }
    /// Puts a net service that records opened addresses in place until the bed goes.
    UriRecordingNet& recordUris() {
        if (previousNet == nullptr) previousNet = doz::Doz::net;
        doz::Doz::net = &uriNet;
        return uriNet;
    }

    /// Puts the actor at its current size in the middle of the stage and runs a frame.
    void place(const std::shared_ptr<doz::scenes::scene2d::Actor>& actor) {
        actor->setPosition((static_cast<float>(width()) - actor->getWidth()) / 2,
                           (static_cast<float>(height()) - actor->getHeight()) / 2);
        stage().addActor(actor);
        frame();
    }

    /// Frames for a quarter of a second: the input guard accepts the next tap.
    void settle() { frames(15); }

    /// How many log lines hold the fragment.
    int32_t logged(const char* fragment) { return game().log().count(fragment); }

    /// Whether the pixel is mostly green (the green frames and buttons).
    bool greenAt(int32_t x, int32_t y) const {
        const auto p = pixel(x, y);
        return p[1] > p[0] + 20 && p[1] > p[2] + 20;
    }
    /// Whether the pixel is mostly red.
    bool redAt(int32_t x, int32_t y) const {
        const auto p = pixel(x, y);
        return p[0] > p[1] + 40 && p[0] > p[2] + 40;
    }

private:
    std::shared_ptr<AnalyticsRecordingHelper> analytics;
    UriRecordingNet uriNet;
    doz::Net* previousNet = nullptr;
};

}  // namespace brisora::testsupport
