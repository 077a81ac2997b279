#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/objects/NativeObject.h"

namespace platform::objects {

/// An operation queue: operations added to it run, in the order added, when its owner drains
/// it (the thread that serves the queue). Thread-safe.
class OperationQueue : public NativeObject {
public:
    OperationQueue() : NativeObject("NSOperationQueue") {}

    void addOperation(std::function<void()> operation) {
        std::lock_guard<std::mutex> guard(lock);
        operations.push_back(std::move(operation));
    }
    /// Runs the operations waiting now and those they add; how many ran.
    int runPending() {
        int ran = 0;
        for (;;) {
            std::function<void()> next;
            {
                std::lock_guard<std::mutex> guard(lock);
                if (operations.empty()) return ran;
                next = std::move(operations.front());
                operations.pop_front();
            }
            if (next) next();
            ++ran;
        }
    }
    size_t pending() const {
        std::lock_guard<std::mutex> guard(lock);
        return operations.size();
    }

private:
    mutable std::mutex lock;
    std::deque<std::function<void()>> operations;
};

/// The response of an HTTP request: the address answered, the status code and the header fields.
class HttpUrlResponse : public NativeObject {
public:
    HttpUrlResponse(std::string url, int64_t statusCode, std::map<std::string, std::string> headers)
        : NativeObject("NSHTTPURLResponse"), url(std::move(url)), statusCode(statusCode), headers(std::move(headers)) {}
    const std::string url;
    const int64_t statusCode;
    const std::map<std::string, std::string> headers;
};

/// A C structure boxed in an object: its bytes and the name of the type they hold.
class BoxedValue : public NativeObject {
public:
    BoxedValue(std::string type, std::vector<std::byte> bytes)
        : NativeObject("NSValue"), type(std::move(type)), bytes(std::move(bytes)) {}
    const std::string type;
    const std::vector<std::byte> bytes;
};

}  // namespace platform::objects
