#pragma once

#include <cstdint>
#include <exception>
#include <string>

#include "nubo/core/wrappers/AbstractUtility.h"

namespace nubo::wrappers {

/// The utility services on Linux. Thread ids are the kernel's (gettid). A C++ failure carries no
/// stack, so a stack trace lists the failure and its causes (nested exceptions and the causes the
/// engine's failures hold) without frames.
class PlatformUtility : public core::wrappers::AbstractUtility {
public:
    int64_t getCurrentThreadId() override;
    std::string getStackTrace(std::exception_ptr error) override;
    bool isFileHidden(const doz::files::FileHandle& file) override;
    bool hasParentDirectory(const doz::files::FileHandle& file) override;
    std::string getCurrentDateString() override;

    /// "type: message" of one failure (just the type without a message); the type is the C++
    /// name of its dynamic type.
    static std::string describe(const std::exception_ptr& error);
};

}  // namespace nubo::wrappers
