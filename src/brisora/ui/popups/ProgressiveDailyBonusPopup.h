#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "brisora/enums/VideoRewardType.h"
#include "brisora/events/PlainEvents.h"
#include "brisora/ui/popups/PlexaPopup.h"
#include "doz/utils/Enums.h"
#include "nubo/zindo/notifications/BonusNotification.h"

namespace doz::scenes::scene2d::ui {
class Image;
class Label;
class TextButton;
}  // namespace doz::scenes::scene2d::ui
namespace nubo::core::common {
class PeriodicTask;
}
namespace brisora::events {
class LanguageChangeEvent;
}

namespace brisora::ui::popups {

/// The five-day daily bonus: the day reached, each day's award, a collect button and, where
/// rewarded videos are supported, a multiply button that starts a video doubling (days 1 to 4)
/// or tripling (day 5) the award. Collect and multiply close it; nothing else does.
class ProgressiveDailyBonusPopup : public PlexaPopup {
public:
    enum class Day { DAY_1, DAY_2, DAY_3, DAY_4, DAY_5 };
    enum class RewardMultiplier { None, X2, X3 };

    class CentralWidget : public doz::scenes::scene2d::ui::WidgetGroup {
    public:
        explicit CentralWidget(ProgressiveDailyBonusPopup& popup);

        int64_t getAwardForDay(Day day) const;
        RewardMultiplier getRewardMultiplier() const;
        /// None for RewardMultiplier::None.
        std::optional<enums::VideoRewardType> getVideoRewardType() const;
        void retranslateUI();
        /// Shows the multiply button while a video of the day's kind is ready.
        void updateMultiplyRewardButtonState();

        float getPrefWidth() override { return 603; }
        float getPrefHeight() override;
        void layout() override;

        std::shared_ptr<doz::scenes::scene2d::ui::Image> imgBonus;
        std::shared_ptr<doz::scenes::scene2d::ui::Label> lblTitle;
        std::shared_ptr<doz::scenes::scene2d::ui::Label> lblMessage;
        /// Null, with the four below, where videos are not supported.
        std::shared_ptr<doz::scenes::scene2d::ui::TextButton> btnMultiply;
        std::shared_ptr<doz::scenes::scene2d::ui::Image> imgVideo;
        std::shared_ptr<doz::scenes::scene2d::ui::Label> lblMultiplier;
        std::shared_ptr<doz::scenes::scene2d::ui::Label> lblReward;
        std::shared_ptr<doz::scenes::scene2d::ui::Label> lblWatchVideo;
        std::shared_ptr<doz::scenes::scene2d::ui::TextButton> btnClose;
        std::array<std::shared_ptr<doz::scenes::scene2d::ui::Label>, 5> lblDays;
        std::array<std::shared_ptr<doz::scenes::scene2d::ui::Label>, 5> lblAwards;
        std::array<std::shared_ptr<doz::scenes::scene2d::ui::Image>, 5> imgCoins;

    private:
        void multiply(enums::VideoRewardType type);

        ProgressiveDailyBonusPopup& popup;
    };

    ProgressiveDailyBonusPopup(Day day, nubo::zindo::notifications::BonusNotification notification);
    ~ProgressiveDailyBonusPopup() override;

    /// Whether the player chose to multiply (the balance then stays frozen until the result).
    virtual bool isMultiplying() const { return multiplying; }
    Day getDay() const { return day; }
    const nubo::zindo::notifications::BonusNotification& getBonusNotification() const { return bonusNotification; }
    const std::shared_ptr<CentralWidget>& getBonusWidget() const { return bonusWidget; }

    bool canTapOutsideToClose() override { return false; }
    float getPrefWidth() override { return 572.85f; }
    float getPrefHeight() override { return 460; }
    void dispose() override;
    void layout() override;

private:
    Day day;
    nubo::zindo::notifications::BonusNotification bonusNotification;
    std::shared_ptr<CentralWidget> bonusWidget;
    bool multiplying = false;
    std::shared_ptr<events::EventListener<events::LanguageChangeEvent>> languageChangeListener;
    std::shared_ptr<events::EventListener<events::AdMobRewardedVideoPlayableChangedEvent>> playableListener;
};

}  // namespace brisora::ui::popups

template <>
struct doz::utils::EnumTraits<brisora::ui::popups::ProgressiveDailyBonusPopup::Day> {
    static constexpr std::string_view typeName = "ProgressiveDailyBonusPopup.Day";
    static constexpr std::array<std::string_view, 5> names{"DAY_1", "DAY_2", "DAY_3", "DAY_4", "DAY_5"};
};

template <>
struct doz::utils::EnumTraits<brisora::ui::popups::ProgressiveDailyBonusPopup::RewardMultiplier> {
    static constexpr std::string_view typeName = "ProgressiveDailyBonusPopup.RewardMultiplier";
    static constexpr std::array<std::string_view, 3> names{"None", "X2", "X3"};
};
