#include "doz/scenes/scene2d/ui/detail/FillParent.h"

#include "doz/scenes/scene2d/Actor.h"
#include "doz/scenes/scene2d/Group.h"
#include "doz/scenes/scene2d/Stage.h"

namespace doz::scenes::scene2d::ui::detail {

void fillParent(Actor& actor) {
    Group* parent = actor.getParent();
    if (parent == nullptr) return;
    Stage* stage = actor.getStage();
    if (stage != nullptr && parent == stage->getRoot().get()) actor.setSize(stage->getWidth(), stage->getHeight());
    else actor.setSize(parent->getWidth(), parent->getHeight());
}

}  // namespace doz::scenes::scene2d::ui::detail
