#pragma once

#include <string>

namespace doz::backends::ios {

/// The device's hardware machine identifier, the key into the known-device table.
class HWMachine {
public:
    HWMachine() = delete;

    /// The device profile's identifier when the window stands for a particular device, else the
    /// machine's architecture name (as a simulator reports it, "x86_64" or "arm64"); "" when it
    /// cannot be read.
    static std::string getMachineString();
};

}  // namespace doz::backends::ios
