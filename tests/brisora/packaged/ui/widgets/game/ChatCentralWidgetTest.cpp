// The chat list: sides and colours, the first message's place, the 82 % width cap and the
// narrowest balloon, codes following the language, a bounded list, and received markup shown as
// plain text.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "brisora/Player.h"
#include "brisora/enums/Language.h"
#include "brisora/enums/PlayerType.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/ui/widgets/game/ChatCentralWidget.h"
#include "brisora/ui/widgets/game/ChatMessageWidget.h"
#include "doz/graphics/g2d/BitmapFont.h"
#include "doz/graphics/g2d/BitmapFontData.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/ScrollPane.h"

namespace brisora::ui::widgets::game {
namespace {

// Puts a real chat list on a test stage, feeds it messages from two seats and reads back the
// balloons' places, texts and number. The fixture gives the list its size and draws one frame;
// positions and the scroll state are read after a further frame, once the added messages are laid
// out. The pane keeps name labels and balloons in two lists where the same index belongs to the
// same message. The language and the font's markup switch are global state, so the tests that
// change them set them again before they end.
Player chatSeat(const std::string& name, enums::PlayerType type) {
    Player player;
    player.name = name;
    player.type = type;
    return player;
}

class ChatCentralWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bed.ready());
        list = std::make_shared<ChatCentralWidget>();
        // The width of 400 is the base of the expected numbers: the right edge at 400 - 10 = 390
        // and the widest balloon at 400 * 0.82 = 328.
        list->setBounds(50, 200, 400, 600);
        bed.stage().addActor(list);
        bed.frame();
    }
    testsupport::ScreenTestBed bed;
    std::shared_ptr<ChatCentralWidget> list;
    Player me = chatSeat("Me", enums::PlayerType::LocalHuman);
    Player ann = chatSeat("Ann", enums::PlayerType::OnlinePlayer);
};

TEST_F(ChatCentralWidgetTest, SidesWidthsAndPlaces) {
    list->addMessage(ann, 1, "Hello there, good luck with the dice today and have fun playing");
    list->addMessage(me, 0, "x");
    bed.frame();
    const auto& pane = list->getPane();
    ASSERT_EQ(pane.getWidgets().size(), 2u);
    const auto& theirs = *pane.getWidgets()[0];
    const auto& mine = *pane.getWidgets()[1];
    EXPECT_EQ(theirs.getMessageSide(), ChatMessageWidget::MessageSide::LEFT);
    EXPECT_EQ(theirs.getPlayerOrder(), ChatMessageWidget::PlayerOrder::SECOND);
    EXPECT_EQ(mine.getMessageSide(), ChatMessageWidget::MessageSide::RIGHT);
    EXPECT_EQ(mine.getPlayerOrder(), ChatMessageWidget::PlayerOrder::FIRST);

    // The newest lowest: its name 20 above the bottom, its balloon right above, on the right.
    const auto& myName = *pane.getLabels()[1];
    EXPECT_FLOAT_EQ(myName.getY(), 20);
    // Places build up from the bottom, with y growing upwards: the name starts at 20, its balloon
    // starts at the name's top, and the older message's name follows 16 above that balloon.
    EXPECT_FLOAT_EQ(mine.getY(), myName.getTop());
    EXPECT_FLOAT_EQ(mine.getRight(), 400 - 10);
    EXPECT_FLOAT_EQ(mine.getWidth(), 110) << "the narrowest balloon";
    // The text 34 above the balloon's foot and 8 under its top.
    const auto& text = *mine.getMessageLabel();
    EXPECT_FLOAT_EQ(text.getY(), 34);
    EXPECT_FLOAT_EQ(mine.getHeight() - text.getTop(), 8);
    EXPECT_FLOAT_EQ(pane.getLabels()[0]->getY(), mine.getTop() + 16);
    EXPECT_FLOAT_EQ(theirs.getX(), 10);
    // On one line this text would be wider than 328, so the balloon sits exactly at the cap and
    // the text wraps, which also makes it taller than the one for "x".
    EXPECT_FLOAT_EQ(theirs.getWidth(), 400 * 0.82f) << "a long text wraps within 82 %";
    EXPECT_GT(theirs.getHeight(), mine.getHeight());
    bed.screenshot("chat-list");
}

TEST_F(ChatCentralWidgetTest, CodesFollowTheLanguageAndTheListIsBounded) {
    list->addMessage(ann, 1, "##5##");
    // A code counts only when it is the whole message; with words after it the text stays as it
    // was sent, in both languages.
    list->addMessage(ann, 1, "##5## is not a code here");
    const auto& coded = *list->getPane().getWidgets()[0];
    // A copy, because the balloon's own text changes with the language and the old one is needed
    // for the comparison below.
    const std::string english = coded.getMessage();
    EXPECT_EQ(english, global::Zindo::getText("CHAT_MSG_GREETINGS"));
    global::Zindo::changeLanguage(enums::Language::German);
    list->retranslateUI();
    EXPECT_EQ(coded.getMessage(), global::Zindo::getText("CHAT_MSG_GREETINGS"));
    EXPECT_NE(coded.getMessage(), english);
    EXPECT_EQ(list->getPane().getWidgets()[1]->getMessage(), "##5## is not a code here");
    global::Zindo::changeLanguage(enums::Language::English);

    // Two messages are already in the list, so MAX_MESSAGES + 5 more push out seven: those two and
    // "0" to "4". That leaves "5" at the front and MAX_MESSAGES + 4 at the back.
    for (int32_t i = 0; i < ChatCentralWidget::MAX_MESSAGES + 5; ++i) list->addMessage(me, 0, std::to_string(i));
    ASSERT_EQ(list->getPane().getWidgets().size(), static_cast<size_t>(ChatCentralWidget::MAX_MESSAGES));
    EXPECT_EQ(list->getPane().getLabels().size(), static_cast<size_t>(ChatCentralWidget::MAX_MESSAGES));
    EXPECT_EQ(list->getPane().getWidgets().back()->getMessage(), std::to_string(ChatCentralWidget::MAX_MESSAGES + 4));
    EXPECT_EQ(list->getPane().getWidgets().front()->getMessage(), "5");
    bed.frame();
    // A scroll percentage of 1 is the bottom end, where the newest balloon stands.
    EXPECT_FLOAT_EQ(list->getScrollPane().getScrollPercentY(), 1) << "the newest in view";
}

TEST_F(ChatCentralWidgetTest, ReceivedMarkupIsShownAsText) {
    auto& data = global::Assets::font32->getData();
    // With markup on, "[RED]" would be read as a colour tag. The font data is shared, so the
    // switch is on just while the balloon is built.
    data.markupEnabled = true;
    ChatMessageWidget balloon(ann, 1, "[RED]free chips[]");
    data.markupEnabled = false;
    // In markup "[[" stands for one literal bracket, so both opening brackets come back doubled
    // and the closing ones unchanged.
    EXPECT_EQ(balloon.getMessageLabel()->getTextUtf8(), "[[RED]free chips[[]");
}

}  // namespace
}  // namespace brisora::ui::widgets::game
