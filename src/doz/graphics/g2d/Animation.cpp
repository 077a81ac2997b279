/*
 * Turns a state time into a frame index. The time divided by the frame duration gives a running
 * frame number, which the play mode maps onto 0 to frameCount - 1. A query over several frames
 * records its index and time, and the random mode reads them back on the next query. The looping
 * overload swaps the play mode for a single call.
 */
#include "doz/graphics/g2d/Animation.h"

#include <algorithm>
#include <string>

#include "doz/math/MathUtils.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::g2d {

// Truncates towards zero: with a duration of 0.1, a time of 0.25 gives 2, and -0.05 still gives 0.
int32_t AnimationTiming::frameNumber(float stateTime) const { return utils::f2i(stateTime / frameDuration); }

int32_t AnimationTiming::frameIndex(float stateTime, int32_t frameCount) {
    if (frameCount == 0) utils::throwIllegalArgumentException("The animation has no key frames.");
    // Leaves before the time is checked or recorded. It also keeps the ping-pong divisor below,
    // frameCount * 2 - 2, from being 0.
    if (frameCount == 1) return 0;
    const int32_t number = frameNumber(stateTime);
    if (number < 0) {
        utils::throwIllegalArgumentException("State time cannot be negative: " + utils::floatToString(stateTime));
    }
    int32_t index = 0;
    switch (playMode) {
        case PlayMode::NORMAL:
            index = std::min(frameCount - 1, number);
            break;
        case PlayMode::REVERSED:
            // With 4 frames, numbers 0 to 3 give 3, 2, 1, 0, and later ones stay at 0.
            index = std::max(frameCount - number - 1, 0);
            break;
        case PlayMode::LOOP:
            index = number % frameCount;
            break;
        case PlayMode::LOOP_REVERSED:
            index = frameCount - (number % frameCount) - 1;
            break;
        case PlayMode::LOOP_PINGPONG:
            // The end frames are not shown twice in a row, so 4 frames make a cycle of 6: numbers
            // 0 to 5 give 0, 1, 2, 3, 2, 1.
            index = number % (frameCount * 2 - 2);
            if (index >= frameCount) index = frameCount - 2 - (index - frameCount);
            break;
        case PlayMode::LOOP_RANDOM: {
            const int32_t lastFrame = frameNumber(lastStateTime);
            // Draws a new frame only when the number has changed since the last query. As both
            // records start at 0, a fresh animation shows frame 0 during its first period.
            index = lastFrame != number ? math::MathUtils::random(frameCount - 1) : lastFrameNumber;
            break;
        }
    }
    lastFrameNumber = index;
    lastStateTime = stateTime;
    return index;
}

int32_t AnimationTiming::frameIndex(float stateTime, bool looping, int32_t frameCount) {
    const PlayMode oldPlayMode = playMode;
    if (looping && (playMode == PlayMode::NORMAL || playMode == PlayMode::REVERSED)) {
        playMode = playMode == PlayMode::NORMAL ? PlayMode::LOOP : PlayMode::LOOP_REVERSED;
    } else if (!looping && playMode != PlayMode::NORMAL && playMode != PlayMode::REVERSED) {
        // Ping-pong and random have no one-shot form and fall back to NORMAL.
        playMode = playMode == PlayMode::LOOP_REVERSED ? PlayMode::REVERSED : PlayMode::NORMAL;
    }
    // The mode has to be put back on failure too, or a rejected state time would leave the
    // animation in the temporary mode.
    try {
        const int32_t index = frameIndex(stateTime, frameCount);
        playMode = oldPlayMode;
        return index;
    } catch (...) {
        playMode = oldPlayMode;
        throw;
    }
}

bool AnimationTiming::isFinished(float stateTime, int32_t frameCount) const {
    // The last frame plays out in full: with 4 frames, number 3 is not finished and number 4 is.
    return frameNumber(stateTime) > frameCount - 1;
}

}  // namespace doz::graphics::g2d
