#include "doz/net/HttpParametersUtils.h"

#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "doz/io/IOException.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/OrderedMap.h"

namespace doz::net {
namespace {

TEST(HttpParametersUtilsTest, EncodesAsHtmlFormsDo) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"azAZ09.-*_", "azAZ09.-*_"},
        {"a b&c", "a+b%26c"},
        {"~!'()=+/?#%", "%7E%21%27%28%29%3D%2B%2F%3F%23%25"},
        {"\r\n", "%0D%0A"},
        {"caf\xC3\xA9", "caf%C3%A9"},
        {"\xF0\x9F\x8E\xB2", "%F0%9F%8E%B2"},
    };
    for (const auto& [text, encoded] : cases) EXPECT_EQ(HttpParametersUtils::encode(text, "UTF-8"), encoded) << text;
}

TEST(HttpParametersUtilsTest, EncodesTheBytesOfTheNamedCharset) {
    EXPECT_EQ(HttpParametersUtils::encode("caf\xC3\xA9", "ISO-8859-1"), "caf%E9");
    EXPECT_EQ(HttpParametersUtils::encode("caf\xC3\xA9", "utf-8"), "caf%C3%A9");
    EXPECT_EQ(HttpParametersUtils::encode("a", "UTF-16BE"), "%00a");
}

TEST(HttpParametersUtilsTest, UnknownCharsetIsAnInvalidArgumentCarryingTheCause) {
    try {
        HttpParametersUtils::encode("x", "NO-SUCH-CHARSET");
        FAIL() << "no failure";
    } catch (const utils::IllegalArgumentException& error) {
        EXPECT_STREQ(error.what(), "Unsupported encoding: NO-SUCH-CHARSET");
        try {
            std::rethrow_if_nested(error);
            FAIL() << "no cause";
        } catch (const io::IOException& cause) {
            EXPECT_STREQ(cause.what(), "Unsupported encoding: NO-SUCH-CHARSET");
        }
    }
}

TEST(HttpParametersUtilsTest, JoinsParametersInTheMapsOrderWithoutATrailingSeparator) {
    utils::OrderedMap<std::string, std::string> parameters;
    EXPECT_EQ(HttpParametersUtils::convertHttpParameters(parameters), "");
    parameters.put("k", "v");
    EXPECT_EQ(HttpParametersUtils::convertHttpParameters(parameters), "k=v");
    parameters.put("q", "a b&c");
    parameters.put("na me", "");
    parameters.put("z", "=");
    EXPECT_EQ(HttpParametersUtils::convertHttpParameters(parameters), "k=v&q=a+b%26c&na+me=&z=%3D");
    EXPECT_EQ(HttpParametersUtils::defaultEncoding, "UTF-8");
    EXPECT_EQ(HttpParametersUtils::nameValueSeparator, "=");
    EXPECT_EQ(HttpParametersUtils::parameterSeparator, "&");
}

}  // namespace
}  // namespace doz::net
