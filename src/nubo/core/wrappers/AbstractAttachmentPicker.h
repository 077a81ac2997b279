#pragma once

#include <memory>

namespace nubo::core::wrappers {

class AttachmentPickerCallback;

/// Lets the player choose a file for a support ticket.
class AbstractAttachmentPicker {
public:
    virtual ~AbstractAttachmentPicker() = default;
    /// Presents the platform's picker; the callback is set before.
    virtual void show() = 0;
    virtual void setCallback(std::shared_ptr<AttachmentPickerCallback> callback) = 0;
};

}  // namespace nubo::core::wrappers
