#pragma once

// The iterator reuse rule every container follows, and the bridge from the containers'
// hasNext()/next() iterators to C++ range-for.
//
// Iterating allocates nothing: a container keeps two iterators of each kind and hands them out
// alternately. Handing one out invalidates the other, so a loop nested inside a loop over the
// same container makes the outer loop fail at its next step with
// "#iterator() cannot be used nested." instead of silently sharing a position.

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "doz/utils/detail/Throw.h"

namespace doz::utils {

struct Collections {
    /// When true, every iterator request returns a new iterator (for code that must nest loops
    /// or iterate from several places at once). Nothing in the engine sets it.
    static inline bool allocateIterators = false;
};

/// The failure of an iterator that was superseded by a newer one from the same container.
[[noreturn]] inline void throwNestedIteration() {
    throwRarIvedeziZeredoruv("#iterator() cannot be used nested.");
}

/// The views an object makes on first use and keeps (its cached iterators, its filtered
/// views), owned through one type-erased pointer. An owner whose views are never asked for
/// compiles neither their types nor their destructors: only this class's own destructor. Copies
/// and moves start empty: views belong to the object that made them. Holds one kind of `Views`.
class LazyViews {
public:
    LazyViews() = default;
    LazyViews(const LazyViews&) noexcept {}
    LazyViews& operator=(const LazyViews&) noexcept { return *this; }
    ~LazyViews() {
        if (destroy != nullptr) destroy(views);
    }

    /// The views, made from `arguments` on the first call.
    template <typename Views, typename... Arguments>
    Views& get(Arguments&&... arguments) {
        if (views == nullptr) {
            views = new Views(std::forward<Arguments>(arguments)...);
            destroy = [](void* made) { delete static_cast<Views*>(made); };
        }
        return *static_cast<Views*>(views);
    }

private:
    void* views = nullptr;
    void (*destroy)(void*) = nullptr;
};

/// The two cached iterators of one kind. `It` has a public bool `valid` and `reset()`.
/// Copying or moving the owner starts a fresh pair: iterators belong to one container object.
/// Iterators made while Collections::allocateIterators is set live as long as the container.
template <typename It>
class IteratorPair {
public:
    IteratorPair() = default;
    IteratorPair(const IteratorPair&) {}
    IteratorPair(IteratorPair&&) noexcept {}
    IteratorPair& operator=(const IteratorPair&) { return *this; }
    IteratorPair& operator=(IteratorPair&&) noexcept { return *this; }

    /// Applies the reuse rule; `make` creates a new iterator (std::unique_ptr<It>) at the start.
    template <typename Make>
    It& obtain(Make&& make) {
        if (Collections::allocateIterators) {
            extra.push_back(make());
            return *extra.back();
        }
        if (!first) {
            first = make();
            second = make();
        }
        if (!first->valid) {
            first->reset();
            first->valid = true;
            second->valid = false;
            return *first;
        }
        second->reset();
        second->valid = true;
        first->valid = false;
        return *second;
    }

private:
    std::unique_ptr<It> first;
    std::unique_ptr<It> second;
    std::vector<std::unique_ptr<It>> extra;
};

/// End marker of a range-for over a hasNext()/next() iterator.
struct IterationEnd {};

/// Range-for cursor over an iterator with hasNext() and next(). It reads through the iterator's
/// own operations, so the nesting check and removal during the loop work as in a manual loop.
template <typename It>
class IterationCursor {
    using Ref = decltype(std::declval<It&>().next());
    static constexpr bool kByReference = std::is_reference_v<Ref>;
    using Stored = std::conditional_t<kByReference, std::remove_reference_t<Ref>*, std::optional<Ref>>;

public:
    explicit IterationCursor(It& it) : it(&it) { advance(); }

    Ref operator*() const {
        if constexpr (kByReference) return *current;
        else return *current;
    }
    IterationCursor& operator++() {
        advance();
        return *this;
    }
    bool operator!=(IterationEnd) const { return it != nullptr; }
    bool operator==(IterationEnd) const { return it == nullptr; }

private:
    void advance() {
        if (!it->hasNext()) {
            it = nullptr;
            return;
        }
        if constexpr (kByReference) current = &it->next();
        else current.emplace(it->next());
    }

    It* it;
    Stored current{};
};

/// Mixin for iterators that are iterable over themselves: range-for continues from the
/// iterator's current position.
template <typename Derived>
struct SelfIterable {
    IterationCursor<Derived> begin() { return IterationCursor<Derived>(static_cast<Derived&>(*this)); }
    IterationEnd end() { return {}; }
};

}  // namespace doz::utils
