#pragma once

#include <memory>
#include <vector>

#include "brisora/HistoryEntry.h"
#include "doz/scenes/scene2d/ui/WidgetGroup.h"

namespace doz::scenes::scene2d::ui {
class Image;
class Label;
}  // namespace doz::scenes::scene2d::ui

namespace brisora::ui::widgets::profile {

/// One finished game of the history list: a framed card with the rule variant, the date and
/// time, and a score table with one column per player (name above, final score below), the
/// winner's cells highlighted. Takes 1 to 4 players; any other entry is refused with an
/// IllegalArgumentException. Its preferred size is the card picture's. Render thread only; made
/// with std::make_shared.
class HistoryWidgetItem : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    /// A player's two cells.
    struct PlayerScoreLabels {
        std::shared_ptr<doz::scenes::scene2d::ui::Label> lblPlayer;
        std::shared_ptr<doz::scenes::scene2d::ui::Label> lblScore;
    };

    explicit HistoryWidgetItem(HistoryEntry entry);

    float getPrefWidth() override;
    float getPrefHeight() override;
    void layout() override;

    /// Re-reads the texts that follow the language.
    virtual void retranslate();
    const HistoryEntry& getData() const { return data; }

    /// Whether the entry can be shown: a player list of 1 to 4 players.
    static bool hasValidPlayerCount(const HistoryEntry& entry);
    /// Rank 1 with chips won, or rank 1 of a game on this device.
    static bool isPlayerWinner(const HistoryEntry& entry, const HistoryEntry::PlayerInfo& player);

    doz::scenes::scene2d::ui::Image& getBackgroundImage() const { return *imgBackground; }
    doz::scenes::scene2d::ui::Label& getTitleLabel() const { return *lblTitle; }
    doz::scenes::scene2d::ui::Label& getDateTimeLabel() const { return *lblDateTime; }
    const std::vector<PlayerScoreLabels>& getPlayerScoreLabels() const { return playerScoreLabels; }
    const std::vector<std::shared_ptr<doz::scenes::scene2d::ui::Image>>& getSeparators() const { return imgLinesV; }

private:
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgBackground;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblTitle;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblDateTime;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblPlayers;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblTotal;
    std::vector<PlayerScoreLabels> playerScoreLabels;
    std::vector<std::shared_ptr<doz::scenes::scene2d::ui::Image>> imgLinesV;
    HistoryEntry data;
};

}  // namespace brisora::ui::widgets::profile
