/*
 * Fills, guards and empties the plain data of an HTTP request. The headers map is made with the
 * request and stays the same object for its whole life, so reset() clears it in place instead of
 * replacing it.
 */
#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/Net.h"
#include "doz/utils/ObjectMap.h"
#include "doz/utils/detail/Throw.h"

namespace doz {

Net::HttpRequest::HttpRequest() : headers(std::make_unique<Headers>()) {}

Net::HttpRequest::HttpRequest(std::string httpMethod)
    : httpMethod(std::move(httpMethod)), headers(std::make_unique<Headers>()) {}

Net::HttpRequest::~HttpRequest() = default;

void Net::HttpRequest::setHeader(const std::string& name, const std::string& value) { headers->put(name, value); }

void Net::HttpRequest::setFollowRedirects(bool value) {
    // The refusal comes before the assignment, so the old setting survives it. While Doz::app is
    // null, any value is accepted.
    if (!value && Doz::app != nullptr && Doz::app->getType() == Application::ApplicationType::WebGL) {
        utils::throwIllegalArgumentException("Following redirects can't be disabled using the GWT/WebGL backend!");
    }
    followRedirects = value;
}

void Net::HttpRequest::reset() {
    httpMethod.reset();
    url.reset();
    headers->clear();
    timeOut = 0;
    content.reset();
    contentStream.reset();
    contentLength = 0;
    // Set directly, without the check in setFollowRedirects.
    followRedirects = true;
}

}  // namespace doz
