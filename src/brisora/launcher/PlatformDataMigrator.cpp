#include "brisora/launcher/PlatformDataMigrator.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <exception>
#include <limits>
#include <span>
#include <string_view>

#include "brisora/enums/PlayerType.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "brisora/launcher/detail/ShownText.h"
#include "doz/backends/ios/IOSPreferences.h"
#include "doz/io/FileStreams.h"
#include "doz/io/RegularFile.h"
#include "doz/utils/Enums.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/common/Version.h"
#include "nubo/core/enums/TokenProvider.h"
#include "nubo/core/logger/Log.h"
#include "nubo/zindo/enums/ZindoVariation.h"

namespace brisora::launcher {

namespace {

using gamesettings::Settings;
using nubo::core::logger::Log;

constexpr std::string_view MIGRATED_TOKEN_KEY = "PlexaToken";

std::string migratorLowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

nubo::zindo::enums::ZindoVariation migratedVariation(const std::optional<int64_t>& id) {
    if (!id || *id < std::numeric_limits<int32_t>::min() || *id > std::numeric_limits<int32_t>::max()) return Settings::DEFAULT_ZINDO_VARIATION;
    return doz::utils::enumFromId<nubo::zindo::enums::ZindoVariation>(static_cast<int32_t>(*id))
        .value_or(Settings::DEFAULT_ZINDO_VARIATION);
}

std::string migratedLevelKey(std::string_view mode) { return "zindo_level_selected_" + std::string(mode); }
std::string migratedVariantKey(PlatformDataMigrator::PlatformGameMode mode) {
    return "zindo_type_selected_" + std::to_string(static_cast<int32_t>(mode));
}

}  // namespace

PlatformDataMigrator::PlatformDataMigrator(std::string path) : path(std::move(path)) {}

bool PlatformDataMigrator::initialize() {
    if (defaults) return true;
    using Outcome = doz::io::RegularFileContents::Outcome;
    doz::io::RegularFileContents file;
    file.outcome = Outcome::Missing;
    // A regular file within the cap only: a pipe, a device or a folder is refused without being
    // waited on or read, so the start never stops here.
    if (!path.empty()) file = doz::io::readRegularFile(path, MAX_DEFAULTS_BYTES);
    if (file.outcome == Outcome::Missing) {
        Log::i("PlatformDataMigrator - no user defaults");
        Log::w("PlatformDataMigrator. Initialization failed.");
        return false;
    }
    // The file a person named cannot be used: said at error level, which reaches the terminal.
    if (file.outcome != Outcome::Read) {
        Log::e("PlatformDataMigrator. The user defaults " + detail::shownText(path) + " " + file.problem);
        Log::w("PlatformDataMigrator. Initialization failed.");
        return false;
    }
    std::string failure;
    defaults = platform::uikit::PropertyList::parse(
        std::string_view(reinterpret_cast<const char*>(file.data.data()), file.data.size()), &failure);
    if (!defaults) {
        Log::e("PlatformDataMigrator. Unreadable user defaults " + detail::shownText(path) + ": " + failure);
        Log::w("PlatformDataMigrator. Initialization failed.");
        return false;
    }
    return true;
}

bool PlatformDataMigrator::contains(const std::string& key) const { return defaults && defaults->contains(key); }

std::optional<int64_t> PlatformDataMigrator::integer(const std::string& key) const {
    if (!contains(key)) return std::nullopt;
    const platform::uikit::PropertyValue& value = defaults->at(key);
    if (const auto* number = std::get_if<int64_t>(&value)) return *number;
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? 1 : 0;
    return std::nullopt;
}

std::optional<std::string> PlatformDataMigrator::text(const std::string& key) const {
    if (!contains(key)) return std::nullopt;
    const auto* value = std::get_if<std::string>(&defaults->at(key));
    if (value == nullptr) return std::nullopt;
    // A setting is a short value: a longer one would be refused by the store it goes to.
    if (value->size() > static_cast<size_t>(doz::backends::ios::IOSPreferences::MAX_SETTING_BYTES)) {
        Log::e("PlatformDataMigrator. Value of " + key + " longer than " +
               doz::io::sizeText(doz::backends::ios::IOSPreferences::MAX_SETTING_BYTES) + ": not taken over");
        return std::nullopt;
    }
    return *value;
}

bool PlatformDataMigrator::migrate() {
    if (!initialize()) return false;
    if (!loadUserData()) {
        Log::w("PlatformDataMigrator. No user data.");
        return false;
    }
    loadSettings();
    loadLastStartedVersion();
    Log::i("PlatformDataMigrator. Data migrated.");
    return true;
}

bool PlatformDataMigrator::loadUserData() {
    const std::string key(MIGRATED_TOKEN_KEY);
    if (!contains(key)) {
        Log::w("PlatformDataMigrator. No Plexa token");
        return false;
    }
    // The token goes to the credential file, not to the settings: it is not bounded as they are.
    const auto* token = std::get_if<std::string>(&defaults->at(key));
    if (token == nullptr || token->empty()) {
        Log::w("PlatformDataMigrator. Empty Plexa token");
        return false;
    }
    Log::w("PlatformDataMigrator. Plexa token found");
    // The earlier store keeps the token until the credential file holds it: a token that cannot
    // be written is used for this run, each save tries to write it again, and the next start
    // takes it over again while no player id is stored.
    if (Settings::saveCredentials(*token, nubo::core::enums::TokenProvider::Default)) {
        forgetToken();
    } else {
        Log::w("PlatformDataMigrator. Token not stored: the earlier store keeps it");
    }
    return true;
}

void PlatformDataMigrator::forgetToken() {
    // What the file holds now, less the token: every other entry stays as it is, in the file's
    // own form, for the program whose file it is.
    const doz::io::RegularFileContents file = doz::io::readRegularFile(path, MAX_DEFAULTS_BYTES);
    if (file.outcome != doz::io::RegularFileContents::Outcome::Read) {
        Log::e("PlatformDataMigrator. Cannot remove the old token: the user defaults " + detail::shownText(path) + " " +
               file.problem);
        return;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(file.data.data()), file.data.size());
    std::string failure;
    const std::optional<std::string> rest =
        platform::uikit::PropertyList::withoutEntry(bytes, std::string(MIGRATED_TOKEN_KEY), &failure);
    if (!rest) {
        Log::e("PlatformDataMigrator. Cannot remove the old token: " + failure);
        return;
    }
    if (*rest == bytes) return;
    try {
        doz::io::AtomicFileOutputStream out(path);
        out.write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(rest->data()), rest->size()), 0,
                  static_cast<int32_t>(rest->size()));
        out.close();
    } catch (const std::exception& e) {
        Log::e("PlatformDataMigrator. Cannot remove the old token: " + detail::shownText(e.what()));
    }
}

void PlatformDataMigrator::loadSettings() {
    const auto flag = [this](const char* key, bool& setting) {
        if (const std::optional<int64_t> value = integer(key)) setting = *value != 0;
    };
    flag("setting.autoroll", Settings::enableAutoRoll);
    flag("setting.sound", Settings::enableSounds);
    flag("setting.chat", Settings::enableChat);
    flag("setting.zero", Settings::enableZeroScoreConfirmation);
    const std::optional<std::string> pushToken = text("pushNotificationToken");
    if (pushToken && !pushToken->empty()) {
        Settings::enablePushNotifications = true;
        Settings::pushNotificationsToken = *pushToken;
    }
}

void PlatformDataMigrator::loadLastStartedVersion() {
    const std::optional<std::string> saved = text("SavedInfo");
    if (!saved || saved->empty()) return;
    try {
        const nubo::core::common::Version version = nubo::core::common::Version::createFromString(*saved);
        const std::shared_ptr<nubo::core::PlatformHelper> helper = global::Zindo::getPlatformHelper();
        const nubo::core::common::Version current = helper ? helper->getVersion() : Settings::DEFAULT_ZINDO_VERSION;
        if (version.compareTo(current) < 0) {
            Settings::lastStartedVersion = version;
            Log::w("PlatformDataMigrator. LastStartedVersion: " + version.toString());
        } else {
            Log::w("PlatformDataMigrator. Version greater than current: " + version.toString());
        }
    } catch (const std::exception& e) {
        Log::w(std::string("PlatformDataMigrator. LoadLastStartedVersion exception: ") + e.what());
    }
}

bool PlatformDataMigrator::migrateSecondPhase() {
    if (!initialize()) return true;
    loadPlayAndWaitSettings();
    loadTrainingSettings();
    loadNearbySettings();
    loadBetSettings();
    loadH2HSettings();
    loadThemeSettings();
    return true;
}

void PlatformDataMigrator::loadPlayAndWaitSettings() {
    const int64_t level = integer(migratedLevelKey("PlayAndWait")).value_or(-1);
    if (isValidLevelId(level)) Settings::playAndWaitModeLevelId = static_cast<int32_t>(level);
}

void PlatformDataMigrator::loadTrainingSettings() {
    if (!Settings::training) Settings::training = std::make_shared<Settings::TrainingSettings>();
    Settings::TrainingSettings& training = *Settings::training;
    training.variation = migratedVariation(integer(migratedVariantKey(PlatformGameMode::Training)));
    const int64_t slots = static_cast<int64_t>(training.playerNames.size());
    const int64_t players = integer("number_of_players_training").value_or(-1);
    if (players >= 1 && players <= slots) training.numberOfPlayers = static_cast<int32_t>(players);
    static constexpr std::array<enums::PlayerType, 4> types{enums::PlayerType::LocalHuman, enums::PlayerType::LocalBotEasy,
                                                            enums::PlayerType::LocalBotMedium,
                                                            enums::PlayerType::LocalBotHard};
    for (size_t slot = 0; slot < training.playerNames.size(); ++slot) {
        if (const std::optional<int64_t> type = integer("kPlayer" + std::to_string(slot))) {
            if (*type >= 0 && *type < static_cast<int64_t>(types.size())) {
                training.playerTypes[slot] = types[static_cast<size_t>(*type)];
            } else {
                Log::w("PlatformDataMigrator. Invalid training player type: " + std::to_string(*type));
            }
        }
        const std::optional<std::string> name = text("playername_prefix_training" + std::to_string(slot));
        if (name && !name->empty()) training.playerNames[slot] = *name;
    }
}

void PlatformDataMigrator::loadNearbySettings() {
    if (!Settings::nearby) Settings::nearby = std::make_shared<Settings::NearbySettings>();
    Settings::nearby->variation = migratedVariation(integer(migratedVariantKey(PlatformGameMode::Nearby)));
}

void PlatformDataMigrator::loadBetSettings() {
    const int64_t level = integer(migratedLevelKey("Bet")).value_or(-1);
    if (isValidLevelId(level)) Settings::betModeLevelId = static_cast<int32_t>(level);
}

void PlatformDataMigrator::loadH2HSettings() {
    const int64_t level = integer(migratedLevelKey("Online")).value_or(-1);
    if (isValidLevelId(level)) Settings::onlineModeLevelId = static_cast<int32_t>(level);
    Settings::onlineModeVariation = migratedVariation(integer(migratedVariantKey(PlatformGameMode::Online)));
}

std::optional<std::string> PlatformDataMigrator::translateThemeName(const std::optional<std::string>& name) {
    if (!name || name->empty()) {
        Log::w("TranslateThemeName. No theme name.");
        return std::nullopt;
    }
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> themes{{
        {"blue", "Blue"},
        {"green", "Green"},
        {"gray", "Grey"},
        {"metal1", "Metal"},
        {"purple", "Purple"},
        {"red1", "Red"},
        {"wooden1", "Wooden"},
        {"yellow", "Yellow"},
    }};
    const std::string lower = migratorLowerAscii(*name);
    for (const auto& [stored, theme] : themes) {
        if (lower == stored) return std::string(theme);
    }
    Log::w("TranslateThemeName. Unknown theme: " + *name);
    return std::nullopt;
}

std::optional<std::string> PlatformDataMigrator::loadThemeName(const std::string& key) const {
    return translateThemeName(text(key));
}

void PlatformDataMigrator::loadThemeSettings() {
    for (const char* key : {"com.korvane.gaming.Zindo.theme", "currentTheme"}) {
        if (const std::optional<std::string> theme = loadThemeName(key)) {
            Settings::theme = *theme;
            Log::i("PlatformDataMigrator. Theme: " + *theme + ". Key: " + key);
            return;
        }
    }
    Log::i("PlatformDataMigrator. No theme.");
}

}  // namespace brisora::launcher
