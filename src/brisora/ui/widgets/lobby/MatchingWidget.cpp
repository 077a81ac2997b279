/*
 * Lays out two players on either side of a scaled label, with a state line in the space above.
 * create() makes the object and then builds the children; the setters and layout() dereference
 * those children, so they must not be called on an instance that has only been constructed. Both
 * player setters go through setPlayerInfo(), which swaps the region inside the picture's existing
 * drawable. layout() works outward from the width of the middle label.
 */
#include "brisora/ui/widgets/lobby/MatchingWidget.h"

#include <algorithm>

#include "brisora/User.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/Align.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::widgets::lobby {

namespace {

using doz::scenes::scene2d::ui::Label;

std::shared_ptr<Label> versusPanelLabel(std::string_view text, const std::shared_ptr<Label::LabelStyle>& style) {
    auto label = Label::create(text, style);
    label->setAlignment(doz::utils::Align::center);
    label->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    return label;
}

// Each picture gets a drawable of its own, because setPlayerInfo() changes the region in place and
// a shared one would change both players at once. It has to stay a TextureRegionDrawable, or the
// swap is skipped.
std::shared_ptr<doz::scenes::scene2d::ui::Image> versusPanelPicture() {
    return doz::scenes::scene2d::ui::Image::create(std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(
        MatchingWidget::getPlayerRankTextureRegion(0)));
}

}  // namespace

MatchingWidget::MatchingWidget() = default;

MatchingWidget::~MatchingWidget() = default;

std::shared_ptr<MatchingWidget> MatchingWidget::create() {
    auto panel = std::make_shared<MatchingWidget>();
    panel->build();
    return panel;
}

void MatchingWidget::build() {
    const auto big = std::make_shared<Label::LabelStyle>(global::Assets::font38, doz::graphics::Color::WHITE);
    lblMatchState = versusPanelLabel("", big);
    lblMatchState->setWrap(true);
    addActor(lblMatchState);
    imgPlayer1 = versusPanelPicture();
    imgPlayer2 = versusPanelPicture();
    addActor(imgPlayer1);
    addActor(imgPlayer2);
    const auto names = std::make_shared<Label::LabelStyle>(global::Assets::font24, doz::graphics::Color::WHITE);
    lblPlayer1 = versusPanelLabel("", names);
    lblPlayer2 = versusPanelLabel("", names);
    lblPlayer1->setEllipsis(true);
    lblPlayer2->setEllipsis(true);
    addActor(lblPlayer1);
    addActor(lblPlayer2);
    lblVersus = versusPanelLabel("VS", std::make_shared<Label::LabelStyle>(global::Assets::font38, doz::graphics::Color::WHITE));
    lblVersus->setFontScale(1.8f);
    addActor(lblVersus);
    if (const auto user = global::Zindo::getUser()) {
        setLocalPlayerInfo(user->rank, user->userName);
    } else {
        setLocalPlayerInfo(-1, "");
    }
    setOnlinePlayerInfo(-1, "");
}

std::shared_ptr<doz::graphics::g2d::TextureRegion> MatchingWidget::getPlayerRankTextureRegion(int32_t rank) {
    const auto& ranks = global::Assets::texPlayerRank;
    if (ranks.empty()) return nullptr;
    // The range check comes before the cast, so a negative rank never turns into a huge index.
    // With 8 pictures, rank 7 gives the last one and ranks 8 and -2 give the first.
    return rank >= 0 && rank < static_cast<int32_t>(ranks.size()) ? ranks[static_cast<size_t>(rank)] : ranks[0];
}

void MatchingWidget::setPlayerInfo(doz::scenes::scene2d::ui::Image& image, Label& label, int32_t rank,
                                   const std::string& name) {
    label.setText(name);
    const auto region = rank == -1 ? global::Assets::texDefaultOnlinePlayer : getPlayerRankTextureRegion(rank);
    auto* drawable = dynamic_cast<doz::scenes::scene2d::utils::TextureRegionDrawable*>(image.getDrawable().get());
    if (drawable != nullptr && drawable->getRegion() != region) drawable->setRegion(region);
}

void MatchingWidget::setLocalPlayerInfo(int32_t rank, const std::string& name) {
    setPlayerInfo(*imgPlayer1, *lblPlayer1, rank, name);
}

void MatchingWidget::setOnlinePlayerInfo(int32_t rank, const std::string& name) {
    setPlayerInfo(*imgPlayer2, *lblPlayer2, rank, name);
}

void MatchingWidget::setMatchStateText(const std::string& text) { lblMatchState->setText(text); }

// With a width of 300, a height of 200, a "VS" 60 wide and names 20 high, side is (300 - 60 - 12)
// / 2 = 114; the pictures stand at x 0 and 186 and y 20, and the state text gets the 66 above y
// 134.
void MatchingWidget::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    const float w = getWidth();
    const float h = getHeight();
    // Packed first, because the picture size and positions below depend on the label's width at
    // its font scale.
    lblVersus->pack();
    const float versusWidth = lblVersus->getWidth();
    // A panel narrower than "VS" and its gaps leaves no room for the pictures.
    const float side = std::max(0.0f, (w - versusWidth - 2 * VERSUS_GAP) / 2);
    imgPlayer1->setSize(side, side);
    imgPlayer2->setSize(side, side);
    lblPlayer1->setSize(side, lblPlayer1->getPrefHeight());
    lblPlayer2->setSize(side, lblPlayer2->getPrefHeight());
    const float versusX = w / 2 - versusWidth / 2;
    lblVersus->setX(versusX);
    imgPlayer1->setX(versusX - VERSUS_GAP - side);
    imgPlayer2->setX(versusX + versusWidth + VERSUS_GAP);
    lblPlayer1->setPosition(imgPlayer1->getX(), 0);
    lblPlayer2->setPosition(imgPlayer2->getX(), 0);
    // The taller name sets the base for both pictures, so they stay level when the labels differ
    // in height.
    const float pictureY = std::max(lblPlayer1->getHeight(), lblPlayer2->getHeight());
    imgPlayer1->setY(pictureY);
    imgPlayer2->setY(pictureY);
    lblVersus->setY(pictureY + side / 2 - lblVersus->getHeight() / 2);
    const float top = imgPlayer1->getY() + imgPlayer1->getHeight();
    // Clamped so that a panel too low for the pictures and names gives the text no height instead
    // of a negative one.
    lblMatchState->setSize(w, std::max(0.0f, h - top));
    lblMatchState->setPosition(w / 2 - lblMatchState->getWidth() / 2, h - lblMatchState->getHeight());
}

}  // namespace brisora::ui::widgets::lobby
