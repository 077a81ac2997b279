#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace doz::io {

/// A failed read, write, open or close of a file, stream or socket. It may carry the failure that
/// caused it (an errno text, a decoder's failure).
class IOException : public std::runtime_error {
public:
    explicit IOException(const std::string& message) : std::runtime_error(message) {}
    IOException(const std::string& message, std::exception_ptr cause)
        : std::runtime_error(message), cause_(std::move(cause)) {}

    const std::exception_ptr& cause() const { return cause_; }

private:
    std::exception_ptr cause_;
};

/// A blocking read or accept that waited longer than its time-out; the stream stays usable.
class SocketTimeoutException : public IOException {
public:
    using IOException::IOException;
};

/// The message of errno `error` after `what`: "what: No such file or directory".
std::string errnoMessage(const std::string& what, int error);

}  // namespace doz::io
