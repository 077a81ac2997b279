#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "bindings/ObjectAdapter.h"

namespace bindings {

/// The platform's operation queue: SDK callbacks set to arrive on it run when the thread that
/// serves it drains it (`runPending`), in the order they were added.
class OperationQueue : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "OperationQueue";
    explicit OperationQueue(HandleMarker marker) : ObjectAdapter(marker) {}
    std::string_view adapterName() const override { return ADAPTER_NAME; }

    static std::shared_ptr<OperationQueue> make();
    /// Runs what waits on the queue; how many operations ran.
    int runPending();
};

/// The platform's HTTP response: the address answered, its status code and header fields.
class HttpUrlResponse : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "HttpUrlResponse";
    explicit HttpUrlResponse(HandleMarker marker) : ObjectAdapter(marker) {}
    std::string_view adapterName() const override { return ADAPTER_NAME; }

    std::string getURL();
    int64_t getStatusCode();
    std::map<std::string, std::string> getAllHeaderFields();
};

/// The platform's mutable dictionary of texts under text keys. A dictionary an SDK object hands
/// out is that object's own: a change made through it is what the object then has.
class MutableDictionary : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "MutableDictionary";
    explicit MutableDictionary(HandleMarker marker) : ObjectAdapter(marker) {}
    std::string_view adapterName() const override { return ADAPTER_NAME; }

    /// A new dictionary holding these entries.
    static std::shared_ptr<MutableDictionary> make(const std::map<std::string, std::string>& entries);
    /// The value under the key; none without one.
    std::optional<std::string> get(const std::string& key);
    /// Adds the entry, or replaces the value under that key.
    void set(const std::string& key, const std::string& value);
    void remove(const std::string& key);
    size_t count();
    /// A copy of the entries as they are now.
    std::map<std::string, std::string> entries();
};

/// The platform's boxed value: a C structure held in an object (an ad size, for example).
class BoxedValue : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "BoxedValue";
    explicit BoxedValue(HandleMarker marker) : ObjectAdapter(marker) {}
    std::string_view adapterName() const override { return ADAPTER_NAME; }
};

}  // namespace bindings
