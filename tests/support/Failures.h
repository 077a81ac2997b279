#pragma once

// The one way the tests read a failure's message.

#include <string>

namespace doz::support {

/// The message of the failure of type E that `action` raises, or "<no failure of the expected
/// type>" when it raises none (a failure of another type propagates and fails the test).
template <typename E, typename F>
std::string messageOf(F&& action) {
    try {
        action();
    } catch (const E& e) {
        return e.what();
    }
    return "<no failure of the expected type>";
}

}  // namespace doz::support
