#pragma once

#include <cstdint>

#include "platform/uikit/UIKitTypes.h"
#include "platform/uikit/Window.h"

namespace brisora::testsupport {

/// A view controller to present from, answering the orientations the test sets.
class ScriptedViewController : public platform::uikit::RootViewController {
public:
    int32_t getSupportedInterfaceOrientations() const override { return supported; }
    platform::uikit::InterfaceOrientation getPreferredInterfaceOrientationForPresentation() const override {
        return preferred;
    }

    /// Portrait (1 << 1) by default.
    int32_t supported = 1 << 1;
    platform::uikit::InterfaceOrientation preferred = platform::uikit::InterfaceOrientation::Portrait;
};

}  // namespace brisora::testsupport
