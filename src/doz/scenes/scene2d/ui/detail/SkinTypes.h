#pragma once

#include <any>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "doz/scenes/scene2d/ui/Skin.h"

namespace doz::utils {
class JsonValue;
}

namespace doz::scenes::scene2d::ui::detail {

/// A type that skin files may name: its tag (the simple name, "LabelStyle"), its qualified name
/// ("doz.scenes.scene2d.ui.Label$LabelStyle"), how its values are read from the file, and how a
/// widget's untyped style converts to and from it. Only these types are ever made from a file.
class SkinType {
public:
    SkinType(std::string tag, const std::type_info& type, const SkinType* super);
    virtual ~SkinType() = default;
    SkinType(const SkinType&) = delete;
    SkinType& operator=(const SkinType&) = delete;

    /// Reads one resource of this type from its JSON value (an object, or for some types the
    /// name of an earlier resource).
    virtual std::shared_ptr<void> read(SkinJsonLoader& reader, const doz::utils::JsonValue& value) const = 0;
    /// Registers a resource read from a file: under this type and, for drawables, under Drawable.
    virtual void add(Skin& skin, const std::string& name, std::shared_ptr<void> resource) const = 0;
    /// The resource as a widget's untyped style (a std::shared_ptr to this type).
    virtual std::any toAny(const std::shared_ptr<void>& resource) const = 0;
    /// The object an untyped style holds when it is a std::shared_ptr to this type, else null.
    virtual std::shared_ptr<void> fromAny(const std::any& style) const = 0;

    const std::string tag;
    const std::string qualifiedName;
    const std::type_index type;
    /// The type whose resources may serve as "parent" of this one's, or null.
    const SkinType* const super;
};

/// The 24 types of skin files, in their documented order.
const std::vector<const SkinType*>& defaultSkinTypes();

}  // namespace doz::scenes::scene2d::ui::detail
