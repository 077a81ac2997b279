#pragma once

#include "nubo/zindo/messages/ZindoNetResponse.h"

namespace nubo::zindo::messages {

/// The answer to the leave async game request; the caller reads its status.
class LeaveAsyncGameResponse : public ZindoNetResponse {
public:
    LeaveAsyncGameResponse() : ZindoNetResponse(enums::ZindoNetRequestType::LeaveAsyncGame) {}
};

}  // namespace nubo::zindo::messages
