/*
 * Carries one HTTP status code and names the well-known ones. The object does no checking of its
 * own: any int32_t is kept as given, so codes without a constant here pass through unchanged. The
 * constants are plain integers rather than an enum, which lets callers compare them directly with
 * getStatusCode().
 */
#pragma once

#include <cstdint>

namespace doz::net {

/// The status of an HTTP response. -1 stands for a status line that could not be read.
class HttpStatus {
public:
    // Explicit, so a bare integer never turns into a status unnoticed. The value is not
    // range-checked, because -1 has to be storable too.
    explicit HttpStatus(int32_t statusCode) : statusCode(statusCode) {}

    int32_t getStatusCode() const { return statusCode; }

    // Public and not const, so holders of a non-const status can change it; getStatusCode() then
    // returns the new value.
    int32_t statusCode;

    // Interim answers, 100 to 199: the final response is still to come.
    static constexpr int32_t SC_CONTINUE = 100;
    static constexpr int32_t SC_SWITCHING_PROTOCOLS = 101;
    static constexpr int32_t SC_PROCESSING = 102;

    // Success, 200 to 299. A 204 answer carries no body by definition, so callers must not expect
    // one just because the request succeeded.
    static constexpr int32_t SC_OK = 200;
    static constexpr int32_t SC_CREATED = 201;
    static constexpr int32_t SC_ACCEPTED = 202;
    static constexpr int32_t SC_NON_AUTHORITATIVE_INFORMATION = 203;
    static constexpr int32_t SC_NO_CONTENT = 204;
    static constexpr int32_t SC_RESET_CONTENT = 205;
    static constexpr int32_t SC_PARTIAL_CONTENT = 206;
    static constexpr int32_t SC_MULTI_STATUS = 207;

    // Redirection, 300 to 399. 304 belongs to this range by number but points nowhere: it tells a
    // conditional request that its cached copy is still good.
    static constexpr int32_t SC_MULTIPLE_CHOICES = 300;
    static constexpr int32_t SC_MOVED_PERMANENTLY = 301;
    static constexpr int32_t SC_MOVED_TEMPORARILY = 302;
    static constexpr int32_t SC_SEE_OTHER = 303;
    static constexpr int32_t SC_NOT_MODIFIED = 304;
    static constexpr int32_t SC_USE_PROXY = 305;
    static constexpr int32_t SC_TEMPORARY_REDIRECT = 307;

    // Errors put down to the request, 400 to 499. The numbers have gaps, so test for the class
    // with a range and not by listing constants.
    static constexpr int32_t SC_BAD_REQUEST = 400;
    static constexpr int32_t SC_UNAUTHORIZED = 401;
    static constexpr int32_t SC_PAYMENT_REQUIRED = 402;
    static constexpr int32_t SC_FORBIDDEN = 403;
    static constexpr int32_t SC_NOT_FOUND = 404;
    static constexpr int32_t SC_METHOD_NOT_ALLOWED = 405;
    static constexpr int32_t SC_NOT_ACCEPTABLE = 406;
    static constexpr int32_t SC_PROXY_AUTHENTICATION_REQUIRED = 407;
    static constexpr int32_t SC_REQUEST_TIMEOUT = 408;
    static constexpr int32_t SC_CONFLICT = 409;
    static constexpr int32_t SC_GONE = 410;
    static constexpr int32_t SC_LENGTH_REQUIRED = 411;
    static constexpr int32_t SC_PRECONDITION_FAILED = 412;
    static constexpr int32_t SC_REQUEST_TOO_LONG = 413;
    static constexpr int32_t SC_REQUEST_URI_TOO_LONG = 414;
    static constexpr int32_t SC_UNSUPPORTED_MEDIA_TYPE = 415;
    static constexpr int32_t SC_REQUESTED_RANGE_NOT_SATISFIABLE = 416;
    static constexpr int32_t SC_EXPECTATION_FAILED = 417;
    static constexpr int32_t SC_INSUFFICIENT_SPACE_ON_RESOURCE = 419;
    static constexpr int32_t SC_METHOD_FAILURE = 420;
    static constexpr int32_t SC_UNPROCESSABLE_ENTITY = 422;
    static constexpr int32_t SC_LOCKED = 423;
    static constexpr int32_t SC_FAILED_DEPENDENCY = 424;

    // Errors put down to the server, 500 to 599.
    static constexpr int32_t SC_INTERNAL_SERVER_ERROR = 500;
    static constexpr int32_t SC_NOT_IMPLEMENTED = 501;
    static constexpr int32_t SC_BAD_GATEWAY = 502;
    static constexpr int32_t SC_SERVICE_UNAVAILABLE = 503;
    static constexpr int32_t SC_GATEWAY_TIMEOUT = 504;
    static constexpr int32_t SC_HTTP_VERSION_NOT_SUPPORTED = 505;
    static constexpr int32_t SC_INSUFFICIENT_STORAGE = 507;
};

}  // namespace doz::net
