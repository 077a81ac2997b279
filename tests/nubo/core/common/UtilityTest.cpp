/*
 * Drives the shared helper functions with tables of good and bad input: length-prefixed compressed
 * payloads inside JSON, log text with credentials masked, digests, hexadecimal text, dates,
 * addresses and screen size. The platform host is global state, so a test that wants one holds a
 * HostInstalled object for as long as it makes calls. Where a helper reports trouble by logging, a
 * LogCapture in the same scope records the lines, and the test checks both the result and what was
 * logged.
 */
#include "nubo/core/common/Utility.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "doz/utils/Base64Coder.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/JsonReader.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/ScreenInfo.h"
#include "nubo/support/LogCapture.h"
#include "nubo/wrappers/LinuxPlatformHelper.h"
#include "nubo/wrappers/PlatformCompressor.h"
#include "support/Failures.h"
#include "support/TestApplication.h"

namespace nubo::core::common {
namespace {

using doz::support::messageOf;
using doz::utils::JsonReader;
using doz::utils::JsonValue;

// A Linux host installed for one test.
class HostInstalled {
public:
    // Whatever host was installed before is replaced and not remembered, so two of these objects
    // must not be nested.
    explicit HostInstalled(std::shared_ptr<PlatformHelper> helper = std::make_shared<nubo::wrappers::LinuxPlatformHelper>()) {
        PlatformHelper::install(std::move(helper));
    }
    // Runs on scope exit, also when a fatal ASSERT returns early, so no host leaks into the next
    // test. The first half of the tablet test depends on having none.
    ~HostInstalled() { PlatformHelper::install(nullptr); }
};

// The caller owns the tree. Tests that pass parse(...).get() straight into a call rely on the
// temporary living until the end of the full expression.
std::unique_ptr<JsonValue> parse(const std::string& json) { return JsonReader().parse(json); }

// Encodes the whole payload, its four length bytes included.
std::string cdataOf(const std::vector<uint8_t>& payload) { return doz::utils::Base64Coder::encode(payload); }

// Replaces only the stored length and leaves the compressed bytes as they were. The payload is
// taken by value, so the caller's copy stays intact; it must hold at least four bytes.
std::vector<uint8_t> withLength(std::vector<uint8_t> payload, int32_t length) {
    const auto header = Utility::intToByteArray(length);
    std::copy(header.begin(), header.end(), payload.begin());
    return payload;
}

TEST(UtilityTest, FrameLengthBytes) {
    EXPECT_EQ(Utility::intToByteArray(-1), (std::array<uint8_t, 4>{0xFF, 0xFF, 0xFF, 0xFF}));
    // 258 is 1 * 256 + 2, which shows that the most significant byte comes first.
    EXPECT_EQ(Utility::intToByteArray(258), (std::array<uint8_t, 4>{0, 0, 1, 2}));
    // The top bit of the first byte is the sign bit, so lengths are signed and a payload can carry
    // a negative one.
    const uint8_t minimum[] = {0x80, 0, 0, 0};
    const uint8_t twoFiftySix[] = {0, 0, 1, 0};
    EXPECT_EQ(Utility::byteArrayToInt(minimum), INT32_MIN);
    EXPECT_EQ(Utility::byteArrayToInt(twoFiftySix), 256);
    // Anything but four bytes is an error that names the size found; it is not padded.
    const uint8_t three[] = {1, 2, 3};
    EXPECT_EQ(messageOf<doz::utils::IllegalArgumentException>([&] { Utility::byteArrayToInt(three); }),
              "Invalid data size: 3");
}

TEST(UtilityTest, CdataDecodesOnlyAPayloadOfExactlyItsLength) {
    doz::support::TestApplication app;
    HostInstalled host;
    support::LogCapture log;
    nubo::wrappers::PlatformCompressor compressor;
    const std::string text = R"({"buddies":[{"id":7}]})";
    // A payload is the size of the plain text in four bytes, then a zlib stream. This text has 22
    // bytes, so the header holds 22, and the refused cases below try 21 and 23.
    const std::vector<uint8_t> good = compressor.compress(text);
    // The key is spelled "CData" here and "cdata" further down; both must be found.
    const auto decoded = Utility::cdataToJson(parse("{\"CData\":\"" + cdataOf(good) + "\"}").get());
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->require("buddies").require(0).getInt("id", 0), 7);
    // A byte that is not UTF-8 in a name costs that letter only.
    const std::string misspelt = "{\"buddies\":[{\"id\":8,\"name\":\"A\xE9" "da\"}]}";
    const auto buddy = Utility::cdataToJson(parse("{\"cdata\":\"" + cdataOf(compressor.compress(misspelt)) + "\"}").get());
    ASSERT_NE(buddy, nullptr);
    // The literal is split before "da" because d and a are hexadecimal digits and would otherwise
    // extend the \xBD escape.
    EXPECT_EQ(buddy->require("buddies").require(0).getString("name", ""), "A\xEF\xBF\xBD" "da");

    struct Case {
        const char* behaviour;
        std::string cdata;
    };
    std::vector<uint8_t> raw(good.begin(), good.end());
    // Bytes 0 to 3 keep the right length and only the two header bytes after them go, so it is the
    // stream format that gets this case refused, not the length.
    raw.erase(raw.begin() + 4, raw.begin() + 6);  // a raw deflate stream, without the zlib header
    // The rows fail at different stages: "@@@@" has a valid Base64 length but characters outside
    // the alphabet, three bytes are too few for the length field, and "{nope" unpacks correctly
    // and fails only when it is read as JSON.
    const Case refused[] = {
        {"length one short", cdataOf(withLength(good, static_cast<int32_t>(text.size()) - 1))},
        {"length one long", cdataOf(withLength(good, static_cast<int32_t>(text.size()) + 1))},
        {"a raw deflate stream", cdataOf(raw)},
        {"a length far beyond the cap", cdataOf(withLength(good, 1 << 30))},
        {"a negative length", cdataOf(withLength(good, -5))},
        {"three bytes", cdataOf({0, 0, 0})},
        {"not Base64", "@@@@"},
        {"a length that is not a multiple of 4", "QUJD="},
        {"text that is not JSON", cdataOf(compressor.compress(std::string("{nope")))},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(Utility::cdataToJson(parse("{\"cdata\":\"" + c.cdata + "\"}").get()), nullptr) << c.behaviour;
    }
    // One line for each refusal and none for the two payloads that were read before. The expected
    // total comes from the array, so a new row needs no change here.
    EXPECT_EQ(log.count("ERRO Exception. B64Data: "), static_cast<int32_t>(std::size(refused)));
    // No "cdata" string at all: none, and nothing logged.
    EXPECT_EQ(Utility::cdataToJson(parse(R"({"cdata":5})").get()), nullptr);
    EXPECT_EQ(Utility::cdataToJson(parse(R"({"other":"x"})").get()), nullptr);
    EXPECT_EQ(Utility::cdataToJson(nullptr), nullptr);
    // The total has not moved, so the three calls above logged nothing.
    EXPECT_EQ(log.count("ERRO Exception. B64Data: "), static_cast<int32_t>(std::size(refused)));
}

TEST(UtilityTest, CompressorRoundTripsAndReadsAnEmptyText) {
    nubo::wrappers::PlatformCompressor compressor;
    const std::string text(5000, 'q');
    const std::vector<uint8_t> packed = compressor.compress(text);
    // The first four bytes give the size of the plain text, not of the packed data.
    EXPECT_EQ(Utility::byteArrayToInt(std::span(packed).first(4)), 5000);
    EXPECT_EQ(compressor.decompressToString(packed), text);
    EXPECT_EQ(compressor.decompressToString(compressor.compress(std::string())), "");
    // A stored length of 0 gives an empty result although the stream still holds "ab". That
    // differs from a length that is merely one short, which cdataToJson refuses above.
    EXPECT_EQ(compressor.decompress(withLength(compressor.compress(std::string("ab")), 0)), std::vector<uint8_t>{});
    // Two bytes cannot hold the length field. The compressor throws here, whereas cdataToJson
    // answers a payload that is too short with null.
    EXPECT_THROW(compressor.decompressToString(std::vector<uint8_t>{0, 0}), doz::utils::NullPointerException);
}

TEST(UtilityTest, JsonFromBytesLogsWhatItCannotReadWithoutCredentials) {
    support::LogCapture log;
    const std::string good = R"({"a":[1,2]})";
    EXPECT_NE(Utility::byteArrayToJson(std::span(reinterpret_cast<const uint8_t*>(good.data()), good.size())), nullptr);
    // The text breaks off inside the array, so there is no parsed tree to mask. The token still
    // has to be hidden in the logged text, which means the masking must cope with broken JSON.
    const std::string bad = R"({"token":"s3cret","x":[)";
    EXPECT_EQ(Utility::byteArrayToJson(std::span(reinterpret_cast<const uint8_t*>(bad.data()), bad.size())), nullptr);
    EXPECT_TRUE(log.contains(R"(ERRO JSON: {"token":"***","x":[)"));
    // A byte that is not UTF-8 is read as U+FFFD, and the rest of the message with it.
    const uint8_t invalidUtf8[] = {'{', '"', 'a', '"', ':', '"', 0xC3, '"', ',', '"', 'b', '"', ':', '1', '}'};
    // 0xC3 opens a two-byte sequence, but the next byte is the closing quote. Only the 0xC3 may be
    // replaced: if the quote were swallowed with it, the string would run on and "b" would be
    // lost.
    const auto read = Utility::byteArrayToJson(invalidUtf8);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getString("a", ""), "\xEF\xBF\xBD");
    EXPECT_EQ(read->getInt("b", 0), 1);
    // Looks at all captured lines, so the value cannot slip out through a different message
    // either.
    for (const std::string& line : log.recorder().lines()) EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
}

TEST(UtilityTest, LogTextLeavesCredentialsOutAndCutsPayloads) {
    const std::string longPayload(200, 'B');
    const std::pair<std::string, std::string> cases[] = {
        {R"({"token":"abc","name":"x"})", R"({"token":"***","name":"x"})"},
        {R"({Token: abc, PLEXATOKEN:"q", sessionID : 12})", R"({Token: "***", PLEXATOKEN:"***", sessionID : "***"})"},
        {R"({"data":{"sessionId":"s1"},"list":[{"plexaToken":{"deep":1}}]})",
         R"({"data":{"sessionId":"***"},"list":[{"plexaToken":"***"}]})"},
        {R"({"tok\u0065n":"abc"})", R"({"tok\u0065n":"***"})"},
        {R"({"msg":"token: abc","tokens":"kept"})", R"({"msg":"token: abc","tokens":"kept"})"},
        {R"({"token":"unterminated)", R"({"token":"***")"},
        {"{\"cdata\":\"" + longPayload + "\"}",
         "{\"cdata\":\"" + std::string(32, 'B') + "... (200 bytes)\"}"},
        {R"({"cdata":"short"})", R"({"cdata":"short"})"},
        // The lenient reader takes comments between a name, its colon and its value.
        {R"({token /*x*/ : "v"})", R"({token /*x*/ : "***"})"},
        {"{\"token\"// c\n:\"v\",\"a\":1}", "{\"token\"// c\n:\"***\",\"a\":1}"},
        {"{token: // c\n \"v\"}", "{token: // c\n \"***\"}"},
        {R"({/* " */ token: "v"})", R"({/* " */ token: "***"})"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Utility::toLogText(text), expected) << text;
    const std::string huge = "[" + std::string(10000, '1') + "]";
    const std::string cut = Utility::toLogText(huge);
    // The limit applies to the text that is kept; the note with the full size, 10000 digits and
    // two brackets, is added on top of it.
    EXPECT_EQ(cut.size(), Utility::MAX_LOGGED_TEXT + std::string("... (10002 bytes)").size());
    EXPECT_TRUE(cut.ends_with("... (10002 bytes)"));
    // A limit of 3 falls inside the second two-byte letter, so the cut steps back to 2 bytes to
    // keep valid UTF-8. The note still gives the full 4 bytes.
    EXPECT_EQ(Utility::excerpt("\xC3\xA9\xC3\xA9", 3), "\xC3\xA9... (4 bytes)");
}

TEST(UtilityTest, ValueLookups) {
    const auto value = parse(R"({"Three":3,"half":3.5,"text":"3","nothing":null})");
    // "three" finds "Three", as the lookup ignores letter case.
    EXPECT_EQ(Utility::getIntegerOrNull(value.get(), "three"), 3);
    // A fraction is not rounded, and the text "3" in the next check is not converted.
    EXPECT_EQ(Utility::getIntegerOrNull(value.get(), "half"), std::nullopt);
    EXPECT_EQ(Utility::getIntegerOrNull(value.get(), "text"), std::nullopt);
    EXPECT_EQ(Utility::getIntegerOrNull(value.get(), "nothing"), std::nullopt);
    EXPECT_EQ(Utility::getIntegerOrNull(value.get(), "missing"), std::nullopt);
    EXPECT_EQ(Utility::getIntegerOrNull(nullptr, "three"), std::nullopt);
    // A key that holds JSON null yields a value, a missing key yields a null pointer.
    // getIntegerOrNull gives no number for either, so only this call tells them apart.
    EXPECT_NE(Utility::getValueOrNull(value.get(), "NOTHING"), nullptr);
    EXPECT_EQ(Utility::getValueOrNull(value.get(), "missing"), nullptr);
}

TEST(UtilityTest, DigestsAndHexadecimalText) {
    EXPECT_EQ(Utility::sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Utility::sha256(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // Digits are not padded: "A" gives 41 and the newline just a. Characters below 16 therefore do
    // not survive the way back through hexToString, which reads pairs.
    EXPECT_EQ(Utility::stringToHex("A\n"), "41a");
    EXPECT_EQ(Utility::stringToHex(""), "");
    // The letter is U+00E9 and gives one pair for its code point, not two for its UTF-8 bytes.
    EXPECT_EQ(Utility::stringToHex("\xC3\xA9"), "e9");
    // The pair 41 is read and the single digit left over is dropped without an error.
    EXPECT_EQ(Utility::hexToString("414"), "A");
    EXPECT_EQ(Utility::hexToString("e9"), "\xC3\xA9");
    EXPECT_EQ(Utility::hexToString(""), "");
    // Pairs are read from the left, so 41 passes and the message names only the failing pair.
    EXPECT_EQ(messageOf<doz::utils::NumberFormatException>([] { Utility::hexToString("41zz"); }),
              "For input string: \"zz\" under radix 16");
}

TEST(UtilityTest, IsoDatesWithAnyOffset) {
    doz::support::TestApplication app;
    HostInstalled host;
    constexpr int64_t utc = 1700000000000;  // 2023-11-14T22:13:20Z
    constexpr int64_t hour = 3600000;
    // An offset ahead of UTC is subtracted: 22:13:20+02:00 is 20:13:20Z. For +05:30 that is eleven
    // half hours, 19800000 ms. Text after the zone, or a date without a time, gives no value at
    // all.
    const std::pair<const char*, std::optional<int64_t>> cases[] = {
        {"2023-11-14T22:13:20Z", utc},
        {"2023-11-14T22:13:20+00:00", utc},
        {"2023-11-14T22:13:20+0000", utc},
        {"2023-11-14T22:13:20+02:00", utc - 2 * hour},
        {"2023-11-14T22:13:20-05:00", utc + 5 * hour},
        {"2023-11-14T22:13:20+10:00", utc - 10 * hour},
        {"2023-11-14T22:13:20+05:30", utc - 11 * hour / 2},
        {"2023-11-14T22:13:20Z garbage", std::nullopt},
        {"2023-11-14", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Utility::parseISO8601DateString(text), expected) << text;
}

TEST(UtilityTest, EmailAddresses) {
    const std::pair<const char*, bool> cases[] = {
        {"", false},
        {"no-at-sign", false},
        {"a@b.c", false},
        {"a@b.de", true},
        {"first.last+tag@sub.example.org", true},
        {"o'neil{x}@mail.museum", true},
        {"a@b.technology", true},
        {"a..b@example.com", false},
        {"a@example", false},
        {"a@example.c0m", false},
        {"a b@example.com", false},
        {"\xC3\xA9l\xC3\xA8ve@example.fr", true},
    };
    for (const auto& [text, valid] : cases) EXPECT_EQ(Utility::isValidEmail(text), valid) << text;
    // The last label may have 63 characters; one more is refused.
    EXPECT_FALSE(Utility::isValidEmail("a@b." + std::string(64, 'x')));
    EXPECT_TRUE(Utility::isValidEmail("a@b." + std::string(63, 'x')));
}

TEST(UtilityTest, SmallTextFunctions) {
    // A minus needs a digit after it and a plus is refused. The row \xD9\xA3 is the Arabic-Indic
    // digit three, so digits are not limited to ASCII.
    const std::tuple<const char*, int32_t, bool> integers[] = {
        {"-", 10, false}, {"", 10, false}, {"+1", 10, false}, {"-12", 10, true}, {"1a", 16, true},
        {"1a", 10, false}, {"\xD9\xA3", 10, true}, {"12 ", 10, false},
    };
    for (const auto& [text, radix, expected] : integers) EXPECT_EQ(Utility::isInteger(text, radix), expected) << text;
    EXPECT_EQ(Utility::repeatedString("ab", 3), "ababab");
    EXPECT_EQ(Utility::repeatedString("ab", 0), "");
    EXPECT_EQ(Utility::repeatedString("ab", -2), "");
    // Whole code points are reversed. Turning round the four bytes of the emoji would leave
    // invalid UTF-8.
    EXPECT_EQ(Utility::reversed("a\xF0\x9F\x98\x80" "b"), "b\xF0\x9F\x98\x80" "a");
    EXPECT_EQ(Utility::normalizedAddress("  AA:BB-CC:0D  "), "aabbcc0d");
    EXPECT_EQ(Utility::normalizedAddress(""), "");
    EXPECT_EQ(Utility::compare(1, 2), -1);
    EXPECT_EQ(Utility::compare(int64_t{5}, int64_t{5}), 0);
    // The difference of these two overflows 64 bits, so a comparison by subtraction could not be
    // relied on here.
    EXPECT_EQ(Utility::compare(INT64_MAX, INT64_MIN), 1);
}

TEST(UtilityTest, TabletByTheHostsFlagElseByTheDiagonal) {
    struct Case {
        int32_t width;
        int32_t height;
        bool tablet;
    };
    // At 100 pixels per inch: 700 x 1 is a little over 7 inches, 699 x 1 a little under.
    const Case cases[] = {{700, 1, true}, {699, 1, false}, {1000, 1000, true}, {300, 500, false}};
    for (const Case& c : cases) {
        doz::backends::headless::HeadlessApplicationConfiguration screen;
        screen.width = c.width;
        screen.height = c.height;
        screen.ppi = 100.0f;
        doz::support::TestApplication app(nullptr, screen);
        support::LogCapture log;
        EXPECT_EQ(Utility::isTablet(), c.tablet) << c.width << "x" << c.height;
        // No host is installed in this loop, and this line shows that one was looked for before
        // the diagonal decided.
        EXPECT_TRUE(log.contains("GetPlatformHelper: null"));
    }
    class FixedScreen : public nubo::wrappers::LinuxPlatformHelper {
    public:
        std::shared_ptr<const ScreenInfo> getScreenInfo() override {
            return std::make_shared<ScreenInfo>(ScreenInfo{true, "tablet", "tablet"});
        }
    };
    doz::support::TestApplication phone;
    // From here a host is present and reports a tablet, so its flag gives the answer.
    HostInstalled host(std::make_shared<FixedScreen>());
    EXPECT_TRUE(Utility::isTablet());
}

}  // namespace
}  // namespace nubo::core::common
