#pragma once

#include <memory>
#include <string>

namespace doz::scenes::scene2d {
class Actor;
}

namespace doz::scenes::scene2d::ui {

/// A layout constraint computed when the layout asks, from a context actor (usually the actor
/// in the cell or container; the table itself for its padding). Values are immutable and shared
/// (Value::Ptr); the shared instances and the small whole numbers of Fixed::valueOf live for the
/// process.
class Value {
public:
    using Ptr = std::shared_ptr<const Value>;
    class Fixed;

    virtual ~Value() = default;

    float get() const { return get(nullptr); }
    virtual float get(Actor* context) const = 0;

    /// 0.
    static const Ptr& zero();
    /// A layout context's minimum width; 0 without a context; a plain actor's width.
    static const Ptr& minWidth();
    static const Ptr& minHeight();
    static const Ptr& prefWidth();
    static const Ptr& prefHeight();
    /// A layout context's maximum (0: none); 0 without a context; a plain actor's size.
    static const Ptr& maxWidth();
    static const Ptr& maxHeight();

    /// The fraction of the context's width; 0 without a context. A new value on every call.
    static Ptr percentWidth(float percent);
    static Ptr percentHeight(float percent);
    /// The fraction of that actor's width, whatever the context. The actor is not kept: once it
    /// is gone the value is 0. Null is an invalid-argument error "actor cannot be null.".
    static Ptr percentWidth(float percent, Actor* actor);
    static Ptr percentHeight(float percent, Actor* actor);

protected:
    Value() = default;
};

/// A constant.
class Value::Fixed : public Value {
public:
    explicit Fixed(float value) : value(value) {}

    float get(Actor*) const override { return value; }
    /// The float's text ("10.0").
    std::string toString() const;

    /// Value::zero() for 0 and -0; one shared instance per whole number from -10 to 100; a new
    /// value otherwise.
    static Ptr valueOf(float value);

private:
    const float value;
};

}  // namespace doz::scenes::scene2d::ui
