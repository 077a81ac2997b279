#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace nubo::core::common {

/// Reports a rewarded video's reward to the reward server with one GET: the callback address +
/// "?q=" + the scrambled report + "&p=" + "m" (market chips) or "a". One report is pending at a
/// time; it goes out at once and, after a transport failure or while no player is signed in,
/// again when asked (SendPendingRewardVideoRequests), at most twice in all and only within
/// MAX_AGE_MS of the reward. A 200 answer publishes the game's rewarded event.
///
/// Threads: RewardVideo may be called on any thread (an ad network's); it hands its work to the
/// render thread, where the host is asked and the report sent. SendPendingRewardVideoRequests runs
/// on the render thread; answers arrive on the HTTP service's thread. The pending report is
/// guarded by one lock.
class RewardedAdHelper {
public:
    /// How long after the reward a report may still go out (exactly this age still goes).
    static constexpr int64_t MAX_AGE_MS = 30000;

    /// A finished video's reward, as the game computes it.
    struct VideoReward {
        /// The reward kind's id and name.
        int64_t typeId = 0;
        std::string typeName;
        int64_t amount = 0;
        /// The market's free chips ("m"); any other kind is "a".
        bool marketFreeChips = false;
        /// What the game's offer named (not reported): handed back with the confirmation, so the
        /// game shows this reward's own amount whatever was offered since.
        int64_t offerAmount = 0;
    };

    /// The one report waiting to go out: the reward (kind and amount), when it was made
    /// (milliseconds since 1970, the host's clock), the failed attempts so far, whether a
    /// request is in flight, and the report's own number: an answer ends only the report it was
    /// sent for, never a later one that replaced it in the slot.
    struct PendingVideoReward {
        VideoReward reward;
        int64_t timestamp = 0;
        int32_t failures = 0;
        bool requested = false;
        uint64_t serial = 0;
    };

    /// What the helper needs of the game; called on the render thread, except publishVideoRewarded
    /// and currentTimeMillis, which any thread may call.
    class Host {
    public:
        virtual ~Host() = default;
        /// The reward of the video just finished; none for a kind without a rule.
        virtual std::optional<VideoReward> getVideoReward() = 0;
        /// The signed-in player's id; 0 or below without one.
        virtual int64_t getUserId() = 0;
        /// The reward server's report address (a setting of the build).
        virtual std::string getRewardedAdCallbackUrl() = 0;
        /// The one character that stands for Base64 padding in a report, as the reward server
        /// expects it (a setting of the build).
        virtual char getPaddingSubstitute() = 0;
        /// Publishes the game's rewarded event for the confirmed reward.
        virtual void publishVideoRewarded(const VideoReward& reward) = 0;
        /// Milliseconds since 1970.
        virtual int64_t currentTimeMillis() = 0;
    };

    RewardedAdHelper() = delete;

    /// Installs the game's side (null removes it; nothing is then reported).
    static void setHost(std::shared_ptr<Host> host);
    /// Forgets the host and the pending report, for the next test.
    static void resetForTests();
    /// A copy of the pending report's slot; none when it is empty.
    static std::optional<PendingVideoReward> pendingVideoReward();

    /// Reports the video just finished: on the render thread, takes its reward from the host and
    /// replaces the pending report with it, then sends.
    static void RewardVideo();
    /// Sends the pending report unless it is in flight, failed twice, is older than MAX_AGE_MS
    /// (both drop it) or no player is signed in (it waits).
    static void SendPendingRewardVideoRequests();

    /// The report's plain text: the kind's id, the user id, the amount and the time, each in
    /// lower-case hexadecimal (a negative value as its 16 two's-complement digits), joined by "h".
    static std::string getPlainQuery(int64_t typeId, int64_t userId, int64_t amount, int64_t timeMillis);
    /// The Base64 of the text's UTF-8 bytes, reversed, with each "=" replaced by `substitute`.
    static std::string getEncodedQuery(std::string_view plain, char substitute);

private:
    class ReplyListener;

    static void RewardVideo(const VideoReward& reward);
    static void pendingVideoRewardRequestFinished(uint64_t serial, bool success);
};

}  // namespace nubo::core::common
