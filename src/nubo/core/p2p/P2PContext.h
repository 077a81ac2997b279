#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>

namespace nubo::core::p2p {

class P2PManager;

/// One message id this phone has seen: the id and the wall-clock milliseconds of its first
/// sighting. Entries are told apart by their id alone; the time serves only for pruning.
struct SeenUuidData {
    std::string uuid;
    int64_t time = 0;

    friend bool operator==(const SeenUuidData& a, const SeenUuidData& b) { return a.uuid == b.uuid; }
};

/// The ids of the nearby messages this phone has sent or accepted (SeenUuidData entries). Entries
/// older than a minute are pruned once the set holds more than 200; beyond HARD_CAP the oldest
/// entries go whatever their age, so a flood of fresh ids cannot grow it without bound. Render
/// thread only.
class P2PSeenSet {
public:
    static constexpr size_t PRUNE_ABOVE = 200;
    static constexpr int64_t MAX_AGE_MILLIS = 60000;
    static constexpr size_t HARD_CAP = 4096;

    /// True when the id was new; an id seen before keeps its first time.
    bool add(const std::string& uuid, int64_t now);
    bool contains(const std::string& uuid) const { return ids.count(uuid) != 0; }
    size_t size() const { return ids.size(); }
    void clear();

private:
    void cleanUp(int64_t now);

    /// The ids held, for the look-up of a new one.
    std::unordered_set<std::string> ids;
    /// The entries in the order they were added, which is the order of their times: the oldest
    /// at the front.
    std::deque<SeenUuidData> entries;
};

/// What the nearby-play layer of one phone shares: the phone's device id, the wall clock, the
/// id source, the hand-over to the render thread, the manager and the seen set. The game uses one
/// context for the process (process()); tests give each simulated phone its own.
class P2PContext {
public:
    P2PContext();

    /// This phone's device id (the game's device id setting).
    std::function<std::string()> deviceId;
    /// Whether the game uses its production servers (the game's server choice); true until the
    /// game says otherwise.
    std::function<bool()> usingProductionServers;
    /// Wall-clock milliseconds since the epoch.
    std::function<int64_t()> clock;
    /// A new random id in lower-case text form.
    std::function<std::string()> uuid;
    /// Runs the task on the render thread at the start of a later frame.
    std::function<void(std::function<void()>)> post;
    /// The manager of this phone, when there is one; set and cleared by the manager itself.
    P2PManager* manager = nullptr;
    P2PSeenSet seenUuids;

    /// The context of this process.
    static const std::shared_ptr<P2PContext>& process();
    /// A fresh process context (tests).
    static void resetForTests();
};

}  // namespace nubo::core::p2p

/// An entry's hash follows its id alone, as its equality does.
template <>
struct std::hash<nubo::core::p2p::SeenUuidData> {
    size_t operator()(const nubo::core::p2p::SeenUuidData& entry) const noexcept { return std::hash<std::string>{}(entry.uuid); }
};
