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
#include "doz/Doz.h"
#include "doz/Net.h"
#include "doz/net/HttpStatus.h"
#include "doz/utils/TimeUtils.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/common/PeriodicTask.h"
#include "nubo/core/common/PeriodicTaskManager.h"
#include "nubo/core/common/Texts.h"
#include "nubo/core/enums/BuildFlavor.h"
#include "nubo/core/logger/Log.h"

namespace brisora {

using gamesettings::Settings;
using global::SosData;
using global::VersionCheckResult;
using global::Zindo;
using nubo::core::logger::Log;

namespace {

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
    if (uri.size() <= scheme.size() || !nubo::core::common::equalsIgnoreCase(uri.substr(0, scheme.size()), scheme)) {
        return std::nullopt;
    }
    const std::string rest = uri.substr(scheme.size());
    std::string authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.empty() || authority.find_first_of("@\\ \t\r\n") != std::string::npos) return std::nullopt;
    const size_t colon = authority.rfind(':');
    if (colon != std::string::npos) authority.resize(colon);
    if (authority.empty()) return std::nullopt;
    return authority;
}

bool emptyVersionBody(const std::string& body) { return body.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

bool Brisora::isTrustedUpdateUri(const std::string& uri) {
    const std::optional<std::string> host = httpsHostOf(uri);
    if (!host) return false;
    const Settings::BuildSettings& build = Settings::getBuildSettings();
    std::vector<std::string> trusted{build.primaryWebHost, build.secondaryWebHost};
    for (const std::string& configured : {build.playStoreUrl, build.appStoreUrlLite, build.appStoreUrlPaid}) {
        if (const auto configuredHost = httpsHostOf(configured)) trusted.push_back(*configuredHost);
    }
    for (const std::string& candidate : trusted) {
        std::string bare = candidate.substr(0, candidate.rfind(':'));
        if (!bare.empty() && nubo::core::common::equalsIgnoreCase(bare, *host)) return true;
    }
    return false;
}

std::shared_ptr<const SosData> Brisora::getSosData() const { return sosData; }

void Brisora::storeSosData(std::shared_ptr<const SosData> data) {
    sosData = std::move(data);
    processSosData();
}

void Brisora::retrieveSosData() {
    const int64_t now = doz::utils::TimeUtils::millis();
    if (sosRequestedTime != 0 && now - sosRequestedTime < SOS_REQUEST_INTERVAL_MS) return;
    sosRequestedTime = now;
    const std::string url = Settings::sosFileUrl.value_or("");
    if (url.empty()) {
        Log::e("No sos file url");
        return;
    }
    if (doz::Doz::net == nullptr) return;
    auto request = std::make_shared<doz::Net::HttpRequest>("GET");
    request->setUrl(url);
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
    const Settings::BuildSettings& build = Settings::getBuildSettings();
    const VersionCheckResult result =
        VersionCheckResult::check(*sosData, helper->getPlatformName(), helper->getVersion(),
                                  helper->getBuildFlavor() == nubo::core::enums::BuildFlavor::Free ? build.appStoreUrlLite
                                                                                                   : build.appStoreUrlPaid);
    if (result.updateRequired) {
        Log::i("UpdateRequired: " + (result.latestVersion ? result.latestVersion->toString() : std::string("null")));
        updateRequired = true;
        closeNetworkConnections();
        showUpdate("UPDATE_REQUIRED", result.updateUrl);
        return;
    }
    if (result.currentVersion && result.latestVersion && result.latestVersion->compareTo(*result.currentVersion) > 0) {
        Log::i("UpdateAvailable: " + result.latestVersion->toString());
        if (!updateAvailable) {
            updateAvailable = true;
            showUpdate("UPDATE_AVAILABLE", result.updateUrl);
        }
    }
    std::string trimmed = sosData->notification;
    trimmed.erase(0, trimmed.find_first_not_of(" \t\r\n"));
    if (!trimmed.empty()) {
        Log::i("Notification: " + sosData->notification);
        if (!serverMaintenanceInProgress) {
            serverMaintenanceInProgress = true;
            Zindo::showMessagePopup(sosData->notification);
        }
    }
}

void Brisora::showUpdate(const std::string& textKey, const std::string& updateUri) {
    // The popup's accept button opens pendingUpdateUri; an address outside the configured https
    // hosts is never offered.
    if (isTrustedUpdateUri(updateUri)) {
        pendingUpdateUri = updateUri;
    } else {
        pendingUpdateUri.clear();
        Log::w("Untrusted update url");
    }
    Zindo::showMessagePopup(Zindo::getText(textKey, textKey));
}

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
                         if (table.empty() || doz::Doz::app == nullptr) return;
                         doz::Doz::app->postRunnable([token, table = std::move(table)] {
                             if (token->owner == nullptr) return;
                             Settings::videoRewardsPerLevel = table;
                             publish(events::VideoRewardsPerLevelChangedEvent());
                         });
                     },
                     [](std::exception_ptr failure) { Log::e("Failed: " + failureText(failure)); },
                     [] { Log::e("Cancelled"); }));
}

}  // namespace brisora
