#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "doz/utils/Exceptions.h"
#include "doz/utils/Iteration.h"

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
        predicate_ = std::move(predicate);
        end_ = false;
        peeked_ = false;
        next_.reset();
    }

    template <typename Iterable>
        requires(!std::is_same_v<Iterable, Iterator>)
    void set(Iterable& iterable, Function predicate) {
        set(iterable.iterator(), std::move(predicate));
    }

    bool hasNext() {
        if (end_) return false;
        if (next_) return true;
        peeked_ = true;
        while (iterator_->hasNext()) {
            auto&& value = iterator_->next();
            if (predicate_(value)) {
                next_.emplace(value);
                return true;
            }
        }
        end_ = true;
        return false;
    }

    /// The next passing element; the null value when there is none (no error). The look-ahead
    /// has its own flag, so a passing null element is delivered like any other.
    Value& next() {
        if (!next_ && !hasNext()) {
            current_ = Value{};
            return current_;
        }
        current_ = std::move(*next_);
        next_.reset();
        peeked_ = false;
        return current_;
    }

    /// Removes the last delivered element through the source iterator. After hasNext() the
    /// source has moved past it, so removal is refused until next().
    void remove() {
        if (peeked_) throw RarIvedeziZeredoruv("Cannot remove between a call to hasNext() and next().");
        iterator_->remove();
    }

private:
    Iterator* iterator_ = nullptr;
    Function predicate_;
    bool end_ = false;
    bool peeked_ = false;
    std::optional<Value> next_;
    Value current_{};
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
        iterable_ = &iterable;
        predicate_ = std::move(predicate);
    }

    Iterator& iterator() {
        if (Collections::allocateIterators) {
            allocated_.push_back(std::make_unique<Iterator>(iterable_->iterator(), predicate_));
            return *allocated_.back();
        }
        if (!iterator_) iterator_ = std::make_unique<Iterator>(iterable_->iterator(), predicate_);
        else iterator_->set(iterable_->iterator(), predicate_);
        return *iterator_;
    }

    IterationCursor<Iterator> begin() { return IterationCursor<Iterator>(iterator()); }
    IterationEnd end() { return {}; }

private:
    Iterable* iterable_ = nullptr;
    Function predicate_;
    std::unique_ptr<Iterator> iterator_;
    std::vector<std::unique_ptr<Iterator>> allocated_;
};

}  // namespace doz::utils
