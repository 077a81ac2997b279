#pragma once

#include "nubo/zindo/messages/ZindoNetRequest.h"

namespace nubo::zindo::messages {

/// Ask for the player's chip balance. No keys of its own.
class VirtualMoneyBalanceRequest : public ZindoNetRequest {
public:
    VirtualMoneyBalanceRequest() : ZindoNetRequest(enums::ZindoNetRequestType::VirtualMoneyBalance) {}
};

}  // namespace nubo::zindo::messages
