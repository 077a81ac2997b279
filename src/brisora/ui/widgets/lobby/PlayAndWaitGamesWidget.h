#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "doz/scenes/scene2d/ui/WidgetGroup.h"

namespace doz::scenes::scene2d::ui {
class Image;
class Label;
class ScrollPane;
}  // namespace doz::scenes::scene2d::ui
namespace brisora {
class PlayAndWaitGameData;
}

namespace brisora::ui::widgets::lobby {

class PlayAndWaitGameWidget;

/// The rows of the play-and-wait list, one per game session (ids compared ignoring case): the
/// play-and-wait manager's matches and the challenges both ways, refreshed when the manager
/// publishes a change (matches and requests separately), ordered by state and then newest match
/// first, stacked from the top. Each change also gives the main menu's badge the number of rows
/// waiting for the player. A match the server reports neither running nor finished has no state
/// the list can show and gets no row. Rows are drawn at their scale of 1.33, or smaller when that
/// is wider than the list. Made with create() (or build() after constructing a
/// subclass). Render thread only.
class PlayAndWaitGamesPane : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    static constexpr float MID_SPACING = 8;

    PlayAndWaitGamesPane();
    ~PlayAndWaitGamesPane() override;
    static std::shared_ptr<PlayAndWaitGamesPane> create();
    /// Registers for the manager's two change events; once.
    void build();

    float getPrefWidth() override { return prefWidth; }
    float getPrefHeight() override { return prefHeight; }
    void layout() override;

    virtual void dispose();
    bool isEmpty() const { return items.empty(); }
    /// The data of the next row after that session, wrapping round, waiting for the player's move;
    /// null when none (never the session's own row).
    const PlayAndWaitGameData* getNextWaitingPlayAndWaitGameData(const std::string& gameSessionId) const;
    void retranslateUI();
    /// Called after each change of the rows.
    virtual void onItemsChanged() {}

    const std::vector<std::shared_ptr<PlayAndWaitGameWidget>>& getItems() const { return items; }
    void updateActiveMatches();
    void updateClientRequests();

private:
    void setItems(std::vector<std::shared_ptr<PlayAndWaitGameWidget>> list);
    void calculatePrefSizes();
    void updateNotificationCount();

    float prefWidth = 0;
    float prefHeight = 0;
    std::vector<std::shared_ptr<PlayAndWaitGameWidget>> items;
    std::function<void()> unregisterListeners;
};

/// The play-and-wait list's panel: a translucent plate, the rows in a vertical scroll pane, and a
/// message in their place while there are none. Sized by its view. Made with create(). Render
/// thread only.
class PlayAndWaitGamesWidget : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    PlayAndWaitGamesWidget();
    ~PlayAndWaitGamesWidget() override;
    static std::shared_ptr<PlayAndWaitGamesWidget> create();

    void layout() override;
    virtual void dispose();
    virtual void retranslateUI();
    virtual const PlayAndWaitGameData* getNextWaitingPlayAndWaitGameData(const std::string& gameSessionId) const;

    PlayAndWaitGamesPane& getGamesPane() const { return *gamesPane; }
    doz::scenes::scene2d::ui::Label& getNoGamesLabel() const { return *lblNoGames; }
    doz::scenes::scene2d::ui::ScrollPane& getScrollPane() const { return *scrollPane; }

private:
    class Pane;

    void build();
    void updateWidgetVisibility();

    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgBackground;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblNoGames;
    std::shared_ptr<doz::scenes::scene2d::ui::ScrollPane> scrollPane;
    std::shared_ptr<PlayAndWaitGamesPane> gamesPane;
};

}  // namespace brisora::ui::widgets::lobby
