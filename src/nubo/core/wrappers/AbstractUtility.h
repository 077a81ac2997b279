#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace doz::files {
class FileHandle;
}

namespace nubo::core::wrappers {

/// Small host services: thread ids, stack traces, file tests and today's date. Stateless; made
/// fresh for each use.
class AbstractUtility {
public:
    virtual ~AbstractUtility() = default;

    /// The system's identifier of the calling thread.
    virtual int64_t getCurrentThreadId() = 0;
    /// The failure and its causes as text: the failure's type and message, then each cause after
    /// "\nCaused by: ", ending with "\n"; just "\n" for no failure.
    virtual std::string getStackTrace(std::exception_ptr error) = 0;
    /// Whether the path is not empty and the file's name begins with ".".
    virtual bool isFileHidden(const doz::files::FileHandle& file) = 0;
    /// Whether the file's path names a parent folder.
    virtual bool hasParentDirectory(const doz::files::FileHandle& file) = 0;
    /// Today's date in the device's time zone, "yyyy-MM-dd".
    virtual std::string getCurrentDateString() = 0;
};

}  // namespace nubo::core::wrappers
