// Key tables of the dice game's requests and responses: the envelope, then each body.

#include "doz/utils/SerializationException.h"
#include "nubo/core/common/Utility.h"
#include "nubo/core/packets/WireKeys.h"
#include "nubo/zindo/common/GameData.h"
#include "nubo/zindo/common/GameState.h"
#include "nubo/zindo/messages/GameDataRequest.h"
#include "nubo/zindo/messages/GameDataResponse.h"
#include "nubo/zindo/messages/GameStateResponse.h"
#include "nubo/zindo/messages/GetPluginVersionResponse.h"
#include "nubo/zindo/messages/HoldDiceRequest.h"
#include "nubo/zindo/messages/LeaveAsyncGameRequest.h"
#include "nubo/zindo/messages/PickCombinationRequest.h"
#include "nubo/zindo/messages/RollDiceRequest.h"
#include "nubo/zindo/messages/SearchPlayersRequest.h"
#include "nubo/zindo/messages/SearchPlayersResponse.h"
#include "nubo/zindo/messages/StartGameRequest.h"
#include "nubo/zindo/messages/TimerInfoResponse.h"
#include "nubo/zindo/messages/UnholdDiceRequest.h"
#include "nubo/zindo/messages/VirtualMoneyBalanceResponse.h"

namespace nubo::zindo::messages {

using namespace core::packets;
using namespace core::packets::wire;
using core::enums::CompressionType;
using enums::ZindoNetResponseStatus;

// The cast is unchecked, so this may only be handed a record that derives from ZindoNetResponse.
// It serves both as the condition in the key tables and as a plain test in the hand-written
// readers and writers below.
bool zindoStatusOk(const WireRecord& response) {
    return static_cast<const ZindoNetResponse&>(response).status == ZindoNetResponseStatus::OK;
}

namespace {

// The envelope of each request. The body schemas name it as their base and list only their own
// keys.
constexpr WireKey requestKeys[] = {key<&ZindoNetRequest::request>("request")};
// "status" belongs to the envelope because the conditions on the body keys look at it, so it must
// be read before them. A fresh response starts with status OK, and a body read too early would
// therefore be taken for a success.
constexpr WireKey responseKeys[] = {key<&ZindoNetResponse::request>("request"), key<&ZindoNetResponse::status>("status")};

// An empty compression leaves the key out, and the request then carries only "request".
constexpr WireKey gameDataRequestKeys[] = {key<&GameDataRequest::compression>("compression").omittedWhenEmpty()};

// No key here has a modifier, so a request left at its defaults still sends all five as 0.
constexpr WireKey startGameRequestKeys[] = {
    key<&StartGameRequest::configId>("configId"),
    key<&StartGameRequest::numberOfPlayers>("numberOfPlayers"),
    key<&StartGameRequest::numberOfBots>("numberOfBots"),
    key<&StartGameRequest::riskModeBetId>("riskModeBetId"),
    key<&StartGameRequest::riskModeMultiplierId>("riskModeMultiplierId"),
};

// The two modifiers belong together: a false is left out when writing, so reading has to accept
// the missing key.
constexpr WireKey rollDiceRequestKeys[] = {key<&RollDiceRequest::useJoker>("useJoker").optional().omittedWhenEmpty()};

// The column is a std::optional in the class, so required() is spelled out to make reading insist
// on it; the plain integer needs no such mark. The wire name also differs from the field name.
constexpr WireKey pickCombinationRequestKeys[] = {
    key<&PickCombinationRequest::combinationId>("combinationId"),
    key<&PickCombinationRequest::scoringSequenceOrder>("scoringSequence").required(),
};

// The wire says "dieIndex" while the field is diceIndex, here and in the unhold table. The field
// can be renamed freely, the text cannot.
constexpr WireKey holdDiceRequestKeys[] = {key<&HoldDiceRequest::diceIndex>("dieIndex")};
constexpr WireKey unholdDiceRequestKeys[] = {key<&UnholdDiceRequest::diceIndex>("dieIndex")};
constexpr WireKey searchPlayersRequestKeys[] = {key<&SearchPlayersRequest::userName>("userName")};
constexpr WireKey leaveAsyncGameRequestKeys[] = {key<&LeaveAsyncGameRequest::hide>("hide")};

// Under any status but OK the key is neither expected nor written, so an error answer of just
// "request" and "status" is complete.
constexpr WireKey virtualMoneyBalanceResponseKeys[] = {key<&VirtualMoneyBalanceResponse::credits>("credits").when(zindoStatusOk)};
constexpr WireKey getPluginVersionResponseKeys[] = {key<&GetPluginVersionResponse::version>("version").when(zindoStatusOk)};

// The player id travels as text, 42 as "42", while the two times travel as JSON numbers, hence the
// codec on the first key alone.
constexpr WireKey timerInfoResponseKeys[] = {
    key<&TimerInfoResponse::curPlayerId>("curPlayerId", int64TextCodec).when(zindoStatusOk),
    key<&TimerInfoResponse::secondsLeftForTurn>("secondsLeftForTurn").integerOnly().when(zindoStatusOk),
    key<&TimerInfoResponse::secondsLeftForReconnect>("secondsLeftForReconnect").integerOnly().when(zindoStatusOk),
};

constexpr WireKey searchPlayersResponseKeys[] = {
    key<&SearchPlayersResponse::userName>("userName").when(zindoStatusOk),
    key<&SearchPlayersResponse::data>("data").when(zindoStatusOk),
};

// The rules data of an OK answer, from the answer itself or from its compressed payload.
void readGameDataResponse(Json& json, const JsonValue& jsonData, WireRecord& record, const WireSchema&) {
    auto& response = static_cast<GameDataResponse&>(record);
    // Made before the status test, so after an error answer gameData is an empty object and not
    // null, unlike the state in GameStateResponse. Data from an earlier read is dropped too.
    response.gameData = std::make_shared<common::GameData>();
    response.compression.reset();
    // This relies on the base schema having filled in the status already. On an error the
    // compression stays unset.
    if (!zindoStatusOk(record)) return;
    response.compression = core::enums::compressionTypeFromJson(&jsonData);
    // Everything but zlib takes this path: the rules keys then stand at the top level, beside
    // "request" and "status".
    if (*response.compression != CompressionType::zlib) {
        response.gameData->read(json, jsonData);
        return;
    }
    // The unpacked tree is owned here and has to live until the read below is done with it.
    const std::unique_ptr<JsonValue> payload = core::common::Utility::cdataToJson(&jsonData);
    // Without this an unreadable payload would pass for an empty rule set. The compression and the
    // empty gameData are already set when it throws, so the response should not be used
    // afterwards.
    if (!payload) throw doz::utils::SerializationException("The compressed payload cannot be read. (GameDataResponse)");
    response.gameData->read(json, *payload);
}

void writeGameDataResponse(Json& json, const WireRecord& record, const WireSchema&) {
    const auto& response = static_cast<const GameDataResponse&>(record);
    if (!zindoStatusOk(record)) return;
    // The rules write their keys straight into the open object of the answer, with no nesting. A
    // null gameData adds nothing.
    if (response.gameData) response.gameData->write(json);
    // The key is written under status OK even when no compression was set; it then carries the
    // name of the none constant.
    writerOf(json).name("compression").value(doz::utils::enumName(response.compression.value_or(CompressionType::none)));
}

void readGameStateResponse(Json& json, const JsonValue& jsonData, WireRecord& record, const WireSchema&) {
    auto& response = static_cast<GameStateResponse&>(record);
    // Cleared first, so a response object that is read again cannot keep the state of an earlier
    // answer when the new one is an error.
    response.state.reset();
    if (!zindoStatusOk(record)) return;
    // A new object for each read: whoever still shares the previous state keeps it unchanged.
    response.state = std::make_shared<common::GameState>();
    response.state->read(json, jsonData);
}

void writeGameStateResponse(Json& json, const WireRecord& record, const WireSchema&) {
    const auto& response = static_cast<const GameStateResponse&>(record);
    // The status is tested as well as the pointer, because a state may still be set on a response
    // whose status was changed to an error.
    if (zindoStatusOk(record) && response.state) response.state->write(json);
}

// Only the addresses are taken here, so these can stand before the definitions of the two schemas.
constexpr const WireSchema* requestSchema = &ZindoNetRequest::wireSchema;
constexpr const WireSchema* responseSchema = &ZindoNetResponse::wireSchema;

}  // namespace

// constinit forces initialization at compile time, so a schema is ready before any dynamic
// initializer in the program runs. The two envelopes have no base. Message classes without keys of
// their own, such as GameStateRequest, inherit schema() and use these directly, so they need no
// entry.
constinit const WireSchema ZindoNetRequest::wireSchema{"ZindoNetRequest", nullptr, requestKeys};
constinit const WireSchema ZindoNetResponse::wireSchema{"ZindoNetResponse", nullptr, responseKeys};
constinit const WireSchema GameDataRequest::wireSchema{"GameDataRequest", requestSchema, gameDataRequestKeys};
constinit const WireSchema StartGameRequest::wireSchema{"StartGameRequest", requestSchema, startGameRequestKeys};
constinit const WireSchema RollDiceRequest::wireSchema{"RollDiceRequest", requestSchema, rollDiceRequestKeys};
constinit const WireSchema PickCombinationRequest::wireSchema{"PickCombinationRequest", requestSchema, pickCombinationRequestKeys};
constinit const WireSchema HoldDiceRequest::wireSchema{"HoldDiceRequest", requestSchema, holdDiceRequestKeys};
constinit const WireSchema UnholdDiceRequest::wireSchema{"UnholdDiceRequest", requestSchema, unholdDiceRequestKeys};
constinit const WireSchema SearchPlayersRequest::wireSchema{"SearchPlayersRequest", requestSchema, searchPlayersRequestKeys};
constinit const WireSchema LeaveAsyncGameRequest::wireSchema{"LeaveAsyncGameRequest", requestSchema, leaveAsyncGameRequestKeys};
// Read and write functions replace the key table here and in GameStateResponse, since the body
// keys belong to another object, and for the rules may sit inside a compressed payload.
constinit const WireSchema GameDataResponse::wireSchema{
    .name = "GameDataResponse", .base = responseSchema, .read = &readGameDataResponse, .write = &writeGameDataResponse};
constinit const WireSchema GameStateResponse::wireSchema{
    .name = "GameStateResponse", .base = responseSchema, .read = &readGameStateResponse, .write = &writeGameStateResponse};
constinit const WireSchema VirtualMoneyBalanceResponse::wireSchema{"VirtualMoneyBalanceResponse", responseSchema,
                                                                   virtualMoneyBalanceResponseKeys};
constinit const WireSchema GetPluginVersionResponse::wireSchema{"GetPluginVersionResponse", responseSchema, getPluginVersionResponseKeys};
constinit const WireSchema TimerInfoResponse::wireSchema{"TimerInfoResponse", responseSchema, timerInfoResponseKeys};
constinit const WireSchema SearchPlayersResponse::wireSchema{"SearchPlayersResponse", responseSchema, searchPlayersResponseKeys};

}  // namespace nubo::zindo::messages
