#include <gtest/gtest.h>

#include <string>

#include "platform/uikit/PropertyList.h"

namespace platform::uikit {
namespace {

TEST(PropertyList, WritesAndReadsEveryKind) {
    const PropertyDictionary values{{"b", true}, {"i", int64_t{-42}}, {"r", 2.5}, {"s", std::string("a<b>&\"c\"")}};
    const std::string xml = PropertyList::toXml(values);
    EXPECT_NE(xml.find("<dict>"), std::string::npos);
    EXPECT_EQ(PropertyList::parse(xml), values);
}

TEST(PropertyList, RefusesWhatIsNotADictionary) {
    struct Case {
        const char* bytes;
        const char* why;
    };
    for (const Case& c : {Case{"", "the file is empty"}, Case{"garbage", "not a property list"},
                          Case{"<plist><array><integer>1</integer></array></plist>", "the root is not a dictionary"},
                          Case{"<plist><dict><key>a</key>", "not a property list"},
                          Case{"bplist00\xff\xff\xff", "not a property list"}}) {
        std::string why;
        EXPECT_FALSE(PropertyList::parse(c.bytes, &why).has_value()) << c.bytes;
        EXPECT_EQ(why, c.why) << c.bytes;
    }
}

TEST(PropertyList, ATextWithANulInsideEndsThere) {
    const std::string xml = std::string("<plist><dict><key>k</key><string>ab") + '\0' + "cd</string></dict></plist>";
    EXPECT_EQ(PropertyList::parse(xml), (PropertyDictionary{{"k", std::string("ab")}}));
}

TEST(PropertyList, LeavesOutKindsTheStoreDoesNotHold) {
    const char* xml =
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>list</key><array/><key>n</key><integer>7</integer>"
        "<key>when</key><date>2020-01-01T00:00:00Z</date></dict></plist>";
    EXPECT_EQ(PropertyList::parse(xml), (PropertyDictionary{{"n", int64_t{7}}}));
}

}  // namespace
}  // namespace platform::uikit
