/*
 * Shows a title, a wrapped description and an optional example of dice with a text, stacked from
 * the top down. setExample rebuilds the example actors and invalidates the hierarchy, since they
 * change the preferred height. layout() picks the background by orientation and places each part
 * under the one before, while getPrefHeight adds up the same parts. The two must stay in step, or
 * the content will no longer fit the height the panel asks for.
 */
#include "brisora/ui/widgets/game/CombinationHintWidget.h"

#include <algorithm>

#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/widgets/game/DiceWidget.h"
#include "brisora/ui/widgets/game/detail/TableBackgrounds.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/graphics/Color.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/Align.h"
#include "doz/utils/detail/Throw.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::widgets::game {

namespace {

std::shared_ptr<doz::scenes::scene2d::ui::Label> createHintLabel(const std::string& text,
                                                                 const global::Assets::FontPtr& font, int32_t align,
                                                                 bool wrap) {
    auto style = std::make_shared<doz::scenes::scene2d::ui::Label::LabelStyle>(font, doz::graphics::Color::WHITE);
    auto label = doz::scenes::scene2d::ui::Label::create(text, style);
    label->setAlignment(align);
    label->setWrap(wrap);
    // Touches pass through the labels to the background image, which is touchable.
    label->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    return label;
}

}  // namespace

CombinationHintWidget::CombinationHintWidget(const std::string& title, const std::string& description) {
    // Starts without a drawable; layout() sets the one for the current orientation.
    imgBackground = doz::scenes::scene2d::ui::Image::create();
    imgBackground->setTouchable(doz::scenes::scene2d::Touchable::enabled);
    addActor(imgBackground);
    lblTitle = createHintLabel(title, global::Assets::font32, doz::utils::Align::left, false);
    addActor(lblTitle);
    lblDescription = createHintLabel(description, global::Assets::font24, doz::utils::Align::left, true);
    addActor(lblDescription);
}

void CombinationHintWidget::setExample(std::span<const int32_t> values, const std::vector<int32_t>* highlighted,
                                       const std::string& text) {
    for (const int32_t value : values) {
        if (value < 1 || value > 6) {
            nubo::core::logger::Log::e("Invalid value: " + std::to_string(value));
            doz::utils::throwIllegalArgumentException(std::to_string(value));
        }
    }
    // The old dice and text leave the group before their pointers are dropped, so repeated calls
    // don't pile up actors.
    for (const auto& image : imgExampleDice) removeActor(image.get());
    imgExampleDice.clear();
    if (lblExampleText) {
        removeActor(lblExampleText.get());
        lblExampleText.reset();
    }
    const doz::graphics::Color dimmed = Utility::createColor(127, 127, 127);
    for (size_t i = 0; i < values.size(); ++i) {
        const DiceWidget::Region resting = DiceWidget::findRestingFace(values[i]);
        // A face without a region gets an empty one, so there is still one image per value and the
        // positions in the row hold.
        auto region = resting != nullptr ? std::make_shared<doz::graphics::g2d::TextureRegion>(*resting)
                                         : std::make_shared<doz::graphics::g2d::TextureRegion>();
        auto face = std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(std::move(region));
        // Compares positions, not face values: for the dice 3, 3, 5, 2, 6 the list {0, 1}
        // brightens both threes. A null list dims all dice, and positions outside the row match
        // nothing.
        const bool bright = highlighted != nullptr && std::find(highlighted->begin(), highlighted->end(),
                                                                static_cast<int32_t>(i)) != highlighted->end();
        std::shared_ptr<doz::scenes::scene2d::utils::Drawable> drawable = face;
        if (!bright) drawable = face->tint(dimmed);
        auto image = doz::scenes::scene2d::ui::Image::create(drawable);
        imgExampleDice.push_back(image);
        addActor(image);
    }
    lblExampleText = createHintLabel(text, global::Assets::font24, doz::utils::Align::right, false);
    addActor(lblExampleText);
    invalidateHierarchy();
}

float CombinationHintWidget::getPrefHeight() {
    float height = lblTitle->getPrefHeight() + lblDescription->getPrefHeight();
    if (!imgExampleDice.empty()) height += static_cast<float>(diceSide);
    if (lblExampleText) height += lblExampleText->getPrefHeight();
    // The 30 covers sideOffset above the title and the same again below the last part. A title of
    // 40, a description of 60, the dice at 90 and a text of 30 give 250.
    return height + 30;
}

void CombinationHintWidget::layout() {
    const float width = getWidth();
    const float height = getHeight();
    if (global::Zindo::getOrientation() == doz::Input::Orientation::Landscape) {
        // Each background is made on first use and kept, so turning the device back and forth
        // creates no new ones.
        if (!drawableBackgroundLand) drawableBackgroundLand = detail::createBlackCard();
        imgBackground->setDrawable(drawableBackgroundLand);
    } else {
        if (!drawableBackgroundPort) drawableBackgroundPort = detail::createBlackBand();
        imgBackground->setDrawable(drawableBackgroundPort);
    }
    imgBackground->setBounds(0, 0, width, height);

    const float textWidth = width - 2 * sideOffset;
    lblTitle->setWidth(textWidth);
    const float titleHeight = lblTitle->getPrefHeight();
    lblTitle->setBounds((width - textWidth) / 2, height - sideOffset - titleHeight, textWidth, titleHeight);

    // The width must be set before the height is read, because the number of wrapped lines depends
    // on it. For the same reason getPrefHeight is only meaningful for the description once a
    // layout with the final width has run.
    lblDescription->setWidth(textWidth);
    const float descriptionHeight = lblDescription->getPrefHeight();
    lblDescription->setBounds((width - textWidth) / 2, lblTitle->getY() - descriptionHeight, textWidth,
                              descriptionHeight);

    // Running lower edge of what has been placed. In a panel 250 high with the parts above, the
    // title sits at y 195, the description at 135, the dice at 45 and the text at 15.
    float bottom = lblDescription->getY();
    if (!imgExampleDice.empty()) {
        const auto count = static_cast<float>(imgExampleDice.size());
        const float side = static_cast<float>(diceSide);
        // The gap between dice is dicePitch - side = 10, so five dice take 5 * 90 + 4 * 10 = 490
        // and start at x 56.5 in a panel 603 wide.
        const float rowWidth = count * side + (count - 1) * (dicePitch - side);
        float x = (width - rowWidth) / 2;
        for (const auto& image : imgExampleDice) {
            image->setBounds(x, bottom - side, side, side);
            x += dicePitch;
        }
        // Without dice this step is skipped and the example text moves up directly under the
        // description.
        bottom -= side;
    }
    if (lblExampleText) {
        lblExampleText->setWidth(textWidth);
        const float exampleHeight = lblExampleText->getPrefHeight();
        lblExampleText->setBounds((width - textWidth) / 2, bottom - exampleHeight, textWidth, exampleHeight);
    }
}

}  // namespace brisora::ui::widgets::game
