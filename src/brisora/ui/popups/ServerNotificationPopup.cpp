/*
 * Shows a server message whose accept button appears just when a button text and an acceptable
 * address both came with it, and a chips question with yes and no buttons. The constructor decides
 * once whether the link is offered, and that result also controls whether taps may close the
 * notice. Either answer is logged first and then closes the popup, with the address opened in
 * between on accept.
 */
#include "brisora/ui/popups/ServerNotificationPopup.h"

#include <algorithm>
#include <cctype>

#include "brisora/global/Zindo.h"
#include "doz/Doz.h"
#include "doz/Net.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::popups {

bool ServerNotificationPopup::isOpenableUri(const std::string& uri) {
    constexpr std::string_view scheme = "https://";
    // Refuses the bare scheme and also keeps uri[i] in range in the loop below.
    if (uri.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(uri[i])) != scheme[i]) return false;
    }
    return std::none_of(uri.begin(), uri.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, so UTF-8 text in an address is not refused here.
        return byte <= 0x20 || byte == 0x7F;
    });
}

ServerNotificationPopup::ServerNotificationPopup(const std::string& message,
                                                 const std::optional<std::string>& buttonText,
                                                 const std::optional<std::string>& uri)
    : MessagePopup(message), uri(uri) {
    // A missing or empty text or address means no link was offered, which is normal and logs no
    // warning.
    const bool offered = buttonText && !buttonText->empty() && uri && !uri->empty();
    validUri = offered && isOpenableUri(*uri);
    if (offered && !validUri) nubo::core::logger::Log::w("ServerNotification. Address refused: not https");
    setShowAcceptButton(validUri);
    if (validUri) getAcceptButton()->setText(*buttonText);
}

void ServerNotificationPopup::logAnswer(bool accepted) {
    if (auto helper = global::Zindo::getPlatformHelper()) {
        helper->logEvent("server_notification",
                         nubo::core::PlatformHelper::Parameters{{"accepted", accepted ? "true" : "false"},
                                                                {"uri", uri.value_or("null")}});
    }
}

void ServerNotificationPopup::onAccept() {
    logAnswer(true);
    // The address is checked again right before opening, and the popup closes whether or not it
    // was opened.
    if (uri && isOpenableUri(*uri) && doz::Doz::net != nullptr) doz::Doz::net->openURI(*uri);
    close();
}

void ServerNotificationPopup::onCancel() {
    logAnswer(false);
    close();
}

ChipsNeededPopup::ChipsNeededPopup() : ChipsNeededPopup(global::Zindo::getText("NOT_ENOUGH_CHIPS")) {}

ChipsNeededPopup::ChipsNeededPopup(const std::string& message) : ConfirmationPopup(message) {
    setAcceptButtonText(global::Zindo::getText("YES"));
    setCancelButtonText(global::Zindo::getText("NO"));
}

}  // namespace brisora::ui::popups
