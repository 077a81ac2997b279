#pragma once

#include "nubo/zindo/messages/ZindoNetRequest.h"

namespace nubo::zindo::messages {

/// The client is ready to play a play-and-wait game. No keys of its own.
class ReadyToAsyncGameRequest : public ZindoNetRequest {
public:
    ReadyToAsyncGameRequest() : ZindoNetRequest(enums::ZindoNetRequestType::ReadyToAsyncGame) {}
};

}  // namespace nubo::zindo::messages
