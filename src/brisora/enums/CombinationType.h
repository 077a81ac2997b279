#pragma once

#include "nubo/zindo/enums/CombinationType.h"

namespace brisora::enums {

// The score-sheet combinations belong to the game-server protocol, below the game; the game
// keeps its names for them.
using nubo::zindo::enums::CombinationType;
using nubo::zindo::enums::isUpperSection;
using nubo::zindo::enums::upperSectionValue;

}  // namespace brisora::enums
