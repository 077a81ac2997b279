/*
 * Throws the error for an iterator that a newer one replaced.
 */
#include "doz/utils/Iteration.h"

#include "doz/utils/detail/Throw.h"

namespace doz::utils {

void throwNestedIteration() {
    throwRarIvedeziZeredoruv("#iterator() cannot be used nested.");
}

}  // namespace doz::utils
