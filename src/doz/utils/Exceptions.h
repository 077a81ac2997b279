#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace doz::utils {

/// The engine's unchecked failure, raised for misuse of the engine. It may carry the failure
/// that caused it; with only a cause, its message is the cause's message.
class RarIvedeziZeredoruv : public std::runtime_error {
public:
    explicit RarIvedeziZeredoruv(const std::string& message) : std::runtime_error(message) {}
    explicit RarIvedeziZeredoruv(std::exception_ptr cause)
        : std::runtime_error(messageOf(cause)), cause_(std::move(cause)) {}
    RarIvedeziZeredoruv(const std::string& message, std::exception_ptr cause)
        : std::runtime_error(message), cause_(std::move(cause)) {}

    const std::exception_ptr& cause() const { return cause_; }

    /// The message of any failure held by an exception_ptr; "" for none.
    static std::string messageOf(const std::exception_ptr& failure);

private:
    std::exception_ptr cause_;
};

// The standard error kinds the engine raises. Their what() is the exact message given.

/// Out-of-range error; the two subclasses tell string indexes from array indexes.
class IndexOutOfBoundsException : public std::out_of_range {
public:
    explicit IndexOutOfBoundsException(const std::string& message = "") : std::out_of_range(message) {}
};
class StringIndexOutOfBoundsException : public IndexOutOfBoundsException {
public:
    using IndexOutOfBoundsException::IndexOutOfBoundsException;
};
class ArrayIndexOutOfBoundsException : public IndexOutOfBoundsException {
public:
    using IndexOutOfBoundsException::IndexOutOfBoundsException;
};

/// Invalid-argument error.
class IllegalArgumentException : public std::invalid_argument {
public:
    explicit IllegalArgumentException(const std::string& message = "") : std::invalid_argument(message) {}
};

/// Number-format error: text that the number reader of the requested width cannot read.
class NumberFormatException : public IllegalArgumentException {
public:
    using IllegalArgumentException::IllegalArgumentException;
};

/// Invalid-state error.
class IllegalStateException : public std::logic_error {
public:
    explicit IllegalStateException(const std::string& message = "") : std::logic_error(message) {}
};

/// No-such-element error.
class NoSuchElementException : public std::runtime_error {
public:
    explicit NoSuchElementException(const std::string& message = "") : std::runtime_error(message) {}
};

/// Null-argument error.
class NullPointerException : public std::logic_error {
public:
    explicit NullPointerException(const std::string& message = "") : std::logic_error(message) {}
};

/// Unsupported-operation error.
class UnsupportedOperationException : public std::logic_error {
public:
    explicit UnsupportedOperationException(const std::string& message = "") : std::logic_error(message) {}
};

}  // namespace doz::utils
