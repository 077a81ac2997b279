#pragma once

#include <optional>
#include <string>

#include "brisora/ui/popups/ConfirmationPopup.h"
#include "brisora/ui/popups/MessagePopup.h"

namespace brisora::ui::popups {

/// A notice the server publishes for the game, optionally with a button that opens a web page.
/// The player's answer by button is reported as the analytics event "server_notification". The
/// address comes from the server, so only an https address is ever offered or opened.
class ServerNotificationPopup : public MessagePopup {
public:
    ServerNotificationPopup(const std::string& message, const std::optional<std::string>& buttonText,
                            const std::optional<std::string>& uri);

    /// Whether the address may be opened: https, without control characters or spaces.
    static bool isOpenableUri(const std::string& uri);

    bool hasValidUri() const { return validUri; }
    bool canTapOutsideToClose() override { return !validUri; }
    bool canTapMessageToClose() override { return !validUri; }
    void onAccept() override;
    void onCancel() override;

private:
    void logAnswer(bool accepted);

    std::optional<std::string> uri;
    bool validUri;
};

/// The question shown when the chips do not suffice for the game to start.
class ChipsNeededPopup : public ConfirmationPopup {
public:
    /// The text of "NOT_ENOUGH_CHIPS".
    ChipsNeededPopup();
    explicit ChipsNeededPopup(const std::string& message);
};

}  // namespace brisora::ui::popups
