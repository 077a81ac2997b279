#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brisora/ui/views/ZindoView.h"
#include "nubo/core/common/BuddyInfo.h"

namespace doz::scenes::scene2d::ui {
class ScrollPane;
class TextButton;
class TextField;
}  // namespace doz::scenes::scene2d::ui
namespace nubo::core::common {
class PeriodicTask;
}
namespace brisora::ui::widgets::profile {
class PlayerSearchResultsWidget;
}

namespace brisora::ui::views {

/// The search for players to add as buddies: with fewer than three typed characters the
/// platform's friend suggestions, else the players whose name the game server matches; a text
/// stands in for an empty result. While shown, the list is refreshed every second. Made with
/// create(). Render thread only.
class PlayerSearchView : public ZindoView {
public:
    using Players = std::vector<nubo::core::common::BuddyInfo>;

    /// Milliseconds between two suggestion requests once suggestions arrived, and before the
    /// first arrived.
    static constexpr int64_t SUGGESTIONS_REFRESH_MS = 120000;
    static constexpr int64_t SUGGESTIONS_RETRY_MS = 3000;

    PlayerSearchView() = default;
    ~PlayerSearchView() override;
    static std::shared_ptr<PlayerSearchView> create();

    void dispose() override;
    void layout() override;
    void aboutToShow() override;
    void hidden() override;
    void pause() override;
    void resume() override;
    std::string getViewName() const override { return "PlayerSearchView"; }

    /// The field's text trimmed and lower-cased when three characters or more, else "".
    std::string getSearchText() const;
    void updatePlayerList();
    bool isRefreshing() const { return updateTask != nullptr; }

    doz::scenes::scene2d::ui::TextField& getSearchField() const { return *txtSearch; }
    doz::scenes::scene2d::ui::TextButton& getSearchButton() const { return *btnSearch; }
    widgets::profile::PlayerSearchResultsWidget& getResultsWidget() const { return *resultsWidget; }
    Label& getNoFriendsLabel() const { return *lblNoFriends; }
    doz::scenes::scene2d::ui::ScrollPane& getScrollPane() const { return *scrollPane; }

private:
    void retranslateUI();
    void fitSearchMessage();
    void showFriendSuggestions();
    void startPeriodicTasks();
    void stopPeriodicTasks();

    std::shared_ptr<Image> imgBackground;
    std::shared_ptr<doz::scenes::scene2d::ui::TextField> txtSearch;
    std::shared_ptr<doz::scenes::scene2d::ui::TextButton> btnSearch;
    std::shared_ptr<widgets::profile::PlayerSearchResultsWidget> resultsWidget;
    std::shared_ptr<doz::scenes::scene2d::ui::ScrollPane> scrollPane;
    std::shared_ptr<Label> lblNoFriends;
    std::shared_ptr<const Players> friendSuggestions;
    std::shared_ptr<const Players> displayedFriendSuggestions;
    bool suggestionsArrived = false;
    int64_t friendSuggestionsReqTimestamp = 0;
    std::shared_ptr<nubo::core::common::PeriodicTask> updateTask;
    std::function<void()> unregisterListeners;
};

}  // namespace brisora::ui::views
