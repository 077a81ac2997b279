#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "brisora/ui/widgets/carousel/HeadToHeadLevelPopupWidget.h"

namespace brisora::ui::widgets::carousel {

/// The level popup of the online carousel for a game against a random opponent: the stakes
/// question over a low-stakes and a high-stakes button, each with the entry fee of the level's
/// head-to-head configuration for the chosen variant. A tap registers the player through an
/// online game controller and shows the versus panel; once the server pairs the player a 20 s
/// match-start timer runs, and when the game starts the opponent is shown and the controller,
/// its notifications paused and queued, goes to the main screen one second later. A failure,
/// cancellation or time-out brings the stake buttons back. Within 3 s of the game's start the
/// popup refuses to be closed.
///
/// Once the controller is handed over the popup forgets it: it never stops a game the game view
/// owns. Made with create() (or build() after constructing a subclass). Render thread only.
class OnlineLevelPopupWidget : public HeadToHeadLevelPopupWidget {
public:
    /// Seconds from the game start to the hand-over.
    static constexpr float HAND_OVER_DELAY = 1.0f;

    OnlineLevelPopupWidget();
    static std::shared_ptr<OnlineLevelPopupWidget> create();
    /// The base's children, then the question, the buttons with their fees and the panel; once.
    void build();

    void layout() override;
    void handleLevelChange() override;
    void onMatchRegister(const std::optional<MatchConfig>& config) override;

    doz::scenes::scene2d::ui::Label& getStakesLabel() const { return *lblStakes; }

protected:
    void onControllerMatchJoinFinished(const std::string& opponentName) override;
    void onControllerMatchCanceled(const std::string& opponentName) override;
    void onControllerGameStartError(const std::string& opponentName) override;
    /// The base's withdrawal, then onGameStartAborted(): the play-again overlay closes its
    /// finished table on it.
    void onMatchStartTimedOut() override;
    void handleGameStarted() override;
    void matchConfigsChanged() override;
    void retranslateUI() override;

private:
    void handOver();
    void abortAttempt();

    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblStakes;
};

}  // namespace brisora::ui::widgets::carousel
