#pragma once

#include "platform/objects/NativeObject.h"

namespace platform::uikit {

/// The scene a window is shown in, as the SDKs take it. The desktop shows one window and has no
/// scene sessions: a scene is only an object to hand an SDK that asks where its content goes.
class WindowScene : public objects::NativeObject {
public:
    WindowScene() : NativeObject("UIWindowScene") {}
};

}  // namespace platform::uikit
