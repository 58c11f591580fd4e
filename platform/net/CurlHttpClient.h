#pragma once
// The HTTP client over libcurl: one easy handle per exchange, so any number of threads may
// send at once. The library is loaded when the first request is sent; without it every
// request fails as a connection failure.

#include "platform/net/HttpClient.h"

namespace Platform::Net {

class CurlHttpClient final : public IHttpClient {
public:
    CurlHttpClient();
    HttpResponse Send(const HttpRequest& request) override;
};

}  // namespace Platform::Net
