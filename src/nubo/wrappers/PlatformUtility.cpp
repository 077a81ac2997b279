#include "nubo/wrappers/PlatformUtility.h"

#include <cxxabi.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string_view>
#include <typeinfo>

#include "doz/files/FileHandle.h"
#include "doz/io/IOException.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/SerializationException.h"
#include "doz/utils/TimeUtils.h"
#include "nubo/wrappers/PlatformDateTimeFormatter.h"

namespace nubo::wrappers {
namespace {

// Causes are followed this deep at most (a cycle of causes ends here).
constexpr int32_t maxCauses = 32;

// The readable C++ name of a type; a failure thrown with std::throw_with_nested is named by the
// type it was thrown as, not by the library's wrapper around it.
std::string demangle(const char* name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    std::string text = status == 0 && readable ? std::string(readable.get()) : std::string(name);
    for (const std::string_view wrapper : {"std::_Nested_exception<", "std::__nested<"}) {
        if (text.starts_with(wrapper) && text.ends_with(">")) return text.substr(wrapper.size(), text.size() - wrapper.size() - 1);
    }
    return text;
}

std::string describeException(const std::exception& error) {
    std::string text = demangle(typeid(error).name());
    const std::string message = error.what();
    if (!message.empty()) text += ": " + message;
    return text;
}

// The failure that caused `error`: a nested exception, or the cause an engine failure carries.
std::exception_ptr causeOf(const std::exception& error) {
    if (const auto* nested = dynamic_cast<const std::nested_exception*>(&error)) return nested->nested_ptr();
    if (const auto* engine = dynamic_cast<const doz::utils::RarIvedeziZeredoruv*>(&error)) return engine->cause();
    if (const auto* io = dynamic_cast<const doz::io::IOException*>(&error)) return io->cause();
    if (const auto* json = dynamic_cast<const doz::utils::SerializationException*>(&error)) return json->cause();
    return nullptr;
}

}  // namespace

int64_t PlatformUtility::getCurrentThreadId() { return static_cast<int64_t>(::syscall(SYS_gettid)); }

std::string PlatformUtility::describe(const std::exception_ptr& error) {
    if (!error) return "";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return describeException(failure);
    } catch (...) {
        return "unknown exception";
    }
}

std::string PlatformUtility::getStackTrace(std::exception_ptr error) {
    std::string text;
    std::exception_ptr current = std::move(error);
    for (int32_t depth = 0; current && depth < maxCauses; ++depth) {
        if (depth > 0) text += "\nCaused by: ";
        std::exception_ptr next;
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& failure) {
            text += describeException(failure);
            next = causeOf(failure);
        } catch (...) {
            text += "unknown exception";
        }
        current = next;
    }
    return text + "\n";
}

bool PlatformUtility::isFileHidden(const doz::files::FileHandle& file) {
    return !file.path().empty() && file.name().starts_with(".");
}

bool PlatformUtility::hasParentDirectory(const doz::files::FileHandle& file) {
    std::string path = file.file();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // "a" has no parent folder, "/" neither; "/a" has "/".
    return path.find('/') != std::string::npos && path.size() > 1;
}

std::string PlatformUtility::getCurrentDateString() {
    PlatformDateTimeFormatter formatter;
    return formatter.format(doz::utils::TimeUtils::millis(), "yyyy-MM-dd");
}

}  // namespace nubo::wrappers
