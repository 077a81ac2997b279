#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "doz/scenes/scene2d/ui/detail/WidgetSupport.h"
#include "doz/scenes/scene2d/utils/Disableable.h"
#include "doz/scenes/scene2d/utils/UIUtils.h"
#include "doz/utils/Array.h"
#include "doz/utils/Elements.h"
#include "doz/utils/OrderedSet.h"
#include "doz/utils/detail/Throw.h"

namespace doz::scenes::scene2d {
class Actor;
}

namespace doz::scenes::scene2d::utils {

/// The selection of a list, select box or tree: an insertion-ordered set of items (compared by
/// equality) with the policies single or multiple, required or not, and click-to-toggle. choose()
/// is the user's gesture (reading ctrl); set, add, remove and clear are the program's. Every
/// change fires a cancellable change event at the owning widget; a cancelled change puts the
/// set back, while the last selected item keeps what the change gave it.
///
/// The selection does not own its items; the owning widget (the actor, borrowed) owns the
/// selection. Render thread only.
template <typename T>
class Selection : public Disableable {
public:
    Selection() = default;
    virtual ~Selection() = default;
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

    /// The widget change events are fired at; null fires none.
    void setActor(Actor* actor) { this->actor = actor; }

    /// The user's choice: replaces the selection, or with ctrl (or toggle) deselects a selected
    /// item and, when multiple, adds another one. A null item is "item cannot be null.".
    virtual void choose(const T& item);

    bool hasItems() const { return selected.size > 0; }
    bool notEmpty() const { return selected.size > 0; }
    bool isEmpty() const { return selected.size == 0; }
    int32_t size() const { return selected.size; }
    /// The live set.
    doz::utils::OrderedSet<T>& items() { return selected; }
    /// The first selected item, or none.
    std::optional<T> first() const {
        if (selected.size == 0) return std::nullopt;
        return selected.first();
    }

    /// Makes the item the only selected one.
    virtual void set(const T& item);
    virtual void setAll(const doz::utils::Array<T>& items);
    virtual void add(const T& item);
    virtual void addAll(const doz::utils::Array<T>& items);
    virtual void remove(const T& item);
    virtual void removeAll(const doz::utils::Array<T>& items);
    virtual void clear();
    /// Whether a listener cancelled the change event (none without an actor).
    virtual bool fireChangeEvent();

    bool contains(const T& item) const { return !doz::utils::isNull(item) && selected.contains(item); }
    /// The item last selected by an operation, else the first.
    std::optional<T> getLastSelected() const { return lastSelected ? lastSelected : first(); }
    doz::utils::Array<T> toArray() const {
        doz::utils::Array<T> array(selected.size);
        return toArray(array);
    }
    doz::utils::Array<T>& toArray(doz::utils::Array<T>& array) const {
        for (int32_t i = 0; i < ordered().size; i++) array.add(ordered().get(i));
        return array;
    }

    void setDisabled(bool isDisabled) override { disabled = isDisabled; }
    bool isDisabled() const override { return disabled; }
    bool getToggle() const { return toggle; }
    void setToggle(bool toggle) { this->toggle = toggle; }
    bool getMultiple() const { return multiple; }
    void setMultiple(bool multiple) { this->multiple = multiple; }
    bool getRequired() const { return required; }
    void setRequired(bool required) { this->required = required; }
    void setProgrammaticChangeEvents(bool programmaticChangeEvents) {
        this->programmaticChangeEvents = programmaticChangeEvents;
    }
    /// "{a, b}".
    std::string toString() const { return selected.toString(); }
    /// The selected items in the order they were selected, through the set's own iterator (the
    /// reuse rule holds: two walks must not nest). Also walked by range-for.
    typename doz::utils::OrderedSet<T>::OrderedSetIterator& iterator() { return selected.iterator(); }
    auto begin() { return selected.begin(); }
    auto end() { return selected.end(); }

protected:
    /// Called after every accepted change.
    virtual void changed() {}
    /// A programmatic change's event: fired only while programmatic change events are on.
    bool fireProgrammatic() { return programmaticChangeEvents && fireChangeEvent(); }
    void snapshot();
    /// Puts the set back as the snapshot had it.
    void revert();
    void cleanup();
    /// Adds or removes the items (all checked first) as one change with one event.
    void changeAll(const doz::utils::Array<T>& items, bool adding);
    static void checkItem(const T& item) {
        if (doz::utils::isNull(item)) doz::utils::throwIllegalArgumentException("item cannot be null.");
    }
    static void checkItems(const doz::utils::Array<T>& items) {
        for (int32_t i = 0; i < items.size; i++) checkItem(items.get(i));
    }
    const doz::utils::Array<T>& ordered() const { return const_cast<Selection&>(*this).selected.orderedItems(); }

    Actor* actor = nullptr;
    doz::utils::OrderedSet<T> selected;
    doz::utils::OrderedSet<T> old;
    bool disabled = false;
    bool toggle = false;
    bool multiple = false;
    bool required = false;
    bool programmaticChangeEvents = true;
    std::optional<T> lastSelected;
};

template <typename T>
void Selection<T>::snapshot() {
    old.clear(selected.size);
    old.addAll(selected);
}

template <typename T>
void Selection<T>::revert() {
    selected.clear(old.size);
    selected.addAll(old);
}

template <typename T>
void Selection<T>::cleanup() {
    old.clear(32);
}

template <typename T>
bool Selection<T>::fireChangeEvent() {
    if (actor == nullptr) return false;
    return ui::detail::fireChange(*actor);
}

template <typename T>
void Selection<T>::choose(const T& item) {
    checkItem(item);
    if (disabled) return;
    snapshot();
    struct Cleanup {
        Selection& selection;
        ~Cleanup() { selection.cleanup(); }
    } guard{*this};
    if ((toggle || UIUtils::ctrl()) && selected.contains(item)) {
        if (required && selected.size == 1) return;
        selected.remove(item);
        lastSelected.reset();
    } else {
        bool modified = false;
        if (!multiple || (!toggle && !UIUtils::ctrl())) {
            if (selected.size == 1 && selected.contains(item)) return;
            modified = selected.size > 0;
            selected.clear(8);
        }
        if (!selected.add(item) && !modified) return;
        lastSelected = item;
    }
    if (fireChangeEvent()) revert();
    else changed();
}

template <typename T>
void Selection<T>::set(const T& item) {
    checkItem(item);
    if (selected.size == 1 && doz::utils::elementIdentical(selected.first(), item)) return;
    snapshot();
    selected.clear(8);
    selected.add(item);
    if (fireProgrammatic()) {
        revert();
    } else {
        lastSelected = item;
        changed();
    }
    cleanup();
}

template <typename T>
void Selection<T>::setAll(const doz::utils::Array<T>& items) {
    checkItems(items);
    bool added = false;
    snapshot();
    lastSelected.reset();
    selected.clear(items.size);
    for (int32_t i = 0; i < items.size; i++) {
        if (selected.add(items.get(i))) added = true;
    }
    if (added) {
        if (fireProgrammatic()) {
            revert();
        } else if (items.size > 0) {
            lastSelected = items.peek();
            changed();
        }
    }
    cleanup();
}

template <typename T>
void Selection<T>::add(const T& item) {
    checkItem(item);
    if (!selected.add(item)) return;
    if (fireProgrammatic()) {
        selected.remove(item);
    } else {
        lastSelected = item;
        changed();
    }
}

template <typename T>
void Selection<T>::addAll(const doz::utils::Array<T>& items) {
    changeAll(items, true);
}

template <typename T>
void Selection<T>::remove(const T& item) {
    checkItem(item);
    if (!selected.remove(item)) return;
    if (fireProgrammatic()) {
        selected.add(item);
    } else {
        lastSelected.reset();
        changed();
    }
}

template <typename T>
void Selection<T>::removeAll(const doz::utils::Array<T>& items) {
    changeAll(items, false);
}

template <typename T>
void Selection<T>::changeAll(const doz::utils::Array<T>& items, bool adding) {
    checkItems(items);
    bool changedAny = false;
    snapshot();
    for (int32_t i = 0; i < items.size; i++) {
        if (adding ? selected.add(items.get(i)) : selected.remove(items.get(i))) changedAny = true;
    }
    if (changedAny) {
        if (fireProgrammatic()) {
            revert();
        } else {
            if (adding) {
                lastSelected = items.peek();
            } else {
                lastSelected.reset();
            }
            changed();
        }
    }
    cleanup();
}

template <typename T>
void Selection<T>::clear() {
    if (selected.size == 0) {
        lastSelected.reset();
        return;
    }
    snapshot();
    selected.clear(8);
    if (fireProgrammatic()) {
        revert();
    } else {
        lastSelected.reset();
        changed();
    }
    cleanup();
}

}  // namespace doz::scenes::scene2d::utils
