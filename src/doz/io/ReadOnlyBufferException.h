#pragma once

#include "doz/utils/Exceptions.h"

namespace doz::io {

/// A write to a buffer that may only be read (a read-only memory map).
class ReadOnlyBufferException : public utils::UnsupportedOperationException {
public:
    ReadOnlyBufferException() : utils::UnsupportedOperationException("Read-only buffer") {}
};

}  // namespace doz::io
