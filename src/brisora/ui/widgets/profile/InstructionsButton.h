#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "doz/scenes/scene2d/ui/WidgetGroup.h"
#include "doz/utils/Enums.h"

namespace doz::scenes::scene2d::ui {
class Image;
class TextButton;
}  // namespace doz::scenes::scene2d::ui

namespace brisora::ui::widgets::profile {

class InstructionsContent;

/// One folding section of the instructions: a wide header button with the section's title and
/// an arrow; a tap unfolds the section's page under the header (20 below it, 20 in from each
/// side, 40 above the next section), a second tap folds it. The page is built once with the
/// section and only added to or removed from it. Render thread only; made with
/// std::make_shared.
class InstructionsButton : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    enum class ContentType { HOME, TRAINING, BET, ONLINE, PLAY_AND_WAIT, GAMEPLAY };

    static constexpr float contentOffsetX = 20;
    static constexpr float contentOffsetTop = 20;
    static constexpr float contentOffsetBottom = 40;
    static constexpr float prefButtonHeight = 130;

    explicit InstructionsButton(ContentType type);

    virtual void toggleExpanded();
    virtual void expand();
    virtual void collapse();
    /// The header's text, the page's texts, then a layout at once.
    virtual void retranslateUI();

    float getPrefWidth() override { return 300; }
    float getPrefHeight() override;
    void layout() override;

    bool isExpanded() const { return expanded; }
    ContentType getContentType() const { return contentType; }
    doz::scenes::scene2d::ui::TextButton& getHeader() const { return *button; }
    doz::scenes::scene2d::ui::Image& getArrow() const { return *arrow; }
    InstructionsContent& getContent() const { return *content; }

private:
    std::string getTextForContentType() const;
    std::shared_ptr<InstructionsContent> createInstructionsContentForContentType() const;
    void turnArrow(float degrees);

    std::shared_ptr<doz::scenes::scene2d::ui::TextButton> button;
    std::shared_ptr<doz::scenes::scene2d::ui::Image> arrow;
    std::shared_ptr<InstructionsContent> content;
    bool expanded = false;
    ContentType contentType;
};

/// The body of the instructions: the six sections stacked from the top, each at its preferred
/// height. The instructions view scrolls it, forwards language changes and folds every section
/// when it is hidden. Render thread only; made with std::make_shared.
class InstructionsPane : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    InstructionsPane();

    virtual void collapseAll();
    virtual void retranslateUI();

    float getPrefWidth() override { return 603; }
    float getPrefHeight() override;
    void layout() override;

    InstructionsButton& getSection(InstructionsButton::ContentType type) const;

private:
    std::shared_ptr<InstructionsButton> buttons[6];
};

}  // namespace brisora::ui::widgets::profile

template <>
struct doz::utils::EnumTraits<brisora::ui::widgets::profile::InstructionsButton::ContentType> {
    static constexpr std::string_view typeName = "InstructionsButton.ContentType";
    static constexpr std::array<std::string_view, 6> names{"HOME", "TRAINING", "BET", "ONLINE", "PLAY_AND_WAIT", "GAMEPLAY"};
};
