#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "brisora/ui/popups/AccountPopup.h"
#include "nubo/core/wrappers/Attachment.h"

namespace doz::files {
class FileHandle;
}
namespace doz::scenes::scene2d::ui {
class Image;
class TextArea;
}  // namespace doz::scenes::scene2d::ui
namespace doz::scenes::scene2d::utils {
class Drawable;
}
namespace nubo::core::wrappers {
class AbstractAttachmentPicker;
}  // namespace nubo::core::wrappers

namespace brisora::ui::popups {

class FilePickerWidget;
class SupportTicketPopup;

/// Writes to support: a reply address, a message and, where the host keeps files, one attached
/// file. The ticket carries the message followed by the game's version, the platform, the
/// player's identity and the last exception log (its last kMaxLogBytes), which is deleted once
/// the ticket went through. Without a picker of the host's own, the in-game file picker covers
/// the popup while a file is chosen. Made with ZindoPopup::create. Render thread only.
///
/// Safety: an attachment larger than FilePickerWidget::kMaxAttachmentBytes is refused with a
/// message showing the limit, whatever picker chose it, and so is one that is no readable file (a
/// pipe, a device, a file that went away). A chosen file is read off the render thread, and its
/// size is checked again as it is read.
class SupportTicketPopup : public AccountPopup {
public:
    static constexpr int32_t minMailLength = 5;
    static constexpr int32_t maxMailLength = 50;
    /// The most of the exception log a ticket carries (its end).
    static constexpr int64_t kMaxLogBytes = 256 * 1024;

    /// The form: description, e-mail, the attachment row (when attachments are enabled) and the
    /// message area; or, while the in-game picker is open, the picker alone.
    class CentralWidget : public doz::scenes::scene2d::ui::WidgetGroup {
    public:
        static constexpr float prefSpacing = 20;
        static constexpr float prefDescBottomOffset = 15;
        static constexpr float prefMessageTextHeight = 240;
        static constexpr float prefAttachmentButtonHeight = 50;

        CentralWidget(SupportTicketPopup& popup, std::shared_ptr<widgets::common::LabeledTextField> emailField);
        ~CentralWidget() override;

        /// Closes an open picker.
        virtual void dispose();
        void retranslateUI();
        /// The row shows the file's name and the remove icon, or "ATTACHMENT" and the add icon.
        void setFileAttachment(std::shared_ptr<nubo::core::wrappers::Attachment> attachment);
        const std::shared_ptr<nubo::core::wrappers::Attachment>& getFileAttachment() const { return fileAttachment; }
        /// The attachment button's action: with a file attached it removes it, else it asks for
        /// the permission and opens a picker.
        void onAttachmentButtonClicked();
        void showFilePicker();
        bool hasAttachments() const { return attachmentButton != nullptr; }

        const std::shared_ptr<doz::scenes::scene2d::ui::Label>& getDescriptionLabel() const { return descriptionLabel; }
        const std::shared_ptr<widgets::common::LabeledTextField>& getEmailField() const { return emailField; }
        const std::shared_ptr<doz::scenes::scene2d::ui::TextArea>& getMessageText() const { return messageText; }
        const std::shared_ptr<doz::scenes::scene2d::ui::TextButton>& getAttachmentButton() const { return attachmentButton; }
        const std::shared_ptr<doz::scenes::scene2d::ui::Label>& getAttachmentLabel() const { return attachmentLabel; }
        const std::shared_ptr<doz::scenes::scene2d::ui::Image>& getAttachmentImage() const { return attachmentImage; }
        /// The in-game picker while it is open; null otherwise.
        const std::shared_ptr<FilePickerWidget>& getFilePicker() const { return filePicker; }
        /// Whether a picker (the form's own or the host's) is open or still reading its choice.
        bool isPicking() const { return attachmentPicker != nullptr; }

        float getPrefWidth() override;
        float getPrefHeight() override;
        void layout() override;

    private:
        class PickerCallback;
        friend class PickerCallback;
        friend class SupportTicketPopup;

        void restorePreviousState(float left, float top, float right, float bottom);
        void setFormVisible(bool visible);

        /// The popup that owns this widget (and so outlives it).
        SupportTicketPopup& owner;
        float prefWidth;
        std::shared_ptr<PickerCallback> pickerCallback;
        std::shared_ptr<doz::scenes::scene2d::ui::Label> descriptionLabel;
        std::shared_ptr<widgets::common::LabeledTextField> emailField;
        std::shared_ptr<doz::scenes::scene2d::ui::TextArea> messageText;
        std::shared_ptr<doz::scenes::scene2d::ui::TextButton> attachmentButton;
        std::shared_ptr<doz::scenes::scene2d::ui::Image> attachmentImage;
        std::shared_ptr<doz::scenes::scene2d::ui::Label> attachmentLabel;
        std::shared_ptr<doz::scenes::scene2d::utils::Drawable> drawableAttachmentAdd;
        std::shared_ptr<doz::scenes::scene2d::utils::Drawable> drawableAttachmentRemove;
        std::shared_ptr<nubo::core::wrappers::AbstractAttachmentPicker> attachmentPicker;
        std::shared_ptr<FilePickerWidget> filePicker;
        std::shared_ptr<nubo::core::wrappers::Attachment> fileAttachment;
    };

    SupportTicketPopup();
    ~SupportTicketPopup() override;

    /// Validates the e-mail and the message, then sends the ticket under a progress popup.
    void onAccept() override;
    /// Closes an open picker, then as every account popup.
    void dispose() override;

    /// The e-mail and the message without blanks at either end.
    std::string getEmail() const;
    std::string getMessage() const;
    /// The ticket's text: the message, a line of 26 "=", the game's version and flavour, the
    /// platform, the player's identity (with a signed-in user) and the exception log's end when
    /// `exceptionLog` holds one.
    std::string getFinalMessage(const std::optional<std::string>& exceptionLog) const;
    const std::shared_ptr<CentralWidget>& getForm() const { return centralWidget; }

protected:
    void retranslateUI() override;
    /// The e-mail's caption follows its validity while typing.
    void onFieldTyped(widgets::common::LabeledTextField& field) override;

private:
    friend class CentralWidget;

    /// An attachment as the ticket carries it: its type and bytes.
    struct AttachedFile {
        std::string type;
        std::vector<uint8_t> data;
    };

    /// Sends the ticket with what reading the attachment gave, or refuses it with a message: one
    /// larger than FilePickerWidget::kMaxAttachmentBytes, or one that is no readable file.
    void sendAttachedTicket(const nubo::core::wrappers::Attachment& attachment,
                            nubo::core::wrappers::Attachment::Contents contents);
    /// Builds and sends the ticket under a progress popup.
    void sendTicket(std::optional<AttachedFile> attached);
    bool validateEmail();
    bool validateMessage();
    /// Every frame element and the form shown (false) or hidden for the picker (true).
    void updatePickingState(bool picking);

    std::shared_ptr<CentralWidget> centralWidget;
};

}  // namespace brisora::ui::popups
