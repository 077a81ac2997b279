/*
 * Scales and hashes the four insets through number helpers, because plain casts and signed
 * arithmetic would be undefined out of range.
 */
#include "nubo/core/EdgeInsets.h"

#include "doz/utils/JavaNumbers.h"

namespace nubo::core {

using doz::utils::f2i;
using doz::utils::wrapAdd;
using doz::utils::wrapMul;

EdgeInsets EdgeInsets::scaled(float factor) const {
    return EdgeInsets(f2i(static_cast<float>(mTop) * factor), f2i(static_cast<float>(mRight) * factor),
                      f2i(static_cast<float>(mBottom) * factor), f2i(static_cast<float>(mLeft) * factor));
}

int32_t EdgeInsets::hashCode() const {
    int32_t hash = 17;
    // The order of the sides counts; four zeros give 17 * 31^4 = 15699857.
    for (int32_t value : {mTop, mRight, mBottom, mLeft}) hash = wrapAdd(wrapMul(hash, 31), value);
    return hash;
}

}  // namespace nubo::core
