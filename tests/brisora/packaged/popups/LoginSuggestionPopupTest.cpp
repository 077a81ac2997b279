// The sign-in suggestion: which buttons a host without Apple or Google sign-in gets, where they
// stand at the preferred size, that only its buttons close it, and that the message and every
// button's caption are drawn in the player's language.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "brisora/enums/Language.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/popups/PopupBed.h"
#include "brisora/ui/popups/LoginSuggestionPopup.h"
#include "doz/graphics/Texture.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "nubo/core/wrappers/AbstractAppleSignInManager.h"
#include "nubo/core/wrappers/AbstractGoogleSignInManager.h"

namespace brisora {
namespace {

using ui::popups::LoginSuggestionPopup;
using ui::popups::ZindoPopup;

// Counts the taps instead of signing in. The Facebook override does not call the base, so nothing
// is started and the popup stays open for the next tap; the cancel override does call it, because
// the test expects the popup to close.
class ChosenSignIn : public LoginSuggestionPopup {
public:
    void onLoginWithFacebook() override { ++social; }
    void onCancel() override {
        ++cancels;
        LoginSuggestionPopup::onCancel();
    }
    int social = 0;
    int cancels = 0;
};

TEST(LoginSuggestionPopupTest, WithoutAppleOrGoogleOnlyTheSocialGuestAndCloseButtonsAppear) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    // Holds only while the required pictures are loaded, so the popup can be built from here on.
    ASSERT_TRUE(LoginSuggestionPopup::isAvailable());
    auto popup = ZindoPopup::create<ChosenSignIn>();
    EXPECT_EQ(popup->getAppleButton(), nullptr);
    EXPECT_EQ(popup->getGoogleButton(), nullptr);
    // The popup takes its size from the background picture, one unit for every two picture pixels.
    EXPECT_FLOAT_EQ(popup->getWidth(), static_cast<float>(global::Assets::texLoginSuggestionPopup->getWidth()) / 2);
    EXPECT_FLOAT_EQ(popup->getFacebookButton()->getY(), 150) << "300 picture pixels at half size";
    // The same rule as above: 20 units are 40 picture pixels from the bottom edge.
    EXPECT_FLOAT_EQ(popup->getGuestButton()->getY(), 20);
    EXPECT_FALSE(popup->canTapOutsideToClose());
    bed.place(popup);
    bed.screenshot("login-suggestion");

    // The popup must survive this tap, since the guest button is tapped on the same object
    // afterwards.
    bed.tap(*popup->getFacebookButton());
    EXPECT_EQ(popup->social, 1);
    bed.settle();
    // Continuing as a guest goes through onCancel, the same way out that the close button takes in
    // a later test.
    bed.tap(*popup->getGuestButton());
    EXPECT_EQ(popup->cancels, 1);
    EXPECT_TRUE(popup->isClosed());

    const auto picture = global::Assets::texBtnContinueAsGuest;
    // Assets are shared by all tests, so the picture is put back two lines below. The check
    // between is an EXPECT, which goes on after a failure and so lets the picture return.
    global::Assets::texBtnContinueAsGuest = nullptr;
    EXPECT_FALSE(LoginSuggestionPopup::isAvailable());
    global::Assets::texBtnContinueAsGuest = picture;
}

// How many pixels of the window box (x, y from the bottom left) are nearly white: the captions'
// and the message's letters (the button pictures and the board hold no white).
int32_t whitePixels(const testsupport::ScreenTestBed& bed, const std::array<float, 2>& from,
                    const std::array<float, 2>& to) {
    int32_t count = 0;
    // The corners are cut to whole pixels and the upper edge is left out: from 10.7 to 20.2 the
    // loop visits 10 to 19.
    for (auto y = static_cast<int32_t>(from[1]); y < static_cast<int32_t>(to[1]); ++y) {
        for (auto x = static_cast<int32_t>(from[0]); x < static_cast<int32_t>(to[0]); ++x) {
            const auto p = bed.pixel(x, y);
            // All three channels must be above 225, so a strong single colour does not count and
            // neither do the darker, blended edges of letters.
            if (p[0] > 225 && p[1] > 225 && p[2] > 225) ++count;
        }
    }
    return count;
}

TEST(LoginSuggestionPopupTest, TheMessageAndEveryButtonsCaptionAreDrawnInThePlayersLanguage) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    using doz::scenes::scene2d::ui::Label;
    using testsupport::ScreenTestBed;
    // The name is used in the screenshot file and in the failure messages, to tell which language
    // a failed check belongs to.
    for (const auto& [language, name] : {std::pair{enums::Language::English, "en"}, std::pair{enums::Language::Russian, "ru"},
                                         std::pair{enums::Language::German, "de"}, std::pair{enums::Language::Turkish, "tr"}}) {
        // Changed before the popup is created, so that its labels are built from the new
        // language's texts.
        global::Zindo::changeLanguage(language);
        auto popup = ZindoPopup::create<LoginSuggestionPopup>();
        bed.place(popup);
        bed.screenshot(std::string("login-suggestion-") + name);
        // `box`: x, y, width, height in the popup's coordinates.
        const auto expectDrawnInside = [&](Label& label, const std::array<float, 4>& box, const std::string& key,
                                           const std::string& what) {
            // Comparing with getText alone would also pass if both were empty, hence the separate
            // check that there is text.
            EXPECT_EQ(std::string(label.getTextUtf8()), global::Zindo::getText(key)) << what;
            EXPECT_FALSE(label.getTextUtf8().empty()) << what;
            EXPECT_TRUE(label.isVisible() && label.hasParent()) << what;
            // These four checks keep each edge of the label within the box; for a box at x 20 and
            // 200 wide, the label must lie between 20 and 220.
            EXPECT_GE(label.getX(), box[0]) << what;
            EXPECT_GE(label.getY(), box[1]) << what;
            EXPECT_LE(label.getX() + label.getWidth(), box[0] + box[2]) << what;
            EXPECT_LE(label.getY() + label.getHeight(), box[1] + box[3]) << what;
            // The preferred height is what the text needs, so a larger value than the label's own
            // would mean lines running out of it; half a unit is left for rounding.
            EXPECT_LE(label.getPrefHeight(), label.getHeight() + 0.5f) << what << ": the lines fit";
            // A wrapping label breaks its text to the width it is given, so only an unwrapped one
            // can be judged by its preferred width.
            if (!label.getWrap()) {
                EXPECT_LE(label.getPrefWidth(), label.getWidth() + 0.5f) << what << ": not cut";
            }
            // Letters drawn: a share of the label's box lit white.
            const auto from = ScreenTestBed::windowPointOf(label, 0, 0);
            // The pixels are read from the window, so both corners of the label are converted from
            // its own coordinates first.
            const auto to = ScreenTestBed::windowPointOf(label, label.getWidth(), label.getHeight());
            const float area = (to[0] - from[0]) * (to[1] - from[1]);
            // Three percent of the box: a label covering 200 by 40 window pixels needs more than
            // 240 white ones. This catches text that is set and placed but never drawn.
            EXPECT_GT(static_cast<float>(whitePixels(bed, from, to)), area * 0.03f) << what << ": no letters drawn";
        };
        const std::string where = std::string(" (") + name + ")";
        ASSERT_NE(popup->getMessageLabel(), nullptr);
        // The message may lie anywhere on the popup, so its box is the popup itself, starting at
        // 0, 0.
        expectDrawnInside(*popup->getMessageLabel(), {0, 0, popup->getWidth(), popup->getHeight()}, "UPGRADE_ACCOUNT_DESC", "message" + where);
        // The top edge of the message must stay at least 90 units below the popup's top, apart
        // from half a unit of rounding.
        EXPECT_LE(popup->getMessageLabel()->getY() + popup->getMessageLabel()->getHeight(),
                  popup->getHeight() - 90 + 0.5f) << "under the header" << where;
        for (const auto& [button, key] : {std::pair{popup->getFacebookButton(), "LOGIN_WITH_FACEBOOK"},
                                          std::pair{popup->getGuestButton(), "CONTINUE_AS_GUEST"}}) {
            // The caption is looked up by its button, and its position is in the popup's
            // coordinates like the button's, so the two can be compared directly.
            const auto caption = popup->getCaption(*button);
            ASSERT_NE(caption, nullptr) << key << where;
            expectDrawnInside(*caption, {button->getX(), button->getY(), button->getWidth(), button->getHeight()}, key,
                              key + where);
        }
        // Taken off the stage before the next language, so that the old letters cannot be counted
        // as white pixels of the new popup.
        popup->remove();
    }
    // The language is global state and would otherwise stay Turkish, the last in the list.
    global::Zindo::changeLanguage(enums::Language::English);
}

// Reports Apple sign-in as offered, which is what makes the button appear. signIn does nothing and
// never calls its callback, so no answer can arrive during a test.
class OfferedApple : public nubo::core::wrappers::AbstractAppleSignInManager {
public:
    bool isAvailable() override { return true; }
    void signIn(std::shared_ptr<nubo::core::common::AppleSignInCallback>) override {}
};

// The Google counterpart, just as silent: its only effect is that the popup gets a Google button.
class OfferedGoogle : public nubo::core::wrappers::AbstractGoogleSignInManager {
public:
    bool isAvailable() override { return true; }
    void signIn(std::shared_ptr<nubo::core::common::GoogleSignInCallback>) override {}
};

// A host offering both sign-ins.
class BothSignInsHelper : public testsupport::AnalyticsRecordingHelper {
public:
    std::shared_ptr<nubo::core::wrappers::AbstractAppleSignInManager> createAppleSignInManager() override {
        return std::make_shared<OfferedApple>();
    }
    std::shared_ptr<nubo::core::wrappers::AbstractGoogleSignInManager> createGoogleSignInManager() override {
        return std::make_shared<OfferedGoogle>();
    }
};

TEST(LoginSuggestionPopupTest, WithAppleAndGoogleAllFourButtonsAndTheirCaptionsLieOnTheBoard) {
    // A phone-sized window with the application type set to Android, unlike the default bed of the
    // other tests.
    testsupport::PopupBed bed(testsupport::ScreenTestBed::kPhoneWidth, testsupport::ScreenTestBed::kPhoneHeight,
                              doz::Application::ApplicationType::Android);
    ASSERT_TRUE(bed.ready());
    // Set before the popup is created, because the buttons it gets depend on what the host offers.
    global::Zindo::setPlatformHelper(std::make_shared<BothSignInsHelper>());
    ASSERT_TRUE(global::Zindo::isAppleSignInAvailable() && global::Zindo::isGoogleSignInAvailable());
    // The pictures Assets loads for such a host.
    using global::Assets;
    // The shared pictures are kept in this order and put back by index at the end, so the two
    // lists have to match.
    const auto kept = std::array{Assets::texLoginSuggestionPopup, Assets::texBtnLoginWithApple, Assets::texBtnLoginWithGoogle};
    Assets::texLoginSuggestionPopup = Assets::loadTexture("images/login_suggestion_popup3.png", Assets::TextureFilter::Linear, true);
    Assets::texBtnLoginWithApple = Assets::loadTexture("images/btn_login_with_apple.png", Assets::TextureFilter::Linear, true);
    Assets::texBtnLoginWithGoogle = Assets::loadTexture("images/btn_login_with_google.png", Assets::TextureFilter::Linear, true);
    // A picture that failed to load would leave out a button or the board, so the test stops here
    // instead of failing later with a less clear message.
    ASSERT_TRUE(Assets::texLoginSuggestionPopup && Assets::texBtnLoginWithApple && Assets::texBtnLoginWithGoogle);
    {
        // The popup lives in its own block, so the test's pointer to it is gone before the
        // pictures are put back.
        auto popup = ZindoPopup::create<LoginSuggestionPopup>();
        ASSERT_NE(popup->getAppleButton(), nullptr);
        ASSERT_NE(popup->getGoogleButton(), nullptr);
        EXPECT_FLOAT_EQ(popup->getAppleButton()->getY(), 362) << "724 picture pixels at half size";
        // 256 units are 512 picture pixels. With Apple offered alone, its button stands at this
        // height.
        EXPECT_FLOAT_EQ(popup->getGoogleButton()->getY(), 256);
        bed.place(popup);
        bed.screenshot("login-suggestion-apple-google");
        const auto& message = *popup->getMessageLabel();
        for (const auto& [button, key] : {std::pair{popup->getAppleButton(), "LOGIN_WITH_APPLE"},
                                          std::pair{popup->getGoogleButton(), "LOGIN_WITH_GOOGLE"},
                                          std::pair{popup->getFacebookButton(), "LOGIN_WITH_FACEBOOK"},
                                          std::pair{popup->getGuestButton(), "CONTINUE_AS_GUEST"}}) {
            // Together with the next check this keeps the button between the board's bottom edge
            // and the message's lower edge.
            EXPECT_GE(button->getY(), 0) << key;
            EXPECT_LE(button->getY() + button->getHeight(), message.getY()) << key << ": under the message";
            const auto caption = popup->getCaption(*button);
            ASSERT_NE(caption, nullptr) << key;
            EXPECT_EQ(caption->getTextUtf8(), global::Zindo::getText(key));
            // The caption must stay within its button on all four sides; the bounds are exact
            // here, without an allowance for rounding.
            EXPECT_GE(caption->getX(), button->getX()) << key;
            EXPECT_LE(caption->getX() + caption->getWidth(), button->getX() + button->getWidth()) << key;
            EXPECT_GE(caption->getY(), button->getY()) << key;
            EXPECT_LE(caption->getY() + caption->getHeight(), button->getY() + button->getHeight()) << key;
        }
        popup->remove();
    }
    Assets::texLoginSuggestionPopup = kept[0];
    Assets::texBtnLoginWithApple = kept[1];
    Assets::texBtnLoginWithGoogle = kept[2];
}

// A host offering Apple sign-in but not Google's.
class AppleOnlyHelper : public testsupport::AnalyticsRecordingHelper {
public:
    // Only the Apple manager is overridden. Google's stays as the base helper gives it, and the
    // test confirms that this means not available.
    std::shared_ptr<nubo::core::wrappers::AbstractAppleSignInManager> createAppleSignInManager() override {
        return std::make_shared<OfferedApple>();
    }
};

// Counts the Apple and Google taps without calling the base, so the popup stays open and both
// buttons can be tried on one popup. Cancel still reaches the base, which closes it.
class CountedSignIns : public LoginSuggestionPopup {
public:
    void onLoginWithApple() override { ++apple; }
    void onLoginWithGoogle() override { ++google; }
    void onCancel() override {
        ++cancels;
        LoginSuggestionPopup::onCancel();
    }
    int apple = 0;
    int google = 0;
    int cancels = 0;
};

// With Apple alone its button takes the Google button's place; every button is centred on the
// picture at half size; the close button keeps its size near the top-right corner and cancels.
TEST(LoginSuggestionPopupTest, WithAppleAloneItsButtonTakesTheSecondPlaceAndTheCloseButtonCancels) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    global::Zindo::setPlatformHelper(std::make_shared<AppleOnlyHelper>());
    ASSERT_TRUE(global::Zindo::isAppleSignInAvailable());
    // Guards the premise of the test: with Google available too, the Apple button would stand at
    // 362 and not at 256.
    ASSERT_FALSE(global::Zindo::isGoogleSignInAvailable());
    using global::Assets;
    const auto kept = std::array{Assets::texLoginSuggestionPopup, Assets::texBtnLoginWithApple};
    // The board for one extra button; the tests that offer both sign-ins load a different picture.
    Assets::texLoginSuggestionPopup = Assets::loadTexture("images/login_suggestion_popup2.png", Assets::TextureFilter::Linear, true);
    Assets::texBtnLoginWithApple = Assets::loadTexture("images/btn_login_with_apple.png", Assets::TextureFilter::Linear, true);
    ASSERT_TRUE(Assets::texLoginSuggestionPopup && Assets::texBtnLoginWithApple);
    {
        auto popup = ZindoPopup::create<CountedSignIns>();
        ASSERT_NE(popup->getAppleButton(), nullptr);
        EXPECT_EQ(popup->getGoogleButton(), nullptr);
        EXPECT_FLOAT_EQ(popup->getAppleButton()->getY(), 256) << "512 picture pixels at half size";
        for (const auto* button : {popup->getAppleButton().get(), popup->getFacebookButton().get(), popup->getGuestButton().get()}) {
            // Half the button's width added to its left edge gives its centre, which must be the
            // popup's centre whatever the button's own width.
            EXPECT_FLOAT_EQ(button->getX() + button->getWidth() / 2, popup->getWidth() / 2) << "centred";
        }
        auto& close = *popup->getCloseButton();
        // A width equal to the preferred one shows that the button is not stretched.
        EXPECT_FLOAT_EQ(close.getWidth(), close.getPrefWidth());
        // This is the left edge, 55 units in from the popup's right side; the bottom edge checked
        // next is 57.5 units below the top.
        EXPECT_FLOAT_EQ(close.getX(), popup->getWidth() - 110 * 0.5f);
        EXPECT_FLOAT_EQ(close.getY(), popup->getHeight() - 115 * 0.5f);
        bed.place(popup);
        bed.tap(*popup->getAppleButton());
        EXPECT_EQ(popup->apple, 1);
        bed.settle();
        // The tap on Apple left the popup open, so the close button can be tried on the same one
        // and the single cancel counted must be its own.
        bed.tap(close);
        EXPECT_EQ(popup->cancels, 1) << "the close button cancels";
        EXPECT_TRUE(popup->isClosed());
        popup->remove();
    }
    Assets::texLoginSuggestionPopup = kept[0];
    Assets::texBtnLoginWithApple = kept[1];
}

// Each of the three pictures the popup cannot do without makes it unavailable when missing.
TEST(LoginSuggestionPopupTest, AnyOfTheThreeRequiredPicturesMissingMakesItUnavailable) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    using global::Assets;
    // Holds the addresses of the shared handles and not copies, so that setting one to null
    // changes what the popup sees.
    for (auto* picture : {&Assets::texLoginSuggestionPopup, &Assets::texBtnLoginWithFacebook, &Assets::texBtnContinueAsGuest}) {
        // Checked at the start of each round, so it also confirms that the picture taken away in
        // the round before has been put back.
        ASSERT_TRUE(LoginSuggestionPopup::isAvailable());
        const auto kept = *picture;
        *picture = nullptr;
        // The other two pictures are in place at this moment, so the answer depends on the missing
        // one alone.
        EXPECT_FALSE(LoginSuggestionPopup::isAvailable());
        *picture = kept;
    }
}

// With both sign-ins offered each button starts its own.
TEST(LoginSuggestionPopupTest, WithAppleAndGoogleEachButtonStartsItsOwnSignIn) {
    testsupport::PopupBed bed(testsupport::ScreenTestBed::kPhoneWidth, testsupport::ScreenTestBed::kPhoneHeight,
                              doz::Application::ApplicationType::Android);
    ASSERT_TRUE(bed.ready());
    global::Zindo::setPlatformHelper(std::make_shared<BothSignInsHelper>());
    using global::Assets;
    // Kept for the end of the test, since other tests use the same static handles.
    const auto kept = std::array{Assets::texLoginSuggestionPopup, Assets::texBtnLoginWithApple, Assets::texBtnLoginWithGoogle};
    Assets::texLoginSuggestionPopup = Assets::loadTexture("images/login_suggestion_popup3.png", Assets::TextureFilter::Linear, true);
    Assets::texBtnLoginWithApple = Assets::loadTexture("images/btn_login_with_apple.png", Assets::TextureFilter::Linear, true);
    Assets::texBtnLoginWithGoogle = Assets::loadTexture("images/btn_login_with_google.png", Assets::TextureFilter::Linear, true);
    {
        auto popup = ZindoPopup::create<CountedSignIns>();
        ASSERT_NE(popup->getGoogleButton(), nullptr);
        bed.place(popup);
        bed.tap(*popup->getGoogleButton());
        EXPECT_EQ(popup->google, 1);
        // Checks the other counter as well, so a tap that started both sign-ins would be noticed.
        EXPECT_EQ(popup->apple, 0);
        // Lets the first tap finish before the second button is tapped.
        bed.settle();
        bed.tap(*popup->getAppleButton());
        EXPECT_EQ(popup->apple, 1);
        // Still 1 from the first tap, so the Apple button did not start Google's sign-in again.
        EXPECT_EQ(popup->google, 1);
        popup->remove();
    }
    // Put back after the block has ended, when the test no longer holds the popup built with the
    // other pictures.
    Assets::texLoginSuggestionPopup = kept[0];
    Assets::texBtnLoginWithApple = kept[1];
    Assets::texBtnLoginWithGoogle = kept[2];
}

}  // namespace
}  // namespace brisora
