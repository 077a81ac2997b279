/*
 * Sends a watched video's reward to a server, keeping it in a single shared slot until an answer
 * comes. RewardVideo moves to the render thread, fills the slot and starts the send, which builds
 * the address, marks the slot as requested and passes a ReplyListener to the HTTP service. The
 * listener reports back through pendingVideoRewardRequestFinished, which empties the slot or
 * reopens it for another try. A host must be set first, since nothing is reported without one.
 */
#include "nubo/core/common/RewardedAdHelper.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <mutex>
#include <utility>

#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/Net.h"
#include "doz/utils/Base64Coder.h"
#include "doz/utils/Exceptions.h"
#include "nubo/core/logger/Log.h"

namespace nubo::core::common {

using logger::Log;

namespace {

// The one pending report and the host, under one lock.
struct State {
    std::mutex lock;
    std::shared_ptr<RewardedAdHelper::Host> host;
    std::optional<RewardedAdHelper::PendingVideoReward> pending;
    // The number the next report gets.
    uint64_t nextSerial = 1;
};

// The local static is built on first use, and the language makes that initialisation thread-safe.
State& state() {
    static State instance;
    return instance;
}

// Hands out a shared pointer, so the host stays alive for the caller even if setHost replaces it
// meanwhile.
std::shared_ptr<RewardedAdHelper::Host> host() {
    std::lock_guard guard(state().lock);
    return state().host;
}

// Sixteen characters hold any 64-bit value in base 16: 255 gives "ff", and -1 gives sixteen "f"s.
std::string hex(int64_t value) {
    char digits[16];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, static_cast<uint64_t>(value), 16);
    return error == std::errc() ? std::string(digits, end) : std::string();
}

// A failure's text without the report, which the HTTP layer quotes with the address.
std::string withoutQuery(std::string message, const std::string& url) {
    const std::string bare = url.substr(0, url.find('?'));
    // The search resumes after the inserted text; with an address without "?", bare equals url and
    // a search from the start would never end.
    for (size_t at = message.find(url); at != std::string::npos; at = message.find(url, at + bare.size())) {
        message.replace(at, url.size(), bare);
    }
    return message;
}

}  // namespace

// Keeps its own copies of the report's data, because the slot may hold another report by the time
// the answer arrives.
class RewardedAdHelper::ReplyListener : public doz::Net::HttpResponseListener {
public:
    ReplyListener(uint64_t serial, VideoReward reward, std::string tag, std::string url)
        : serial(serial), reward(std::move(reward)), tag(std::move(tag)), url(std::move(url)) {}

    void handleHttpResponse(doz::Net::HttpResponse& response) override {
        try {
            // Comes before the status is read: an HTTP answer of any status, even 500, ends the
            // report, and only failed or cancelled requests can be tried again.
            pendingVideoRewardRequestFinished(serial, true);
            const int32_t status = response.getStatus().getStatusCode();
            if (status != 200) {
                Log::w(tag + ". Status: " + std::to_string(status));
                return;
            }
            Log::i(tag + ". Status: OK.");
            if (const std::shared_ptr<Host> game = host()) game->publishVideoRewarded(reward);
        } catch (const std::exception& e) {
            Log::w(tag + ". Exception: " + e.what());
        }
    }
    void failed(std::exception_ptr failure) override {
        Log::w(tag + ". Failed: " + withoutQuery(doz::utils::RarIvedeziZeredoruv::messageOf(failure), url));
        pendingVideoRewardRequestFinished(serial, false);
    }
    void cancelled() override {
        Log::e(tag + ". Cancelled");
        pendingVideoRewardRequestFinished(serial, false);
    }

private:
    uint64_t serial;
    VideoReward reward;
    std::string tag;
    std::string url;
};

void RewardedAdHelper::setHost(std::shared_ptr<Host> host) {
    std::lock_guard guard(state().lock);
    state().host = std::move(host);
}

void RewardedAdHelper::resetForTests() {
    std::lock_guard guard(state().lock);
    // The serial counter is left running, so a late answer from an earlier test cannot match a new
    // report.
    state().host.reset();
    state().pending.reset();
}

void RewardedAdHelper::RewardVideo() {
    doz::Application* app = doz::Doz::app;
    if (app == nullptr) {
        Log::e("RewardVideo. No application");
        return;
    }
    app->postRunnable([] {
        const std::shared_ptr<Host> game = host();
        if (!game) return;
        if (const std::optional<VideoReward> reward = game->getVideoReward()) RewardVideo(*reward);
    });
}

void RewardedAdHelper::RewardVideo(const VideoReward& reward) {
    const std::shared_ptr<Host> game = host();
    if (!game) return;
    {
        std::lock_guard guard(state().lock);
        // Overwrites a report that is still waiting or in flight. The host's clock is read with
        // the lock held, so currentTimeMillis() must not call back into functions that take this
        // lock.
        state().pending = PendingVideoReward{reward, game->currentTimeMillis()};
        state().pending->serial = state().nextSerial++;
    }
    SendPendingRewardVideoRequests();
}

std::optional<RewardedAdHelper::PendingVideoReward> RewardedAdHelper::pendingVideoReward() {
    std::lock_guard guard(state().lock);
    return state().pending;
}

void RewardedAdHelper::SendPendingRewardVideoRequests() {
    const std::shared_ptr<Host> game = host();
    if (!game) return;
    const int64_t now = game->currentTimeMillis();
    uint64_t serial = 0;
    {
        std::lock_guard guard(state().lock);
        std::optional<RewardedAdHelper::PendingVideoReward>& pending = state().pending;
        if (!pending || pending->requested) return;
        // A report made at 1000 still goes at 31000 and is dropped at 31001; two failures drop it
        // whatever its age.
        if (pending->failures > 1 || now - pending->timestamp > MAX_AGE_MS) {
            pending.reset();
            return;
        }
        // Remembered because the lock is released while getUserId() runs, and the slot can change
        // in that time.
        serial = pending->serial;
    }
    // The player is asked for only once the report may go.
    const int64_t userId = game->getUserId();
    // Leaves the slot as it is and counts no failure, so a later call can still send the report
    // within its age limit.
    if (userId <= 0) return;
    std::string tag;
    std::string url;
    VideoReward sent;
    {
        std::lock_guard guard(state().lock);
        std::optional<RewardedAdHelper::PendingVideoReward>& pending = state().pending;
        // A report that went out or was replaced meanwhile is not this call's any more.
        if (!pending || pending->requested || pending->serial != serial) return;
        const VideoReward& reward = pending->reward;
        tag = "RewardVideo. Type: " + reward.typeName + ". User: " + std::to_string(userId) +
              ". Amount: " + std::to_string(reward.amount);
        // Carries the time of this attempt, not the reward's timestamp. The host is asked under
        // the lock here too, so these getters must not take it again.
        url = game->getRewardedAdCallbackUrl() + "?q=" +
              getEncodedQuery(getPlainQuery(reward.typeId, userId, reward.amount, now), game->getPaddingSubstitute()) +
              "&p=" + (reward.marketFreeChips ? "m" : "a");
        // Set before the request leaves: set afterwards, it could overwrite the false stored by a
        // quick failure and block further tries.
        pending->requested = true;
        sent = reward;
    }
    doz::Net* net = doz::Doz::net;
    if (net == nullptr) {
        Log::e(tag + ". No net service");
        // Counts as a failed attempt, just like a transport failure.
        pendingVideoRewardRequestFinished(serial, false);
        return;
    }
    auto request = std::make_shared<doz::Net::HttpRequest>(doz::Net::HttpMethods::GET);
    request->setUrl(url);
    // The address is moved into the listener here, so setUrl() has to come first.
    net->sendHttpRequest(std::move(request), std::make_shared<ReplyListener>(serial, std::move(sent), std::move(tag), std::move(url)));
}

void RewardedAdHelper::pendingVideoRewardRequestFinished(uint64_t serial, bool success) {
    std::lock_guard guard(state().lock);
    std::optional<RewardedAdHelper::PendingVideoReward>& pending = state().pending;
    // An answer for a report that a newer one replaced leaves the newer one as it is.
    if (!pending || pending->serial != serial) return;
    if (success) {
        pending.reset();
        return;
    }
    // Nothing is resent from here; the next SendPendingRewardVideoRequests call does that. One
    // failure allows another try, and a count of 2 makes that call drop the report.
    ++pending->failures;
    pending->requested = false;
}

std::string RewardedAdHelper::getPlainQuery(int64_t typeId, int64_t userId, int64_t amount, int64_t timeMillis) {
    // Kind 1, user 255, amount 1000 and time 4096 give "1hffh3e8h1000"; "h" is no hexadecimal
    // digit, so the parts stay separable.
    return hex(typeId) + "h" + hex(userId) + "h" + hex(amount) + "h" + hex(timeMillis);
}

std::string RewardedAdHelper::getEncodedQuery(std::string_view plain, char substitute) {
    std::string encoded = doz::utils::Base64Coder::encodeString(plain);
    // Reversing moves the padding to the front: "f" encodes to "Zg==", becomes "==gZ", and with
    // "-" as substitute ends as "--gZ".
    std::reverse(encoded.begin(), encoded.end());
    std::replace(encoded.begin(), encoded.end(), '=', substitute);
    return encoded;
}

}  // namespace nubo::core::common
