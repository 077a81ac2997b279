#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brisora/ui/views/ZindoView.h"

namespace doz::scenes::scene2d::ui {
class TextButton;
}
namespace nubo::zindo::common {
class GameConfig;
}
namespace brisora {
class Player;
}
namespace brisora::gamesettings {
class TrainingGameSettings;
}
namespace brisora::ui::widgets::lobby {
class NumberOfPlayersSelector;
class TrainingPlayerWidget;
class VariationSelectorWidget;
}  // namespace brisora::ui::widgets::lobby

namespace brisora::ui::views {

/// The set-up of a training game on this device: the rule variant, the number of players (1 to
/// 4) and, for each seat, whether the person holding the device or a computer opponent of one of
/// three strengths sits there, with the seat's name. The choices live in the training settings
/// between visits (loaded when the view shows, stored when it hides; names at each edit). The
/// start button calls onStartGameClicked(), which the main screen fills; it stays disabled from
/// the tap until the view shows again. Made with create() (or a subclass's maker calling
/// initialize()). Render thread only.
class TrainingView : public ZindoView {
public:
    static constexpr int32_t NUM_PLAYERS = 4;
    /// Frames between two looks at which seat's name field has the keyboard focus.
    static constexpr int32_t FOCUS_CHECK_FRAMES = 50;

    TrainingView() = default;
    ~TrainingView() override;
    static std::shared_ptr<TrainingView> create();
    /// Builds the children, loads the settings and registers the language listener; run once.
    void initialize();

    /// Removes the language listener and disposes the seats.
    void dispose() override;
    /// New settings of the chosen variant, with the embedded rules of that variant (none when
    /// the game has none).
    virtual std::shared_ptr<gamesettings::TrainingGameSettings> getGameSettings();
    /// One player per visible seat: ids 1 to n, the seat's kind and name, rank 0.
    virtual std::vector<std::shared_ptr<Player>> getPlayerList();
    /// Stores the seats' kinds, the variant and the number of players into the training settings.
    virtual void updateSettings();
    /// The frame hook: every 50th frame, lays out again when another seat's name took the focus.
    virtual void update();
    /// The main screen's hook; empty here.
    virtual void onStartGameClicked() {}

    void aboutToHide() override;
    void aboutToShow() override;
    void layout() override;
    void draw(doz::graphics::g2d::Batch& batch, float parentAlpha) override;
    std::string getViewName() const override { return "TrainingView"; }

    // What the main screen and tests read.

    widgets::lobby::VariationSelectorWidget& getVariationSelector() { return *variationSelector; }
    widgets::lobby::NumberOfPlayersSelector& getNumberOfPlayersSelector() { return *numberOfPlayersSelector; }
    widgets::lobby::TrainingPlayerWidget& getPlayerWidget(int32_t index) { return *playerWidgets.at(static_cast<size_t>(index)); }
    doz::scenes::scene2d::ui::TextButton& getStartGameButton() { return *btnStartGame; }
    Label& getPlayersLabel() { return *lblPlayers; }

private:
    void createVariationSelector();
    void createPlayerCountWidgets();
    void createPlayerWidgets();
    void createStartGameButton();
    void setClickListeners();
    void loadSettings();
    void retranslateUI();
    void updatePlayerWidgetsVisibility();
    void layoutPlayerWidgets(float sx, float sy);
    void playerNameChanged(int32_t index);
    std::shared_ptr<const nubo::zindo::common::GameConfig> getGameConfig() const;

    std::shared_ptr<widgets::lobby::VariationSelectorWidget> variationSelector;
    std::shared_ptr<Label> lblPlayers;
    std::shared_ptr<widgets::lobby::NumberOfPlayersSelector> numberOfPlayersSelector;
    std::array<std::shared_ptr<widgets::lobby::TrainingPlayerWidget>, NUM_PLAYERS> playerWidgets;
    std::shared_ptr<doz::scenes::scene2d::ui::TextButton> btnStartGame;
    std::function<void()> unregisterListener;
    int32_t frameCounter = 0;
    const doz::scenes::scene2d::Actor* focusedSeat = nullptr;
    bool disposed = false;
};

}  // namespace brisora::ui::views
