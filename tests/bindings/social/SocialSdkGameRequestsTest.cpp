/*
 * Checks when a game request dialog may be shown and what its delegate hears. Showing a dialog
 * needs a service that allows dialogs and a content that has a message; if either is lacking, show
 * returns null and the delegate has its failure by the time the call returns. A dialog that opens
 * stays silent until it is closed, here by cancelling it through the platform SDK.
 */
#include "bindings/social/SocialSdkGameRequests.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/social/SocialSdk.h"

namespace bindings::social {
namespace {

// No service is installed here, so each test begins where dialogs cannot be shown and adds a
// service when it needs one.
class SocialSdkGameRequestsTest : public ::testing::Test {
protected:
    void SetUp() override { platform::social::SocialSdk::resetForTests(); }
    void TearDown() override { platform::social::SocialSdk::resetForTests(); }
};

// Writes each callback down as text, so that a test can compare both which callbacks came and in
// what order.
class DialogOutcome : public SocialSdkGameRequestDialogDelegateAdapter {
public:
    void didComplete(const std::shared_ptr<SocialSdkGameRequestDialog>&,
                     const std::vector<std::pair<std::string, std::string>>&) override {
        outcomes.push_back("complete");
    }
    void didFail(const std::shared_ptr<SocialSdkGameRequestDialog>&, const SocialSdkError& error) override {
        outcomes.push_back("fail: " + error.localizedDescription);
    }
    void didCancel(const std::shared_ptr<SocialSdkGameRequestDialog>&) override { outcomes.push_back("cancel"); }
    // Names the overridden callbacks as a bit mask; keep it in step with the overrides above.
    uint32_t implemented() const override { return DidComplete | DidFail | DidCancel; }
    std::vector<std::string> outcomes;
};

// The message is what makes this content valid; the same content without one is refused below.
std::shared_ptr<SocialSdkGameRequestContent> gameRequestWithMessage() {
    auto content = SocialSdkGameRequestContent::make();
    content->setMessage(std::string("Play with me"));
    return content;
}

TEST_F(SocialSdkGameRequestsTest, WhetherTheDialogCanBeShownIsTheSdksAnswer) {
    const auto dialog = SocialSdkGameRequestDialog::make();
    EXPECT_FALSE(dialog->canShow()) << "the desktop has no social network";

    auto service = std::make_shared<platform::social::ScriptedSocialLogin>();
    // The dialog was made before this service was set, so its changed answers show that canShow
    // asks the SDK anew at each call.
    platform::social::SocialSdk::setService(service);
    EXPECT_TRUE(dialog->canShow());
    service->dialogsShown = false;
    EXPECT_FALSE(dialog->canShow());
}

TEST_F(SocialSdkGameRequestsTest, ADialogThatCannotBeShownTellsItsDelegateWhy) {
    auto outcome = std::make_shared<DialogOutcome>();
    EXPECT_EQ(SocialSdkGameRequestDialog::show(gameRequestWithMessage(), outcome), nullptr);
    EXPECT_EQ(outcome->outcomes,
              std::vector<std::string>{std::string("fail: ") + platform::social::GameRequestDialogObject::NOT_AVAILABLE});
    EXPECT_TRUE(platform::social::SocialSdk::openDialogs().empty());

    // Where dialogs can be shown, an invalid content is refused the same way; a valid one opens.
    platform::social::SocialSdk::setService(std::make_shared<platform::social::ScriptedSocialLogin>());
    auto invalid = std::make_shared<DialogOutcome>();
    EXPECT_EQ(SocialSdkGameRequestDialog::show(SocialSdkGameRequestContent::make(), invalid), nullptr);
    EXPECT_EQ(invalid->outcomes, std::vector<std::string>{"fail: The game request has no message"});
    auto shown = std::make_shared<DialogOutcome>();
    EXPECT_NE(SocialSdkGameRequestDialog::show(gameRequestWithMessage(), shown), nullptr);
    EXPECT_TRUE(shown->outcomes.empty());
    // Asserted, because the "cancel" expected next can come only if a dialog was really open.
    ASSERT_TRUE(platform::social::SocialSdk::cancelDialog());
    EXPECT_EQ(shown->outcomes, std::vector<std::string>{"cancel"});
}

}  // namespace
}  // namespace bindings::social
