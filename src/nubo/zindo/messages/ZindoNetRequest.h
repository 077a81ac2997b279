#pragma once

#include "nubo/zindo/enums/ZindoNetRequestType.h"
#include "nubo/zindo/messages/ZindoNetObject.h"

namespace nubo::zindo::messages {

/// A request of the dice game: "request" its type's id, then its own keys. Each request class
/// passes its own type, so a request can never carry another.
class ZindoNetRequest : public ZindoNetObject {
public:
    enums::ZindoNetRequestType request;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }

protected:
    explicit ZindoNetRequest(enums::ZindoNetRequestType type) : request(type) {}
};

}  // namespace nubo::zindo::messages
