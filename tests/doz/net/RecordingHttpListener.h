/*
 * Collects what the callbacks of one exchange delivered, so that a test can wait for callbacks
 * that may arrive on another thread. Each callback updates its counter and fields under one mutex,
 * releases it and then wakes the waiters; waitForCallbacks sleeps until the three counters add up
 * to the wanted number. The result fields are public and carry no lock of their own, so read them
 * after the wait has returned true.
 */
#pragma once

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "doz/Net.h"

namespace doz::net {

// Records every callback of one exchange, with what was read inside handleHttpResponse.
class RecordingHttpListener : public Net::HttpResponseListener {
public:
    void handleHttpResponse(Net::HttpResponse& response) override {
        {
            std::lock_guard lock(mutex_);
            ++handled;
            status = response.getStatus().getStatusCode();
            body = response.getResultAsString();
            contentType = response.getHeader("content-type");
            headers = response.getHeaders();
            threadName = currentThreadName();
        }
        // Called with the mutex released: it is not recursive, so a hook that calls total() would
        // otherwise deadlock.
        if (onResponse) onResponse(response);
        notify();
    }

    void failed(std::exception_ptr error) override {
        {
            std::lock_guard lock(mutex_);
            ++failures;
            failure = error;
            threadName = currentThreadName();
            failedOnThread = std::this_thread::get_id();
        }
        notify();
    }

    void cancelled() override {
        {
            std::lock_guard lock(mutex_);
            ++cancels;
        }
        notify();
    }

    // Waits (up to 20 s) until `count` callbacks in all have come; whether they did.
    bool waitForCallbacks(int count = 1) {
        std::unique_lock lock(mutex_);
        // The condition is tested before the first sleep, so callbacks that came before this call
        // count too. On a timeout the result is false.
        return changed_.wait_for(lock, std::chrono::seconds(20), [&] { return handled + failures + cancels >= count; });
    }

    int total() {
        std::lock_guard lock(mutex_);
        return handled + failures + cancels;
    }

    static std::string currentThreadName() {
        // Zeroed, so the result is an empty string if no name is written.
        char name[32] = {};
        pthread_getname_np(pthread_self(), name, sizeof name);
        return name;
    }

    std::function<void(Net::HttpResponse&)> onResponse;

    int handled = 0;
    int failures = 0;
    int cancels = 0;
    int32_t status = 0;
    std::string body;
    std::optional<std::string> contentType;
    std::map<std::string, std::vector<std::string>> headers;
    std::exception_ptr failure;
    std::string threadName;
    std::thread::id failedOnThread;

private:
    void notify() {
        // Locks the mutex itself, so a caller must have left its own locked scope first.
        std::lock_guard lock(mutex_);
        changed_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable changed_;
};

}  // namespace doz::net
