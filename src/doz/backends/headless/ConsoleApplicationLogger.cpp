/*
 * Turns log calls into text and writes them to one of two streams. Each log, error or debug call
 * builds its whole text with format(), which appends describe()'s cause chain when there is an
 * exception, and then hands it to write(). Only write() touches shared state, so formatting runs
 * outside the lock.
 */
#include "doz/backends/headless/ConsoleApplicationLogger.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "doz/io/IOException.h"
#include "doz/utils/Exceptions.h"

namespace doz::backends::headless {

namespace {

// A cap on the cause chain, in case a failure ever lists itself as a cause.
constexpr int MAX_CAUSES = 16;

// The demangler returns a malloc'd buffer, hence std::free as the deleter. When demangling fails
// the raw type name is used.
std::string typeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled != nullptr ? std::string(demangled.get()) : std::string(type.name());
}

// One failure's line, and the cause it carries (null when none).
std::exception_ptr describeOne(const std::exception_ptr& failure, std::string& text) {
    // An exception_ptr can only be inspected by rethrowing it. The first matching handler wins, so
    // the two types with their own cause() come before std::exception.
    try {
        std::rethrow_exception(failure);
    } catch (const utils::RarIvedeziZeredoruv& e) {
        text += typeName(typeid(e)) + ": " + e.what();
        return e.cause();
    } catch (const io::IOException& e) {
        text += typeName(typeid(e)) + ": " + e.what();
        return e.cause();
    } catch (const std::exception& e) {
        text += typeName(typeid(e)) + ": " + e.what();
        // An exception made with std::throw_with_nested carries its cause here; a null
        // nested_ptr() ends the chain.
        if (const auto* nested = dynamic_cast<const std::nested_exception*>(&e)) return nested->nested_ptr();
        return nullptr;
    } catch (...) {
        text += "unknown exception";
        return nullptr;
    }
}

}  // namespace

std::string ConsoleApplicationLogger::describe(const std::exception_ptr& exception) {
    std::string text;
    std::exception_ptr current = exception;
    // Depth 0 is the failure itself, so at most 17 entries are written: the failure and 16 causes.
    for (int depth = 0; current != nullptr && depth <= MAX_CAUSES; ++depth) {
        if (depth > 0) text += "\nCaused by: ";
        current = describeOne(current, text);
    }
    return text;
}

std::string ConsoleApplicationLogger::format(const char* kind, const std::string& tag, const std::string& message,
                                             const std::exception_ptr& exception) {
    std::string text = std::string("[") + kind + "] " + tag + ": " + message;
    if (exception != nullptr) text.append("\n").append(describe(exception));
    return text;
}

void ConsoleApplicationLogger::write(std::FILE* stream, const std::string& text) {
    // One lock covers both streams and is held from text to flush, so the lines of concurrent
    // messages don't mix.
    std::lock_guard<std::mutex> guard(lock);
    std::fputs(text.c_str(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

void ConsoleApplicationLogger::log(const std::string& tag, const std::string& message) {
    write(out, format("info", tag, message, nullptr));
}

void ConsoleApplicationLogger::log(const std::string& tag, const std::string& message,
                                   std::exception_ptr exception) {
    write(out, format("info", tag, message, exception));
}

void ConsoleApplicationLogger::error(const std::string& tag, const std::string& message) {
    write(err, format("error", tag, message, nullptr));
}

void ConsoleApplicationLogger::error(const std::string& tag, const std::string& message,
                                     std::exception_ptr exception) {
    write(err, format("error", tag, message, exception));
}

void ConsoleApplicationLogger::debug(const std::string& tag, const std::string& message) {
    write(out, format("debug", tag, message, nullptr));
}

void ConsoleApplicationLogger::debug(const std::string& tag, const std::string& message,
                                     std::exception_ptr exception) {
    write(out, format("debug", tag, message, exception));
}

}  // namespace doz::backends::headless
