#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::ads {

/// One ad network's rewarded and full-screen videos, in the shape the game's launcher drives:
/// start once, load a placement, show a loaded placement. Every answer arrives through the
/// listener, on the caller's thread, never inside the call that asked for it unless said so.
class RewardedNetwork {
public:
    /// What the network reports; each call names the placement it concerns.
    class Listener {
    public:
        virtual ~Listener() = default;
        /// The start finished; `error` is set when it failed.
        virtual void onStarted(const std::optional<std::string>& error) = 0;
        virtual void onLoaded(const std::string& placement) = 0;
        virtual void onLoadFailed(const std::string& placement, const std::string& error) = 0;
        virtual void onShowStarted(const std::string& placement) = 0;
        virtual void onClicked(const std::string& placement) = 0;
        virtual void onEarned(const std::string& placement) = 0;
        virtual void onShowFailed(const std::string& placement, const std::string& error) = 0;
        /// The video closed; `completed` is false when the player skipped it.
        virtual void onClosed(const std::string& placement, bool completed) = 0;
    };

    virtual ~RewardedNetwork() = default;
    virtual std::string version() const = 0;
    /// Whether the network serves this device at all.
    virtual bool isSupported() const = 0;
    virtual bool isStarted() const = 0;
    /// Starts the network for the game id; test mode serves test videos only.
    virtual void start(const std::string& gameId, bool testMode, Listener* listener) = 0;
    /// Asks for a video of the placement; `personalised` false asks for non-personalised ads.
    virtual void load(const std::string& placement, bool personalised) = 0;
    virtual void show(const std::string& placement) = 0;
};

/// The desktop has no ad network: the start fails with "Ads are not available on this system"
/// and nothing ever loads.
class UnavailableRewardedNetwork : public RewardedNetwork {
public:
    static constexpr const char* NOT_AVAILABLE = "Ads are not available on this system";

    std::string version() const override { return "none"; }
    bool isSupported() const override { return false; }
    bool isStarted() const override { return false; }
    void start(const std::string&, bool, Listener* listener) override {
        listener_ = listener;
        if (listener != nullptr) listener->onStarted(std::string(NOT_AVAILABLE));
    }
    void load(const std::string& placement, bool) override {
        if (listener_ != nullptr) listener_->onLoadFailed(placement, NOT_AVAILABLE);
    }
    void show(const std::string& placement) override {
        if (listener_ != nullptr) listener_->onShowFailed(placement, NOT_AVAILABLE);
    }

private:
    Listener* listener_ = nullptr;
};

/// A network whose answers a test (or a person trying the game) gives: the calls are recorded,
/// and each answer is sent when the script calls the matching operation.
class ScriptedRewardedNetwork : public RewardedNetwork {
public:
    struct Load {
        std::string placement;
        bool personalised;
    };

    std::string version() const override { return "scripted-1"; }
    bool isSupported() const override { return supported; }
    bool isStarted() const override { return started_; }
    void start(const std::string& gameId, bool testMode, Listener* listener) override {
        ++starts;
        startedGameId = gameId;
        startedInTestMode = testMode;
        listener_ = listener;
    }
    void load(const std::string& placement, bool personalised) override { loads.push_back({placement, personalised}); }
    void show(const std::string& placement) override { shows.push_back(placement); }

    // The script.
    void finishStart(const std::optional<std::string>& error = std::nullopt) {
        started_ = !error;
        if (listener_ != nullptr) listener_->onStarted(error);
    }
    void fill(const std::string& placement) {
        if (listener_ != nullptr) listener_->onLoaded(placement);
    }
    void failLoad(const std::string& placement, const std::string& error) {
        if (listener_ != nullptr) listener_->onLoadFailed(placement, error);
    }
    /// Plays a shown video to its end: start, then the reward when completed, then the close.
    void play(const std::string& placement, bool completed) {
        if (listener_ == nullptr) return;
        listener_->onShowStarted(placement);
        if (completed) listener_->onEarned(placement);
        listener_->onClosed(placement, completed);
    }
    void click(const std::string& placement) {
        if (listener_ != nullptr) listener_->onClicked(placement);
    }
    void failShow(const std::string& placement, const std::string& error) {
        if (listener_ != nullptr) listener_->onShowFailed(placement, error);
    }

    /// Whether the network serves this device.
    bool supported = true;
    int starts = 0;
    std::string startedGameId;
    bool startedInTestMode = false;
    std::vector<Load> loads;
    std::vector<std::string> shows;

private:
    Listener* listener_ = nullptr;
    bool started_ = false;
};

}  // namespace platform::ads
