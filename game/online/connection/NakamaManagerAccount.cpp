// NakamaManager: the player's account and metadata on the game server (name, avatar,
// country, the metadata document and the no-ads wallet mark).

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "game/core/data/DisplayName.h"
#include "game/core/data/GameDataController.h"
#include "game/core/data/AvatarEventLocalInfoController.h"
#include "game/online/connection/NakamaManager.h"
#include "game/online/connection/RegionCode.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetworkSettings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <random>

namespace TarvoStudio::Auth {
namespace {

// Formats indexes for the avatar log line: {3, 7} gives "3,7", and an empty list gives "". The
// comma depends on the text built so far, so the first value gets none.
std::string Join(const std::vector<int>& values) {
    std::string out;
    for (int v : values) out += (out.empty() ? "" : ",") + std::to_string(v);
    return out;
}

// One generator for this file, seeded on the first call and kept for the rest of the run. It has
// no lock, so its callers must not run at the same time on different threads.
std::mt19937& Random() {
    static std::mt19937 random(std::random_device{}());
    return random;
}

}  // namespace

// Waits for the same update as SaveUserAccount but drops the answer: a caller here learns of a
// failure only through the log.
Engine::Task<void> NakamaManager::UpdateUserAccount(std::optional<std::string> displayName,
                                                    std::optional<std::string> avatarIndex,
                                                    std::optional<std::string> country) {
    return IgnoreAnswer(UpdateAccountBody(Self(this), std::move(displayName), std::move(avatarIndex), std::move(country)));
}

Engine::Task<bool> NakamaManager::SaveUserAccount(std::optional<std::string> displayName, std::optional<std::string> avatarIndex,
                                                  std::optional<std::string> country) {
    return UpdateAccountBody(Self(this), std::move(displayName), std::move(avatarIndex), std::move(country));
}

Engine::Task<void> NakamaManager::IgnoreAnswer(Engine::Task<bool> update) { (void)co_await update; }

// Static, with the manager held as a Self reference, because the manager can go away while the
// coroutine is suspended. That is why self is tested after an await before it is used again.
Engine::Task<bool> NakamaManager::UpdateAccountBody(Self self, std::optional<std::string> displayName,
                                                    std::optional<std::string> avatarIndex,
                                                    std::optional<std::string> country) {
    bool updated = false;
    try {
        Engine::Task<void> refresh = self->RefreshSessionAsync(false);
        co_await refresh;
        if (!self) co_return false;
        // Checked after the refresh and before the request is built, since the username sent below
        // is copied from the held account. A failed account read empties account_, so updates end
        // here until a later read succeeds.
        if (!self->account_) throw std::runtime_error(kNoAccountError);
        Platform::GameServer::ApiAccountUpdate update;
        update.username = self->account_->user.username;
        update.displayName = displayName;
        update.avatarUrl = avatarIndex;
        update.location = country;
        Engine::Task<void> write = self->Client()->UpdateAccountAsync(self->session_, update);
        co_await write;
        // Set only once the server call has returned without throwing. The answer therefore tells
        // whether the write was taken, whatever the re-read below brings.
        updated = true;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string(kUpdateAccountError) + e.what());
    }
    if (!updated || !self) co_return false;
    // The re-read comes before the event, so handlers of ProfileDataChanged find the new account
    // in the manager. The event is static and can be raised even if the manager went during the
    // re-read.
    Engine::Task<void> reread = self->RefreshUserFromServerData();
    co_await reread;
    ProfileDataChanged().Invoke();
    co_return true;
}

Engine::Task<void> NakamaManager::RefreshUserFromServerData() { return RefreshUserBody(Self(this)); }

Engine::Task<void> NakamaManager::RefreshUserBody(Self self) {
    Engine::Task<std::optional<ApiAccount>> read = GetAccountAsync(self);
    std::optional<ApiAccount> account = co_await read;
    if (!self) co_return;
    // Assigned even when the read brought nothing, so account_ can be empty while userInfo_ still
    // holds older data; code needing both must test both. A successful read makes a new UserInfo
    // object, so a reference into the old one must not be used after this has been awaited.
    self->account_ = account;
    // A failed read keeps the earlier UserInfo.
    if (account) self->userInfo_ = std::make_shared<TarvoStudio::Auth::UserInfo>(*account);
}

Engine::Task<void> NakamaManager::UpdateUserMetadata(std::optional<TarvoStudio::Auth::UserMetadata> userMetadata) {
    // With nullopt the document already held in userInfo_ is sent, which is how the avatar and
    // level checks use it after changing it in place. A document passed before any account was
    // read is not kept, and the write then ends in the logged kNoAccountError.
    if (userMetadata && userInfo_) userInfo_->UserMetadata = std::move(*userMetadata);
    return UpdateMetadataBody(Self(this));
}

Engine::Task<void> NakamaManager::UpdateMetadataBody(Self self) {
    bool written = false;
    try {
        // Only the document read from the server (and changed since) is written: a fresh
        // default would wipe the season totals, the avatars and the level count.
        if (!self->userInfo_) throw std::runtime_error(kNoAccountError);
        self->userInfo_->UserMetadata.NormaliseCrownPoints();
        // The text is made before the first await, while the userInfo_ tested above is certain to
        // be there. Changes made to the document during the session refresh are not part of this
        // write.
        std::string payload = self->userInfo_->UserMetadata.ToJson();
        Engine::Task<void> refresh = self->RefreshSessionAsync(false);
        co_await refresh;
        if (!self) co_return;
        Engine::Task<ApiRpc> call = self->Client()->RpcAsync(self->session_, UPDATE_USER_METADATA_RPC, payload);
        ApiRpc answer = co_await call;
        Engine::Log::Info(std::string(kUpdateMetadataLog) + answer.Payload);
        written = true;
    } catch (const std::exception& e) {
        Engine::Log::Error(fmt::format(fmt::runtime(kUpdateMetadataError), e.what()));
    }
    if (!written || !self) co_return;
    Engine::Task<void> reread = self->RefreshUserFromServerData();
    co_await reread;
}

Engine::Task<bool> NakamaManager::UpdateWalletAsync(std::map<std::string, int> changeSet,
                                                    std::optional<std::string> metadataJson) {
    nlohmann::json payload = {{"changeSet", changeSet}};
    if (metadataJson) {
        // Parsed without exceptions: text that is not valid JSON is left out and the change set
        // still goes. For the no-ads mark the payload is {"changeSet":{"no_ads_before":1}}.
        nlohmann::json metadata = nlohmann::json::parse(*metadataJson, nullptr, false);
        if (!metadata.is_discarded()) payload["metadata"] = metadata;
    }
    return UpdateWalletBody(Self(this), payload.dump());
}

Engine::Task<bool> NakamaManager::UpdateWalletBody(Self self, std::string payload) {
    try {
        Engine::Task<void> refresh = self->RefreshSessionAsync(false);
        co_await refresh;
        if (!self) co_return false;
        Engine::Task<ApiRpc> call = self->Client()->RpcAsync(self->session_, UPDATE_USER_WALLET_RPC, payload);
        // The answer's content is not looked at; a call that does not throw counts as success. The
        // account is not read again, so the wallet held in userInfo_ stays as it was.
        co_await call;
        co_return true;
    } catch (const std::exception& e) {
        Engine::Log::Error(fmt::format(fmt::runtime(kUpdateWalletError), e.what()));
    }
    co_return false;
}

void NakamaManager::AddCollectedAvatar() { Engine::Tasks::Forget(SyncAvatarsBody(Self(this))); }

Engine::Task<void> NakamaManager::SyncAvatarsBody(Self self) {
    if (!self->userInfo_) co_return;
    const std::vector<int>& local = AvatarEventLocalInfoController::GetCollectedAvatarIndexes();
    std::vector<int>& remote = self->userInfo_->UserMetadata.collectedAvatars;
    // Decides only whether a write is needed. With local {1, 4} and remote {1, 9} diff is {4}, and
    // the merged list holds 1, 4 and 9; with local {1} nothing is sent, although the server has
    // more.
    std::vector<int> diff;
    for (int index : local) {
        if (std::find(remote.begin(), remote.end(), index) == remote.end()) diff.push_back(index);
    }
    Engine::Log::Info("Checking avatars local:[" + Join(local) + "] remote:[" + Join(remote) + "] diff:[" + Join(diff) + "]");
    if (diff.empty()) co_return;
    // The union: the avatars only the server has (won on another device) stay.
    self->userInfo_->UserMetadata.MergeCollectedAvatars(local);
    Engine::Task<void> write = self->UpdateUserMetadata(std::nullopt);
    co_await write;
}

void NakamaManager::CheckUserMetadata() { Engine::Tasks::Forget(CheckMetadataBody(Self(this))); }

Engine::Task<void> NakamaManager::CheckMetadataBody(Self self) {
    // Awaited first because its write can replace userInfo_. The metadata reference below is taken
    // only afterwards, and userInfo_ is read afresh after the level write for the same reason.
    Engine::Task<void> avatars = SyncAvatarsBody(self);
    co_await avatars;
    if (!self || !self->userInfo_) co_return;
    auto game = GameDataController::instance();
    int local = game ? game->HighestPuzzleIndex : 0;
    TarvoStudio::Auth::UserMetadata& metadata = self->userInfo_->UserMetadata;
    Engine::Log::Info(fmt::format(fmt::runtime(kLevelIndexLog), local, metadata.levelIndex));
    // The level only moves up: local 120 against remote 95 writes 120, while local 40 against 95
    // writes nothing. Without a game controller local is just a placeholder 0, so the step is
    // skipped.
    if (game && metadata.levelIndex < local) {
        metadata.levelIndex = local;
        Engine::Task<void> write = self->UpdateUserMetadata(std::nullopt);
        co_await write;
        if (!self || !self->userInfo_) co_return;
    }
    if (!GameDataController::AdsRemoved()) co_return;
    nlohmann::json wallet = nlohmann::json::parse(self->userInfo_->Account.wallet, nullptr, false);
    // A wallet text that does not parse, or is not an object, counts as unmarked. Either of the
    // two product keys is enough, whatever its value.
    bool marked = wallet.is_object() && (wallet.contains(kNoAdsProduct) || wallet.contains(kNoAdsSaleProduct));
    if (!marked) Engine::Tasks::Forget(self->UpdateWalletAsync({{kNoAdsBeforeKey, 1}}, std::nullopt));
}

std::string NakamaManager::GetRandomDisplayName() const {
    // From the packaged texts of the stored (or fallback) language, not the loaded ones: a new
    // account made before the texts load gets the same prefix as one made after.
    std::string prefix = Profile::GeneratedNamePrefix();
    // Counted in characters, not bytes, so a prefix in any script gives 15 characters.
    std::u16string wide = Engine::Strings::ToUtf16(prefix);
    std::string alphabet = kNameAlphabet;
    // Both bounds are inclusive, hence size() - 1. A prefix of 6 UTF-16 units gets 9 random
    // characters; one of 15 or more is returned unchanged.
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    for (size_t length = wide.size(); length < 15; ++length) prefix += alphabet[pick(Random())];
    return prefix;
}

int NakamaManager::RandomDefaultAvatar() const {
    size_t count = AvatarSO::Catalogue().DefaultAvatars.size();
    // Without this test count - 1 would wrap round to the largest size_t for an empty catalogue.
    if (count == 0) return 0;
    return static_cast<int>(std::uniform_int_distribution<size_t>(0, count - 1)(Random()));
}

void NakamaManager::InitReligionDisplayNameAndAvatar() { Engine::Tasks::Forget(NewAccountBody(Self(this))); }

Engine::Task<void> NakamaManager::NewAccountBody(Self self) {
    std::string name = self->GetRandomDisplayName();
    std::string avatar = std::to_string(self->RandomDefaultAvatar());
    Engine::Task<void> write = self->UpdateUserAccount(name, avatar, std::nullopt);
    co_await write;
    if (!self) co_return;
    self->RefreshUserLocation();
    // Reached even when the name and avatar could not be saved, since UpdateUserAccount logs a
    // server failure instead of throwing it. The location lookup is started just before and not
    // waited for, so handlers may run before the country is known.
    self->RaiseConnectionSuccess();
}

void NakamaManager::CheckUserReligionDisplayNameAndAvatar() { Engine::Tasks::Forget(RepairBody(Self(this))); }

Engine::Task<void> NakamaManager::RepairBody(Self self) {
    if (!self->account_) co_return;
    const Platform::GameServer::ApiUser& user = self->account_->user;
    std::optional<std::string> avatar;
    if (user.avatarUrl.empty()) avatar = std::to_string(self->RandomDefaultAvatar());
    // Compares the saved index with the avatar the catalogue resolved: a saved "7" shown as index
    // 3 sends "3". Text that is not a number skips this step.
    std::optional<long long> saved = Engine::Strings::ParseLong(user.avatarUrl);
    // The catalogue maps some saved indexes to other avatars: the server keeps the one shown.
    if (saved && self->userInfo_ && self->userInfo_->avatarSprite && self->userInfo_->avatarSprite->Index != *saved)
        avatar = std::to_string(self->userInfo_->avatarSprite->Index);
    std::optional<std::string> name;
    if (user.displayName.empty()) name = self->GetRandomDisplayName();
    // Worked out before the write, because user refers into account_, which the re-read after the
    // write replaces. The stored failure mark counts as no location, so the lookup is tried again.
    bool lookUp = user.location.empty() || user.location == kLocationFailed;
    if (avatar || name) {
        Engine::Task<void> write = self->UpdateUserAccount(name, avatar, std::nullopt);
        co_await write;
        if (!self) co_return;
    }
    if (self->account_ && lookUp) self->RefreshUserLocation();
}

void NakamaManager::RefreshUserLocation() {
    Engine::Tasks::Forget(LocationBody(Self(this), Platform::Net::NetworkSettings::Current().geoIpUrl));
}

// Looks the country up by a web request, for example {"country_code":"FR"} gives "FR". Any failure
// is logged and ends the coroutine before the account is touched, so the saved location stays.
// self is not used until the request is over, and is tested first.
Engine::Task<void> NakamaManager::LocationBody(Self self, std::string url) {
    std::string country;
    try {
        Platform::Net::HttpRequest request;
        request.url = url;
        request.timeoutMilliseconds = 10000;
        Engine::Task<Platform::Net::HttpResponse> send = Platform::Net::Http::SendAsync(request);
        Platform::Net::HttpResponse response = co_await send;
        if (response.result != Platform::Net::HttpResult::Success) throw std::runtime_error(response.errorText);
        nlohmann::json answer = nlohmann::json::parse(response.body, nullptr, false);
        if (!answer.is_object()) throw std::runtime_error("the location answer is not a JSON object");
        auto code = answer.find("country_code");
        if (code == answer.end() || !code->is_string()) throw std::runtime_error("the location answer has no country_code");
        country = code->get<std::string>();
        // The leaderboards' regional boards are named after it: only a two-letter code counts.
        if (!IsRegionCode(country)) throw std::runtime_error("the location answer's country_code is not a region code");
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string(kRefreshLocationError) + e.what());
        co_return;
    }
    if (!self) co_return;
    // Sends only the country, leaving name and avatar unset. It goes through the normal account
    // update, so success also re-reads the account and raises ProfileDataChanged.
    Engine::Tasks::Forget(self->UpdateUserAccount(std::nullopt, std::nullopt, country));
}

}  // namespace TarvoStudio::Auth
