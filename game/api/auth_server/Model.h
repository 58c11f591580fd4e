#pragma once
// The account service's records: the registration request, the answer of registration and
// social linking, the token pair, the account user and the social-login request. Every member
// is optional and left out while it holds its zero value; the tokens show masked in the text
// form, so a logged record never carries them.

#include "game/backend/model/Model.h"

namespace Tarvo::BAuthServer::Model {
using namespace Backend::Model::Declare;

struct SocialLoginRequest {
    LEXORA_ENUM(ProviderEnum, GOOGLE, FACEBOOK, APPLE)
    LEXORA_RECORD(SocialLoginRequest, (std::optional<ProviderEnum>, Provider, Optional), (Text, Token, Optional | Secret))
};

struct TokenResponse {
    LEXORA_RECORD(TokenResponse, (Text, AccessToken, Optional | Secret, "access_token"),
                  (Text, RefreshToken, Optional | Secret, "refresh_token"))
};

struct User {
    LEXORA_RECORD(User, (Guid, Id, Optional), (Text, Username, Optional), (Text, DeviceId, Optional),
                  (Text, VendorAdId, Optional))
};

struct UserRegistrationRequest {
    LEXORA_ENUM(PlatformEnum, IOS, ANDROID)
    LEXORA_RECORD(UserRegistrationRequest, (Text, Brand, Optional), (Text, Model, Optional), (Text, OsVersion, Optional),
                  (Text, DeviceId, Optional), (Text, VendorAdId, Optional), (std::optional<PlatformEnum>, Platform, Optional),
                  (Text, Idfv, Optional))
};

struct UserResponse {
    LEXORA_ENUM(ResultEnum, CREATED, EXISTING, ATTACHED, ALREADYATTACHED, CONFLICTSWITCHEDTOEXISTINGACCOUNT,
                CONFLICTCREATEDNEWACCOUNT)
    LEXORA_ENUM_WIRES(ResultEnum, "CREATED", "EXISTING", "ATTACHED", "ALREADY_ATTACHED", "CONFLICT_SWITCHED_TO_EXISTING_ACCOUNT",
                      "CONFLICT_CREATED_NEW_ACCOUNT")
    LEXORA_RECORD(UserResponse, (Ptr<Model::User>, User, Optional), (Ptr<TokenResponse>, Token, Optional),
                  (std::optional<ResultEnum>, Result, Optional))
};

}  // namespace Tarvo::BAuthServer::Model
