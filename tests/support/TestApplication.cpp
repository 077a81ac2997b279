/*
 * Captures log messages in memory and runs a headless application behind the global `Doz` fields
 * for the length of one test. Each logging overload formats its line with the console logger's own
 * formatter and passes it to one mutex-guarded list, which tests read back as a copy. The fixture
 * saves the `Doz` pointers before anything else, fills gaps in the configuration, then starts the
 * application. Teardown runs in the opposite direction: dispose, destroy, restore the pointers.
 */
#include "support/TestApplication.h"

#include <utility>

#include "doz/Doz.h"
#include "doz/utils/Timer.h"
#include "doz/backends/headless/ConsoleApplicationLogger.h"

namespace doz::support {

using backends::headless::ConsoleApplicationLogger;

void RecordingApplicationLogger::add(std::string line) {
    // Formatting is finished before this lock is taken, so it covers only the append.
    std::lock_guard<std::mutex> guard(lock);
    recorded.push_back(std::move(line));
}

void RecordingApplicationLogger::log(const std::string& tag, const std::string& message) {
    add(ConsoleApplicationLogger::format("info", tag, message, nullptr));
}

void RecordingApplicationLogger::log(const std::string& tag, const std::string& message,
                                     std::exception_ptr exception) {
    add(ConsoleApplicationLogger::format("info", tag, message, exception));
}

void RecordingApplicationLogger::error(const std::string& tag, const std::string& message) {
    add(ConsoleApplicationLogger::format("error", tag, message, nullptr));
}

void RecordingApplicationLogger::error(const std::string& tag, const std::string& message,
                                       std::exception_ptr exception) {
    add(ConsoleApplicationLogger::format("error", tag, message, exception));
}

void RecordingApplicationLogger::debug(const std::string& tag, const std::string& message) {
    add(ConsoleApplicationLogger::format("debug", tag, message, nullptr));
}

void RecordingApplicationLogger::debug(const std::string& tag, const std::string& message,
                                       std::exception_ptr exception) {
    add(ConsoleApplicationLogger::format("debug", tag, message, exception));
}

std::vector<std::string> RecordingApplicationLogger::lines() {
    std::lock_guard<std::mutex> guard(lock);
    return recorded;
}

void RecordingApplicationLogger::clear() {
    std::lock_guard<std::mutex> guard(lock);
    recorded.clear();
}

// `saved` is filled by position, so its values must follow the field order of SavedDoz; `gl` and
// `gl20` share a type, and swapping them would still compile.
TestApplication::TestApplication(ApplicationListener* listener,
                                 backends::headless::HeadlessApplicationConfiguration configuration)
    : saved{Doz::app, Doz::graphics, Doz::audio, Doz::input, Doz::files, Doz::net,
            Doz::gl,  Doz::gl20,     Doz::gl30,  Doz::gl31,  Doz::gl32},
      recorder(std::make_shared<RecordingApplicationLogger>()) {
    if (configuration.externalRoot.empty()) {
        configuration.externalRoot = temp / "external";
        TempFolder::makeFolder(configuration.externalRoot);
    }
    if (configuration.localRoot.empty()) {
        configuration.localRoot = temp / "local";
        TempFolder::makeFolder(configuration.localRoot);
    }
    // Unlike the two roots above, this folder is only named here, not created.
    if (configuration.preferencesFolder.empty()) configuration.preferencesFolder = temp / "preferences";
    // With a logger of the caller's own, the recorder stays unattached and logger() shows none of
    // the application's messages.
    if (configuration.logger == nullptr) configuration.logger = recorder;
    application = std::make_unique<backends::headless::HeadlessApplication>(
        listener != nullptr ? *listener : quiet, std::move(configuration));
    // A throwing constructor never reaches the destructor, so a failed start has to put the `Doz`
    // fields back here before rethrowing.
    try {
        application->start();
    } catch (...) {
        application.reset();
        restoreDoz();
        throw;
    }
}

TestApplication::~TestApplication() {
    // Every test starts without a timer thread of an earlier test's application.
    utils::Timer::resetForTests();
    // Null after an explicit destroyApplication(), which keeps the teardown from running twice.
    if (application != nullptr) destroyApplication();
}

void TestApplication::destroyApplication() {
    application->dispose();
    application.reset();
    // Comes last, so the `Doz` fields are not put back until dispose() and the destructor have
    // finished.
    restoreDoz();
}

void TestApplication::restoreDoz() {
    Doz::app = saved.app;
    Doz::graphics = saved.graphics;
    Doz::audio = saved.audio;
    Doz::input = saved.input;
    Doz::files = saved.files;
    Doz::net = saved.net;
    Doz::gl = saved.gl;
    Doz::gl20 = saved.gl20;
    Doz::gl30 = saved.gl30;
    Doz::gl31 = saved.gl31;
    Doz::gl32 = saved.gl32;
}

}  // namespace doz::support
