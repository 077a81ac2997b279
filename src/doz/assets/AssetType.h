#pragma once

#include <memory>
#include <string_view>
#include <type_traits>

#include "doz/utils/Disposable.h"

namespace doz::assets {

/// The run-time token of an asset type: one object per type, compared by address. The simple
/// name (the class name alone) goes into messages, the full name (package path and class name,
/// joined with dots) into descriptors' text.
class AssetType {
public:
    constexpr AssetType(std::string_view simpleName, std::string_view fullName)
        : simpleName(simpleName), fullName(fullName) {}
    AssetType(const AssetType&) = delete;
    AssetType& operator=(const AssetType&) = delete;

    const std::string_view simpleName;
    const std::string_view fullName;
};

/// The names of an asset type: a specialisation gives `simpleName` and `fullName`
/// (`AssetTypes.h` holds the engine's).
template <typename T>
struct AssetTypeName;

/// The one token of T.
template <typename T>
const AssetType& assetType() {
    static const AssetType type(AssetTypeName<T>::simpleName, AssetTypeName<T>::fullName);
    return type;
}

/// A loaded asset as the manager keeps it: the object, shared with whoever holds it while it
/// loads (the manager becomes its owner), and its Disposable side when it has one.
class Asset {
public:
    Asset() = default;
    /// Implicit, so a loader returns its typed object as it is.
    template <typename T>
    Asset(std::shared_ptr<T> typed) {
        if constexpr (std::is_base_of_v<utils::Disposable, T>) disposable = typed.get();
        object = std::move(typed);
    }

    explicit operator bool() const { return object != nullptr; }

    std::shared_ptr<void> object;
    utils::Disposable* disposable = nullptr;
};

}  // namespace doz::assets
