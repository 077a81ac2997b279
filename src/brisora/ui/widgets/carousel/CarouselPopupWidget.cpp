/*
 * Lays out a popup that shows either a variant selector or an unlock message, depending on whether
 * the current user may play the level. Two paths lead to updateLevelState: setLevel, and the
 * balance and user-data events registered in build. That method stores the lock flag and the
 * missing amounts, then refreshes the texts and calls layout, which reads those fields to decide
 * what is visible and where the subclass's content rectangle lies. build has to run before the
 * other calls, because they use the children it creates.
 */
#include "brisora/ui/widgets/carousel/CarouselPopupWidget.h"

#include <algorithm>
#include <string>

#include "brisora/User.h"
#include "brisora/events/LanguageChangeEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/Utility.h"
#include "doz/graphics/Texture.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/Align.h"
#include "nubo/core/common/LevelInfo.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::widgets::carousel {

namespace {

using doz::scenes::scene2d::ui::Label;
using nubo::core::logger::Log;

// Wrapping makes the label's preferred height depend on its width, so layout sets the width before
// it asks for the height.
std::shared_ptr<Label> unlockSectionLabel(const std::shared_ptr<Label::LabelStyle>& style, int32_t alignment) {
    auto label = Label::create("", style);
    label->setAlignment(alignment);
    label->setWrap(true);
    label->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    return label;
}

}  // namespace

CarouselPopupWidget::CarouselPopupWidget() = default;

// Covers a popup destroyed without dispose: the listeners capture a bare this and must not stay
// registered after it is gone.
CarouselPopupWidget::~CarouselPopupWidget() { removeGlobalEventListeners(); }

// An id without a picture falls back to the first one: with 5 pictures, id 3 gives 3, while 5 and
// -1 give 0. An empty list gives 0 as well, so callers check that the list has entries before
// indexing it.
int32_t CarouselPopupWidget::getTextureIndexForLevel(int32_t levelId) {
    const auto count = static_cast<int32_t>(global::Assets::texLevelPopupBackground.size());
    return levelId >= 0 && levelId < count ? levelId : 0;
}

// The background is added first and so is drawn beneath the other children. The labels must exist
// before retranslateUI writes to them.
void CarouselPopupWidget::build() {
    backgroundIndex = 0;
    if (!global::Assets::texLevelPopupBackground.empty() && global::Assets::texLevelPopupBackground[0]) {
        backgroundImage = doz::scenes::scene2d::ui::Image::create(
            std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(*global::Assets::texLevelPopupBackground[0]));
    } else {
        backgroundImage = doz::scenes::scene2d::ui::Image::create();
    }
    backgroundImage->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    addActor(backgroundImage);
    variationSelector = lobby::VariationSelectorWidget::create();
    variationSelector->setEnlargeSelectedVariation(true);
    addActor(variationSelector);
    contentRect = doz::math::Rectangle(0, 0, 0, 0);
    createUnlockSection();
    addGlobalEventListeners();
    retranslateUI();
    setSize(getPrefWidth(), getPrefHeight());
}

void CarouselPopupWidget::createUnlockSection() {
    const auto style = std::make_shared<Label::LabelStyle>(global::Assets::font24, doz::graphics::Color::WHITE);
    lblUnlockTitle = unlockSectionLabel(style, doz::utils::Align::center);
    lblBuyChips = unlockSectionLabel(style, doz::utils::Align::top);
    lblBuyTicket = unlockSectionLabel(style, doz::utils::Align::top);
    addActor(lblUnlockTitle);
    addActor(lblBuyChips);
    addActor(lblBuyTicket);
}

void CarouselPopupWidget::addGlobalEventListeners() {
    languageChangeListener = events::LambdaEventListener<events::LanguageChangeEvent>::create(
        [this](const events::LanguageChangeEvent&) { retranslateUI(); });
    // A change of balance or user data recomputes the lock, so a popup that is already open can
    // turn from the unlock message to the selector in place.
    balanceChangeListener = events::LambdaEventListener<events::BalanceChangeEvent>::create(
        [this](const events::BalanceChangeEvent&) { updateLevelState(); });
    userDataChangeListener = events::LambdaEventListener<events::UserDataChangeEvent>::create(
        [this](const events::UserDataChangeEvent&) { updateLevelState(); });
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) {
        dispatcher->addListener(languageChangeListener);
        dispatcher->addListener(balanceChangeListener);
        dispatcher->addListener(userDataChangeListener);
    }
}

// Can be called repeatedly, as happens when dispose is followed by the destructor: the pointers
// are null after the first pass and a missing dispatcher is tolerated.
void CarouselPopupWidget::removeGlobalEventListeners() {
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) {
        if (languageChangeListener) dispatcher->removeListener(languageChangeListener);
        if (balanceChangeListener) dispatcher->removeListener(balanceChangeListener);
        if (userDataChangeListener) dispatcher->removeListener(userDataChangeListener);
    }
    languageChangeListener = nullptr;
    balanceChangeListener = nullptr;
    userDataChangeListener = nullptr;
}

void CarouselPopupWidget::dispose() {
    removeGlobalEventListeners();
    if (variationSelector) variationSelector->dispose();
    disposed = true;
}

// The picture is exchanged only when the id differs, but the level is copied and the lock state
// recomputed even for the same id, since the rest of the level or the user may have changed.
void CarouselPopupWidget::setLevel(const Level* newLevel) {
    if (newLevel == nullptr) {
        Log::e("Null level!");
        return;
    }
    const bool differs = !level || level->id != newLevel->id;
    const auto count = static_cast<int32_t>(global::Assets::texLevelPopupBackground.size());
    if (differs && (newLevel->id < 0 || newLevel->id >= count)) Log::e("Unknown level: " + std::to_string(newLevel->id));
    level = *newLevel;
    if (differs) {
        backgroundIndex = getTextureIndexForLevel(newLevel->id);
        if (count > 0 && global::Assets::texLevelPopupBackground[static_cast<size_t>(backgroundIndex)]) {
            Utility::setImageTexture(*backgroundImage,
                                     *global::Assets::texLevelPopupBackground[static_cast<size_t>(backgroundIndex)]);
        }
    }
    updateLevelState();
}

// Starts from the cautious answer: locked, with nothing known to be missing. Without a user, a
// level or its info it stays so, and layout then shows the unlock title without the two hints.
void CarouselPopupWidget::updateLevelState() {
    levelLocked = true;
    chipsNeededToUnlock = 0;
    gamesNeededToUnlock = 0;
    ticketsNeededToUnlock = 0;
    const auto user = global::Zindo::getUser();
    const auto info = level ? global::Zindo::getLevelInfo(level->id) : std::nullopt;
    if (!user) {
        Log::w("No User");
    } else if (!info) {
        Log::w("No LevelInfo");
    } else {
        levelLocked = global::Zindo::isLevelLocked(&*info, user.get());
        if (levelLocked) {
            chipsNeededToUnlock = global::Zindo::chipsNeededToUnlockLevel(&*info, user.get());
            gamesNeededToUnlock = global::Zindo::gamesNeededToUnlockLevel(&*info, user.get());
            ticketsNeededToUnlock = global::Zindo::ticketsNeededToUnlockLevel(&*info, user.get());
        }
        Log::i("Level: " + std::to_string(level->id) + ". Locked: " + (levelLocked ? "true" : "false") +
               ". ChipsNeeded: " + std::to_string(chipsNeededToUnlock) + ". GamesNeeded: " +
               std::to_string(gamesNeededToUnlock) + ". TicketsNeeded: " + std::to_string(ticketsNeededToUnlock));
    }
    // The order matters: the subclass hook sees the finished counts, and the texts are set before
    // layout because the height of the wrapped labels depends on their words.
    handleLevelChange();
    retranslateUI();
    layout();
}

// Also fills in the numbers, so it must run after a change of the counts as well as after a change
// of language.
void CarouselPopupWidget::retranslateUI() {
    lblUnlockTitle->setText(global::Zindo::getText("READY_FOR_HIGHER_STAKES_AND_WINS"));
    lblBuyChips->setText(global::Zindo::getFormattedText(
        "YOU_NEED_X_MORE_CHIPS", Utility::getStringWithUnit(static_cast<double>(chipsNeededToUnlock))));
    lblBuyTicket->setText(global::Zindo::getFormattedText("YOU_NEED_X_MORE_GAMES", gamesNeededToUnlock));
}

bool CarouselPopupWidget::addVariationChangeListener(const std::shared_ptr<VariationChangeListener>& listener) {
    return variationSelector->addVariationChangeListener(listener);
}

bool CarouselPopupWidget::removeVariationChangeListener(const std::shared_ptr<VariationChangeListener>& listener) {
    return variationSelector->removeVariationChangeListener(listener);
}

CarouselPopupWidget::ZindoVariation CarouselPopupWidget::getVariation() const {
    return variationSelector->getSelectedVariation();
}

void CarouselPopupWidget::setVariation(ZindoVariation variation) { variationSelector->setSelectedVariation(variation); }

void CarouselPopupWidget::setVariationSelectorDisabled(bool disabled) { variationSelector->setDisabled(disabled); }

void CarouselPopupWidget::layout() {
    WidgetGroup::layout();
    Log::v("Layout");
    const float w = getWidth();
    const float h = getHeight();
    // The tighter side decides: 262 × 626 gives min(0.5, 1) = 0.5. The floor of 0.01 keeps the
    // scale positive at height 0, where the carousel starts its opening animation; at full width
    // and the default threshold, the controls appear once the height passes 0.4 × 626 = 250.4.
    const float scale = std::min(std::max(0.01f, w / DESIGN_WIDTH), std::max(0.01f, h / DESIGN_HEIGHT));
    // Leaves a margin of 17 units on either side, so the design width of 524 gives 490.
    const float cw = w - 34;
    const bool visible = scale > getMinVisibilityScale();
    // The games hint shows only when games are really missing: the tickets count alone may leave
    // it reading "0 more games".
    const bool showChips = visible && levelLocked && chipsNeededToUnlock > 0;
    const bool showGames = visible && levelLocked && ticketsNeededToUnlock > 0 && gamesNeededToUnlock > 0;
    variationSelector->setVisible(visible && !levelLocked);
    lblUnlockTitle->setVisible(visible && levelLocked);
    lblBuyChips->setVisible(showChips);
    lblBuyTicket->setVisible(showGames);
    backgroundImage->setBounds(0, 0, w, h);
    // A popup too small for its controls keeps the content rectangle of its last visible layout.
    if (!visible) return;
    float used = 0;
    if (!levelLocked) {
        const float width = cw * 0.96f;
        const float height = std::min(h, Utility::scaledHeight(*variationSelector, width));
        variationSelector->setBounds((w - width) / 2, std::max(0.0f, h - height - scale * 50), width, height);
        used = height;
    } else {
        const float titleWidth = cw * 0.95f;
        // The width comes first because the preferred height read next is that of the text wrapped
        // to it.
        lblUnlockTitle->setWidth(titleWidth);
        const float titleHeight = std::max(lblUnlockTitle->getPrefHeight(), scale * 50);
        const float titleY = std::max(0.0f, h - titleHeight - scale * 30);
        lblUnlockTitle->setBounds((w - titleWidth) / 2, titleY, titleWidth, titleHeight);
        Utility::adjustFontScale(lblUnlockTitle);
        const float column = cw * 0.48f;
        const float labelWidth = column * 0.95f;
        lblBuyChips->setWidth(labelWidth);
        lblBuyTicket->setWidth(labelWidth);
        // With no hint to show the row takes no height, and the title alone reduces the content
        // rectangle.
        const float rowHeight =
            showChips || showGames ? std::max(lblBuyChips->getPrefHeight(), lblBuyTicket->getPrefHeight()) : 0;
        // Two hints stand side by side around the middle; a single one is centred. At w = 524 a
        // column is 0.48 × 490 = 235.2 wide: together they start at 26.8 and 262, while a lone one
        // starts at 144.4.
        const float chipsColumn = showGames ? w / 2 - column : (w - column) / 2;
        const float gamesColumn = showChips ? w / 2 : (w - column) / 2;
        lblBuyChips->setBounds(chipsColumn + (column - labelWidth) / 2, titleY - rowHeight, labelWidth, rowHeight);
        lblBuyTicket->setBounds(gamesColumn + (column - labelWidth) / 2, titleY - rowHeight, labelWidth, rowHeight);
        used = titleHeight + rowHeight;
    }
    // Everything here is already in the popup's own units: the remaining height is not scaled a
    // second time.
    contentRect = doz::math::Rectangle((w - cw) / 2, 17 * scale, cw, std::max(0.0f, h - used));
}

}  // namespace brisora::ui::widgets::carousel
