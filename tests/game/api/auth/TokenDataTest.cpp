/*
 * Checks how a stored token pair is judged and kept: whether an access token counts as expired at
 * a given moment, and how the pair is written to JSON and read back. The moment is passed in, so
 * no result depends on the real clock.
 */
#include "tests/support/FakeBackend.h"

#include "game/api/auth/TokenData.h"

#include <gtest/gtest.h>

using TarvoApiClient::TokenData;

namespace {

std::chrono::system_clock::time_point At(int64_t seconds) {
    return std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
}

}  // namespace

TEST(TokenData, ExpiryIsReadFromTheExpClaimAlone) {
    // Being even matters for the half-second rows: now + 0.5 rounds to now and is expired, while
    // now + 1.5 rounds to now + 2 and is still live.
    constexpr int64_t now = 1800000000;  // an even second
    struct Case {
        const char* name;
        std::string token;
        bool expired;
    };
    using TestSupport::FakeBackend;
    // Expiry begins at the exp second itself, not after it. A token whose exp is missing, not a
    // number or out of range counts as expired, which leads to a renewal instead of a doubtful
    // token being used.
    const Case cases[] = {
        {"a minute left", FakeBackend::MakeJwt({{"exp", now + 60}}), false},
        {"exp is this second", FakeBackend::MakeJwt({{"exp", now}}), true},
        {"exp has passed", FakeBackend::MakeJwt({{"exp", now - 1}}), true},
        {"half rounds down to even", FakeBackend::MakeJwt({{"exp", now + 0.5}}), true},
        {"half rounds up to even", FakeBackend::MakeJwt({{"exp", now + 1.5}}), false},
        {"no exp", FakeBackend::MakeJwt({{"sub", "x"}}), true},
        {"exp as text", FakeBackend::MakeJwt({{"exp", "1900000000"}}), true},
        {"exp null", FakeBackend::MakeJwt({{"exp", nullptr}}), true},
        {"exp beyond the year 9999", FakeBackend::MakeJwt({{"exp", 1e15}}), true},
        {"not a token", "plain-text", true},
        {"payload not JSON", "eyJhbGciOiJub25lIn0.bm90IGpzb24.c2ln", true},
        {"empty", "", true},
    };
    for (const Case& c : cases) EXPECT_EQ(TokenData::IsExpired(At(now), c.token), c.expired) << c.name;
}

TEST(TokenData, RoundTripsItsTwoMembersAndIgnoresTheRest) {
    // No refresh token and an empty one are different states: no value is written as null and read
    // back as no value, while a member missing from the JSON gives an empty string.
    TokenData data{"a.b.c", std::nullopt};
    std::string json = data.ToJson();
    EXPECT_NE(json.find("\"refresh_token\": null"), std::string::npos) << json;
    EXPECT_NE(json.find('\n'), std::string::npos);
    TokenData back = TokenData::FromJson(json);
    EXPECT_EQ(back.AccessToken, "a.b.c");
    EXPECT_FALSE(back.RefreshToken);

    TokenData extra = TokenData::FromJson(R"({"access_token":"x","other":1})");
    EXPECT_EQ(extra.AccessToken, "x");
    EXPECT_EQ(extra.RefreshToken, "");
    EXPECT_EQ(TokenData::FromJson("null").AccessToken, "");
    EXPECT_THROW(TokenData::FromJson("{broken"), std::runtime_error);
    EXPECT_THROW(TokenData::FromJson(R"({"access_token":5})"), std::runtime_error);
}
