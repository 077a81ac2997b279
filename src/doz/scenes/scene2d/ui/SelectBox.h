#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "doz/Input.h"
#include "doz/math/Vector2.h"
#include "doz/scenes/scene2d/InputEvent.h"
#include "doz/scenes/scene2d/InputListener.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/List.h"
#include "doz/scenes/scene2d/ui/ScrollPane.h"
#include "doz/scenes/scene2d/ui/Skin.h"
#include "doz/scenes/scene2d/ui/detail/SelectBoxBase.h"
#include "doz/scenes/scene2d/utils/ArraySelection.h"
#include "doz/scenes/scene2d/utils/ClickListener.h"
#include "doz/scenes/scene2d/utils/Drawable.h"

namespace doz::scenes::scene2d::ui {

template <typename T>
class SelectBoxScrollPane;

/// A drop-down chooser: a closed box showing the selected item's text, which on a touch opens a
/// scrolling list of all items on the stage, below the box or above it when there is more room.
/// Choosing a row closes the list and selects the item; a touch outside, Escape, or the box
/// moving closes it without a change. The selection is required and single by default.
///
/// Made with create(). The box owns its items (compared by equality), its selection and its
/// drop-down, which it takes off the stage when it goes. Render thread only.
template <typename T>
class SelectBox : public detail::SelectBoxBase {
public:
    using SelectBoxStyle = detail::SelectBoxBase::SelectBoxStyle;

    /// The box's selection: re-measures the box before each change event when it is sized by
    /// its selected item.
    class BoxSelection : public utils::ArraySelection<T> {
    public:
        BoxSelection(SelectBox& box, doz::utils::Array<T>& items) : utils::ArraySelection<T>(items), box(box) {}
        bool fireChangeEvent() override {
            if (box.getSelectedPrefWidth()) box.invalidateHierarchy();
            return utils::ArraySelection<T>::fireChangeEvent();
        }
        /// A choice from the drop-down that counts as a change even for the selected item; a
        /// refused or cancelled choice keeps what was selected.
        void chooseFromList(const T& item) {
            doz::utils::OrderedSet<T> kept;
            kept.addAll(this->selected);
            const std::optional<T> keptLast = this->lastSelected;
            this->selected.clear(51);
            this->choose(item);
            if (this->selected.size == 0 && kept.size > 0) {
                this->selected.addAll(kept);
                this->lastSelected = keptLast;
            }
        }

    private:
        SelectBox& box;
    };

    SelectBox() : selection(*this, items) {}
    ~SelectBox() override;

    static std::shared_ptr<SelectBox> create(std::shared_ptr<SelectBoxStyle> style) {
        auto box = std::make_shared<SelectBox>();
        box->initialize(std::move(style));
        return box;
    }
    static std::shared_ptr<SelectBox> create(Skin& skin) { return create(skin.get<SelectBoxStyle>()); }
    static std::shared_ptr<SelectBox> create(Skin& skin, const std::string& styleName) {
        return create(skin.get<SelectBoxStyle>(styleName));
    }

    void setMaxListCount(int32_t maxListCount);
    int32_t getMaxListCount() const;

    void setItems(std::initializer_list<T> newItems) {
        doz::utils::Array<T> array;
        for (const T& item : newItems) array.add(item);
        setItems(array);
    }
    void setItems(const doz::utils::Array<T>& newItems);
    void clearItems();
    doz::utils::Array<T>& getItems() { return items; }

    BoxSelection& getSelection() { return selection; }
    std::optional<T> getSelected() const { return selection.first(); }
    /// The item when the box has it, else the first item, else nothing.
    void setSelected(const std::optional<T>& item);
    int32_t getSelectedIndex() const {
        const std::optional<T> selected = selection.first();
        return selected ? items.indexOf(*selected, false) : -1;
    }
    /// Selects the item at the index; an index outside the items, -1 included, is the array's
    /// index error.
    void setSelectedIndex(int32_t index) { selection.set(items.get(index)); }
    /// The drop-down's list.
    List<T>& getList() const;
    void setScrollingDisabled(bool y);

    void showScrollPane() override;
    void hideScrollPane() override;
    ScrollPane* getScrollPane() const override;
    SelectBoxScrollPane<T>& getSelectBoxScrollPane() const { return *scrollPane; }

    using SelectBoxBase::toString;
    /// The row text of an item.
    virtual std::string toString(const T& item) const { return doz::utils::elementText(item); }

    void setStage(Stage* stage) override {
        if (stage == nullptr && scrollPane) scrollPane->hide();
        SelectBoxBase::setStage(stage);
    }

protected:
    void initialize(std::shared_ptr<SelectBoxStyle> style);
    virtual std::shared_ptr<SelectBoxScrollPane<T>> newScrollPane();
    virtual graphics::g2d::GlyphLayout& drawItem(graphics::g2d::Batch& batch, graphics::g2d::BitmapFont& font,
                                                 const T& item, float x, float y, float width) {
        return drawText(batch, font, toString(item), x, y, width);
    }

    int32_t itemCount() const override { return items.size; }
    std::string itemText(int32_t index) const override { return toString(items.get(index)); }
    std::optional<std::string> selectedText() const override {
        const std::optional<T> selected = selection.first();
        if (!selected) return std::nullopt;
        return toString(*selected);
    }
    void drawSelected(graphics::g2d::Batch& batch, graphics::g2d::BitmapFont& font, float x, float y,
                      float width) override {
        if (const std::optional<T> selected = selection.first()) drawItem(batch, font, *selected, x, y, width);
    }

private:
    friend class SelectBoxScrollPane<T>;

    doz::utils::Array<T> items;
    BoxSelection selection;
    std::shared_ptr<SelectBoxScrollPane<T>> scrollPane;
};

/// The drop-down of a select box: a scroll pane over a list of the box's items, put on the stage
/// while open, above every other actor. While open it listens to the stage for touches outside
/// (which close it) and keys (Enter chooses, Escape closes), and lends the stage its list's keys.
/// Its box is borrowed (the box owns the pane and forgets it when it goes).
template <typename T>
class SelectBoxScrollPane : public ScrollPane {
public:
    using Keys = Input::Keys;

    /// The drop-down list: rows read as the box reads them.
    class DropDownList : public List<T> {
    public:
        using List<T>::toString;
        std::string toString(const T& item) const override {
            return pane->selectBox != nullptr ? pane->selectBox->toString(item) : List<T>::toString(item);
        }
        SelectBoxScrollPane* pane = nullptr;
        using List<T>::initialize;
    };

    SelectBoxScrollPane() = default;

    static std::shared_ptr<SelectBoxScrollPane> create(SelectBox<T>& selectBox) {
        auto pane = std::make_shared<SelectBoxScrollPane>();
        pane->initialize(selectBox);
        return pane;
    }

    /// Opens below the box (or above, with more room there), as high as the rows need (at most
    /// the maximum count), the selected row centred, and takes the scroll focus.
    void show(Stage& stage);
    /// Gives the stage back its listeners and scroll focus, then fades out.
    void hide();
    List<T>& getList() const { return *list; }
    SelectBox<T>* getSelectBox() const { return selectBox; }

    void draw(graphics::g2d::Batch& batch, float parentAlpha) override {
        if (selectBox != nullptr) {
            math::Vector2 position(0, 0);
            selectBox->localToStageCoordinates(position);
            if (position.x != stagePosition.x || position.y != stagePosition.y) hide();
        }
        ScrollPane::draw(batch, parentAlpha);
    }
    void act(float delta) override {
        ScrollPane::act(delta);
        toFront();
    }
    void setStage(Stage* stage) override {
        if (Stage* current = getStage()) {
            current->removeCaptureListener(hideListener.get());
            current->removeListener(list->getKeyListener().get());
        }
        ScrollPane::setStage(stage);
    }

    int32_t maxListCount = 0;

protected:
    void initialize(SelectBox<T>& selectBox);
    virtual std::shared_ptr<List<T>> newList() {
        auto dropDown = std::make_shared<DropDownList>();
        dropDown->pane = this;
        dropDown->initialize(selectBox->getStyle()->listStyle);
        return dropDown;
    }

private:
    friend class SelectBox<T>;
    class RowListener;
    class ExitListener;
    class HideListener;

    /// The list shows the box's selected item again.
    void resetListSelection() {
        if (selectBox == nullptr) return;
        if (const std::optional<T> selected = selectBox->getSelected()) list->getSelection().set(*selected);
    }

    SelectBox<T>* selectBox = nullptr;
    math::Vector2 stagePosition;
    std::shared_ptr<List<T>> list;
    std::shared_ptr<InputListener> hideListener;
    std::weak_ptr<Actor> previousScrollFocus;
};

/// A row click chooses the row's item in the box (always a change, even for the selected item)
/// and closes the list; hovering highlights rows.
template <typename T>
class SelectBoxScrollPane<T>::RowListener : public utils::ClickListener {
public:
    explicit RowListener(SelectBoxScrollPane& pane) : pane(pane) {}
    void clicked(InputEvent&, float, float) override {
        const std::optional<T> selected = pane.list->getSelected();
        if (selected && pane.selectBox != nullptr) pane.selectBox->selection.chooseFromList(*selected);
        pane.hide();
    }
    bool mouseMoved(InputEvent&, float, float y) override {
        const int32_t index = pane.list->getItemIndexAt(y);
        if (index != -1) pane.list->setSelectedIndex(index);
        return true;
    }

private:
    SelectBoxScrollPane& pane;
};

/// Leaving the pane puts the list back on the box's selection.
template <typename T>
class SelectBoxScrollPane<T>::ExitListener : public InputListener {
public:
    explicit ExitListener(SelectBoxScrollPane& pane) : pane(pane) {}
    void exit(InputEvent&, float, float, int32_t, Actor* toActor) override {
        if (toActor == nullptr || !pane.isAscendantOf(toActor)) pane.resetListSelection();
    }

private:
    SelectBoxScrollPane& pane;
};

/// On the stage while open: a touch outside closes the list (and still reaches its target);
/// Enter chooses the highlighted row, Escape closes.
template <typename T>
class SelectBoxScrollPane<T>::HideListener : public InputListener {
public:
    explicit HideListener(SelectBoxScrollPane& pane) : pane(pane) {}
    bool touchDown(InputEvent& event, float, float, int32_t, int32_t) override {
        Actor* target = event.getTarget();
        if (pane.isAscendantOf(target)) return false;
        pane.resetListSelection();
        pane.hide();
        return false;
    }
    bool keyDown(InputEvent& event, int32_t keycode) override {
        switch (keycode) {
            case Keys::NUMPAD_ENTER:
            case Keys::ENTER:
                if (pane.selectBox != nullptr) {
                    if (const std::optional<T> selected = pane.list->getSelected()) pane.selectBox->selection.choose(*selected);
                }
                [[fallthrough]];
            case Keys::ESCAPE:
                pane.hide();
                event.stop();
                return true;
            default: return false;
        }
    }

private:
    SelectBoxScrollPane& pane;
};

template <typename T>
void SelectBoxScrollPane<T>::initialize(SelectBox<T>& selectBox) {
    this->selectBox = &selectBox;
    ScrollPane::initialize(nullptr, selectBox.getStyle()->scrollStyle);
    setOverscroll(false, false);
    setFadeScrollBars(false);
    setScrollingDisabled(true, false);
    list = newList();
    list->setTouchable(Touchable::disabled);
    list->setTypeToSelect(true);
    setActor(list);
    list->addListener(std::make_shared<RowListener>(*this));
    addListener(std::make_shared<ExitListener>(*this));
    hideListener = std::make_shared<HideListener>(*this);
}

template <typename T>
void SelectBoxScrollPane<T>::show(Stage& stage) {
    if (list->isTouchable() || selectBox == nullptr) return;
    stage.addActor(shared_from_this());
    stage.addCaptureListener(hideListener);
    stage.addListener(list->getKeyListener());

    stagePosition.set(0, 0);
    selectBox->localToStageCoordinates(stagePosition);

    const float itemHeight = list->getItemHeight();
    const int32_t itemCount = selectBox->items.size;
    const int32_t count = maxListCount <= 0 ? itemCount : std::min(maxListCount, itemCount);
    float height = itemHeight * static_cast<float>(count);
    if (const auto& background = getStyle()->background) height += background->getTopHeight() + background->getBottomHeight();
    if (const auto& background = list->getStyle()->background) {
        height += background->getTopHeight() + background->getBottomHeight();
    }

    const float heightBelow = stagePosition.y;
    const float heightAbove = stage.getHeight() - heightBelow - selectBox->getHeight();
    bool below = true;
    if (height > heightBelow) {
        if (heightAbove > heightBelow) {
            below = false;
            height = std::min(height, heightAbove);
        } else {
            height = heightBelow;
        }
    }
    setY(below ? stagePosition.y - height : stagePosition.y + selectBox->getHeight());
    setHeight(height);
    validate();

    const float width = std::max(getPrefWidth(), selectBox->getWidth());
    setWidth(width);
    float x = stagePosition.x;
    if (x + width > stage.getWidth()) {
        x -= getWidth() - selectBox->getWidth() - 1;
        if (x < 0) x = 0;
    }
    setX(x);
    validate();

    scrollTo(0, list->getHeight() - static_cast<float>(selectBox->getSelectedIndex()) * itemHeight - itemHeight / 2, 0,
             0, true, true);
    updateVisualScroll();

    previousScrollFocus.reset();
    Actor* scrollFocus = stage.getScrollFocus();
    if (scrollFocus != nullptr && !scrollFocus->isDescendantOf(this)) previousScrollFocus = scrollFocus->weak_from_this();
    stage.setScrollFocus(this);

    resetListSelection();
    list->setTouchable(Touchable::enabled);
    clearActions();
    selectBox->onShow(*this, below);
}

template <typename T>
void SelectBoxScrollPane<T>::hide() {
    if (!list->isTouchable() || !hasParent()) return;
    list->setTouchable(Touchable::disabled);
    if (Stage* stage = getStage()) {
        stage->removeCaptureListener(hideListener.get());
        stage->removeListener(list->getKeyListener().get());
        std::shared_ptr<Actor> previous = previousScrollFocus.lock();
        if (previous != nullptr && previous->getStage() == nullptr) previous.reset();
        Actor* actor = stage->getScrollFocus();
        if (actor == nullptr || isAscendantOf(actor)) stage->setScrollFocus(previous.get());
    }
    clearActions();
    if (selectBox != nullptr) selectBox->onHide(*this);
    else remove();
}

template <typename T>
SelectBox<T>::~SelectBox() {
    // The drop-down may still be on the stage (open or fading out): it leaves with its box.
    if (scrollPane) {
        scrollPane->selectBox = nullptr;
        if (scrollPane->hasParent()) scrollPane->remove();
    }
}

template <typename T>
void SelectBox<T>::initialize(std::shared_ptr<SelectBoxStyle> style) {
    initializeBase(std::move(style));
    selection.setActor(this);
    selection.setRequired(true);
    scrollPane = newScrollPane();
}

template <typename T>
std::shared_ptr<SelectBoxScrollPane<T>> SelectBox<T>::newScrollPane() {
    return SelectBoxScrollPane<T>::create(*this);
}

template <typename T>
void SelectBox<T>::setMaxListCount(int32_t maxListCount) {
    scrollPane->maxListCount = maxListCount;
}

template <typename T>
int32_t SelectBox<T>::getMaxListCount() const {
    return scrollPane->maxListCount;
}

template <typename T>
void SelectBox<T>::setItems(const doz::utils::Array<T>& newItems) {
    const float oldPrefWidth = getPrefWidth();
    if (&newItems != &items) {
        items.clear();
        for (int32_t i = 0; i < newItems.size; i++) items.add(newItems.get(i));
    }
    selection.validate();
    scrollPane->list->setItems(items);
    invalidate();
    if (oldPrefWidth != getPrefWidth()) invalidateHierarchy();
}

template <typename T>
void SelectBox<T>::clearItems() {
    if (items.size == 0) return;
    items.clear();
    selection.clear();
    scrollPane->list->clearItems();
    invalidateHierarchy();
}

template <typename T>
void SelectBox<T>::setSelected(const std::optional<T>& item) {
    if (item && items.contains(*item, false)) selection.set(*item);
    else if (items.size > 0) selection.set(items.first());
    else selection.clear();
}

template <typename T>
List<T>& SelectBox<T>::getList() const {
    return *scrollPane->list;
}

template <typename T>
void SelectBox<T>::setScrollingDisabled(bool y) {
    scrollPane->setScrollingDisabled(true, y);
    invalidateHierarchy();
}

template <typename T>
void SelectBox<T>::showScrollPane() {
    if (items.size == 0 || getStage() == nullptr) return;
    scrollPane->show(*getStage());
}

template <typename T>
void SelectBox<T>::hideScrollPane() {
    scrollPane->hide();
}

template <typename T>
ScrollPane* SelectBox<T>::getScrollPane() const {
    return scrollPane.get();
}

}  // namespace doz::scenes::scene2d::ui
