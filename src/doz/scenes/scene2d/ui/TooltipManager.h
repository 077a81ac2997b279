#pragma once

#include <memory>
#include <vector>

namespace doz {
class Files;
}

namespace doz::scenes::scene2d::ui {

class TooltipBase;

/// Decides when tooltips show and hide: after a delay for the first one, at once for the next
/// while tooltips are warm (one showed a moment ago), and after the delay again once the reset
/// time has passed. It animates showing and hiding with actions. The settings may change at any
/// time. The timers run on the framework timer, their tasks on the render thread.
///
/// The shared manager lives for the application (a new application gets a new one); tooltips
/// share their manager. The manager keeps no tooltip alive: one that goes is forgotten.
class TooltipManager : public std::enable_shared_from_this<TooltipManager> {
public:
    TooltipManager();
    virtual ~TooltipManager();
    TooltipManager(const TooltipManager&) = delete;
    TooltipManager& operator=(const TooltipManager&) = delete;

    /// The shared manager of the running application.
    static std::shared_ptr<TooltipManager> getInstance();
    /// Forgets the shared manager.
    static void resetForTests();

    /// A touch hides the tooltip at once and restarts the full delay.
    virtual void touchDown(TooltipBase& tooltip);
    /// The pointer entered the tooltip's actor: shows it after the delay in force.
    virtual void enter(TooltipBase& tooltip);
    /// Hides the tooltip (with its animation) and starts the reset time.
    virtual void hide(TooltipBase& tooltip);
    virtual void hideAll();
    /// Shows the waiting tooltip at once, and the next ones without delay.
    void instant();

    /// Seconds before the first tooltip shows.
    float initialTime = 2;
    /// Seconds before the next ones show while tooltips are warm.
    float subsequentTime = 0;
    /// Seconds after a hide until the delay is the initial one again.
    float resetTime = 1.5f;
    /// When off, only tooltips marked always show.
    bool enabled = true;
    bool animations = true;
    /// The widest a tooltip is laid out.
    float maxWidth = 2147483648.0f;
    /// Distance of the tooltip from the pointer, in the actor's units.
    float offsetX = 15, offsetY = 19;
    /// Least distance kept from the stage's edges.
    float edgeDistance = 7;

protected:
    /// Fades in from 0.2 and grows from 0.05 (0.5 s cold, 0.15 s warm, 0.1 s without animations).
    virtual void showAction(TooltipBase& tooltip);
    /// Fades to 0.2 and shrinks to 0.05 in 0.2 s, then leaves the stage.
    virtual void hideAction(TooltipBase& tooltip);

private:
    class ResetTask;
    class ShowTask;

    void show();
    void resetTime_() { time = initialTime; }

    std::vector<std::weak_ptr<TooltipBase>> shown;
    float time;
    std::unique_ptr<ResetTask> resetTask;
    std::unique_ptr<ShowTask> showTask;
    std::weak_ptr<TooltipBase> showTooltip;
};

}  // namespace doz::scenes::scene2d::ui
