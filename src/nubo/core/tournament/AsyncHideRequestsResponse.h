#pragma once

#include "nubo/core/packets/MatchResponse.h"

namespace nubo::core::tournament {

/// The answer to hidden entries; the caller reads its status.
class AsyncHideRequestsResponse : public packets::MatchResponse {
public:
    AsyncHideRequestsResponse() : MatchResponse(enums::MatchRequestType::AsyncHideRequests) {}
};

}  // namespace nubo::core::tournament
