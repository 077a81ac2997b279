/*
 * Runs the timing of tooltips with two timer tasks and one current delay. Entering an actor
 * records the waiting tooltip and shows it at once or after the delay; showing a tooltip that is
 * not instant lowers the delay to the subsequent one, and hiding starts the timer that restores
 * the initial one. The waiting tooltip and the shown ones are held weakly, so each use locks them
 * first.
 */
#include "doz/scenes/scene2d/ui/TooltipManager.h"

#include "doz/Doz.h"
#include "doz/math/Interpolation.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/actions/Actions.h"
#include "doz/scenes/scene2d/actions/AlphaAction.h"
#include "doz/scenes/scene2d/actions/ParallelAction.h"
#include "doz/scenes/scene2d/actions/RemoveActorAction.h"
#include "doz/scenes/scene2d/actions/ScaleToAction.h"
#include "doz/scenes/scene2d/actions/SequenceAction.h"
#include "doz/scenes/scene2d/ui/Tooltip.h"
#include "doz/utils/Timer.h"

namespace doz::scenes::scene2d::ui {

using actions::Actions;

namespace {

// The files pointer serves as the mark of the application the instance was made for.
struct SharedManager {
    std::shared_ptr<TooltipManager> instance;
    Files* files = nullptr;
};

SharedManager& shared() {
    static SharedManager manager;
    return manager;
}

}  // namespace

/// Makes the delay the initial one again.
class TooltipManager::ResetTask : public doz::utils::Timer::Task {
public:
    explicit ResetTask(TooltipManager& manager) : manager(manager) {}
    void run() override { manager.resetTime_(); }

private:
    TooltipManager& manager;
};

/// Shows the waiting tooltip.
class TooltipManager::ShowTask : public doz::utils::Timer::Task {
public:
    explicit ShowTask(TooltipManager& manager) : manager(manager) {}
    void run() override { manager.show(); }

private:
    TooltipManager& manager;
};

// Reading initialTime here relies on its being declared before time, since members are initialized
// in declaration order. Both tasks refer back to the manager that owns them.
TooltipManager::TooltipManager()
    : time(initialTime), resetTask(std::make_unique<ResetTask>(*this)), showTask(std::make_unique<ShowTask>(*this)) {}

TooltipManager::~TooltipManager() = default;

std::shared_ptr<TooltipManager> TooltipManager::getInstance() {
    SharedManager& manager = shared();
    // A different files pointer means another application is running. Tooltips that hold the
    // previous manager keep it alive through their own pointers.
    if (manager.instance == nullptr || manager.files != Doz::files) {
        manager.files = Doz::files;
        manager.instance = std::make_shared<TooltipManager>();
    }
    return manager.instance;
}

void TooltipManager::resetForTests() { shared() = SharedManager{}; }

void TooltipManager::touchDown(TooltipBase& tooltip) {
    showTask->cancel();
    if (tooltip.getContainer().remove()) resetTask->cancel();
    // Called directly, not scheduled, so the delay is the initial one before the next schedule
    // reads it.
    resetTask->run();
    if (enabled || tooltip.isAlways()) {
        // The tooltip must already be owned by a shared_ptr, or shared_from_this throws.
        showTooltip = std::static_pointer_cast<TooltipBase>(tooltip.shared_from_this());
        doz::utils::Timer::schedule(*showTask, time);
    }
}

void TooltipManager::enter(TooltipBase& tooltip) {
    showTooltip = std::static_pointer_cast<TooltipBase>(tooltip.shared_from_this());
    showTask->cancel();
    if (!enabled && !tooltip.isAlways()) return;
    // With the default subsequentTime of 0, a warm manager takes the immediate branch.
    if (time == 0 || tooltip.isInstant()) show();
    else doz::utils::Timer::schedule(*showTask, time);
}

void TooltipManager::show() {
    const std::shared_ptr<TooltipBase> tooltip = showTooltip.lock();
    if (tooltip == nullptr) return;
    Actor* target = tooltip->getContainer().getTargetActor();
    if (target == nullptr || target->getStage() == nullptr) return;
    Stage& stage = *target->getStage();
    TooltipContainer& container = tooltip->getContainer();
    stage.addActor(container.shared_from_this());
    container.toFront();
    shown.push_back(tooltip);
    // The container may still be running its hide animation, whose last step would take it off the
    // stage again.
    container.clearActions();
    // Has to run before the delay changes, because showAction reads it to choose the duration:
    // with the default times, the first tooltip sees 2 and takes 0.5 s, the next sees 0 and takes
    // 0.15 s.
    showAction(*tooltip);
    if (!tooltip->isInstant()) {
        time = subsequentTime;
        // Keeps the delay short for as long as this tooltip is up; the next hide starts the
        // countdown again.
        resetTask->cancel();
    }
}

void TooltipManager::hide(TooltipBase& tooltip) {
    showTooltip.reset();
    showTask->cancel();
    // A tooltip that was only waiting is dropped here, without an animation and without touching
    // the reset timer.
    if (!tooltip.getContainer().hasParent()) return;
    std::erase_if(shown, [&](const std::weak_ptr<TooltipBase>& entry) {
        const std::shared_ptr<TooltipBase> locked = entry.lock();
        return locked == nullptr || locked.get() == &tooltip;
    });
    hideAction(tooltip);
    // The countdown runs from the latest hide: with the default 1.5 s, hides at 0 s and 1 s
    // restore the initial delay at 2.5 s.
    resetTask->cancel();
    doz::utils::Timer::schedule(*resetTask, resetTime);
}

void TooltipManager::showAction(TooltipBase& tooltip) {
    const float actionTime = animations ? (time > 0 ? 0.5f : 0.15f) : 0.1f;
    TooltipContainer& container = tooltip.getContainer();
    container.setTransform(true);
    container.getColor().a = 0.2f;
    container.setScale(0.05f);
    const math::Interpolation* fade = &math::Interpolation::fade();
    container.addAction(Actions::parallel(Actions::fadeIn(actionTime, fade), Actions::scaleTo(1, 1, actionTime, fade)));
}

void TooltipManager::hideAction(TooltipBase& tooltip) {
    const math::Interpolation* fade = &math::Interpolation::fade();
    // The removal comes second in the sequence, so the container keeps its parent until the 0.2 s
    // animation ends.
    tooltip.getContainer().addAction(Actions::sequence(
        Actions::parallel(Actions::alpha(0.2f, 0.2f, fade), Actions::scaleTo(0.05f, 0.05f, 0.2f, fade)),
        Actions::removeActor()));
}

void TooltipManager::hideAll() {
    resetTask->cancel();
    showTask->cancel();
    time = initialTime;
    showTooltip.reset();
    // Works on a copy because each hide erases entries from shown, which would invalidate the
    // loop's iterators.
    const std::vector<std::weak_ptr<TooltipBase>> showing = shown;
    for (const auto& entry : showing) {
        if (const std::shared_ptr<TooltipBase> tooltip = entry.lock()) tooltip->hide();
    }
    shown.clear();
}

void TooltipManager::instant() {
    // Set before show, so the waiting tooltip gets the short animation of a warm one.
    time = 0;
    show();
    showTask->cancel();
}

}  // namespace doz::scenes::scene2d::ui
