#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "nubo/core/common/Texts.h"
#include "nubo/core/common/Version.h"

namespace brisora::global {

/// The version file the game's web server publishes: the application versions of each platform,
/// which of them every older installation must update to, and an optional service message for
/// all players. Read from JSON whose keys match without regard to case; unknown keys are ignored.
class SosData {
public:
    struct VersionData {
        nubo::core::common::Version version{0, 0, 0, 0};
        bool required = false;
    };
    struct AppVersions {
        std::string platform;
        std::vector<VersionData> versionDataList;
    };

    /// None when the file has no "app-versions".
    std::optional<std::vector<AppVersions>> appVersionsList;
    /// "" when the file has none.
    std::string notification;

    /// Reads the file's text. A document that is no JSON object, an entry that is not an object,
    /// or a version text that Version::createFromString refuses rejects the whole file with an
    /// invalid-argument error (its message says why).
    static SosData parse(std::string_view json);
    /// The same keys in the same shape: "notification", then "app-versions" with "platform" and
    /// "varsions", each version as its dotted text with "required".
    std::string toJson() const;
};

/// The outcome of comparing the running application with a version file.
struct VersionCheckResult {
    std::optional<nubo::core::common::Version> currentVersion;
    std::optional<nubo::core::common::Version> latestVersion;
    std::string updateUrl;
    bool updateRequired = false;

    /// The check a host performs for its platform: both versions start at `running`; every
    /// version listed for `platformName` (compared ignoring case) that is newer than the latest
    /// so far becomes the latest, and a newer-than-running version marked required makes the
    /// update required.
    /// Inline, so that a host's platform helper uses it without the game's library.
    static VersionCheckResult check(const SosData& data, std::string_view platformName,
                                    const nubo::core::common::Version& running, std::string updateUrl) {
        VersionCheckResult result;
        result.currentVersion = running;
        result.latestVersion = running;
        result.updateUrl = std::move(updateUrl);
        if (!data.appVersionsList) return result;
        for (const SosData::AppVersions& platform : *data.appVersionsList) {
            if (!nubo::core::common::equalsIgnoreCase(platform.platform, platformName)) continue;
            for (const SosData::VersionData& version : platform.versionDataList) {
                if (version.version.compareTo(*result.latestVersion) > 0) result.latestVersion = version.version;
                if (version.version.compareTo(running) > 0 && version.required) result.updateRequired = true;
            }
        }
        return result;
    }
};

}  // namespace brisora::global
