#pragma once

#include "nubo/core/packets/MatchResponse.h"

namespace nubo::core::tournament {

/// The answer to a withdrawn challenge; the caller reads its status.
class AsyncCancelRequestResponse : public packets::MatchResponse {
public:
    AsyncCancelRequestResponse() : MatchResponse(enums::MatchRequestType::AsyncCancelRequest) {}
};

}  // namespace nubo::core::tournament
