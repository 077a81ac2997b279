/*
 * Draws the score sheet of a dice game and keeps its scores: a name column, one column per player,
 * four stacked tables, header tabs, grid lines and the bubbles that offer picks. The constructor
 * builds all rows, and layout() then derives the column widths, row height and table positions
 * that the bubbles rely on. The cell texts are the only store of scores, so sums, picks left and
 * the round number are read back from them. setAllowedPicks() shows bubbles, a tap on one goes to
 * onCombinationPicked(), and setScore() writes a result. Player numbers count from 1, row numbers
 * from 0 across all tables.
 */
#include "brisora/ui/widgets/game/ScoringTableWidget.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <exception>
#include <utility>

#include "brisora/Player.h"
#include "brisora/events/LanguageChangeEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/gamesettings/GameSettings.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/widgets/game/CombinationHintWidget.h"
#include "brisora/ui/widgets/game/TapListener.h"
#include "doz/Input.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/g2d/BitmapFont.h"
#include "doz/graphics/g2d/GlyphLayout.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Cell.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/Table.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/Align.h"
#include "doz/utils/Enums.h"
#include "doz/utils/detail/Throw.h"
#include "nubo/core/logger/Log.h"
#include "nubo/zindo/common/AllowedPicks.h"
#include "nubo/zindo/common/GameConfig.h"
#include "nubo/zindo/common/Section.h"
#include "nubo/zindo/enums/CombinationType.h"
#include "nubo/zindo/enums/ScoringSequenceOrder.h"
#include "nubo/zindo/enums/ZindoVariation.h"

namespace brisora::ui::widgets::game {

namespace {

using SheetLog = nubo::core::logger::Log;
using SheetCombination = nubo::zindo::enums::CombinationType;

// getZindoScore() and setZindoScore() find their row by this id, compared with the combinationId
// stored in headerDataList.
constexpr int32_t kSheetZindoCombinationId = 19;

// Each call makes a new style object, so changing the style of one label leaves the others as they
// are.
std::shared_ptr<doz::scenes::scene2d::ui::Label::LabelStyle> sheetLabelStyle(
    const std::shared_ptr<doz::graphics::g2d::BitmapFont>& font) {
    return std::make_shared<doz::scenes::scene2d::ui::Label::LabelStyle>(font, doz::graphics::Color::WHITE);
}

// The region is dereferenced at once, so it must be loaded before the sheet is built.
std::shared_ptr<doz::scenes::scene2d::utils::NinePatchDrawable> sheetNinePatch(
    const std::shared_ptr<doz::graphics::g2d::TextureRegion>& region, int32_t left, int32_t right, int32_t top,
    int32_t bottom) {
    return std::make_shared<doz::scenes::scene2d::utils::NinePatchDrawable>(
        std::make_shared<doz::graphics::g2d::NinePatch>(*region, left, right, top, bottom));
}

// The pick bubble's picture: its tail takes this share of its width, on the side the picture is
// named for; the body, where the number stands, is the rest.
constexpr float kBubbleTailShare = 18.0f / 120.0f;
// The number's digits are this share of the bubble's height, and the number at most this share
// of the body's width.
constexpr float kBubbleDigitsHeightShare = 0.55f;
// For a bubble 120 wide the body is 102 and the number may take 81.6 of it.
constexpr float kBubbleTextWidthShare = 0.8f;
// A value's text keeps this far from each grid line of its column.
constexpr float kValueTextMargin = 4.0f;

// The font scale at which a bubble's number fills its body: its digits their share of the
// bubble's height, smaller for a number too long for the body's width.
float bubbleFontScale(doz::graphics::g2d::BitmapFont& font, int32_t value, float width, float height) {
    // A font with no cap height would divide by zero, so it falls back to scale 1. With a height
    // of 40 and a cap height of 22 the scale is 0.55 * 40 / 22 = 1.
    const float byHeight = font.getCapHeight() > 0 ? kBubbleDigitsHeightShare * height / font.getCapHeight() : 1.0f;
    const doz::graphics::g2d::GlyphLayout line(font, std::to_string(value));
    const float body = (1 - kBubbleTailShare) * width;
    // The smaller of the two limits wins. With a body of 102 and a number 100 wide the width limit
    // is 0.816, which beats a height limit of 1; a text of no width has only the height limit.
    return line.width > 0 ? std::min(byHeight, kBubbleTextWidthShare * body / line.width) : byHeight;
}

// The cell's text as a number: none for empty text, an error line for text that is no number.
std::optional<int32_t> parseSheetCell(const doz::scenes::scene2d::ui::Label& label) {
    const std::string text = label.getTextUtf8();
    // An empty cell means "not scored yet" and is normal, so it gives no error line.
    if (text.empty()) return std::nullopt;
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both checks are needed: from_chars reports "abc" or an overflow as an error, but reads "12a"
    // as 12 and merely stops early, which only the end pointer shows.
    if (error != std::errc() || end != text.data() + text.size()) {
        SheetLog::e("NumberFormatException: For input string: \"" + text + "\"");
        return std::nullopt;
    }
    return value;
}

// The table's cells, copied out: the engine's arrays allow no nested iteration.
std::vector<doz::scenes::scene2d::ui::Cell*> sheetCells(doz::scenes::scene2d::ui::Table& table) {
    // The copied pointers are borrowed from the table, so they are for immediate use and must not
    // be kept after the table's cells change.
    auto& cells = table.getCells();
    std::vector<doz::scenes::scene2d::ui::Cell*> copy;
    for (int32_t i = 0; i < cells.size; ++i) copy.push_back(cells.items[static_cast<size_t>(i)]);
    return copy;
}

}  // namespace

// The order of the steps matters: the rows come first, because the grid lines are counted from
// them, then the headers, lines and round label, and the texts last, before pack() measures them.
ScoringTableWidget::ScoringTableWidget(std::shared_ptr<const gamesettings::GameSettings> gameSettings,
                                       std::vector<std::shared_ptr<Player>> players)
    : gameSettings(std::move(gameSettings)), players(std::move(players)) {
    // Checked through this->, because the parameters of the same names have already been moved
    // from and are empty here.
    if (this->players.empty() || this->players.size() > 4) {
        doz::utils::throwIllegalArgumentException("Invalid number of players!");
    }
    if (this->gameSettings == nullptr || this->gameSettings->config == nullptr) {
        doz::utils::throwIllegalArgumentException("No game configuration");
    }
    numberOfPlayers = static_cast<int32_t>(this->players.size());
    lblDummyHeaderCol = Label::create("-5 IN A ROW-", sheetLabelStyle(global::Assets::font24));
    currentRound = 0;

    const auto& config = *this->gameSettings->config;
    int32_t combinations = 0;
    if (config.sections) {
        for (const auto& section : *config.sections) {
            combinations += section.combinations ? static_cast<int32_t>(section.combinations->size()) : 0;
        }
    }
    // One round fills one cell for each player, so there are as many rounds as cells in a column:
    // 13 combinations with one scoring sequence give 13 rounds, with three sequences 39.
    numberOfRounds = combinations * static_cast<int32_t>(config.scoringSequences.size());

    auto makeTable = [](const std::shared_ptr<doz::graphics::g2d::TextureRegion>& background) {
        auto table = std::make_shared<Table>();
        table->pad(0);
        table->setBackground(sheetNinePatch(background, 16, 16, 16, 16));
        return table;
    };
    tableTopSection = makeTable(global::Assets::texScoreTableBackgroundTransparent);
    tableScoreBonus = makeTable(global::Assets::texScoreTableBackgroundBlue);
    tableMidSection = makeTable(global::Assets::texScoreTableBackgroundTransparent);
    tableTotalScore = makeTable(global::Assets::texScoreTableBackgroundRed);
    // This order fixes the row numbers of the whole sheet: getRowY() walks the tables in it. The
    // createTableRow() calls below must follow the same order, or a row's entry in headerDataList
    // would belong to a different line on the screen.
    tables = {tableTopSection, tableScoreBonus, tableMidSection, tableTotalScore};

    // A section that is missing or has no combinations gives an empty list, so its table simply
    // gets no rows.
    const auto sectionIds = [&](size_t index) {
        std::vector<int32_t> ids;
        if (config.sections && config.sections->size() > index && (*config.sections)[index].combinations) {
            ids = *(*config.sections)[index].combinations;
        }
        return ids;
    };
    for (int32_t id : sectionIds(0)) createTableRow(*tableTopSection, CellType::COMBINATION, id);
    createTableRow(*tableScoreBonus, CellType::SCORE, -1);
    createTableRow(*tableScoreBonus, CellType::BONUS, -1);
    for (int32_t id : sectionIds(1)) createTableRow(*tableMidSection, CellType::COMBINATION, id);
    createTableRow(*tableTotalScore, CellType::TOTAL, -1);
    for (const auto& table : tables) addActor(table);

    // Runs after the tables are added, so the tabs and lines come later among the children than
    // the tables they lie over. createGridLines() also needs the finished row counts.
    createPlayerHeader();
    createGridLines();
    lblRoundInfo = Label::create("", sheetLabelStyle(global::Assets::font24));
    lblRoundInfo->setAlignment(doz::utils::Align::bottom);
    lblRoundInfo->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    addActor(lblRoundInfo);

    // The listener captures this, so it must be off the dispatcher before the widget goes;
    // dispose() sees to that. A new language changes the widths of the names, hence the layout
    // right after the new texts.
    languageChangeListener = events::LambdaEventListener<events::LanguageChangeEvent>::create(
        [this](const events::LanguageChangeEvent&) {
            retranslateUI();
            layout();
        });
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) dispatcher->addListener(languageChangeListener);

    // The names must be set before pack(), because getPrefHeight() and layout() measure the name
    // labels.
    retranslateUI();
    updateRoundNumber();
    pack();
}

// The call names the class because virtual dispatch in a destructor does not reach derived
// classes; it says plainly which dispose() runs.
ScoringTableWidget::~ScoringTableWidget() { ScoringTableWidget::dispose(); }

// May be called more than once: the first call resets the listener and later ones, such as the
// destructor's, return at once. The dispatcher may already be gone at that point, so it is checked
// too.
void ScoringTableWidget::dispose() {
    if (languageChangeListener == nullptr) return;
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) dispatcher->removeListener(languageChangeListener);
    languageChangeListener.reset();
}

ScoringTableWidget::ZindoVariation ScoringTableWidget::variation() const { return gameSettings->config->variation; }

// ---- Structure.

void ScoringTableWidget::createTableRow(Table& table, CellType type, int32_t combinationId) {
    // Adds one line to the given table and one entry to headerDataList, so the entry's index is
    // the sheet-wide row number. Column 0 holds the name and column p the value of player p, whose
    // label is valueLabels[p - 1].
    HeaderData data;
    data.type = type;
    data.combinationId = type == CellType::COMBINATION ? combinationId : -1;
    data.label = Label::create("", sheetLabelStyle(global::Assets::font24));
    data.label->setAlignment(doz::utils::Align::center);
    data.label->setTouchable(doz::scenes::scene2d::Touchable::enabled);
    // A raw pointer on purpose: the label owns its listener, and a shared pointer inside that
    // listener would make the label keep itself alive.
    Label* nameCell = data.label.get();
    data.label->addListener(TapListener::create([this, nameCell] {
        if (InputGuard::canAcceptUserInput()) onNameCellTapped(nameCell);
    }));
    table.add(data.label).pad(0).expand().fill();
    for (int32_t i = 0; i < numberOfPlayers; ++i) {
        // An empty combination cell stands for a pick still open, which the round and pick counts
        // depend on, while "0" there is a scored zero. The sum rows start at "0" since they are
        // never open.
        auto value = Label::create(type == CellType::COMBINATION ? "" : "0", sheetLabelStyle(global::Assets::font32));
        value->setAlignment(doz::utils::Align::center);
        table.add(value).pad(0).expand().fill();
        data.valueLabels.push_back(std::move(value));
    }
    table.row();
    headerDataList.push_back(std::move(data));
}

void ScoringTableWidget::createPlayerHeader() {
    for (int32_t i = 0; i < numberOfPlayers; ++i) {
        // The tab picture is chosen by the player's place in the list, and at() throws if there is
        // no picture for it.
        auto header = doz::scenes::scene2d::ui::Image::create(
            sheetNinePatch(global::Assets::texPlayerHeaders.at(static_cast<size_t>(i)), 12, 12, 12, 2));
        imgHeader.push_back(header);
        addActor(header);
    }
    // Ranks are shown for all players or for none. If one player is ranked, the others get a badge
    // too, so that imgPlayerRank has the same indices as the players; otherwise it stays empty,
    // which layout() checks.
    const bool ranked = std::any_of(players.begin(), players.end(), [](const auto& p) { return p && p->rank >= 1; });
    if (ranked) {
        for (const auto& player : players) {
            int32_t rank = player ? player->rank : 0;
            if (rank < 0 || rank >= static_cast<int32_t>(global::Assets::texPlayerTabRank.size())) {
                SheetLog::e("Player rank out of range: " + std::to_string(rank));
                // The badge is made even for a bad rank, with picture 0, because skipping it would
                // shift the badges of the players after this one.
                rank = 0;
            }
            auto badge = doz::scenes::scene2d::ui::Image::create(
                global::Assets::texPlayerTabRank.at(static_cast<size_t>(rank)));
            badge->setTouchable(doz::scenes::scene2d::Touchable::disabled);
            imgPlayerRank.push_back(badge);
            addActor(badge);
        }
    }
    for (int32_t i = 0; i < numberOfPlayers; ++i) {
        auto icon = doz::scenes::scene2d::ui::Image::create(global::Assets::texPlayerDisconnected);
        icon->setTouchable(doz::scenes::scene2d::Touchable::disabled);
        // Hidden until setPlayerConnected() reports the player as gone.
        icon->setVisible(false);
        imgDisconnected.push_back(icon);
        addActor(icon);
    }
}

void ScoringTableWidget::createGridLines() {
    // Old lines are taken off the sheet first, so the method can run again after the rows change
    // without leaving lines behind.
    for (const auto& line : imgLinesV) line->remove();
    for (const auto& line : imgLinesH) line->remove();
    imgLinesV.clear();
    imgLinesH.clear();
    auto makeLine = [this] {
        auto line = doz::scenes::scene2d::ui::Image::create(global::Assets::texWhiteDot);
        line->setTouchable(doz::scenes::scene2d::Touchable::disabled);
        addActor(line);
        return line;
    };
    // One line stands left of each player's column. Horizontal lines lie only between rows of the
    // same table, so tables of 6, 2, 7 and 1 rows get 5, 1, 6 and 0 of them, 12 together.
    for (int32_t i = 0; i < numberOfPlayers; ++i) imgLinesV.push_back(makeLine());
    for (const auto& table : tables) {
        for (int32_t i = 0; i < std::max(0, table->getRows() - 1); ++i) imgLinesH.push_back(makeLine());
    }
}

// createTableRow() adds to a table and to headerDataList together, so this sum matches the length
// of headerDataList.
int32_t ScoringTableWidget::getNumberOfRows() const {
    int32_t rows = 0;
    for (const auto& table : tables) rows += table->getRows();
    return rows;
}

float ScoringTableWidget::getRowY(int32_t row) const {
    // Takes off the rows of each table until the row falls inside one. With tables of 6, 2, 7 and
    // 1 rows, row 9 becomes 3, then 1, which is the second row of the third table.
    for (const auto& table : tables) {
        if (row < table->getRows()) {
            if (row < 0) return 0;
            for (auto* cell : sheetCells(*table)) {
                // The cell's y counts from its table, so the table's own y is added to get sheet
                // coordinates. It is current only once the table has been validated, as layout()
                // does before placing bubbles.
                if (cell->getRow() == row && cell->getColumn() == 0) return table->getY() + cell->getActorY();
            }
            return 0;
        }
        row -= table->getRows();
    }
    return 0;
}

std::string ScoringTableWidget::getCombinationName(int32_t combinationId, ZindoVariation variation) {
    // An unknown id gives an empty name and two error lines instead of an exception, so a
    // configuration with a strange id still yields a sheet, with a nameless row.
    const auto type = doz::utils::enumFromId<SheetCombination>(combinationId);
    if (!type) {
        SheetLog::e("IllegalArgument: " + std::to_string(combinationId) +
                    ". No enum constant with id: " + std::to_string(combinationId));
        SheetLog::e("No name for combination id: " + std::to_string(combinationId));
        return "";
    }
    const bool american = variation == ZindoVariation::American;
    // There is no default case, so that a compiler can warn when a new combination has no name
    // here.
    switch (*type) {
        case SheetCombination::Ones: return "1";
        case SheetCombination::Twos: return "2";
        case SheetCombination::Threes: return "3";
        case SheetCombination::Fours: return "4";
        case SheetCombination::Fives: return "5";
        case SheetCombination::Sixes: return "6";
        case SheetCombination::OnePair: return "X 2";
        case SheetCombination::TwoPairs: return "2 X 2";
        case SheetCombination::ThreePairs: return "3 X 2";
        case SheetCombination::ThreeOfAKind: return "X 3";
        case SheetCombination::FourOfAKind: return "X 4";
        case SheetCombination::FiveOfAKind: return "X 5";
        // Only the American variant names the straights in words, which need translating; the
        // others list the dice, which read the same in every language.
        case SheetCombination::SmallStraight: return american ? global::Zindo::getText("FOUR_IN_A_ROW") : "1-2-3-4-5";
        case SheetCombination::LargeStraight: return american ? global::Zindo::getText("FIVE_IN_A_ROW") : "2-3-4-5-6";
        case SheetCombination::FullStraight: return "1-2-3-4-5-6";
        case SheetCombination::House: return "3 + 2";
        case SheetCombination::Castle: return "2 x 3";
        case SheetCombination::Tower: return "4 + 2";
        case SheetCombination::Zindo: return global::Zindo::getText("ZINDO");
        case SheetCombination::MaxiZindo: return global::Zindo::getText("MAXI_ZINDO");
        case SheetCombination::Chance: return global::Zindo::getText("CHANCE");
    }
    return "";
}

void ScoringTableWidget::retranslateUI() {
    // Changes texts only. The new names may be wider or narrower, so a caller has to lay the sheet
    // out afterwards, as the constructor and the language listener do.
    for (auto& data : headerDataList) {
        switch (data.type) {
            case CellType::COMBINATION: data.label->setText(getCombinationName(data.combinationId, variation())); break;
            case CellType::SCORE: data.label->setText(global::Zindo::getText("SCORE")); break;
            case CellType::BONUS: data.label->setText(global::Zindo::getText("BONUS")); break;
            case CellType::TOTAL: data.label->setText(global::Zindo::getText("TOTAL")); break;
        }
    }
    updateRoundNumber();
}

// Uses the column widths left by the latest layout(). Those come from the texts and fixed numbers
// and not from the widget's own size, so asking for the width does not feed back into itself.
float ScoringTableWidget::getPrefWidth() { return headerColWidth + playerColWidth * static_cast<float>(numberOfPlayers); }

float ScoringTableWidget::getPrefHeight() {
    // The tallest name of the top section, but no less than 50, serves as the height of every row:
    // 16 rows at 50 ask for 800 plus the height of a header tab.
    float rowPref = 50;
    for (const auto& data : headerDataList) {
        if (tableTopSection->getCell(data.label.get()) != nullptr) rowPref = std::max(rowPref, data.label->getPrefHeight());
    }
    float header = 0;
    if (!imgHeader.empty()) header = static_cast<float>(global::Assets::texPlayerHeaders.at(0)->getRegionHeight());
    return header + rowPref * static_cast<float>(getNumberOfRows());
}

void ScoringTableWidget::layout() {
    WidgetGroup::layout();
    SheetLog::v("Layout");
    const float width = getWidth();
    const float height = getHeight();

    // The name column fits every combination name of the variant, used or not.
    float nameWidth = 10;
    // Ids are taken to run from 1 without gaps up to the number of enum constants. A spare label
    // does the measuring, so the visible names are not touched.
    for (int32_t id = 1; id <= doz::utils::enumCount<SheetCombination>(); ++id) {
        lblDummyHeaderCol->setText(getCombinationName(id, variation()));
        nameWidth = std::max(nameWidth, lblDummyHeaderCol->getPrefWidth());
    }
    // Measured at their full size: the layout may shrink them below (a name fitted to the column
    // must not narrow the column it is fitted to).
    for (const auto& data : headerDataList) {
        // A name shrunk to 0.8 that now measures 96 counts as 120 again. A scale of 0 is skipped
        // to avoid the division.
        const float scale = data.label->getFontScaleX();
        if (scale > 0) nameWidth = std::max(nameWidth, data.label->getPrefWidth() / scale);
    }
    headerColWidth = nameWidth + 15;
    // A quarter each of what the names leave of 372. With a name column of 132 that is 60 for each
    // of four players, 80 for three and 120 for two, so the sum stays 372; a single player also
    // gets 120, which makes 252.
    playerColWidth = (372 - headerColWidth) * 0.25f;
    if (numberOfPlayers <= 2) {
        playerColWidth *= 2;
    } else if (numberOfPlayers == 3) {
        playerColWidth = playerColWidth * 4 / 3;
    }

    const float prefWidth = headerColWidth + playerColWidth * static_cast<float>(numberOfPlayers);
    // Stretches or shrinks all columns alike to the real width: at 744 and a preferred 372 every
    // column doubles.
    const float scale = prefWidth > 0 ? width / prefWidth : 0;
    // Index 0 is the name column and index p the column of player p, which is how placeBubble()
    // reads it. The first and last columns then give up 5 each: at scale 1 the 132 and four times
    // 60 become 127, 60, 60, 60 and 55.
    columnWidths.assign(static_cast<size_t>(numberOfPlayers + 1), playerColWidth * scale);
    columnWidths.front() = headerColWidth * scale;
    columnWidths.front() -= 5;
    columnWidths.back() -= 5;
    for (const auto& table : tables) {
        for (auto* cell : sheetCells(*table)) {
            const auto column = static_cast<size_t>(cell->getColumn());
            if (column < columnWidths.size()) cell->width(columnWidths[column]);
        }
    }
    // The names are centred in cells that start after the tables' padding while the first grid
    // line stands at the column's width: a name as wide as the column ran over the line. They
    // shrink, all alike, to the column less that padding and a little room on either side, so
    // the widest name ("ARA TOPLAM") stands clear of the cell's edge and of the line.
    constexpr float nameRoom = 5;
    std::vector<std::shared_ptr<Label>> names;
    for (const auto& data : headerDataList) names.push_back(data.label);
    Utility::adjustFontScale(names, columnWidths.front() - 2 * (tablePadding + nameRoom));
    // Has to follow the new column widths, since the scores are scaled to the narrowest player
    // column.
    fitValueTexts();

    // Header tabs, overlapping their neighbours by 4.
    const bool landscape = global::Zindo::getOrientation() == doz::Input::Orientation::Landscape;
    const float headerRegionHeight = static_cast<float>(global::Assets::texPlayerHeaders.at(0)->getRegionHeight());
    // The tabs are taller than their picture, a little more so in landscape. This height is taken
    // from the top of the sheet before the rows share the rest.
    const float h = headerRegionHeight * (landscape ? 1.4f : 1.3f);
    float x = gridLineWidth + columnWidths[0];
    for (int32_t i = 0; i < numberOfPlayers; ++i) {
        const auto index = static_cast<size_t>(i);
        // The extra 4 is given back when x moves on, so each tab still starts one column width
        // after the last: with columns of 60, a tab at 100 ends at 164 and the next begins at 160.
        // The last tab is 8 wider still.
        const float tabWidth = columnWidths[index + 1] + 4 + (i == numberOfPlayers - 1 ? 8.0f : 0.0f);
        auto& tab = *imgHeader[index];
        tab.setBounds(x, height - h, tabWidth, h);
        // imgPlayerRank is empty when nobody is ranked, so the index is checked before use.
        if (index < imgPlayerRank.size()) {
            auto& badge = *imgPlayerRank[index];
            badge.setBounds(x - gridLineWidth / 2, tab.getY(), Utility::scaledWidth(badge, h), h);
        }
        auto& icon = *imgDisconnected[index];
        const float iconWidth = icon.getPrefWidth();
        const float iconHeight = icon.getPrefHeight();
        // Set in from the tab's right edge and centred on its height: the middle of the tab less
        // half the icon.
        icon.setBounds(tab.getRight() - (gridLineWidth + iconWidth + 4), height - h + h / 2 - iconHeight / 2, iconWidth,
                       iconHeight);
        x = tab.getRight() - 4;
    }

    // The round counter, over the name column.
    const auto& firstTab = *imgHeader.front();
    lblRoundInfo->setBounds(2 * gridLineWidth, firstTab.getY(), firstTab.getX() - 2 * gridLineWidth,
                            firstTab.getHeight());
    // Comes after setBounds(), because the text is fitted to 95 percent of the width just given to
    // the label.
    Utility::adjustFontScale(std::vector<std::shared_ptr<Label>>{lblRoundInfo}, lblRoundInfo->getWidth() * 0.95f);

    // The tables, stacked from the top, each overlapping the one above by 4.
    const auto tableCount = static_cast<float>(tables.size());
    const int32_t rows = getNumberOfRows();
    // Takes 4 per table off before dividing. With a height of 1000, tabs of 100, four tables and
    // 16 rows, a row gets (900 - 16) / 16 = 55.25. No rows give 0 and not a division by zero.
    rowHeight = rows > 0 ? (height - h - 4 * tableCount) / static_cast<float>(rows) : 0;
    float y = height - h;
    for (size_t i = 0; i < tables.size(); ++i) {
        auto& table = *tables[i];
        table.pad(tablePadding);
        // Tables after the first are 4 taller than their rows need, and y moves down by 4 less
        // than the height, which makes the overlap. The first has no extra, so its top ends 4
        // above the lower edge of the tabs.
        const float t = rowHeight * static_cast<float>(table.getRows()) + (i > 0 ? 4.0f : 0.0f);
        y -= t - 4;
        table.setBounds(0, y, width, t);
        for (auto* cell : sheetCells(table)) cell->height(rowHeight);
    }
    // The full extent of the stack, used below for the vertical lines that run through all four
    // tables.
    tablesTopY = tables.front()->getY() + tables.front()->getHeight();
    tablesBottomY = tables.back()->getY();
    for (const auto& table : tables) {
        // Forces the tables to place their cells now. getRowY() reads those positions when the
        // bubbles are placed at the end, and without this it would get the ones from before the
        // resize.
        table->invalidate();
        table->validate();
    }

    // Vertical lines between the columns.
    if (columnWidths.size() == imgLinesV.size() + 1) {
        // Each line stands at the sum of the columns to its left plus 2.5: with columns 127, 60
        // and 55 the lines are at 129.5 and 189.5. They stop one grid line short of both ends of
        // the tables.
        float lineX = 2.5f;
        for (size_t i = 0; i + 1 < columnWidths.size(); ++i) {
            lineX += columnWidths[i];
            imgLinesV[i]->setBounds(lineX, tablesBottomY + gridLineWidth, 4,
                                    tablesTopY - tablesBottomY - 2 * gridLineWidth);
        }
    }

    // Horizontal lines between the rows of each table.
    size_t line = 0;
    for (const auto& table : tables) {
        // Starts half a line below the lowest row's bottom edge and climbs by one row each time,
        // so a line two units of gridLineWidth thick is centred on the boundary between two rows.
        float lineY = table->getY() + tablePadding - gridLineWidth;
        const int32_t tableRows = table->getRows();
        // Must stand before the division by tableRows, as a section without combinations leaves
        // its table empty.
        if (tableRows <= 0) continue;
        const float step = (table->getHeight() - 2 * tablePadding) / static_cast<float>(tableRows);
        for (int32_t r = tableRows - 1; r >= 1 && line < imgLinesH.size(); --r) {
            lineY += step;
            imgLinesH[line++]->setBounds(gridLineWidth, lineY, width - 2 * gridLineWidth, 2 * gridLineWidth);
        }
    }

    // Last, because a bubble's place depends on the column widths, the row height and the
    // validated tables worked out above.
    for (const auto& bubble : bubbles) placeBubble(bubble);
}

// ---- Bubbles and picks.

void ScoringTableWidget::setAllowedPicks(int32_t player, const nubo::zindo::common::AllowedPicks* allowedPicks) {
    // Brings the shown bubbles in line with the given picks by comparing the two sets: bubbles
    // still wanted keep their buttons, the rest go and new ones are added. No picks at all, in any
    // form, hides everything.
    if (allowedPicks == nullptr) {
        hideAllowedPicks();
        return;
    }
    const auto& map = allowedPicks->getAllowedPicksMap();
    const auto any = map.find(nubo::zindo::enums::ScoringSequenceOrder::Any);
    if (any == map.end()) {
        SheetLog::e("SetAllowedPicks. No picks for ScoringSequenceOrder: Any");
        hideAllowedPicks();
        return;
    }
    std::vector<BubbleBaseData> wanted;
    for (size_t i = 0; i < any->second.size(); ++i) {
        // A null entry means this combination cannot be picked. The position in the list counts
        // combinations, not rows, hence the conversion; a pick worth 0 is not null and does get a
        // bubble.
        if (!any->second[i]) continue;
        wanted.push_back({player, getRowForCombinationIndex(static_cast<int32_t>(i)), *any->second[i]});
    }
    if (wanted.empty()) {
        hideAllowedPicks();
        return;
    }
    std::vector<BubbleData> kept;
    for (const auto& bubble : bubbles) {
        const bool stays = std::any_of(wanted.begin(), wanted.end(),
                                       [&](const BubbleBaseData& w) { return w == bubble; });
        if (stays) {
            kept.push_back(bubble);
        } else {
            removeBubble(bubble);
        }
    }
    // Two sizes tell whether anything differs. Three shown and three wanted with two in common
    // keep 2, which is not 3, so it counts as changed; the same three again keep 3 on both sides
    // and do not.
    const bool changed = kept.size() != bubbles.size() || kept.size() != wanted.size();
    bubbles = std::move(kept);
    for (const auto& w : wanted) {
        const bool shown = std::any_of(bubbles.begin(), bubbles.end(),
                                       [&](const BubbleData& b) { return static_cast<const BubbleBaseData&>(b) == w; });
        if (!shown) showBubble(w.player, w.row, w.value);
    }
    // A fresh set of picks allows a new tap. If the same picks arrive again while a tap is being
    // handled, the flag stays set, so the player cannot pick a second time from them.
    if (changed) pickHandedOver = false;
}

// Also clears the handed-over flag, so the next set of bubbles starts ready for a tap.
void ScoringTableWidget::hideAllowedPicks() {
    for (const auto& bubble : bubbles) removeBubble(bubble);
    bubbles.clear();
    pickHandedOver = false;
}

// Takes the buttons off the sheet but leaves the entry in bubbles; the callers drop or replace
// that list themselves, since they are iterating over it at the time.
void ScoringTableWidget::removeBubble(const BubbleData& bubble) {
    bubble.bottomButton->remove();
    bubble.topButton->remove();
}

void ScoringTableWidget::setAllowedPicksDisabled(bool disabled) {
    // Both layers are switched together because they form one bubble on the screen. Enabling also
    // permits another tap, which lets a caller offer the same bubbles again after a pick did not
    // go through.
    for (const auto& bubble : bubbles) {
        bubble.bottomButton->setDisabled(disabled);
        bubble.topButton->setDisabled(disabled);
    }
    if (!disabled) pickHandedOver = false;
}

// The empty result tells "no such pick on offer" apart from a pick on offer that is worth 0.
std::optional<int32_t> ScoringTableWidget::getAvailableScore(int32_t player, int32_t combinationId) const {
    for (const auto& bubble : bubbles) {
        if (bubble.player == player && bubble.comb == combinationId) return bubble.value;
    }
    return std::nullopt;
}

// False both when every bubble is worth 0 and when there are no bubbles.
bool ScoringTableWidget::hasNonZeroPickValue() const {
    return std::any_of(bubbles.begin(), bubbles.end(), [](const BubbleData& b) { return b.value != 0; });
}

// The SCORE, BONUS and TOTAL rows have no combination and give -1 with an error line, just like a
// row outside the sheet.
int32_t ScoringTableWidget::getCombinationIdForRow(int32_t row) const {
    if (row >= 0 && row < static_cast<int32_t>(headerDataList.size())) {
        const auto& data = headerDataList[static_cast<size_t>(row)];
        if (data.type == CellType::COMBINATION) return data.combinationId;
    }
    SheetLog::e("No CombinationID found for row: " + std::to_string(row));
    return -1;
}

// Logs an error when nothing matches, so it is for ids that ought to be on the sheet. For one that
// may be absent, getZindoScore() and setZindoScore() search by themselves and stay silent.
int32_t ScoringTableWidget::getRowIndexForCombinationId(int32_t combinationId) const {
    for (size_t i = 0; i < headerDataList.size(); ++i) {
        const auto& data = headerDataList[i];
        if (data.type == CellType::COMBINATION && data.combinationId == combinationId) return static_cast<int32_t>(i);
    }
    SheetLog::e("No row found for CombinationID: " + std::to_string(combinationId));
    return -1;
}

int32_t ScoringTableWidget::getRowForCombinationIndex(int32_t index) const {
    // Skips the sum rows while counting. With six combinations on top, SCORE is row 6 and BONUS
    // row 7, so combination index 5 is row 5 but index 6 is row 8.
    int32_t seen = 0;
    for (size_t i = 0; i < headerDataList.size(); ++i) {
        if (headerDataList[i].type != CellType::COMBINATION) continue;
        if (seen++ == index) return static_cast<int32_t>(i);
    }
    SheetLog::e("No row found for Combination index: " + std::to_string(index));
    return -1;
}

void ScoringTableWidget::showBubble(int32_t player, int32_t row, int32_t value) {
    if (!validPlayer(player)) {
        SheetLog::e("Invalid player number: " + std::to_string(player));
        return;
    }
    // The row must name one of the sheet's rows (a row equal to the count has no data either).
    if (row < 0 || row > getNumberOfRows()) {
        SheetLog::e("Invalid row number: " + std::to_string(row));
        return;
    }
    if (row >= static_cast<int32_t>(headerDataList.size())) {
        SheetLog::e("Ho HeaderData for row: " + std::to_string(row));
        return;
    }
    BubbleData bubble;
    bubble.player = player;
    bubble.row = row;
    bubble.value = value;
    // Even rows take the picture with the tail on the left and odd rows the other, so the bubbles
    // of neighbouring rows alternate.
    bubble.left = row % 2 == 0;
    bubble.comb = headerDataList[static_cast<size_t>(row)].combinationId;
    bubble.bottomButton = getBubbleButton(player, value, bubble.left, true);
    bubble.topButton = getBubbleButton(player, value, bubble.left, false);
    // The order sets the layers: the picture with the white number first, then the button with the
    // black number over it. The upper one receives the taps, so only it gets a listener.
    addActor(bubble.bottomButton);
    addActor(bubble.topButton);
    // The listener keeps the button's address and not a reference to the BubbleData, because that
    // entry moves whenever the bubbles vector grows or is rebuilt.
    const TextButton* top = bubble.topButton.get();
    bubble.topButton->addListener(TapListener::create([this, top] { onBubbleTapped(top); }));
    placeBubble(bubble);
    bubbles.push_back(std::move(bubble));
}

std::shared_ptr<ScoringTableWidget::TextButton> ScoringTableWidget::getBubbleButton(int32_t player, int32_t value,
                                                                                   bool left, bool withImage) const {
    // Every button needs a style of its own: placeBubble() writes text offsets into it, and these
    // differ between the two layers and from bubble to bubble.
    auto style = std::make_shared<TextButton::TextButtonStyle>();
    style->font = global::Assets::font38;
    // The number reads dark on the bubble's light picture: black on top, over a white copy a unit
    // to the right and below (white over black was pale on these light bubbles). Scale and
    // offsets follow the bubble's size (placeBubble).
    if (withImage) {
        // Picks worth 0 share the pictures at index 0 whoever the player is; the others use the
        // player's number, which counts from 1.
        const size_t k = value == 0 ? 0 : static_cast<size_t>(player);
        const auto& region = global::Assets::texBubbles.at(k).at(left ? 0 : 1);
        style->up = std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(region);
        style->fontColor = doz::graphics::Color::WHITE;
    } else {
        style->fontColor = doz::graphics::Color::BLACK;
    }
    return TextButton::create(std::to_string(value), style);
}

void ScoringTableWidget::placeBubble(const BubbleData& bubble) {
    // Before the first layout() there are no column widths. The bubble is then left unplaced, and
    // layout() places it along with the others at its end.
    if (columnWidths.size() <= static_cast<size_t>(bubble.player)) return;
    // The left edge of the player's column: the name column and the columns of the players before,
    // each with its grid line.
    float x0 = columnWidths[0] + gridLineWidth;
    for (int32_t c = 1; c < bubble.player; ++c) x0 += columnWidths[static_cast<size_t>(c)] + gridLineWidth;
    const float columnWidth = columnWidths[static_cast<size_t>(bubble.player)];
    // A bubble 1.4 rows high, reaching half out of its cell to the left or right by turns, hid the
    // row names the player picks by, the scores of the neighbouring rows and players and the
    // total under the last row: it stays inside its own cell, in its picture's proportions, and
    // its text shrinks with it.
    const auto& picture = bubble.bottomButton->getStyle()->up;
    if (picture == nullptr || picture->getMinHeight() <= 0) return;
    const float fullHeight = rowHeight * 1.4f;
    const float fullWidth = fullHeight * picture->getMinWidth() / picture->getMinHeight();
    if (fullHeight <= 0 || fullWidth <= 0) return;
    // The tightest limit decides. With a row height of 50, a grid line width of 2, a column of 60
    // and a picture of 120 by 100, the full size is 84 by 70; the width allows 56 / 84 = 0.667 and
    // the height 48 / 70 = 0.686, so the bubble becomes 56 by 46.7.
    const float fit = std::min({1.0f, (columnWidth - 2 * gridLineWidth) / fullWidth, (rowHeight - gridLineWidth) / fullHeight});
    const float width = fullWidth * fit;
    const float height = fullHeight * fit;
    const float x = x0 + (columnWidth - width) / 2;
    const float y = getRowY(bubble.row) + (rowHeight - height) / 2;
    // The number stands in the middle of the body, away from the tail: half the tail's share of
    // the width towards the body's side.
    const float bodyShift = (bubble.left ? 0.5f : -0.5f) * kBubbleTailShare * width;
    const float fontScale = bubbleFontScale(*global::Assets::font38, bubble.value, width, height);
    // The factor s is 1 for the white copy below and 0 for the black number on top. At fit 1 the
    // white one gets 1 more in x and 1 less in y, which puts it to the right and below; smaller
    // bubbles shrink that gap too.
    for (const auto& [button, s] : {std::pair{bubble.bottomButton.get(), 1.0f}, std::pair{bubble.topButton.get(), 0.0f}}) {
        button->setBounds(x, y, width, height);
        auto& label = *button->getLabel();
        // Differences up to 0.001 are ignored, so laying out again at the same size leaves the
        // label alone.
        if (std::fabs(label.getFontScaleX() - fontScale) > 0.001f) label.setFontScale(fontScale);
        Utility::setTextOffsetsX(button->getStyle().get(), bodyShift + s * fit, bodyShift + s * fit);
        Utility::setTextOffsetsY(button->getStyle().get(), (2 - s) * fit, (1 - s) * fit);
    }
}

void ScoringTableWidget::onBubbleTapped(const TextButton* topButton) {
    const auto found = std::find_if(bubbles.begin(), bubbles.end(),
                                    [&](const BubbleData& b) { return b.topButton.get() == topButton; });
    // A tap may arrive for a bubble that has since been taken away; it is ignored.
    if (found == bubbles.end()) return;
    // Asked before pickHandedOver is set, so a tap turned down here does not use up the one pick.
    if (!InputGuard::canAcceptUserInput(found->topButton.get())) return;
    // One pick per set of bubbles: a second quick tap must not pick twice.
    if (pickHandedOver) {
        SheetLog::d("CombinationPicked. Pick already handed over");
        return;
    }
    // Set before the hook runs, because the hook may itself show, hide or enable bubbles and so
    // clear the flag; setting it afterwards would undo that and block the next pick.
    pickHandedOver = true;
    // A copy, because the hook may change the bubbles and leave the iterator dangling while its
    // values are still in use.
    const BubbleData bubble = *found;
    onCombinationPicked(players[static_cast<size_t>(bubble.player - 1)], getCombinationIdForRow(bubble.row),
                        bubble.value);
}

// ---- Scores, rounds and markers.

int32_t ScoringTableWidget::rowOfType(CellType type) const {
    // Gives the first row of that type, or -1. setRowValue() and readRowValue() accept the -1, so
    // their callers pass the result on unchecked.
    for (size_t i = 0; i < headerDataList.size(); ++i) {
        if (headerDataList[i].type == type) return static_cast<int32_t>(i);
    }
    return -1;
}

void ScoringTableWidget::setRowValue(int32_t row, int32_t player, int32_t value) {
    // Only a negative row is turned away here; any other must be an index found in headerDataList.
    if (row < 0 || !validPlayer(player)) return;
    headerDataList[static_cast<size_t>(row)].valueLabels[static_cast<size_t>(player - 1)]->setText(
        std::to_string(value));
    fitValueTexts();
}

void ScoringTableWidget::fitValueTexts() {
    // No layout has run yet, so there is no column to fit to; layout() calls this again once there
    // is.
    if (columnWidths.size() < 2) return;
    // One scale for every score of the sheet, the largest at which each stands inside its
    // column clear of the lines: a three-digit total at the full font ran across the lines of a
    // narrow column and read as one number with its neighbours.
    const float room = *std::min_element(columnWidths.begin() + 1, columnWidths.end()) - 2 * kValueTextMargin;
    float widest = 0;
    std::vector<std::shared_ptr<Label>> values;
    for (const auto& data : headerDataList) {
        for (const auto& label : data.valueLabels) {
            // Empty cells get the common scale as well, so that a score written later matches the
            // rest; they just do not count towards the widest text.
            values.push_back(label);
            if (label->getText().length == 0 || label->getStyle()->font == nullptr) continue;
            // Measured from the font and not from the label, whose current scale comes from an
            // earlier fit and would distort the result.
            widest = std::max(widest, doz::graphics::g2d::GlyphLayout(*label->getStyle()->font, label->getTextUtf8()).width);
        }
    }
    // A widest text of 94 in a room of 47 gives 0.5 for all. If everything fits, the scale returns
    // to 1, so the scores grow back after a long one is cleared.
    Utility::setLabelFontScale(values, widest > room && room > 0 ? room / widest : 1.0f);
}

int32_t ScoringTableWidget::readRowValue(int32_t row, int32_t player) const {
    // A missing row, a bad player number, an empty cell and a text that is no number all read as
    // 0. Where an open cell must be told from a scored 0, use getScore().
    if (row < 0 || !validPlayer(player)) return 0;
    return parseSheetCell(*headerDataList[static_cast<size_t>(row)].valueLabels[static_cast<size_t>(player - 1)])
        .value_or(0);
}

// Records a pick: writes the cell, renews the SCORE sum if the row is in the top section, moves
// the player's dot to it and updates the round. BONUS and TOTAL are not worked out here; they come
// through setBonusAward() and setTotalScore().
void ScoringTableWidget::setScore(int32_t player, int32_t combinationId, int32_t score) {
    const int32_t row = getRowIndexForCombinationId(combinationId);
    if (row == -1) {
        SheetLog::e("No row index found for CombinationID: " + std::to_string(combinationId));
        return;
    }
    if (!validPlayer(player)) {
        SheetLog::e("Invalid player index: " + std::to_string(player - 1));
        return;
    }
    const auto& data = headerDataList[static_cast<size_t>(row)];
    const auto index = static_cast<size_t>(player - 1);
    data.valueLabels[index]->setText(std::to_string(score));
    if (tableTopSection->getCell(data.label.get()) != nullptr) {
        // The sum is built anew from all top cells and not raised by the new score, so writing the
        // same cell twice does not count it twice. Cells reading 3, 6 and empty give 9.
        int32_t sum = 0;
        for (const auto& other : headerDataList) {
            if (tableTopSection->getCell(other.label.get()) == nullptr) continue;
            sum += parseSheetCell(*other.valueLabels[index]).value_or(0);
        }
        // setRowValue() fits the texts itself, which is why only the other branch calls
        // fitValueTexts().
        setRowValue(rowOfType(CellType::SCORE), player, sum);
    } else {
        fitValueTexts();
    }
    markScore(player, combinationId);
    updateRoundNumber();
}

// Puts the player's dot behind one cell and clears it from all others in that column, so it marks
// the latest score. The player number indexes directly and must be valid, as setScore() has
// checked.
void ScoringTableWidget::markScore(int32_t player, int32_t combinationId) {
    const auto index = static_cast<size_t>(player - 1);
    const auto& dot = global::Assets::texDotPlayer.at(index);
    for (const auto& data : headerDataList) {
        if (data.type != CellType::COMBINATION) continue;
        auto& label = *data.valueLabels[index];
        // Works on a copy of the style, so the background changes for this cell alone, whoever
        // else may hold the old style.
        auto style = std::make_shared<Label::LabelStyle>(*label.getStyle());
        style->background = data.combinationId == combinationId
                                ? std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(dot)
                                : nullptr;
        label.setStyle(style);
    }
}

// Empty for an open cell as well as for an unknown id or player, while a scored zero comes back as
// 0.
std::optional<int32_t> ScoringTableWidget::getScore(int32_t player, int32_t combinationId) const {
    const int32_t row = getRowIndexForCombinationId(combinationId);
    if (row == -1) {
        SheetLog::e("No row index found for CombinationID: " + std::to_string(combinationId));
        return std::nullopt;
    }
    if (!validPlayer(player)) return std::nullopt;
    return parseSheetCell(*headerDataList[static_cast<size_t>(row)].valueLabels[static_cast<size_t>(player - 1)]);
}

void ScoringTableWidget::clearScores() {
    for (const auto& data : headerDataList) {
        for (const auto& label : data.valueLabels) {
            // Back to the state createTableRow() made: open combination cells and sums at "0".
            // Without the empty text a cell would still count as picked in the round number.
            label->setText(data.type == CellType::COMBINATION ? "" : "0");
            // Only cells that carry a dot need a new style, so the others are left as they are.
            if (label->getStyle()->background != nullptr) {
                auto style = std::make_shared<Label::LabelStyle>(*label->getStyle());
                style->background = nullptr;
                label->setStyle(style);
            }
        }
    }
    fitValueTexts();
}

// The award lives only as the text of the BONUS cell, and getBonusAward() parses it back from
// there.
void ScoringTableWidget::setBonusAward(int32_t player, int32_t award) { setRowValue(rowOfType(CellType::BONUS), player, award); }
int32_t ScoringTableWidget::getBonusAward(int32_t player) const { return readRowValue(rowOfType(CellType::BONUS), player); }
// Reads the SCORE row, the top section's sum, and not the BONUS row; the award itself comes from
// getBonusAward().
int32_t ScoringTableWidget::getBonusScore(int32_t player) const { return readRowValue(rowOfType(CellType::SCORE), player); }
int32_t ScoringTableWidget::getTotalScore(int32_t player) const { return readRowValue(rowOfType(CellType::TOTAL), player); }
void ScoringTableWidget::setTotalScore(int32_t player, int32_t total) { setRowValue(rowOfType(CellType::TOTAL), player, total); }

// Gives 0 both when the sheet has no such row and when its cell is still open.
int32_t ScoringTableWidget::getZindoScore(int32_t player) const {
    for (size_t i = 0; i < headerDataList.size(); ++i) {
        const auto& data = headerDataList[i];
        if (data.type == CellType::COMBINATION && data.combinationId == kSheetZindoCombinationId) {
            return readRowValue(static_cast<int32_t>(i), player);
        }
    }
    return 0;
}

void ScoringTableWidget::setZindoScore(int32_t player, int32_t score) {
    for (size_t i = 0; i < headerDataList.size(); ++i) {
        const auto& data = headerDataList[i];
        if (data.type == CellType::COMBINATION && data.combinationId == kSheetZindoCombinationId) {
            // Writes the value alone: unlike setScore() it moves no dot and leaves the sums and
            // the round number untouched.
            setRowValue(static_cast<int32_t>(i), player, score);
        }
    }
}

// Counts the open cells of all players, including those who left: 13 combinations for two players
// start at 26.
int32_t ScoringTableWidget::getTotalNumberOfPicksLeft() const {
    int32_t left = 0;
    for (const auto& data : headerDataList) {
        if (data.type != CellType::COMBINATION) continue;
        for (const auto& label : data.valueLabels) left += label->getTextUtf8().empty() ? 1 : 0;
    }
    return left;
}

int32_t ScoringTableWidget::getNumberOfCompletedRounds() const {
    // Takes an index from 0, not a player number. playersLeft stays empty until setPlayerLeft() is
    // first used, and a missing entry counts as still playing.
    const auto left = [this](int32_t p) { return static_cast<size_t>(p) < playersLeft.size() && playersLeft[static_cast<size_t>(p)]; };
    bool anyPlaying = false;
    for (int32_t p = 0; p < numberOfPlayers; ++p) anyPlaying = anyPlaying || !left(p);
    std::optional<int32_t> least;
    for (int32_t p = 0; p < numberOfPlayers; ++p) {
        // Players who left no longer fill cells and would hold the round back for ever, so they
        // are passed over, unless everyone has left; then all count again. With 5, 4 and 2 filled
        // cells and the third player gone, 4 rounds are complete.
        if (anyPlaying && left(p)) continue;
        int32_t filled = 0;
        for (const auto& data : headerDataList) {
            if (data.type == CellType::COMBINATION && !data.valueLabels[static_cast<size_t>(p)]->getTextUtf8().empty()) {
                ++filled;
            }
        }
        least = least ? std::min(*least, filled) : filled;
    }
    return least.value_or(0);
}

int32_t ScoringTableWidget::getCurrentRoundNumber() const {
    // The cap keeps a finished game on its last round: 13 filled cells of 13 give 13 and not 14.
    return std::min(numberOfRounds, getNumberOfCompletedRounds() + 1);
}

void ScoringTableWidget::updateRoundNumber() {
    currentRound = getCurrentRoundNumber();
    // The number is still kept when there is no label to show it on, as retranslateUI() may run
    // before one exists.
    if (lblRoundInfo == nullptr) return;
    lblRoundInfo->setText(global::Zindo::getFormattedText("ROUND_X_OF_Y", currentRound, numberOfRounds));
}

void ScoringTableWidget::setPlayerLeft(int32_t player, bool left) {
    if (!validPlayer(player)) {
        SheetLog::e("Invalid player index: " + std::to_string(player - 1));
        return;
    }
    // The list is sized on first use, with everyone still playing.
    if (playersLeft.size() < static_cast<size_t>(numberOfPlayers)) playersLeft.resize(static_cast<size_t>(numberOfPlayers), false);
    // A repeated report changes nothing, so the round label is renewed only when the state really
    // turns, in either direction.
    if (playersLeft[static_cast<size_t>(player - 1)] == left) return;
    playersLeft[static_cast<size_t>(player - 1)] = left;
    updateRoundNumber();
}

void ScoringTableWidget::setPlayerConnected(int32_t player, bool connected) {
    if (!validPlayer(player)) {
        SheetLog::e("Invalid player index: " + std::to_string(player - 1));
        return;
    }
    imgDisconnected[static_cast<size_t>(player - 1)]->setVisible(!connected);
}

// ---- Hints.

std::string ScoringTableWidget::getCombinationHintDescription(int32_t combinationId, ZindoVariation variation) {
    // Returns the key of a text and not the text itself; onNameCellTapped() translates it. The
    // American variant has its own keys where its hint differs. An unknown id gives an empty key,
    // which ends in no hint.
    const auto type = doz::utils::enumFromId<SheetCombination>(combinationId);
    if (!type) return "";
    const bool american = variation == ZindoVariation::American;
    switch (*type) {
        case SheetCombination::Ones: return "HINT_ONES";
        case SheetCombination::Twos: return "HINT_TWOS";
        case SheetCombination::Threes: return "HINT_THREES";
        case SheetCombination::Fours: return "HINT_FOURS";
        case SheetCombination::Fives: return "HINT_FIVES";
        case SheetCombination::Sixes: return "HINT_SIXES";
        case SheetCombination::OnePair: return "HINT_ONE_PAIR";
        case SheetCombination::TwoPairs: return "HINT_TWO_PAIRS";
        case SheetCombination::ThreePairs: return "HINT_THREE_PAIRS";
        case SheetCombination::ThreeOfAKind: return american ? "HINT_AMERICAN_THREE_OF_A_KIND" : "HINT_THREE_OF_A_KIND";
        case SheetCombination::FourOfAKind: return american ? "HINT_AMERICAN_FOUR_OF_A_KIND" : "HINT_FOUR_OF_A_KIND";
        case SheetCombination::FiveOfAKind: return "HINT_FIVE_OF_A_KIND";
        case SheetCombination::SmallStraight: return american ? "HINT_AMERICAN_FOUR_IN_A_ROW" : "HINT_SMALL_STRAIGHT";
        case SheetCombination::LargeStraight: return american ? "HINT_AMERICAN_FIVE_IN_A_ROW" : "HINT_LARGE_STRAIGHT";
        case SheetCombination::FullStraight: return "HINT_FULL_STRAIGHT";
        case SheetCombination::House: return american ? "HINT_AMERICAN_HOUSE" : "HINT_HOUSE";
        case SheetCombination::Castle: return "HINT_CASTLE";
        case SheetCombination::Tower: return "HINT_TOWER";
        case SheetCombination::Zindo: return american ? "HINT_AMERICAN_ZINDO" : "HINT_ZINDO";
        case SheetCombination::MaxiZindo: return "HINT_MAXI_ZINDO";
        case SheetCombination::Chance: return "HINT_CHANCE";
    }
    return "";
}

std::optional<ScoringTableWidget::HintExample> ScoringTableWidget::getHintExample(int32_t combinationId,
                                                                                  ZindoVariation variation) {
    // Gives the dice, the positions of those that count and their score. The result is empty for
    // an unknown id and for combinations that have no example in the variant, such as three pairs
    // outside Maxi.
    const auto type = doz::utils::enumFromId<SheetCombination>(combinationId);
    if (!type) return std::nullopt;
    const bool maxi = variation == ZindoVariation::Maxi;
    const bool american = variation == ZindoVariation::American;
    // Positions count from 0 and include the last, so range(2) gives 0, 1 and 2, the first three
    // dice. The counting dice must therefore stand at the front of each example.
    auto range = [](int32_t last) {
        std::vector<int32_t> positions;
        for (int32_t i = 0; i <= last; ++i) positions.push_back(i);
        return positions;
    };
    // Six dice in Maxi; the other variants show the first five.
    auto example = [&](std::vector<int32_t> six, int32_t lastPosition, int32_t score) -> std::optional<HintExample> {
        // Drops the sixth die, so an example used by both kinds may not rely on it for its score
        // or positions.
        if (!maxi) six.resize(5);
        return HintExample{std::move(six), range(lastPosition), score};
    };
    switch (*type) {
        case SheetCombination::Ones: return example({1, 1, 1, 4, 5, 6}, 2, 3);
        case SheetCombination::Twos: return example({2, 2, 2, 4, 5, 6}, 2, 6);
        case SheetCombination::Threes: return example({3, 3, 3, 4, 5, 6}, 2, 9);
        case SheetCombination::Fours: return example({4, 4, 4, 1, 2, 3}, 2, 12);
        case SheetCombination::Fives: return example({5, 5, 5, 1, 2, 3}, 2, 15);
        case SheetCombination::Sixes: return example({6, 6, 6, 1, 2, 3}, 2, 18);
        case SheetCombination::OnePair: return example({6, 6, 1, 4, 5, 3}, 1, 12);
        case SheetCombination::TwoPairs: return example({6, 6, 5, 5, 1, 3}, 3, 22);
        case SheetCombination::ThreePairs:
            if (!maxi) return std::nullopt;
            return example({2, 2, 4, 4, 6, 6}, 5, 24);
        // In the American variant all five dice count, 6 + 6 + 6 + 4 + 5 = 27; elsewhere only the
        // three alike, 18. Four of a kind below works the same way, with 29 and 24.
        case SheetCombination::ThreeOfAKind: return example({6, 6, 6, 4, 5, 2}, 2, american ? 27 : 18);
        case SheetCombination::FourOfAKind: return example({6, 6, 6, 6, 5, 2}, 3, american ? 29 : 24);
        case SheetCombination::FiveOfAKind:
            if (!maxi) return std::nullopt;
            return example({2, 2, 2, 2, 2, 4}, 4, 10);
        case SheetCombination::SmallStraight:
            // Maxi adds a spare sixth die that does not count. The American example needs only
            // four in a row, so its last die is left out of the positions, and it scores a fixed
            // 30 where the others add 1 to 5 and get 15.
            if (maxi) return example({1, 2, 3, 4, 5, 3}, 4, 15);
            if (american) return HintExample{{1, 2, 3, 4, 6}, range(3), 30};
            return HintExample{{1, 2, 3, 4, 5}, range(4), 15};
        case SheetCombination::LargeStraight:
            if (maxi) return example({2, 3, 4, 5, 6, 3}, 4, 20);
            if (american) return HintExample{{1, 2, 3, 4, 5}, range(4), 40};
            return HintExample{{2, 3, 4, 5, 6}, range(4), 20};
        case SheetCombination::FullStraight:
            if (!maxi) return std::nullopt;
            return example({1, 2, 3, 4, 5, 6}, 5, 21);
        // A fixed 25 in the American variant; elsewhere the dice are added, 18 + 10 = 28.
        case SheetCombination::House: return example({6, 6, 6, 5, 5, 2}, 4, american ? 25 : 28);
        case SheetCombination::Castle:
            if (!maxi) return std::nullopt;
            return example({6, 6, 6, 5, 5, 5}, 5, 33);
        case SheetCombination::Tower:
            if (!maxi) return std::nullopt;
            return example({1, 1, 1, 1, 4, 4}, 5, 12);
        case SheetCombination::Zindo:
            if (maxi) return std::nullopt;
            return HintExample{{5, 5, 5, 5, 5}, range(4), 50};
        case SheetCombination::MaxiZindo:
            if (!maxi) return std::nullopt;
            return example({6, 6, 6, 6, 6, 6}, 5, 100);
        case SheetCombination::Chance:
            // All dice count: 1 + 2 + 4 + 5 + 6 is 18, and Maxi's sixth die adds 5 to make 23.
            return maxi ? example({1, 2, 4, 5, 6, 5}, 5, 23) : HintExample{{1, 2, 4, 5, 6}, range(4), 18};
    }
    return std::nullopt;
}

void ScoringTableWidget::onNameCellTapped(const Label* label) {
    // Finds the row by the label's address, since two names could read the same.
    const auto found = std::find_if(headerDataList.begin(), headerDataList.end(),
                                    [&](const HeaderData& data) { return data.label.get() == label; });
    if (found == headerDataList.end()) {
        SheetLog::e("Label not found: " + (label != nullptr ? label->getTextUtf8() : std::string("null")));
        return;
    }
    std::string key;
    switch (found->type) {
        case CellType::COMBINATION: key = getCombinationHintDescription(found->combinationId, variation()); break;
        case CellType::SCORE: key = "HINT_SCORE"; break;
        case CellType::BONUS: key = variation() == ZindoVariation::Maxi ? "HINT_BONUS_MAXI" : "HINT_BONUS"; break;
        // The total has no hint of its own; a tap on it goes straight to its hook.
        case CellType::TOTAL: onTotalScoreLabelClicked(); return;
    }
    const std::string text = key.empty() ? std::string() : global::Zindo::getText(key, "");
    // Without a text for the key no hint opens, so a missing translation shows as a tap that does
    // nothing.
    if (text.empty()) return;
    showHint(*found, text);
}

void ScoringTableWidget::showHint(const HeaderData& data, const std::string& description) {
    // The title is the name as it stands in the cell, so it is already in the current language and
    // variant.
    auto hint = std::make_shared<CombinationHintWidget>(data.label->getTextUtf8(), description);
    // Only combinations have example dice; the hints for SCORE and BONUS are handed on with their
    // description alone.
    if (data.type == CellType::COMBINATION) updateHintExample(data, variation(), *hint);
    onShowCombinationHint(hint);
}

void ScoringTableWidget::updateHintExample(const HeaderData& headerData, ZindoVariation variation,
                                           CombinationHintWidget& hint) {
    const auto example = getHintExample(headerData.combinationId, variation);
    if (example) {
        hint.setExample(example->dice, &example->positions,
                        global::Zindo::getFormattedText("HINT_SCORE_EXAMPLE", example->score));
    } else {
        // No dice, no positions and no text, for a combination that has no example in this
        // variant.
        hint.setExample({}, nullptr, "");
    }
}

// ---- Hooks.

void ScoringTableWidget::onCombinationPicked(const std::shared_ptr<Player>&, int32_t, int32_t) {}
// Receives the finished hint; this body lets it go, so nothing appears unless the hook is given
// something to do.
void ScoringTableWidget::onShowCombinationHint(const std::shared_ptr<CombinationHintWidget>&) {}
void ScoringTableWidget::onTotalScoreLabelClicked() {}

}  // namespace brisora::ui::widgets::game
