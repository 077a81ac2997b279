/*
 * Lists the device permissions and gives each a name and a wire id by its position in the enum.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::core::enums {

/// A device permission asked through the permission manager. Travels by its wire id.
enum class Permission {
    WriteExternalStorage,
    ReadExternalStorage,
    BluetoothAdmin,
    BluetoothScan,
    BluetoothConnect,
    PostNotifications,
};

}  // namespace nubo::core::enums

template <>
struct doz::utils::EnumTraits<nubo::core::enums::Permission> {
    static constexpr std::string_view typeName = "Permission";
    static constexpr std::array<std::string_view, 6> names{
        "WriteExternalStorage",
        "ReadExternalStorage",
        "BluetoothAdmin",
        "BluetoothScan",
        "BluetoothConnect",
        "PostNotifications",
    };
    // Ids start at 0 and here equal the ordinals, up to PostNotifications at 5. Reordering the
    // enum alone would pair constants with the wrong names and ids.
    static constexpr std::array<int32_t, 6> ids{0, 1, 2, 3, 4, 5};
};
