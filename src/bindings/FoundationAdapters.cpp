/*
 * Forwards each accessor to the native object behind the adapter, so the adapters keep no copy of
 * the data. The lookup through liveNativeAs is repeated on each call: a disposed adapter throws,
 * and a native object of another class fails the conversion with the class name given here. The
 * make operations pair a new adapter with a new native object through adopt.
 */
#include "bindings/FoundationAdapters.h"

#include "platform/objects/Foundation.h"

namespace bindings {

std::shared_ptr<OperationQueue> OperationQueue::make() {
    // The adapter must be owned by a shared_ptr before adopt runs, because adopt calls
    // shared_from_this() to enter it in the registry; from inside the constructor that call would
    // throw std::bad_weak_ptr.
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

namespace {

std::shared_ptr<platform::objects::MutableDictionary> dictionaryOf(ObjectAdapter& adapter) {
    return liveNativeAs<platform::objects::MutableDictionary>(adapter, "NSMutableDictionary");
}

}  // namespace

std::shared_ptr<MutableDictionary> MutableDictionary::make(const std::map<std::string, std::string>& entries) {
    auto adapter = std::make_shared<MutableDictionary>(HandleMarker{});
    adapter->adopt(std::make_shared<platform::objects::MutableDictionary>(entries));
    return adapter;
}

std::optional<std::string> MutableDictionary::get(const std::string& key) { return dictionaryOf(*this)->get(key); }
void MutableDictionary::set(const std::string& key, const std::string& value) { dictionaryOf(*this)->set(key, value); }
void MutableDictionary::remove(const std::string& key) { dictionaryOf(*this)->remove(key); }
size_t MutableDictionary::count() { return dictionaryOf(*this)->count(); }
std::map<std::string, std::string> MutableDictionary::entries() { return dictionaryOf(*this)->entries(); }

}  // namespace bindings
