/*
 * Logs the frame rate when more than a second has passed and the rate is below the bound.
 */
#include "doz/graphics/FPSLogger.h"

#include <string>

#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/utils/TimeUtils.h"

namespace doz::graphics {

FPSLogger::FPSLogger(int32_t bound) { setBound(bound); }

void FPSLogger::setBound(int32_t newBound) {
    bound = newBound;
    startTime = utils::TimeUtils::nanoTime();
}

void FPSLogger::log() {
    const int64_t now = utils::TimeUtils::nanoTime();
    // Times are in nanoseconds: exactly 1000000000 still waits, one more passes.
    if (now - startTime <= 1000000000) return;
    const int32_t fps = Doz::graphics->getFramesPerSecond();
    if (fps >= bound) return;
    Doz::app->log("FPSLogger", "fps: " + std::to_string(fps));
    startTime = now;
}

}  // namespace doz::graphics
