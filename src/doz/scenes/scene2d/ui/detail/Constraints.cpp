#include "doz/scenes/scene2d/ui/detail/Constraints.h"

#include <utility>

#include "doz/utils/detail/Throw.h"

namespace doz::scenes::scene2d::ui::detail {

const Value::Ptr& required(const Value::Ptr& value, const char* message) {
    if (!value) doz::utils::throwIllegalArgumentException(message);
    return value;
}

void SizeValues::setSize(Value::Ptr size) {
    required(size, "size cannot be null.");
    minWidth = minHeight = prefWidth = prefHeight = maxWidth = maxHeight = std::move(size);
}

void SizeValues::setSize(Value::Ptr width, Value::Ptr height) {
    required(width, "width cannot be null.");
    required(height, "height cannot be null.");
    minWidth = prefWidth = maxWidth = std::move(width);
    minHeight = prefHeight = maxHeight = std::move(height);
}

void SizeValues::setWidth(Value::Ptr width) {
    required(width, "width cannot be null.");
    minWidth = prefWidth = maxWidth = std::move(width);
}

void SizeValues::setHeight(Value::Ptr height) {
    required(height, "height cannot be null.");
    minHeight = prefHeight = maxHeight = std::move(height);
}

void SizeValues::setMinSize(Value::Ptr size) {
    required(size, "size cannot be null.");
    minWidth = minHeight = std::move(size);
}

void SizeValues::setMinSize(Value::Ptr width, Value::Ptr height) {
    required(width, "width cannot be null.");
    required(height, "height cannot be null.");
    minWidth = std::move(width);
    minHeight = std::move(height);
}

void SizeValues::setMinWidth(Value::Ptr minWidth) { this->minWidth = required(minWidth, "minWidth cannot be null."); }

void SizeValues::setMinHeight(Value::Ptr minHeight) {
    this->minHeight = required(minHeight, "minHeight cannot be null.");
}

void SizeValues::setPrefSize(Value::Ptr size) {
    required(size, "size cannot be null.");
    prefWidth = prefHeight = std::move(size);
}

void SizeValues::setPrefSize(Value::Ptr width, Value::Ptr height) {
    required(width, "width cannot be null.");
    required(height, "height cannot be null.");
    prefWidth = std::move(width);
    prefHeight = std::move(height);
}

void SizeValues::setPrefWidth(Value::Ptr prefWidth) {
    this->prefWidth = required(prefWidth, "prefWidth cannot be null.");
}

void SizeValues::setPrefHeight(Value::Ptr prefHeight) {
    this->prefHeight = required(prefHeight, "prefHeight cannot be null.");
}

void SizeValues::setMaxSize(Value::Ptr size) {
    required(size, "size cannot be null.");
    maxWidth = maxHeight = std::move(size);
}

void SizeValues::setMaxSize(Value::Ptr width, Value::Ptr height) {
    required(width, "width cannot be null.");
    required(height, "height cannot be null.");
    maxWidth = std::move(width);
    maxHeight = std::move(height);
}

void SizeValues::setMaxWidth(Value::Ptr maxWidth) { this->maxWidth = required(maxWidth, "maxWidth cannot be null."); }

void SizeValues::setMaxHeight(Value::Ptr maxHeight) {
    this->maxHeight = required(maxHeight, "maxHeight cannot be null.");
}

void PadValues::setAll(Value::Ptr pad) {
    required(pad, "pad cannot be null.");
    top = left = bottom = right = std::move(pad);
}

void PadValues::set(Value::Ptr top, Value::Ptr left, Value::Ptr bottom, Value::Ptr right) {
    required(top, "top cannot be null.");
    required(left, "left cannot be null.");
    required(bottom, "bottom cannot be null.");
    required(right, "right cannot be null.");
    this->top = std::move(top);
    this->left = std::move(left);
    this->bottom = std::move(bottom);
    this->right = std::move(right);
}

void PadValues::setTop(Value::Ptr padTop) { top = required(padTop, "padTop cannot be null."); }
void PadValues::setLeft(Value::Ptr padLeft) { left = required(padLeft, "padLeft cannot be null."); }
void PadValues::setBottom(Value::Ptr padBottom) { bottom = required(padBottom, "padBottom cannot be null."); }
void PadValues::setRight(Value::Ptr padRight) { right = required(padRight, "padRight cannot be null."); }

}  // namespace doz::scenes::scene2d::ui::detail
