#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "brisora/enums/PlayerType.h"
#include "brisora/events/PlainEvents.h"
#include "doz/scenes/scene2d/ui/WidgetGroup.h"
#include "doz/utils/Enums.h"

namespace brisora::events {
class LanguageChangeEvent;
}
namespace doz::graphics::g2d {
class TextureRegion;
}
namespace doz::scenes::scene2d::ui {
class Image;
class ImageButton;
class Label;
class TextField;
}  // namespace doz::scenes::scene2d::ui

namespace brisora::ui::widgets::lobby {

/// One seat of the training set-up: who sits there (the local human or a computer opponent of one
/// of three strengths, changed by tapping the picture button) and the seat's name in an editable
/// field, at most 20 characters. Seats on the right are mirrored. Design size 456.7 × 154. Made
/// with create(); the view derives to receive onPlayerNameChanged. Render thread only.
class TrainingPlayerWidget : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    enum class PlayerPosition { LEFT, RIGHT };

    static constexpr float DESIGN_WIDTH = 456.7f;
    static constexpr float DESIGN_HEIGHT = 154;
    static constexpr int32_t MAX_NAME_LENGTH = 20;

    TrainingPlayerWidget();
    ~TrainingPlayerWidget() override;
    static std::shared_ptr<TrainingPlayerWidget> create(bool canChangeType);
    /// Builds the children and listeners; run once after construction.
    void build(bool canChangeType);

    float getPrefWidth() override { return DESIGN_WIDTH; }
    float getPrefHeight() override { return DESIGN_HEIGHT; }
    void layout() override;

    /// Removes the language listener.
    virtual void dispose();
    /// Mirrors the name bar for RIGHT; the owner lays out.
    virtual void setPlayerPosition(PlayerPosition position);
    virtual PlayerPosition getPlayerPosition() const { return playerPosition; }
    virtual void setPlayerType(enums::PlayerType type);
    virtual enums::PlayerType getPlayerType() const { return playerType; }
    /// Shows the trimmed name and remembers it as the name to compare edits with.
    virtual void setPlayerName(const std::string& name);
    /// The field's text, trimmed.
    virtual std::string getPlayerName() const;
    virtual doz::scenes::scene2d::ui::TextField& getTextField() const { return *txtName; }
    /// Called when the field lost the keyboard focus with a name other than the one last set.
    virtual void onPlayerNameChanged() {}

    doz::scenes::scene2d::ui::ImageButton& getPlayerButton() const { return *btnPlayer; }
    doz::scenes::scene2d::ui::Image& getPlayerImage() const { return *imgPlayer; }
    doz::scenes::scene2d::ui::Image& getPencilImage() const { return *imgPencil; }
    doz::scenes::scene2d::ui::Image& getNameBarImage() const { return *imgNameBar; }
    doz::scenes::scene2d::ui::Label& getTitleLabel() const { return *lblTitle; }
    /// Whether the name bar's picture is mirrored.
    bool isNameBarMirrored() const;

    /// The text without the blanks and control characters at either end.
    static std::string trimName(const std::string& name);

private:
    class NameFocusListener;

    void retranslateUI();
    void restyleButton();
    void nameFocusChanged(bool focused);

    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblTitle;
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgNameBar, imgPlayer, imgPencil;
    std::shared_ptr<doz::graphics::g2d::TextureRegion> nameBarRegion;
    std::shared_ptr<doz::scenes::scene2d::ui::ImageButton> btnPlayer;
    std::shared_ptr<doz::scenes::scene2d::ui::TextField> txtName;
    std::optional<std::string> originalPlayerName;
    enums::PlayerType playerType = enums::PlayerType::LocalHuman;
    PlayerPosition playerPosition = PlayerPosition::LEFT;
    std::shared_ptr<events::EventListener<events::LanguageChangeEvent>> languageChangeListener;
};

}  // namespace brisora::ui::widgets::lobby

template <>
struct doz::utils::EnumTraits<brisora::ui::widgets::lobby::TrainingPlayerWidget::PlayerPosition> {
    static constexpr std::string_view typeName = "TrainingPlayerWidget.PlayerPosition";
    static constexpr std::array<std::string_view, 2> names{"LEFT", "RIGHT"};
};
