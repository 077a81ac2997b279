/*
 * Checks HostAndPort as a value: its valid range, text, equality, hash and JSON form, with a
 * missing host as a case of its own.
 */
#include "nubo/core/net/HostAndPort.h"

#include <gtest/gtest.h>

#include "doz/utils/Json.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/StringHash.h"

namespace nubo::core::net {
namespace {

using doz::utils::Json;

TEST(HostAndPortTest, ValidityAndText) {
    // Both ends of the port range, 0 and 65535, are valid. Values outside it can still be stored,
    // so whoever uses an endpoint has to ask isValid.
    const std::tuple<std::optional<std::string>, int32_t, bool> cases[] = {
        {"h", 65535, true}, {"h", 0, true}, {"h", 65536, false}, {"h", -1, false}, {"", 80, false}, {std::nullopt, 80, false},
    };
    for (const auto& [host, port, valid] : cases) EXPECT_EQ(HostAndPort(host, port).isValid(), valid) << port;
    EXPECT_EQ(HostAndPort("example.org", 443).toString(), "HostAndPort[host=example.org,port=443]");
    EXPECT_EQ(HostAndPort().toString(), "HostAndPort[host=null,port=0]");
}

TEST(HostAndPortTest, EqualityAndHash) {
    EXPECT_EQ(HostAndPort("a", 1), HostAndPort("a", 1));
    EXPECT_NE(HostAndPort("a", 1), HostAndPort("a", 2));
    EXPECT_NE(HostAndPort("a", 1), HostAndPort(std::nullopt, 1));
    // A missing host adds nothing to the hash; a present one adds 31 times its string hash.
    EXPECT_EQ(HostAndPort(std::nullopt, 7).hashCode(), 16337 + 7);
    EXPECT_EQ(HostAndPort("a", 7).hashCode(), 16337 + 31 * doz::utils::stringHash("a") + 7);
}

TEST(HostAndPortTest, JsonFormNeedsThePort) {
    Json json(doz::utils::JsonWriter::OutputType::json);
    EXPECT_EQ(json.toJson(HostAndPort("h.example", 8443)), R"({"host":"h.example","port":8443})");
    EXPECT_EQ(json.toJson(HostAndPort()), R"({"host":null,"port":0})");
    // Names match regardless of case, and a number in quotes is accepted for the port.
    EXPECT_EQ(json.fromJson<HostAndPort>(R"({"PORT":"9","Host":"x"})"), HostAndPort("x", 9));
    EXPECT_EQ(json.fromJson<HostAndPort>(R"({"port":9})"), HostAndPort(std::nullopt, 9));
    // The host may be left out, but a port that is missing or null is an error and does not fall
    // back to 0.
    EXPECT_THROW(json.fromJson<HostAndPort>(R"({"host":"x"})"), doz::utils::SerializationException);
    EXPECT_THROW(json.fromJson<HostAndPort>(R"({"host":"x","port":null})"), doz::utils::SerializationException);
}

}  // namespace
}  // namespace nubo::core::net
