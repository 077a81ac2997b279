/*
 * Checks how a DeviceInfo becomes JSON and is read back: a fresh one already holds its sections,
 * while reading leaves a section null when its key is absent.
 */
#include "nubo/core/DeviceInfo.h"

#include <gtest/gtest.h>

namespace nubo::core {
namespace {

using doz::utils::Json;

TEST(DeviceInfoTest, WritesEveryKeyInOrderWithNullsForMissingValues) {
    DeviceInfo device;
    device.application->name = "Brisora";
    device.os->version = "12";
    EXPECT_EQ(device.toJson(),
              R"({"Application":{"Edition":null,"Language":null,"Name":"Brisora","User-Agent":null,"Version":null},)"
              R"("Hardware":{"Category":null,"Manufacturer":null,"Model":null,"ProcessorArch":null},)"
              R"("Network":{"CarrierName":null,"ConnType":null,"MCC":null,"MNC":null},)"
              R"("OS":{"Architecture":null,"CodeName":null,"Edition":null,"Name":null,"Version":"12"}})");
    // A null section is written as a bare null in its usual place; the comma in the search shows
    // that another key still follows.
    device.network = nullptr;
    EXPECT_NE(device.toJson().find(R"("Network":null,)"), std::string::npos);
}

TEST(DeviceInfoTest, ReadingNeverFailsForMissingKeys) {
    Json json;
    // Keys match whatever their case, so NAME fills name. The empty OS object gives a section with
    // unset fields.
    const DeviceInfo read = json.fromJson<DeviceInfo>(R"({"application":{"user-agent":"ua","NAME":"n"},"OS":{}})");
    ASSERT_NE(read.application, nullptr);
    EXPECT_EQ(read.application->userAgent, "ua");
    EXPECT_EQ(read.application->name, "n");
    EXPECT_EQ(read.application->version, std::nullopt);
    EXPECT_EQ(read.hardware, nullptr);
    ASSERT_NE(read.os, nullptr);
    EXPECT_EQ(read.os->name, std::nullopt);
}

}  // namespace
}  // namespace nubo::core
