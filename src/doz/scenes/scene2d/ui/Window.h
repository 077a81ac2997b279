#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "doz/graphics/Color.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/Styleable.h"
#include "doz/scenes/scene2d/ui/Table.h"

namespace doz::graphics::g2d {
class BitmapFont;
}

namespace doz::scenes::scene2d::ui {

/// A table with a title bar (a title label in the top padding) that the pointer drags to move
/// the window and whose left, right and bottom borders resize it. A modal window takes every
/// touch and key of the stage. It keeps itself inside the stage, comes to the front when
/// touched, claims the keyboard focus when nothing has it, and can darken the stage behind it.
///
/// Made with create(). The style is shared. Render thread only.
class Window : public Table, public Styleable {
public:
    static constexpr int32_t MOVE = 1 << 5;

    /// The window's background, title font and colour, and a drawable over the whole stage.
    class WindowStyle {
    public:
        WindowStyle() = default;
        WindowStyle(std::shared_ptr<graphics::g2d::BitmapFont> titleFont, const graphics::Color& titleFontColor,
                    std::shared_ptr<utils::Drawable> background)
            : background(std::move(background)), titleFont(std::move(titleFont)), titleFontColor(titleFontColor) {}
        virtual ~WindowStyle() = default;
        WindowStyle(const WindowStyle&) = default;
        WindowStyle& operator=(const WindowStyle&) = default;

        std::shared_ptr<utils::Drawable> background;
        std::shared_ptr<graphics::g2d::BitmapFont> titleFont;
        graphics::Color titleFontColor{1, 1, 1, 1};
        std::shared_ptr<utils::Drawable> stageBackground;
    };

    Window();

    static std::shared_ptr<Window> create(std::string_view title, std::shared_ptr<WindowStyle> style);
    static std::shared_ptr<Window> create(std::string_view title, Skin& skin);
    static std::shared_ptr<Window> create(std::string_view title, Skin& skin, const std::string& styleName);

    /// A null style is "style cannot be null.", one without a title font "Missing WindowStyle
    /// titleFont.".
    virtual void setStyle(std::shared_ptr<WindowStyle> style);
    const std::shared_ptr<WindowStyle>& getStyle() const { return style; }
    std::any getStyleAny() const override { return style; }
    void setStyleAny(const std::any& style) override;

    /// Moves the window back inside the stage (or the camera's view).
    void keepWithinStage();
    void draw(graphics::g2d::Batch& batch, float parentAlpha) override;
    /// A modal window is hit everywhere; the title bar is the window even over content cells.
    Actor* hit(float x, float y, bool touchable) override;
    float getPrefWidth() override;

    bool isMovable() const { return movable; }
    void setMovable(bool isMovable) { movable = isMovable; }
    bool isModal() const { return modal; }
    void setModal(bool isModal) { modal = isModal; }
    void setKeepWithinStage(bool keepWithinStage) { this->keepWithinStage_ = keepWithinStage; }
    bool isResizable() const { return resizable; }
    void setResizable(bool isResizable) { resizable = isResizable; }
    void setResizeBorder(int32_t resizeBorder) { this->resizeBorder = resizeBorder; }
    bool isDragging() const { return dragging; }
    Table& getTitleTable() const { return *titleTable; }
    Label& getTitleLabel() const { return *titleLabel; }

protected:
    void initialize(std::string_view title, std::shared_ptr<WindowStyle> style);
    virtual std::shared_ptr<Label> newLabel(std::string_view text, std::shared_ptr<Label::LabelStyle> style);
    /// The stage background over the rectangle, in the actor colour.
    virtual void drawStageBackground(graphics::g2d::Batch& batch, float parentAlpha, float x, float y, float width,
                                     float height);
    /// The table's background, then the title table in the top padding.
    void drawBackground(graphics::g2d::Batch& batch, float parentAlpha, float x, float y) override;

private:
    class TitleTable;
    class MoveListener;

    static void checkStyle(const WindowStyle* style);

    std::shared_ptr<WindowStyle> style;
    bool movable = true, modal = false, resizable = false;
    int32_t resizeBorder = 8;
    bool keepWithinStage_ = true;
    std::shared_ptr<Label> titleLabel;
    std::shared_ptr<Table> titleTable;
    bool drawTitleTable = false;
    int32_t edge = 0;
    bool dragging = false;
};

}  // namespace doz::scenes::scene2d::ui
