#pragma once

#include "nubo/core/backoffice/packets/BackofficeObject.h"

namespace nubo::core::backoffice::packets {

/// A request of the back office: public fields the caller fills; BackofficeRequester turns them
/// into the method's query and body.
class BackofficeRequest : public BackofficeObject {
protected:
    using BackofficeObject::BackofficeObject;
};

}  // namespace nubo::core::backoffice::packets
