// The facade's rewarded-video offers, the daily bonus, sharing and the private storage's paths.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "brisora/detail/PublishEvent.h"
#include "brisora/enums/VideoRewardType.h"
#include "brisora/events/FreezeBalanceStateChangedEvent.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/popups/ProgressiveDailyBonusPopup.h"
#include "brisora/ui/popups/VideoRewardOfferPopups.h"
#include "doz/Application.h"
#include "doz/Doz.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/common/PeriodicTask.h"
#include "nubo/core/common/PeriodicTaskManager.h"
#include "nubo/core/logger/Log.h"
#include "nubo/zindo/notifications/BonusNotification.h"

namespace brisora::global {

namespace {

// Runs `work` once after `delay` seconds of frames; at once when the facade has no timers.
void rewardsAfter(float delay, std::function<void()> work) {
    if (auto* tasks = Zindo::getPeriodicTaskManager()) {
        tasks->add(std::make_shared<nubo::core::common::PeriodicTask>(std::move(work), delay));
    } else {
        work();
    }
}

constexpr float kRewardOfferDelay = 1.0f;
constexpr float kRewardVideoDelay = 0.3f;

// Starts an offer's video: the offer's amount becomes the current one only for a video that
// starts, so it is the one this video reports and its result shows.
void startOfferVideo(enums::VideoRewardType type, int64_t amount) {
    if (Zindo::canShowVideoAdvertisement(type)) Zindo::setCurrentRewardedVideoAmount(amount);
    Zindo::showVideoAdvertisement(type);
}

// The offers start the video of their kind a moment after they closed.
class RewardsMultiplyWinOffer final : public ui::popups::MultiplyWinPopup {
public:
    RewardsMultiplyWinOffer(int64_t amount, enums::VideoRewardType type)
        : MultiplyWinPopup(amount, type), kind(type), offered(amount) {}
    void onDoubleClicked() override {
        rewardsAfter(kRewardVideoDelay, [type = kind, amount = offered] { startOfferVideo(type, amount); });
        close();
    }

private:
    enums::VideoRewardType kind;
    int64_t offered;
};

class RewardsSaveLostChipsOffer final : public ui::popups::SaveLostChipsPopup {
public:
    RewardsSaveLostChipsOffer(int64_t amount, enums::VideoRewardType type)
        : SaveLostChipsPopup(amount, type), kind(type), offered(amount) {}
    void onSaveChipsClicked() override {
        rewardsAfter(kRewardVideoDelay, [type = kind, amount = offered] { startOfferVideo(type, amount); });
        close();
    }

private:
    enums::VideoRewardType kind;
    int64_t offered;
};

// The daily bonus's balance display held while its multiply video runs; `generation` tells a
// time-out of an earlier hold from the current one.
struct BonusVideoHold {
    bool held = false;
    uint64_t generation = 0;
};

BonusVideoHold& bonusVideoHold() {
    static BonusVideoHold hold;
    return hold;
}

// Keeps the display held for the video, at most kBonusVideoSeconds: a video whose result never
// comes (its report failed, say) must not leave the balance short until the game restarts.
void holdForBonusVideo() {
    BonusVideoHold& hold = bonusVideoHold();
    hold.held = true;
    const uint64_t generation = ++hold.generation;
    if (auto* tasks = Zindo::getPeriodicTaskManager()) {
        tasks->add(std::make_shared<nubo::core::common::PeriodicTask>(
            [generation] {
                const BonusVideoHold& current = bonusVideoHold();
                if (!current.held || current.generation != generation) return;
                nubo::core::logger::Log::w("DailyBonus. No video result in time: the balance is shown whole");
                Zindo::releaseDailyBonusBalance();
            },
            Zindo::kBonusVideoSeconds));
    }
}

// The daily bonus releases the balance display when it closes, unless a video is multiplying it.
class RewardsDailyBonusPopup final : public ui::popups::ProgressiveDailyBonusPopup {
public:
    using ProgressiveDailyBonusPopup::ProgressiveDailyBonusPopup;
    void onClose() override {
        ProgressiveDailyBonusPopup::onClose();
        if (isMultiplying()) {
            holdForBonusVideo();
        } else {
            Zindo::releaseDailyBonusBalance();
        }
    }
};

}  // namespace

bool Zindo::canShowInterstitialAd() {
    const auto helper = nubo::core::PlatformHelper::installed();
    return helper != nullptr && gamesettings::Settings::forceShowTestAds() && helper->hasLoadedInterstitialAd();
}

void Zindo::showInterstitialAd() {
    const auto helper = nubo::core::PlatformHelper::installed();
    if (helper != nullptr && gamesettings::Settings::forceShowTestAds()) helper->showInterstitialAd();
}

void Zindo::setCurrentRewardedVideoAmount(int64_t amount) { gamesettings::Settings::currentRewardedVideoAmount = amount; }

void Zindo::showGameVideoRewardPopup(int64_t amount, enums::VideoRewardType type, bool multiplyWin) {
    std::shared_ptr<ui::popups::ZindoPopup> popup;
    if (multiplyWin) {
        popup = ui::popups::ZindoPopup::create<RewardsMultiplyWinOffer>(amount, type);
    } else {
        popup = ui::popups::ZindoPopup::create<RewardsSaveLostChipsOffer>(amount, type);
    }
    rewardsAfter(kRewardOfferDelay, [popup] { showPopup(popup); });
}

void Zindo::rewardedVideoEnded(bool paid) {
    nubo::core::logger::Log::i(std::string("RewardedVideo. Ended. Paid: ") + (paid ? "true" : "false"));
    if (paid) return;
    const auto release = [] {
        if (bonusVideoHold().held) releaseDailyBonusBalance();
    };
    if (doz::Doz::app != nullptr) {
        doz::Doz::app->postRunnable(release);
    } else {
        release();
    }
}

void Zindo::releaseDailyBonusBalance() {
    BonusVideoHold& hold = bonusVideoHold();
    hold.held = false;
    ++hold.generation;
    publish(events::FreezeBalanceStateChangedEvent(false, 0));
}

void Zindo::showMultiplyWinPopup(int64_t amount, enums::VideoRewardType type) {
    recordInterfaceRequest("MultiplyWinPopup: " + std::to_string(amount) + " " + std::string(doz::utils::enumName(type)));
    showGameVideoRewardPopup(amount, type, true);
}

void Zindo::showSaveLostChipsPopup(int64_t amount, enums::VideoRewardType type) {
    recordInterfaceRequest("SaveLostChipsPopup: " + std::to_string(amount) + " " + std::string(doz::utils::enumName(type)));
    showGameVideoRewardPopup(amount, type, false);
}

void Zindo::handleBonusNotification(const nubo::zindo::notifications::BonusNotification& notification) {
    using nubo::core::logger::Log;
    using Day = ui::popups::ProgressiveDailyBonusPopup::Day;
    gamesettings::Settings::progressiveDailyBonusAward = notification.award;
    if (notification.award <= 0) {
        Log::w("No daily bonus award");
        return;
    }
    static constexpr Day days[] = {Day::DAY_1, Day::DAY_2, Day::DAY_3, Day::DAY_4, Day::DAY_5};
    if (notification.count < 1 || notification.count > 5) {
        Log::e("DailyBonus. Unknown count: " + std::to_string(notification.count));
        return;
    }
    // A new bonus ends any wait for an earlier one's video.
    bonusVideoHold().held = false;
    ++bonusVideoHold().generation;
    publish(events::FreezeBalanceStateChangedEvent(true, notification.award));
    showPopup(ui::popups::ZindoPopup::create<RewardsDailyBonusPopup>(days[notification.count - 1], notification));
}

bool Zindo::shareSocialData(const nubo::core::common::SocialShareObject& content) {
    const auto helper = nubo::core::PlatformHelper::installed();
    return helper != nullptr && helper->shareSocialData(content);
}

std::string Zindo::getStoragePathForLogs() { return getStoragePath() + "logs/"; }

std::optional<std::string> Zindo::getStoragePathForScreenshots() {
    const auto helper = nubo::core::PlatformHelper::installed();
    if (helper == nullptr) return std::nullopt;
    std::string folder = helper->getPrivateDirectoryPath();
    while (folder.size() >= 2 && folder.back() == '/') folder.pop_back();
    return folder + "/screenshots/";
}

}  // namespace brisora::global
