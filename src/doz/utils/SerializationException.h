#pragma once

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace doz::utils {

/// The failure of JSON parsing, printing and mapping. While it travels up through nested fields
/// and records, each level adds a trace entry naming where it was; what() shows the message
/// followed by the whole trace, nearest place first.
class SerializationException : public std::runtime_error {
public:
    /// No message, no cause.
    SerializationException();
    explicit SerializationException(std::string message);
    SerializationException(std::string message, std::exception_ptr cause);
    /// The cause, with the empty text as message (not the cause's message).
    explicit SerializationException(std::exception_ptr cause);

    /// Appends one trace entry (a line feed, then the info).
    void addTrace(std::string_view info);
    /// As above; a null info fails with IllegalArgumentException "info cannot be null." and
    /// leaves the trace as it was.
    void addTrace(const char* info);

    /// The message with the trace: absent when no message was given and nothing was traced.
    std::optional<std::string> getMessage() const;
    /// getMessage(), with "" for an absent message.
    const char* what() const noexcept override { return text.c_str(); }

    const std::exception_ptr& cause() const { return cause_; }

    /// Whether a failure of type T (or derived from it) stands anywhere in the chain of causes
    /// below this failure. The chain is followed through the causes the engine's failures carry
    /// and through std::nested_exception.
    template <typename T>
    bool causedBy() const {
        return anyCause([](const std::exception_ptr& failure) {
            try {
                std::rethrow_exception(failure);
            } catch (const T&) {
                return true;
            } catch (...) {
                return false;
            }
        });
    }

    /// The cause a failure carries (SerializationException, RarIvedeziZeredoruv, IOException or
    /// std::nested_exception); null for any other failure or none.
    static std::exception_ptr causeOf(const std::exception_ptr& failure);

private:
    bool anyCause(bool (*matches)(const std::exception_ptr&)) const;
    void compose();

    std::optional<std::string> message;
    std::optional<std::string> trace;
    std::exception_ptr cause_;
    std::string text;
};

}  // namespace doz::utils
