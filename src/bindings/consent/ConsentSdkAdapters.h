#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bindings/Conversions.h"
#include "bindings/ObjectAdapter.h"

namespace bindings::consent {

enum class ConsentSdkDebugGeography { Disabled, EEA, NotEEA };

/// The SDK's error object as the program sees it.
struct ConsentSdkError {
    std::string localizedDescription;
};

/// A refresh's or the form's completion: an error, or none on success.
class ConsentSdkCompletion : public CompletionHandler {
public:
    static constexpr std::string_view ADAPTER_NAME = "ConsentSdkCompletion";
    std::string_view completionName() const override { return ADAPTER_NAME; }
    class NativeWrapper;
    virtual ~ConsentSdkCompletion() = default;
    virtual void invoke(const std::optional<ConsentSdkError>& error) = 0;
};

class ConsentSdkCompletion::NativeWrapper : public ConsentSdkCompletion {
public:
    explicit NativeWrapper(platform::objects::NativeRef block) : block(std::move(block)) {}
    void invoke(const std::optional<ConsentSdkError>& error) override;
    const platform::objects::NativeRef block;
};

class ConsentSdkDebugSettings : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "ConsentSdkDebugSettings";
    using ObjectAdapter::ObjectAdapter;
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    static std::shared_ptr<ConsentSdkDebugSettings> make();
    std::optional<std::vector<std::string>> getTestDeviceIdentifiers();
    void setTestDeviceIdentifiers(const std::optional<std::vector<std::string>>& identifiers);
    ConsentSdkDebugGeography getGeography();
    void setGeography(ConsentSdkDebugGeography geography);
};

class ConsentSdkRequestParameters : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "ConsentSdkRequestParameters";
    using ObjectAdapter::ObjectAdapter;
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    static std::shared_ptr<ConsentSdkRequestParameters> make();
    bool getTagForUnderAgeOfConsent();
    void setTagForUnderAgeOfConsent(bool tag);
    /// Null when none is set (never an empty adapter).
    std::shared_ptr<ConsentSdkDebugSettings> getDebugSettings();
    /// Not kept alive by the parameters.
    void setDebugSettings(const std::shared_ptr<ConsentSdkDebugSettings>& settings);
};

/// The consent information. The program uses the shared one; a new one (make(), or a program
/// subclass's own native object) is another object of the SDK's class answering from the same
/// consent.
class ConsentSdkInformation : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "ConsentSdkInformation";
    explicit ConsentSdkInformation(HandleMarker marker) : ObjectAdapter(marker) {}
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    /// A new native object through the SDK's default initialiser.
    static std::shared_ptr<ConsentSdkInformation> make();
    static std::shared_ptr<ConsentSdkInformation> getSharedInstance();
    bool canRequestAds();
    void reset();
    void requestConsentInfoUpdate(const std::shared_ptr<ConsentSdkRequestParameters>& parameters,
                                  const std::shared_ptr<ConsentSdkCompletion>& callback);

protected:
    /// For subclasses: the SDK's default object.
    ConsentSdkInformation() = default;
    platform::objects::NativeRef makeNative() override;
};

/// The consent form. The program holds no form: it uses the class operation, and the SDK loads
/// and shows the form it needs.
class ConsentSdkForm : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "ConsentSdkForm";
    explicit ConsentSdkForm(HandleMarker marker) : ObjectAdapter(marker) {}
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    /// A new native form through the SDK's default initialiser.
    static std::shared_ptr<ConsentSdkForm> make();
    static void loadAndPresentIfRequired(const std::shared_ptr<ObjectAdapter>& viewController,
                                         const std::shared_ptr<ConsentSdkCompletion>& callback);

protected:
    /// For subclasses: the SDK's default form.
    ConsentSdkForm() = default;
    platform::objects::NativeRef makeNative() override;
};

}  // namespace bindings::consent

template <>
struct doz::utils::EnumTraits<bindings::consent::ConsentSdkDebugGeography> {
    static constexpr std::string_view typeName = "brisora.bindings.consent.ConsentSdkDebugGeography";
    static constexpr std::array<std::string_view, 3> names{"Disabled", "EEA", "NotEEA"};
    static constexpr std::array<int32_t, 3> ids{0, 1, 2};
};
