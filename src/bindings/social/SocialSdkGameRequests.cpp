#include "bindings/social/SocialSdkGameRequests.h"

#include <mutex>

#include "platform/social/SocialSdk.h"

namespace bindings::social {

namespace {

using platform::objects::NativeRef;
using platform::social::GameRequestContentObject;
using platform::social::GameRequestDialogDelegateObject;
using platform::social::GameRequestDialogObject;

std::shared_ptr<GameRequestContentObject> gameRequestContentOf(ObjectAdapter& adapter) {
    return liveNativeAs<GameRequestContentObject>(adapter, "SDKGameRequestContent");
}

std::shared_ptr<GameRequestDialogObject> gameRequestDialogOf(ObjectAdapter& adapter) {
    return liveNativeAs<GameRequestDialogObject>(adapter, "SDKGameRequestDialog");
}

constexpr const char* DIALOG_DELEGATE_KEY = "delegate";

// The callback entries of a program delegate: they convert the native arguments and call the
// program object, while it lives; a callback that arrives after it has gone is dropped.
class GameRequestDialogDelegateEntries : public platform::objects::NativeObject, public GameRequestDialogDelegateObject {
public:
    GameRequestDialogDelegateEntries(std::weak_ptr<SocialSdkGameRequestDialogDelegate> program, uint32_t implemented)
        : NativeObject("SocialSdkGameRequestDialogDelegate$Program"), program(std::move(program)),
          implemented(implemented) {}

    bool respondsTo(std::string_view message) const override {
        if (message == DID_COMPLETE) return (implemented & SocialSdkGameRequestDialogDelegate::DidComplete) != 0;
        if (message == DID_FAIL) return (implemented & SocialSdkGameRequestDialogDelegate::DidFail) != 0;
        if (message == DID_CANCEL) return (implemented & SocialSdkGameRequestDialogDelegate::DidCancel) != 0;
        return false;
    }

    void didComplete(const NativeRef& dialog, const std::vector<std::pair<std::string, std::string>>& results) override {
        if (const auto target = program.lock()) target->didComplete(fromNative<SocialSdkGameRequestDialog>(dialog), results);
    }
    void didFail(const NativeRef& dialog, const NativeRef& error) override {
        if (const auto target = program.lock()) {
            target->didFail(fromNative<SocialSdkGameRequestDialog>(dialog),
                            socialSdkErrorFromNative(error).value_or(SocialSdkError{}));
        }
    }
    void didCancel(const NativeRef& dialog) override {
        if (const auto target = program.lock()) target->didCancel(fromNative<SocialSdkGameRequestDialog>(dialog));
    }

private:
    std::weak_ptr<SocialSdkGameRequestDialogDelegate> program;
    uint32_t implemented;
};

struct GameRequestDialogSlot {
    std::mutex lock;
    std::shared_ptr<SocialSdkGameRequestDialogDelegate> delegate;
};

GameRequestDialogSlot& gameRequestDialogSlot() {
    static GameRequestDialogSlot slot;
    return slot;
}

}  // namespace

NativeRef SocialSdkGameRequestDialogDelegate::makeNative() {
    return std::make_shared<GameRequestDialogDelegateEntries>(
        std::static_pointer_cast<SocialSdkGameRequestDialogDelegate>(shared_from_this()), implemented());
}

void SocialSdkGameRequestDialogDelegateProxy::didComplete(const std::shared_ptr<SocialSdkGameRequestDialog>& dialog,
                                                          const std::vector<std::pair<std::string, std::string>>& results) {
    if (auto* target = dynamic_cast<GameRequestDialogDelegateObject*>(nativeObject().get())) {
        target->didComplete(dialog ? dialog->toNative() : nullptr, results);
    }
}

void SocialSdkGameRequestDialogDelegateProxy::didFail(const std::shared_ptr<SocialSdkGameRequestDialog>& dialog,
                                                      const SocialSdkError& error) {
    if (auto* target = dynamic_cast<GameRequestDialogDelegateObject*>(nativeObject().get())) {
        target->didFail(dialog ? dialog->toNative() : nullptr, socialSdkErrorToNative(error));
    }
}

void SocialSdkGameRequestDialogDelegateProxy::didCancel(const std::shared_ptr<SocialSdkGameRequestDialog>& dialog) {
    if (auto* target = dynamic_cast<GameRequestDialogDelegateObject*>(nativeObject().get())) {
        target->didCancel(dialog ? dialog->toNative() : nullptr);
    }
}

uint32_t SocialSdkGameRequestDialogDelegateProxy::implemented() const {
    const NativeRef native = nativeObject();
    if (!native) return 0;
    uint32_t bits = 0;
    if (native->respondsTo(GameRequestDialogDelegateObject::DID_COMPLETE)) bits |= DidComplete;
    if (native->respondsTo(GameRequestDialogDelegateObject::DID_FAIL)) bits |= DidFail;
    if (native->respondsTo(GameRequestDialogDelegateObject::DID_CANCEL)) bits |= DidCancel;
    return bits;
}

std::shared_ptr<SocialSdkGameRequestContent> SocialSdkGameRequestContent::make() {
    auto adapter = std::make_shared<SocialSdkGameRequestContent>(HandleMarker{});
    adapter->adopt(std::make_shared<GameRequestContentObject>());
    return adapter;
}

SocialSdkGameRequestActionType SocialSdkGameRequestContent::getActionType() {
    return enumFromNative<SocialSdkGameRequestActionType>(static_cast<int64_t>(gameRequestContentOf(*this)->actionType));
}
void SocialSdkGameRequestContent::setActionType(SocialSdkGameRequestActionType type) {
    gameRequestContentOf(*this)->actionType = static_cast<uint64_t>(enumToNative(type));
}
std::optional<std::string> SocialSdkGameRequestContent::getData() { return gameRequestContentOf(*this)->data; }
void SocialSdkGameRequestContent::setData(const std::optional<std::string>& text) {
    gameRequestContentOf(*this)->data = text;
}
SocialSdkGameRequestFilter SocialSdkGameRequestContent::getFilters() {
    return enumFromNative<SocialSdkGameRequestFilter>(static_cast<int64_t>(gameRequestContentOf(*this)->filters));
}
void SocialSdkGameRequestContent::setFilters(SocialSdkGameRequestFilter filter) {
    gameRequestContentOf(*this)->filters = static_cast<uint64_t>(enumToNative(filter));
}
std::optional<std::string> SocialSdkGameRequestContent::getMessage() { return gameRequestContentOf(*this)->message; }
void SocialSdkGameRequestContent::setMessage(const std::optional<std::string>& text) {
    gameRequestContentOf(*this)->message = text;
}
std::optional<std::string> SocialSdkGameRequestContent::getObjectID() { return gameRequestContentOf(*this)->objectId; }
void SocialSdkGameRequestContent::setObjectID(const std::optional<std::string>& text) {
    gameRequestContentOf(*this)->objectId = text;
}
std::optional<std::vector<std::string>> SocialSdkGameRequestContent::getRecipients() {
    return gameRequestContentOf(*this)->recipients;
}
void SocialSdkGameRequestContent::setRecipients(const std::optional<std::vector<std::string>>& list) {
    gameRequestContentOf(*this)->recipients = list;
}
std::optional<std::vector<std::string>> SocialSdkGameRequestContent::getRecipientSuggestions() {
    return gameRequestContentOf(*this)->recipientSuggestions;
}
void SocialSdkGameRequestContent::setRecipientSuggestions(const std::optional<std::vector<std::string>>& list) {
    gameRequestContentOf(*this)->recipientSuggestions = list;
}
std::optional<std::string> SocialSdkGameRequestContent::getTitle() { return gameRequestContentOf(*this)->title; }
void SocialSdkGameRequestContent::setTitle(const std::optional<std::string>& text) {
    gameRequestContentOf(*this)->title = text;
}

bool SocialSdkGameRequestContent::equalsTo(const std::shared_ptr<SocialSdkGameRequestContent>& other) {
    if (!other) return false;
    const auto a = gameRequestContentOf(*this);
    const auto b = gameRequestContentOf(*other);
    return a->actionType == b->actionType && a->data == b->data && a->filters == b->filters &&
           a->message == b->message && a->objectId == b->objectId && a->recipients == b->recipients &&
           a->recipientSuggestions == b->recipientSuggestions && a->title == b->title;
}

std::shared_ptr<SocialSdkGameRequestDialog> SocialSdkGameRequestDialog::make() {
    auto adapter = std::make_shared<SocialSdkGameRequestDialog>(HandleMarker{});
    adapter->adopt(std::make_shared<GameRequestDialogObject>());
    return adapter;
}

std::shared_ptr<SocialSdkGameRequestDialog> SocialSdkGameRequestDialog::show(
    const std::shared_ptr<SocialSdkGameRequestContent>& content,
    const std::shared_ptr<SocialSdkGameRequestDialogDelegate>& delegate) {
    {
        GameRequestDialogSlot& slot = gameRequestDialogSlot();
        std::lock_guard<std::mutex> guard(slot.lock);
        slot.delegate = delegate;
    }
    auto dialog = std::make_shared<GameRequestDialogObject>();
    dialog->content = content ? content->toNative() : nullptr;
    if (delegate) dialog->delegate = delegate->toNative();
    if (!dialog->show()) return nullptr;
    return fromNative<SocialSdkGameRequestDialog>(dialog);
}

std::shared_ptr<SocialSdkGameRequestDialogDelegate> SocialSdkGameRequestDialog::keptDelegate() {
    GameRequestDialogSlot& slot = gameRequestDialogSlot();
    std::lock_guard<std::mutex> guard(slot.lock);
    return slot.delegate;
}

std::shared_ptr<SocialSdkGameRequestDialogDelegate> SocialSdkGameRequestDialog::getDelegate() {
    return fromNative<SocialSdkGameRequestDialogDelegate, SocialSdkGameRequestDialogDelegateProxy>(gameRequestDialogOf(*this)->delegate.lock());
}

void SocialSdkGameRequestDialog::setDelegate(const std::shared_ptr<SocialSdkGameRequestDialogDelegate>& delegate) {
    const auto dialog = gameRequestDialogOf(*this);
    dialog->keepAlive(DIALOG_DELEGATE_KEY, delegate);
    dialog->delegate = delegate ? delegate->toNative() : nullptr;
}

std::shared_ptr<SocialSdkGameRequestContent> SocialSdkGameRequestDialog::getContent() {
    return fromNative<SocialSdkGameRequestContent>(gameRequestDialogOf(*this)->content);
}

void SocialSdkGameRequestDialog::setContent(const std::shared_ptr<SocialSdkGameRequestContent>& content) {
    gameRequestDialogOf(*this)->content = content ? content->toNative() : nullptr;
}

bool SocialSdkGameRequestDialog::isFrictionlessRequestsEnabled() {
    return gameRequestDialogOf(*this)->frictionlessRequestsEnabled;
}

void SocialSdkGameRequestDialog::setFrictionlessRequestsEnabled(bool enabled) {
    gameRequestDialogOf(*this)->frictionlessRequestsEnabled = enabled;
}

bool SocialSdkGameRequestDialog::canShow() { return gameRequestDialogOf(*this)->canShow(); }

bool SocialSdkGameRequestDialog::show() { return gameRequestDialogOf(*this)->show(); }

bool SocialSdkGameRequestDialog::validate() {
    NativeRef error;
    const bool valid = gameRequestDialogOf(*this)->validate(&error);
    if (error) throw SocialSdkErrorException(socialSdkErrorFromNative(error).value_or(SocialSdkError{}));
    return valid;
}

}  // namespace bindings::social
