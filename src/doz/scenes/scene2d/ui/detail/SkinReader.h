#pragma once

#include <memory>
#include <string>
#include <typeindex>

#include "doz/files/FileHandle.h"
#include "doz/scenes/scene2d/ui/Skin.h"

namespace doz::utils {
class JsonValue;
}

namespace doz::scenes::scene2d::ui::detail {

class SkinType;

/// Reads a skin file's JSON tree into its skin: each section names a registered type (by tag or
/// qualified name, never anything else), each entry is read as that type and registered at once,
/// so an entry may only name resources defined before it. Failures are SerializationException.
class SkinReader {
public:
    SkinReader(Skin& skin, files::FileHandle skinFile) : skin(skin), skinFile(std::move(skinFile)) {}

    /// The sections of the root object, in file order.
    void read(const doz::utils::JsonValue& root);

    Skin& getSkin() { return skin; }
    const files::FileHandle& getSkinFile() const { return skinFile; }
    /// The resource registered under the type, or null.
    std::shared_ptr<void> find(const SkinType& type, const std::string& name) const;
    /// The resource registered under the type, or the skin's "No ... registered" error.
    std::shared_ptr<void> get(const SkinType& type, const std::string& name) const;
    /// Registers the resource under the type.
    void add(std::type_index type, const std::string& name, std::shared_ptr<void> resource,
             doz::utils::Disposable* disposable);

private:
    const SkinType* typeOf(const std::string& sectionName) const;

    Skin& skin;
    files::FileHandle skinFile;
};

}  // namespace doz::scenes::scene2d::ui::detail
