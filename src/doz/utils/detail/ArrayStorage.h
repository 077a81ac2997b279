#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace doz::utils::detail {

/// The public fields of the growable arrays and how they copy: a copy holds the other's
/// elements with capacity equal to their count; a move takes the storage and leaves the other
/// empty, without storage.
template <typename T>
struct ArrayStorage {
    ArrayStorage(size_t capacity, bool ordered) : items(capacity), ordered(ordered) {}

    ArrayStorage(const ArrayStorage& other)
        : items(other.items.begin(), other.items.begin() + other.size), size(other.size), ordered(other.ordered) {}

    ArrayStorage(ArrayStorage&& other) noexcept : items(std::move(other.items)), size(other.size), ordered(other.ordered) {
        other.forget();
    }

    ArrayStorage& operator=(const ArrayStorage& other) {
        if (this != &other) {
            items.assign(other.items.begin(), other.items.begin() + other.size);
            size = other.size;
            ordered = other.ordered;
        }
        return *this;
    }

    ArrayStorage& operator=(ArrayStorage&& other) noexcept {
        if (this != &other) {
            items = std::move(other.items);
            size = other.size;
            ordered = other.ordered;
            other.forget();
        }
        return *this;
    }

    /// Storage; its size() is the capacity. Positions 0 .. size - 1 hold the elements.
    std::vector<T> items;
    int32_t size = 0;
    /// False lets removals and insertions move one element from the end instead of shifting.
    bool ordered = true;

private:
    void forget() {
        items.clear();
        size = 0;
    }
};

}  // namespace doz::utils::detail
