#pragma once

#include "nubo/zindo/messages/ZindoNetResponse.h"

namespace nubo::zindo::messages {

/// The answer to the ready to start request; the caller reads its status.
class ReadyToStartResponse : public ZindoNetResponse {
public:
    ReadyToStartResponse() : ZindoNetResponse(enums::ZindoNetRequestType::ReadyToStart) {}
};

}  // namespace nubo::zindo::messages
