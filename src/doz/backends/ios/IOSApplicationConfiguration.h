#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "doz/backends/ios/EsglEnums.h"
#include "doz/backends/ios/IOSDevice.h"
#include "doz/graphics/glutils/HdpiMode.h"
#include "doz/utils/ObjectMap.h"
#include "platform/uikit/UIKitTypes.h"

namespace doz::backends::ios {

/// The application shell's settings, with their defaults. The launcher changes them between
/// construction and launch; the shell only reads them.
class IOSApplicationConfiguration {
public:
    /// The edges of the screen; a mask of them says where the application's gestures come first.
    enum RectEdge : int32_t { EdgeTop = 1, EdgeLeft = 2, EdgeBottom = 4, EdgeRight = 8, EdgeAll = 15 };

    IOSApplicationConfiguration() : knownDevices(IOSDevice::populateWithKnownDevices()) {}

    /// Adds a device to the known-device table, or corrects the row of that identifier.
    void addIosDevice(const std::string& classifier, const std::string& machineString, int32_t ppi) {
        IOSDevice::addDeviceToMap(knownDevices, classifier, machineString, ppi);
    }
    const utils::ObjectMap<std::string, IOSDevice>& getKnownDevices() const { return knownDevices; }

    bool preventScreenDimming = true;
    bool orientationPortrait = true;
    bool orientationLandscape = true;
    EsglDrawableColorFormat colorFormat = EsglDrawableColorFormat::RGBA8888;
    EsglDrawableDepthFormat depthFormat = EsglDrawableDepthFormat::_16;
    EsglDrawableStencilFormat stencilFormat = EsglDrawableStencilFormat::None;
    EsglDrawableMultisample multisample = EsglDrawableMultisample::None;
    /// 0: the screen's maximum.
    int32_t preferredFramesPerSecond = 0;
    bool useAccelerometer = true;
    float accelerometerUpdate = 0.05f;
    float magnetometerUpdate = 0.05f;
    bool useCompass = true;
    bool useHaptics = false;
    bool allowIpod = true;
    bool keyboardCloseOnReturn = true;
    bool useGL30 = false;
    bool statusBarVisible = false;
    bool hideHomeIndicator = false;
    bool overrideRingerSwitch = false;
    int32_t screenEdgesDeferringSystemGestures = EdgeAll;
    int32_t maxNetThreads = std::numeric_limits<int32_t>::max();
    int32_t audioDeviceBufferSize = 512;
    int32_t audioDeviceBufferCount = 9;
    bool useAudio = true;
    graphics::glutils::HdpiMode hdpiMode = graphics::glutils::HdpiMode::Logical;
    /// The name of the application's data folder and installed assets (IOSFiles); empty for the
    /// program's file name.
    std::string applicationName;
    /// The device the desktop window stands for: screen size, scale, idiom, system version.
    platform::uikit::DeviceProfile device;

private:
    utils::ObjectMap<std::string, IOSDevice> knownDevices;
};

}  // namespace doz::backends::ios
