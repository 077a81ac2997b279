#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "brisora/events/LanguageChangeEvent.h"
#include "brisora/events/LeaderboardDataReceivedEvent.h"
#include "brisora/events/PlainEvents.h"
#include "brisora/ui/widgets/profile/LeaderboardWidgetItem.h"
#include "doz/scenes/scene2d/ui/WidgetGroup.h"

namespace doz::graphics {
class Texture;
}
namespace doz::scenes::scene2d::ui {
class Image;
class Label;
class ScrollPane;
}  // namespace doz::scenes::scene2d::ui
namespace nubo::core::common {
class LeaderboardData;
class LeaderboardInfo;
}  // namespace nubo::core::common

namespace brisora::ui::widgets::profile {

class LeaderboardWidgetPane;

/// What the three leaderboard boards share: a background picture, three column titles, the
/// scrolling list of rows and the signed-in player's own row. A board knows its leaderboard by
/// name: on each descriptor list received it looks the descriptor up and shows the stored page
/// of its index, and it follows each new page of that index. It sends no request. A page longer
/// than kMaxRows shows its first kMaxRows rows. Positions are in the background picture's
/// pixels, scaled to the board's size. Render thread only; made with std::make_shared;
/// dispose() before it goes.
class LeaderboardPanelWidget : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    /// The most rows a board shows, however long the page.
    static constexpr size_t kMaxRows = 100;

    /// A board's name, picture, texts and geometry (background pixels).
    struct Design {
        std::string boardName;
        doz::graphics::Texture* background = nullptr;
        std::string rankKey, playerKey, valueKey;
        LeaderboardWidgetItem::TemplateType rowTemplate = LeaderboardWidgetItem::TemplateType::Big;
        float titleY = 0, titleHeight = 0;
        float rankTitleX = 0, rankTitleWidth = 0;
        float playerTitleX = 0, playerTitleWidth = 0;
        float valueTitleX = 0, valueTitleWidth = 0;
        float ownRowY = 0, ownRowHeight = 0;
        float ownNameSpan = 0;
        float ownValueX = 0, ownValueWidth = 0;
        float listHeight = 0;
    };

    explicit LeaderboardPanelWidget(Design design);

    void layout() override;
    /// Removes the board's listeners.
    virtual void dispose();

    const std::shared_ptr<const nubo::core::common::LeaderboardInfo>& getLeaderboardInfo() const {
        return leaderboardInfo;
    }
    const std::shared_ptr<nubo::core::common::LeaderboardData>& getLeaderboardDataShown() const {
        return leaderboardData;
    }
    LeaderboardWidgetPane& getWidgetPane() const { return *widgetPane; }
    doz::scenes::scene2d::ui::ScrollPane& getScrollPane() const { return *scrollPane; }
    doz::scenes::scene2d::ui::Label& getRankTitle() const { return *lblRank; }
    doz::scenes::scene2d::ui::Label& getPlayerTitle() const { return *lblPlayerName; }
    doz::scenes::scene2d::ui::Label& getValueTitle() const { return *lblValue; }
    doz::scenes::scene2d::ui::Label& getCurrentPlayerRank() const { return *lblCurrentPlayerRank; }
    doz::scenes::scene2d::ui::Label& getCurrentPlayerName() const { return *lblCurrentPlayerName; }
    doz::scenes::scene2d::ui::Label& getCurrentPlayerValue() const { return *lblCurrentPlayerValue; }

protected:
    /// Shows the page (none: empty list, blank own row); the page already shown does nothing.
    virtual void updateLeaderboardData(const std::shared_ptr<nubo::core::common::LeaderboardData>& data);
    /// The rows and the own row of a page, every entry and the only entry of `caller`.
    virtual void showPage(const nubo::core::common::LeaderboardData* data);
    /// The own row's texts from the entry's row (blank for none), then the list's rows.
    void showRows(const std::optional<nubo::core::common::LeaderboardEntry>& own,
                  const std::vector<const nubo::core::common::LeaderboardEntry*>& entries);
    /// Places a child above the column titles (the hi-score board's variant selector).
    virtual void layoutExtras(float sx, float sy) {
        (void)sx;
        (void)sy;
    }

    std::shared_ptr<nubo::core::common::LeaderboardData> leaderboardData;

private:
    void updateLeaderboardInfo();
    void retranslateUI();

    Design design;
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgBackground;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblRank;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblPlayerName;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblValue;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblCurrentPlayerRank;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblCurrentPlayerName;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblCurrentPlayerValue;
    std::shared_ptr<LeaderboardWidgetPane> widgetPane;
    std::shared_ptr<doz::scenes::scene2d::ui::ScrollPane> scrollPane;
    std::shared_ptr<const nubo::core::common::LeaderboardInfo> leaderboardInfo;
    std::shared_ptr<events::LanguageChangeListener> languageChangeListener;
    std::shared_ptr<events::LeaderboardInfosReceivedListener> leaderboardInfosReceivedListener;
    std::shared_ptr<events::LeaderboardDataReceivedListener> leaderboardDataReceivedListener;
};

/// The board of summed points: "hall of fame hof_points", large rows.
class LeaderboardHallOfFameWidget : public LeaderboardPanelWidget {
public:
    LeaderboardHallOfFameWidget();
};

/// The board of chips: "top players chips", large rows.
class LeaderboardTopPlayersWidget : public LeaderboardPanelWidget {
public:
    LeaderboardTopPlayersWidget();
};

}  // namespace brisora::ui::widgets::profile
