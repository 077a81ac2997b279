#pragma once

#include <cstdint>
#include <memory>

#include "platform/uikit/UIKitTypes.h"

namespace platform::uikit {

class RootViewController;

/// What the photo library asks of its delegate while it is up: the orientations its pages allow
/// and the one they prefer when presented (a navigation controller's delegate answers).
class ImagePickerControllerDelegate {
public:
    virtual ~ImagePickerControllerDelegate() = default;
    /// A mask (bit 1 << orientation value).
    virtual int32_t getSupportedInterfaceOrientations() const = 0;
    virtual InterfaceOrientation getPreferredInterfaceOrientationForPresentation() const = 0;
};

/// The system's photo-library controller: where it takes the pictures from, whether a choice may
/// be edited, and the delegate it asks (borrowed: the delegate takes itself off before it goes).
/// On its own the library is laid out in portrait: it allows portrait only and does not turn with
/// the device; a subclass may allow more. It is shown by presenting it over a view controller
/// (RootViewController::presentViewController) and taken away from there. Main thread only.
class ImagePickerController {
public:
    /// Where the pictures come from, with the system's values.
    enum class SourceType : int32_t { PhotoLibrary = 0, Camera = 1, SavedPhotosAlbum = 2 };

    ImagePickerController() = default;
    virtual ~ImagePickerController() = default;
    ImagePickerController(const ImagePickerController&) = delete;
    ImagePickerController& operator=(const ImagePickerController&) = delete;

    SourceType getSourceType() const { return sourceType; }
    void setSourceType(SourceType source) { sourceType = source; }
    bool getAllowsEditing() const { return allowsEditing; }
    void setAllowsEditing(bool allowed) { allowsEditing = allowed; }
    ImagePickerControllerDelegate* getDelegate() const { return delegate; }
    void setDelegate(ImagePickerControllerDelegate* pickerDelegate) { delegate = pickerDelegate; }

    /// The orientations the library allows (a mask): portrait.
    virtual int32_t getSupportedInterfaceOrientations() const;
    /// Whether the library turns with the device: no.
    virtual bool shouldAutorotate() const { return false; }

    /// The controller it is presented over; null before it is presented, once it is dismissed and
    /// once that controller is gone.
    RootViewController* getPresentingViewController() const { return presenting; }

private:
    friend class RootViewController;
    SourceType sourceType = SourceType::PhotoLibrary;
    bool allowsEditing = false;
    ImagePickerControllerDelegate* delegate = nullptr;
    RootViewController* presenting = nullptr;
};

}  // namespace platform::uikit
