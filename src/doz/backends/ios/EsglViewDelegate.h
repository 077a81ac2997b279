#pragma once

#include "platform/glview/GLViewTypes.h"

namespace doz::backends::ios {

class EsglView;
class EsglViewController;

/// Draws a GL view's content each time the view displays; the rectangle is in points.
class EsglViewDelegate {
public:
    virtual ~EsglViewDelegate() = default;
    virtual void draw(EsglView& view, platform::glview::Rect rect) = 0;
};

/// Called once per frame-loop tick, before the view displays.
class EsglViewControllerDelegate {
public:
    virtual ~EsglViewControllerDelegate() = default;
    virtual void update(EsglViewController& controller) = 0;
};

}  // namespace doz::backends::ios
