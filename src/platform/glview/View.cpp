/*
 * Turns a frame in points into a drawable size in pixels, and runs each draw as make current,
 * draw, present.
 */
#include "platform/glview/View.h"

#include <cmath>
#include <utility>

#include "platform/glview/Context.h"

namespace platform::glview {

namespace {

int32_t pixels(double points, double scale) {
    const double value = std::round(points * scale);
    // The negated test also sends NaN to 0, before a cast that is undefined outside the int32_t
    // range. 100.5 points at scale 1.5 make 150.75, so 151 pixels.
    if (!(value > 0)) return 0;
    return value >= 2147483647.0 ? 2147483647 : static_cast<int32_t>(value);
}

}  // namespace

View::View(Rect frame, std::shared_ptr<Context> context) : frame_(frame), context_(std::move(context)) {
    updateDrawableSize();
}

void View::setFrame(Rect frame) {
    frame_ = frame;
    updateDrawableSize();
}

void View::setContentScaleFactor(double scale) {
    contentScaleFactor_ = scale;
    updateDrawableSize();
}

void View::updateDrawableSize() {
    layer_.setDrawableSize(pixels(frame_.width, contentScaleFactor_), pixels(frame_.height, contentScaleFactor_));
}

void View::display() {
    Context::makeCurrent(context_.get(), layer_);
    // Cleared first, so that a keepShownFrame() call made outside the drawing cannot hold back
    // this frame.
    keepShownFrame_ = false;
    drawRect(bounds());
    if (!std::exchange(keepShownFrame_, false)) layer_.present();
}

void View::bindDrawable() {
    if (Context::makeCurrent(context_.get(), layer_)) layer_.bindDefaultFramebuffer();
}

void View::drawRect(Rect rect) {
    if (delegate_ != nullptr) delegate_->draw(*this, rect);
}

}  // namespace platform::glview
