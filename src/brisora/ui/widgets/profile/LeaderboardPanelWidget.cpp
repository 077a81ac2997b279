/*
 * Shows one leaderboard as a scrolling list under column titles, plus the player's own row. Events
 * drive it: a descriptor event leads through updateLeaderboardInfo() to updateLeaderboardData(), a
 * page event goes straight to the latter, and from there showPage() picks the entries and
 * showRows() turns them into texts and row items. Subclasses supply a Design and may override
 * showPage() and layoutExtras(). The listeners hold a bare pointer to the board, so dispose() must
 * run before the board is destroyed.
 */
#include "brisora/ui/widgets/profile/LeaderboardPanelWidget.h"

#include <algorithm>
#include <utility>

#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/widgets/profile/LeaderboardWidgetPane.h"
#include "brisora/ui/widgets/profile/PlainLabelText.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/Texture.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/ScrollPane.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/Align.h"
#include "nubo/core/common/LeaderboardData.h"
#include "nubo/core/common/LeaderboardInfo.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::widgets::profile {

namespace leaderboardpaneldetail {

// The label is returned without a parent; the caller adds it to the board. It takes no touches.
std::shared_ptr<doz::scenes::scene2d::ui::Label> makeBoardLabel(
    const std::shared_ptr<doz::scenes::scene2d::ui::Label::LabelStyle>& style, int32_t align) {
    auto label = doz::scenes::scene2d::ui::Label::create("", style);
    label->setAlignment(align);
    label->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    return label;
}

}  // namespace leaderboardpaneldetail

LeaderboardPanelWidget::LeaderboardPanelWidget(Design design) : design(std::move(design)) {
    namespace ui = doz::scenes::scene2d::ui;
    using doz::utils::Align;
    using leaderboardpaneldetail::makeBoardLabel;

    // Read through this->design because the parameter of the same name has already been moved
    // from. A null background gives an image without a picture.
    imgBackground = this->design.background != nullptr
                        ? ui::Image::create(std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(
                              *this->design.background))
                        : ui::Image::create();
    imgBackground->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    // Children are drawn in the order they are added, so the background has to go in first or it
    // would cover the rest.
    addActor(imgBackground);

    auto titleStyle = std::make_shared<ui::Label::LabelStyle>(global::Assets::font32, doz::graphics::Color::WHITE);
    lblRank = makeBoardLabel(titleStyle, Align::center);
    lblPlayerName = makeBoardLabel(titleStyle, Align::center);
    lblValue = makeBoardLabel(titleStyle, Align::center);
    for (const auto& label : {lblRank, lblPlayerName, lblValue}) addActor(label);

    auto ownStyle = std::make_shared<ui::Label::LabelStyle>(global::Assets::font24, doz::graphics::Color::WHITE);
    lblCurrentPlayerRank = makeBoardLabel(ownStyle, Align::center);
    lblCurrentPlayerName = makeBoardLabel(ownStyle, Align::left | Align::center);
    lblCurrentPlayerValue = makeBoardLabel(ownStyle, Align::center);
    for (const auto& label : {lblCurrentPlayerRank, lblCurrentPlayerName, lblCurrentPlayerValue}) addActor(label);

    widgetPane = std::make_shared<LeaderboardWidgetPane>();
    scrollPane = ui::ScrollPane::create(widgetPane, std::make_shared<ui::ScrollPane::ScrollPaneStyle>());
    addActor(scrollPane);

    languageChangeListener =
        events::LambdaEventListener<events::LanguageChangeEvent>::create([this](const auto&) { retranslateUI(); });
    leaderboardInfosReceivedListener = events::LambdaEventListener<events::LeaderboardInfosReceivedEvent>::create(
        [this](const auto&) { updateLeaderboardInfo(); });
    leaderboardDataReceivedListener = events::LambdaEventListener<events::LeaderboardDataReceivedEvent>::create(
        [this](const events::LeaderboardDataReceivedEvent& event) {
            // Every board hears every page event and keeps only pages of its own index: a board
            // with index 2 ignores page 1. Until a descriptor is known all pages are ignored;
            // updateLeaderboardInfo() later looks up the stored one.
            const auto& page = event.getLeaderboardData();
            if (leaderboardInfo != nullptr && page != nullptr && leaderboardInfo->index == page->index) {
                updateLeaderboardData(page);
            }
        });
    // Without a dispatcher the board is still built, but no event reaches it.
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) {
        dispatcher->addListener(languageChangeListener);
        dispatcher->addListener(leaderboardInfosReceivedListener);
        dispatcher->addListener(leaderboardDataReceivedListener);
    }
    // Only the titles are filled here. The rows and the own row stay empty until an event brings a
    // descriptor.
    retranslateUI();
    pack();
}

// A second call does nothing, since the listeners are null by then. They are dropped even when
// there is no dispatcher left to remove them from.
void LeaderboardPanelWidget::dispose() {
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) {
        if (languageChangeListener) dispatcher->removeListener(languageChangeListener);
        if (leaderboardInfosReceivedListener) dispatcher->removeListener(leaderboardInfosReceivedListener);
        if (leaderboardDataReceivedListener) dispatcher->removeListener(leaderboardDataReceivedListener);
    }
    languageChangeListener = nullptr;
    leaderboardInfosReceivedListener = nullptr;
    leaderboardDataReceivedListener = nullptr;
}

// Touches only the column titles; the own row and the list hold page data and are left as they
// are.
void LeaderboardPanelWidget::retranslateUI() {
    lblRank->setText(std::string_view(global::Zindo::getText(design.rankKey)));
    lblPlayerName->setText(std::string_view(global::Zindo::getText(design.playerKey)));
    lblValue->setText(std::string_view(global::Zindo::getText(design.valueKey)));
}

void LeaderboardPanelWidget::updateLeaderboardInfo() {
    auto info = global::Zindo::getLeaderboardInfo(design.boardName);
    // Compares addresses, not contents, so a new descriptor object leads to a new lookup of the
    // page even if its values are equal.
    if (info == leaderboardInfo) return;
    leaderboardInfo = std::move(info);
    // Uses the member because info has just been moved from. If the board's name is no longer
    // known, the null page empties the board.
    updateLeaderboardData(leaderboardInfo != nullptr ? global::Zindo::getLeaderboardData(leaderboardInfo->index)
                                                     : nullptr);
}

void LeaderboardPanelWidget::updateLeaderboardData(const std::shared_ptr<nubo::core::common::LeaderboardData>& data) {
    if (data == leaderboardData) return;
    // Stored before showPage() runs: the board then shares ownership of the page while showPage()
    // collects pointers into it, and the hi-score board can filter it again later.
    leaderboardData = data;
    showPage(data.get());
}

void LeaderboardPanelWidget::showPage(const nubo::core::common::LeaderboardData* data) {
    std::optional<nubo::core::common::LeaderboardEntry> own;
    std::vector<const nubo::core::common::LeaderboardEntry*> entries;
    if (data != nullptr) {
        // The own row is filled only when there is exactly one caller entry; with none or with two
        // it stays blank.
        if (data->caller && data->caller->size() == 1) own = data->caller->front();
        if (data->leaderboard) {
            for (const auto& entry : *data->leaderboard) entries.push_back(&entry);
        }
    }
    showRows(own, entries);
}

void LeaderboardPanelWidget::showRows(const std::optional<nubo::core::common::LeaderboardEntry>& own,
                                      const std::vector<const nubo::core::common::LeaderboardEntry*>& entries) {
    // A named local, so the strings viewed in the next lines live until the texts are set.
    const LeaderboardWidgetItem ownRow(design.rowTemplate, own);
    lblCurrentPlayerRank->setText(std::string_view(ownRow.getRankString()));
    setPlainLabelText(*lblCurrentPlayerName, ownRow.getNameString());
    lblCurrentPlayerValue->setText(std::string_view(ownRow.getValueString()));

    // Only logs; the loop below does the cutting. A page of 130 entries is reported as 100 of 130
    // and its first 100 rows are kept in page order.
    if (entries.size() > kMaxRows) {
        nubo::core::logger::Log::w("Leaderboard page cut to " + std::to_string(kMaxRows) + " of " +
                                   std::to_string(entries.size()) + " rows");
    }
    LeaderboardWidgetPane::Rows rows;
    for (const auto* entry : entries) {
        if (rows.size() >= kMaxRows) break;
        rows.push_back(std::make_shared<LeaderboardWidgetItem>(design.rowTemplate, *entry));
    }
    // Called for an empty list too, so that rows of the previous page disappear.
    widgetPane->setItems(std::move(rows));
}

void LeaderboardPanelWidget::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    const float w = getWidth();
    const float h = getHeight();
    const float bw = imgBackground->getPrefWidth();
    const float bh = imgBackground->getPrefHeight();
    // Scale from background pixels to board size: a picture 460 wide on a board 920 wide gives sx
    // = 2. The two axes scale separately, and a picture without a size counts as scale 1, which
    // avoids dividing by zero.
    const float sx = bw > 0 ? w / bw : 1;
    const float sy = bh > 0 ? h / bh : 1;
    imgBackground->setBounds(0, 0, w, h);
    layoutExtras(sx, sy);

    const Design& d = design;
    lblRank->setBounds(d.rankTitleX * sx, d.titleY * sy, d.rankTitleWidth * sx, d.titleHeight * sy);
    lblPlayerName->setBounds(d.playerTitleX * sx, d.titleY * sy, d.playerTitleWidth * sx, d.titleHeight * sy);
    lblValue->setBounds(d.valueTitleX * sx, d.titleY * sy, d.valueTitleWidth * sx, d.titleHeight * sy);
    // The bounds are set first because each title's width is the limit passed here. The titles go
    // in one at a time as their columns differ, for example 114, 172 and 130 on the hi-score
    // board.
    for (const auto& title : {lblRank, lblPlayerName, lblValue}) {
        Utility::adjustFontScale(std::vector<std::shared_ptr<doz::scenes::scene2d::ui::Label>>{title}, title->getWidth());
    }
    Utility::setLowestFontScale({lblRank, lblPlayerName, lblValue});

    // The rank may grow with its text but takes at least 65, a minimum that is not scaled.
    const float rankWidth = std::max(lblCurrentPlayerRank->getPrefWidth(), 65.0f);
    lblCurrentPlayerRank->setBounds(25 * sx, d.ownRowY * sy, rankWidth, d.ownRowHeight * sy);
    // The name gives up whatever the rank takes, so its right edge stays put. On a large-row board
    // at scale 1, a rank of 65 puts the name at 95 with width 168, and a rank of 90 puts it at 120
    // with width 143; both end at 263.
    lblCurrentPlayerName->setBounds(lblCurrentPlayerRank->getX() + rankWidth + 5 * sx, d.ownRowY * sy,
                                    d.ownNameSpan * sx - rankWidth - 5 * sx, d.ownRowHeight * sy);
    lblCurrentPlayerValue->setBounds(d.ownValueX * sx, d.ownRowY * sy, d.ownValueWidth * sx, d.ownRowHeight * sy);

    // Leaves a margin of 15 background pixels on the left, right and bottom. The Design's
    // listHeight must keep the top below the own row: 15 + 542 = 557 against 573 on the large-row
    // boards.
    const float listWidth = w - 2 * (15 * sx);
    scrollPane->setBounds((w - listWidth) / 2, 15 * sy, listWidth, d.listHeight * sy);
}

namespace leaderboardpaneldetail {

// Geometry shared by the two large-row boards, which differ only in name, picture and value title.
// The Design does not own the background; it holds a bare pointer.
LeaderboardPanelWidget::Design bigBoard(std::string name, doz::graphics::Texture* background, std::string valueKey) {
    LeaderboardPanelWidget::Design design;
    design.boardName = std::move(name);
    design.background = background;
    design.rankKey = "RANK";
    design.playerKey = "PLAYER_NAME";
    design.valueKey = std::move(valueKey);
    design.rowTemplate = LeaderboardWidgetItem::TemplateType::Big;
    design.titleY = 628;
    design.titleHeight = 32;
    design.rankTitleX = 14;
    design.rankTitleWidth = 98;
    design.playerTitleX = 120;
    design.playerTitleWidth = 144;
    design.valueTitleX = 272;
    design.valueTitleWidth = 174;
    design.ownRowY = 573;
    design.ownRowHeight = 40;
    design.ownNameSpan = 238;
    design.ownValueX = 273;
    design.ownValueWidth = 164;
    design.listHeight = 542;
    return design;
}

}  // namespace leaderboardpaneldetail

// The texture pointer is read at construction, so the picture must be loaded by then or the board
// has no background.
LeaderboardHallOfFameWidget::LeaderboardHallOfFameWidget()
    : LeaderboardPanelWidget(leaderboardpaneldetail::bigBoard(
          "hall of fame hof_points", global::Assets::texLeaderboardHallOfFameBackground.get(), "SUM_POINTS")) {}

LeaderboardTopPlayersWidget::LeaderboardTopPlayersWidget()
    : LeaderboardPanelWidget(leaderboardpaneldetail::bigBoard(
          "top players chips", global::Assets::texLeaderboardTopPlayersBackground.get(), "COINS")) {}

}  // namespace brisora::ui::widgets::profile
