/*
 * Turns one history entry into a card of child actors and keeps them fitted to the card's size.
 * The constructor checks the entry, creates every child once, then calls retranslate() for the
 * language texts and pack() for the first size. After that retranslate() replaces only texts,
 * while layout() recomputes all bounds and font scales. playerScoreLabels is in column order and
 * imgLinesV has one element fewer, and layout() relies on both facts.
 */
#include "brisora/ui/widgets/profile/HistoryWidgetItem.h"

#include <cmath>
#include <string>
#include <utility>

#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/widgets/profile/PlainLabelText.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/Align.h"
#include "doz/utils/detail/Throw.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/wrappers/AbstractDateTimeFormatter.h"

namespace brisora::ui::widgets::profile {

namespace historyitemdetail {

using Drawable = doz::scenes::scene2d::utils::Drawable;

// The last score cell lies in the bottom right corner of the table, so it gets a nine-patch of its
// own; the other cells stretch a dot texture. A new drawable is made per call, so the insets
// changed below affect one cell only.
std::shared_ptr<Drawable> historyCellBackground(bool winner, bool last) {
    using global::Assets;
    std::shared_ptr<Drawable> drawable;
    if (last) {
        const auto& region = winner ? Assets::texHistoryFieldWinner : Assets::texHistoryFieldLoser;
        drawable = std::make_shared<doz::scenes::scene2d::utils::NinePatchDrawable>(
            std::make_shared<doz::graphics::g2d::NinePatch>(*region, 1, 10, 1, 10));
    } else {
        drawable = std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(
            winner ? Assets::texDotHistoryAwarded : Assets::texDotHistoryNonAwarded);
    }
    // A label keeps its text inside its background's insets. With all four at zero the text is
    // centred over the whole cell, whichever kind of drawable was chosen.
    drawable->setLeftWidth(0);
    drawable->setRightWidth(0);
    drawable->setTopHeight(0);
    drawable->setBottomHeight(0);
    return drawable;
}

// Each label gets its own style object, because the background is stored in the style and differs
// from cell to cell. Touch is disabled so that taps reach whatever lies behind the text.
std::shared_ptr<doz::scenes::scene2d::ui::Label> historyLabel(const std::shared_ptr<doz::graphics::g2d::BitmapFont>& font,
                                                              const std::shared_ptr<Drawable>& background,
                                                              int32_t align) {
    auto style = std::make_shared<doz::scenes::scene2d::ui::Label::LabelStyle>(font, doz::graphics::Color::WHITE);
    style->background = background;
    auto label = doz::scenes::scene2d::ui::Label::create("", style);
    label->setAlignment(align);
    label->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    return label;
}

// Gives an empty string when there is no platform helper or formatter, or when formatting throws a
// std::exception, so a failed date leaves one blank line instead of stopping the card's
// construction. The pattern uses the 12-hour clock: 15:04:05 reads 03:04:05 PM.
std::string historyDateText(int64_t timestamp) {
    const auto helper = global::Zindo::getPlatformHelper();
    if (helper == nullptr) return "";
    try {
        const auto formatter = helper->createDateTimeFormatter();
        return formatter != nullptr ? formatter->format(timestamp, "MM/dd/yyyy hh:mm:ss a") : "";
    } catch (const std::exception& failure) {
        nubo::core::logger::Log::w(std::string("History date: ") + failure.what());
        return "";
    }
}

// Setting a font scale invalidates a label, and this runs inside layout(), so a scale that is
// already right is left alone. With a current scale of 1, 1.0005 is ignored and 1.002 is applied.
void scaleLabelsTo(std::initializer_list<doz::scenes::scene2d::ui::Label*> labels, float scale) {
    for (auto* label : labels) {
        if (std::fabs(label->getFontScaleX() - scale) > 0.001f) label->setFontScale(scale);
    }
}

}  // namespace historyitemdetail

// The null test must come first, as the others dereference the list. The limits have to match
// those in the constructor, which throws for the entries refused here.
bool HistoryWidgetItem::hasValidPlayerCount(const HistoryEntry& entry) {
    return entry.playerScores && !entry.playerScores->empty() && entry.playerScores->size() <= 4;
}

// Outside Training and Nearby, rank 1 with an award of 0 does not count as a win; in those two
// modes rank alone decides. Players who share rank 1 can all be winners.
bool HistoryWidgetItem::isPlayerWinner(const HistoryEntry& entry, const HistoryEntry::PlayerInfo& player) {
    using nubo::zindo::enums::ZindoGameMode;
    return player.rank == 1 &&
           (player.award > 0 || entry.mode == ZindoGameMode::Training || entry.mode == ZindoGameMode::Nearby);
}

HistoryWidgetItem::HistoryWidgetItem(HistoryEntry entry) : data(std::move(entry)) {
    using doz::utils::Align;
    using global::Assets;
    using historyitemdetail::historyLabel;
    // Both checks run before any child is created. The lower limit also keeps layout() from
    // dividing the table width by zero columns.
    if (!data.playerScores) doz::utils::throwIllegalArgumentException("Null player scores!");
    const size_t count = data.playerScores->size();
    if (count < 1 || count > 4) {
        doz::utils::throwIllegalArgumentException("Invalid number of player scores: " + std::to_string(count));
    }

    imgBackground = doz::scenes::scene2d::ui::Image::create(std::make_shared<doz::scenes::scene2d::utils::NinePatchDrawable>(
        std::make_shared<doz::graphics::g2d::NinePatch>(*Assets::texHistoryItemTemplate, 36, 36, 26, 40)));
    // Children are drawn in the order they are added, so the background has to go in first.
    addActor(imgBackground);
    lblTitle = historyLabel(Assets::font24, nullptr, Align::left | Align::bottom);
    addActor(lblTitle);
    lblDateTime = historyLabel(Assets::font18, nullptr, Align::left | Align::top);
    // The date is set only here; retranslate() leaves it as it is.
    lblDateTime->setText(std::string_view(historyitemdetail::historyDateText(data.timestamp)));
    addActor(lblDateTime);
    lblPlayers = historyLabel(Assets::font18, nullptr, Align::center);
    addActor(lblPlayers);
    lblTotal = historyLabel(Assets::font18, nullptr, Align::center);
    addActor(lblTotal);

    for (size_t i = 0; i < count; ++i) {
        const auto& player = (*data.playerScores)[i];
        const bool winner = isPlayerWinner(data, player);
        PlayerScoreLabels cells;
        cells.lblPlayer = historyLabel(Assets::font18, historyitemdetail::historyCellBackground(winner, false), Align::center);
        // A player without a name still gets a cell, holding just the two spaces. The ellipsis
        // shortens a name that is wider than its column.
        setPlainLabelText(*cells.lblPlayer, player.name.value_or("") + "  ");
        cells.lblPlayer->setEllipsis(true);
        cells.lblScore =
            historyLabel(Assets::font18, historyitemdetail::historyCellBackground(winner, i + 1 == count), Align::center);
        cells.lblScore->setText(std::string_view(std::to_string(player.score)));
        addActor(cells.lblPlayer);
        addActor(cells.lblScore);
        playerScoreLabels.push_back(std::move(cells));
    }
    // Starts at 1 because lines stand only between columns: four players need three, one player
    // none. Added after the cells, they are drawn on top of them.
    for (size_t i = 1; i < count; ++i) {
        auto line = doz::scenes::scene2d::ui::Image::create(Assets::texWhiteDot);
        line->setTouchable(doz::scenes::scene2d::Touchable::disabled);
        imgLinesV.push_back(line);
        addActor(line);
    }
    // retranslate() dereferences the labels, so it has to follow their creation. Inside a
    // constructor both calls use this class's own overrides, even when a subclass is being built.
    retranslate();
    pack();
}

// Without a picture the preferred size is 0, which layout() answers with a scale of 1.
float HistoryWidgetItem::getPrefWidth() {
    const auto& region = global::Assets::texHistoryItemTemplate;
    return region != nullptr ? static_cast<float>(region->getRegionWidth()) : 0;
}

float HistoryWidgetItem::getPrefHeight() {
    const auto& region = global::Assets::texHistoryItemTemplate;
    return region != nullptr ? static_cast<float>(region->getRegionHeight()) : 0;
}

// Changes texts without a new layout, since no bounds here depend on a text's length. A variation
// outside the three cases keeps the initial key.
void HistoryWidgetItem::retranslate() {
    using nubo::zindo::enums::ZindoVariation;
    lblPlayers->setText(std::string_view(global::Zindo::getText("PLAYERS_LABEL")));
    lblTotal->setText(std::string_view(global::Zindo::getText("TOTAL")));
    const char* key = "ZINDO";
    switch (data.variation) {
        case ZindoVariation::American: key = "AMERICAN_ZINDO"; break;
        case ZindoVariation::Standard: key = "ZINDO"; break;
        case ZindoVariation::Maxi: key = "MAXI_ZINDO"; break;
    }
    lblTitle->setText(std::string_view(global::Zindo::getText(key)));
}

void HistoryWidgetItem::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    const float w = getWidth();
    const float h = getHeight();
    const float tw = getPrefWidth();
    const float th = getPrefHeight();
    // Positions are written for the card at its preferred size and scaled by these factors. At
    // half the preferred height sy is 0.5, so the 26-high title becomes 13 high.
    const float sx = tw > 0 ? w / tw : 1;
    const float sy = th > 0 ? h / th : 1;
    imgBackground->setBounds(0, 0, w, h);
    lblTitle->setBounds(35 * sx, h - 18 * sy - 26 * sy, w - 70 * sx, 26 * sy);
    lblDateTime->setBounds(35 * sx, lblTitle->getY() - 26 * sy, w - 70 * sx, 26 * sy);
    lblPlayers->setBounds(21, 55 * sy, 73 * sx, 25 * sy);
    lblTotal->setBounds(21, 25 * sy, 73 * sx, 25 * sy);
    // The columns share 320 units starting at x 93. Four players get 80 each, at 93, 173, 253 and
    // 333; two get 160 each, at 93 and 253.
    const float cell = 320.0f / static_cast<float>(playerScoreLabels.size());
    for (size_t i = 0; i < playerScoreLabels.size(); ++i) {
        const float x = (93 + static_cast<float>(i) * cell) * sx;
        playerScoreLabels[i].lblPlayer->setBounds(x, 55 * sy, cell * sx, 25 * sy);
        playerScoreLabels[i].lblScore->setBounds(x, 25 * sy, cell * sx, 25 * sy);
    }
    for (size_t i = 0; i < imgLinesV.size(); ++i) {
        // Line i is centred on the left edge of column i + 1. At scale 1 with four players the
        // first one runs from x 171 to 175, and from y 22 to 83, which is 3 beyond the two rows at
        // each end.
        imgLinesV[i]->setBounds(playerScoreLabels[i + 1].lblPlayer->getX() - 2 * sx, 22 * sy, 4 * sx, 61 * sy);
    }
    // Fonts follow the vertical scale alone, so glyphs keep their proportions when the card is
    // only widened.
    historyitemdetail::scaleLabelsTo({lblTitle.get(), lblDateTime.get()}, sy);
    historyitemdetail::scaleLabelsTo({lblPlayers.get(), lblTotal.get()}, sy);
    for (const auto& cells : playerScoreLabels) historyitemdetail::scaleLabelsTo({cells.lblPlayer.get(), cells.lblScore.get()}, sy);
}

}  // namespace brisora::ui::widgets::profile
