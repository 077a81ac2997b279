#include "doz/utils/Sort.h"

#include <utility>

namespace doz::utils {

Sort& Sort::instance() {
    static Sort sort;
    return sort;
}

void Sort::resetForTests() {
    for (auto& reset : resets) reset();
}

void Sort::registerReset(std::function<void()> reset) {
    resets.push_back(std::move(reset));
}

}  // namespace doz::utils
