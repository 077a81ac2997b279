#pragma once

#include <cstdint>
#include <string_view>

struct x509_store_st;

namespace platform::http {

/// Adds every certificate of the PEM text `pem` to `store` as one more trust anchor; the checks a
/// connection makes stay what they are. The number of certificates added (0 for text that holds
/// none); OpenSSL's error queue is left empty.
int32_t addTrustedRoots(x509_store_st* store, std::string_view pem);

}  // namespace platform::http
