#pragma once

#include <memory>

namespace nubo::core::wrappers {

class Attachment;

/// Hears how one pick ended: exactly one of the two calls follows the picker's show().
class AttachmentPickerCallback {
public:
    virtual ~AttachmentPickerCallback() = default;
    virtual void onAccept(std::shared_ptr<Attachment> attachment) = 0;
    virtual void onCancel() = 0;
};

}  // namespace nubo::core::wrappers
