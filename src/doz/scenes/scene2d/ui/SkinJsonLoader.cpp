/*
 * Fills a skin from the JSON tree of its skin file. read() parses the file and gives the root to
 * read(root), which resolves each section name to a type and passes the section on to
 * readNamedObjects. There the type's read callback turns an entry into an object and its add
 * callback registers it before the next entry is read.
 */
#include "doz/scenes/scene2d/ui/SkinJsonLoader.h"

#include <utility>

#include "doz/scenes/scene2d/ui/detail/SkinTypes.h"
#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
#include "doz/utils/SerializationException.h"

namespace doz::scenes::scene2d::ui {

using detail::SkinType;

using doz::utils::JsonValue;
using doz::utils::SerializationException;

// The tags are copied, so addClassTag changes this loader alone and later edits of the skin's map
// do not reach it.
SkinJsonLoader::SkinJsonLoader(Skin& skin, files::FileHandle skinFile)
    : skin(skin), skinFile(std::move(skinFile)), classTags(skin.getJsonClassTags()) {}

// Keeps only the address: the type must outlive the loader. A tag already present is replaced.
void SkinJsonLoader::addClassTag(const std::string& tag, const SkinType& type) { classTags[tag] = &type; }

const SkinType* SkinJsonLoader::getClass(const std::string& sectionName) const {
    const auto tagged = classTags.find(sectionName);
    if (tagged != classTags.end()) return tagged->second;
    // A qualified name is accepted only for a tagged type: a file never chooses what to make.
    for (const auto& [tag, type] : classTags) {
        if (type->qualifiedName == sectionName) return type;
    }
    return nullptr;
}

void SkinJsonLoader::read() {
    doz::utils::JsonReader json;
    const std::unique_ptr<JsonValue> root = json.parse(skinFile);
    if (root == nullptr) throw SerializationException("The skin file is empty.");
    read(*root);
}

void SkinJsonLoader::read(const JsonValue& root) {
    if (!root.isObject()) throw SerializationException("A skin file holds an object of type sections.");
    for (const JsonValue& section : root) {
        const std::string sectionName = section.name.value_or("");
        const SkinType* type = getClass(sectionName);
        if (type == nullptr) throw SerializationException("Unknown type in skin file: " + sectionName);
        if (!section.isObject()) throw SerializationException("The section " + sectionName + " is not an object.");
        readNamedObjects(*type, section);
    }
}

void SkinJsonLoader::readNamedObjects(const SkinType& type, const JsonValue& section) {
    for (const JsonValue& entry : section) {
        const std::string name = entry.name.value_or("");
        const std::shared_ptr<void> resource = type.read(*this, entry);
        // An entry that reads as null is skipped without an error, and nothing is registered under
        // its name.
        if (resource == nullptr) continue;
        try {
            type.add(skin, name, resource);
        } catch (...) {
            // Only a failed add is wrapped here, with its cause attached; an exception from
            // type.read passes through unchanged.
            throw SerializationException("Error reading " + type.tag + ": " + name, std::current_exception());
        }
    }
}

// Sees registered resources only; unlike Skin::get, it never makes a drawable from a region.
std::shared_ptr<void> SkinJsonLoader::find(const SkinType& type, const std::string& name) const {
    const Skin::Resource* found = skin.findResource(type.type, name);
    return found != nullptr ? found->object : nullptr;
}

std::shared_ptr<void> SkinJsonLoader::get(const SkinType& type, const std::string& name) const {
    std::shared_ptr<void> found = find(type, name);
    if (found == nullptr) Skin::missing(type.qualifiedName, name);
    return found;
}

void SkinJsonLoader::add(std::type_index type, const std::string& name, std::shared_ptr<void> resource,
                     doz::utils::Disposable* disposable) {
    skin.addResource(type, name, Skin::Resource{std::move(resource), disposable});
}

}  // namespace doz::scenes::scene2d::ui
