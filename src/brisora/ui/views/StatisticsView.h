#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brisora/ui/views/ZindoView.h"
#include "nubo/core/general/GameStatisticsResponse.h"

namespace brisora::ui::views {

/// The player's statistics: nine rows (games played, won and lost; best and average score of
/// each rule variant) by three modes (training, bet, online). The numbers come from the
/// platform's statistics answer, the training column merged with the local history; a failed
/// answer brings no entries, so the local training games and 0 elsewhere. Until an answer
/// arrives, and after every language change, the cells show "-". Made with create(). Render
/// thread only.
class StatisticsView : public ZindoView {
public:
    static constexpr int32_t ROWS = 9;
    static constexpr int32_t COLS = 4;

    StatisticsView() = default;
    ~StatisticsView() override;
    static std::shared_ptr<StatisticsView> create();

    void dispose() override;
    void layout() override;
    std::string getViewName() const override { return "StatisticsView"; }

    using Statistics = nubo::core::general::GameStatisticsResponse::Statistics;

    /// Fills the 27 numbers from the answer's entries and the local training games.
    void updateStatistics(const std::vector<Statistics>& statistics);
    /// Resets every number to "-" and re-texts the captions.
    void retranslateUI();
    std::string getCellText(int32_t row, int32_t column) const;
    const std::shared_ptr<Label>& getCell(int32_t row, int32_t column) const {
        return lblValues.at(static_cast<size_t>(row)).at(static_cast<size_t>(column));
    }
    /// The variant name beside rows 3-4 (0), 5-6 (1) and 7-8 (2).
    const std::shared_ptr<Label>& getVariantLabel(int32_t pair) const { return lblVariants.at(static_cast<size_t>(pair)); }

private:
    using GameStatisticsResponse = nubo::core::general::GameStatisticsResponse;

    std::shared_ptr<Image> imgBackground;
    std::shared_ptr<Label> lblTraining, lblBet, lblOnline;
    std::array<std::array<std::shared_ptr<Label>, COLS>, ROWS> lblValues;
    /// The variant names beside the best and average pairs: American, Maxi, Standard.
    std::array<std::shared_ptr<Label>, 3> lblVariants;
    std::function<void()> unregisterListeners;
};

}  // namespace brisora::ui::views
