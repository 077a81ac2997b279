#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace nubo::core::logger {

/// Lets chosen players send the captured log of their play to the back office's report endpoint.
/// It asks once per player whether that player may send logs (any 2xx answer allows it) and
/// announces each change; it posts log reports (device, screen, an optional message and the
/// string logger's lines) as raw text.
///
/// Threads: its operations run on the render thread; the answers arrive on the net service's
/// threads, change the stored answers under the client's lock and hand everything else (events,
/// popups, removing the lines sent) to the render thread, where nothing happens once the client
/// is disposed or gone. After a successful upload only the lines that were sent are removed.
class RestClient : public std::enable_shared_from_this<RestClient> {
public:
    /// Hears that the current player's data changed.
    class UserDataChangeListener {
    public:
        virtual ~UserDataChangeListener() = default;
        virtual void userDataChanged() = 0;
    };

    /// What the client needs of the game: the current player, the endpoint, the event that
    /// announces a changed answer, the user-data-change subscription and a message popup.
    /// Called on the render thread.
    class Host {
    public:
        virtual ~Host() = default;
        /// The current player's id; 0 without a player.
        virtual int64_t getUserId() = 0;
        /// The report endpoint (the back office's REST base + "report.php"); nullopt or empty when unset.
        virtual std::optional<std::string> getRestReportUrl() = 0;
        /// Publishes RestAccessChangedEvent.
        virtual void publishRestAccessChanged() = 0;
        /// Registers the listener (borrowed until removed).
        virtual void addUserDataChangeListener(UserDataChangeListener* listener) = 0;
        virtual void removeUserDataChangeListener(UserDataChangeListener* listener) = 0;
        /// Shows the game's message popup with the text.
        virtual void showMessagePopup(const std::string& text) = 0;
        /// The secrets a report must never carry (account and push tokens, say); none by default.
        virtual std::vector<std::string> getCredentials() { return {}; }
    };

    /// What stands in a report for a credential.
    static constexpr const char* HIDDEN_CREDENTIAL = "[hidden]";
    /// The text with every occurrence of each secret replaced by HIDDEN_CREDENTIAL, the longest
    /// secrets first (so that a secret holding another is hidden whole); empty secrets are skipped.
    static std::string hideCredentials(std::string text, std::vector<std::string> secrets);

    /// Registers with the host and runs the first permission check.
    static std::shared_ptr<RestClient> create(std::shared_ptr<Host> host);
    ~RestClient();
    RestClient(const RestClient&) = delete;
    RestClient& operator=(const RestClient&) = delete;

    /// Leaves the host's user-data changes; later answers change nothing visible. Idempotent.
    void dispose();
    /// The stored answer for the current player; false while there is none.
    bool isCurrentUserAllowedAccess();
    /// Builds and posts a report; without an endpoint or player, "Cannot send log" is the only
    /// outcome. Every credential the host names is replaced in the whole text, the captured lines
    /// included, before it goes out.
    void sendLogReport(const std::string& message);

    /// The request address for the current player: the endpoint + "?type=game_log&clid=" + id;
    /// nullopt without an endpoint or with an id of 0 or below.
    std::optional<std::string> getReportGameLogUrl();

private:
    class Listener;
    class PermissionAnswer;
    class UploadAnswer;

    explicit RestClient(std::shared_ptr<Host> host);
    void checkCurrentUserAccess(bool initial);
    /// Stores a status answer, or reports a failure; on a net service thread.
    void permissionAnswered(int64_t id, std::optional<int32_t> status, const std::string& failure);
    void showSuccessPopup(const std::string& text);
    void showFailurePopup(const std::string& text);
    /// Runs `task` on the render thread while the client is alive and not disposed.
    void onRenderThread(std::function<void(RestClient&)> task);

    std::shared_ptr<Host> host_;
    std::unique_ptr<Listener> listener_;
    std::mutex lock_;
    std::map<int64_t, bool> mClientAccess;
    std::set<int64_t> mPendingRequests;
    bool disposed_ = false;
    const bool mShowFailurePopup = false;
    const bool mShowSuccessPopup = true;
};

}  // namespace nubo::core::logger
