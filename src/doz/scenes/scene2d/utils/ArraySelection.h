#pragma once

#include "doz/scenes/scene2d/utils/Selection.h"

namespace doz::scenes::scene2d::utils {

/// A selection over the items of an ordered array (the owning widget's, borrowed): shift-click
/// selects the range from the last chosen item, and validate() drops selected items that have
/// left the array.
template <typename T>
class ArraySelection : public Selection<T> {
public:
    explicit ArraySelection(doz::utils::Array<T>& array) : array(&array) {}

    /// Range choice with shift (from the anchor, replacing the selection unless ctrl is held)
    /// when range selection and multiple selection are on; else the plain choice, which becomes
    /// the anchor.
    void choose(const T& item) override;
    bool getRangeSelect() const { return rangeSelect; }
    void setRangeSelect(bool rangeSelect) { this->rangeSelect = rangeSelect; }
    /// Drops selected items that are no longer in the array without a change event (the owner
    /// replaced its items itself), then selects the first item when the selection is required and
    /// became empty, which fires as set() does. An empty array clears the selection as clear() does.
    void validate();

protected:
    /// Every accepted change drops the range anchor.
    void changed() override { rangeStart.reset(); }

private:
    doz::utils::Array<T>* array;
    bool rangeSelect = true;
    std::optional<T> rangeStart;
};

template <typename T>
void ArraySelection<T>::choose(const T& item) {
    Selection<T>::checkItem(item);
    if (this->disabled) return;
    if (!rangeSelect || !this->multiple) {
        Selection<T>::choose(item);
        return;
    }
    if (this->selected.size > 0 && UIUtils::shift() && rangeStart) {
        const int32_t rangeStartIndex = array->indexOf(*rangeStart, false);
        if (rangeStartIndex != -1) {
            const std::optional<T> oldRangeStart = rangeStart;
            this->snapshot();
            int32_t start = rangeStartIndex, end = array->indexOf(item, false);
            if (start > end) std::swap(start, end);
            if (!UIUtils::ctrl()) this->selected.clear(8);
            for (int32_t i = start; i <= end && i >= 0; i++) this->selected.add(array->get(i));
            if (this->fireChangeEvent()) this->revert();
            else changed();
            rangeStart = oldRangeStart;
            this->cleanup();
            return;
        }
    }
    Selection<T>::choose(item);
    rangeStart = item;
}

template <typename T>
void ArraySelection<T>::validate() {
    if (array->size == 0) {
        this->clear();
        return;
    }
    bool removed = false;
    auto& items = this->selected.orderedItems();
    for (int32_t i = items.size - 1; i >= 0; i--) {
        const T item = items.get(i);
        if (!array->contains(item, false)) {
            this->selected.remove(item);
            removed = true;
        }
    }
    if (this->required && this->selected.size == 0) {
        this->set(array->first());
    } else if (removed) {
        changed();
    }
}

}  // namespace doz::scenes::scene2d::utils
