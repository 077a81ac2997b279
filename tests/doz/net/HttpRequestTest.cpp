#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "doz/ApplicationListener.h"
#include "doz/Doz.h"
#include "doz/Net.h"
#include "doz/backends/headless/HeadlessApplication.h"
#include "doz/io/InputStream.h"
#include "doz/net/HttpStatus.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/ObjectMap.h"

namespace doz::net {
namespace {

using Request = Net::HttpRequest;

class IdleListener : public ApplicationListener {
public:
    void create() override {}
    void resize(int32_t, int32_t) override {}
    void render() override {}
    void pause() override {}
    void resume() override {}
    void dispose() override {}
};

TEST(HttpRequestTest, StartsWithoutMethodUrlOrContentAndFollowsRedirects) {
    const Request plain;
    EXPECT_EQ(plain.getMethod(), std::nullopt);
    EXPECT_EQ(plain.getUrl(), std::nullopt);
    EXPECT_EQ(plain.getContent(), std::nullopt);
    EXPECT_EQ(plain.getContentStream(), nullptr);
    EXPECT_EQ(plain.getContentLength(), 0);
    EXPECT_EQ(plain.getTimeOut(), 0);
    EXPECT_TRUE(plain.getFollowRedirects());
    EXPECT_FALSE(plain.getIncludeCredentials());
    EXPECT_EQ(plain.getHeaders().size, 0);
    EXPECT_EQ(Request(Net::HttpMethods::POST).getMethod(), std::optional<std::string>("POST"));
}

TEST(HttpRequestTest, ResetRestoresDefaultsButKeepsIncludeCredentials) {
    Request request("PUT");
    request.setUrl("http://example.test/x");
    request.setHeader("A", "1");
    request.setHeader("A", "2");
    EXPECT_EQ(request.getHeaders().size, 1);
    EXPECT_EQ(request.getHeaders().get("A"), "2");
    request.setContent("body");
    auto stream = std::make_shared<io::ByteArrayInputStream>(std::vector<uint8_t>{1, 2});
    request.setContent(stream, 2);
    EXPECT_EQ(request.getContent(), std::optional<std::string>("body"));
    EXPECT_EQ(request.getContentStream(), stream);
    EXPECT_EQ(request.getContentLength(), 2);
    request.setTimeOut(300);
    request.setFollowRedirects(false);
    request.setIncludeCredentials(true);

    request.reset();
    EXPECT_EQ(request.getMethod(), std::nullopt);
    EXPECT_EQ(request.getUrl(), std::nullopt);
    EXPECT_EQ(request.getContent(), std::nullopt);
    EXPECT_EQ(request.getContentStream(), nullptr);
    EXPECT_EQ(request.getContentLength(), 0);
    EXPECT_EQ(request.getTimeOut(), 0);
    EXPECT_EQ(request.getHeaders().size, 0);
    EXPECT_TRUE(request.getFollowRedirects());
    EXPECT_TRUE(request.getIncludeCredentials());
}

TEST(HttpRequestTest, RedirectsCannotBeTurnedOffOnWebGL) {
    IdleListener listener;
    backends::headless::HeadlessApplicationConfiguration configuration;
    configuration.type = Application::ApplicationType::WebGL;
    backends::headless::HeadlessApplication app(listener, configuration);
    app.start();
    Request request("GET");
    request.setFollowRedirects(true);
    try {
        request.setFollowRedirects(false);
        FAIL() << "no failure";
    } catch (const utils::IllegalArgumentException& error) {
        EXPECT_STREQ(error.what(), "Following redirects can't be disabled using the GWT/WebGL backend!");
    }
    EXPECT_TRUE(request.getFollowRedirects());
    app.dispose();
    Doz::resetForTests();

    request.setFollowRedirects(false);
    EXPECT_FALSE(request.getFollowRedirects());
}

TEST(HttpRequestTest, ProtocolHasOneConstant) {
    EXPECT_EQ(utils::enumValues<Net::Protocol>(), std::vector<Net::Protocol>{Net::Protocol::TCP});
    EXPECT_EQ(utils::enumValueOf<Net::Protocol>("TCP"), Net::Protocol::TCP);
    try {
        utils::enumValueOf<Net::Protocol>("UDP");
        FAIL() << "no failure";
    } catch (const utils::IllegalArgumentException& error) {
        EXPECT_STREQ(error.what(), "No enum constant Net.Protocol.UDP");
    }
}

TEST(HttpStatusTest, HoldsItsCodeAndTheStandardConstants) {
    EXPECT_EQ(HttpStatus(418).getStatusCode(), 418);
    EXPECT_EQ(HttpStatus(-1).statusCode, -1);
    const std::vector<std::pair<int32_t, int32_t>> constants = {
        {HttpStatus::SC_CONTINUE, 100},
        {HttpStatus::SC_PROCESSING, 102},
        {HttpStatus::SC_MULTI_STATUS, 207},
        {HttpStatus::SC_TEMPORARY_REDIRECT, 307},
        {HttpStatus::SC_INSUFFICIENT_SPACE_ON_RESOURCE, 419},
        {HttpStatus::SC_METHOD_FAILURE, 420},
        {HttpStatus::SC_FAILED_DEPENDENCY, 424},
        {HttpStatus::SC_HTTP_VERSION_NOT_SUPPORTED, 505},
        {HttpStatus::SC_INSUFFICIENT_STORAGE, 507},
    };
    for (const auto& [constant, code] : constants) EXPECT_EQ(constant, code);
}

}  // namespace
}  // namespace doz::net
