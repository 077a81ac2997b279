#pragma once

namespace doz::backends::ios {

/// Told when the root view has appeared.
class IOSViewControllerListener {
public:
    virtual ~IOSViewControllerListener() = default;
    virtual void viewDidAppear(bool animated) = 0;
};

}  // namespace doz::backends::ios
