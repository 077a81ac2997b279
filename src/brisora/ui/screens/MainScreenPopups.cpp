// The popup half of the main screen: one popup at a time (plus the parent under a child), slid
// in and out, the dim layer behind the current popup, the queues of popups waiting for an
// animation, for the end of a game or for the loading view to go.

#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <string_view>
#include <typeinfo>

#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/popups/MessagePopup.h"
#include "brisora/ui/popups/ZindoPopup.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/ui/views/LoadingView.h"
#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/Input.h"
#include "doz/scenes/scene2d/Group.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/actions/Actions.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/utils/ClickListener.h"
#include "doz/utils/Scaling.h"
#include "nubo/core/EdgeInsets.h"
#include "nubo/core/common/PeriodicTask.h"
#include "nubo/core/common/PeriodicTaskManager.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::screens {

namespace {

// The popup's class name without its namespaces, for log lines and the class lists of the host.
std::string popupClassName(const popups::ZindoPopup& popup) {
    const char* mangled = typeid(popup).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
    std::free(demangled);
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// A tap on the dim layer closes the current popup when it allows it; the tap never reaches the
// view behind.
class PopupBackgroundClicks : public doz::scenes::scene2d::utils::ClickListener {
public:
    explicit PopupBackgroundClicks(MainScreen& screen) : screen(screen) {}
    void clicked(doz::scenes::scene2d::InputEvent&, float, float) override {
        if (!InputGuard::canAcceptUserInput()) return;
        auto* popup = screen.getCurrentPopup();
        if (popup != nullptr && popup->canTapOutsideToClose()) screen.hideCurrentPopup();
    }

private:
    MainScreen& screen;
};

}  // namespace

void MainScreen::createPopupBackground() {
    imgPopupBackground = doz::scenes::scene2d::ui::Image::create(global::Assets::texPopupBackgroundOverlay);
    imgPopupBackground->setFillParent(true);
    imgPopupBackground->setScaling(doz::utils::Scaling::stretch);
    imgPopupBackground->setTouchable(doz::scenes::scene2d::Touchable::enabled);
    imgPopupBackground->setVisible(false);
    imgPopupBackground->addListener(std::make_shared<PopupBackgroundClicks>(*this));
}

bool MainScreen::hasCurrentPopup() const { return currentPopup != nullptr; }

void MainScreen::hideCurrentPopup() {
    if (currentPopup != nullptr) hidePopup(currentPopup);
}

void MainScreen::showPopup(const PopupPtr& popup, const PopupPtr& parent) {
    using nubo::core::logger::Log;
    if (popup == nullptr) {
        Log::e("ShowPopup. No popup");
        return;
    }
    if (parent != nullptr) {
        if (parent == currentPopup && currentPopupParent != nullptr) {
            Log::e("Child popup is already displayed!");
            return;
        }
        if (parent != currentPopup && currentPopup == nullptr) {
            Log::w("No current parent popup");
            return;
        }
        if (parent != currentPopup) {
            Log::e("Invalid parent popup: " + popupClassName(*currentPopup));
            return;
        }
    }
    if (animating || (currentPopup != nullptr && currentPopup != parent)) {
        if (shouldDelayPopup(*popup)) {
            enqueueDelayedPopup(popup);
        } else {
            enqueuePopup(popup, parent);
        }
        return;
    }
    if (shouldDelayPopup(*popup)) {
        enqueueDelayedPopup(popup);
        return;
    }
    setAnimating(true);
    currentPopupParent = parent != nullptr ? currentPopup : nullptr;
    currentPopup = popup;
    if (dynamic_cast<popups::MessagePopup*>(popup.get()) != nullptr) {
        std::weak_ptr<bool> weakAlive = alive;
        auto task = std::make_shared<nubo::core::common::PeriodicTask>(
            [this, weakAlive] {
                if (weakAlive.expired()) return;
                Log::d("Hiding onscreen keyboard.");
                stage->unfocusAll();
                if (doz::Doz::input != nullptr) doz::Doz::input->setOnscreenKeyboardVisible(false);
            },
            0.05f);
        if (auto* tasks = global::Zindo::getPeriodicTaskManager()) tasks->add(task);
    }
    popup->setVisible(false);
    layoutPopup(*popup);
    const float laidOutY = popup->getY();
    popup->setY(stage->getHeight());
    popup->setVisible(true);
    std::weak_ptr<bool> weakAlive = alive;
    auto* sequence = doz::scenes::scene2d::actions::Actions::sequence(doz::scenes::scene2d::actions::Actions::targeting(popup.get(), doz::scenes::scene2d::actions::Actions::moveTo(popup->getX(), laidOutY, 0.25f)),
                                       doz::scenes::scene2d::actions::Actions::run([this, weakAlive] {
                                           if (!weakAlive.expired()) setAnimating(false);
                                       }));
    if (!imgPopupBackground->isVisible() || imgPopupBackground->getParent() == nullptr) {
        imgPopupBackground->setVisible(true);
        stage->getRoot()->addActor(imgPopupBackground);
    }
    stage->getRoot()->addActor(popup);
    stage->getRoot()->addAction(sequence);
    updatePopupBackgroundZOrder();
    popup->aboutToShow();
}

bool MainScreen::removeFromQueues(const PopupPtr& popup) {
    const auto queued = std::find_if(popupQueue.begin(), popupQueue.end(),
                                     [&](const QueuedPopup& entry) { return entry.popup == popup; });
    if (queued != popupQueue.end()) {
        popupQueue.erase(queued);
        return true;
    }
    const auto delayed = std::find(delayedPopupQueue.begin(), delayedPopupQueue.end(), popup);
    if (delayed != delayedPopupQueue.end()) {
        delayedPopupQueue.erase(delayed);
        return true;
    }
    return false;
}

void MainScreen::hidePopup(const PopupPtr& popup) {
    using nubo::core::logger::Log;
    if (popup == nullptr) return;
    // A popup still waiting in a queue never reached the stage: it leaves its queue, is closed
    // and disposed, and the current popup stays tracked.
    if (popup != currentPopup && popup != currentPopupParent) {
        if (removeFromQueues(popup)) {
            if (!popup->isClosed()) popup->onClose();
            popup->dispose();
            return;
        }
    }
    if (animating) {
        hidePopupQueue.push_back(popup);
        return;
    }
    if (popup != currentPopup && popup != currentPopupParent) {
        Log::w("HidePopup. Not shown: " + popupClassName(*popup));
        return;
    }
    setAnimating(true);
    PopupPtr child = popup == currentPopupParent ? currentPopup : nullptr;
    std::weak_ptr<bool> weakAlive = alive;
    auto* endStep = doz::scenes::scene2d::actions::Actions::run([this, weakAlive, popup, child] {
        if (weakAlive.expired()) return;
        if (child != nullptr) {
            child->remove();
            if (!child->isClosed()) child->onClose();
            child->dispose();
        }
        popup->remove();
        currentPopup = popup == currentPopupParent ? nullptr : currentPopupParent;
        currentPopupParent = nullptr;
        if (!popup->isClosed()) popup->onClose();
        popup->dispose();
        setAnimating(false);
    });
    auto* sequence = doz::scenes::scene2d::actions::Actions::sequence();
    sequence->addAction(doz::scenes::scene2d::actions::Actions::targeting(popup.get(), doz::scenes::scene2d::actions::Actions::moveTo(popup->getX(), -popup->getHeight(), 0.2f)));
    if (child != nullptr) {
        sequence->addAction(doz::scenes::scene2d::actions::Actions::targeting(child.get(), doz::scenes::scene2d::actions::Actions::moveTo(child->getX(), -child->getHeight(), 0.2f)));
    }
    sequence->addAction(endStep);
    stage->getRoot()->addAction(sequence);
}

void MainScreen::drainQueues() {
    layoutCurrentPopup();
    InputGuard::delayUserInputAccept(100);
    // A step that starts a slide ends here: the slide's end drains again. A step left with
    // nothing to slide (a popup hidden twice, one held back again, a view already active) is
    // done, and the drain goes on to what waits behind it.
    while (!animating && drainStep()) {
    }
    updatePopupBackgroundZOrder();
}

bool MainScreen::drainStep() {
    if (!hidePopupQueue.empty()) {
        auto popup = hidePopupQueue.front();
        hidePopupQueue.pop_front();
        // A popup asked to hide again while it slid out is gone already.
        if (popup == currentPopup || popup == currentPopupParent) hidePopup(popup);
        return true;
    }
    if (const auto child = queuedChildOfCurrentPopup(); child != popupQueue.end()) {
        // A child asked for during an animation goes over its parent as soon as the parent is up.
        auto entry = *child;
        popupQueue.erase(child);
        showPopup(entry.popup, entry.parent);
        return true;
    }
    if (currentPopup == nullptr && !popupQueue.empty()) {
        auto entry = popupQueue.front();
        popupQueue.pop_front();
        // A child whose parent has gone shows on its own.
        showPopup(entry.popup, nullptr);
        return true;
    }
    // While the loading view is up a delayed popup would only go back to its queue; hiding the
    // loading view drains again.
    if (currentPopup == nullptr && !delayedPopupQueue.empty() && canShowDelayedPopup() && !isLoadingViewVisible()) {
        auto popup = delayedPopupQueue.front();
        delayedPopupQueue.pop_front();
        showPopup(popup, nullptr);
        return true;
    }
    if (currentPopup == nullptr && imgPopupBackground->isVisible()) {
        imgPopupBackground->setVisible(false);
        imgPopupBackground->remove();
    }
    if (showViewQueue.empty()) return false;
    auto view = showViewQueue.front();
    showViewQueue.pop_front();
    setActiveView(view);
    return true;
}

std::deque<MainScreen::QueuedPopup>::iterator MainScreen::queuedChildOfCurrentPopup() {
    if (currentPopup == nullptr || currentPopupParent != nullptr) return popupQueue.end();
    return std::find_if(popupQueue.begin(), popupQueue.end(),
                        [this](const QueuedPopup& entry) { return entry.parent != nullptr && entry.parent == currentPopup; });
}

bool MainScreen::shouldDelayPopup(popups::ZindoPopup& popup) const {
    return isLoadingViewVisible() || (isDelayedPopup(popup) && !canShowDelayedPopup());
}

bool MainScreen::isDelayedPopup(popups::ZindoPopup& popup) const {
    return popupClassName(popup) == "ServerNotificationPopup";
}

bool MainScreen::canShowDelayedPopup() const { return !hasActiveGameSession(); }

void MainScreen::enqueueDelayedPopup(const PopupPtr& popup) {
    if (delayedPopupQueue.size() >= MAX_QUEUED_POPUPS) {
        auto dropped = delayedPopupQueue.front();
        delayedPopupQueue.pop_front();
        nubo::core::logger::Log::w("Delayed popups full. Dropping: " + popupClassName(*dropped));
        if (!dropped->isClosed()) dropped->onClose();
        dropped->dispose();
    }
    delayedPopupQueue.push_back(popup);
    nubo::core::logger::Log::i("Item added. Delayed popups: " + std::to_string(delayedPopupQueue.size()));
}

void MainScreen::enqueuePopup(const PopupPtr& popup, const PopupPtr& parent) {
    // The queue is bounded: past the limit the oldest waiting popup is dropped, closed and
    // disposed, so a flood of requests cannot grow it without end.
    if (popupQueue.size() >= MAX_QUEUED_POPUPS) {
        auto dropped = popupQueue.front().popup;
        popupQueue.pop_front();
        nubo::core::logger::Log::w("Popup queue full. Dropping: " + popupClassName(*dropped));
        if (!dropped->isClosed()) dropped->onClose();
        dropped->dispose();
    }
    popupQueue.push_back({popup, parent});
}

void MainScreen::resumeDelayedPopups() {
    if (animating || !canShowDelayedPopup()) return;
    setAnimating(true);
    setAnimating(false);
}

void MainScreen::updatePopupBackgroundZOrder() {
    if (imgPopupBackground == nullptr || !imgPopupBackground->isVisible() || currentPopup == nullptr) return;
    const int32_t z = currentPopup->getZIndex();
    imgPopupBackground->setZIndex(z + 1);
    currentPopup->setZIndex(z + 2);
}

bool MainScreen::shouldLayoutPopupAtTop(popups::ZindoPopup& popup) const {
    if (doz::Doz::app != nullptr) {
        const auto type = doz::Doz::app->getType();
        if (type == doz::Application::ApplicationType::Desktop || type == doz::Application::ApplicationType::WebGL) {
            return false;
        }
    }
    // The popups with text fields sit at the top, so the on-screen keyboard leaves them visible.
    static const std::array<std::string_view, 6> atTop{"ChangeNicknamePopup", "ChangePasswordPopup",
                                                       "ForgotPasswordPopup", "LoginPlexaPopup",
                                                       "SupportTicketPopup",  "UpgradePlexaPopup"};
    const std::string name = popupClassName(popup);
    return std::find(atTop.begin(), atTop.end(), name) != atTop.end();
}

void MainScreen::layoutPopup(popups::ZindoPopup& popup) {
    const auto insets = global::Zindo::getEdgeInsets();
    const float stageWidth = stage->getWidth();
    const float stageHeight = stage->getHeight();
    const float usableWidth = stageWidth - insets.getLeft() - insets.getRight();
    const float usableHeight = stageHeight - insets.getTop() - insets.getBottom();
    const float scale = std::min(usableWidth / 603.0f, usableHeight / 1072.0f);
    const float w = popup.getWidth() * scale;
    const float h = popup.getHeight() * scale;
    const float y = shouldLayoutPopupAtTop(popup) ? stageHeight - insets.getTop() - h - 25 * scale
                                                  : insets.getBottom() + usableHeight / 2 - h / 2;
    popup.setPosition(insets.getLeft() + usableWidth / 2 - w / 2, y);
    popup.setScale(scale);
}

void MainScreen::layoutCurrentPopup() {
    if (animating) return;
    if (currentPopupParent != nullptr) layoutPopup(*currentPopupParent);
    if (currentPopup != nullptr) layoutPopup(*currentPopup);
}

}  // namespace brisora::ui::screens
