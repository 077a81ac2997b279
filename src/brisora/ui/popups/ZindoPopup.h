#pragma once

#include <memory>
#include <utility>

#include "doz/scenes/scene2d/ui/WidgetGroup.h"

namespace brisora::ui::popups {

/// Every dialog of the game: a widget group that the main screen's popup host places over the
/// current view, animates in and out and disposes. It adds the close protocol and the hooks the
/// host calls. Render thread only.
///
/// Made with create<T>(...): the popup is built by its constructors, then packed, so a subclass's
/// preferred size is the one used. A popup is shown once; after the host disposed it, it is not
/// shown again.
class ZindoPopup : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    ZindoPopup() = default;
    ~ZindoPopup() override = default;

    /// A popup of class T built from the arguments and packed to its preferred size.
    template <typename T, typename... Args>
    static std::shared_ptr<T> create(Args&&... args) {
        auto popup = std::make_shared<T>(std::forward<Args>(args)...);
        popup->pack();
        return popup;
    }

    /// Closes once: marks the popup closed, calls onClose() and asks the host to hide it. A
    /// second call only logs "Already closed".
    virtual void close();
    /// Whether a tap on the dimmed area outside closes the popup; false.
    virtual bool canTapOutsideToClose() { return false; }
    virtual bool isClosed() const { return closed; }
    /// Called by the host just before the popup appears.
    virtual void aboutToShow() {}
    /// Called by the host after the popup left the stage; removes what the popup registered.
    virtual void dispose() {}
    /// Called exactly once in the popup's life when it closes, by close() or by the host when it
    /// hid a popup that was not closed.
    virtual void onClose() {}

private:
    bool closed = false;
};

}  // namespace brisora::ui::popups
