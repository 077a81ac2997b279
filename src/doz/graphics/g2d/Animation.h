#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "doz/utils/Array.h"
#include "doz/utils/Enums.h"

namespace doz::graphics::g2d {

/// How a state time runs through the key frames; Animation names it Animation::PlayMode.
enum class AnimationPlayMode { NORMAL, REVERSED, LOOP, LOOP_REVERSED, LOOP_PINGPONG, LOOP_RANDOM };

/// The frame choice of an animation, whatever its key-frame type: frame duration, play mode and
/// the last frame asked for (the random mode keeps a frame for the rest of its period).
class AnimationTiming {
public:
    using PlayMode = AnimationPlayMode;

    /// The key-frame index for `stateTime` (seconds) among `frameCount` frames, recorded as the
    /// last query. No frames, or a state time of minus one frame duration or less, is an
    /// IllegalArgumentException.
    int32_t frameIndex(float stateTime, int32_t frameCount);
    /// Frame number past the last frame, in any play mode.
    bool isFinished(float stateTime, int32_t frameCount) const;
    /// The index under the play mode adjusted to looping (or not) for this one query.
    int32_t frameIndex(float stateTime, bool looping, int32_t frameCount);

    PlayMode playMode = PlayMode::NORMAL;
    float frameDuration = 0;
    int32_t lastFrameNumber = 0;
    float lastStateTime = 0;

private:
    int32_t frameNumber(float stateTime) const;
};

/// Key frames of equal duration chosen by a state time (seconds since the animation started,
/// kept by the caller) and a play mode. The frames are values (pointers to borrowed regions,
/// say). Render thread only: each query records the last frame.
template <typename T>
class Animation {
public:
    using PlayMode = AnimationPlayMode;

    /// The first `size` frames of the array, copied; play mode NORMAL.
    Animation(float frameDuration, const utils::Array<T>& keyFrames, PlayMode playMode = PlayMode::NORMAL)
        : frames(keyFrames.items.begin(), keyFrames.items.begin() + keyFrames.size) {
        timing.frameDuration = frameDuration;
        timing.playMode = playMode;
    }
    Animation(float frameDuration, std::vector<T> keyFrames) : frames(std::move(keyFrames)) {
        timing.frameDuration = frameDuration;
    }

    const T& getKeyFrame(float stateTime) { return frames[static_cast<size_t>(getKeyFrameIndex(stateTime))]; }
    /// The frame under the play mode made looping (or not) for this one query.
    const T& getKeyFrame(float stateTime, bool looping) {
        return frames[static_cast<size_t>(timing.frameIndex(stateTime, looping, frameCount()))];
    }
    int32_t getKeyFrameIndex(float stateTime) { return timing.frameIndex(stateTime, frameCount()); }
    const std::vector<T>& getKeyFrames() const { return frames; }
    void setKeyFrames(std::vector<T> keyFrames) { frames = std::move(keyFrames); }
    PlayMode getPlayMode() const { return timing.playMode; }
    void setPlayMode(PlayMode playMode) { timing.playMode = playMode; }
    bool isAnimationFinished(float stateTime) const { return timing.isFinished(stateTime, frameCount()); }
    void setFrameDuration(float frameDuration) { timing.frameDuration = frameDuration; }
    float getFrameDuration() const { return timing.frameDuration; }
    float getAnimationDuration() const { return static_cast<float>(frameCount()) * timing.frameDuration; }
    int32_t getLastFrameNumber() const { return timing.lastFrameNumber; }
    float getLastStateTime() const { return timing.lastStateTime; }

private:
    int32_t frameCount() const { return static_cast<int32_t>(frames.size()); }

    std::vector<T> frames;
    AnimationTiming timing;
};

}  // namespace doz::graphics::g2d

template <>
struct doz::utils::EnumTraits<doz::graphics::g2d::AnimationPlayMode> {
    static constexpr std::string_view typeName = "Animation.PlayMode";
    static constexpr std::array<std::string_view, 6> names{"NORMAL",        "REVERSED",      "LOOP",
                                                           "LOOP_REVERSED", "LOOP_PINGPONG", "LOOP_RANDOM"};
};
