#pragma once

#include <cstdint>
#include <memory>

#include "brisora/enums/VideoRewardType.h"
#include "brisora/ui/popups/PlexaPopup.h"

namespace doz::scenes::scene2d::ui {
class Label;
}
namespace brisora::ui::widgets::common {
class CoinsWidget;
}

namespace brisora::ui::popups {

/// What the three rewarded-video results share: a green frame with the close-X, coins pictures
/// over a message, no buttons; a tap outside closes. They show and credit nothing themselves.
class VideoRewardResultPopup : public PlexaPopup {
public:
    /// The popup's content, 482.4 wide: coins pictures and the message at the bottom.
    class Content : public doz::scenes::scene2d::ui::WidgetGroup {
    public:
        float getPrefWidth() override { return 482.4f; }
        float getPrefHeight() override { return prefHeight; }

        std::shared_ptr<doz::scenes::scene2d::ui::Label> lblBottomMessage;

    protected:
        explicit Content(float prefHeight) : prefHeight(prefHeight) {}
        /// Lays the bottom message out in the lowest 80 of a design 220 high, scaled to the
        /// height; the height left above it for coins (95 % of the rest).
        float layoutBottomMessage();
        /// The coins' y: `y`, or the bottom message's top when that is higher.
        float coinsY(float y) const;

    private:
        float prefHeight;
    };

    bool canTapOutsideToClose() override { return true; }
    float getPrefWidth() override { return 572.85f; }
    float getPrefHeight() override { return prefHeight; }
    void layout() override;

protected:
    explicit VideoRewardResultPopup(float prefHeight) : prefHeight(prefHeight) {}
    /// Installs the content and the frame's parts; the subclass's constructor calls it.
    void install(const std::shared_ptr<doz::scenes::scene2d::ui::WidgetGroup>& content);

private:
    float prefHeight;
};

/// A result popup of one kind of content, which it makes and keeps.
template <class Central>
class VideoRewardResultPopupOf : public VideoRewardResultPopup {
public:
    using CentralWidget = Central;
    const std::shared_ptr<Central>& getResultWidget() const { return resultWidget; }

protected:
    VideoRewardResultPopupOf(float prefHeight, int64_t amount, enums::VideoRewardType type)
        : VideoRewardResultPopup(prefHeight), resultWidget(std::make_shared<Central>(amount, type)) {
        install(resultWidget);
    }

private:
    std::shared_ptr<Central> resultWidget;
};

/// The multiplied win's content: the chips won over the message.
class WinMultipliedCentralWidget : public VideoRewardResultPopup::Content {
public:
    WinMultipliedCentralWidget(int64_t amount, enums::VideoRewardType type);
    void layout() override;

    std::shared_ptr<widgets::common::CoinsWidget> coinsWidget;
};

/// The multiplied win: three times (first win of the day) or twice the chips won.
class WinMultipliedPopup : public VideoRewardResultPopupOf<WinMultipliedCentralWidget> {
public:
    WinMultipliedPopup(int64_t amount, enums::VideoRewardType type) : VideoRewardResultPopupOf(380, amount, type) {}
};

/// The saved chips' content: the amount with the overlay on the left, what was still lost on the
/// right, over the message.
class SavedLostChipsCentralWidget : public VideoRewardResultPopup::Content {
public:
    SavedLostChipsCentralWidget(int64_t amount, enums::VideoRewardType type);
    void layout() override;

    std::shared_ptr<widgets::common::CoinsWidget> coinsWidgetFull;
    std::shared_ptr<widgets::common::CoinsWidget> coinsWidgetLost;
};

/// The saved chips after a lost game: all of them, or half.
class SavedLostChipsPopup : public VideoRewardResultPopupOf<SavedLostChipsCentralWidget> {
public:
    SavedLostChipsPopup(int64_t amount, enums::VideoRewardType type) : VideoRewardResultPopupOf(380, amount, type) {}
};

/// The multiplied daily bonus's content: a message above the coins and one below.
class DailyBonusMultipliedCentralWidget : public VideoRewardResultPopup::Content {
public:
    DailyBonusMultipliedCentralWidget(int64_t bonusAmount, enums::VideoRewardType type);
    void layout() override;

    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblTopMessage;
    std::shared_ptr<widgets::common::CoinsWidget> coinsWidget;
};

/// The multiplied daily bonus: three times on day 5, twice on the other days.
class ProgressiveDailyBonusMultipliedPopup : public VideoRewardResultPopupOf<DailyBonusMultipliedCentralWidget> {
public:
    ProgressiveDailyBonusMultipliedPopup(int64_t bonusAmount, enums::VideoRewardType type)
        : VideoRewardResultPopupOf(460, bonusAmount, type) {}
};

}  // namespace brisora::ui::popups
