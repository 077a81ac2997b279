// Settings::load over many random preference stores (a seeded generator, so a failure repeats):
// any value of any kind under any key gives either the stored value or the field's default, one
// warning for each value that is there but unreadable, and save() keeps every key it does not own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "brisora/gamesettings/Settings.h"
#include "brisora/support/GameTestBed.h"

namespace brisora::gamesettings {
namespace {

using doz::PreferenceValue;
using doz::support::TempFolder;
using enums::Language;
using nubo::core::common::Version;

// How a key's value is read back.
enum class Rule {
    Boolean,
    Integer,
    Long,
    Text,
    TrimmedText,
    LanguageCode,
    VersionText,
    VariationId,
    ConsentId,
    PlayerTypeId,
    ProviderId,
    // Its stored form is a 64-bit number, unlike the other id kinds, which are stored in 32 bits.
    RewardTypeId,
    SeatCount,
};

// Ties one preference key to the rule for reading it and to the settings field it fills.
// defaultValue and field() must use the same number type, because comparing two variants also
// compares which alternative they hold: a 32-bit 0 is not equal to a 64-bit 0.
struct Key {
    std::string key;
    Rule rule;
    // The field after loading an empty store, in its stored form.
    PreferenceValue defaultValue;
    // The field now, in its stored form.
    std::function<PreferenceValue()> field;
};

// Widens either integer kind to 64 bits. Booleans, floats and text give nullopt, since get_if
// matches the exact alternative and converts nothing.
std::optional<int64_t> wholeNumber(const PreferenceValue& value) {
    if (const int32_t* n = std::get_if<int32_t>(&value)) return *n;
    if (const int64_t* n = std::get_if<int64_t>(&value)) return *n;
    return std::nullopt;
}

// An int key reads a 32-bit number, or a 64-bit one within that range.
std::optional<int32_t> int32Of(const PreferenceValue& value) {
    const std::optional<int64_t> n = wholeNumber(value);
    // The range is checked before the cast. Without it 4295000296, which is 33000 plus 2 to the
    // power 32, would be cut down to 33000 and pass as a small number.
    if (!n || *n < std::numeric_limits<int32_t>::min() || *n > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(*n);
}

// Gives the id in 32 bits even when it was stored in 64, so a 64-bit 3 comes back as a 32-bit 3.
// Ids outside the list count as unreadable.
std::optional<PreferenceValue> idAmong(const PreferenceValue& value, std::initializer_list<int32_t> ids) {
    const std::optional<int32_t> n = int32Of(value);
    if (!n || std::find(ids.begin(), ids.end(), *n) == ids.end()) return std::nullopt;
    return PreferenceValue(*n);
}

// Changes the letters A to Z alone, whatever the locale, so the bytes of accented UTF-8 letters
// pass through untouched.
std::string lowerAscii(std::string text) {
    for (char& c : text) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return text;
}

// Without the blanks and control characters at both ends.
std::string trimmed(const std::string& text) {
    std::string blanks;
    // Collects the characters 1 to 32; the zero character is added after the loop. Bytes of
    // accented letters are not in the set, so they are never cut from an end.
    for (char c = 1; c <= ' '; ++c) blanks += c;
    blanks += '\0';
    const size_t first = text.find_first_not_of(blanks);
    // Text made of blanks alone becomes empty. For " Ana " the first kept index is 1 and the last
    // is 3, so three characters are copied.
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The value's stored form after a load, or nullopt when it cannot be read back.
std::optional<PreferenceValue> accepted(Rule rule, const PreferenceValue& value) {
    // Null for a value that is not text; the text rules below test it before use. This function is
    // the reference that the loaded fields are compared with, so a change in how Settings reads a
    // kind of value has to be made here too.
    const std::string* text = std::get_if<std::string>(&value);
    switch (rule) {
        case Rule::Boolean:
            // Numbers are not taken as booleans: a stored 1 is unreadable here.
            if (std::holds_alternative<bool>(value)) return value;
            return std::nullopt;
        case Rule::Integer:
            if (const std::optional<int32_t> n = int32Of(value)) return PreferenceValue(*n);
            return std::nullopt;
        case Rule::Long:
            // A 32-bit number is accepted and widened, so the expected value is always a 64-bit
            // one.
            if (const std::optional<int64_t> n = wholeNumber(value)) return PreferenceValue(*n);
            return std::nullopt;
        case Rule::Text:
            if (text) return value;
            return std::nullopt;
        case Rule::TrimmedText:
            if (text) return PreferenceValue(trimmed(*text));
            return std::nullopt;
        case Rule::LanguageCode:
            for (const char* code : {"en", "da", "de", "es", "fr", "ru", "sv", "tr"}) {
                // Case is ignored and the lower-case code is the result: "DE" gives "de", while
                // "pt" is not in the list and gives nullopt.
                if (text && lowerAscii(*text) == code) return PreferenceValue(std::string(code));
            }
            return std::nullopt;
        case Rule::VersionText:
            if (!text) return std::nullopt;
            try {
                // Parsing and printing again gives the normal form that the field's own toString()
                // is compared with. Text that the parser rejects by throwing counts as unreadable.
                return PreferenceValue(Version::createFromString(*text).toString());
            } catch (const std::exception&) {
                return std::nullopt;
            }
        // The id lists here and below are written out by hand, so a new enum value must be added
        // to its list or this test will expect the default for it.
        case Rule::VariationId: return idAmong(value, {1, 2, 3});
        case Rule::ConsentId: return idAmong(value, {1, 2, 3});
        case Rule::PlayerTypeId: return idAmong(value, {0, 1, 2, 3, 4});
        case Rule::ProviderId: return idAmong(value, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        // A count of 0 or 5 is a readable number but no valid table size, so it falls back to the
        // default like any unreadable value.
        case Rule::SeatCount: return idAmong(value, {1, 2, 3, 4});
        case Rule::RewardTypeId: {
            const std::optional<int64_t> n = wholeNumber(value);
            for (const int64_t id : {33000, 33001, 33003, 33004, 33005, 33006, 33007, 33008}) {
                // An empty optional equals no id, so values that are not whole numbers drop out
                // here. The comparison is made in 64 bits, and 33002, which lies between valid
                // ids, is refused.
                if (n == id) return PreferenceValue(id);
            }
            return std::nullopt;
        }
    }
    // Not reached for the listed rules, each of which returns inside the switch.
    return std::nullopt;
}

template <typename E>
int32_t id(E value) {
    return doz::utils::enumId(value);
}

// Lists the keys whose result depends on their own value alone. The lambdas read the static
// Settings fields when they are called, so one table built before the first round serves all of
// them. A new setting needs a row here, with its default in the same number type as its lambda
// returns.
std::vector<Key> ownedKeys() {
    using S = Settings;
    std::vector<Key> keys{
        {"language", Rule::LanguageCode, std::string("en"),
         [] { return std::string(enums::toStringISO_639_1(S::language)); }},
        {"game_start_count", Rule::Long, int64_t{0}, [] { return S::gameStartCount; }},
        {"lsp_game_start_count", Rule::Long, int64_t{0}, [] { return S::lastLoginSuggestionPopupGameStartCount; }},
        {"ls_version", Rule::VersionText, std::string("0.0.0.0"), [] { return S::lastStartedVersion->toString(); }},
        {"theme_ver", Rule::VersionText, std::string("1.0.0.0"), [] { return S::themeChangedVersion->toString(); }},
        {"theme", Rule::Text, std::string("Blue"), [] { return S::theme; }},
        {"clid", Rule::Long, int64_t{0}, [] { return S::clid; }},
        {"privacy_accepted", Rule::Boolean, false, [] { return S::privacyPolicyAccepted; }},
        {"ad_consent", Rule::ConsentId, int32_t{1}, [] { return id(S::personalizedAdsConsentState); }},
        {"show_cross_promotion_popup", Rule::Boolean, true, [] { return S::showCrossPromotionPopup; }},
        {"show_game_hints", Rule::Boolean, true, [] { return S::showGameHints; }},
        {"enable_sounds", Rule::Boolean, true, [] { return S::enableSounds; }},
        {"enable_auto_roll", Rule::Boolean, true, [] { return S::enableAutoRoll; }},
        {"enable_zero_score_confirmation", Rule::Boolean, true, [] { return S::enableZeroScoreConfirmation; }},
        {"enable_chat", Rule::Boolean, true, [] { return S::enableChat; }},
        {"enable_push", Rule::Boolean, false, [] { return S::enablePushNotifications; }},
        {"push_token", Rule::Text, std::string(), [] { return S::pushNotificationsToken; }},
        {"push_status_key", Rule::Text, std::string(), [] { return S::pushNotificationsStatusKey; }},
        {"bet_sel_level", Rule::Integer, int32_t{0}, [] { return S::betModeLevelId; }},
        {"h2h_sel_level", Rule::Integer, int32_t{0}, [] { return S::onlineModeLevelId; }},
        {"h2h_sel_popup", Rule::Integer, int32_t{0}, [] { return S::onlineModePopupIndex; }},
        {"h2h_bud_sel_level", Rule::Integer, int32_t{0}, [] { return S::onlineWithBuddyModeLevelId; }},
        {"h2h_rnd_sel_level", Rule::Integer, int32_t{0}, [] { return S::onlineWithRandomModeLevelId; }},
        {"h2h_sel_var", Rule::VariationId, int32_t{1}, [] { return id(S::onlineModeVariation); }},
        {"paw_sel_level", Rule::Integer, int32_t{0}, [] { return S::playAndWaitModeLevelId; }},
        {"reviewed", Rule::Boolean, false, [] { return S::gameReviewed; }},
        {"review_rejections", Rule::Integer, int32_t{0}, [] { return S::numberOfGameReviewRejections; }},
        {"last_won_game_date", Rule::Text, std::string(), [] { return S::lastWonGameDate; }},
        {"last_lost_game_date", Rule::Text, std::string(), [] { return S::lastLostGameDate; }},
        {"rwd_typ", Rule::RewardTypeId, int64_t{33000}, [] { return enums::videoRewardTypeId(S::videoRewardType); }},
        {"rwd_pdb", Rule::Long, int64_t{0}, [] { return S::progressiveDailyBonusAward; }},
        {"rwd_cra", Rule::Long, int64_t{0}, [] { return S::currentRewardedVideoAmount; }},
        {"last_moc", Rule::Long, int64_t{0}, [] { return S::lastMarketFreeOffersClick; }},
        {"training_variation", Rule::VariationId, int32_t{1}, [] { return id(S::training->variation); }},
        {"training_num_players", Rule::SeatCount, int32_t{2}, [] { return S::training->numberOfPlayers; }},
        {"nearby_variation", Rule::VariationId, int32_t{1}, [] { return id(S::nearby->variation); }},
        {"auth_prov", Rule::ProviderId, int32_t{0}, [] { return id(S::authProvider); }},
    };
    for (size_t seat = 0; seat < 4; ++seat) {
        // Keys count seats from 1 and the arrays from 0, so training_player_name_1 belongs to
        // index 0.
        const std::string n = std::to_string(seat + 1);
        keys.push_back({"training_player_name_" + n, Rule::TrimmedText, std::string(),
                        [seat] { return S::training->playerNames[seat]; }});
        // The default type is the seat's index: training_player_type_3 falls back to 2.
        keys.push_back({"training_player_type_" + n, Rule::PlayerTypeId, static_cast<int32_t>(seat),
                        [seat] { return id(S::training->playerTypes[seat]); }});
    }
    // One key per language, such as lang_last_mod_en. The lookup uses at(), so a language without
    // an entry in the map throws instead of reading as 0.
    for (const Language language : doz::utils::enumValues<Language>()) {
        keys.push_back({"lang_last_mod_" + std::string(enums::toStringISO_639_1(language)), Rule::Long, int64_t{0},
                        [language] { return S::languageLastModifiedMap.at(language); }});
    }
    return keys;
}

// Makes the stored values from a single engine. Each draw moves the engine on, so adding, removing
// or reordering a call changes everything generated after it, even with the same seed.
class RandomValues {
public:
    explicit RandomValues(uint32_t seed) : random(seed) {}

    // The numbers 0 to 4 are the cases of value(): boolean, 32-bit, 64-bit, float and text.
    size_t kind() { return std::uniform_int_distribution<size_t>(0, 4)(random); }
    // Draws 0 to 99, so 65 is true for the 65 draws from 0 to 64, 0 is never true and 100 always
    // is.
    bool chance(int percent) { return std::uniform_int_distribution<int>(0, 99)(random) < percent; }
    template <typename T>
    const T& pick(const std::vector<T>& items) {
        // The list must not be empty: size() - 1 would wrap round to a huge upper bound.
        return items[std::uniform_int_distribution<size_t>(0, items.size() - 1)(random)];
    }

    // Mostly of the kind `natural` (near the values that mean something), otherwise any kind.
    PreferenceValue value(size_t natural) {
        // The natural kind comes up in about 72 percent of calls: 65 directly, and a fifth of the
        // other 35 through kind().
        switch (chance(65) ? natural : kind()) {
            case 0: return chance(50);
            case 1: return chance(70) ? pick(interestingInts) : static_cast<int32_t>(random());
            case 2:
                return chance(70) ? pick(interestingLongs)
                                  : static_cast<int64_t>((static_cast<uint64_t>(random()) << 32) | random());
            // No rule accepts a float, so under an owned key this must always lead to the default
            // and a warning.
            case 3: return std::uniform_real_distribution<float>(-1e6f, 1e6f)(random);
            default: return text();
        }
    }

    std::string text() {
        if (chance(50)) return pick(interestingTexts);
        // Pieces are joined whole, so the two-byte letters are never split, and the signs,
        // separators and blanks produce near misses of versions and numbers as well as text to
        // trim.
        static const std::vector<std::string> pieces{"a",  "Z",  "0", "9",  ".",      ",",      "-", " ",
                                                     "\t", "\n", "=", "\\", "\u00e9", "\u00fc", "x"};
        std::string made;
        const int length = std::uniform_int_distribution<int>(0, 12)(random);
        for (int i = 0; i < length; ++i) made += pick(pieces);
        return made;
    }

    // Builds a comma-separated list of 6 to 10 numbers, so it can be shorter or longer than the
    // eight default rewards. An entry may now and then be drawn from a range that starts at -5.
    std::string rewardsTable() {
        std::string table;
        const int length = std::uniform_int_distribution<int>(6, 10)(random);
        for (int i = 0; i < length; ++i) {
            if (i > 0) table += ",";
            table += std::to_string(std::uniform_int_distribution<int>(chance(10) ? -5 : 1, 50000)(random));
        }
        return table;
    }

private:
    std::mt19937 random;
    // Sits on the edges of the id lists: 4 is a valid seat count and 5 is not, 10 is the highest
    // provider id, and 33002 is a gap among the reward ids.
    const std::vector<int32_t> interestingInts{0,
                                               1,
                                               2,
                                               3,
                                               4,
                                               5,
                                               10,
                                               -1,
                                               33000,
                                               33002,
                                               33008,
                                               std::numeric_limits<int32_t>::min(),
                                               std::numeric_limits<int32_t>::max()};
    // Two of these would turn into valid small ids if cut to 32 bits: 33000 plus 2 to the power 32
    // becomes 33000, and 2 to the power 40 becomes 0.
    const std::vector<int64_t> interestingLongs{0,
                                                1,
                                                3,
                                                -1,
                                                33001,
                                                33002,
                                                int64_t{33000} + (int64_t{1} << 32),
                                                int64_t{1} << 40,
                                                std::numeric_limits<int64_t>::min(),
                                                std::numeric_limits<int64_t>::max(),
                                                1700000000000};
    // Includes "true" and "33000", which look like other kinds but must stay text: a boolean or
    // number key has to refuse them.
    const std::vector<std::string> interestingTexts{
        "",     "en",        "DE",   "Sv",    "pt",   "xx",         "1.2.3",         "12.9.17.315", "0",
        "1..2", "1.2.3.4.5", "-1.0", " Ana ", "Blue", "2024-05-01", "\u00e9t\u00e9", "true",        "33000"};
};

// Returns the case number that value() uses for the kind a rule can read. A new numeric rule needs
// its own case, or it lands in the text default and is mostly tested with unreadable values.
size_t naturalKind(Rule rule) {
    switch (rule) {
        case Rule::Boolean: return 0;
        case Rule::Integer:
        case Rule::VariationId:
        case Rule::ConsentId:
        case Rule::PlayerTypeId:
        case Rule::ProviderId:
        case Rule::SeatCount: return 1;
        case Rule::Long:
        case Rule::RewardTypeId: return 2;
        default: return 4;
    }
}

// Must match the logged message word for word. The closing quote keeps a count for "theme" from
// including warnings about "theme_ver".
std::string warningFor(const std::string& key) { return "WARN Settings. Unreadable value of \"" + key + "\""; }

// Each round fills an empty store at random, loads it, compares every field with the reference,
// then saves and compares the store again.
TEST(SettingsStoreFuzzTest, AnyStoredValueGivesItsOwnOrTheDefaultAndNothingElseIsLost) {
    testsupport::GameTestBed host{testsupport::PackagedFiles{}};
    doz::Preferences& store = host.helper().store("Brisora");
    const std::string credentialFile = host.local() + "/Brisora.credentials";
    const std::vector<Key> keys = ownedKeys();
    const std::vector<int32_t> defaultRewards{100, 100, 350, 500, 1000, 5000, 10000, 20000};
    RandomValues random(20241217);

    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Settings are static, so without the reset a value from the round before could pass for a
        // loaded one. The store and the credential file are emptied for the same reason; a file
        // that is not there makes remove() fail harmlessly.
        Settings::resetForTests();
        store.clear();
        std::remove(credentialFile.c_str());

        std::map<std::string, PreferenceValue> stored;
        for (const Key& key : keys) {
            // Keys left out in the other 40 percent check that an absent value gives the default.
            if (random.chance(60)) stored[key.key] = random.value(naturalKind(key.rule));
        }
        // This key, the reward table and the token are kept out of the key list because their
        // results follow rules of their own, checked one by one after the load.
        if (random.chance(50)) stored["device_id"] = random.value(4);
        if (random.chance(50)) {
            stored["video_rewards_per_level"] =
                random.chance(60) ? PreferenceValue(random.rewardsTable()) : random.value(4);
        }
        std::optional<std::string> fileToken;
        if (random.chance(50)) {
            // The round number makes each token different, so one left over from an earlier round
            // would not match.
            fileToken = "file-token-" + std::to_string(round);
            TempFolder::writeFile(credentialFile, *fileToken);
        }
        if (random.chance(40))
            stored["auth_token"] = random.chance(70) ? PreferenceValue(random.text()) : random.value(1);
        std::map<std::string, PreferenceValue> foreign;
        // None of these is an owned key, though "language_" and "Theme" differ from one by a
        // single character or its case.
        for (const char* name : {"junk", "bet_popup_3_bid", "uag_cancelled", "language_", "Theme"}) {
            if (random.chance(50)) foreign[name] = random.value(random.kind());
        }
        store.put(stored);
        store.put(foreign);

        std::map<std::string, int32_t> warningsBefore;
        // The log keeps growing from round to round, so warnings are counted as the difference
        // from this point, taken just before the load.
        for (const auto& [key, value] : stored) warningsBefore[key] = host.log().count(warningFor(key));

        ASSERT_NO_THROW(Settings::load());
        ASSERT_TRUE(Settings::loaded);

        for (const Key& key : keys) {
            SCOPED_TRACE(key.key);
            const auto found = stored.find(key.key);
            // Absent and unreadable values both give nullopt and so the default; what tells them
            // apart is the warning, expected for the unreadable one.
            const std::optional<PreferenceValue> readable =
                found == stored.end() ? std::nullopt : accepted(key.rule, found->second);
            EXPECT_EQ(key.field(), readable.value_or(key.defaultValue));
            if (found != stored.end()) {
                EXPECT_EQ(host.log().count(warningFor(key.key)) - warningsBefore[key.key], readable ? 0 : 1);
            }
        }

        const auto device = stored.find("device_id");
        const std::string* storedDevice = device == stored.end() ? nullptr : std::get_if<std::string>(&device->second);
        if (storedDevice != nullptr && !storedDevice->empty()) {
            EXPECT_EQ(Settings::deviceID, *storedDevice);
        } else {
            // A device id that is missing, empty or not text is replaced by a generated one, so
            // its form can be checked but not its value.
            EXPECT_TRUE(testsupport::isLowerCaseUuid(Settings::deviceID)) << Settings::deviceID;
        }

        const auto rewards = stored.find("video_rewards_per_level");
        const std::string* rewardsText = rewards == stored.end() ? nullptr : std::get_if<std::string>(&rewards->second);
        // Uses the parser of Settings itself, so what is checked is the choice load() makes: a
        // list that parses to nothing gives way to the complete default list.
        const std::vector<int32_t> parsed =
            rewardsText ? Settings::parseVideoRewardsPerLevel(*rewardsText) : std::vector<int32_t>{};
        EXPECT_EQ(Settings::videoRewardsPerLevel, parsed.empty() ? defaultRewards : parsed);

        const auto legacy = stored.find("auth_token");
        const std::string* legacyText = legacy == stored.end() ? nullptr : std::get_if<std::string>(&legacy->second);
        // Text in the store wins over the file, even when that text is empty; a value of another
        // kind is passed over and the file's token stays.
        EXPECT_EQ(Settings::authToken, legacyText ? *legacyText : fileToken.value_or(""));
        // The load takes the key out of the store whatever its kind, and the next check expects
        // the winning token in the credential file.
        EXPECT_FALSE(store.contains("auth_token"));
        const std::string expectedFile = legacyText ? *legacyText : fileToken.value_or("");
        // A missing file counts as an empty one, so either is accepted when there is no token.
        EXPECT_EQ(TempFolder::exists(credentialFile) ? TempFolder::readFile(credentialFile) : "", expectedFile);

        Settings::save();
        const std::map<std::string, PreferenceValue> saved = store.get();
        // The comparison covers the kind as well as the value, and at() throws if the save dropped
        // the key.
        for (const auto& [name, value] : foreign) EXPECT_EQ(saved.at(name), value) << name;
        // Saving writes every owned key, also those that were absent, and in the field's own kind:
        // a 64-bit 3 loaded from training_variation is saved as a 32-bit 3.
        for (const Key& key : keys) EXPECT_EQ(saved.at(key.key), key.field()) << key.key;
        EXPECT_FALSE(saved.contains("auth_token"));
    }
}

}  // namespace
}  // namespace brisora::gamesettings
