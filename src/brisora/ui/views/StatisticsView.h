#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brisora/ui/views/ZindoView.h"

namespace nubo::core::general {
class GameStatisticsResponse;
}

namespace brisora::ui::views {

/// The player's statistics: nine rows (games played, won and lost; best and average score of
/// each rule variant) by three modes (training, bet, online). The numbers come from the
/// platform's statistics answer, the training column merged with the local history. Until an
/// answer arrives, and after every language change, the cells show "-". Made with create().
/// Render thread only.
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

    /// Fills the 27 numbers from the answer's entries and the local training games.
    void updateStatistics(const nubo::core::general::GameStatisticsResponse* response);
    /// Resets every number to "-" and re-texts the captions.
    void retranslateUI();
    std::string getCellText(int32_t row, int32_t column) const;

private:
    using GameStatisticsResponse = nubo::core::general::GameStatisticsResponse;

    std::shared_ptr<Image> imgBackground;
    std::shared_ptr<Label> lblTraining, lblBet, lblOnline;
    std::array<std::array<std::shared_ptr<Label>, COLS>, ROWS> lblValues;
    std::function<void()> unregisterListeners;
};

}  // namespace brisora::ui::views
