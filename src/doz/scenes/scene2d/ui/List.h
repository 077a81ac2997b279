#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "doz/graphics/g2d/BitmapFont.h"
#include "doz/scenes/scene2d/ui/Skin.h"
#include "doz/scenes/scene2d/ui/detail/ListBase.h"
#include "doz/scenes/scene2d/utils/ArraySelection.h"
#include "doz/utils/Array.h"
#include "doz/utils/Elements.h"
#include "doz/utils/Unicode.h"
#include "doz/utils/detail/Throw.h"

namespace doz::scenes::scene2d::ui {

/// Items shown as rows of text, top to bottom, chosen by touch, by the arrow, Home and End keys
/// and, when enabled, by typing the start of an item's text. The selection is an array
/// selection over the list's own items, required (once there are items one stays selected) and
/// single by default. Selected, pressed and hovered rows get their own backgrounds; inside a
/// scroll pane only the visible rows are drawn.
///
/// Made with create(). The list owns its items (compared by equality); its selection is shared
/// (setSelection replaces it) and the style too. Render thread only.
template <typename T>
class List : public detail::ListBase {
public:
    using ListStyle = detail::ListBase::ListStyle;

    List() : selection(std::make_shared<utils::ArraySelection<T>>(items)) {}

    static std::shared_ptr<List> create(std::shared_ptr<ListStyle> style) {
        auto list = std::make_shared<List>();
        list->initialize(std::move(style));
        return list;
    }
    static std::shared_ptr<List> create(Skin& skin) { return create(skin.get<ListStyle>()); }
    static std::shared_ptr<List> create(Skin& skin, const std::string& styleName) {
        return create(skin.get<ListStyle>(styleName));
    }

    utils::ArraySelection<T>& getSelection() { return *selection; }
    /// Only replaces the selection the list uses (its actor and settings stay as the caller made
    /// them); a selection over another array should be over getItems(). A null selection is
    /// "selection cannot be null.".
    void setSelection(std::shared_ptr<utils::ArraySelection<T>> selection) {
        if (selection == nullptr) doz::utils::throwIllegalArgumentException("selection cannot be null.");
        this->selection = std::move(selection);
    }
    std::optional<T> getSelected() const { return selection->first(); }
    /// The item when the list has it; else the first item when the selection is required; else
    /// nothing selected.
    void setSelected(const std::optional<T>& item) {
        if (item && items.contains(*item, false)) selection->set(*item);
        else if (selection->getRequired() && items.size > 0) selection->set(items.first());
        else selection->clear();
    }
    int32_t getSelectedIndex() const override {
        const std::optional<T> selected = selection->first();
        return selected ? items.indexOf(*selected, false) : -1;
    }
    void setSelectedIndex(int32_t index) override {
        if (index < -1 || index >= items.size) {
            doz::utils::throwIllegalArgumentException("index must be >= -1 and < " + std::to_string(items.size) +
                                                      ": " + std::to_string(index));
        }
        if (index == -1) selection->clear();
        else selection->set(items.get(index));
    }
    std::optional<T> getOverItem() const { return itemOrNone(getOverIndex()); }
    std::optional<T> getPressedItem() const { return itemOrNone(getPressedIndex()); }
    std::optional<T> getItemAt(float y) { return itemOrNone(getItemIndexAt(y)); }

    /// Replaces the items (the list keeps its own array), revalidates the selection (which may
    /// fire a change event) and the layout.
    void setItems(std::initializer_list<T> newItems) {
        doz::utils::Array<T> array;
        for (const T& item : newItems) array.add(item);
        setItems(array);
    }
    void setItems(const doz::utils::Array<T>& newItems) {
        const float oldPrefWidth = getPrefWidth(), oldPrefHeight = getPrefHeight();
        if (&newItems != &items) {
            items.clear();
            for (int32_t i = 0; i < newItems.size; i++) items.add(newItems.get(i));
        }
        resetIndexes();
        selection->validate();
        invalidate();
        if (oldPrefWidth != getPrefWidth() || oldPrefHeight != getPrefHeight()) invalidateHierarchy();
    }
    void clearItems() {
        if (items.size == 0) return;
        items.clear();
        resetIndexes();
        selection->clear();
        invalidateHierarchy();
    }
    /// The live items; after changing them, pass them to setItems.
    doz::utils::Array<T>& getItems() { return items; }

    using ListBase::toString;
    /// The row text of an item.
    virtual std::string toString(const T& item) const { return doz::utils::elementText(item); }

protected:
    void initialize(std::shared_ptr<ListStyle> style) {
        selection->setActor(this);
        selection->setRequired(true);
        ListBase::initialize(std::move(style));
    }

    /// Draws the row's text; returns its layout.
    virtual graphics::g2d::GlyphLayout& drawItem(graphics::g2d::Batch& batch, graphics::g2d::BitmapFont& font,
                                                 int32_t, const T& item, float x, float y, float width) {
        return drawText(font, batch, doz::utils::utf8ToUtf16(toString(item)), x, y, width);
    }

    int32_t itemCount() const override { return items.size; }
    std::u16string itemText(int32_t index) const override { return doz::utils::utf8ToUtf16(toString(items.get(index))); }
    bool isSelectedIndex(int32_t index) const override { return selection->contains(items.get(index)); }
    void drawItemAt(graphics::g2d::Batch& batch, graphics::g2d::BitmapFont& font, int32_t index, float x, float y,
                    float width) override {
        drawItem(batch, font, index, items.get(index), x, y, width);
    }
    void chooseIndex(int32_t index) override { selection->choose(items.get(index)); }
    bool selectionDisabled() const override { return selection->isDisabled(); }
    bool selectionMultiple() const override { return selection->getMultiple(); }
    void selectAll() override {
        selection->clear();
        selection->addAll(items);
    }

private:
    std::optional<T> itemOrNone(int32_t index) const {
        if (index < 0 || index >= items.size) return std::nullopt;
        return items.get(index);
    }

    doz::utils::Array<T> items;
    std::shared_ptr<utils::ArraySelection<T>> selection;
};

}  // namespace doz::scenes::scene2d::ui
