/*
 * Holds the built-in table of device models and turns it into the map that a configuration starts
 * with. Each row goes through the same insertion function that later serves a launcher's own
 * additions, so built-in and added devices are keyed alike, by machine identifier. The constant
 * table is never changed; each call that populates a map builds a new one, so additions to one
 * configuration do not show up in another.
 */
#include "doz/backends/ios/IOSDevice.h"

#include <array>

namespace doz::backends::ios {

namespace {

// One device as plain literals, which lets the table be a compile-time constant; the strings
// become std::string only when a map is filled.
struct Row {
    const char* classifier;
    const char* machine;
    int32_t ppi;
};

// The array size must follow the number of rows. One row too many fails to compile, but one too
// few compiles and leaves a last row of null pointers, which cannot be turned into std::string
// when the map is filled. Row order carries no meaning, since lookups go by the machine column:
// "iPhone8,4" stands after "iPhone9,4". The three simulator rows have a processor architecture in
// that column instead of a model identifier.
constexpr std::array<Row, 102> KNOWN_DEVICES{{
    {"IPHONE_2G", "iPhone1,1", 163}, {"IPHONE_3G", "iPhone1,2", 163}, {"IPHONE_3GS", "iPhone2,1", 163},
    {"IPHONE_4", "iPhone3,1", 326}, {"IPHONE_4V", "iPhone3,2", 326}, {"IPHONE_4_CDMA", "iPhone3,3", 326},
    {"IPHONE_4S", "iPhone4,1", 326}, {"IPHONE_5", "iPhone5,1", 326}, {"IPHONE_5_CDMA_GSM", "iPhone5,2", 326},
    {"IPHONE_5C", "iPhone5,3", 326}, {"IPHONE_5C_CDMA_GSM", "iPhone5,4", 326}, {"IPHONE_5S", "iPhone6,1", 326},
    {"IPHONE_5S_CDMA_GSM", "iPhone6,2", 326}, {"IPHONE_6_PLUS", "iPhone7,1", 401}, {"IPHONE_6", "iPhone7,2", 326},
    {"IPHONE_6S", "iPhone8,1", 326}, {"IPHONE_6S_PLUS", "iPhone8,2", 401}, {"IPHONE_7_CDMA_GSM", "iPhone9,1", 326},
    {"IPHONE_7_PLUS_CDMA_GSM", "iPhone9,2", 401}, {"IPHONE_7", "iPhone9,3", 326}, {"IPHONE_7_PLUS", "iPhone9,4", 401},
    {"IPHONE_SE", "iPhone8,4", 326}, {"IPHONE_8_CDMA_GSM", "iPhone10,1", 326},
    {"IPHONE_8_PLUS_CDMA_GSM", "iPhone10,2", 401}, {"IPHONE_X_CDMA_GSM", "iPhone10,3", 458},
    {"IPHONE_8", "iPhone10,4", 326}, {"IPHONE_8_PLUS", "iPhone10,5", 401}, {"IPHONE_X", "iPhone10,6", 458},
    {"IPHONE_XS", "iPhone11,2", 458}, {"IPHONE_XS_MAX", "iPhone11,4", 458},
    {"IPHONE_XS_MAX_2_NANO_SIM", "iPhone11,6", 458}, {"IPHONE_XR", "iPhone11,8", 326},
    {"IPHONE_11", "iPhone12,1", 326}, {"IPHONE_11_PRO", "iPhone12,3", 458}, {"IPHONE_11_PRO_MAX", "iPhone12,5", 458},
    {"IPHONE_SE_2G", "iPhone12,8", 326}, {"IPOD_TOUCH_1G", "iPod1,1", 163}, {"IPOD_TOUCH_2G", "iPod2,1", 163},
    {"IPOD_TOUCH_3G", "iPod3,1", 163}, {"IPOD_TOUCH_4G", "iPod4,1", 326}, {"IPOD_TOUCH_5G", "iPod5,1", 326},
    {"IPOD_TOUCH_6G", "iPod7,1", 326}, {"IPOD_TOUCH_7G", "iPod9,1", 326}, {"IPAD", "iPad1,1", 132},
    {"IPAD_3G", "iPad1,2", 132}, {"IPAD_2_WIFI", "iPad2,1", 132}, {"IPAD_2", "iPad2,2", 132},
    {"IPAD_2_CDMA", "iPad2,3", 132}, {"IPAD_2V", "iPad2,4", 132}, {"IPAD_MINI_WIFI", "iPad2,5", 164},
    {"IPAD_MINI", "iPad2,6", 164}, {"IPAD_MINI_WIFI_CDMA", "iPad2,7", 164}, {"IPAD_3_WIFI", "iPad3,1", 264},
    {"IPAD_3_WIFI_CDMA", "iPad3,2", 264}, {"IPAD_3", "iPad3,3", 264}, {"IPAD_4_WIFI", "iPad3,4", 264},
    {"IPAD_4", "iPad3,5", 264}, {"IPAD_4_GSM_CDMA", "iPad3,6", 264}, {"IPAD_AIR_WIFI", "iPad4,1", 264},
    {"IPAD_AIR_WIFI_GSM", "iPad4,2", 264}, {"IPAD_AIR_WIFI_CDMA", "iPad4,3", 264},
    {"IPAD_MINI_RETINA_WIFI", "iPad4,4", 326}, {"IPAD_MINI_RETINA_WIFI_CDMA", "iPad4,5", 326},
    {"IPAD_MINI_RETINA_WIFI_CELLULAR_CN", "iPad4,6", 326}, {"IPAD_MINI_3_WIFI", "iPad4,7", 326},
    {"IPAD_MINI_3_WIFI_CELLULAR", "iPad4,8", 326}, {"IPAD_MINI_3_WIFI_CELLULAR_CN", "iPad4,9", 326},
    {"IPAD_MINI_4_WIFI", "iPad5,1", 326}, {"IPAD_MINI_4_WIFI_CELLULAR", "iPad5,2", 326},
    {"IPAD_MINI_AIR_2_WIFI", "iPad5,3", 264}, {"IPAD_MINI_AIR_2_WIFI_CELLULAR", "iPad5,4", 264},
    {"IPAD_PRO_WIFI", "iPad6,7", 264}, {"IPAD_PRO", "iPad6,8", 264}, {"IPAD_PRO_97_WIFI", "iPad6,3", 264},
    {"IPAD_PRO_97", "iPad6,4", 264}, {"IPAD_5_WIFI", "iPad6,11", 264}, {"IPAD_5_WIFI_CELLULAR", "iPad6,12", 264},
    {"IPAD_PRO_2_WIFI", "iPad7,1", 264}, {"IPAD_PRO_2_WIFI_CELLULAR", "iPad7,2", 264},
    {"IPAD_PRO_10_5_WIFI", "iPad7,3", 264}, {"IPAD_PRO_10_5_WIFI_CELLULAR", "iPad7,4", 264},
    {"IPAD_6_WIFI", "iPad7,5", 264}, {"IPAD_6_WIFI_CELLULAR", "iPad7,6", 264}, {"IPAD_PRO_11_WIFI", "iPad8,1", 264},
    {"IPAD_PRO_11_WIFI_6GB", "iPad8,2", 264}, {"IPAD_PRO_11_WIFI_CELLULAR", "iPad8,3", 264},
    {"IPAD_PRO_11_WIFI_CELLULAR_6GB", "iPad8,4", 264}, {"IPAD_PRO_3_WIFI", "iPad8,5", 264},
    {"IPAD_PRO_3_WIFI_6GB", "iPad8,6", 264}, {"IPAD_PRO_3_WIFI_CELLULAR", "iPad8,7", 264},
    {"IPAD_PRO_3_WIFI_CELLULAR_6GB", "iPad8,8", 264}, {"IPAD_PRO_11_2G_WIFI", "iPad8,9", 264},
    {"IPAD_PRO_11_2G_WIFI_CELLULAR", "iPad8,10", 264}, {"IPAD_PRO_12.9_4G_WIFI", "iPad8,11", 264},
    {"IPAD_PRO_12.9_4G_WIFI_CELLULAR", "iPad8,12", 264}, {"IPAD_MINI_5G_WIFI", "iPad11,1", 326},
    {"IPAD_MINI_5G_WIFI_CELLULAR", "iPad11,2", 326}, {"IPAD_AIR_3G_WIFI", "iPad11,3", 264},
    {"IPAD_AIR_3G_WIFI_CELLULAR", "iPad11,4", 264}, {"SIMULATOR_32", "i386", 264}, {"SIMULATOR_64", "x86_64", 264},
    {"SIMULATOR_ARM64", "arm64", 264},
}};

}  // namespace

// Returns the map by value, so the caller owns it and may add to it freely. For the first row it
// stores the key "iPhone1,1" with a device of classifier "IPHONE_2G" and 163 ppi.
utils::ObjectMap<std::string, IOSDevice> IOSDevice::populateWithKnownDevices() {
    utils::ObjectMap<std::string, IOSDevice> map;
    for (const Row& row : KNOWN_DEVICES) addDeviceToMap(map, row.classifier, row.machine, row.ppi);
    return map;
}

// The classifier is only stored, not used as a key, so two machines given the same classifier
// remain two entries.
void IOSDevice::addDeviceToMap(utils::ObjectMap<std::string, IOSDevice>& map, const std::string& classifier,
                               const std::string& machineString, int32_t ppi) {
    // Putting an existing key replaces its device: adding "iPad1,1" with 140 ppi after the table
    // is loaded leaves one entry for it, with 140 in place of 132.
    map.put(machineString, IOSDevice(classifier, machineString, ppi));
}

}  // namespace doz::backends::ios
