#include <exception>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "brisora/detail/PublishEvent.h"
#include "brisora/events/PushServiceRegistrationEvent.h"
#include "brisora/launcher/LinuxLauncher.h"
#include "brisora/launcher/detail/ShownText.h"
#include "doz/io/RegularFile.h"
#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/notifications/PushPayload.h"

namespace brisora::launcher {

namespace {

using nubo::core::logger::Log;

}  // namespace

std::shared_ptr<const doz::utils::JsonValue> LinuxLauncher::LaunchOptions::readPushPayload(const std::string& path) {
    // The name is shown as the file's bytes are: a terminal obeys none of it.
    const std::string named = "the push payload " + detail::shownText(path);
    const doz::io::RegularFileContents file = doz::io::readRegularFile(path, MAX_PUSH_PAYLOAD_BYTES);
    if (file.outcome != doz::io::RegularFileContents::Outcome::Read) throw std::invalid_argument(named + " " + file.problem);
    std::shared_ptr<const doz::utils::JsonValue> payload;
    try {
        doz::utils::JsonReader reader;
        payload = reader.parse(std::string_view(reinterpret_cast<const char*>(file.data.data()), file.data.size()));
    } catch (const std::exception& e) {
        // The reader's reason quotes the file's bytes: shown so that a terminal obeys none of them.
        throw std::invalid_argument(named + " is not JSON: " + detail::shownText(e.what()));
    }
    if (payload == nullptr) throw std::invalid_argument(named + " holds no JSON value");
    return payload;
}

std::string LinuxLauncher::tokenText(const std::vector<uint8_t>& token) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(token.size() * 2);
    for (const uint8_t byte : token) {
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

std::shared_ptr<nubo::core::notifications::PushNotification> LinuxLauncher::getCurrentPushNotification(
    const doz::utils::JsonValue* payload) {
    return nubo::core::notifications::readPushPayload(payload);
}

bool LinuxLauncher::initializeApn() {
    Log::i("APN. Initializing");
    mServices.push->removeAllPendingRequests();
    if (mLaunchOptions.remoteNotification) {
        Log::i("APN. Launch options contains remote notification!");
        mPushNotification = getCurrentPushNotification(mLaunchOptions.remoteNotification.get());
    }
    return true;
}

void LinuxLauncher::registerForPushNotifications() {
    Log::i("APN. Registering");
    mServices.push->requestAuthorization([](bool granted, const std::optional<std::string>& error) {
        Log::i(std::string("APN. Authorization granted: ") + (granted ? "true" : "false") +
               (error ? ". Error: " + *error : ""));
    });
    const std::weak_ptr<LinuxLauncher> self = weak_from_this();
    mServices.push->registerForRemoteNotifications(
        [self](const std::vector<uint8_t>& token) {
            if (const auto launcher = self.lock()) launcher->didRegisterForRemoteNotifications(token);
        },
        [self](const std::optional<std::string>& error) {
            if (const auto launcher = self.lock()) launcher->didFailToRegisterForRemoteNotifications(error);
        });
}

void LinuxLauncher::didRegisterForRemoteNotifications(const std::vector<uint8_t>& token) {
    const std::string text = tokenText(token);
    // The token addresses this device: only its first characters go to the log.
    Log::i("APN. didRegisterForRemoteNotifications. Token: " + text.substr(0, 8) + (text.size() > 8 ? "..." : ""));
    if (text.empty()) return;
    brisora::publish(events::PushServiceRegistrationEvent(text));
}

void LinuxLauncher::didFailToRegisterForRemoteNotifications(const std::optional<std::string>& error) {
    Log::e("APN. didFailToRegisterForRemoteNotifications. Error: " + error.value_or(""));
}

void LinuxLauncher::didReceiveRemoteNotification(const doz::utils::JsonValue* payload,
                                                 const std::function<void()>& completion) {
    Log::i("APN. didReceiveRemoteNotification");
    // Each payload replaces the pending notification, an unrecognised one with none.
    if (payload != nullptr) mPushNotification = getCurrentPushNotification(payload);
    if (completion) completion();
}

}  // namespace brisora::launcher
