/*
 * Answers logging's questions from the doz globals and the two values given at construction. The
 * globals are read anew at each call, so an answer can change once the application or file service
 * is set.
 */
#include "nubo/core/logger/LogEnvironment.h"

#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/Files.h"
#include "doz/utils/TimeUtils.h"
#include "nubo/wrappers/PlatformDateTimeFormatter.h"
#include "nubo/wrappers/PlatformUtility.h"

namespace nubo::core::logger {

DefaultLogEnvironment::DefaultLogEnvironment(bool productionBuild, std::string logFolder)
    : productionBuild_(productionBuild), logFolder_(std::move(logFolder)) {}

// Without an application the answer is false, as for a host that is not a browser.
bool DefaultLogEnvironment::isWebBackend() const {
    return doz::Doz::app != nullptr && doz::Doz::app->getType() == doz::Application::ApplicationType::WebGL;
}

// The missing file service is what says "no logs kept"; the folder is neither created nor checked
// here.
std::optional<std::string> DefaultLogEnvironment::getStoragePathForLogs() const {
    if (doz::Doz::files == nullptr) return std::nullopt;
    return logFolder_;
}

std::optional<doz::files::FileHandle> DefaultLogEnvironment::getStorageFileHandle(const std::string& path) const {
    if (doz::Doz::files == nullptr) return std::nullopt;
    return doz::Doz::files->local(path);
}

int64_t DefaultLogEnvironment::currentTimeMillis() const { return doz::utils::TimeUtils::millis(); }

std::unique_ptr<wrappers::AbstractUtility> DefaultLogEnvironment::createUtility() const {
    return std::make_unique<nubo::wrappers::PlatformUtility>();
}

std::unique_ptr<wrappers::AbstractDateTimeFormatter> DefaultLogEnvironment::createDateTimeFormatter() const {
    return std::make_unique<nubo::wrappers::PlatformDateTimeFormatter>();
}

}  // namespace nubo::core::logger
