/*
 * Parses PEM text from memory and adds its certificates one by one to an OpenSSL store, counting
 * those the store accepts.
 */
#include "platform/http/TrustedRoots.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509_vfy.h>

namespace platform::http {

int32_t addTrustedRoots(X509_STORE* store, std::string_view pem) {
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    int32_t added = 0;
    while (store != nullptr && bio != nullptr) {
        X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
        if (certificate == nullptr) break;
        if (X509_STORE_add_cert(store, certificate) == 1) ++added;
        // The store takes its own reference, so this one is released whether or not the add
        // succeeded.
        X509_free(certificate);
    }
    BIO_free(bio);
    ERR_clear_error();
    return added;
}

}  // namespace platform::http
