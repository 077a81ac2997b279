// Key tables of the accounts service's replies and ticket bodies.

#include "doz/utils/detail/Throw.h"
#include "nubo/core/backoffice/gamingportal/ChangeNicknameResponse.h"
#include "nubo/core/backoffice/gamingportal/ChangePasswordResponse.h"
#include "nubo/core/backoffice/gamingportal/CreateSupportTicketRequest.h"
#include "nubo/core/backoffice/gamingportal/CreateSupportTicketResponse.h"
#include "nubo/core/backoffice/gamingportal/ForgotPasswordRequest.h"
#include "nubo/core/backoffice/gamingportal/ForgotPasswordResponse.h"
#include "nubo/core/backoffice/gamingportal/GeneratePlexaAuthTokenResponse.h"
#include "nubo/core/backoffice/gamingportal/RegisterAccountResponse.h"
#include "nubo/core/backoffice/gamingportal/ValidateEmailExistsResponse.h"
#include "nubo/core/backoffice/gamingportal/ValidateNicknameExistsResponse.h"
#include "nubo/core/backoffice/gamingportal/ValidateUsernameExistsResponse.h"
#include "nubo/core/packets/WireKeys.h"

namespace nubo::core::backoffice::gamingportal {

using core::packets::WireKey;
using core::packets::WireRecord;
using core::packets::WireSchema;
using namespace core::packets::wire;

namespace {

// A body without a provider cannot be written: the request is then not sent at all.
template <typename P>
void writeWithProvider(doz::utils::Json& json, const WireRecord& record, const WireSchema& schema) {
    if (!static_cast<const P&>(record).provider) doz::utils::throwIllegalArgumentException("No provider");
    writeKeys(json, record, schema);
}

constexpr WireKey generatePlexaAuthTokenResponseKeys[] = {
    key<&GeneratePlexaAuthTokenResponse::token>("PlexaTokenString"),
    key<&GeneratePlexaAuthTokenResponse::status>("StatusCode"),
};
constexpr WireKey registerAccountResponseKeys[] = {
    key<&RegisterAccountResponse::token>("PlexaTokenString"),
    key<&RegisterAccountResponse::status>("StatusCode"),
};
constexpr WireKey validateUsernameExistsResponseKeys[] = {key<&ValidateUsernameExistsResponse::exists>("Exists")};
constexpr WireKey validateEmailExistsResponseKeys[] = {key<&ValidateEmailExistsResponse::exists>("Exists")};
constexpr WireKey validateNicknameExistsResponseKeys[] = {key<&ValidateNicknameExistsResponse::exists>("Exists")};
constexpr WireKey changePasswordResponseKeys[] = {key<&ChangePasswordResponse::status>("StatusCode")};
constexpr WireKey changeNicknameResponseKeys[] = {key<&ChangeNicknameResponse::status>("StatusCode")};
constexpr WireKey createSupportTicketResponseKeys[] = {
    key<&CreateSupportTicketResponse::status>("StatusCode"),
    key<&CreateSupportTicketResponse::success>("Success"),
};
constexpr WireKey forgotPasswordResponseKeys[] = {
    key<&ForgotPasswordResponse::status>("StatusCode"),
    key<&ForgotPasswordResponse::success>("Success"),
};

using Ticket = CreateSupportTicketRequest::Parameters;
constexpr WireKey ticketKeys[] = {
    key<&Ticket::email>("Email"),
    key<&Ticket::token>("Token"),
    key<&Ticket::provider>("Type").required(),
    key<&Ticket::message>("Message").optional(""),
    key<&Ticket::attachment>("Attachment").optional("").omittedWhenNull(),
    key<&Ticket::attachmentType>("AttachmentType").optional("").omittedWhenNull(),
};

using Reset = ForgotPasswordRequest::Parameters;
constexpr WireKey resetKeys[] = {
    key<&Reset::email>("Email"),
    key<&Reset::token>("Token"),
    key<&Reset::provider>("Type").required(),
    key<&Reset::message>("Message"),
};

}  // namespace

constinit const WireSchema GeneratePlexaAuthTokenResponse::wireSchema{"GeneratePlexaAuthTokenResponse", nullptr,
                                                                      generatePlexaAuthTokenResponseKeys};
constinit const WireSchema RegisterAccountResponse::wireSchema{"RegisterAccountResponse", nullptr, registerAccountResponseKeys};
constinit const WireSchema ValidateUsernameExistsResponse::wireSchema{"ValidateUsernameExistsResponse", nullptr,
                                                                      validateUsernameExistsResponseKeys};
constinit const WireSchema ValidateEmailExistsResponse::wireSchema{"ValidateEmailExistsResponse", nullptr,
                                                                   validateEmailExistsResponseKeys};
constinit const WireSchema ValidateNicknameExistsResponse::wireSchema{"ValidateNicknameExistsResponse", nullptr,
                                                                      validateNicknameExistsResponseKeys};
constinit const WireSchema ChangePasswordResponse::wireSchema{"ChangePasswordResponse", nullptr, changePasswordResponseKeys};
constinit const WireSchema ChangeNicknameResponse::wireSchema{"ChangeNicknameResponse", nullptr, changeNicknameResponseKeys};
constinit const WireSchema CreateSupportTicketResponse::wireSchema{"CreateSupportTicketResponse", nullptr,
                                                                   createSupportTicketResponseKeys};
constinit const WireSchema ForgotPasswordResponse::wireSchema{"ForgotPasswordResponse", nullptr, forgotPasswordResponseKeys};
constinit const WireSchema CreateSupportTicketRequest::Parameters::wireSchema{
    .name = "CreateSupportTicketRequest.Parameters", .keys = ticketKeys, .write = &writeWithProvider<Ticket>};
constinit const WireSchema ForgotPasswordRequest::Parameters::wireSchema{
    .name = "ForgotPasswordRequest.Parameters", .keys = resetKeys, .write = &writeWithProvider<Reset>};

}  // namespace nubo::core::backoffice::gamingportal
