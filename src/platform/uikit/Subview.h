#pragma once

#include "platform/uikit/UIKitTypes.h"

namespace platform::uikit {

class Window;

/// A view inside the window's root view (text fields, lists). A subview is added to one window
/// and removes itself from it when it goes. Main thread only.
class Subview {
public:
    explicit Subview(Rect frame) : frame_(frame) {}
    virtual ~Subview();
    Subview(const Subview&) = delete;
    Subview& operator=(const Subview&) = delete;

    Rect frame() const { return frame_; }
    void setFrame(Rect frame) { frame_ = frame; }
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }
    Color backgroundColor() const { return background_; }
    void setBackgroundColor(Color color) { background_ = color; }

    /// The window it was added to, or null.
    Window* superview() const { return window_; }
    void removeFromSuperview();

    /// A touch that began inside the frame of this visible view (points, in the window).
    virtual void touchedAt(Point) {}
    /// Whether this view takes the keyboard's input; text views do.
    virtual bool isFirstResponder() const { return false; }

private:
    friend class Window;
    Rect frame_;
    bool hidden_ = false;
    Color background_ = Color::White;
    Window* window_ = nullptr;
};

}  // namespace platform::uikit
