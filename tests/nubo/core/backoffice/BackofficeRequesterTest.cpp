/*
 * Drives a BackofficeRequester against a loopback HTTPS server and checks both ends: what arrives
 * on the wire and how the request is reported back. A test fills a request record, shares it as
 * const and sends it; the server keeps the request and answers with the fixture's current reply.
 * The outcome comes back through one of three callbacks into a locked list, from which next()
 * hands outcomes to the test thread in order. Tests therefore set the reply before sending and
 * take the outcome before they change it again. Log lines are captured as well, because URLs may
 * be logged but passwords and tokens may not.
 */
#include "nubo/core/backoffice/BackofficeRequester.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "nubo/core/backoffice/gamingportal/ChangeNicknameRequest.h"
#include "nubo/core/backoffice/gamingportal/ChangeNicknameResponse.h"
#include "nubo/core/backoffice/gamingportal/ChangePasswordRequest.h"
#include "nubo/core/backoffice/gamingportal/ChangePasswordResponse.h"
#include "nubo/core/backoffice/gamingportal/CreateSupportTicketRequest.h"
#include "nubo/core/backoffice/gamingportal/ForgotPasswordRequest.h"
#include "nubo/core/backoffice/gamingportal/GeneratePlexaAuthTokenRequest.h"
#include "nubo/core/backoffice/gamingportal/RegisterAccountRequest.h"
#include "nubo/core/backoffice/gamingportal/ValidateEmailExistsRequest.h"
#include "nubo/core/backoffice/gamingportal/ValidateNicknameExistsRequest.h"
#include "nubo/core/backoffice/gamingportal/ValidateUsernameExistsRequest.h"
#include "nubo/core/backoffice/gamingportal/ValidateUsernameExistsResponse.h"
#include "nubo/core/backoffice/pushnotification/PushNotificationRegisterRequest.h"
#include "nubo/core/backoffice/pushnotification/PushNotificationUnregisterRequest.h"
#include "nubo/core/backoffice/socialintegration/DeleteAccountRequest.h"
#include "nubo/core/backoffice/socialintegration/DeleteAccountResponse.h"
#include "nubo/core/backoffice/socialintegration/UserProfileRequest.h"
#include "nubo/core/backoffice/socialintegration/UserProfileResponse.h"
#include "nubo/support/LogCapture.h"
#include "support/LoopbackFrameServer.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScopedHttpSettings.h"
#include "support/TempFolder.h"
#include "support/TestApplication.h"
#include "support/TestCertificateAuthority.h"

namespace nubo::core::backoffice {
namespace {

using core::enums::TokenProvider;
using doz::support::LoopbackHttpServer;
using enums::ResponseStatus;
using namespace gamingportal;
using namespace pushnotification;
using namespace socialintegration;
using packets::BackofficeResponse;

// How each request ended, as the requester reported it on the HTTP service's thread.
class RecordingRequester : public BackofficeRequester {
public:
    using BackofficeRequester::BackofficeRequester;
    // The senders by service and by method, for the tests.
    using BackofficeRequester::sendChangeNicknameRequest;
    using BackofficeRequester::sendChangePasswordRequest;
    using BackofficeRequester::sendCreateSupportTicketRequest;
    using BackofficeRequester::sendDeleteAccountRequest;
    using BackofficeRequester::sendForgotPasswordRequest;
    using BackofficeRequester::sendGamingPortalRequest;
    using BackofficeRequester::sendGeneratePlexaAuthTokenRequest;
    using BackofficeRequester::sendPushNotificationRegisterRequest;
    using BackofficeRequester::sendPushNotificationRequest;
    using BackofficeRequester::sendPushNotificationUnregisterRequest;
    using BackofficeRequester::sendRegisterAccountRequest;
    using BackofficeRequester::sendSocialIntegrationRequest;
    using BackofficeRequester::sendUserProfileRequest;
    using BackofficeRequester::sendValidateEmailExistsRequest;
    using BackofficeRequester::sendValidateNicknameExistsRequest;
    using BackofficeRequester::sendValidateUsernameExistsRequest;

    struct Outcome {
        std::string kind;  // "finished", "failed" or "cancelled"
        // Null for failed and cancelled requests, and also for a finished one whose body could not
        // be read into a record, so a test has to look at kind as well.
        std::shared_ptr<BackofficeResponse> response;
    };

    // The three callbacks do nothing but queue an outcome, so assertions stay on the test thread,
    // where an ASSERT can end the test.
    void onRequestFinished(const Request&, const std::shared_ptr<BackofficeResponse>& response) override {
        add({"finished", response});
    }
    void onRequestFailed(const Request&) override { add({"failed", nullptr}); }
    void onRequestCancelled(const Request&) override { add({"cancelled", nullptr}); }

    /// The next outcome (waiting up to 20 s); "none" when it never came.
    Outcome next() {
        // A unique_lock is needed here because wait_for releases the mutex while it sleeps, which
        // lets add() get in.
        std::unique_lock guard(lock);
        // The predicate is checked before the first sleep, so an outcome that arrived before this
        // call is returned at once, and a spurious wake-up just goes back to waiting.
        if (!changed.wait_for(guard, std::chrono::seconds(20), [&] { return taken < outcomes.size(); })) return {"none", nullptr};
        // Outcomes are stepped over, not erased, and returned as a copy: a later push_back may
        // move the vector's elements.
        return outcomes[taken++];
    }
    // Counts what was ever reported, including outcomes next() has already handed out. It does not
    // wait, so it tells what has been reported up to this moment.
    size_t count() {
        std::lock_guard guard(lock);
        return outcomes.size();
    }

private:
    void add(Outcome outcome) {
        {
            // The inner block ends the lock before notify_all, so a woken next() does not run
            // straight into a mutex that is still held.
            std::lock_guard guard(lock);
            outcomes.push_back(std::move(outcome));
        }
        changed.notify_all();
    }

    // Guards outcomes and taken, which the callbacks and the test thread share.
    std::mutex lock;
    std::condition_variable changed;
    std::vector<Outcome> outcomes;
    // Index of the next outcome to hand out; it stays at or below outcomes.size() because next()
    // advances it after the predicate has held.
    size_t taken = 0;
};

// Builds a reply with a JSON content type around any body, valid JSON or not. The reason text is
// the same for every status, so the tests tell replies apart by the number alone.
LoopbackHttpServer::Response jsonReply(std::string body, int32_t status = 200) {
    LoopbackHttpServer::Response response;
    response.status = status;
    response.reason = "Status";
    response.headers = {{"Content-Type", "application/json; charset=utf-8"}};
    response.body = std::move(body);
    return response;
}

// A back office over TLS whose certificate the HTTP layer trusts; every path answers `reply`.
class BackofficeRequesterTest : public ::testing::Test {
protected:
    std::shared_ptr<RecordingRequester> requester(const LoopbackHttpServer& on, const std::string& base = "/Plexa/") {
        return std::make_shared<RecordingRequester>(on.url(base));
    }
    // Routes the five paths whose replies the tests read. Any other path stays without a route,
    // and a request to it ends as failed, which the wire tests make use of by not calling this at
    // all.
    void answerEverything(LoopbackHttpServer& on) {
        for (const char* path : {"/Plexa/Services/GamingPortal.svc/PlayerChangePassword",
                                 "/Plexa/Services/GamingPortal.svc/PlayerChangeNickname",
                                 "/Plexa/Services/GamingPortal.svc/PlayerValidateUsernameExists",
                                 "/Plexa/Services/SocialIntegration.svc/UserProfile",
                                 "/Plexa/Services/SocialIntegration.svc/DeleteAccount"}) {
            // The handler looks up the reply member when a request comes in, so a test can route
            // once and then assign a new reply before each send.
            on.route(path, [this](const LoopbackHttpServer::Request&) { return reply(); });
        }
    }
    doz::support::TestApplication app;
    nubo::support::LogCapture log;
    doz::support::TempFolder temp;
    // Members are built in the order they are declared, and the ones below rely on it: the
    // authority and the folder must exist before the certificate is written and the server gets
    // its own.
    doz::support::TestCertificateAuthority authority;
    const std::string bundle = temp / "authority.pem";
    // The lambda runs on the spot, as the settings are built: it writes the authority's
    // certificate to the bundle file first and then names that file as the CA bundle. Without it
    // the HTTP layer would have no reason to accept the test server's certificate.
    const doz::support::ScopedHttpSettings trusting{[this] {
        platform::http::HttpConnection::Settings settings;
        authority.writeCertificate(bundle);
        settings.caBundle = bundle;
        return settings;
    }()};
    LoopbackHttpServer server{doz::support::TestCertificateAuthority::serverContext(
        authority.issueServerCertificate({"127.0.0.1"}))};
    // An empty object parses as JSON but lacks required keys such as StatusCode, so tests that
    // want a record replace this.
    std::function<LoopbackHttpServer::Response()> reply = [] { return jsonReply("{}"); };
};

template <typename R>
std::shared_ptr<const R> share(R request) {
    // The parameter is taken by value, so share(change) copies and leaves the local record usable
    // for another send or for further edits, while what the requester gets is const and no longer
    // tied to the local.
    return std::make_shared<const R>(std::move(request));
}

// An unregister record labelled with the method: another push method's, or one with no sender.
std::shared_ptr<const PushNotificationUnregisterRequest> unregisterLabelled(enums::PushNotificationMethod method) {
    PushNotificationUnregisterRequest request;
    // The label replaces the record's own method, so class and method disagree. That is how the
    // tests reach the choice of sender by method with a record that does not fit it.
    request.method = method;
    return share(request);
}

TEST(BackofficeHelperTest, AddressesAreTheTrimmedBaseServicesSegmentAndPath) {
    // The capture has to be in place before a helper is built, because the constructor is what
    // logs the base URL.
    nubo::support::LogCapture log;
    for (const char* base : {" https://h/x ", "https://h/x/", "\thttps://h/x/\n"}) {
        // Blanks, tabs and line breaks around the base are dropped, and a slash is added just
        // where it is missing, so all three spellings end in a single slash before Services.
        EXPECT_EQ(BackofficeHelper(base).backofficeUrl, "https://h/x/Services/") << base;
    }
    EXPECT_TRUE(log.contains("INFO BaseURL: https://h/x/Services/"));
    const BackofficeHelper helper("https://h/x");
    using G = enums::GamingPortalMethod;
    // Pairs of a built URL and its expected tail. The tail cannot be derived from the enum name:
    // RegisterAccount maps to PlayerRegisterAccount, while CreateSupportTicket keeps its name
    // without the prefix.
    const std::pair<std::string, std::string> cases[] = {
        {helper.getUrl(G::GeneratePlexaAuthToken), "GamingPortal.svc/GeneratePlexaAuthToken"},
        {helper.getUrl(G::RegisterAccount), "GamingPortal.svc/PlayerRegisterAccount"},
        {helper.getUrl(G::ValidateUsernameExists), "GamingPortal.svc/PlayerValidateUsernameExists"},
        {helper.getUrl(G::ValidateEmailExists), "GamingPortal.svc/PlayerValidateEmailExists"},
        {helper.getUrl(G::ValidateNicknameExists), "GamingPortal.svc/PlayerValidateNicknameExists"},
        {helper.getUrl(G::ChangePassword), "GamingPortal.svc/PlayerChangePassword"},
        {helper.getUrl(G::ChangeNickname), "GamingPortal.svc/PlayerChangeNickname"},
        {helper.getUrl(G::CreateSupportTicket), "GamingPortal.svc/CreateSupportTicket"},
        {helper.getUrl(G::ForgotPassword), "GamingPortal.svc/PlayerForgotPassword"},
        {helper.getUrl(enums::PushNotificationMethod::Register), "PushNotification.svc/Register"},
        {helper.getUrl(enums::PushNotificationMethod::Unregister), "PushNotification.svc/Unregister"},
        {helper.getUrl(enums::SocialIntegrationMethod::UserProfile), "SocialIntegration.svc/UserProfile"},
        {helper.getUrl(enums::SocialIntegrationMethod::DeleteAccount), "SocialIntegration.svc/DeleteAccount"},
    };
    for (const auto& [url, path] : cases) EXPECT_EQ(url, "https://h/x/Services/" + path);
}

// Sends one record per row and compares the verb, path, query, body and content type that the
// server saw. No path is routed, so the requests all end as failed; the request itself is what
// counts here.
TEST_F(BackofficeRequesterTest, EachMethodSendsItsVerbPathQueryAndBody) {
    RegisterAccountRequest registration;
    registration.firstName = "Ana";
    registration.lastName = "B";
    registration.nickName = "ab";
    registration.userName = "ana";
    registration.email = "a@b.example";
    registration.password = "pw 1";
    registration.guestToken = "g";
    // An empty address is sent as ipAddress=none, the same as the unset one in the
    // GeneratePlexaAuthToken row.
    registration.ipAddress = "";
    ChangePasswordRequest change;
    change.oldPassword = "old";
    change.newPassword = "new";
    change.token = "t";
    change.provider = TokenProvider::Guest;
    ChangeNicknameRequest nickname;
    nickname.nickName = "n";
    nickname.token = "t";
    nickname.provider = TokenProvider::Default;
    ValidateUsernameExistsRequest userName;
    userName.userName = "u";
    ValidateEmailExistsRequest email;
    email.email = "e@x.example";
    ValidateNicknameExistsRequest nick;
    nick.nickName = "nn";
    UserProfileRequest profile;
    profile.token = "\xfb\xff?>";  // Base64 "+/8/Pg==": every form-encoded character.
    profile.provider = TokenProvider::Guest;
    // Copied before the device id is set, so the two rows differ in that field alone: an unset id
    // leaves the deviceId key out of the query instead of sending it empty.
    UserProfileRequest withDevice = profile;
    withDevice.deviceId = "dev-1";
    DeleteAccountRequest deletion;
    // The social integration methods put the token into the query as Base64, so abc arrives as
    // YWJj. The gaming portal rows send their token as it is.
    deletion.token = "abc";
    deletion.provider = TokenProvider::Facebook;
    CreateSupportTicketRequest ticket;
    // The parameters are optional and start out empty; emplace() has to create them before a field
    // can be set.
    ticket.parameters.emplace();
    ticket.parameters->email = "a@b.example";
    ticket.parameters->token = "t";
    ticket.parameters->provider = TokenProvider::Apple;
    ticket.parameters->message = "help";
    // The copy adds the attachment fields. In the row without them both keys are left out of the
    // body, and here the attachment text goes out unchanged.
    CreateSupportTicketRequest attached = ticket;
    attached.parameters->attachment = "QUJD";
    attached.parameters->attachmentType = "png";
    ForgotPasswordRequest reset;
    reset.parameters.emplace();
    reset.parameters->email = "a@b.example";
    reset.parameters->token = "t";
    // The message stays unset and is written as null, unlike the ticket's unset attachment, whose
    // key is dropped.
    reset.parameters->provider = TokenProvider::Default;
    PushNotificationRegisterRequest push;
    push.token = "tok";
    push.provider = TokenProvider::Default;
    push.uri = "apns:1";
    push.channel = "brisora";
    // isDebug is not touched, and the body still carries it, as the text "false". Every value in
    // this list of pairs is sent as a string.
    push.parameters.emplace();
    push.parameters->platformType = "Linux";
    push.parameters->osVersion = "12";
    push.parameters->language = "en";
    push.parameters->localTimeZoneDisplayName = "UTC";
    push.parameters->localTimeBaseUTCOffsetHours = "-5";
    push.parameters->clientVersion = "1.0.0.0";
    push.parameters->pluginVersion = "1.6.0";
    // Carries the same query fields as the register record but has no body; the request is still a
    // POST with a JSON content type.
    PushNotificationUnregisterRequest unregister;
    unregister.token = "tok";
    unregister.provider = TokenProvider::Default;
    unregister.uri = "apns:1";
    unregister.channel = "brisora";

    struct Case {
        std::shared_ptr<const packets::BackofficeRequest> request;
        std::string method, path, query, body;
        // True where the request must name application/json; for the GET rows the header must be
        // absent altogether.
        bool json;
    };
    const std::string s = "/Plexa/Services/";
    // The expected queries are form-encoded: a space becomes +, @ becomes %40 and : becomes %3A.
    // The key newPasword is spelled as it goes on the wire, and the log check at the end searches
    // for that same spelling.
    const Case cases[] = {
        {share(GeneratePlexaAuthTokenRequest{}), "GET", s + "GamingPortal.svc/GeneratePlexaAuthToken", "ipAddress=none", "", false},
        {share(registration), "GET", s + "GamingPortal.svc/PlayerRegisterAccount",
         "firstName=Ana&lastName=B&nickname=ab&userName=ana&emailAddress=a%40b.example&password=pw+1&guestToken=g&"
         "receivePromotional=false&ipAddress=none",
         "", false},
        {share(change), "GET", s + "GamingPortal.svc/PlayerChangePassword",
         "oldPassword=old&newPasword=new&token=t&type=9", "", false},
        {share(nickname), "GET", s + "GamingPortal.svc/PlayerChangeNickname", "nickname=n&token=t&type=0", "", false},
        {share(userName), "GET", s + "GamingPortal.svc/PlayerValidateUsernameExists", "username=u", "", false},
        {share(email), "GET", s + "GamingPortal.svc/PlayerValidateEmailExists", "emailAddress=e%40x.example", "", false},
        {share(nick), "GET", s + "GamingPortal.svc/PlayerValidateNicknameExists", "nickname=nn", "", false},
        {share(profile), "GET", s + "SocialIntegration.svc/UserProfile", "token=%2B%2F8%2FPg%3D%3D&type=9", "", false},
        {share(withDevice), "GET", s + "SocialIntegration.svc/UserProfile", "token=%2B%2F8%2FPg%3D%3D&type=9&deviceId=dev-1",
         "", false},
        {share(deletion), "GET", s + "SocialIntegration.svc/DeleteAccount", "token=YWJj&type=1", "", false},
        {share(ticket), "POST", s + "GamingPortal.svc/CreateSupportTicket", "",
         R"({"Email":"a@b.example","Token":"t","Type":10,"Message":"help"})", true},
        {share(attached), "POST", s + "GamingPortal.svc/CreateSupportTicket", "",
         R"({"Email":"a@b.example","Token":"t","Type":10,"Message":"help","Attachment":"QUJD","AttachmentType":"png"})",
         true},
        {share(reset), "POST", s + "GamingPortal.svc/PlayerForgotPassword", "",
         R"({"Email":"a@b.example","Token":"t","Type":0,"Message":null})", true},
        {share(push), "POST", s + "PushNotification.svc/Register", "token=tok&type=0&uri=apns%3A1&channelName=brisora",
         R"([{"Key":"IsDebug","Value":"false"},{"Key":"PlatformType","Value":"Linux"},{"Key":"OSVersion","Value":"12"},)"
         R"({"Key":"Language","Value":"en"},{"Key":"LocalTimeZoneDisplayName","Value":"UTC"},)"
         R"({"Key":"LocalTimeBaseUTCOffsetHours","Value":"-5"},{"Key":"ClientVersion","Value":"1.0.0.0"},)"
         R"({"Key":"PluginVersion","Value":"1.6.0"}])",
         true},
        {share(unregister), "POST", s + "PushNotification.svc/Unregister", "token=tok&type=0&uri=apns%3A1&channelName=brisora",
         "", true},
    };
    auto sender = requester(server);
    // The server keeps every request it took, so the count to wait for grows by one with each
    // send.
    size_t sent = 0;
    for (const Case& c : cases) {
        sender->sendRequest(c.request);
        // Waiting comes first because the request is sent on another thread. The ASSERT also keeps
        // back() from being called on an empty list.
        ASSERT_TRUE(server.waitForRequests(++sent));
        const LoopbackHttpServer::Request got = server.requests().back();
        SCOPED_TRACE(c.path);
        EXPECT_EQ(got.method, c.method);
        EXPECT_EQ(got.path, c.path);
        EXPECT_EQ(got.query, c.query);
        EXPECT_EQ(got.body, c.body);
        EXPECT_EQ(got.header("Content-Type"), c.json ? std::optional<std::string>("application/json") : std::nullopt);
        // Taking the outcome before the next row is sent keeps requests and outcomes in step.
        EXPECT_EQ(sender->next().kind, "failed") << "the test server knows no path";
    }
    // The logged URL ends at the path. The query is left out because it holds the password, which
    // the loop below looks for in its encoded form: "pw 1" would show up as pw+1.
    EXPECT_TRUE(log.contains("INFO RegisterAccountRequest: " + server.url(s + "GamingPortal.svc/PlayerRegisterAccount")));
    for (const std::string& line : log.recorder().lines()) {
        EXPECT_EQ(line.find("pw+1"), std::string::npos) << line;
        EXPECT_EQ(line.find("newPasword"), std::string::npos) << line;
    }
}

// Sends each record three ways, through sendRequest, through its method's sender and through its
// service's sender, and expects the same request on the wire each time. The first one serves as
// the yardstick, so no row spells out a query or body.
TEST_F(BackofficeRequesterTest, EachMethodsSenderAndItsServicesSenderSendWhatSendRequestSends) {
    // Takes any record type that has a token and a provider. The record comes in by value, so it
    // can be filled and then moved into the shared pointer.
    const auto provided = [](auto request) {
        request.token = "t";
        request.provider = TokenProvider::Default;
        return share(std::move(request));
    };
    auto registration = RegisterAccountRequest{};
    registration.userName = "ana";
    auto userName = ValidateUsernameExistsRequest{};
    userName.userName = "u";
    auto email = ValidateEmailExistsRequest{};
    email.email = "e@x.example";
    auto nick = ValidateNicknameExistsRequest{};
    nick.nickName = "nn";
    auto ticket = CreateSupportTicketRequest{};
    // emplace() returns the new parameters, so the provider can be set in the same statement.
    // Without a provider the body could not be written and the request would be cancelled before
    // it reached the server.
    ticket.parameters.emplace().provider = TokenProvider::Apple;
    auto reset = ForgotPasswordRequest{};
    reset.parameters.emplace().provider = TokenProvider::Default;
    auto push = PushNotificationRegisterRequest{};
    push.token = "tok";
    // Empty parameters are enough for a body; with none at all the request would be cancelled.
    push.parameters.emplace();
    const auto change = provided(ChangePasswordRequest{});
    const auto nickname = provided(ChangeNicknameRequest{});
    const auto profile = provided(UserProfileRequest{});
    const auto deletion = provided(DeleteAccountRequest{});
    const auto unregister = provided(PushNotificationUnregisterRequest{});
    const auto token = share(GeneratePlexaAuthTokenRequest{});
    const auto registering = share(registration);
    const auto checkName = share(userName);
    const auto checkEmail = share(email);
    const auto checkNick = share(nick);
    const auto support = share(ticket);
    const auto forgotten = share(reset);
    const auto registerPush = share(push);

    using Sender = std::function<void(RecordingRequester&)>;
    struct Case {
        // Text that must occur in the wire form. The path contains it, as RegisterAccount is part
        // of PlayerRegisterAccount.
        const char* method;
        std::shared_ptr<const packets::BackofficeRequest> request;
        Sender byMethod;
        Sender byService;
    };
    // The lambdas hold the shared records by reference, so those locals have to stay alive until
    // the loop is done. Each lambda passes the record under its own type, as the senders by method
    // are declared for one class each.
    const Case cases[] = {
        {"GeneratePlexaAuthToken", token, [&](auto& r) { r.sendGeneratePlexaAuthTokenRequest(token); },
         [&](auto& r) { r.sendGamingPortalRequest(token); }},
        {"RegisterAccount", registering, [&](auto& r) { r.sendRegisterAccountRequest(registering); },
         [&](auto& r) { r.sendGamingPortalRequest(registering); }},
        {"ValidateUsernameExists", checkName, [&](auto& r) { r.sendValidateUsernameExistsRequest(checkName); },
         [&](auto& r) { r.sendGamingPortalRequest(checkName); }},
        {"ValidateEmailExists", checkEmail, [&](auto& r) { r.sendValidateEmailExistsRequest(checkEmail); },
         [&](auto& r) { r.sendGamingPortalRequest(checkEmail); }},
        {"ValidateNicknameExists", checkNick, [&](auto& r) { r.sendValidateNicknameExistsRequest(checkNick); },
         [&](auto& r) { r.sendGamingPortalRequest(checkNick); }},
        {"ChangePassword", change, [&](auto& r) { r.sendChangePasswordRequest(change); },
         [&](auto& r) { r.sendGamingPortalRequest(change); }},
        {"ChangeNickname", nickname, [&](auto& r) { r.sendChangeNicknameRequest(nickname); },
         [&](auto& r) { r.sendGamingPortalRequest(nickname); }},
        {"CreateSupportTicket", support, [&](auto& r) { r.sendCreateSupportTicketRequest(support); },
         [&](auto& r) { r.sendGamingPortalRequest(support); }},
        {"ForgotPassword", forgotten, [&](auto& r) { r.sendForgotPasswordRequest(forgotten); },
         [&](auto& r) { r.sendGamingPortalRequest(forgotten); }},
        {"Register", registerPush, [&](auto& r) { r.sendPushNotificationRegisterRequest(registerPush); },
         [&](auto& r) { r.sendPushNotificationRequest(registerPush); }},
        {"Unregister", unregister, [&](auto& r) { r.sendPushNotificationUnregisterRequest(unregister); },
         [&](auto& r) { r.sendPushNotificationRequest(unregister); }},
        {"UserProfile", profile, [&](auto& r) { r.sendUserProfileRequest(profile); },
         [&](auto& r) { r.sendSocialIntegrationRequest(profile); }},
        {"DeleteAccount", deletion, [&](auto& r) { r.sendDeleteAccountRequest(deletion); },
         [&](auto& r) { r.sendSocialIntegrationRequest(deletion); }},
    };
    auto sender = requester(server);
    size_t sent = 0;
    // The wire form of the last request the server took.
    const auto last = [&] {
        const LoopbackHttpServer::Request got = server.requests().back();
        // Joins everything that is compared into one string, with - for a missing content type, so
        // a single comparison covers the whole request.
        return got.method + " " + got.path + "?" + got.query + " " + got.body + " " + got.header("Content-Type").value_or("-");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        sender->sendRequest(c.request);
        ASSERT_TRUE(server.waitForRequests(++sent));
        // Taken before the other two sends, because last() looks at the newest request.
        const std::string expected = last();
        // Three equal requests could still all go to the wrong place; this ties them to the method
        // of the row.
        EXPECT_NE(expected.find(c.method), std::string::npos) << expected;
        for (const Sender& send : {c.byMethod, c.byService}) {
            send(*sender);
            ASSERT_TRUE(server.waitForRequests(++sent));
            EXPECT_EQ(last(), expected);
        }
        // Three sends give three outcomes. Draining them here means the earlier requests are
        // settled before the final counts are compared.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(sender->next().kind, "failed") << "the test server knows no path";
    }

    // A service's sender goes by the method: a record of another class, or a method without a
    // sender, sends and reports nothing.
    sender->sendPushNotificationRequest(unregisterLabelled(enums::PushNotificationMethod::Register));
    // The record's class fits this sender, but the method it is labelled with has none, so the
    // call ends without a request.
    sender->sendPushNotificationRequest(unregisterLabelled(enums::PushNotificationMethod::SendTurnBasedPushNotification));
    sender->sendGamingPortalRequest(nullptr);
    sender->sendUserProfileRequest(nullptr);
    // sent stands at 39 after 13 rows of three sends, and the four calls above must not have added
    // to it.
    EXPECT_EQ(server.requests().size(), sent);
    // count() includes the outcomes already taken, so it can be compared with the total of sends.
    EXPECT_EQ(sender->count(), sent);
}

// Fixes the line between finished and failed at the status number: 299 is still finished, 300 is
// already failed. The body is the same valid JSON each time, so nothing else can decide.
TEST_F(BackofficeRequesterTest, TheHttpStatusDecidesBetweenFinishedAndFailed) {
    answerEverything(server);
    auto sender = requester(server);
    ChangePasswordRequest change;
    change.token = "t";
    change.provider = TokenProvider::Default;
    for (const int32_t status : {200, 299, 300, 404, 500}) {
        // The lambda is stored in the fixture and outlives the loop variable, so it keeps its own
        // copy of the status.
        reply = [status] { return jsonReply(R"({"StatusCode":0})", status); };
        sender->sendRequest(share(change));
        const RecordingRequester::Outcome outcome = sender->next();
        EXPECT_EQ(outcome.kind, status < 300 ? "finished" : "failed") << status;
        if (status < 300) {
            EXPECT_NE(outcome.response, nullptr) << status;
        }
    }
    // Nobody listens on this port, so there is no HTTP status at all; a connection that fails is
    // reported just like an error status.
    const int32_t port = doz::support::unusedLoopbackPort();
    auto nowhere = std::make_shared<RecordingRequester>("https://127.0.0.1:" + std::to_string(port) + "/Plexa");
    nowhere->sendRequest(share(change));
    EXPECT_EQ(nowhere->next().kind, "failed");
}

// Every reply here has status 200 and so counts as finished. Whether a record comes with it
// depends on the body: a missing required key or an unknown id gives a null response, not a failed
// request.
TEST_F(BackofficeRequesterTest, RepliesAreReadByKeyIgnoringCaseAndOnlyWhenComplete) {
    answerEverything(server);
    auto sender = requester(server);
    ChangePasswordRequest change;
    change.token = "t";
    change.provider = TokenProvider::Default;
    ChangeNicknameRequest nickname;
    nickname.token = "t";
    nickname.provider = TokenProvider::Default;
    UserProfileRequest profile;
    profile.token = "t";
    profile.provider = TokenProvider::Guest;
    DeleteAccountRequest deletion;
    deletion.token = "t";
    deletion.provider = TokenProvider::Default;
    // Email is absent from this profile and may be, as it reads as nullopt; PlatformUserId may
    // not, as a later row shows.
    const std::string fullProfile =
        R"({"ID":"7","PlexaToken":"pt","PlatformUserId":70,"GameSessionTimeout":30,"IsPlatformUser":true,"ProviderId":9})";
    struct Case {
        std::shared_ptr<const packets::BackofficeRequest> request;
        std::string body;
        // Gets a plain pointer that may be null, because for some rows null is the expected
        // result.
        std::function<void(const BackofficeResponse*)> check;
    };
    const Case cases[] = {
        {share(change), "{}", [](const BackofficeResponse* r) { EXPECT_EQ(r, nullptr) << "StatusCode is missing"; }},
        {share(change), R"({"statuscode":0})",
         [](const BackofficeResponse* r) {
             // An ASSERT returns from this lambda alone, which is enough to keep the next line
             // from dereferencing null.
             ASSERT_NE(r, nullptr);
             // The cast to a reference throws std::bad_cast for another class, so it also checks
             // that the reply was read as the type belonging to the request.
             EXPECT_EQ(dynamic_cast<const ChangePasswordResponse&>(*r).status, ResponseStatus::OK);
         }},
        {share(change), R"({"StatusCode":16})", [](const BackofficeResponse* r) { EXPECT_EQ(r, nullptr); }},
        {share(nickname), R"({"StatusCode":10})",
         [](const BackofficeResponse* r) {
             ASSERT_NE(r, nullptr);
             EXPECT_EQ(dynamic_cast<const ChangeNicknameResponse&>(*r).status, ResponseStatus::DuplicateNickname);
         }},
        {share(profile), fullProfile,
         [](const BackofficeResponse* r) {
             ASSERT_NE(r, nullptr);
             // ProviderId 9 comes back as Guest, the same number that the requests above send as
             // type=9.
             const auto& p = dynamic_cast<const UserProfileResponse&>(*r);
             EXPECT_EQ(p.plexaToken, "pt");
             EXPECT_EQ(p.platformUserId, 70);
             EXPECT_EQ(p.provider, TokenProvider::Guest);
             EXPECT_EQ(p.email, std::nullopt);
         }},
        {share(profile), R"({"PlexaToken":"pt","GameSessionTimeout":30,"IsPlatformUser":true,"ProviderId":9})",
         [](const BackofficeResponse* r) { EXPECT_EQ(r, nullptr) << "PlatformUserId is missing"; }},
        {share(profile), R"({"PlatformUserId":1,"GameSessionTimeout":30,"IsPlatformUser":true,"ProviderId":77})",
         [](const BackofficeResponse* r) { EXPECT_EQ(r, nullptr) << "no such provider"; }},
        {share(deletion), R"({"confirmation_code":"c"})",
         [](const BackofficeResponse* r) {
             ASSERT_NE(r, nullptr);
             // One of the two fields is enough: the missing url reads as nullopt, and the code is
             // still delivered.
             EXPECT_EQ(dynamic_cast<const DeleteAccountResponse&>(*r).url, std::nullopt);
             EXPECT_EQ(dynamic_cast<const DeleteAccountResponse&>(*r).confirmationCode, "c");
         }},
    };
    for (const Case& c : cases) {
        // The body is copied into the lambda, because the reply member lives on after the row.
        reply = [body = c.body] { return jsonReply(body); };
        sender->sendRequest(c.request);
        const RecordingRequester::Outcome outcome = sender->next();
        SCOPED_TRACE(c.body);
        EXPECT_EQ(outcome.kind, "finished");
        c.check(outcome.response.get());
    }
    EXPECT_TRUE(log.contains("DEBG ChangePasswordResponse. Status: 200"));
    // Searching with the quotes matches the token as it stands in the reply body, so a log line
    // that echoed the body would be caught.
    for (const std::string& line : log.recorder().lines()) EXPECT_EQ(line.find("\"pt\""), std::string::npos) << line;
}

// Bodies that cannot be read at all still end as finished, since the status is 200, but without a
// record and with one error line that names the reason and not the content.
TEST_F(BackofficeRequesterTest, MalformedRepliesAreFinishedWithoutARecordAndALine) {
    answerEverything(server);
    auto sender = requester(server);
    UserProfileRequest profile;
    profile.token = "t";
    profile.provider = TokenProvider::Guest;
    // The closing brace is missing, which makes this invalid JSON that still holds a token. An
    // error message quoting the text it failed on would put that token into the log.
    const std::string secret = R"({"PlexaToken":"s3cret","PlatformUserId":1)";
    struct Case {
        const char* what;
        LoopbackHttpServer::Response response;
        const char* line;
    };
    // The huge body is valid JSON and fails by length alone: 1048576 filler characters plus 10
    // around them come to 1048586 bytes, over the limit. An empty body counts as not JSON.
    const Case cases[] = {
        {"not JSON", jsonReply(secret), "ERRO UserProfileResponse. Unreadable reply: not JSON"},
        {"not an object", jsonReply("[1,2]"), "ERRO UserProfileResponse. Unreadable reply: Expected an object"},
        {"huge", jsonReply(R"({"pad":")" + std::string(BackofficeRequester::MAX_REPLY_BYTES, 'x') + "\"}"),
         "ERRO UserProfileResponse. Unreadable reply: longer than 1048576 bytes"},
        {"empty", jsonReply(""), "ERRO UserProfileResponse. Unreadable reply: not JSON"},
    };
    for (const Case& c : cases) {
        reply = [response = c.response] { return response; };
        sender->sendRequest(share(profile));
        const RecordingRequester::Outcome outcome = sender->next();
        // The kind is checked together with the null response below, because a failed request
        // would have a null response too.
        EXPECT_EQ(outcome.kind, "finished") << c.what;
        EXPECT_EQ(outcome.response, nullptr) << c.what;
        EXPECT_TRUE(log.contains(c.line)) << c.what;
    }
    // Runs after the last row, so the lines logged for all four replies are searched.
    for (const std::string& line : log.recorder().lines()) EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
}

// Sends the same complete profile under two text types; the body decides whether a record is read,
// not the header.
TEST_F(BackofficeRequesterTest, AJsonBodyIsReadWhateverContentTypeTheServerNames) {
    answerEverything(server);
    auto sender = requester(server);
    UserProfileRequest profile;
    profile.token = "t";
    profile.provider = TokenProvider::Guest;
    for (const char* type : {"text/html", "text/plain; charset=utf-8"}) {
        LoopbackHttpServer::Response labelled = jsonReply(
            R"({"ID":"7","PlexaToken":"pt","PlatformUserId":7,"GameSessionTimeout":30,"IsPlatformUser":true,"ProviderId":9})");
        // Replaces the whole header list, so the JSON type set by jsonReply is gone and the reply
        // names one content type.
        labelled.headers = {{"Content-Type", type}};
        reply = [labelled] { return labelled; };
        sender->sendRequest(share(profile));
        const RecordingRequester::Outcome outcome = sender->next();
        EXPECT_EQ(outcome.kind, "finished") << type;
        ASSERT_NE(outcome.response, nullptr) << type;
        EXPECT_EQ(dynamic_cast<const UserProfileResponse&>(*outcome.response).platformUserId, 7) << type;
    }
}

// Requests with a token or a password are cancelled before they leave when the base URL is plain
// HTTP, while a request without credentials goes through to the same server.
TEST_F(BackofficeRequesterTest, CredentialsGoOverHttpsOnly) {
    // Built without a TLS context, so its URL starts with http. It is separate from the fixture's
    // own server, which speaks TLS.
    LoopbackHttpServer plain;
    answerEverything(plain);
    auto sender = requester(plain);
    UserProfileRequest profile;
    profile.token = "guest-token";
    profile.provider = TokenProvider::Guest;
    sender->sendRequest(share(profile));
    // Cancelled, not failed: the refusal happens before a connection is made, and it is still
    // reported, so a caller waiting for an answer gets one.
    EXPECT_EQ(sender->next().kind, "cancelled");
    ChangePasswordRequest change;
    change.oldPassword = "old-secret";
    change.token = "t";
    sender->sendRequest(share(change));
    EXPECT_EQ(sender->next().kind, "cancelled");
    // Both outcomes have been taken by now. The paths are routed, so a request that had been sent
    // would have been answered and would show up here.
    EXPECT_TRUE(plain.requests().empty());
    // The refusal names the URL without its query, which would have held the token.
    EXPECT_TRUE(log.contains("ERRO Refused: credentials go over HTTPS only. URL: " +
                             plain.url("/Plexa/Services/SocialIntegration.svc/UserProfile")));
    // A name check carries nothing secret and may use a plain test server.
    reply = [] { return jsonReply(R"({"Exists":true})"); };
    ValidateUsernameExistsRequest check;
    check.userName = "ana";
    sender->sendRequest(share(check));
    const RecordingRequester::Outcome outcome = sender->next();
    // Shows that the plain server does work and that the two refusals came from the requests, not
    // from the connection.
    ASSERT_NE(outcome.response, nullptr);
    EXPECT_TRUE(dynamic_cast<const ValidateUsernameExistsResponse&>(*outcome.response).exists);
    for (const std::string& line : log.recorder().lines()) {
        EXPECT_EQ(line.find("old-secret"), std::string::npos) << line;
        // The token would travel as Base64, so the log is searched for that form of guest-token,
        // without its closing = sign.
        EXPECT_EQ(line.find("Z3Vlc3QtdG9rZW4"), std::string::npos) << line;
    }
}

// Tells two ways of not sending apart. A method without a sender, or a null request, is passed
// over without any callback, so a caller must not wait for one; a body that cannot be written is
// reported as cancelled.
TEST_F(BackofficeRequesterTest, UnsentMethodsReportNothingAndUnwritableBodiesAreCancelled) {
    auto sender = requester(server);
    sender->sendRequest(unregisterLabelled(enums::PushNotificationMethod::SendTurnBasedPushNotification));
    sender->sendRequest(unregisterLabelled(enums::PushNotificationMethod::SendPushNotification));
    // count() is used because next() would wait its full 20 seconds for an outcome that does not
    // come.
    EXPECT_EQ(sender->count(), 0u);
    sender->sendRequest(nullptr);
    EXPECT_EQ(sender->count(), 0u);

    CreateSupportTicketRequest ticket;
    // Has an email but no provider, which the body cannot do without.
    ticket.parameters.emplace().email = "a@b.example";
    ForgotPasswordRequest reset;
    reset.parameters.emplace();
    // The parameters are not set at all here; the last entry in the list does the same with a
    // ticket.
    PushNotificationRegisterRequest withoutDevice;
    for (const std::shared_ptr<const packets::BackofficeRequest>& request :
         std::vector<std::shared_ptr<const packets::BackofficeRequest>>{share(ticket), share(reset), share(withoutDevice),
                                                                        share(CreateSupportTicketRequest{})}) {
        sender->sendRequest(request);
        // Each outcome is awaited before the next send, so all four have been reported when the
        // log lines are counted.
        EXPECT_EQ(sender->next().kind, "cancelled");
    }
    // One line for each of the four requests; the passed-over sends above must not have logged
    // this.
    EXPECT_EQ(log.count("ERRO Invalid parameters"), 4);
    // The body is built before anything is sent, so no half-finished request reaches the server.
    EXPECT_TRUE(server.requests().empty());
}

}  // namespace
}  // namespace nubo::core::backoffice
