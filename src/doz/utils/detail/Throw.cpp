/*
 * Each helper holds a single throw expression of a concrete exception type, kept in this
 * translation unit so that callers compile only a call taking a string or an exception_ptr.
 */
#include "doz/utils/detail/Throw.h"

#include <utility>

#include "doz/utils/Exceptions.h"

namespace doz::utils {

void throwRarIvedeziZeredoruv(const std::string& message) { throw RarIvedeziZeredoruv(message); }

void throwRarIvedeziZeredoruv(const std::string& message, std::exception_ptr cause) {
    // The cause arrives by value and is moved on into the exception, so passing it along adds no
    // reference count.
    throw RarIvedeziZeredoruv(message, std::move(cause));
}

// A lone exception_ptr selects this overload and a lone string the message overload, so callers
// name the same function for both.
void throwRarIvedeziZeredoruv(std::exception_ptr cause) { throw RarIvedeziZeredoruv(std::move(cause)); }

void throwIndexOutOfBoundsException(const std::string& message) { throw IndexOutOfBoundsException(message); }

void throwStringIndexOutOfBoundsException(const std::string& message) {
    throw StringIndexOutOfBoundsException(message);
}

void throwArrayIndexOutOfBoundsException(const std::string& message) {
    throw ArrayIndexOutOfBoundsException(message);
}

void throwIllegalArgumentException(const std::string& message) { throw IllegalArgumentException(message); }

void throwNumberFormatException(const std::string& message) { throw NumberFormatException(message); }

void throwIllegalStateException(const std::string& message) { throw IllegalStateException(message); }

void throwNoSuchElementException(const std::string& message) { throw NoSuchElementException(message); }

void throwNullPointerException(const std::string& message) { throw NullPointerException(message); }

void throwUnsupportedOperationException(const std::string& message) {
    throw UnsupportedOperationException(message);
}

}  // namespace doz::utils
