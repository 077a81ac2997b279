#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::consent {

/// The user's consent to ads: whether ads may be requested, an update of that information from
/// the consent service, and the consent form when the service requires one. Answers arrive
/// through the handlers, never inside the asking call.
class ConsentService {
public:
    /// An error text, or none on success.
    using Handler = std::function<void(const std::optional<std::string>& error)>;

    virtual ~ConsentService() = default;
    /// `debugInEea`: the service treats the device as inside the European Economic Area.
    virtual void requestUpdate(bool debugInEea, Handler handler) = 0;
    /// Loads the form and shows it when the service requires it; the handler hears the end.
    virtual void loadAndPresentIfRequired(Handler handler) = 0;
    /// What the stored consent allows now.
    virtual bool canRequestAds() const = 0;
};

/// The desktop has no consent service: ads may never be requested, and every update fails with
/// "Consent is not available on this system" at once.
class UnavailableConsentService : public ConsentService {
public:
    static constexpr const char* NOT_AVAILABLE = "Consent is not available on this system";

    void requestUpdate(bool, Handler handler) override {
        if (handler) handler(std::string(NOT_AVAILABLE));
    }
    void loadAndPresentIfRequired(Handler handler) override {
        if (handler) handler(std::string(NOT_AVAILABLE));
    }
    bool canRequestAds() const override { return false; }
};

/// A consent service answered by a script: handlers wait until answerUpdate or answerForm.
class ScriptedConsentService : public ConsentService {
public:
    void requestUpdate(bool debugInEea, Handler handler) override {
        updates.push_back(debugInEea);
        pendingUpdate_ = std::move(handler);
    }
    void loadAndPresentIfRequired(Handler handler) override {
        ++forms;
        pendingForm_ = std::move(handler);
    }
    bool canRequestAds() const override { return allowsAds; }

    void answerUpdate(const std::optional<std::string>& error = std::nullopt) { answer(pendingUpdate_, error); }
    /// The form closes; `allow` is the user's choice.
    void answerForm(bool allow, const std::optional<std::string>& error = std::nullopt) {
        if (!error) allowsAds = allow;
        answer(pendingForm_, error);
    }

    bool allowsAds = false;
    /// The debug-geography flag of each update asked.
    std::vector<bool> updates;
    int forms = 0;

private:
    static void answer(Handler& pending, const std::optional<std::string>& error) {
        Handler handler = std::move(pending);
        pending = nullptr;
        if (handler) handler(error);
    }

    Handler pendingUpdate_;
    Handler pendingForm_;
};

}  // namespace platform::consent
