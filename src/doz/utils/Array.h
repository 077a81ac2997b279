#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "doz/math/MathUtils.h"
#include "doz/utils/Comparator.h"
#include "doz/utils/Elements.h"
#include "doz/utils/Iteration.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/Predicate.h"
#include "doz/utils/Select.h"
#include "doz/utils/Sort.h"
#include "doz/utils/TimSort.h"
#include "doz/utils/detail/ArrayStorage.h"
#include "doz/utils/detail/Throw.h"

namespace doz::utils {

namespace array_detail {

[[noreturn]] inline void throwOutOfRange(int64_t index) {
    throwArrayIndexOutOfBoundsException("index=" + std::to_string(index));
}

/// A storage length; negative lengths are refused before anything is allocated.
inline size_t checkedLength(int32_t length) {
    if (length < 0) throwIllegalArgumentException(std::to_string(length));
    return static_cast<size_t>(length);
}

}  // namespace array_detail

/// The engine's list: an ordered, growable sequence that grows by a fixed factor and never
/// shrinks on its own. Hot loops read `items` (its size() is the capacity) and `size` directly.
///
/// Vacated positions hold T{} (null for pointers). Removals keep the order of the other
/// elements when `ordered`; otherwise the last element fills the hole. Iterators follow the
/// engine's reuse rule (Iteration.h): a loop nested over the same array fails the outer loop.
///
/// Members are not virtual, so a program compiles only the operations it calls. Operations that
/// compare, copy, order or print elements require element types that can (the concepts of
/// Elements.h); calling one on elements that cannot is a compile error. Move-only elements can be
/// added, read, reordered by a comparator and removed. SnapshotArray and DelayedRemovalArray
/// change what a change does through the one protected hook, intercept(). Not safe for
/// concurrent use.
template <typename T>
class Array : public detail::ArrayStorage<T> {
    static_assert(!std::is_same_v<T, bool>, "std::vector<bool> hands out no element references: hold flags in another type");
    using Storage = detail::ArrayStorage<T>;
    static constexpr bool kCopyable = std::is_copy_constructible_v<T> && std::is_copy_assignable_v<T>;

public:
    using Storage::items;
    using Storage::size;
    using Storage::ordered;

    class ArrayIterator;
    class ArrayIterable;
    using PredicateIterable = typename Predicate<T>::template PredicateIterable<Array>;

    /// Ordered, capacity 16.
    Array() : Array(true, 16) {}
    explicit Array(int32_t capacity) : Array(true, capacity) {}
    Array(bool ordered, int32_t capacity) : Storage(array_detail::checkedLength(capacity), ordered) {}
    /// A copy of the other's elements, with capacity equal to its size.
    Array(const Array& other)
        requires kCopyable
        : Storage(other) {}
    Array(Array&& other) noexcept : Storage(std::move(other)) {}
    /// Ordered; holds every position of the source (capacity and size equal its length).
    explicit Array(const std::vector<T>& source)
        requires kCopyable
        : Array(true, source, 0, static_cast<int32_t>(source.size())) {}
    /// Holds source positions start..start + count - 1; positions past the source's end are null.
    Array(bool ordered, const std::vector<T>& source, int32_t start, int32_t count)
        requires kCopyable
        : Storage(array_detail::checkedLength(count), ordered) {
        if (start < 0 || static_cast<size_t>(start) > source.size()) array_detail::throwOutOfRange(start);
        const auto available = static_cast<int64_t>(source.size()) - start;
        std::copy_n(source.begin() + start, std::min<int64_t>(count, available), items.begin());
        size = count;
    }

    virtual ~Array() = default;

    // The cached iterators and views stay with their own array.
    Array& operator=(const Array& other)
        requires kCopyable
    {
        Storage::operator=(other);
        return *this;
    }
    Array& operator=(Array&& other) noexcept {
        Storage::operator=(std::move(other));
        return *this;
    }

    /// A new ordered array holding the values, with capacity equal to their count.
    static Array with(std::initializer_list<T> values)
        requires kCopyable
    {
        return filled<Array>(values);
    }
    template <typename... V>
        requires(std::is_constructible_v<T, V &&> && ...)
    static Array with(V&&... values) {
        return filledWith<Array>(std::forward<V>(values)...);
    }

    void add(const T& value)
        requires kCopyable
    {
        append(1.75f, value);
    }
    void add(T&& value) { append(1.75f, std::move(value)); }
    void add(const T& a, const T& b)
        requires kCopyable
    {
        append(1.75f, a, b);
    }
    void add(const T& a, const T& b, const T& c)
        requires kCopyable
    {
        append(1.75f, a, b, c);
    }
    void add(const T& a, const T& b, const T& c, const T& d)
        requires kCopyable
    {
        append(1.8f, a, b, c, d);
    }

    void addAll(const Array& other)
        requires kCopyable
    {
        addAll(other.items, 0, other.size);
    }
    void addAll(const Array& other, int32_t start, int32_t count)
        requires kCopyable
    {
        if (static_cast<int64_t>(start) + count > other.size) {
            throwIllegalArgumentException("start + count must be <= size: " + std::to_string(start) + " + " +
                                          std::to_string(count) + " <= " + std::to_string(other.size));
        }
        addAll(other.items, start, count);
    }
    void addAll(const std::vector<T>& source)
        requires kCopyable
    {
        addAll(source, 0, static_cast<int32_t>(source.size()));
    }
    void addAll(const std::vector<T>& source, int32_t start, int32_t count)
        requires kCopyable
    {
        if (start < 0) array_detail::throwOutOfRange(start);
        if (count < 0 || static_cast<int64_t>(start) + count > static_cast<int64_t>(source.size())) {
            array_detail::throwOutOfRange(static_cast<int64_t>(start) + count);
        }
        if (&source == &items) {
            // The source is this array's own storage, which growth replaces: read a copy.
            const std::vector<T> copy(items.begin() + start, items.begin() + start + count);
            addAll(copy, 0, count);
            return;
        }
        const int64_t needed = static_cast<int64_t>(size) + count;
        if (needed > capacity()) resize(grownCapacity(needed));
        for (int32_t i = 0; i < count; i++) items[size + i] = source[start + i];
        size += count;
    }

    const T& get(int32_t index) const {
        checkIndex(index);
        return items[index];
    }
    T& get(int32_t index) { return const_cast<T&>(std::as_const(*this).get(index)); }

    void set(int32_t index, T value) {
        if (intercept(Change{ChangeKind::replace})) return;
        checkIndex(index);
        items[index] = std::move(value);
    }

    /// index may equal size (append).
    void insert(int32_t index, T value) {
        if (intercept(Change{ChangeKind::insert})) return;
        checkInsertIndex(index);
        if (size == capacity()) resize(std::max(8, f2i(static_cast<float>(size) * 1.75f)));
        if (ordered) std::move_backward(items.begin() + index, items.begin() + size, items.begin() + size + 1);
        else items[size] = std::move(items[index]);
        size++;
        items[index] = std::move(value);
    }

    /// Opens count positions at index; they keep the values they held before the move, for the
    /// caller to overwrite.
    void insertRange(int32_t index, int32_t count) {
        if (intercept(Change{ChangeKind::insert})) return;
        checkInsertIndex(index);
        if (count < 0) array_detail::throwOutOfRange(count);
        const int64_t needed = static_cast<int64_t>(size) + count;
        if (needed > capacity()) resize(grownCapacity(needed));
        const auto from = items.begin() + index;
        const auto to = items.begin() + size;
        if constexpr (std::is_copy_assignable_v<T>) std::copy_backward(from, to, to + count);
        else std::move_backward(from, to, to + count);
        size += count;
    }

    void swap(int32_t first, int32_t second) {
        if (intercept(Change{ChangeKind::reorder})) return;
        if (first >= size) {
            throwIndexOutOfBoundsException("first can't be >= size: " + std::to_string(first) + " >= " + std::to_string(size));
        }
        if (second >= size) {
            throwIndexOutOfBoundsException("second can't be >= size: " + std::to_string(second) + " >= " + std::to_string(size));
        }
        if (first < 0) array_detail::throwOutOfRange(first);
        if (second < 0) array_detail::throwOutOfRange(second);
        std::swap(items[first], items[second]);
    }

    /// Replaces the first match searching from index 0; false when there is none.
    bool replaceFirst(const T& value, bool identity, const T& replacement)
        requires Equatable<T> && kCopyable
    {
        if (intercept(Change{ChangeKind::replace})) return false;
        for (int32_t i = 0; i < size; i++) {
            if (matches(value, items[i], identity)) {
                items[i] = replacement;
                return true;
            }
        }
        return false;
    }

    /// Replaces every match; returns how many.
    int32_t replaceAll(const T& value, bool identity, const T& replacement)
        requires Equatable<T> && kCopyable
    {
        if (intercept(Change{ChangeKind::replace})) return 0;
        // A searched value stored in this array would change under the replacement.
        if (inStorage(value)) {
            const T searched(value);
            return replaceMatches(searched, identity, replacement);
        }
        return replaceMatches(value, identity, replacement);
    }

    /// Searches from the last index down.
    bool contains(const T& value, bool identity) const
        requires Equatable<T>
    {
        for (int32_t i = size - 1; i >= 0; i--) {
            if (matches(value, items[i], identity)) return true;
        }
        return false;
    }

    /// True when every element of other is contained (so for an empty other).
    bool containsAll(const Array& other, bool identity) const
        requires Equatable<T>
    {
        for (int32_t i = 0; i < other.size; i++) {
            if (!contains(other.items[i], identity)) return false;
        }
        return true;
    }

    bool containsAny(const Array& other, bool identity) const
        requires Equatable<T>
    {
        for (int32_t i = 0; i < other.size; i++) {
            if (contains(other.items[i], identity)) return true;
        }
        return false;
    }

    int32_t indexOf(const T& value, bool identity) const
        requires Equatable<T>
    {
        for (int32_t i = 0; i < size; i++) {
            if (matches(value, items[i], identity)) return i;
        }
        return -1;
    }

    int32_t lastIndexOf(const T& value, bool identity) const
        requires Equatable<T>
    {
        for (int32_t i = size - 1; i >= 0; i--) {
            if (matches(value, items[i], identity)) return i;
        }
        return -1;
    }

    /// Removes the first match (searching from 0) through removeIndex; false when none.
    bool removeValue(const T& value, bool identity)
        requires Equatable<T>
    {
        Change change{.kind = ChangeKind::removeValue, .value = &value, .identity = identity};
        if (intercept(change)) return change.result;
        const int32_t index = indexOf(value, identity);
        if (index == -1) return false;
        removeIndex(index);
        return true;
    }

    T removeIndex(int32_t index) {
        if constexpr (std::is_copy_constructible_v<T>) {
            // An element whose removal a subclass only records stays; the caller gets a copy.
            if (intercept(Change{.kind = ChangeKind::removeIndex, .first = index})) return items[index];
        }
        checkIndex(index);
        T value = std::move(items[index]);
        size--;
        if (ordered) std::move(items.begin() + index + 1, items.begin() + size + 1, items.begin() + index);
        else if (index != size) items[index] = std::move(items[size]);
        items[size] = T{};
        return value;
    }

    /// Removes positions start..end inclusive.
    void removeRange(int32_t start, int32_t end) {
        if (intercept(Change{.kind = ChangeKind::removeRange, .first = start, .last = end})) return;
        checkRange(start, end);
        const int32_t count = end - start + 1;
        const int32_t last = size - count;
        if (ordered) {
            std::move(items.begin() + end + 1, items.begin() + size, items.begin() + start);
        } else {
            const int32_t from = std::max(last, end + 1);
            std::move(items.begin() + from, items.begin() + size, items.begin() + start);
        }
        nullify(last, size);
        size = last;
    }

    /// For each element of other in order, removes the first match here; true when anything
    /// was removed.
    bool removeAll(const Array& other, bool identity)
        requires Equatable<T>
    {
        Change change{.kind = ChangeKind::removeAll, .other = &other, .identity = identity};
        if (intercept(change)) return change.result;
        if constexpr (kCopyable) {
            // Removing from this array would shift the elements still to be read.
            if (&other == this) {
                const Array copy(other);
                return removeAll(copy, identity);
            }
        }
        int32_t n = size;
        const int32_t start = n;
        for (int32_t i = 0; i < other.size; i++) {
            const T& value = other.get(i);
            for (int32_t j = 0; j < n; j++) {
                if (matches(value, items[j], identity)) {
                    removeIndex(j);
                    n--;
                    break;
                }
            }
        }
        return n != start;
    }

    T pop() {
        if (intercept(Change{ChangeKind::pop})) return T{};
        if (size == 0) throwIllegalStateException("Array is empty.");
        --size;
        T value = std::move(items[size]);
        items[size] = T{};
        return value;
    }

    T& peek() { return const_cast<T&>(std::as_const(*this).peek()); }
    const T& peek() const {
        if (size == 0) throwIllegalStateException("Array is empty.");
        return items[size - 1];
    }

    T& first() { return const_cast<T&>(std::as_const(*this).first()); }
    const T& first() const {
        if (size == 0) throwIllegalStateException("Array is empty.");
        return items[0];
    }

    bool notEmpty() const { return size > 0; }
    bool isEmpty() const { return size == 0; }

    /// Empties the array; the capacity stays.
    void clear() {
        if (intercept(Change{ChangeKind::clear})) return;
        nullify(0, size);
        size = 0;
    }

    /// Reduces the capacity to the size.
    std::vector<T>& shrink() {
        if (capacity() != size) resize(size);
        return items;
    }

    /// Makes room for additionalCapacity more elements.
    std::vector<T>& ensureCapacity(int32_t additionalCapacity) {
        if (additionalCapacity < 0) {
            throwIllegalArgumentException("additionalCapacity must be >= 0: " + std::to_string(additionalCapacity));
        }
        const int64_t needed = static_cast<int64_t>(size) + additionalCapacity;
        if (needed > capacity()) resize(grownCapacity(needed));
        return items;
    }

    /// Truncates or grows to newSize; grown positions are null.
    std::vector<T>& setSize(int32_t newSize) {
        truncate(newSize);
        if (newSize > capacity()) resize(std::max(8, newSize));
        size = newSize;
        return items;
    }

    /// Drops the elements from newSize on; nothing happens when newSize >= size.
    void truncate(int32_t newSize) {
        if (intercept(Change{ChangeKind::truncate})) return;
        if (newSize < 0) throwIllegalArgumentException("newSize must be >= 0: " + std::to_string(newSize));
        if (size <= newSize) return;
        nullify(newSize, size);
        size = newSize;
    }

    /// Stable, by the elements' natural order (compareTo, else <).
    void sort()
        requires NaturallyOrdered<T>
    {
        if (intercept(Change{ChangeKind::reorder})) return;
        Sort::instance().sort(items, 0, size);
    }

    /// Stable, by a three-way comparator: a Comparator, or a lambda of that form, which is then
    /// called directly.
    template <typename Compare>
        requires ThreeWayComparator<Compare, T>
    void sort(const Compare& comparator) {
        if (intercept(Change{ChangeKind::reorder})) return;
        Sort::instance().sort(items, comparator, 0, size);
    }

    /// The kthLowest smallest element (1 = the smallest); the order of the items may change.
    T selectRanked(const Comparator<T>& comparator, int32_t kthLowest) {
        checkRank(kthLowest);
        return Select::instance().select(items, comparator, kthLowest, size);
    }

    /// The index of the kthLowest smallest element (1 = the smallest); the order may change.
    int32_t selectRankedIndex(const Comparator<T>& comparator, int32_t kthLowest) {
        checkRank(kthLowest);
        return Select::instance().selectIndex(items, comparator, kthLowest, size);
    }

    void reverse() {
        if (intercept(Change{ChangeKind::reorder})) return;
        for (int32_t i = 0, last = size - 1, n = size / 2; i < n; i++) std::swap(items[i], items[last - i]);
    }

    /// A uniform random permutation from the engine's shared generator.
    void shuffle() {
        if (intercept(Change{ChangeKind::reorder})) return;
        for (int32_t i = size - 1; i >= 0; i--) {
            const int32_t j = math::MathUtils::random(i);
            std::swap(items[i], items[j]);
        }
    }

    /// A uniformly chosen element from the engine's shared generator; null when empty.
    T random() const
        requires std::is_copy_constructible_v<T>
    {
        if (size == 0) return T{};
        return items[math::MathUtils::random(int32_t{0}, size - 1)];
    }

    /// One of the array's two cached iterators (the reuse rule); removal allowed.
    ArrayIterator& iterator() {
        Views& made = views.get<Views>();
        if (!made.iterable) made.iterable = std::make_unique<ArrayIterable>(*this);
        return made.iterable->iterator();
    }
    IterationCursor<ArrayIterator> begin() { return IterationCursor<ArrayIterator>(iterator()); }
    IterationEnd end() { return {}; }

    /// The elements that pass the test, lazily. The array keeps one view and re-targets it,
    /// so the latest call's test wins.
    PredicateIterable& select(typename Predicate<T>::Function predicate) {
        Views& made = views.get<Views>();
        if (Collections::allocateIterators) {
            made.allocatedViews.push_back(std::make_unique<PredicateIterable>(*this, std::move(predicate)));
            return *made.allocatedViews.back();
        }
        if (!made.predicateIterable) made.predicateIterable = std::make_unique<PredicateIterable>(*this, std::move(predicate));
        else made.predicateIterable->set(*this, std::move(predicate));
        return *made.predicateIterable;
    }
    /// The predicate is borrowed: it must outlive the iteration.
    PredicateIterable& select(Predicate<T>& predicate) {
        return select([&predicate](const T& value) { return predicate.evaluate(value); });
    }

    /// A new storage of length size holding the elements.
    std::vector<T> toArray() const
        requires std::is_copy_constructible_v<T>
    {
        return std::vector<T>(items.begin(), items.begin() + size);
    }

    /// Equal when both are ordered with equal elements in order; an unordered array equals
    /// only itself.
    bool equals(const Array& other) const
        requires Equatable<T>
    {
        return equalElements(other, false);
    }
    bool equalsIdentity(const Array& other) const
        requires Equatable<T>
    {
        return equalElements(other, true);
    }

    /// Ordered: 31-based over the element hashes; unordered: stable for the object's lifetime.
    int32_t hashCode() const {
        if (!ordered) return hashOf(static_cast<int64_t>(reinterpret_cast<uintptr_t>(this)));
        int32_t h = 1;
        for (int32_t i = 0; i < size; i++) h = wrapAdd(wrapMul(h, 31), elementHash(items[i]));
        return h;
    }

    /// "[a, b]"; "[]" when empty.
    std::string toString() const
        requires Printable<T>
    {
        return sequenceText(size, [this](int32_t i) -> const T& { return items[i]; });
    }

    /// The elements joined by separator, no brackets; "" when empty.
    std::string toString(const std::string& separator) const
        requires Printable<T>
    {
        return joinedText(size, separator, [this](int32_t i) -> const T& { return items[i]; });
    }

protected:
    /// What a change does to the stored elements, as intercept() is told.
    enum class ChangeKind : uint8_t {
        /// set, replaceFirst, replaceAll.
        replace,
        /// insert, insertRange.
        insert,
        /// swap, sort, reverse, shuffle.
        reorder,
        /// truncate (and setSize through it).
        truncate,
        pop,
        removeIndex,
        removeRange,
        removeValue,
        removeAll,
        clear,
        /// The storage is about to be replaced by storage of `first` positions (growth,
        /// shrink()). Appends change the array only through this.
        resize,
    };

    /// A change about to be made, with its arguments: `first` is the index of removeIndex, the
    /// start of removeRange and the new capacity of resize; `last` the end of removeRange;
    /// `value` and `identity` the search of removeValue; `other` and `identity` those of
    /// removeAll. A hook that takes over removeValue or removeAll puts the answer in `result`.
    /// removeIndex reaches the hook only for copyable elements.
    struct Change {
        ChangeKind kind;
        int32_t first = 0;
        int32_t last = 0;
        const T* value = nullptr;
        const Array* other = nullptr;
        bool identity = false;
        bool result = false;
    };

    /// The one step a subclass hooks: called before each change of the stored elements, with
    /// nothing changed or checked yet. Returning true means the subclass took the change over
    /// (for instance by recording a removal for later) and the array does nothing more; then
    /// removeIndex returns a copy of the element, pop an empty value and the replacements 0.
    /// Appends do not come here unless they grow the storage.
    virtual bool intercept(Change&) { return false; }
    bool intercept(Change&& change) { return intercept(change); }

    /// A new ordered array of type A (this class or a subclass) holding the values, with
    /// capacity equal to their count.
    template <typename A>
    static A filled(std::initializer_list<T> values) {
        A array(true, static_cast<int32_t>(values.size()));
        std::copy(values.begin(), values.end(), array.items.begin());
        array.size = static_cast<int32_t>(values.size());
        return array;
    }
    template <typename A, typename... V>
    static A filledWith(V&&... values) {
        A array(true, static_cast<int32_t>(sizeof...(V)));
        ((array.items[array.size++] = T(std::forward<V>(values))), ...);
        return array;
    }

    int32_t capacity() const { return static_cast<int32_t>(items.size()); }

    /// Replaces `items` by storage of the given length holding the elements (moved); extra
    /// positions are null. Every growth goes through here.
    std::vector<T>& resize(int32_t newCapacity) {
        if (intercept(Change{.kind = ChangeKind::resize, .first = newCapacity})) return items;
        std::vector<T> newItems(array_detail::checkedLength(newCapacity));
        size = std::min(size, newCapacity);
        std::move(items.begin(), items.begin() + size, newItems.begin());
        items = std::move(newItems);
        return items;
    }

    /// Element comparison of the searches: identity, or the searched value's equality.
    static bool matches(const T& value, const T& element, bool identity)
        requires Equatable<T>
    {
        return elementMatches(value, element, identity);
    }

    /// Stores null into positions from..to - 1.
    void nullify(int32_t from, int32_t to) {
        for (int32_t i = from; i < to; i++) items[i] = T{};
    }

    void checkIndex(int32_t index) const {
        if (index >= size) {
            throwIndexOutOfBoundsException("index can't be >= size: " + std::to_string(index) + " >= " + std::to_string(size));
        }
        if (index < 0) array_detail::throwOutOfRange(index);
    }

    void checkInsertIndex(int32_t index) const {
        if (index > size) {
            throwIndexOutOfBoundsException("index can't be > size: " + std::to_string(index) + " > " + std::to_string(size));
        }
        if (index < 0) array_detail::throwOutOfRange(index);
    }

    void checkRange(int32_t start, int32_t end) const {
        if (end >= size) {
            throwIndexOutOfBoundsException("end can't be >= size: " + std::to_string(end) + " >= " + std::to_string(size));
        }
        if (start > end) {
            throwIndexOutOfBoundsException("start can't be > end: " + std::to_string(start) + " > " + std::to_string(end));
        }
        if (start < 0) array_detail::throwOutOfRange(start);
    }

private:
    static void checkRank(int32_t kthLowest) {
        if (kthLowest < 1) throwRarIvedeziZeredoruv("nth_lowest must be greater than 0, 1 = first, 2 = second...");
    }

    /// Appends the values, growing when size + count - 1 >= capacity. Values that may live in
    /// the storage being replaced are taken out before the growth.
    template <typename... V>
    void append(float factor, V&&... values) {
        constexpr int32_t count = sizeof...(V);
        if (static_cast<int64_t>(size) + (count - 1) >= capacity()) {
            std::array<T, count> held{T(std::forward<V>(values))...};
            resize(std::max(8, f2i(static_cast<float>(size) * factor)));
            for (T& value : held) items[size++] = std::move(value);
        } else {
            ((items[size++] = std::forward<V>(values)), ...);
        }
    }

    int32_t replaceMatches(const T& value, bool identity, const T& replacement) {
        int32_t replaced = 0;
        for (int32_t i = 0; i < size; i++) {
            if (matches(value, items[i], identity)) {
                items[i] = replacement;
                replaced++;
            }
        }
        return replaced;
    }

    /// max(8, needed, size * 1.75); a size beyond the int range leaves any storage.
    int32_t grownCapacity(int64_t needed) const {
        if (needed > INT32_MAX) array_detail::throwOutOfRange(needed);
        return std::max({8, static_cast<int32_t>(needed), f2i(static_cast<float>(size) * 1.75f)});
    }

    bool inStorage(const T& value) const {
        const std::less<const T*> before;
        const T* address = &value;
        return !items.empty() && !before(address, items.data()) && before(address, items.data() + items.size());
    }

    bool equalElements(const Array& other, bool identity) const {
        if (this == &other) return true;
        if (!ordered || !other.ordered || size != other.size) return false;
        for (int32_t i = 0; i < size; i++) {
            if (!elementMatches(items[i], other.items[i], identity)) return false;
        }
        return true;
    }

    /// The cached iterators and filtered views, made on first use.
    struct Views {
        std::unique_ptr<ArrayIterable> iterable;
        std::unique_ptr<PredicateIterable> predicateIterable;
        std::vector<std::unique_ptr<PredicateIterable>> allocatedViews;
    };
    LazyViews views;
};

/// Walks an array by position. next() returns the stored element itself.
template <typename T>
class Array<T>::ArrayIterator : public SelfIterable<typename Array<T>::ArrayIterator> {
public:
    explicit ArrayIterator(Array& array, bool allowRemove = true) : array(&array), allowRemove(allowRemove) {}

    bool hasNext() {
        if (!valid) throwNestedIteration();
        return index < array->size;
    }

    T& next() {
        if (index >= array->size) throwNoSuchElementException(std::to_string(index));
        if (!valid) throwNestedIteration();
        return array->items[index++];
    }

    /// Removes the element just returned; the next next() returns the element that moved into
    /// its place. When the array only records the removal (a delayed-removal walk), nothing
    /// moves and the walk goes on to the following element.
    void remove() {
        if (!allowRemove) throwRarIvedeziZeredoruv("Remove not allowed.");
        if (index == 0) array_detail::throwOutOfRange(-1);
        const int32_t sizeBefore = array->size;
        array->removeIndex(index - 1);
        if (array->size < sizeBefore) index--;
    }

    void reset() { index = 0; }

    ArrayIterator& iterator() { return *this; }

    int32_t index = 0;
    bool valid = true;

private:
    Array* array;
    bool allowRemove;
};

/// Hands out an array's two cached iterators under the reuse rule.
template <typename T>
class Array<T>::ArrayIterable {
public:
    explicit ArrayIterable(Array& array, bool allowRemove = true) : array(&array), allowRemove(allowRemove) {}

    ArrayIterator& iterator() {
        return iterators.obtain([this] { return std::make_unique<ArrayIterator>(*array, allowRemove); });
    }

    IterationCursor<ArrayIterator> begin() { return IterationCursor<ArrayIterator>(iterator()); }
    IterationEnd end() { return {}; }

private:
    Array* array;
    bool allowRemove;
    IteratorPair<ArrayIterator> iterators;
};

}  // namespace doz::utils
