#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "doz/scenes/scene2d/ui/WidgetGroup.h"
#include "nubo/zindo/enums/ZindoVariation.h"

namespace doz::scenes::scene2d::ui {
class ImageButton;
}

namespace brisora::ui::widgets::lobby {

/// Three picture buttons, Standard, Maxi and American from left to right, of which exactly one is
/// checked: the rule variant of the game to be played. The checked one shows its picture in full
/// colour, the others greyed; optionally it is drawn 6 % larger than its cell. Listeners hear of
/// every real change, synchronously and in registration order. Stores nothing. Made with create();
/// the owner disposes it. Render thread only.
class VariationSelectorWidget : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    using ZindoVariation = nubo::zindo::enums::ZindoVariation;

    /// Told of each change of the selection.
    class VariationChangeListener {
    public:
        virtual ~VariationChangeListener() = default;
        virtual void variationChanged(ZindoVariation variation) = 0;
    };

    /// One button and the variant it stands for.
    struct ButtonData {
        std::shared_ptr<doz::scenes::scene2d::ui::ImageButton> button;
        ZindoVariation variation;
    };

    VariationSelectorWidget();
    ~VariationSelectorWidget() override;
    static std::shared_ptr<VariationSelectorWidget> create();

    float getPrefWidth() override { return prefWidth; }
    float getPrefHeight() override { return prefHeight; }
    void layout() override;

    /// Forgets every listener.
    virtual void dispose();
    /// False, changing nothing, for null or a listener already registered.
    virtual bool addVariationChangeListener(const std::shared_ptr<VariationChangeListener>& listener);
    /// False for null; else whether it was registered.
    virtual bool removeVariationChangeListener(const std::shared_ptr<VariationChangeListener>& listener);
    /// Checks the variant's button (again) and lays out; listeners hear only of a change.
    virtual void setSelectedVariation(ZindoVariation variation) { setSelectedVariation(variation, true); }
    virtual ZindoVariation getSelectedVariation() const { return variation; }
    virtual void setEnlargeSelectedVariation(bool enlarge);
    virtual bool getEnlargeSelectedVariation() const { return enlargeSelected; }
    /// Disabled buttons ignore taps and keep their pictures.
    virtual void setDisabled(bool disabled);

    const std::vector<ButtonData>& getButtons() const { return buttons; }

private:
    void build();
    void createButtons();
    static std::optional<ButtonData> createButton(ZindoVariation variation);
    void setClickListeners();
    void calculatePrefSizes();
    void setSelectedVariation(ZindoVariation variation, bool force);

    std::vector<std::shared_ptr<VariationChangeListener>> listeners;
    std::vector<ButtonData> buttons;
    ZindoVariation variation;
    float prefWidth = 0;
    float prefHeight = 0;
    bool enlargeSelected = false;
};

}  // namespace brisora::ui::widgets::lobby
