#pragma once
// Where a call that carries the account's bearer token gets a live one. The account layer
// installs one source for the process; with none installed a call sends the token its
// configuration was made with. Before the call the source makes the stored token fit (it
// refreshes one near its expiry) and names the token to send; after a 401 answer it renews
// the token once and names the token to retry with, and the call is sent once more.

#include "engine/async/Task.h"

#include <memory>
#include <string>

namespace Backend::Client {

class AccessTokenSource {
public:
    virtual ~AccessTokenSource() = default;
    // The token to send in place of `configured` (the one the endpoint object was made with).
    virtual Engine::Task<std::string> Fresh(std::string configured) = 0;
    // After `sent` was refused with a 401: the token to retry with, or empty for no retry.
    virtual Engine::Task<std::string> AfterRefusal(std::string sent) = 0;
};

void SetAccessTokenSource(std::shared_ptr<AccessTokenSource> source);
std::shared_ptr<AccessTokenSource> CurrentAccessTokenSource();

}  // namespace Backend::Client
