// Key tables of the general messages delivering content the server keeps for the game:
// languages and their texts, asset information and user data.

#include "nubo/core/general/GetAssetsInfoResponse.h"
#include "nubo/core/general/GetLocalesRequest.h"
#include "nubo/core/general/GetLocalesResponse.h"
#include "nubo/core/general/GetLocalizedDataRequest.h"
#include "nubo/core/general/GetLocalizedDataResponse.h"
#include "nubo/core/general/GetUserDataResponse.h"
#include "nubo/core/general/SetUserDataResponse.h"
#include "nubo/core/packets/WireKeys.h"

namespace nubo::core::general {

using namespace packets;
using namespace packets::wire;

namespace {

constexpr WireKey getLocalesRequestKeys[] = {key<&GetLocalesRequest::gameConfigId>("gameConfigId")};

constexpr WireKey getLocalesResponseKeys[] = {
    key<&GetLocalesResponse::gameConfigId>("gameConfigId").when(statusOk),
    key<&GetLocalesResponse::data>("data").when(statusOk),
};

constexpr WireKey getLocalizedDataRequestKeys[] = {
    key<&GetLocalizedDataRequest::gameConfigId>("gameConfigId"),
    key<&GetLocalizedDataRequest::language>("lang"),
    key<&GetLocalizedDataRequest::compression>("compression").omittedWhenEmpty(),
};

constexpr WireKey getLocalizedDataResponseKeys[] = {
    key<&GetLocalizedDataResponse::gameConfigId>("gameConfigId").when(statusOk),
    key<&GetLocalizedDataResponse::language>("lang").when(statusOk),
    key<&GetLocalizedDataResponse::lastModified>("lmod", isoDateCodec).when(statusOk),
    key<&GetLocalizedDataResponse::compression>("compression").when(statusOk),
    key<&GetLocalizedDataResponse::data>("data").when(statusOk).fromPayload(),
};

constexpr WireKey getAssetsInfoResponseKeys[] = {key<&GetAssetsInfoResponse::data>("data").when(statusOk)};

bool withFiles(const WireRecord& data) { return !static_cast<const GetAssetsInfoResponse::Data&>(data).lastModTimeOnly; }

constexpr WireKey assetsDataKeys[] = {
    key<&GetAssetsInfoResponse::Data::gameConfigId>("gameConfigId"),
    key<&GetAssetsInfoResponse::Data::platform>("plat"),
    key<&GetAssetsInfoResponse::Data::assetsKey>("akey"),
    key<&GetAssetsInfoResponse::Data::lastModTimeOnly>("lastModOnly"),
    key<&GetAssetsInfoResponse::Data::lastModTime>("lmod"),
    key<&GetAssetsInfoResponse::Data::baseUrl>("burl").when(withFiles),
    key<&GetAssetsInfoResponse::Data::files>("files").when(withFiles),
};
constexpr WireKey fileInfoKeys[] = {
    key<&GetAssetsInfoResponse::FileInfo::name>("name"),
    key<&GetAssetsInfoResponse::FileInfo::size>("size"),
    key<&GetAssetsInfoResponse::FileInfo::lastModified>("lmod"),
};

constexpr WireKey getUserDataResponseKeys[] = {
    key<&GetUserDataResponse::gameConfigId>("gameConfigId").when(statusOk),
    key<&GetUserDataResponse::data>("data").when(statusOk),
};

constexpr WireKey setUserDataResponseKeys[] = {key<&SetUserDataResponse::gameConfigId>("gameConfigId").when(statusOk)};

}  // namespace

constinit const WireSchema GetLocalesRequest::wireSchema{"GetLocalesRequest", &GeneralRequest::wireSchema, getLocalesRequestKeys};
constinit const WireSchema GetLocalesResponse::wireSchema{"GetLocalesResponse", &GeneralResponse::wireSchema, getLocalesResponseKeys};
constinit const WireSchema GetLocalizedDataResponse::wireSchema{
    .name = "GetLocalizedDataResponse", .base = &GeneralResponse::wireSchema, .keys = getLocalizedDataResponseKeys, .payload = WirePayload::Value};
constinit const WireSchema GetLocalizedDataRequest::wireSchema{"GetLocalizedDataRequest", &GeneralRequest::wireSchema, getLocalizedDataRequestKeys};
constinit const WireSchema GetAssetsInfoResponse::wireSchema{"GetAssetsInfoResponse", &GeneralResponse::wireSchema, getAssetsInfoResponseKeys};
constinit const WireSchema GetAssetsInfoResponse::Data::wireSchema{"GetAssetsInfoResponse.Data", nullptr, assetsDataKeys};
constinit const WireSchema GetAssetsInfoResponse::FileInfo::wireSchema{"GetAssetsInfoResponse.FileInfo", nullptr, fileInfoKeys};
constinit const WireSchema GetUserDataResponse::wireSchema{"GetUserDataResponse", &GeneralResponse::wireSchema, getUserDataResponseKeys};
constinit const WireSchema SetUserDataResponse::wireSchema{"SetUserDataResponse", &GeneralResponse::wireSchema, setUserDataResponseKeys};

}  // namespace nubo::core::general
