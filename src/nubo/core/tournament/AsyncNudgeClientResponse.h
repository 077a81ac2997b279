#pragma once

#include "nubo/core/packets/MatchResponse.h"

namespace nubo::core::tournament {

/// The answer to a nudge; the caller reads its status.
class AsyncNudgeClientResponse : public packets::MatchResponse {
public:
    AsyncNudgeClientResponse() : MatchResponse(enums::MatchRequestType::AsyncNudgeClient) {}
};

}  // namespace nubo::core::tournament
