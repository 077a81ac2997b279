#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "brisora/global/SosData.h"
#include "doz/Preferences.h"
#include "nubo/core/net/AbstractNetConnection.h"
#include "nubo/core/wrappers/AbstractAppleSignInManager.h"
#include "nubo/core/wrappers/AbstractAttachmentPicker.h"
#include "nubo/core/wrappers/AbstractDataMigrator.h"
#include "nubo/core/wrappers/AbstractFacebookManager.h"
#include "nubo/core/wrappers/AbstractGoogleSignInManager.h"
#include "nubo/wrappers/LinuxPlatformHelper.h"

namespace brisora::testsupport {

/// Whether the text is a random UUID in lower case: 8-4-4-4-12 hexadecimal digits, version 4.
inline bool isLowerCaseUuid(const std::string& text) {
    if (text.size() != 36 || text[14] != '4') return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

/// A store that passes everything to the application's store and counts the flushes.
class CountingPreferences : public doz::Preferences {
public:
    explicit CountingPreferences(doz::Preferences& store) : store(store) {}

    Preferences& putBoolean(const std::string& key, bool value) override { return pass(store.putBoolean(key, value)); }
    Preferences& putInteger(const std::string& key, int32_t value) override {
        return pass(store.putInteger(key, value));
    }
    Preferences& putLong(const std::string& key, int64_t value) override { return pass(store.putLong(key, value)); }
    Preferences& putFloat(const std::string& key, float value) override { return pass(store.putFloat(key, value)); }
    Preferences& putString(const std::string& key, const std::string& value) override {
        return pass(store.putString(key, value));
    }
    Preferences& put(const std::map<std::string, doz::PreferenceValue>& values) override {
        return pass(store.put(values));
    }
    bool getBoolean(const std::string& key) override { return store.getBoolean(key); }
    int32_t getInteger(const std::string& key) override { return store.getInteger(key); }
    int64_t getLong(const std::string& key) override { return store.getLong(key); }
    float getFloat(const std::string& key) override { return store.getFloat(key); }
    std::string getString(const std::string& key) override { return store.getString(key); }
    bool getBoolean(const std::string& key, bool defValue) override { return store.getBoolean(key, defValue); }
    int32_t getInteger(const std::string& key, int32_t defValue) override { return store.getInteger(key, defValue); }
    int64_t getLong(const std::string& key, int64_t defValue) override { return store.getLong(key, defValue); }
    float getFloat(const std::string& key, float defValue) override { return store.getFloat(key, defValue); }
    std::string getString(const std::string& key, const std::string& defValue) override {
        return store.getString(key, defValue);
    }
    std::map<std::string, doz::PreferenceValue> get() override { return store.get(); }
    bool contains(const std::string& key) override { return store.contains(key); }
    void clear() override { store.clear(); }
    void remove(const std::string& key) override { store.remove(key); }
    void flush() override {
        {
            std::lock_guard guard(threadsLock);
            flushThreads.push_back(std::this_thread::get_id());
        }
        ++flushes;
        store.flush();
    }

    /// The threads that flushed, in order.
    std::vector<std::thread::id> threads() {
        std::lock_guard guard(threadsLock);
        return flushThreads;
    }

    int32_t flushes = 0;

private:
    Preferences& pass(Preferences&) { return *this; }

    doz::Preferences& store;
    std::mutex threadsLock;
    std::vector<std::thread::id> flushThreads;
};

/// An older installation whose import the test scripts: `migrate` runs as the first phase; the
/// second phase is counted.
class ScriptedMigrator : public nubo::core::wrappers::AbstractDataMigrator {
public:
    ScriptedMigrator(std::function<bool()> migrate, int32_t& secondPhases)
        : migration(std::move(migrate)), secondPhases(secondPhases) {}
    bool migrate() override { return migration(); }
    bool migrateSecondPhase() override {
        ++secondPhases;
        return true;
    }

private:
    std::function<bool()> migration;
    int32_t& secondPhases;
};

/// A socket connection of the host whose sends a test can refuse, as a link that is gone refuses
/// them: a payload the rule answers true for is not queued (sendData answers false). Everything
/// else is the host's own connection.
class RefusingNetConnection : public nubo::core::net::AbstractNetConnection {
public:
    using Rule = std::function<bool(std::string_view payload)>;

    RefusingNetConnection(std::shared_ptr<AbstractNetConnection> connection, std::shared_ptr<const Rule> rule)
        : connection(std::move(connection)), rule(std::move(rule)) {}

    void open() override { connection->open(); }
    void close() override { connection->close(); }
    void pause() override { connection->pause(); }
    void resume() override { connection->resume(); }
    bool sendData(std::vector<uint8_t> data) override {
        if (*rule && (*rule)(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()))) return false;
        return connection->sendData(std::move(data));
    }
    std::optional<nubo::core::net::HostAndPort> getHostAndPort() override { return connection->getHostAndPort(); }
    std::optional<nubo::core::common::ConnType> getConnectionType() override { return connection->getConnectionType(); }
    bool isRunning() override { return connection->isRunning(); }
    State getState() override { return connection->getState(); }
    bool addStateChangedListener(std::shared_ptr<StateChangedListener> listener) override {
        return connection->addStateChangedListener(std::move(listener));
    }
    bool removeStateChangedListener(const std::shared_ptr<StateChangedListener>& listener) override {
        return connection->removeStateChangedListener(listener);
    }
    std::vector<std::shared_ptr<StateChangedListener>> getStateChangedListeners() override {
        return connection->getStateChangedListeners();
    }
    void setStateChangedListeners(std::vector<std::shared_ptr<StateChangedListener>> listeners) override {
        connection->setStateChangedListeners(std::move(listeners));
    }
    void setDataReceivedListener(std::shared_ptr<DataReceivedListener> listener) override {
        connection->setDataReceivedListener(std::move(listener));
    }
    void setDataDroppedListener(std::shared_ptr<DataDroppedListener> listener) override {
        connection->setDataDroppedListener(std::move(listener));
    }

private:
    std::shared_ptr<AbstractNetConnection> connection;
    std::shared_ptr<const Rule> rule;
};

/// The Linux host with the few answers a test changes: push support, the load-balancer bypass,
/// an older installation to import, and stores whose flushes are counted. Its configuration
/// names the roots its TLS sockets trust.
class TestPlatformHelper : public nubo::wrappers::LinuxPlatformHelper {
public:
    explicit TestPlatformHelper(Configuration configuration = {}) : LinuxPlatformHelper(std::move(configuration)) {}

    bool bypassLoadBalancer() override { return bypass; }
    /// The version check the launcher makes, over this helper's version and store page.
    std::shared_ptr<const global::VersionCheckResult> checkVersion(const global::SosData& data) override {
        return std::make_shared<const global::VersionCheckResult>(
            global::VersionCheckResult::check(data, getPlatformName(), getVersion(), getRateUri().value_or("")));
    }
    /// The store page when the test sets one, else the configured one.
    std::optional<std::string> getRateUri() override { return storePage ? storePage : LinuxPlatformHelper::getRateUri(); }
    bool supportsPushNotifications() override { return push; }
    /// The on-screen keyboard's height in screen pixels, as the test sets it (0: none up).
    int32_t getSoftKeyboardHeight() override { return softKeyboardPixels; }
    /// The host's socket connections, whose sends refuseSends can refuse.
    std::shared_ptr<nubo::core::net::AbstractNetConnection> createNetConnection(
        const nubo::core::net::HostAndPort& endpoint, std::optional<nubo::core::common::ConnType> type) override {
        return std::make_shared<RefusingNetConnection>(LinuxPlatformHelper::createNetConnection(endpoint, type), sendRefusal);
    }
    /// From now on every socket connection of the host (those open already too) refuses the
    /// payloads `rule` answers true for; an empty rule refuses none. Render thread.
    void refuseSends(RefusingNetConnection::Rule rule) { *sendRefusal = std::move(rule); }
    std::unique_ptr<nubo::core::wrappers::AbstractDataMigrator> createDataMigrator() override {
        ++migratorsMade;
        if (olderInstallation) return std::make_unique<ScriptedMigrator>(olderInstallation, secondPhases);
        return LinuxPlatformHelper::createDataMigrator();
    }
    doz::Preferences& getPreferences(const std::string& name) override {
        std::unique_ptr<CountingPreferences>& store = stores[name];
        if (!store) store = std::make_unique<CountingPreferences>(LinuxPlatformHelper::getPreferences(name));
        return *store;
    }

    CountingPreferences& store(const std::string& name) {
        return static_cast<CountingPreferences&>(getPreferences(name));
    }
    /// Analytics events are kept (name and parameters) as well as passed on.
    bool logEvent(const std::string& name, const Parameters& parameters, bool timed) override {
        analytics.emplace_back(name, parameters);
        return LinuxPlatformHelper::logEvent(name, parameters, timed);
    }
    using LinuxPlatformHelper::logEvent;
    /// No nearby adapters unless the test gives a source: the desktop's own radio would join the
    /// other games of the user's session.
    std::vector<std::shared_ptr<nubo::core::p2p::P2PAdapter>> getP2PAdapters() override {
        ++p2pAdapterRequests;
        if (p2pAdapters) return p2pAdapters();
        return {};
    }
    /// Ads and the rating page as a test sets them; unset, the Linux host's answers.
    /// Cross promotion as a test sets it; unset, the Linux host's answers.
    bool isCrossPromotionEnabled() override { return crossPromotion; }
    std::optional<std::string> getCrossPromotionUri() override {
        return crossPromotionAddress ? crossPromotionAddress : LinuxPlatformHelper::getCrossPromotionUri();
    }
    /// The banner states the game asks for, in order.
    void showBannerAd(bool show) override {
        banners.push_back(show);
        LinuxPlatformHelper::showBannerAd(show);
    }
    bool hasLoadedInterstitialAd() override { return interstitialLoaded.value_or(LinuxPlatformHelper::hasLoadedInterstitialAd()); }
    bool showInterstitialAd() override {
        ++interstitialsShown;
        return interstitialLoaded.value_or(LinuxPlatformHelper::showInterstitialAd());
    }
    bool supportsRewardedAd(brisora::enums::VideoRewardType type) override {
        return rewardedAdsReady.value_or(LinuxPlatformHelper::supportsRewardedAd(type));
    }
    bool isRewardedAdReady(brisora::enums::VideoRewardType type) override {
        return rewardedAdsReady.value_or(LinuxPlatformHelper::isRewardedAdReady(type));
    }
    std::shared_ptr<nubo::core::wrappers::AbstractFacebookManager> createFacebookManager() override {
        ++facebookManagerRequests;
        return facebookManager ? facebookManager : LinuxPlatformHelper::createFacebookManager();
    }
    std::shared_ptr<nubo::core::wrappers::AbstractAppleSignInManager> createAppleSignInManager() override {
        return appleSignInManager ? appleSignInManager : LinuxPlatformHelper::createAppleSignInManager();
    }
    std::shared_ptr<nubo::core::wrappers::AbstractGoogleSignInManager> createGoogleSignInManager() override {
        return googleSignInManager ? googleSignInManager : LinuxPlatformHelper::createGoogleSignInManager();
    }
    /// The completed sign-ins and upgrades reported to the host, as passed on.
    void loginFinished(nubo::core::enums::TokenProvider provider) override {
        finishedLogins.push_back(provider);
        LinuxPlatformHelper::loginFinished(provider);
    }
    void upgradeFinished(nubo::core::enums::TokenProvider provider) override {
        finishedUpgrades.push_back(provider);
        LinuxPlatformHelper::upgradeFinished(provider);
    }
    void updateBadgeCount(int32_t count) override {
        badgeCounts.push_back(count);
        LinuxPlatformHelper::updateBadgeCount(count);
    }
    void initializeBluetooth() override { ++bluetoothStarts; }
    std::unique_ptr<nubo::core::wrappers::AbstractAttachmentPicker> createAttachmentPicker() override {
        return attachmentPicker ? attachmentPicker() : LinuxPlatformHelper::createAttachmentPicker();
    }

    bool bypass = false;
    std::optional<std::string> storePage;
    bool push = false;
    int32_t softKeyboardPixels = 0;
    /// The older installation's import; none answers as Linux does (nothing to import).
    std::function<bool()> olderInstallation;
    int32_t migratorsMade = 0;
    int32_t secondPhases = 0;
    std::vector<std::pair<std::string, Parameters>> analytics;
    std::function<std::vector<std::shared_ptr<nubo::core::p2p::P2PAdapter>>()> p2pAdapters;
    int32_t p2pAdapterRequests = 0;
    std::vector<bool> banners;
    bool crossPromotion = false;
    std::optional<std::string> crossPromotionAddress;
    std::optional<bool> interstitialLoaded;
    int32_t interstitialsShown = 0;
    std::optional<bool> rewardedAdsReady;
    /// The sign-in services a test gives; unset, the Linux host's answers.
    std::shared_ptr<nubo::core::wrappers::AbstractFacebookManager> facebookManager;
    std::shared_ptr<nubo::core::wrappers::AbstractAppleSignInManager> appleSignInManager;
    std::shared_ptr<nubo::core::wrappers::AbstractGoogleSignInManager> googleSignInManager;
    int32_t facebookManagerRequests = 0;
    /// The host's attachment picker a test gives; unset, the Linux host's answer.
    std::function<std::unique_ptr<nubo::core::wrappers::AbstractAttachmentPicker>()> attachmentPicker;
    std::vector<nubo::core::enums::TokenProvider> finishedLogins;
    std::vector<nubo::core::enums::TokenProvider> finishedUpgrades;
    /// The application icon's badge counts the game set, in order, and its Bluetooth start-ups.
    std::vector<int32_t> badgeCounts;
    int32_t bluetoothStarts = 0;

private:
    std::map<std::string, std::unique_ptr<CountingPreferences>> stores;
    std::shared_ptr<RefusingNetConnection::Rule> sendRefusal = std::make_shared<RefusingNetConnection::Rule>();
};

}  // namespace brisora::testsupport
