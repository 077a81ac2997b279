/*
 * Checks that keyed archives survive a round trip, that damaged ones are refused, and that writer
 * and reader keep the same size limit. KeyedArchiver collects values and builds the bytes in
 * encodedData(), while KeyedUnarchiver parses everything in its constructor, so constructing one
 * is enough to test a refusal. HandArchive writes the same layout byte by byte, including lengths
 * and counts the real writer would not produce. Refusals must be ArchiveErrors whose text does not
 * quote archived values.
 */
#include "platform/objects/KeyedArchive.h"

#include <gtest/gtest.h>

#include <functional>

namespace platform::objects {
namespace {

// Placed in intact and broken archives alike, so that error texts can be searched for it.
constexpr const char* ARCHIVED_SECRET = "s3cret-token-text";

// Archive bytes laid out by hand, for the damaged and hostile ones.
struct HandArchive {
    std::vector<uint8_t> bytes;
    // Returns a reference to allow chaining. Reading .bytes at the end of a chain copies the
    // vector before the temporary is destroyed.
    HandArchive& raw(std::initializer_list<uint8_t> values) {
        bytes.insert(bytes.end(), values);
        return *this;
    }
    // Least significant byte first: 0x0102 is written as 02 01.
    HandArchive& u16(uint16_t value) { return raw({uint8_t(value), uint8_t(value >> 8)}); }
    HandArchive& u32(uint32_t value) {
        return raw({uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)});
    }
    // Class names and keys have a 16-bit length, values a 32-bit one. The cast keeps only the low
    // 16 bits, so text passed here must be shorter than 65536 bytes.
    HandArchive& text16(const std::string& text) {
        u16(uint16_t(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    HandArchive& text32(const std::string& text) {
        u32(uint32_t(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    // The header of a version-1 archive of class "Token" with `count` entries.
    static HandArchive header(uint32_t count) {
        HandArchive archive;
        // The count is written as given and not checked against the entries that follow, which
        // lets a case claim more than it holds.
        archive.raw({'D', 'Z', 'K', 'A', 1}).text16("Token").u32(count);
        return archive;
    }
};

std::vector<uint8_t> validArchive() {
    KeyedArchiver coder;
    coder.setArchivedClassName("Token");
    coder.encodeString("text", ARCHIVED_SECRET);
    // Negative and too large for 32 bits, so a lost sign or a narrowed integer would show.
    coder.encodeInt64("expires", -4102444800000);
    coder.encodeBool("limited", true);
    coder.encodeStringSet("permissions", {"email", "public_profile"});
    return coder.encodedData();
}

TEST(KeyedArchiveTest, ValuesComeBackUnderTheirKeysAndOtherKeysOrTypesGiveNone) {
    const KeyedUnarchiver decoder(validArchive());
    EXPECT_EQ(decoder.archivedClassName(), "Token");
    EXPECT_EQ(decoder.decodeString("text"), std::optional<std::string>(ARCHIVED_SECRET));
    EXPECT_EQ(decoder.decodeInt64("expires"), std::optional<int64_t>(-4102444800000));
    EXPECT_EQ(decoder.decodeBool("limited"), std::optional<bool>(true));
    EXPECT_EQ(decoder.decodeStringSet("permissions"), (std::set<std::string>{"email", "public_profile"}));
    EXPECT_EQ(decoder.decodeString("missing"), std::nullopt);
    EXPECT_EQ(decoder.decodeString("expires"), std::nullopt) << "an integer is no text";
    EXPECT_EQ(decoder.decodeInt64("text"), std::nullopt);
}

TEST(KeyedArchiveTest, EveryTruncationOfAnArchiveIsRefused) {
    const std::vector<uint8_t> whole = validArchive();
    // Stops one byte short of the whole, which is valid and would be read.
    for (size_t size = 0; size < whole.size(); ++size) {
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        try {
            KeyedUnarchiver decoder(cut);
            ADD_FAILURE() << "an archive cut to " << size << " of " << whole.size() << " bytes was read";
        } catch (const ArchiveError& error) {
            EXPECT_EQ(std::string(error.what()).find(ARCHIVED_SECRET), std::string::npos) << error.what();
        }
    }
}

TEST(KeyedArchiveTest, DamagedAndHostileArchivesAreRefusedWithoutQuotingThem) {
    std::vector<uint8_t> trailing = validArchive();
    trailing.push_back(0);
    // Correct in every other respect, so its 70027 bytes are the only reason to refuse it.
    std::vector<uint8_t> oversize = HandArchive::header(1).text16("text").raw({1}).text32(std::string(70000, 'x')).bytes;
    // The huge lengths and counts must be compared with the bytes that remain: adding 0xFFFFFFF0
    // to a 32-bit position would wrap round and seem to fit.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"another header", HandArchive().raw({'P', 'K', 3, 4, 1}).text16("Token").u32(0).bytes},
        {"an unknown version", HandArchive().raw({'D', 'Z', 'K', 'A', 2}).text16("Token").u32(0).bytes},
        {"an unknown value type", HandArchive::header(1).text16("text").raw({9}).text32(ARCHIVED_SECRET).bytes},
        {"a flag of 2", HandArchive::header(1).text16("limited").raw({3, 2}).bytes},
        {"a repeated key",
         HandArchive::header(2).text16("text").raw({1}).text32(ARCHIVED_SECRET).text16("text").raw({1}).text32("x").bytes},
        {"a count past the end", HandArchive::header(0xFFFFFFFFu).text16("text").raw({1}).text32(ARCHIVED_SECRET).bytes},
        {"a text longer than the archive", HandArchive::header(1).text16("text").raw({1}).u32(0xFFFFFFF0u).raw({'s'}).bytes},
        {"a set count past the end", HandArchive::header(1).text16("permissions").raw({4}).u32(0x7FFFFFFFu).text32("a").bytes},
        {"bytes after the end", trailing},
        {"more than the size limit", oversize},
    };
    for (const auto& c : cases) {
        try {
            KeyedUnarchiver decoder(c.bytes);
            ADD_FAILURE() << "an archive with " << c.what << " was read";
        } catch (const ArchiveError& error) {
            EXPECT_EQ(std::string(error.what()).find(ARCHIVED_SECRET), std::string::npos) << c.what << ": " << error.what();
        }
    }
}

TEST(KeyedArchiveTest, AnArchiveAtTheSizeLimitIsReadAndNoneLargerIsWritten) {
    // Header 4+1+2+5+4, key 2+4, type 1, length 4: 27 bytes around the text.
    const std::string largest(KeyedArchiver::MAX_ARCHIVE_BYTES - 27, 'x');
    KeyedArchiver coder;
    coder.setArchivedClassName("Token");
    coder.encodeString("text", largest);
    const std::vector<uint8_t> data = coder.encodedData();
    EXPECT_EQ(data.size(), KeyedArchiver::MAX_ARCHIVE_BYTES);
    EXPECT_EQ(KeyedUnarchiver(data).decodeString("text"), largest);

    // Adds 2 + 4 + 1 + 4 + 1 = 12 bytes. Encoding the value succeeds; the limit is enforced when
    // the bytes are requested.
    coder.encodeString("more", "x");
    EXPECT_THROW(coder.encodedData(), ArchiveError);
}

TEST(KeyedArchiveTest, TheWriterNeverMakesAnArchiveItsReaderRefuses) {
    // The largest class name and no entry pass the limit before any entry is written; a set of
    // many small texts passes it within one entry.
    KeyedArchiver longName;
    // Comes to 4 + 1 + 2 + 65535 + 4 = 65546 bytes without any entry, so a check made only while
    // writing entries would miss it.
    longName.setArchivedClassName(std::string(UINT16_MAX, 'C'));
    std::set<std::string> many;
    // The numbers hold 38890 digits, and a 4-byte length for each brings the set to 78890 bytes.
    for (int i = 0; i < 10000; ++i) many.insert(std::to_string(i));
    KeyedArchiver bigSet;
    bigSet.encodeStringSet("permissions", many);
    EXPECT_THROW(longName.encodedData(), ArchiveError);
    EXPECT_THROW(bigSet.encodedData(), ArchiveError);
}

}  // namespace
}  // namespace platform::objects
