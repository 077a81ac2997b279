#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "nubo/core/enums/AsyncGameStatus.h"
#include "nubo/core/enums/CompressionType.h"
#include "nubo/core/packets/MatchResponse.h"

namespace nubo::core::tournament {

/// The open play-and-wait challenges; under status OK only (the payload object itself when zlib).
class AsyncClientRequestsResponse : public packets::MatchResponse {
public:
    /// A challenge received; every number required.
    class IncomingRequest : public packets::WireRecord {
    public:
        /// The other player.
        int64_t playerId = 0;
        /// The game session of the challenge.
        std::optional<std::string> gsid;
        std::optional<std::string> playerName;
        int32_t playerRank = 0;
        int64_t matchId = 0;
        /// The match configuration.
        int32_t configId = 0;
        int32_t level = 0;
        /// Milliseconds since 1970.
        int64_t dateCreated = 0;
        int64_t entryFee = 0;

        static const packets::WireSchema wireSchema;
        const packets::WireSchema& schema() const override { return wireSchema; }
    };

    /// A challenge sent: the keys of IncomingRequest, then its status.
    class OutgoingRequest : public IncomingRequest {
    public:
        enums::AsyncGameStatus status = enums::AsyncGameStatus::Wait;

        static const packets::WireSchema wireSchema;
        const packets::WireSchema& schema() const override { return wireSchema; }
    };

    /// The challenges received ("in") and sent ("out"); both lists start empty.
    class ClientRequests : public packets::WireRecord {
    public:
        // User-provided: the enclosing record holds this one in std::optional before the member
        // initializers below are known, and a defaulted constructor would not count yet.
        ClientRequests() {}

        std::optional<std::vector<IncomingRequest>> incoming = std::vector<IncomingRequest>();
        std::optional<std::vector<OutgoingRequest>> outgoing = std::vector<OutgoingRequest>();

        static const packets::WireSchema wireSchema;
        const packets::WireSchema& schema() const override { return wireSchema; }
    };

    AsyncClientRequestsResponse() : MatchResponse(enums::MatchRequestType::AsyncClientRequests) {}

    std::optional<std::string> gameConfigId;
    enums::CompressionType compression = enums::CompressionType::none;
    std::optional<ClientRequests> requests;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::tournament
