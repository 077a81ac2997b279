#pragma once

#include "nubo/zindo/messages/ZindoNetResponse.h"

namespace nubo::zindo::messages {

/// The answer to the ready to async game request; the caller reads its status.
class ReadyToAsyncGameResponse : public ZindoNetResponse {
public:
    ReadyToAsyncGameResponse() : ZindoNetResponse(enums::ZindoNetRequestType::ReadyToAsyncGame) {}
};

}  // namespace nubo::zindo::messages
