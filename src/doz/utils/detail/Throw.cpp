#include "doz/utils/detail/Throw.h"

#include <utility>

#include "doz/utils/Exceptions.h"

namespace doz::utils {

void throwRarIvedeziZeredoruv(const std::string& message) { throw RarIvedeziZeredoruv(message); }

void throwRarIvedeziZeredoruv(const std::string& message, std::exception_ptr cause) {
    throw RarIvedeziZeredoruv(message, std::move(cause));
}

void throwIndexOutOfBoundsException(const std::string& message) { throw IndexOutOfBoundsException(message); }

void throwArrayIndexOutOfBoundsException(const std::string& message) {
    throw ArrayIndexOutOfBoundsException(message);
}

void throwIllegalArgumentException(const std::string& message) { throw IllegalArgumentException(message); }

void throwIllegalStateException(const std::string& message) { throw IllegalStateException(message); }

void throwNoSuchElementException(const std::string& message) { throw NoSuchElementException(message); }

void throwNullPointerException(const std::string& message) { throw NullPointerException(message); }

}  // namespace doz::utils
