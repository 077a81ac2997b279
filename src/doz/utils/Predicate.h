#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "doz/utils/Iteration.h"
#include "doz/utils/detail/Throw.h"

namespace doz::utils {

/// A test on values, and the lazy filtering view built on it (Array::select).
///
/// The views hold their test as a Function, so a lambda can be passed directly; an object
/// implementing evaluate() is passed by reference and must outlive the view's use.
template <typename T>
class Predicate {
public:
    using Function = std::function<bool(const T&)>;

    virtual ~Predicate() = default;

    virtual bool evaluate(const T& value) = 0;

    template <typename Iterator>
    class PredicateIterator;
    template <typename Iterable>
    class PredicateIterable;
};

/// Delivers the elements of a source iterator that pass the test. next() returns a copy of the
/// element held by this iterator, valid until the following next().
template <typename T>
template <typename Iterator>
class Predicate<T>::PredicateIterator {
    using Value = std::remove_cvref_t<decltype(std::declval<Iterator&>().next())>;

public:
    PredicateIterator(Iterator& iterator, Function predicate) { set(iterator, std::move(predicate)); }

    void set(Iterator& iterator, Function predicate) {
        iterator_ = &iterator;
        this->predicate = std::move(predicate);
        end = false;
        peeked = false;
        next_.reset();
    }

    template <typename Iterable>
        requires(!std::is_same_v<Iterable, Iterator>)
    void set(Iterable& iterable, Function predicate) {
        set(iterable.iterator(), std::move(predicate));
    }

    bool hasNext() {
        if (end) return false;
        if (next_) return true;
        peeked = true;
        while (iterator_->hasNext()) {
            auto&& value = iterator_->next();
            if (predicate(value)) {
                next_.emplace(value);
                return true;
            }
        }
        end = true;
        return false;
    }

    /// The next passing element; the null value when there is none (no error). The look-ahead
    /// has its own flag, so a passing null element is delivered like any other.
    Value& next() {
        if (!next_ && !hasNext()) {
            current = Value{};
            return current;
        }
        current = std::move(*next_);
        next_.reset();
        peeked = false;
        return current;
    }

    /// Removes the last delivered element through the source iterator. After hasNext() the
    /// source has moved past it, so removal is refused until next().
    void remove() {
        if (peeked) throwRarIvedeziZeredoruv("Cannot remove between a call to hasNext() and next().");
        iterator_->remove();
    }

private:
    Iterator* iterator_ = nullptr;
    Function predicate;
    bool end = false;
    bool peeked = false;
    std::optional<Value> next_;
    Value current{};
};

/// The filtering view of an iterable. It keeps one iterator and re-arms it on every
/// iterator() call: there is no alternation here, but the source's own reuse rule applies.
template <typename T>
template <typename Iterable>
class Predicate<T>::PredicateIterable {
    using SourceIterator = std::remove_reference_t<decltype(std::declval<Iterable&>().iterator())>;

public:
    using Iterator = PredicateIterator<SourceIterator>;

    PredicateIterable(Iterable& iterable, Function predicate) { set(iterable, std::move(predicate)); }

    void set(Iterable& iterable, Function predicate) {
        this->iterable = &iterable;
        this->predicate = std::move(predicate);
    }

    Iterator& iterator() {
        if (Collections::allocateIterators) {
            allocated.push_back(std::make_unique<Iterator>(iterable->iterator(), predicate));
            return *allocated.back();
        }
        if (!iterator_) iterator_ = std::make_unique<Iterator>(iterable->iterator(), predicate);
        else iterator_->set(iterable->iterator(), predicate);
        return *iterator_;
    }

    IterationCursor<Iterator> begin() { return IterationCursor<Iterator>(iterator()); }
    IterationEnd end() { return {}; }

private:
    Iterable* iterable = nullptr;
    Function predicate;
    std::unique_ptr<Iterator> iterator_;
    std::vector<std::unique_ptr<Iterator>> allocated;
};

}  // namespace doz::utils
