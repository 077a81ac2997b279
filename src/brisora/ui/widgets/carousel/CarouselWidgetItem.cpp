/*
 * Builds, lays out and draws one level card. build() creates the children once; after that,
 * setLevel() stores a copy of the level, picks its picture and title, and goes on to
 * updateLevelState(), which fills the chips, games, lock and progress from global user and level
 * data. All positions are worked out again in layout() from the ratio of the card's size to the
 * frame picture's size, so the card can be resized at will. The level picture is no child: draw()
 * paints it, clipped, beneath the children. Taps arrive through the frame button, the one child
 * left touchable, and end in onClicked().
 */
#include "brisora/ui/widgets/carousel/CarouselWidgetItem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "brisora/User.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/widgets/carousel/detail/LobbyClickListener.h"
#include "doz/graphics/g2d/Batch.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/math/Rectangle.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"
#include "doz/scenes/scene2d/utils/ScissorStack.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/Align.h"
#include "doz/utils/JavaNumbers.h"
#include "nubo/core/common/LevelInfo.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::widgets::carousel {

namespace {

using doz::scenes::scene2d::ui::Image;
using doz::scenes::scene2d::ui::Label;

// Touch is disabled so that a tap on a picture counts as a tap on the card's frame button.
std::shared_ptr<Image> carouselCardPicture(const std::shared_ptr<doz::graphics::g2d::TextureRegion>& region) {
    auto image = Image::create(std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(region));
    image->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    return image;
}

// The text starts out blank and is filled in by the setters; like the pictures, the label lets
// taps through.
std::shared_ptr<Label> carouselCardLabel(const std::shared_ptr<doz::graphics::g2d::BitmapFont>& font,
                                 const doz::graphics::Color& color, int32_t alignment) {
    auto label = Label::create("", std::make_shared<Label::LabelStyle>(font, color));
    label->setAlignment(alignment);
    label->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    return label;
}

}  // namespace

// The children are not made here but in build(), so a derived card's maker has to call build()
// before any setter that touches a label or picture.
CarouselWidgetItem::CarouselWidgetItem() : textColor(Utility::createColor(157, 24, 28, 255)) {}

CarouselWidgetItem::~CarouselWidgetItem() = default;

std::shared_ptr<CarouselWidgetItem> CarouselWidgetItem::create() {
    auto card = std::make_shared<CarouselWidgetItem>();
    card->build();
    return card;
}

// The order of the create calls is the drawing order, since later children are drawn over earlier
// ones. The frame comes last, over everything else. All children must exist before the buddy
// setters below, because those write to the labels and run layout().
void CarouselWidgetItem::build() {
    texBackground = global::Assets::texLevelBackground.empty() ? nullptr : global::Assets::texLevelBackground[0];
    backgroundIndex = 0;
    createAvailablePlayersArea();
    createTitleArea();
    createChipsArea();
    createLockArea();
    createButtonFrame();
    btnFrame->addListener(detail::LobbyClickListener::create([this] {
        // A tap while input is held back is dropped altogether: it is not logged and onClicked()
        // does not run.
        if (!InputGuard::canAcceptUserInput(btnFrame.get())) return;
        nubo::core::logger::Log::i("Clicked: " + global::Zindo::getLevelName(getLevel()));
        onClicked(*this);
    }));
    // Forced, because the field is already false: without the second argument the call would
    // return early and leave the buddy pictures and label visible.
    setShowNumberOfAvailableBuddies(false, true);
    setNumberOfAvailableBuddies(0);
    pack();
}

// Without a frame picture both preferred sizes are 0, which layout() takes as the sign to place
// nothing.
float CarouselWidgetItem::getPreferredWidth() {
    const auto& frame = global::Assets::texLevelBackgroundFrame;
    return frame ? static_cast<float>(frame->getRegionWidth()) : 0.0f;
}

float CarouselWidgetItem::getPreferredHeight() {
    const auto& frame = global::Assets::texLevelBackgroundFrame;
    return frame ? static_cast<float>(frame->getRegionHeight()) : 0.0f;
}

// With 8 pictures loaded, id 7 gives 7, while 8 and -1 both give 0. The result is 0 for an empty
// list too, so callers check the count before indexing.
int32_t CarouselWidgetItem::getTextureIndexForLevel(int32_t levelId) {
    const auto count = static_cast<int32_t>(global::Assets::texLevelBackground.size());
    return levelId >= 0 && levelId < count ? levelId : 0;
}

void CarouselWidgetItem::createAvailablePlayersArea() {
    imgAvailableBuddies = carouselCardPicture(global::Assets::texAvailablePlayersBar);
    imgBuddy = carouselCardPicture(global::Assets::texBuddyIconRed);
    lblAvailablePlayers = carouselCardLabel(global::Assets::font18, textColor, doz::utils::Align::center);
    addActor(imgAvailableBuddies);
    addActor(imgBuddy);
    addActor(lblAvailablePlayers);
}

void CarouselWidgetItem::createTitleArea() {
    imgProgressBarBackground = carouselCardPicture(global::Assets::texLevelsProgressBarBackground);
    // The drawable is kept in a field because layoutProgressBar() swaps its region whenever the
    // progress changes.
    progressBarDrawable = std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(
        global::Assets::texLevelsProgressBar);
    imgProgressBar = Image::create(progressBarDrawable);
    imgProgressBar->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    imgTitle = carouselCardPicture(global::Assets::texLevelNameBackground);
    imgGames = carouselCardPicture(global::Assets::texLevelGames);
    lblTitle = carouselCardLabel(global::Assets::font24, textColor, doz::utils::Align::center);
    lblGames = carouselCardLabel(global::Assets::font18, textColor, doz::utils::Align::bottom);
    addActor(imgProgressBarBackground);
    addActor(imgProgressBar);
    addActor(imgTitle);
    addActor(imgGames);
    addActor(lblTitle);
    addActor(lblGames);
}

void CarouselWidgetItem::createChipsArea() {
    imgChips = carouselCardPicture(global::Assets::texLevelChipsBackground);
    lblChips = carouselCardLabel(global::Assets::font18, textColor, doz::utils::Align::center);
    addActor(imgChips);
    addActor(lblChips);
}

void CarouselWidgetItem::createLockArea() {
    imgLock = carouselCardPicture(global::Assets::texLevelLock);
    addActor(imgLock);
}

void CarouselWidgetItem::createButtonFrame() {
    // The nine-patch keeps its corners at a fixed pixel size and stretches only the parts between
    // them, so the border stays equally thick at every card size.
    auto patch = std::make_shared<doz::graphics::g2d::NinePatch>(*global::Assets::texLevelBackgroundFrame, 36, 36, 36, 40);
    auto style = std::make_shared<doz::scenes::scene2d::ui::ImageButton::ImageButtonStyle>();
    style->imageUp = std::make_shared<doz::scenes::scene2d::utils::NinePatchDrawable>(patch);
    btnFrame = doz::scenes::scene2d::ui::ImageButton::create(style);
    addActor(btnFrame);
}

void CarouselWidgetItem::setLevel(const Level* newLevel) {
    if (newLevel == nullptr) {
        nubo::core::logger::Log::e("Null level!");
        return;
    }
    // Compared before the stored level is overwritten. Setting a level with the same id again
    // keeps the picture and title, but still replaces the copy and refreshes the lock, chips,
    // games and progress.
    const bool differs = !level || level->id != newLevel->id;
    const auto count = static_cast<int32_t>(global::Assets::texLevelBackground.size());
    if (differs && (newLevel->id < 0 || newLevel->id >= count)) {
        // An id without a picture is only logged; the card goes on with picture 0.
        nubo::core::logger::Log::i("Unknown level: Level[id=" + std::to_string(newLevel->id) + "]");
    }
    // The card keeps its own copy, so the caller's object need not outlive this call.
    level = *newLevel;
    if (differs) {
        backgroundIndex = getTextureIndexForLevel(newLevel->id);
        if (count > 0) texBackground = global::Assets::texLevelBackground[static_cast<size_t>(backgroundIndex)];
        lblTitle->setText(global::Zindo::getLevelName(&*level));
    }
    updateLevelState();
}

void CarouselWidgetItem::updateLevelState() {
    if (!level) return;
    const auto user = global::Zindo::getUser();
    const auto info = global::Zindo::getLevelInfo(level->id);
    if (user && info) updateLevelState(*info, *user);
}

void CarouselWidgetItem::updateLevelState(const nubo::core::common::LevelInfo& info, const User& user) {
    const bool locked = global::Zindo::isLevelLocked(&info, &user);
    // A level without conditions is treated as one with default-constructed conditions.
    const auto conditions = info.conditions.value_or(nubo::core::common::LevelConditions());
    lblChips->setText(Utility::getStringWithUnit(static_cast<double>(conditions.minBalance)) + " *");
    lblGames->setText(Utility::getStringWithUnit(conditions.minGamesPlayed));
    imgLock->setVisible(locked);
    // A level that asks for no games counts as complete, which also avoids a division by zero.
    // Otherwise the share is clamped: 30 games of 120 give 25, and 200 of 120 give 100.
    float progress = 100;
    if (conditions.minGamesPlayed != 0) {
        progress = std::max(0.0f, std::min(100.0f, static_cast<float>(user.gameCount) * 100.0f /
                                                       static_cast<float>(conditions.minGamesPlayed)));
    }
    setLevelProgress(progress);
}

// The value is stored as given; the range of 0 to 100 is kept by the caller. Only the bar is laid
// out again, not the whole card.
void CarouselWidgetItem::setLevelProgress(float progress) {
    levelProgress = progress;
    layoutProgressBar();
}

void CarouselWidgetItem::setShowNumberOfAvailableBuddies(bool show, bool force) {
    // Skips the layout when nothing changes, unless forced.
    if (!force && show == showNumberOfAvailableBuddies) return;
    showNumberOfAvailableBuddies = show;
    imgAvailableBuddies->setVisible(show);
    imgBuddy->setVisible(show);
    lblAvailablePlayers->setVisible(show);
    // Needed because layout() places the buddy area only while it is shown, so its positions may
    // be out of date when it is switched on.
    layout();
}

void CarouselWidgetItem::setNumberOfAvailableBuddies(int32_t count) {
    numberOfAvailableBuddies = count;
    lblAvailablePlayers->setText(std::to_string(count));
}

// Differences of up to 0.01 are left alone, so tiny resizing steps do not touch the label. The
// comparison is with the scale the label really has, so small steps cannot add up to a larger
// error.
void CarouselWidgetItem::setLabelFontScale(Label& label, float sx, float sy) {
    if (std::fabs(label.getFontScaleX() - sx) > 0.01f) label.setFontScaleX(sx);
    if (std::fabs(label.getFontScaleY() - sy) > 0.01f) label.setFontScaleY(sy);
}

// Crops the bar picture and narrows the image by the same share, so the bar is cut off rather than
// squeezed. At progress 25 a region 200 pixels wide is cut to 50 and drawn over a quarter of the
// background's width. It reads the background's size and position, so in layout() it has to run
// after those are set.
void CarouselWidgetItem::layoutProgressBar() {
    const float f = levelProgress / 100.0f;
    const auto& full = global::Assets::texLevelsProgressBar;
    if (full) {
        const int32_t width = doz::utils::f2i(static_cast<float>(full->getRegionWidth()) * f);
        progressBarDrawable->setRegion(std::make_shared<doz::graphics::g2d::TextureRegion>(
            *full, 0, 0, std::max(0, width), full->getRegionHeight()));
    }
    imgProgressBar->setSize(imgProgressBarBackground->getWidth() * f, imgProgressBarBackground->getHeight());
    imgProgressBar->setPosition(imgProgressBarBackground->getX(), imgProgressBarBackground->getY());
}

void CarouselWidgetItem::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    const float w = getWidth();
    const float h = getHeight();
    const float pw = getPreferredWidth();
    const float ph = getPreferredHeight();
    // Guards the divisions below when the frame picture is missing.
    if (pw <= 0 || ph <= 0) return;
    const float sx = w / pw;
    const float sy = h / ph;
    // Both sides use the horizontal scale so that the pictures keep their proportions on a
    // flattened card. With a frame of 400 by 300 and a card of 400 by 150, sx is 1 and sy is 0.5,
    // and the lock keeps its full size instead of being squashed.
    for (auto* image : {imgTitle.get(), imgChips.get(), imgGames.get(), imgLock.get(), imgProgressBarBackground.get(),
                        imgAvailableBuddies.get(), imgBuddy.get()}) {
        image->setSize(image->getPrefWidth() * sx, image->getPrefHeight() * sx);
    }
    Utility::setImageButtonSize(*btnFrame, w, h);
    btnFrame->setPosition(0, 0);

    // This margin is in plain pixels and does not shrink with the card, in step with the frame's
    // fixed border.
    imgChips->setPosition(16, 21);
    lblChips->setBounds(imgChips->getX(), imgChips->getY(), imgChips->getWidth(), imgChips->getHeight());
    setLabelFontScale(*lblChips, sx, sx);

    // The title goes to the top right corner first; the games picture, the progress bar and both
    // labels are placed relative to it or to each other, so this order matters.
    imgTitle->setPosition(w - imgTitle->getWidth() - 16, h - imgTitle->getHeight() - 11);
    imgGames->setPosition(sx * (pw - 18 - 5) - imgGames->getWidth(), imgTitle->getY() + 5 * sy);
    imgProgressBarBackground->setPosition(imgTitle->getX() + 2 * sx, imgTitle->getY() + 3 * sx);
    layoutProgressBar();

    const float barRight = imgProgressBarBackground->getX() + imgProgressBarBackground->getWidth();
    const float barTop = imgProgressBarBackground->getY() + imgProgressBarBackground->getHeight();
    lblTitle->setBounds(imgTitle->getX(), barTop, imgTitle->getWidth(), 0.6f * imgTitle->getPrefHeight() * sx);
    setLabelFontScale(*lblTitle, sx, sx);
    lblGames->setBounds(barRight - 2 * sx, imgProgressBarBackground->getY() - 3 * sx, imgGames->getX() - barRight,
                        imgProgressBarBackground->getHeight());
    setLabelFontScale(*lblGames, sx, sx);
    // Measured from the top left: the lock's upper edge ends up 13 × sy below the card's top.
    imgLock->setPosition(18 * sx, (ph - 13) * sy - imgLock->getHeight());

    if (showNumberOfAvailableBuddies) {
        imgAvailableBuddies->setPosition(w - imgAvailableBuddies->getWidth() - 15, 19);
        imgBuddy->setPosition(imgAvailableBuddies->getX() + imgAvailableBuddies->getWidth() - imgBuddy->getWidth() - 10 * sx,
                              imgAvailableBuddies->getY() + 5 * sy);
        // The width is chosen so that the label ends exactly at the left edge of the buddy icon.
        lblAvailablePlayers->setBounds(imgAvailableBuddies->getX() + 6 * sx, imgAvailableBuddies->getY() + 4 * sy,
                                       imgBuddy->getX() - imgAvailableBuddies->getX() - 6 * sx, imgBuddy->getHeight());
    }
}

// The picture is painted before the children so that the frame and labels lie over it.
void CarouselWidgetItem::draw(doz::graphics::g2d::Batch& batch, float parentAlpha) {
    if (texBackground) drawBackground(batch);
    WidgetGroup::draw(batch, parentAlpha);
}

void CarouselWidgetItem::drawBackground(doz::graphics::g2d::Batch& batch) {
    auto* stage = getStage();
    const auto& frame = global::Assets::texLevelBackgroundFrame;
    if (stage == nullptr || !frame) return;
    const float w = getWidth();
    const float h = getHeight();
    const float x = getX();
    const float y = getY();
    const float rw = static_cast<float>(texBackground->getRegionWidth());
    const float rh = static_cast<float>(texBackground->getRegionHeight());
    const float fh = static_cast<float>(frame->getRegionHeight());
    if (rw <= 0) return;
    const float iw = w - (OFF_L + OFF_R);
    const float dh = w * rh / rw;
    // How far the picture is moved down, in halves, when the card is flatter than the frame. Say
    // the frame is 300 high and the picture 264 high and as wide as the card. At full height s is
    // 36 - 36 = 0. At height 150 it is 36 - (150 - 264) = 150, so the picture drops by 75; the
    // opening is 114 high, leaving 75 hidden below and 75 above, and the middle of the picture
    // shows.
    const float s = (fh - rh) - (h - dh);
    doz::math::Rectangle clip(x + OFF_L, y + OFF_B, iw, h - OFF_T - OFF_B);
    // A card smaller than its border insets has no opening to paint in.
    if (clip.width <= 0 || clip.height <= 0) return;
    doz::math::Rectangle scissors;
    doz::scenes::scene2d::utils::ScissorStack::calculateScissors(stage->getCamera(), batch.getTransformMatrix(), clip,
                                                                 scissors);
    // Sprites already batched must be drawn before the scissors apply, or they would be clipped as
    // well.
    batch.flush();
    // Popped only when the push succeeded, so that the stack stays balanced.
    if (doz::scenes::scene2d::utils::ScissorStack::pushScissors(scissors)) {
        const auto previous = batch.getColor();
        // White shows the picture in its own colours, while the alpha already set on the batch is
        // kept for fading.
        batch.setColor(1, 1, 1, previous.a);
        batch.draw(*texBackground, x + OFF_L, y + OFF_B - s / 2, iw / 2, dh / 2, iw, dh, 1, 1, 0);
        batch.setColor(previous);
        // The picture has to reach the screen while the scissors are still in force; flushed after
        // the pop, it would be drawn unclipped.
        batch.flush();
        doz::scenes::scene2d::utils::ScissorStack::popScissors();
    }
}

}  // namespace brisora::ui::widgets::carousel
