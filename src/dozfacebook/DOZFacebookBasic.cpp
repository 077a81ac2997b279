/*
 * Runs Graph requests over the net service and builds the silent sign-in on top of them. graph
 * checks the address, attaches the token and sends; a listener then turns the outcome into one
 * callback report. The silent sign-in posts a batch with the token in use, compares the granted
 * permissions with the wanted ones, and either reports success or drops the token, reports why and
 * moves on to the GUI sign-in. The token, callback and permissions in use are guarded by one
 * mutex, while the stored token is split: its text goes to the secret store, its expiry to the
 * preferences.
 */
#include "dozfacebook/DOZFacebookBasic.h"

#include <atomic>

#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/Net.h"
#include "doz/Preferences.h"
#include "doz/io/InputStream.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
#include "doz/utils/ObjectMap.h"
#include "doz/utils/SerializationException.h"
#include "dozfacebook/Requests.h"
#include "dozfacebook/detail/FacebookLog.h"
#include "dozfacebook/detail/GraphAddress.h"

namespace dozfacebook {

namespace {

// Changes only ASCII letters and leaves other bytes as they are, independent of the locale. Both
// sides of the permission comparison pass through here, so "Email" matches "email".
std::string lowerPermissionText(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// A reply's text for a debug line: personal data, so only its start.
std::string replyExcerpt(const std::string& text) {
    constexpr size_t limit = 256;
    return text.size() <= limit ? text : text.substr(0, limit) + "...";
}

// Decides where graph puts the token: a method such as POST gets it in the body, the three named
// here get it in a header. The comparison is case-sensitive, and a method not named here counts as
// carrying a body.
bool methodCarriesBody(const std::string& method) { return method != "GET" && method != "HEAD" && method != "DELETE"; }

// Hears one Graph exchange and reports exactly once to its callback: a reply that is not JSON
// is a failure; an exception thrown by the callback itself is logged and reported no further.
class GraphReplyListener : public doz::Net::HttpResponseListener {
public:
    explicit GraphReplyListener(std::shared_ptr<DOZFacebookCallback<JsonResult>> callback)
        : callback(std::move(callback)) {}

    void handleHttpResponse(doz::Net::HttpResponse& response) override {
        const std::string body = response.getResultAsString();
        const int32_t status = response.getStatus().getStatusCode();
        // Has to be tested before the range check, or a timeout would fall into the last branch
        // and be reported with the reply's text.
        if (status == -1) {
            report([](DOZFacebookCallback<JsonResult>& target) {
                target.onError(DOZFacebookError(
                    "Connection time out. Consider increasing timeout value by using setTimeout()"));
            });
        } else if (status >= 200 && status <= 299) {
            // Throws for a body that is not JSON: the net service then calls failed().
            const JsonResult result(body);
            report([&result](DOZFacebookCallback<JsonResult>& target) { target.onSuccess(result); });
        } else {
            // Redirects are not followed, so a 302 also ends here as an error.
            report([&body](DOZFacebookCallback<JsonResult>& target) {
                target.onError(DOZFacebookError("Error: " + body));
            });
        }
    }

    void failed(std::exception_ptr failure) override {
        detail::facebookFailure("Graph request failed", failure);
        report([&failure](DOZFacebookCallback<JsonResult>& target) { target.onFail(failure); });
    }

    void cancelled() override {
        report([](DOZFacebookCallback<JsonResult>& target) { target.onCancel(); });
    }

private:
    template <typename Call>
    void report(Call call) {
        // The atomic exchange lets one outcome through even when two arrive on different threads.
        // The flag is set nowhere else, so when the JsonResult constructor throws in
        // handleHttpResponse it is still clear and failed() can report.
        if (reported.exchange(true)) return;
        // Moved out so that the listener gives up its reference when this call ends, however long
        // the listener itself lives.
        std::shared_ptr<DOZFacebookCallback<JsonResult>> target = std::move(callback);
        if (!target) return;
        try {
            call(*target);
        } catch (...) {
            detail::facebookFailure("A Graph request's callback failed", std::current_exception());
        }
    }

    std::shared_ptr<DOZFacebookCallback<JsonResult>> callback;
    std::atomic<bool> reported{false};
};

}  // namespace

/// The silent sign-in's reply handler: bound weakly to its wrapper and to the callback and
/// permissions of the sign-in that started it.
class DOZFacebookBasic::SilentSignInHandler : public DOZFacebookCallback<JsonResult> {
public:
    SilentSignInHandler(std::weak_ptr<DOZFacebookBasic> owner, std::shared_ptr<DOZFacebookCallback<SignInResult>> callback,
                        std::vector<std::string> permissions)
        : owner(std::move(owner)), callback(std::move(callback)), permissions(std::move(permissions)) {}

    // Expects an array of two batch elements, the second holding the permissions. Exceptions while
    // reading it lead to onFail; a readable reply ends in onSuccess if all wanted permissions are
    // granted, otherwise in onError and the GUI sign-in.
    void onSuccess(const JsonResult& result) override {
        // The lock keeps the wrapper alive for the rest of the call. If it is already gone, the
        // reply is dropped without a report.
        const std::shared_ptr<DOZFacebookBasic> wrapper = owner.lock();
        if (!wrapper || !callback) return;
        const std::shared_ptr<doz::utils::JsonValue>& value = result.getJsonValue();
        // This branch only reports: the token stays in use and no GUI sign-in follows.
        if (!value || !value->isArray()) {
            callback->onError(DOZFacebookError(
                "Unexpected error occurred while trying to sign in. Error unknown, possible timeout."));
            return;
        }
        bool granted = false;
        try {
            const doz::utils::JsonValue& me = value->require(0);
            const doz::utils::JsonValue& granting = value->require(1);
            if (!answered(me) || !answered(granting)) {
                const std::string text = value->toJson(doz::utils::JsonWriter::OutputType::json).value_or("");
                wrapper->signOut();
                detail::facebookDebug("Silent sign in parse error: " + replyExcerpt(text));
                callback->onError(DOZFacebookError(text));
                guiSignIn(*wrapper);
                return;
            }
            doz::utils::JsonReader reader;
            // The element carries its body as JSON text inside a string, so it needs a second
            // parse.
            const std::optional<std::string> bodyText = granting.require("body").asString();
            const std::unique_ptr<doz::utils::JsonValue> body = reader.parse(bodyText.value_or(""));
            if (!body) throw doz::utils::SerializationException("The permissions reply is empty");
            std::vector<std::string> grantedPermissions;
            const doz::utils::JsonValue& data = body->require("data");
            for (int32_t i = 0; i < data.size(); ++i) {
                const doz::utils::JsonValue& entry = data.require(i);
                // Entries with another status are passed over: a permission listed as "declined"
                // counts as missing.
                if (entry.require("status").asString() == std::optional<std::string>("granted")) {
                    grantedPermissions.push_back(lowerPermissionText(entry.require("permission").asString().value_or("")));
                }
            }
            // Starts true and falls to false at the first wanted permission that is not found.
            // Wanted "email" and "user_friends" with only "email" granted gives false; an empty
            // wanted list gives true.
            granted = true;
            for (const std::string& required : permissions) {
                const std::string wanted = lowerPermissionText(required);
                bool found = false;
                for (const std::string& have : grantedPermissions) found = found || have == wanted;
                granted = granted && found;
            }
        } catch (...) {
            // A reply that cannot be read takes the road of a failed exchange.
            onFail(std::current_exception());
            return;
        }
        // Stands outside the try, so an exception thrown by onSuccess is not taken for an
        // unreadable reply.
        if (granted) {
            const std::string message = "Silent sign in successful. Current token is still valid.";
            detail::facebookDebug(message);
            callback->onSuccess(SignInResult(wrapper->getAccessToken(), message));
            return;
        }
        // The token works but lacks a permission, so it is dropped from memory before the GUI
        // sign-in is started.
        wrapper->signOut();
        const std::string message =
            "Used access_token is valid but new permissions need to be granted. Need GUI sign in.";
        detail::facebookDebug(message);
        callback->onError(DOZFacebookError(message));
        guiSignIn(*wrapper);
    }

    // Reached for a timeout or for a status outside 200 to 299; either one drops the token in
    // memory. Signing out comes before the report, so the callback already finds the wrapper
    // signed out.
    void onError(const DOZFacebookError& error) override {
        const std::shared_ptr<DOZFacebookBasic> wrapper = owner.lock();
        if (!wrapper || !callback) return;
        wrapper->signOut();
        detail::facebookDebug("Silent sign in request error: " + replyExcerpt(error.getErrorMessage()));
        callback->onError(error);
        guiSignIn(*wrapper);
    }

    // Besides failed exchanges this serves unreadable replies from onSuccess, and requests that
    // graph gives up before sending. In the latter case it runs inside startSilentSignIn, on the
    // caller's thread.
    void onFail(std::exception_ptr failure) override {
        const std::shared_ptr<DOZFacebookBasic> wrapper = owner.lock();
        if (!wrapper || !callback) return;
        wrapper->signOut();
        detail::facebookDebug("Silent sign in failed: ", failure);
        callback->onFail(failure);
        guiSignIn(*wrapper);
    }

    void onCancel() override {
        const std::shared_ptr<DOZFacebookBasic> wrapper = owner.lock();
        if (!wrapper || !callback) return;
        wrapper->signOut();
        detail::facebookDebug("Silent sign in fail");
        callback->onCancel();
        guiSignIn(*wrapper);
    }

private:
    static bool answered(const doz::utils::JsonValue& element) {
        // The HTTP status of the whole batch says nothing about its parts, so each element's own
        // code is checked. A null element, a code that is not a number or a missing body counts as
        // unanswered.
        const doz::utils::JsonValue* code = element.get("code");
        return code != nullptr && code->isNumber() && code->asLong() == 200 && element.get("body") != nullptr;
    }

    // The GUI sign-in follows only while this attempt's sign-in is still the one in progress.
    void guiSignIn(DOZFacebookBasic& wrapper) {
        // Compared after the report: if the callback began another sign-in with a different
        // callback object from there, this attempt steps back.
        if (wrapper.currentCallback() == callback) wrapper.startGUISignIn();
    }

    std::weak_ptr<DOZFacebookBasic> owner;
    std::shared_ptr<DOZFacebookCallback<SignInResult>> callback;
    // A copy taken when the attempt started, so a later beginSignIn does not change what this
    // reply is compared with.
    std::vector<std::string> permissions;
};

// Without an application or a file name no preferences are opened, which is why each use of the
// pointer tests it for null.
DOZFacebookBasic::DOZFacebookBasic(DOZFacebookConfig config) : config(std::move(config)) {
    if (doz::Doz::app != nullptr && this->config.PREF_FILENAME) {
        preferences = &doz::Doz::app->getPreferences(*this->config.PREF_FILENAME);
    }
}

// Returns a shared pointer, so a caller can go on using the token after another thread has signed
// out.
std::shared_ptr<DOZFacebookAccessToken> DOZFacebookBasic::getAccessToken() {
    std::lock_guard<std::mutex> guard(lock);
    return accessToken;
}

bool DOZFacebookBasic::isSignedIn() {
    std::lock_guard<std::mutex> guard(lock);
    return accessToken != nullptr;
}

// Drops only the token in memory, whatever the argument. The stored data stays until
// deleteTokenData, so loadAccessToken can bring the token back.
void DOZFacebookBasic::signOut(bool) { setAccessToken(nullptr); }

void DOZFacebookBasic::setAccessToken(std::shared_ptr<DOZFacebookAccessToken> token) {
    // The mutex is not recursive, so this must not be called with the lock held.
    std::lock_guard<std::mutex> guard(lock);
    accessToken = std::move(token);
}

// Replaces the previous sign-in's callback and permissions. A silent attempt still running for
// another callback then finds itself out of date and does not open the GUI sign-in.
void DOZFacebookBasic::beginSignIn(std::shared_ptr<DOZFacebookCallback<SignInResult>> signInCallback,
                                   std::vector<std::string> signInPermissions) {
    std::lock_guard<std::mutex> guard(lock);
    callback = std::move(signInCallback);
    permissions = std::move(signInPermissions);
}

std::shared_ptr<DOZFacebookCallback<SignInResult>> DOZFacebookBasic::currentCallback() {
    std::lock_guard<std::mutex> guard(lock);
    return callback;
}

std::vector<std::string> DOZFacebookBasic::currentPermissions() {
    std::lock_guard<std::mutex> guard(lock);
    return permissions;
}

// The preferences file name doubles as the secret's name, so saving, loading and removing address
// the same entry.
std::string DOZFacebookBasic::secretName() const { return config.PREF_FILENAME.value_or(""); }

// Only stores the token; the one in use changes through setAccessToken or loadAccessToken.
void DOZFacebookBasic::storeNewToken(const DOZFacebookAccessToken& token) {
    detail::facebookDebug("Storing a new access token.");
    const std::shared_ptr<SecretStore> secrets = DOZFacebookSystem::getSecretStore();
    if (secrets) {
        if (!secrets->save(secretName(), token.getToken())) {
            detail::facebookError("The access token could not be stored.");
        }
    } else {
        // Without a secret store the token text is kept in this object alone and is lost with it;
        // it is not written to the preferences.
        std::lock_guard<std::mutex> guard(lock);
        unsavedToken = token.getToken();
        unsavedExpiry = token.getExpiresAt();
    }
    if (preferences != nullptr) {
        // loadAccessToken prefers a text under this key to the secret store, so an old one left
        // here would win over the new token.
        preferences->remove(ACCESS_TOKEN_KEY);
        preferences->putLong(EXPIRES_AT_KEY, token.getExpiresAt());
        preferences->flush();
    }
}

void DOZFacebookBasic::loadAccessToken() {
    const std::shared_ptr<SecretStore> secrets = DOZFacebookSystem::getSecretStore();
    std::optional<std::string> text;
    int64_t expiresAt = 0;
    if (preferences != nullptr && preferences->contains(ACCESS_TOKEN_KEY)) {
        // An older store kept the token text among the preferences: it moves to the secret
        // store (when there is one) and leaves the preferences.
        text = preferences->getString(ACCESS_TOKEN_KEY);
        // The text leaves the preferences only after a successful save; otherwise it stays there
        // for the next load.
        if (secrets && secrets->save(secretName(), *text)) {
            preferences->remove(ACCESS_TOKEN_KEY);
            preferences->flush();
        }
    }
    if (!text) {
        if (secrets) {
            text = secrets->load(secretName());
        } else {
            std::lock_guard<std::mutex> guard(lock);
            text = unsavedToken;
            expiresAt = unsavedExpiry;
        }
    }
    // With preferences at hand their expiry replaces the one read above. A missing entry gives 0,
    // and the token is then not loaded.
    if (preferences != nullptr) expiresAt = preferences->getLong(EXPIRES_AT_KEY, 0);
    // Asks only whether an expiry is recorded, not whether it still lies ahead. When the test
    // fails, the token already in use is left as it is.
    if (text && expiresAt > 0) {
        setAccessToken(std::make_shared<DOZFacebookAccessToken>(*text, expiresAt));
        detail::facebookDebug("Loaded the stored access token.");
    } else {
        detail::facebookDebug("Could not load existing accessToken.");
    }
}

// Clears the places loadAccessToken reads from: the secret store, the copy in memory and the
// preferences. The token in use is not touched; signOut drops that one.
void DOZFacebookBasic::deleteTokenData() {
    if (const std::shared_ptr<SecretStore> secrets = DOZFacebookSystem::getSecretStore()) secrets->remove(secretName());
    {
        std::lock_guard<std::mutex> guard(lock);
        unsavedToken.reset();
        unsavedExpiry = 0;
    }
    if (preferences != nullptr) {
        preferences->remove(ACCESS_TOKEN_KEY);
        preferences->remove(EXPIRES_AT_KEY);
        preferences->flush();
    }
}

// Needs a token in memory, so loadAccessToken or setAccessToken has to come first. Without one the
// call ends with a log line.
void DOZFacebookBasic::startSilentSignIn() {
    if (!isSignedIn()) {
        detail::facebookDebug("Silent sign in fail. No existing access token.");
        return;
    }
    detail::facebookDebug("Starting silent sign in.");
    DOZFacebookGraphRequest request;
    request.setMethod("POST")
        .setNode("")
        .putField("batch", SILENT_SIGN_IN_BATCH)
        .putField("include_headers", "false")
        .useCurrentAccessToken();
    // weak_from_this yields an empty pointer unless a shared_ptr owns this object, and the handler
    // would then drop every reply.
    newGraphRequest(request, std::make_shared<SilentSignInHandler>(weak_from_this(), currentCallback(),
                                                                   currentPermissions()));
}

void DOZFacebookBasic::newGraphRequest(Request& request, std::shared_ptr<DOZFacebookCallback<JsonResult>> target) {
    graph(request, std::move(target));
}

// Problems found before sending are reported through onFail within this call. Once the request is
// handed to the net service, the listener reports instead.
void DOZFacebookBasic::graph(Request& request, std::shared_ptr<DOZFacebookCallback<JsonResult>> target) {
    // Read once, so a sign-out on another thread cannot change the token between the steps below.
    const std::shared_ptr<DOZFacebookAccessToken> token = getAccessToken();
    const std::string& method = request.getMethod();
    const bool withToken = request.isUseCurrentAccessToken() && token != nullptr;
    const bool tokenInBody = withToken && methodCarriesBody(method);

    // Version "v23.0" and node "me" append "v23.0/me". Nothing is put between the base address and
    // the version, so the base has to bring its own slash.
    const std::string url = request.getUrl() + config.GRAPH_API_VERSION + "/" + request.getNode();
    // Checked before the token is attached to anything, so a refused address never gets it.
    if (const std::optional<std::string> refusal = detail::graphAddressRefusal(url, GraphSettings::current())) {
        detail::facebookError("Graph request refused: " + *refusal);
        if (target) {
            target->onFail(std::make_exception_ptr(doz::utils::IllegalStateException("Graph request refused: " + *refusal)));
        }
        return;
    }

    auto http = std::make_shared<doz::Net::HttpRequest>(method);
    http->setUrl(url);
    http->setTimeOut(request.getTimeout());
    // The address check covers only this url; a followed redirect could lead to one that was not
    // checked.
    http->setFollowRedirects(false);
    if (const auto headers = request.getHeaders()) {
        for (const auto& [name, value] : *headers) http->setHeader(name, value);
    }
    // Methods without a body carry the token in a header, which keeps it out of the url.
    if (withToken && !tokenInBody) http->setHeader("Authorization", "Bearer " + token->getToken());

    std::optional<std::string> content = request.getContent();
    if (tokenInBody) {
        // The body is encoded again from the fields, with the token among them, and replaces the
        // content read above.
        if (dynamic_cast<const DOZFacebookGraphRequest*>(&request) != nullptr) {
            RequestFields fields = request.getFields();
            bool replaced = false;
            for (auto& field : fields) {
                // A token field the caller set is overwritten rather than joined by a second one
                // with the same key.
                if (field.first == ACCESS_TOKEN_KEY) {
                    field.second = token->getToken();
                    replaced = true;
                }
            }
            if (!replaced) fields.emplace_back(ACCESS_TOKEN_KEY, token->getToken());
            content = DOZFacebookGraphRequest::formEncode(fields);
        } else {
            // For other request types the token is appended as one more form pair: content "a=1"
            // becomes "a=1&" followed by the pair. Missing or empty content becomes the pair
            // alone, without a leading "&".
            const std::string pair = std::string(ACCESS_TOKEN_KEY) + "=" +
                                     DOZFacebookGraphRequest::encode(token->getToken(), "UTF-8");
            content = content && !content->empty() ? *content + "&" + pair : pair;
        }
    }
    // Text content takes precedence; the stream is asked for only when there is none.
    if (content) {
        http->setContent(content);
    } else if (const std::shared_ptr<doz::io::InputStream> stream = request.getContentStream()) {
        try {
            http->setContent(stream, stream->available());
        } catch (...) {
            // A request whose body cannot be read is not sent without it.
            detail::facebookFailure("The Graph request's content cannot be read", std::current_exception());
            if (target) target->onFail(std::current_exception());
            return;
        }
    }
    if (doz::Doz::net == nullptr) {
        if (target) target->onFail(std::make_exception_ptr(doz::utils::IllegalStateException("No network service")));
        return;
    }
    // From here the listener holds the callback, and target is empty after the move.
    doz::Doz::net->sendHttpRequest(std::move(http), std::make_shared<GraphReplyListener>(std::move(target)));
}

// The texts are not simply the lowercased names: RewardedVideo gives "rewarded_video". The final
// return serves values outside the enumeration.
std::string DOZFacebookBasic::adTypeText(AdType type) {
    switch (type) {
        case AdType::Banner: return "banner";
        case AdType::Interstitial: return "interstitial";
        case AdType::RewardedVideo: return "rewarded_video";
        case AdType::Native: return "native";
    }
    return "";
}

// Lowercases the enumerator's name, so Google is logged and passed on as "google".
void DOZFacebookBasic::logCompletedRegistration(RegistrationMethod method) {
    const std::string value = lowerPermissionText(std::string(doz::utils::enumName(method)));
    detail::facebookInfo(TAG, "CompletedRegistration: " + value);
    logEventCompletedRegistration(value);
}

void DOZFacebookBasic::logAchievedLevel(int32_t level) {
    const std::string value = std::to_string(level);
    detail::facebookInfo(TAG, "AchievedLevel: " + value);
    logEventAchievedLevel(value);
}

void DOZFacebookBasic::logAdClick(AdType type) {
    const std::string value = adTypeText(type);
    detail::facebookInfo(TAG, "AdClick: " + value);
    logEventAdClick(value);
}

// The sum becomes text only for the log line; the event itself gets the number.
void DOZFacebookBasic::logAdImpression(AdType type, double valueToSum) {
    const std::string value = adTypeText(type);
    detail::facebookInfo(TAG, "AdImpression: " + value + ". ValueToSum: " + doz::utils::doubleToString(valueToSum));
    logEventAdImpression(value, valueToSum);
}

void DOZFacebookBasic::logSpentCredits(const std::string& contentId, const std::string& contentType, double valueToSum) {
    detail::facebookInfo(TAG, "SpentCredits: " + contentId + ". ContentType: " + contentType +
                                  ". ValueToSum: " + doz::utils::doubleToString(valueToSum));
    logEventSpentCredits(contentId, contentType, valueToSum);
}

}  // namespace dozfacebook
