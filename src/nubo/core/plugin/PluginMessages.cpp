// Key tables of the plugin channel's messages: the envelope ("request", "status", "code"), then
// each message's own keys.

#include "doz/utils/detail/Throw.h"
#include "doz/utils/SerializationException.h"
#include "doz/utils/TimeUtils.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/common/NuboInfo.h"
#include "nubo/core/common/Utility.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/packets/WireKeys.h"
#include "nubo/core/plugin/AnnounceRequest.h"
#include "nubo/core/plugin/ChatRequest.h"
#include "nubo/core/plugin/GetLeaderboardDataRequest.h"
#include "nubo/core/plugin/GetLeaderboardDataResponse.h"
#include "nubo/core/plugin/GetLeaderboardInfosResponse.h"
#include "nubo/core/plugin/GetPluginMatchesInfoResponse.h"
#include "nubo/core/plugin/PingRequest.h"
#include "nubo/core/plugin/PingResponse.h"
#include "nubo/core/wrappers/AbstractDateTimeFormatter.h"

namespace nubo::core::plugin {

using namespace packets;
using namespace packets::wire;
using enums::CompressionType;

// The version is filled in at construction, so a sender has only the session fields and, if
// wanted, the compression to set.
AnnounceRequest::AnnounceRequest() : PluginRequest(enums::PluginRequestType::Announce), version(common::NuboInfo::getNuboVersion()) {}

// The cast is unchecked: the record must be a PluginResponse. "status" must already have been
// read, because a fresh answer holds OK and a call made too early would report success.
bool pluginStatusOk(const WireRecord& response) {
    return static_cast<const PluginResponse&>(response).status == enums::PluginResponseStatus::OK;
}

namespace {

constexpr WireKey pluginRequestKeys[] = {key<&PluginObject::request>("request")};
constexpr WireKey pluginResponseKeys[] = {key<&PluginResponse::status>("status")};
// Repeats "request" because the LowLevelRequest schema has no base to inherit it from. The
// answer's table below lists only "code", since its schema builds on PluginResponse, which brings
// "status".
constexpr WireKey lowLevelRequestKeys[] = {key<&PluginObject::request>("request"), key<&LowLevelRequest::code>("code")};
constexpr WireKey lowLevelResponseKeys[] = {key<&LowLevelResponse::code>("code")};

// Only "compression" may be left out, when it is empty; the other keys carry no such mark.
constexpr WireKey announceRequestKeys[] = {
    key<&AnnounceRequest::sessionId>("sessionId"),
    key<&AnnounceRequest::gameSessionId>("gameSessionId"),
    key<&AnnounceRequest::version>("version"),
    key<&AnnounceRequest::compression>("compression").omittedWhenEmpty(),
};

constexpr WireKey chatRequestKeys[] = {key<&ChatRequest::message>("msg")};
constexpr WireKey pingRequestKeys[] = {key<&PingRequest::timestamp>("ts")};
constexpr WireKey pingResponseKeys[] = {key<&PingResponse::timestamp>("ts")};

// "ts" when it holds an integer; anything else present is logged and reads as 0.
template <typename M, int64_t M::*timestamp>
void readTimestamp(Json&, const JsonValue& jsonData, WireRecord& record, const WireSchema&) {
    // The member pointer is a template argument, so one function serves both the ping request and
    // its answer, and each instance has the plain signature a schema's read slot takes.
    int64_t& value = static_cast<M&>(record).*timestamp;
    // Reset first, so that a missing or unusable "ts" cannot leave the value of an earlier read in
    // a reused record.
    value = 0;
    const JsonValue* ts = jsonData.get("ts");
    if (!ts) return;
    // A wrong type does not throw: "ts":"12" is logged and leaves 0, and the ping answer still
    // reaches its receiver instead of being dropped.
    if (ts->isLong()) value = ts->asLong();
    else logger::Log::e("Invalid timestamp type");
}

constexpr WireKey leaderboardInfosResponseKeys[] = {key<&GetLeaderboardInfosResponse::leaderboards>("leaderboards")};
constexpr WireKey pluginMatchesInfoResponseKeys[] = {key<&GetPluginMatchesInfoResponse::matchStats>("matchStats")};

// Shared by reading and writing, so text written here matches the first form the reader tries.
constexpr std::string_view leaderboardDatePattern = "yyyy-MM-dd'T'HH:mm:ss.SSSZ";

// A leaderboard date: local time with milliseconds and offset, through the installed host; text
// without milliseconds is read as any ISO 8601 date-time.
struct LeaderboardDate {
    // Looked up on each use, so a host installed later is found. The returned pointer keeps the
    // host alive while the caller makes and uses its formatter.
    static std::shared_ptr<PlatformHelper> host() {
        std::shared_ptr<PlatformHelper> helper = PlatformHelper::installed();
        if (!helper) doz::utils::throwIllegalStateException("No host to read or write a date with.");
        return helper;
    }
    // The pointer must refer to an int64_t field of milliseconds. It is assigned only after a
    // parse succeeds, so a throw leaves the field as it was.
    static void read(Json& json, const JsonValue& value, void* m) {
        const std::string text = readText(json, value);
        std::optional<int64_t> date = host()->createDateTimeFormatter()->parse(text, std::string(leaderboardDatePattern));
        // Tried only after the exact pattern fails; when both fail, the whole message fails rather
        // than carrying a made-up date.
        if (!date) date = common::Utility::parseISO8601DateString(text);
        if (!date) throw doz::utils::SerializationException("Not an ISO 8601 date-time.");
        as<int64_t>(m) = *date;
    }
    static void write(Json& json, const void* m) {
        writerOf(json).value(host()->createDateTimeFormatter()->format(as<int64_t>(m), std::string(leaderboardDatePattern)));
    }
    static void clear(void* m) { as<int64_t>(m) = 0; }
    // Fills both predicate slots of the codec below and ignores the value, so a date of 0 is
    // treated like any other.
    static bool isFalse(const void*) { return false; }
};
// The entries are positional: read, write, clear, then the two predicates. Swapping functions of
// the same signature would still compile.
constexpr WireCodec leaderboardDateCodec{&LeaderboardDate::read,  &LeaderboardDate::write,   &LeaderboardDate::clear,
                                         &LeaderboardDate::isFalse, &LeaderboardDate::isFalse, WireCodec::Absent::IsEmpty};

// The two dates are plain int64_t fields, so they must name their codec here; without it nothing
// would mark them as date text rather than numbers.
constexpr WireKey leaderboardDataRequestKeys[] = {
    key<&GetLeaderboardDataRequest::index>("index"),
    key<&GetLeaderboardDataRequest::numResults>("numResults"),
    key<&GetLeaderboardDataRequest::startFrom>("startFrom"),
    key<&GetLeaderboardDataRequest::ascending>("ascending"),
    key<&GetLeaderboardDataRequest::includeCaller>("includeCaller"),
    key<&GetLeaderboardDataRequest::dateFrom>("dateFrom", leaderboardDateCodec),
    key<&GetLeaderboardDataRequest::dateTo>("dateTo", leaderboardDateCodec),
    key<&GetLeaderboardDataRequest::players>("players"),
    key<&GetLeaderboardDataRequest::compression>("compression").omittedWhenEmpty(),
};

// An absent date is the current time.
void readLeaderboardDataRequest(Json& json, const JsonValue& jsonData, WireRecord& record, const WireSchema& schema) {
    // The table runs first, so the defaults below are not overwritten by it.
    readKeys(json, jsonData, record, schema);
    auto& request = static_cast<GetLeaderboardDataRequest&>(record);
    // The clock is read once, so when both dates are absent they become exactly equal.
    const int64_t now = doz::utils::TimeUtils::millis();
    // Tests the JSON rather than the field, because a field of 0 may be a date that was really
    // sent.
    if (!jsonData.has("dateFrom")) request.dateFrom = now;
    if (!jsonData.has("dateTo")) request.dateTo = now;
}

// The page of an OK answer, from the answer itself or from its compressed payload.
void readLeaderboardDataResponse(Json& json, const JsonValue& jsonData, WireRecord& record, const WireSchema&) {
    auto& response = static_cast<GetLeaderboardDataResponse&>(record);
    // Page and compression are reset before the status check, so an answer with an error status
    // ends with an empty page even when the record is reused.
    response.data = common::LeaderboardData();
    response.compression = CompressionType::none;
    if (!pluginStatusOk(record)) return;
    response.compression = enums::compressionTypeFromJson(&jsonData);
    // Anything other than zlib takes this path, where the page's keys stand beside "status" and
    // "code" in the message itself.
    if (response.compression != CompressionType::zlib) {
        response.data.read(json, jsonData);
        return;
    }
    // The unpacked tree is separate from the message and must live until the read below is done.
    // If it is null, the throw makes the parser drop the answer, so a broken payload is not
    // mistaken for an empty page.
    const std::unique_ptr<JsonValue> payload = common::Utility::cdataToJson(&jsonData);
    if (!payload) throw doz::utils::SerializationException("The compressed payload cannot be read. (GetLeaderboardDataResponse)");
    response.data.read(json, *payload);
}

void writeLeaderboardDataResponse(Json& json, const WireRecord& record, const WireSchema&) {
    const auto& response = static_cast<const GetLeaderboardDataResponse&>(record);
    response.data.write(json);
    if (response.compression != CompressionType::none) writerOf(json).name("compression").value(doz::utils::enumName(response.compression));
}

// Only the addresses are taken, which are constant even though the schemas are defined further
// down, so the constant initialization below can use them.
constexpr const WireSchema* lowLevelRequest = &LowLevelRequest::wireSchema;
constexpr const WireSchema* lowLevelResponse = &LowLevelResponse::wireSchema;

}  // namespace

// constinit makes the compiler reject any table that needs code at startup. Other static objects
// can therefore use the schemas, whatever the order of initialization.
constinit const WireSchema PluginRequest::wireSchema{"PluginRequest", nullptr, pluginRequestKeys};
constinit const WireSchema PluginResponse::wireSchema{"PluginResponse", nullptr, pluginResponseKeys};
constinit const WireSchema LowLevelRequest::wireSchema{"LowLevelRequest", nullptr, lowLevelRequestKeys};
// The base pointers form a chain: GetLeaderboardInfosResponse adds "leaderboards" to this "code",
// which adds to the "status" of PluginResponse.
constinit const WireSchema LowLevelResponse::wireSchema{"LowLevelResponse", &PluginResponse::wireSchema, lowLevelResponseKeys};
constinit const WireSchema AnnounceRequest::wireSchema{"AnnounceRequest", &PluginRequest::wireSchema, announceRequestKeys};
constinit const WireSchema ChatRequest::wireSchema{"ChatRequest", lowLevelRequest, chatRequestKeys};
// Has a reader of its own for the lenient "ts" but names no writer, so the key table is still
// needed.
constinit const WireSchema PingRequest::wireSchema{
    .name = "PingRequest", .base = lowLevelRequest, .keys = pingRequestKeys, .read = &readTimestamp<PingRequest, &PingRequest::timestamp>};
constinit const WireSchema PingResponse::wireSchema{.name = "PingResponse",
                                                    .base = lowLevelResponse,
                                                    .keys = pingResponseKeys,
                                                    .read = &readTimestamp<PingResponse, &PingResponse::timestamp>};
constinit const WireSchema GetLeaderboardInfosResponse::wireSchema{"GetLeaderboardInfosResponse", lowLevelResponse,
                                                                   leaderboardInfosResponseKeys};
// The custom reader calls readKeys itself, so the table serves it too; the function adds only the
// date defaults.
constinit const WireSchema GetLeaderboardDataRequest::wireSchema{
    .name = "GetLeaderboardDataRequest", .base = lowLevelRequest, .keys = leaderboardDataRequestKeys, .read = &readLeaderboardDataRequest};
// Has no key table, because the page's keys belong to LeaderboardData; the two functions hand the
// work to it in both directions. The base still supplies "status", on which the reader depends.
constinit const WireSchema GetLeaderboardDataResponse::wireSchema{.name = "GetLeaderboardDataResponse",
                                                                  .base = lowLevelResponse,
                                                                  .read = &readLeaderboardDataResponse,
                                                                  .write = &writeLeaderboardDataResponse};
constinit const WireSchema GetPluginMatchesInfoResponse::wireSchema{"GetPluginMatchesInfoResponse", lowLevelResponse,
                                                                    pluginMatchesInfoResponseKeys};

}  // namespace nubo::core::plugin
