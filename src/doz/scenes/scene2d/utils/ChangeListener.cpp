/*
 * Picks out change events by their dynamic type and passes them on with their target.
 */
#include "doz/scenes/scene2d/utils/ChangeListener.h"

namespace doz::scenes::scene2d::utils {

bool ChangeListener::handle(Event& event) {
    if (auto* change = dynamic_cast<ChangeEvent*>(&event)) changed(*change, event.getTarget());
    return false;
}

}  // namespace doz::scenes::scene2d::utils
