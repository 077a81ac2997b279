// The chat panel through real input: typing and sending, a predefined text sent as its code,
// a refused send keeping the text, blanks, picking a predefined message while custom text is
// off, the close button, the opponents-away line, the phone's arrangement, and the keyboard's
// height in the game view's units.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brisora/ChatHelper.h"
#include "brisora/Player.h"
#include "brisora/enums/PlayerType.h"
#include "brisora/gamecontrollers/TrainingGameController.h"
#include "brisora/gamesettings/TrainingGameSettings.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/support/GameTestBed.h"
#include "brisora/support/TestPlatformHelper.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/views/GameView.h"
#include "brisora/ui/widgets/game/ChatCentralWidget.h"
#include "brisora/ui/widgets/game/ChatMessageBoxWidget.h"
#include "brisora/ui/widgets/game/ChatMessageWidget.h"
#include "brisora/ui/widgets/game/ChatSuggestionsBoxWidget.h"
#include "brisora/ui/widgets/game/ChatSuggestionsWidget.h"
#include "brisora/ui/widgets/game/ChatWidget.h"
#include "brisora/ui/widgets/game/GameWidget.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/ui/TextField.h"

namespace brisora::ui::widgets::game {
namespace {

// Drives the chat panel with taps, typed characters and single updates, while a subclass records
// what the panel hands over for sending and counts how often it is closed. The value of accept is
// the answer the panel gets to a send, so a test can play a refused one. InputGuard reads its time
// from the fixture's counter, which moves on before each tap. The last test builds its own panels
// inside a table and, in some cases, a scaled game view, and sets the keyboard's height through
// the platform helper.
class RecordingChat : public ChatWidget {
public:
    bool onSendMessage(const std::string& message) override {
        sent.push_back(message);
        return accept;
    }
    void onClose() override { ++closes; }
    std::vector<std::string> sent;
    bool accept = true;
    int32_t closes = 0;
};

class ChatWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bed.ready());
        // The function reads a member of the fixture, so TearDown has to take it out of InputGuard
        // before the fixture is gone.
        InputGuard::setClockForTests([this] { return guardMs; });
        chat = std::make_shared<RecordingChat>();
        // With a height of 900 the predefined messages start out at 900 * 0.3 = 270 units.
        chat->setBounds(0, 0, 603, 900);
        bed.stage().addActor(chat);
        bed.frame();
    }
    void TearDown() override { InputGuard::resetForTests(); }
    // The guard's clock stands still between taps; without the step of 300 ms two taps in a row
    // would carry the same time.
    void tapLater(const doz::scenes::scene2d::Actor& actor) {
        guardMs += 300;
        bed.tap(actor);
    }
    ChatMessageBoxWidget& box() { return chat->getMessageBox(); }

    testsupport::ScreenTestBed bed;
    int64_t guardMs = 1000000;
    std::shared_ptr<RecordingChat> chat;
};

TEST_F(ChatWidgetTest, TypingAndSending) {
    tapLater(*box().getWriteButton());
    bed.type(u"  good game ");
    EXPECT_EQ(box().getMessage(), "  good game ");
    tapLater(*box().getSendButton());
    ASSERT_EQ(chat->sent.size(), 1u);
    // The box keeps the text exactly as typed; the blanks at both ends go when it is sent.
    EXPECT_EQ(chat->sent[0], "good game");
    EXPECT_EQ(box().getMessage(), "");
    EXPECT_TRUE(chat->getCentralWidget().getPane().getWidgets().empty()) << "sending adds no balloon";

    // Decoding the code gives the text in the current language, as a player would see it in the
    // box, so no translated wording is fixed here. The panel has to find the code again from that
    // text.
    const auto greeting = ChatHelper::decodeMessage(std::string("##5##")).value();
    box().setMessage(greeting);
    tapLater(*box().getSendButton());
    EXPECT_EQ(chat->sent.back(), "##5##") << "a predefined text goes as its code";

    // A refused send must not lose what was written: the text stays in the box and the failure is
    // logged.
    chat->accept = false;
    box().setMessage("lost");
    tapLater(*box().getSendButton());
    EXPECT_EQ(box().getMessage(), "lost");
    EXPECT_TRUE(bed.game().log().contains("Failed to send the message"));

    chat->accept = true;
    // Taken after the refused send, because the recorder stores a message before it answers, so
    // "lost" is in the list too.
    const size_t before = chat->sent.size();
    box().setMessage("   ");
    tapLater(*box().getSendButton());
    EXPECT_EQ(chat->sent.size(), before) << "blanks are not sent";
    // The box is emptied although nothing went out.
    EXPECT_EQ(box().getMessage(), "");
}

TEST_F(ChatWidgetTest, PredefinedMessagesWhileCustomTextIsOffCloseAndAway) {
    chat->setCustomMessagesAllowed(false);
    box().setMessage("typed");
    // Switching off again what is already off still clears the box, so text put there in between
    // does not survive a repeated call.
    chat->setCustomMessagesAllowed(false);
    EXPECT_EQ(box().getMessage(), "");
    auto& buttons = chat->getSuggestionsWidget().getPane().getButtons();
    ASSERT_EQ(buttons.size(), ChatHelper::getPredefinedMessages().size());
    bed.frame();
    const auto& first = *buttons[0];
    tapLater(first);
    // Picking a message just fills the box; it goes out with the send button, which is why exactly
    // one message is recorded afterwards.
    EXPECT_EQ(box().getMessage(), first.getText().toString());
    tapLater(*box().getSendButton());
    ASSERT_EQ(chat->sent.size(), 1u);
    // The buttons stand in the order of the predefined messages, so the first button leads to the
    // first tag.
    EXPECT_EQ(chat->sent[0], ChatHelper::getPredefinedMessages()[0].getTag());

    chat->setShowCloseXButton(true);
    bed.frame();
    ASSERT_NE(chat->getCloseButton(), nullptr);
    tapLater(*chat->getCloseButton());
    EXPECT_EQ(chat->closes, 1);
    chat->setShowCloseXButton(false);
    // The button exists only while it is asked for; afterwards the getter gives null, so a pointer
    // to it must not be kept.
    EXPECT_EQ(chat->getCloseButton(), nullptr);

    chat->setOpponentsDisconnected(true);
    EXPECT_TRUE(box().getDisconnectedLabel()->isVisible());
    EXPECT_FALSE(box().getTextField()->isVisible());
    Player ann;
    ann.name = "Ann";
    ann.type = enums::PlayerType::OnlinePlayer;
    // A message that arrives while the opponents are shown as away still gets its balloon.
    chat->acceptChatMessage(ann, 1, "##5##");
    bed.frame();
    EXPECT_EQ(chat->getCentralWidget().getPane().getWidgets().size(), 1u);
    bed.screenshot("chat-panel-portrait");
}

TEST_F(ChatWidgetTest, PortraitAndLandscapeArrangements) {
    // The test host is a tablet: the box exists, hidden in portrait.
    ASSERT_NE(chat->getSuggestionsBox(), nullptr);
    EXPECT_FALSE(chat->getSuggestionsBox()->isVisible());
    EXPECT_FALSE(chat->isLandscapeArrangement());
    auto& list = chat->getSuggestionsWidget();
    EXPECT_FLOAT_EQ(list.getHeight(), 900 * 0.3f) << "no keyboard seen yet";
    // The three parts are stacked from the bottom. With the list from 0 to 270, the input line
    // takes 270 to 330 and the balloons get the remaining 570.
    EXPECT_FLOAT_EQ(box().getY(), list.getTop());
    EXPECT_FLOAT_EQ(box().getHeight(), 60);
    EXPECT_FLOAT_EQ(chat->getCentralWidget().getY(), box().getTop());
    EXPECT_FLOAT_EQ(chat->getCentralWidget().getHeight(), 900 - box().getTop());
    // Sixty updates reach past the 50th, where the platform is asked for the keyboard; with none
    // reported the height stays at 270.
    for (int32_t i = 0; i < 60; ++i) chat->update();
    EXPECT_FLOAT_EQ(list.getHeight(), 900 * 0.3f);

    bed.resize(1072, 603);
    chat->setBounds(0, 0, 1072, 603);
    bed.frame();
    ASSERT_TRUE(chat->isLandscapeArrangement());
    auto& suggestionsBox = *chat->getSuggestionsBox();
    EXPECT_TRUE(suggestionsBox.isVisible());
    EXPECT_FLOAT_EQ(suggestionsBox.getHeight(), 603);
    EXPECT_LE(suggestionsBox.getWidth(), 1072 * 0.5f);
    // In landscape the suggestions box takes the left side at full height, at most 1072 * 0.5 =
    // 536 wide, and the input line begins where it ends.
    EXPECT_FLOAT_EQ(box().getX(), suggestionsBox.getRight());
    EXPECT_FLOAT_EQ(box().getY(), 0) << "no keyboard: on the bottom edge";
    EXPECT_FLOAT_EQ(box().getHeight(), 80);
    EXPECT_FLOAT_EQ(list.getWidth(), suggestionsBox.getWidth());
    EXPECT_LT(list.getTop(), 603) << "below the box's title";
    bed.frame();
    bed.screenshot("chat-panel-landscape");
}

// The keyboard the platform reports, in screen pixels, goes into the panel's units through the
// game view's scale and the table's place in it: the predefined messages fill exactly the area
// the keyboard covers, and keep that height once the keyboard is down.
TEST_F(ChatWidgetTest, ThePredefinedMessagesTakeTheKeyboardsPlaceInTheGameViewsUnits) {
    // One arrangement of table and game view with one keyboard height. The pixels are the
    // screen's, while the two expected heights are in the panel's own units.
    struct Case {
        const char* name;
        bool inGameView;
        float scale;
        float tableY;
        int32_t pixels;
        float listHeight;  // while the keyboard is up
        float afterwards;  // once it is down again
    };
    // First row: 300 pixels at scale 0.5 are 600 units of the game view; the table's foot stands
    // 40 above the view's, so 600 - 40 = 560 are left to cover. Second row: 500 / 1.25 = 400, with
    // nothing to take off. In the last two rows the list keeps its own 270.
    const Case cases[] = {
        {"half scale", true, 0.5f, 40, 300, 300 / 0.5f - 40, 300 / 0.5f - 40},
        {"scale 1.25, table at the foot", true, 1.25f, 0, 500, 500 / 1.25f, 500 / 1.25f},
        // 100 pixels at a quarter scale would be 400 units, more than the list's own height.
        {"a keyboard under 101 pixels", true, 0.25f, 0, 100, 900 * 0.3f, 900 * 0.3f},
        {"no game view around the table", false, 1.0f, 0, 400, 900 * 0.3f, 900 * 0.3f},
    };
    auto settings = std::make_shared<gamesettings::TrainingGameSettings>();
    settings->config = testsupport::packagedConfig(nubo::zindo::enums::ZindoVariation::Standard);
    auto controller = std::make_shared<gamecontrollers::TrainingGameController>(
        settings, testsupport::seats({enums::PlayerType::LocalHuman, enums::PlayerType::LocalBotEasy}));
    auto& helper = bed.game().helper();
    // The fixture's panel leaves the stage so that it does not stand among the ones built for the
    // cases.
    chat->remove();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to no keyboard before the panel is built, so the case starts from the default
        // height and not from the last case's keyboard.
        helper.softKeyboardPixels = 0;
        auto view = views::GameView::create();
        auto table = std::make_shared<GameWidget>(controller);
        auto panel = std::make_shared<RecordingChat>();
        table->setBounds(0, c.tableY, 603, 1000);
        if (c.inGameView) {
            view->setScale(c.scale);
            view->addActor(table);
            bed.stage().addActor(view);
        } else {
            // Without a game view among its parents the panel has no scale to convert the pixels
            // with, and the list's height stays as it is.
            bed.stage().addActor(table);
        }
        table->addActor(panel);
        panel->setBounds(0, 0, 603, 900);
        // Lays the panel out without drawing a frame, so the updates counted below start on a
        // fresh panel.
        panel->validate();
        auto& list = panel->getSuggestionsWidget();
        ASSERT_FLOAT_EQ(list.getHeight(), 900 * 0.3f) << "no keyboard seen yet";

        helper.softKeyboardPixels = c.pixels;
        // The keyboard is already up during these 49 updates, yet the list keeps 270; the single
        // update after the loop is the 50th and brings the new height.
        for (int32_t i = 0; i < 49; ++i) panel->update();
        EXPECT_FLOAT_EQ(list.getHeight(), 900 * 0.3f) << "the platform is asked every 50th frame";
        panel->update();
        EXPECT_FLOAT_EQ(list.getHeight(), c.listHeight);
        EXPECT_FLOAT_EQ(panel->getMessageBox().getY(), list.getTop()) << "the input line stands on the keyboard";

        helper.softKeyboardPixels = 0;
        // Fifty more updates reach the next question to the platform, now answered with 0. The
        // list does not fall back to 270: in the first case it stays at 560.
        for (int32_t i = 0; i < 50; ++i) panel->update();
        EXPECT_FLOAT_EQ(list.getHeight(), c.afterwards) << "the keyboard is down";
        // Compares the pointers, not the letters; that is enough to pick the first case, whose
        // entry this is.
        if (c.name == cases[0].name) bed.screenshot("chat-panel-keyboard-height");

        // The table is disposed while it still has its parent. Which of table and view stands on
        // the stage depends on the case, so both are removed.
        table->dispose();
        view->remove();
        table->remove();
        view->dispose();
    }
    helper.softKeyboardPixels = 0;
}

}  // namespace
}  // namespace brisora::ui::widgets::game
