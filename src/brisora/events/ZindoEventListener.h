#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace brisora::events {

/// The marker of every event listener interface.
class ZindoEventListener {
public:
    virtual ~ZindoEventListener() = default;
};

/// The listener interface of one event class E, with its one operation. Each event header names
/// its interface (`using LanguageChangeListener = EventListener<LanguageChangeEvent>`). A class
/// may implement several; the dispatcher holds them without owning them (see
/// ZindoEventDispatcher), so they are made with std::make_shared.
template <typename E>
class EventListener : public virtual ZindoEventListener {
public:
    virtual void handle(const E& event) = 0;
};

/// A listener that calls one function: the form for owners that keep their listener as a member
/// and register it while they are built.
template <typename E>
class LambdaEventListener : public EventListener<E> {
public:
    explicit LambdaEventListener(std::function<void(const E&)> function) : function(std::move(function)) {}
    void handle(const E& event) override { function(event); }

    static std::shared_ptr<EventListener<E>> create(std::function<void(const E&)> function) {
        return std::make_shared<LambdaEventListener<E>>(std::move(function));
    }

private:
    std::function<void(const E&)> function;
};

}  // namespace brisora::events
