/*
 * Runs redactForLog over a table of texts and compares each result exactly, so spacing, comments
 * and escapes outside the replaced values must survive unchanged. The inputs range from strict
 * JSON to unquoted names, an unterminated string and plain prose.
 */
#include "nubo/core/packets/LogRedaction.h"

#include <gtest/gtest.h>

#include <string>

namespace nubo::core::packets {
namespace {

TEST(LogRedactionTest, LeavesOutCredentialValuesWhereverTheyStandAndCutsPayloads) {
    struct Case {
        std::string text;
        std::string logged;
    };
    const std::string payload(100, 'Q');
    // Each row is the input, then the expected log text. Names match in any letter case and after
    // unescaping, but not inside a string value. The 100-character payload keeps 32 characters
    // plus its length; that row's x delimiter is needed because its text contains )" itself.
    const Case cases[] = {
        {R"({"category":1,"code":1,"token":"secret","provider":0})", R"({"category":1,"code":1,"token":"***","provider":0})"},
        {R"({"sessionId":"s-1","plexaToken":"p-2","name":"Ann"})", R"({"sessionId":"***","plexaToken":"***","name":"Ann"})"},
        {R"({"TOKEN" : "x","SessionID":"y"})", R"({"TOKEN" : "***","SessionID":"***"})"},
        {R"({"tok\u0065n":"escaped name"})", R"({"tok\u0065n":"***"})"},
        {R"({token: bare words, next: 1})", R"({token: ***, next: 1})"},
        {"{/*note*/token // line\n : \"x\"}", "{/*note*/token // line\n : \"***\"}"},
        {R"({"token":{"nested":"x"},"a":[1,{"sessionId":5}]})", R"({"token":***,"a":[1,{"sessionId":***}]})"},
        {R"({"data":{"conn":{"host":"h","port":1},"token":"t"}})", R"({"data":{"conn":{"host":"h","port":1},"token":"***"}})"},
        {R"({"note":"the token: secret","b":"\"token\":\"x\""})", R"({"note":"the token: secret","b":"\"token\":\"x\""})"},
        {R"({"token":"unterminated)", R"({"token":"***")"},
        {R"({"cdata":")" + payload + R"("})", R"({"cdata":")" + std::string(32, 'Q') + R"x(...(100 characters)"})x"},
        {R"({"cdata":"short"})", R"({"cdata":"short"})"},
        {"not json at all", "not json at all"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(redactForLog(c.text), c.logged) << c.text;
}

}  // namespace
}  // namespace nubo::core::packets
