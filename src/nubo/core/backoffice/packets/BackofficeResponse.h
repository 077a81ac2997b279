#pragma once

#include "nubo/core/backoffice/packets/BackofficeObject.h"
#include "nubo/core/packets/WireRecord.h"

namespace nubo::core::backoffice::packets {

/// A reply of the back office, read from its JSON body through the record's key table (keys
/// matched ignoring case).
class BackofficeResponse : public BackofficeObject, public core::packets::WireRecord {
protected:
    using BackofficeObject::BackofficeObject;
};

}  // namespace nubo::core::backoffice::packets
