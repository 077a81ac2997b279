#pragma once

#include <array>
#include <string_view>

#include "doz/utils/Enums.h"

namespace doz::utils {

/// The operating systems the loader tells apart, with their library naming rules.
enum class Os { Windows, Linux, MacOsX, Android, IOS };

/// The platform's short name for native builds ("linux"; empty on Android and iOS).
constexpr std::string_view getShortName(Os os) {
    switch (os) {
        case Os::Windows: return "win32";
        case Os::Linux: return "linux";
        case Os::MacOsX: return "mac";
        default: return "";
    }
}

/// The library file prefix ("lib", or empty on Windows and iOS).
constexpr std::string_view getLibPrefix(Os os) {
    switch (os) {
        case Os::Linux:
        case Os::MacOsX:
        case Os::Android: return "lib";
        default: return "";
    }
}

/// The library file extension without the dot ("so", "dll", "dylib"; empty on iOS).
constexpr std::string_view getLibExtension(Os os) {
    switch (os) {
        case Os::Windows: return "dll";
        case Os::Linux:
        case Os::Android: return "so";
        case Os::MacOsX: return "dylib";
        default: return "";
    }
}

}  // namespace doz::utils

template <>
struct doz::utils::EnumTraits<doz::utils::Os> {
    static constexpr std::string_view typeName = "Os";
    static constexpr std::array<std::string_view, 5> names{"Windows", "Linux", "MacOsX", "Android", "IOS"};
};
