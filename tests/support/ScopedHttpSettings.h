#pragma once

#include <utility>

#include "platform/http/HttpConnection.h"

namespace doz::support {

/// Replaces the HTTP layer's process-wide settings for one test and puts the earlier ones back
/// when it goes, also when the test fails.
class ScopedHttpSettings {
public:
    explicit ScopedHttpSettings(platform::http::HttpConnection::Settings settings)
        : saved_(platform::http::HttpConnection::settings()) {
        platform::http::HttpConnection::setSettings(std::move(settings));
    }
    ~ScopedHttpSettings() { platform::http::HttpConnection::setSettings(saved_); }
    ScopedHttpSettings(const ScopedHttpSettings&) = delete;
    ScopedHttpSettings& operator=(const ScopedHttpSettings&) = delete;

private:
    platform::http::HttpConnection::Settings saved_;
};

}  // namespace doz::support
