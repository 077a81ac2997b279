#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "brisora/ui/popups/MessagePopup.h"
#include "brisora/ui/popups/PlexaPopup.h"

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
    std::vector<std::shared_ptr<widgets::common::LabeledTextField>> fields;
    widgets::common::LabeledTextField* focusedField = nullptr;
    std::shared_ptr<events::EventListener<events::LanguageChangeEvent>> languageChangeListener;
    std::shared_ptr<doz::scenes::scene2d::EventListener> focusListener;
    std::shared_ptr<AccountProgressPopup> progressPopup;
};

}  // namespace brisora::ui::popups
