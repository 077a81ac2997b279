#include "bindings/social/SocialSdkGraph.h"

#include "platform/objects/Foundation.h"
#include "platform/social/SocialSdk.h"

namespace bindings::social {

namespace {

using platform::objects::NativeRef;
using platform::social::GraphConnectionDelegateObject;
using platform::social::GraphConnectionObject;
using platform::social::GraphRequestObject;

constexpr const char* GRAPH_CONNECTION_DELEGATE_KEY = "delegate";

std::shared_ptr<GraphRequestObject> graphRequestOf(ObjectAdapter& adapter) {
    return liveNativeAs<GraphRequestObject>(adapter, "SDKGraphRequest");
}

std::shared_ptr<GraphConnectionObject> graphConnectionOf(ObjectAdapter& adapter) {
    return liveNativeAs<GraphConnectionObject>(adapter, "SDKGraphRequestConnection");
}

// The callback entries of a program connection listener.
class GraphConnectionDelegateEntries : public platform::objects::NativeObject, public GraphConnectionDelegateObject {
public:
    explicit GraphConnectionDelegateEntries(std::weak_ptr<SocialSdkGraphRequestConnectionDelegate> program)
        : NativeObject("SocialSdkGraphRequestConnectionDelegate$Program"), program(std::move(program)) {}
    void willBeginLoading(const NativeRef& connection) override {
        if (const auto target = program.lock()) target->willBeginLoading(fromNative<SocialSdkGraphRequestConnection>(connection));
    }
    void didFinishLoading(const NativeRef& connection) override {
        if (const auto target = program.lock()) target->didFinishLoading(fromNative<SocialSdkGraphRequestConnection>(connection));
    }
    void didFail(const NativeRef& connection, const NativeRef& error) override {
        if (const auto target = program.lock()) {
            target->didFail(fromNative<SocialSdkGraphRequestConnection>(connection),
                            socialSdkErrorFromNative(error).value_or(SocialSdkError{}));
        }
    }
    void didSendBodyData(const NativeRef& connection, int64_t written, int64_t totalWritten, int64_t totalExpected) override {
        if (const auto target = program.lock()) {
            target->didSendBodyData(fromNative<SocialSdkGraphRequestConnection>(connection), written, totalWritten,
                                    totalExpected);
        }
    }

private:
    std::weak_ptr<SocialSdkGraphRequestConnectionDelegate> program;
};

GraphConnectionDelegateObject* graphDelegateTarget(const NativeRef& native) {
    return dynamic_cast<GraphConnectionDelegateObject*>(native.get());
}

NativeRef graphConnectionNative(const std::shared_ptr<SocialSdkGraphRequestConnection>& connection) {
    return connection ? connection->toNative() : nullptr;
}

}  // namespace

void SocialSdkGraphRequestCompletion::NativeWrapper::invoke(const std::shared_ptr<SocialSdkGraphRequestConnection>& connection,
                                                            const std::shared_ptr<ObjectAdapter>& result,
                                                            const std::optional<SocialSdkError>& error) {
    nativeAs<platform::social::GraphRequestCompletion>(block, "NSBlock")
        ->invoke(graphConnectionNative(connection), bindings::toNative(result), socialSdkErrorToNative(error));
}

std::shared_ptr<SocialSdkGraphRequest> SocialSdkGraphRequest::make(const std::optional<std::string>& graphPath,
                                                                   const std::map<std::string, std::string>& parameters) {
    return make(graphPath, parameters, std::nullopt, std::nullopt, std::nullopt);
}

std::shared_ptr<SocialSdkGraphRequest> SocialSdkGraphRequest::make(const std::optional<std::string>& graphPath,
                                                                   const std::map<std::string, std::string>& parameters,
                                                                   const std::optional<std::string>& httpMethod) {
    return make(graphPath, parameters, std::nullopt, std::nullopt, httpMethod);
}

std::shared_ptr<SocialSdkGraphRequest> SocialSdkGraphRequest::make(const std::optional<std::string>& graphPath,
                                                                   const std::map<std::string, std::string>& parameters,
                                                                   const std::optional<std::string>& tokenString,
                                                                   const std::optional<std::string>& version,
                                                                   const std::optional<std::string>& httpMethod) {
    auto adapter = std::make_shared<SocialSdkGraphRequest>(HandleMarker{});
    adapter->adopt(std::make_shared<GraphRequestObject>(graphPath, parameters, tokenString, version, httpMethod));
    return adapter;
}

std::shared_ptr<MutableDictionary> SocialSdkGraphRequest::getParameters() {
    return fromNative<MutableDictionary>(graphRequestOf(*this)->parameters);
}
std::optional<std::string> SocialSdkGraphRequest::getTokenString() { return graphRequestOf(*this)->tokenString; }
std::optional<std::string> SocialSdkGraphRequest::getGraphPath() { return graphRequestOf(*this)->graphPath; }
std::optional<std::string> SocialSdkGraphRequest::getHTTPMethod() { return graphRequestOf(*this)->httpMethod; }
std::optional<std::string> SocialSdkGraphRequest::getVersion() { return graphRequestOf(*this)->version; }
void SocialSdkGraphRequest::setGraphErrorRecoveryDisabled(bool disabled) {
    graphRequestOf(*this)->graphErrorRecoveryDisabled = disabled;
}

std::shared_ptr<SocialSdkGraphRequestConnection> SocialSdkGraphRequest::start(
    const std::shared_ptr<SocialSdkGraphRequestCompletion>& completion) {
    const auto connection = SocialSdkGraphRequestConnection::make();
    connection->addRequest(std::static_pointer_cast<SocialSdkGraphRequest>(shared_from_this()), completion);
    connection->start();
    return connection;
}

NativeRef SocialSdkGraphRequestConnectionDelegate::makeNative() {
    return std::make_shared<GraphConnectionDelegateEntries>(
        std::static_pointer_cast<SocialSdkGraphRequestConnectionDelegate>(shared_from_this()));
}

void SocialSdkGraphRequestConnectionDelegateProxy::willBeginLoading(
    const std::shared_ptr<SocialSdkGraphRequestConnection>& connection) {
    if (auto* target = graphDelegateTarget(nativeObject())) target->willBeginLoading(graphConnectionNative(connection));
}
void SocialSdkGraphRequestConnectionDelegateProxy::didFinishLoading(
    const std::shared_ptr<SocialSdkGraphRequestConnection>& connection) {
    if (auto* target = graphDelegateTarget(nativeObject())) target->didFinishLoading(graphConnectionNative(connection));
}
void SocialSdkGraphRequestConnectionDelegateProxy::didFail(const std::shared_ptr<SocialSdkGraphRequestConnection>& connection,
                                                           const SocialSdkError& error) {
    if (auto* target = graphDelegateTarget(nativeObject())) {
        target->didFail(graphConnectionNative(connection), socialSdkErrorToNative(error));
    }
}
void SocialSdkGraphRequestConnectionDelegateProxy::didSendBodyData(
    const std::shared_ptr<SocialSdkGraphRequestConnection>& connection, int64_t bytesWritten, int64_t totalBytesWritten,
    int64_t totalBytesExpectedToWrite) {
    if (auto* target = graphDelegateTarget(nativeObject())) {
        target->didSendBodyData(graphConnectionNative(connection), bytesWritten, totalBytesWritten,
                                totalBytesExpectedToWrite);
    }
}

std::shared_ptr<SocialSdkGraphRequestConnection> SocialSdkGraphRequestConnection::make() {
    auto adapter = std::make_shared<SocialSdkGraphRequestConnection>(HandleMarker{});
    adapter->adopt(std::make_shared<GraphConnectionObject>());
    return adapter;
}

std::shared_ptr<SocialSdkGraphRequestConnectionDelegate> SocialSdkGraphRequestConnection::getDelegate() {
    return fromNative<SocialSdkGraphRequestConnectionDelegate, SocialSdkGraphRequestConnectionDelegateProxy>(
        graphConnectionOf(*this)->delegate.lock());
}

void SocialSdkGraphRequestConnection::setDelegate(const std::shared_ptr<SocialSdkGraphRequestConnectionDelegate>& delegate) {
    const auto connection = graphConnectionOf(*this);
    connection->keepAlive(GRAPH_CONNECTION_DELEGATE_KEY, delegate);
    connection->delegate = delegate ? delegate->toNative() : nullptr;
}

double SocialSdkGraphRequestConnection::getTimeout() { return graphConnectionOf(*this)->timeout; }
void SocialSdkGraphRequestConnection::setTimeout(double timeout) { graphConnectionOf(*this)->timeout = timeout; }

NativeRef SocialSdkGraphRequestConnection::completionToNative(const std::shared_ptr<SocialSdkGraphRequestCompletion>& completion) {
    return CompletionConversion<SocialSdkGraphRequestCompletion, void(NativeRef, NativeRef, NativeRef)>::toNative(
        completion, [](std::shared_ptr<SocialSdkGraphRequestCompletion> target) {
            return [target](NativeRef connection, NativeRef result, NativeRef error) {
                target->invoke(fromNative<SocialSdkGraphRequestConnection>(connection), fromNative<ObjectAdapter>(result),
                               socialSdkErrorFromNative(error));
            };
        });
}

void SocialSdkGraphRequestConnection::addRequest(const std::shared_ptr<SocialSdkGraphRequest>& request,
                                                 const std::shared_ptr<SocialSdkGraphRequestCompletion>& completion) {
    addRequest(request, completion, std::optional<std::string>());
}

void SocialSdkGraphRequestConnection::addRequest(const std::shared_ptr<SocialSdkGraphRequest>& request,
                                                 const std::optional<std::string>& batchEntryName,
                                                 const std::shared_ptr<SocialSdkGraphRequestCompletion>& completion) {
    addRequest(request, completion, batchEntryName);
}

void SocialSdkGraphRequestConnection::addRequest(const std::shared_ptr<SocialSdkGraphRequest>& request,
                                                 const std::shared_ptr<SocialSdkGraphRequestCompletion>& completion,
                                                 const std::optional<std::string>& batchEntryName) {
    graphConnectionOf(*this)->requests.push_back(
        {request ? request->toNative() : nullptr,
         std::static_pointer_cast<platform::social::GraphRequestCompletion>(completionToNative(completion)), batchEntryName,
         std::nullopt});
}

void SocialSdkGraphRequestConnection::addRequest(const std::shared_ptr<SocialSdkGraphRequest>& request,
                                                 const std::optional<std::map<std::string, std::string>>& batchParameters,
                                                 const std::shared_ptr<SocialSdkGraphRequestCompletion>& completion) {
    addRequest(request, completion, batchParameters);
}

void SocialSdkGraphRequestConnection::addRequest(const std::shared_ptr<SocialSdkGraphRequest>& request,
                                                 const std::shared_ptr<SocialSdkGraphRequestCompletion>& completion,
                                                 const std::optional<std::map<std::string, std::string>>& batchParameters) {
    graphConnectionOf(*this)->requests.push_back(
        {request ? request->toNative() : nullptr,
         std::static_pointer_cast<platform::social::GraphRequestCompletion>(completionToNative(completion)), std::nullopt,
         batchParameters});
}

std::shared_ptr<HttpUrlResponse> SocialSdkGraphRequestConnection::getURLResponse() {
    const NativeRef response = graphConnectionOf(*this)->urlResponse;
    nativeAs<platform::objects::HttpUrlResponse>(response, "NSHTTPURLResponse");
    return fromNative<HttpUrlResponse>(response);
}

void SocialSdkGraphRequestConnection::setDelegateQueue(const std::shared_ptr<OperationQueue>& queue) {
    graphConnectionOf(*this)->delegateQueue = queue ? queue->toNative() : nullptr;
}

void SocialSdkGraphRequestConnection::overrideGraphAPIVersion(const std::optional<std::string>& version) {
    graphConnectionOf(*this)->graphAPIVersion = version;
}

void SocialSdkGraphRequestConnection::overrideVersionPart(const std::optional<std::string>& version) {
    graphConnectionOf(*this)->versionPart = version;
}

void SocialSdkGraphRequestConnection::setDefaultConnectionTimeout(double timeout) {
    platform::social::SocialSdk::setDefaultConnectionTimeout(timeout);
}

void SocialSdkGraphRequestConnection::cancel() { graphConnectionOf(*this)->cancelled = true; }

void SocialSdkGraphRequestConnection::start() { graphConnectionOf(*this)->start(); }

}  // namespace bindings::social
