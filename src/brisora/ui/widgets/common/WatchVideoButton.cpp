/*
 * Assembles a reward button from a text button as its face, with a tilted video icon and three
 * centred text lines laid over it. The overlays take no touches, so a tap anywhere on the face
 * reaches the guarded listener and then onClick(). The preferred size comes from the face alone;
 * layout() derives the place of each overlay from the face's bounds and shrinks texts that are too
 * wide.
 */
#include "brisora/ui/widgets/common/WatchVideoButton.h"

#include <algorithm>

#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/Utility.h"
#include "doz/graphics/g2d/BitmapFont.h"
#include "brisora/ui/widgets/common/GuardedClickListener.h"
#include "brisora/ui/widgets/common/detail/UpperCase.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"
#include "doz/utils/Align.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::widgets::common {

WatchVideoButton::WatchVideoButton(Theme theme) {
    using doz::scenes::scene2d::Touchable;
    using doz::scenes::scene2d::ui::Label;
    using doz::scenes::scene2d::ui::TextButton;
    using global::Assets;
    // Any theme other than green and orange gets the red face.
    const auto& region = theme == Theme::Green    ? Assets::texBtnPopupGreen
                         : theme == Theme::Orange ? Assets::texBtnPopupOrange
                                                  : Assets::texBtnPopupRed;
    auto face = std::make_shared<doz::scenes::scene2d::utils::NinePatchDrawable>(
        std::make_shared<doz::graphics::g2d::NinePatch>(*region, 20, 27, 22, 26));
    auto style = std::make_shared<TextButton::TextButtonStyle>();
    style->font = Assets::font32;
    style->fontColor = doz::graphics::Color::WHITE;
    style->disabledFontColor = doz::graphics::Color::GRAY;
    style->up = face;
    // The hover, pressed and disabled looks are tints of the same patch, so their borders stretch
    // alike.
    style->over = face->tint(Utility::TINT_COLOR_OVER);
    style->down = face->tint(Utility::TINT_COLOR_DOWN);
    style->disabled = face->tint(Utility::TINT_COLOR_DISABLED);
    Utility::setTextOffsetsY(style.get(), 4, 3);
    btnMain = TextButton::create("", style);
    GuardedClickListener::on(btnMain, [this] { onClick(); });
    addActor(btnMain);

    imgVideo = doz::scenes::scene2d::ui::Image::create(Assets::texIconVideo);
    imgVideo->setTouchable(Touchable::disabled);
    imgVideo->setRotation(-15);
    addActor(imgVideo);

    auto textStyle = std::make_shared<Label::LabelStyle>(Assets::font24, doz::graphics::Color::WHITE);
    // Both lines share one style object, so a change to that style shows in both.
    for (auto* text : {&lblTextTop, &lblTextBottom}) {
        *text = Label::create("", textStyle);
        (*text)->setAlignment(doz::utils::Align::center);
        (*text)->setTouchable(Touchable::disabled);
        addActor(*text);
    }
    lblWatchVideo = Label::create("", std::make_shared<Label::LabelStyle>(Assets::font18, doz::graphics::Color::WHITE));
    lblWatchVideo->setAlignment(doz::utils::Align::center);
    lblWatchVideo->setTouchable(Touchable::disabled);
    lblWatchVideo->setFontScale(0.75f);
    addActor(lblWatchVideo);

    retranslateUI();
    pack();
}

void WatchVideoButton::setTopText(const std::string& text) { lblTextTop->setText(text); }
void WatchVideoButton::setBottomText(const std::string& text) { lblTextBottom->setText(text); }

void WatchVideoButton::retranslateUI() {
    // Upper case is applied after the lookup, so it works on the translated text. The top and
    // bottom lines belong to the caller, who must set them again after a change of language.
    lblWatchVideo->setText(detail::upperCase(global::Zindo::getText("MULTIPLY_REWARD_WATCH_VIDEO")));
}

// The overlay texts don't count here: a longer text is made smaller in layout() instead of
// widening the button.
float WatchVideoButton::getPrefWidth() { return btnMain->getPrefWidth(); }
float WatchVideoButton::getPrefHeight() { return btnMain->getPrefHeight(); }

void WatchVideoButton::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    const float width = getWidth();
    const float height = getHeight();
    const float scale = std::min(width / getPrefWidth(), height / getPrefHeight());
    const float faceWidth = width * scale;
    const float faceHeight = height * scale;
    btnMain->setBounds(width / 2 - faceWidth / 2, height / 2 - faceHeight / 2, faceWidth, faceHeight);
    const float faceX = btnMain->getX();
    const float faceY = btnMain->getY();

    const float iconHeight = faceHeight * 0.5f;
    // The width follows the picture's own proportions at the chosen height.
    const float iconWidth = imgVideo->getPrefWidth() * iconHeight / imgVideo->getPrefHeight();
    // The factor 1.64 leaves 0.64 of the icon's width between it and the face's right edge. Of the
    // free height, 70% goes below the icon: on a face 100 high it is 50 high and starts 35 up.
    imgVideo->setBounds(btnMain->getRight() - iconWidth * 1.64f, faceY + (faceHeight - iconHeight) * 0.7f, iconWidth,
                        iconHeight);

    const float textWidth = faceWidth * 0.5f;
    const float textHeight = faceHeight * 0.2f;
    const float x = faceX + faceWidth * 0.1f;
    lblTextTop->setBounds(x, faceY + faceHeight * 0.62f, textWidth, textHeight);
    lblTextBottom->setBounds(x, lblTextTop->getY() - textHeight - 2 * scale, textWidth, textHeight);
    lblWatchVideo->setBounds(x, lblTextBottom->getY() - textHeight * 0.5f - 4 * scale, textWidth, textHeight * 0.5f);
    // Longer languages: the texts shrink to their width (both lines alike), never grow. The two
    // lines stand their boxes' height apart: at most the scale at which a line of the font is as
    // high as its box and a gap, or accents ran into the line above.
    const float lineHeight = lblTextTop->getStyle()->font->getLineHeight();
    const float pitch = textHeight + 2 * scale;
    Utility::adjustFontScale({lblTextTop, lblTextBottom}, textWidth, lineHeight > 0 ? std::min(1.0f, pitch / lineHeight) : 1.0f);
    // The cap repeats the scale set in the constructor, so a short caption keeps its size.
    Utility::adjustFontScale({lblWatchVideo}, textWidth, 0.75f);
}

}  // namespace brisora::ui::widgets::common
