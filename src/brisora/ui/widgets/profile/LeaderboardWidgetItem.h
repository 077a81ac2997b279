#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "doz/scenes/scene2d/ui/WidgetGroup.h"
#include "nubo/core/common/LeaderboardEntry.h"
#include "doz/utils/Enums.h"

namespace doz::scenes::scene2d::ui {
class Image;
class Label;
}  // namespace doz::scenes::scene2d::ui

namespace brisora::ui::widgets::profile {

/// One leaderboard row: a framed strip with the entry's rank ("12."), the player's name and the
/// board value (whole number, grouped for the language). Two templates: Small (the hi-score
/// board's narrow value column) and Big. Preferred size 429 x 51; the texts are set once. A row
/// for no entry shows three empty texts. Render thread only; made with std::make_shared.
class LeaderboardWidgetItem : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    enum class TemplateType { Small, Big };

    LeaderboardWidgetItem(TemplateType templateType, std::optional<nubo::core::common::LeaderboardEntry> entry);

    float getPrefWidth() override { return 429; }
    float getPrefHeight() override { return 51; }
    void layout() override;

    std::string getRankString() const;
    std::string getNameString() const;
    std::string getValueString() const;

    TemplateType getTemplateType() const { return templateType; }
    doz::scenes::scene2d::ui::Label& getRankLabel() const { return *lblRank; }
    doz::scenes::scene2d::ui::Label& getNameLabel() const { return *lblTitle; }
    doz::scenes::scene2d::ui::Label& getValueLabel() const { return *lblValue; }

private:
    TemplateType templateType;
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgBackground;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblRank;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblTitle;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblValue;
    std::optional<nubo::core::common::LeaderboardEntry> leaderboardEntry;
};

}  // namespace brisora::ui::widgets::profile

template <>
struct doz::utils::EnumTraits<brisora::ui::widgets::profile::LeaderboardWidgetItem::TemplateType> {
    static constexpr std::string_view typeName = "LeaderboardWidgetItem.TemplateType";
    static constexpr std::array<std::string_view, 2> names{"Small", "Big"};
};
