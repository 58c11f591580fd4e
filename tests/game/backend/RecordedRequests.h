#pragma once
// A fixture for back-end client tests: a loopback HTTP server, and a recorder installed as the
// process's HTTP client, so tests see each request's exact bytes (the test server decodes
// header values and parses multipart bodies) while it still travels to the server.

#include "tests/platform/net/LoopbackHttp.h"

#include "engine/core/Strings.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace TestNet {

// Keeps a copy of every request on its way to the libcurl client.
class RecordingHttpClient final : public Platform::Net::IHttpClient {
public:
    Platform::Net::HttpResponse Send(const Platform::Net::HttpRequest& request) override {
        {
            std::lock_guard lock(mutex_);
            last_ = request;
        }
        return curl_.Send(request);
    }
    Platform::Net::HttpRequest Last() const {
        std::lock_guard lock(mutex_);
        return last_;
    }

private:
    Platform::Net::CurlHttpClient curl_;
    mutable std::mutex mutex_;
    Platform::Net::HttpRequest last_;
};

class RecordedRequests : public ::testing::Test {
protected:
    void SetUp() override { Platform::Net::Http::SetClient(recorder); }
    void TearDown() override { Platform::Net::Http::SetClient(nullptr); }

    std::optional<std::string> Find(const std::string& name) const {
        for (const auto& [key, value] : recorder->Last().headers) {
            if (Engine::Strings::EqualsIgnoreCase(key, name)) return value;
        }
        return std::nullopt;
    }
    std::string Header(const std::string& name) const { return Find(name).value_or(""); }
    bool HasHeader(const std::string& name) const { return Find(name).has_value(); }
    // The request target: path and query.
    std::string Target() const {
        const std::string& url = recorder->Last().url;
        size_t path = url.find('/', url.find("://") + 3);
        return path == std::string::npos ? std::string("/") : url.substr(path);
    }

    // A service configuration for the test server with the game id "game-1" (as the facade
    // stores it, a prefix without a key) and the access token "tok".
    template <typename Configuration>
    std::shared_ptr<Configuration> Configured() const {
        auto config = std::make_shared<Configuration>();
        config->BasePath = server.Url("");
        config->ApiKeyPrefix["X-GAME-ID"] = "game-1";
        config->AccessToken = "tok";
        return config;
    }

    // One request an operation must send: method, target, headers present (with their values)
    // and absent, and the body (null: none and no Content-Type).
    struct Shape {
        const char* name;
        std::function<void()> call;
        const char* method;
        std::string target;
        std::vector<std::pair<std::string, std::string>> headers;
        std::vector<std::string> absent;
        const char* body;
    };
    void ExpectShapes(const std::vector<Shape>& shapes) {
        for (const Shape& shape : shapes) {
            server.Answer(200, "", "application/json");
            try {
                shape.call();
            } catch (const std::exception&) {
                // Only the request counts here; an empty answer may be unreadable.
            }
            const auto& request = recorder->Last();
            EXPECT_EQ(Platform::Net::Http::MethodName(request.method), shape.method) << shape.name;
            EXPECT_EQ(Target(), shape.target) << shape.name;
            EXPECT_EQ(Header("Accept"), "application/json") << shape.name;
            for (const auto& [name, value] : shape.headers) EXPECT_EQ(Find(name), value) << shape.name << ": " << name;
            for (const std::string& name : shape.absent) EXPECT_FALSE(HasHeader(name)) << shape.name << ": " << name;
            EXPECT_EQ(HasHeader("Content-Type"), shape.body != nullptr) << shape.name;
            EXPECT_EQ(request.body, shape.body ? shape.body : "") << shape.name;
        }
    }

    LoopbackHttpServer server;
    std::shared_ptr<RecordingHttpClient> recorder = std::make_shared<RecordingHttpClient>();
};

}  // namespace TestNet
