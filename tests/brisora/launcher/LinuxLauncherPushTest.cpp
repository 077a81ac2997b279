/*
 * Checks how the launcher turns push payloads into notifications, reads a payload from disk and
 * registers for a push token. A payload is parsed into a JSON tree, getCurrentPushNotification
 * picks the notification from it, and the launcher holds the result as pending until the next
 * received payload replaces it. Tests built on LauncherBed drive its push double by hand, so a
 * permission answer, a token or a failure arrives exactly when the test sends it. Launch options
 * and the event dispatcher are reached through static calls, so the launch or the listener has to
 * come before the step that reads its effect.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "brisora/events/PushServiceRegistrationEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/global/Zindo.h"
#include "brisora/launcher/LauncherBed.h"
#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
#include "nubo/core/enums/TurnBasedNotificationType.h"
#include "nubo/core/notifications/FriendStatusPushNotification.h"
#include "nubo/core/notifications/PlayAndWaitPushNotification.h"
#include "platform/social/SocialSdk.h"
#include "support/TempFolder.h"

namespace brisora::launcher {
namespace {

using nubo::core::notifications::FriendStatusPushNotification;
using nubo::core::notifications::PlayAndWaitPushNotification;

// The caller owns the returned tree. The tests pass its raw pointer to the launcher, so the
// unique_ptr has to stay in scope for as long as that call runs.
std::unique_ptr<doz::utils::JsonValue> pushPayloadOf(const std::string& json) {
    doz::utils::JsonReader reader;
    return reader.parse(json);
}

// Each byte gives exactly two digits with its leading zero kept, so 0x00 becomes "00" and 32 bytes
// give 64 characters. An empty token gives an empty text.
TEST(LinuxLauncherPushTest, TokenBytesBecomeLowerCaseHexadecimal) {
    EXPECT_EQ(LinuxLauncher::tokenText({0x00, 0xAB, 0xFF}), "00abff");
    EXPECT_EQ(LinuxLauncher::tokenText(std::vector<uint8_t>(32, 0x5C)).size(), 64u);
    EXPECT_EQ(LinuxLauncher::tokenText({}), "");
}

TEST(LinuxLauncherPushTest, PayloadsGiveTheirNotificationInOrderOfPrecedence) {
    testsupport::GameTestBed host;
    // Play-and-wait inside a JSON text.
    auto payload = pushPayloadOf(
        R"({"TurnBased":"{\"Type\":2,\"TurnBased\":\"1\",\"SenderID\":12345,\"SessionID\":\"s-1\"}"})");
    // The outer TurnBased value is a string, so it is parsed a second time to reach the fields.
    // Type is a number here and a quoted "2" in the payloads below, and both forms are accepted.
    auto turn = std::dynamic_pointer_cast<PlayAndWaitPushNotification>(LinuxLauncher::getCurrentPushNotification(payload.get()));
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(doz::utils::enumId(*turn->turnBasedNotificationType), 2);
    EXPECT_EQ(turn->senderId, 12345);
    EXPECT_EQ(turn->gameSessionId, "s-1");
    EXPECT_TRUE(host.log().contains("INFO APN. Got PlayAndWaitPushNotification"));
    EXPECT_FALSE(host.log().contains("12345")) << "payload values stay out of the log";

    // Both forms: the friend status wins when it is valid; an invalid one falls through.
    payload = pushPayloadOf(R"({"UpdateFriendsStatus":{"Invitation":77},"TurnBased":{"Type":"2","TurnBased":"true"}})");
    // Both keys hold a usable value here, so the result shows precedence: Invitation 77 yields the
    // friend status although TurnBased would have matched too.
    auto friendStatus =
        std::dynamic_pointer_cast<FriendStatusPushNotification>(LinuxLauncher::getCurrentPushNotification(payload.get()));
    ASSERT_NE(friendStatus, nullptr);
    EXPECT_EQ(friendStatus->invitation, 77);
    // "x" is no number, so the friend status is rejected and the search goes on to TurnBased. Its
    // flag "TRUE" counts as set, as "1" and "true" did above: letter case does not matter.
    payload = pushPayloadOf(R"({"UpdateFriendsStatus":{"Invitation":"x"},"TurnBased":{"Type":"2","TurnBased":"TRUE"}})");
    EXPECT_NE(std::dynamic_pointer_cast<PlayAndWaitPushNotification>(LinuxLauncher::getCurrentPushNotification(payload.get())),
              nullptr);
}

TEST(LinuxLauncherPushTest, APushPayloadFileIsASmallRegularFileOfJsonAndAnythingElseIsNamed) {
    doz::support::TempFolder folder;
    doz::support::TempFolder::writeFile(folder / "payload.json", R"({"TurnBased":{"Type":2,"TurnBased":"1"}})");
    const auto payload = LinuxLauncher::LaunchOptions::readPushPayload(folder / "payload.json");
    ASSERT_NE(payload, nullptr);
    EXPECT_EQ(payload->get("TurnBased")->getInt("Type"), 2);

    // One byte past the limit is the smallest size that must be refused. The file is sparse, so it
    // has that length without its content being written out.
    doz::support::TempFolder::writeSparseFile(folder / "huge.json", LinuxLauncher::LaunchOptions::MAX_PUSH_PAYLOAD_BYTES + 1);
    doz::support::TempFolder::makeFolder(folder / "payloads");
    // Opening a pipe for reading normally blocks until a writer appears, so a reader that opened
    // this path in the plain way would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((folder / "pipe.json").c_str(), 0600), 0) << "a pipe no one writes to: never waited on";
    doz::support::TempFolder::writeFile(folder / "text.json", "{\"TurnBased\": ");
    doz::support::TempFolder::writeFile(folder / "empty.json", "");
    // Each path is paired with the reason its message must give. /proc/self/mem looks like a
    // regular file, and fails only once it is read, because nothing is mapped at address zero; it
    // therefore exercises the read error and not the file type check.
    const std::pair<std::string, std::string> refused[] = {
        {"/dev/zero", "is a device"},
        {folder / "pipe.json", "is a pipe"},
        {folder / "payloads", "is a directory"},
        {folder / "huge.json", "is larger than 64 KiB"},
        {folder / "absent.json", "does not exist"},
        {"/proc/self/mem", "cannot be read: Input/output error"},
        {folder / "text.json", "is not JSON"},
        {folder / "empty.json", "holds no JSON value"},
    };
    // Bytes a terminal would obey (an escape sequence that clears the screen, a title change
    // ended by a bell, a lone 0x9b) are masked where the reason quotes the file.
    doz::support::TempFolder::writeFile(folder / "escapes.json", "{\"a\": \x1b[2J\x1b]0;owned\x07\x9b" "1m}");
    // The failure after the call is needed because a call that throws nothing would otherwise skip
    // every check in the handler and pass.
    try {
        LinuxLauncher::LaunchOptions::readPushPayload(folder / "escapes.json");
        ADD_FAILURE() << "taken";
    } catch (const std::invalid_argument& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("the push payload " + (folder / "escapes.json") + " is not JSON: "), std::string::npos) << message;
        // Each control byte becomes one question mark and the printable characters around it stay,
        // so ESC [2J ESC reads as ?[2J? in the message.
        EXPECT_NE(message.find("{\"a\": ?[2J?"), std::string::npos) << message;
        EXPECT_NE(message.find("]0;owned?"), std::string::npos) << message;
        for (const char c : message) {
            // Plain char may be signed, which would make 0x9b negative. The cast gives its value
            // as 155, so the range check and the printed number are right.
            const auto byte = static_cast<unsigned char>(c);
            EXPECT_TRUE(byte >= 0x20 && byte < 0x7f) << "a raw byte " << static_cast<int>(byte) << " in " << message;
        }
    }
    // So is the name a person passed.
    try {
        // No such file is made, so the refusal is for absence and the message can be compared
        // whole: the bell and 0x9b turn into the two question marks before 1m. The literal is
        // split because a hexadecimal escape would otherwise take the following 1 as another
        // digit.
        LinuxLauncher::LaunchOptions::readPushPayload(folder / "\x1b[2J\x1b]0;owned\x07\x9b" "1m.json");
        ADD_FAILURE() << "taken";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "the push payload " + folder.path() + "/?[2J?]0;owned??1m.json does not exist");
    }
    // The reason is searched for and not compared whole, since a message may go on after it, as
    // the one for invalid JSON does with the parser's detail.
    for (const auto& [path, why] : refused) {
        try {
            LinuxLauncher::LaunchOptions::readPushPayload(path);
            ADD_FAILURE() << path << " is taken";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("the push payload " + path + " " + why), std::string::npos) << e.what();
        }
    }
}

TEST(LinuxLauncherPushTest, UnrecognisedPayloadsGiveNothing) {
    testsupport::GameTestBed host;
    // The cases are a flag that is off in two spellings, a string that does not parse, a number in
    // place of an object, an unknown key, and a string that parses but holds an array.
    for (const char* json : {R"({"TurnBased":{"Type":"2","TurnBased":"0"}})", R"({"TurnBased":{"Type":"2","TurnBased":"false"}})",
                             R"({"TurnBased":"{not json"})", R"({"TurnBased":7})", R"({"Other":{}})", R"({"UpdateFriendsStatus":"[1]"})"}) {
        auto payload = pushPayloadOf(json);
        EXPECT_EQ(LinuxLauncher::getCurrentPushNotification(payload.get()), nullptr) << json;
    }
    EXPECT_EQ(LinuxLauncher::getCurrentPushNotification(nullptr), nullptr);
    EXPECT_TRUE(host.log().contains("INFO APN. Unhandled notification"));
}

TEST(LinuxLauncherPushTest, LaunchKeepsTheOpeningPayloadAndEachReceivedOneReplacesItAnUnrecognisedOneWithNone) {
    LinuxLauncher::LaunchOptions options;
    options.remoteNotification = pushPayloadOf(R"({"UpdateFriendsStatus":"{\"Invitation\":\"5\"}"})");
    testsupport::LauncherBed bed(std::move(options));
    // Initialising turns the payload from the launch options into the pending notification, which
    // is why getPushNotification has an answer before any notification was received.
    EXPECT_TRUE(bed.launcher().initializeApn());
    EXPECT_EQ(bed.push->removals, 1);
    ASSERT_NE(std::dynamic_pointer_cast<FriendStatusPushNotification>(bed.launcher().getPushNotification()), nullptr);

    int completions = 0;
    auto turn = pushPayloadOf(R"({"TurnBased":{"Type":"1","TurnBased":"1"}})");
    // The payload is lent as a raw pointer and stays owned by the test. The completion is counted
    // by reference, so the total covers both deliveries, recognised or not.
    bed.launcher().didReceiveRemoteNotification(turn.get(), [&] { ++completions; });
    EXPECT_NE(std::dynamic_pointer_cast<PlayAndWaitPushNotification>(bed.launcher().getPushNotification()), nullptr);
    auto unknown = pushPayloadOf(R"({"Other":1})");
    bed.launcher().didReceiveRemoteNotification(unknown.get(), [&] { ++completions; });
    EXPECT_EQ(bed.launcher().getPushNotification(), nullptr) << "an unrecognised notification leaves none pending";
    EXPECT_EQ(completions, 2) << "the completion hears every notification";
    EXPECT_TRUE(bed.host.log().contains("APN. Unhandled notification"));
}

TEST(LinuxLauncherPushTest, TheSocialSdkHearsTheLaunchWithTheNotificationItWasOpenedWith) {
    {
        // The inner scope ends this launcher before the next one starts. The SDK's launch options
        // are static, so the second launch has to replace the empty value seen here.
        testsupport::LauncherBed plain;
        plain.launcher().finishLaunching();
        EXPECT_TRUE(plain.host.log().contains("Initialized Facebook"));
        EXPECT_EQ(platform::social::SocialSdk::launchOptions(), std::nullopt) << "a plain start has no launch options";
    }
    LinuxLauncher::LaunchOptions options;
    options.remoteNotification = pushPayloadOf(R"({"TurnBased":{"Type":2,"SessionID":"s-1"}})");
    testsupport::LauncherBed opened(std::move(options));
    opened.launcher().finishLaunching();
    const auto launchOptions = platform::social::SocialSdk::launchOptions();
    ASSERT_TRUE(launchOptions.has_value());
    ASSERT_EQ(launchOptions->size(), 1u);
    // The option holds the payload as JSON text, so it is parsed again before its fields are
    // compared.
    const auto notification = pushPayloadOf(launchOptions->at(platform::social::SocialSdk::LAUNCH_OPTIONS_REMOTE_NOTIFICATION));
    ASSERT_NE(notification, nullptr);
    EXPECT_EQ(notification->get("TurnBased")->getString("SessionID", ""), "s-1") << "the payload the game was opened with";
    EXPECT_TRUE(opened.host.log().contains("Initialized Facebook"));
}

TEST(LinuxLauncherPushTest, RegistrationPublishesTheTokenAndLogsOnlyItsStart) {
    testsupport::LauncherBed bed;
    std::vector<std::string> tokens;
    auto listener = events::LambdaEventListener<events::PushServiceRegistrationEvent>::create(
        [&](const events::PushServiceRegistrationEvent& event) { tokens.push_back(event.token); });
    // The listener is added before the token arrives, since it hears only what is published while
    // it is registered.
    ASSERT_TRUE(global::Zindo::getEventDispatcher()->addListener(listener));

    bed.launcher().registerForPushNotifications();
    EXPECT_EQ(bed.push->authorizations, 1);
    EXPECT_EQ(bed.push->registrations, 1) << "registration does not wait for the permission";
    // Permission is refused here, yet the token delivered next is still published: the two answers
    // are independent.
    bed.push->answerAuthorization(false, std::string("denied"));
    EXPECT_TRUE(bed.host.log().contains("APN. Authorization granted: false. Error: denied"));
    // Nine bytes make 18 digits, of which the log shows the first eight followed by dots. The
    // empty token after it publishes nothing, so the list ends with one entry.
    bed.push->deliverToken({0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef, 0x10});
    bed.push->deliverToken({});
    // A frame is run before the list is read, so the test holds even when publication waits for
    // the next frame.
    bed.host.frame(0.016f);
    EXPECT_EQ(tokens, std::vector<std::string>{"0123456789abcdef10"});
    EXPECT_TRUE(bed.host.log().contains("Token: 01234567..."));
    EXPECT_FALSE(bed.host.log().contains("0123456789abcdef10"));

    // A failure without a reason still logs its line, with nothing after "Error: ".
    bed.push->failRegistration(std::nullopt);
    EXPECT_TRUE(bed.host.log().contains("ERRO APN. didFailToRegisterForRemoteNotifications. Error: "));
}

TEST(LinuxLauncherPushTest, TheDesktopRegistrationFailsAsNotAvailable) {
    testsupport::GameTestBed host;
    auto launcher = LinuxLauncher::create(LinuxLauncher::desktopServices(),
                                          [](std::shared_ptr<nubo::core::PlatformHelper>) { return nullptr; });
    EXPECT_TRUE(launcher->supportsPushNotifications());
    // No frame is run between this call and the log check, so the desktop service must report its
    // failure before the call returns. Support is still announced as true; only the registration
    // fails.
    launcher->registerForPushNotifications();
    EXPECT_TRUE(host.log().contains("ERRO APN. didFailToRegisterForRemoteNotifications. Error: Push notifications are not available"));
}

}  // namespace
}  // namespace brisora::launcher
