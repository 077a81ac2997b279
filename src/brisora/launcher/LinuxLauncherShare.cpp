#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "brisora/launcher/LinuxLauncher.h"
#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/Pixmap.h"
#include "doz/graphics/PixmapIO.h"
#include "doz/utils/ScreenUtils.h"
#include "nubo/core/common/SocialShareObject.h"
#include "nubo/core/logger/Log.h"

namespace brisora::launcher {

namespace {

using nubo::core::logger::Log;

// The screen's pixels scaled to the requested size; null when there is no screen to read.
std::unique_ptr<doz::graphics::Pixmap> captureScreenForShare(int32_t width, int32_t height) {
    doz::Graphics* graphics = doz::Doz::graphics;
    if (graphics == nullptr || width <= 0 || height <= 0) return nullptr;
    const int32_t bufferWidth = graphics->getBackBufferWidth();
    const int32_t bufferHeight = graphics->getBackBufferHeight();
    std::unique_ptr<doz::graphics::Pixmap> screen =
        doz::utils::ScreenUtils::getFrameBufferPixmap(0, 0, bufferWidth, bufferHeight);
    if (!screen) return nullptr;
    auto image = std::make_unique<doz::graphics::Pixmap>(width, height, doz::graphics::Pixmap::Format::RGBA8888);
    image->setFilter(doz::graphics::Pixmap::Filter::BiLinear);
    image->drawPixmap(*screen, 0, 0, bufferWidth, bufferHeight, 0, 0, width, height);
    return image;
}

}  // namespace

std::pair<int32_t, int32_t> LinuxLauncher::screenshotSize(int32_t width, int32_t height) {
    const int32_t maxWidth = width < height ? 480 : 800;
    const int32_t maxHeight = width < height ? 800 : 480;
    if (width <= maxWidth && height <= maxHeight) return {width, height};
    const double factor = std::max(static_cast<double>(width) / maxWidth, static_cast<double>(height) / maxHeight);
    return {static_cast<int32_t>(std::lround(width / factor)), static_cast<int32_t>(std::lround(height / factor))};
}

bool LinuxLauncher::shareSocialData(const nubo::core::common::SocialShareObject& content) {
    // The desktop has no share sheet: what would be offered is written to a folder of its own
    // under the application's private storage, and the folder is reported.
    bool any = false;
    std::string text;
    if (content.text) {
        text = *content.text;
        any = true;
        Log::i("ShareSocialData. Added text: " + text);
    }
    std::unique_ptr<doz::graphics::Pixmap> screenshot;
    if (content.captureAndShareScreenshot && doz::Doz::graphics != nullptr) {
        const auto [width, height] = screenshotSize(doz::Doz::graphics->getWidth(), doz::Doz::graphics->getHeight());
        screenshot = captureScreenForShare(width, height);
        if (screenshot) {
            any = true;
            Log::i("ShareSocialData. Added screenshot. ImgSize: " + std::to_string(screenshot->getWidth()) + "x" +
                   std::to_string(screenshot->getHeight()) + ". ReqSize: " + std::to_string(width) + "x" +
                   std::to_string(height));
        }
    }
    std::unique_ptr<doz::graphics::Pixmap> image;
    if (content.filePath) {
        try {
            image = std::make_unique<doz::graphics::Pixmap>(doz::files::FileHandle(*content.filePath));
            any = true;
            Log::i("ShareSocialData: Added image: " + *content.filePath);
            Log::i("ShareSocialData: Image size: " + std::to_string(image->getWidth()) + "x" +
                   std::to_string(image->getHeight()));
        } catch (const std::exception&) {
            image.reset();
            Log::i("ShareSocialData: Failed to load image: " + *content.filePath);
        }
    }
    if (!any) {
        Log::i("ShareSocialData: Nothing to share!");
        return false;
    }

    std::string folderPath = mServices.shareFolder;
    if (folderPath.empty()) {
        const std::string base = mPlatformHelper ? mPlatformHelper->getPrivateDirectoryPath() : "";
        if (base.empty()) {
            Log::w("ShareSocialData: No folder to share to");
            return false;
        }
        folderPath = base + "/shares";
    }
    const int64_t stamp = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    const doz::files::FileHandle folder = doz::files::FileHandle(folderPath).child("share-" + std::to_string(stamp));
    try {
        folder.mkdirs();
        if (content.text || content.subject) {
            std::string document;
            if (content.subject) {
                document += "Subject: " + *content.subject + "\n\n";
                Log::i("ShareSocialData. Added subject: " + *content.subject);
            }
            document += text;
            folder.child("text.txt").writeString(document, false);
        }
        if (screenshot) doz::graphics::PixmapIO::writePNG(folder.child("screenshot.png"), *screenshot);
        if (image) doz::graphics::PixmapIO::writePNG(folder.child("image.png"), *image);
    } catch (const std::exception& e) {
        Log::e("ShareSocialData: Cannot write the share: " + std::string(e.what()));
        return false;
    }
    Log::i("ShareSocialData: Shared to " + folder.path());
    return true;
}

}  // namespace brisora::launcher
