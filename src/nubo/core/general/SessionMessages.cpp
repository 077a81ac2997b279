// Key tables of the general messages that open and keep a session and lead into a game.

#include "nubo/core/common/NuboInfo.h"
#include "nubo/core/common/Texts.h"
#include "nubo/core/enums/WireIds.h"
#include "nubo/core/general/AddApplicationNoteRequest.h"
#include "nubo/core/general/AddDeviceInformationRequest.h"
#include "nubo/core/general/AuthenticationRequest.h"
#include "nubo/core/general/AuthenticationResponse.h"
#include "nubo/core/general/AvailableGamesResponse.h"
#include "nubo/core/general/JoinGameRequest.h"
#include "nubo/core/general/JoinGameResponse.h"
#include "nubo/core/general/PingRequest.h"
#include "nubo/core/general/PingResponse.h"
#include "nubo/core/general/ServiceAddressResponse.h"
#include "nubo/core/general/SetTransferModeResponse.h"
#include "nubo/core/general/TokenAuthenticationRequest.h"
#include "nubo/core/general/UnfinishedActiveGamesRequest.h"
#include "nubo/core/general/UnfinishedActiveGamesResponse.h"
#include "nubo/core/general/UpgradeGuestUserRequest.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/packets/WireKeys.h"

namespace nubo::core::general {

using namespace packets;
using namespace packets::wire;

// The version is taken from NuboInfo here, so the caller picks only the authentication type and
// cannot forget the version. The base constructor fixes the request type to Authenticate.
AuthenticationRequest::AuthenticationRequest(enums::AuthenticationType type)
    : GeneralRequest(enums::GeneralRequestType::Authenticate), authenticationType(type), version(common::NuboInfo::getNuboVersion()) {}

// Searches the list from the front and stops at the first entry whose name matches in any letter
// case; entries without a name are skipped. With "Type" = "2" followed by "type" = "5", asking for
// "type" gives "2". Later duplicates are not looked at, so the order of the list matters.
std::optional<std::string> UnfinishedActiveGamesResponse::ActiveGameSessInfo::getGameInfoValue(std::optional<std::string_view> name) const {
    // A missing name and a missing list both count as "not found". The test has to stay ahead of
    // the loop, which dereferences both optionals.
    if (!name || !gameInfo) return std::nullopt;
    for (const GameInfo& info : *gameInfo) {
        if (info.name && common::equalsIgnoreCase(*info.name, *name)) return info.value;
    }
    return std::nullopt;
}

// The variation has no wire key of its own: it travels as number text in the game info entry named
// "type". The result is optional, so callers must handle a session that does not state it.
std::optional<zindo::enums::ZindoVariation> UnfinishedActiveGamesResponse::ActiveGameSessInfo::getVariation() const {
    return enums::fromNumberAsString<zindo::enums::ZindoVariation>(getGameInfoValue("type"), std::nullopt);
}

// Works like getVariation(), but on the entry named "mode".
std::optional<zindo::enums::ZindoGameMode> UnfinishedActiveGamesResponse::ActiveGameSessInfo::getGameMode() const {
    return enums::fromNumberAsString<zindo::enums::ZindoGameMode>(getGameInfoValue("mode"), std::nullopt);
}

namespace {

// Member names and wire names are independent: authenticationType travels as "authType". Renaming
// a member is harmless, while changing a quoted name changes the message. A null deviceId and an
// empty compression leave their keys out; the other keys carry no such mark.
constexpr WireKey authenticationRequestKeys[] = {
    key<&AuthenticationRequest::authenticationType>("authType"),
    key<&AuthenticationRequest::version>("version"),
    key<&AuthenticationRequest::extended>("extended"),
    key<&AuthenticationRequest::deviceId>("deviceId").omittedWhenNull(),
    key<&AuthenticationRequest::compression>("compression").omittedWhenEmpty(),
};

// Holds just the keys added to those of AuthenticationRequest, which the schema below names as its
// base. The token goes through hexTextCodec, so its wire text is not the member's plain content.
constexpr WireKey tokenAuthenticationRequestKeys[] = {
    key<&TokenAuthenticationRequest::provider>("provider"),
    key<&TokenAuthenticationRequest::token>("token", hexTextCodec),
};

// Same keys and codec as for token authentication, but this schema builds directly on
// GeneralRequest, so "authType", "version" and the device keys are not part of the message.
constexpr WireKey upgradeGuestUserRequestKeys[] = {
    key<&UpgradeGuestUserRequest::provider>("provider"),
    key<&UpgradeGuestUserRequest::token>("token", hexTextCodec),
};

constexpr WireKey addDeviceInformationRequestKeys[] = {key<&AddDeviceInformationRequest::deviceInfo>("deviceInfo")};

// Two names are easy to mix up: the member userName is bound to "nickName", while "name" fills the
// member name. The keys from "nickName" on are marked lenient, the ones before them are not, and
// the two text keys pass an empty text along with the mark.
constexpr WireKey authenticationResponseKeys[] = {
    key<&AuthenticationResponse::sessionId>("sessionId").when(statusOk),
    key<&AuthenticationResponse::plexaToken>("plexaToken").when(statusOk),
    key<&AuthenticationResponse::pictureUrl>("pictureUrl").when(statusOk),
    key<&AuthenticationResponse::name>("name").when(statusOk),
    key<&AuthenticationResponse::userName>("nickName").when(statusOk).lenient(""),
    key<&AuthenticationResponse::provider>("provider").when(statusOk).lenient(""),
    key<&AuthenticationResponse::playerId>("playerId").when(statusOk).lenient(),
};

constexpr WireKey serviceAddressResponseKeys[] = {
    key<&ServiceAddressResponse::host>("host").when(statusOk),
    key<&ServiceAddressResponse::ports>("ports").when(statusOk),
};

// The requirement is tied to the status: an OK answer must have "mode", whereas an answer with
// another status is valid without it.
constexpr WireKey setTransferModeResponseKeys[] = {key<&SetTransferModeResponse::transferMode>("mode").when(statusOk).required()};

// The member is a plain integer, not an optional, so a request built with the default constructor
// carries 0 until the sender sets a time.
constexpr WireKey pingRequestKeys[] = {key<&PingRequest::timestamp>("ts")};
// Only an integer is taken over: "ts": 12 gives 12, while "ts": "12" leaves the member at its
// initial 0.
constexpr WireKey pingResponseKeys[] = {key<&PingResponse::timestamp>("ts").integerOnly()};

// Reads the record in the usual way first and then looks at the raw value once more. The second
// look is needed because a timestamp of 0 in the record does not tell whether the key was absent,
// had a wrong type or really was 0. A wrong type is logged and the rest of the record is kept.
void readPingResponse(Json& json, const JsonValue& jsonData, WireRecord& record, const WireSchema& schema) {
    readKeys(json, jsonData, record, schema);
    const JsonValue* ts = jsonData.get("ts");
    // An absent "ts" passes silently, as the null test comes first; the error line is for a value
    // that is there but is not an integer.
    if (ts && !ts->isLong()) logger::Log::e("Invalid timestamp type");
}

constexpr WireKey addApplicationNoteRequestKeys[] = {key<&AddApplicationNoteRequest::note>("note")};
// The keys inside the "note" value of the request above; they sit one level deeper, not beside it.
constexpr WireKey noteKeys[] = {
    key<&AddApplicationNoteRequest::Note::type>("type"),
    key<&AddApplicationNoteRequest::Note::data>("data"),
};

constexpr WireKey joinGameRequestKeys[] = {
    key<&JoinGameRequest::gameConfigId>("gameConfigId"),
    key<&JoinGameRequest::gameSessionId>("gameSessionId"),
};

// Combines the ids of the joined game with the host and ports to reach it. No key is read under a
// status other than OK, so a failed join brings no ids to match it with.
constexpr WireKey joinGameResponseKeys[] = {
    key<&JoinGameResponse::gameConfigId>("gameConfigId").when(statusOk),
    key<&JoinGameResponse::gameInstanceId>("gameInstanceId").when(statusOk),
    key<&JoinGameResponse::gameSessionId>("gameSessionId").when(statusOk),
    key<&JoinGameResponse::host>("host").when(statusOk),
    key<&JoinGameResponse::ports>("ports").when(statusOk),
};

constexpr WireKey availableGamesResponseKeys[] = {key<&AvailableGamesResponse::games>("games").when(statusOk)};
// The member pcid travels as "configId" here, a spelling that differs from the "gameConfigId" of
// the join messages.
constexpr WireKey availableGamesItemKeys[] = {
    key<&AvailableGamesResponse::Item::pcid>("configId"),
    key<&AvailableGamesResponse::Item::name>("name"),
    key<&AvailableGamesResponse::Item::activeGameIds>("activeGameIds"),
};

constexpr WireKey unfinishedActiveGamesRequestKeys[] = {key<&UnfinishedActiveGamesRequest::gameConfigId>("gameConfigId")};
// The answer is nested: each entry of "gameSessions" has its own table, and so do the "gameInfo"
// entries and the "risk" object inside it. A new key belongs in the table of the level where it
// appears. The status condition is needed at the top level only, since the inner records are
// reached through it.
constexpr WireKey unfinishedActiveGamesResponseKeys[] = {
    key<&UnfinishedActiveGamesResponse::gameConfigId>("gameConfigId").when(statusOk),
    key<&UnfinishedActiveGamesResponse::gameSessions>("gameSessions").when(statusOk),
};
// gsid travels as the short "id". A session without risk data writes no "risk" key at all.
constexpr WireKey activeGameSessInfoKeys[] = {
    key<&UnfinishedActiveGamesResponse::ActiveGameSessInfo::gsid>("id"),
    key<&UnfinishedActiveGamesResponse::ActiveGameSessInfo::maid>("maid"),
    key<&UnfinishedActiveGamesResponse::ActiveGameSessInfo::mcid>("mcid"),
    key<&UnfinishedActiveGamesResponse::ActiveGameSessInfo::gameInfo>("gameInfo"),
    key<&UnfinishedActiveGamesResponse::ActiveGameSessInfo::riskData>("risk").omittedWhenNull(),
};
// These name and value pairs are what getGameInfoValue() searches; "type" and "mode" are contents
// of "name", not keys of a table.
constexpr WireKey gameInfoKeys[] = {
    key<&UnfinishedActiveGamesResponse::GameInfo::name>("name"),
    key<&UnfinishedActiveGamesResponse::GameInfo::value>("value"),
};
// The wire names use underscores, unlike the other tables of this group, and both keys are marked
// optional.
constexpr WireKey riskDataKeys[] = {
    key<&UnfinishedActiveGamesResponse::RiskData::betId>("bet_id").optional(),
    key<&UnfinishedActiveGamesResponse::RiskData::mulId>("mul_id").optional(),
};

}  // namespace

// constinit makes the compiler reject a schema that is not a constant, so each one is ready before
// any dynamic initializer runs. Pointing to a base schema defined in another source file is
// therefore independent of initialization order; just its address is needed.
constinit const WireSchema AuthenticationRequest::wireSchema{"AuthenticationRequest", &GeneralRequest::wireSchema, authenticationRequestKeys};
// Builds on AuthenticationRequest rather than GeneralRequest, so the chain has three levels and a
// key added to the authentication table reaches this message too.
constinit const WireSchema TokenAuthenticationRequest::wireSchema{"TokenAuthenticationRequest", &AuthenticationRequest::wireSchema,
                                                                  tokenAuthenticationRequestKeys};
constinit const WireSchema UpgradeGuestUserRequest::wireSchema{"UpgradeGuestUserRequest", &GeneralRequest::wireSchema, upgradeGuestUserRequestKeys};
constinit const WireSchema AddDeviceInformationRequest::wireSchema{"AddDeviceInformationRequest", &GeneralRequest::wireSchema, addDeviceInformationRequestKeys};
constinit const WireSchema AuthenticationResponse::wireSchema{"AuthenticationResponse", &GeneralResponse::wireSchema, authenticationResponseKeys};
constinit const WireSchema ServiceAddressResponse::wireSchema{"ServiceAddressResponse", &GeneralResponse::wireSchema, serviceAddressResponseKeys};
constinit const WireSchema SetTransferModeResponse::wireSchema{"SetTransferModeResponse", &GeneralResponse::wireSchema, setTransferModeResponseKeys};
constinit const WireSchema PingRequest::wireSchema{"PingRequest", &GeneralRequest::wireSchema, pingRequestKeys};
// Hooks in readPingResponse(); without it a wrongly typed "ts" would end as 0 with no error line
// from here. Designated initializers must follow the order in which WireSchema declares its
// fields.
constinit const WireSchema PingResponse::wireSchema{.name = "PingResponse", .base = &GeneralResponse::wireSchema, .keys = pingResponseKeys, .read = &readPingResponse};
constinit const WireSchema AddApplicationNoteRequest::wireSchema{"AddApplicationNoteRequest", &GeneralRequest::wireSchema, addApplicationNoteRequestKeys};
// A null base marks a record that lives inside a message: it has its own keys and none of the
// general request or response keys.
constinit const WireSchema AddApplicationNoteRequest::Note::wireSchema{"AddApplicationNoteRequest.Note", nullptr, noteKeys};
constinit const WireSchema JoinGameRequest::wireSchema{"JoinGameRequest", &GeneralRequest::wireSchema, joinGameRequestKeys};
constinit const WireSchema JoinGameResponse::wireSchema{"JoinGameResponse", &GeneralResponse::wireSchema, joinGameResponseKeys};
constinit const WireSchema AvailableGamesResponse::wireSchema{"AvailableGamesResponse", &GeneralResponse::wireSchema, availableGamesResponseKeys};
constinit const WireSchema AvailableGamesResponse::Item::wireSchema{"AvailableGamesResponse.Item", nullptr, availableGamesItemKeys};
constinit const WireSchema UnfinishedActiveGamesRequest::wireSchema{"UnfinishedActiveGamesRequest", &GeneralRequest::wireSchema, unfinishedActiveGamesRequestKeys};
constinit const WireSchema UnfinishedActiveGamesResponse::wireSchema{"UnfinishedActiveGamesResponse", &GeneralResponse::wireSchema,
                                                                     unfinishedActiveGamesResponseKeys};
constinit const WireSchema UnfinishedActiveGamesResponse::ActiveGameSessInfo::wireSchema{"UnfinishedActiveGamesResponse.ActiveGameSessInfo",
                                                                                         nullptr, activeGameSessInfoKeys};
constinit const WireSchema UnfinishedActiveGamesResponse::GameInfo::wireSchema{"UnfinishedActiveGamesResponse.GameInfo", nullptr, gameInfoKeys};
constinit const WireSchema UnfinishedActiveGamesResponse::RiskData::wireSchema{"UnfinishedActiveGamesResponse.RiskData", nullptr, riskDataKeys};

}  // namespace nubo::core::general
