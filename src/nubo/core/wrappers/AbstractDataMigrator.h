#pragma once

namespace nubo::core::wrappers {

/// Imports an older installation's data into the current settings; called by the settings loader.
class AbstractDataMigrator {
public:
    virtual ~AbstractDataMigrator() = default;
    /// User data, settings and the last started version; whether anything was migrated.
    virtual bool migrate() = 0;
    /// Per-mode and theme settings, after the localisation data are loaded.
    virtual bool migrateSecondPhase() = 0;
};

}  // namespace nubo::core::wrappers
