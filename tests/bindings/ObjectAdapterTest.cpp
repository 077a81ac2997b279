/*
 * Checks the conventions shared by the adapters that stand between the program's objects and the
 * SDK's native objects. Most tests push an object across the boundary through a static SDK call or
 * an adapter, read it back, and compare pointers, so they test identity and not mere equality.
 * Lifetimes are watched through weak pointers while the test drops its own references, which makes
 * the order of resets and checks part of each test. The remaining tests cover refused conversions,
 * symbols looked up by name, and callbacks that find their target gone or native. The SDK state is
 * shared by the whole process, so the fixture resets it around each test.
 */
#include "bindings/ObjectAdapter.h"

#include <gtest/gtest.h>

#include "bindings/Conversions.h"
#include "bindings/social/SocialSdkAppEvents.h"
#include "bindings/social/SocialSdkGameRequests.h"
#include "bindings/social/SocialSdkLogin.h"
#include "bindings/social/SocialSdkTokens.h"
#include "doz/utils/Exceptions.h"
#include "platform/social/SocialSdk.h"

namespace bindings {
namespace {

using social::SocialSdkAccessToken;
using social::SocialSdkGameRequestDialog;
using social::SocialSdkGameRequestDialogDelegate;
using social::SocialSdkGameRequestDialogDelegateAdapter;
using social::SocialSdkLoginCompletion;
using social::SocialSdkLoginManager;
using social::SocialSdkLoginResult;
using social::SocialSdkProfile;

class BindingConventionsTest : public ::testing::Test {
protected:
    // The reset runs on both sides: before, so a test does not see a token or profile left by
    // other code, and after, so nothing set here outlives the test.
    void SetUp() override { platform::social::SocialSdk::resetForTests(); }
    void TearDown() override { platform::social::SocialSdk::resetForTests(); }
};

// Tokens made here differ only in their text; all other fields are the same.
std::shared_ptr<SocialSdkAccessToken> bindingTestToken(const std::string& text) {
    return SocialSdkAccessToken::make(text, {"a"}, {}, "app", "user", 4102444800000, 0);
}

TEST_F(BindingConventionsTest, OneNativeObjectHasOneAdapter) {
    const auto token = bindingTestToken("t");
    SocialSdkAccessToken::setCurrentAccessToken(token);
    // Comparing shared pointers compares addresses, so an equal copy of the token would fail here.
    EXPECT_EQ(SocialSdkAccessToken::getCurrentAccessToken(), token);
    EXPECT_EQ(SocialSdkAccessToken::getCurrentAccessToken(), SocialSdkAccessToken::getCurrentAccessToken());
    // A native object that enters the program without an adapter gets one, kept while it lives.
    platform::social::SocialSdk::setCurrentProfile(std::make_shared<platform::social::ProfileObject>("u", "n", 1));
    // The profile entered as a bare native object, so this first read makes its adapter. Holding
    // the result keeps that adapter alive for the second read to find.
    const auto profile = SocialSdkProfile::getCurrentProfile();
    EXPECT_EQ(SocialSdkProfile::getCurrentProfile(), profile);
    // The handle is the registry's key: looking it up must give the very adapter that carries it.
    EXPECT_EQ(PeerRegistry::find(profile->getHandle()), profile);
}

TEST_F(BindingConventionsTest, NoneCrossesAsNullAndAnotherAdapterTypeIsRefused) {
    EXPECT_EQ(SocialSdkAccessToken::getCurrentAccessToken(), nullptr);
    EXPECT_EQ(SocialSdkProfile::getCurrentProfile(), nullptr);
    const auto token = bindingTestToken("t");
    // The profile slot takes any native object, so the wrong type goes unnoticed here and is
    // refused only when the slot is read as a profile.
    platform::social::SocialSdk::setCurrentProfile(token->toNative());
    try {
        SocialSdkProfile::getCurrentProfile();
        FAIL() << "a token's adapter was taken for a profile";
    } catch (const BindingConversionError& error) {
        EXPECT_STREQ(error.what(), "Cannot convert SocialSdkAccessToken to SocialSdkProfile");
    }
}

TEST_F(BindingConventionsTest, DisposeLeavesTheRegistryAndReleasesTheNativeObject) {
    auto token = bindingTestToken("t");
    // A weak pointer, so that the test itself does not keep the native object alive; the temporary
    // from toNative() is gone at the end of this statement.
    std::weak_ptr<platform::objects::NativeObject> native = token->toNative();
    // Read before dispose, which sets the handle to 0; a lookup with the later value would say
    // nothing about the old registration.
    const uint64_t handle = token->getHandle();
    ASSERT_NE(handle, 0u);
    token->dispose();
    // Disposing twice is allowed, and the second call changes nothing.
    token->dispose();
    EXPECT_EQ(token->getHandle(), 0u);
    EXPECT_EQ(PeerRegistry::find(handle), nullptr);
    EXPECT_TRUE(native.expired());
    // Its operations then fail with a runtime error naming the adapter, instead of sending to nothing.
    const auto live = bindingTestToken("u");
    try {
        token->getTokenString();
        FAIL() << "a disposed token answered";
    } catch (const doz::utils::RarIvedeziZeredoruv& error) {
        EXPECT_STREQ(error.what(), "SocialSdkAccessToken: disposed");
    }
    EXPECT_THROW(token->hasGranted("a"), doz::utils::RarIvedeziZeredoruv);
    // Here the receiver is intact and only the argument is disposed, so the check has to cover
    // arguments as well.
    EXPECT_THROW(live->equalsTo(token), doz::utils::RarIvedeziZeredoruv) << "the other side disposed";
    auto dialog = SocialSdkGameRequestDialog::make();
    dialog->dispose();
    EXPECT_THROW(dialog->isFrictionlessRequestsEnabled(), doz::utils::RarIvedeziZeredoruv);
}

// Each call appends to both vectors, so the same index in results and errors belongs to the same
// call.
class RecordingLoginCompletion : public SocialSdkLoginCompletion {
public:
    void invoke(const std::shared_ptr<SocialSdkLoginResult>& result,
                const std::optional<social::SocialSdkError>& error) override {
        results.push_back(result);
        errors.push_back(error);
    }
    std::vector<std::shared_ptr<SocialSdkLoginResult>> results;
    std::vector<std::optional<social::SocialSdkError>> errors;
};

TEST_F(BindingConventionsTest, CompletionCallbacksRoundTripToTheSameObjects) {
    auto completion = std::make_shared<RecordingLoginCompletion>();
    const platform::objects::NativeRef block = SocialSdkLoginManager::completionToNative(completion);
    EXPECT_EQ(SocialSdkLoginManager::completionFromNative(block), completion);
    EXPECT_EQ(SocialSdkLoginManager::completionToNative(nullptr), nullptr);
    EXPECT_EQ(SocialSdkLoginManager::completionFromNative(nullptr), nullptr);

    // The native callback keeps the program's object alive while it exists.
    std::weak_ptr<RecordingLoginCompletion> watched = completion;
    // From here only the native block, still in scope, holds the completion.
    completion.reset();
    EXPECT_FALSE(watched.expired());

    // A native callback handed in and given back is the same native callback.
    int calls = 0;
    // Adds 10 for a call with an error and 1 for a call without, so the total shows both kind and
    // count: 10 is one failure, 11 would be one of each.
    auto native = std::make_shared<platform::social::LoginCompletion>(
        [&calls](platform::objects::NativeRef, platform::objects::NativeRef error) { calls += error ? 10 : 1; });
    const auto wrapper = SocialSdkLoginManager::completionFromNative(native);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(SocialSdkLoginManager::completionToNative(wrapper), native);
    // The null result crosses as null while the error becomes a native object that is not null,
    // hence 10 and not 1.
    wrapper->invoke(nullptr, social::SocialSdkError{"d", 1, "x"});
    EXPECT_EQ(calls, 10);
}

TEST_F(BindingConventionsTest, AnIntegerOutsideAValueEnumIsRefused) {
    // The two conversions refuse differently: enumFromNative raises a BindingConversionError,
    // enumValueOfInteger an IllegalArgumentException, each with its own wording.
    EXPECT_EQ(enumFromNative<social::SocialSdkLoginTracking>(1), social::SocialSdkLoginTracking::Limited);
    try {
        enumFromNative<social::SocialSdkLoginTracking>(255);
        FAIL() << "255 was taken for a tracking mode";
    } catch (const BindingConversionError& error) {
        EXPECT_STREQ(error.what(), "Value 255 (0xff) is no member of brisora.bindings.social.SocialSdkLoginTracking");
    }
    try {
        enumValueOfInteger<social::SocialSdkLoginTracking>(2);
        FAIL();
    } catch (const doz::utils::IllegalArgumentException& error) {
        EXPECT_STREQ(error.what(), "No constant with value 2 found in brisora.bindings.social.SocialSdkLoginTracking");
    }
    // Checks the edge of the range: 3 is still a member, 4 is refused.
    EXPECT_EQ(enumValueOfInteger<social::SocialSdkGameRequestActionType>(3), social::SocialSdkGameRequestActionType::Turn);
    EXPECT_THROW(enumValueOfInteger<social::SocialSdkGameRequestActionType>(4), doz::utils::IllegalArgumentException);
    EXPECT_EQ(enumValueOfInteger<social::SocialSdkGameRequestFilter>(2), social::SocialSdkGameRequestFilter::AppNonUsers);
    // Vector equality also compares order, so this fixes the sequence of the members as well as
    // the set.
    EXPECT_EQ(doz::utils::enumValues<social::SocialSdkDefaultAudience>(),
              (std::vector<social::SocialSdkDefaultAudience>{social::SocialSdkDefaultAudience::Friends,
                                                             social::SocialSdkDefaultAudience::OnlyMe,
                                                             social::SocialSdkDefaultAudience::Everyone}));
}

TEST_F(BindingConventionsTest, AMissingSymbolFailsOnlyTheOperationThatUsesIt) {
    EXPECT_EQ(social::SocialSdkAppEventName::AchievedLevel().toString(), "fb_mobile_level_achieved");
    EXPECT_THROW(SocialSdkAccessToken::DidChangeNotification(), UnboundFunctionError);
    EXPECT_THROW(social::SocialSdkAppEvents::LoggingResultNotification(), UnboundFunctionError);
    // The logging behaviours' values are not exported: valueOf fails at the first member.
    EXPECT_THROW(social::SocialSdkLoggingBehavior::valueOf("x"), UnboundFunctionError);
    // Null and nullopt convert without looking up any symbol, so they work even while the members'
    // values cannot be found.
    EXPECT_EQ(social::SocialSdkLoggingBehavior::toNative(nullptr), std::nullopt);
    EXPECT_EQ(social::SocialSdkLoggingBehavior::fromNative(std::nullopt), nullptr);
    // A symbol that appears later is found then.
    platform::objects::SymbolTable::define("SDKAccessTokenDidChangeNotification", std::string("changed"));
    // The same call threw above, so a failed lookup must not be remembered.
    EXPECT_EQ(SocialSdkAccessToken::DidChangeNotification(), "changed");
    // The symbol table is static, so the entry is taken out again; the next check also shows that
    // a successful lookup is not remembered either.
    platform::objects::SymbolTable::undefine("SDKAccessTokenDidChangeNotification");
    EXPECT_THROW(SocialSdkAccessToken::DidChangeNotification(), UnboundFunctionError);
}

class OnlyCompletes : public SocialSdkGameRequestDialogDelegateAdapter {
public:
    void didComplete(const std::shared_ptr<SocialSdkGameRequestDialog>&,
                     const std::vector<std::pair<std::string, std::string>>&) override {
        ++completions;
    }
    // Names the overridden method by its flag, since C++ has no standard way to ask at run time
    // which virtual methods a subclass overrides. The native side's respondsTo answers follow from
    // it.
    uint32_t implemented() const override { return DidComplete; }
    int completions = 0;
};

TEST_F(BindingConventionsTest, AnEmptyDefaultAdapterSubclassAnswersOnlyWhatItOverrides) {
    auto delegate = std::make_shared<OnlyCompletes>();
    const platform::objects::NativeRef native = delegate->toNative();
    using Messages = platform::social::GameRequestDialogDelegateObject;
    EXPECT_TRUE(native->respondsTo(Messages::DID_COMPLETE));
    EXPECT_FALSE(native->respondsTo(Messages::DID_FAIL));
    EXPECT_FALSE(native->respondsTo(Messages::DID_CANCEL));
    EXPECT_TRUE(delegate->isSubclass());
    // The plain adapter, with no subclass, answers to nothing, although it inherits a didComplete
    // that could be called.
    EXPECT_EQ(std::make_shared<SocialSdkGameRequestDialogDelegateAdapter>()->toNative()->respondsTo(Messages::DID_COMPLETE),
              false);
}

TEST_F(BindingConventionsTest, ADelegateLikePropertyKeepsOnlyItsCurrentValueAlive) {
    const auto dialog = SocialSdkGameRequestDialog::make();
    auto first = std::make_shared<OnlyCompletes>();
    auto second = std::make_shared<OnlyCompletes>();
    std::weak_ptr<OnlyCompletes> firstWatch = first;
    std::weak_ptr<OnlyCompletes> secondWatch = second;
    dialog->setDelegate(first);
    dialog->setDelegate(second);
    EXPECT_EQ(dialog->getDelegate(), second);
    first.reset();
    second.reset();
    // Replacing the delegate made the dialog drop its reference to the first one, so the local
    // pointer was the last.
    EXPECT_TRUE(firstWatch.expired());
    EXPECT_FALSE(secondWatch.expired());
    dialog->setDelegate(nullptr);
    EXPECT_TRUE(secondWatch.expired());
    EXPECT_EQ(dialog->getDelegate(), nullptr);
}

TEST_F(BindingConventionsTest, ACallbackAfterItsProgramObjectHasGoneIsDropped) {
    platform::social::SocialSdk::setService(std::make_shared<platform::social::ScriptedSocialLogin>());
    auto content = social::SocialSdkGameRequestContent::make();
    content->setMessage("m");
    auto delegate = std::make_shared<OnlyCompletes>();
    SocialSdkGameRequestDialog::show(content, delegate);
    // The class-wide slot keeps only the latest delegate; a second show replaces it.
    EXPECT_EQ(SocialSdkGameRequestDialog::keptDelegate(), delegate);
    // Passing null clears the slot as well, which leaves the local pointer as the last strong
    // reference to the delegate.
    SocialSdkGameRequestDialog::show(content, nullptr);
    EXPECT_EQ(SocialSdkGameRequestDialog::keptDelegate(), nullptr);
    std::weak_ptr<OnlyCompletes> watch = delegate;
    delegate.reset();
    // An ASSERT, because completing the dialog proves the point only if the delegate is really
    // gone.
    ASSERT_TRUE(watch.expired());
    // Its dialog is still open: the answer finds no one and nothing breaks.
    EXPECT_TRUE(platform::social::SocialSdk::completeDialog({{"request", "1"}}));
}

TEST_F(BindingConventionsTest, ValidateRaisesTheSdksReasonAndANativeDelegateComesBackAsItsProxy) {
    const auto dialog = SocialSdkGameRequestDialog::make();
    dialog->setContent(social::SocialSdkGameRequestContent::make());
    EXPECT_THROW(dialog->validate(), social::SocialSdkErrorException);

    // Takes NativeObject for its identity at the boundary and the delegate interface for its
    // messages, so it can stand as a delegate with no program object behind it.
    class NativeDelegate : public platform::objects::NativeObject, public platform::social::GameRequestDialogDelegateObject {
    public:
        NativeDelegate() : NativeObject("SDKNativeDelegate") {}
        void didComplete(const platform::objects::NativeRef&, const std::vector<std::pair<std::string, std::string>>&) override {
            ++completions;
        }
        void didFail(const platform::objects::NativeRef&, const platform::objects::NativeRef&) override {}
        void didCancel(const platform::objects::NativeRef&) override {}
        int completions = 0;
    };
    auto native = std::make_shared<NativeDelegate>();
    // Writes the native field directly, bypassing setDelegate, so getDelegate meets a delegate
    // that never had an adapter and has to wrap it.
    std::dynamic_pointer_cast<platform::social::GameRequestDialogObject>(dialog->toNative())->delegate = native;
    const auto proxy = dialog->getDelegate();
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->adapterName(), "SocialSdkGameRequestDialogDelegate$Proxy");
    // The proxy is called like a program delegate and must pass the call on to the native object,
    // whose counter shows it arrived once.
    proxy->didComplete(dialog, {});
    EXPECT_EQ(native->completions, 1);
}

}  // namespace
}  // namespace bindings
