// The full-screen view base on the real main screen: its back and custom buttons laid out against
// the main top bar, as big on screen as the bar's profile and settings buttons, right below them in
// portrait and beside them in landscape.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "brisora/global/Assets.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/ui/popups/TopBarWidget.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/ui/views/ZindoView.h"
#include "doz/math/Rectangle.h"
#include "doz/math/Vector2.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"

namespace brisora {
namespace {

using doz::scenes::scene2d::ui::ImageButton;
using ui::screens::MainScreen;

// A view with both buttons, laying them out with the base's own steps.
class ButtonedView : public ui::views::ZindoView {
public:
    // Needs the test bed to be ready first, because the custom button's picture comes from the
    // loaded assets. That button borrows the back picture; the tests look only at size and place.
    static std::shared_ptr<ButtonedView> create() {
        auto view = std::make_shared<ButtonedView>();
        view->createViewBackButton();
        view->setViewCustomButton(
            ImageButton::create(std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(global::Assets::texBtnBack)));
        return view;
    }
    using ZindoView::layoutBackButton;
    using ZindoView::layoutCustomButton;
};

// Where an actor stands on the stage.
doz::math::Rectangle stageRectOf(const doz::scenes::scene2d::Actor& actor) {
    // Two opposite corners are converted, so the scale and position of the parents both count. In
    // a view at 0 scaled by 0.5, an actor 100 wide at x 10 runs from 5 to 55 on the stage and is
    // 50 wide there.
    doz::math::Vector2 low(0, 0);
    doz::math::Vector2 high(actor.getWidth(), actor.getHeight());
    actor.localToStageCoordinates(low);
    actor.localToStageCoordinates(high);
    return doz::math::Rectangle(low.x, low.y, high.x - low.x, high.y - low.y);
}

// Landscape when the parameter is true.
class ZindoViewTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        ASSERT_TRUE(bed.ready());
        // Has to come before the screen is made, so that the first layout already uses the
        // landscape size.
        if (GetParam()) bed.resize(1072, 603);
        view = ButtonedView::create();
        MainScreen::Views views;
        // The test's view takes the main menu's slot, so no other view is needed.
        views.mainMenu = view;
        screen = std::make_unique<MainScreen>(nullptr, views);
        bed.setScreen(screen.get());
        screen->resize(bed.width(), bed.height());
        bed.framesUntil(200, [&] { return screen->isActivated(); }, 0.05f);
        bed.frames(10, 0.05f);
        // The wait above also ends when its 200 steps run out, so this tells a screen that is
        // ready from one that never became active.
        ASSERT_TRUE(screen->isActivated());
    }
    void TearDown() override {
        // The bed lets go of its plain pointer before the screen is destroyed.
        bed.setScreen(nullptr);
        screen.reset();
    }

    testsupport::ScreenTestBed bed;
    std::shared_ptr<ButtonedView> view;
    std::unique_ptr<MainScreen> screen;
};

TEST_P(ZindoViewTest, TheBackAndCustomButtonsLineUpWithTheTopBarsProfileAndSettingsButtons) {
    auto* topBar = screen->getTopBarWidget();
    ASSERT_NE(topBar, nullptr);
    // At a scale of 1, a layout that forgot to convert sizes would pass as well, so the checks
    // mean something only when the view is scaled.
    ASSERT_LT(view->getScaleX(), 1.0f) << "the view is scaled: the buttons' sizes are in its units";
    struct Case {
        const char* name;
        ImageButton* button;
        const ImageButton* referent;
        // Points to a method of the base class. The using lines in ButtonedView make the methods
        // reachable, but their pointers keep the base's type and so fit this field.
        void (ui::views::ZindoView::*layout)(ui::popups::TopBarWidget&);
        bool leftOfIt;  // in landscape: left of the referent, else right of it
    };
    const Case cases[] = {
        {"back", view->getViewBackButton().get(), topBar->getProfileButton().get(), &ButtonedView::layoutBackButton, true},
        {"custom", view->getViewCustomButton().get(), topBar->getInfoButton().get(), &ButtonedView::layoutCustomButton, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.button, nullptr);
        ASSERT_NE(c.referent, nullptr);
        // Starts from a tiny box in the corner, so the size and place measured below can only come
        // from the layout call.
        c.button->setBounds(0, 0, 1, 1);
        ((*view).*c.layout)(*topBar);
        // The two buttons have different parents, and the view is scaled, so they can be compared
        // only in stage coordinates.
        const auto button = stageRectOf(*c.button);
        const auto referent = stageRectOf(*c.referent);
        EXPECT_NEAR(button.width, referent.width, 0.01f) << "as wide on screen";
        EXPECT_NEAR(button.height, referent.height, 0.01f) << "as high on screen";
        if (GetParam()) {
            EXPECT_NEAR(button.y, referent.y, 0.01f) << "on the referent's row";
            if (c.leftOfIt) {
                EXPECT_NEAR(button.x + button.width, referent.x, 0.01f) << "ending where the referent begins";
            } else {
                EXPECT_NEAR(button.x, referent.x + referent.width, 0.01f) << "beginning where the referent ends";
            }
        } else {
            EXPECT_NEAR(button.x, referent.x, 0.01f) << "under the referent";
            // Y grows upwards, so the referent's y is its lower edge. With that edge at 500 the
            // button's top is at 504, overlapping it by 4.
            EXPECT_NEAR(button.y + button.height, referent.y + 4, 0.01f) << "its top 4 units up under the referent's edge";
        }
    }
    bed.screenshot(std::string("view-base-buttons-") + (GetParam() ? "landscape" : "portrait"));
}

// Bool() runs each test with false and with true, that is in portrait and in landscape.
INSTANTIATE_TEST_SUITE_P(Orientations, ZindoViewTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace brisora
