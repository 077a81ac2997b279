#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "nubo/core/wrappers/AbstractDataMigrator.h"
#include "platform/uikit/PropertyList.h"

namespace brisora::launcher {

/// Takes over what the earlier application of the game kept in its stored defaults (a
/// property-list file): the account token, the sound and game options, the chosen levels and
/// variants, the training line-up and the theme. The settings loader runs it while the settings
/// hold no player id.
///
/// The earlier store is only read, except for its account token: once stored in the credential
/// file, the token is removed from that file, so that a later start cannot put the old token over
/// a newer sign-in and the secret does not stay behind in the clear; every other entry stays as
/// it was, in the file's own form (PropertyList::withoutEntry). A token that cannot be stored
/// stays there. A text longer than a setting may be (IOSPreferences::MAX_SETTING_BYTES) is not
/// taken over, with a warning; the token, kept in the credential file, is not bounded so.
///
/// The file is read only when it is a regular file of at most MAX_DEFAULTS_BYTES; anything else
/// (a pipe, a device, a folder, a larger file, a read error) is refused at once with a warning
/// that names the file and why, and then nothing is taken over, as when there is no file.
class PlatformDataMigrator : public nubo::core::wrappers::AbstractDataMigrator {
public:
    /// The earlier application's game modes, whose ids name its variant keys.
    enum class PlatformGameMode : int32_t { Training = 0, Nearby = 1, Bet = 2, Online = 3, PlayAndWait = 4 };

    /// Over the stored defaults in the file at `path`; an empty path means there are none.
    explicit PlatformDataMigrator(std::string path);

    /// The largest earlier store read: a game's defaults hold a few dozen short values, a few KiB.
    static constexpr int64_t MAX_DEFAULTS_BYTES = 1024 * 1024;

    /// The account token, the options and the last started version; whether the token was taken.
    bool migrate() override;
    /// The levels, variants, training line-up and theme; true.
    bool migrateSecondPhase() override;

    /// The current theme's name for a stored name; none for an empty or unknown name.
    static std::optional<std::string> translateThemeName(const std::optional<std::string>& name);
    static bool isValidLevelId(int64_t id) { return id >= 1 && id <= 7; }

private:
    bool initialize();
    bool contains(const std::string& key) const;
    std::optional<int64_t> integer(const std::string& key) const;
    std::optional<std::string> text(const std::string& key) const;
    bool loadUserData();
    void loadSettings();
    void loadLastStartedVersion();
    void loadPlayAndWaitSettings();
    void loadTrainingSettings();
    void loadNearbySettings();
    void loadBetSettings();
    void loadH2HSettings();
    void loadThemeSettings();
    std::optional<std::string> loadThemeName(const std::string& key) const;
    void forgetToken();

    std::string path;
    std::optional<platform::uikit::PropertyDictionary> defaults;
};

}  // namespace brisora::launcher
