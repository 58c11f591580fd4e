#pragma once
// A fixture for back-end client tests: a loopback HTTP server, and a recorder installed as the
// process's HTTP client, so tests see each request's exact bytes (the test server decodes
// header values and parses multipart bodies) while it still travels to the server.

#include "tests/platform/net/LoopbackHttp.h"

#include "engine/core/Strings.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>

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

    LoopbackHttpServer server;
    std::shared_ptr<RecordingHttpClient> recorder = std::make_shared<RecordingHttpClient>();
};

}  // namespace TestNet
