/*
 * Checks the helpers that turn call arguments into the parts of a request: the multimap that holds
 * several values per key, the text form of each parameter, the choice of media types, and the
 * escaped address. The multimap links them, since ParameterToMultiMap fills one and the path
 * builder writes one out as the query string. The tests work on plain values and need no server.
 */
#include "game/backend/client/ClientUtils.h"

#include <gtest/gtest.h>

using namespace Backend::Client;

// Adding under a single key appends to the values already there, while adding a whole multimap
// throws at the first key that is already present.
TEST(Multimap, KeepsKeysInOrderAndRefusesTakingAPresentKey) {
    Multimap<std::string, std::string> map;
    map.Add("b", std::string("1"));
    map.Add("a", std::string("x"));
    map.Add("b", std::string("2"));
    // An empty optional and an empty list add no key, so c and d never appear and the count stays
    // at two.
    map.Add("c", std::optional<std::string>());
    map.Add("d", std::vector<std::string>{});
    ASSERT_EQ(map.Count(), 2u);
    // Keys keep the order in which they were first added. A sorted map would start with "a" here.
    EXPECT_EQ(map.begin()->first, "b");
    EXPECT_EQ(map["b"], (std::vector<std::string>{"1", "2"}));
    map.Add("a", std::vector<std::string>{"y"});
    EXPECT_EQ(map["a"], (std::vector<std::string>{"x", "y"}));

    Multimap<std::string, std::string> other;
    other.Add("z", std::string("1"));
    // The order matters: z is merged before the clash on a is met, which lets the last check see
    // what a failed merge leaves behind.
    other.Add("a", std::string("2"));
    try {
        map.Add(other);
        FAIL();
    } catch (const InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Could not add values to Multimap.");
    }
    // A failed merge is not rolled back: the keys taken before the clash stay in the map.
    EXPECT_TRUE(map.ContainsKey("z"));
}

TEST(ClientUtils, ParameterTexts) {
    EXPECT_EQ(ClientUtils::ParameterToString(true), "true");
    EXPECT_EQ(ClientUtils::ParameterToString(std::optional<std::string>()), "");
    EXPECT_EQ(ClientUtils::ParameterToString(std::vector<int32_t>{1, 2}), "1,2");
    EXPECT_EQ(ClientUtils::ParameterToString(Guid()), "00000000-0000-0000-0000-000000000000");
    // The time is written with seven fraction digits, and the Z marks it as UTC.
    EXPECT_EQ(ClientUtils::ParameterToString(Engine::DateTime(2025, 3, 1, 10, 0, 0, 0, Engine::DateTimeKind::Utc)),
              "2025-03-01T10:00:00.0000000Z");
    EXPECT_EQ(ClientUtils::ParameterToString(-1.5), "-1.5");

    // The "multi" format gives one value per element, 1 and 2, whereas without a format the list
    // becomes the single value "1,2".
    auto multi = ClientUtils::ParameterToMultiMap("multi", "id", std::vector<int32_t>{1, 2});
    EXPECT_EQ(multi["id"], (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(ClientUtils::ParameterToMultiMap("", "id", std::vector<int32_t>{1, 2})["id"], (std::vector<std::string>{"1,2"}));
    std::map<std::string, int32_t> filter{{"a", 1}};
    // With deepObject the parameter's name wraps each key, giving filter[a]. Without it the map's
    // own keys become the query names and "filter" is not used.
    EXPECT_EQ(ClientUtils::ParameterToMultiMap("deepObject", "filter", filter)["filter[a]"], (std::vector<std::string>{"1"}));
    EXPECT_EQ(ClientUtils::ParameterToMultiMap("", "filter", filter)["a"], (std::vector<std::string>{"1"}));
}

TEST(ClientUtils, MediaTypes) {
    struct Case {
        const char* mime;
        bool json;
    };
    // Letter case and anything after a semicolon are ignored, and a +json ending counts as JSON.
    // The subtype has to match as a whole, so jsonx fails, and so does json under text/.
    for (Case c : {Case{"application/json", true}, Case{"application/json; charset=utf-8", true}, Case{"APPLICATION/JSON", true},
                   Case{"application/vnd.lexora+json", true}, Case{"application/json-patch+json", true}, Case{"text/json", false},
                   Case{"application/jsonx", false}, Case{"  ", false}})
        EXPECT_EQ(ClientUtils::IsJsonMime(c.mime), c.json) << c.mime;
    // A JSON type wins wherever it stands in the list and comes back in its plain lower-case
    // spelling. Without one, all the types are joined with commas, and an empty list gives no
    // header value.
    EXPECT_EQ(ClientUtils::SelectHeaderAccept({"application/xml", "Application/JSON"}), "application/json");
    EXPECT_EQ(ClientUtils::SelectHeaderAccept({"text/plain", "text/event-stream"}), "text/plain,text/event-stream");
    EXPECT_FALSE(ClientUtils::SelectHeaderAccept({}));
    // A body has one type, so without JSON in the list the first entry is taken instead of a
    // joined list.
    EXPECT_EQ(ClientUtils::SelectHeaderContentType({"multipart/form-data", "application/octet-stream"}), "multipart/form-data");
    EXPECT_EQ(ClientUtils::SelectHeaderContentType({"text/plain", "application/json"}), "application/json");
    EXPECT_EQ(ClientUtils::Base64Encode("ann:pa ss"), "YW5uOnBhIHNz");
    EXPECT_EQ(ClientUtils::SanitizeFilename("C:\\data/x\\report.csv"), "report.csv");
}

TEST(WebRequestPathBuilder, EscapesPathAndQueryValues) {
    WebRequestPathBuilder builder("https://host.example", "/v1/team/{teamId}/info");
    builder.AddPathParameters({{"teamId", "a b/ü"}});
    // The slash inside the value becomes %2F, so it cannot start a new path segment, and ü is
    // escaped as its two UTF-8 bytes.
    EXPECT_EQ(builder.GetFullUri(), "https://host.example/v1/team/a%20b%2F%C3%BC/info");
    Multimap<std::string, std::string> query;
    query.Add("player", std::string("x&y=z"));
    // These marks are unreserved in URLs and stay as they are, unlike the & and = in the value
    // above.
    query.Add("score", std::string("~1.5_-"));
    builder.AddQueryParameters(query);
    EXPECT_EQ(builder.GetFullUri(), "https://host.example/v1/team/a%20b%2F%C3%BC/info?player=x%26y%3Dz&score=~1.5_-");
    // Every value is masked, page as well as token, while the names stay readable.
    EXPECT_EQ(RedactQuery("https://h/p?token=abc&page=2"), "https://h/p?token=***&page=***");
}
