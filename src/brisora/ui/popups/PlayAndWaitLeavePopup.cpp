/*
 * Builds and lays out a column of buttons for leaving a game, with a further button and two lines
 * of information when another game is waiting. Whether one is waiting is settled once, in the
 * constructor, and kept as the optional session id; the preferred height, the texts and the layout
 * all follow it. The widgets for the next game exist exactly when that id is set. Clicks pass
 * through guarded listeners to virtual hooks that a subclass can replace.
 */
#include "brisora/ui/popups/PlayAndWaitLeavePopup.h"

#include <algorithm>
#include <vector>

#include "brisora/PlayAndWaitGameData.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/widgets/common/GuardedClickListener.h"
#include "brisora/ui/widgets/common/detail/PersonName.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"
#include "doz/utils/Align.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::popups {

namespace leavepopupdetail {
// Makes one nine-patch drawable from the region and tints it for the over, down and disabled
// states, so a single picture serves all four. The patch's borders are not stretched, which keeps
// the corners in shape at any button size. Each call creates its own style.
std::shared_ptr<doz::scenes::scene2d::ui::TextButton> leaveButton(
    const std::shared_ptr<doz::graphics::g2d::TextureRegion>& region) {
    using doz::scenes::scene2d::ui::TextButton;
    auto style = std::make_shared<TextButton::TextButtonStyle>();
    style->font = global::Assets::font32;
    style->fontColor = doz::graphics::Color::WHITE;
    style->disabledFontColor = doz::graphics::Color::GRAY;
    Utility::setTextOffsetsY(style.get(), 2, 1);
    auto up = std::make_shared<doz::scenes::scene2d::utils::NinePatchDrawable>(
        std::make_shared<doz::graphics::g2d::NinePatch>(*region, 30, 30, 25, 30));
    style->up = up;
    style->over = up->tint(Utility::TINT_COLOR_OVER);
    style->down = up->tint(Utility::TINT_COLOR_DOWN);
    style->disabled = up->tint(Utility::TINT_COLOR_DISABLED);
    return TextButton::create("", style);
}

// Starts empty; the constructor sets the text and layout the bounds. Being untouchable, the label
// lets taps through to whatever lies beneath.
std::shared_ptr<doz::scenes::scene2d::ui::Label> infoLabel() {
    using doz::scenes::scene2d::ui::Label;
    auto label = Label::create("", std::make_shared<Label::LabelStyle>(global::Assets::font24, doz::graphics::Color::WHITE));
    label->setAlignment(doz::utils::Align::center);
    label->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    return label;
}
}  // namespace leavepopupdetail

PlayAndWaitLeavePopup::PlayAndWaitLeavePopup(std::shared_ptr<const PlayAndWaitGameData> next)
    : nextGameData(std::move(next)) {
    using global::Assets;
    using global::Zindo;
    namespace lp = leavepopupdetail;
    using widgets::common::GuardedClickListener;
    // Data with an empty session id counts as no next game. The member is read here because the
    // parameter has already been moved from.
    if (nextGameData != nullptr && !nextGameData->gameSessionId.empty()) nextGameGSID = nextGameData->gameSessionId;

    imgBackground = doz::scenes::scene2d::ui::Image::create(
        std::make_shared<doz::graphics::g2d::NinePatch>(*Assets::texRoundedRectBlack, 10, 10, 10, 10));
    addActor(imgBackground);
    btnForfeit = lp::leaveButton(Assets::texButtonFriendRemove);
    addActor(btnForfeit);
    btnHome = lp::leaveButton(Assets::texButtonFriendDecline);
    addActor(btnHome);
    if (nextGameGSID) {
        btnNext = lp::leaveButton(Assets::texButtonFriendAcceptAdd);
        addActor(btnNext);
        lblNextInfo1 = lp::infoLabel();
        addActor(lblNextInfo1);
        lblNextInfo2 = lp::infoLabel();
        addActor(lblNextInfo2);
        GuardedClickListener::on(btnNext, [this] { onNext(); });
    }
    btnCloseX = Utility::createImageButton(Assets::texCloseCircle);
    // Taken before layout resizes the button, so each layout scales from the original size and not
    // from its own last result.
    closeXWidth = btnCloseX->getPrefWidth();
    closeXHeight = btnCloseX->getPrefHeight();
    addActor(btnCloseX);
    GuardedClickListener::on(btnForfeit, [this] { onForfeit(); });
    GuardedClickListener::on(btnHome, [this] { onHome(); });
    GuardedClickListener::on(btnCloseX, [this] { onCancel(); });

    btnHome->setText(Zindo::getText("HOME"));
    btnForfeit->setText(Zindo::getText("FORFEIT"));
    // A set id implies that nextGameData is not null, so it is dereferenced without a further
    // check.
    if (nextGameGSID) {
        btnNext->setText(Zindo::getText("NEXT_GAME"));
        lblNextInfo1->setText(nextGameData->getOpponentName());
        lblNextInfo2->setText(nextGameData->getTranslatedVariation() + " | " + nextGameData->getStakeString());
    }
}

void PlayAndWaitLeavePopup::layout() {
    ZindoPopup::layout();
    nubo::core::logger::Log::v("Layout");
    const float width = getWidth();
    const float height = getHeight();
    // Both factors are 1 at the preferred size, which is 460 by 400 with a next game and 460 by
    // 280 without; the figures below are meant for that size.
    const float sx = width / getPrefWidth();
    const float sy = height / getPrefHeight();
    imgBackground->setBounds(0, 0, width, height);

    const float buttonHeight = 96 * sy;
    const float buttonWidth = 300 * sx;
    const float x = width / 2 - buttonWidth / 2;
    std::vector<std::shared_ptr<doz::scenes::scene2d::ui::TextButton>> stack{btnForfeit, btnHome};
    if (btnNext != nullptr) stack.push_back(btnNext);
    // y starts at the top of the stack and drops by one button height per step. At 280 high with
    // two buttons it starts at 140 + 96 - 8 = 228, which puts the buttons at 132 and 36. At 400
    // high with three it starts at 200 + 144 - 8 + 35 = 371, giving 275, 179 and 83; the extra 35
    // makes room for the information lines, which land at 48 and 13.
    float y = height / 2 + static_cast<float>(stack.size()) * buttonHeight / 2 - 8 * sy;
    if (nextGameGSID) y += 35 * sy;
    for (const auto& button : stack) {
        y -= buttonHeight;
        button->setBounds(x, y, buttonWidth, buttonHeight);
    }
    Utility::adjustFontScale(stack, buttonWidth - 52 * sx);

    if (nextGameGSID) {
        const float labelWidth = 0.95f * width;
        lblNextInfo1->setBounds(width / 2 - labelWidth / 2, btnNext->getY() - 35 * sy, labelWidth, 35 * sy);
        lblNextInfo2->setBounds(width / 2 - labelWidth / 2, lblNextInfo1->getY() - 35 * sy, labelWidth, 35 * sy);
        // The fitting calls are given no width, so the bounds are set first.
        widgets::common::detail::fitPersonName(lblNextInfo1);  // the opponent's name
        Utility::adjustFontScale(lblNextInfo2);
    }

    // One factor for both directions keeps the round button from being stretched.
    const float closeScale = std::max(sx, sy);
    Utility::setImageButtonSize(*btnCloseX, closeXWidth * closeScale, closeXHeight * closeScale);
    // The button hangs over the popup's top right corner by 35 percent of its size: of a width of
    // 60, 39 lies inside and 21 outside.
    btnCloseX->setPosition(width - 0.65f * btnCloseX->getWidth(), height - 0.65f * btnCloseX->getHeight());
}

}  // namespace brisora::ui::popups
