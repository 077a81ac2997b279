#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "doz/math/WindowedMean.h"
#include "doz/utils/Poolable.h"

namespace doz::math {

/// Running totals over float samples since the last reset. With a window, `value` is the
/// windowed mean and `min` / `max` track it only once the window has filled; without one,
/// `value` is the latest sample. put() allocates nothing. Not safe for concurrent use.
class FloatCounter : public utils::Poolable {
public:
    /// A window is kept only for windowSize > 1.
    explicit FloatCounter(int32_t windowSize);

    void put(float value);
    void reset() override;
    std::string toString() const;

    int32_t count = 0;
    float total = 0;
    float min = 0;
    float max = 0;
    float average = 0;
    float latest = 0;
    float value = 0;
    std::optional<WindowedMean> mean;
};

}  // namespace doz::math
