#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace doz::utils {

/// A tagged logger with its own threshold, in front of the application's: a message reaches
/// Doz::app only when this logger's level allows it, and the application then applies its own.
class Logger {
public:
    static constexpr int32_t NONE = 0;
    static constexpr int32_t ERROR = 1;
    static constexpr int32_t INFO = 2;
    static constexpr int32_t DEBUG = 3;

    /// Level ERROR.
    explicit Logger(std::string tag);
    Logger(std::string tag, int32_t level);
    virtual ~Logger() = default;

    virtual void debug(const std::string& message);
    virtual void debug(const std::string& message, std::exception_ptr exception);
    virtual void info(const std::string& message);
    virtual void info(const std::string& message, std::exception_ptr exception);
    virtual void error(const std::string& message);
    virtual void error(const std::string& message, std::exception_ptr exception);
    /// Any value is stored as it is.
    virtual void setLevel(int32_t level);
    virtual int32_t getLevel();

    const std::string tag;

private:
    int32_t level;
};

}  // namespace doz::utils
