#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "doz/scenes/scene2d/ui/WidgetGroup.h"

namespace doz::scenes::scene2d::ui {
class Image;
class Label;
class TextButton;
}  // namespace doz::scenes::scene2d::ui
namespace nubo::core::enums {
enum class GameResultStatus;
}

namespace brisora::ui::widgets::game {

/// The end of a training, nearby or play-and-wait game: a podium of up to three medals with
/// names and scores, home, and play again or collect; in a play-and-wait game a title with the
/// local player's outcome. The buttons call hooks the table overrides; the table calls
/// dispose() when it goes. Render thread only.
class GameFinishedRankWidget : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    using GameResultStatus = nubo::core::enums::GameResultStatus;
    using Image = doz::scenes::scene2d::ui::Image;
    using Label = doz::scenes::scene2d::ui::Label;
    using TextButton = doz::scenes::scene2d::ui::TextButton;

    /// The winner's medal's share of a narrow panel's width when other medals stand beside it.
    static constexpr float kNarrowFirstMedalShare = 0.44f;

    /// One player's result; a negative score is not shown; rank 1 wins (several may).
    struct PlayerInfo {
        std::string name;
        int64_t clid = 0;
        int64_t score = 0;
        int32_t rank = 0;
    };

    struct Medal {
        std::shared_ptr<Image> image;
        std::shared_ptr<Label> nameLabel;
        std::shared_ptr<Label> scoreLabel;
    };

    GameFinishedRankWidget(int64_t entryFee, int64_t localPlayerId, int64_t localPlayerAward, bool playAndWait,
                           bool playAgainImpossible);
    ~GameFinishedRankWidget() override;

    /// Unregisters the listeners; idempotent.
    virtual void dispose();
    virtual bool isPlayAgainDisabled() const;
    virtual void setPlayAgainDisabled(bool disabled);
    /// Replaces the results, sorted by rank (equal ranks keep their order).
    virtual void setPlayerInfos(const std::vector<PlayerInfo>* infos);
    virtual GameResultStatus getGameResultStatus() const;
    virtual int64_t getLocalPlayerId() const { return localPlayerId; }
    virtual int64_t getLocalPlayerAward() const { return localPlayerAward; }
    virtual int64_t getEntryFee() const { return entryFee; }
    virtual void onCollectClicked() {}
    virtual void onPlayAgainClicked() {}
    virtual void onCloseClicked() {}

    const std::vector<Medal>& getMedals() const { return medals; }
    const std::vector<PlayerInfo>& getPlayerInfos() const { return infos; }
    const std::shared_ptr<Label>& getTitleLabel() const { return lblTitle; }
    const std::shared_ptr<TextButton>& getHomeButton() const { return btnHome; }
    const std::shared_ptr<TextButton>& getPlayAgainButton() const { return btnPlayAgain; }
    const std::shared_ptr<TextButton>& getCollectButton() const { return btnCollect; }

    float getPrefWidth() override { return 603; }
    float getPrefHeight() override { return 955; }
    void layout() override;

private:
    void retranslateUI();

    int64_t entryFee;
    int64_t localPlayerId;
    int64_t localPlayerAward;
    std::vector<PlayerInfo> infos;
    std::vector<Medal> medals;
    std::shared_ptr<Image> imgBackground;
    std::shared_ptr<Label> lblTitle;
    std::shared_ptr<TextButton> btnHome, btnPlayAgain, btnCollect;
    struct Listeners;
    std::unique_ptr<Listeners> listeners;
};

}  // namespace brisora::ui::widgets::game
