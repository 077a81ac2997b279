#include "bindings/FoundationAdapters.h"

#include "platform/objects/Foundation.h"

namespace bindings {

std::shared_ptr<OperationQueue> OperationQueue::make() {
    auto adapter = std::make_shared<OperationQueue>(HandleMarker{});
    adapter->adopt(std::make_shared<platform::objects::OperationQueue>());
    return adapter;
}

int OperationQueue::runPending() {
    return liveNativeAs<platform::objects::OperationQueue>(*this, "NSOperationQueue")->runPending();
}

std::string HttpUrlResponse::getURL() {
    return liveNativeAs<platform::objects::HttpUrlResponse>(*this, "NSHTTPURLResponse")->url;
}

int64_t HttpUrlResponse::getStatusCode() {
    return liveNativeAs<platform::objects::HttpUrlResponse>(*this, "NSHTTPURLResponse")->statusCode;
}

std::map<std::string, std::string> HttpUrlResponse::getAllHeaderFields() {
    return liveNativeAs<platform::objects::HttpUrlResponse>(*this, "NSHTTPURLResponse")->headers;
}

}  // namespace bindings
