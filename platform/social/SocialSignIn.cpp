#include "platform/social/SocialSignIn.h"

namespace Platform::Social {
namespace {

std::shared_ptr<ISocialSignIn>& Installed() {
    static std::shared_ptr<ISocialSignIn> signIn;
    return signIn;
}

}  // namespace

ISocialSignIn& SocialSignIn::Current() {
    auto& signIn = Installed();
    if (!signIn) signIn = std::make_shared<LocalSocialSignIn>();
    return *signIn;
}

void SocialSignIn::Install(std::shared_ptr<ISocialSignIn> signIn) { Installed() = std::move(signIn); }

}  // namespace Platform::Social
