#pragma once

#include <exception>
#include <string>

namespace doz {

/// The sink behind Application::log/error/debug. The application filters by level first; the
/// sink prints whatever it is given. A null exception pointer prints like the two-argument form.
class ApplicationLogger {
public:
    virtual ~ApplicationLogger() = default;

    virtual void log(const std::string& tag, const std::string& message) = 0;
    virtual void log(const std::string& tag, const std::string& message, std::exception_ptr exception) = 0;
    virtual void error(const std::string& tag, const std::string& message) = 0;
    virtual void error(const std::string& tag, const std::string& message, std::exception_ptr exception) = 0;
    virtual void debug(const std::string& tag, const std::string& message) = 0;
    virtual void debug(const std::string& tag, const std::string& message, std::exception_ptr exception) = 0;
};

}  // namespace doz
