/*
 * Draws a dice cup that rises, rocks, tips and sinks again, as a cycle of states from IDLE through
 * APPEAR, SHAKE, THROW and DISAPPEAR back to IDLE. shake() starts the cycle, and startThrowing()
 * leaves a request that SHAKE honours. While the cup is drawn, draw() advances the state clock and
 * sets the flags that updateState() reads on the next frame. Off stage or under a hidden ancestor,
 * a periodic task steps the same states without waiting for times, so onThrowDice() still comes.
 */
#include "brisora/ui/widgets/game/ShakerWidget.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/g2d/Batch.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/utils/Enums.h"
#include "doz/utils/TimeUtils.h"
#include "nubo/core/common/PeriodicTask.h"
#include "nubo/core/common/PeriodicTaskManager.h"
#include "nubo/core/logger/Log.h"

// This specialization has to precede the use of enumName with State further down.
template <>
struct doz::utils::EnumTraits<brisora::ui::widgets::game::ShakerWidget::State> {
    static constexpr std::string_view typeName = "State";
    static constexpr std::array<std::string_view, 5> names{"IDLE", "APPEAR", "SHAKE", "THROW", "DISAPPEAR"};
};

namespace brisora::ui::widgets::game {

ShakerWidget::ShakerWidget() {
    frames = global::Assets::texDiceCup;
    // Needs the frames set first, since the preferred size is computed from them.
    pack();
    updateTask = std::make_shared<nubo::core::common::PeriodicTask>(
        [this] {
            if (!shownOnStage()) updateState(false);
        },
        0.1f, 0.1f);
    if (auto* tasks = global::Zindo::getPeriodicTaskManager()) tasks->add(updateTask);
}

ShakerWidget::~ShakerWidget() { ShakerWidget::dispose(); }

// The task captures a raw `this`, so it has to leave the manager before the widget goes. The null
// check makes a second call harmless, such as the destructor's after an explicit one.
void ShakerWidget::dispose() {
    if (updateTask == nullptr) return;
    if (auto* tasks = global::Zindo::getPeriodicTaskManager()) tasks->remove(updateTask);
    updateTask.reset();
}

void ShakerWidget::clearFlags() {
    enterThrowState = false;
    canEnterThrowState = false;
    canThrowDice = false;
    canEnterDisappearState = false;
}

void ShakerWidget::shake() {
    // Returning here keeps the flags, so a throw already requested survives a repeated call.
    if (state == State::APPEAR || state == State::SHAKE) return;
    setState(State::APPEAR);
    clearFlags();
}

// The request outlasts APPEAR, because changing state does not clear it. Made before shake(), it
// is lost: shake() clears the flags.
void ShakerWidget::startThrowing() {
    enterThrowState = true;
    canThrowDice = false;
    canEnterThrowState = false;
    canEnterDisappearState = false;
}

void ShakerWidget::stop() {
    if (state == State::IDLE) return;
    setState(State::IDLE);
    clearFlags();
}

void ShakerWidget::setState(State next) {
    // Entering the current state again must not restart its clock.
    if (next == state) return;
    state = next;
    stateTime = 0;
    previousShakeTime = 0;
    if (next == State::SHAKE) shakeStartTime = doz::utils::TimeUtils::millis();
}

bool ShakerWidget::shownOnStage() const { return getStage() != nullptr && ancestorsVisible(); }

// Twice the cup's size leaves room to travel. With a 100x120 frame the widget prefers 200x240; at
// that size the scale is 1 and the cup can rise by 120.
float ShakerWidget::getPrefWidth() {
    return frames.empty() ? 0 : 2.0f * static_cast<float>(frames.front()->getRegionWidth());
}

float ShakerWidget::getPrefHeight() {
    return frames.empty() ? 0 : 2.0f * static_cast<float>(frames.front()->getRegionHeight());
}

// Splits the time into quarter swings and the fraction f within one. At f = 0.25 the four cases
// give 2, 6, 358 and 354 degrees; leaning the other way counts down from 360 instead of going
// negative.
float ShakerWidget::rockAngle(float time) {
    const float v = time / HROT_TIME_SEC;
    const float whole = std::floor(v);
    const float f = v - whole;
    switch (static_cast<int32_t>(std::fmod(whole, 4.0f))) {
        case ROT_DIRECTION_LL: return 8 * f;
        case ROT_DIRECTION_LR: return 8 - 8 * f;
        case ROT_DIRECTION_RR: return 360 - 8 * f;
        default: return 360 - (8 - 8 * f);
    }
}

void ShakerWidget::updateState(bool visible) {
    nubo::core::logger::Log::v("State: " + std::string(doz::utils::enumName(state)));
    switch (state) {
        case State::IDLE: break;
        case State::APPEAR:
            if (!visible || stateTime > SHOW_TIME_SEC) setState(State::SHAKE);
            break;
        case State::SHAKE:
            if (!visible && enterThrowState) canEnterThrowState = true;
            if (enterThrowState && canEnterThrowState) setState(State::THROW);
            break;
        case State::THROW:
            if (!visible) {
                canEnterDisappearState = true;
                if (!canThrowDice) {
                    canThrowDice = true;
                    onThrowDice();
                }
            }
            // Tested after the hook: a shake() or stop() made from within onThrowDice() clears
            // this flag, so the state it chose stands.
            if (canEnterDisappearState) setState(State::DISAPPEAR);
            break;
        case State::DISAPPEAR:
            if (!visible || stateTime > HIDE_TIME_SEC) setState(State::IDLE);
            break;
    }
}

void ShakerWidget::draw(doz::graphics::g2d::Batch& batch, float parentAlpha) {
    WidgetGroup::draw(batch, parentAlpha);
    if (state == State::IDLE) return;
    stateTime += doz::Doz::graphics != nullptr ? doz::Doz::graphics->getDeltaTime() : 0.0f;
    const float prefWidth = getPrefWidth();
    const float prefHeight = getPrefHeight();
    const float scale =
        prefWidth > 0 && prefHeight > 0 ? std::min(getWidth() / prefWidth, getHeight() / prefHeight) : 0.0f;
    // A cup too small to see runs as a hidden one: it must not hold up the roll.
    if (scale < 0.05f) {
        updateState(false);
        return;
    }
    updateState(true);
    // The update may just have ended DISAPPEAR.
    if (state == State::IDLE) return;

    const auto& upright = *frames.front();
    const float w = static_cast<float>(upright.getRegionWidth()) * scale;
    const float h = static_cast<float>(upright.getRegionHeight()) * scale;
    const float x = getX() + getWidth() / 2 - w / 2;
    const float top = getY() + getHeight() - h;
    const float travel = std::max(0.0f, getHeight() - h);
    const auto& color = getColor();
    batch.setColor(color.r, color.g, color.b, color.a * parentAlpha);

    switch (state) {
        // updateState() has already left APPEAR once its time is exceeded, so the ratio stays
        // within 0 to 1.
        case State::APPEAR: batch.draw(upright, x, getY() + (stateTime / SHOW_TIME_SEC) * travel, w, h); break;
        case State::SHAKE: {
            const float angle = rockAngle(stateTime);
            const float absolute = std::abs(angle);
            // Upright now, or passed upright since the last frame (the cup is upright at every
            // even quarter), so a slow frame rate does not miss the moment.
            const bool passedUpright =
                std::floor(previousShakeTime / (2 * HROT_TIME_SEC)) != std::floor(stateTime / (2 * HROT_TIME_SEC));
            previousShakeTime = stateTime;
            // Worked out anew each frame and read by the next update. Waiting for the upright
            // moment lets the unrotated THROW frames follow without a visible jump.
            canEnterThrowState = (absolute < 2.5f || passedUpright) &&
                                 doz::utils::TimeUtils::millis() - shakeStartTime > MIN_SHAKE_MSEC;
            batch.draw(upright, x, top, w / 2, 0.1f * h, w, h, 1, 1, angle);
            break;
        }
        case State::THROW:
            if (stateTime < THR1_TIME_SEC) {
                // With 5 frames, halfway through gives floor(0.5 * 4) = 2.
                const auto index = static_cast<size_t>(
                    std::floor(stateTime / THR1_TIME_SEC * static_cast<float>(frames.size() - 1)));
                batch.draw(*frames[std::min(index, frames.size() - 1)], x, top, w, h);
            } else if (stateTime >= THR1_TIME_SEC + THR2_TIME_SEC && canThrowDice) {
                canEnterDisappearState = true;
            } else {
                batch.draw(*frames.back(), x, top, w, h);
                if (!canThrowDice) {
                    canThrowDice = true;
                    onThrowDice();
                }
            }
            break;
        case State::DISAPPEAR:
            batch.draw(upright, x, top - (stateTime / HIDE_TIME_SEC) * travel, w, h);
            break;
        case State::IDLE: break;
    }
    batch.setColor(doz::graphics::Color::WHITE);
}

}  // namespace brisora::ui::widgets::game
