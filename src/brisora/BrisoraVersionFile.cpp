// The application's version file and rewarded-video table: fetched from the game's web server,
// parsed on the net thread, evaluated on the render thread.

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "brisora/Brisora.h"
#include "brisora/detail/PublishEvent.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/SosData.h"
#include "brisora/global/Zindo.h"
#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/Net.h"
#include "doz/net/HttpStatus.h"
#include "doz/utils/CheckedArithmetic.h"
#include "doz/utils/TimeUtils.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/common/PeriodicTask.h"
#include "nubo/core/common/PeriodicTaskManager.h"
#include "nubo/core/common/Texts.h"
#include "nubo/core/enums/BuildFlavor.h"
#include "nubo/core/logger/Log.h"
#include "brisora/enums/VideoRewardType.h"
#include "brisora/events/FreezeBalanceStateChangedEvent.h"
#include "brisora/ui/popups/CrossPromotionPopup.h"
#include "brisora/events/VideoRewardedEvent.h"
#include "brisora/ui/popups/ServerNotificationPopup.h"
#include "brisora/ui/popups/VideoRewardResultPopups.h"
#include "nubo/core/common/ChangeLogEntry.h"

namespace brisora {

using gamesettings::Settings;
using global::SosData;
using global::VersionCheckResult;
using global::Zindo;
using nubo::core::logger::Log;

namespace {

// An exception_ptr cannot be read directly, so the stored exception is rethrown to reach its
// message. A null pointer skips the rethrow and a type not derived from std::exception is
// swallowed; both cases end in "unknown".
std::string failureText(std::exception_ptr failure) {
    try {
        if (failure) std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "unknown";
}

// The host of an https address: the text between "https://" and the first '/', '?' or '#', port
// removed; none for another scheme, a user part or an empty host.
std::optional<std::string> httpsHostOf(const std::string& uri) {
    constexpr std::string_view scheme = "https://";
    // The scheme is compared without regard to case. A text no longer than the scheme itself has
    // no host and is refused before the compare.
    if (uri.size() <= scheme.size() || !nubo::core::common::equalsIgnoreCase(uri.substr(0, scheme.size()), scheme)) {
        return std::nullopt;
    }
    const std::string rest = uri.substr(scheme.size());
    // With the remainder "host:443/a?b" this keeps "host:443". When no delimiter is found,
    // find_first_of gives npos and substr keeps the whole remainder.
    std::string authority = rest.substr(0, rest.find_first_of("/?#"));
    // An '@' puts a user part before the real host, and some URL parsers read a backslash as '/'.
    // Either could make the host found here differ from the one that is opened, so the address is
    // refused instead of repaired.
    if (authority.empty() || authority.find_first_of("@\\ \t\r\n") != std::string::npos) return std::nullopt;
    const size_t colon = authority.rfind(':');
    // "host:443" becomes "host". A bare ":443" becomes empty, which is why emptiness is tested a
    // second time below.
    if (colon != std::string::npos) authority.resize(colon);
    if (authority.empty()) return std::nullopt;
    return authority;
}

// An empty body counts as well as one of blanks, because find_first_not_of returns npos for both.
bool emptyVersionBody(const std::string& body) { return body.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

// Accepts an address only if its host equals one of the hosts in the build settings: the two web
// hosts or the host of a store address. The whole host is compared, ignoring case, so a subdomain
// of a listed host does not match. The port of the given address plays no part.
bool Brisora::isTrustedUpdateUri(const std::string& uri) {
    const std::optional<std::string> host = httpsHostOf(uri);
    if (!host) return false;
    const Settings::BuildSettings& build = Settings::getBuildSettings();
    std::vector<std::string> trusted{build.primaryWebHost, build.secondaryWebHost};
    for (const std::string& configured : {build.playStoreUrl, build.appStoreUrlLite, build.appStoreUrlPaid}) {
        // A store address that is empty or not https yields no host and adds nothing to the list.
        if (const auto configuredHost = httpsHostOf(configured)) trusted.push_back(*configuredHost);
    }
    for (const std::string& candidate : trusted) {
        // The web hosts are used as configured and may carry a port, while the host under test has
        // none. Without a colon, rfind gives npos and the name stays whole.
        std::string bare = candidate.substr(0, candidate.rfind(':'));
        if (!bare.empty() && nubo::core::common::equalsIgnoreCase(bare, *host)) return true;
    }
    return false;
}

std::shared_ptr<const SosData> Brisora::getSosData() const { return sosData; }

// The new data must be in place before processSosData runs, since that method reads the member and
// takes no argument. Called from the task posted by retrieveSosData, not from the network
// callback.
void Brisora::storeSosData(std::shared_ptr<const SosData> data) {
    sosData = std::move(data);
    processSosData();
}

void Brisora::retrieveSosData() {
    const int64_t now = doz::utils::TimeUtils::millis();
    // Zero means that nothing was requested yet, so the first call passes. Later calls inside the
    // interval return silently.
    if (sosRequestedTime != 0 && now - sosRequestedTime < SOS_REQUEST_INTERVAL_MS) return;
    // The time is recorded before the outcome is known, so a failed or refused request also uses
    // up the interval. This limits how often repeated announce failures can fetch the file.
    sosRequestedTime = now;
    const std::string url = Settings::sosFileUrl.value_or("");
    if (url.empty()) {
        Log::e("No sos file url");
        return;
    }
    if (doz::Doz::net == nullptr) return;
    auto request = std::make_shared<doz::Net::HttpRequest>("GET");
    request->setUrl(url);
    // The callback captures this shared token instead of the object itself. Its owner is looked at
    // only inside the posted task, where a null owner means the result is dropped.
    auto token = alive;
    doz::Doz::net->sendHttpRequest(
        request, std::make_shared<doz::Net::LambdaHttpResponseListener>(
                     [token](doz::Net::HttpResponse& response) {
                         const int32_t status = response.getStatus().getStatusCode();
                         if (status != 200) {
                             Log::w("StatusCode: " + std::to_string(status));
                             return;
                         }
                         const std::string body = response.getResultAsString();
                         if (emptyVersionBody(body)) {
                             Log::w("No response");
                             return;
                         }
                         std::shared_ptr<const SosData> data;
                         try {
                             // Parsing finishes before anything is posted. A body that makes the
                             // parser throw is logged and leaves the previously stored data
                             // untouched.
                             data = std::make_shared<const SosData>(SosData::parse(body));
                         } catch (const std::exception& e) {
                             // The body is the web server's own file; at most its first part is logged.
                             Log::w(std::string("Exception: ") + e.what() + ". Response: " + body.substr(0, 512));
                             return;
                         }
                         if (doz::Doz::app == nullptr) return;
                         doz::Doz::app->postRunnable([token, data] {
                             if (token->owner != nullptr) token->owner->storeSosData(data);
                         });
                     },
                     [](std::exception_ptr failure) { Log::e("Failed: " + failureText(failure)); },
                     [] { Log::e("Cancelled"); }));
}

// Evaluates the stored data in order of weight: a required update ends the evaluation, while an
// available update still lets the server's notification through. Missing data, a missing helper or
// a missing check result ends it with a log entry only.
void Brisora::processSosData() {
    if (!sosData) {
        Log::i("No sos data");
        return;
    }
    const auto helper = Zindo::getPlatformHelper();
    if (!helper) {
        Log::w("VersionCheckResult: null");
        return;
    }
    const std::shared_ptr<const VersionCheckResult> checked = helper->checkVersion(*sosData);
    if (!checked) {
        Log::w("VersionCheckResult: null");
        return;
    }
    const VersionCheckResult& result = *checked;
    if (result.updateRequired) {
        Log::i("UpdateRequired: " + (result.latestVersion ? result.latestVersion->toString() : std::string("null")));
        // Set before the connections are closed, so code reached through the closing already sees
        // the flag.
        updateRequired = true;
        closeNetworkConnections();
        showUpdate("UPDATE_REQUIRED", result.updateUrl);
        // Nothing further is shown beside a required update, neither the optional update nor the
        // notification.
        return;
    }
    // Both versions must be known, and the latest must be strictly greater: equal versions compare
    // as 0 and offer nothing.
    if (result.currentVersion && result.latestVersion && result.latestVersion->compareTo(*result.currentVersion) > 0) {
        Log::i("UpdateAvailable: " + result.latestVersion->toString());
        // The file can be fetched and evaluated repeatedly; the flag keeps the same offer from
        // being opened each time.
        if (!updateAvailable) {
            updateAvailable = true;
            showUpdate("UPDATE_AVAILABLE", result.updateUrl);
        }
    }
    std::string trimmed = sosData->notification;
    // For a text of blanks alone the search gives npos, and erasing that many characters empties
    // the copy. The copy serves just for this test; the popup gets the text as it was sent.
    trimmed.erase(0, trimmed.find_first_not_of(" \t\r\n"));
    if (!trimmed.empty()) {
        Log::i("Notification: " + sosData->notification);
        // While the flag is set, later notifications are logged but open no further popup, even if
        // their text has changed.
        if (!serverMaintenanceInProgress) {
            serverMaintenanceInProgress = true;
            Zindo::showMessagePopup(sosData->notification);
        }
    }
}

// Same path as retrieveSosData, with two differences: there is no minimum interval between
// requests, and the result goes to Settings instead of a member of this class.
void Brisora::retrieveVideoRewardsPerLevel() {
    const std::string url = Settings::videoRewardsPerLevelFileUrl.value_or("");
    if (url.empty()) {
        Log::e("No VideoRewardsPerLevel file url");
        return;
    }
    if (doz::Doz::net == nullptr) return;
    auto request = std::make_shared<doz::Net::HttpRequest>("GET");
    request->setUrl(url);
    doz::Doz::net->sendHttpRequest(
        request, std::make_shared<doz::Net::LambdaHttpResponseListener>(
                     [token = alive](doz::Net::HttpResponse& response) {
                         const int32_t status = response.getStatus().getStatusCode();
                         if (status != 200) {
                             Log::w("StatusCode: " + std::to_string(status));
                             return;
                         }
                         const std::string body = response.getResultAsString();
                         if (emptyVersionBody(body)) {
                             Log::w("No response");
                             return;
                         }
                         std::vector<int32_t> table = Settings::parseVideoRewardsPerLevel(body);
                         // An empty table is taken as no result, so the table in Settings stays as
                         // it was.
                         if (table.empty() || doz::Doz::app == nullptr) return;
                         doz::Doz::app->postRunnable([token, table = std::move(table)] {
                             if (token->owner == nullptr) return;
                             // Stored before the event is published, so a listener that reads
                             // Settings gets the new table.
                             Settings::videoRewardsPerLevel = table;
                             publish(events::VideoRewardsPerLevelChangedEvent());
                         });
                     },
                     [](std::exception_ptr failure) { Log::e("Failed: " + failureText(failure)); },
                     [] { Log::e("Cancelled"); }));
}

namespace {

// The doubled or tripled daily bonus releases the balance display when it closes.
class VersionFileBonusMultipliedPopup final : public ui::popups::ProgressiveDailyBonusMultipliedPopup {
public:
    using ProgressiveDailyBonusMultipliedPopup::ProgressiveDailyBonusMultipliedPopup;
    // The balance is released after the base class has finished closing. handleVideoRewardedEvent
    // therefore does not release it when it shows this popup, but must do so itself when it
    // refuses the award.
    void onClose() override {
        ProgressiveDailyBonusMultipliedPopup::onClose();
        Zindo::releaseDailyBonusBalance();
    }
};

// Blanks (every character up to the space) removed at both ends.
std::string versionFileTrimmed(const std::string& text) {
    // Narrows a half-open range from both ends; blank text leaves begin equal to end and gives an
    // empty string. The casts to unsigned char matter for UTF-8: bytes from 0x80 up could
    // otherwise be negative and be cut off as blanks.
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
    return text.substr(begin, end - begin);
}

// The key of this application's addresses in a server link.
const char* versionFilePlatformKey() {
    using Type = doz::Application::ApplicationType;
    // Without an application object the iOS key is used. Types not named in the switch share the
    // "win8" key.
    const Type type = doz::Doz::app != nullptr ? doz::Doz::app->getType() : Type::iOS;
    switch (type) {
        case Type::iOS: return "ios";
        case Type::Android: return "android";
        case Type::WebGL: return "html";
        default: return "win8";
    }
}

}  // namespace

// Checks the amount for the reward type and opens the matching popup; no balance is changed here.
// An overflowing multiple becomes 0 through times, so the same test for amounts of 0 or less
// catches it.
void Brisora::handleVideoRewardedEvent(const events::VideoRewardedEvent& event) {
    using enums::VideoRewardType;
    const VideoRewardType type = event.getVideoRewardType();
    const int64_t offered = event.getAmount();
    const auto invalidAmount = [type](int64_t amount) {
        Log::w("VideoRewardType: " + std::string(doz::utils::enumName(type)) + ". Invalid amount: " + std::to_string(amount));
    };
    // Rewards are whole chip counts; a multiple that does not fit is no valid amount.
    const auto times = [](int64_t amount, int64_t factor) { return doz::utils::checkedMul(amount, factor).value_or(0); };
    switch (type) {
        case VideoRewardType::DoubleDailyBonus:
        case VideoRewardType::TripleDailyBonus: {
            // The product is only a check. For 500 and a triple bonus 1500 is tested, yet the
            // popup receives 500 together with the type.
            if (offered <= 0 || times(offered, type == VideoRewardType::TripleDailyBonus ? 3 : 2) <= 0) {
                Log::w("Invalid ProgressiveDailyBonusAward: " + std::to_string(offered));
                // No popup will open to release the balance display on closing, so it is released
                // here.
                Zindo::releaseDailyBonusBalance();
                return;
            }
            Zindo::showPopup(ui::popups::ZindoPopup::create<VersionFileBonusMultipliedPopup>(offered, type));
            return;
        }
        case VideoRewardType::TripleFirstDailyWin:
        case VideoRewardType::DoubleOtherDailyWin: {
            // Unlike the daily bonus, this popup receives the multiplied amount: 200 with a triple
            // win arrives as 600. An overflow is logged as 0, not as the offered amount.
            const int64_t amount = times(offered, type == VideoRewardType::TripleFirstDailyWin ? 3 : 2);
            if (amount <= 0) return invalidAmount(amount);
            Zindo::showPopup(ui::popups::ZindoPopup::create<ui::popups::WinMultipliedPopup>(amount, type));
            return;
        }
        case VideoRewardType::SaveHalfOfLostChips:
        case VideoRewardType::SaveAllLostChips: {
            // The amount is passed on unchanged for both types; half or all is told apart by the
            // type alone.
            if (offered <= 0) return invalidAmount(offered);
            Zindo::showPopup(ui::popups::ZindoPopup::create<ui::popups::SavedLostChipsPopup>(offered, type));
            return;
        }
        default:
            return;
    }
}

bool Brisora::showWelcomeMessage() {
    // A pending welcome flag is cleared and saved, but the result is false either way.
    if (Settings::showWelcomeScreen) {
        Settings::showWelcomeScreen = false;
        Settings::save();
    }
    return false;
}

bool Brisora::showWhatsNewMessage() { return false; }

void Brisora::showCrossPromotionPopup() {
    if (!Zindo::shouldShowCrossPromotion() || !Settings::showCrossPromotionPopup) return;
    // Cleared and saved before the popup opens, so it is not offered again while the setting stays
    // false.
    Settings::showCrossPromotionPopup = false;
    Settings::save();
    Zindo::showPopup(ui::popups::ZindoPopup::create<ui::popups::CrossPromotionPopup>());
}

// An entry without content is ignored. One without a usable title or address list is shown as
// plain text, and one whose host is not accepted is shown without its link.
void Brisora::showServerNotification(const nubo::core::common::ChangeLogEntry& entry) {
    if (!entry.content || entry.content->empty()) return;
    std::optional<std::string> title;
    std::optional<std::string> address;
    if (entry.link && entry.link->title && !entry.link->title->empty() && entry.link->urls && !entry.link->urls->empty()) {
        const auto found = entry.link->urls->find(versionFilePlatformKey());
        // A link that has addresses, but none for this platform, drops the whole notice, not just
        // the link. The same holds for a blank address or title below.
        if (found == entry.link->urls->end()) return;
        const std::string trimmedAddress = versionFileTrimmed(found->second);
        const std::string trimmedTitle = versionFileTrimmed(*entry.link->title);
        if (trimmedAddress.empty() || trimmedTitle.empty()) return;
        if (isTrustedUpdateUri(trimmedAddress)) {
            // Title and address are set together, so the popup gets both or neither.
            title = trimmedTitle;
            address = trimmedAddress;
        } else {
            // The notice still shows; a link to a host the game does not know is not offered.
            Log::w("ServerNotification. Link not offered");
        }
    }
    Zindo::showPopup(ui::popups::ZindoPopup::create<ui::popups::ServerNotificationPopup>(*entry.content, title, address));
}

}  // namespace brisora
