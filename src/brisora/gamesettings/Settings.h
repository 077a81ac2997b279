#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "brisora/enums/Edition.h"
#include "brisora/enums/Language.h"
#include "brisora/enums/PlayerType.h"
#include "brisora/enums/VideoRewardType.h"
#include "nubo/core/EdgeInsets.h"
#include "nubo/core/common/ConnType.h"
#include "nubo/core/common/Version.h"
#include "nubo/core/enums/CompressionType.h"
#include "nubo/core/enums/TokenProvider.h"
#include "nubo/zindo/enums/ConsentState.h"
#include "nubo/zindo/enums/ZindoVariation.h"

namespace doz {
class Preferences;
}
namespace nubo::core::net {
class HostAndPort;
}

namespace brisora::gamesettings {

/// The game's one store of user choices, counters, remembered selections and credentials, and
/// the build's configuration: static members only, read and assigned directly by the game on the
/// render thread. load() fills the fields from the preferences store named by the server choice
/// ("Brisora" or "BrisoraTL"), save() writes them back.
///
/// The account token is a credential: it never reaches a log line and is kept only in a private
/// credential file (mode 0600, replaced whole or not at all); the preferences hold its provider.
/// A stored value that cannot be read back (another kind, an unknown id or code, an unreadable
/// version, a count out of range) gives the field's default with one warning naming the key; the
/// other values are kept.
class Settings {
public:
    Settings() = delete;

    enum class BuildTarget { PRODUCTION, BETA };

    static constexpr BuildTarget BUILD_TARGET = BuildTarget::PRODUCTION;
    static constexpr bool USE_PRODUCTION_SERVERS = true;

    /// The remembered choices of a level's bet popup; made on demand, owned by the caller. An
    /// index of -1 means no choice is remembered.
    struct BetPopupSettings {
        nubo::zindo::enums::ZindoVariation variation = nubo::zindo::enums::ZindoVariation::American;
        int32_t betIndex = -1;
        int32_t levelId = 0;
        int32_t mulIndex = -1;
    };

    /// The training set-up: seats 1 to 4 (an empty name is the seat's default name).
    struct TrainingSettings {
        std::array<std::string, 4> playerNames;
        std::array<enums::PlayerType, 4> playerTypes{};
        nubo::zindo::enums::ZindoVariation variation = nubo::zindo::enums::ZindoVariation::American;
        int32_t numberOfPlayers = 0;
    };

    struct NearbySettings {
        nubo::zindo::enums::ZindoVariation variation = nubo::zindo::enums::ZindoVariation::American;
    };

    /// What the deployment supplies: the build target, the server choice, the hosts and ports of
    /// every endpoint and the store pages. The defaults are this build's; tests and deployments
    /// replace them with setBuildSettings before load(). A web or back-office host may carry a
    /// port ("127.0.0.1:8443"). Every endpoint speaks TLS (TcpSsl, WebSocketTls, HTTPS) unless
    /// `plainTestTransports` asks for plain ones (Tcp, WebSocket, HTTP) on the test servers.
    struct BuildSettings {
        struct Ports {
            int32_t port;
            int32_t bypassingLoadBalancer;
        };

        BuildTarget buildTarget = BUILD_TARGET;
        /// Whether the deployment names the game's servers. Without them the game starts no
        /// network: its online entries stay off and say that online play needs a game server.
        bool gameServerNamed = true;
        bool useProductionServers = USE_PRODUCTION_SERVERS;
        bool plainTestTransports = false;
        std::string productionPlatformHost = "platform.brisora.example";
        std::string testPlatformHost = "test-platform.brisora.example";
        std::string primaryWebHost = "www.brisora.example";
        std::string secondaryWebHost = "www2.brisora.example";
        std::string testWebHost = "test-www.brisora.example";
        std::string productionBackofficeHost = "backoffice.brisora.example";
        std::string testBackofficeHost = "test-backoffice.brisora.example";
        /// The platform channel's ports in ConnType order: Tcp, TcpSsl, WebSocket, WebSocketTls.
        std::array<Ports, 4> platformPorts{{{8001, 8421}, {8002, 8422}, {8003, 8423}, {8004, 8424}}};
        std::string privacyPolicyUrl = "https://www.brisora.example/privacy";
        std::string playStoreUrl = "https://play.brisora.example/brisora";
        std::string appStoreUrlLite = "https://apps.brisora.example/brisora-free";
        std::string appStoreUrlPaid = "https://apps.brisora.example/brisora";
        /// The token with which the back office makes guest accounts: a lower-case UUID shared
        /// by every installation of the build, so it identifies the game, not a player. It goes
        /// only over HTTPS and never into a log line.
        std::string guestAccountToken = "3f1c9a2e-7b4d-4e8a-9c61-2d5b8e0f4a73";
        /// The character that stands for Base64 padding in rewarded-video reports, as the
        /// reward server reads them.
        char rewardedAdPaddingSubstitute = '.';
    };

    // Fixed values of the build.

    static constexpr int32_t MAX_HISTORY_ENTRIES = 100;
    static constexpr nubo::core::common::Version DEFAULT_ZINDO_VERSION{12, 9, 17, 315};
    static constexpr nubo::zindo::enums::ZindoVariation DEFAULT_ZINDO_VARIATION =
        nubo::zindo::enums::ZindoVariation::American;
    static constexpr enums::Edition EDITION = enums::Edition::Default;
    static constexpr std::string_view DEFAULT_THEME_NAME = "Blue";
    static constexpr std::optional<std::string_view> FORCED_THEME_NAME = std::nullopt;
    static constexpr std::optional<nubo::core::common::Version> FORCED_THEME_MIN_VER = std::nullopt;
    static constexpr std::string_view PRODUCT = "Brisora";
    static constexpr std::string_view DECLINED_UNFINISHED_ACTIVE_GAMES_KEY = "uag_cancelled";
    static constexpr std::string_view DECLINED_UNFINISHED_ACTIVE_GAMES_DELIMITER = ",";
    static constexpr bool DEBUG_EDGE_INSETS = false;
    static constexpr bool FORCE_EDGE_INSETS = false;
    static constexpr std::optional<nubo::core::EdgeInsets> FORCED_EDGE_INSETS = std::nullopt;

    // Feature switches.

    static constexpr bool ALWAYS_SHOW_BOTTOM_AD = true;
    static constexpr bool APPLE_SANDBOX_ENVIRON = false;
    static constexpr bool BOTTOM_CAROUSEL_MSG_ON = false;
    static constexpr bool DELAY_NEARBY_PERMISSION = true;
    static constexpr bool DELAY_SHOW_LOGIN_POPUP = true;
    static constexpr bool ENABLE_APP_OPEN_ADS = false;
    static constexpr bool ENABLE_CUSTOM_BANNERS = false;
    static constexpr bool ENABLE_DAILY_BONUS_MUL = true;
    static constexpr bool ENABLE_EXTRA_ROLL_JOKER = false;
    static constexpr bool ENABLE_FACEBOOK_INVITE = false;
    static constexpr bool ENABLE_FACEBOOK_SHARING = false;
    static constexpr bool ENABLE_NEARBY_GAMEPLAY = true;
    static constexpr bool ENABLE_WELCOME_MESSAGE = false;
    static constexpr bool ENABLE_WHATS_NEW_POPUP = false;
    static constexpr bool HOME_SCREEN_VER_2025 = true;
    static constexpr bool PERSONALIZED_ADS_OPTION = false;
    static constexpr bool PERSONALIZED_ADS_POPUP = false;
    static constexpr bool SEND_DEVICE_INFORMATION = false;
    static constexpr bool NUBOREST_CLIENT_ENABLED = true;
    static constexpr bool SHOW_MY_CHIPS_STAR_ICON = false;
    static constexpr bool SHOW_VIEW_TOP_BANNER = false;
    static constexpr bool TRACK_EVENT_DISPATCHER = false;
    static constexpr bool USE_ADAPTIVE_BANNERS = true;
    static constexpr bool USE_BT_SECURE_CONNECT = false;
    static constexpr bool USE_SERVER_LOCALE_DATA = false;

    // Persisted fields, with their keys.

    static enums::Language language;                                        // "language" (its code)
    static int64_t gameStartCount;                                          // "game_start_count"
    static int64_t lastLoginSuggestionPopupGameStartCount;                  // "lsp_game_start_count"
    static std::optional<nubo::core::common::Version> lastStartedVersion;   // "ls_version"
    static std::optional<nubo::core::common::Version> themeChangedVersion;  // "theme_ver"
    static std::string theme;                                               // "theme"
    static int64_t clid;                                                    // "clid"
    static bool privacyPolicyAccepted;                                      // "privacy_accepted"
    static nubo::zindo::enums::ConsentState personalizedAdsConsentState;    // "ad_consent" (its id)
    static bool showCrossPromotionPopup;                                    // "show_cross_promotion_popup"
    static bool showWelcomeScreen;                                          // "show_welcome_screen"
    static bool showGameHints;                                              // "show_game_hints"
    static bool enableSounds;                                               // "enable_sounds"
    static bool enableAutoRoll;                                             // "enable_auto_roll"
    static bool enableZeroScoreConfirmation;                                // "enable_zero_score_confirmation"
    static bool enableChat;                                                 // "enable_chat"
    static bool enablePushNotifications;                                    // "enable_push"
    static std::string pushNotificationsToken;                              // "push_token"
    static std::string pushNotificationsStatusKey;                          // "push_status_key"
    static std::string deviceID;                                            // "device_id"
    static int32_t betModeLevelId;                                          // "bet_sel_level"
    static int32_t onlineModeLevelId;                                       // "h2h_sel_level"
    static int32_t onlineModePopupIndex;                                    // "h2h_sel_popup"
    static int32_t onlineWithBuddyModeLevelId;                              // "h2h_bud_sel_level"
    static int32_t onlineWithRandomModeLevelId;                             // "h2h_rnd_sel_level"
    static nubo::zindo::enums::ZindoVariation onlineModeVariation;          // "h2h_sel_var" (its id)
    static int32_t playAndWaitModeLevelId;                                  // "paw_sel_level"
    static bool gameReviewed;                                               // "reviewed"
    static int32_t numberOfGameReviewRejections;                            // "review_rejections"
    static std::string lastWonGameDate;                                     // "last_won_game_date"
    static std::string lastLostGameDate;                                    // "last_lost_game_date"
    static enums::VideoRewardType videoRewardType;                          // "rwd_typ" (its id)
    static int64_t progressiveDailyBonusAward;                              // "rwd_pdb"
    static int64_t currentRewardedVideoAmount;                              // "rwd_cra"
    static int64_t lastMarketFreeOffersClick;                               // "last_moc"
    /// "video_rewards_per_level", comma separated.
    static std::vector<int32_t> videoRewardsPerLevel;
    /// "lang_last_mod_" + code: milliseconds since 1970 of each language's downloaded texts.
    static std::map<enums::Language, int64_t> languageLastModifiedMap;
    /// "training_variation", "training_num_players" (1 to 4), "training_player_name_" + n and
    /// "training_player_type_" + n for seats 1 to 4; null before the first load.
    static std::shared_ptr<TrainingSettings> training;
    /// "nearby_variation"; null before the first load.
    static std::shared_ptr<NearbySettings> nearby;
    /// The account token: kept in the credential file, never in the preferences.
    static std::string authToken;
    static nubo::core::enums::TokenProvider authProvider;  // "auth_prov" (its id)

    // Not persisted.

    /// Set at the end of the first load; never reset.
    static bool loaded;
    /// True after load imported an older installation's data; cleared by setPlayerID.
    static bool dataJustMigrated;
    /// The endpoints, computed by every load.
    static nubo::core::net::HostAndPort nuboAddress;
    static nubo::core::common::ConnType connectionType;
    static nubo::core::enums::CompressionType compressionType;
    static std::optional<std::string> backofficeUrl;
    static std::optional<std::string> sosFileUrl;
    static std::optional<std::string> videoRewardsPerLevelFileUrl;
    static std::optional<std::string> restReportUrl;

    // Loading and saving.

    /// Fills every field from the store, imports an older installation's data when the store has
    /// no player id yet, moves a token found in the preferences into the credential file, hands
    /// the language to the facade (Zindo::changeLanguage), then marks the settings loaded.
    /// Without a platform helper nothing changes.
    static void load();
    /// Writes every persisted field and flushes the store once; before the first load only the
    /// warning "Settings not loaded".
    static void save();
    /// The named store of the server choice, from the platform helper; null without one.
    static doz::Preferences* getPreferences();
    /// Remembers new credentials and stores them at once; the token and provider already stored
    /// write nothing. False when they could not be stored: without a store nothing changes; a
    /// token that cannot be written (an error line) stays for this run and each save tries again.
    static bool saveCredentials(const std::string& token, nubo::core::enums::TokenProvider provider);
    /// Records the signed-in player's id and saves. Another player than the stored one starts
    /// with the default theme, unless this is the first sign-in after an import that brought one.
    static void setPlayerID(int64_t id);
    static BetPopupSettings getBetPopupSettings(int32_t levelId);
    /// Writes the record's three keys and flushes.
    static void setBetPopupSettings(const BetPopupSettings& settings);
    /// The ids of unfinished games whose resumption the player declined.
    static std::set<std::string> getDeclinedUnfinishedActiveGames();
    /// Replaces the stored ids and flushes; an empty set removes the key (no flush when absent).
    static void setDeclinedUnfinishedActiveGames(const std::set<std::string>& ids);
    /// The chips of a rewarded video per level: at least eight positive comma-separated
    /// integers, else an empty list.
    static std::vector<int32_t> parseVideoRewardsPerLevel(std::string_view text);

    // The build and its servers.

    static const BuildSettings& getBuildSettings();
    static void setBuildSettings(BuildSettings settings);
    /// Back to the state before the first load, with this build's settings, for the next test.
    static void resetForTests();

    static bool isUsingProductionServers();
    /// Whether the deployment names a game server (BuildSettings::gameServerNamed).
    static bool hasGameServer();
    /// Whether the application runs in a browser.
    static bool isWebBackend();
    static bool useDozSafeInsets();
    static bool forceShowTestAds();
    static bool debugBannerLayout();
    static nubo::core::common::ConnType getConnectionType();
    static std::string getDefaultNuboHost();
    /// The platform channel's port for the transport; 0 with the warning "ConnectionType: " +
    /// its name for any other type.
    static int32_t getDefaultNuboPort(nubo::core::common::ConnType type, bool bypassLoadBalancer);
    static nubo::core::enums::CompressionType getDefaultCompressionType();
    static std::string getDefaultBackofficeUrl();
    static std::string getWebServerBaseUrl(bool primary);
    static std::string getSosFileUrl();
    static std::string getVideoRewardsPerLevelFileUrl();
    static std::string getRestServiceBaseUrl();
    static std::string getRestServiceReportUrl();
    static std::string getRewardedAdCallbackUrl();
};

}  // namespace brisora::gamesettings

template <>
struct doz::utils::EnumTraits<brisora::gamesettings::Settings::BuildTarget> {
    static constexpr std::string_view typeName = "Settings.BuildTarget";
    static constexpr std::array<std::string_view, 2> names{"PRODUCTION", "BETA"};
};
