/*
 * Links a picker and the controller it is presented over in both directions, and undoes both links
 * together on dismissal or destruction.
 */
#include "platform/uikit/ImagePickerController.h"

#include <utility>

#include "platform/uikit/Window.h"

namespace platform::uikit {

int32_t ImagePickerController::getSupportedInterfaceOrientations() const {
    return orientationBit(InterfaceOrientation::Portrait);
}

// Presentation lives with the library, the one controller presented over another.

RootViewController::~RootViewController() { dismissViewController(); }

bool RootViewController::presentViewController(std::shared_ptr<ImagePickerController> controller) {
    // Refuses a second picker over this controller, and a picker already presented elsewhere.
    if (controller == nullptr || presented != nullptr || controller->presenting != nullptr) return false;
    controller->presenting = this;
    presented = std::move(controller);
    return true;
}

void RootViewController::dismissViewController() {
    if (presented == nullptr) return;
    // Others may share the picker and outlive this controller, so its back pointer is cleared
    // before the reference is released.
    presented->presenting = nullptr;
    presented.reset();
}

}  // namespace platform::uikit
