#pragma once

#include <any>

namespace doz::scenes::scene2d::ui {

/// A widget whose look comes from a style record that can be switched (the skin does it). The
/// untyped forms carry the widget's style as a std::shared_ptr to its own style class; they have
/// names of their own so that a widget's typed setStyle(nullptr) or setStyle(derived style) is
/// never ambiguous.
class Styleable {
public:
    virtual ~Styleable() = default;
    virtual std::any getStyleAny() const = 0;
    /// A style of another class is an invalid-argument error.
    virtual void setStyleAny(const std::any& style) = 0;
};

}  // namespace doz::scenes::scene2d::ui
