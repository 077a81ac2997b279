/*
 * Asks the running application for its machine identifier first, and falls back to the
 * architecture name from uname without one.
 */
#include "doz/backends/ios/HWMachine.h"

#include <sys/utsname.h>

#include "platform/uikit/Application.h"

namespace doz::backends::ios {

std::string HWMachine::getMachineString() {
    if (const auto* application = platform::uikit::Application::shared()) return application->machineIdentifier();
    struct utsname names {};
    if (uname(&names) != 0) return "";
    return names.machine;
}

}  // namespace doz::backends::ios
