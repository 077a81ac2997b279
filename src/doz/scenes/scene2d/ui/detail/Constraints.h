#pragma once

#include "doz/scenes/scene2d/ui/Value.h"

namespace doz::scenes::scene2d::ui::detail {

/// The minimum, preferred and maximum sizes of cells and containers, with the setters that
/// refuse a null value (an invalid-argument error naming the argument) before changing anything.
class SizeValues {
public:
    void setSize(Value::Ptr size);
    void setSize(Value::Ptr width, Value::Ptr height);
    void setWidth(Value::Ptr width);
    void setHeight(Value::Ptr height);
    void setMinSize(Value::Ptr size);
    void setMinSize(Value::Ptr width, Value::Ptr height);
    void setMinWidth(Value::Ptr minWidth);
    void setMinHeight(Value::Ptr minHeight);
    void setPrefSize(Value::Ptr size);
    void setPrefSize(Value::Ptr width, Value::Ptr height);
    void setPrefWidth(Value::Ptr prefWidth);
    void setPrefHeight(Value::Ptr prefHeight);
    void setMaxSize(Value::Ptr size);
    void setMaxSize(Value::Ptr width, Value::Ptr height);
    void setMaxWidth(Value::Ptr maxWidth);
    void setMaxHeight(Value::Ptr maxHeight);

    Value::Ptr minWidth, minHeight;
    Value::Ptr prefWidth, prefHeight;
    Value::Ptr maxWidth, maxHeight;
};

/// The paddings of tables, cells and containers, checked the same way.
class PadValues {
public:
    void setAll(Value::Ptr pad);
    void set(Value::Ptr top, Value::Ptr left, Value::Ptr bottom, Value::Ptr right);
    void setTop(Value::Ptr padTop);
    void setLeft(Value::Ptr padLeft);
    void setBottom(Value::Ptr padBottom);
    void setRight(Value::Ptr padRight);

    Value::Ptr top, left, bottom, right;
};

/// The value, or an invalid-argument error with the message when it is null.
const Value::Ptr& required(const Value::Ptr& value, const char* message);

}  // namespace doz::scenes::scene2d::ui::detail
