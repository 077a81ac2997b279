/*
 * Runs two HTTP exchanges against one report address: a GET whose status decides whether the
 * current player may send logs, and a POST that carries the report. Both start from the host's
 * current player id, and the answer objects hold the client weakly, so a request in flight does
 * not keep it alive. Permission answers land in a map under the lock, while popups, events and
 * line removal pass through onRenderThread, which drops them after disposal. Construction goes
 * through create, since the weak pointers need a shared owner.
 */
#include "nubo/core/logger/RestClient.h"

#include <algorithm>
#include <utility>

#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/Net.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/Json.h"
#include "nubo/core/DeviceInfo.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/ScreenInfo.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/logger/StringLogger.h"

namespace nubo::core::logger {
namespace {

// Both ends count: 200 and 299 pass, 302 and 404 do not.
bool isSuccess(int32_t status) { return status >= 200 && status <= 299; }

// A null failure returns the text unchanged; otherwise a blank line and the failure's message
// follow it.
std::string withError(const std::string& text, const std::exception_ptr& failure) {
    if (!failure) return text;
    return text + "\n\nError: " + doz::utils::RarIvedeziZeredoruv::messageOf(failure);
}

// Gives an empty string when no helper is installed, so the report then starts with the message or
// the log. Without screen data just the three screen lines are left out.
std::string reportHeader() {
    const std::shared_ptr<PlatformHelper> helper = PlatformHelper::installed();
    if (!helper) return "";
    std::string text;
    if (const std::shared_ptr<const ScreenInfo> screen = helper->getScreenInfo()) {
        text += std::string("Tablet: ") + (screen->isTablet ? "true" : "false") + "\n";
        text += "Size-Q: " + screen->screenSizeQualifier + "\n";
        text += "Size-D: " + screen->screenSizeDescription + "\n\n";
    }
    text += "Platform: " + helper->getPlatformDescription() + "\n\n";
    doz::utils::Json json(doz::utils::JsonWriter::OutputType::json);
    text += "Dev-Info: " + json.prettyPrint(*helper->getDeviceInfo(), 50) + "\n\n";
    return text;
}

}  // namespace

// Holds a plain reference because the client owns it; dispose takes it off the host before the
// client's members go. Passing false makes a change to "no player" (id 0) publish the event too.
class RestClient::Listener : public UserDataChangeListener {
public:
    explicit Listener(RestClient& client) : client_(client) {}
    void userDataChanged() override { client_.checkCurrentUserAccess(false); }

private:
    RestClient& client_;
};

// The answer to one permission check, for one player id.
class RestClient::PermissionAnswer : public doz::Net::HttpResponseListener {
public:
    // The id is fixed when the request is made, so a late answer is stored for the player it was
    // asked about, even if another is current by then.
    PermissionAnswer(std::weak_ptr<RestClient> client, int64_t id) : client_(std::move(client)), id_(id) {}
    void handleHttpResponse(doz::Net::HttpResponse& response) override {
        if (auto client = client_.lock()) client->permissionAnswered(id_, response.getStatus().getStatusCode(), "");
    }
    void failed(std::exception_ptr failure) override {
        if (auto client = client_.lock()) {
            client->permissionAnswered(id_, std::nullopt, withError("Failed to send the log!", failure));
        }
    }
    void cancelled() override {
        if (auto client = client_.lock()) client->permissionAnswered(id_, std::nullopt, "Log sending cancelled");
    }

private:
    std::weak_ptr<RestClient> client_;
    int64_t id_;
};

// The answer to one upload: what it sent, so that only those lines are removed afterwards.
class RestClient::UploadAnswer : public doz::Net::HttpResponseListener {
public:
    UploadAnswer(std::weak_ptr<RestClient> client, std::shared_ptr<StringLogger> logger, uint64_t lastLine)
        : client_(std::move(client)), logger_(std::move(logger)), lastLine_(lastLine) {}
    void handleHttpResponse(doz::Net::HttpResponse& response) override {
        Log::w("Result: " + response.getResultAsString());
        const int32_t status = response.getStatus().getStatusCode();
        auto client = client_.lock();
        if (!client) return;
        if (!isSuccess(status)) {
            client->showFailurePopup("Failed to send the log\n\nError: " + std::to_string(status));
            return;
        }
        // Removal stops at the last line captured for this upload, so lines logged while the
        // request was under way stay for the next report. A lastLine of 0 removes nothing.
        client->onRenderThread([logger = logger_, lastLine = lastLine_](RestClient& self) {
            if (logger && lastLine > 0) logger->removeThrough(lastLine);
            self.showSuccessPopup("Log sent successfully");
        });
    }
    void failed(std::exception_ptr failure) override {
        if (auto client = client_.lock()) client->showFailurePopup(withError("Failed to send the log.", failure));
    }
    void cancelled() override {
        if (auto client = client_.lock()) client->showFailurePopup("Log sending cancelled");
    }

private:
    std::weak_ptr<RestClient> client_;
    std::shared_ptr<StringLogger> logger_;
    uint64_t lastLine_;
};

RestClient::RestClient(std::shared_ptr<Host> host) : host_(std::move(host)), listener_(std::make_unique<Listener>(*this)) {}

// The shared pointer must exist before the first check, because that check calls weak_from_this
// for its answer object. The private constructor rules out make_shared.
std::shared_ptr<RestClient> RestClient::create(std::shared_ptr<Host> host) {
    std::shared_ptr<RestClient> client(new RestClient(std::move(host)));
    client->host_->addUserDataChangeListener(client->listener_.get());
    client->checkCurrentUserAccess(true);
    return client;
}

RestClient::~RestClient() { dispose(); }

void RestClient::dispose() {
    {
        // The flag is set under the lock, so one caller alone gets past it; the host is then
        // called with the lock released.
        std::lock_guard guard(lock_);
        if (disposed_) return;
        disposed_ = true;
    }
    host_->removeUserDataChangeListener(listener_.get());
}

bool RestClient::isCurrentUserAllowedAccess() {
    const int64_t id = host_->getUserId();
    std::lock_guard guard(lock_);
    // Uses find, not the index operator: that would insert a false entry, and
    // checkCurrentUserAccess would take the player as already answered and never ask.
    const auto found = mClientAccess.find(id);
    return found != mClientAccess.end() && found->second;
}

std::optional<std::string> RestClient::getReportGameLogUrl() {
    const std::optional<std::string> endpoint = host_->getRestReportUrl();
    const int64_t id = host_->getUserId();
    if (!endpoint || endpoint->empty() || id <= 0) return std::nullopt;
    return *endpoint + "?type=game_log&clid=" + std::to_string(id);
}

// Sends at most one request per player while an answer is stored or pending. Id 0 sends nothing,
// and on the initial check publishes nothing either; a negative id gets no address, so it just
// publishes.
void RestClient::checkCurrentUserAccess(bool initial) {
    const int64_t id = host_->getUserId();
    if (id == 0) {
        if (!initial) host_->publishRestAccessChanged();
        return;
    }
    bool known;
    {
        std::lock_guard guard(lock_);
        known = mClientAccess.contains(id) || mPendingRequests.contains(id);
    }
    const std::optional<std::string> url = getReportGameLogUrl();
    if (known || !url || doz::Doz::net == nullptr) {
        host_->publishRestAccessChanged();
        return;
    }
    auto request = std::make_shared<doz::Net::HttpRequest>(doz::Net::HttpMethods::GET);
    request->setUrl(*url);
    {
        std::lock_guard guard(lock_);
        // Marked before the event and the request go out, so a further check set off by either
        // finds the id pending and does not ask twice.
        mPendingRequests.insert(id);
    }
    host_->publishRestAccessChanged();
    doz::Doz::net->sendHttpRequest(request, std::make_shared<PermissionAnswer>(weak_from_this(), id));
}

void RestClient::permissionAnswered(int64_t id, std::optional<int32_t> status, const std::string& failure) {
    {
        std::lock_guard guard(lock_);
        mPendingRequests.erase(id);
        // Without a status nothing is stored, and as the id has left the pending set, the next
        // check asks again. A status of 403 is stored as false and is final for this client.
        if (status) mClientAccess[id] = isSuccess(*status);
    }
    if (status) {
        onRenderThread([](RestClient& self) { self.host_->publishRestAccessChanged(); });
    } else {
        showFailurePopup(failure);
    }
}

void RestClient::sendLogReport(const std::string& message) {
    const std::optional<std::string> url = getReportGameLogUrl();
    if (!url || doz::Doz::net == nullptr) {
        showFailurePopup("Cannot send log");
        return;
    }
    std::string text = reportHeader();
    if (!message.empty()) text += message + "\n\n";
    const std::shared_ptr<StringLogger> logger = Log::getStringLogger();
    StringLogger::Capture capture;
    // The text and its last line number come from one capture, which ties what is sent to what the
    // answer removes later.
    if (logger) capture = logger->capture();
    if (!capture.data.empty()) text += "--- Log ------------------------------------\n" + capture.data;
    // Done once the text is whole, so that header, message and log lines are all covered.
    text = hideCredentials(std::move(text), host_->getCredentials());

    auto request = std::make_shared<doz::Net::HttpRequest>(doz::Net::HttpMethods::POST);
    request->setUrl(*url);
    request->setHeader("Content-Type", "application/x-www-form-urlencoded");
    request->setContent(std::move(text));
    doz::Doz::net->sendHttpRequest(request, std::make_shared<UploadAnswer>(weak_from_this(), logger, capture.lastLine));
}

std::string RestClient::hideCredentials(std::string text, std::vector<std::string> secrets) {
    // With "abc" and "abcdef", replacing the shorter first would turn "abcdef" into "[hidden]def"
    // and leave a tail readable; longest first gives "[hidden]".
    std::stable_sort(secrets.begin(), secrets.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    const std::string hidden = HIDDEN_CREDENTIAL;
    for (const std::string& secret : secrets) {
        if (secret.empty()) continue;
        // The search resumes after the 8 characters just written. Starting again at the same
        // place, a secret such as "hidden" would match inside its own replacement without end.
        for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + hidden.size())) {
            text.replace(at, secret.size(), hidden);
        }
    }
    return text;
}

void RestClient::showSuccessPopup(const std::string& text) {
    if (!mShowSuccessPopup) {
        Log::i(text);
        return;
    }
    onRenderThread([text](RestClient& self) { self.host_->showMessagePopup(text); });
}

// With mShowFailurePopup false, failures end as a warning in the log, written on the calling
// thread, and no popup is posted.
void RestClient::showFailurePopup(const std::string& text) {
    if (!mShowFailurePopup) {
        Log::w(text);
        return;
    }
    onRenderThread([text](RestClient& self) { self.host_->showMessagePopup(text); });
}

void RestClient::onRenderThread(std::function<void(RestClient&)> task) {
    doz::Application* app = doz::Doz::app;
    if (app == nullptr) return;
    app->postRunnable([client = weak_from_this(), task = std::move(task)] {
        const std::shared_ptr<RestClient> self = client.lock();
        if (!self) return;
        {
            // The lock is released before the task runs: the mutex is not recursive, and a task
            // that publishes may lead the host back to isCurrentUserAllowedAccess, which takes it.
            // The shared pointer keeps the client alive until the task ends.
            std::lock_guard guard(self->lock_);
            if (self->disposed_) return;
        }
        task(*self);
    });
}

}  // namespace nubo::core::logger
