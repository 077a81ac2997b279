#pragma once

#include <cstdint>
#include <map>
#include <memory>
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

/// The platform's boxed value: a C structure held in an object (an ad size, for example).
class BoxedValue : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "BoxedValue";
    explicit BoxedValue(HandleMarker marker) : ObjectAdapter(marker) {}
    std::string_view adapterName() const override { return ADAPTER_NAME; }
};

}  // namespace bindings
