#pragma once
// Declares one back-end service's copy of the client runtime in its client namespace:
//
//   namespace Tarvo::BGameApi::Client {
//   LEXORA_SERVICE_CLIENT(GameIdAndBearer)
//   }
//
// gives the namespace its Service (ServiceInfo and the operations' usual authentication; the
// ServiceInfo is defined in the service's .cpp), its Configuration and GlobalConfiguration,
// the Endpoint base of its endpoint classes and the runtime's shared types.

#include "game/backend/client/Endpoint.h"

#define LEXORA_SERVICE_CLIENT(auth)                                                               \
    struct Service {                                                                              \
        static const ::Backend::Client::ServiceInfo& Info();                                      \
        static constexpr ::Backend::Client::Auth DefaultAuth = ::Backend::Client::Auth::auth;     \
    };                                                                                            \
    using Configuration = ::Backend::Client::ServiceConfiguration<Service>;                       \
    using GlobalConfiguration = ::Backend::Client::GlobalConfiguration<Service>;                  \
    template <typename Derived>                                                                   \
    using Endpoint = ::Backend::Client::Endpoint<Derived, Service>;                               \
    using ::Backend::Client::ApiClient;                                                           \
    using ::Backend::Client::ApiException;                                                        \
    using ::Backend::Client::ApiResponse;                                                         \
    using ::Backend::Client::ClientUtils;                                                         \
    using ::Backend::Client::ExceptionFactory;                                                    \
    using ::Backend::Client::FileParameter;                                                       \
    using ::Backend::Client::Multimap;                                                            \
    using ::Backend::Client::RequestOptions;
