/*
 * Exercises the social adapters from the program's side and checks the outcome both through their
 * getters and in the native SDK objects behind them. The SDK keeps its service, settings, current
 * profile and launch options in static state shared by the whole process, so the tests that
 * install a service or a current profile reset that state before and after. The delegate tests
 * install a scripted login as the service, call the delegate, then read what the login recorded.
 * The profile and token tests build adapters through their make functions and compare them with
 * the values given.
 */
#include <gtest/gtest.h>

#include "bindings/ObjectAdapter.h"
#include "bindings/social/SocialSdkGraph.h"
#include "bindings/social/SocialSdkTokens.h"
#include "platform/social/SocialSdk.h"

namespace bindings::social {
namespace {

// No dictionary and an empty dictionary both end in a null range, while one bound is enough for a
// range to exist. The text "21" is read back as the number 21, and the missing upper bound stays
// none instead of becoming zero.
TEST(SocialSdkProfileTest, AgeRangesGiveNullForAMissingBound) {
    EXPECT_EQ(SocialSdkUserAgeRange::ageRangeFromDictionary(std::nullopt), nullptr);
    EXPECT_EQ(SocialSdkUserAgeRange::ageRangeFromDictionary(std::map<std::string, std::string>{}), nullptr);
    const auto range = SocialSdkUserAgeRange::ageRangeFromDictionary(std::map<std::string, std::string>{{"min", "21"}});
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->getMin(), std::optional<int64_t>(21));
    EXPECT_EQ(range->getMax(), std::nullopt);
}

// The profile is filled in on the native side, which lets the test put an object of the wrong
// class into a field and see what the adapter makes of it.
TEST(SocialSdkProfileTest, TheCurrentProfileCarriesItsRecordsAndAWrongTypeIsRefused) {
    platform::social::SocialSdk::resetForTests();
    // This relies on the reset just before it: a current profile left by an earlier test would
    // make it fail.
    EXPECT_EQ(SocialSdkProfile::getCurrentProfile(), nullptr);
    auto native = std::make_shared<platform::social::ProfileObject>("7", "Ann", 1);
    native->location = platform::social::LocationObject::fromDictionary(
        std::map<std::string, std::string>{{"id", "l-1"}, {"name", "Oslo"}});
    // An authentication token is stored where a location is expected. The native field accepts it,
    // so the mismatch comes to light when the hometown is read through the adapter.
    native->hometown = std::make_shared<platform::social::AuthenticationTokenObject>("t", "n", "g");
    platform::social::SocialSdk::setCurrentProfile(native);
    const auto profile = SocialSdkProfile::getCurrentProfile();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->getLocation()->getName(), "Oslo");
    // The age range was never set on the native profile, so it reads as null, whereas the mistyped
    // hometown throws. Absent and wrong are kept apart.
    EXPECT_EQ(profile->getAgeRange(), nullptr);
    EXPECT_THROW(profile->getHometown()->getName(), BindingConversionError);
    platform::social::SocialSdk::resetForTests();
}

TEST(SocialSdkApplicationDelegateTest, OnlyALoginsReturnOfTheAppsOwnSchemeIsHandled) {
    platform::social::SocialSdk::resetForTests();
    const auto delegate = SocialSdkApplicationDelegate::getSharedInstance();
    const auto application = fromNative<ObjectAdapter>(std::make_shared<platform::objects::NativeObject>("UIApplication"));
    EXPECT_EQ(SocialSdkApplicationDelegate::getSharedInstance(), delegate) << "the SDK's shared object";
    EXPECT_FALSE(delegate->didFinishLaunching(application, std::nullopt)) << "the desktop's service does not start";
    EXPECT_FALSE(delegate->openURL(application, "fb1234://authorize", std::nullopt, std::nullopt));

    // The test keeps its own pointer to the login, because openedUrls is read from it after the
    // delegate has passed URLs on.
    auto login = std::make_shared<platform::social::ScriptedSocialLogin>();
    platform::social::SocialSdk::setService(login);
    // The same delegate that refused to launch now succeeds, so the service is looked up at the
    // time of the call and not when the delegate was obtained.
    EXPECT_TRUE(delegate->didFinishLaunching(application, std::nullopt));
    EXPECT_FALSE(delegate->openURL(application, "fb1234://authorize", std::nullopt, std::nullopt)) << "no app id yet";
    platform::social::SocialSdk::setSetting("appID", std::string("1234"));
    // Each refused row departs from the expected start in one way: a longer id that a bare
    // comparison with "fb1234" would let through, the right text behind another scheme, a single
    // slash, and no text at all. The accepted row shows that what follows the scheme does not
    // matter.
    const struct {
        const char* url;
        bool handled;
    } cases[] = {
        {"fb1234://authorize#access_token=secret", true},
        {"fb12345://authorize", false},
        {"https://fb1234://authorize", false},
        {"fb1234:/authorize", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(delegate->openURL(application, c.url, std::string("com.social.app"), std::string("note")), c.handled)
            << c.url;
    }
    // One entry after five table rows and two earlier refusals shows that a refused URL never gets
    // as far as the service. The checks below index the list, so the size is asserted first.
    ASSERT_EQ(login->openedUrls.size(), 1u);
    EXPECT_EQ(login->openedUrls[0].url, "fb1234://authorize#access_token=secret");
    EXPECT_EQ(login->openedUrls[0].sourceApplication, "com.social.app");
    EXPECT_EQ(login->openedUrls[0].annotation, "note");

    // The form with the system's options dictionary reads the same two values from it.
    EXPECT_TRUE(delegate->openURL(application, "fb1234://authorize",
                                  std::map<std::string, std::string>{
                                      {platform::social::SocialSdk::OPEN_URL_SOURCE_APPLICATION, "com.other.app"}}));
    // An empty options dictionary is no reason for refusal; the scheme is. With app id "1234",
    // fb999 does not match, so the count below rises from one to two and not to three.
    EXPECT_FALSE(delegate->openURL(application, "fb999://authorize", std::map<std::string, std::string>{}));
    ASSERT_EQ(login->openedUrls.size(), 2u);
    EXPECT_EQ(login->openedUrls[1].sourceApplication, "com.other.app");
    // The dictionary had no annotation entry, which must arrive as none and not as empty text.
    EXPECT_EQ(login->openedUrls[1].annotation, std::nullopt);
    platform::social::SocialSdk::resetForTests();
}

// Launches twice with the same delegate, first with options and then without, to show that the SDK
// holds the options of the latest launch.
TEST(SocialSdkApplicationDelegateTest, TheLaunchOptionsReachTheSdk) {
    platform::social::SocialSdk::resetForTests();
    auto login = std::make_shared<platform::social::ScriptedSocialLogin>();
    platform::social::SocialSdk::setService(login);
    const auto delegate = SocialSdkApplicationDelegate::getSharedInstance();
    const auto application = fromNative<ObjectAdapter>(std::make_shared<platform::objects::NativeObject>("UIApplication"));
    // The notification travels as JSON text inside a map of strings. The comparison below covers
    // the whole map, so the text has to arrive unchanged.
    const std::map<std::string, std::string> options{
        {platform::social::SocialSdk::LAUNCH_OPTIONS_REMOTE_NOTIFICATION, R"({"TurnBased":{"Type":2}})"}};
    EXPECT_TRUE(delegate->didFinishLaunching(application, options));
    EXPECT_EQ(platform::social::SocialSdk::launchOptions(), options);
    EXPECT_TRUE(delegate->didFinishLaunching(nullptr, std::nullopt)) << "a null application crosses as none";
    EXPECT_EQ(platform::social::SocialSdk::launchOptions(), std::nullopt) << "a plain launch has no options";
    // Both launches count, including the one without an application.
    EXPECT_EQ(platform::social::SocialSdk::launches(), 2);
    platform::social::SocialSdk::resetForTests();
}

// Compares two made delegates with each other as well as with the shared one, since a make that
// cached its first result would still differ from the shared object.
TEST(SocialSdkApplicationDelegateTest, ANewDelegateIsANativeObjectOfItsOwnThatTheSdkAnswers) {
    platform::social::SocialSdk::resetForTests();
    const auto shared = SocialSdkApplicationDelegate::getSharedInstance();
    const auto made = SocialSdkApplicationDelegate::make();
    // This pointer stays empty on purpose: the calls below pass no application, and their results
    // depend on the URL alone.
    const std::shared_ptr<ObjectAdapter> application;
    const auto other = SocialSdkApplicationDelegate::make();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, shared);
    EXPECT_NE(made, other);
    EXPECT_NE(made->getHandle(), shared->getHandle()) << "a new native object, not the shared one";
    EXPECT_NE(made->getHandle(), other->getHandle());
    EXPECT_EQ(made->toNative()->className(), shared->toNative()->className()) << "of the SDK's class";
    // Looking up the native object has to give back the existing adapter. If make did not register
    // it, this would produce a second adapter for one native object.
    EXPECT_EQ(fromNative<SocialSdkApplicationDelegate>(made->toNative()), made) << "entered under its handle";

    auto login = std::make_shared<platform::social::ScriptedSocialLogin>();
    platform::social::SocialSdk::setService(login);
    platform::social::SocialSdk::setSetting("appID", std::string("1234"));
    EXPECT_TRUE(made->openURL(application, "fb1234://authorize", std::nullopt, std::nullopt));
    EXPECT_FALSE(made->openURL(application, "fb999://authorize", std::nullopt, std::nullopt));
    EXPECT_EQ(login->openedUrls.size(), 1u);
    EXPECT_EQ(SocialSdkApplicationDelegate::getSharedInstance(), shared) << "the shared one stays";
    platform::social::SocialSdk::resetForTests();
}

// Builds one profile through each form, with two variants of the short one, and checks that a
// value left out comes back as none or null and does not disturb its neighbours.
TEST(SocialSdkProfileTest, AProfileCarriesWhatItWasMadeWithAndNullForTheRest) {
    const auto location =
        SocialSdkLocation::locationFromDictionary(std::map<std::string, std::string>{{"id", "l"}, {"name", "Oslo"}});
    const auto hometown =
        SocialSdkLocation::locationFromDictionary(std::map<std::string, std::string>{{"id", "h"}, {"name", "Bergen"}});
    const auto ageRange = SocialSdkUserAgeRange::ageRangeFromDictionary(std::map<std::string, std::string>{{"min", "21"}});
    // The three forms: the short one, with the details, and marked as a limited login's.
    const auto bare = SocialSdkProfile::make("7", std::nullopt, std::nullopt, std::nullopt, "Ann Berg", std::nullopt, 5);
    const auto named = SocialSdkProfile::make("7", std::string("Ann"), std::string("Kari"), std::string("Berg"), "Ann Berg",
                                              std::string("https://social.example/ann"), 5);
    // The middle name is left out between a given first and last name, so a shift among the three
    // would show up in the table below.
    const auto full = SocialSdkProfile::make(
        "7", std::string("Ann"), std::nullopt, std::string("Berg"), "Ann Berg", std::nullopt, 5,
        std::string("https://images.example/ann.png"), std::nullopt, std::vector<std::string>{"8", "9"},
        std::optional<int64_t>(946684800000), ageRange, hometown, location, std::string("female"));
    // The final true is the limited login marker. It follows all the optional details, so they are
    // spelled out as none or null to reach it.
    const auto limited = SocialSdkProfile::make("7", std::nullopt, std::nullopt, std::nullopt, "Ann Berg", std::nullopt,
                                                5, std::nullopt, std::string("ann@mail.example"), std::nullopt,
                                                std::nullopt, nullptr, nullptr, nullptr, std::nullopt, true);
    using Text = std::optional<std::string> (SocialSdkProfile::*)();
    // Each row pairs a getter with the value expected from three of the profiles. The bare profile
    // has no column because it must give none in every row.
    const struct {
        const char* field;
        Text read;
        std::optional<std::string> named;
        std::optional<std::string> full;
        std::optional<std::string> limited;
    } cases[] = {
        {"first name", &SocialSdkProfile::getFirstName, "Ann", "Ann", std::nullopt},
        {"middle name", &SocialSdkProfile::getMiddleName, "Kari", std::nullopt, std::nullopt},
        {"last name", &SocialSdkProfile::getLastName, "Berg", "Berg", std::nullopt},
        {"link", &SocialSdkProfile::getLinkURL, "https://social.example/ann", std::nullopt, std::nullopt},
        {"image", &SocialSdkProfile::getImageURL, std::nullopt, "https://images.example/ann.png", std::nullopt},
        {"email", &SocialSdkProfile::getEmail, std::nullopt, std::nullopt, "ann@mail.example"},
        {"gender", &SocialSdkProfile::getGender, std::nullopt, "female", std::nullopt},
    };
    for (const auto& c : cases) {
        // The profile is dereferenced first because a shared_ptr offers no operator for calling
        // through a member pointer directly.
        EXPECT_EQ(((*bare).*c.read)(), std::nullopt) << c.field;
        EXPECT_EQ(((*named).*c.read)(), c.named) << c.field;
        EXPECT_EQ(((*full).*c.read)(), c.full) << c.field;
        EXPECT_EQ(((*limited).*c.read)(), c.limited) << c.field;
    }
    for (const auto& profile : {bare, named, full, limited}) {
        EXPECT_EQ(profile->getUserID(), "7");
        EXPECT_EQ(profile->getName(), "Ann Berg");
        EXPECT_EQ(profile->getRefreshDate(), 5);
    }
    EXPECT_EQ(full->getFriendIDs(), (std::vector<std::string>{"8", "9"}));
    EXPECT_EQ(full->getBirthday(), std::optional<int64_t>(946684800000));
    EXPECT_EQ(full->getLocation(), location) << "the same native location, the same adapter";
    EXPECT_EQ(full->getHometown(), hometown);
    ASSERT_NE(full->getAgeRange(), nullptr);
    EXPECT_EQ(full->getAgeRange()->getMin(), std::optional<int64_t>(21));
    // Goes to the native profile behind the adapter, where the limited marker is read.
    const auto nativeOf = [](const std::shared_ptr<SocialSdkProfile>& profile) {
        return std::dynamic_pointer_cast<platform::social::ProfileObject>(profile->toNative());
    };
    EXPECT_TRUE(nativeOf(limited)->limited) << "only the form with the marker makes a limited login's profile";
    EXPECT_FALSE(nativeOf(full)->limited);
    EXPECT_FALSE(nativeOf(named)->limited);
    // A list or date that was not given is none, which differs from an empty list; objects that
    // were not given are null pointers.
    EXPECT_EQ(bare->getFriendIDs(), std::nullopt);
    EXPECT_EQ(bare->getBirthday(), std::nullopt);
    EXPECT_EQ(bare->getLocation(), nullptr);
    EXPECT_EQ(bare->getAgeRange(), nullptr);

    // The update flag belongs to the SDK's static state and not to a profile, so it is reset
    // before its starting value is checked.
    platform::social::SocialSdk::resetForTests();
    EXPECT_FALSE(SocialSdkProfile::isUpdatedWithAccessTokenChange());
    SocialSdkProfile::enableUpdatesOnAccessTokenChange(true);
    EXPECT_TRUE(SocialSdkProfile::isUpdatedWithAccessTokenChange());
    // Both setters write the one flag: the value turned on through the first is turned off through
    // the second and seen by the same reader.
    SocialSdkProfile::setIsUpdatedWithAccessTokenChange(false);
    EXPECT_FALSE(SocialSdkProfile::isUpdatedWithAccessTokenChange());
}

// Records each call in three lists that grow together, so entry 0 of each list belongs to the
// first call. Keeping every call, and not just the last, lets the test check how often it was
// called.
class RefreshHeard : public SocialSdkGraphRequestCompletion {
public:
    void invoke(const std::shared_ptr<SocialSdkGraphRequestConnection>& connection,
                const std::shared_ptr<ObjectAdapter>& result, const std::optional<SocialSdkError>& error) override {
        connections.push_back(connection);
        results.push_back(result);
        errors.push_back(error);
    }
    std::vector<std::shared_ptr<SocialSdkGraphRequestConnection>> connections;
    std::vector<std::shared_ptr<ObjectAdapter>> results;
    std::vector<std::optional<SocialSdkError>> errors;
};

TEST(SocialSdkAccessTokenTest, ARefreshReportsItsConnectionAndACopyIsANewEqualToken) {
    auto heard = std::make_shared<RefreshHeard>();
    // The recorded call is checked without any waiting, so the completion has to be called before
    // the refresh returns.
    SocialSdkAccessToken::refreshCurrentAccessToken(heard);
    // A refresh without a listener must be accepted. It adds nothing to the lists, which is why
    // one connection is expected after two refreshes.
    SocialSdkAccessToken::refreshCurrentAccessToken(nullptr);
    ASSERT_EQ(heard->connections.size(), 1u);
    EXPECT_NE(heard->connections[0], nullptr) << "the connection that carried the refresh";
    EXPECT_EQ(heard->results[0], nullptr);
    ASSERT_TRUE(heard->errors[0].has_value()) << "the stand-in has no Graph client";
    EXPECT_EQ(heard->errors[0]->localizedDescription, platform::social::GraphConnectionObject::NOT_AVAILABLE);

    const auto token = SocialSdkAccessToken::make("secret", {"email"}, {"friends"}, "1234", "7", 4102444800000, 1);
    // The two forms become equal because the repeated "email" collapses to one permission and the
    // data-access expiration passed here, 4102444800000, is the same as the token's expiration,
    // which the shorter form uses for both.
    const auto fromArrays = SocialSdkAccessToken::make("secret", std::vector<std::string>{"email", "email"},
                                                       std::vector<std::string>{"friends"}, "1234", "7", 4102444800000,
                                                       1, 4102444800000);
    EXPECT_TRUE(fromArrays->equalsTo(token));
    EXPECT_EQ(fromArrays->getPermissions(), std::set<std::string>{"email"});
    // The copy arrives as a general adapter, so the cast is what proves it entered as an access
    // token.
    const auto copy = std::dynamic_pointer_cast<SocialSdkAccessToken>(token->copy());
    ASSERT_NE(copy, nullptr) << "a copy of a token is a token";
    EXPECT_NE(copy, token);
    EXPECT_NE(copy->getHandle(), token->getHandle()) << "a new native token";
    EXPECT_TRUE(copy->equalsTo(token));
    EXPECT_EQ(copy->getDeclinedPermissions(), std::set<std::string>{"friends"});
}

}  // namespace
}  // namespace bindings::social
