#include "game/progression/profile/ProfileSaver.h"

#include "engine/core/Log.h"
#include "game/api/facade/ApiUtil.h"
#include "game/api/profanity_check/ProfanityCheckApi.h"
#include "game/core/data/DisplayName.h"
#include "game/online/connection/NakamaManager.h"

#include <fmt/format.h>

#include <exception>
#include <stdexcept>

namespace Profile {
namespace {

using TarvoStudio::Auth::NakamaManager;
namespace ProfanityModel = Tarvo::BProfanityCheckApi::Model;

Engine::Task<bool> AskProfanityService(std::string name) {
    auto api = TarvoApiClient::ApiUtil::ProfanityApi();
    auto request = std::make_shared<ProfanityModel::ProfanityCheckRequest>(ProfanityModel::ProfanityCheckRequest::Create(name));
    auto ask = api->CheckProfanityCheckPostAsync(request);
    auto verdict = co_await ask;
    if (!verdict) throw std::runtime_error("the profanity check answered nothing");
    co_return verdict->IsOffensive;
}

}  // namespace

const char* MessageKeyOf(SaveOutcome outcome) {
    switch (outcome) {
        case SaveOutcome::TooShort:
        case SaveOutcome::TooLong: return ProfileSaver::kTooShortKey;
        case SaveOutcome::Refused: return ProfileSaver::kNameRefusedKey;
        case SaveOutcome::CheckFailed:
        case SaveOutcome::ServerFailed: return ProfileSaver::kSaveFailedKey;
        case SaveOutcome::Saved:
        case SaveOutcome::Unchanged: break;
    }
    return "";
}

ProfileSaver::Hooks& ProfileSaver::Services() {
    static Hooks hooks;
    return hooks;
}

std::optional<std::string> ProfileSaver::AccountName() {
    NakamaManager* nakama = NakamaManager::instance().Get();
    if (!nakama || !nakama->UserInfo()) return std::nullopt;
    return nakama->UserInfo()->Account.user.displayName;
}

std::optional<int> ProfileSaver::AccountAvatarIndex() {
    NakamaManager* nakama = NakamaManager::instance().Get();
    if (!nakama || !nakama->UserInfo() || !nakama->UserInfo()->avatarSprite) return std::nullopt;
    return nakama->UserInfo()->avatarSprite->Index;
}

Engine::Task<SaveOutcome> ProfileSaver::Save(std::string name, int avatarIndex) {
    const std::optional<std::string> savedName = AccountName();
    const bool nameChanged = !savedName || *savedName != name;
    const bool avatarChanged = AccountAvatarIndex() != avatarIndex;
    if (!nameChanged && !avatarChanged) co_return SaveOutcome::Unchanged;
    if (nameChanged) {
        switch (CheckDisplayNameLength(name)) {
            case DisplayNameLength::TooShort: co_return SaveOutcome::TooShort;
            case DisplayNameLength::TooLong: co_return SaveOutcome::TooLong;
            case DisplayNameLength::Fine: break;
        }
        bool offensive = false;
        try {
            Engine::Task<bool> check = Services().isOffensive ? Services().isOffensive(name) : AskProfanityService(name);
            offensive = co_await check;
        } catch (const std::exception& e) {
            Engine::Log::Warning(fmt::format(fmt::runtime(kCheckFailedLog), e.what()));
            co_return SaveOutcome::CheckFailed;
        }
        if (offensive) {
            Engine::Log::Info(kRefusedLog);
            co_return SaveOutcome::Refused;
        }
    }
    NakamaManager* nakama = NakamaManager::instance().Get();
    if (!nakama) co_return SaveOutcome::ServerFailed;
    Engine::Task<bool> update = nakama->SaveUserAccount(name, std::to_string(avatarIndex), std::nullopt);
    const bool saved = co_await update;
    co_return saved ? SaveOutcome::Saved : SaveOutcome::ServerFailed;
}

}  // namespace Profile
