/*
 * Draws a coin amount as a stack of images with a centred label, scaled as one panel. The
 * constructor creates the children once and packs the widget to the background's preferred size.
 * From then on layout() derives every position from the background's scaled bounds, so the
 * background has to be placed before the rest.
 */
#include "brisora/ui/widgets/common/CoinsWidget.h"

#include <algorithm>

#include "brisora/global/Assets.h"
#include "brisora/ui/Utility.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/Texture.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/utils/Align.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::widgets::common {

// 99999 is still written out in full; 100000 is the first amount in the short unit form. Negative
// amounts also take the plain path.
std::string CoinsWidget::amountText(int64_t amount) {
    if (amount < 100000) return std::to_string(amount);
    return Utility::getStringWithUnit(static_cast<double>(amount), 2);
}

CoinsWidget::CoinsWidget(Type type, int64_t amount, bool showOverlay) {
    using doz::scenes::scene2d::Touchable;
    using doz::scenes::scene2d::ui::Image;
    using doz::scenes::scene2d::ui::Label;
    using global::Assets;
    imgBackground = Image::create(*Assets::texCoinsBackground);
    imgCoins = Image::create(type == Type::FULL ? *Assets::texCoins : *Assets::texCoinsHalf);
    lblAmount = Label::create(amountText(amount),
                              std::make_shared<Label::LabelStyle>(Assets::font32, doz::graphics::Color::WHITE));
    lblAmount->setAlignment(doz::utils::Align::center);
    lblAmount->setWrap(false);
    imgBackground->setTouchable(Touchable::disabled);
    imgCoins->setTouchable(Touchable::disabled);
    lblAmount->setTouchable(Touchable::disabled);
    // Later children draw over earlier ones, so the label stays readable above the coins and the
    // optional overlay ends up on top.
    addActor(imgBackground);
    addActor(imgCoins);
    addActor(lblAmount);
    if (showOverlay) {
        imgCoinsX = Image::create(*Assets::texCoinsX);
        imgCoinsX->setTouchable(Touchable::disabled);
        addActor(imgCoinsX);
    }
    // Needs imgBackground, since the preferred size is read from it.
    pack();
}

float CoinsWidget::getPrefWidth() { return imgBackground->getPrefWidth(); }
float CoinsWidget::getPrefHeight() { return imgBackground->getPrefHeight(); }

void CoinsWidget::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    const float width = getWidth();
    const float height = getHeight();
    // The smaller ratio keeps the background's proportions: a 100 x 120 background in a 200 x 180
    // widget gets min(2, 1.5) = 1.5, so 150 x 180 with 25 free on either side.
    const float scale = std::min(width / getPrefWidth(), height / getPrefHeight());
    const float panelWidth = imgBackground->getPrefWidth() * scale;
    const float panelHeight = imgBackground->getPrefHeight() * scale;
    imgBackground->setBounds(width / 2 - panelWidth / 2, height / 2 - panelHeight / 2, panelWidth, panelHeight);
    const float panelX = imgBackground->getX();
    const float panelTop = imgBackground->getTop();

    const float coinsWidth = panelWidth * 0.65f;
    const float coinsHeight = imgCoins->getPrefHeight() * coinsWidth / imgCoins->getPrefWidth();
    imgCoins->setBounds(panelX + panelWidth * 0.15f, panelTop - coinsHeight - panelHeight * 0.1f, coinsWidth,
                        coinsHeight);

    // The label runs from 22% of the panel height to slightly above the coins' lower edge,
    // overlapping them by a tenth of their height.
    const float labelY = imgBackground->getY() + panelHeight * 0.22f;
    lblAmount->setBounds(panelX + panelWidth * 0.15f, labelY, panelWidth * 0.65f,
                         imgCoins->getY() - labelY + coinsHeight * 0.1f);

    // Null unless the constructor was called with showOverlay.
    if (imgCoinsX != nullptr && imgCoinsX->isVisible()) {
        const float overlayWidth = panelWidth * 0.65f;
        const float overlayHeight = imgCoinsX->getPrefHeight() * overlayWidth / imgCoinsX->getPrefWidth();
        imgCoinsX->setBounds(panelX + panelWidth * 0.15f, panelTop - overlayHeight - panelHeight * 0.15f, overlayWidth,
                             overlayHeight);
    }
}

}  // namespace brisora::ui::widgets::common
