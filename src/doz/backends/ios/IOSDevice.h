#pragma once

#include <cstdint>
#include <string>

#include "doz/utils/ObjectMap.h"

namespace doz::backends::ios {

/// One row of the known-device table: a hardware machine identifier and its screen's density.
class IOSDevice {
public:
    IOSDevice() = default;
    IOSDevice(std::string classifier, std::string machineString, int32_t ppi)
        : classifier(std::move(classifier)), machineString(std::move(machineString)), ppi(ppi) {}

    /// A new map of the 102 known devices, keyed by machine identifier.
    static utils::ObjectMap<std::string, IOSDevice> populateWithKnownDevices();
    /// Puts the device under its machine identifier, replacing an entry of the same identifier.
    static void addDeviceToMap(utils::ObjectMap<std::string, IOSDevice>& map, const std::string& classifier,
                               const std::string& machineString, int32_t ppi);

    std::string classifier;
    std::string machineString;
    int32_t ppi = 0;
};

}  // namespace doz::backends::ios
