/*
 * Detaches a view from its window, on request or when it is destroyed.
 */
#include "platform/uikit/Subview.h"

#include "platform/uikit/Window.h"

namespace platform::uikit {

Subview::~Subview() { removeFromSuperview(); }

void Subview::removeFromSuperview() {
    if (window_ != nullptr) window_->removeSubview(*this);
}

}  // namespace platform::uikit
