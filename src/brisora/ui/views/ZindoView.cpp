/*
 * Places a view's optional back button, title, custom button and banner watermark. A move, a
 * resize or a banner switch leads straight to layout(), which measures the main screen's top bar
 * and the banner area and divides by the view's scale, so that the results keep their on-screen
 * size in view units. Subclasses create the decorations through the protected makers, and the
 * steps that place them skip a null pointer. The banner rectangle is worked out again on each
 * request from the platform helper, so it follows a banner that appears or changes between
 * layouts.
 */
#include "brisora/ui/views/ZindoView.h"

#include <algorithm>
#include <string>
#include <vector>

#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/popups/TopBarWidget.h"
#include "brisora/ui/screens/MainScreen.h"
#include "doz/Input.h"
#include "doz/scenes/scene2d/Stage.h"
#include "nubo/core/EdgeInsets.h"
#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/utils/ChangeListener.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/Align.h"
#include "doz/utils/JavaNumbers.h"
#include "nubo/core/EdgeInsets.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::views {

using nubo::core::logger::Log;
using doz::utils::floatToString;

ZindoView::~ZindoView() = default;

// The buttons are placed from stage positions with the view's own position taken off, and so is
// the watermark, so a move alone is enough to put them in the wrong place.
void ZindoView::positionChanged() {
    WidgetGroup::positionChanged();
    layout();
}

void ZindoView::sizeChanged() {
    WidgetGroup::sizeChanged();
    layout();
}

void ZindoView::createViewBackButton() {
    if (btnBack != nullptr) {
        Log::e("Back button already created!");
        return;
    }
    btnBack = Utility::createImageButton(global::Assets::texBtnBack);
    // The button owns its listener, so a strong pointer in the lambda would form a cycle and keep
    // the button alive for ever.
    std::weak_ptr<ImageButton> weakButton = btnBack;
    btnBack->addListener(std::make_shared<doz::scenes::scene2d::utils::LambdaChangeListener>(
        [weakButton](doz::scenes::scene2d::utils::ChangeListener::ChangeEvent&, doz::scenes::scene2d::Actor*) {
            const auto button = weakButton.lock();
            if (button != nullptr && InputGuard::canAcceptUserInput(button.get())) global::Zindo::navigateBack();
        }));
    addActor(btnBack);
}

// The label starts with no text; setViewTitleText() fills it. Touch is disabled so that the wide
// label does not catch taps meant for what lies under it.
void ZindoView::createViewTitle() {
    if (lblTitle != nullptr) {
        Log::e("Title already created!");
        return;
    }
    auto style = std::make_shared<Label::LabelStyle>();
    style->font = global::Assets::font38;
    style->fontColor = doz::graphics::Color::WHITE;
    lblTitle = Label::create(std::string_view(""), style);
    lblTitle->setAlignment(doz::utils::Align::center);
    lblTitle->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    addActor(lblTitle);
}

// Without a title the text is dropped, not kept for a title created later, so createViewTitle()
// has to come first.
void ZindoView::setViewTitleText(const std::string& text) {
    if (lblTitle != nullptr) lblTitle->setText(text);
}

void ZindoView::setViewTitleVisible(bool visible) {
    if (lblTitle != nullptr) lblTitle->setVisible(visible);
}

float ZindoView::getViewTitleY() { return lblTitle != nullptr ? lblTitle->getY() : getHeight(); }

// Swaps the old button for the new one; null only removes the old one. Passing the current button
// again returns early, so it keeps its place among the children.
void ZindoView::setViewCustomButton(std::shared_ptr<ImageButton> button) {
    if (button == btnCustom) return;
    if (btnCustom != nullptr) removeActor(btnCustom.get());
    btnCustom = std::move(button);
    if (btnCustom != nullptr) addActor(btnCustom);
}

void ZindoView::layout() {
    WidgetGroup::layout();
    Log::v("Layout");
    // A view with neither a back button nor a title skips the top bar look-up, and so logs no
    // error when there is no main screen.
    if (btnBack != nullptr || lblTitle != nullptr) layoutDecorations();
    layoutZindoWatermark();
}

void ZindoView::layoutDecorations() {
    auto* mainScreen = global::Zindo::getMainScreen();
    if (mainScreen == nullptr) {
        Log::e("No main screen.");
        return;
    }
    auto* topBar = mainScreen->getTopBarWidget();
    if (topBar == nullptr) {
        Log::e("No top bar.");
        return;
    }
    // The steps below divide by the scale. At a scale of 0.01, for instance, a 60-unit button
    // would become 6000 view units wide, so a view shrunk this far keeps its last placement.
    if (getScaleX() < 0.1f || getScaleY() < 0.1f) return;
    layoutTitle(*topBar);
    layoutBackButton(*topBar);
    layoutCustomButton(*topBar);
}

void ZindoView::layoutBackButton(popups::TopBarWidget& topBar) { layoutTopButton(btnBack.get(), topBar, true); }

void ZindoView::layoutCustomButton(popups::TopBarWidget& topBar) { layoutTopButton(btnCustom.get(), topBar, false); }

void ZindoView::layoutTitle(popups::TopBarWidget& topBar) {
    if (lblTitle == nullptr) return;
    const auto& panel = topBar.getCentralPanelImage();
    if (panel == nullptr) {
        Log::e("No central panel.");
        return;
    }
    // The panel's width is turned into view units: a panel 300 wide at scale 0.5 gives a label of
    // 600, which shows as 300 again. The height of 100 is already in view units.
    lblTitle->setSize(panel->getWidth() / getScaleX(), 100);
    lblTitle->setPosition(getWidth() / 2 - lblTitle->getWidth() / 2, getHeight() - lblTitle->getHeight());
    // Has to follow setSize(), as the text is fitted to the label's new width.
    Utility::adjustFontScale(std::vector<std::shared_ptr<Label>>{lblTitle}, lblTitle->getWidth(), 1.8f);
    Log::v("ViewTitle. Size: " + floatToString(lblTitle->getWidth()) + "x" + floatToString(lblTitle->getHeight()) +
           ". Pos: " + floatToString(lblTitle->getX()) + "x" + floatToString(lblTitle->getY()));
}

// Shared by both buttons: isBack picks the top bar button to copy the size from and, in landscape,
// the side to move to.
void ZindoView::layoutTopButton(ImageButton* button, popups::TopBarWidget& topBar, bool isBack) {
    if (button == nullptr) return;
    const auto& referent = isBack ? topBar.getProfileButton() : topBar.getInfoButton();
    if (referent == nullptr) {
        Log::e("No referent button");
        return;
    }
    const float sx = getScaleX();
    const float sy = getScaleY();
    Utility::setImageButtonSize(*button, referent->getWidth() / sx, referent->getHeight() / sy);
    if (global::Zindo::getOrientation() == doz::Input::Orientation::Portrait) {
        auto* stage = getStage();
        // Off the stage the button already has its new size but keeps its old position.
        if (stage == nullptr) return;
        const auto insets = global::Zindo::getEdgeInsets();
        const float usable = stage->getWidth() - static_cast<float>(insets.getLeft() + insets.getRight());
        // In x, the distance of the top bar button from the middle of the usable width is added to
        // half the view's width, which takes the view to be centred there. On a stage 1000 wide
        // without insets, a view 600 wide at scale 1 and a button at 20 give 20 - 500 + 300 =
        // -180, a place left of the view's own edge. In y, the button goes down by one button
        // height, less an overlap of 4.
        button->setPosition((topBar.getX() + referent->getX() - static_cast<float>(insets.getLeft()) - usable / 2 +
                             getWidth() * sx / 2) / sx,
                            (topBar.getY() + referent->getY() - referent->getHeight() - getY() + 4) / sy);
        return;
    }
    // Landscape moves the button outwards by one button width at the same height, to the left for
    // back and to the right for custom.
    const float offset = isBack ? -referent->getWidth() : referent->getWidth();
    button->setPosition((topBar.getX() + referent->getX() - getX() + offset) / sx,
                        (topBar.getY() + referent->getY() - getY()) / sy);
}

// ---- the bottom banner area

bool ZindoView::setBottomBannerEnabled(bool enabled) {
    if (enabled == bottomBannerEnabled) return false;
    bottomBannerEnabled = enabled;
    // Must come before layout(), which skips the watermark while its images are null.
    createZindoWatermarkIfNeeded();
    layout();
    return true;
}

void ZindoView::createZindoWatermarkIfNeeded() {
    // The images are made the first time the banner is enabled and then kept; disabling it only
    // hides them.
    if (!bottomBannerEnabled || imgLogoWatermark != nullptr) return;
    imgWatermarkBack = Image::create(global::Assets::texBlackDot);
    imgWatermarkBack->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    imgLogoWatermark = Image::create(global::Assets::texLogoWatermarkBanner);
    imgLogoWatermark->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    // The backing is added first so that it is drawn behind the logo.
    addActor(imgWatermarkBack);
    addActor(imgLogoWatermark);
}

float ZindoView::getAdaptiveBannerMaxHeightInPixels() {
    float density = 1;
    float screenHeight = 0;
    if (doz::Doz::graphics != nullptr) {
        const bool desktop =
            doz::Doz::app != nullptr && doz::Doz::app->getType() == doz::Application::ApplicationType::Desktop;
        if (!desktop) density = doz::Doz::graphics->getDensity();
        screenHeight = static_cast<float>(doz::Doz::graphics->getHeight());
    }
    // At density 2 a screen 2000 high gives min(180, 300) = 180, one 1000 high gives 150, and one
    // 600 high gives 90, which is raised to 100. Without graphics the result is 50.
    return std::max(50 * density, std::min(90 * density, screenHeight * 0.15f));
}

// Divides by the view's scale, so the scale must not be zero; layoutZindoWatermark() checks this
// before it calls.
doz::math::Rectangle ZindoView::getBottomBannerRectangle() {
    const float sx = getScaleX();
    const float sy = getScaleY();
    const float minimum = 50 / sy;
    // The maximum is a pixel height; the rectangle is in view units, so it is converted the same way.
    const float maximum = getAdaptiveBannerMaxHeightInPixels() / sy;
    doz::math::Rectangle banner;
    if (auto helper = global::Zindo::getPlatformHelper()) banner = helper->getBannerRectangle();
    doz::math::Rectangle result;
    if (banner.width > 0 && banner.height > 0) {
        result.width = banner.width / sx;
        result.height = banner.height / sy;
        // The platform's x counts as an offset from the centred position: with x 0 and scale 2, a
        // banner 320 wide becomes 160 units and starts at 301.5 - 80 = 221.5 in a view 603 wide.
        result.x = banner.x / sx + getWidth() / 2 - result.width / 2;
        result.y = banner.y / sy;
    } else {
        // With no banner size reported, a strip as wide as the view and 50 pixels high is
        // reserved.
        result.width = getWidth();
        result.height = minimum;
        const float insetLeft = doz::Doz::graphics != nullptr ? doz::Doz::graphics->getSafeInsetLeft() : 0;
        const float insetBottom = doz::Doz::graphics != nullptr ? doz::Doz::graphics->getSafeInsetBottom() : 0;
        result.x = insetLeft * sx + getWidth() / 2 - result.width / 2;
        result.y = insetBottom * sy;
    }
    if (result.height > maximum) {
        Log::w("Banner height: " + floatToString(result.height) + ". Max: " + floatToString(maximum));
        result.height = maximum;
    }
    // Checked last, so the minimum wins if a density below 1 puts the maximum under it. Both
    // limits change only the height, so the lower edge stays put.
    if (result.height < minimum) {
        Log::w("Banner height: " + floatToString(result.height) + ". Min: " + floatToString(minimum));
        result.height = minimum;
    }
    return result;
}

float ZindoView::getBottomBannerHeight() { return bottomBannerEnabled ? getBottomBannerRectangle().height : 0; }

float ZindoView::getBottomBannerTop() {
    if (!bottomBannerEnabled) return static_cast<float>(global::Zindo::getEdgeInsets().getBottom());
    const auto banner = getBottomBannerRectangle();
    return banner.y + banner.height;
}

void ZindoView::layoutZindoWatermark() {
    if (imgLogoWatermark == nullptr || imgWatermarkBack == nullptr) return;
    if (getScaleX() < 0.1f || getScaleY() < 0.1f) return;
    // Both images are hidden first, so a disabled banner needs no more than the early return
    // below.
    imgLogoWatermark->setVisible(false);
    imgWatermarkBack->setVisible(false);
    if (!bottomBannerEnabled) return;
    const auto banner = getBottomBannerRectangle();
    // Child positions count from the view's lower edge, so the view's own y is taken off in view
    // units: with y 100 and scale 2, a banner at 0 lands at -50.
    layoutLogoWatermark(banner.height, banner.y - getY() / getScaleY());
    imgLogoWatermark->setVisible(true);
    // Copies the logo's bounds, so it must come after layoutLogoWatermark() has set them. The
    // backing shows only in builds that are not for production.
    imgWatermarkBack->setBounds(imgLogoWatermark->getX(), imgLogoWatermark->getY(), imgLogoWatermark->getWidth(),
                                imgLogoWatermark->getHeight());
    imgWatermarkBack->setVisible(gamesettings::Settings::getBuildSettings().buildTarget !=
                                 gamesettings::Settings::BuildTarget::PRODUCTION);
}

// Fits the logo into the banner area without distorting it. An 800 x 100 region in an area 100
// high would be 800 wide; in a view of 603 it is cut to 603 x 75.4 and raised by about 12.3 to
// stay centred in the height.
void ZindoView::layoutLogoWatermark(float height, float y) {
    const auto& region = global::Assets::texLogoWatermarkBanner;
    // A missing region counts as a 1 x 1 square, which keeps the divisions below defined.
    const float rw = region != nullptr ? static_cast<float>(region->getRegionWidth()) : 1;
    const float rh = region != nullptr ? static_cast<float>(region->getRegionHeight()) : 1;
    float width = height * rw / rh;
    float h2 = height;
    if (width > getWidth()) {
        width = getWidth();
        h2 = width * rh / rw;
    }
    imgLogoWatermark->setSize(width, h2);
    imgLogoWatermark->setPosition(getWidth() / 2 - width / 2, y + (height - h2) / 2);
    const float density = doz::Doz::graphics != nullptr ? doz::Doz::graphics->getDensity() : 1;
    Log::v("Watermark. X: " + floatToString(imgLogoWatermark->getX()) + ". Y: " + floatToString(imgLogoWatermark->getY()) +
           ". W: " + floatToString(width) + ". H: " + floatToString(h2) + ". RealHeight: " + floatToString(height) +
           ". Density: " + floatToString(density) + ". SX: " + floatToString(getScaleX()) + ". SY: " + floatToString(getScaleY()));
}

}  // namespace brisora::ui::views
