#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "doz/scenes/scene2d/ui/WidgetGroup.h"

namespace doz::scenes::scene2d::ui {
class Image;
class Label;
class Table;
class TextButton;
}  // namespace doz::scenes::scene2d::ui
namespace nubo::zindo::common {
class AllowedPicks;
}
namespace nubo::zindo::enums {
enum class ZindoVariation;
}
namespace brisora {
class Player;
}
namespace brisora::gamesettings {
class GameSettings;
}
namespace brisora::events {
class LanguageChangeEvent;
template <typename E>
class EventListener;
}  // namespace brisora::events

namespace brisora::ui::widgets::game {

class CombinationHintWidget;

/// The score sheet of one game: a name column and one column per player (1 to 4), in four
/// stacked tables (upper section, sum and bonus, middle section, total), with a header tab per
/// player, the round counter, grid lines, rank badges and disconnected icons; the pick bubbles of
/// the player who may score; the scores themselves, kept in the cells' texts.
///
/// Player arguments are 1-based columns. The game table owns the sheet, overrides the three hooks
/// and calls dispose() when it goes. Render thread only.
class ScoringTableWidget : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    using Label = doz::scenes::scene2d::ui::Label;
    using Image = doz::scenes::scene2d::ui::Image;
    using Table = doz::scenes::scene2d::ui::Table;
    using TextButton = doz::scenes::scene2d::ui::TextButton;
    using ZindoVariation = nubo::zindo::enums::ZindoVariation;

    enum class CellType { COMBINATION, SCORE, BONUS, TOTAL };

    /// One row of the sheet: its name cell, its kind, its combination id (-1 unless a
    /// COMBINATION row) and one value cell per player.
    struct HeaderData {
        std::shared_ptr<Label> label;
        CellType type = CellType::COMBINATION;
        int32_t combinationId = -1;
        std::vector<std::shared_ptr<Label>> valueLabels;
    };

    /// What a pick bubble offers; two bubbles are the same when all three are equal.
    struct BubbleBaseData {
        int32_t player = 0;
        int32_t row = 0;
        int32_t value = 0;
        bool operator==(const BubbleBaseData& other) const {
            return player == other.player && row == other.row && value == other.value;
        }
    };

    /// A bubble on show: the picture with the value in black, and over it the value in white,
    /// which takes the taps.
    struct BubbleData : BubbleBaseData {
        std::shared_ptr<TextButton> bottomButton;
        std::shared_ptr<TextButton> topButton;
        int32_t comb = -1;
        bool left = false;
    };

    /// The content of a combination hint's example.
    struct HintExample {
        std::vector<int32_t> dice;
        std::vector<int32_t> positions;
        int32_t score = 0;
    };

    /// Fails with IllegalArgumentException "Invalid number of players!" for fewer than 1 or more
    /// than 4 players (nothing is registered then). The settings must carry a configuration.
    ScoringTableWidget(std::shared_ptr<const gamesettings::GameSettings> gameSettings,
                       std::vector<std::shared_ptr<Player>> players);
    ~ScoringTableWidget() override;

    /// Removes the language listener; idempotent.
    virtual void dispose();

    // Structure.

    int32_t getNumberOfRows() const;
    int32_t getNumberOfColumns() const { return numberOfPlayers + 1; }
    /// The name text of a combination in a variant ("" with an error line for an unknown id).
    static std::string getCombinationName(int32_t combinationId, ZindoVariation variation);
    /// The names of every row set again, then the round counter.
    void retranslateUI();
    float getRowY(int32_t row) const;
    const std::vector<HeaderData>& getHeaderDataList() const { return headerDataList; }
    const std::vector<float>& getColumnWidths() const { return columnWidths; }
    float getHeaderColWidth() const { return headerColWidth; }
    float getPlayerColWidth() const { return playerColWidth; }
    float getRowHeight() const { return rowHeight; }
    const std::vector<std::shared_ptr<Table>>& getTables() const { return tables; }
    const std::vector<std::shared_ptr<Image>>& getHeaderImages() const { return imgHeader; }
    const std::vector<std::shared_ptr<Image>>& getRankImages() const { return imgPlayerRank; }
    const std::vector<std::shared_ptr<Image>>& getDisconnectedImages() const { return imgDisconnected; }
    const std::vector<std::shared_ptr<Image>>& getVerticalLines() const { return imgLinesV; }
    const std::vector<std::shared_ptr<Image>>& getHorizontalLines() const { return imgLinesH; }
    const std::shared_ptr<Label>& getRoundInfoLabel() const { return lblRoundInfo; }

    // Bubbles and picks.

    /// Shows the player's bubbles from the `Any` list of the picks, keeping the bubbles that stay
    /// the same (the very same buttons).
    virtual void setAllowedPicks(int32_t player, const nubo::zindo::common::AllowedPicks* allowedPicks);
    virtual void hideAllowedPicks();
    /// Every bubble on show disabled or enabled. Enabling also takes the sheet's pick back: after a
    /// tap was handed to onCombinationPicked, the bubbles on show take no further tap until new
    /// bubbles come or they are enabled again.
    virtual void setAllowedPicksDisabled(bool disabled);
    const std::vector<BubbleData>& getBubbles() const { return bubbles; }
    virtual std::optional<int32_t> getAvailableScore(int32_t player, int32_t combinationId) const;
    virtual bool hasNonZeroPickValue() const;
    virtual int32_t getCombinationIdForRow(int32_t row) const;
    virtual int32_t getRowIndexForCombinationId(int32_t combinationId) const;
    virtual int32_t getRowForCombinationIndex(int32_t index) const;

    // Scores, rounds and markers.

    virtual void setScore(int32_t player, int32_t combinationId, int32_t score);
    virtual std::optional<int32_t> getScore(int32_t player, int32_t combinationId) const;
    virtual void clearScores();
    virtual void setBonusAward(int32_t player, int32_t award);
    virtual int32_t getBonusAward(int32_t player) const;
    virtual int32_t getBonusScore(int32_t player) const;
    virtual int32_t getTotalScore(int32_t player) const;
    virtual void setTotalScore(int32_t player, int32_t total);
    virtual int32_t getZindoScore(int32_t player) const;
    virtual void setZindoScore(int32_t player, int32_t score);
    virtual int32_t getTotalNumberOfPicksLeft() const;
    /// The fewest scored fields among the players still playing (all players when none is).
    virtual int32_t getNumberOfCompletedRounds() const;
    virtual int32_t getCurrentRoundNumber() const;
    void updateRoundNumber();
    int32_t getNumberOfRounds() const { return numberOfRounds; }
    virtual void setPlayerConnected(int32_t player, bool connected);
    /// A player who left the game no longer has turns: the round counter leaves their column out.
    virtual void setPlayerLeft(int32_t player, bool left);

    // Hints.

    /// The hint text key of a combination in a variant; empty for an unknown id.
    static std::string getCombinationHintDescription(int32_t combinationId, ZindoVariation variation);
    /// The example of a combination in a variant; none where the variant has none.
    static std::optional<HintExample> getHintExample(int32_t combinationId, ZindoVariation variation);

    // Hooks for the game table.

    virtual void onCombinationPicked(const std::shared_ptr<Player>& player, int32_t combinationId, int32_t value);
    virtual void onShowCombinationHint(const std::shared_ptr<CombinationHintWidget>& hint);
    virtual void onTotalScoreLabelClicked();

    float getPrefWidth() override;
    float getPrefHeight() override;
    void layout() override;

protected:
    /// The example of a combination row's hint in the variant: its dice, the positions that
    /// count and "HINT_SCORE_EXAMPLE" with the score; no dice, positions or text where the
    /// variant has no example.
    void updateHintExample(const HeaderData& headerData, ZindoVariation variation, CombinationHintWidget& hint);

private:
    void createTableRow(Table& table, CellType type, int32_t combinationId);
    void createPlayerHeader();
    void createGridLines();
    void showBubble(int32_t player, int32_t row, int32_t value);
    std::shared_ptr<TextButton> getBubbleButton(int32_t player, int32_t value, bool left, bool withImage) const;
    void placeBubble(const BubbleData& bubble);
    void removeBubble(const BubbleData& bubble);
    void onBubbleTapped(const TextButton* topButton);
    void onNameCellTapped(const Label* label);
    void showHint(const HeaderData& data, const std::string& description);
    void setRowValue(int32_t row, int32_t player, int32_t value);
    /// Gives the scores the largest font scale up to 1 at which each fits its column.
    void fitValueTexts();
    int32_t readRowValue(int32_t row, int32_t player) const;
    int32_t rowOfType(CellType type) const;
    void markScore(int32_t player, int32_t combinationId);
    bool validPlayer(int32_t player) const { return player >= 1 && player <= numberOfPlayers; }
    ZindoVariation variation() const;

    std::shared_ptr<const gamesettings::GameSettings> gameSettings;
    std::vector<std::shared_ptr<Player>> players;
    int32_t numberOfPlayers = 0;
    std::vector<std::shared_ptr<Table>> tables;
    std::shared_ptr<Table> tableTopSection, tableScoreBonus, tableMidSection, tableTotalScore;
    std::vector<HeaderData> headerDataList;
    std::vector<BubbleData> bubbles;
    std::vector<std::shared_ptr<Image>> imgHeader;
    std::vector<std::shared_ptr<Image>> imgPlayerRank;
    std::vector<std::shared_ptr<Image>> imgDisconnected;
    /// Per column, whether that player left the game.
    std::vector<bool> playersLeft;
    std::vector<std::shared_ptr<Image>> imgLinesV, imgLinesH;
    std::shared_ptr<Label> lblRoundInfo;
    std::shared_ptr<Label> lblDummyHeaderCol;
    std::vector<float> columnWidths;
    float headerColWidth = 0, playerColWidth = 0;
    float rowHeight = 0;
    float tablesTopY = 0, tablesBottomY = 0;
    float gridLineWidth = 2;
    float tablePadding = 5;
    int32_t currentRound = 0, numberOfRounds = 0;
    // Set once a tap was handed over; cleared by new bubbles or by enabling them.
    bool pickHandedOver = false;
    std::shared_ptr<events::EventListener<events::LanguageChangeEvent>> languageChangeListener;
};

}  // namespace brisora::ui::widgets::game
