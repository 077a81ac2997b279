/*
 * Turns a tap on a bar of four parts into a value from 1 to 4 and moves a frame to the chosen
 * part. The tap listener maps the tap's x with valueAt and hands the result to setValue, which
 * stores it, places the frame and reports through onValueChanged. layout() derives the frame's
 * place from the same stored value, so a slide and a later resize agree. build() has to run before
 * setValue or layout(), since both use its children.
 */
#include "brisora/ui/widgets/lobby/NumberOfPlayersSelector.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "brisora/global/Assets.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/Utility.h"
#include "doz/scenes/scene2d/InputEvent.h"
#include "doz/scenes/scene2d/actions/Actions.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/utils/ClickListener.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/JavaNumbers.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::widgets::lobby {

namespace {

/// The bar's tap: the value of the tapped quarter.
class PlayerCountTapListener : public doz::scenes::scene2d::utils::ClickListener {
public:
    explicit PlayerCountTapListener(NumberOfPlayersSelector& selector) : selector(selector) {}
    void clicked(doz::scenes::scene2d::InputEvent&, float x, float) override {
        if (!InputGuard::canAcceptUserInput(&selector.getButton())) return;
        selector.setValue(NumberOfPlayersSelector::valueAt(x, selector.getButton().getWidth()), true);
    }

private:
    NumberOfPlayersSelector& selector;
};

}  // namespace

NumberOfPlayersSelector::NumberOfPlayersSelector() = default;

NumberOfPlayersSelector::~NumberOfPlayersSelector() = default;

std::shared_ptr<NumberOfPlayersSelector> NumberOfPlayersSelector::create() {
    auto selector = std::make_shared<NumberOfPlayersSelector>();
    selector->build();
    return selector;
}

void NumberOfPlayersSelector::build() {
    value = 1;
    auto style = std::make_shared<doz::scenes::scene2d::ui::ImageButton::ImageButtonStyle>();
    style->imageUp = std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(global::Assets::texPlayersSelectBar);
    button = doz::scenes::scene2d::ui::ImageButton::create(style);
    button->addListener(std::make_shared<PlayerCountTapListener>(*this));
    highlighter = doz::scenes::scene2d::ui::Image::create(global::Assets::texSelectedPlayersHighlighter);
    // The frame lies over the bar; without this, a tap on the chosen segment would hit the frame
    // and not the button.
    highlighter->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    addActor(button);
    addActor(highlighter);
    pack();
}

int32_t NumberOfPlayersSelector::valueAt(float x, float barWidth) {
    // Written as a negation so that a NaN width also yields 1.
    if (!(barWidth > 0)) return 1;
    const int32_t quarter = doz::utils::f2i(x / (barWidth * 0.25f));
    // On a bar 216 wide a quarter is 54: x = 120 gives 2 and so value 3, while x = 230 gives 4, is
    // clamped to 3 and ends as value 4.
    return std::clamp(quarter, 0, 3) + 1;
}

void NumberOfPlayersSelector::setValue(int32_t newValue, bool animate) {
    if (newValue < 1 || newValue > 4) throw std::invalid_argument("Invalid number of players: " + std::to_string(newValue));
    if (newValue == value) return;
    value = newValue;
    const float target = static_cast<float>(value - 1) * HIGHLIGHTER_STEP * (getWidth() / DESIGN_WIDTH);
    if (animate) {
        using doz::scenes::scene2d::actions::Actions;
        // The frame's move and this delay run side by side for the same 0.2 s, so the callback
        // comes as the slide ends.
        addAction(Actions::sequence(Actions::addAction(Actions::moveTo(target, highlighter->getY(), 0.2f), highlighter.get()),
                                    Actions::delay(0.2f), Actions::run([this] { onValueChanged(); })));
    } else {
        layout();
        onValueChanged();
    }
}

void NumberOfPlayersSelector::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    const float sx = getWidth() / DESIGN_WIDTH;
    const float sy = getHeight() / DESIGN_HEIGHT;
    Utility::setImageButtonSize(*button, 216 * sx, 58 * sy);
    button->setPosition(13 * sx, 18 * sy);
    // At design size, value 4 puts the frame at 157, so its 85 units end at 242 of 245.
    highlighter->setBounds(static_cast<float>(value - 1) * HIGHLIGHTER_STEP * sx, 0, 85 * sx, 85 * sy);
}

}  // namespace brisora::ui::widgets::lobby
