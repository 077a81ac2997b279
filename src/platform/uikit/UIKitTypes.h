#pragma once

#include <cstdint>
#include <string>

namespace platform::uikit {

/// A point in points, x to the right and y downwards from the window's top-left corner.
struct Point {
    double x = 0;
    double y = 0;
};

/// A rectangle in points.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};

struct EdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;
};

/// The kind of device the window stands for.
enum class Idiom { Phone, Pad };

/// Interface orientations, with the system's values (the bit 1 << value marks one in a mask).
enum class InterfaceOrientation : int32_t {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeRight = 3,
    LandscapeLeft = 4
};

/// The bit of an orientation in a mask of supported orientations.
constexpr int32_t orientationBit(InterfaceOrientation orientation) { return 1 << static_cast<int32_t>(orientation); }
/// Every orientation: portrait either way up and landscape either way.
constexpr int32_t ALL_INTERFACE_ORIENTATIONS =
    orientationBit(InterfaceOrientation::Portrait) | orientationBit(InterfaceOrientation::PortraitUpsideDown) |
    orientationBit(InterfaceOrientation::LandscapeRight) | orientationBit(InterfaceOrientation::LandscapeLeft);

/// The phases of a touch, with the system's values.
enum class TouchPhase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Cancelled = 4 };

/// One touch of a touch callback. The identity is non-zero and the same from Began to Ended or
/// Cancelled; touches down at the same time differ. The location is in the window, in points.
struct Touch {
    int64_t identity = 0;
    TouchPhase phase = TouchPhase::Began;
    Point location;
    /// Seconds of the monotonic clock.
    double timestamp = 0;
    /// The touch's force; 1 is an average touch.
    double force = 1;
};

/// A hardware key press: the key's USB HID usage (keyboard page) and the text it typed, if any.
struct Press {
    int32_t usage = 0;
    std::u16string characters;
};

/// What the system says with a keyboard notification: the keyboard's frame at the end of its
/// animation (points, in the window), and the animation.
struct KeyboardNotification {
    Rect endFrame;
    double animationDuration = 0;
    int32_t animationCurve = 0;
};

/// One accelerometer reading: the acceleration along the device's axes in g (x to the right, y
/// up, z out of the screen; a device lying still on its back reads z = -1), and when, in seconds
/// of the monotonic clock.
struct Acceleration {
    double x = 0;
    double y = 0;
    double z = 0;
    double timestamp = 0;
};

/// The device the application runs as. A desktop window stands in for the phone's screen; the
/// launcher picks the profile (a phone by default).
struct DeviceProfile {
    /// The hardware machine identifier; empty for the machine's own (its architecture name).
    std::string machine;
    /// The screen in points, in portrait.
    double screenWidth = 390;
    double screenHeight = 844;
    /// Pixels per point of the drawable.
    double nativeScale = 1;
    /// Whether a window larger than the usable screen (the display without its panels) shrinks to
    /// fit it, keeping its aspect: it then has fewer pixels per point (Window::scale) and the
    /// same size in points.
    bool fitToScreen = true;
    Idiom idiom = Idiom::Phone;
    /// The phone system's version the application behaves as.
    int32_t systemVersion = 17;
    std::string systemVersionText = "17.0";
    /// The status bar's height while it shows, in points.
    double statusBarHeight = 0;
    EdgeInsets safeAreaInsets;
    /// The on-screen keyboard's height in points; 0 for a hardware keyboard only, which still
    /// announces itself with a keyboard of height 0.
    double keyboardHeight = 0;
    /// The screen's refresh rate.
    int32_t maximumFramesPerSecond = 60;
    /// Whether touches report their force.
    bool forceTouch = false;
};

/// Text colours the text views use.
enum class Color { Black, LightGray, White };

}  // namespace platform::uikit
