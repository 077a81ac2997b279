#pragma once

#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "doz/ApplicationListener.h"
#include "doz/ApplicationLogger.h"
#include "doz/backends/headless/HeadlessApplication.h"
#include "support/TempFolder.h"

namespace doz {
class Application;
class Audio;
class Files;
class Graphics;
class Input;
class Net;
}  // namespace doz

namespace doz::support {

/// A log sink that keeps every emitted message as the console would print it
/// ("[info] tag: message", with the exception on the following lines). Safe from any thread.
class RecordingApplicationLogger : public ApplicationLogger {
public:
    void log(const std::string& tag, const std::string& message) override;
    void log(const std::string& tag, const std::string& message, std::exception_ptr exception) override;
    void error(const std::string& tag, const std::string& message) override;
    void error(const std::string& tag, const std::string& message, std::exception_ptr exception) override;
    void debug(const std::string& tag, const std::string& message) override;
    void debug(const std::string& tag, const std::string& message, std::exception_ptr exception) override;

    /// A copy of the messages so far, oldest first.
    std::vector<std::string> lines();
    void clear();

private:
    void add(std::string line);

    std::mutex lock;
    std::vector<std::string> recorded;
};

/// Installs a started HeadlessApplication in `Doz` for one test and puts the previous `Doz`
/// fields back afterwards. Empty file roots and the preferences folder are placed in a fresh
/// temporary folder, removed at the end; log messages are recorded, not printed (unless the
/// configuration brings its own logger). The listener
/// (borrowed) defaults to one that does nothing.
class TestApplication {
public:
    explicit TestApplication(ApplicationListener* listener = nullptr,
                             backends::headless::HeadlessApplicationConfiguration configuration = {});
    ~TestApplication();
    TestApplication(const TestApplication&) = delete;
    TestApplication& operator=(const TestApplication&) = delete;

    backends::headless::HeadlessApplication& app() { return *application; }
    /// Ends and destroys the application now, as a host does, leaving whatever threads serve it
    /// running, and puts the previous `Doz` fields back. app() is not to be used afterwards.
    void destroyApplication();
    RecordingApplicationLogger& logger() { return *recorder; }
    const TempFolder& folder() const { return temp; }

private:
    class QuietListener : public ApplicationListener {
    public:
        void create() override {}
        void resize(int32_t, int32_t) override {}
        void render() override {}
        void pause() override {}
        void resume() override {}
        void dispose() override {}
    };

    struct SavedDoz {
        Application* app;
        Graphics* graphics;
        Audio* audio;
        Input* input;
        Files* files;
        Net* net;
        graphics::GL20* gl;
        graphics::GL20* gl20;
        graphics::GL30* gl30;
        graphics::GL31* gl31;
        graphics::GL32* gl32;
    };

    void restoreDoz();

    SavedDoz saved;
    TempFolder temp;
    QuietListener quiet;
    std::shared_ptr<RecordingApplicationLogger> recorder;
    std::unique_ptr<backends::headless::HeadlessApplication> application;
};

}  // namespace doz::support
