#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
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

/// A dictionary of texts under text keys that is changed in place: whoever holds it sees every
/// change (an SDK object that hands out its dictionary sends what its holders made of it).
/// Thread-safe.
class MutableDictionary : public NativeObject {
public:
    explicit MutableDictionary(std::map<std::string, std::string> entries)
        : NativeObject("NSMutableDictionary"), entries_(std::move(entries)) {}

    std::optional<std::string> get(const std::string& key) const {
        std::lock_guard<std::mutex> guard(lock);
        const auto found = entries_.find(key);
        return found == entries_.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    /// Adds the entry, or replaces the value under that key.
    void set(const std::string& key, std::string value) {
        std::lock_guard<std::mutex> guard(lock);
        entries_[key] = std::move(value);
    }
    void remove(const std::string& key) {
        std::lock_guard<std::mutex> guard(lock);
        entries_.erase(key);
    }
    size_t count() const {
        std::lock_guard<std::mutex> guard(lock);
        return entries_.size();
    }
    /// A copy of the entries as they are now.
    std::map<std::string, std::string> entries() const {
        std::lock_guard<std::mutex> guard(lock);
        return entries_;
    }

private:
    mutable std::mutex lock;
    std::map<std::string, std::string> entries_;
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
