/*
 * Adds a rule-variant filter to the shared leaderboard panel. The base class receives pages and
 * keeps the current one in leaderboardData; this class overrides showPage() to pass on only the
 * entries of the selected variant. Choosing another variant calls showPage() again on the stored
 * page, with no new request. The base's layout() calls layoutExtras() to place the selector.
 */
#include "brisora/ui/widgets/profile/LeaderboardHiScoreWidget.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/widgets/lobby/VariationSelectorWidget.h"
#include "doz/utils/Enums.h"
#include "doz/utils/JavaNumbers.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/common/LeaderboardData.h"

namespace brisora::ui::widgets::profile {

namespace hiscoredetail {

// Measured in background pixels from the bottom: the list covers 15 to 467, the own row 484 to 524
// and the titles 540 to 572, where the selector begins.
LeaderboardPanelWidget::Design hiScoreBoard() {
    LeaderboardPanelWidget::Design design;
    design.boardName = "hi-score hs_points";
    design.background = global::Assets::texLeaderboardHiScoreBackground.get();
    design.rankKey = "RANK";
    design.playerKey = "PLAYER_NAME";
    design.valueKey = "POINTS";
    design.rowTemplate = LeaderboardWidgetItem::TemplateType::Small;
    design.titleY = 540;
    design.titleHeight = 32;
    design.rankTitleX = 14;
    design.rankTitleWidth = 114;
    design.playerTitleX = 136;
    design.playerTitleWidth = 172;
    design.valueTitleX = 316;
    design.valueTitleWidth = 130;
    design.ownRowY = 484;
    design.ownRowHeight = 40;
    design.ownNameSpan = 282;
    design.ownValueX = 319;
    design.ownValueWidth = 118;
    design.listHeight = 452;
    return design;
}

// Adapts a function object to the selector's listener interface. The function must not be empty,
// as calling an empty std::function throws.
class HiScoreVariationListener : public lobby::VariationSelectorWidget::VariationChangeListener {
public:
    explicit HiScoreVariationListener(std::function<void(nubo::zindo::enums::ZindoVariation)> changed)
        : changed(std::move(changed)) {}
    void variationChanged(nubo::zindo::enums::ZindoVariation variation) override { changed(variation); }

private:
    std::function<void(nubo::zindo::enums::ZindoVariation)> changed;
};

}  // namespace hiscoredetail

// Virtual calls made while the base constructor runs reach the base's own versions, so
// layoutExtras() below is not entered while variationSelector is still null.
LeaderboardHiScoreWidget::LeaderboardHiScoreWidget() : LeaderboardPanelWidget(hiscoredetail::hiScoreBoard()) {
    variationSelector = lobby::VariationSelectorWidget::create();
    variationSelector->setEnlargeSelectedVariation(true);
    auto listener = std::make_shared<hiscoredetail::HiScoreVariationListener>([this](auto variation) {
        if (const auto helper = global::Zindo::getPlatformHelper()) {
            helper->logEvent("navigate_leaderboards",
                             {{"leaderboard", "hi-score"}, {"variation", std::string(doz::utils::enumName(variation))}});
        }
        // Goes to showPage() directly, because updateLeaderboardData() returns at once for the
        // page it already holds. Without a page, this clears the rows.
        showPage(leaderboardData.get());
    });
    variationSelector->addVariationChangeListener(listener);
    // Held as shared_ptr<void>, which keeps the listener alive and still destroys it properly,
    // while the header need not know its type.
    variationChangeListener = listener;
    // Drawn after the column titles and before the own row.
    addActorAfter(&getValueTitle(), variationSelector);
}

void LeaderboardHiScoreWidget::dispose() {
    variationSelector->dispose();
    LeaderboardPanelWidget::dispose();
}

bool LeaderboardHiScoreWidget::isEntryForVariation(const nubo::core::common::LeaderboardEntry* entry,
                                                   nubo::zindo::enums::ZindoVariation variation) {
    // An entry without extra data belongs to no variant and is never shown here.
    if (entry == nullptr || !entry->additionalData) return false;
    for (const auto& item : *entry->additionalData) {
        // The first "type" item decides, whatever follows it. With items "level" = 3 and "type" =
        // 2, the first is passed over and the entry matches only the variant with id 2.
        if (item.name && *item.name == "type") return doz::utils::enumId(variation) == doz::utils::d2i(item.value);
    }
    return false;
}

void LeaderboardHiScoreWidget::showPage(const nubo::core::common::LeaderboardData* data) {
    const auto variation = variationSelector->getSelectedVariation();
    std::optional<nubo::core::common::LeaderboardEntry> own;
    std::vector<const nubo::core::common::LeaderboardEntry*> entries;
    if (data != nullptr) {
        if (data->caller) {
            // Unlike the base version, this accepts several caller entries, as there can be one
            // per variant, and takes the first that matches.
            for (const auto& entry : *data->caller) {
                if (isEntryForVariation(&entry, variation)) {
                    own = entry;
                    break;
                }
            }
        }
        if (data->leaderboard) {
            for (const auto& entry : *data->leaderboard) {
                // Pointers into the page, so the page must stay alive until showRows() has built
                // its rows.
                if (isEntryForVariation(&entry, variation)) entries.push_back(&entry);
            }
        }
    }
    showRows(own, entries);
}

void LeaderboardHiScoreWidget::layoutExtras(float sx, float sy) {
    const float width = 422.28f * sx;
    // Centred across the board: at scale 1 and a width of 460 it starts at x = 18.86.
    variationSelector->setBounds((getWidth() - width) / 2, 572 * sy, width, 83.36f * sy);
}

}  // namespace brisora::ui::widgets::profile
