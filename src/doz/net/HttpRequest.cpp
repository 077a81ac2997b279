#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/Net.h"
#include "doz/utils/Exceptions.h"

namespace doz {

void Net::HttpRequest::setFollowRedirects(bool value) {
    if (!value && Doz::app != nullptr && Doz::app->getType() == Application::ApplicationType::WebGL) {
        throw utils::IllegalArgumentException("Following redirects can't be disabled using the GWT/WebGL backend!");
    }
    followRedirects = value;
}

void Net::HttpRequest::reset() {
    httpMethod.reset();
    url.reset();
    headers.clear();
    timeOut = 0;
    content.reset();
    contentStream.reset();
    contentLength = 0;
    followRedirects = true;
}

}  // namespace doz
