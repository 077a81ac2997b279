/*
 * Checks the consent adapters against a scripted service that answers only when the test tells it
 * to, which lets a test look at the state between a request and its answer. The fixture installs
 * that service before each test and drops it afterwards. Requests go from an adapter to the
 * service, and the answers come back through a completion callback that records them in order. A
 * shared template checks construction and the pairing of adapters with native objects for two
 * adapter types.
 */
#include "bindings/consent/ConsentSdkAdapters.h"

#include <gtest/gtest.h>

#include "platform/consent/ConsentSdk.h"

namespace bindings::consent {
namespace {

class ConsentSdkAdaptersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset has to come first, because it also removes an installed service, as the last
        // test relies on.
        platform::consent::ConsentSdk::resetForTests();
        platform::consent::ConsentSdk::setService(service);
    }
    void TearDown() override { platform::consent::ConsentSdk::resetForTests(); }
    // GoogleTest builds a new fixture object for each test, so every test starts with a service
    // that has recorded nothing.
    std::shared_ptr<platform::consent::ScriptedConsentService> service =
        std::make_shared<platform::consent::ScriptedConsentService>();
};

// Turns each answer into text, "ok" when there is no error, so that order, number and content can
// be compared in one vector.
class ConsentAnswers : public ConsentSdkCompletion {
public:
    void invoke(const std::optional<ConsentSdkError>& error) override {
        answers.push_back(error ? "error: " + error->localizedDescription : "ok");
    }
    std::vector<std::string> answers;
};

TEST_F(ConsentSdkAdaptersTest, TheRefreshAndTheFormAnswerThroughTheirCallbacks) {
    const auto information = ConsentSdkInformation::getSharedInstance();
    EXPECT_EQ(information, ConsentSdkInformation::getSharedInstance());
    const auto parameters = ConsentSdkRequestParameters::make();
    EXPECT_EQ(parameters->getDebugSettings(), nullptr);
    const auto debug = ConsentSdkDebugSettings::make();
    debug->setGeography(ConsentSdkDebugGeography::EEA);
    parameters->setDebugSettings(debug);
    // The getter returns the very adapter that was set, not a second wrapper around the same
    // native settings.
    EXPECT_EQ(parameters->getDebugSettings(), debug);

    auto answers = std::make_shared<ConsentAnswers>();
    information->requestConsentInfoUpdate(parameters, answers);
    // The service records one flag per request: true for this one, whose parameters carry debug
    // settings, and false for the plain request at the end.
    EXPECT_EQ(service->updates, std::vector<bool>{true});
    // The request is still unanswered here, and no consent has been given yet.
    EXPECT_FALSE(information->canRequestAds());
    service->answerUpdate();
    ConsentSdkForm::loadAndPresentIfRequired(nullptr, answers);
    service->answerForm(true);
    EXPECT_TRUE(information->canRequestAds());
    ConsentSdkForm::loadAndPresentIfRequired(nullptr, answers);
    service->answerForm(false, std::string("form failed"));
    // One callback object served all three calls, so the entries are the update, the accepted form
    // and the failed form, in the order they were answered.
    EXPECT_EQ(answers->answers, (std::vector<std::string>{"ok", "ok", "error: form failed"}));

    // A refresh without a callback tells no one.
    information->requestConsentInfoUpdate(ConsentSdkRequestParameters::make(), nullptr);
    service->answerUpdate();
    EXPECT_EQ(service->updates, (std::vector<bool>{true, false}));
}

TEST_F(ConsentSdkAdaptersTest, GeographiesMapExactlyAndOthersAreRefused) {
    const auto debug = ConsentSdkDebugSettings::make();
    // The same native object stays behind the adapter, so a value written to it directly is what
    // the next getGeography() reads.
    const auto native = std::dynamic_pointer_cast<platform::consent::DebugSettingsObject>(debug->toNative());
    const std::pair<int64_t, ConsentSdkDebugGeography> cases[] = {
        {0, ConsentSdkDebugGeography::Disabled}, {1, ConsentSdkDebugGeography::EEA}, {2, ConsentSdkDebugGeography::NotEEA}};
    for (const auto& [value, geography] : cases) {
        native->geography = value;
        EXPECT_EQ(debug->getGeography(), geography);
    }
    native->geography = 7;
    // Only 0 to 2 have an enumerator; 7 must throw instead of being cast to an enum value that no
    // caller handles.
    EXPECT_THROW(debug->getGeography(), BindingConversionError);
}

// A program subclass of each: its native object is the SDK's default one.
class ProgramInformation : public ConsentSdkInformation {};
class ProgramForm : public ConsentSdkForm {};

// The constructors every adapter has: make() allocates and initialises a new native object of
// the SDK's class; the handle form wraps an existing one; a program subclass gets the SDK's
// default object on its first trip to the native side.
template <typename Adapter, typename Program, typename Native>
void checkStandardConstructors(const char* name, const char* nativeClass) {
    const auto made = Adapter::make();
    const auto other = Adapter::make();
    ASSERT_NE(made->toNative(), nullptr) << name;
    EXPECT_NE(made->getHandle(), other->getHandle()) << name << ": each make() is a new native object";
    EXPECT_EQ(made->toNative()->className(), nativeClass) << name;
    EXPECT_NE(std::dynamic_pointer_cast<Native>(made->toNative()), nullptr) << name;
    // Looking up the native object must give back the existing adapter; a second wrapper would
    // break identity comparisons.
    EXPECT_EQ(fromNative<Adapter>(made->toNative()), made) << name << ": entered under its handle";

    const auto existing = std::make_shared<Native>();
    auto wrapped = std::make_shared<Adapter>(HandleMarker{});
    // The handle stays zero until adopt() supplies an object, so this check has to come before it.
    EXPECT_EQ(wrapped->getHandle(), 0u) << name << ": the handle form makes nothing";
    wrapped->adopt(existing);
    EXPECT_EQ(wrapped->toNative(), existing) << name;

    auto program = std::make_shared<Program>();
    EXPECT_TRUE(program->isSubclass()) << name;
    const auto native = program->toNative();
    EXPECT_NE(std::dynamic_pointer_cast<Native>(native), nullptr) << name << ": the SDK's default object";
    // The lookup returns the program's own object and not a plain Adapter, so overrides in a
    // subclass stay in effect when the native side hands the object back.
    EXPECT_EQ(fromNative<Adapter>(native), program) << name;
}

TEST_F(ConsentSdkAdaptersTest, TheInformationAndTheFormHaveTheConstructorsOfEveryAdapter) {
    checkStandardConstructors<ConsentSdkInformation, ProgramInformation, platform::consent::ConsentInformationObject>(
        "information", "SDKConsentInformation");
    checkStandardConstructors<ConsentSdkForm, ProgramForm, platform::consent::ConsentFormObject>("form",
                                                                                                 "SDKConsentForm");

    // A new consent information answers from the consent the SDK holds, as the shared one does.
    const auto made = ConsentSdkInformation::make();
    EXPECT_NE(made, ConsentSdkInformation::getSharedInstance());
    EXPECT_FALSE(made->canRequestAds());
    // Neither argument is required: the form's answer still changes the consent state with no
    // callback to tell.
    ConsentSdkForm::loadAndPresentIfRequired(nullptr, nullptr);
    service->answerForm(true);
    EXPECT_TRUE(made->canRequestAds());
    EXPECT_EQ(made->canRequestAds(), ConsentSdkInformation::getSharedInstance()->canRequestAds());
}

TEST_F(ConsentSdkAdaptersTest, TheDesktopServiceNeverAllowsAds) {
    // SetUp has installed the scripted service; this second reset drops it so that the default one
    // answers.
    platform::consent::ConsentSdk::resetForTests();
    auto answers = std::make_shared<ConsentAnswers>();
    ConsentSdkInformation::getSharedInstance()->requestConsentInfoUpdate(ConsentSdkRequestParameters::make(), answers);
    // Nothing triggers the answer here, so the default service must report its error before the
    // request returns.
    EXPECT_EQ(answers->answers, std::vector<std::string>{"error: Consent is not available on this system"});
    EXPECT_FALSE(ConsentSdkInformation::getSharedInstance()->canRequestAds());
}

}  // namespace
}  // namespace bindings::consent
