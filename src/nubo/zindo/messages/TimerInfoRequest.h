#pragma once

#include "nubo/zindo/messages/ZindoNetRequest.h"

namespace nubo::zindo::messages {

/// Ask for the current player and the turn and reconnect timers. No keys of its own.
class TimerInfoRequest : public ZindoNetRequest {
public:
    TimerInfoRequest() : ZindoNetRequest(enums::ZindoNetRequestType::TimerInfo) {}
};

}  // namespace nubo::zindo::messages
