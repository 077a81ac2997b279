#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "doz/Input.h"
#include "doz/graphics/g2d/G2DTestSupport.h"
#include "doz/scenes/scene2d/ui/Dialog.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/ui/TextField.h"
#include "doz/scenes/scene2d/ui/WidgetTestSupport.h"
#include "doz/scenes/scene2d/ui/Window.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/SnapshotArray.h"
#include "support/Failures.h"

namespace doz::scenes::scene2d::ui {
namespace {

using graphics::g2d::testing::BLACK;
using graphics::g2d::testing::BLUE;
using graphics::g2d::testing::GREEN;
using graphics::g2d::testing::rgba;
using graphics::g2d::testing::WHITE;
using Keys = Input::Keys;

/// A dialog that records its results and can keep itself open.
class RecordingDialog : public Dialog {
public:
    static std::shared_ptr<RecordingDialog> create(std::shared_ptr<WindowStyle> style) {
        auto dialog = std::make_shared<RecordingDialog>();
        dialog->initialize("question", std::move(style), nullptr);
        return dialog;
    }
    std::vector<std::string> results;
    bool keepOpen = false;
    static inline int32_t resultsGiven = 0;  // by every dialog, gone ones too

protected:
    void result(const std::any& object) override {
        resultsGiven++;
        results.push_back(object.has_value() ? std::any_cast<std::string>(object) : "none");
        if (keepOpen) cancel();
        keepOpen = false;
    }
};

class WindowTest : public testing::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        if (HasFatalFailure()) return;
        style = std::make_shared<Window::WindowStyle>(font, graphics::Color(1, 1, 1, 1), solid(BLUE));
    }
    std::shared_ptr<TextButton::TextButtonStyle> buttonStyle() {
        return std::make_shared<TextButton::TextButtonStyle>(solid(GREEN, 20, 10), nullptr, nullptr, font);
    }
    void settle() {
        for (int32_t i = 0; i < 5; i++) stage->act(0.2f);
    }
    std::shared_ptr<Window::WindowStyle> style;
};

TEST_F(WindowTest, GripsAreFoundAtTheBordersAndGrowNearACorner) {
    auto window = Window::create("title", style);
    window->pad(10);
    window->setResizable(true);
    window->setBounds(0, 0, 100, 100);
    window->setKeepWithinStage(false);
    stage->addActor(window);
    struct Case {
        float x, y;
        bool dragging;
        float width, height;
    };
    // Each touch drags 5 units left and down.
    const Case cases[] = {
        {12, 50, true, 105, 100},   // the left grip
        {12, 30, true, 105, 105},   // left, then the wider tolerance adds the bottom
        {30, 20, false, 100, 100},  // no grip
        {50, 95, true, 100, 100},   // the title bar moves
    };
    for (const Case& c : cases) {
        window->setBounds(0, 0, 100, 100);
        touchDown(c.x, c.y);
        EXPECT_EQ(window->isDragging(), c.dragging) << c.x << "," << c.y;
        touchDragged(c.x - 5, c.y - 5);
        touchUp(c.x - 5, c.y - 5);
        EXPECT_EQ(window->getWidth(), c.width) << c.x << "," << c.y;
        EXPECT_EQ(window->getHeight(), c.height) << c.x << "," << c.y;
    }
    EXPECT_EQ(window->getX(), -5) << "the title bar moved the window";
}

TEST_F(WindowTest, AWindowStaysInsideTheStage) {
    auto window = Window::create("title", style);
    window->setBounds(-20, 10, 50, 50);
    stage->addActor(window);
    render();
    EXPECT_EQ(window->getX(), 0);
    window->setX(100);
    render();
    EXPECT_EQ(window->getRight(), 128);
}

TEST_F(WindowTest, AModalWindowTakesTouchesEverywhere) {
    auto window = Window::create("title", style);
    window->setBounds(10, 10, 40, 40);
    stage->addActor(window);
    EXPECT_EQ(stage->hit(100, 100, true), nullptr);
    window->setModal(true);
    EXPECT_EQ(stage->hit(100, 100, true), window.get());
}

TEST_F(WindowTest, ADialogIsCentredAndGivesTheResultsOfItsButtons) {
    auto dialog = RecordingDialog::create(style);
    dialog->button(TextButton::create("OK", buttonStyle()), std::string("ok"));
    dialog->show(*stage);
    EXPECT_EQ(dialog->getX(), std::floor((128 - dialog->getWidth()) / 2 + 0.5f));
    EXPECT_EQ(dialog->getY(), std::floor((128 - dialog->getHeight()) / 2 + 0.5f));
    settle();
    math::Vector2 centre(5, 5);
    dialog->getButtonTable().getChildren().get(0)->localToStageCoordinates(centre);
    dialog->keepOpen = true;
    tap(centre.x, centre.y);
    EXPECT_EQ(dialog->results, (std::vector<std::string>{"ok"}));
    settle();
    EXPECT_TRUE(dialog->hasParent()) << "cancel() kept it open";
    tap(centre.x, centre.y);
    settle();
    EXPECT_FALSE(dialog->hasParent()) << "faded out and gone";
    EXPECT_THROW(dialog->text("no skin"), doz::utils::IllegalStateException);
}

TEST_F(WindowTest, AKeyGivesItsResultOnTheNextFrameWhileTheDialogLives) {
    auto dialog = RecordingDialog::create(style);
    dialog->key(Keys::ENTER, std::string("enter"));
    dialog->show(*stage);
    press(Keys::ENTER);
    frame();
    EXPECT_EQ(dialog->results, (std::vector<std::string>{"enter"}));

    auto gone = RecordingDialog::create(style);
    gone->key(Keys::ESCAPE, std::string("escape"));
    gone->show(*stage);
    const int32_t given = RecordingDialog::resultsGiven;
    keyDown(Keys::ESCAPE);
    gone->remove();
    gone.reset();
    frame();
    frame();
    EXPECT_EQ(RecordingDialog::resultsGiven, given) << "the posted result of a destroyed dialog was dropped";
}

TEST_F(WindowTest, HidingGivesTheFocusBack) {
    auto fieldStyle = std::make_shared<TextField::TextFieldStyle>(font, std::nullopt, nullptr, nullptr, nullptr);
    auto field = TextField::create("x", fieldStyle);
    auto other = TextField::create("y", fieldStyle);
    stage->addActor(field);
    stage->addActor(other);
    stage->setKeyboardFocus(field.get());
    auto dialog = RecordingDialog::create(style);
    dialog->show(*stage);
    EXPECT_EQ(stage->getKeyboardFocus(), dialog.get());
    stage->setKeyboardFocus(other.get());
    EXPECT_EQ(stage->getKeyboardFocus(), dialog.get()) << "a modal dialog on top keeps the focus";
    dialog->setModal(false);
    stage->setKeyboardFocus(other.get());
    EXPECT_EQ(stage->getKeyboardFocus(), other.get()) << "unless it is not modal";
    stage->setKeyboardFocus(dialog.get());
    dialog->setModal(true);
    stage->setKeyboardFocus(field.get());
    EXPECT_EQ(stage->getKeyboardFocus(), field.get()) << "the earlier owner may take it back";
    stage->setKeyboardFocus(dialog.get());
    dialog->hide();
    EXPECT_EQ(stage->getKeyboardFocus(), field.get());
    settle();

    dialog->show(*stage);
    field->remove();
    dialog->hide(nullptr);
    EXPECT_EQ(stage->getKeyboardFocus(), nullptr) << "the field left the stage meanwhile";
}

TEST_F(WindowTest, AStyleWithoutTitleFontIsRefusedAtOnce) {
    auto fontless = std::make_shared<Window::WindowStyle>();
    EXPECT_EQ(support::messageOf<doz::utils::IllegalArgumentException>([&] { Window::create("x", fontless); }),
              "Missing WindowStyle titleFont.");
    auto window = Window::create("x", style);
    EXPECT_THROW(window->setStyle(fontless), doz::utils::IllegalArgumentException);
    EXPECT_EQ(window->getStyle(), style);
}

TEST_F(WindowTest, TheWindowDrawsItsBackgroundAndTitle) {
    auto window = Window::create("ab", style);
    window->padTop(12);
    window->setBounds(10, 10, 60, 40);
    stage->addActor(window);
    render();
    EXPECT_EQ(pixel(40, 15), rgba(BLUE));
    EXPECT_EQ(pixel(5, 5), rgba(BLACK));
    bool title = false;
    for (int32_t x = 10; x < 70 && !title; x++) title = pixel(x, 44) == rgba(WHITE);
    EXPECT_TRUE(title) << "a letter of the title in the top padding";
}

}  // namespace
}  // namespace doz::scenes::scene2d::ui
