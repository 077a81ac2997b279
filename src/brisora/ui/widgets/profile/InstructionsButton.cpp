/*
 * Implements a list of sections that open and close, each with a header button, an arrow and a
 * page of instructions. A click flips the section's expanded state, and the page is a child of the
 * section only while it is open. That state decides getPrefHeight(), from which the pane stacks
 * the sections, so opening one pushes those below it down. Pages are created with their section
 * and kept when closed, so their texts follow the language even while hidden.
 */
#include "brisora/ui/widgets/profile/InstructionsButton.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/widgets/profile/InstructionsBet.h"
#include "brisora/ui/widgets/profile/InstructionsHome.h"
#include "brisora/ui/widgets/profile/InstructionsGameplay.h"
#include "brisora/ui/widgets/profile/InstructionsOnline.h"
#include "brisora/ui/widgets/profile/InstructionsPlayAndWait.h"
#include "brisora/ui/widgets/profile/InstructionsTraining.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/actions/Actions.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/utils/ClickListener.h"
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::widgets::profile {

namespace instructionsbuttondetail {

// Passes a click on to a stored function and ignores the position. The function must not be empty,
// because calling an empty std::function throws.
class SectionClick : public doz::scenes::scene2d::utils::ClickListener {
public:
    explicit SectionClick(std::function<void()> action) : action(std::move(action)) {}
    void clicked(doz::scenes::scene2d::InputEvent&, float, float) override { action(); }

private:
    std::function<void()> action;
};

}  // namespace instructionsbuttondetail

InstructionsButton::InstructionsButton(ContentType type) : contentType(type) {
    namespace ui = doz::scenes::scene2d::ui;
    using global::Assets;
    auto style = std::make_shared<ui::TextButton::TextButtonStyle>();
    style->font = Assets::font38;
    style->fontColor = doz::graphics::Color::WHITE;
    style->disabledFontColor = doz::graphics::Color::GRAY;
    Utility::setTextOffsetsY(style.get(), 10, 9);
    auto up = std::make_shared<doz::scenes::scene2d::utils::NinePatchDrawable>(
        std::make_shared<doz::graphics::g2d::NinePatch>(*Assets::texBtnTransparentSmall, 30, 30, 30, 30));
    // One nine-patch serves all four states; tint() gives a tinted copy and leaves the original as
    // it is.
    style->up = up;
    style->over = up->tint(Utility::TINT_COLOR_OVER);
    style->down = up->tint(Utility::TINT_COLOR_DOWN);
    style->disabled = up->tint(Utility::TINT_COLOR_DISABLED);
    button = ui::TextButton::create("", style);
    button->addListener(std::make_shared<instructionsbuttondetail::SectionClick>([this] {
        // The guard is asked at the moment of the click, and a refused click is dropped, not
        // postponed.
        if (InputGuard::canAcceptUserInput(button.get())) toggleExpanded();
    }));
    addActor(button);

    arrow = ui::Image::create(Assets::texInstructionsButtonArrow);
    // The arrow lies on top of the button, so it must not take touches, or a tap on it would miss
    // the button.
    arrow->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    addActor(arrow);

    // The page is created but not added, which matches the collapsed starting state. expand() adds
    // it later.
    content = createInstructionsContentForContentType();
    content->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    // Needs the button, the arrow and the page, as it sets texts and then runs layout().
    retranslateUI();
}

std::string InstructionsButton::getTextForContentType() const {
    switch (contentType) {
        case ContentType::HOME: return global::Zindo::getText("HOME");
        case ContentType::TRAINING: return global::Zindo::getText("TRAINING_TITLE");
        case ContentType::BET: return global::Zindo::getText("BET_MODE_TITLE");
        case ContentType::ONLINE: return global::Zindo::getText("ONLINE");
        case ContentType::PLAY_AND_WAIT: return global::Zindo::getText("PLAY_AND_WAIT");
        case ContentType::GAMEPLAY: return global::Zindo::getText("GAMEPLAY");
    }
    // Reached only by a value outside the enumeration. Having no default case lets compilers warn
    // when a new section type is not handled.
    return "";
}

std::shared_ptr<InstructionsContent> InstructionsButton::createInstructionsContentForContentType() const {
    switch (contentType) {
        case ContentType::HOME: return std::make_shared<InstructionsHome>();
        case ContentType::TRAINING: return std::make_shared<InstructionsTraining>();
        case ContentType::BET: return std::make_shared<InstructionsBet>();
        case ContentType::ONLINE: return std::make_shared<InstructionsOnline>();
        case ContentType::PLAY_AND_WAIT: return std::make_shared<InstructionsPlayAndWait>();
        // Gameplay leaves the switch and shares the final return with unknown values. The result
        // is therefore never null, which matters because the page is used without a check.
        case ContentType::GAMEPLAY: break;
    }
    return std::make_shared<InstructionsGameplay>();
}

void InstructionsButton::toggleExpanded() {
    if (expanded) {
        collapse();
    } else {
        expand();
    }
}

// The origin is set again on each turn because layout() may have resized the arrow, which must
// rotate about its centre. The rotation is relative, so a quick open and close still add up to 0
// degrees even when the two actions overlap.
void InstructionsButton::turnArrow(float degrees) {
    arrow->setOrigin(arrow->getWidth() / 2, arrow->getHeight() / 2);
    arrow->addAction(doz::scenes::scene2d::actions::Actions::rotateBy(degrees, 0.2f));
}

void InstructionsButton::expand() {
    // A repeated call has to do nothing, or the arrow would turn another 90 degrees and no longer
    // match the state.
    if (expanded) return;
    turnArrow(90);
    // The flag is set before the page is added, so a size or layout request caused by the new
    // child already sees the open state.
    expanded = true;
    addActor(content);
}

void InstructionsButton::collapse() {
    if (!expanded) return;
    turnArrow(-90);
    expanded = false;
    // Only detaches the page. The member still owns it, and the next expand() shows the same
    // object.
    content->remove();
}

void InstructionsButton::retranslateUI() {
    button->setText(getTextForContentType());
    content->retranslateUI();
    layout();
}

// Must mirror the arithmetic in layout(). With a header of 100, offsets of 10 and 20 and a page
// that wants 500, this gives 630, and layout() takes 630 - 100 - 10 - 20 = 500 for the page.
float InstructionsButton::getPrefHeight() {
    if (!expanded) return prefButtonHeight;
    return prefButtonHeight + contentOffsetTop + content->getPrefHeight() + contentOffsetBottom;
}

void InstructionsButton::layout() {
    nubo::core::logger::Log::v("Layout");
    const float w = getWidth();
    const float h = getHeight();
    // The header stays at the top and shrinks only if the section is lower than the header itself.
    // The page opens below it.
    const float headerHeight = std::min(prefButtonHeight, h);
    button->setBounds(0, h - headerHeight, w, headerHeight);
    // The arrow takes its size from the header: a header of 100 makes it 30 high. Its right edge
    // stays 40 inside the button, and it sits 8 above the vertical centre.
    const float arrowHeight = 0.3f * headerHeight;
    arrow->setSize(Utility::scaledWidth(*arrow, arrowHeight), arrowHeight);
    arrow->setPosition(button->getX() + button->getWidth() - arrow->getWidth() - 40,
                       button->getY() + button->getHeight() / 2 - arrow->getHeight() / 2 + 8);
    if (expanded) {
        const float pageHeight = h - headerHeight - contentOffsetTop - contentOffsetBottom;
        content->setBounds(button->getX() + contentOffsetX, button->getY() - contentOffsetTop - pageHeight,
                           button->getWidth() - 2 * contentOffsetX, pageHeight);
    }
}

InstructionsPane::InstructionsPane() {
    using Type = InstructionsButton::ContentType;
    // The order here is both the order on screen and the index used by getSection(), so it has to
    // agree with the values of ContentType.
    const Type types[] = {Type::HOME, Type::TRAINING, Type::BET, Type::ONLINE, Type::PLAY_AND_WAIT, Type::GAMEPLAY};
    for (int i = 0; i < 6; ++i) {
        buttons[i] = std::make_shared<InstructionsButton>(types[i]);
        addActor(buttons[i]);
    }
}

// Closed sections ignore collapse(), so only the open ones turn their arrows back.
void InstructionsPane::collapseAll() {
    for (const auto& section : buttons) section->collapse();
}

void InstructionsPane::retranslateUI() {
    for (const auto& section : buttons) section->retranslateUI();
}

float InstructionsPane::getPrefHeight() {
    float height = 0;
    for (const auto& section : buttons) height += section->getPrefHeight();
    return height;
}

// Stacks the sections without gaps, each at its own preferred height. With a pane of 900, a first
// section of 400 and five closed ones of 100, the y values are 500, 400, 300, 200, 100 and 0.
void InstructionsPane::layout() {
    nubo::core::logger::Log::v("Layout");
    float y = getHeight();
    for (const auto& section : buttons) {
        const float h = section->getPrefHeight();
        y -= h;
        section->setBounds(0, y, getWidth(), h);
    }
}

InstructionsButton& InstructionsPane::getSection(InstructionsButton::ContentType type) const {
    // The enumerator's value is the array index and is not checked, so only the six listed types
    // may be passed.
    return *buttons[static_cast<int>(type)];
}

}  // namespace brisora::ui::widgets::profile
