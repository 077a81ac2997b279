#pragma once

#include <memory>
#include <string>
#include <typeindex>

#include "doz/files/FileHandle.h"
#include "doz/scenes/scene2d/ui/Skin.h"

namespace doz::utils {
class JsonValue;
}

namespace doz::scenes::scene2d::ui {

/// The reader of skin files that Skin::getJsonLoader prepares: it reads a skin file's JSON tree
/// into its skin. Each section name is a class tag (one for every entry of the skin's
/// getJsonClassTags() when the loader is made) or the qualified name of a tagged type, never
/// anything else; each entry is read as that type and registered at once, so an entry may only
/// name resources defined before it. A Skin subclass may return a loader of its own that adds
/// tags or reads sections its own way. Failures are SerializationException. One load at a time.
class SkinJsonLoader {
public:
    SkinJsonLoader(Skin& skin, files::FileHandle skinFile);
    virtual ~SkinJsonLoader() = default;
    SkinJsonLoader(const SkinJsonLoader&) = delete;
    SkinJsonLoader& operator=(const SkinJsonLoader&) = delete;

    /// Parses the skin file and reads its tree (read(root)).
    virtual void read();
    /// The sections of the root object, in file order, each through readNamedObjects.
    virtual void read(const doz::utils::JsonValue& root);
    /// One type section: each entry read as the type and registered under its name at once.
    virtual void readNamedObjects(const detail::SkinType& type, const doz::utils::JsonValue& section);

    /// A section name for the type, besides those it was prepared with.
    void addClassTag(const std::string& tag, const detail::SkinType& type);
    /// The type a section name stands for: a tag, else the qualified name of a tagged type; null
    /// for any other name.
    const detail::SkinType* getClass(const std::string& sectionName) const;

    Skin& getSkin() { return skin; }
    const files::FileHandle& getSkinFile() const { return skinFile; }
    /// The resource registered under the type, or null.
    std::shared_ptr<void> find(const detail::SkinType& type, const std::string& name) const;
    /// The resource registered under the type, or the skin's "No ... registered" error.
    std::shared_ptr<void> get(const detail::SkinType& type, const std::string& name) const;
    /// Registers the resource under the type.
    void add(std::type_index type, const std::string& name, std::shared_ptr<void> resource,
             doz::utils::Disposable* disposable);

private:
    Skin& skin;
    files::FileHandle skinFile;
    Skin::JsonClassTags classTags;
};

}  // namespace doz::scenes::scene2d::ui
