#pragma once
// The HTTP client over libcurl: one easy handle per exchange, so any number of threads may
// send at once.

#include "platform/net/HttpClient.h"

namespace Platform::Net {

class CurlHttpClient final : public IHttpClient {
public:
    CurlHttpClient();
    HttpResponse Send(const HttpRequest& request) override;
};

}  // namespace Platform::Net
