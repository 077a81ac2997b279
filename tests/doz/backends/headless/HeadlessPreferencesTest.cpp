/*
 * Checks a typed key-value store, its text file and its behaviour when that file is bad or cannot
 * be written. Puts change memory only; flush() writes the file, and constructing another store on
 * the same path reads it back, which is how the tests observe persistence. Tests that look at
 * error reports run under a TestApplication and read its logger, while the others pass a null
 * application. Each test works in its own temporary folder.
 */
#include "doz/backends/headless/HeadlessPreferences.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "doz/utils/Exceptions.h"
#include "support/TempFolder.h"
#include "support/TestApplication.h"

namespace doz::backends::headless {
namespace {

using support::TempFolder;

TEST(HeadlessPreferencesTest, AbsentKeysGiveTheDefaults) {
    TempFolder folder;
    HeadlessPreferences preferences(folder / "prefs", nullptr);
    EXPECT_FALSE(preferences.getBoolean("missing"));
    EXPECT_EQ(preferences.getInteger("missing"), 0);
    EXPECT_EQ(preferences.getInteger("missing", 7), 7);
    EXPECT_EQ(preferences.getLong("missing"), 0);
    EXPECT_EQ(preferences.getLong("missing", -9), -9);
    EXPECT_EQ(preferences.getFloat("missing"), 0.0f);
    EXPECT_EQ(preferences.getFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(preferences.getString("missing"), "");
    EXPECT_EQ(preferences.getString("missing", "x"), "x");
    EXPECT_TRUE(preferences.getBoolean("missing", true));
    // Asked after all the reads above: a getter with a default hands the default back without
    // storing it.
    EXPECT_FALSE(preferences.contains("missing"));
}

TEST(HeadlessPreferencesTest, PutsChainAndStoreEachKind) {
    TempFolder folder;
    HeadlessPreferences preferences(folder / "prefs", nullptr);
    preferences.putBoolean("b", true).putInteger("i", -42).putLong("l", 1LL << 40).putFloat("f", 0.1f).putString("s",
                                                                                                                 "text");
    // Putting a map merges it into the store: "i" changes from -42 to 8, "m" is added and the
    // other four keys stay, which makes the six entries counted below.
    preferences.put({{"i", PreferenceValue(int32_t{8})}, {"m", PreferenceValue(std::string("map"))}});

    EXPECT_TRUE(preferences.getBoolean("b", false));
    EXPECT_EQ(preferences.getInteger("i", 0), 8);
    // 1 << 40 does not fit in 32 bits, so this fails if the value passes through an int on its
    // way.
    EXPECT_EQ(preferences.getLong("l"), 1LL << 40);
    EXPECT_EQ(preferences.getFloat("f"), 0.1f);
    EXPECT_EQ(preferences.getString("s"), "text");
    EXPECT_EQ(preferences.getString("m"), "map");
    EXPECT_EQ(preferences.get().size(), 6u);
    EXPECT_EQ(std::get<int32_t>(preferences.get().at("i")), 8);

    preferences.remove("s");
    EXPECT_FALSE(preferences.contains("s"));
    preferences.clear();
    EXPECT_TRUE(preferences.get().empty());
}

TEST(HeadlessPreferencesTest, AValueOfAnotherKindReadsAsAbsentButAnIntWidensToALong) {
    TempFolder folder;
    HeadlessPreferences preferences(folder / "prefs", nullptr);
    // Kinds are not converted: the string "12" is not parsed as a number, and the long 1 is not
    // narrowed although it would fit an int. The one exception is int to long, which cannot lose
    // anything.
    preferences.putString("s", "12").putInteger("i", 12).putLong("l", 1);
    EXPECT_EQ(preferences.getInteger("s", -1), -1);
    EXPECT_EQ(preferences.getString("i", "none"), "none");
    EXPECT_EQ(preferences.getInteger("l", -1), -1);
    EXPECT_FALSE(preferences.getBoolean("i"));
    EXPECT_EQ(preferences.getLong("i"), 12);
}

TEST(HeadlessPreferencesTest, FlushedValuesSurviveAReloadWithTheirKinds) {
    TempFolder folder;
    // Used as key and as value. Tab and newline are the file's own separators and backslash starts
    // an escape, so an unescaped one would split or alter the entry. The last two bytes are one
    // UTF-8 character, which must come back unchanged.
    const std::string awkward = std::string("tab\there\nnew line\\back\rslash=") + "\xc3\xa9";
    {
        // The "nested" folder does not exist yet; flush() has to create it.
        HeadlessPreferences preferences(folder / "nested/prefs", nullptr);
        preferences.putBoolean("flag", false)
            .putInteger("min", std::numeric_limits<int32_t>::min())
            .putLong("max", std::numeric_limits<int64_t>::max())
            .putFloat("third", 1.0f / 3.0f)
            .putFloat("nan", std::nanf(""))
            .putFloat("neg", -std::numeric_limits<float>::infinity())
            .putString(awkward, awkward)
            .putString("empty", "");
        preferences.flush();
    }
    HeadlessPreferences reloaded(folder / "nested/prefs", nullptr);
    const auto values = reloaded.get();
    // Fatal on purpose, because at() below throws for a key that did not survive.
    ASSERT_EQ(values.size(), 8u);
    EXPECT_EQ(values.at("flag"), PreferenceValue(false));
    EXPECT_EQ(values.at("min"), PreferenceValue(std::numeric_limits<int32_t>::min()));
    EXPECT_EQ(values.at("max"), PreferenceValue(std::numeric_limits<int64_t>::max()));
    // Exact equality: the decimal text written for a float must carry enough digits to read back
    // as the same bits.
    EXPECT_EQ(values.at("third"), PreferenceValue(1.0f / 3.0f));
    // NaN compares unequal to itself, so an equality check would fail even after a correct reload.
    EXPECT_TRUE(std::isnan(std::get<float>(values.at("nan"))));
    EXPECT_EQ(values.at("neg"), PreferenceValue(-std::numeric_limits<float>::infinity()));
    EXPECT_EQ(values.at(awkward), PreferenceValue(awkward));
    EXPECT_EQ(values.at("empty"), PreferenceValue(std::string()));
}

TEST(HeadlessPreferencesTest, TheFileIsPrivateAndHoldsOnlyFlushedValues) {
    TempFolder folder;
    HeadlessPreferences preferences(folder / "prefs", nullptr);
    preferences.putInteger("kept", 1).flush();
    preferences.putInteger("lost", 2);

    // The word struct is required here, since stat also names the function called on the next
    // line.
    struct stat status {};
    ASSERT_EQ(stat((folder / "prefs").c_str(), &status), 0);
    // The mask leaves just the permission bits; 0600 is read and write for the owner and nothing
    // for anyone else.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // Pins the format: a header line, then for each entry a kind letter, a space, the key, a tab,
    // the value and a newline. "lost" is missing because it was put after the flush.
    EXPECT_EQ(TempFolder::readFile(folder / "prefs"), "doz-preferences 1\ni kept\t1\n");
    HeadlessPreferences reloaded(folder / "prefs", nullptr);
    EXPECT_TRUE(reloaded.contains("kept"));
    EXPECT_FALSE(reloaded.contains("lost"));
}

TEST(HeadlessPreferencesTest, ABadFileIsKeptAsideAndReportedAndTheStoreStartsEmpty) {
    struct Case {
        std::string content;
        std::string reason;
    };
    for (const Case& c : std::vector<Case>{
             {"", "doz::utils::IllegalArgumentException: Not a preferences file: bad header"},
             {"<plist/>", "doz::utils::IllegalArgumentException: Not a preferences file: bad header"},
             {"doz-preferences 1\ni ok\t1\ni big\t2147483648\n", "doz::utils::IllegalArgumentException: Bad preferences entry at line 3"},
             {"doz-preferences 1\nb flag\tyes\n", "doz::utils::IllegalArgumentException: Bad preferences entry at line 2"},
             {"doz-preferences 1\ns key\tbad\\qescape\n", "doz::utils::IllegalArgumentException: Bad preferences entry at line 2"},
             {"doz-preferences 1\nx key\t1\n", "doz::utils::IllegalArgumentException: Bad preferences entry at line 2"},
             {"doz-preferences 1\ni no-tab 1\n", "doz::utils::IllegalArgumentException: Bad preferences entry at line 2"},
             {"doz-preferences 1\nf key\tone\n", "doz::utils::IllegalArgumentException: Bad preferences entry at line 2"},
         }) {
        TempFolder folder;
        TempFolder::makeFolder(folder / "preferences");
        TempFolder::writeFile(folder / "preferences/settings", c.content);
        HeadlessApplicationConfiguration configuration;
        configuration.preferencesFolder = folder / "preferences";
        support::TestApplication test(nullptr, configuration);

        Preferences& settings = test.app().getPreferences("settings");

        EXPECT_TRUE(settings.get().empty()) << c.content;
        const std::string path = folder / "preferences/settings";
        EXPECT_EQ(TempFolder::readFile(path + ".corrupt"), c.content);
        // The bad file is moved, not copied, so the path is free for the next flush.
        EXPECT_FALSE(TempFolder::exists(path));
        EXPECT_EQ(test.logger().lines(), (std::vector<std::string>{"[error] Preferences: Preferences file " + path +
                                                                   " is unreadable; kept as " + path +
                                                                   ".corrupt, starting empty\n" + c.reason}));
    }
}

TEST(HeadlessPreferencesTest, OnlyARegularFileWithinTheCapIsReadAndNoFlushWritesPastIt) {
    TempFolder folder;
    const std::string path = folder / "prefs";
    const std::string header = "doz-preferences 1\n";
    struct Case {
        const char* what;
        std::function<void()> place;
        std::string problem;  // empty: read
    };
    // The fixed part of the file is 25 bytes: 18 for the header with its newline, 6 for "s pad"
    // and the tab, and 1 for the last newline. Padding of 1048576 - 25 therefore gives exactly 1
    // MiB, which is still read, and one more "x" is refused. Opening a pipe for reading normally
    // blocks until a writer appears, so a store that simply opened it would hang here.
    const Case cases[] = {
        {"a file of exactly the cap", [&] { TempFolder::writeFile(path, header + "s pad\t" + std::string(1024 * 1024 - 25, 'x') + "\n"); }, ""},
        {"one byte more", [&] { TempFolder::writeFile(path, header + "s pad\t" + std::string(1024 * 1024 - 24, 'x') + "\n"); },
         "is larger than 1 MiB"},
        {"a pipe no one writes to", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, "is a pipe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.place();
        // A new application for each case gives an empty log, so the counts below belong to this
        // case alone.
        support::TestApplication test;
        HeadlessPreferences preferences(path, &test.app());
        EXPECT_EQ(preferences.contains("pad"), c.problem.empty());
        const auto lines = test.logger().lines();
        if (c.problem.empty()) {
            EXPECT_TRUE(lines.empty());
        } else {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines.front(), "[error] Preferences: Preferences file " + path + " is unreadable; kept as " + path +
                                         ".corrupt, starting empty\ndoz::io::IOException: " + path + " " + c.problem);
        }
        // mkfifo() fails if the path still exists, and a leftover ".corrupt" would push the next
        // bad file to another name. Removing a file that is not there is not an error.
        std::filesystem::remove(path);
        std::filesystem::remove(path + ".corrupt");
    }

    support::TestApplication test;
    HeadlessPreferences preferences(path, &test.app());
    preferences.putString("kept", "yes").flush();
    // The size is checked for the whole file before it is replaced: 18 bytes of header, 11 for the
    // "kept" entry and 6 + 1048576 + 1 for "pad" make the 1048612 in the message. Without this
    // check the store could write a file that it would refuse to read the next time.
    preferences.putString("pad", std::string(1024 * 1024, 'x')).flush();
    const auto lines = test.logger().lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.front(), "[error] Preferences: Cannot write preferences file " + path +
                                 "\ndoz::io::IOException: the entries take 1048612 bytes, more than the 1 MiB a store reads");
    EXPECT_EQ(TempFolder::readFile(path), header + "s kept\tyes\n") << "the file keeps what it held";
}

TEST(HeadlessPreferencesTest, AnEarlierBadFileIsNotOverwrittenByTheNextOne) {
    TempFolder folder;
    // With the ".corrupt" name taken, the second bad file goes to ".corrupt.1", so neither content
    // is lost.
    TempFolder::writeFile(folder / "prefs.corrupt", "first");
    TempFolder::writeFile(folder / "prefs", "second");
    HeadlessPreferences preferences(folder / "prefs", nullptr);
    preferences.putString("k", "v").flush();
    EXPECT_EQ(TempFolder::readFile(folder / "prefs.corrupt"), "first");
    EXPECT_EQ(TempFolder::readFile(folder / "prefs.corrupt.1"), "second");
    EXPECT_EQ(HeadlessPreferences(folder / "prefs", nullptr).getString("k"), "v");
}

TEST(HeadlessPreferencesTest, AFailedFlushIsReportedKeepsTheValuesAndTheNextFlushRetries) {
    TempFolder folder;
    // A file where the folder should be: no write can succeed, whoever runs the test.
    TempFolder::writeFile(folder / "blocker", "not a folder");
    HeadlessApplicationConfiguration configuration;
    configuration.preferencesFolder = folder / "blocker";
    support::TestApplication test(nullptr, configuration);
    Preferences& settings = test.app().getPreferences("settings");

    settings.putInteger("a", 1).flush();

    EXPECT_EQ(settings.getInteger("a"), 1);
    const auto lines = test.logger().lines();
    ASSERT_EQ(lines.size(), 1u);
    const std::string path = folder / "blocker/settings";
    // rfind() with position 0 can match only at the start, so this is a prefix test; the rest of
    // the line, which gives the cause, is left open.
    EXPECT_EQ(lines[0].rfind("[error] Preferences: Cannot write preferences file " + path + "\ndoz::io::IOException: ", 0),
              0u)
        << lines[0];
    EXPECT_EQ(TempFolder::readFile(folder / "blocker"), "not a folder");

    // With the blocking file gone the folder can be created. The second flush writes "a" as well
    // as "b", which shows that the failed one kept its values for the retry.
    ASSERT_EQ(unlink((folder / "blocker").c_str()), 0);
    settings.putInteger("b", 2).flush();
    EXPECT_EQ(TempFolder::readFile(path), "doz-preferences 1\ni a\t1\ni b\t2\n");
}

TEST(HeadlessPreferencesTest, SerializeEscapesKeysAndValues) {
    // Entries come out sorted by key, not in the order listed: "a\tb", "f", "n", "on". The kind
    // letters are s for string, f for float, l for a 64-bit integer and b for boolean.
    EXPECT_EQ(HeadlessPreferences::serialize({{"a\tb", PreferenceValue(std::string("x\\y\nz"))},
                                              {"on", PreferenceValue(true)},
                                              {"n", PreferenceValue(int64_t{-3})},
                                              {"f", PreferenceValue(2.5f)}}),
              "doz-preferences 1\ns a\\tb\tx\\\\y\\nz\nf f\t2.5\nl n\t-3\nb on\ttrue\n");
    // The value ends in a lone backslash, an escape with nothing after it. parse() throws; it is
    // the store's loading that turns such an error into a file kept aside.
    EXPECT_THROW(HeadlessPreferences::parse("doz-preferences 1\ns k\tend\\"), utils::IllegalArgumentException);
}

}  // namespace
}  // namespace doz::backends::headless
