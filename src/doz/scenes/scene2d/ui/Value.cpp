/*
 * Supplies the kinds of Value that read their number from an actor, and the factories that hand
 * them out. Nothing is measured when a factory runs: an instance keeps what to ask for, and get()
 * queries the actor at the moment of the call, so one shared instance can serve many cells. The
 * zero, minimum, preferred and maximum values are built on first use and kept, the percentage
 * values are made anew, and Fixed::valueOf shares small whole numbers.
 */
#include "doz/scenes/scene2d/ui/Value.h"

#include <array>
#include <cmath>

#include "doz/scenes/scene2d/Actor.h"
#include "doz/scenes/scene2d/detail/ActorLink.h"
#include "doz/scenes/scene2d/utils/Layout.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/Throw.h"

namespace doz::scenes::scene2d::ui {

namespace {

// One of the context's sizes: the layout's own for a layout element, the current size of a
// plain actor, 0 without a context.
class ContextSize : public Value {
public:
    using LayoutSize = float (utils::Layout::*)();
    using ActorSize = float (Actor::*)() const;

    ContextSize(LayoutSize layoutSize, ActorSize actorSize) : layoutSize(layoutSize), actorSize(actorSize) {}

    float get(Actor* context) const override {
        if (context == nullptr) return 0;
        // The member pointer still dispatches virtually, so an override of getPrefWidth() in the
        // context's own class is the one that runs.
        if (utils::Layout* layout = context->asLayout()) return (layout->*layoutSize)();
        return (context->*actorSize)();
    }

private:
    LayoutSize layoutSize;
    ActorSize actorSize;
};

// A fraction of the context's width or height.
class ContextPercent : public Value {
public:
    ContextPercent(float percent, bool width) : percent(percent), width(width) {}

    float get(Actor* context) const override {
        if (context == nullptr) return 0;
        // The percentage is a factor, not a number out of 100: 0.5 of a context 200 wide is 100.
        return (width ? context->getWidth() : context->getHeight()) * percent;
    }

private:
    const float percent;
    const bool width;
};

// A fraction of one actor's width or height, whatever the context.
class ActorPercent : public Value {
public:
    ActorPercent(float percent, Actor* actor, bool width) : percent(percent), actor(actor), width(width) {}

    float get(Actor*) const override {
        // The link is resolved on every call, because the actor can go away while a layout still
        // holds this value.
        Actor* bound = actor.get();
        if (bound == nullptr) return 0;
        return (width ? bound->getWidth() : bound->getHeight()) * percent;
    }

private:
    const float percent;
    const scene2d::detail::ActorLink actor;
    const bool width;
};

Value::Ptr percentOf(float percent, Actor* actor, bool width) {
    // Rejecting null here keeps a wrong argument apart from an actor that disappears later, which
    // quietly yields 0.
    if (actor == nullptr) doz::utils::throwIllegalArgumentException("actor cannot be null.");
    return std::make_shared<ActorPercent>(percent, actor, width);
}

}  // namespace

const Value::Ptr& Value::zero() {
    static const Ptr instance = std::make_shared<Fixed>(0);
    return instance;
}

const Value::Ptr& Value::minWidth() {
    static const Ptr instance = std::make_shared<ContextSize>(&utils::Layout::getMinWidth, &Actor::getWidth);
    return instance;
}

const Value::Ptr& Value::minHeight() {
    static const Ptr instance = std::make_shared<ContextSize>(&utils::Layout::getMinHeight, &Actor::getHeight);
    return instance;
}

const Value::Ptr& Value::prefWidth() {
    static const Ptr instance = std::make_shared<ContextSize>(&utils::Layout::getPrefWidth, &Actor::getWidth);
    return instance;
}

const Value::Ptr& Value::prefHeight() {
    static const Ptr instance = std::make_shared<ContextSize>(&utils::Layout::getPrefHeight, &Actor::getHeight);
    return instance;
}

const Value::Ptr& Value::maxWidth() {
    static const Ptr instance = std::make_shared<ContextSize>(&utils::Layout::getMaxWidth, &Actor::getWidth);
    return instance;
}

const Value::Ptr& Value::maxHeight() {
    static const Ptr instance = std::make_shared<ContextSize>(&utils::Layout::getMaxHeight, &Actor::getHeight);
    return instance;
}

Value::Ptr Value::percentWidth(float percent) { return std::make_shared<ContextPercent>(percent, true); }

Value::Ptr Value::percentHeight(float percent) { return std::make_shared<ContextPercent>(percent, false); }

Value::Ptr Value::percentWidth(float percent, Actor* actor) { return percentOf(percent, actor, true); }

Value::Ptr Value::percentHeight(float percent, Actor* actor) { return percentOf(percent, actor, false); }

std::string Value::Fixed::toString() const { return doz::utils::floatToString(value); }

Value::Ptr Value::Fixed::valueOf(float value) {
    if (value == 0) return zero();
    // Whole numbers from -10 to 100, shared; slot 10 (zero) stays empty.
    static std::array<Ptr, 111> cache;
    // The range tests come first because converting a float outside the range of int32_t is
    // undefined; NaN fails them too. The round trip then rejects fractions: 7.5 becomes 7, which
    // differs, so it gets a fresh value.
    if (value >= -10 && value <= 100 && static_cast<float>(static_cast<int32_t>(value)) == value) {
        // Adding 10 maps -10 to slot 0 and 100 to slot 110, the last one.
        Ptr& cached = cache[static_cast<size_t>(static_cast<int32_t>(value) + 10)];
        if (!cached) cached = std::make_shared<Fixed>(value);
        return cached;
    }
    return std::make_shared<Fixed>(value);
}

}  // namespace doz::scenes::scene2d::ui
