// The envelope keys of every platform message: "category", "status", "code", "request".

#include <cstdint>

#include "doz/utils/Json.h"
#include "nubo/core/enums/WireIds.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/packets/GeneralRequest.h"
#include "nubo/core/packets/GeneralResponse.h"
#include "nubo/core/packets/KnockoutResponse.h"
#include "nubo/core/packets/MatchRequest.h"
#include "nubo/core/packets/MatchResponse.h"
#include "nubo/core/packets/PlatformNotification.h"
#include "nubo/core/packets/WireKeys.h"

namespace nubo::core::packets {

using namespace wire;
using doz::utils::Json;
using doz::utils::JsonValue;
using enums::Status;

// The cast is unchecked: the record passed in must be a PlatformResponse, or the status is read
// from an object that has none.
bool statusOk(const WireRecord& response) { return static_cast<const PlatformResponse&>(response).status == Status::OK; }

namespace {

constexpr WireKey platformObjectKeys[] = {key<&PlatformObject::category>("category")};

// The endpoint a redirect names: "data"."conn" or, without a "data" object, the flat "host" and
// "port". A missing or malformed host or port leaves it incomplete (no host, port 0) rather than
// failing the read; the connection refuses such an endpoint.
std::optional<net::HostAndPort> redirectEndpoint(const JsonValue& message) {
    const JsonValue* data = message.get("data");
    // An object under "data" settles the choice: if it has no "conn", the result is nullopt and
    // the flat "host" and "port" are not tried. The flat form is used when "data" is absent or is
    // something other than an object.
    const JsonValue* endpoint = data && data->isObject() ? data->get("conn") : &message;
    if (!endpoint || !endpoint->isObject()) return std::nullopt;
    const JsonValue* host = endpoint->get("host");
    const JsonValue* port = endpoint->get("port");
    // The range is checked before the narrowing cast, which would otherwise wrap: 4294967297 would
    // turn into port 1, whereas here it gives 0. Ports between 65536 and INT32_MAX pass this test
    // unchanged.
    const bool wholePort = port && port->isLong() && port->asLong() >= INT32_MIN && port->asLong() <= INT32_MAX;
    return net::HostAndPort(host && host->isString() ? host->asString() : std::nullopt, wholePort ? static_cast<int32_t>(port->asLong()) : 0);
}

// "status" is read as OK when absent; a present status must be a known id.
void readStatus(Json& json, const JsonValue& jsonData, WireRecord& record, const WireSchema& schema) {
    // The cast relies on this function being installed only in the PlatformResponse schema, so
    // schemas that build on it must belong to classes derived from PlatformResponse.
    auto& response = static_cast<PlatformResponse&>(record);
    if (jsonData.has("status")) {
        readKeys(json, jsonData, record, schema);
    } else {
        logger::Log::i("No status. Defaulting to OK. Category: " + std::string(doz::utils::enumName(response.category)));
        response.status = Status::OK;
    }
    // Tested after both branches have settled the status. A message without "status" has just
    // become OK and so gets no endpoint here; other statuses leave redirectionEndpoint untouched.
    if (response.status == Status::Redirect) response.redirectionEndpoint = redirectEndpoint(jsonData);
}

constexpr WireKey platformResponseKeys[] = {key<&PlatformResponse::status>("status")};
constexpr WireKey platformNotificationKeys[] = {key<&PlatformNotification::code>("code")};
constexpr WireKey generalRequestKeys[] = {key<&GeneralRequest::requestType>("code")};
// The same JSON key "code" is bound to a different member in each family: here it is the request
// type, while in the tournament tables it is the tournament type and "request" holds the request
// type.
constexpr WireKey generalResponseKeys[] = {key<&GeneralResponse::requestType>("code")};
constexpr WireKey tournamentRequestKeys[] = {key<&TournamentRequest::code>("code")};
constexpr WireKey tournamentResponseKeys[] = {key<&TournamentResponse::code>("code")};
constexpr WireKey matchRequestKeys[] = {key<&MatchRequest::requestType>("request")};
constexpr WireKey matchResponseKeys[] = {key<&MatchResponse::requestType>("request")};
constexpr WireKey knockoutResponseKeys[] = {key<&KnockoutResponse::requestType>("request")};

}  // namespace

// These schemas point at each other through their base, and constinit makes the compiler reject
// any that would need run-time initialisation. The pointers are therefore valid even for code that
// runs during static initialisation, whatever the order of the source files.
constinit const WireSchema PlatformObject::wireSchema{"PlatformObject", nullptr, platformObjectKeys};
// The one schema here with its own read function, because an absent "status" has a default and a
// redirect needs an endpoint that no single key describes.
constinit const WireSchema PlatformResponse::wireSchema{
    .name = "PlatformResponse", .base = &PlatformObject::wireSchema, .keys = platformResponseKeys, .read = &readStatus};
constinit const WireSchema PlatformNotification::wireSchema{"PlatformNotification", &PlatformObject::wireSchema, platformNotificationKeys};
constinit const WireSchema GeneralRequest::wireSchema{"GeneralRequest", &PlatformObject::wireSchema, generalRequestKeys};
constinit const WireSchema GeneralResponse::wireSchema{"GeneralResponse", &PlatformResponse::wireSchema, generalResponseKeys};
constinit const WireSchema TournamentRequest::wireSchema{"TournamentRequest", &PlatformObject::wireSchema, tournamentRequestKeys};
constinit const WireSchema TournamentResponse::wireSchema{"TournamentResponse", &PlatformResponse::wireSchema, tournamentResponseKeys};
constinit const WireSchema MatchRequest::wireSchema{"MatchRequest", &TournamentRequest::wireSchema, matchRequestKeys};
constinit const WireSchema MatchResponse::wireSchema{"MatchResponse", &TournamentResponse::wireSchema, matchResponseKeys};
// Each base link adds the keys of one level. From here the chain runs through TournamentResponse
// and PlatformResponse to PlatformObject, giving "request", "code", "status" and "category". The
// request schemas skip the status level, since they link to PlatformObject without passing
// PlatformResponse.
constinit const WireSchema KnockoutResponse::wireSchema{"KnockoutResponse", &TournamentResponse::wireSchema, knockoutResponseKeys};

}  // namespace nubo::core::packets
