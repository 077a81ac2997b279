#pragma once

#include <optional>
#include <string>
#include <vector>

namespace brisora {

/// The chat's predefined messages: each travels as its code ("##1##" to "##23##"), so every
/// player reads it in his own language. Free text travels as typed. Only a whole, exact match is
/// converted. Render thread (it reads the current translations).
class ChatHelper {
public:
    /// One predefined message: its code and its text in the current language.
    class PredefinedMessage {
    public:
        PredefinedMessage() = default;
        PredefinedMessage(std::string tag, std::string text) : tag(std::move(tag)), text(std::move(text)) {}

        const std::string& getTag() const { return tag; }
        const std::string& getText() const { return text; }

    private:
        std::string tag;
        std::string text;
    };

    ChatHelper() = delete;

    /// Made anew at each call: "##1##" to "##22##" sorted by text ignoring letter case (equal
    /// texts keep their code order), then "##23##" first.
    static std::vector<PredefinedMessage> getPredefinedMessages();
    /// The code of the first message whose text is exactly `text`; other text unchanged.
    static std::optional<std::string> encodeMessage(const std::optional<std::string>& text);
    /// The current text of the code; anything else unchanged.
    static std::optional<std::string> decodeMessage(const std::optional<std::string>& message);
};

}  // namespace brisora
