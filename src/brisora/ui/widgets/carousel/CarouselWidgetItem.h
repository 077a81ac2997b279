#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "doz/graphics/Color.h"
#include "doz/scenes/scene2d/ui/WidgetGroup.h"
#include "nubo/zindo/common/Level.h"

namespace doz::graphics::g2d {
class TextureRegion;
}
namespace doz::scenes::scene2d::ui {
class Image;
class ImageButton;
class Label;
}  // namespace doz::scenes::scene2d::ui
namespace doz::scenes::scene2d::utils {
class TextureRegionDrawable;
}
namespace nubo::core::common {
class LevelInfo;
}
namespace brisora {
class User;
}

namespace brisora::ui::widgets::carousel {

/// One level card of the level carousel: the level's picture in a nine-patch frame, its name over
/// a progress bar of games played, the games and chips it asks for, a lock while it is locked and,
/// on request, the number of buddies available for it. Drawn at any size from a tenth of full size
/// up, and as the half-height header of an open level. A tap calls onClicked. Made with create();
/// owners derive to receive the hook. Render thread only.
class CarouselWidgetItem : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    using Level = nubo::zindo::common::Level;

    static constexpr float BORDER_WIDTH = 4;
    static constexpr float OFF_T = 13;
    static constexpr float OFF_B = 23;
    static constexpr float OFF_L = 18;
    static constexpr float OFF_R = 18;

    CarouselWidgetItem();
    ~CarouselWidgetItem() override;

    /// A card with its children built; derived cards call build() themselves.
    static std::shared_ptr<CarouselWidgetItem> create();

    /// The size of the frame picture.
    static float getPreferredWidth();
    static float getPreferredHeight();
    float getPrefWidth() override { return getPreferredWidth(); }
    float getPrefHeight() override { return getPreferredHeight(); }

    void layout() override;
    void draw(doz::graphics::g2d::Batch& batch, float parentAlpha) override;
    virtual void dispose() {}

    /// Null logs "Null level!" and changes nothing.
    virtual void setLevel(const Level* level);
    /// Lock, chips, games and progress from the current user and the level's info; nothing
    /// changes without either.
    virtual void updateLevelState();
    /// The level shown; null before setLevel.
    virtual const Level* getLevel() const { return level ? &*level : nullptr; }
    /// 0 to 100.
    virtual void setLevelProgress(float progress);
    float getLevelProgress() const { return levelProgress; }
    virtual void setShowNumberOfAvailableBuddies(bool show) { setShowNumberOfAvailableBuddies(show, false); }
    virtual bool isShowNumberOfAvailableBuddies() const { return showNumberOfAvailableBuddies; }
    virtual void setNumberOfAvailableBuddies(int32_t count);
    virtual int32_t getNumberOfAvailableBuddies() const { return numberOfAvailableBuddies; }
    /// Called with the card itself when the player taps it.
    virtual void onClicked(CarouselWidgetItem& card) { (void)card; }

    // Children, for the owners' checks.
    doz::scenes::scene2d::ui::Label& getTitleLabel() const { return *lblTitle; }
    doz::scenes::scene2d::ui::Label& getChipsLabel() const { return *lblChips; }
    doz::scenes::scene2d::ui::Label& getGamesLabel() const { return *lblGames; }
    doz::scenes::scene2d::ui::Label& getAvailablePlayersLabel() const { return *lblAvailablePlayers; }
    doz::scenes::scene2d::ui::Image& getLockImage() const { return *imgLock; }
    doz::scenes::scene2d::ui::Image& getProgressBarImage() const { return *imgProgressBar; }
    doz::scenes::scene2d::ui::ImageButton& getFrameButton() const { return *btnFrame; }
    /// The index of the level picture shown (0 to 7).
    int32_t getBackgroundIndex() const { return backgroundIndex; }

    /// The picture index of a level id: the id within the pictures, else 0.
    static int32_t getTextureIndexForLevel(int32_t levelId);

    /// Builds the children; run once after construction, by create() or a derived card's maker.
    void build();

private:
    void updateLevelState(const nubo::core::common::LevelInfo& info, const User& user);
    void createTitleArea();
    void createChipsArea();
    void createAvailablePlayersArea();
    void createLockArea();
    void createButtonFrame();
    void layoutProgressBar();
    void drawBackground(doz::graphics::g2d::Batch& batch);
    void setShowNumberOfAvailableBuddies(bool show, bool force);
    static void setLabelFontScale(doz::scenes::scene2d::ui::Label& label, float sx, float sy);

    doz::graphics::Color textColor;
    std::shared_ptr<doz::graphics::g2d::TextureRegion> texBackground;
    int32_t backgroundIndex = 0;
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgTitle, imgChips, imgGames, imgLock, imgProgressBar,
        imgProgressBarBackground, imgAvailableBuddies, imgBuddy;
    std::shared_ptr<doz::scenes::scene2d::utils::TextureRegionDrawable> progressBarDrawable;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblTitle, lblGames, lblChips, lblAvailablePlayers;
    std::shared_ptr<doz::scenes::scene2d::ui::ImageButton> btnFrame;
    std::optional<Level> level;
    float levelProgress = 0;
    bool showNumberOfAvailableBuddies = false;
    int32_t numberOfAvailableBuddies = 0;
};

}  // namespace brisora::ui::widgets::carousel
