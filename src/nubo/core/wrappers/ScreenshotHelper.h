#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace nubo::core::wrappers {

/// The screenshots folder: new file names and the clean-up that keeps it small. The folder is the
/// host's private directory (without trailing "/") followed by "/screenshots/". Render thread.
class ScreenshotHelper {
public:
    ScreenshotHelper() = delete;

    /// The screenshots kept by the clean-up.
    static constexpr int32_t MAX_SCREENSHOTS = 10;
    /// Screenshots older than this are obsolete (48 hours).
    static constexpr int64_t MAX_SCREENSHOT_AGE_MS = 172800000;

    /// The folder, ending with "/"; nullopt when the host gives no private directory.
    static std::optional<std::string> getScreenshotsFolder();
    /// folder + "Screenshot_" + "yyyyMMdd_HHmmss_SSS" of now + "." + extension, with "_1", "_2",
    /// ... after the stamp while that file exists; nullopt without a folder.
    static std::optional<std::string> getNewScreenshotPath(const std::string& extension);
    static std::optional<std::string> getNewScreenshotPath(const std::string& extension, int64_t now);
    /// Keeps the MAX_SCREENSHOTS newest files younger than MAX_SCREENSHOT_AGE_MS, deleting the rest.
    static void deleteObsoleteScreenshots();
    static void deleteObsoleteScreenshots(int64_t now);
};

}  // namespace nubo::core::wrappers
