#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "brisora/enums/VideoRewardType.h"
#include "brisora/ui/popups/PlexaPopup.h"

namespace doz::scenes::scene2d::ui {
class Label;
class TextButton;
}  // namespace doz::scenes::scene2d::ui
namespace brisora::ui::widgets::common {
class CoinsWidget;
class WatchVideoButton;
}  // namespace brisora::ui::widgets::common

namespace brisora::ui::popups {

/// What the two rewarded-video offers share: the amount in a coins picture between the top and
/// the bottom messages, a red decline button and a green watch-video button whose tap goes to
/// the offer's click hook. 572.85 x 460; the texts are read once.
class VideoRewardOfferPopup : public PlexaPopup {
public:
    /// The content: one or two top lines, the coins, two bottom lines and the two buttons.
    class CentralWidget : public doz::scenes::scene2d::ui::WidgetGroup {
    public:
        CentralWidget(VideoRewardOfferPopup& popup, int64_t amount, int32_t topLines);
        float getPrefWidth() override { return 482.4f; }
        float getPrefHeight() override { return 420; }
        void layout() override;

        std::array<std::shared_ptr<doz::scenes::scene2d::ui::Label>, 2> lblTopMessage;
        std::shared_ptr<widgets::common::CoinsWidget> coinsWidget;
        std::array<std::shared_ptr<doz::scenes::scene2d::ui::Label>, 2> lblBottomMessage;
        std::shared_ptr<doz::scenes::scene2d::ui::TextButton> btnClose;
        std::shared_ptr<widgets::common::WatchVideoButton> btnWatchVideo;

    private:
        /// 10 below the top for two lines, 16 for one.
        float topMargin;
    };

    int64_t getAmount() const { return amount; }
    enums::VideoRewardType getVideoRewardType() const { return videoRewardType; }
    const std::shared_ptr<CentralWidget>& getOfferWidget() const { return offerWidget; }

    bool canTapOutsideToClose() override { return false; }
    float getPrefWidth() override { return 572.85f; }
    float getPrefHeight() override { return 460; }
    void layout() override;

protected:
    VideoRewardOfferPopup(int64_t amount, enums::VideoRewardType type, int32_t topLines);
    /// The watch-video button's tap.
    virtual void onWatchClicked() = 0;
    /// Sets the four message lines and the two free lines of the watch button.
    void setTexts(const std::string& top1, const std::string& top2, const std::string& bottom1,
                  const std::string& bottom2, const std::string& watchTop, const std::string& watchBottom);

private:
    int64_t amount;
    enums::VideoRewardType videoRewardType;
    std::shared_ptr<CentralWidget> offerWidget;
};

/// The offer after a win: watch a video to triple (first win of the day) or double the chips won.
class MultiplyWinPopup : public VideoRewardOfferPopup {
public:
    MultiplyWinPopup(int64_t amount, enums::VideoRewardType type);
    /// The watch-video tap; nothing here, the owner overrides it.
    virtual void onDoubleClicked() {}

protected:
    void onWatchClicked() override { onDoubleClicked(); }
};

/// The offer after a loss: watch a video to get back all (first loss of the day) or half the
/// chips lost.
class SaveLostChipsPopup : public VideoRewardOfferPopup {
public:
    SaveLostChipsPopup(int64_t amount, enums::VideoRewardType type);
    /// The watch-video tap; nothing here, the owner overrides it.
    virtual void onSaveChipsClicked() {}

protected:
    void onWatchClicked() override { onSaveChipsClicked(); }
};

}  // namespace brisora::ui::popups
