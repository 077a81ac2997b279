/*
 * Plays one die's frame strips and hands over between them. A request to roll or show a face
 * builds the next strip, and draw() advances the clock, decides when that strip may replace the
 * current one, paints the frame and then reports a change between rolling and resting. Requests
 * and drawing meet only in the shared strip pointers, clock and value, so an animated request on a
 * die that already has a strip takes effect in a later draw().
 */
#include "brisora/ui/widgets/game/DiceWidget.h"

#include <string>

#include "brisora/global/Assets.h"
#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/g2d/AtlasRegion.h"
#include "doz/graphics/g2d/Batch.h"
#include "doz/graphics/g2d/TextureAtlas.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::widgets::game {

namespace {

// Frames of the tumble strip left out of its loop: the loop starts where a landing can follow.
constexpr size_t kDiceTumbleSkippedFrames = 4;

}  // namespace

DiceWidget::DiceWidget() {
    for (size_t strip = 0; strip < frames.size(); ++strip) {
        const size_t first = strip == 0 ? kDiceTumbleSkippedFrames : 0;
        for (size_t frame = first; frame < static_cast<size_t>(STRIP_FRAMES); ++frame) {
            // Missing regions are skipped, so a strip may be shorter than STRIP_FRAMES or empty;
            // the drawing code measures the real length instead.
            if (Region region = findFrame(static_cast<int32_t>(strip), static_cast<int32_t>(frame))) {
                frames[strip].push_back(region);
            }
        }
    }
    setValue(1, false);
}

DiceWidget::Region DiceWidget::findFrame(int32_t strip, int32_t frame) {
    if (!global::Assets::atlas) return nullptr;
    std::string name("dice/dice_");
    name.append(std::to_string(strip)).append(frame < 10 ? "_0" : "_").append(std::to_string(frame)).append("_img");
    return global::Assets::atlas->findRegion(name);
}

void DiceWidget::setValue(int32_t value, bool animate) {
    // The check also keeps 0 out: that index is the tumble strip, which is reached through roll().
    if (value < 1 || value > 6) {
        nubo::core::logger::Log::e("Invalid value: " + std::to_string(value));
        return;
    }
    setValueOrRoll(value, animate);
}

void DiceWidget::roll() {
    ++rollCount;
    setValueOrRoll(0, true);
}

void DiceWidget::setValueOrRoll(int32_t value, bool animate) {
    this->value = value;
    const auto& strip = frames[static_cast<size_t>(value)];
    if (animate) {
        nextAnimation = std::make_unique<Strip>(FRAME_TIME, strip);
        nextAnimation->setPlayMode(value == 0 ? Strip::PlayMode::LOOP : Strip::PlayMode::NORMAL);
    } else {
        std::vector<Region> last;
        if (!strip.empty()) last.push_back(strip.back());
        nextAnimation = std::make_unique<Strip>(FRAME_TIME, std::move(last));
    }
    // An animated request waits in nextAnimation for a joining point, and a further one replaces
    // it. A still face, or the first strip of all, starts at once.
    if (!animation || !animate) startNextAnimation();
    // This must follow startNextAnimation(), which zeroes the clock. Starting at MIN_ROLL_TIME
    // lets the still face count as resting straight away, and setting wasRolling makes the next
    // drawing report that rest even if the die was already still.
    if (!animate) {
        wasRolling = true;
        stateTime = MIN_ROLL_TIME;
    }
}

void DiceWidget::startNextAnimation() {
    if (!nextAnimation) return;
    animation = std::move(nextAnimation);
    stateTime = 0;
    lastFrameIndex = -1;
}

bool DiceWidget::isRolling() {
    if (value == 0 || nextAnimation || stateTime < MIN_ROLL_TIME) return true;
    return animation && !animation->isAnimationFinished(stateTime);
}

void DiceWidget::draw(doz::graphics::g2d::Batch& batch, float parentAlpha) {
    WidgetGroup::draw(batch, parentAlpha);
    if (doz::Doz::graphics != nullptr) stateTime += doz::Doz::graphics->getDeltaTime();
    if (!animation || animation->getKeyFrames().empty()) return;

    int32_t index = animation->getKeyFrameIndex(stateTime);
    bool atFirst = index == 0;
    if (nextAnimation) {
        const auto length = static_cast<int32_t>(animation->getKeyFrames().size());
        // The index is recorded only late in a long strip: with 22 frames, from index 13 on. A
        // later index of 2 is then below it and proves a wrap, even if a slow drawing skipped
        // frame 0.
        if (lastFrameIndex == -1 && (length <= 14 || index > length - 10)) lastFrameIndex = index;
        const bool looping = animation->getPlayMode() == Strip::PlayMode::LOOP;
        const bool wrapped = lastFrameIndex != -1 && lastFrameIndex > index;
        const bool backAtFirst = atFirst && !wasFirstFrame;
        // A single frame or a finished landing never wraps, so without this test the waiting strip
        // would not start.
        const bool over = length < 2 || (!looping && animation->isAnimationFinished(stateTime));
        if (wrapped || backAtFirst || over) {
            startNextAnimation();
            // The new strip begins on its first frame, so the next drawing must not take that
            // frame for a return to it.
            atFirst = true;
        }
    }

    if (!animation->getKeyFrames().empty()) {
        const bool looping = animation->getPlayMode() == Strip::PlayMode::LOOP;
        Region frame = animation->getKeyFrame(stateTime, looping);
        if (frame != nullptr) {
            const doz::graphics::Color old = batch.getColor();
            const doz::graphics::Color& tint = getColor();
            batch.setColor(tint.r, tint.g, tint.b, tint.a * parentAlpha);
            batch.draw(*frame, getX(), getY(), getOriginX(), getOriginY(), getWidth(), getHeight(), 1, 1, getRotation());
            batch.setColor(old);
            lastDrawn = frame;
        }
    }
    wasFirstFrame = atFirst;

    const bool rolling = isRolling();
    if (rolling != wasRolling) {
        wasRolling = rolling;
        onRollingChanged();
    }
}

}  // namespace brisora::ui::widgets::game
