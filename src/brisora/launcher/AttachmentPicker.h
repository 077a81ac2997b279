#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "nubo/core/wrappers/AbstractAttachmentPicker.h"
#include "platform/uikit/ImagePickerController.h"
#include "platform/uikit/UIKitTypes.h"

namespace brisora::ui::popups {
class FilePickerWidget;
}
namespace platform::uikit {
class RootViewController;
}
namespace nubo::core::wrappers {
class AttachmentPickerCallback;
}

namespace brisora::launcher {

/// The photo library the attachment picker presents: unlike the system's, it allows every
/// interface orientation and always turns with the device, whatever the game allows.
class ImagePickerController : public platform::uikit::ImagePickerController {
public:
    int32_t getSupportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override { return true; }
};

/// The photo library as the support form's attachment picker. Shown, it presents an
/// ImagePickerController of its own (the photo library, editing not allowed, this picker its
/// delegate) over a view controller that it keeps weakly (the application's root one, as the
/// launcher binds it); as the library's delegate it answers the orientations that controller
/// allows and prefers. The library covers the game with the user's pictures (the picture
/// folder's PNG and JPEG files, regular files only, and its folders); a chosen picture is read,
/// decoded, shrunk to fit 500 x 500 points and encoded as JPEG off the render thread, and the
/// callback gets it as an attachment named "attachment.png" (the name the back office expects,
/// kept although the bytes are JPEG). Closing the library without a choice, or a choice that
/// holds no picture, reports a cancel. The library is dismissed on either. Render thread only.
class AttachmentPicker : public nubo::core::wrappers::AbstractAttachmentPicker,
                         public platform::uikit::ImagePickerControllerDelegate {
public:
    static constexpr int32_t kMaxWidth = 500;
    static constexpr int32_t kMaxHeight = 500;
    static constexpr float kJpegQuality = 0.8f;
    static constexpr const char* kAttachmentName = "attachment.png";
    /// The largest picture file read; its pixels are bounded by the image decoder as well.
    static constexpr int64_t kMaxPictureBytes = 64 * 1024 * 1024;

    /// Over the picture folder, drawing at `scale` pixels per point (the screen's).
    AttachmentPicker(std::string picturesFolder, double scale);
    ~AttachmentPicker() override;

    /// The controller the library is presented from, kept weakly.
    void setUIViewController(std::weak_ptr<platform::uikit::RootViewController> controller);
    /// The kept controller; null when none was given or once it is gone.
    std::shared_ptr<platform::uikit::RootViewController> getUIViewController() const;
    /// The orientations the kept controller allows (a mask); none once it is gone.
    int32_t getSupportedInterfaceOrientations() const override;
    /// The orientation the kept controller prefers; unknown once it is gone.
    platform::uikit::InterfaceOrientation getPreferredInterfaceOrientationForPresentation() const override;

    void setCallback(std::shared_ptr<nubo::core::wrappers::AttachmentPickerCallback> callback) override;
    /// Presents the library from the kept controller, covering the main screen. With the
    /// controller gone, already presenting, or no screen to show it on, nothing is shown, nothing
    /// is thrown and the callback hears a cancel (so the form can ask again).
    void show() override;

    /// The presented library controller while the library is on show, else null.
    const std::shared_ptr<ImagePickerController>& getImagePicker() const { return imagePicker; }
    /// The library's pictures on the main screen while it is on show, else null.
    const std::shared_ptr<ui::popups::FilePickerWidget>& getLibrary() const { return library; }
    /// Whether the file is one the library offers: a PNG or JPEG file by its name.
    static bool isPicture(const std::string& name);

private:
    class LibraryAnswer;

    void picked(const std::string& path);
    void cancelled();
    void dismiss();

    std::string folder;
    double scale;
    std::weak_ptr<platform::uikit::RootViewController> viewController;
    std::shared_ptr<nubo::core::wrappers::AttachmentPickerCallback> callback;
    std::shared_ptr<LibraryAnswer> answer;
    std::shared_ptr<ImagePickerController> imagePicker;
    std::shared_ptr<ui::popups::FilePickerWidget> library;
};

}  // namespace brisora::launcher
