#pragma once

#include "nubo/core/enums/NotificationType.h"
#include "nubo/core/packets/PlatformObject.h"

namespace nubo::core::packets {

/// A message the platform server sends without a request: "category" 0, "code" its type.
class PlatformNotification : public PlatformObject {
public:
    enums::NotificationType code;

    static const WireSchema wireSchema;
    const WireSchema& schema() const override { return wireSchema; }

protected:
    explicit PlatformNotification(enums::NotificationType code) : PlatformObject(enums::Category::Notification), code(code) {}
};

}  // namespace nubo::core::packets
