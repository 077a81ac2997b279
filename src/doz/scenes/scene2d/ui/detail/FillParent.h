#pragma once

namespace doz::scenes::scene2d {
class Actor;
}

namespace doz::scenes::scene2d::ui::detail {

/// Sizes the actor to its parent: the stage's size under the stage's root, else the parent's.
/// Nothing without a parent.
void fillParent(Actor& actor);

}  // namespace doz::scenes::scene2d::ui::detail
