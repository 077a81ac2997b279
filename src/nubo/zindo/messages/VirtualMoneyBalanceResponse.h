#pragma once

#include <cstdint>

#include "nubo/zindo/messages/ZindoNetResponse.h"

namespace nubo::zindo::messages {

/// The player's chip balance ("credits", required under status OK).
class VirtualMoneyBalanceResponse : public ZindoNetResponse {
public:
    VirtualMoneyBalanceResponse() : ZindoNetResponse(enums::ZindoNetRequestType::VirtualMoneyBalance) {}

    int64_t credits = 0;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::zindo::messages
