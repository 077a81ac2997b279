// The settings view inside the real main screen with real taps: each switch writes and stores its
// own setting, the language list changes every text, the theme button changes the background,
// BACK closes the list before it leaves the view.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "brisora/enums/Language.h"
#include "brisora/events/PlainEvents.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/events/ZindoEventListener.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Theme.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/packaged/support/TextFitCheck.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/ui/views/SettingsView.h"
#include "brisora/ui/widgets/common/SwitchWidget.h"
#include "doz/Input.h"
#include "doz/Preferences.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/List.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/utils/Enums.h"

namespace brisora {
namespace {

using ui::screens::MainScreen;
using ui::views::SettingsView;

// Holds a main screen on a test bed and the settings view taken from it. SetUp opens them, and a
// test that changes what the view is built from calls open() again. The bed is declared first and
// so outlives the screen, and the screen is taken off the bed before it is destroyed.
class SettingsViewTest : public ::testing::Test {
protected:
    SettingsViewTest() = default;
    // For a derived fixture that needs the bed in another size.
    SettingsViewTest(int32_t width, int32_t height) : bed(width, height) {}
    void SetUp() override {
        if (!bed.ready()) GTEST_SKIP() << "no headless context";
        open();
    }
    // The main screen with its settings view active.
    void open() {
        // On a second call the bed must let go of the old screen before that screen is destroyed;
        // otherwise it would be left with a pointer to a dead object.
        if (screen) {
            bed.setScreen(nullptr);
            screen.reset();
        }
        screen = bed.showMainScreen();
        screen->setActiveView(screen->getViews().settings);
        settle();
        settings = std::dynamic_pointer_cast<SettingsView>(screen->getViews().settings);
        ASSERT_NE(settings, nullptr);
    }
    void TearDown() override {
        bed.setScreen(nullptr);
        screen.reset();
    }
    void settle() {
        // Waits for the slide between views, for at most 100 frames of 0.05 s, then runs eight
        // more, which is 0.4 s. Tests rely on this after a tap too, since a switch writes its
        // setting only once its knob has arrived.
        bed.framesUntil(100, [&] { return !screen->isAnimating(); }, 0.05f);
        bed.frames(8, 0.05f);
    }
    std::string text(const std::shared_ptr<doz::scenes::scene2d::ui::Label>& label) {
        // Returns a copy, so a text taken before a change of language or theme can still be
        // compared afterwards.
        return std::string(label->getText().toString());
    }

    testsupport::ScreenTestBed bed;
    std::unique_ptr<MainScreen> screen;
    std::shared_ptr<SettingsView> settings;
};

TEST_F(SettingsViewTest, ATapOnASwitchWritesTheSetting) {
    // The test works from either starting state: it taps the half that changes the switch, then
    // the other half to bring the setting back.
    const bool before = settings->getSoundSwitch()->getState();
    ASSERT_EQ(gamesettings::Settings::enableSounds, before);
    const auto& track = *settings->getSoundSwitch()->getTrack();
    const auto [x, y] = testsupport::ScreenTestBed::centreOf(track);
    // The left half switches on, the right half off.
    const float quarter = track.getWidth() * settings->getScaleX() / 4;
    bed.tapAt(before ? x + quarter : x - quarter, y);
    settle();
    EXPECT_EQ(settings->getSoundSwitch()->getState(), !before);
    EXPECT_EQ(gamesettings::Settings::enableSounds, !before) << "written when the knob arrived";
    // The halves are swapped against the first tap, because the switch now stands the other way.
    bed.tapAt(before ? x - quarter : x + quarter, y);
    settle();
    EXPECT_EQ(gamesettings::Settings::enableSounds, before);
}

TEST_F(SettingsViewTest, EachSwitchStoresItsOwnSettingAndNoOther) {
    using gamesettings::Settings;
    bed.game().helper().push = true;  // a platform with push notifications: all five rows
    Settings::load();                 // the settings as at the game's start, from the store
    // SetUp opened a view before the push flag was set, and that one has no push switch. The new
    // view has all five rows and starts from the settings just loaded, so the table below must be
    // filled after this call.
    open();
    using SwitchPtr = std::shared_ptr<ui::widgets::common::SwitchWidget>;
    // The setting is held by reference, so reading a row gives the present value of the global
    // setting, not the one from when the table was made.
    const struct {
        const char* key;
        SwitchPtr control;
        bool& setting;
    } rows[] = {{"enable_sounds", settings->getSoundSwitch(), Settings::enableSounds},
                {"enable_auto_roll", settings->getAutoRollSwitch(), Settings::enableAutoRoll},
                {"enable_zero_score_confirmation", settings->getZeroScoreSwitch(), Settings::enableZeroScoreConfirmation},
                {"enable_chat", settings->getChatSwitch(), Settings::enableChat},
                {"enable_push", settings->getPushSwitch(), Settings::enablePushNotifications}};
    // Puts all five keys into the store before the first tap, so that the values read from it
    // below are stored ones and not defaults.
    Settings::save();
    auto* store = Settings::getPreferences();
    ASSERT_NE(store, nullptr);
    for (const auto& row : rows) {
        ASSERT_NE(row.control, nullptr) << row.key;
        // The taps below choose their half by the setting, so switch and setting must agree at the
        // start.
        ASSERT_EQ(row.control->getState(), row.setting) << row.key << ": the switch shows the setting";
    }
    // The chat and push switches also tell the game of their change, once per tap.
    int32_t chatEvents = 0;
    int32_t pushEvents = 0;
    auto* dispatcher = global::Zindo::getEventDispatcher();
    ASSERT_NE(dispatcher, nullptr);
    const auto chatListener =
        events::LambdaEventListener<events::ChatSettingChangeEvent>::create([&](const events::ChatSettingChangeEvent&) { ++chatEvents; });
    const auto pushListener =
        events::LambdaEventListener<events::PushSettingChangeEvent>::create([&](const events::PushSettingChangeEvent&) { ++pushEvents; });
    dispatcher->addListener(chatListener);
    dispatcher->addListener(pushListener);
    for (size_t tapped = 0; tapped < std::size(rows); ++tapped) {
        const auto& row = rows[tapped];
        // Counted afresh for each tap, so an event from an earlier row cannot hide one that is
        // missing or doubled here.
        chatEvents = 0;
        pushEvents = 0;
        std::vector<bool> before;
        // The default is the opposite of the live setting, so a key missing from the store gives
        // itself away. With a setting of true and no stored value, before holds false, and the
        // comparison after the tap fails.
        for (const auto& other : rows) before.push_back(store->getBoolean(other.key, !other.setting));
        // A copy is needed: row.setting refers to the live setting, which the tap changes.
        const bool was = row.setting;
        const auto& track = *row.control->getTrack();
        const auto [x, y] = testsupport::ScreenTestBed::centreOf(track);
        // The left half switches on, the right half off.
        const float quarter = track.getWidth() * settings->getScaleX() / 4;
        bed.tapAt(was ? x + quarter : x - quarter, y);
        settle();
        EXPECT_EQ(row.control->getState(), !was) << row.key;
        for (size_t i = 0; i < std::size(rows); ++i) {
            // Only the tapped row is expected to flip. After a tap on row 1, before[1] is inverted
            // and the other four must read as they did, both in memory and in the store.
            const bool expected = i == tapped ? !before[i] : before[i];
            EXPECT_EQ(rows[i].setting, expected) << "a tap on " << row.key << ", then " << rows[i].key;
            // Here too the default is the wrong answer, so a value that was never stored fails the
            // check.
            EXPECT_EQ(store->getBoolean(rows[i].key, !expected), expected) << "a tap on " << row.key << ", then stored " << rows[i].key;
        }
        // The key is made a std::string so that its characters are compared, not the addresses of
        // two literals.
        EXPECT_EQ(chatEvents, std::string(row.key) == "enable_chat" ? 1 : 0) << "chat changes told after a tap on " << row.key;
        EXPECT_EQ(pushEvents, std::string(row.key) == "enable_push" ? 1 : 0) << "push changes told after a tap on " << row.key;
    }
    // The listeners write to counters local to this test, while the dispatcher lives on; left
    // registered, they would write to dead variables at the next event. No fatal assertion stands
    // between adding and removing them, so a failed check does not skip this.
    dispatcher->removeListener(chatListener);
    dispatcher->removeListener(pushListener);
}

TEST_F(SettingsViewTest, TheRowsEndAboveTheLowerPanelInEveryLanguage) {
    for (const auto language : doz::utils::enumValues<enums::Language>()) {
        if (!enums::isLanguageSupported(language)) continue;
        global::Zindo::changeLanguage(language);
        settle();
        // The y axis points up and getY is an actor's lower edge, so the smaller of the two is the
        // foot of the last row. It may touch the top of the panel but not go below it.
        const float lowest = std::min(settings->getSendLogInfo()->getY(), settings->getSendLogButton()->getY());
        EXPECT_GE(lowest, settings->getBottomPanel()->getTop()) << enums::toStringISO_639_1(language);
        // The switches must keep their full height, so a language with longer texts may not gain
        // its room by squeezing them.
        EXPECT_FLOAT_EQ(settings->getSoundSwitch()->getHeight(), 65) << enums::toStringISO_639_1(language);
    }
    // The language is global state, so it is set back for the tests that follow.
    global::Zindo::changeLanguage(enums::Language::English);
    bed.frames(2);
}

TEST_F(SettingsViewTest, APlatformWithoutPushNotificationsHasNoPushRow) {
    // Checks that the bed starts without push notifications; the two null checks below rest on
    // that.
    ASSERT_FALSE(bed.game().helper().push);
    EXPECT_EQ(settings->getPushSwitch(), nullptr);
    EXPECT_EQ(settings->getPushInfo(), nullptr);
    bed.game().helper().push = true;
    // The row is decided when the view is built, so the flag takes effect only with a new screen.
    open();
    ASSERT_NE(settings->getPushSwitch(), nullptr);
    // An actor has a stage only once it has been added to one, so this tells a switch that is in
    // use from one merely created.
    EXPECT_NE(settings->getPushSwitch()->getStage(), nullptr) << "on the screen";
}

/// The view in the desktop window at the size it opens with.
class SettingsViewInTheWindowTest : public SettingsViewTest {
protected:
    SettingsViewInTheWindowTest() : SettingsViewTest(testsupport::ScreenTestBed::kWindowWidth, testsupport::ScreenTestBed::kWindowHeight) {}
};

TEST_F(SettingsViewInTheWindowTest, EveryCaptionStandsClearOfItsControlAtTheSizeOfItsNeighboursInEveryLanguage) {
    // Pixels of the window between a switch's caption and the knob beside it: enough to read
    // them apart.
    constexpr float room = 8;
    using testsupport::drawnPictureBox;
    using testsupport::drawnTextBox;
    using testsupport::stageBoxOf;
    using ui::widgets::common::SettingInfoWidget;
    bed.game().helper().push = true;  // all five switch rows
    open();
    for (const auto language : doz::utils::enumValues<enums::Language>()) {
        if (!enums::isLanguageSupported(language)) continue;
        global::Zindo::changeLanguage(language);
        settle();
        const std::string code(enums::toStringISO_639_1(language));
        // Switches and buttons share the list through their common base Actor, since only the
        // place of the control matters here. The last two rows end in buttons, the five before
        // them in switches.
        const std::vector<std::pair<std::shared_ptr<SettingInfoWidget>, const doz::scenes::scene2d::Actor*>> rows{
            {settings->getSoundInfo(), settings->getSoundSwitch().get()},
            {settings->getAutoRollInfo(), settings->getAutoRollSwitch().get()},
            {settings->getZeroScoreInfo(), settings->getZeroScoreSwitch().get()},
            {settings->getChatInfo(), settings->getChatSwitch().get()},
            {settings->getPushInfo(), settings->getPushSwitch().get()},
            {settings->getPrivacyInfo(), settings->getPrivacyButton().get()},
            {settings->getCreditsInfo(), settings->getCreditsButton().get()}};
        for (const auto& [info, control] : rows) {
            ASSERT_NE(info, nullptr) << code;
            const auto text = drawnTextBox(*info->getTitleLabel());
            // A caption that drew nothing would have no edges worth comparing, so it is ruled out
            // first.
            ASSERT_FALSE(text.empty()) << code << " " << info->getTitle();
            // The caption wraps inside its own box, which ends before its control.
            EXPECT_LE(text.right, stageBoxOf(*info->getTitleLabel()).right + 0.5f) << code << " \"" << info->getTitle() << "\" inside its caption";
            // Measured against the drawn text, not the label's box: what counts is that the last
            // visible part of the caption ends before the control begins.
            EXPECT_GT(stageBoxOf(*control).left, text.right) << code << " \"" << info->getTitle() << "\" beside its control";
            // Keeps a long translation from being made to fit by shrinking its font; it has to
            // wrap instead.
            EXPECT_FLOAT_EQ(info->getTitleLabel()->getFontScaleX(), SettingInfoWidget::kTitleFontScale)
                << code << " \"" << info->getTitle() << "\" as large as the other captions";
        }
        bed.screenshot("settings-window-" + code);
        // A switch's captions: the chosen one on the knob, the other clear of it, either way.
        auto& control = *settings->getSoundSwitch();
        // The two states put the knob on opposite sides and swap which caption lies on it, so a
        // language can fit in one state and fail in the other.
        for (const bool on : {true, false}) {
            control.setState(on, false);
            settle();
            const auto knob = drawnPictureBox(*control.getKnob());
            const auto chosen = drawnTextBox(on ? *control.getOnLabel() : *control.getOffLabel());
            const auto other = drawnTextBox(on ? *control.getOffLabel() : *control.getOnLabel());
            ASSERT_FALSE(knob.empty() || chosen.empty() || other.empty()) << code;
            const std::string state = on ? " on" : " off";
            if (on) bed.screenshot("settings-window-" + code + "-sound-on");
            // Takes the smaller of the left and right margins, so both must be at least 8 / 2 = 4.
            // A knob from 10 to 60 with its caption from 15 to 57 leaves 5 and 3, and fails.
            EXPECT_GE(std::min(chosen.left - knob.left, knob.right - chosen.right), room / 2) << code << state << ": the chosen caption inside the knob";
            const auto track = drawnPictureBox(*control.getTrack()->getImage());
            ASSERT_FALSE(track.empty()) << code;
            EXPECT_GE(std::min(other.left - track.left, track.right - other.right), room / 2)
                << code << state << ": the other caption inside the track";
            // On has the knob at the left with the other caption to its right, off the reverse, so
            // the gap is taken between the edges that face each other. A knob ending at 60 and a
            // caption starting at 70 are 10 apart, which is enough; overlap gives a negative
            // number.
            const float apart = on ? other.left - knob.right : knob.left - other.right;
            EXPECT_GE(apart, room) << code << state << ": \"" << (on ? control.getOffLabel() : control.getOnLabel())->getTextUtf8()
                                  << "\" beside the knob";
        }
    }
    global::Zindo::changeLanguage(enums::Language::English);
    bed.frames(2);
}

TEST_F(SettingsViewTest, ThePrivacyButtonOpensTheDeploymentsPrivacyPage) {
    // Changes the address alone in a copy of the current build settings, so the others keep their
    // values. The view was opened before this, so the button has to look the address up when it is
    // tapped.
    gamesettings::Settings::BuildSettings build = gamesettings::Settings::getBuildSettings();
    build.privacyPolicyUrl = "https://privacy.deployment.example/policy";
    gamesettings::Settings::setBuildSettings(build);
    bed.tap(*settings->getPrivacyButton());
    settle();
    int32_t opened = 0;
    // The opened page is read from the application's log. Lines about other things are passed
    // over, and the count at the end catches both a tap that opened nothing and one that opened
    // the page twice.
    for (const std::string& line : bed.game().application().logger().lines()) {
        if (line.find("Open URI: ") == std::string::npos) continue;
        ++opened;
        EXPECT_NE(line.find("Open URI: https://privacy.deployment.example/policy"), std::string::npos) << line;
    }
    EXPECT_EQ(opened, 1);
}

TEST_F(SettingsViewTest, TheLanguageListChangesEveryTextAndBackClosesItFirst) {
    const std::string englishTitle = text(settings->getViewTitle());
    const std::string englishOpen = text(settings->getCreditsButton()->getLabel());
    bed.screenshot("settings-view-english");
    bed.tap(*settings->getLanguageButton());
    settle();
    // Must hold before BACK is pressed: with no list open, the key would not be testing what it
    // closes.
    ASSERT_TRUE(settings->isLanguageListDisplayed());
    bed.screenshot("settings-view-language-list");

    bed.key(doz::Input::Keys::BACK);
    settle();
    EXPECT_FALSE(settings->isLanguageListDisplayed()) << "BACK closed the list";
    EXPECT_EQ(screen->getActiveView(), settings.get()) << "and stayed in the view";

    bed.tap(*settings->getLanguageButton());
    settle();
    const auto& list = settings->getLanguageList();
    const auto german = std::find(list.begin(), list.end(), enums::Language::German);
    ASSERT_NE(german, list.end());
    // The list of texts and the list of languages share one order, so the position of German in
    // the second is its index in the first. Selecting alone does not apply it; the tap outside the
    // list does.
    settings->getLanguageStringList()->setSelectedIndex(static_cast<int32_t>(german - list.begin()));
    bed.tapAt(300, 940);  // on the view's title: applies the selection
    settle();
    EXPECT_FALSE(settings->isLanguageListDisplayed());
    EXPECT_EQ(global::Zindo::getCurrentLanguage(), enums::Language::German);
    EXPECT_NE(text(settings->getViewTitle()), englishTitle);
    EXPECT_NE(text(settings->getCreditsButton()->getLabel()), englishOpen);
    EXPECT_EQ(text(settings->getSendLogButton()->getLabel()), "Send") << "never translated";
    EXPECT_EQ(text(settings->getLanguageButton()->getLabel()), "Deutsch");
    bed.screenshot("settings-view-german");
    // Set directly and not through the list, so the last check also shows that the view follows a
    // change of language made elsewhere.
    global::Zindo::changeLanguage(enums::Language::English);
    bed.frames(2);
    EXPECT_EQ(text(settings->getCreditsButton()->getLabel()), englishOpen);
}

TEST_F(SettingsViewTest, TheThemeButtonChangesTheThemeAndTheBackground) {
    // Kept to compare which theme object is current after the tap; the button's text and the pixel
    // are checked besides, so a theme that changed without reaching the screen is caught.
    const auto before = global::Zindo::getTheme();
    ASSERT_NE(before, nullptr);
    const std::string name = text(settings->getThemesButton()->getLabel());
    // A point five pixels in from two edges of the screen, where the background picture shows. It
    // is read after SetUp has let the view settle, so the slide cannot account for a difference.
    const auto pixelBefore = bed.pixel(5, bed.height() - 5);
    bed.tap(*settings->getThemesButton());
    settle();
    EXPECT_NE(global::Zindo::getTheme(), before);
    EXPECT_NE(text(settings->getThemesButton()->getLabel()), name);
    EXPECT_NE(bed.pixel(5, bed.height() - 5), pixelBefore) << "the background picture changed";
    bed.screenshot("settings-view-next-theme");
}

}  // namespace
}  // namespace brisora
