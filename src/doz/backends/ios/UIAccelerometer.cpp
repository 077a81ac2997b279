/*
 * Keeps one delegate and one interval, and passes the application object's sensor readings on to
 * that delegate. Both setters store their value first and then run install(), which hands over the
 * pair together. While no application object exists the values are only kept, so a setter has to
 * be called again once there is one.
 */
#include "doz/backends/ios/UIAccelerometer.h"

#include "doz/utils/detail/Throw.h"
#include "platform/uikit/Application.h"

namespace doz::backends::ios {

void UIAccelerometerDelegateAdapter::didAccelerate(UIAccelerometer&, const UIAcceleration&) {
    utils::throwUnsupportedOperationException("didAccelerate: a delegate derives from the adapter and overrides it");
}

UIAccelerometer& UIAccelerometer::getSharedAccelerometer() {
    static UIAccelerometer shared;
    return shared;
}

void UIAccelerometer::setUpdateInterval(double seconds) {
    updateInterval = seconds;
    install();
}

void UIAccelerometer::setDelegate(std::shared_ptr<UIAccelerometerDelegate> newDelegate) {
    delegate = std::move(newDelegate);
    install();
}

void UIAccelerometer::install() {
    platform::uikit::Application* application = platform::uikit::Application::shared();
    if (application == nullptr) return;
    // Without a delegate an empty callback goes over in place of the old one.
    if (delegate == nullptr) {
        application->setAccelerometerDelegate({}, updateInterval);
        return;
    }
    // The reading reaches the delegate of the moment; a delegate let go during a reading stays
    // alive until that reading is delivered.
    application->setAccelerometerDelegate(
        [this](const platform::uikit::Acceleration& reading) {
            // Read at delivery and not captured, so it may be null by then.
            const std::shared_ptr<UIAccelerometerDelegate> current = delegate;
            if (current != nullptr) {
                current->didAccelerate(*this, UIAcceleration(reading.timestamp, reading.x, reading.y, reading.z));
            }
        },
        updateInterval);
}

}  // namespace doz::backends::ios
