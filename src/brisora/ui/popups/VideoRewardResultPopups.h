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
    bool canTapOutsideToClose() override { return true; }
    float getPrefWidth() override { return 572.85f; }
    void layout() override;

protected:
    VideoRewardResultPopup() = default;
    /// Installs the content and the frame's parts; the subclass's constructor calls it.
    void install(const std::shared_ptr<doz::scenes::scene2d::ui::WidgetGroup>& content);
};

/// The multiplied win: three times (first win of the day) or twice the chips won.
class WinMultipliedPopup : public VideoRewardResultPopup {
public:
    class CentralWidget : public doz::scenes::scene2d::ui::WidgetGroup {
    public:
        CentralWidget(int64_t amount, enums::VideoRewardType type);
        float getPrefWidth() override { return 482.4f; }
        float getPrefHeight() override { return 220; }
        void layout() override;

        std::shared_ptr<widgets::common::CoinsWidget> coinsWidget;
        std::shared_ptr<doz::scenes::scene2d::ui::Label> lblBottomMessage;
    };

    WinMultipliedPopup(int64_t amount, enums::VideoRewardType type);
    float getPrefHeight() override { return 380; }
    const std::shared_ptr<CentralWidget>& getResultWidget() const { return resultWidget; }

private:
    std::shared_ptr<CentralWidget> resultWidget;
};

/// The saved chips: the amount with the overlay on the left, what was still lost on the right.
class SavedLostChipsPopup : public VideoRewardResultPopup {
public:
    class CentralWidget : public doz::scenes::scene2d::ui::WidgetGroup {
    public:
        CentralWidget(int64_t amount, enums::VideoRewardType type);
        float getPrefWidth() override { return 482.4f; }
        float getPrefHeight() override { return 220; }
        void layout() override;

        std::shared_ptr<widgets::common::CoinsWidget> coinsWidgetFull;
        std::shared_ptr<widgets::common::CoinsWidget> coinsWidgetLost;
        std::shared_ptr<doz::scenes::scene2d::ui::Label> lblBottomMessage;
    };

    SavedLostChipsPopup(int64_t amount, enums::VideoRewardType type);
    float getPrefHeight() override { return 380; }
    const std::shared_ptr<CentralWidget>& getResultWidget() const { return resultWidget; }

private:
    std::shared_ptr<CentralWidget> resultWidget;
};

/// The multiplied daily bonus: three times on day 5, twice on the other days.
class ProgressiveDailyBonusMultipliedPopup : public VideoRewardResultPopup {
public:
    class CentralWidget : public doz::scenes::scene2d::ui::WidgetGroup {
    public:
        CentralWidget(int64_t bonusAmount, enums::VideoRewardType type);
        float getPrefWidth() override { return 482.4f; }
        float getPrefHeight() override { return 300; }
        void layout() override;

        std::shared_ptr<doz::scenes::scene2d::ui::Label> lblTopMessage;
        std::shared_ptr<widgets::common::CoinsWidget> coinsWidget;
        std::shared_ptr<doz::scenes::scene2d::ui::Label> lblBottomMessage;
    };

    ProgressiveDailyBonusMultipliedPopup(int64_t bonusAmount, enums::VideoRewardType type);
    float getPrefHeight() override { return 460; }
    const std::shared_ptr<CentralWidget>& getResultWidget() const { return resultWidget; }

private:
    std::shared_ptr<CentralWidget> resultWidget;
};

}  // namespace brisora::ui::popups
