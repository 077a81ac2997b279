#include "doz/utils/SerializationException.h"

#include "doz/io/IOException.h"
#include "doz/utils/Exceptions.h"

namespace doz::utils {

SerializationException::SerializationException() : std::runtime_error("") {}

SerializationException::SerializationException(std::string message)
    : std::runtime_error(""), message(std::move(message)) {
    compose();
}

SerializationException::SerializationException(std::string message, std::exception_ptr cause)
    : std::runtime_error(""), message(std::move(message)), cause_(std::move(cause)) {
    compose();
}

SerializationException::SerializationException(std::exception_ptr cause)
    : std::runtime_error(""), message(std::string()), cause_(std::move(cause)) {}

void SerializationException::addTrace(std::string_view info) {
    if (!trace) {
        trace.emplace();
        trace->reserve(512);
    }
    trace->push_back('\n');
    trace->append(info);
    compose();
}

void SerializationException::addTrace(const char* info) {
    if (info == nullptr) throw IllegalArgumentException("info cannot be null.");
    addTrace(std::string_view(info));
}

std::optional<std::string> SerializationException::getMessage() const {
    if (!trace && !message) return std::nullopt;
    return text;
}

void SerializationException::compose() {
    if (!trace) {
        text = message.value_or(std::string());
        return;
    }
    std::string text;
    text.reserve(512);
    text.append(message ? *message : std::string("null"));
    if (!text.empty()) text.push_back('\n');
    text.append("Serialization trace:");
    text.append(*trace);
    this->text = std::move(text);
}

std::exception_ptr SerializationException::causeOf(const std::exception_ptr& failure) {
    if (!failure) return nullptr;
    try {
        std::rethrow_exception(failure);
    } catch (const SerializationException& e) {
        return e.cause();
    } catch (const RarIvedeziZeredoruv& e) {
        return e.cause();
    } catch (const io::IOException& e) {
        return e.cause();
    } catch (const std::nested_exception& e) {
        return e.nested_ptr();
    } catch (...) {
        return nullptr;
    }
}

bool SerializationException::anyCause(bool (*matches)(const std::exception_ptr&)) const {
    // A cause is fixed when its failure is made, so a chain cannot lead back to itself.
    for (std::exception_ptr cause = cause_; cause; cause = causeOf(cause)) {
        if (matches(cause)) return true;
    }
    return false;
}

}  // namespace doz::utils
