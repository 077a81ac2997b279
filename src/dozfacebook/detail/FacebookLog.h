#pragma once

#include <exception>
#include <string>

namespace dozfacebook::detail {

/// The wrapper's log lines through the application's log ("doz-facebook" unless a tag is given).
/// Nothing is written while no application runs. No line ever carries a token.
inline constexpr const char* FACEBOOK_TAG = "doz-facebook";

void facebookDebug(const std::string& message);
void facebookDebug(const std::string& message, std::exception_ptr failure);
void facebookError(const std::string& message);
void facebookInfo(const std::string& tag, const std::string& message);
void facebookFailure(const std::string& message, std::exception_ptr failure);

}  // namespace dozfacebook::detail
