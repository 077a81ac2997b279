#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brisora/enums/ErrorCode.h"
#include "brisora/ui/popups/MessagePopup.h"
#include "brisora/ui/popups/PlexaPopup.h"
#include "nubo/core/backoffice/enums/ResponseStatus.h"

namespace doz::scenes::scene2d {
class Actor;
class EventListener;
}  // namespace doz::scenes::scene2d
namespace doz::scenes::scene2d::ui {
class Label;
class TextButton;
}  // namespace doz::scenes::scene2d::ui
namespace brisora::ui::widgets::common {
class LabeledTextField;
}
namespace brisora::events {
class LanguageChangeEvent;
template <typename E>
class EventListener;
}  // namespace brisora::events
namespace nubo::core::backoffice::packets {
class BackofficeRequest;
class BackofficeResponse;
}  // namespace nubo::core::backoffice::packets

namespace brisora::ui::popups {

class AccountPopup;

/// The "please wait" popup an account popup shows over itself while its back-office request
/// runs, and which then shows the result. Only the message shows while it waits; a result adds
/// the close-X, and a success also an "OK" button. After a success either button closes the
/// account popup too. A tap on the message or outside hides it alone.
class AccountProgressPopup : public MessagePopup {
public:
    /// `owner` is the account popup underneath; with `zeroPaddings` the message takes the whole
    /// width.
    AccountProgressPopup(std::weak_ptr<PlexaPopup> owner, bool zeroPaddings);

    /// Shows the result text: close-X, and on success "OK" too (either then closes the owner).
    virtual void showResult(const std::string& text, bool success);
    bool isCloseMainPopup() const { return closeMainPopup; }

    void onAccept() override;
    void onCancel() override;
    /// Runs `onClosed` (once).
    void onClose() override;

    /// Run once when the popup closes, however it closes.
    std::function<void()> onClosed;

private:
    void closeBoth();

    std::weak_ptr<PlexaPopup> owner;
    bool closeMainPopup = false;
};

/// The form of an account popup: an optional title and description over a column of captioned
/// fields and an optional link button under the last one. `Fixed` places the children at their
/// preferred sizes from the top (435 x 96 fields 15 apart, 15 under the description, the link
/// right-aligned 16 from the edge and 10 under the last field); `Scaled` stacks only the fields,
/// scaled to the form's size.
class AccountForm : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    enum class Arrangement { Fixed, Scaled };

    static constexpr float kFieldWidth = 435;
    static constexpr float kFieldHeight = 96;
    static constexpr float kSpacing = 15;
    static constexpr float kDescriptionBottomOffset = 15;
    static constexpr float kLinkBottomOffset = 10;
    static constexpr float kLinkRightMargin = 16;

    AccountForm(Arrangement arrangement, float prefWidth);

    /// The children, added in the order of the calls (which is the drawing order).
    void setTitle(std::shared_ptr<doz::scenes::scene2d::ui::Label> label);
    void setDescription(std::shared_ptr<doz::scenes::scene2d::ui::Label> label);
    void addField(std::shared_ptr<widgets::common::LabeledTextField> field);
    void setLink(std::shared_ptr<doz::scenes::scene2d::ui::TextButton> button);

    const std::vector<std::shared_ptr<widgets::common::LabeledTextField>>& getFields() const { return fields; }

    float getPrefWidth() override { return prefWidth; }
    float getPrefHeight() override;
    void layout() override;

private:
    float wrappedHeight(doz::scenes::scene2d::ui::Label& label, float width);

    Arrangement arrangement;
    float prefWidth;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> title;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> description;
    std::vector<std::shared_ptr<widgets::common::LabeledTextField>> fields;
    std::shared_ptr<doz::scenes::scene2d::ui::TextButton> link;
};

/// What the account popups (login, registration, nickname, password change and reset, support
/// ticket) share: a green framed popup with a form of captioned fields of at most 50 characters,
/// texts set again on a language change, validation when the keyboard focus leaves a field,
/// messages shown as child popups, and one back-office request at a time under a progress popup.
///
/// Safety: the accept button is disabled while a request runs, so a dismissed progress popup
/// cannot lead to a second request; password fields are emptied when the popup closes and when
/// it is disposed; passwords never reach a log line. Results arrive on the HTTP service's thread
/// and are handed to the render thread; what a result changes outside the popup happens even
/// when the popup is gone, what it shows only while the popup lives.
class AccountPopup : public PlexaPopup {
public:
    /// How a request ended: answered (HTTP 2xx), failed (transport or HTTP status), cancelled.
    enum class Outcome { Finished, Failed, Cancelled };
    using Response = std::shared_ptr<nubo::core::backoffice::packets::BackofficeResponse>;
    using ResultHandler = std::function<void(Outcome, const Response&)>;

    static constexpr int32_t kMaxFieldLength = 50;
    /// The rules of an account of the maker's service: a user name of 4 to 50 characters
    /// (trimmed), a password of at least 8.
    static constexpr int32_t kMinUserNameLength = 4;
    static constexpr int32_t kMaxUserNameLength = 50;
    static constexpr int32_t kMinPasswordLength = 8;

    AccountPopup();
    ~AccountPopup() override;

    /// Empties the password fields.
    void onClose() override;
    /// Removes the listeners and empties the password fields.
    void dispose() override;

    /// The progress popup of the request running or last run; null before the first.
    const std::shared_ptr<AccountProgressPopup>& getProgressPopup() const { return progressPopup; }
    /// The text of a field with the blanks of both ends removed (characters up to U+0020).
    static std::string trimmedText(const widgets::common::LabeledTextField& field);
    /// The text of a field as typed.
    static std::string plainText(const widgets::common::LabeledTextField& field);
    /// The length of a text in UTF-16 units, as the fields count it.
    static int32_t textLength(std::string_view text);
    /// Sends the request to the back office (Settings::backofficeUrl); `handler` runs on the
    /// render thread with the outcome, whether or not the popup still lives (it checks that
    /// itself).
    static void sendRequest(std::shared_ptr<const nubo::core::backoffice::packets::BackofficeRequest> request,
                            ResultHandler handler);
    /// The requests sent through sendRequest whose handler has not run yet, of every popup.
    static int32_t requestsAwaited();

protected:
    /// A new captioned field of at most 50 characters; with `typed`, every typed key runs
    /// onFieldTyped for it.
    std::shared_ptr<widgets::common::LabeledTextField> newField(bool passwordMode, bool typed);
    /// A new white, centred, wrapping, untouchable label of the font.
    static std::shared_ptr<doz::scenes::scene2d::ui::Label> newFormLabel(bool large);

    /// By default updateState().
    virtual void onFieldTyped(widgets::common::LabeledTextField& field);
    /// Enables or disables the accept button from the input; nothing by default.
    virtual void updateState() {}
    /// Sets the texts again; nothing by default.
    virtual void retranslateUI() {}
    /// Validates the field the keyboard focus left; true by default (no validation).
    virtual bool validateFieldLeft(widgets::common::LabeledTextField& field);
    /// Called after the field the focus left was found valid; nothing by default.
    virtual void onValidFieldLeft(widgets::common::LabeledTextField& field);
    /// Keyboard focus changes (gains only): validates the field left, once.
    virtual void handleFocusChange(doz::scenes::scene2d::Actor* target, bool focused);

    /// Registers the language listener and the focus listener; the subclass calls it at the end
    /// of its constructor.
    void addGlobalEventListeners();
    /// Whether the field's text (trimmed with `trim`) has at least `min` UTF-16 units, and at most
    /// `max` when `max` is above 0; the caption shows the answer, and a failed rule shows its
    /// message key's text as a child popup.
    bool validateLength(widgets::common::LabeledTextField& field, bool trim, int32_t min, const char* minKey,
                        int32_t max, const char* maxKey);
    /// validateLength with the user name's rules and messages.
    bool validateUserName(widgets::common::LabeledTextField& field);
    /// validateLength with the password's least length and its message.
    bool validatePasswordLength(widgets::common::LabeledTextField& field);
    /// Whether `repeat` holds exactly the text of `first`; the caption of `repeat` shows the
    /// answer.
    static bool validateRepeated(widgets::common::LabeledTextField& repeat, const widgets::common::LabeledTextField& first);

    /// How the answer to an account request is told: the front of its log lines, the general
    /// errors of a failed and of a cancelled request, and the text key put before the status's
    /// text when the server refuses (none for the status's text alone).
    struct RequestTexts {
        const char* logName;
        enums::ErrorCode failed;
        enums::ErrorCode cancelled;
        const char* refusedKey = nullptr;
    };
    /// What an answer came to: the text the progress popup shows, and whether it is a success.
    struct RequestResult {
        std::string text;
        bool success = false;
    };
    /// The result of an answer that could not be used: the error of a failed request, logged as
    /// "<logName>. <why>".
    static RequestResult unusableAnswer(const RequestTexts& texts, const std::string& why);
    /// The result of an OK answer that gives the account's token: unusable without a token
    /// (storing an empty one would sign the player out while showing a success); otherwise the
    /// account is applied, the host hears of the finished login or upgrade with the maker's
    /// service (its analytics event and its notice), and the text of `textKey` is a success.
    static RequestResult signedInAnswer(const RequestTexts& texts, const std::optional<std::string>& token,
                                        bool upgrade, const char* textKey);
    /// Sends the request under a new progress popup (startProgress) and shows there what it came
    /// to. A failed or cancelled request logs "Failed" or "Cancelled" and shows its general
    /// error; an answer that is no `Reply` is unusable ("No readable reply"); a status other than
    /// OK logs "<logName>. Status: <status>" and shows the status's text; an OK answer is handed
    /// to `accepted`, which runs whether or not the popup still lives and says the result.
    template <class Reply>
    void sendAccountRequest(std::shared_ptr<const nubo::core::backoffice::packets::BackofficeRequest> request,
                            bool zeroPaddings, const RequestTexts& texts,
                            std::function<RequestResult(const Reply&)> accepted) {
        sendWithProgress(std::move(request), zeroPaddings, texts,
                         [texts, accepted = std::move(accepted)](const Response& response) {
                             const auto* reply = dynamic_cast<const Reply*>(response.get());
                             if (reply == nullptr) return unusableAnswer(texts, "No readable reply");
                             if (reply->status != nubo::core::backoffice::enums::ResponseStatus::OK) {
                                 return refusedAnswer(texts, reply->status);
                             }
                             return accepted(*reply);
                         });
    }
    /// A sign-in that gave the account's token: the token is stored for the default provider, the
    /// game data dropped, the user data announced and the platform connection reset to sign in
    /// with it.
    static void applySignedInAccount(const std::string& token);
    /// Whether a user exists and online play is ready; otherwise logs "No user" and shows the
    /// connection error as a child popup.
    bool checkOnline();
    /// A message popup of the text as a child of this popup.
    void showChildMessage(const std::string& text);
    /// Disables accept and shows a new progress popup ("PLEASE_WAIT") as a child.
    void startProgress(bool zeroPaddings);
    /// The result on the progress popup; accept is enabled again.
    void showProgressResult(const std::string& text, bool success);
    /// The field whose text field is the actor; null for any other actor.
    widgets::common::LabeledTextField* fieldOf(const doz::scenes::scene2d::Actor* actor) const;
    /// The field the keyboard focus is in (as far as this popup knows); null for none.
    widgets::common::LabeledTextField* getFocusedField() const { return focusedField; }
    void forgetFocusedField() { focusedField = nullptr; }
    /// This popup as a weak pointer of its own class.
    template <typename Self>
    std::weak_ptr<Self> weakSelf() {
        return std::static_pointer_cast<Self>(shared_from_this());
    }

private:
    static RequestResult refusedAnswer(const RequestTexts& texts, nubo::core::backoffice::enums::ResponseStatus status);
    void sendWithProgress(std::shared_ptr<const nubo::core::backoffice::packets::BackofficeRequest> request,
                          bool zeroPaddings, const RequestTexts& texts,
                          std::function<RequestResult(const Response&)> answered);

    std::vector<std::shared_ptr<widgets::common::LabeledTextField>> fields;
    widgets::common::LabeledTextField* focusedField = nullptr;
    std::shared_ptr<events::EventListener<events::LanguageChangeEvent>> languageChangeListener;
    std::shared_ptr<doz::scenes::scene2d::EventListener> focusListener;
    std::shared_ptr<AccountProgressPopup> progressPopup;
};

}  // namespace brisora::ui::popups
