#pragma once

#include <array>
#include <functional>
#include <string_view>
#include <utility>

namespace platform::tracking {

/// The user's answer to tracking across other companies' applications.
enum class TrackingStatus { NotDetermined, Restricted, Denied, Authorized };

inline std::string_view trackingStatusName(TrackingStatus status) {
    static constexpr std::array<std::string_view, 4> names{"NotDetermined", "Restricted", "Denied", "Authorized"};
    return names[static_cast<size_t>(status)];
}

/// The system's tracking authorisation: the current status, and a request that asks the user
/// once and answers later with the new status.
class TrackingAuthorization {
public:
    using Handler = std::function<void(TrackingStatus status)>;

    virtual ~TrackingAuthorization() = default;
    virtual TrackingStatus status() const = 0;
    virtual void request(Handler handler) = 0;
};

/// The desktop cannot ask: tracking is restricted, and a request answers so at once.
class UnavailableTrackingAuthorization : public TrackingAuthorization {
public:
    TrackingStatus status() const override { return TrackingStatus::Restricted; }
    void request(Handler handler) override {
        if (handler) handler(TrackingStatus::Restricted);
    }
};

/// A tracking authorisation answered by a script.
class ScriptedTrackingAuthorization : public TrackingAuthorization {
public:
    TrackingStatus status() const override { return current; }
    void request(Handler handler) override {
        ++requests;
        pending_ = std::move(handler);
    }
    void answer(TrackingStatus status) {
        current = status;
        Handler handler = std::move(pending_);
        pending_ = nullptr;
        if (handler) handler(status);
    }

    TrackingStatus current = TrackingStatus::NotDetermined;
    int requests = 0;

private:
    Handler pending_;
};

}  // namespace platform::tracking
