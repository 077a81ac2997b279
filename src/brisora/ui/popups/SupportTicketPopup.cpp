/*
 * Collects an email address, a message and an optional file, and sends them as a support ticket
 * together with version, user and exception log details. The popup owns the form widget, which
 * keeps a reference back to it and runs the file picking, hiding the form while an embedded picker
 * is shown. On accept the fields are validated, the attachment is turned into bytes, on another
 * thread if it is a path, and sendTicket() builds the request. Answers that arrive later hold weak
 * pointers to the popup or a back pointer that the form clears, so they can come after it has
 * gone.
 */
#include "brisora/ui/popups/SupportTicketPopup.h"

#include <string_view>
#include <utility>

#include "brisora/User.h"
#include "brisora/enums/ErrorCode.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/popups/FilePickerWidget.h"
#include "brisora/ui/popups/detail/PopupStyles.h"
#include "brisora/ui/widgets/common/GuardedClickListener.h"
#include "brisora/ui/widgets/common/LabeledTextField.h"
#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/Color.h"
#include "doz/io/RegularFile.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextArea.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/Align.h"
#include "doz/utils/Base64Coder.h"
#include "doz/utils/Enums.h"
#include "doz/utils/Unicode.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/backoffice/gamingportal/CreateSupportTicketRequest.h"
#include "nubo/core/backoffice/gamingportal/CreateSupportTicketResponse.h"
#include "nubo/core/common/Utility.h"
#include "nubo/core/common/Version.h"
#include "nubo/core/enums/BuildFlavor.h"
#include "nubo/core/enums/Permission.h"
#include "nubo/core/enums/TokenProvider.h"
#include "nubo/core/logger/FileLogger.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/logger/RestClient.h"
#include "nubo/core/wrappers/AbstractAttachmentPicker.h"
#include "nubo/core/wrappers/AbstractPermissionManager.h"
#include "nubo/core/wrappers/Attachment.h"
#include "nubo/core/wrappers/AttachmentPickerCallback.h"

namespace brisora::ui::popups {

namespace supportticketdetail {

using nubo::core::logger::Log;

// The answer of the storage permission: a granted one opens the picker while the popup lives.
class PermissionAnswer : public nubo::core::wrappers::AbstractPermissionManager::Callback {
public:
    // The player may answer after the popup has gone, so the answer must not keep it alive or use
    // it unchecked.
    explicit PermissionAnswer(std::weak_ptr<SupportTicketPopup> popup) : popup(std::move(popup)) {}
    void handleResult(nubo::core::enums::Permission permission, bool granted) override {
        Log::d("Permission: " + std::string(doz::utils::enumName(permission)) +
               ". Granted: " + (granted ? "true" : "false"));
        if (!granted) return;
        if (const auto owner = popup.lock()) owner->getForm()->showFilePicker();
    }

private:
    std::weak_ptr<SupportTicketPopup> popup;
};

// The last exception log, when there is one: its text (the end of it when long) and its file.
struct ExceptionLog {
    // Kept beside the text so that the file can be deleted once the ticket has been accepted.
    doz::files::FileHandle file;
    std::string text;
};

// The log is an extra: no path, no handle, a missing file or a failed read all give nullopt, and
// the ticket is sent without it.
std::optional<ExceptionLog> findExceptionLog() {
    const std::optional<std::string> path = nubo::core::logger::FileLogger::getLastExceptionFilePath();
    if (!path || path->empty()) return std::nullopt;
    const std::optional<doz::files::FileHandle> file = global::Zindo::getStorageFileHandle(*path);
    if (!file) return std::nullopt;
    try {
        // Only a regular file within the cap is read: a pipe is not waited on, a device or a
        // huge file is not attached.
        const doz::io::RegularFileContents contents =
            doz::io::readRegularFile(file->file(), nubo::core::logger::FileLogger::MAX_EXCEPTION_FILE_BYTES);
        // A missing file is an ordinary case and stays silent, while the other failed outcomes are
        // logged with their problem.
        if (contents.outcome == doz::io::RegularFileContents::Outcome::Missing) return std::nullopt;
        if (contents.outcome != doz::io::RegularFileContents::Outcome::Read) {
            Log::e("Exception log not attached: " + file->path() + " " + contents.problem);
            return std::nullopt;
        }
        // Secrets are hidden as in a log report, before the end is cut, so none is cut in half.
        std::string text = nubo::core::logger::RestClient::hideCredentials(
            std::string(contents.data.begin(), contents.data.end()), global::Zindo::getCredentialsToHide());
        // Drops bytes from the front so that the last kMaxLogBytes remain. With a limit of 10 and
        // a text of 12 bytes, the first 2 would go.
        if (static_cast<int64_t>(text.size()) > SupportTicketPopup::kMaxLogBytes) {
            text.erase(0, text.size() - static_cast<size_t>(SupportTicketPopup::kMaxLogBytes));
        }
        return ExceptionLog{*file, std::move(text)};
    } catch (const std::exception& failure) {
        // An exception from reading or hiding stops here, so it cannot keep the player from
        // sending the ticket.
        Log::w(std::string("Exception log not read: ") + failure.what());
        return std::nullopt;
    }
}

}  // namespace supportticketdetail

// The picker's answer: the form comes back as it was, and a chosen file is attached. The widget
// clears the back pointer when it goes.
class SupportTicketPopup::CentralWidget::PickerCallback : public nubo::core::wrappers::AttachmentPickerCallback {
public:
    PickerCallback(CentralWidget* widget, float left, float top, float right, float bottom)
        : widget(widget), left(left), top(top), right(right), bottom(bottom) {}
    void onAccept(std::shared_ptr<nubo::core::wrappers::Attachment> attachment) override {
        if (widget == nullptr) return;
        // Copied so that the second call below does not read the member again after the first has
        // dropped the picker.
        CentralWidget* owner = widget;
        owner->restorePreviousState(left, top, right, bottom);
        owner->setFileAttachment(std::move(attachment));
    }
    void onCancel() override {
        if (widget != nullptr) widget->restorePreviousState(left, top, right, bottom);
    }

    // Not owning. The form sets it to null when it is disposed or starts another picker, and both
    // answers then do nothing.
    CentralWidget* widget;

private:
    // The form's paddings from before the picker opened, handed back on either answer.
    float left, top, right, bottom;
};

// ---- CentralWidget

SupportTicketPopup::CentralWidget::CentralWidget(SupportTicketPopup& popup,
                                                 std::shared_ptr<widgets::common::LabeledTextField> email)
    : owner(popup), prefWidth(popup.getPrefCentralWidgetWidth()), emailField(std::move(email)) {
    using global::Assets;
    namespace ui = doz::scenes::scene2d::ui;
    descriptionLabel = ui::Label::create("", detail::whiteLabelStyle(Assets::font32));
    descriptionLabel->setAlignment(doz::utils::Align::center);
    descriptionLabel->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    addActor(descriptionLabel);
    addActor(emailField);

    const auto semiTransparent = [] {
        return std::make_shared<doz::scenes::scene2d::utils::NinePatchDrawable>(
            std::make_shared<doz::graphics::g2d::NinePatch>(*global::Assets::texSemiTransparentRect, 16, 16, 16, 16));
    };
    // On the web backend the attachment button, image and label are never created and stay null.
    // The other methods test for that before using them.
    if (!gamesettings::Settings::isWebBackend()) {
        auto buttonStyle = std::make_shared<ui::TextButton::TextButtonStyle>();
        buttonStyle->font = Assets::font24;
        buttonStyle->fontColor = doz::graphics::Color::WHITE;
        buttonStyle->up = semiTransparent();
        attachmentButton = ui::TextButton::create("", buttonStyle);
        addActor(attachmentButton);
        drawableAttachmentAdd = std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(Assets::texAttachmentAdd);
        drawableAttachmentRemove =
            std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(Assets::texAttachmentRemove);
        attachmentImage = ui::Image::create(drawableAttachmentAdd);
        // The image and the label lie on top of the button, so both let touches through to it.
        attachmentImage->setTouchable(doz::scenes::scene2d::Touchable::disabled);
        addActor(attachmentImage);
        attachmentLabel = ui::Label::create("", detail::whiteLabelStyle(Assets::font24));
        attachmentLabel->setAlignment(doz::utils::Align::left);
        attachmentLabel->setEllipsis(true);
        attachmentLabel->setTouchable(doz::scenes::scene2d::Touchable::disabled);
        addActor(attachmentLabel);
        widgets::common::GuardedClickListener::on(attachmentButton, [this] { onAttachmentButtonClicked(); });
    }

    auto areaStyle = std::make_shared<ui::TextField::TextFieldStyle>();
    areaStyle->font = Assets::font24;
    areaStyle->fontColor = doz::graphics::Color::WHITE;
    areaStyle->cursor = std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(Assets::texTextCursor);
    areaStyle->selection = std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(Assets::texTextSelection);
    areaStyle->background = semiTransparent();
    messageText = ui::TextArea::create("", areaStyle);
    messageText->setAlignment(doz::utils::Align::left | doz::utils::Align::top);
    // Tab then does not move the focus from the message to another field.
    messageText->setFocusTraversal(false);
    addActor(messageText);
}

// Nothing may be left pointing at the widget, so the picker and its callback are cut off here even
// if nobody called dispose(). Repeated calls are harmless because every step tests or resets its
// pointer.
SupportTicketPopup::CentralWidget::~CentralWidget() { CentralWidget::dispose(); }

void SupportTicketPopup::CentralWidget::dispose() {
    // Comes before the picker is disposed, so an answer given during or after that finds no widget
    // and is ignored.
    if (pickerCallback) pickerCallback->widget = nullptr;
    pickerCallback.reset();
    if (filePicker) {
        removeActor(filePicker.get());
        filePicker->dispose();
        filePicker.reset();
    }
    attachmentPicker.reset();
}

void SupportTicketPopup::CentralWidget::retranslateUI() {
    using global::Zindo;
    descriptionLabel->setText(Zindo::getText("SUPPORT"));
    emailField->getLabel()->setText(Zindo::getText("YOUR_EMAIL"));
    // While a file is attached the label shows its name, which must survive a change of language.
    if (attachmentLabel && !fileAttachment) attachmentLabel->setText(Zindo::getText("ATTACHMENT"));
}

// A null attachment removes the current one and brings back the prompt and the add picture.
// Without the attachment controls the value is just stored.
void SupportTicketPopup::CentralWidget::setFileAttachment(std::shared_ptr<nubo::core::wrappers::Attachment> attachment) {
    fileAttachment = std::move(attachment);
    if (!attachmentLabel) return;
    if (fileAttachment) {
        attachmentLabel->setText(fileAttachment->getName());
        attachmentImage->setDrawable(drawableAttachmentRemove);
    } else {
        attachmentLabel->setText(global::Zindo::getText("ATTACHMENT"));
        attachmentImage->setDrawable(drawableAttachmentAdd);
    }
}

void SupportTicketPopup::CentralWidget::onAttachmentButtonClicked() {
    const auto helper = global::Zindo::getPlatformHelper();
    if (!helper) return;
    auto manager = helper->createPermissionManager();
    // A platform without a permission manager needs no question, so the picker opens straight
    // away.
    if (!manager) {
        showFilePicker();
        return;
    }
    // The answer arrives through PermissionAnswer, which calls showFilePicker() if granted. Since
    // that method also removes an attached file, removal passes through this check as well.
    manager->checkPermission(nubo::core::enums::Permission::ReadExternalStorage,
                             global::Zindo::getText("PERMISSION_RATIONALE_ATTACH_FILE"), &owner,
                             std::make_shared<supportticketdetail::PermissionAnswer>(owner.weakSelf<SupportTicketPopup>()));
}

void SupportTicketPopup::CentralWidget::showFilePicker() {
    // The button is a toggle: with a file attached, this tap removes it and opens no picker.
    if (fileAttachment) {
        setFileAttachment(nullptr);
        return;
    }
    // A picker that is set means picking is still going on, so further taps are ignored until
    // restorePreviousState() or dispose() resets it.
    if (attachmentPicker) return;
    // Read before the paddings are set to zero below, because the callback has to restore these
    // values.
    const float left = owner.getCentralWidgetLeftPadding();
    const float top = owner.getCentralWidgetTopPadding();
    const float right = owner.getCentralWidgetRightPadding();
    const float bottom = owner.getCentralWidgetBottomPadding();
    if (const auto helper = global::Zindo::getPlatformHelper()) attachmentPicker = helper->createAttachmentPicker();
    // Without a platform picker the form hosts its own widget. Both pointers then refer to the
    // same object: attachmentPicker means picking is in progress, and filePicker means that it is
    // drawn inside this form.
    if (!attachmentPicker) {
        filePicker = std::make_shared<FilePickerWidget>();
        attachmentPicker = filePicker;
    }
    // Detaches the previous callback, so a late answer from an earlier picker cannot alter the
    // form or attach its file.
    if (pickerCallback) pickerCallback->widget = nullptr;
    pickerCallback = std::make_shared<PickerCallback>(this, left, top, right, bottom);
    attachmentPicker->setCallback(pickerCallback);
    if (filePicker) {
        // An embedded picker takes over the popup's whole central area, so the form, title and
        // buttons are hidden and the paddings removed. The size set here is the current one;
        // invalidate() has layout() set the bounds again.
        owner.updatePickingState(true);
        owner.setCentralWidgetPadding(0, 0, 0, 0);
        filePicker->setSize(getWidth(), getHeight());
        addActor(filePicker);
        invalidate();
    }
    // Called last, so that an answer given at once finds the callback set and the embedded widget
    // in place.
    attachmentPicker->show();
}

void SupportTicketPopup::CentralWidget::restorePreviousState(float left, float top, float right, float bottom) {
    if (filePicker) {
        // The picker may be the one calling: it stays alive until the next frame.
        auto picker = std::move(filePicker);
        // The move has already emptied filePicker, so the next layout() places the form's fields
        // again instead of the picker.
        removeActor(picker.get());
        picker->dispose();
        if (doz::Doz::app != nullptr) doz::Doz::app->postRunnable([picker] {});
    }
    // Ends the picking state, so the button can open a picker again. This and the two calls below
    // also run after a platform picker, for which showFilePicker() had hidden nothing.
    attachmentPicker.reset();
    owner.updatePickingState(false);
    owner.setCentralWidgetPadding(left, top, right, bottom);
}

void SupportTicketPopup::CentralWidget::setFormVisible(bool visible) {
    descriptionLabel->setVisible(visible);
    emailField->setVisible(visible);
    messageText->setVisible(visible);
    // The button, label and image are created together, so testing the button covers all three.
    if (attachmentButton) {
        attachmentButton->setVisible(visible);
        attachmentLabel->setVisible(visible);
        attachmentImage->setVisible(visible);
    }
}

float SupportTicketPopup::CentralWidget::getPrefWidth() { return prefWidth; }

float SupportTicketPopup::CentralWidget::getPrefHeight() {
    // Adds up the same heights and gaps that layout() uses from top to bottom. At exactly this
    // height the message area ends at y = 0, so a change to one method needs the same change in
    // the other.
    float height = descriptionLabel->getPrefHeight() + prefDescBottomOffset + AccountForm::kFieldHeight + prefSpacing +
                   prefMessageTextHeight;
    if (attachmentButton) height += prefAttachmentButtonHeight + prefSpacing;
    return height;
}

void SupportTicketPopup::CentralWidget::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    const float width = getWidth();
    const float height = getHeight();
    // An embedded picker fills the widget, and the hidden fields keep their old bounds until it
    // has gone.
    if (filePicker) {
        filePicker->setBounds(0, 0, width, height);
        return;
    }
    const float descriptionWidth = width - 10;
    const float descriptionHeight = descriptionLabel->getPrefHeight();
    // The y axis points up, so the form is placed downwards from the top edge. At a width of 600
    // the label is 590 wide and starts at x = 5.
    descriptionLabel->setBounds(width / 2 - descriptionWidth / 2, height - descriptionHeight, descriptionWidth,
                                descriptionHeight);
    const float emailY = descriptionLabel->getY() - AccountForm::kFieldHeight - prefDescBottomOffset;
    emailField->setBounds(0, emailY, AccountForm::kFieldWidth, AccountForm::kFieldHeight);
    // Holds the bottom edge of the lowest part placed so far. The message goes below the button
    // when there is one, otherwise below the email field.
    float reference = emailY;
    // Leaves 20 units free on each side of the email field's width, matching the x of 20 used
    // below.
    const float innerWidth = AccountForm::kFieldWidth - 40;
    if (attachmentButton) {
        const float buttonY = emailY - prefAttachmentButtonHeight - prefSpacing;
        attachmentButton->setBounds(20, buttonY, innerWidth, prefAttachmentButtonHeight);
        const float imageHeight = prefAttachmentButtonHeight + 1;
        // Layout can run many times, so the preferred size is set first; otherwise scaledWidth()
        // would be given an image still stretched by the previous pass.
        attachmentImage->setSize(attachmentImage->getPrefWidth(), attachmentImage->getPrefHeight());
        const float imageWidth = Utility::scaledWidth(*attachmentImage, imageHeight);
        attachmentImage->setBounds(20 + innerWidth - imageWidth, buttonY - 1, imageWidth, imageHeight);
        // Leaves 14 units before the text and 4 between it and the image. With innerWidth 400 and
        // imageWidth 50 the label runs from 34 to 366 and the image from 370 to 420.
        attachmentLabel->setBounds(20 + 14, buttonY, innerWidth - imageWidth - 18, prefAttachmentButtonHeight);
        reference = buttonY;
    }
    messageText->setBounds(20, reference - prefMessageTextHeight - prefSpacing, innerWidth, prefMessageTextHeight);
}

// ---- SupportTicketPopup

SupportTicketPopup::SupportTicketPopup() {
    auto emailField = newField(false, true);
    centralWidget = std::make_shared<CentralWidget>(*this, emailField);
    setCentralWidget(centralWidget);
    addGlobalEventListeners();
    // The labels and buttons were created with empty texts, so this has to follow the creation of
    // the form.
    retranslateUI();
}

// The form refers back to this popup and may be shared, so its picker and callback are shut down
// while the popup's own members still exist.
SupportTicketPopup::~SupportTicketPopup() { centralWidget->dispose(); }

void SupportTicketPopup::dispose() {
    centralWidget->dispose();
    AccountPopup::dispose();
}

void SupportTicketPopup::retranslateUI() {
    getAcceptButton()->setText(global::Zindo::getText("SEND"));
    centralWidget->retranslateUI();
}

std::string SupportTicketPopup::getEmail() const { return trimmedText(*centralWidget->getEmailField()); }

std::string SupportTicketPopup::getMessage() const {
    // Trims on UTF-16 units up to the space character, which includes tabs and line breaks. For "
    // \nHi " begin stops at 2 and end at 4, giving "Hi"; a text of blanks gives an empty string,
    // which validateMessage() refuses.
    const std::u16string& text = centralWidget->getMessageText()->getTextUtf16();
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && text[begin] <= u' ') ++begin;
    while (end > begin && text[end - 1] <= u' ') --end;
    return doz::utils::utf16ToUtf8(std::u16string_view(text).substr(begin, end - begin));
}

// Also marks the field as valid or invalid. It runs while the player types and again on accept,
// which covers an address that was never typed.
bool SupportTicketPopup::validateEmail() {
    const std::string email = getEmail();
    const int32_t length = textLength(email);
    const bool valid =
        length >= minMailLength && length <= maxMailLength && nubo::core::common::Utility::isValidEmail(email);
    centralWidget->getEmailField()->setInputValid(valid);
    return valid;
}

bool SupportTicketPopup::validateMessage() {
    if (!getMessage().empty()) return true;
    showChildMessage(global::Zindo::getText("SUPPORT_NO_MESSAGE"));
    return false;
}

void SupportTicketPopup::onFieldTyped(widgets::common::LabeledTextField&) { validateEmail(); }

void SupportTicketPopup::updatePickingState(bool picking) {
    setShowTitle(!picking);
    setShowIcon(!picking);
    setShowAcceptButton(!picking);
    setShowCloseXButton(!picking);
    centralWidget->setFormVisible(!picking);
}

// Puts the player's trimmed text first, then a separator, the game and platform details, the user
// and the log. Parts that are not available, such as the user line when nobody is authenticated,
// are left out.
std::string SupportTicketPopup::getFinalMessage(const std::optional<std::string>& exceptionLog) const {
    std::string text = getMessage();
    text.append("\n\n==========================");
    if (const auto helper = global::Zindo::getPlatformHelper()) {
        text.append("\nBrisora v");
        text.append(helper->getVersion().toString(true));
        text.append(" (");
        text.append(doz::utils::enumName(helper->getBuildFlavor()));
        text.append(")\n");
        text.append(helper->getPlatformDescription());
    }
    const auto user = global::Zindo::getUser();
    if (user && user->isAuthenticated) {
        text.append("\n===== ID: ");
        text.append(std::to_string(user->id));
        text.append(", Name: ");
        text.append(user->userName);
        text.append(". Type: ");
        text.append(doz::utils::enumName(user->type));
        text.append("=====");
    }
    text.append("\n");
    if (exceptionLog) {
        text.append("***** BEGIN LOG *****\n");
        text.append(*exceptionLog);
        text.append("***** END LOG *****\n");
    }
    return text;
}

void SupportTicketPopup::onAccept() {
    using nubo::core::wrappers::Attachment;
    // Stops at the first failure: a bad email marks its field, and the message about an empty text
    // is then not shown.
    if (!validateEmail() || !validateMessage()) return;
    const auto attachment = centralWidget->getFileAttachment();
    if (!attachment) {
        sendTicket(std::nullopt);
        return;
    }
    if (attachment->hasData()) {
        // A picker handed the bytes over: only their size is checked.
        const auto& data = *attachment->getData();
        // Data of exactly the maximum size still fits. Larger data is replaced by an empty vector,
        // so it is not copied just to be refused.
        const bool fits = static_cast<int64_t>(data.size()) <= FilePickerWidget::kMaxAttachmentBytes;
        sendAttachedTicket(*attachment, Attachment::Contents{fits ? Attachment::Contents::Outcome::Read
                                                                  : Attachment::Contents::Outcome::TooLarge,
                                                             fits ? data : std::vector<uint8_t>()});
        return;
    }
    // The file is read off the render thread: it may be large, slow, or not a file at all.
    getAcceptButton()->setDisabled(true);
    Attachment::readFileAsync(attachment->getPath(), FilePickerWidget::kMaxAttachmentBytes,
                              [weak = weakSelf<SupportTicketPopup>(), attachment](Attachment::Contents contents) {
                                  const auto self = weak.lock();
                                  if (!self || self->isClosed()) return;
                                  self->getAcceptButton()->setDisabled(false);
                                  self->sendAttachedTicket(*attachment, std::move(contents));
                              });
}

void SupportTicketPopup::sendAttachedTicket(const nubo::core::wrappers::Attachment& attachment,
                                            nubo::core::wrappers::Attachment::Contents contents) {
    using Outcome = nubo::core::wrappers::Attachment::Contents::Outcome;
    using nubo::core::logger::Log;
    // Data handed over and files read from a path both end up here. A refusal shows a message and
    // sends nothing, so the player can remove the file or choose another.
    switch (contents.outcome) {
        case Outcome::Read: sendTicket(AttachedFile{attachment.getType(), std::move(contents.data)}); return;
        case Outcome::TooLarge:
            Log::w("Attachment refused: larger than " + std::to_string(FilePickerWidget::kMaxAttachmentBytes) + " bytes");
            showChildMessage(FilePickerWidget::tooLargeMessage());
            return;
        case Outcome::Unreadable:
            Log::w("Attachment refused: not a readable file");
            showChildMessage(global::Zindo::getText("ATTACHMENT_UNREADABLE"));
            return;
    }
}

void SupportTicketPopup::sendTicket(std::optional<AttachedFile> attached) {
    using global::Zindo;
    using nubo::core::logger::Log;
    auto request = std::make_shared<nubo::core::backoffice::gamingportal::CreateSupportTicketRequest>();
    auto& parameters = request->parameters.emplace();
    if (attached) {
        parameters.attachmentType = attached->type;
        // The bytes travel as text: every 3 bytes become 4 characters, so the encoded attachment
        // is about a third larger than the file.
        parameters.attachment = doz::utils::Base64Coder::encode(attached->data);
    }
    // Looked up at each send, so a retry includes the log again if it has not been deleted.
    auto exceptionLog = supportticketdetail::findExceptionLog();
    parameters.email = getEmail();
    parameters.message = getFinalMessage(exceptionLog ? std::optional<std::string>(exceptionLog->text) : std::nullopt);
    parameters.provider = nubo::core::enums::TokenProvider::Default;
    const auto user = Zindo::getUser();
    // Without a user or a token the ticket goes out with an empty token, so a player who is not
    // signed in can still write.
    parameters.token = user && !user->plexaToken.empty() ? user->plexaToken : "";
    startProgress(true);
    std::optional<doz::files::FileHandle> logFile;
    // The text is already part of the message, so the callback needs just the file handle.
    if (exceptionLog) logFile = exceptionLog->file;
    sendRequest(std::move(request), [weak = weakSelf<SupportTicketPopup>(), logFile](Outcome outcome,
                                                                                    const Response& response) {
        using nubo::core::backoffice::enums::ResponseStatus;
        // May be null if the popup has gone. The reply is still handled, because the log file has
        // to be deleted even then; the popup is tested just before the result is shown.
        const auto self = weak.lock();
        std::string text;
        bool success = false;
        if (outcome == Outcome::Finished) {
            // A null response or one of another type gives a null reply and ends in the try-again
            // text, like a status other than OK.
            const auto* reply =
                dynamic_cast<const nubo::core::backoffice::gamingportal::CreateSupportTicketResponse*>(response.get());
            if (reply != nullptr && reply->status == ResponseStatus::OK) {
                text = Zindo::getText("SUPPORT_EMAIL_SENT");
                success = true;
                // Deleted after an OK reply and in no other case, so after a failure the log is
                // still there for the next attempt.
                if (logFile) {
                    // The same log is not sent twice.
                    Log::i("Deleting exception log: " + logFile->name());
                    logFile->deleteFile();
                }
            } else {
                text = Zindo::getText("ERROR_TRY_AGAIN");
            }
        } else {
            // Outcomes other than Finished and Failed are reported as cancelled, with an error
            // code of their own.
            const bool failed = outcome == Outcome::Failed;
            Log::w(failed ? "Failed" : "Cancelled");
            text = Zindo::getGeneralErrorText(failed ? enums::ErrorCode::CreateSupportTicketRequestFailed
                                                     : enums::ErrorCode::CreateSupportTicketRequestCancelled);
        }
        if (self) self->showProgressResult(text, success);
    });
}

}  // namespace brisora::ui::popups
