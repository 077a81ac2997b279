#pragma once

#include "nubo/zindo/enums/ZindoNetRequestType.h"
#include "nubo/zindo/enums/ZindoNetResponseStatus.h"
#include "nubo/zindo/messages/ZindoNetObject.h"

namespace nubo::zindo::messages {

/// An answer of the game server: "request" the id of the request it answers, "status" its
/// outcome, then its own keys, which are read and written only when the status is OK. An id
/// under either key that no constant has fails the read.
class ZindoNetResponse : public ZindoNetObject {
public:
    /// The class's own request type until read.
    enums::ZindoNetRequestType request;
    enums::ZindoNetResponseStatus status = enums::ZindoNetResponseStatus::OK;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }

protected:
    explicit ZindoNetResponse(enums::ZindoNetRequestType type) : request(type) {}
};

/// The condition of the keys read and written only when the answer's status is OK.
bool zindoStatusOk(const core::packets::WireRecord& response);

}  // namespace nubo::zindo::messages
