#pragma once

#include <memory>
#include <optional>
#include <string>

#include "brisora/ui/popups/ZindoPopup.h"

namespace doz::scenes::scene2d::ui {
class Image;
class ImageButton;
class Label;
class TextButton;
}  // namespace doz::scenes::scene2d::ui
namespace brisora {
class PlayAndWaitGameData;
}

namespace brisora::ui::popups {

/// Leaving a play-and-wait game: forfeit, home and, when another game waits for the player, the
/// next game with two lines about it, stacked on a dark frame with a round close button. Each
/// hook closes the popup unless overridden. 460 wide; 400 high with a next game, 280 without.
class PlayAndWaitLeavePopup : public ZindoPopup {
public:
    explicit PlayAndWaitLeavePopup(std::shared_ptr<const PlayAndWaitGameData> nextGameData);

    /// The next game's session id; none without a next game.
    virtual const std::optional<std::string>& getNextGameGSID() const { return nextGameGSID; }
    virtual void onHome() { close(); }
    virtual void onNext() { close(); }
    virtual void onForfeit() { close(); }
    virtual void onCancel() { close(); }

    const std::shared_ptr<doz::scenes::scene2d::ui::TextButton>& getForfeitButton() const { return btnForfeit; }
    const std::shared_ptr<doz::scenes::scene2d::ui::TextButton>& getHomeButton() const { return btnHome; }
    /// Null without a next game.
    const std::shared_ptr<doz::scenes::scene2d::ui::TextButton>& getNextButton() const { return btnNext; }
    const std::shared_ptr<doz::scenes::scene2d::ui::ImageButton>& getCloseXButton() const { return btnCloseX; }
    const std::shared_ptr<doz::scenes::scene2d::ui::Label>& getNextInfo1() const { return lblNextInfo1; }
    const std::shared_ptr<doz::scenes::scene2d::ui::Label>& getNextInfo2() const { return lblNextInfo2; }

    float getPrefWidth() override { return 460; }
    float getPrefHeight() override { return nextGameGSID ? 400.0f : 280.0f; }
    void layout() override;

private:
    std::shared_ptr<doz::scenes::scene2d::ui::ImageButton> btnCloseX;
    std::shared_ptr<doz::scenes::scene2d::ui::TextButton> btnForfeit;
    std::shared_ptr<doz::scenes::scene2d::ui::TextButton> btnHome;
    std::shared_ptr<doz::scenes::scene2d::ui::TextButton> btnNext;
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgBackground;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblNextInfo1;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblNextInfo2;
    std::shared_ptr<const PlayAndWaitGameData> nextGameData;
    std::optional<std::string> nextGameGSID;
    float closeXWidth = 0;
    float closeXHeight = 0;
};

}  // namespace brisora::ui::popups
