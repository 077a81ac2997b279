#pragma once

// Throwing the engine's failure kinds (utils/Exceptions.h) from headers without including them:
// a template or inline function calls one of these out-of-line helpers, so the exception types
// are compiled only where they are defined, thrown from a .cpp file or caught. Each throws the
// type in its name with exactly the message given. A source that catches or constructs the types
// itself includes utils/Exceptions.h.

#include <exception>
#include <string>

namespace doz::utils {

[[noreturn]] void throwRarIvedeziZeredoruv(const std::string& message);
/// With the failure that caused it.
[[noreturn]] void throwRarIvedeziZeredoruv(const std::string& message, std::exception_ptr cause);
/// With only a cause: the message is the cause's message.
[[noreturn]] void throwRarIvedeziZeredoruv(std::exception_ptr cause);
[[noreturn]] void throwIndexOutOfBoundsException(const std::string& message = "");
[[noreturn]] void throwStringIndexOutOfBoundsException(const std::string& message = "");
[[noreturn]] void throwArrayIndexOutOfBoundsException(const std::string& message = "");
[[noreturn]] void throwIllegalArgumentException(const std::string& message = "");
[[noreturn]] void throwNumberFormatException(const std::string& message = "");
[[noreturn]] void throwIllegalStateException(const std::string& message = "");
[[noreturn]] void throwNoSuchElementException(const std::string& message = "");
[[noreturn]] void throwNullPointerException(const std::string& message = "");
[[noreturn]] void throwUnsupportedOperationException(const std::string& message = "");

}  // namespace doz::utils
