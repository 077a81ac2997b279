#pragma once

#include <memory>

#include "nubo/zindo/messages/ZindoNetResponse.h"

namespace nubo::zindo::common {
class GameState;
}

namespace nubo::zindo::messages {

/// The full state of the running game: under status OK the keys of GameState stand at the top
/// level of the answer, beside "request" and "status"; another status leaves it null.
class GameStateResponse : public ZindoNetResponse {
public:
    GameStateResponse() : ZindoNetResponse(enums::ZindoNetRequestType::GameState) {}

    std::shared_ptr<common::GameState> state;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::zindo::messages
