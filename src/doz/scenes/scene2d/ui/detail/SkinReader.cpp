/*
 * Loads a JSON skin by walking its type sections, matching each section name to a SkinType and
 * letting that type read and add the entries. Entries are added one by one in file order, and find
 * and get look only at what the skin holds at that moment.
 */
#include "doz/scenes/scene2d/ui/detail/SkinReader.h"

#include "doz/scenes/scene2d/ui/detail/SkinTypes.h"
#include "doz/utils/JsonValue.h"
#include "doz/utils/SerializationException.h"

namespace doz::scenes::scene2d::ui::detail {

using doz::utils::JsonValue;
using doz::utils::SerializationException;

const SkinType* SkinReader::typeOf(const std::string& sectionName) const {
    const Skin::JsonClassTags& tags = skin.getJsonClassTags();
    const auto tagged = tags.find(sectionName);
    // A tag match wins over a qualified name.
    if (tagged != tags.end()) return tagged->second;
    // A qualified name is accepted only for a registered type: a file never chooses what to make.
    for (const auto& [tag, type] : tags) {
        if (type->qualifiedName == sectionName) return type;
    }
    return nullptr;
}

void SkinReader::read(const JsonValue& root) {
    if (!root.isObject()) throw SerializationException("A skin file holds an object of type sections.");
    for (const JsonValue& section : root) {
        const std::string sectionName = section.name.value_or("");
        const SkinType* type = typeOf(sectionName);
        if (type == nullptr) throw SerializationException("Unknown type in skin file: " + sectionName);
        if (!section.isObject()) throw SerializationException("The section " + sectionName + " is not an object.");
        for (const JsonValue& entry : section) {
            const std::string name = entry.name.value_or("");
            const std::shared_ptr<void> resource = type->read(*this, entry);
            // A reader may return null to add nothing; the entry is then skipped without an error.
            if (resource == nullptr) continue;
            try {
                type->add(skin, name, resource);
            } catch (...) {
                // Only failures while adding are wrapped, with the cause attached; exceptions from
                // type->read pass through unchanged. Entries added before a failure are not rolled
                // back here.
                throw SerializationException("Error reading " + type->tag + ": " + name, std::current_exception());
            }
        }
    }
}

std::shared_ptr<void> SkinReader::find(const SkinType& type, const std::string& name) const {
    const Skin::Resource* found = skin.findResource(type.type, name);
    return found != nullptr ? found->object : nullptr;
}

// Unlike find, which returns null for an absent resource, this reports it through Skin::missing
// under the qualified type name.
std::shared_ptr<void> SkinReader::get(const SkinType& type, const std::string& name) const {
    std::shared_ptr<void> found = find(type, name);
    if (found == nullptr) Skin::missing(type.qualifiedName, name);
    return found;
}

void SkinReader::add(std::type_index type, const std::string& name, std::shared_ptr<void> resource,
                     doz::utils::Disposable* disposable) {
    skin.addResource(type, name, Skin::Resource{std::move(resource), disposable});
}

}  // namespace doz::scenes::scene2d::ui::detail
