/*
 * Checks how enum constants are found from what arrives on the wire: a numeric id, a name, or an
 * id written as decimal text. Each form has its own rule for input that matches nothing, be it an
 * exception that carries the input, a fallback given by the caller, or a fixed default. The ids
 * are independent of the order in which the constants are declared, so several tests look at gaps,
 * negative ids and ids that differ from the ordinal.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "doz/utils/Exceptions.h"
#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
#include "nubo/core/enums/AuthenticationType.h"
#include "nubo/core/enums/ChallengeAnswer.h"
#include "nubo/core/enums/CompressionType.h"
#include "nubo/core/enums/GeneralRequestType.h"
#include "nubo/core/enums/KnockoutRequestType.h"
#include "nubo/core/enums/MatchRequestType.h"
#include "nubo/core/enums/NotificationType.h"
#include "nubo/core/enums/SocialContactFriendsStatus.h"
#include "nubo/core/enums/Status.h"
#include "nubo/core/enums/TokenProvider.h"
#include "nubo/core/enums/TournamentType.h"
#include "nubo/core/enums/TransactionStatus.h"
#include "nubo/core/enums/TurnBasedNotificationType.h"
#include "nubo/core/enums/WireIds.h"
#include "nubo/zindo/enums/ZindoGameMode.h"
#include "nubo/zindo/enums/ZindoVariation.h"
#include "support/Failures.h"

namespace nubo::core::enums {
namespace {

using doz::support::messageOf;
using doz::utils::enumName;
using doz::utils::IllegalArgumentException;

// The name fromId gives for an id, or the message of its failure.
template <typename E>
std::function<std::string(int32_t)> lookup() {
    // The enum type is fixed by the template argument and nothing is captured, so rows for
    // different enums fit one function type. Turning the exception into text lets found and failed
    // ids share one expected column; another kind of exception is not caught and fails the test.
    return [](int32_t id) {
        try {
            return std::string(enumName(fromId<E>(id)));
        } catch (const IllegalArgumentException& e) {
            return std::string("fails: ") + e.what();
        }
    };
}

TEST(WireEnumsTest, FromIdFindsTheConstantByItsWireIdAndFailsWithTheIdOtherwise) {
    struct Case {
        const char* enumeration;
        std::function<std::string(int32_t)> fromId;
        int32_t id;
        std::string expected;
    };
    // The rows sit at the edges and in the gaps of the id ranges. Status ends its match at 12 and
    // fails at 13, while NotificationType fails at 9 and finds 10. Neither 0 nor -1 has a fixed
    // meaning: 0 is an id of TurnBasedNotificationType but not of TournamentType, and -1 is a real
    // id, Unknown, in two of the enums.
    const Case cases[] = {
        {"Status", lookup<Status>(), 12, "NotFound"},
        {"Status", lookup<Status>(), 13, "fails: 13"},
        {"GeneralRequestType", lookup<GeneralRequestType>(), 29, "AddApplicationNote"},
        {"GeneralRequestType", lookup<GeneralRequestType>(), 30, "fails: 30"},
        {"GeneralRequestType", lookup<GeneralRequestType>(), 0, "fails: 0"},
        {"NotificationType", lookup<NotificationType>(), 10, "RealityCheck"},
        {"NotificationType", lookup<NotificationType>(), 3, "fails: 3"},
        {"NotificationType", lookup<NotificationType>(), 9, "fails: 9"},
        {"NotificationType", lookup<NotificationType>(), 19, "fails: 19"},
        {"MatchRequestType", lookup<MatchRequestType>(), 4, "Join"},
        {"KnockoutRequestType", lookup<KnockoutRequestType>(), 1, "Available"},
        {"SocialContactFriendsStatus", lookup<SocialContactFriendsStatus>(), -1, "Unknown"},
        {"SocialContactFriendsStatus", lookup<SocialContactFriendsStatus>(), -2, "fails: -2"},
        {"TurnBasedNotificationType", lookup<TurnBasedNotificationType>(), -1, "Unknown"},
        {"TurnBasedNotificationType", lookup<TurnBasedNotificationType>(), 0, "PickScore"},
        {"TournamentType", lookup<TournamentType>(), 1, "Match"},
        {"TournamentType", lookup<TournamentType>(), 0, "fails: 0"},
        {"AuthenticationType", lookup<AuthenticationType>(), 1, "Token"},
        {"AuthenticationType", lookup<AuthenticationType>(), 0, "fails: 0"},
        {"ChallengeAnswer", lookup<ChallengeAnswer>(), 1, "Accept"},
        {"ChallengeAnswer", lookup<ChallengeAnswer>(), 0, "fails: 0"},
        {"TransactionStatus", lookup<TransactionStatus>(), 21, "InvalidBonusAmount"},
        {"TransactionStatus", lookup<TransactionStatus>(), 44, "InvalidCoolingOffLimit"},
        {"TransactionStatus", lookup<TransactionStatus>(), 5, "fails: 5"},
        {"TokenProvider", lookup<TokenProvider>(), 10, "Apple"},
        {"TokenProvider", lookup<TokenProvider>(), 11, "fails: 11"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.fromId(c.id), c.expected) << c.enumeration << ".fromId(" << c.id << ")";
}

TEST(WireEnumsTest, TheIdNotTheOrdinalIsTheWireValue) {
    // Match is declared first, so its ordinal is 0, yet its id is 1. Code that sent ordinals would
    // transmit 0, an id that TournamentType does not have.
    EXPECT_EQ(doz::utils::ordinal(TournamentType::Match), 0);
    EXPECT_EQ(doz::utils::enumId(TournamentType::Match), 1);
    // Here the shift goes the other way: ordinal 1, id 0.
    EXPECT_EQ(doz::utils::ordinal(SocialContactFriendsStatus::Requested), 1);
    EXPECT_EQ(doz::utils::enumId(SocialContactFriendsStatus::Requested), 0);
    EXPECT_EQ(fromId(7, TransactionStatus::SystemError), TransactionStatus::SystemError);
    // Lookup by constant name respects letter case, unlike the compression names below, and the
    // message gives the enum as well as the text.
    EXPECT_EQ(messageOf<IllegalArgumentException>([] { doz::utils::enumValueOf<Status>("ok"); }), "No enum constant Status.ok");
}

TEST(WireEnumsTest, CompressionTravelsByNameIgnoringCase) {
    // Any spelling of zlib in upper or lower case matches. An unknown name, a trailing space or no
    // text at all gives none instead of an exception, so callers cannot tell an unsupported
    // compression from an absent one.
    EXPECT_EQ(compressionTypeFromString("ZLIB"), CompressionType::zlib);
    EXPECT_EQ(compressionTypeFromString("zLiB"), CompressionType::zlib);
    EXPECT_EQ(compressionTypeFromString("gzip"), CompressionType::none);
    EXPECT_EQ(compressionTypeFromString("zlib "), CompressionType::none);
    EXPECT_EQ(compressionTypeFromString(std::nullopt), CompressionType::none);
    doz::utils::JsonReader reader;
    // The key ignores letter case as well. A value that is not a string, such as 1 or null, counts
    // as no compression.
    EXPECT_EQ(compressionTypeFromJson(reader.parse(R"({"Compression":"zlib"})").get()), CompressionType::zlib);
    EXPECT_EQ(compressionTypeFromJson(reader.parse(R"({"compression":1})").get()), CompressionType::none);
    EXPECT_EQ(compressionTypeFromJson(reader.parse(R"({"compression":null})").get()), CompressionType::none);
    // A null pointer is allowed, so the caller need not check for a missing message first.
    EXPECT_EQ(compressionTypeFromJson(nullptr), CompressionType::none);
}

TEST(WireEnumsTest, FromNumberAsStringMatchesTheDecimalIdExactlyOrFailsWithTheText) {
    using zindo::enums::ZindoGameMode;
    using zindo::enums::ZindoVariation;
    EXPECT_EQ(fromNumberAsString<ZindoVariation>("3"), ZindoVariation::Maxi);
    EXPECT_EQ(fromNumberAsString<ZindoGameMode>("0"), ZindoGameMode::Training);
    // A numeric parser could read "03", " 3" or "+3" as 3, but the text must equal the decimal
    // form of an id character by character. The empty text and "4" match no id of this enum.
    for (const char* text : {"03", " 3", "3.0", "+3", "", "4"}) {
        // The message is the refused text and nothing more, even when that is empty.
        EXPECT_EQ(messageOf<IllegalArgumentException>([text] { fromNumberAsString<ZindoVariation>(text); }), text);
        // With a second argument nothing is thrown. Passing nullopt lets the caller detect the
        // mismatch, and passing a constant, as below, hides it behind that constant.
        EXPECT_EQ(fromNumberAsString<ZindoVariation>(text, std::nullopt), std::nullopt) << text;
        EXPECT_EQ(fromNumberAsString<ZindoVariation>(text, ZindoVariation::American), ZindoVariation::American) << text;
    }
}

}  // namespace
}  // namespace nubo::core::enums
