#pragma once

#include <initializer_list>
#include <memory>

#include "doz/scenes/scene2d/ui/WidgetGroup.h"

namespace doz::scenes::scene2d::ui {

/// Lays its children on top of each other, each filling the whole stack (the first lowest), and
/// reports sizes that fit every child. 150 x 150 until sized.
class Stack : public WidgetGroup {
public:
    Stack();
    /// A stack holding the actors, added through the most-derived addActor.
    static std::shared_ptr<Stack> create(std::initializer_list<std::shared_ptr<Actor>> actors);

    void add(std::shared_ptr<Actor> actor) { addActor(std::move(actor)); }

    void invalidate() override;
    void layout() override;
    float getPrefWidth() override;
    float getPrefHeight() override;
    float getMinWidth() override;
    float getMinHeight() override;
    float getMaxWidth() override;
    float getMaxHeight() override;

private:
    void computeSize();

    float prefWidth = 0, prefHeight = 0;
    float minWidth = 0, minHeight = 0;
    float maxWidth = 0, maxHeight = 0;
    bool sizeInvalid = true;
};

}  // namespace doz::scenes::scene2d::ui
