/*
 * Checks the request and result types by themselves, without a wrapper or a server. A graph
 * request keeps its fields in the order they were put and turns them into either form-encoded
 * content or the inside of a script object; results hold a message and parsed data. Setters can be
 * chained.
 */
#include "dozfacebook/Requests.h"

#include <gtest/gtest.h>

#include "doz/utils/Exceptions.h"
#include "doz/utils/JsonValue.h"
#include "doz/utils/SerializationException.h"

namespace dozfacebook {
namespace {

TEST(GraphRequestFormTest, NodesLoseBlanksAndOneLeadingSlash) {
    const struct {
        const char* given;
        const char* stored;
    } cases[] = {{" /me ", "me"}, {"//me", "/me"}, {"me/permissions", "me/permissions"}, {"\t\n", ""}};
    for (const auto& c : cases) {
        DOZFacebookGraphRequest request;
        EXPECT_EQ(request.setNode(c.given).getNode(), c.stored) << c.given;
    }
}

TEST(GraphRequestFormTest, DefaultsAndChainedSetters) {
    DOZFacebookGraphRequest request;
    EXPECT_EQ(request.getMethod(), "GET");
    EXPECT_EQ(request.getTimeout(), 10000);
    EXPECT_FALSE(request.isUseCurrentAccessToken());
    // No fields give an empty text, not an absent one; headers that were never set are absent.
    EXPECT_EQ(request.getContent(), std::optional<std::string>(""));
    EXPECT_EQ(request.getJavascriptObjectString(), "");
    EXPECT_EQ(request.getHeaders(), std::nullopt);
    EXPECT_EQ(request.getUrl(), GraphSettings::current().baseUrl);
    request.setMethod("POST").setTimeout(5).useCurrentAccessToken();
    EXPECT_TRUE(request.isUseCurrentAccessToken());
    EXPECT_EQ(request.getTimeout(), 5);
}

TEST(GraphRequestFormTest, FieldsAreFormEncodedInOrder) {
    DOZFacebookGraphRequest request;
    // Putting "batch" again replaces its value but keeps its first place. Of the marks in the new
    // value only the tilde is escaped, as %7E.
    request.putField("batch", "a b&c").putField("include_headers", "false").putField("batch", "x.y-z*_~");
    EXPECT_EQ(request.getContent(), std::optional<std::string>("batch=x.y-z*_%7E&include_headers=false"));
    // putFields appends without replacing, so "batch" now occurs twice and the two fields grow to
    // four.
    request.putFields({{"batch", "1"}, {"é", "ü"}});
    EXPECT_EQ(request.getFields().size(), 4u);
    EXPECT_EQ(request.getContent(),
              std::optional<std::string>("batch=x.y-z*_%7E&include_headers=false&batch=1&%C3%A9=%C3%BC"));
    EXPECT_EQ(DOZFacebookGraphRequest::encode("a b&c", "UTF-8"), "a+b%26c");
    EXPECT_THROW(DOZFacebookGraphRequest::encode("x", "ISO-8859-1"), doz::utils::IllegalArgumentException);
}

TEST(GraphRequestFormTest, ScriptObjectTextEscapesWhatCouldBreakOut) {
    DOZFacebookGraphRequest request;
    // A key that is no plain name, such as "bad key", is put in quotes. The slash of a closing tag
    // gets a backslash, so the text cannot end a script element it is placed in.
    request.putField("title", "say \"hi\"").putField("note", "a\\\"b\n</script>").putField("bad key", "v");
    EXPECT_EQ(request.getJavascriptObjectString(),
              "title:\"say \\\"hi\\\"\",note:\"a\\\\\\\"b\\n<\\/script>\",\"bad key\":\"v\"");
}

TEST(GraphRequestFormTest, JsonResultsAndGameRequestResults) {
    const JsonResult parsed(std::string(R"([{"code":200}])"));
    EXPECT_EQ(parsed.getMessage(), R"([{"code":200}])");
    ASSERT_NE(parsed.getJsonValue(), nullptr);
    EXPECT_TRUE(parsed.getJsonValue()->isArray());
    // Parsing happens in the constructor, so text that is not JSON throws there and no half-built
    // result exists.
    EXPECT_THROW(JsonResult(std::string("{not json")), doz::utils::SerializationException);
    const GameRequestResult result("42", {"a", "b"});
    EXPECT_EQ(result.getMessage(), "Game Request Result");
    EXPECT_EQ(result.getRecipients(), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace dozfacebook
