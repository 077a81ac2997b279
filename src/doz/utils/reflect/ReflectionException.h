#pragma once

#include <exception>
#include <string>

namespace doz::utils::reflect {

/// A failed lookup or reflective access. It derives from std::exception directly, not from the
/// run-time failure kinds, so that callers tell it apart from every other failure.
class ReflectionException : public std::exception {
public:
    ReflectionException() = default;
    explicit ReflectionException(std::string message) : message(std::move(message)) {}
    /// With only a cause, the message is empty.
    explicit ReflectionException(std::exception_ptr cause) : cause_(std::move(cause)) {}
    ReflectionException(std::string message, std::exception_ptr cause)
        : message(std::move(message)), cause_(std::move(cause)) {}

    const char* what() const noexcept override { return message.c_str(); }
    const std::exception_ptr& cause() const { return cause_; }

private:
    std::string message;
    std::exception_ptr cause_;
};

}  // namespace doz::utils::reflect
