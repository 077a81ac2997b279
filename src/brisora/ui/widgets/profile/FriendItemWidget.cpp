/*
 * Creates the children of one buddy row, sends their taps through the input guard to the hooks,
 * and places everything from the row's width and height. The constructor adds the children from
 * back to front but gives them no bounds; that is left to layout, which places the icon and the
 * end buttons first because the name area is fitted between them.
 */
#include "brisora/ui/widgets/profile/FriendItemWidget.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "brisora/global/Assets.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/widgets/profile/PlainLabelText.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/utils/ClickListener.h"
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/Align.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::widgets::profile {

namespace friendrowdetail {

// A click listener that runs one function with the listener's own button.
class RowClick : public doz::scenes::scene2d::utils::ClickListener {
public:
    // The function must not be empty: clicked calls it unchecked, and an empty std::function
    // throws.
    explicit RowClick(std::function<void()> action) : action(std::move(action)) {}
    void clicked(doz::scenes::scene2d::InputEvent&, float, float) override { action(); }

private:
    std::function<void()> action;
};

}  // namespace friendrowdetail

FriendItemWidget::FriendItemWidget(const nubo::core::common::BuddyInfoEx& info, bool checkable)
    : buddyInfo(info), checkable(checkable) {
    namespace ui = doz::scenes::scene2d::ui;
    using doz::scenes::scene2d::Touchable;
    using global::Assets;

    imgBackground = ui::Image::create(Assets::texFriendItemBackground);
    addActor(imgBackground);

    imgPlayerRank = ui::Image::create(
        std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(getPlayerRankTextureRegion(info.rank)));
    addActor(imgPlayerRank);

    auto buttonStyle = std::make_shared<ui::TextButton::TextButtonStyle>();
    buttonStyle->font = Assets::font32;
    Utility::setTextOffsetsY(buttonStyle.get(), 0, 1);
    // Only a checkable row gets a checked background. The button of another row toggles on a tap
    // as well, but without this background, and isChecked hides the state. The borders of 15 keep
    // the patch's corners unstretched.
    if (checkable && Assets::texRedButtonBorderless != nullptr) {
        buttonStyle->checked = std::make_shared<doz::scenes::scene2d::utils::NinePatchDrawable>(
            std::make_shared<doz::graphics::g2d::NinePatch>(*Assets::texRedButtonBorderless, 15, 15, 15, 15));
    }
    // The button's own text stays empty; a separate label above it shows the name, so that it can
    // be cut with an ellipsis.
    btnPlayerName = ui::TextButton::create("", buttonStyle);
    btnPlayerName->addListener(std::make_shared<friendrowdetail::RowClick>([this] {
        if (InputGuard::canAcceptUserInput(btnPlayerName.get())) {
            onClick();
        } else {
            // The button has already toggled itself: a refused tap leaves the row as it was.
            btnPlayerName->setChecked(!btnPlayerName->isChecked());
        }
    }));
    addActor(btnPlayerName);

    auto labelStyle = std::make_shared<ui::Label::LabelStyle>(Assets::font32, doz::graphics::Color::WHITE);
    lblPlayerName = ui::Label::create("", labelStyle);
    // A missing user name is shown as an empty label.
    setPlainLabelText(*lblPlayerName, info.userName.value_or(""));
    lblPlayerName->setAlignment(doz::utils::Align::center);
    lblPlayerName->setEllipsis(true);
    // The label covers most of the button and would otherwise take its taps.
    lblPlayerName->setTouchable(Touchable::disabled);
    addActor(lblPlayerName);

    btnAccept = Utility::createImageButton(Assets::texBtnSmallAccept);
    btnAccept->addListener(std::make_shared<friendrowdetail::RowClick>([this] {
        if (InputGuard::canAcceptUserInput(btnAccept.get())) onAccept();
    }));
    btnDecline = Utility::createImageButton(Assets::texBtnSmallDecline);
    btnDecline->addListener(std::make_shared<friendrowdetail::RowClick>([this] {
        if (InputGuard::canAcceptUserInput(btnDecline.get())) onDecline();
    }));
    for (const auto& button : {btnAccept, btnDecline}) {
        // In scene2d a group's scale takes effect only with transform switched on.
        button->setTransform(true);
        button->setScale(1.22f);
        button->setVisible(showAcceptDeclineButtons);
        addActor(button);
    }
}

// The empty check comes first because the fallback itself reads region 0. Negative ranks are
// caught before the cast, which would turn them into huge indices. With eight regions, rank 7
// gives the last one, while 8 and -1 give region 0.
std::shared_ptr<doz::graphics::g2d::TextureRegion> FriendItemWidget::getPlayerRankTextureRegion(int32_t rank) {
    const auto& regions = global::Assets::texPlayerRankMini;
    if (regions.empty()) return nullptr;
    if (rank < 0 || static_cast<size_t>(rank) >= regions.size()) return regions[0];
    return regions[static_cast<size_t>(rank)];
}

void FriendItemWidget::setShowAcceptDeclineButtons(bool show) {
    showAcceptDeclineButtons = show;
    layout();
}

// The button may be toggled in a row that is not checkable, so its state counts only together with
// the flag.
bool FriendItemWidget::isChecked() const { return checkable && btnPlayerName->isChecked(); }

void FriendItemWidget::setChecked(bool checked) { btnPlayerName->setChecked(checked); }

// Works in squares of the row's height: at 400 × 50 the rank icon fills 0 to 50, accept starts at
// 300 and decline at 350. The name comes last because layoutPlayerNameLabel reads these positions.
void FriendItemWidget::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    const float w = getWidth();
    const float h = getHeight();
    imgBackground->setBounds(0, 0, w, h);
    imgPlayerRank->setBounds(0, 0, h, h);
    btnAccept->setPosition(w - 2 * h, 0);
    btnDecline->setPosition(w - h, 0);
    btnAccept->setVisible(showAcceptDeclineButtons);
    btnDecline->setVisible(showAcceptDeclineButtons);
    layoutPlayerNameLabel();
}

// At 400 × 50 without end buttons the name button runs from 50 to 394. With them it stops at 300,
// so it is 250 wide and the label, at 96 %, is 240 wide and starts at 55.
void FriendItemWidget::layoutPlayerNameLabel() {
    const float left = imgPlayerRank->getX() + imgPlayerRank->getWidth();
    const float right =
        showAcceptDeclineButtons ? std::min(btnAccept->getX(), btnDecline->getX()) : getWidth() - 6;
    // Leaves 6 units free on one side and 7 on the other, 13 in all, within the height of the
    // strip.
    btnPlayerName->setBounds(left, 6, right - left, getHeight() - 13);
    const float labelWidth = btnPlayerName->getWidth() * 0.96f;
    lblPlayerName->setBounds(btnPlayerName->getX() + btnPlayerName->getWidth() / 2 - labelWidth / 2,
                             btnPlayerName->getY(), labelWidth, btnPlayerName->getHeight());
}

}  // namespace brisora::ui::widgets::profile
