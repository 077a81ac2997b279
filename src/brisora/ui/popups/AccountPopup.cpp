/*
 * Provides the shared parts of account popups: a form, field checks, requests sent behind a
 * progress popup, and the steps that take on a signed-in account. sendWithProgress opens the
 * progress popup, the requester posts the outcome to the render thread, and a callback turns the
 * response into a text and a success flag. The progress popup shows that text, and closing it
 * after a success closes the main popup too. Language and focus changes arrive only after
 * addGlobalEventListeners has run, and dispose takes the language listener off the dispatcher
 * again.
 */
#include "brisora/ui/popups/AccountPopup.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "brisora/PlatformConnectionManager.h"
#include "brisora/events/LanguageChangeEvent.h"
#include "brisora/events/PlainEvents.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/events/ZindoEventListener.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/popups/detail/PopupStyles.h"
#include "brisora/ui/widgets/common/LabeledTextField.h"
#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/ui/TextField.h"
#include "doz/scenes/scene2d/utils/FocusListener.h"
#include "doz/utils/Align.h"
#include "doz/utils/Enums.h"
#include "doz/utils/Unicode.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/backoffice/BackofficeRequester.h"
#include "nubo/core/enums/TokenProvider.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::popups {

namespace accountpopupdetail {

using widgets::common::LabeledTextField;

// Hands every typed key of one field to its popup; the popup owns the field that holds this.
class FieldTypedListener : public doz::scenes::scene2d::ui::TextField::TextFieldListener {
public:
    // The field is a bare pointer because it holds this listener through its text field; a shared
    // pointer would form a cycle that keeps both alive.
    FieldTypedListener(std::function<void(LabeledTextField&)> typed, LabeledTextField* field)
        : typed(std::move(typed)), field(field) {}
    void keyTyped(doz::scenes::scene2d::ui::TextField&, char16_t) override { typed(*field); }

private:
    std::function<void(LabeledTextField&)> typed;
    LabeledTextField* field;
};

// Hands the keyboard focus changes inside the popup to it; the popup owns this listener.
class PopupFocusListener : public doz::scenes::scene2d::utils::FocusListener {
public:
    explicit PopupFocusListener(std::function<void(doz::scenes::scene2d::Actor*, bool)> changed)
        : changed(std::move(changed)) {}
    void keyboardFocusChanged(FocusEvent& event, doz::scenes::scene2d::Actor*, bool focused) override {
        changed(event.getTarget(), focused);
    }

private:
    std::function<void(doz::scenes::scene2d::Actor*, bool)> changed;
};

// The requester of one account request: each outcome is handed to the render thread.
/// Requests sent whose handler has not run: counted on the render thread, ended on the HTTP
/// service's thread when there is no application to hand the result to.
std::atomic<int32_t>& accountRequestsAwaited() {
    static std::atomic<int32_t> awaited{0};
    return awaited;
}

class RenderThreadRequester : public nubo::core::backoffice::BackofficeRequester {
public:
    RenderThreadRequester(const std::string& base, AccountPopup::ResultHandler handler)
        : BackofficeRequester(base), handler(std::move(handler)) {}

    void onRequestFinished(const Request&, const AccountPopup::Response& response) override {
        post(AccountPopup::Outcome::Finished, response);
    }
    void onRequestFailed(const Request&) override { post(AccountPopup::Outcome::Failed, nullptr); }
    void onRequestCancelled(const Request&) override { post(AccountPopup::Outcome::Cancelled, nullptr); }

private:
    void post(AccountPopup::Outcome outcome, AccountPopup::Response response) {
        if (doz::Doz::app == nullptr) {
            --accountRequestsAwaited();
            return;
        }
        // The runnable carries its own handler and response, so it does not need this requester to
        // exist when the render thread runs it.
        doz::Doz::app->postRunnable([handler = handler, outcome, response = std::move(response)] {
            // Counted down before the handler, so a handler that reads requestsAwaited() no longer
            // sees its own request.
            --accountRequestsAwaited();
            handler(outcome, response);
        });
    }

    AccountPopup::ResultHandler handler;
};

// Covers the space and the control characters below it, tab and line breaks included; a no-break
// space (U+00A0) is not blank.
bool isJavaBlank(char16_t unit) { return unit <= u' '; }

}  // namespace accountpopupdetail

// ---- AccountProgressPopup

AccountProgressPopup::AccountProgressPopup(std::weak_ptr<PlexaPopup> owner, bool zeroPaddings)
    : MessagePopup(global::Zindo::getText("PLEASE_WAIT")), owner(std::move(owner)) {
    if (zeroPaddings) setCentralWidgetPadding(0, 0, 0, 0);
    setShowCloseXButton(false);
    setShowAcceptButton(false);
    getAcceptButton()->setText(global::Zindo::getText("OK"));
}

// Offers closing in either case but accepting only after a success, and records the success so
// that closeBoth() knows whether the main popup goes too.
void AccountProgressPopup::showResult(const std::string& text, bool success) {
    // Keep the popup's centre where the host put it while its height follows the new text.
    const float centreX = getX() + getWidth() * getScaleX() / 2;
    const float centreY = getY() + getHeight() * getScaleY() / 2;
    setMessage(text);
    setShowCloseXButton(true);
    setShowAcceptButton(success);
    closeMainPopup = success;
    // pack() must follow the message and button changes, which affect the size, and come before
    // setPosition, which uses the new size. With x 100, width 300 and scale 1 the centre is 250; a
    // new width of 200 moves x to 150.
    pack();
    setPosition(centreX - getWidth() * getScaleX() / 2, centreY - getHeight() * getScaleY() / 2);
}

// After a failure only this popup closes, leaving the main popup for another try. The owner is
// held weakly because it keeps this popup in progressPopup; if it is already gone, nothing more is
// closed.
void AccountProgressPopup::closeBoth() {
    close();
    if (!closeMainPopup) return;
    if (const auto main = owner.lock()) main->close();
}

void AccountProgressPopup::onAccept() { closeBoth(); }

void AccountProgressPopup::onCancel() { closeBoth(); }

void AccountProgressPopup::onClose() {
    if (!onClosed) return;
    // Emptied before the call, so the callback runs at most once even if it leads back into
    // onClose(). The explicit null is needed because a moved-from std::function has unspecified
    // content.
    const auto closed = std::move(onClosed);
    onClosed = nullptr;
    closed();
}

// ---- AccountForm

AccountForm::AccountForm(Arrangement arrangement, float prefWidth) : arrangement(arrangement), prefWidth(prefWidth) {}

void AccountForm::setTitle(std::shared_ptr<doz::scenes::scene2d::ui::Label> label) {
    title = std::move(label);
    addActor(title);
}

void AccountForm::setDescription(std::shared_ptr<doz::scenes::scene2d::ui::Label> label) {
    description = std::move(label);
    addActor(description);
}

// The order of calls is the order on screen: layout() places the first field at the top.
void AccountForm::addField(std::shared_ptr<widgets::common::LabeledTextField> field) {
    fields.push_back(field);
    addActor(field);
}

void AccountForm::setLink(std::shared_ptr<doz::scenes::scene2d::ui::TextButton> button) {
    link = std::move(button);
    addActor(link);
}

// A wrapped label breaks its lines by its current width, so the width must be set before the
// height is read.
float AccountForm::wrappedHeight(doz::scenes::scene2d::ui::Label& label, float width) {
    if (label.getWidth() != width) label.setWidth(width);
    return label.getPrefHeight();
}

// Three fields take three heights and two gaps; max() keeps the gap count from going negative
// without fields. Outside the Scaled arrangement the labels wrap at prefWidth - 10, and layout()
// takes the same 10 from the real width, so label heights agree when the form gets prefWidth.
float AccountForm::getPrefHeight() {
    const float count = static_cast<float>(fields.size());
    const float column = count * kFieldHeight + std::max(0.0f, count - 1) * kSpacing;
    if (arrangement == Arrangement::Scaled) return column;
    float height = column;
    if (title) height += wrappedHeight(*title, prefWidth - 10);
    if (description) height += wrappedHeight(*description, prefWidth - 10);
    if ((title || description) && !fields.empty()) height += kDescriptionBottomOffset;
    if (link) height += link->getPrefHeight() + kLinkBottomOffset;
    return height;
}

void AccountForm::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    const float width = getWidth();
    const float height = getHeight();
    if (arrangement == Arrangement::Scaled) {
        // Stretches the field column to the form's bounds: at twice the preferred height sy is 2,
        // and field heights and gaps both double. y counts from the bottom, so each field's height
        // is taken off before it is placed.
        const float sx = width / kFieldWidth;
        const float sy = height / getPrefHeight();
        float y = height;
        for (const auto& field : fields) {
            y -= kFieldHeight * sy;
            field->setBounds(0, y, kFieldWidth * sx, kFieldHeight * sy);
            y -= kSpacing * sy;
        }
        return;
    }
    float top = height;
    for (const auto& label : {title, description}) {
        if (!label) continue;
        const float labelWidth = width - 10;
        const float labelHeight = wrappedHeight(*label, labelWidth);
        top -= labelHeight;
        label->setBounds(width / 2 - labelWidth / 2, top, labelWidth, labelHeight);
    }
    // The added kSpacing cancels the one subtracted before the first field, so that field starts
    // exactly kDescriptionBottomOffset below top.
    float y = top - kDescriptionBottomOffset + kSpacing;
    for (const auto& field : fields) {
        y -= kSpacing + kFieldHeight;
        field->setBounds(0, y, kFieldWidth, kFieldHeight);
    }
    if (link) {
        const float linkWidth = link->getPrefWidth();
        const float linkHeight = link->getPrefHeight();
        link->setBounds(width - linkWidth - kLinkRightMargin, y - linkHeight - kLinkBottomOffset, linkWidth, linkHeight);
    }
}

// ---- AccountPopup

AccountPopup::AccountPopup() : PlexaPopup(PopupStyle::Green, CancelStyle::Red) {}

// Named with its class because overrides in derived classes no longer run during destruction.
AccountPopup::~AccountPopup() { AccountPopup::dispose(); }

// Trims UTF-16 units before converting, so " ann " gives "ann" and a field of blanks gives an
// empty text.
std::string AccountPopup::trimmedText(const widgets::common::LabeledTextField& field) {
    const std::u16string& text = field.getTextField()->getTextUtf16();
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && accountpopupdetail::isJavaBlank(text[begin])) ++begin;
    while (end > begin && accountpopupdetail::isJavaBlank(text[end - 1])) --end;
    return doz::utils::utf16ToUtf8(std::u16string_view(text).substr(begin, end - begin));
}

std::string AccountPopup::plainText(const widgets::common::LabeledTextField& field) {
    return field.getTextField()->getText();
}

// Counts UTF-16 units, not bytes or visible characters: an emoji outside the basic plane counts as
// 2.
int32_t AccountPopup::textLength(std::string_view text) {
    return static_cast<int32_t>(doz::utils::utf8ToUtf16(text).size());
}

void AccountPopup::sendRequest(std::shared_ptr<const nubo::core::backoffice::packets::BackofficeRequest> request,
                               ResultHandler handler) {
    const std::string base = gamesettings::Settings::backofficeUrl.value_or("");
    auto requester = std::make_shared<accountpopupdetail::RenderThreadRequester>(base, std::move(handler));
    // Counted before sending, so the matching decrease cannot come first even when the outcome
    // arrives at once.
    ++accountpopupdetail::accountRequestsAwaited();
    requester->sendRequest(std::move(request));
}

int32_t AccountPopup::requestsAwaited() { return accountpopupdetail::accountRequestsAwaited(); }

// Also records the field in fields, which the focus checks and the password clearing in onClose()
// go through; a field made another way would miss both. With typed false, keystrokes do not reach
// onFieldTyped().
std::shared_ptr<widgets::common::LabeledTextField> AccountPopup::newField(bool passwordMode, bool typed) {
    auto field = std::make_shared<widgets::common::LabeledTextField>(passwordMode);
    field->getTextField()->setMaxLength(kMaxFieldLength);
    if (typed) {
        field->getTextField()->setTextFieldListener(std::make_shared<accountpopupdetail::FieldTypedListener>(
            [this](widgets::common::LabeledTextField& typedField) { onFieldTyped(typedField); }, field.get()));
    }
    fields.push_back(field);
    return field;
}

std::shared_ptr<doz::scenes::scene2d::ui::Label> AccountPopup::newFormLabel(bool large) {
    auto label = doz::scenes::scene2d::ui::Label::create(
        "", detail::whiteLabelStyle(large ? global::Assets::font32 : global::Assets::font24));
    label->setAlignment(doz::utils::Align::center);
    label->setWrap(true);
    label->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    return label;
}

void AccountPopup::onFieldTyped(widgets::common::LabeledTextField&) { updateState(); }

bool AccountPopup::validateFieldLeft(widgets::common::LabeledTextField&) { return true; }

void AccountPopup::onValidFieldLeft(widgets::common::LabeledTextField&) {}

// The keyboard focus lies on the inner text field, so that is compared, not the labelled field
// around it. Other actors, such as a button, give null.
widgets::common::LabeledTextField* AccountPopup::fieldOf(const doz::scenes::scene2d::Actor* actor) const {
    if (actor == nullptr) return nullptr;
    for (const auto& field : fields) {
        if (field->getTextField().get() == actor) return field.get();
    }
    return nullptr;
}

// Validates a field only when the focus goes straight to another field: from user name to password
// checks the user name. Passing through an actor that is not a field sets focusedField to null, so
// the next field gained checks nothing. Focus losses are ignored, since the gain carries the new
// target.
void AccountPopup::handleFocusChange(doz::scenes::scene2d::Actor* target, bool focused) {
    if (!focused) return;
    widgets::common::LabeledTextField* now = fieldOf(target);
    widgets::common::LabeledTextField* previous = focusedField;
    focusedField = now;
    if (now == nullptr || now == previous || previous == nullptr) return;
    if (!validateFieldLeft(*previous)) {
        // The next change validates nothing, so the message is not repeated.
        focusedField = nullptr;
        return;
    }
    onValidFieldLeft(*previous);
}

void AccountPopup::addGlobalEventListeners() {
    // Kept in a member so that dispose() can remove this same listener; its lambda holds a bare
    // this and must not stay registered after the popup is gone. Call this method once: a second
    // call would overwrite the member and lose track of the first listener.
    languageChangeListener =
        events::LambdaEventListener<events::LanguageChangeEvent>::create([this](const auto&) { retranslateUI(); });
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) dispatcher->addListener(languageChangeListener);
    focusListener = std::make_shared<accountpopupdetail::PopupFocusListener>(
        [this](doz::scenes::scene2d::Actor* target, bool focused) { handleFocusChange(target, focused); });
    addListener(focusListener);
}

// Reports at most one failure, the minimum first, by marking the field and showing a message if
// the key is not empty. A max of 0 means no upper limit. Pass "" for a silent failure, never null:
// a null key would count as a valid length.
bool AccountPopup::validateLength(widgets::common::LabeledTextField& field, bool trim, int32_t min,
                                  const char* minKey, int32_t max, const char* maxKey) {
    const int32_t length = textLength(trim ? trimmedText(field) : plainText(field));
    const char* failed = nullptr;
    if (length < min) {
        failed = minKey;
    } else if (max > 0 && length > max) {
        failed = maxKey;
    }
    field.setInputValid(failed == nullptr);
    if (failed != nullptr && failed[0] != '\0') showChildMessage(global::Zindo::getText(failed));
    return failed == nullptr;
}

bool AccountPopup::validateUserName(widgets::common::LabeledTextField& field) {
    return validateLength(field, true, kMinUserNameLength, "USERNAME_MIN_LENGTH_MESSAGE", kMaxUserNameLength,
                          "USERNAME_MAX_LENGTH_MESSAGE");
}

bool AccountPopup::validatePasswordLength(widgets::common::LabeledTextField& field) {
    return validateLength(field, false, kMinPasswordLength, "PASSWORD_MIN_LENGTH_MESSAGE", 0, "");
}

// Compares the untrimmed texts, so a trailing space makes them differ. A mismatch only marks the
// repeated field, without a message.
bool AccountPopup::validateRepeated(widgets::common::LabeledTextField& repeat,
                                    const widgets::common::LabeledTextField& first) {
    const bool valid = plainText(repeat) == plainText(first);
    repeat.setInputValid(valid);
    return valid;
}

// For answers that arrived but cannot be used: the reason goes to the log, the user gets a general
// text, and false keeps the main popup open.
AccountPopup::RequestResult AccountPopup::unusableAnswer(const RequestTexts& texts, const std::string& why) {
    nubo::core::logger::Log::e(std::string(texts.logName) + ". " + why);
    return {global::Zindo::getGeneralErrorText(texts.failed), false};
}

AccountPopup::RequestResult AccountPopup::signedInAnswer(const RequestTexts& texts, const std::optional<std::string>& token,
                                                         bool upgrade, const char* textKey) {
    // Checked before anything is saved, so an empty token never replaces stored credentials.
    if (!token || token->empty()) return unusableAnswer(texts, "Status: OK without a token");
    applySignedInAccount(*token);
    if (const auto helper = global::Zindo::getPlatformHelper()) {
        helper->logEvent(upgrade ? "upgrade_finished" : "login_finished", {{"provider", "plexa"}});
        if (upgrade) {
            helper->upgradeFinished(nubo::core::enums::TokenProvider::Default);
        } else {
            helper->loginFinished(nubo::core::enums::TokenProvider::Default);
        }
    }
    return {global::Zindo::getText(textKey), true};
}

AccountPopup::RequestResult AccountPopup::refusedAnswer(const RequestTexts& texts,
                                                        nubo::core::backoffice::enums::ResponseStatus status) {
    using global::Zindo;
    nubo::core::logger::Log::e(std::string(texts.logName) + ". Status: " + std::string(doz::utils::enumName(status)));
    const std::string statusText = Zindo::getStatusString(status);
    if (texts.refusedKey == nullptr) return {statusText, false};
    // The refusal text comes first, then a blank line and the status text as the detail.
    return {Zindo::getText(texts.refusedKey) + "\n\n" + statusText, false};
}

void AccountPopup::sendWithProgress(std::shared_ptr<const nubo::core::backoffice::packets::BackofficeRequest> request,
                                    bool zeroPaddings, const RequestTexts& texts,
                                    std::function<RequestResult(const Response&)> answered) {
    startProgress(zeroPaddings);
    // Captures the popup weakly, so a pending request does not keep it alive, and copies texts,
    // since the caller's reference may be gone when the outcome comes.
    sendRequest(std::move(request), [weak = weakSelf<AccountPopup>(), texts, answered = std::move(answered)](
                                        Outcome outcome, const Response& response) {
        RequestResult result;
        if (outcome == Outcome::Finished) {
            // Runs before the popup is looked up, so a sign-in is applied even if the popup is
            // gone. The callback therefore must not reach the popup through a bare pointer.
            result = answered(response);
        } else {
            const bool failed = outcome == Outcome::Failed;
            nubo::core::logger::Log::w(failed ? "Failed" : "Cancelled");
            result.text = global::Zindo::getGeneralErrorText(failed ? texts.failed : texts.cancelled);
        }
        if (const auto self = weak.lock()) self->showProgressResult(result.text, result.success);
    });
}

// The order matters: the new credentials are stored and the old game data dropped before listeners
// hear of the change, and the connection is reset last.
void AccountPopup::applySignedInAccount(const std::string& token) {
    gamesettings::Settings::saveCredentials(token, nubo::core::enums::TokenProvider::Default);
    global::Zindo::setGameData(nullptr);
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) dispatcher->publish(events::UserDataChangeEvent());
    PlatformConnectionManager::getInstance().resetConnection(true);
}

// Needs both a user and the ready state. It shows the message itself, so a caller only has to stop
// on false.
bool AccountPopup::checkOnline() {
    if (global::Zindo::getUser() != nullptr && global::Zindo::getReadyOnlineState()) return true;
    nubo::core::logger::Log::e("No user");
    showChildMessage(global::Zindo::getText("CONNECTION_ERROR_GENERAL"));
    return false;
}

// shared_from_this() needs a popup already held by a shared pointer, so this cannot be called from
// the constructor or destructor.
void AccountPopup::showChildMessage(const std::string& text) {
    global::Zindo::showPopup(ZindoPopup::create<MessagePopup>(text),
                             std::static_pointer_cast<ZindoPopup>(shared_from_this()));
}

void AccountPopup::startProgress(bool zeroPaddings) {
    // Keeps the button from starting a second request while one is running.
    getAcceptButton()->setDisabled(true);
    progressPopup =
        ZindoPopup::create<AccountProgressPopup>(std::static_pointer_cast<PlexaPopup>(shared_from_this()), zeroPaddings);
    global::Zindo::showPopup(progressPopup, std::static_pointer_cast<ZindoPopup>(shared_from_this()));
}

void AccountPopup::showProgressResult(const std::string& text, bool success) {
    // Enabled before updateState(), so that whatever updateState() decides about the button
    // stands.
    getAcceptButton()->setDisabled(false);
    updateState();
    if (progressPopup) progressPopup->showResult(text, success);
}

// Clears only password fields; other texts stay in place.
void AccountPopup::onClose() {
    for (const auto& field : fields) {
        if (field->getTextField()->isPasswordMode()) field->getTextField()->setText("");
    }
}

void AccountPopup::dispose() {
    onClose();
    // The check lets the destructor run this again after an explicit dispose(). Without a
    // dispatcher the listener is still released.
    if (languageChangeListener) {
        if (auto* dispatcher = global::Zindo::getEventDispatcher()) dispatcher->removeListener(languageChangeListener);
        languageChangeListener.reset();
    }
}

}  // namespace brisora::ui::popups
