/*
 * Puts a picture chooser over the game and turns the chosen file into a JPEG attachment for the
 * callback. show() sets up two things together, a presented controller and a file widget on the
 * main screen's stage, and the widget reports through one LibraryAnswer object that leads to
 * picked() or cancelled(). Both of these call dismiss() before anything else, so the chooser is
 * gone by the time the callback hears a result. After a choice the work goes to
 * Attachment::readFileAsync, whose two functions use nothing of the picker itself.
 */
#include "brisora/launcher/AttachmentPicker.h"

#include <algorithm>
#include <cctype>
#include <span>
#include <utility>

#include "brisora/global/Zindo.h"
#include "brisora/launcher/ImageScaling.h"
#include "brisora/ui/popups/FilePickerWidget.h"
#include "brisora/ui/screens/MainScreen.h"
#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/Files.h"
#include "doz/graphics/Pixmap.h"
#include "doz/scenes/scene2d/Stage.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/wrappers/Attachment.h"
#include "nubo/core/wrappers/AttachmentPickerCallback.h"
#include "platform/uikit/Window.h"

namespace brisora::launcher {

using nubo::core::logger::Log;
using nubo::core::wrappers::Attachment;

// The library's answers, passed on while the picker lives.
class AttachmentPicker::LibraryAnswer : public nubo::core::wrappers::AttachmentPickerCallback {
public:
    explicit LibraryAnswer(AttachmentPicker* picker) : picker(picker) {}
    void onAccept(std::shared_ptr<Attachment> attachment) override {
        // Only the path is taken from the attachment; the picture's bytes are read later, under
        // the picker's own size limit.
        if (picker != nullptr && attachment != nullptr) picker->picked(attachment->getPath());
    }
    void onCancel() override {
        if (picker != nullptr) picker->cancelled();
    }
    // Not owning, and null once the picker is destroyed. The widget shares this object and can
    // outlive the picker, so both answers test the pointer first.
    AttachmentPicker* picker;
};

int32_t ImagePickerController::getSupportedInterfaceOrientations() const { return platform::uikit::ALL_INTERFACE_ORIENTATIONS; }

AttachmentPicker::AttachmentPicker(std::string picturesFolder, double scale)
    : folder(std::move(picturesFolder)), scale(scale), answer(std::make_shared<LibraryAnswer>(this)) {}

AttachmentPicker::~AttachmentPicker() {
    // Cut off before dismiss(), so that no answer arriving during or after the teardown reaches a
    // picker being destroyed.
    answer->picker = nullptr;
    dismiss();
}

void AttachmentPicker::setUIViewController(std::weak_ptr<platform::uikit::RootViewController> controller) {
    viewController = std::move(controller);
}

std::shared_ptr<platform::uikit::RootViewController> AttachmentPicker::getUIViewController() const {
    return viewController.lock();
}

int32_t AttachmentPicker::getSupportedInterfaceOrientations() const {
    const auto controller = getUIViewController();
    // 0 is the empty mask: no orientation allowed.
    return controller != nullptr ? controller->getSupportedInterfaceOrientations() : 0;
}

platform::uikit::InterfaceOrientation AttachmentPicker::getPreferredInterfaceOrientationForPresentation() const {
    const auto controller = getUIViewController();
    return controller != nullptr ? controller->getPreferredInterfaceOrientationForPresentation()
                                 : platform::uikit::InterfaceOrientation::Unknown;
}

void AttachmentPicker::setCallback(std::shared_ptr<nubo::core::wrappers::AttachmentPickerCallback> pickerCallback) {
    callback = std::move(pickerCallback);
}

// Goes by the text after the last dot, in any letter case: "trip.old.JPG" gives "jpg" and passes,
// "png" has no dot and fails, and "photo." gives an empty extension and fails.
bool AttachmentPicker::isPicture(const std::string& name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string extension = name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == "png" || extension == "jpg" || extension == "jpeg";
}

void AttachmentPicker::show() {
    // A second call while the library is open changes nothing and reports no cancel.
    if (library != nullptr) return;
    // Held only while the library is put up: the picker never keeps its presenter alive.
    const auto presenter = getUIViewController();
    auto* screen = global::Zindo::getMainScreen();
    if (presenter == nullptr || screen == nullptr || doz::Doz::files == nullptr) {
        // Nothing to present from (the controller is gone) or to show on: nothing is shown, and
        // the form hears a cancel, so that it can be asked again.
        if (presenter == nullptr) {
            Log::i("Photo library. No view controller to present it from");
        } else {
            Log::w("No screen to show the photo library on");
        }
        // The callback runs inside this call and may destroy the picker, so no member may be
        // touched between here and the return.
        cancelled();
        return;
    }
    auto presented = std::make_shared<ImagePickerController>();
    presented->setSourceType(platform::uikit::ImagePickerController::SourceType::PhotoLibrary);
    presented->setAllowsEditing(false);
    presented->setDelegate(this);
    // The controller is stored in imagePicker only after this succeeds, so on a refusal dismiss()
    // finds nothing to take down.
    if (!presenter->presentViewController(presented)) {
        Log::w("Photo library. The view controller presents another already");
        cancelled();
        return;
    }
    imagePicker = std::move(presented);
    ui::popups::FilePickerWidget::Offer offer;
    // Judges the name alone. A file that merely carries a picture's extension is caught later,
    // when decoding throws.
    offer.files = [](const doz::files::FileHandle& file) { return isPicture(file.name()); };
    offer.maxBytes = kMaxPictureBytes;
    library = std::make_shared<ui::popups::FilePickerWidget>(doz::Doz::files->absolute(folder), std::move(offer));
    library->setCallback(answer);
    auto& stage = screen->getStage();
    library->setBounds(0, 0, stage.getWidth(), stage.getHeight());
    stage.addActor(library);
}

void AttachmentPicker::dismiss() {
    // The controller and the widget are each tested on their own, so calling this with nothing on
    // show is harmless, as the destructor may do after a choice.
    if (imagePicker != nullptr) {
        // Dismissed from the controller it was presented over, if that one is still there.
        imagePicker->setDelegate(nullptr);
        if (auto* presenter = imagePicker->getPresentingViewController()) presenter->dismissViewController();
        imagePicker.reset();
    }
    if (library == nullptr) return;
    // The library may be the one calling: it stays alive until the next frame.
    auto gone = std::move(library);
    // Detached before removal, so that taking the widget down cannot report a second answer.
    gone->setCallback(nullptr);
    gone->remove();
    gone->dispose();
    // The empty task exists only to hold a reference. Without an application the widget is
    // released when this function returns.
    if (doz::Doz::app != nullptr) doz::Doz::app->postRunnable([gone] {});
}

void AttachmentPicker::cancelled() {
    // Clears the library first, so a callback that calls show() again at once is not turned away
    // by its check for an open library.
    dismiss();
    // Held for the call: the one told may let this picker go.
    if (const auto target = callback) target->onCancel();
}

void AttachmentPicker::picked(const std::string& path) {
    dismiss();
    if (callback == nullptr) return;
    // Read, decoded, shrunk and encoded off the render thread; the callback hears on it.
    const double pixelsPerPoint = scale;
    // The functions capture the callback and the scale by value, never this: the picker may be
    // destroyed while the file is still being read, and the callback stays alive until it is told.
    Attachment::readFileAsync(
        path, kMaxPictureBytes,
        [target = callback](Attachment::Contents contents) {
            if (contents.outcome != Attachment::Contents::Outcome::Read) {
                target->onCancel();
                return;
            }
            target->onAccept(std::make_shared<Attachment>(kAttachmentName, std::move(contents.data)));
        },
        [pixelsPerPoint](Attachment::Contents& contents) {
            // The failed outcome is left as it is, and the reporting function above turns it into
            // a cancel.
            if (contents.outcome != Attachment::Contents::Outcome::Read) {
                Log::w("Photo library. The picture could not be read");
                return;
            }
            try {
                auto original = ImageScaling::decodePicture(contents.data);
                Log::d("Original image size: " + std::to_string(original->getWidth()) + "x" +
                       std::to_string(original->getHeight()));
                const auto scaled = ImageScaling::scaleImage(original, kMaxWidth, kMaxHeight, pixelsPerPoint);
                Log::d("Scaled image size: " + std::to_string(scaled->getWidth()) + "x" + std::to_string(scaled->getHeight()));
                // Replaces the file's bytes with the JPEG, so the attachment carries the shrunk
                // picture and not the original file.
                contents.data = ImageScaling::encodeJpeg(*scaled, kJpegQuality);
                Log::d("Image data size: " + std::to_string(contents.data.size()));
            } catch (const std::exception& failure) {
                // No picture in the file: as a choice without an image.
                Log::w(std::string("Photo library. No picture: ") + failure.what());
                // Overrides the successful read, since the reporting function looks only at the
                // outcome and would otherwise accept an attachment without a picture.
                contents.outcome = Attachment::Contents::Outcome::Unreadable;
                contents.data.clear();
            }
        });
}

}  // namespace brisora::launcher
