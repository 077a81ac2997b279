#pragma once

#include <memory>
#include <string>

#include "brisora/ui/popups/MessagePopup.h"

namespace brisora::ui::popups {

class AccountProgressPopup;

/// The first of the two questions before the account is deleted: YES opens the final question,
/// NO, the close-X and a tap outside only close it; a tap on the text does nothing. Made with
/// ZindoPopup::create. Render thread only.
class DeleteAccountPopup : public MessagePopup {
public:
    DeleteAccountPopup();

    bool canTapOutsideToClose() override { return true; }
    bool canTapMessageToClose() override { return false; }
    /// With a signed-in user and online play ready: the final question, and this one closes.
    void onAccept() override;

    static std::string getTitleMessage();
    static std::string getConfirmationMessage();
};

/// The final question: YES sends the deletion to the back office under a progress popup. The
/// deletion counts only when the reply carries a confirmation code; the player is then signed
/// out (the stored sign-in emptied) and either button of the progress popup closes this one
/// too. Made with ZindoPopup::create. Render thread only.
class DeleteAccountFinalPopup : public MessagePopup {
public:
    DeleteAccountFinalPopup();

    bool canTapOutsideToClose() override { return true; }
    bool canTapMessageToClose() override { return false; }
    void onAccept() override;

    static std::string getTitleMessage();
    static std::string getConfirmationMessage();
    /// The progress popup of the request running or last run; null before the first.
    const std::shared_ptr<AccountProgressPopup>& getProgressPopup() const { return progressPopup; }

private:
    std::shared_ptr<AccountProgressPopup> progressPopup;
};

}  // namespace brisora::ui::popups
