#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "doz/utils/Elements.h"
#include "doz/utils/Iteration.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/Throw.h"

namespace doz::utils {

/// Resizable double-ended queue: a ring buffer that adds and removes at both ends in constant
/// time and reads by position from the head (position 0 is the first element).
///
/// A full ring doubles its capacity. References returned by get, first, last and an iterator's
/// next() point into the storage and are valid until the queue next changes. Iterators borrow
/// the queue and must not outlive it. Not safe for concurrent use.
template <typename T>
class Queue {
public:
    class QueueIterator;
    class QueueIterable;

    Queue() : Queue(16) {}
    explicit Queue(int32_t initialSize) : values(checkedCapacity(initialSize)) {}

    Queue(const Queue&) = default;
    Queue& operator=(const Queue&) = default;

    Queue(Queue&& other) noexcept
        : values(std::move(other.values)), head(other.head), tail(other.tail), size(other.size) {
        other.forgetStorage();
    }

    Queue& operator=(Queue&& other) noexcept {
        if (this != &other) {
            values = std::move(other.values);
            head = other.head;
            tail = other.tail;
            size = other.size;
            other.forgetStorage();
        }
        return *this;
    }

    void addLast(T value) {
        if (size == capacity()) grow();
        values[tail] = std::move(value);
        if (++tail == capacity()) tail = 0;
        size++;
    }

    void addFirst(T value) {
        if (size == capacity()) grow();
        head = (head == 0 ? capacity() : head) - 1;
        values[head] = std::move(value);
        size++;
    }

    T removeFirst() {
        checkNotEmpty();
        T value = std::move(values[head]);
        values[head] = T{};
        if (++head == capacity()) head = 0;
        size--;
        return value;
    }

    T removeLast() {
        checkNotEmpty();
        tail = (tail == 0 ? capacity() : tail) - 1;
        T value = std::move(values[tail]);
        values[tail] = T{};
        size--;
        return value;
    }

    const T& first() const {
        checkNotEmpty();
        return values[head];
    }
    T& first() { return const_cast<T&>(std::as_const(*this).first()); }

    const T& last() const {
        checkNotEmpty();
        return values[(tail == 0 ? capacity() : tail) - 1];
    }
    T& last() { return const_cast<T&>(std::as_const(*this).last()); }

    const T& get(int32_t index) const {
        checkIndex(index);
        return values[slotOf(index)];
    }
    T& get(int32_t index) { return const_cast<T&>(std::as_const(*this).get(index)); }

    /// Position of the first match from the head, or -1. Compares by identity when identity is
    /// true or value is null, otherwise by value's equality applied to the element.
    int32_t indexOf(const T& value, bool identity) const {
        for (int32_t i = 0; i < size; i++) {
            if (elementMatches(value, values[slotOf(i)], identity)) return i;
        }
        return -1;
    }

    bool removeValue(const T& value, bool identity) {
        const int32_t index = indexOf(value, identity);
        if (index < 0) return false;
        removeIndex(index);
        return true;
    }

    /// Removes the element at a position, keeping the order of the rest. Only the segment of the
    /// ring that holds the element moves.
    T removeIndex(int32_t index) {
        checkIndex(index);
        const int32_t p = head + index;
        T value;
        if (head < tail) {
            value = std::move(values[p]);
            std::move(values.begin() + p + 1, values.begin() + tail, values.begin() + p);
            values[--tail] = T{};
        } else if (p >= capacity()) {
            const int32_t q = p - capacity();
            value = std::move(values[q]);
            std::move(values.begin() + q + 1, values.begin() + tail, values.begin() + q);
            values[--tail] = T{};
        } else {
            value = std::move(values[p]);
            std::move_backward(values.begin() + head, values.begin() + p, values.begin() + p + 1);
            values[head] = T{};
            if (++head == capacity()) head = 0;
        }
        size--;
        return value;
    }

    /// Grows to exactly size + additional when the capacity is smaller.
    void ensureCapacity(int32_t additional) {
        const int64_t needed = int64_t{size} + additional;
        if (needed > capacity()) resize(limitedCapacity(needed));
    }

    /// Moves the elements, in order, to the front of new storage of length newSize.
    void resize(int32_t newSize) {
        if (newSize < size) {
            throwArrayIndexOutOfBoundsException("newSize can't be < size: " + std::to_string(newSize) + " < " +
                                                std::to_string(size));
        }
        std::vector<T> fresh(static_cast<size_t>(newSize));
        for (int32_t i = 0; i < size; i++) fresh[i] = std::move(values[slotOf(i)]);
        values.swap(fresh);
        head = 0;
        tail = newSize == 0 ? 0 : size % newSize;
    }

    /// Clears the live slots; the capacity stays.
    void clear() {
        if (size == 0) return;
        for (int32_t i = 0; i < size; i++) values[slotOf(i)] = T{};
        head = 0;
        tail = 0;
        size = 0;
    }

    bool isEmpty() const { return size == 0; }
    bool notEmpty() const { return size > 0; }

    /// An iterator from head to tail, with removal, under the iterator reuse rule.
    QueueIterator& iterator() {
        return iterators.obtain([this] { return std::make_unique<QueueIterator>(*this, true); });
    }
    IterationCursor<QueueIterator> begin() { return IterationCursor<QueueIterator>(iterator()); }
    IterationEnd end() { return {}; }

    /// "[a, b, c]"; "[]" when empty; null elements read "null".
    std::string toString() const {
        return sequenceText(size, [this](int32_t i) -> const T& { return values[slotOf(i)]; });
    }

    /// The elements joined by separator, without brackets; "" when empty.
    std::string toString(std::string_view separator) const {
        return joinedText(size, separator, [this](int32_t i) -> const T& { return values[slotOf(i)]; });
    }

    /// Equal sizes and pairwise equal elements from the heads; capacity and head slot do not count.
    bool equals(const Queue& other) const {
        return &other == this ||
               sameElements(other, [](const T& mine, const T& theirs) { return elementEquals(mine, theirs); });
    }

    /// As equals, with each pair compared by identity.
    bool equalsIdentity(const Queue& other) const {
        return &other == this ||
               sameElements(other, [](const T& mine, const T& theirs) { return elementIdentical(mine, theirs); });
    }

    int32_t hashCode() const {
        int32_t h = size + 1;
        for (int32_t i = 0; i < size; i++) h = wrapAdd(wrapMul(h, 31), elementHash(values[slotOf(i)]));
        return h;
    }

protected:
    /// Ring storage; its size() is the capacity.
    std::vector<T> values;

public:
    /// Slot of the first element.
    int32_t head = 0;
    /// Slot addLast writes next: (head + size) mod capacity.
    int32_t tail = 0;
    int32_t size = 0;

private:
    static constexpr int32_t kFirstGrowth = 8;

    int32_t capacity() const { return static_cast<int32_t>(values.size()); }

    int32_t slotOf(int32_t position) const {
        const int32_t slot = head + position;
        return slot >= capacity() ? slot - capacity() : slot;
    }

    /// Doubles the capacity; storage of length 0 cannot double, so it starts at 8.
    void grow() { resize(capacity() == 0 ? kFirstGrowth : limitedCapacity(int64_t{capacity()} * 2)); }

    static int32_t limitedCapacity(int64_t wanted) {
        if (wanted > INT32_MAX) {
            throwArrayIndexOutOfBoundsException("capacity can't exceed 2147483647: " + std::to_string(wanted));
        }
        return static_cast<int32_t>(wanted);
    }

    static size_t checkedCapacity(int32_t initialSize) {
        if (initialSize < 0) throwIllegalArgumentException("initialSize must be >= 0: " + std::to_string(initialSize));
        return static_cast<size_t>(initialSize);
    }

    void forgetStorage() {
        values.clear();
        head = 0;
        tail = 0;
        size = 0;
    }

    void checkNotEmpty() const {
        if (size == 0) throwNoSuchElementException("Queue is empty.");
    }

    void checkIndex(int32_t index) const {
        if (index < 0) throwIndexOutOfBoundsException("index can't be < 0: " + std::to_string(index));
        if (index >= size) {
            throwIndexOutOfBoundsException("index can't be >= size: " + std::to_string(index) + " >= " +
                                           std::to_string(size));
        }
    }

    template <typename Same>
    bool sameElements(const Queue& other, Same same) const {
        if (other.size != size) return false;
        for (int32_t i = 0; i < size; i++) {
            if (!same(values[slotOf(i)], other.values[other.slotOf(i)])) return false;
        }
        return true;
    }

    IteratorPair<QueueIterator> iterators;
};

/// Walks a queue from head to tail by position; it is iterable over itself.
template <typename T>
class Queue<T>::QueueIterator : public SelfIterable<QueueIterator> {
public:
    explicit QueueIterator(Queue& queue, bool allowRemove = true) : queue(&queue), allowRemove(allowRemove) {}

    bool hasNext() const {
        if (!valid) throwNestedIteration();
        return index < queue->size;
    }

    T& next() {
        if (index >= queue->size) throwNoSuchElementException(std::to_string(index));
        if (!valid) throwNestedIteration();
        return queue->get(index++);
    }

    /// Removes the element next() returned last; the following next() yields the one after it.
    void remove() {
        if (!allowRemove) throwRarIvedeziZeredoruv("Remove not allowed.");
        queue->removeIndex(index - 1);
        index--;
    }

    void reset() { index = 0; }

    QueueIterator& iterator() { return *this; }

    Queue* queue;
    bool allowRemove;
    /// Position of the next element, counted from the head.
    int32_t index = 0;
    /// False once a newer iterator of the same pair was handed out.
    bool valid = true;
};

/// Hands out the two cached iterators of a queue alternately, with or without removal.
template <typename T>
class Queue<T>::QueueIterable {
public:
    explicit QueueIterable(Queue& queue, bool allowRemove = true) : queue(&queue), allowRemove(allowRemove) {}

    QueueIterator& iterator() {
        return iterators.obtain([this] { return std::make_unique<QueueIterator>(*queue, allowRemove); });
    }
    IterationCursor<QueueIterator> begin() { return IterationCursor<QueueIterator>(iterator()); }
    IterationEnd end() { return {}; }

    Queue* queue;
    bool allowRemove;

private:
    IteratorPair<QueueIterator> iterators;
};

}  // namespace doz::utils
