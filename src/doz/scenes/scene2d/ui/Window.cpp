/*
 * A table with a title bar that can be dragged, resized, made modal and kept inside its stage.
 * MoveListener turns pointer positions into an edge mask stored on the window, and later drags
 * read that mask to decide which bounds change. The title sits in its own table, which is a child
 * of the window but has no cell; drawBackground() sizes it to the top padding and draws it. Each
 * draw first corrects the window's position against the stage, then paints the optional stage
 * background, then the table itself.
 */
#include "doz/scenes/scene2d/ui/Window.h"

#include <cmath>

#include "doz/graphics/OrthographicCamera.h"
#include "doz/graphics/g2d/Batch.h"
#include "doz/math/Vector2.h"
#include "doz/scenes/scene2d/InputEvent.h"
#include "doz/scenes/scene2d/InputListener.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Cell.h"
#include "doz/scenes/scene2d/ui/Skin.h"
#include "doz/scenes/scene2d/ui/detail/WidgetSupport.h"
#include "doz/scenes/scene2d/utils/Drawable.h"
#include "doz/utils/Align.h"
#include "doz/utils/detail/Throw.h"

namespace doz::scenes::scene2d::ui {

using detail::roundHalfUp;
using doz::utils::Align;

/// The title's table: drawn only while its window draws its background.
class Window::TitleTable : public Table {
public:
    explicit TitleTable(Window& window) : window(window) {}
    void draw(graphics::g2d::Batch& batch, float parentAlpha) override {
        if (window.drawTitleTable) Table::draw(batch, parentAlpha);
    }

private:
    // Not owned: the window holds this table, so the table must not be drawn after its window is
    // gone.
    Window& window;
};

/// Moves the window by its title bar and resizes it by its grips; a modal window takes every
/// touch, scroll, mouse move and key.
class Window::MoveListener : public InputListener {
public:
    explicit MoveListener(Window& window) : window(window) {}

    bool touchDown(InputEvent&, float x, float y, int32_t, int32_t button) override {
        if (button == 0) {
            // Recomputed at the press itself, since a touch can arrive without any mouse move
            // before it.
            updateEdge(x, y);
            window.dragging = window.edge != 0;
            startX = x;
            startY = y;
            // Kept as an offset from the right side, because that side moves while the window is
            // resized. With a width of 150 and a press at 148 this is -2; dragging to 168 gives
            // 168 + 2 - 150 = 20 of growth, and a further event at 168 gives 0.
            lastX = x - window.getWidth();
            lastY = y - window.getHeight();
        }
        return window.edge != 0 || window.modal;
    }
    void touchUp(InputEvent&, float, float, int32_t, int32_t) override { window.dragging = false; }
    void touchDragged(InputEvent&, float x, float y, int32_t) override {
        // A modal window accepts presses that hit no edge, so drags also arrive when there is
        // nothing to move.
        if (!window.dragging) return;
        float width = window.getWidth(), height = window.getHeight();
        float windowX = window.getX(), windowY = window.getY();
        const float minWidth = window.getMinWidth(), minHeight = window.getMinHeight();
        Stage* stage = window.getStage();
        // Clamping compares the window's position with stage bounds, so it is limited to windows
        // placed directly in the stage's root.
        const bool clampPosition = window.keepWithinStage_ && stage != nullptr &&
                                   window.getParent() == stage->getRoot().get();
        const int32_t edge = window.edge;
        if ((edge & MOVE) != 0) {
            // x is relative to the window, which follows the pointer, so the difference from the
            // start is the step still to be made and not the whole distance dragged.
            windowX += x - startX;
            windowY += y - startY;
        }
        if ((edge & Align::left) != 0) {
            float amountX = x - startX;
            // Position and width change by the same amount, which keeps the right side still. With
            // width 150 and minimum 100, a drag of 70 to the right is cut to 50: the width becomes
            // 100 and the window moves by 50. The bottom edge works the same way.
            if (width - amountX < minWidth) amountX = -(minWidth - width);
            // At x 10, a drag of 30 to the left is cut to 10, leaving the window at 0 and 10
            // wider.
            if (clampPosition && windowX + amountX < 0) amountX = -windowX;
            width -= amountX;
            windowX += amountX;
        }
        if ((edge & Align::bottom) != 0) {
            float amountY = y - startY;
            if (height - amountY < minHeight) amountY = -(minHeight - height);
            if (clampPosition && windowY + amountY < 0) amountY = -windowY;
            height -= amountY;
            windowY += amountY;
        }
        if ((edge & Align::right) != 0) {
            float amountX = x - lastX - width;
            if (width + amountX < minWidth) amountX = minWidth - width;
            // Applied after the minimum width, so the stage's right side has the last word.
            if (clampPosition && windowX + width + amountX > stage->getWidth()) amountX = stage->getWidth() - windowX - width;
            width += amountX;
        }
        window.setBounds(roundHalfUp(windowX), roundHalfUp(windowY), roundHalfUp(width), roundHalfUp(height));
    }
    bool mouseMoved(InputEvent&, float x, float y) override {
        updateEdge(x, y);
        // The edge is refreshed on hover as well, and presses of other buttons are answered from
        // that stored value.
        return window.modal;
    }
    bool scrolled(InputEvent&, float, float, float, float) override { return window.modal; }
    bool keyDown(InputEvent&, int32_t) override { return window.modal; }
    bool keyUp(InputEvent&, int32_t) override { return window.modal; }
    bool keyTyped(InputEvent&, char16_t) override { return window.modal; }

private:
    void updateEdge(float x, float y) {
        // Half of the grip lies on each side of the padding line. With a resize border of 8 and a
        // left padding of 10, the left grip covers x from 6 up to 14.
        float border = static_cast<float>(window.resizeBorder) / 2.0f;
        const float width = window.getWidth(), height = window.getHeight();
        const float padTop = window.getPadTop(), padLeft = window.getPadLeft(), padBottom = window.getPadBottom();
        const float right = width - window.getPadRight();
        int32_t edge = 0;
        if (window.resizable && x >= padLeft - border && x <= right + border && y >= padBottom - border) {
            if (x < padLeft + border) edge |= Align::left;
            if (x > right - border) edge |= Align::right;
            if (y < padBottom + border) edge |= Align::bottom;
            // Once one side is hit, the tests are repeated with a wider border so corners are
            // easier to catch. In the example above a point on the left grip also counts as bottom
            // when y is below the bottom padding plus 29.
            if (edge != 0) border += 25;
            if (x < padLeft + border) edge |= Align::left;
            if (x > right - border) edge |= Align::right;
            if (y < padBottom + border) edge |= Align::bottom;
        }
        // Grips take precedence, and only the strip of the top padding moves the window; with no
        // top padding there is practically nothing to drag.
        if (window.movable && edge == 0 && y <= height && y >= height - padTop && x >= padLeft && x <= right) {
            edge = MOVE;
        }
        window.edge = edge;
    }

    Window& window;
    float startX = 0, startY = 0, lastX = 0, lastY = 0;
};

namespace {

/// Brings its window to the front at every touch down, letting the touch go on.
class ToFrontOnTouch : public InputListener {
public:
    bool touchDown(InputEvent& event, float, float, int32_t, int32_t) override {
        event.getListenerActor()->toFront();
        return false;
    }
};

}  // namespace

Window::Window() = default;

std::shared_ptr<Window> Window::create(std::string_view title, std::shared_ptr<WindowStyle> style) {
    auto window = std::make_shared<Window>();
    window->initialize(title, std::move(style));
    return window;
}

std::shared_ptr<Window> Window::create(std::string_view title, Skin& skin) {
    auto window = create(title, skin.get<WindowStyle>());
    window->setSkin(&skin);
    return window;
}

std::shared_ptr<Window> Window::create(std::string_view title, Skin& skin, const std::string& styleName) {
    auto window = create(title, skin.get<WindowStyle>(styleName));
    window->setSkin(&skin);
    return window;
}

void Window::initialize(std::string_view title, std::shared_ptr<WindowStyle> style) {
    // Has to come first, as the title label is built from the style's font before setStyle() makes
    // its own check.
    checkStyle(style.get());
    setTouchable(Touchable::enabled);
    setClip(true);
    titleLabel = newLabel(title, std::make_shared<Label::LabelStyle>(style->titleFont, style->titleFontColor));
    titleLabel->setEllipsis(true);
    titleTable = std::make_shared<TitleTable>(*this);
    // The zero minimum lets the cell shrink below the text's width, so a long title is shortened
    // with an ellipsis instead of widening the window.
    titleTable->add(titleLabel).growX().minWidth(0);
    addActor(titleTable);
    // Needs titleLabel to exist already, and it empties the style pointer, so it follows the last
    // use of it.
    setStyle(std::move(style));
    setWidth(150);
    setHeight(150);
    // As a capture listener it runs before the children get the touch, so pressing a button inside
    // the window raises the window too.
    addCaptureListener(std::make_shared<ToFrontOnTouch>());
    addListener(std::make_shared<MoveListener>(*this));
}

std::shared_ptr<Label> Window::newLabel(std::string_view text, std::shared_ptr<Label::LabelStyle> style) {
    return Label::create(text, std::move(style));
}

void Window::checkStyle(const WindowStyle* style) {
    if (style == nullptr) doz::utils::throwIllegalArgumentException("style cannot be null.");
    if (style->titleFont == nullptr) doz::utils::throwIllegalArgumentException("Missing WindowStyle titleFont.");
}

void Window::setStyle(std::shared_ptr<WindowStyle> style) {
    // Checked before anything changes, so a rejected style leaves the window as it was.
    checkStyle(style.get());
    titleLabel->setStyle(std::make_shared<Label::LabelStyle>(style->titleFont, style->titleFontColor));
    this->style = std::move(style);
    // The parameter has been moved from at this point, so the background is read from the member.
    setBackground(this->style->background);
    invalidateHierarchy();
}

void Window::setStyleAny(const std::any& style) {
    setStyle(detail::styleFromAny<WindowStyle>(style, "style must be a WindowStyle."));
}

void Window::keepWithinStage() {
    if (!keepWithinStage_) return;
    Stage* stage = getStage();
    if (stage == nullptr) return;
    if (auto* camera = dynamic_cast<graphics::OrthographicCamera*>(&stage->getCamera())) {
        const float parentWidth = stage->getWidth(), parentHeight = stage->getHeight();
        const float halfWidth = parentWidth / 2 / camera->zoom, halfHeight = parentHeight / 2 / camera->zoom;
        const float cameraX = camera->position.x, cameraY = camera->position.y;
        // Each side is corrected in turn, left after right and bottom after top. A window larger
        // than the view therefore ends up with its left and bottom sides aligned, and the others
        // hang over.
        if (getX(Align::right) - cameraX > halfWidth) setPosition(cameraX + halfWidth, getY(Align::right), Align::right);
        if (getX(Align::left) - cameraX < -halfWidth) setPosition(cameraX - halfWidth, getY(Align::left), Align::left);
        if (getY(Align::top) - cameraY > halfHeight) setPosition(getX(Align::top), cameraY + halfHeight, Align::top);
        if (getY(Align::bottom) - cameraY < -halfHeight) {
            setPosition(getX(Align::bottom), cameraY - halfHeight, Align::bottom);
        }
    } else if (getParent() == stage->getRoot().get()) {
        // Without an orthographic camera the plain stage bounds are used. The right and top tests
        // run last here, so an oversized window is aligned to those sides instead.
        const float parentWidth = stage->getWidth(), parentHeight = stage->getHeight();
        if (getX() < 0) setX(0);
        if (getRight() > parentWidth) setX(parentWidth - getWidth());
        if (getY() < 0) setY(0);
        if (getTop() > parentHeight) setY(parentHeight - getHeight());
    }
}

void Window::draw(graphics::g2d::Batch& batch, float parentAlpha) {
    if (Stage* stage = getStage()) {
        // Takes the keyboard only when no actor has it, so a text field that is being edited keeps
        // its focus.
        if (stage->getKeyboardFocus() == nullptr) stage->setKeyboardFocus(this);
        // Done before the corners are converted, since that conversion depends on the window's
        // final position.
        keepWithinStage();
        if (style->stageBackground) {
            math::Vector2 corner0(0, 0), corner1(stage->getWidth(), stage->getHeight());
            stageToLocalCoordinates(corner0);
            stageToLocalCoordinates(corner1);
            drawStageBackground(batch, parentAlpha, getX() + corner0.x, getY() + corner0.y, getX() + corner1.x,
                                getY() + corner1.y);
        }
    }
    Table::draw(batch, parentAlpha);
}

void Window::drawStageBackground(graphics::g2d::Batch& batch, float parentAlpha, float x, float y, float width,
                                 float height) {
    const graphics::Color& color = getColor();
    batch.setColor(color.r, color.g, color.b, color.a * parentAlpha);
    style->stageBackground->draw(batch, x, y, width, height);
}

void Window::drawBackground(graphics::g2d::Batch& batch, float parentAlpha, float x, float y) {
    Table::drawBackground(batch, parentAlpha, x, y);
    // Copied on each draw so the title fades together with the window.
    titleTable->getColor().a = getColor().a;
    const float padTop = getPadTop(), padLeft = getPadLeft();
    titleTable->setSize(getWidth() - padLeft - getPadRight(), padTop);
    titleTable->setPosition(x + padLeft, y + getHeight() - padTop);
    // The title table is also reached as an ordinary child. The flag lets just this call through,
    // so the title is painted along with the background.
    drawTitleTable = true;
    titleTable->draw(batch, parentAlpha);
    drawTitleTable = false;
}

Actor* Window::hit(float x, float y, bool touchable) {
    if (!isVisible()) return nullptr;
    Actor* hit = Table::hit(x, y, touchable);
    // Points outside the window still resolve to it while it is modal, which keeps touches from
    // reaching actors behind it. A query for touchable actors respects a window that is not
    // enabled.
    if (hit == nullptr && modal && (!touchable || getTouchable() == Touchable::enabled)) return this;
    const float height = getHeight();
    if (hit == nullptr || hit == this) return hit;
    // Within the title bar, a hit is traced up to the window's direct child. If that child has a
    // cell, it is table content reaching into the bar, and the window is returned so that dragging
    // still works. The title table has no cell, so a button added to it can still be pressed. The
    // climb ends because the hit is known to be a descendant by now.
    if (y <= height && y >= height - getPadTop() && x >= 0 && x <= getWidth()) {
        Actor* current = hit;
        while (current->getParent() != this) current = current->getParent();
        if (getCell(current) != nullptr) return this;
    }
    return hit;
}

float Window::getPrefWidth() {
    // Wide enough for the title between the side paddings: a title of 140 with paddings of 10 each
    // asks for 160, even if the content needs only 120.
    return std::max(Table::getPrefWidth(), titleTable->getPrefWidth() + getPadLeft() + getPadRight());
}

}  // namespace doz::scenes::scene2d::ui
