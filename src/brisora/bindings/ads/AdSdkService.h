/*
 * Declares the program's typed view of the ad SDK's start-up and request objects, with the enums
 * and the error value that go with them. SDK objects appear as ObjectAdapter subclasses that
 * inherit its constructors and add a name and typed accessors. A start runs from
 * getSharedInstance() to startWithCompletionHandler(), whose handler receives an
 * AdSdkInitializationStatus; startHandlerToNative() and startHandlerFromNative() convert such
 * handlers between the two sides. Requests and extras come from their static make() functions. The
 * EnumTraits at the end list the enums' values by position and must change with them.
 */
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brisora/bindings/Conversions.h"
#include "brisora/bindings/ObjectAdapter.h"
#include "brisora/bindings/ads/AdSdkSize.h"

namespace brisora::bindings::ads {

// NotReady has position 0 and Ready 1, matching the ids in the traits below; a value inserted
// before Ready would shift it away from its name and id.
enum class AdSdkAdapterInitializationState { NotReady, Ready };
enum class AdSdkValuePrecision { Unknown, Estimated, PublisherProvided, Precise };
enum class AdSdkPrivacyPersonalizationState { Default, Enabled, Disabled };

/// The SDK's error object as the program sees it.
struct AdSdkError {
    std::string domain;
    int64_t code = 0;
    std::string localizedDescription;
};
// The optional keeps "no error" apart from an error whose code is 0 and whose strings are empty,
// which is what a default-built AdSdkError holds.
platform::objects::NativeRef adSdkErrorToNative(const std::optional<AdSdkError>& error);
std::optional<AdSdkError> adSdkErrorFromNative(const platform::objects::NativeRef& native);

/// One mediation adapter's start status.
class AdSdkAdapterStatus : public ObjectAdapter {
public:
    // Views a string literal, so the name that adapterName() returns stays valid for the whole
    // run.
    static constexpr std::string_view ADAPTER_NAME = "AdSdkAdapterStatus";
    using ObjectAdapter::ObjectAdapter;
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    AdSdkAdapterInitializationState state();
    double latency();
    /// The adapter's description (not a description of this object).
    std::string description();
};

/// The SDK's start status: mediation adapter class name to its status (null for none).
class AdSdkInitializationStatus : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "AdSdkInitializationStatus";
    using ObjectAdapter::ObjectAdapter;
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    // A class name can be present with a null status, so test the pointer before calling state()
    // or latency() on it.
    std::map<std::string, std::shared_ptr<AdSdkAdapterStatus>> adapterStatusesByClassName();
};

/// Per-network request extras (a marker interface).
class AdSdkNetworkExtras {
public:
    // Lets an extras object be destroyed through a pointer to this interface.
    virtual ~AdSdkNetworkExtras() = default;
};

class AdSdkExtras : public ObjectAdapter, public AdSdkNetworkExtras {
public:
    static constexpr std::string_view ADAPTER_NAME = "AdSdkExtras";
    using ObjectAdapter::ObjectAdapter;
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    static std::shared_ptr<AdSdkExtras> make();
    // An absent value and an empty map are different results; check the optional before reading
    // the map.
    std::optional<std::map<std::string, std::string>> getAdditionalParameters();
    void setAdditionalParameters(const std::optional<std::map<std::string, std::string>>& parameters);
};

/// One ad request, made fresh from the SDK's factory for every load.
class AdSdkRequest : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "AdSdkRequest";
    using ObjectAdapter::ObjectAdapter;
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    static std::shared_ptr<AdSdkRequest> make();
    static std::shared_ptr<AdSdkRequest> request() { return make(); }
    /// Registers the extras under their class.
    void registerAdNetworkExtras(const std::shared_ptr<AdSdkExtras>& extras);
    /// The extras registered under the class of AdSdkExtras, or null.
    std::shared_ptr<AdSdkExtras> adNetworkExtrasFor();
    // Needs no class argument, since registerAdNetworkExtras() accepts only AdSdkExtras.
    void removeAdNetworkExtrasFor();
    std::optional<std::vector<std::string>> getKeywords();
    void setKeywords(const std::optional<std::vector<std::string>>& keywords);
    std::optional<std::string> getContentURL();
    void setContentURL(const std::optional<std::string>& url);
    std::optional<std::string> getRequestAgent();
    void setRequestAgent(const std::optional<std::string>& agent);
};

/// The SDK's start completion.
class AdSdkInitializationCompletionHandler {
public:
    // Only declared here: the wrapper derives from the enclosing class, which must be complete
    // before the wrapper can be defined.
    class NativeWrapper;
    virtual ~AdSdkInitializationCompletionHandler() = default;
    virtual void invoke(const std::shared_ptr<AdSdkInitializationStatus>& status) = 0;
};

// Presents a native block as a program handler, so code that holds the base class can call
// invoke() without knowing which side the handler came from.
class AdSdkInitializationCompletionHandler::NativeWrapper : public AdSdkInitializationCompletionHandler {
public:
    explicit NativeWrapper(platform::objects::NativeRef block) : block(std::move(block)) {}
    void invoke(const std::shared_ptr<AdSdkInitializationStatus>& status) override;
    // Set once by the constructor; being const, it can be read by anyone but never replaced, and
    // the wrapper cannot be assigned to.
    const platform::objects::NativeRef block;
};

/// The SDK's shared service object.
class AdSdkService : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "AdSdkService";
    using ObjectAdapter::ObjectAdapter;
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    static std::shared_ptr<AdSdkService> getSharedInstance();
    AdSdkVersionNumber getVersionNumber();
    /// Starts the SDK; the handler (may be null) hears the start status once.
    void startWithCompletionHandler(const std::shared_ptr<AdSdkInitializationCompletionHandler>& handler);

    static platform::objects::NativeRef startHandlerToNative(
        const std::shared_ptr<AdSdkInitializationCompletionHandler>& handler);
    static std::shared_ptr<AdSdkInitializationCompletionHandler> startHandlerFromNative(
        const platform::objects::NativeRef& native);
};

}  // namespace brisora::bindings::ads

// The specialization must be visible before the first use of the enum's traits. Both arrays follow
// declaration order, so entry i of each belongs to the i-th enumerator.
template <>
struct doz::utils::EnumTraits<brisora::bindings::ads::AdSdkAdapterInitializationState> {
    static constexpr std::string_view typeName = "brisora.bindings.ads.AdSdkAdapterInitializationState";
    static constexpr std::array<std::string_view, 2> names{"NotReady", "Ready"};
    static constexpr std::array<int32_t, 2> ids{0, 1};
};

template <>
struct doz::utils::EnumTraits<brisora::bindings::ads::AdSdkValuePrecision> {
    // For example, PublisherProvided is at position 2, where the arrays hold "PublisherProvided"
    // and 2.
    static constexpr std::string_view typeName = "brisora.bindings.ads.AdSdkValuePrecision";
    static constexpr std::array<std::string_view, 4> names{"Unknown", "Estimated", "PublisherProvided", "Precise"};
    static constexpr std::array<int32_t, 4> ids{0, 1, 2, 3};
};

template <>
struct doz::utils::EnumTraits<brisora::bindings::ads::AdSdkPrivacyPersonalizationState> {
    static constexpr std::string_view typeName = "brisora.bindings.ads.AdSdkPrivacyPersonalizationState";
    static constexpr std::array<std::string_view, 3> names{"Default", "Enabled", "Disabled"};
    static constexpr std::array<int32_t, 3> ids{0, 1, 2};
};
