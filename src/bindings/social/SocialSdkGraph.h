#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "bindings/FoundationAdapters.h"
#include "bindings/ObjectAdapter.h"
#include "bindings/social/SocialSdkLogin.h"

namespace bindings::social {

class SocialSdkGraphRequestConnection;

/// A Graph request's completion: the connection that carried it, the result (whatever object the
/// SDK produced) or none, the error or none.
class SocialSdkGraphRequestCompletion : public CompletionHandler {
public:
    static constexpr std::string_view ADAPTER_NAME = "SocialSdkGraphRequestCompletion";
    std::string_view completionName() const override { return ADAPTER_NAME; }
    class NativeWrapper;
    virtual ~SocialSdkGraphRequestCompletion() = default;
    virtual void invoke(const std::shared_ptr<SocialSdkGraphRequestConnection>& connection,
                        const std::shared_ptr<ObjectAdapter>& result, const std::optional<SocialSdkError>& error) = 0;
};

class SocialSdkGraphRequestCompletion::NativeWrapper : public SocialSdkGraphRequestCompletion {
public:
    explicit NativeWrapper(platform::objects::NativeRef block) : block(std::move(block)) {}
    void invoke(const std::shared_ptr<SocialSdkGraphRequestConnection>& connection,
                const std::shared_ptr<ObjectAdapter>& result, const std::optional<SocialSdkError>& error) override;
    const platform::objects::NativeRef block;
};

/// One request of the SDK's own Graph client (the game sends its Graph requests through the
/// social wrapper instead).
class SocialSdkGraphRequest : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "SocialSdkGraphRequest";
    using ObjectAdapter::ObjectAdapter;
    std::string_view adapterName() const override { return ADAPTER_NAME; }

    /// The three forms of the SDK's request: a third text is the HTTP method; the token and the
    /// version come only with the method after them.
    static std::shared_ptr<SocialSdkGraphRequest> make(const std::optional<std::string>& graphPath,
                                                       const std::map<std::string, std::string>& parameters);
    static std::shared_ptr<SocialSdkGraphRequest> make(const std::optional<std::string>& graphPath,
                                                       const std::map<std::string, std::string>& parameters,
                                                       const std::optional<std::string>& httpMethod);
    static std::shared_ptr<SocialSdkGraphRequest> make(const std::optional<std::string>& graphPath,
                                                       const std::map<std::string, std::string>& parameters,
                                                       const std::optional<std::string>& tokenString,
                                                       const std::optional<std::string>& version,
                                                       const std::optional<std::string>& httpMethod);
    /// The request's own parameters: a change made through them changes what the request sends.
    std::shared_ptr<MutableDictionary> getParameters();
    std::optional<std::string> getTokenString();
    std::optional<std::string> getGraphPath();
    std::optional<std::string> getHTTPMethod();
    std::optional<std::string> getVersion();
    void setGraphErrorRecoveryDisabled(bool disabled);
    /// Starts the request on a new connection; a null completion passes none to the SDK.
    std::shared_ptr<SocialSdkGraphRequestConnection> start(const std::shared_ptr<SocialSdkGraphRequestCompletion>& completion);
};

/// A connection's progress. A program listener implements all four; there is no empty default
/// adapter.
class SocialSdkGraphRequestConnectionDelegate : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "SocialSdkGraphRequestConnectionDelegate";
    explicit SocialSdkGraphRequestConnectionDelegate(HandleMarker marker) : ObjectAdapter(marker) {}
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    virtual void willBeginLoading(const std::shared_ptr<SocialSdkGraphRequestConnection>& connection) = 0;
    virtual void didFinishLoading(const std::shared_ptr<SocialSdkGraphRequestConnection>& connection) = 0;
    virtual void didFail(const std::shared_ptr<SocialSdkGraphRequestConnection>& connection,
                         const SocialSdkError& error) = 0;
    virtual void didSendBodyData(const std::shared_ptr<SocialSdkGraphRequestConnection>& connection,
                                 int64_t bytesWritten, int64_t totalBytesWritten, int64_t totalBytesExpectedToWrite) = 0;

protected:
    SocialSdkGraphRequestConnectionDelegate() = default;
    platform::objects::NativeRef makeNative() override;
};

class SocialSdkGraphRequestConnectionDelegateProxy : public SocialSdkGraphRequestConnectionDelegate {
public:
    static constexpr std::string_view ADAPTER_NAME = "SocialSdkGraphRequestConnectionDelegate$Proxy";
    explicit SocialSdkGraphRequestConnectionDelegateProxy(HandleMarker marker)
        : SocialSdkGraphRequestConnectionDelegate(marker) {}
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    void willBeginLoading(const std::shared_ptr<SocialSdkGraphRequestConnection>& connection) override;
    void didFinishLoading(const std::shared_ptr<SocialSdkGraphRequestConnection>& connection) override;
    void didFail(const std::shared_ptr<SocialSdkGraphRequestConnection>& connection, const SocialSdkError& error) override;
    void didSendBodyData(const std::shared_ptr<SocialSdkGraphRequestConnection>& connection, int64_t bytesWritten,
                         int64_t totalBytesWritten, int64_t totalBytesExpectedToWrite) override;
};

/// A connection carrying Graph requests. Its delegate is kept alive by the connection adapter
/// (the previous one released).
class SocialSdkGraphRequestConnection : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "SocialSdkGraphRequestConnection";
    using ObjectAdapter::ObjectAdapter;
    std::string_view adapterName() const override { return ADAPTER_NAME; }

    static std::shared_ptr<SocialSdkGraphRequestConnection> make();
    std::shared_ptr<SocialSdkGraphRequestConnectionDelegate> getDelegate();
    void setDelegate(const std::shared_ptr<SocialSdkGraphRequestConnectionDelegate>& delegate);
    double getTimeout();
    void setTimeout(double timeout);
    /// The connection's HTTP response, or null; a result of another class fails the conversion.
    std::shared_ptr<HttpUrlResponse> getURLResponse();
    void addRequest(const std::shared_ptr<SocialSdkGraphRequest>& request,
                    const std::shared_ptr<SocialSdkGraphRequestCompletion>& completion);
    /// Adds the request under a name within the batch.
    void addRequest(const std::shared_ptr<SocialSdkGraphRequest>& request, const std::optional<std::string>& batchEntryName,
                    const std::shared_ptr<SocialSdkGraphRequestCompletion>& completion);
    void addRequest(const std::shared_ptr<SocialSdkGraphRequest>& request,
                    const std::shared_ptr<SocialSdkGraphRequestCompletion>& completion,
                    const std::optional<std::string>& batchEntryName);
    /// Adds the request with parameters of its own within the batch.
    void addRequest(const std::shared_ptr<SocialSdkGraphRequest>& request,
                    const std::optional<std::map<std::string, std::string>>& batchParameters,
                    const std::shared_ptr<SocialSdkGraphRequestCompletion>& completion);
    void addRequest(const std::shared_ptr<SocialSdkGraphRequest>& request,
                    const std::shared_ptr<SocialSdkGraphRequestCompletion>& completion,
                    const std::optional<std::map<std::string, std::string>>& batchParameters);
    void cancel();
    void start();
    /// The queue the connection calls its delegate on; null for the thread that starts it.
    void setDelegateQueue(const std::shared_ptr<OperationQueue>& queue);
    /// The Graph API version for the connection's requests.
    void overrideGraphAPIVersion(const std::optional<std::string>& version);
    /// The SDK's override of the version part.
    void overrideVersionPart(const std::optional<std::string>& version);
    /// The time-out connections made from now on start with.
    static void setDefaultConnectionTimeout(double timeout);

    static platform::objects::NativeRef completionToNative(const std::shared_ptr<SocialSdkGraphRequestCompletion>& completion);
};

}  // namespace bindings::social
