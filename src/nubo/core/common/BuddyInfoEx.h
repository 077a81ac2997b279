#pragma once

#include "nubo/core/common/BuddyInfo.h"

namespace nubo::core::common {

/// A buddy with the keys of BuddyInfo, then whether the buddy is online now.
class BuddyInfoEx : public BuddyInfo {
public:
    bool online = false;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::common
