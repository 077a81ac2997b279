#pragma once

#include "nubo/core/enums/Category.h"
#include "nubo/core/packets/NetObject.h"

namespace nubo::core::packets {

/// A message of the platform channel: "category", then the keys of its kind.
class PlatformObject : public NetObject {
public:
    enums::Category category;

    static const WireSchema wireSchema;
    const WireSchema& schema() const override { return wireSchema; }

protected:
    explicit PlatformObject(enums::Category category) : category(category) {}
};

}  // namespace nubo::core::packets
