/*
 * Follows tokens through construction, archiving and restoring, and then follows the copy message
 * between native objects and adapters. An archive is made by encoding a token into a coder and
 * taking its bytes; restoring hands those bytes to a decoder and the decoder to make. Broken bytes
 * and well-formed archives with the wrong content fail with different exceptions, and neither may
 * reveal the token text. The copying tests also pin down ownership: a proxy keeps its native
 * object alive, while the native entry of a program object does not keep that object alive.
 */
#include "bindings/social/SocialSdkTokens.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "bindings/ArchiveCoders.h"
#include "doz/utils/Exceptions.h"
#include "platform/objects/KeyedArchive.h"
#include "platform/social/SocialSdk.h"

namespace bindings::social {
namespace {

// A recognisable text that the damaged-archive test can search for in error messages.
constexpr const char* TOKEN_SECRET = "EAAB-token-secret";

// The three dates all differ, as do the app id and the user id, so fields swapped while archiving
// would not go unnoticed.
std::shared_ptr<SocialSdkAccessToken> archivableToken() {
    return SocialSdkAccessToken::make(TOKEN_SECRET, std::vector<std::string>{"email", "public_profile"},
                                      std::vector<std::string>{"user_friends"}, "1234", "77", 4102444800000, 1700000000000,
                                      4110000000000);
}

// Uses a fresh coder for each call, so the bytes hold this token and nothing from an earlier one.
std::vector<uint8_t> archiveOf(const std::shared_ptr<SocialSdkAccessToken>& token) {
    const auto coder = ArchiveCoder::make();
    token->encode(coder);
    return coder->encodedData();
}

// Whether a token is made from these arguments: the set form has no data-access expiration, so
// that form with one is refused when the program is built.
template <typename... Arguments>
concept AccessTokenForm = requires(Arguments... arguments) { SocialSdkAccessToken::make(arguments...); };
using Texts = std::vector<std::string>;
using TextSet = std::set<std::string>;
// The concept turns a call that would not compile into false, which lets the refused combination
// be asserted below without breaking the build.
static_assert(AccessTokenForm<std::string, TextSet, TextSet, std::string, std::string, int64_t, int64_t>);
static_assert(AccessTokenForm<std::string, Texts, Texts, std::string, std::string, int64_t, int64_t, int64_t>);
static_assert(!AccessTokenForm<std::string, TextSet, TextSet, std::string, std::string, int64_t, int64_t, int64_t>,
              "only the array form takes a data-access expiration");

TEST(SocialSdkAccessTokenTest, EachFormGivesItsValuesAndTheSetFormsDataAccessExpiresWithTheToken) {
    const auto withSets = SocialSdkAccessToken::make("s", TextSet{"email", "email"}, TextSet{"friends"}, "1234", "7",
                                                     4102444800000, 5);
    const auto withArrays = SocialSdkAccessToken::make("a", Texts{"email", "email"}, Texts{"friends"}, "1234", "7",
                                                       4102444800000, 5, 4110000000000);
    for (const auto& token : {withSets, withArrays}) {
        EXPECT_EQ(token->getPermissions(), TextSet{"email"});
        EXPECT_EQ(token->getDeclinedPermissions(), TextSet{"friends"});
        EXPECT_EQ(token->getAppID(), "1234");
        EXPECT_EQ(token->getUserID(), "7");
        EXPECT_EQ(token->getExpirationDate(), 4102444800000);
        EXPECT_EQ(token->getRefreshDate(), 5);
    }
    // The set form was given no data-access expiration and takes over the token's own,
    // 4102444800000. The array form keeps the later one it was given.
    EXPECT_EQ(withSets->getDataAccessExpirationDate(), 4102444800000);
    EXPECT_EQ(withArrays->getDataAccessExpirationDate(), 4110000000000);
}

TEST(SocialSdkTokenArchiveTest, AnArchivedTokenIsRestoredWithEveryValue) {
    EXPECT_TRUE(SocialSdkAccessToken::supportsSecureCoding());
    const auto token = archivableToken();
    const auto restored = SocialSdkAccessToken::make(ArchiveDecoder::make(archiveOf(token)));
    ASSERT_NE(restored, nullptr);
    EXPECT_NE(restored->getHandle(), token->getHandle()) << "a new native token";
    EXPECT_TRUE(restored->equalsTo(token));
    EXPECT_EQ(restored->getTokenString(), TOKEN_SECRET);
    EXPECT_EQ(restored->getDeclinedPermissions(), std::set<std::string>{"user_friends"});
    EXPECT_EQ(restored->getRefreshDate(), 1700000000000);
    EXPECT_EQ(restored->getDataAccessExpirationDate(), 4110000000000);
}

// Covers a half archive, one that lacks just its last byte, one with a single byte inverted, and
// bytes that were never an archive. The catch names ArchiveError, so any other exception escapes
// it and fails the test.
TEST(SocialSdkTokenArchiveTest, DamagedArchivesAreRefusedAndNoErrorQuotesTheToken) {
    const std::vector<uint8_t> whole = archiveOf(archivableToken());
    std::vector<uint8_t> flipped = whole;
    flipped[4] ^= 0xFF;
    const std::vector<std::vector<uint8_t>> damaged = {
        {whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2)},
        {whole.begin(), whole.end() - 1},
        flipped,
        std::vector<uint8_t>(300, 0xA5),
    };
    for (const auto& bytes : damaged) {
        try {
            SocialSdkAccessToken::make(ArchiveDecoder::make(bytes));
            ADD_FAILURE() << "a damaged archive of " << bytes.size() << " bytes gave a token";
        } catch (const platform::objects::ArchiveError& error) {
            EXPECT_EQ(std::string(error.what()).find(TOKEN_SECRET), std::string::npos) << error.what();
        }
    }
}

// These archives can be read, but their content is not an access token. That is reported with a
// different exception from damage, and with one fixed message that holds no token text.
TEST(SocialSdkTokenArchiveTest, AnArchiveThatHoldsNoAccessTokenGivesNone) {
    const auto authentication = SocialSdkAuthenticationToken::make(TOKEN_SECRET, "nonce", "example.test");
    const auto authenticationCoder = ArchiveCoder::make();
    authentication->encode(authenticationCoder);
    // Written by hand so that the class name is right and just the token text is present, which
    // shows that the name alone is not enough.
    platform::objects::KeyedArchiver lacking;
    lacking.setArchivedClassName(platform::social::AccessTokenObject::CLASS_NAME);
    lacking.encodeString("tokenString", TOKEN_SECRET);
    const auto mistyped = ArchiveCoder::make();
    archivableToken()->encode(mistyped);
    // Overwrites one value after a complete encoding. The key is still there and the rest is
    // intact, so the refusal comes from the value's type.
    std::dynamic_pointer_cast<platform::objects::KeyedArchiver>(mistyped->toNative())->encodeInt64("tokenString", 5);
    const auto otherClass = ArchiveCoder::make();
    archivableToken()->encode(otherClass);
    // The reverse of the hand-written archive: all the values are in place and the class name is
    // wrong.
    std::dynamic_pointer_cast<platform::objects::KeyedArchiver>(otherClass->toNative())
        ->setArchivedClassName(platform::social::AuthenticationTokenObject::CLASS_NAME);
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"an authentication token", authenticationCoder->encodedData()},
        {"every value of a token under another class", otherClass->encodedData()},
        {"only the token text", lacking.encodedData()},
        {"a token text that is a number", mistyped->encodedData()},
    };
    // Counted after the adapters above are made. They live until the end of the test, so they
    // weigh equally in both counts and a difference would come from the refused attempts.
    const size_t peers = PeerRegistry::size();
    for (const auto& [what, bytes] : cases) {
        try {
            SocialSdkAccessToken::make(ArchiveDecoder::make(bytes));
            ADD_FAILURE() << "an archive of " << what << " gave a token";
        } catch (const doz::utils::RarIvedeziZeredoruv& error) {
            EXPECT_EQ(std::string(error.what()), "SocialSdkAccessToken: the archive holds no access token") << what;
        }
    }
    EXPECT_THROW(SocialSdkAccessToken::make(std::shared_ptr<ArchiveDecoder>()), doz::utils::RarIvedeziZeredoruv);
    // The test still holds this token when the registry is counted again, so disposing it has to
    // remove its entry without waiting for the last pointer to go.
    const auto disposed = archivableToken();
    disposed->dispose();
    EXPECT_THROW(disposed->encode(ArchiveCoder::make()), doz::utils::RarIvedeziZeredoruv)
        << "a disposed token archives nothing";
    EXPECT_EQ(PeerRegistry::size(), peers) << "a refused token leaves no adapter behind";
}

// A native object of no adapter class that answers the copy message with a new access token.
class CopyableNative : public platform::objects::NativeObject, public platform::objects::Copying {
public:
    CopyableNative() : NativeObject("SDKCopyableThing") {}
    // Counts the calls so that the test can tell one message sent from none or several.
    platform::objects::NativeRef copy() override {
        ++copies;
        return std::make_shared<platform::social::AccessTokenObject>("copied", std::set<std::string>{},
                                                                     std::set<std::string>{}, "1234", "77", 1, 1, 1);
    }
    int copies = 0;
};

// Three inputs have three outcomes: a native object without an adapter gets a proxy, one with an
// adapter gives that adapter, and null gives null.
TEST(SocialSdkCopyingTest, ANativeImplementerIsReachedThroughOneProxyWhileItLives) {
    auto native = std::make_shared<CopyableNative>();
    auto proxy = socialSdkCopyingFromNative(native);
    ASSERT_NE(proxy, nullptr);
    // A cast to a reference throws when it fails, so the proxy must itself be an adapter for this
    // line to pass.
    EXPECT_EQ(dynamic_cast<ObjectAdapter&>(*proxy).adapterName(), "SocialSdkCopying$Proxy");
    EXPECT_EQ(socialSdkCopyingFromNative(native), proxy) << "the same native object, the same proxy";
    const auto copy = std::dynamic_pointer_cast<SocialSdkAccessToken>(proxy->copy());
    ASSERT_NE(copy, nullptr) << "the copy enters as the adapter of its class";
    EXPECT_EQ(copy->getTokenString(), "copied");
    EXPECT_EQ(native->copies, 1) << "the proxy sends the copy message";

    // A token enters as its own adapter, not a proxy.
    const auto token = archivableToken();
    // Both sides are compared as SocialSdkCopying pointers, because the address of a base class
    // inside an object can differ from the address of the object.
    EXPECT_EQ(socialSdkCopyingFromNative(token->toNative()).get(), static_cast<SocialSdkCopying*>(token.get()));
    EXPECT_EQ(socialSdkCopyingFromNative(nullptr), nullptr);

    // The handle is saved while the native object is alive, since the registry is asked for it
    // once the object is gone.
    const uint64_t handle = native->handle();
    const std::weak_ptr<CopyableNative> watch = native;
    // The test gives up its own reference first, leaving the proxy as the owner. If the registry
    // also owned either of them, the object would outlive the proxy and the check after the next
    // reset would fail.
    native.reset();
    EXPECT_FALSE(watch.expired()) << "the proxy holds its native object";
    proxy.reset();
    EXPECT_TRUE(watch.expired()) << "a proxy that goes releases its native object";
    EXPECT_EQ(PeerRegistry::find(handle), nullptr);
}

// A program-side implementation that hands back whatever the test placed in result, including
// null.
class TokenCopier : public SocialSdkCopyingImplementation {
public:
    std::shared_ptr<ObjectAdapter> copy() override {
        ++calls;
        return result;
    }
    std::shared_ptr<ObjectAdapter> result;
    int calls = 0;
};

TEST(SocialSdkCopyingTest, TheSdkReachesAProgramImplementationAndGetsItsResult) {
    auto copier = std::make_shared<TokenCopier>();
    // The SDK sees the program object through this native entry, which has to answer the copy
    // message itself for the cast below to succeed.
    const platform::objects::NativeRef entry = copier->toNative();
    auto* copying = dynamic_cast<platform::objects::Copying*>(entry.get());
    ASSERT_NE(copying, nullptr);
    EXPECT_EQ(socialSdkCopyingFromNative(entry).get(), static_cast<SocialSdkCopying*>(copier.get()))
        << "the program object itself comes back";

    const auto token = archivableToken();
    copier->result = token;
    // The adapter returned by the program is turned into its native object on the way to the SDK,
    // and a null result stays null.
    EXPECT_EQ(copying->copy(), token->toNative());
    copier->result = nullptr;
    EXPECT_EQ(copying->copy(), nullptr);
    EXPECT_EQ(copier->calls, 2);

    const std::weak_ptr<TokenCopier> watch = copier;
    // The test still holds the entry here, so the pointer to it stays valid for the last call
    // while the program object behind it is gone.
    copier.reset();
    EXPECT_TRUE(watch.expired()) << "the entry does not keep the program object alive";
    EXPECT_EQ(copying->copy(), nullptr) << "a copy asked after the program object went gives none";
}

}  // namespace
}  // namespace bindings::social
