// The engine's log: every line is redacted before any sink gets it, by one linear scan.

#include "engine/core/Excerpt.h"
#include "engine/core/Log.h"
#include "engine/core/Redaction.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using Engine::Log;
using Engine::LogLevel;

const std::string kJwt =
    "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJ1aWQiOiIxMjM0NTY3OCIsImV4cCI6MTcwMDAwMDAwMH0.c2lnbmF0dXJl";

TEST(LogRedaction, HidesEveryShapeOfSecretAndLeavesOrdinaryTextAlone) {
    struct Case {
        std::string message, expected;
    };
    const std::string longRun(30000, 'a');
    const Case cases[] = {
        {"Session restored: " + kJwt, "Session restored: [REDACTED]"},
        {"refresh_token=r3fr3shV4lue&user=7", "refresh_token=[REDACTED]&user=7"},
        {R"({"serverKey": "defaultkey123", "port": 7350})", R"({"serverKey": "[REDACTED]", "port": 7350})"},
        {"Authorization: Bearer abc.def", "Authorization: Bearer [REDACTED]"},
        {"sent with bearer  xyz789, retrying", "sent with bearer  [REDACTED], retrying"},
        {"Authorization: Basic dXNlcjpwYXNzd29yZA==", "Authorization: Basic [REDACTED]"},
        {"api_key: 9f8e7d6c", "api_key: [REDACTED]"},
        {"password = hunter22 user=7", "password = [REDACTED] user=7"},
        // Quoted values run to their closing quote, escapes included.
        {R"({"token":"ab\"cd-rest"})", R"({"token":"[REDACTED]"})"},
        {"secret: 'alpha bravo charlie' end", "secret: '[REDACTED]' end"},
        {R"(body {\"access_token\":\"s3cr3t v4lue\",\"n\":1})", R"(body {\"access_token\":\"[REDACTED]\",\"n\":1})"},
        {R"(token="never closed)", R"(token="[REDACTED])"},
        // Bracketed values run to their closing bracket.
        {"token=[abc123xyz] next", "token=[REDACTED] next"},
        // A cookie header hides the rest of its line; a cookie field only its value.
        {"Cookie: sid=31d4d96e407aad42; theme=dark\nnext line", "Cookie: [REDACTED]\nnext line"},
        {"Set-Cookie: id=a3fWa; Path=/", "Set-Cookie: [REDACTED]"},
        {"cookie=abc123; path=/", "cookie=[REDACTED]; path=/"},
        // Ordinary lines stay as they are, long runs too (no stack, no backtracking).
        {"[Almedia] Disabled: no integration key; not starting.", "[Almedia] Disabled: no integration key; not starting."},
        {"Fetch completed successfully!", "Fetch completed successfully!"},
        // "key" alone names an identifier, except as a query parameter; "keyboard" is a word.
        {"refused c_second key:c_second", "refused c_second key:c_second"},
        {"Invalid key: \"city_1\"", "Invalid key: \"city_1\""},
        {"keyboard: shown", "keyboard: shown"},
        {"GET /v1/items?key=AIzaSyA1b2c3&lang=en", "GET /v1/items?key=[REDACTED]&lang=en"},
        {"x-api-key: 1234abcd, apiKey=5678", "x-api-key: [REDACTED], apiKey=[REDACTED]"},
        {"a word: " + longRun, "a word: " + longRun},
        {std::string(30000, '7'), std::string(30000, '7')},
        {"eyJ" + std::string(30000, 'x'), "eyJ" + std::string(30000, 'x')},
        // A token cut inside its payload (a truncated answer quoted in an error) is still one.
        {"unexpected end near '" + kJwt.substr(0, 60) + "'", "unexpected end near '[REDACTED]'"},
        {"eyJx.eyJ and eyJabcdefghij.more", "eyJx.eyJ and eyJabcdefghij.more"},
        {"secret:" + longRun, "secret:[REDACTED]"},
    };
    for (const Case& c : cases) EXPECT_EQ(Engine::RedactSecrets(c.message), c.expected) << c.message.substr(0, 80);
}

TEST(LogRedaction, RegisteredSecretsAreHiddenWherever) {
    EXPECT_EQ(Engine::RedactSecrets("app abcdefgh-1 and abcdefgh", {"abcdefgh", "abcdefgh-1"}),
              "app [REDACTED] and [REDACTED]");
    EXPECT_EQ(Engine::RedactSecrets("no secret here", {"abcdefgh"}), "no secret here");
}

// Keeps what a sink was given.
class RecordingSink final : public Engine::LogSink {
public:
    void Write(const Engine::LogEntry& entry) override { lines += entry.message + "\n"; }
    std::string lines;
};

TEST(LogRedaction, NoSinkEverSeesABearerTokenAJwtOrARegisteredSecret) {
    const std::string secret = "srv-key-5f2a9c71";
    Log::RegisterSecret(secret);
    Log::RegisterSecret("short");  // too short to register: it would hide ordinary words
    RecordingSink recording;
    Engine::ScopedLogCapture capture;
    Log::AddSink(&recording);
    Log::SetConsoleEnabled(true);  // the test main turns it off
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Log::Info("Authorization: Bearer 0a1b2c3d4e5f");
    Log::Warning("Session token " + kJwt);
    Log::ErrorF("Server key {} refused", secret);
    Log::Info("a short word");
    const std::string console = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    Log::SetConsoleEnabled(false);
    Log::RemoveSink(&recording);

    const std::string& recorded = recording.lines;
    std::string memory;
    for (const Engine::LogEntry& e : capture.Sink().Entries()) memory += e.message + "\n";
    const std::string* sinks[] = {&console, &recorded, &memory};
    for (const std::string* lines : sinks) {
        EXPECT_EQ(lines->find("0a1b2c3d4e5f"), std::string::npos) << *lines;
        EXPECT_EQ(lines->find("eyJ"), std::string::npos) << *lines;
        EXPECT_EQ(lines->find(secret), std::string::npos) << *lines;
        EXPECT_NE(lines->find("Server key [REDACTED] refused"), std::string::npos) << *lines;
        EXPECT_NE(lines->find("a short word"), std::string::npos) << *lines;
    }
    EXPECT_EQ(Log::Redact("key " + secret), "key [REDACTED]");
}

}  // namespace

// A feature that logs a server's whole answer grows the log by a bounded line; a secret at
// the edge of the cut is hidden before the cut, so no piece of it is left.
TEST(LogBounds, ALongMessageIsCutToTheStartOfItsLineWithoutLeavingPartOfASecret) {
    const std::string secret = "edge-secret-0a9b8c7d";
    Log::RegisterSecret(secret);
    Engine::ScopedLogCapture capture;
    Log::Error("Error calling Refresh: " + std::string(1967, 'x') + secret + std::string(20 << 20, 'y'));
    ASSERT_EQ(capture.Sink().Entries().size(), 1u);
    const std::string line = capture.Sink().Entries()[0].message;
    EXPECT_LT(line.size(), 2100u);
    EXPECT_TRUE(line.starts_with("Error calling Refresh: xxx"));
    EXPECT_EQ(line.find("edge-se"), std::string::npos) << line.substr(1900);
    EXPECT_NE(line.find("more bytes)"), std::string::npos);
    EXPECT_LT(Log::Redact(std::string(1 << 20, 'z')).size(), 2100u);
}

TEST(LogBounds, AnExcerptKeepsShortTextsAndCutsLongOnesBetweenCharacters) {
    EXPECT_EQ(Engine::Excerpt("short"), "short");
    EXPECT_EQ(Engine::Excerpt(std::string(200, 'a')), std::string(200, 'a'));
    EXPECT_EQ(Engine::Excerpt("abcdef", 4), "abcd... (2 more bytes)");
    // "é" is two bytes: a cut inside it moves before it.
    EXPECT_EQ(Engine::Excerpt("abc\xC3\xA9xyz", 4), "abc... (5 more bytes)");
}

namespace {

// What a console sink has written so far to `file`.
std::string Written(std::FILE* file) {
    std::fflush(file);
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;) text.push_back(static_cast<char>(c));
    std::fseek(file, 0, SEEK_END);
    return text;
}

}  // namespace

// Both streams go to one file here, so the file shows the order the lines reached the console.
TEST(LogConsole, HeldInfoLinesGoOutTogetherAtTheLastReleaseAndBeforeAnyWarning) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    {
        Engine::ConsoleLogSink console(file, file);
        console.Write({LogLevel::Info, "at once"});
        EXPECT_EQ(Written(file), "at once\n");

        console.Hold();
        console.Hold();
        console.Write({LogLevel::Info, "one"});
        console.Write({LogLevel::Info, "two"});
        EXPECT_EQ(Written(file), "at once\n") << "held";
        console.Write({LogLevel::Warning, "careful"});
        EXPECT_EQ(Written(file), "at once\none\ntwo\nwarning: careful\n");
        console.Write({LogLevel::Info, "three"});
        console.Release();
        EXPECT_EQ(Written(file), "at once\none\ntwo\nwarning: careful\n") << "still held once";
        console.Release();
        EXPECT_EQ(Written(file), "at once\none\ntwo\nwarning: careful\nthree\n");
        console.Release();  // one release too many changes nothing
        console.Write({LogLevel::Error, "broken"});
        EXPECT_EQ(Written(file), "at once\none\ntwo\nwarning: careful\nthree\nerror: broken\n");

        // A long hold is written out as it grows, and whatever is left when the sink goes.
        console.Hold();
        const std::string line(1000, 'x');
        for (int i = 0; i < 100; ++i) console.Write({LogLevel::Info, line});
        const size_t before = Written(file).size();
        EXPECT_GT(before, 60u * 1001u);
        EXPECT_LT(before, 100u * 1001u);
    }
    EXPECT_EQ(Written(file).size(), std::string("at once\none\ntwo\nwarning: careful\nthree\nerror: broken\n").size() + 100u * 1001u);
    std::fclose(file);
}
