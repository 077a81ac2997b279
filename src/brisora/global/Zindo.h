#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "doz/utils/TextFormatter.h"

namespace doz::files {
class FileHandle;
}
namespace nubo::core {
class PlatformHelper;
}
namespace nubo::core::common {
class LeaderboardInfo;
class PeriodicTaskManager;
}
namespace nubo::zindo::common {
class GameData;
}
namespace brisora::enums {
enum class ErrorCode;
enum class Language;
}  // namespace brisora::enums
namespace brisora::events {
class ZindoEventDispatcher;
}

namespace brisora::global {

class Translator;

/// The game's static facade: the process-wide services and server data that game and interface
/// code reach through one place. Render thread only, except getPlatformHelper, getStoragePath,
/// getStorageFileHandle and getEventDispatcher, which any thread may call once the services are
/// made. initialize() runs once at the game's start before any other use (setPlatformHelper
/// excepted); resetForTests() puts everything back to the state before it.
class Zindo {
public:
    using Argument = doz::utils::TextFormatter::Argument;

    Zindo() = delete;

    /// Creates the services and clears the server data.
    static void initialize();
    /// Back to the state before initialize(), for the next test.
    static void resetForTests();

    /// The host interface, installed by the application before initialize(); null, with the
    /// error line "GetPlatformHelper: null", when none is installed.
    static void setPlatformHelper(std::shared_ptr<nubo::core::PlatformHelper> helper);
    static std::shared_ptr<nubo::core::PlatformHelper> getPlatformHelper();
    /// The game's publish/subscribe hub; null before initialize().
    static events::ZindoEventDispatcher* getEventDispatcher();
    /// The frame-driven timers of the whole game, ticked once per frame; null before initialize().
    static nubo::core::common::PeriodicTaskManager* getPeriodicTaskManager();

    /// The rules data received from the server; null until received.
    static std::shared_ptr<nubo::zindo::common::GameData> getGameData();
    static void setGameData(std::shared_ptr<nubo::zindo::common::GameData> data);
    /// The packaged rules file, loaded at first use and kept once it loaded; null (asked again
    /// next time) while it cannot be loaded.
    static std::shared_ptr<const nubo::zindo::common::GameData> getEmbeddedGameData();
    /// The leaderboards the game server offers; null until received.
    static std::shared_ptr<const std::vector<nubo::core::common::LeaderboardInfo>> getLeaderboardInfos();
    static void setLeaderboardInfos(std::shared_ptr<const std::vector<nubo::core::common::LeaderboardInfo>> infos);
    /// The user's extra-roll jokers in the server's game data; 0 when any part of it is missing.
    static int32_t getExtraRollJokerCount();

    // Texts and languages, answered by the translator. Before initialize() the text lookups
    // fail with an IllegalStateException.

    /// The key's text in the current language (Translator::get).
    static std::string getText(const std::string& key);
    /// The key's text, or `defaultText` when it has none.
    static std::string getText(const std::string& key, const std::string& defaultText);
    /// The key's text with its placeholders filled from `args`.
    static std::string getFormattedText(const std::string& key, std::span<const Argument> args);
    template <typename... Args>
    static std::string getFormattedText(const std::string& key, const Args&... args) {
        const std::array<Argument, sizeof...(Args)> list{Argument(args)...};
        return getFormattedText(key, std::span<const Argument>(list));
    }
    /// The text of "GENERAL_ERROR" ("General error" when it has none), a blank line and
    /// "Code: " + the code's id.
    static std::string getGeneralErrorText(enums::ErrorCode code);
    /// The translator's language; Settings::language before initialize().
    static enums::Language getCurrentLanguage();
    /// Nothing when the settings and the translator already have the language; otherwise logs
    /// "Language: " + its name, switches the translator, stores its language in the settings,
    /// saves them and publishes a LanguageChangeEvent.
    static void changeLanguage(enums::Language language);
    /// Stores the server's texts of a language (Translator::updateLanguageData); when they were
    /// taken for the current language, publishes a LanguageChangeEvent. Whether they were taken.
    static bool updateLanguageData(enums::Language language, const std::map<std::string, std::string>& entries);
    static bool hasLanguageData(enums::Language language);

    // Storage.

    /// The prefix of the game's private files: ".brisora/" on a desktop host, else "".
    static std::string getStoragePath();
    /// The private-storage handle of the path: internal in a browser, external on a desktop host,
    /// local elsewhere; nullopt without a file service.
    static std::optional<doz::files::FileHandle> getStorageFileHandle(const std::string& path);
};

}  // namespace brisora::global
