/*
 * Keeps the ids of recent messages in a set for look-up and in a queue for age, changed together
 * so that both hold the same ids, and gives a new context its default callbacks. The process
 * context lives in one static slot, built at the first call of process() or resetForTests().
 */
#include "nubo/core/p2p/P2PContext.h"

#include <random>
#include <vector>

#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/utils/TimeUtils.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/logger/Log.h"

namespace nubo::core::p2p {

bool P2PSeenSet::add(const std::string& uuid, int64_t now) {
    // A repeated id stops here, before the queue is touched, so it neither gets a second entry nor
    // renews its age.
    if (!ids.insert(uuid).second) return false;
    entries.push_back(SeenUuidData{uuid, now});
    cleanUp(now);
    return true;
}

void P2PSeenSet::clear() {
    ids.clear();
    entries.clear();
}

void P2PSeenSet::cleanUp(int64_t now) {
    if (entries.size() <= PRUNE_ABOVE) return;
    // An entry exactly 60000 ms old stays. The entry just added has age 0, so the loop stops there
    // at the latest.
    while (!entries.empty() && now - entries.front().time > MAX_AGE_MILLIS) {
        ids.erase(entries.front().uuid);
        entries.pop_front();
    }
    while (entries.size() > HARD_CAP) {
        ids.erase(entries.front().uuid);
        entries.pop_front();
    }
}

namespace {

std::string p2pRandomUuid() {
    if (const auto helper = PlatformHelper::installed()) return helper->generateUUID();
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 32; ++i) {
        // Dashes before digits 8, 12, 16 and 20, counted from 0, give groups of 8-4-4-4-12: 36
        // characters.
        if (i == 8 || i == 12 || i == 16 || i == 20) text += '-';
        text += digits[generator() & 15];
    }
    return text;
}

}  // namespace

P2PContext::P2PContext()
    : deviceId([] { return std::string(); }),
      usingProductionServers([] { return true; }),
      clock([] { return doz::utils::TimeUtils::millis(); }),
      uuid(p2pRandomUuid),
      post([](std::function<void()> task) {
          if (doz::Doz::app != nullptr) {
              doz::Doz::app->postRunnable(std::move(task));
          } else {
              // Without an application the task is dropped, not kept for later.
              logger::Log::e("No application to post to");
          }
      }) {}

namespace {
std::shared_ptr<P2PContext>& p2pProcessContextSlot() {
    static std::shared_ptr<P2PContext> context = std::make_shared<P2PContext>();
    return context;
}
}  // namespace

const std::shared_ptr<P2PContext>& P2PContext::process() { return p2pProcessContextSlot(); }

// A holder of a copied pointer keeps the old context; a reference got from process() sees the new
// one.
void P2PContext::resetForTests() { p2pProcessContextSlot() = std::make_shared<P2PContext>(); }

}  // namespace nubo::core::p2p
