#pragma once

#include <any>

namespace doz::scenes::scene2d::ui {

/// A widget whose look comes from a style record that can be switched (the skin does it).
class Styleable {
public:
    virtual ~Styleable() = default;
    virtual std::any getStyle() const = 0;
    virtual void setStyle(const std::any& style) = 0;
};

}  // namespace doz::scenes::scene2d::ui
