/*
 * Gives the program typed access to video ads: static calls to initialise, load and show, a banner
 * view, and delegates that hear the results. Each delegate is an abstract interface for program
 * classes to implement, paired with a proxy that fulfils it over a native delegate, so code
 * holding the interface need not know which it has. Outcomes are enums, and the traits after the
 * namespace give each enumerator its name and its integer. An enum and its traits must be changed
 * together.
 */
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "bindings/Conversions.h"
#include "bindings/ObjectAdapter.h"

namespace bindings::videoads {

// Order matters in all five enums: the traits list names and integers by position, so inserting or
// reordering an enumerator without them shifts the meaning of those after it.
enum class VideoAdSdkInitializationError { InternalError, InvalidArgument, AdBlockerDetected };
// Like-named errors carry different integers in each enum. InvalidArgument is 1 for
// initialisation, 2 here, 3 for show and 5 for banners, so a raw integer means nothing without its
// enum.
enum class VideoAdSdkLoadError { InitializeFailed, Internal, InvalidArgument, NoFill, Timeout };
// Both values are ordinary ends of a show. Failures go through VideoAdSdkShowError instead.
enum class VideoAdSdkShowCompletionState { Skipped, Completed };
// Timeout is 7 here but 4 in VideoAdSdkLoadError.
enum class VideoAdSdkShowError {
    NotInitialized,
    NotReady,
    VideoPlayerError,
    InvalidArgument,
    NoConnection,
    AlreadyShowing,
    InternalError,
    Timeout
};
// The codes a banner error can be made with, and those its getCode() can return.
enum class VideoAdSdkBannerErrorCode { Unknown, NativeError, WebViewError, NoFillError, InitializeFailed, InvalidArgument };

/// The network's initialisation outcome. A program class derives from it and the callbacks
/// reach the program object while it lives; the SDK keeps no reference to it (its caller does).
/// A native delegate entering the program is the interface's proxy. The load and show delegates
/// below are made the same way.
class VideoAdSdkInitializationDelegate : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "VideoAdSdkInitializationDelegate";
    // The marker form is the one the proxy uses, to stand over an existing native object. Program
    // classes use the protected default constructor instead.
    explicit VideoAdSdkInitializationDelegate(HandleMarker marker) : ObjectAdapter(marker) {}
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    virtual void initializationComplete() = 0;
    virtual void initializationFailed(VideoAdSdkInitializationError error, const std::string& message) = 0;

protected:
    VideoAdSdkInitializationDelegate() = default;
    // Supplies the native object that represents a program delegate: one that forwards callbacks
    // to it through a weak reference. The delegate must already be owned by a shared_ptr.
    platform::objects::NativeRef makeNative() override;
};

/// The interface's native proxy: each callback is one message to the native delegate, the error
/// as the SDK's integer.
class VideoAdSdkInitializationDelegateProxy final : public VideoAdSdkInitializationDelegate {
public:
    // Hides the interface's constant of the same name. The static name and adapterName() have to
    // agree in each class, so the proxy repeats both.
    static constexpr std::string_view ADAPTER_NAME = "VideoAdSdkInitializationDelegate$Proxy";
    explicit VideoAdSdkInitializationDelegateProxy(HandleMarker marker) : VideoAdSdkInitializationDelegate(marker) {}
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    void initializationComplete() override;
    void initializationFailed(VideoAdSdkInitializationError error, const std::string& message) override;
};

// Hears the result for one placement per call. The placement comes with every callback, so one
// delegate can serve several loads.
class VideoAdSdkLoadDelegate : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "VideoAdSdkLoadDelegate";
    explicit VideoAdSdkLoadDelegate(HandleMarker marker) : ObjectAdapter(marker) {}
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    virtual void adLoaded(const std::string& placementId) = 0;
    // The error is the typed reason and the message is the SDK's text, passed through unchanged.
    virtual void adFailedToLoad(const std::string& placementId, VideoAdSdkLoadError error, const std::string& message) = 0;

protected:
    VideoAdSdkLoadDelegate() = default;
    platform::objects::NativeRef makeNative() override;
};

// Stands in for a native load delegate. If the native object lacks the load interface, both
// callbacks do nothing.
class VideoAdSdkLoadDelegateProxy final : public VideoAdSdkLoadDelegate {
public:
    static constexpr std::string_view ADAPTER_NAME = "VideoAdSdkLoadDelegate$Proxy";
    explicit VideoAdSdkLoadDelegateProxy(HandleMarker marker) : VideoAdSdkLoadDelegate(marker) {}
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    void adLoaded(const std::string& placementId) override;
    void adFailedToLoad(const std::string& placementId, VideoAdSdkLoadError error, const std::string& message) override;
};

// Follows one show from start to end. A program class must implement all four callbacks, as none
// has a default body.
class VideoAdSdkShowDelegate : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "VideoAdSdkShowDelegate";
    explicit VideoAdSdkShowDelegate(HandleMarker marker) : ObjectAdapter(marker) {}
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    // Check the state before granting a reward: a skipped ad is reported here too, with Skipped.
    virtual void showComplete(const std::string& placementId, VideoAdSdkShowCompletionState state) = 0;
    virtual void showFailed(const std::string& placementId, VideoAdSdkShowError error, const std::string& message) = 0;
    virtual void showStart(const std::string& placementId) = 0;
    virtual void showClick(const std::string& placementId) = 0;

protected:
    VideoAdSdkShowDelegate() = default;
    platform::objects::NativeRef makeNative() override;
};

// Passes show callbacks on to a native delegate, with the state and the error turned back into
// integers. It does nothing if that object lacks the show interface.
class VideoAdSdkShowDelegateProxy final : public VideoAdSdkShowDelegate {
public:
    static constexpr std::string_view ADAPTER_NAME = "VideoAdSdkShowDelegate$Proxy";
    explicit VideoAdSdkShowDelegateProxy(HandleMarker marker) : VideoAdSdkShowDelegate(marker) {}
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    void showComplete(const std::string& placementId, VideoAdSdkShowCompletionState state) override;
    void showFailed(const std::string& placementId, VideoAdSdkShowError error, const std::string& message) override;
    void showStart(const std::string& placementId) override;
    void showClick(const std::string& placementId) override;
};

/// A banner's error: the platform's error with the network's banner error code.
class VideoAdSdkBannerError : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "VideoAdSdkBannerError";
    using ObjectAdapter::ObjectAdapter;
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    // Creates a new native error. An "NSLocalizedDescription" entry in userInfo sets the
    // description; without one, the enumerator's name is used.
    static std::shared_ptr<VideoAdSdkBannerError> make(VideoAdSdkBannerErrorCode code,
                                                       const std::map<std::string, std::string>& userInfo);
    // Each getter reads the native error when called and returns its own copy, so changing a
    // returned map does not alter the error.
    std::string getDomain();
    VideoAdSdkBannerErrorCode getCode();
    std::map<std::string, std::string> getUserInfo();
    std::string getLocalizedDescription();
};

// Declared ahead because the delegate's callbacks name the view while the view's methods name the
// delegate. A shared_ptr to an incomplete type is enough for these signatures.
class VideoAdSdkBannerView;

/// A banner's events. A program class implements all five; there is no empty default adapter.
class VideoAdSdkBannerViewDelegate : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "VideoAdSdkBannerViewDelegate";
    explicit VideoAdSdkBannerViewDelegate(HandleMarker marker) : ObjectAdapter(marker) {}
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    virtual void bannerViewDidLoad(const std::shared_ptr<VideoAdSdkBannerView>& view) = 0;
    virtual void bannerViewDidShow(const std::shared_ptr<VideoAdSdkBannerView>& view) = 0;
    virtual void bannerViewDidClick(const std::shared_ptr<VideoAdSdkBannerView>& view) = 0;
    virtual void bannerViewDidLeaveApplication(const std::shared_ptr<VideoAdSdkBannerView>& view) = 0;
    // The only banner callback with an error. The proxy passes null on for a missing view or
    // error, so neither is certain to be set.
    virtual void bannerViewDidError(const std::shared_ptr<VideoAdSdkBannerView>& view,
                                    const std::shared_ptr<VideoAdSdkBannerError>& error) = 0;

protected:
    VideoAdSdkBannerViewDelegate() = default;
    // Supplies the native object that receives all banner events through one entry and sorts them
    // to the five callbacks by message.
    platform::objects::NativeRef makeNative() override;
};

/// The interface's native proxy over a native delegate.
class VideoAdSdkBannerViewDelegateProxy : public VideoAdSdkBannerViewDelegate {
public:
    static constexpr std::string_view ADAPTER_NAME = "VideoAdSdkBannerViewDelegate$Proxy";
    explicit VideoAdSdkBannerViewDelegateProxy(HandleMarker marker) : VideoAdSdkBannerViewDelegate(marker) {}
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    // Each override sends its event only if the native delegate responds to that message, so a
    // native delegate may leave some events out.
    void bannerViewDidLoad(const std::shared_ptr<VideoAdSdkBannerView>& view) override;
    void bannerViewDidShow(const std::shared_ptr<VideoAdSdkBannerView>& view) override;
    void bannerViewDidClick(const std::shared_ptr<VideoAdSdkBannerView>& view) override;
    void bannerViewDidLeaveApplication(const std::shared_ptr<VideoAdSdkBannerView>& view) override;
    void bannerViewDidError(const std::shared_ptr<VideoAdSdkBannerView>& view,
                            const std::shared_ptr<VideoAdSdkBannerError>& error) override;
};

/// The network's banner view for one placement. Its delegate is not kept alive by the view: the
/// caller keeps it.
class VideoAdSdkBannerView : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "VideoAdSdkBannerView";
    // Width and height travel to and from the native view as separate numbers. This pair exists
    // only on the program side.
    struct Size {
        double width = 0;
        double height = 0;
        // Compares the doubles exactly, without tolerance: widths of 320 and 320.0001 make two
        // sizes unequal.
        bool operator==(const Size&) const = default;
    };
    using ObjectAdapter::ObjectAdapter;
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    // Makes the view but does not load it. Set the delegate before calling load(), so that no
    // event can come before there is someone to hear it.
    static std::shared_ptr<VideoAdSdkBannerView> make(const std::string& placementId, Size size);
    void load();
    // Reads the native view's present dimensions, not the size given to make().
    Size getSize();
    // Null when no delegate was set, and also when the native delegate has since gone, because the
    // view's reference is weak.
    std::shared_ptr<VideoAdSdkBannerViewDelegate> getDelegate();
    // Null clears the current delegate. A new one replaces it, as the view has room for one.
    void setDelegate(const std::shared_ptr<VideoAdSdkBannerViewDelegate>& delegate);
    std::string getPlacementId();
};

/// The network's facade of class operations.
class VideoAdSdk {
public:
    // There are no instances: everything is static and the state lives in the platform facade.
    VideoAdSdk() = delete;
    // Starts with test mode off and nobody told of the outcome. isInitialized() can still be
    // asked.
    static void initialize(const std::string& gameId);
    static void initialize(const std::string& gameId, const std::shared_ptr<VideoAdSdkInitializationDelegate>& delegate);
    // A shared_ptr does not convert to bool implicitly, so it picks the delegate overload. A raw
    // pointer does convert, and would land here as test mode on, so pass delegates as shared_ptr.
    static void initialize(const std::string& gameId, bool testMode);
    static void initialize(const std::string& gameId, bool testMode,
                           const std::shared_ptr<VideoAdSdkInitializationDelegate>& delegate);
    static void load(const std::string& placementId);
    // A null delegate is accepted, and the overload above relies on it.
    static void load(const std::string& placementId, const std::shared_ptr<VideoAdSdkLoadDelegate>& delegate);
    // There is no shorter form without a delegate, but null may be passed for it.
    static void show(const std::shared_ptr<ObjectAdapter>& viewController, const std::string& placementId,
                     const std::shared_ptr<VideoAdSdkShowDelegate>& delegate);
    static bool getDebugMode();
    static void setDebugMode(bool on);
    static bool isSupported();
    static std::string getVersion();
    static bool isInitialized();
};

}  // namespace bindings::videoads

// The specialisations stand outside bindings::videoads because a template can be specialised only
// from a namespace that encloses its own.
template <>
struct doz::utils::EnumTraits<bindings::videoads::VideoAdSdkInitializationError> {
    static constexpr std::string_view typeName = "brisora.bindings.videoads.VideoAdSdkInitializationError";
    // The array size is written by hand. Too many entries fail to compile, but too few do not: the
    // rest become empty names, and in ids they become 0, which would clash with the first
    // enumerator.
    static constexpr std::array<std::string_view, 3> names{"InternalError", "InvalidArgument", "AdBlockerDetected"};
    static constexpr std::array<int32_t, 3> ids{0, 1, 2};
};

template <>
struct doz::utils::EnumTraits<bindings::videoads::VideoAdSdkLoadError> {
    static constexpr std::string_view typeName = "brisora.bindings.videoads.VideoAdSdkLoadError";
    static constexpr std::array<std::string_view, 5> names{"InitializeFailed", "Internal", "InvalidArgument", "NoFill",
                                                           "Timeout"};
    // Position ties the three lists together: NoFill is the fourth enumerator, so its name is
    // names[3] and its integer is ids[3], which is 3.
    static constexpr std::array<int32_t, 5> ids{0, 1, 2, 3, 4};
};

template <>
struct doz::utils::EnumTraits<bindings::videoads::VideoAdSdkShowCompletionState> {
    static constexpr std::string_view typeName = "brisora.bindings.videoads.VideoAdSdkShowCompletionState";
    static constexpr std::array<std::string_view, 2> names{"Skipped", "Completed"};
    // These integers are what the native show callback carries, so they must keep matching the
    // platform's numbers whatever the enumerators are called.
    static constexpr std::array<int32_t, 2> ids{0, 1};
};

template <>
struct doz::utils::EnumTraits<bindings::videoads::VideoAdSdkShowError> {
    static constexpr std::string_view typeName = "brisora.bindings.videoads.VideoAdSdkShowError";
    // Laid out in rows of three but read in sequence: AlreadyShowing is the sixth name and pairs
    // with id 5.
    static constexpr std::array<std::string_view, 8> names{"NotInitialized", "NotReady",       "VideoPlayerError",
                                                           "InvalidArgument", "NoConnection", "AlreadyShowing",
                                                           "InternalError",   "Timeout"};
    static constexpr std::array<int32_t, 8> ids{0, 1, 2, 3, 4, 5, 6, 7};
};

template <>
struct doz::utils::EnumTraits<bindings::videoads::VideoAdSdkBannerErrorCode> {
    static constexpr std::string_view typeName = "brisora.bindings.videoads.VideoAdSdkBannerErrorCode";
    // These names are also visible text: make() uses them as the description of a banner error
    // that brings none, so renaming one changes what users of the error read.
    static constexpr std::array<std::string_view, 6> names{"Unknown",     "NativeError",      "WebViewError",
                                                           "NoFillError", "InitializeFailed", "InvalidArgument"};
    static constexpr std::array<int32_t, 6> ids{0, 1, 2, 3, 4, 5};
};
