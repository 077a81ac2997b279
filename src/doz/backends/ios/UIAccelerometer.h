#pragma once

#include <memory>

namespace doz::backends::ios {

class UIAccelerometer;

/// One reading of the accelerometer, in units of gravity along the device's axes, at `timestamp`
/// seconds of the monotonic clock.
class UIAcceleration {
public:
    UIAcceleration() = default;
    UIAcceleration(double timestamp, double x, double y, double z) : timestamp_(timestamp), x_(x), y_(y), z_(z) {}
    double getTimestamp() const { return timestamp_; }
    double getX() const { return x_; }
    double getY() const { return y_; }
    double getZ() const { return z_; }

private:
    double timestamp_ = 0;
    double x_ = 0;
    double y_ = 0;
    double z_ = 0;
};

/// Receives the shared accelerometer's readings, on the main thread.
class UIAccelerometerDelegate {
public:
    virtual ~UIAccelerometerDelegate() = default;
    virtual void didAccelerate(UIAccelerometer& accelerometer, const UIAcceleration& acceleration) = 0;
};

/// The base of delegates written in the shell: its didAccelerate is an unsupported-operation
/// error, so a subclass overrides it.
class UIAccelerometerDelegateAdapter : public UIAccelerometerDelegate {
public:
    void didAccelerate(UIAccelerometer& accelerometer, const UIAcceleration& acceleration) override;
};

/// The process's accelerometer, over the application object's sensor (a machine without one
/// gives no readings): a delegate and the interval between readings. Setting a delegate keeps it
/// (a strong reference) and lets go of the one before; null stops the readings. Main thread only.
class UIAccelerometer {
public:
    static UIAccelerometer& getSharedAccelerometer();

    double getUpdateInterval() const { return updateInterval; }
    /// Seconds between readings; a reading sooner than that after the last one is left out.
    void setUpdateInterval(double seconds);
    const std::shared_ptr<UIAccelerometerDelegate>& getDelegate() const { return delegate; }
    void setDelegate(std::shared_ptr<UIAccelerometerDelegate> newDelegate);

private:
    UIAccelerometer() = default;
    /// Hands the delegate and interval to the application object (of the moment).
    void install();

    double updateInterval = 0;
    std::shared_ptr<UIAccelerometerDelegate> delegate;
};

}  // namespace doz::backends::ios
