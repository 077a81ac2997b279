/*
 * Holds the application's settings as static members and moves them between memory and the
 * preferences store. load() takes a snapshot of the store and fills the members, save() writes
 * them back and refuses until a load has finished. Simple fields go through one table of load,
 * save and reset functions; lists, maps, and the training and nearby settings have their own code.
 * The account token lives in a separate credential file, while its provider stays in the
 * preferences. Bet popup choices and declined games skip the members and use the store directly.
 * Server hosts, ports and URLs are derived from the build settings.
 */
#include "brisora/gamesettings/Settings.h"

#include <charconv>
#include <exception>
#include <functional>
#include <type_traits>
#include <limits>
#include <utility>
#include <variant>

#include "brisora/gamesettings/CredentialStore.h"
#include "brisora/global/Zindo.h"
#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/Preferences.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/common/Texts.h"
#include "nubo/core/common/Utility.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/net/HostAndPort.h"
#include "nubo/core/wrappers/AbstractDataMigrator.h"

namespace brisora::gamesettings {

using doz::Preferences;
using doz::PreferenceValue;
using enums::Language;
using enums::PlayerType;
using enums::VideoRewardType;
using nubo::core::PlatformHelper;
using nubo::core::common::ConnType;
using nubo::core::common::equalsIgnoreCase;
using nubo::core::common::Version;
using nubo::core::enums::CompressionType;
using nubo::core::enums::TokenProvider;
using nubo::core::logger::Log;
using nubo::core::wrappers::AbstractDataMigrator;
using nubo::zindo::enums::ConsentState;
using nubo::zindo::enums::ZindoVariation;

// The values before the first load.
Language Settings::language = Language::English;
int64_t Settings::gameStartCount = 0;
int64_t Settings::lastLoginSuggestionPopupGameStartCount = 0;
std::optional<Version> Settings::lastStartedVersion;
std::optional<Version> Settings::themeChangedVersion;
std::string Settings::theme;
int64_t Settings::clid = 0;
bool Settings::privacyPolicyAccepted = false;
ConsentState Settings::personalizedAdsConsentState = ConsentState::Unknown;
bool Settings::showCrossPromotionPopup = false;
bool Settings::showWelcomeScreen = false;
bool Settings::showGameHints = false;
bool Settings::enableSounds = false;
bool Settings::enableAutoRoll = false;
bool Settings::enableZeroScoreConfirmation = false;
bool Settings::enableChat = false;
bool Settings::enablePushNotifications = false;
std::string Settings::pushNotificationsToken;
std::string Settings::pushNotificationsStatusKey;
std::string Settings::deviceID;
int32_t Settings::betModeLevelId = 0;
int32_t Settings::onlineModeLevelId = 0;
int32_t Settings::onlineModePopupIndex = 0;
int32_t Settings::onlineWithBuddyModeLevelId = 0;
int32_t Settings::onlineWithRandomModeLevelId = 0;
ZindoVariation Settings::onlineModeVariation = DEFAULT_ZINDO_VARIATION;
int32_t Settings::playAndWaitModeLevelId = 0;
bool Settings::gameReviewed = false;
int32_t Settings::numberOfGameReviewRejections = 0;
std::string Settings::lastWonGameDate;
std::string Settings::lastLostGameDate;
VideoRewardType Settings::videoRewardType = VideoRewardType::Default;
int64_t Settings::progressiveDailyBonusAward = 0;
int64_t Settings::currentRewardedVideoAmount = 0;
int64_t Settings::lastMarketFreeOffersClick = 0;
std::vector<int32_t> Settings::videoRewardsPerLevel;
std::map<Language, int64_t> Settings::languageLastModifiedMap;
std::shared_ptr<Settings::TrainingSettings> Settings::training;
std::shared_ptr<Settings::NearbySettings> Settings::nearby;
std::string Settings::authToken;
TokenProvider Settings::authProvider = TokenProvider::Default;
// Set as the last step of load() and tested by save(), so the zero values above cannot overwrite
// what is stored.
bool Settings::loaded = false;
// True from a successful first import phase until the next setPlayerID(), which then spares the
// imported theme.
bool Settings::dataJustMigrated = false;
nubo::core::net::HostAndPort Settings::nuboAddress;
ConnType Settings::connectionType = ConnType::Invalid;
CompressionType Settings::compressionType = CompressionType::none;
std::optional<std::string> Settings::backofficeUrl;
std::optional<std::string> Settings::sosFileUrl;
std::optional<std::string> Settings::videoRewardsPerLevelFileUrl;
std::optional<std::string> Settings::restReportUrl;

namespace {

// The build's deployment values, replaced by tests and deployments.
Settings::BuildSettings& build() {
    // A function-local static is built on first use, so the values exist even when another static
    // initializer asks for them.
    static Settings::BuildSettings instance;
    return instance;
}

// Eight entries, the smallest table that parseVideoRewardsPerLevel() accepts, so the default
// survives being saved and loaded again.
const std::vector<int32_t> kDefaultVideoRewardsPerLevel{100, 100, 350, 500, 1000, 5000, 10000, 20000};
constexpr size_t kMinimumVideoRewardLevels = 8;
constexpr size_t kTrainingSeats = 4;
// Indexed by seat: the first is a person, the other three are computer players of rising
// difficulty.
constexpr std::array<PlayerType, kTrainingSeats> kDefaultSeatTypes{
    PlayerType::LocalHuman, PlayerType::LocalBotEasy, PlayerType::LocalBotMedium, PlayerType::LocalBotHard};
const Version kDefaultThemeVersion{1, 0, 0, 0};

// The pieces of a text split at `delimiter`, empty pieces at the end dropped; a text without the
// delimiter is one piece, itself.
std::vector<std::string> split(std::string_view text, std::string_view delimiter) {
    std::vector<std::string> pieces;
    // An empty text therefore gives one empty piece, not an empty list, and callers have to deal
    // with that. With "," as delimiter, "a,,b," gives "a", "" and "b": the inner empty piece
    // stays, the last one is dropped. A lone "," gives no pieces at all.
    if (text.find(delimiter) == std::string_view::npos) return {std::string(text)};
    size_t start = 0;
    while (true) {
        const size_t end = text.find(delimiter, start);
        pieces.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + delimiter.size();
    }
    while (!pieces.empty() && pieces.back().empty()) pieces.pop_back();
    return pieces;
}

std::string join(const std::set<std::string>& items, std::string_view delimiter) {
    std::string text;
    for (const std::string& item : items) {
        // Comparing addresses finds the first element without a counter; each later one gets the
        // delimiter in front. A set iterates in sorted order, so equal sets give equal texts.
        if (&item != &*items.begin()) text += delimiter;
        text += item;
    }
    return text;
}

std::string join(const std::vector<int32_t>& numbers, std::string_view delimiter) {
    std::string text;
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) text += delimiter;
        text += std::to_string(numbers[i]);
    }
    return text;
}

// Without the characters up to U+0020 at both ends.
std::string trimmed(const std::string& text) {
    // The bytes are compared as unsigned because a plain char may be signed: the bytes of a
    // non-ASCII UTF-8 letter would then be negative, count as below the blank and be cut off. A
    // text of blanks only ends with start equal to end and gives an empty text.
    size_t start = 0;
    size_t end = text.size();
    while (start < end && static_cast<unsigned char>(text[start]) <= ' ') ++start;
    while (end > start && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
    return text.substr(start, end - start);
}

// The store's values as they were when it was opened, read with the kind each key is stored
// with. A value that is there but cannot be read back gives the default and one warning naming
// the key (never the value: some are personal).
class StoredValues {
public:
    explicit StoredValues(Preferences& preferences) : values(preferences.get()) {}

    bool contains(const std::string& key) const { return values.contains(key); }

    bool getBoolean(const std::string& key, bool defValue) const {
        const PreferenceValue* value = find(key);
        // An absent key gives the default silently; the warning is kept for a value that is there
        // but of another kind. The other getters follow the same rule.
        if (value == nullptr) return defValue;
        if (const bool* flag = std::get_if<bool>(value)) return *flag;
        return rejected(key, defValue);
    }

    int32_t getInteger(const std::string& key, int32_t defValue) const {
        const PreferenceValue* value = find(key);
        if (value == nullptr) return defValue;
        if (const int32_t* number = std::get_if<int32_t>(value)) return *number;
        // A number stored as 64 bits is accepted when it fits: 5 is returned as 5, while
        // 3000000000 exceeds the 32-bit range and is rejected instead of being cut down.
        if (const int64_t* number = std::get_if<int64_t>(value)) {
            if (*number >= std::numeric_limits<int32_t>::min() && *number <= std::numeric_limits<int32_t>::max()) {
                return static_cast<int32_t>(*number);
            }
        }
        return rejected(key, defValue);
    }

    int64_t getLong(const std::string& key, int64_t defValue) const {
        const PreferenceValue* value = find(key);
        if (value == nullptr) return defValue;
        if (const int64_t* number = std::get_if<int64_t>(value)) return *number;
        // Widening from 32 bits cannot lose anything, so no range test is needed here.
        if (const int32_t* number = std::get_if<int32_t>(value)) return *number;
        return rejected(key, defValue);
    }

    std::string getString(const std::string& key, const std::string& defValue) const {
        return findString(key).value_or(defValue);
    }

    // The text under the key; nullopt when there is none or the value is of another kind.
    std::optional<std::string> findString(const std::string& key) const {
        const PreferenceValue* value = find(key);
        if (value == nullptr) return std::nullopt;
        if (const std::string* text = std::get_if<std::string>(value)) return *text;
        // The default is passed as an empty optional so that rejected() returns the type this
        // method returns.
        return rejected(key, std::optional<std::string>());
    }

    // An enumeration stored as its wire id.
    template <typename E>
    E getEnum(const std::string& key, E defValue) const {
        if (!contains(key)) return defValue;
        // When the value is not a usable number, getInteger() has already warned and returns the
        // default's own id. The second rejection below is for a proper number that belongs to no
        // enumerator.
        const int32_t id = getInteger(key, doz::utils::enumId(defValue));
        if (const std::optional<E> found = doz::utils::enumFromId<E>(id)) return *found;
        return rejected(key, defValue);
    }

    VideoRewardType getVideoRewardType(const std::string& key, VideoRewardType defValue) const {
        if (!contains(key)) return defValue;
        const int64_t id = getLong(key, enums::videoRewardTypeId(defValue));
        const VideoRewardType type = enums::videoRewardTypeFromId(id, defValue);
        // The lookup returns the default for an unknown id, which alone would look like a hit.
        // Converting the result back and comparing it with the id that was read shows whether it
        // really matched.
        return enums::videoRewardTypeId(type) == id ? type : rejected(key, defValue);
    }

    Language getLanguage(const std::string& key, Language defValue) const {
        if (!contains(key)) return defValue;
        const std::string code = getString(key, std::string(enums::toStringISO_639_1(defValue)));
        const Language found = enums::languageFromISO_639_1Code(code, defValue);
        // The same round trip as for the reward type, done on the language code. Case is ignored,
        // so a stored "EN" still counts as a match for "en".
        return equalsIgnoreCase(enums::toStringISO_639_1(found), code) ? found : rejected(key, defValue);
    }

    Version getVersion(const std::string& key, const std::string& defValue) const {
        const std::string text = getString(key, defValue);
        try {
            return Version::createFromString(text);
        } catch (const std::exception&) {
            // The default is parsed inside the handler, where nothing in this method catches a
            // second failure, so callers must pass a default that parses.
            return rejected(key, Version::createFromString(defValue));
        }
    }

    // A count that must lie within [low, high].
    int32_t getIntegerIn(const std::string& key, int32_t defValue, int32_t low, int32_t high) const {
        const int32_t number = getInteger(key, defValue);
        // Both bounds are allowed. With the limits 1 to 4 and default 2 used for training players,
        // 4 is kept and 5 gives 2 with a warning.
        return number >= low && number <= high ? number : rejected(key, defValue);
    }

    // Returning the default it was given lets a getter warn and return in one expression.
    template <typename T>
    T rejected(const std::string& key, T defValue) const {
        Log::w("Settings. Unreadable value of \"" + key + "\": using the default");
        return defValue;
    }

private:
    // The pointer leads into this object's own map, so it is valid only as long as the object
    // lives.
    const PreferenceValue* find(const std::string& key) const {
        const auto found = values.find(key);
        return found == values.end() ? nullptr : &found->second;
    }

    // A copy, not a view: later writes to the preferences do not show up here. Code that needs
    // them must build a new StoredValues, as load() does for its second half.
    std::map<std::string, PreferenceValue> values;
};

// The name selects both the preferences store and the credential file, so test and production
// servers share neither. It is worked out at each call and follows a change of the build settings
// at once.
std::string storeName() { return Settings::isUsingProductionServers() ? "Brisora" : "BrisoraTL"; }

CredentialStore credentialStore() { return CredentialStore(storeName()); }

std::string scheme(bool secure) { return secure ? "https://" : "http://"; }

// Test servers keep TLS unless the deployment asks for their plain transports.
bool secureTestServers() { return !build().plainTestTransports; }

std::string providerName(TokenProvider provider) { return std::string(doz::utils::enumName(provider)); }

std::string languageKey(Language language) {
    return "lang_last_mod_" + std::string(enums::toStringISO_639_1(language));
}

// Seats count from 0 in memory and from 1 in the keys: seat 0 with "training_player_name_" gives
// "training_player_name_1".
std::string seatKey(const char* prefix, size_t seat) { return prefix + std::to_string(seat + 1); }

// The underscore at the end keeps levels apart, as "bet_popup_1_" is no prefix of "bet_popup_12_".
// Level 3 with "bid" gives "bet_popup_3_bid".
std::string betPopupPrefix(int32_t levelId) { return "bet_popup_" + std::to_string(levelId) + "_"; }

// One persisted field of the table from "language" to "last_moc": how it is read back with its
// default, how it is written, and its value before the first load.
struct PersistedField {
    std::function<void(const StoredValues&, PlatformHelper&)> load;
    std::function<void(Preferences&)> save;
    // Not the same as loading the default: a flag that defaults to true when its key is absent is
    // reset to false.
    std::function<void()> reset;
};

// Handles exactly these four types. A field of another type needs a branch here and a matching
// writeStored() overload, with both using the same stored kind.
template <typename T>
T readStored(const StoredValues& stored, const std::string& key, const T& defValue) {
    if constexpr (std::is_same_v<T, bool>) return stored.getBoolean(key, defValue);
    if constexpr (std::is_same_v<T, int32_t>) return stored.getInteger(key, defValue);
    if constexpr (std::is_same_v<T, int64_t>) return stored.getLong(key, defValue);
    if constexpr (std::is_same_v<T, std::string>) return stored.getString(key, defValue);
}

// The overload is picked by the type of the field, so changing a member's type also changes the
// kind of value written under its key.
void writeStored(Preferences& preferences, const std::string& key, bool value) { preferences.putBoolean(key, value); }
void writeStored(Preferences& preferences, const std::string& key, int32_t value) {
    preferences.putInteger(key, value);
}
void writeStored(Preferences& preferences, const std::string& key, int64_t value) { preferences.putLong(key, value); }
void writeStored(Preferences& preferences, const std::string& key, const std::string& value) {
    preferences.putString(key, value);
}

// A flag, number or text stored as it is.
template <typename T>
PersistedField plain(std::string key, T& field, T defValue) {
    // The key and default are copied into the functions but the field is held by reference, since
    // the functions outlive this call. The field must therefore live as long as the table, as
    // static members do.
    return {[key, &field, defValue](const StoredValues& stored, PlatformHelper&) {
                field = readStored(stored, key, defValue);
            },
            [key, &field](Preferences& preferences) { writeStored(preferences, key, field); },
            [&field] { field = T{}; }};
}

// An enumeration stored as its wire id.
template <typename E>
PersistedField wireId(std::string key, E& field, E defValue) {
    // Writing the id rather than the position keeps stored values readable when enumerators are
    // reordered, provided their ids stay the same.
    return {
        [key, &field, defValue](const StoredValues& stored, PlatformHelper&) { field = stored.getEnum(key, defValue); },
        [key, &field](Preferences& preferences) { preferences.putInteger(key, doz::utils::enumId(field)); },
        [&field] { field = E{}; }};
}

// A version stored as its four-part text.
PersistedField version(std::string key, std::optional<Version>& field, std::string defValue) {
    return {[key, &field, defValue](const StoredValues& stored, PlatformHelper&) {
                field = stored.getVersion(key, defValue);
            },
            [key, &field](Preferences& preferences) {
                // An unset version removes its key, so the next load gives the default instead of
                // meeting an empty text it would have to parse.
                if (field) {
                    preferences.putString(key, field->toString());
                } else {
                    preferences.remove(key);
                }
            },
            [&field] { field.reset(); }};
}

// The keys are the storage format: renaming one makes the stored value look absent and its setting
// fall back to the default. In the plain() calls the type is deduced from the field and from the
// default together, so 64-bit fields need int64_t{0} while a bare 0 fits only 32-bit ones.
const std::vector<PersistedField>& persistedFields() {
    using S = Settings;
    static const std::vector<PersistedField> fields{
        {[](const StoredValues& stored, PlatformHelper&) {
             // Written out by hand because the default language is asked for at each load, whereas
             // plain() would fix it once when the table is built.
             S::language = stored.getLanguage("language", enums::getDefaultLanguage());
         },
         [](Preferences& preferences) {
             preferences.putString("language", std::string(enums::toStringISO_639_1(S::language)));
         },
         [] { S::language = Language{}; }},
        plain("game_start_count", S::gameStartCount, int64_t{0}),
        plain("lsp_game_start_count", S::lastLoginSuggestionPopupGameStartCount, int64_t{0}),
        version("ls_version", S::lastStartedVersion, "0.0.0"),
        version("theme_ver", S::themeChangedVersion, "1.0.0"),
        plain("theme", S::theme, std::string(S::DEFAULT_THEME_NAME)),
        plain("clid", S::clid, int64_t{0}),
        plain("privacy_accepted", S::privacyPolicyAccepted, false),
        wireId("ad_consent", S::personalizedAdsConsentState, ConsentState::Unknown),
        plain("show_cross_promotion_popup", S::showCrossPromotionPopup, true),
        plain("show_welcome_screen", S::showWelcomeScreen, true),
        plain("show_game_hints", S::showGameHints, true),
        plain("enable_sounds", S::enableSounds, true),
        plain("enable_auto_roll", S::enableAutoRoll, true),
        plain("enable_zero_score_confirmation", S::enableZeroScoreConfirmation, true),
        plain("enable_chat", S::enableChat, true),
        {[](const StoredValues& stored, PlatformHelper& helper) {
             // The default comes from the platform helper, which is known only during a load, so
             // this field cannot use plain() either.
             S::enablePushNotifications = stored.getBoolean("enable_push", helper.supportsPushNotifications());
         },
         [](Preferences& preferences) { preferences.putBoolean("enable_push", S::enablePushNotifications); },
         [] { S::enablePushNotifications = false; }},
        plain("push_token", S::pushNotificationsToken, std::string()),
        plain("push_status_key", S::pushNotificationsStatusKey, std::string()),
        plain("device_id", S::deviceID, std::string()),
        plain("bet_sel_level", S::betModeLevelId, 0),
        plain("h2h_sel_level", S::onlineModeLevelId, 0),
        plain("h2h_sel_popup", S::onlineModePopupIndex, 0),
        plain("h2h_bud_sel_level", S::onlineWithBuddyModeLevelId, 0),
        plain("h2h_rnd_sel_level", S::onlineWithRandomModeLevelId, 0),
        wireId("h2h_sel_var", S::onlineModeVariation, S::DEFAULT_ZINDO_VARIATION),
        plain("paw_sel_level", S::playAndWaitModeLevelId, 0),
        plain("reviewed", S::gameReviewed, false),
        plain("review_rejections", S::numberOfGameReviewRejections, 0),
        plain("last_won_game_date", S::lastWonGameDate, std::string()),
        plain("last_lost_game_date", S::lastLostGameDate, std::string()),
        {[](const StoredValues& stored, PlatformHelper&) {
             S::videoRewardType = stored.getVideoRewardType("rwd_typ", VideoRewardType::Default);
         },
         [](Preferences& preferences) { preferences.putLong("rwd_typ", enums::videoRewardTypeId(S::videoRewardType)); },
         [] { S::videoRewardType = VideoRewardType{}; }},
        plain("rwd_pdb", S::progressiveDailyBonusAward, int64_t{0}),
        plain("rwd_cra", S::currentRewardedVideoAmount, int64_t{0}),
        plain("last_moc", S::lastMarketFreeOffersClick, int64_t{0}),
    };
    return fields;
}

// A valid stored table replaces the one in memory; an invalid one keeps it, or the default
// table when there is none.
void loadVideoRewardsPerLevel(const StoredValues& stored) {
    const std::string text = stored.getString("video_rewards_per_level", "");
    // The parser gives an empty list for anything it does not accept, so an empty result covers an
    // absent key as well as a bad table.
    std::vector<int32_t> rewards = Settings::parseVideoRewardsPerLevel(text);
    if (!rewards.empty()) {
        Settings::videoRewardsPerLevel = std::move(rewards);
        return;
    }
    // Called only for its warning; the 0 merely settles the template type and the result is
    // dropped. An absent key gives an empty text and stays silent.
    if (!text.empty()) stored.rejected("video_rewards_per_level", 0);
    if (Settings::videoRewardsPerLevel.empty()) Settings::videoRewardsPerLevel = kDefaultVideoRewardsPerLevel;
}

void loadLanguageLastModifiedMap(const StoredValues& stored) {
    // Built aside and then moved in whole, so entries from an earlier load do not linger. A
    // supported language without a stored time gets 0.
    std::map<Language, int64_t> lastModified;
    for (const Language language : doz::utils::enumValues<Language>()) {
        if (enums::isLanguageSupported(language)) lastModified[language] = stored.getLong(languageKey(language), 0);
    }
    Settings::languageLastModifiedMap = std::move(lastModified);
}

void loadTrainingSettings(const StoredValues& stored) {
    auto training = std::make_shared<Settings::TrainingSettings>();
    training->variation = stored.getEnum("training_variation", Settings::DEFAULT_ZINDO_VARIATION);
    training->numberOfPlayers = stored.getIntegerIn("training_num_players", 2, 1, static_cast<int32_t>(kTrainingSeats));
    // All four seats are read whatever the number of players, so the names and types of unused
    // seats come back when the number is raised again.
    for (size_t seat = 0; seat < kTrainingSeats; ++seat) {
        training->playerNames[seat] = trimmed(stored.getString(seatKey("training_player_name_", seat), ""));
        training->playerTypes[seat] = stored.getEnum(seatKey("training_player_type_", seat), kDefaultSeatTypes[seat]);
    }
    // A new object replaces the old one. Code still holding the earlier pointer keeps the earlier
    // values, and its changes no longer reach save().
    Settings::training = std::move(training);
}

void loadNearbySettings(const StoredValues& stored) {
    auto nearby = std::make_shared<Settings::NearbySettings>();
    nearby->variation = stored.getEnum("nearby_variation", Settings::DEFAULT_ZINDO_VARIATION);
    Settings::nearby = std::move(nearby);
}

// The token from the credential file, after moving one that an earlier version left in the
// preferences there (the key goes only once the file holds the token; a value that is no text
// goes at once); the provider from the preferences.
void loadCredentials(Preferences& preferences) {
    const CredentialStore store = credentialStore();
    const StoredValues stored(preferences);
    std::optional<std::string> legacyToken;
    if (stored.contains("auth_token")) {
        legacyToken = stored.findString("auth_token");
        // A value that is no text cannot be moved and only loses its key. Otherwise the token must
        // be in the file before the key goes, so a failed write leaves it where it was.
        if (!legacyToken || store.saveToken(*legacyToken)) {
            preferences.remove("auth_token");
            preferences.flush();
            if (legacyToken) Log::i("Credentials moved to the credential store");
            legacyToken.reset();
        }
    }
    // legacyToken still has a value only if the file could not be written. It then serves this
    // run, and since its key is still in the preferences the next load tries the move again.
    Settings::authToken = legacyToken ? *legacyToken : store.loadToken();
    Settings::authProvider = stored.getEnum("auth_prov", TokenProvider::Default);
}

// The token to the credential file, written only when it differs from the stored one, then the
// provider to the preferences; a token that cannot be written leaves the stored provider too.
void storeCredentials(Preferences& preferences) {
    const CredentialStore store = credentialStore();
    // The left side skips the write when the file already holds this token. If a needed write
    // fails, the early return keeps the stored token and provider a matching pair.
    if (store.loadToken() != Settings::authToken && !store.saveToken(Settings::authToken)) return;
    // Not flushed here; save() does that once for the whole store.
    preferences.putInteger("auth_prov", doz::utils::enumId(Settings::authProvider));
}

bool migrateInitialData(AbstractDataMigrator* migrator) {
    // Gives false both when there is no migrator and when it reports that it imported nothing, and
    // load() treats the two alike.
    if (migrator == nullptr || !migrator->migrate()) return false;
    Log::d("Provider: " + providerName(Settings::authProvider));
    return true;
}

// Runs whenever load() created a migrator, even if the first phase returned false.
void migrateLocalizedData(AbstractDataMigrator* migrator) {
    if (migrator == nullptr) return;
    migrator->migrateSecondPhase();
    Log::d("Provider: " + providerName(Settings::authProvider));
}

}  // namespace

void Settings::load() {
    Log::i("Loading");
    const std::shared_ptr<PlatformHelper> helper = global::Zindo::getPlatformHelper();
    // Without a helper nothing is read and the loaded flag is not set, so a first load that ends
    // here leaves save() refusing to write.
    if (!helper) return;
    Preferences* preferences = getPreferences();
    sosFileUrl = getSosFileUrl();
    videoRewardsPerLevelFileUrl = getVideoRewardsPerLevelFileUrl();
    backofficeUrl = getDefaultBackofficeUrl();
    restReportUrl = getRestServiceReportUrl();
    // The connection type has to be known before the port, which is looked up by it.
    connectionType = getConnectionType();
    nuboAddress.host = getDefaultNuboHost();
    nuboAddress.port = getDefaultNuboPort(connectionType, helper->bypassLoadBalancer());
    compressionType = getDefaultCompressionType();

    // The persisted fields, the reward table and the first-run test below are answered from this
    // one snapshot.
    const StoredValues initial(*preferences);
    for (const PersistedField& field : persistedFields()) field.load(initial, *helper);
    loadVideoRewardsPerLevel(initial);
    // Before the import, whose token (kept for this run when it cannot be written) wins.
    loadCredentials(*preferences);

    std::unique_ptr<AbstractDataMigrator> migrator;
    // save() writes "clid" along with the other table fields, so its absence means this store has
    // not been saved yet. After the first save no import is attempted again.
    if (!initial.contains("clid")) {
        migrator = helper->createDataMigrator();
        dataJustMigrated = migrateInitialData(migrator.get());
        if (dataJustMigrated) showWelcomeScreen = false;
    }
    // Comes after the import, so the check applies to whatever language is in memory by then.
    if (!enums::isLanguageSupported(language)) {
        language = enums::getDefaultLanguage();
        Log::w("Current language is unsupported. Defaulting to: " + std::string(doz::utils::enumName(language)));
    }
    // An id is generated only while none is known. It is kept under "device_id" by the next
    // save(), so later loads find it and do not make a new one.
    if (deviceID.empty()) deviceID = helper->generateUUID();
    global::Zindo::changeLanguage(language);

    // The pointer and snapshot are taken afresh, because the first snapshot does not contain
    // anything written to the store since it was made.
    preferences = getPreferences();
    const StoredValues localized(*preferences);
    loadLanguageLastModifiedMap(localized);
    loadTrainingSettings(localized);
    loadNearbySettings(localized);
    // The second phase must follow the three loaders above: each replaces its member whole and
    // would discard what the import had put there.
    migrateLocalizedData(migrator.get());
    // Set last, so a save() called while loading is still under way on a first load is refused
    // instead of storing half-filled settings.
    loaded = true;
}

void Settings::save() {
    // Before a load the members hold zeros and empty texts; writing them would wipe the stored
    // settings.
    if (!loaded) {
        Log::w("Settings not loaded");
        return;
    }
    Log::i("Saving");
    Preferences* preferences = getPreferences();
    if (preferences == nullptr) return;
    Preferences& p = *preferences;
    for (const PersistedField& field : persistedFields()) field.save(p);

    p.putString("video_rewards_per_level", join(videoRewardsPerLevel, ","));
    // Writes only the languages in the map; keys of other languages stay in the store untouched.
    for (const auto& [stamped, millis] : languageLastModifiedMap) p.putLong(languageKey(stamped), millis);
    // Without training settings their keys are left as they are, and the same goes for the nearby
    // settings.
    if (training) {
        p.putInteger("training_variation", doz::utils::enumId(training->variation));
        p.putInteger("training_num_players", training->numberOfPlayers);
        for (size_t seat = 0; seat < kTrainingSeats; ++seat) {
            p.putString(seatKey("training_player_name_", seat), training->playerNames[seat]);
            p.putInteger(seatKey("training_player_type_", seat), doz::utils::enumId(training->playerTypes[seat]));
        }
    }
    if (nearby) p.putInteger("nearby_variation", doz::utils::enumId(nearby->variation));
    // Has to come before the flush, which then also covers the provider it may write.
    storeCredentials(p);
    p.flush();
}

// The preferences belong to the platform helper, so callers must not delete the pointer. It is
// null when there is no helper.
Preferences* Settings::getPreferences() {
    const std::shared_ptr<PlatformHelper> helper = global::Zindo::getPlatformHelper();
    return helper ? &helper->getPreferences(storeName()) : nullptr;
}

bool Settings::saveCredentials(const std::string& token, TokenProvider provider) {
    Log::i("Saving");
    // In the browser the credentials are kept in memory only, and the call still reports success.
    if (isWebBackend()) {
        authProvider = provider;
        authToken = token;
        return true;
    }
    Preferences* preferences = getPreferences();
    if (preferences == nullptr) return false;
    // Replaces the credentials in memory with the stored ones, so the comparison below asks
    // whether the store is already up to date, not whether memory is. It also moves a token still
    // lying in the preferences.
    loadCredentials(*preferences);
    if (provider == authProvider && token == authToken) return true;
    // This run goes on with the new credentials; the stored ones change only as a pair: the
    // provider is written once the token is, so a token that cannot be written leaves both.
    authProvider = provider;
    authToken = token;
    if (!credentialStore().saveToken(token)) {
        Log::e("Credentials not stored: the stored ones stay");
        return false;
    }
    preferences->putInteger("auth_prov", doz::utils::enumId(provider));
    preferences->flush();
    Log::d("Provider: " + providerName(provider));
    return true;
}

void Settings::setPlayerID(int64_t id) {
    // Compared before the id is overwritten; afterwards the two would be equal.
    const bool newPlayer = id != clid;
    clid = id;
    if (newPlayer && !(dataJustMigrated && !theme.empty())) theme = std::string(DEFAULT_THEME_NAME);
    if (newPlayer && !(dataJustMigrated && themeChangedVersion)) themeChangedVersion = kDefaultThemeVersion;
    // The exemption holds for one call only, even if the id did not change, so a later switch of
    // player resets the theme.
    dataJustMigrated = false;
    save();
}

Settings::BetPopupSettings Settings::getBetPopupSettings(int32_t levelId) {
    BetPopupSettings settings;
    settings.levelId = levelId;
    Preferences* preferences = getPreferences();
    if (preferences == nullptr) return settings;
    const StoredValues stored(*preferences);
    const std::string prefix = betPopupPrefix(levelId);
    // An index of -1 means nothing is stored for this level. Without a preferences store the
    // method returned earlier, with the structure's own initial values and the level id.
    settings.betIndex = stored.getInteger(prefix + "bid", -1);
    settings.mulIndex = stored.getInteger(prefix + "mid", -1);
    settings.variation = stored.getEnum(prefix + "var", DEFAULT_ZINDO_VARIATION);
    return settings;
}

void Settings::setBetPopupSettings(const BetPopupSettings& settings) {
    Preferences* preferences = getPreferences();
    if (preferences == nullptr) return;
    const std::string prefix = betPopupPrefix(settings.levelId);
    preferences->putInteger(prefix + "bid", settings.betIndex);
    preferences->putInteger(prefix + "mid", settings.mulIndex);
    preferences->putInteger(prefix + "var", doz::utils::enumId(settings.variation));
    // Flushed at once because these values have no member that save() would write. The method
    // therefore works without an earlier load().
    preferences->flush();
}

std::set<std::string> Settings::getDeclinedUnfinishedActiveGames() {
    std::set<std::string> ids;
    Preferences* preferences = getPreferences();
    if (preferences == nullptr) return ids;
    const std::string key(DECLINED_UNFINISHED_ACTIVE_GAMES_KEY);
    const std::string text = StoredValues(*preferences).getString(key, "");
    // Needed because split() turns an empty text into one empty piece, which would otherwise be
    // returned as a declined game with an empty id.
    if (text.empty()) return ids;
    for (std::string& id : split(text, DECLINED_UNFINISHED_ACTIVE_GAMES_DELIMITER)) ids.insert(std::move(id));
    return ids;
}

void Settings::setDeclinedUnfinishedActiveGames(const std::set<std::string>& ids) {
    Preferences* preferences = getPreferences();
    if (preferences == nullptr) return;
    const std::string key(DECLINED_UNFINISHED_ACTIVE_GAMES_KEY);
    if (ids.empty()) {
        // With no ids and no key there is nothing to change, so the flush is skipped as well.
        if (!preferences->contains(key)) return;
        preferences->remove(key);
    } else {
        // An id must not contain the delimiter, or it would be read back as two ids.
        preferences->putString(key, join(ids, DECLINED_UNFINISHED_ACTIVE_GAMES_DELIMITER));
    }
    preferences->flush();
}

std::vector<int32_t> Settings::parseVideoRewardsPerLevel(std::string_view text) {
    std::vector<int32_t> rewards;
    for (const std::string& item : split(text, ",")) {
        // One bad item rejects the whole table, so callers get either a complete list or an empty
        // one. The trailing comma in "1,2,3,4,5,6,7,8," does no harm, as split() drops the empty
        // piece and eight numbers remain.
        if (!nubo::core::common::Utility::isInteger(item)) return {};
        int32_t value = 0;
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
        // The item must be consumed to its end and fit 32 bits: 3000000000 fails with a range
        // error. Zero and negative amounts are refused too.
        if (error != std::errc() || end != item.data() + item.size() || value <= 0) return {};
        rewards.push_back(value);
    }
    // A list such as "100,200" is well formed but has only two levels, so it comes back empty like
    // a malformed one.
    if (rewards.size() < kMinimumVideoRewardLevels) rewards.clear();
    return rewards;
}

const Settings::BuildSettings& Settings::getBuildSettings() { return build(); }

// Takes effect at once for the functions that read the build settings, but members filled by
// load(), such as nuboAddress and the file URLs, keep their values until the next load.
void Settings::setBuildSettings(BuildSettings settings) { build() = std::move(settings); }

void Settings::resetForTests() {
    // Only memory is reset; the preferences store and the credential file are not touched. As the
    // loaded flag is cleared too, save() does nothing until load() has run again.
    build() = BuildSettings{};
    for (const PersistedField& field : persistedFields()) field.reset();
    videoRewardsPerLevel.clear();
    languageLastModifiedMap.clear();
    training.reset();
    nearby.reset();
    authToken.clear();
    authProvider = TokenProvider::Default;
    loaded = false;
    dataJustMigrated = false;
    nuboAddress = nubo::core::net::HostAndPort();
    connectionType = ConnType::Invalid;
    compressionType = CompressionType::none;
    backofficeUrl.reset();
    sosFileUrl.reset();
    videoRewardsPerLevelFileUrl.reset();
    restReportUrl.reset();
}

bool Settings::isUsingProductionServers() { return build().useProductionServers; }

bool Settings::hasGameServer() { return build().gameServerNamed; }

bool Settings::isWebBackend() {
    // Before the application object exists the answer is false, so anything asked that early is
    // treated as not running in a browser.
    return doz::Doz::app != nullptr && doz::Doz::app->getType() == doz::Application::ApplicationType::WebGL;
}

bool Settings::useDozSafeInsets() {
    return doz::Doz::app != nullptr && doz::Doz::app->getType() == doz::Application::ApplicationType::Android;
}

bool Settings::forceShowTestAds() { return build().buildTarget != BuildTarget::PRODUCTION; }

bool Settings::debugBannerLayout() { return build().buildTarget != BuildTarget::PRODUCTION; }

ConnType Settings::getConnectionType() {
    // Production servers use TLS whatever the test switch says; only test servers can be reached
    // over plain transports. The browser build then gets a WebSocket where the others use TCP.
    const bool secure = isUsingProductionServers() || secureTestServers();
    if (isWebBackend()) return secure ? ConnType::WebSocketTls : ConnType::WebSocket;
    return secure ? ConnType::TcpSsl : ConnType::Tcp;
}

std::string Settings::getDefaultNuboHost() {
    return isUsingProductionServers() ? build().productionPlatformHost : build().testPlatformHost;
}

int32_t Settings::getDefaultNuboPort(ConnType type, bool bypassLoadBalancer) {
    // The position of the connection type is the index into platformPorts, so that table must list
    // its ports in the order of the ConnType enumerators. Invalid or a type beyond the table gives
    // port 0 and a warning.
    const int32_t index = doz::utils::ordinal(type);
    if (type == ConnType::Invalid || index < 0 || index >= static_cast<int32_t>(build().platformPorts.size())) {
        Log::w("ConnectionType: " + std::string(doz::utils::enumName(type)));
        return 0;
    }
    const BuildSettings::Ports& ports = build().platformPorts[static_cast<size_t>(index)];
    return bypassLoadBalancer ? ports.bypassingLoadBalancer : ports.port;
}

CompressionType Settings::getDefaultCompressionType() {
    // Browser builds go uncompressed; the other platforms use zlib.
    return isWebBackend() ? CompressionType::none : CompressionType::zlib;
}

std::string Settings::getDefaultBackofficeUrl() {
    const std::string root = isUsingProductionServers() ? scheme(true) + build().productionBackofficeHost
                                                        : scheme(secureTestServers()) + build().testBackofficeHost;
    return root + "/Plexa.WebServices/";
}

std::string Settings::getWebServerBaseUrl(bool primary) {
    const BuildSettings& b = build();
    const std::string root = isUsingProductionServers()
                                 ? scheme(true) + (primary ? b.primaryWebHost : b.secondaryWebHost)
                                 : scheme(secureTestServers()) + b.testWebHost;
    return root + "/zindo/";
}

std::string Settings::getSosFileUrl() { return getWebServerBaseUrl(false) + "sos.php"; }

std::string Settings::getVideoRewardsPerLevelFileUrl() {
    return getWebServerBaseUrl(false) + "video_rewards_per_level.php";
}

std::string Settings::getRestServiceBaseUrl() { return getWebServerBaseUrl(true) + "rest/"; }

std::string Settings::getRestServiceReportUrl() { return getRestServiceBaseUrl() + "report.php"; }

// Uses the same hosts as the primary web server but builds the root itself, because
// getWebServerBaseUrl() would add "/zindo/" and this path starts at the host.
std::string Settings::getRewardedAdCallbackUrl() {
    const std::string root = isUsingProductionServers() ? scheme(true) + build().primaryWebHost
                                                        : scheme(secureTestServers()) + build().testWebHost;
    return root + "/callbacks/zindo/admob/zindo_rv.php";
}

}  // namespace brisora::gamesettings
