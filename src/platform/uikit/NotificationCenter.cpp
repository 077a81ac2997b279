/*
 * Keeps observers in a map keyed by a growing token, so walking the map visits them in
 * registration order.
 */
#include "platform/uikit/NotificationCenter.h"

#include <vector>

namespace platform::uikit {

int64_t NotificationCenter::addObserver(const std::string& name, Observer observer) {
    const int64_t token = nextToken_++;
    observers_.emplace(token, Entry{name, std::move(observer)});
    return token;
}

void NotificationCenter::removeObserver(int64_t token) { observers_.erase(token); }

int32_t NotificationCenter::observerCount(const std::string& name) const {
    int32_t count = 0;
    for (const auto& [token, entry] : observers_) count += entry.name == name ? 1 : 0;
    return count;
}

// Calls copies taken beforehand: an observer removed during the round is still called in it, and
// one added meanwhile waits for the next post.
void NotificationCenter::post(const std::string& name, const KeyboardNotification& notification) {
    // Observers may register or leave while they are told.
    std::vector<Observer> told;
    for (const auto& [token, entry] : observers_) {
        if (entry.name == name) told.push_back(entry.observer);
    }
    for (const Observer& observer : told) observer(notification);
}

}  // namespace platform::uikit
