/*
 * Converts chat messages between their codes and their texts in the current language. Both
 * directions search the list that getPredefinedMessages() builds anew for the call, so a change of
 * language takes effect at once and nothing is cached. Text or codes without a match pass through,
 * and none stays none.
 */
#include "brisora/ChatHelper.h"

#include <algorithm>

#include "brisora/global/Zindo.h"
#include "nubo/core/common/Texts.h"

namespace brisora {

namespace {

// A code's text: a translation key, or a text that is the same in every language.
struct Entry {
    // Exactly one of key and fixedText is set; the other is null.
    const char* tag;
    const char* key;
    const char* fixedText;
};

constexpr Entry entries[] = {
    {"##1##", "CHAT_MSG_LETS_SEE_WHAT_YOU_GOT", nullptr},
    {"##2##", "CHAT_MSG_LETS_ROLL", nullptr},
    {"##3##", "CHAT_MSG_GOOD_LUCK", nullptr},
    {"##4##", "CHAT_MSG_HAVE_A_NICE_GAME", nullptr},
    {"##5##", "CHAT_MSG_GREETINGS", nullptr},
    {"##6##", "CHAT_MSG_HELLO", nullptr},
    {"##7##", "CHAT_MSG_SORRY_BRO", nullptr},
    {"##8##", nullptr, "Zindoooo"},
    {"##9##", nullptr, "Hahahahahahaha"},
    {"##10##", "CHAT_MSG_SO_DISAPPOINTED", nullptr},
    {"##11##", "CHAT_MSG_YOU_ARE_SO_LUCKY_DAMN_YOURE_LUCKY", nullptr},
    {"##12##", "CHAT_MSG_CONGRATS", nullptr},
    {"##13##", "CHAT_MSG_WELL_PLAYED", nullptr},
    {"##14##", "CHAT_MSG_ILL_BEAT_YOU", nullptr},
    {"##15##", "CHAT_MSG_REMATCH", nullptr},
    {"##16##", "CHAT_MSG_NEXT_TIME", nullptr},
    {"##17##", nullptr, "Zzzzz\u2026\u2026"},
    {"##18##", "CHAT_MSG_NICE_ROLL", nullptr},
    {"##19##", "CHAT_MSG_NICE_GAME", nullptr},
    {"##20##", "CHAT_MSG_YOU_ARE_A_WORTHY_OPPONENT", nullptr},
    {"##21##", nullptr, "WOW"},
    {"##22##", nullptr, "LOL"},
};

// Kept out of the table so that sorting cannot move it from the front.
constexpr Entry buddyRequest{"##23##", "CHAT_MSG_ADD_ME_AS_A_BUDDY", nullptr};

// The key wins when present. An entry with neither would build a string from a null pointer, which
// is undefined.
ChatHelper::PredefinedMessage messageOf(const Entry& entry) {
    return {entry.tag, entry.key ? global::Zindo::getText(entry.key) : std::string(entry.fixedText)};
}

}  // namespace

std::vector<ChatHelper::PredefinedMessage> ChatHelper::getPredefinedMessages() {
    std::vector<PredefinedMessage> messages;
    // 22 table entries and the buddy request make 23.
    messages.reserve(std::size(entries) + 1);
    for (const Entry& entry : entries) messages.push_back(messageOf(entry));
    // The sort must be stable, or equal texts could change places between calls.
    std::stable_sort(messages.begin(), messages.end(), [](const PredefinedMessage& a, const PredefinedMessage& b) {
        return nubo::core::common::compareIgnoreCase(a.getText(), b.getText()) < 0;
    });
    messages.insert(messages.begin(), messageOf(buddyRequest));
    return messages;
}

std::optional<std::string> ChatHelper::encodeMessage(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    // "WOW" becomes "##21##", while "wow" or "WOW!" is returned as typed. Of two equal texts the
    // one earlier in the list gives the code.
    for (const PredefinedMessage& message : getPredefinedMessages()) {
        if (message.getText() == *text) return message.getTag();
    }
    return text;
}

std::optional<std::string> ChatHelper::decodeMessage(const std::optional<std::string>& message) {
    if (!message) return std::nullopt;
    for (const PredefinedMessage& predefined : getPredefinedMessages()) {
        // "##21##" becomes "WOW"; an unknown code such as "##24##" is shown as it came.
        if (predefined.getTag() == *message) return predefined.getText();
    }
    return message;
}

}  // namespace brisora
