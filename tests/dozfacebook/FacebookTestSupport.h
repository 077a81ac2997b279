/*
 * Lets tests run the Facebook code against a local HTTPS server and a scripted login, and wait for
 * answers that arrive on other threads. The test bed points the process-wide Graph, HTTP and
 * social settings at its own objects and resets the shared state when it goes, so only one bed may
 * live at a time. Replies end in a recording callback, which stores them under a lock and wakes
 * the waiting test. A test therefore waits for a count first and reads the records afterwards.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "doz/Application.h"
#include "dozfacebook/DOZFacebook.h"
#include "dozfacebook/DOZFacebookSystem.h"
#include "dozfacebook/Requests.h"
#include "platform/social/SocialSdk.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScopedHttpSettings.h"
#include "support/TestApplication.h"
#include "support/TestCertificateAuthority.h"

namespace dozfacebook::testing {

/// What one report said: "success: <message>", "error: <message>", "fail: <what()>", "cancel".
template <typename T>
class RecordingFacebookCallback : public DOZFacebookCallback<T> {
public:
    // The result is stored before the report is added, so a test woken by waitFor already finds it
    // in lastResult. The inner block releases the lock first because add takes the same mutex,
    // which is not recursive; holding it would deadlock.
    void onSuccess(const T& result) override {
        {
            std::lock_guard<std::mutex> guard(lock);
            results.push_back(std::make_shared<T>(result));
        }
        add("success: " + result.getMessage());
    }
    void onError(const DOZFacebookError& error) override { add("error: " + error.getErrorMessage()); }
    // Rethrowing is how the text inside an exception_ptr is reached. A null pointer, or something
    // thrown that is not a std::exception, is recorded as "fail: unknown".
    void onFail(std::exception_ptr failure) override {
        std::string what = "unknown";
        try {
            if (failure) std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        add("fail: " + what);
    }
    void onCancel() override { add("cancel"); }

    /// Waits (at most 20 s) for `count` reports: replies come on the HTTP service's threads.
    bool waitFor(size_t count) {
        std::unique_lock<std::mutex> guard(lock);
        // The condition is tested before sleeping and after each wake-up, so reports that came
        // earlier count and stray wake-ups do no harm. More reports than asked for also pass;
        // false means the time ran out.
        return changed.wait_for(guard, std::chrono::seconds(20), [&] { return reports.size() >= count; });
    }
    // Returns a copy made under the lock, so a test can compare it while further reports come in.
    std::vector<std::string> all() {
        std::lock_guard<std::mutex> guard(lock);
        return reports;
    }
    // Null until a success arrives. Later errors do not clear it: after a success and then an
    // error, this still returns the success.
    std::shared_ptr<T> lastResult() {
        std::lock_guard<std::mutex> guard(lock);
        return results.empty() ? nullptr : results.back();
    }

private:
    void add(std::string report) {
        {
            std::lock_guard<std::mutex> guard(lock);
            reports.push_back(std::move(report));
        }
        // Notified after the lock is released, so the woken thread can take it at once.
        changed.notify_all();
    }

    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::string> reports;
    // Filled by successes alone, so its indexes do not line up with those of reports.
    std::vector<std::shared_ptr<T>> results;
};

/// A secret store in memory, for the tests to look into.
class MemorySecretStore : public SecretStore {
public:
    // An unknown name gives nullopt, which keeps it distinct from a secret stored as an empty
    // string.
    std::optional<std::string> load(const std::string& name) override {
        std::lock_guard<std::mutex> guard(lock);
        const auto found = secrets.find(name);
        return found == secrets.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    bool save(const std::string& name, const std::string& secret) override {
        std::lock_guard<std::mutex> guard(lock);
        // Saving under an existing name replaces the old secret.
        secrets[name] = secret;
        return true;
    }
    void remove(const std::string& name) override {
        std::lock_guard<std::mutex> guard(lock);
        secrets.erase(name);
    }

private:
    std::mutex lock;
    std::map<std::string, std::string> secrets;
};

/// The scripted social service, with a wait for logins asked from other threads (a GUI sign-in
/// that follows a silent one starts on the HTTP service's thread).
class WaitingSocialLogin : public platform::social::ScriptedSocialLogin {
public:
    // The base class does its work with the lock held, as waitForLogins reads the inherited
    // requestedPermissions under the same lock. Nothing called from there may enter logIn or
    // waitForLogins on the same thread, or it would deadlock.
    void logIn(const std::vector<std::string>& permissions, const std::string& nonce, Completion completion) override {
        {
            std::lock_guard<std::mutex> guard(lock);
            ScriptedSocialLogin::logIn(permissions, nonce, std::move(completion));
        }
        changed.notify_all();
    }
    bool waitForLogins(size_t count) {
        std::unique_lock<std::mutex> guard(lock);
        // Counts logins since the service was created, not since this call: to wait for a second
        // login, pass 2.
        return changed.wait_for(guard, std::chrono::seconds(20), [&] { return requestedPermissions.size() >= count; });
    }

private:
    std::mutex lock;
    std::condition_variable changed;
};

/// A headless application (debug lines recorded), an HTTPS server on loopback trusted through a
/// test authority and configured as the one Graph host, a scripted social service behind the
/// social SDK, and a fresh installer with the built-in loaders.
class FacebookTestBed {
public:
    FacebookTestBed()
        : app(nullptr, debugConfiguration()),
          certificate(authority.issueServerCertificate({"127.0.0.1"})),
          server(doz::support::TestCertificateAuthority::serverContext(certificate)),
          http(trusting(authority, app.folder() / "authority.pem")) {
        // Runs once the members exist, since the base URL comes from the server built above.
        // Settings other than the URL keep their defaults.
        GraphSettings graph;
        graph.baseUrl = server.url("/");
        GraphSettings::set(graph);
        DOZFacebookSystem::resetForTests();
        ReflectionLoader::registerBuiltinLoaders();
        // Reset comes before setService, so that the service left in place is this bed's own.
        platform::social::SocialSdk::resetForTests();
        platform::social::SocialSdk::setService(service);
    }
    ~FacebookTestBed() {
        // The server stops before the shared settings are reset, while the members are still
        // alive; they are destroyed after this body, in reverse order of declaration.
        server.stop();
        DOZFacebookSystem::resetForTests();
        GraphSettings::resetForTests();
        platform::social::SocialSdk::resetForTests();
    }

    /// The log lines so far that contain the text.
    std::vector<std::string> linesWith(const std::string& text) {
        // Matches plain substrings, case included, and returns copies in the order logged.
        std::vector<std::string> found;
        for (const std::string& line : app.logger().lines()) {
            if (line.find(text) != std::string::npos) found.push_back(line);
        }
        return found;
    }
    bool logMentions(const std::string& text) { return !linesWith(text).empty(); }

    // Members are built in the order declared here, and each needs earlier ones: the certificate
    // is issued by the authority, the server uses the certificate, and the HTTP settings need the
    // application's folder and the authority. Moving a field would use another before it is built.
    doz::support::TestApplication app;
    doz::support::TestCertificateAuthority authority;
    doz::support::TestCertificate certificate;
    doz::support::LoopbackHttpServer server;
    doz::support::ScopedHttpSettings http;
    std::shared_ptr<WaitingSocialLogin> service = std::make_shared<WaitingSocialLogin>();

private:
    // Static because it is called to build the first member, when no other field of the bed exists
    // yet.
    static doz::backends::headless::HeadlessApplicationConfiguration debugConfiguration() {
        doz::backends::headless::HeadlessApplicationConfiguration configuration;
        configuration.logLevel = doz::Application::LOG_DEBUG;
        return configuration;
    }
    static platform::http::HttpConnection::Settings trusting(const doz::support::TestCertificateAuthority& authority,
                                                             const std::string& file) {
        // The file is written before the settings that name it are returned. Those start as a copy
        // of the current ones, so only the certificate bundle differs.
        authority.writeCertificate(file);
        platform::http::HttpConnection::Settings settings = platform::http::HttpConnection::settings();
        settings.caBundle = file;
        return settings;
    }
};

}  // namespace dozfacebook::testing
