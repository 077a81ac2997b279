/*
 * Covers the predefined chat messages: the order in which they are offered, and the change between
 * a message's text and its code such as ##6##. Encoding looks the text up in the current language
 * and decoding turns the code back into that language, so sender and reader may see different
 * words. Text or codes without a match pass through unchanged, and null stays null. The fixture
 * supplies the English and German texts that the expected values are taken from.
 */
#include "brisora/ChatHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brisora/enums/Language.h"
#include "brisora/global/Zindo.h"
#include "brisora/support/GameTestBed.h"
#include "doz/utils/Unicode.h"

namespace brisora {
namespace {

// Every key in English; in German two messages share one text.
const char* const english =
    "CHAT_MSG_LETS_SEE_WHAT_YOU_GOT=Let's see\nCHAT_MSG_LETS_ROLL=Let's roll\nCHAT_MSG_GOOD_LUCK=good luck\n"
    "CHAT_MSG_HAVE_A_NICE_GAME=Have a nice game\nCHAT_MSG_GREETINGS=Greetings\nCHAT_MSG_HELLO=Hello\n"
    "CHAT_MSG_SORRY_BRO=Sorry\nCHAT_MSG_SO_DISAPPOINTED=So sad\nCHAT_MSG_YOU_ARE_SO_LUCKY_DAMN_YOURE_LUCKY=Lucky\n"
    "CHAT_MSG_CONGRATS=Congrats\nCHAT_MSG_WELL_PLAYED=Well played\nCHAT_MSG_ILL_BEAT_YOU=I'll beat you\n"
    "CHAT_MSG_REMATCH=Rematch\nCHAT_MSG_NEXT_TIME=Next time\nCHAT_MSG_NICE_ROLL=Nice roll\nCHAT_MSG_NICE_GAME=Nice game\n"
    "CHAT_MSG_YOU_ARE_A_WORTHY_OPPONENT=Worthy\nCHAT_MSG_ADD_ME_AS_A_BUDDY=Add me\n";
// HELLO and GREETINGS are both "Hallo" so that a text with two possible codes can be tested.
// Expected texts such as "Zindoooo" and "Hahahahahahaha" are in neither file, as they do not
// depend on the language.
const char* const german = "CHAT_MSG_HELLO=Hallo\nCHAT_MSG_GREETINGS=Hallo\nCHAT_MSG_GOOD_LUCK=Viel Glück\n";

class ChatHelperTest : public ::testing::Test {
protected:
    testsupport::GameTestBed bed{testsupport::PackagedFiles{{"i18n/translations_en.properties", english},
                                                            {"i18n/translations_de.properties", german}}};
};

TEST_F(ChatHelperTest, TheBuddyRequestComesFirstThenTheOthersByTextIgnoringCase) {
    const std::vector<ChatHelper::PredefinedMessage> messages = ChatHelper::getPredefinedMessages();
    ASSERT_EQ(messages.size(), 23u);
    EXPECT_EQ(messages[0].getTag(), "##23##");
    EXPECT_EQ(messages[0].getText(), "Add me");
    std::vector<std::string> order;
    // The loop starts at 1 because the buddy request in front is not part of the sorting. "good
    // luck" shows that case is ignored: compared by bytes, its small g would put it behind the
    // capitalised texts.
    for (size_t i = 1; i < 8; ++i) order.push_back(messages[i].getText());
    EXPECT_EQ(order, (std::vector<std::string>{"Congrats", "good luck", "Greetings", "Hahahahahahaha", "Have a nice game",
                                               "Hello", "I'll beat you"}));
    EXPECT_EQ(messages.back().getText(), "Zzzzz\u2026\u2026");
    // Five letters and two ellipsis characters make 7 UTF-16 units. In UTF-8 each ellipsis takes
    // three bytes, so the same text is 11 bytes long.
    EXPECT_EQ(doz::utils::utf8ToUtf16(messages.back().getText()).size(), 7u);
}

TEST_F(ChatHelperTest, OnlyWholeExactTextsAndCodesAreConverted) {
    struct Case {
        std::optional<std::string> text;
        std::optional<std::string> encoded;
    };
    // Unlike the sorting, encoding minds case: "Hello" becomes ##6## but "hello" is sent as typed.
    // A known text at the start of a longer one is not replaced either.
    for (const Case& c : {Case{"Hello", "##6##"}, Case{"hello", "hello"}, Case{"Hello there", "Hello there"},
                          Case{"Zindoooo", "##8##"}, Case{"Add me", "##23##"}, Case{std::nullopt, std::nullopt}}) {
        EXPECT_EQ(ChatHelper::encodeMessage(c.text), c.encoded) << c.text.value_or("null");
    }
    struct Decoding {
        std::optional<std::string> message;
        std::optional<std::string> text;
    };
    // The codes end at 23, so ##24## stays as it is. So do a code without its closing marks and a
    // code inside other text.
    for (const Decoding& d : {Decoding{"##6##", "Hello"}, Decoding{"##8##", "Zindoooo"}, Decoding{"##17##", "Zzzzz\u2026\u2026"},
                              Decoding{"##24##", "##24##"}, Decoding{"##1", "##1"}, Decoding{"say ##6##", "say ##6##"},
                              Decoding{std::nullopt, std::nullopt}}) {
        EXPECT_EQ(ChatHelper::decodeMessage(d.message), d.text) << d.message.value_or("null");
    }
}

TEST_F(ChatHelperTest, CodesShowInTheReadersLanguageAndEqualTextsEncodeToTheFirst) {
    global::Zindo::changeLanguage(enums::Language::German);
    EXPECT_EQ(ChatHelper::decodeMessage(std::string("##6##")), "Hallo");
    EXPECT_EQ(ChatHelper::decodeMessage(std::string("##8##")), "Zindoooo") << "the same in every language";
    // The round trip is not exact here: ##6## decodes to "Hallo", which encodes to ##5##, and an
    // English reader of that code sees "Greetings" instead of "Hello".
    EXPECT_EQ(ChatHelper::encodeMessage(std::string("Hallo")), "##5##") << "##5## and ##6## share the text";
    // The buddy request keeps its first place although the German file has no text for it.
    EXPECT_EQ(ChatHelper::getPredefinedMessages()[0].getTag(), "##23##");
}

}  // namespace
}  // namespace brisora
