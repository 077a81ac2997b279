/*
 * Names new screenshot files and prunes old ones, both in the folder that getScreenshotsFolder()
 * derives anew from the installed PlatformHelper at each call. Without a helper or a private
 * directory, naming gives nullopt and the clean-up does nothing. The overloads without a time pass
 * the current one to those that take it.
 */
#include "nubo/core/wrappers/ScreenshotHelper.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "doz/files/FileHandle.h"
#include "doz/utils/TimeUtils.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/common/Utility.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/wrappers/AbstractDateTimeFormatter.h"

namespace nubo::core::wrappers {

using logger::Log;

std::optional<std::string> ScreenshotHelper::getScreenshotsFolder() {
    const std::shared_ptr<PlatformHelper> helper = PlatformHelper::installed();
    if (!helper) return std::nullopt;
    std::string folder = helper->getPrivateDirectoryPath();
    if (folder.empty()) return std::nullopt;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // Both "/data/x" and "/data/x//" give "/data/x/screenshots/".
    return folder + "/screenshots/";
}

std::optional<std::string> ScreenshotHelper::getNewScreenshotPath(const std::string& extension) {
    return getNewScreenshotPath(extension, doz::utils::TimeUtils::millis());
}

std::optional<std::string> ScreenshotHelper::getNewScreenshotPath(const std::string& extension, int64_t now) {
    const std::shared_ptr<PlatformHelper> helper = PlatformHelper::installed();
    const std::optional<std::string> folder = getScreenshotsFolder();
    if (!helper || !folder) return std::nullopt;
    const std::string stamp = helper->createDateTimeFormatter()->format(now, "yyyyMMdd_HHmmss_SSS");
    std::string path = *folder + "Screenshot_" + stamp + "." + extension;
    // The name is checked, not reserved: a second call with the same `now` gives the same path
    // until the first file exists.
    for (int32_t n = 1; doz::files::FileHandle(path).exists(); ++n) {
        path = *folder + "Screenshot_" + stamp + "_" + std::to_string(n) + "." + extension;
    }
    return path;
}

void ScreenshotHelper::deleteObsoleteScreenshots() { deleteObsoleteScreenshots(doz::utils::TimeUtils::millis()); }

void ScreenshotHelper::deleteObsoleteScreenshots(int64_t now) {
    const std::optional<std::string> folder = getScreenshotsFolder();
    if (!folder) return;
    std::vector<std::pair<int64_t, doz::files::FileHandle>> entries;
    for (doz::files::FileHandle& entry : doz::files::FileHandle(*folder).list()) {
        // Read once and before the move, so the sort compares fixed times and `entry` is still
        // valid here.
        const int64_t modified = entry.lastModified();
        entries.emplace_back(modified, std::move(entry));
    }
    if (entries.empty()) return;
    // Newest first, so the count below is used up by the newest files; equal times keep their
    // listing order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return common::Utility::compare(a.first, b.first) > 0; });
    int32_t retained = 0;
    for (const auto& [modified, entry] : entries) {
        // Folders are neither deleted nor counted.
        if (entry.isDirectory()) continue;
        // Of 12 files from the last hour, the first 10 are retained and the 2 oldest go by count.
        // Of files 1, 47 and 49 hours old, the third goes by age.
        if (retained >= MAX_SCREENSHOTS) {
            Log::d("Deleting screenshot: " + entry.name());
            entry.deleteFile();
        } else if (now - modified <= MAX_SCREENSHOT_AGE_MS) {
            // Reached also at exactly 48 hours, and for a file dated after `now`, whose age is
            // negative.
            ++retained;
        } else {
            Log::d("Deleting obsolete screenshot: " + entry.name());
            entry.deleteFile();
        }
    }
}

}  // namespace nubo::core::wrappers
