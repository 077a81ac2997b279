#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bindings/Conversions.h"
#include "bindings/ObjectAdapter.h"
#include "bindings/social/SocialSdkLogin.h"

namespace bindings::social {

enum class SocialSdkGameRequestActionType { None, Send, AskFor, Turn };
enum class SocialSdkGameRequestFilter { None, AppUsers, AppNonUsers };

/// What one game request carries.
class SocialSdkGameRequestContent : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "SocialSdkGameRequestContent";
    using ObjectAdapter::ObjectAdapter;
    std::string_view adapterName() const override { return ADAPTER_NAME; }

    static std::shared_ptr<SocialSdkGameRequestContent> make();

    SocialSdkGameRequestActionType getActionType();
    void setActionType(SocialSdkGameRequestActionType type);
    std::optional<std::string> getData();
    void setData(const std::optional<std::string>& text);
    SocialSdkGameRequestFilter getFilters();
    void setFilters(SocialSdkGameRequestFilter filter);
    std::optional<std::string> getMessage();
    void setMessage(const std::optional<std::string>& text);
    std::optional<std::string> getObjectID();
    void setObjectID(const std::optional<std::string>& text);
    std::optional<std::vector<std::string>> getRecipients();
    void setRecipients(const std::optional<std::vector<std::string>>& list);
    std::optional<std::vector<std::string>> getRecipientSuggestions();
    void setRecipientSuggestions(const std::optional<std::vector<std::string>>& list);
    std::optional<std::string> getTitle();
    void setTitle(const std::optional<std::string>& text);
    bool equalsTo(const std::shared_ptr<SocialSdkGameRequestContent>& other);
};

class SocialSdkGameRequestDialog;

/// The outcome of a game-request dialog. A program implements it by deriving from the empty
/// default adapter and overriding what it answers; `implemented()` names those callbacks, and
/// the SDK sees the object answering only them.
class SocialSdkGameRequestDialogDelegate : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "SocialSdkGameRequestDialogDelegate";
    enum Callback : uint32_t { DidComplete = 1, DidFail = 2, DidCancel = 4 };

    explicit SocialSdkGameRequestDialogDelegate(HandleMarker marker) : ObjectAdapter(marker) {}
    std::string_view adapterName() const override { return ADAPTER_NAME; }

    /// The results as key and value texts, in the dictionary's order.
    virtual void didComplete(const std::shared_ptr<SocialSdkGameRequestDialog>& dialog,
                             const std::vector<std::pair<std::string, std::string>>& results) = 0;
    virtual void didFail(const std::shared_ptr<SocialSdkGameRequestDialog>& dialog, const SocialSdkError& error) = 0;
    virtual void didCancel(const std::shared_ptr<SocialSdkGameRequestDialog>& dialog) = 0;
    /// The callbacks this class implements (a set of Callback bits).
    virtual uint32_t implemented() const = 0;

protected:
    SocialSdkGameRequestDialogDelegate() = default;
    platform::objects::NativeRef makeNative() override;
};

/// The interface's native proxy: sends each callback to the native delegate it wraps.
class SocialSdkGameRequestDialogDelegateProxy : public SocialSdkGameRequestDialogDelegate {
public:
    static constexpr std::string_view ADAPTER_NAME = "SocialSdkGameRequestDialogDelegate$Proxy";
    explicit SocialSdkGameRequestDialogDelegateProxy(HandleMarker marker) : SocialSdkGameRequestDialogDelegate(marker) {}
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    void didComplete(const std::shared_ptr<SocialSdkGameRequestDialog>& dialog,
                     const std::vector<std::pair<std::string, std::string>>& results) override;
    void didFail(const std::shared_ptr<SocialSdkGameRequestDialog>& dialog, const SocialSdkError& error) override;
    void didCancel(const std::shared_ptr<SocialSdkGameRequestDialog>& dialog) override;
    uint32_t implemented() const override;
};

/// The empty default adapter: three empty callbacks, none of them implemented.
class SocialSdkGameRequestDialogDelegateAdapter : public SocialSdkGameRequestDialogDelegate {
public:
    SocialSdkGameRequestDialogDelegateAdapter() = default;
    void didComplete(const std::shared_ptr<SocialSdkGameRequestDialog>&,
                     const std::vector<std::pair<std::string, std::string>>&) override {}
    void didFail(const std::shared_ptr<SocialSdkGameRequestDialog>&, const SocialSdkError&) override {}
    void didCancel(const std::shared_ptr<SocialSdkGameRequestDialog>&) override {}
    uint32_t implemented() const override { return 0; }
};

/// Shows a game request's dialog and reports its outcome to a delegate.
class SocialSdkGameRequestDialog : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "SocialSdkGameRequestDialog";
    using ObjectAdapter::ObjectAdapter;
    std::string_view adapterName() const override { return ADAPTER_NAME; }

    static std::shared_ptr<SocialSdkGameRequestDialog> make();
    /// Keeps the delegate in the class-wide slot (replacing the earlier one), makes a dialog for
    /// the content and shows it; the dialog, or null when it could not be shown.
    static std::shared_ptr<SocialSdkGameRequestDialog> show(
        const std::shared_ptr<SocialSdkGameRequestContent>& content,
        const std::shared_ptr<SocialSdkGameRequestDialogDelegate>& delegate);
    /// The delegate the class-wide slot keeps alive.
    static std::shared_ptr<SocialSdkGameRequestDialogDelegate> keptDelegate();

    std::shared_ptr<SocialSdkGameRequestDialogDelegate> getDelegate();
    /// Keeps the new delegate alive through the dialog and releases the old one.
    void setDelegate(const std::shared_ptr<SocialSdkGameRequestDialogDelegate>& delegate);
    std::shared_ptr<SocialSdkGameRequestContent> getContent();
    void setContent(const std::shared_ptr<SocialSdkGameRequestContent>& content);
    bool isFrictionlessRequestsEnabled();
    void setFrictionlessRequestsEnabled(bool enabled);
    bool canShow();
    bool show();
    /// Raises SocialSdkErrorException when the SDK gives a reason, whatever it answered.
    bool validate();
};

/// The platform's error exception: carries the SDK's error object.
class SocialSdkErrorException : public std::runtime_error {
public:
    explicit SocialSdkErrorException(SocialSdkError error)
        : std::runtime_error(error.localizedDescription), error(std::move(error)) {}
    const SocialSdkError error;
};

}  // namespace bindings::social

template <>
struct doz::utils::EnumTraits<bindings::social::SocialSdkGameRequestActionType> {
    static constexpr std::string_view typeName = "brisora.bindings.social.SocialSdkGameRequestActionType";
    static constexpr std::array<std::string_view, 4> names{"None", "Send", "AskFor", "Turn"};
    static constexpr std::array<int32_t, 4> ids{0, 1, 2, 3};
};

template <>
struct doz::utils::EnumTraits<bindings::social::SocialSdkGameRequestFilter> {
    static constexpr std::string_view typeName = "brisora.bindings.social.SocialSdkGameRequestFilter";
    static constexpr std::array<std::string_view, 3> names{"None", "AppUsers", "AppNonUsers"};
    static constexpr std::array<int32_t, 3> ids{0, 1, 2};
};
