/*
 * Converts text between two named charsets through a pair of ICU converters, with UTF-16 as the
 * step between them. The converters and the pivot buffer outlive a single call, so text may arrive
 * in pieces cut anywhere. The last piece needs the flush flag, or a trailing partial sequence
 * stays held back.
 */
#include "doz/io/Charsets.h"

#include <unicode/ucnv.h>

#include "doz/io/IOException.h"

namespace doz::io::detail {

bool isUtf8(const std::string& charset) { return ucnv_compareNames(charset.c_str(), "UTF-8") == 0; }

namespace {

UConverter* openConverter(const std::string& charset) {
    // ICU opens its default converter for an empty name; an empty name is a caller's mistake.
    if (charset.empty()) throw IOException("Unsupported charset: " + charset);
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(charset.c_str(), &status);
    if (U_FAILURE(status) || converter == nullptr) throw IOException("Unsupported charset: " + charset);
    return converter;
}

}  // namespace

void checkCharset(const std::string& charset) {
    if (!isUtf8(charset)) ucnv_close(openConverter(charset));
}

Transcoder::Transcoder(const std::string& from, const std::string& to) {
    this->from = openConverter(from);
    // The destructor does not run when a constructor throws, so the first converter has to be
    // closed here.
    try {
        this->to = openConverter(to);
    } catch (...) {
        ucnv_close(this->from);
        throw;
    }
}

Transcoder::~Transcoder() {
    ucnv_close(from);
    ucnv_close(to);
}

void Transcoder::convert(std::span<const uint8_t> input, std::string& out, bool flush) {
    static const char empty = 0;  // ICU refuses a null source even when it is empty
    const char* source = input.empty() ? &empty : reinterpret_cast<const char*>(input.data());
    const char* sourceLimit = source + input.size();
    char chunk[4096];
    // Each round yields at most one chunk: 10000 bytes of output leave as 4096, 4096 and 1808. ICU
    // advances source itself, so the round after an overflow resumes where the last one stopped.
    for (;;) {
        char* target = chunk;
        UErrorCode status = U_ZERO_ERROR;
        ucnv_convertEx(to, from, &target, chunk + sizeof chunk, &source, sourceLimit, pivot, &pivotSource,
                       &pivotTarget, pivot + sizeof pivot / sizeof pivot[0], false, flush, &status);
        out.append(chunk, static_cast<size_t>(target - chunk));
        if (status == U_BUFFER_OVERFLOW_ERROR) continue;
        if (U_FAILURE(status)) {
            throw IOException(std::string("Cannot convert text: ") + u_errorName(status));
        }
        return;
    }
}

}  // namespace doz::io::detail
