/*
 * Pins the exact JSON text that requests produce, then checks the hexadecimal form in which tokens
 * travel. Requests are filled by small functions and written as strings, and these are compared
 * character by character, so a renamed, reordered or missing key fails even where a JSON reader
 * would see no difference. The last two tests take a token through writing and reading, and make
 * sure that a token which cannot survive that trip raises an error instead of being sent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "doz/utils/Exceptions.h"

#include "nubo/core/general/AddApplicationNoteRequest.h"
#include "nubo/core/general/AuthenticationRequest.h"
#include "nubo/core/general/CollectPendingPlayerAwardRequest.h"
#include "nubo/core/general/GameResultRequest.h"
#include "nubo/core/general/GameStatisticsRequest.h"
#include "nubo/core/general/GetAllBuddyRequestsRequest.h"
#include "nubo/core/general/GetFriendSuggestionsRequest.h"
#include "nubo/core/general/GetLocalesRequest.h"
#include "nubo/core/general/GetLocalizedDataRequest.h"
#include "nubo/core/general/GetPlatformBuddiesRequest.h"
#include "nubo/core/general/GetPlayerLevelRequest.h"
#include "nubo/core/general/GetPlayerRankRequest.h"
#include "nubo/core/general/JoinGameRequest.h"
#include "nubo/core/general/OnlineStatusRequest.h"
#include "nubo/core/general/PingRequest.h"
#include "nubo/core/general/TokenAuthenticationRequest.h"
#include "nubo/core/general/UnfinishedActiveGamesRequest.h"
#include "nubo/core/general/UpdateFriendsStatusRequest.h"
#include "nubo/core/general/UpgradeGuestUserRequest.h"
#include "nubo/core/general/AddDeviceInformationRequest.h"
#include "nubo/core/packets/WireTesting.h"

namespace nubo::core::general {
namespace {

using enums::CompressionType;

using nubo::testing::sent;

TEST(GeneralRequestsTest, WriteTheEnvelopeThenTheirKeysExactly) {
    struct Case {
        // A function rather than a finished string, so the request is built and written only when
        // the loop reaches its row. sent<R>(fill) supplies such a function for a request of type R
        // set up by fill.
        std::function<std::string()> write;
        std::string json;
    };
    // The envelope, category and code, comes first in each row. Unset fields follow two rules:
    // optional extras such as "deviceId" and "compression" disappear, while others are written
    // with a default, for example "filters":null, "ts":0, "onlineOnly":false or "status":-1.
    // Moving a field from one rule to the other changes the wire format. In the device information
    // the unset entries are written as null too, and its blocks and their keys stand in
    // alphabetical order.
    const Case cases[] = {
        {[] { return AuthenticationRequest(enums::AuthenticationType::Token).toJson(); },
         R"({"category":1,"code":1,"authType":1,"version":"1.6.0","extended":true})"},
        {[] {
             AuthenticationRequest request(enums::AuthenticationType::Password);
             // An empty id is still written as "deviceId":"". Only an id that was never set is
             // left out, as in the row above.
             request.deviceId = "";
             request.compression = CompressionType::zlib;
             return request.toJson();
         },
         R"({"category":1,"code":1,"authType":2,"version":"1.6.0","extended":true,"deviceId":"","compression":"zlib"})"},
        {sent<TokenAuthenticationRequest>([](auto& r) {
             r.provider = enums::TokenProvider::Apple;
             // One pair of digits stands for each code point: A is 41, ~ is 7e and U+00FF is ff,
             // the highest value that fits in two digits. Its UTF-8 bytes would have given c3bf
             // instead.
             r.token = "A~\u00ff";
         }),
         R"({"category":1,"code":1,"authType":1,"version":"1.6.0","extended":true,"provider":10,"token":"417eff"})"},
        {sent<TokenAuthenticationRequest>([](auto& r) {
             r.deviceId = "dev-1";
             r.compression = CompressionType::zlib;
             // The provider is left alone in this row and goes out as 0.
             r.token = "t";
         }),
         R"({"category":1,"code":1,"authType":1,"version":"1.6.0","extended":true,"deviceId":"dev-1","compression":"zlib","provider":0,"token":"74"})"},
        {sent<UpgradeGuestUserRequest>([](auto& r) {
             r.provider = enums::TokenProvider::Facebook;
             // The token has the same hexadecimal form as in authentication, a as 61 and b as 62,
             // but the authentication keys, such as "authType" and "version", are absent.
             r.token = "ab";
         }),
         R"({"category":1,"code":25,"provider":1,"token":"6162"})"},
        {sent<AddDeviceInformationRequest>([](auto& r) { r.deviceInfo.emplace().application->name = "Brisora"; }),
         R"({"category":1,"code":7,"deviceInfo":{"Application":{"Edition":null,"Language":null,"Name":"Brisora","User-Agent":null,"Version":null},)"
         R"("Hardware":{"Category":null,"Manufacturer":null,"Model":null,"ProcessorArch":null},)"
         R"("Network":{"CarrierName":null,"ConnType":null,"MCC":null,"MNC":null},)"
         R"("OS":{"Architecture":null,"CodeName":null,"Edition":null,"Name":null,"Version":null}}})"},
        {[] { return PingRequest(1700000000123).toJson(); }, R"({"category":1,"code":28,"ts":1700000000123})"},
        {[] { return PingRequest().toJson(); }, R"({"category":1,"code":28,"ts":0})"},
        {sent<AddApplicationNoteRequest>([](auto& r) {
             // The note is optional and has to be created before its fields can be set.
             r.note.emplace();
             r.note->type = "exception";
             // The line break is a real one here. The expected text is a raw string, so it holds a
             // backslash and an n: the writer has to escape control characters.
             r.note->data = "line 1\nline 2";
         }),
         R"({"category":1,"code":29,"note":{"type":"exception","data":"line 1\nline 2"}})"},
        {sent<JoinGameRequest>([](auto& r) {
             r.gameConfigId = "c";
             r.gameSessionId = "s";
         }),
         R"({"category":1,"code":4,"gameConfigId":"c","gameSessionId":"s"})"},
        {sent<UnfinishedActiveGamesRequest>([](auto& r) { r.gameConfigId = "c"; }), R"({"category":1,"code":6,"gameConfigId":"c"})"},
        {sent<OnlineStatusRequest>([](auto& r) { r.gameConfigId = "c"; }), R"({"category":1,"code":11,"gameConfigId":"c"})"},
        {sent<GetAllBuddyRequestsRequest>([](auto& r) { r.gameConfigId = "c"; }), R"({"category":1,"code":15,"gameConfigId":"c"})"},
        {sent<UpdateFriendsStatusRequest>([](auto& r) {
             r.gameConfigId = "c";
             // This is 2^53 + 1, the first whole number a double cannot hold. It would come out as
             // ...992 if the id passed through floating point on its way to the text.
             r.friendId = 9007199254740993;
             // Accept goes out as its id, 1. The next row leaves the status unset and gets -1.
             r.status = enums::SocialContactFriendsStatus::Accept;
         }),
         R"({"category":1,"code":16,"gameConfigId":"c","userFriendID":9007199254740993,"status":1})"},
        {sent<UpdateFriendsStatusRequest>([](auto&) {}), R"({"category":1,"code":16,"gameConfigId":null,"userFriendID":0,"status":-1})"},
        {sent<GetPlatformBuddiesRequest>([](auto& r) { r.gameConfigId = "c"; }), R"({"category":1,"code":17,"gameConfigId":"c","onlineOnly":false})"},
        {sent<GetPlatformBuddiesRequest>([](auto& r) {
             r.gameConfigId = "c";
             r.onlineOnly = true;
             // The member is compressionType, the key "compression". It is written only because it
             // is set; the row above has no such key.
             r.compressionType = CompressionType::zlib;
         }),
         R"({"category":1,"code":17,"gameConfigId":"c","onlineOnly":true,"compression":"zlib"})"},
        {sent<GetFriendSuggestionsRequest>([](auto& r) { r.gameConfigId = "c"; }), R"({"category":1,"code":21,"gameConfigId":"c"})"},
        {sent<GameStatisticsRequest>([](auto& r) { r.gameConfigId = "c"; }), R"({"category":1,"code":8,"gameConfigId":"c","filters":null})"},
        {sent<GameResultRequest>([](auto& r) { r.gsid = "g"; }), R"({"category":1,"code":9,"gsid":"g"})"},
        {sent<GetPlayerLevelRequest>([](auto& r) { r.gameConfigId = "c"; }), R"({"category":1,"code":12,"gameConfigId":"c"})"},
        {sent<GetPlayerRankRequest>([](auto& r) {
             r.gameConfigId = "c";
             r.playerIds = std::vector<int64_t>{42};
         }),
         R"({"category":1,"code":13,"gameConfigId":"c","playerIds":[42]})"},
        {sent<CollectPendingPlayerAwardRequest>([](auto& r) {
             r.gameConfigId = "c";
             r.gameSessionId = "g";
         }),
         R"({"category":1,"code":20,"gameConfigId":"c","gameSessionId":"g"})"},
        {sent<GetLocalesRequest>([](auto& r) { r.gameConfigId = "c"; }), R"({"category":1,"code":26,"gameConfigId":"c"})"},
        {sent<GetLocalizedDataRequest>([](auto& r) {
             r.gameConfigId = "c";
             // The member language is written under the shorter key "lang".
             r.language = "de";
         }),
         R"({"category":1,"code":27,"gameConfigId":"c","lang":"de"})"},
        {sent<GetLocalizedDataRequest>([](auto& r) {
             r.gameConfigId = "c";
             r.language = "de";
             // Here "compression" comes after the request's own keys, whereas the token
             // authentication above writes it before "provider" and "token". The position is part
             // of the compared text.
             r.compression = CompressionType::zlib;
         }),
         R"({"category":1,"code":27,"gameConfigId":"c","lang":"de","compression":"zlib"})"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.write(), c.json);
}

TEST(GeneralRequestsTest, ATokenReadsBackFromItsHexForm) {
    // Within this test the variable hides the helper function of the same name.
    TokenAuthenticationRequest sent;
    sent.provider = enums::TokenProvider::Guest;
    // Every character here lies between U+0020 and U+00FF and so has a two-digit form. The last,
    // U+00E9, would come back altered if writing and reading disagreed on code points and bytes.
    sent.token = "token##GE##token \u00e9";
    const auto back = nubo::testing::readRecord<TokenAuthenticationRequest>(sent.toJson());
    EXPECT_EQ(back.token, sent.token);
    EXPECT_EQ(back.provider, enums::TokenProvider::Guest);
    // The test never sets this field, so the value stems from the request's own code, 1.
    EXPECT_EQ(back.requestType, enums::GeneralRequestType::Authenticate);
}

TEST(GeneralRequestsTest, ATokenItsHexFormCannotCarryIsNeverWritten) {
    // A tab is U+0009, which needs only one digit and would upset the reading in pairs. The other
    // texts hold a code point above U+00FF, which needs more than two; one such character spoils
    // the whole token, even after the valid U+00E9.
    for (const char* token : {"tab\tinside", "\u0100", "\u00e9\u4e2d", "emoji \U0001F600"}) {
        UpgradeGuestUserRequest request;
        request.token = token;
        // The error comes at the time of writing, not when the token is assigned, so code that
        // calls toJson has to be ready for it.
        EXPECT_THROW(request.toJson(), doz::utils::IllegalArgumentException) << token;
    }
}

}  // namespace
}  // namespace nubo::core::general
