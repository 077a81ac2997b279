#pragma once

#include <optional>
#include <string>

#include "nubo/core/plugin/LowLevelRequest.h"

namespace nubo::core::plugin {

/// A chat line ("msg"); the answer arrives as a platform chat notification, not as a response.
class ChatRequest : public LowLevelRequest {
public:
    ChatRequest() : ChatRequest(std::string()) {}
    explicit ChatRequest(std::string message) : LowLevelRequest(enums::LowLevelRequestType::Chat), message(std::move(message)) {}

    std::optional<std::string> message;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::plugin
