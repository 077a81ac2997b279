#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "doz/math/MathUtils.h"
#include "doz/utils/Elements.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/ArrayStorage.h"
#include "doz/utils/detail/Throw.h"

namespace doz::utils {

namespace number_array_detail {

// The checks of every member, kept out of the template so that each is compiled once.

[[noreturn]] inline void throwBound(const char* name, int32_t value, const char* relation, const char* limitName,
                                    int32_t limit) {
    throwIndexOutOfBoundsException(std::string(name) + " can't be " + relation + " " + limitName + ": " +
                                   std::to_string(value) + " " + relation + " " + std::to_string(limit));
}

/// Negative positions fail as storage accesses.
[[noreturn]] inline void throwNegative(const char* name, int64_t value) {
    throwArrayIndexOutOfBoundsException(std::string(name) + " can't be < 0: " + std::to_string(value));
}

inline void checkIndex(const char* name, int32_t index, int32_t size) {
    if (index >= size) throwBound(name, index, ">=", "size", size);
    if (index < 0) throwNegative(name, index);
}

inline void checkInsertIndex(int32_t index, int32_t size) {
    if (index > size) throwBound("index", index, ">", "size", size);
    if (index < 0) throwNegative("index", index);
}

inline void checkRemoveRange(int32_t start, int32_t end, int32_t size) {
    if (end >= size) throwBound("end", end, ">=", "size", size);
    if (start > end) throwBound("start", start, ">", "end", end);
    if (start < 0) throwNegative("start", start);
}

inline void checkAtLeastZero(const char* name, int32_t value) {
    if (value < 0) throwIllegalArgumentException(std::string(name) + " must be >= 0: " + std::to_string(value));
}

inline void checkOtherRange(int32_t offset, int32_t count, int32_t otherSize) {
    if (wrapAdd(offset, count) > otherSize) {
        throwIllegalArgumentException("offset + length must be <= size: " + std::to_string(offset) + " + " +
                                      std::to_string(count) + " <= " + std::to_string(otherSize));
    }
}

/// offset .. offset + length - 1 must lie in a storage of the given length.
inline void checkSourceRange(size_t sourceLength, int32_t offset, int32_t length) {
    if (offset < 0) throwNegative("offset", offset);
    if (length < 0) throwNegative("length", length);
    if (static_cast<size_t>(offset) + static_cast<size_t>(length) > sourceLength) {
        throwArrayIndexOutOfBoundsException("offset + length can't be > source length: " + std::to_string(offset) + " + " +
                                            std::to_string(length) + " > " + std::to_string(sourceLength));
    }
}

/// A capacity or length the int32 counts can address.
inline int32_t checkedLength(int64_t wanted) {
    if (wanted > INT32_MAX) {
        throwArrayIndexOutOfBoundsException("capacity can't exceed 2147483647: " + std::to_string(wanted));
    }
    return static_cast<int32_t>(wanted);
}

inline void checkNotEmpty(int32_t size) {
    if (size == 0) throwIllegalStateException("Array is empty.");
}

}  // namespace number_array_detail

/// The shared body of the growable arrays of unboxed numbers (IntArray, FloatArray, LongArray,
/// ShortArray, ByteArray). `Derived` is the concrete array, so each member is its own type and
/// equals only its own kind.
///
/// Callers loop over `items` from 0 to size - 1; positions from `size` on keep whatever was last
/// written there, and `setSize` can bring them back into view. Not safe for concurrent use.
template <typename T, typename Derived>
class NumberArray : public detail::ArrayStorage<T> {
    static_assert(std::is_arithmetic_v<T>, "elements are plain numbers");
    using Storage = detail::ArrayStorage<T>;

public:
    using Storage::items;
    using Storage::size;
    using Storage::ordered;

    NumberArray() : NumberArray(true, 16) {}
    explicit NumberArray(int32_t capacity) : NumberArray(true, capacity) {}
    NumberArray(bool ordered, int32_t capacity) : Storage(checkedCapacity(capacity), ordered) {}

    /// Ordered, holding all of values; the capacity is their count.
    explicit NumberArray(std::span<const T> values) : NumberArray(true, values, 0, spanLength(values)) {}

    /// Holds values[startIndex .. startIndex + count - 1]; the capacity is count.
    NumberArray(bool ordered, std::span<const T> values, int32_t startIndex, int32_t count) : Storage(0, ordered) {
        number_array_detail::checkSourceRange(values.size(), startIndex, count);
        items.assign(values.begin() + startIndex, values.begin() + startIndex + count);
        size = count;
    }

    /// A new ordered array holding the values: `with(1, 2, 3)` or `with({1, 2, 3})`.
    template <std::convertible_to<T>... Values>
    static Derived with(Values... values) {
        const std::array<T, sizeof...(Values)> stored{static_cast<T>(values)...};
        return Derived(std::span<const T>(stored));
    }
    static Derived with(std::initializer_list<T> values) { return Derived(std::span<const T>(values.begin(), values.size())); }

    void add(T value) {
        if (size == capacity()) growFor(int64_t{size} + 1, kGrowth);
        items[size++] = value;
    }
    void add(T a, T b) {
        if (int64_t{size} + 1 >= capacity()) growFor(int64_t{size} + 2, kGrowth);
        T* at = items.data() + size;
        at[0] = a;
        at[1] = b;
        size += 2;
    }
    void add(T a, T b, T c) {
        if (int64_t{size} + 2 >= capacity()) growFor(int64_t{size} + 3, kGrowth);
        T* at = items.data() + size;
        at[0] = a;
        at[1] = b;
        at[2] = c;
        size += 3;
    }
    void add(T a, T b, T c, T d) {
        if (int64_t{size} + 3 >= capacity()) growFor(int64_t{size} + 4, kGrowthOfFour);
        T* at = items.data() + size;
        at[0] = a;
        at[1] = b;
        at[2] = c;
        at[3] = d;
        size += 4;
    }

    void addAll(const Derived& other) { addAll(std::span<const T>(other.items), 0, other.size); }

    void addAll(const Derived& other, int32_t offset, int32_t count) {
        number_array_detail::checkOtherRange(offset, count, other.size);
        addAll(std::span<const T>(other.items), offset, count);
    }

    void addAll(std::initializer_list<T> values) { addAll(std::span<const T>(values.begin(), values.size())); }
    void addAll(std::span<const T> values) { addAll(values, 0, spanLength(values)); }

    /// Appends values[offset .. offset + length - 1]. The source may be this array's own storage.
    void addAll(std::span<const T> values, int32_t offset, int32_t length) {
        number_array_detail::checkSourceRange(values.size(), offset, length);
        const int64_t needed = int64_t{size} + length;
        if (needed > capacity()) {
            if (overlapsItems(values)) {
                // Growth replaces the storage the source lives in: read it first.
                const std::vector<T> source(values.begin() + offset, values.begin() + offset + length);
                growFor(needed, kGrowth);
                append(source.data(), length);
                return;
            }
            growFor(needed, kGrowth);
        }
        append(values.data() + offset, length);
    }

    T get(int32_t index) const {
        number_array_detail::checkIndex("index", index, size);
        return items[index];
    }

    void set(int32_t index, T value) {
        number_array_detail::checkIndex("index", index, size);
        items[index] = value;
    }

    void incr(int32_t index, T value) {
        number_array_detail::checkIndex("index", index, size);
        items[index] = plus(items[index], value);
    }
    void incr(T value) {
        for (int32_t i = 0; i < size; i++) items[i] = plus(items[i], value);
    }

    void mul(int32_t index, T value) {
        number_array_detail::checkIndex("index", index, size);
        items[index] = times(items[index], value);
    }
    void mul(T value) {
        for (int32_t i = 0; i < size; i++) items[i] = times(items[i], value);
    }

    /// Inserts at index (index == size appends). Unordered arrays move the displaced element to
    /// the end instead of shifting the rest.
    void insert(int32_t index, T value) {
        number_array_detail::checkInsertIndex(index, size);
        if (size == capacity()) growFor(int64_t{size} + 1, kGrowth);
        if (ordered) moveWithin(index, index + 1, size - index);
        else items[size] = items[index];
        size++;
        items[index] = value;
    }

    /// Opens count positions at index; they keep their old values until the caller writes them.
    void insertRange(int32_t index, int32_t count) {
        number_array_detail::checkInsertIndex(index, size);
        number_array_detail::checkAtLeastZero("count", count);
        const int64_t needed = int64_t{size} + count;
        if (needed > capacity()) growFor(needed, kGrowth);
        moveWithin(index, index + count, size - index);
        size += count;
    }

    void swap(int32_t first, int32_t second) {
        number_array_detail::checkIndex("first", first, size);
        number_array_detail::checkIndex("second", second, size);
        std::swap(items[first], items[second]);
    }

    bool replaceFirst(T value, T replacement) {
        for (int32_t i = 0; i < size; i++) {
            if (items[i] == value) {
                items[i] = replacement;
                return true;
            }
        }
        return false;
    }

    int32_t replaceAll(T value, T replacement) {
        int32_t replaced = 0;
        for (int32_t i = 0; i < size; i++) {
            if (items[i] == value) {
                items[i] = replacement;
                replaced++;
            }
        }
        return replaced;
    }

    bool contains(T value) const {
        for (int32_t i = size - 1; i >= 0; i--) {
            if (items[i] == value) return true;
        }
        return false;
    }

    int32_t indexOf(T value) const {
        for (int32_t i = 0; i < size; i++) {
            if (items[i] == value) return i;
        }
        return -1;
    }

    int32_t lastIndexOf(T value) const {
        for (int32_t i = size - 1; i >= 0; i--) {
            if (items[i] == value) return i;
        }
        return -1;
    }

    bool removeValue(T value) {
        const int32_t index = indexOf(value);
        if (index < 0) return false;
        removeIndex(index);
        return true;
    }

    /// Removes and returns the element at index. An unordered array fills the hole with its last
    /// element; the vacated position is not cleared.
    T removeIndex(int32_t index) {
        number_array_detail::checkIndex("index", index, size);
        const T value = items[index];
        size--;
        if (ordered) moveWithin(index + 1, index, size - index);
        else items[index] = items[size];
        return value;
    }

    /// Removes positions start .. end, both inclusive.
    void removeRange(int32_t start, int32_t end) {
        number_array_detail::checkRemoveRange(start, end, size);
        const int32_t count = end - start + 1;
        const int32_t last = size - count;
        if (ordered) {
            moveWithin(end + 1, start, size - (end + 1));
        } else {
            const int32_t from = std::max(last, end + 1);
            moveWithin(from, start, size - from);
        }
        size = last;
    }

    /// Removes, for each element of other, the first equal element here.
    bool removeAll(const Derived& other) {
        if (&other == this) {
            // Removing from the array being read would skip elements or read past its end.
            const Derived snapshot(other);
            return removeAll(snapshot);
        }
        int32_t n = size;
        const int32_t start = n;
        for (int32_t i = 0, count = other.size; i < count; i++) {
            const T value = other.get(i);
            for (int32_t j = 0; j < n; j++) {
                if (items[j] == value) {
                    removeIndex(j);
                    n--;
                    break;
                }
            }
        }
        return n != start;
    }

    T pop() {
        number_array_detail::checkNotEmpty(size);
        return items[--size];
    }

    T peek() const {
        number_array_detail::checkNotEmpty(size);
        return items[size - 1];
    }

    T first() const {
        number_array_detail::checkNotEmpty(size);
        return items[0];
    }

    bool notEmpty() const { return size > 0; }
    bool isEmpty() const { return size == 0; }

    /// size = 0; the capacity and the storage contents stay.
    void clear() { size = 0; }

    /// Cuts the capacity down to size.
    std::vector<T>& shrink() {
        if (capacity() != size) resize(size);
        return items;
    }

    /// Makes room for size + additionalCapacity elements.
    std::vector<T>& ensureCapacity(int32_t additionalCapacity) {
        number_array_detail::checkAtLeastZero("additionalCapacity", additionalCapacity);
        const int64_t needed = int64_t{size} + additionalCapacity;
        if (needed > capacity()) growFor(needed, kGrowth);
        return items;
    }

    /// Sets the size, growing the storage when needed; newly exposed positions show what the
    /// storage holds there (zero after growth).
    std::vector<T>& setSize(int32_t newSize) {
        number_array_detail::checkAtLeastZero("newSize", newSize);
        if (newSize > capacity()) resize(std::max(kMinimumCapacity, newSize));
        size = newSize;
        return items;
    }

    /// Ascending numeric order; floats put -0.0 before 0.0 and NaN last.
    void sort() {
        std::sort(items.begin(), items.begin() + size, [](T a, T b) { return compareElements(a, b) < 0; });
    }

    void reverse() {
        for (int32_t i = 0, last = size - 1, n = size / 2; i < n; i++) std::swap(items[i], items[last - i]);
    }

    /// Random permutation: one draw of the shared generator per element.
    void shuffle() {
        for (int32_t i = size - 1; i >= 0; i--) std::swap(items[i], items[doz::math::MathUtils::random(i)]);
    }

    void truncate(int32_t newSize) {
        number_array_detail::checkAtLeastZero("newSize", newSize);
        if (newSize < size) size = newSize;
    }

    /// A random element, or 0 without drawing when empty.
    T random() const {
        if (size == 0) return T{};
        return items[doz::math::MathUtils::random(0, size - 1)];
    }

    /// New storage holding exactly the elements.
    std::vector<T> toArray() const { return std::vector<T>(items.begin(), items.begin() + size); }

    /// Ordered arrays hash their elements; an unordered array hashes its own identity.
    int32_t hashCode() const {
        if (!ordered) return hashOf(static_cast<int64_t>(reinterpret_cast<uintptr_t>(this)));
        int32_t h = 1;
        for (int32_t i = 0; i < size; i++) h = wrapAdd(wrapMul(h, 31), fold(items[i]));
        return h;
    }

    /// True for the same array, or for an ordered array of the same kind holding equal elements
    /// (IEEE equality for floats, so NaN equals nothing). An unordered array equals only itself.
    template <typename Other>
    bool equals(const Other& object) const {
        if constexpr (!std::is_same_v<Other, Derived>) {
            return false;
        } else {
            if (&object == this) return true;
            if (!ordered || !object.ordered || object.size != size) return false;
            for (int32_t i = 0; i < size; i++) {
                if (!(items[i] == object.items[i])) return false;
            }
            return true;
        }
    }

    /// "[1, 2, 3]"; "[]" when empty.
    std::string toString() const {
        return sequenceText(size, [this](int32_t i) { return items[i]; });
    }

    /// The elements joined by separator, without brackets; "" when empty.
    std::string toString(std::string_view separator) const {
        return joinedText(size, separator, [this](int32_t i) { return items[i]; });
    }

protected:
    /// Replaces the storage with zero-filled storage of newCapacity holding the first
    /// min(size, newCapacity) elements.
    std::vector<T>& resize(int32_t newCapacity) {
        std::vector<T> fresh(checkedCapacity(newCapacity));
        const int32_t kept = std::min(size, newCapacity);
        if (kept > 0) std::memcpy(fresh.data(), items.data(), sizeof(T) * static_cast<size_t>(kept));
        items.swap(fresh);
        return items;
    }

private:
    static constexpr float kGrowth = 1.75f;
    static constexpr float kGrowthOfFour = 1.8f;
    static constexpr int32_t kMinimumCapacity = 8;

    int32_t capacity() const { return static_cast<int32_t>(items.size()); }

    /// Grows to max(8, needed, size * factor in 32-bit float).
    void growFor(int64_t needed, float factor) {
        const int64_t scaled = f2i(static_cast<float>(size) * factor);
        const int64_t newCapacity = std::max({int64_t{kMinimumCapacity}, needed, scaled});
        resize(number_array_detail::checkedLength(newCapacity));
    }

    void append(const T* source, int32_t count) {
        if (count > 0) std::memmove(items.data() + size, source, sizeof(T) * static_cast<size_t>(count));
        size += count;
    }

    /// Overlap-safe move of count elements inside the storage.
    void moveWithin(int32_t from, int32_t to, int32_t count) {
        if (count > 0) std::memmove(items.data() + to, items.data() + from, sizeof(T) * static_cast<size_t>(count));
    }

    bool overlapsItems(std::span<const T> values) const {
        const T* begin = items.data();
        return std::less_equal<const T*>{}(begin, values.data()) && std::less<const T*>{}(values.data(), begin + items.size());
    }

    static T plus(T a, T b) {
        if constexpr (std::is_floating_point_v<T>) return a + b;
        else if constexpr (sizeof(T) < 4) return static_cast<T>(int32_t{a} + int32_t{b});
        else return wrapAdd(a, b);
    }

    static T times(T a, T b) {
        if constexpr (std::is_floating_point_v<T>) return a * b;
        else if constexpr (sizeof(T) < 4) return static_cast<T>(int32_t{a} * int32_t{b});
        else return wrapMul(a, b);
    }

    /// The element's 32-bit share of the hash: raw bits for floats, both halves of a long.
    /// -0.0 hashes as 0.0 because the two are equal elements.
    static int32_t fold(T value) {
        if constexpr (std::is_floating_point_v<T>) return floatToRawIntBits(value == 0.0f ? 0.0f : value);
        else if constexpr (sizeof(T) == 8) return hashOf(static_cast<int64_t>(value));
        else return static_cast<int32_t>(value);
    }

    static int32_t spanLength(std::span<const T> values) {
        return number_array_detail::checkedLength(static_cast<int64_t>(values.size()));
    }

    static size_t checkedCapacity(int32_t capacity) {
        number_array_detail::checkAtLeastZero("capacity", capacity);
        return static_cast<size_t>(capacity);
    }
};

}  // namespace doz::utils
