/*
 * Reads and writes the backoffice message records on their own, with no server involved. Text goes
 * through readRecord into a record, whose fields or toJson text are then compared; for input that
 * must be refused, readFailure has to return something other than "<read>". The cases fix which
 * gaps a record tolerates: a missing message is accepted, while a missing Success or Type is
 * refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "doz/utils/Exceptions.h"
#include "nubo/core/backoffice/enums/ResponseStatus.h"
#include "nubo/core/backoffice/gamingportal/CreateSupportTicketRequest.h"
#include "nubo/core/backoffice/gamingportal/CreateSupportTicketResponse.h"
#include "nubo/core/backoffice/gamingportal/ForgotPasswordRequest.h"
#include "nubo/core/backoffice/gamingportal/ForgotPasswordResponse.h"
#include "nubo/core/backoffice/gamingportal/RegisterAccountResponse.h"
#include "nubo/core/backoffice/pushnotification/PushNotificationRegisterRequest.h"
#include "nubo/core/backoffice/pushnotification/PushNotificationRegisterResponse.h"
#include "nubo/core/enums/WireIds.h"
#include "nubo/core/packets/WireTesting.h"
#include "support/Failures.h"

namespace nubo::core::backoffice {
namespace {

using core::enums::TokenProvider;
using enums::ResponseStatus;
using nubo::testing::readFailure;
using nubo::testing::readRecord;

TEST(BackofficeMessagesTest, StatusesTravelByTheirIds) {
    EXPECT_EQ(core::enums::fromId<ResponseStatus>(7), ResponseStatus::UserAlreadyExists);
    EXPECT_EQ(core::enums::fromId<ResponseStatus>(15), ResponseStatus::InvalidCredentials);
    // Ids run from 0 to 15; the neighbours on both sides, -1 and 16, are refused with the id
    // itself as the message.
    EXPECT_EQ(doz::support::messageOf<doz::utils::IllegalArgumentException>(
                  [] { core::enums::fromId<ResponseStatus>(-1); }),
              "-1");
    EXPECT_EQ(doz::support::messageOf<doz::utils::IllegalArgumentException>(
                  [] { core::enums::fromId<ResponseStatus>(16); }),
              "16");
    gamingportal::RegisterAccountResponse reply;
    reply.token = "t";
    reply.status = ResponseStatus::DuplicateEmail;
    EXPECT_EQ(reply.toJson(), R"({"PlexaTokenString":"t","StatusCode":11})");
    // Key case does not matter and a number may come as text: "3" under statusCode still gives id
    // 3.
    EXPECT_EQ(readRecord<gamingportal::RegisterAccountResponse>(R"({"statusCode":"3"})").status, ResponseStatus::TokenExpired);
    // An unknown key is skipped, and this reply has nothing of its own to write back.
    EXPECT_EQ(readRecord<pushnotification::PushNotificationRegisterResponse>(R"({"anything":[1]})").toJson(), "{}");
}

TEST(BackofficeMessagesTest, TicketRepliesCarryTheirSuccessAndFailWithoutIt) {
    const auto ticket = readRecord<gamingportal::CreateSupportTicketResponse>(R"({"StatusCode":5,"Success":true})");
    EXPECT_EQ(ticket.status, ResponseStatus::SystemError);
    EXPECT_TRUE(ticket.success);
    EXPECT_TRUE(readRecord<gamingportal::ForgotPasswordResponse>(R"({"StatusCode":0,"success":true})").success);
    // Success has no default: leaving it out fails the read instead of passing for false.
    EXPECT_NE(readFailure<gamingportal::CreateSupportTicketResponse>(R"({"StatusCode":0})"), "<read>");
    EXPECT_NE(readFailure<gamingportal::ForgotPasswordResponse>(R"({"StatusCode":0})"), "<read>");
}

TEST(BackofficeMessagesTest, TicketBodiesReadBackAndNeedAProvider) {
    using Ticket = gamingportal::CreateSupportTicketRequest::Parameters;
    const Ticket ticket = readRecord<Ticket>(R"({"Email":"a@b.example","Token":"t","Type":1})");
    EXPECT_EQ(ticket.provider, TokenProvider::Facebook);
    EXPECT_EQ(ticket.message, "") << "missing texts read as empty";
    EXPECT_EQ(ticket.attachment, "");
    // Empty texts are written as empty strings, so the body gains Message and both attachment keys
    // that the input did not have.
    EXPECT_EQ(ticket.toJson(), R"({"Email":"a@b.example","Token":"t","Type":1,"Message":"","Attachment":"","AttachmentType":""})");
    // An unknown provider id and an absent one both fail the read.
    EXPECT_NE(readFailure<Ticket>(R"({"Email":"e","Type":42})"), "<read>");
    EXPECT_NE(readFailure<Ticket>(R"({"Email":"e"})"), "<read>");

    using Reset = gamingportal::ForgotPasswordRequest::Parameters;
    const Reset reset = readRecord<Reset>(R"({"Email":"a@b.example","Type":0})");
    // Unlike the ticket, this record keeps a missing text apart from an empty one: it reads as
    // nullopt and is written as null.
    EXPECT_EQ(reset.message, std::nullopt);
    EXPECT_EQ(reset.toJson(), R"({"Email":"a@b.example","Token":null,"Type":0,"Message":null})");
    // Writing needs a provider too: a fresh record has none, and toJson throws.
    EXPECT_EQ(doz::support::messageOf<doz::utils::IllegalArgumentException>([] { Reset().toJson(); }), "No provider");
}

TEST(BackofficeMessagesTest, TheDeviceDescriptionHasAFlatFormOfItsOwn) {
    using Device = pushnotification::PushNotificationRegisterRequest::Parameters;
    Device device;
    device.isDebug = true;
    device.language = "da";
    const std::string flat = device.toJson();
    // The flat form is one object with typed values, where the register request sends a list of
    // Key and Value pairs.
    EXPECT_EQ(flat, R"({"IsDebug":true,"PlatformType":null,"OSVersion":null,"Language":"da",)"
                    R"("LocalTimeZoneDisplayName":null,"LocalTimeBaseUTCOffsetHours":null,"ClientVersion":null,)"
                    R"("PluginVersion":null})");
    EXPECT_EQ(readRecord<Device>(flat).toJson(), flat);
}

}  // namespace
}  // namespace nubo::core::backoffice
