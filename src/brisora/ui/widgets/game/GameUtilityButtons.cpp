/*
 * Builds a row of three picture buttons, passes their accepted taps to virtual hooks and fits the
 * row to the size its parent gives it. Layout scales the buttons from a preferred size that
 * depends on the screen orientation.
 */
#include "brisora/ui/widgets/game/GameUtilityButtons.h"

#include <algorithm>

#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/widgets/game/TapListener.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"

namespace brisora::ui::widgets::game {

GameUtilityButtons::GameUtilityButtons() {
    instructionsButton = Utility::createImageButton(global::Assets::texButtonInstructions);
    optionsButton = Utility::createImageButton(global::Assets::texButtonOptions);
    leaveButton = Utility::createImageButton(global::Assets::texButtonLeave);
    instructionsButton->addListener(TapListener::create([this] {
        if (InputGuard::canAcceptUserInput(instructionsButton.get())) showInstructionsClicked();
    }));
    optionsButton->addListener(TapListener::create([this] {
        if (InputGuard::canAcceptUserInput(optionsButton.get())) showSettingsClicked();
    }));
    leaveButton->addListener(TapListener::create([this] {
        if (InputGuard::canAcceptUserInput(leaveButton.get())) leaveClicked();
    }));
    // Adding order is drawing order: where neighbours overlap, the button further right lies on
    // top.
    addActor(leaveButton);
    addActor(optionsButton);
    addActor(instructionsButton);
}

float GameUtilityButtons::getPrefWidth() {
    const float overlap = global::Zindo::getOrientation() == doz::Input::Orientation::Landscape ? 30 : 60;
    return 3 * getPrefButtonSide() - overlap;
}

void GameUtilityButtons::layout() {
    const float width = getWidth();
    const float height = getHeight();
    // The larger ratio wins, so a button's side is at least the row's height. At the preferred
    // portrait size of 240 by 100 the scale is 1 and the buttons start at 0, 70 and 140,
    // overlapping by 30.
    const float scale = std::max(width / getPrefWidth(), height / getPrefHeight());
    const float side = getPrefButtonSide() * scale;
    Utility::setImageButtonSize(*leaveButton, side, side);
    Utility::setImageButtonSize(*optionsButton, side, side);
    Utility::setImageButtonSize(*instructionsButton, side, side);
    leaveButton->setPosition(0, 0);
    optionsButton->setPosition(width / 2 - side / 2, 0);
    instructionsButton->setPosition(width - side, 0);
}

}  // namespace brisora::ui::widgets::game
