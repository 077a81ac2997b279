#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "doz/utils/Enums.h"
#include "dozfacebook/DOZFacebook.h"

namespace doz::io {
class InputStream;
}
namespace doz::utils {
class JsonValue;
}

namespace dozfacebook {

/// Where Graph requests may go: the base address (a setting of the build, https, ending in "/")
/// and the hosts a request may reach. A request to any other host, or not over https, is refused
/// before anything is sent. Tests point both at a loopback server.
struct GraphSettings {
    std::string baseUrl = "https://graph.facebook.com/";
    /// "host" or "host:port"; empty means the base address's own host only.
    std::vector<std::string> allowedHosts;

    static GraphSettings current();
    static void set(GraphSettings settings);
    static void resetForTests();
};

/// Field pairs in insertion order; a key may occur twice (putFields appends).
using RequestFields = std::vector<std::pair<std::string, std::string>>;

/// A Graph API request: node, method, time-out and form fields.
class Request {
public:
    virtual ~Request() = default;
    virtual const std::string& getNode() const = 0;
    virtual Request& setNode(std::string_view graphPath) = 0;
    virtual const std::string& getUrl() const = 0;
    virtual Request& useCurrentAccessToken() = 0;
    virtual bool isUseCurrentAccessToken() const = 0;
    virtual const std::string& getMethod() const = 0;
    virtual Request& setMethod(std::string method) = 0;
    virtual int32_t getTimeout() const = 0;
    virtual Request& setTimeout(int32_t milliseconds) = 0;
    /// Extra headers, or none.
    virtual std::optional<std::vector<std::pair<std::string, std::string>>> getHeaders() const = 0;
    /// The content as text, or none.
    virtual std::optional<std::string> getContent() const = 0;
    virtual std::shared_ptr<doz::io::InputStream> getContentStream() const = 0;
    virtual Request& putField(std::string key, std::string value) = 0;
    virtual Request& putFields(const RequestFields& fields) = 0;
    virtual std::string getJavascriptObjectString() const = 0;
    virtual const RequestFields& getFields() const = 0;
};

class AbstractRequest : public Request {
public:
    const std::string& getNode() const override { return node; }
    /// Trims blanks at both ends and removes one leading "/".
    AbstractRequest& setNode(std::string_view graphPath) override;
    const std::string& getUrl() const override { return url; }
    AbstractRequest& useCurrentAccessToken() override {
        useCurrentAccessToken_ = true;
        return *this;
    }
    bool isUseCurrentAccessToken() const override { return useCurrentAccessToken_; }
    const std::string& getMethod() const override { return method; }
    AbstractRequest& setMethod(std::string value) override {
        method = std::move(value);
        return *this;
    }
    int32_t getTimeout() const override { return timeout; }
    AbstractRequest& setTimeout(int32_t milliseconds) override {
        timeout = milliseconds;
        return *this;
    }
    /// A new key is appended; an existing one gets the new value in its old place.
    AbstractRequest& putField(std::string key, std::string value) override;
    /// Appends every pair after the existing ones, duplicates included.
    AbstractRequest& putFields(const RequestFields& fields) override;
    const RequestFields& getFields() const override { return fields; }

protected:
    AbstractRequest();

private:
    std::string node;
    std::string url;
    bool useCurrentAccessToken_ = false;
    std::string method = "GET";
    int32_t timeout = 10000;
    RequestFields fields;
};

/// A Graph request whose fields travel form-encoded.
class DOZFacebookGraphRequest : public AbstractRequest {
public:
    static constexpr const char* defaultEncoding = "UTF-8";
    static constexpr const char* nameValueSeparator = "=";
    static constexpr const char* parameterSeparator = "&";

    DOZFacebookGraphRequest() = default;

    DOZFacebookGraphRequest& useCurrentAccessToken() override {
        AbstractRequest::useCurrentAccessToken();
        return *this;
    }
    DOZFacebookGraphRequest& setNode(std::string_view graphPath) override {
        AbstractRequest::setNode(graphPath);
        return *this;
    }
    DOZFacebookGraphRequest& setMethod(std::string value) override {
        AbstractRequest::setMethod(std::move(value));
        return *this;
    }
    DOZFacebookGraphRequest& setTimeout(int32_t milliseconds) override {
        AbstractRequest::setTimeout(milliseconds);
        return *this;
    }
    DOZFacebookGraphRequest& putField(std::string key, std::string value) override {
        AbstractRequest::putField(std::move(key), std::move(value));
        return *this;
    }
    DOZFacebookGraphRequest& putFields(const RequestFields& values) override {
        AbstractRequest::putFields(values);
        return *this;
    }

    std::optional<std::vector<std::pair<std::string, std::string>>> getHeaders() const override {
        return std::nullopt;
    }
    std::optional<std::string> getContent() const override { return formEncode(getFields()); }
    std::shared_ptr<doz::io::InputStream> getContentStream() const override { return nullptr; }
    /// `key:"value"` pairs joined by commas, no braces. Values are escaped as JSON strings, and a
    /// key that is not a plain name is written as a JSON string, so no field can break out.
    std::string getJavascriptObjectString() const override;

    /// The form encoding of the text in the named encoding; only "UTF-8" is known, any other
    /// name is an IllegalArgumentException.
    static std::string encode(std::string_view content, std::string_view encoding);
    /// "k=v" pairs joined by "&", each part form-encoded.
    static std::string formEncode(const RequestFields& fields);
};

/// A parsed JSON reply.
class JsonResult : public Result {
public:
    explicit JsonResult(std::shared_ptr<doz::utils::JsonValue> value);
    /// Parses the text; text that is not JSON raises the reader's SerializationException.
    explicit JsonResult(const std::string& json);

    const std::shared_ptr<doz::utils::JsonValue>& getJsonValue() const { return jsonValue; }
    /// Replaces the value; the message stays.
    void setJsonValue(std::shared_ptr<doz::utils::JsonValue> value) { jsonValue = std::move(value); }
    /// Parses the text into the value; the message stays.
    void setJsonString(const std::string& json);

private:
    std::shared_ptr<doz::utils::JsonValue> jsonValue;
};

/// A request to friends, sent through the network's dialog. Every field is absent until set.
class DOZFacebookGameRequest {
public:
    enum class ActionType { SEND, ASKFOR, TURN };
    enum class Filters { APP_USERS, APP_NON_USERS };

    const std::optional<std::string>& getMessage() const { return message; }
    DOZFacebookGameRequest& setMessage(std::string value) {
        message = std::move(value);
        return *this;
    }
    const std::optional<std::vector<std::string>>& getRecipients() const { return recipients; }
    void setRecipients(std::vector<std::string> value) { recipients = std::move(value); }
    const std::optional<std::string>& getData() const { return data; }
    DOZFacebookGameRequest& setData(std::string value) {
        data = std::move(value);
        return *this;
    }
    const std::optional<std::string>& getTitle() const { return title; }
    DOZFacebookGameRequest& setTitle(std::string value) {
        title = std::move(value);
        return *this;
    }
    const std::optional<ActionType>& getActionType() const { return actionType; }
    DOZFacebookGameRequest& setActionType(ActionType value) {
        actionType = value;
        return *this;
    }
    const std::optional<std::string>& getObjectId() const { return objectId; }
    DOZFacebookGameRequest& setObjectId(std::string value) {
        objectId = std::move(value);
        return *this;
    }
    const std::optional<Filters>& getFilters() const { return filters; }
    DOZFacebookGameRequest& setFilters(Filters value) {
        filters = value;
        return *this;
    }
    const std::optional<std::vector<std::string>>& getSuggestions() const { return suggestions; }
    DOZFacebookGameRequest& setSuggestions(std::vector<std::string> value) {
        suggestions = std::move(value);
        return *this;
    }

private:
    std::optional<std::string> message;
    std::optional<std::vector<std::string>> recipients;
    std::optional<std::string> data;
    std::optional<std::string> title;
    std::optional<ActionType> actionType;
    std::optional<std::string> objectId;
    std::optional<Filters> filters;
    std::optional<std::vector<std::string>> suggestions;
};

class GameRequestResult : public Result {
public:
    GameRequestResult(std::string requestId, std::vector<std::string> recipients)
        : Result("Game Request Result"), requestId(std::move(requestId)), recipients(std::move(recipients)) {}
    const std::string& getRequestId() const { return requestId; }
    const std::vector<std::string>& getRecipients() const { return recipients; }

private:
    std::string requestId;
    std::vector<std::string> recipients;
};

}  // namespace dozfacebook

template <>
struct doz::utils::EnumTraits<dozfacebook::DOZFacebookGameRequest::ActionType> {
    static constexpr std::string_view typeName = "DOZFacebookGameRequest.ActionType";
    static constexpr std::array<std::string_view, 3> names{"SEND", "ASKFOR", "TURN"};
};

template <>
struct doz::utils::EnumTraits<dozfacebook::DOZFacebookGameRequest::Filters> {
    static constexpr std::string_view typeName = "DOZFacebookGameRequest.Filters";
    static constexpr std::array<std::string_view, 2> names{"APP_USERS", "APP_NON_USERS"};
};
