/*
 * Provides the framed popup that others build on, with an optional icon, title and buttons around
 * one replaceable central widget. Switching a part on or off adds or removes its actor and records
 * the state, which layout then reads to find the band left for the central widget. layout scales
 * by the ratio of actual to preferred size and places the buttons before the central widget,
 * because the widget's lower edge rests on their tops. Button clicks go through guarded listeners
 * to the onAccept and onCancel hooks.
 */
#include "brisora/ui/popups/PlexaPopup.h"

#include <algorithm>

#include "brisora/global/Assets.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/popups/detail/PopupStyles.h"
#include "brisora/ui/widgets/common/GuardedClickListener.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/Align.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::popups {

namespace plexapopupdetail {
/// The frame's nine-patch of a style.
std::shared_ptr<doz::graphics::g2d::NinePatch> framePatch(PlexaPopup::PopupStyle style) {
    using global::Assets;
    // GreenBlack breaks out to the return below the switch, so each path returns a patch, even for
    // a value outside the enum.
    switch (style) {
        case PlexaPopup::PopupStyle::Green:
            return std::make_shared<doz::graphics::g2d::NinePatch>(*Assets::texRoundedRectGreen, 39, 40, 34, 42);
        case PlexaPopup::PopupStyle::Black:
            return std::make_shared<doz::graphics::g2d::NinePatch>(*Assets::texRoundedRectBlack, 10, 10, 10, 10);
        case PlexaPopup::PopupStyle::GreenBlack:
            break;
    }
    return std::make_shared<doz::graphics::g2d::NinePatch>(*Assets::texRoundedRectGreenBlack, 10, 10, 10, 10);
}

// The offsets belong to the style, so this changes the button's style in place; buttons that
// shared one style would shift together. At half height they become 2 and 1.5.
void setTextOffsets(doz::scenes::scene2d::ui::TextButton& button, float sy) {
    Utility::setTextOffsetsY(button.getStyle().get(), 4 * sy, 3 * sy);
}
}  // namespace plexapopupdetail

PlexaPopup::PlexaPopup(PopupStyle style, CancelStyle cancelStyle) : popupStyle(style) {
    using doz::scenes::scene2d::Touchable;
    using doz::scenes::scene2d::ui::Image;
    using doz::scenes::scene2d::ui::Label;
    using global::Assets;
    if (isGreen()) {
        // Added on top of the initial paddings, not set in their place.
        centralWidgetLeftPadding += 26;
        centralWidgetRightPadding += 26;
        centralWidgetTopPadding += 30;
        centralWidgetBottomPadding += 30;
    }

    imgBackground = Image::create(plexapopupdetail::framePatch(style));
    addActor(imgBackground);

    imgIcon = Image::create(Assets::texIconPlexa);
    addActor(imgIcon);

    lblTitle = Label::create("", detail::whiteLabelStyle(Assets::font38));
    lblTitle->setAlignment(doz::utils::Align::left | doz::utils::Align::center);
    lblTitle->setTouchable(Touchable::disabled);
    addActor(lblTitle);

    btnAccept = newTextButton(Assets::texGreenButton);
    // The cancel button is made here but not added to the popup; showButton adds it on demand. The
    // initial value of buttons has to agree with what is added below, as showButton does nothing
    // when the flag already matches.
    btnCancel = newTextButton(cancelStyle == CancelStyle::Red ? Assets::texRedButton : Assets::texGreenButton);
    btnCloseX = Utility::createImageButton(Assets::texCloseCircle);
    // The unscaled size is kept because layout resizes the button and has to start from the same
    // figures each time.
    closeXWidth = btnCloseX->getPrefWidth();
    closeXHeight = btnCloseX->getPrefHeight();
    addActor(btnAccept);
    addActor(btnCloseX);

    // The listeners live on the popup's own buttons, which never outlive it in use.
    widgets::common::GuardedClickListener::on(btnAccept, [this] { onAccept(); });
    // The cancel button calls onCancelFromButton before onCancel, while the close-X calls only
    // onCancel, so a subclass can tell the two apart.
    widgets::common::GuardedClickListener::on(btnCancel, [this] {
        onCancelFromButton();
        onCancel();
    });
    widgets::common::GuardedClickListener::on(btnCloseX, [this] { onCancel(); });
}

PlexaPopup::~PlexaPopup() = default;

std::shared_ptr<doz::scenes::scene2d::ui::TextButton> PlexaPopup::newTextButton(
    const std::shared_ptr<doz::graphics::g2d::TextureRegion>& region) {
    return doz::scenes::scene2d::ui::TextButton::create("", detail::popupButtonStyle(region, global::Assets::font32));
}

// Enables the accept button whatever the popup's content; one that disables it for a reason of its
// own, such as an empty field, has to do so again afterwards.
void PlexaPopup::enableButtons() {
    btnAccept->setDisabled(false);
    btnCancel->setDisabled(false);
    btnCloseX->setDisabled(false);
}

// Hidden buttons are disabled too, so one that is shown later comes up in the same state as the
// rest.
void PlexaPopup::disableButtons() {
    btnAccept->setDisabled(true);
    btnCancel->setDisabled(true);
    btnCloseX->setDisabled(true);
}

void PlexaPopup::showButton(int64_t flag, bool show, const std::shared_ptr<doz::scenes::scene2d::Actor>& button) {
    // An unchanged state returns early, so an actor is neither added twice nor removed while
    // absent. With buttons at 5 and a flag of 2, showing gives 7 and hiding returns at once.
    if (((buttons & flag) == flag) == show) return;
    if (show) {
        buttons |= flag;
        addActor(button);
    } else {
        buttons &= ~flag;
        removeActor(button.get());
    }
}

void PlexaPopup::setShowAcceptButton(bool show) { showButton(kAcceptButton, show, btnAccept); }
void PlexaPopup::setShowCancelButton(bool show) { showButton(kCancelButton, show, btnCancel); }
void PlexaPopup::setShowCloseXButton(bool show) { showButton(kCloseXButton, show, btnCloseX); }

// Hiding only takes the label out of the popup; the member keeps it alive, so its text is still
// there when it is shown again.
void PlexaPopup::setShowTitle(bool show) {
    if (showTitle == show) return;
    showTitle = show;
    if (show) {
        addActor(lblTitle);
    } else {
        removeActor(lblTitle.get());
    }
}

void PlexaPopup::setShowIcon(bool show) {
    if (showIcon == show) return;
    showIcon = show;
    if (show) {
        addActor(imgIcon);
    } else {
        removeActor(imgIcon.get());
    }
}

void PlexaPopup::setCentralWidget(std::shared_ptr<doz::scenes::scene2d::ui::WidgetGroup> widget) {
    if (centralWidget != nullptr) removeActor(centralWidget.get());
    centralWidget = std::move(widget);
    // Passing null just removes the old widget.
    if (centralWidget == nullptr) return;
    addActor(centralWidget);
    // The new widget was added last and would be drawn over the buttons and catch their taps, so
    // the visible ones are raised again. The close-X goes last and ends up on top.
    if (hasAcceptButton()) btnAccept->toFront();
    if (hasCancelButton()) btnCancel->toFront();
    if (hasCloseXButton()) btnCloseX->toFront();
}

void PlexaPopup::setIcon(const std::shared_ptr<doz::graphics::g2d::TextureRegion>& region) {
    imgIcon->setDrawable(std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(region));
}

// In design units, before scaling: a green popup with 26 on both sides gives 513 - 52 = 461.
float PlexaPopup::getPrefCentralWidgetWidth() {
    return getPrefWidth() - centralWidgetLeftPadding - centralWidgetRightPadding;
}

void PlexaPopup::setTitleAlignment(int32_t align) { lblTitle->setAlignment(align); }

void PlexaPopup::setCentralWidgetLeftPadding(float padding) {
    centralWidgetLeftPadding = padding;
    layout();
}

// The padding setters lay out at once. MessagePopup calls this one in its constructor, so layout
// has to work before the popup is fully built or sized.
void PlexaPopup::setCentralWidgetTopPadding(float padding) {
    centralWidgetTopPadding = padding;
    layout();
}

void PlexaPopup::setCentralWidgetRightPadding(float padding) {
    centralWidgetRightPadding = padding;
    layout();
}

void PlexaPopup::setCentralWidgetBottomPadding(float padding) {
    centralWidgetBottomPadding = padding;
    layout();
}

// Sets all four before a single layout, where the separate setters would run one each.
void PlexaPopup::setCentralWidgetPadding(float left, float top, float right, float bottom) {
    centralWidgetLeftPadding = left;
    centralWidgetTopPadding = top;
    centralWidgetRightPadding = right;
    centralWidgetBottomPadding = bottom;
    layout();
}

float PlexaPopup::getPrefWidth() { return isGreen() ? 513.0f : 460.0f; }

// The fixed part stays the same when the title or the buttons are hidden. A green popup with
// paddings of 30 and a widget 200 high prefers 263 + 200 + 60 = 523.
float PlexaPopup::getPrefHeight() {
    float height = isGreen() ? 263.0f : 200.0f;
    if (centralWidget != nullptr) {
        height += centralWidget->getPrefHeight() + centralWidgetTopPadding + centralWidgetBottomPadding;
    }
    return height;
}

void PlexaPopup::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    const float width = getWidth();
    const float height = getHeight();
    // The preferred sizes are divisors here, so an override must not return zero.
    const float sx = width / getPrefWidth();
    const float sy = height / getPrefHeight();

    imgBackground->setBounds(0, 0, width, height);

    // The larger factor is used for both sides, which keeps the icon square.
    const float iconSize = 60 * std::max(sx, sy);
    if (showIcon) {
        imgIcon->setSize(iconSize, iconSize);
        if (isGreen()) {
            imgIcon->setPosition(22 * sx, height - iconSize - 15 * sy);
        } else {
            imgIcon->setPosition(0, height - iconSize);
        }
    }

    if (showTitle) {
        const float margin = isGreen() ? 30.0f : 10.0f;
        const float iconWidth = showIcon ? imgIcon->getWidth() : 0.0f;
        // At the preferred green width the title gets 513 - 60 - 10 - 30 - 40 = 373 beside the
        // icon and 513 - 10 - 60 - 40 = 403 without it.
        float titleWidth = width - iconWidth - 10 * sx - (showIcon ? margin * sx : 2 * margin * sx);
        if (isGreen()) titleWidth -= 40 * sx;
        lblTitle->setSize(titleWidth, iconSize - 5 * sy);
        if (showIcon) {
            lblTitle->setPosition(iconWidth + margin * sx, imgIcon->getY());
        } else {
            lblTitle->setPosition(width / 2 - titleWidth / 2, height - iconSize - (isGreen() ? 20 * sy : 0.0f));
        }
        Utility::adjustFontScale(std::vector<std::shared_ptr<doz::scenes::scene2d::ui::Label>>{lblTitle},
                                 titleWidth * 0.95f);
    }

    layoutButtons(sx, sy);

    if (centralWidget != nullptr) {
        const float left = centralWidgetLeftPadding * sx;
        const float top = centralWidgetTopPadding * sy;
        const float right = centralWidgetRightPadding * sx;
        const float bottom = centralWidgetBottomPadding * sy;
        // The band runs from the lower edge of the icon or title, whichever is lower, down to the
        // button row. Without either it starts at the popup's top edge.
        float bandTop = height;
        if (showIcon && showTitle) {
            bandTop = std::min(imgIcon->getY(), lblTitle->getY());
        } else if (showIcon) {
            bandTop = imgIcon->getY();
        } else if (showTitle) {
            bandTop = lblTitle->getY();
        }
        float bandBottom = 0;
        // Both buttons stand in one row at the same height, so the top of either will do.
        if (hasAcceptButton()) {
            bandBottom = btnAccept->getTop();
        } else if (hasCancelButton()) {
            bandBottom = btnCancel->getTop();
        }
        // A green popup at 513 by 523, with side paddings of 26, upper and lower ones of 30, icon,
        // title and accept button, has a band from 448 down to 146. The widget becomes 513 - 52 -
        // 10 = 451 wide and 302 - 70 = 232 high, and starts at 146 + 30 = 176.
        const float centralWidth = width - left - right - 10 * sx;
        const float centralHeight = bandTop - bandBottom - (top + bottom + 10 * sy);
        centralWidget->setSize(centralWidth, centralHeight);
        const float y = hasAcceptButton() || hasCancelButton() ? bandBottom + bottom : bottom + 5;
        centralWidget->setPosition(width / 2 - centralWidth / 2 - (right - left), y);
    }

    const float closeScale = std::max(sx, sy);
    Utility::setImageButtonSize(*btnCloseX, closeXWidth * closeScale, closeXHeight * closeScale);
    // The share of the button that lies inside the frame: on green only a tenth hangs over the
    // edge, on the other styles roughly a third.
    const float fx = isGreen() ? 0.9f : 0.62f;
    const float fy = isGreen() ? 0.9f : 0.68f;
    btnCloseX->setPosition(width - btnCloseX->getWidth() * fx, height - btnCloseX->getHeight() * fy);
}

// Works in three steps: each visible button gets its natural width, then the pair shares the row
// or a single button is centred, and last the texts are fitted, which needs the final widths.
void PlexaPopup::layoutButtons(float sx, float sy) {
    const float width = getWidth();
    const float rowY = (isGreen() ? 50.0f : 20.0f) * sy;
    const float buttonHeight = 96 * sy;
    const bool accept = hasAcceptButton();
    const bool cancel = hasCancelButton();
    const auto naturalWidth = [&](doz::scenes::scene2d::ui::TextButton& button) {
        if (buttonsFillWidth) return 0.8f * width;
        // Wide enough for the text plus 52 of side room, but at least 160: at a factor of 1 with
        // no pads, a label of 140 gives 192 and one of 90 gives 160.
        return std::max(160 * sx, button.getLabel()->getPrefWidth() + button.getPadLeft() + button.getPadRight() + 52 * sx);
    };
    float acceptWidth = 0;
    float cancelWidth = 0;
    for (auto* button : {accept ? btnAccept.get() : nullptr, cancel ? btnCancel.get() : nullptr}) {
        if (button == nullptr) continue;
        const float buttonWidth = naturalWidth(*button);
        (button == btnAccept.get() ? acceptWidth : cancelWidth) = buttonWidth;
        button->setSize(buttonWidth, buttonHeight);
        button->setY(rowY);
        plexapopupdetail::setTextOffsets(*button, sy);
    }
    if (accept && cancel) {
        // Both buttons get the width of the wider one if that fits: 200 and 160 in 513 become 200
        // each. Otherwise 400 and 200 would need 800, so the total is cut to about 482 and shared
        // 2 to 1, giving about 321 and 161. With buttonsFillWidth the shares stay equal at 47
        // percent of the popup each.
        float total = 2 * std::max(acceptWidth, cancelWidth);
        float acceptShare = 0.5f;
        float cancelShare = 0.5f;
        if (total > width) {
            total = 0.94f * width;
            if (!buttonsFillWidth) {
                acceptShare = acceptWidth / (acceptWidth + cancelWidth);
                cancelShare = cancelWidth / (acceptWidth + cancelWidth);
            }
        }
        btnAccept->setWidth(total * acceptShare);
        btnAccept->setX(width / 2 - total / 2);
        btnCancel->setWidth(total * cancelShare);
        // The cancel button begins where the accept button ends, so its x depends on the accept
        // button's final width and position.
        btnCancel->setX(btnAccept->getRight());
    } else if (accept || cancel) {
        auto& button = accept ? btnAccept : btnCancel;
        // A single button keeps its natural width up to 94 percent of the popup.
        button->setWidth(std::min(button->getWidth(), 0.94f * width));
        button->setX(width / 2 - button->getWidth() / 2);
    }
    // Takes off the same 52 that naturalWidth added, so the text is fitted to the room between the
    // button's sides.
    if (accept) Utility::adjustFontScale(btnAccept, btnAccept->getWidth() - 52 * sx);
    if (cancel) Utility::adjustFontScale(btnCancel, btnCancel->getWidth() - 52 * sx);
}

}  // namespace brisora::ui::popups
