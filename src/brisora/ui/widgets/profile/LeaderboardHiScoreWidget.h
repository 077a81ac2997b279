#pragma once

#include <memory>

#include "brisora/ui/widgets/profile/LeaderboardPanelWidget.h"
#include "nubo/zindo/enums/ZindoVariation.h"

namespace brisora::ui::widgets::lobby {
class VariationSelectorWidget;
}

namespace brisora::ui::widgets::profile {

/// The board of best single-game scores, "hi-score hs_points": a rule-variant selector above the
/// column titles (American at first, the selected variant drawn enlarged) and narrow rows; the
/// list and the own row show only the entries whose "type" value is the selected variant's id.
/// A change of variant filters the page already held again and reports "navigate_leaderboards".
class LeaderboardHiScoreWidget : public LeaderboardPanelWidget {
public:
    LeaderboardHiScoreWidget();
    void dispose() override;

    lobby::VariationSelectorWidget& getVariationSelector() const { return *variationSelector; }
    /// Whether the entry belongs to the variant: its first "type" item is the variant's id.
    static bool isEntryForVariation(const nubo::core::common::LeaderboardEntry* entry,
                                    nubo::zindo::enums::ZindoVariation variation);

protected:
    void showPage(const nubo::core::common::LeaderboardData* data) override;
    void layoutExtras(float sx, float sy) override;

private:
    std::shared_ptr<lobby::VariationSelectorWidget> variationSelector;
    std::shared_ptr<void> variationChangeListener;
};

}  // namespace brisora::ui::widgets::profile
