#pragma once

#include <cstdint>
#include <string>

#include "doz/utils/Json.h"

namespace brisora::global {

/// One record of the themes file: the theme's display-name key, its name (stored in the setting
/// `theme`), the folder of its images, an item id kept with it, and its sort order. Only the five
/// keys are read and written; `internal`, `isDefault` and `folder` are set by the theme manager.
class ThemeInfo : public doz::utils::Json::Serializable {
public:
    void write(doz::utils::Json& json) const override;
    /// Missing texts read as empty; a missing or non-numeric "sort" fails the read.
    void read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData) override;
    static void describe(doz::utils::reflect::TypeBuilder<ThemeInfo>& t);

    std::string nkey;
    std::string name;
    /// The image folder; once read, relative to the packaged files' root ("themes/blue").
    std::string path;
    std::string item;
    int32_t sort = 0;
    /// Images come from packaged (internal) files, else from external ones.
    bool internal = false;
    bool isDefault = false;
    /// The folder of the themes file ("themes"): every image of the theme must lie inside it.
    std::string folder;
};

}  // namespace brisora::global
