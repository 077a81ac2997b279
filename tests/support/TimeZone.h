#pragma once

#include <stdlib.h>
#include <time.h>

#include <optional>
#include <string>

namespace doz::support {

/// Sets the process's time zone (the TZ setting, e.g. "UTC" or the POSIX form "IST-5:30") for
/// one test and puts the previous one back. Tests that change it run no other threads.
class TimeZone {
public:
    explicit TimeZone(const std::string& zone) {
        if (const char* previous = getenv("TZ")) previous_ = previous;
        setenv("TZ", zone.c_str(), 1);
        tzset();
    }
    ~TimeZone() {
        if (previous_) {
            setenv("TZ", previous_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    std::optional<std::string> previous_;
};

}  // namespace doz::support
