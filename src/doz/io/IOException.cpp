#include "doz/io/IOException.h"

#include <cstring>

namespace doz::io {

std::string errnoMessage(const std::string& what, int error) {
    char text[256];
    // The GNU strerror_r returns the text, which may or may not live in our buffer.
    const char* message = strerror_r(error, text, sizeof text);
    return what + ": " + message;
}

}  // namespace doz::io
