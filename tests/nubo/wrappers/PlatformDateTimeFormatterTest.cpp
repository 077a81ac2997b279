/*
 * Checks how epoch milliseconds become text under a letter pattern and how such text is read back.
 * Two tables pair a time zone and a pattern with the expected result, and the other tests cover
 * refused patterns, two-digit years and the round trip. Where the zone matters, a TimeZone is set
 * up before the formatter is called. A bad pattern throws, while text that does not fit its
 * pattern gives an empty optional.
 */
#include "nubo/wrappers/PlatformDateTimeFormatter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "doz/utils/Exceptions.h"
#include "support/Failures.h"
#include "support/TimeZone.h"

namespace nubo::wrappers {
namespace {

using doz::support::messageOf;
using doz::utils::IllegalArgumentException;
using doz::support::TimeZone;

// 2023-11-14T22:13:20.123Z, a Tuesday.
constexpr int64_t tuesdayEvening = 1700000000123;

// The zone is a POSIX TZ string, whose sign counts hours west of Greenwich: "IST-5:30" means an
// offset of +05:30 and "NST+3:30" one of -03:30.
struct FormatCase {
    const char* zone;
    int64_t date;
    const char* pattern;
    const char* expected;
};

TEST(PlatformDateTimeFormatterTest, FormatsEachLetterInTheZoneInForce) {
    // Noon, 43200000 ms, tells the hour letters apart: h and k write 12 and K writes 0, while
    // midnight gives 12 for h and 24 for k. The last row lies one millisecond before the epoch, so
    // the split into days and seconds has to round down, not toward zero.
    const FormatCase cases[] = {
        {"UTC", 0, "yyyy-MM-dd'T'HH:mm:ss.SSSZ", "1970-01-01T00:00:00.000+0000"},
        {"UTC", tuesdayEvening, "yyyy-MM-dd' | 'HH:mm:ss.SSS", "2023-11-14 | 22:13:20.123"},
        {"UTC", tuesdayEvening, "yyyyMMdd_HHmmss", "20231114_221320"},
        {"UTC", tuesdayEvening, "yyyyMMdd_HHmmss_SSS", "20231114_221320_123"},
        {"UTC", tuesdayEvening, "yy/M/d H:m:s S", "23/11/14 22:13:20 123"},
        {"UTC", tuesdayEvening, "EEE, MMM d, EEEE MMMM", "Tue, Nov 14, Tuesday November"},
        {"UTC", tuesdayEvening, "h:mm a, K, k, D, G", "10:13 PM, 10, 22, 318, AD"},
        {"UTC", 43200000, "h a k K", "12 PM 12 0"},
        {"UTC", 0, "h a k", "12 AM 24"},
        {"UTC", tuesdayEvening, "X|XX|XXX|z", "Z|Z|Z|UTC"},
        {"UTC", tuesdayEvening, "'o''clock' ''", "o'clock '"},
        {"IST-5:30", 0, "yyyy-MM-dd HH:mm Z XXX XX X z", "1970-01-01 05:30 +0530 +05:30 +0530 +05 IST"},
        {"NST+3:30", 0, "yyyy-MM-dd HH:mm Z XXX", "1969-12-31 20:30 -0330 -03:30"},
        {"UTC", -1, "yyyy-MM-dd HH:mm:ss.SSS", "1969-12-31 23:59:59.999"},
    };
    // One formatter serves rows in different zones, so a zone remembered from an earlier call
    // would fail the rows after a change.
    PlatformDateTimeFormatter formatter;
    for (const FormatCase& c : cases) {
        TimeZone zone(c.zone);
        EXPECT_EQ(formatter.format(c.date, c.pattern), c.expected) << c.pattern << " in " << c.zone;
    }
}

TEST(PlatformDateTimeFormatterTest, RefusesLettersOutsideThePatternLanguage) {
    PlatformDateTimeFormatter formatter;
    EXPECT_EQ(messageOf<IllegalArgumentException>([&] { formatter.format(0, "yyyy-qq"); }),
              "Illegal pattern character 'q'");
    EXPECT_EQ(messageOf<IllegalArgumentException>([&] { formatter.parse("x", "'open"); }), "Unterminated quote");
}

struct ParseCase {
    const char* zone;
    const char* text;
    const char* pattern;
    std::optional<int64_t> expected;
};

TEST(PlatformDateTimeFormatterTest, ParsesLenientlyAndRefusesTextThatDoesNotMatch) {
    const int64_t hour = 3600000;
    // An offset in the text wins over the zone in force: 22:13:20 at -0530 is 03:43:20 UTC the
    // next day, hence the added 11 * hour / 2. Without an offset the zone counts, as in the EET
    // row. Month 13 of 2023 rolls over into January 2024.
    const ParseCase cases[] = {
        {"UTC", "2023-11-14T22:13:20+0000", "yyyy-MM-dd'T'HH:mm:ssZ", 1700000000000},
        {"UTC", "2023-11-14T22:13:20+0200", "yyyy-MM-dd'T'HH:mm:ssZ", 1700000000000 - 2 * hour},
        {"UTC", "2023-11-14T22:13:20-0530", "yyyy-MM-dd'T'HH:mm:ssZ", 1700000000000 + 11 * hour / 2},
        {"UTC", "2023-11-14T22:13:20GMT+02:00", "yyyy-MM-dd'T'HH:mm:ssZ", 1700000000000 - 2 * hour},
        // "Z" reads only the numeric offset without a colon; the colon form is "XXX".
        {"UTC", "2023-11-14T22:13:20+02:00", "yyyy-MM-dd'T'HH:mm:ssZ", std::nullopt},
        {"UTC", "2023-11-14T22:13:20+02:00", "yyyy-MM-dd'T'HH:mm:ssXXX", 1700000000000 - 2 * hour},
        {"UTC", "2023-11-14T22:13:20Z", "yyyy-MM-dd'T'HH:mm:ssX", 1700000000000},
        {"UTC", "2023-11-14T22:13:20.123-0800", "yyyy-MM-dd'T'HH:mm:ss.SSSZ", tuesdayEvening + 8 * hour},
        {"EET-2", "2023-11-14 22:13:20", "yyyy-MM-dd HH:mm:ss", 1700000000000 - 2 * hour},
        {"UTC", "20231114_221320", "yyyyMMdd_HHmmss", 1700000000000},
        {"UTC", "2023-13-01", "yyyy-MM-dd", 1704067200000},
        {"UTC", "2023-11-14 trailing words", "yyyy-MM-dd", 1699920000000},
        {"UTC", "Tue, 14 Nov 2023 10:13:20 PM", "EEE, d MMM yyyy hh:mm:ss a", 1700000000000},
        {"UTC", "14 november 2023", "d MMMM yyyy", 1699920000000},
        {"UTC", "2023-11-14", "yyyy-MM-dd'T'HH:mm:ssZ", std::nullopt},
        {"UTC", "2023/11/14", "yyyy-MM-dd", std::nullopt},
        {"UTC", "", "yyyy", std::nullopt},
        {"UTC", "99999999999999-01-01", "yyyy-MM-dd", std::nullopt},
    };
    PlatformDateTimeFormatter formatter;
    for (const ParseCase& c : cases) {
        TimeZone zone(c.zone);
        EXPECT_EQ(formatter.parse(c.text, c.pattern), c.expected) << c.text << " with " << c.pattern;
    }
}

TEST(PlatformDateTimeFormatterTest, ReadsATwoDigitYearWithinEightyYearsBeforeAndTwentyAfterToday) {
    TimeZone zone("UTC");
    PlatformDateTimeFormatter formatter;
    // The window moves with the current date: 23 is read as 2023 as long as the test runs between
    // about 2003 and 2103.
    const std::optional<int64_t> read = formatter.parse("23-01-01", "yy-MM-dd");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(formatter.format(*read, "yyyy-MM-dd"), "2023-01-01");
    // Four digits under "yy" are taken as they are.
    EXPECT_EQ(formatter.format(formatter.parse("1923-01-01", "yy-MM-dd").value(), "yyyy"), "1923");
}

TEST(PlatformDateTimeFormatterTest, WhatItWritesItReadsBack) {
    PlatformDateTimeFormatter formatter;
    for (const char* zoneName : {"UTC", "IST-5:30", "NST+3:30"}) {
        TimeZone zone(zoneName);
        // Each pattern keeps the milliseconds, or the final 123 would be lost. The last one writes
        // no offset, so it reads back right only because both calls run in the same zone.
        for (const char* pattern : {"yyyy-MM-dd'T'HH:mm:ss.SSSZ", "yyyy-MM-dd'T'HH:mm:ss.SSSXXX", "yyyyMMdd_HHmmss_SSS"}) {
            EXPECT_EQ(formatter.parse(formatter.format(tuesdayEvening, pattern), pattern), tuesdayEvening)
                << pattern << " in " << zoneName;
        }
    }
}

}  // namespace
}  // namespace nubo::wrappers
