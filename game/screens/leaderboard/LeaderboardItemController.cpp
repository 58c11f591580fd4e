/*
 * Fills leaderboard rows from records and runs the pinned row that stands in for the player's own.
 * Both row kinds go through LeaderboardRowParts::Show, which writes rank, score, avatar, name and
 * crown into whichever widgets are set. A list row is filled again by each Init, while the pinned
 * row also keeps a hidden flag that its fades and instant switches share. For the player's own
 * row, name and avatar come from the signed-in account, so a later change can be shown without a
 * new read.
 */
#include "game/screens/leaderboard/LeaderboardItemController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "game/competition/CrownSpriteHolder.h"
#include "game/competition/TournamentController.h"
#include "game/competition/leaderboard/LeaderboardRules.h"
#include "game/core/data/AvatarSO.h"
#include "game/core/data/DisplayName.h"
#include "game/online/connection/NakamaManager.h"
#include "game/screens/profile/NamePopUpScreenManager.h"

#include <fmt/format.h>

namespace Leaderboard {
namespace {

using TarvoStudio::Auth::NakamaManager;

std::string AccountName() {
    auto nakama = NakamaManager::instance();
    if (!nakama || !nakama->UserInfo()) return {};
    return nakama->UserInfo()->Account.user.displayName;
}

// Returns an empty string when there is no manager, user info or avatar sprite. Callers take empty
// as "not known" and keep or look up another picture.
std::string OwnAvatar() {
    auto nakama = NakamaManager::instance();
    if (!nakama || !nakama->UserInfo() || !nakama->UserInfo()->avatarSprite) return {};
    return nakama->UserInfo()->avatarSprite->Sprite;
}

std::string AvatarOf(int index) {
    const AvatarSprite* avatar = AvatarSO::Catalogue().GetAvatarSpriteByNakamaSavedIndex(index);
    return avatar ? avatar->Sprite : std::string();
}

void SetActive(Engine::Component* component, bool active) {
    if (component) component->gameObject()->SetActive(active);
}

}  // namespace

void OpenNamePopUp() {
    if (NamePopUpScreenManager* popup = NamePopUpScreenManager::instance().Get()) popup->OpenScreen();
}

// The badge choice depends on how many sprites are set, so the count is passed along. A negative
// sprite index means no picture: the background keeps its current one and the text is still
// written.
void LeaderboardRowParts::SetRank(int rank) const {
    const RankBadge badge = RankBadgeFor(rank, static_cast<int>(rankSprites.size()));
    if (Engine::Image* bg = RankBG.Get(); bg && badge.sprite >= 0) bg->sprite = rankSprites[badge.sprite];
    if (Engine::Text* text = rankText.Get()) text->SetText(badge.text);
}

void LeaderboardRowParts::Show(const CustomLeaderboardRecord& record, bool me) const {
    SetRank(record.Rank);
    if (Engine::Text* score = scoreText.Get()) score->SetText(std::to_string(record.Score));
    if (Engine::Image* image = avatar.Get()) {
        std::string sprite = me ? OwnAvatar() : AvatarOf(record.AvatarIndex);
        // The account's avatar may not be available yet; the index stored in the record then
        // supplies the picture.
        if (me && sprite.empty()) sprite = AvatarOf(record.AvatarIndex);
        image->sprite = sprite;
    }
    const std::string name = me ? AccountName() : record.DisplayName;
    Profile::ShowDisplayName(nameTextWithoutCrown.Get(), name);
    Profile::ShowDisplayName(nameTextWithCrown.Get(), name);
    auto tournament = Tournament::TournamentController::instance();
    // The tournament's own milestones count only when the list is filled; a missing controller or
    // an empty list falls back to the default points.
    const std::vector<int>& milestones = tournament && !tournament->ScrollCrownPoints.empty()
                                             ? tournament->ScrollCrownPoints
                                             : Tournament::CrownSpriteHolder::DefaultCrownPoints();
    const int crownIndex = Tournament::CrownSpriteHolder::CalculateCrownIndex(record.CrownPoint, milestones);
    // Below the first milestone the name takes the crown's place.
    const std::optional<std::string> picture =
        Tournament::CrownSpriteHolder::GetScrollCrownSpriteByCrownPoint(Tournament::CrownSpriteHolder::CurrentSeason(), crownIndex);
    const bool crowned = picture.has_value();
    if (Engine::Image* crown = Crown.Get(); crown && picture) crown->sprite = *picture;
    // The crown group and the plain name are switched in opposite directions, so a reused row
    // never keeps the state of the record it showed before. Both name texts were filled above,
    // whichever is visible.
    if (Engine::GameObject* group = YesCrown.Get()) group->SetActive(crowned);
    SetActive(nameTextWithoutCrown.Get(), !crowned);
}

void LeaderboardItemController::Awake() {
    if (Engine::Button* b = parts.button.Get()) b->onClick.AddListener(Engine::Action::Bind(this, &LeaderboardItemController::OnClick));
}

// Runs again whenever the list reuses this row for another item. The model and the me flag are
// stored before the try block, so OnClick and SetRank follow the new item even if drawing it
// throws.
void LeaderboardItemController::Init(const LeaderboardListItemModel& item) {
    model = item;
    me = item.isMe;
    try {
        parts.Show(item.customLeaderboardRecord, me);
        if (Engine::Image* bg = parts.background.Get()) bg->sprite = me ? meBgSprite : defaultBgSprite;
        // Only the player's own row answers a tap.
        if (Engine::Button* b = parts.button.Get()) b->SetInteractable(me);
    } catch (const std::exception& e) {
        // Only this row stays incomplete.
        Engine::Log::Error(fmt::format("LeaderboardItemController.Init() {}", e.what()));
    }
}

void LeaderboardItemController::OnClick() {
    if (me) OpenNamePopUp();
}

// Always draws the record as the player's own, and sets visibility at once instead of fading.
void FixedLeaderboardItemController::Init(const CustomLeaderboardRecord& record, bool hide) {
    customLeaderboardRecord = record;
    parts.Show(record, true);
    HideInstantly(hide);
    if (Engine::Button* b = parts.button.Get()) {
        // Init runs for every read that holds the player. Without removing the earlier listener,
        // each read would add one more and a single tap would open the popup several times.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(Engine::Action::Named(this, "OpenNamePopUp", [] { OpenNamePopUp(); }));
    }
}

void FixedLeaderboardItemController::Hide(bool hide) {
    // The list controller calls this every frame, so an unchanged state must return here;
    // otherwise the fade would restart and the log would fill on each frame.
    if (hide == hidden_) return;
    Engine::Log::Info(fmt::format(kHideLog, hide ? "True" : "False"));
    hidden_ = hide;
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        // A fade still running would keep writing alpha against the new one.
        Engine::TweenManager::Kill(group);
        (void)Engine::TweenFade(group, hide ? 0.0f : 1.0f, 0.3f).SetLink(gameObject());
        // Input switches at once, not at the end of the fade: a row fading out stops taking taps
        // immediately.
        group->blocksRaycasts = !hide;
        group->interactable = !hide;
    }
}

// Has no early return for an unchanged state, because a fade may still be under way and alpha has
// to reach its end value now.
void FixedLeaderboardItemController::HideInstantly(bool hide) {
    hidden_ = hide;
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        Engine::TweenManager::Kill(group);
        group->alpha = hide ? 0.0f : 1.0f;
        group->blocksRaycasts = !hide;
        group->interactable = !hide;
    }
}

void FixedLeaderboardItemController::OnDisplayNameChanged() {
    Profile::ShowDisplayName(parts.nameTextWithoutCrown.Get(), AccountName());
    Profile::ShowDisplayName(parts.nameTextWithCrown.Get(), AccountName());
    if (Engine::Image* image = parts.avatar.Get()) {
        const std::string own = OwnAvatar();
        // An unknown avatar leaves the picture that Show chose.
        if (!own.empty()) image->sprite = own;
    }
}

}  // namespace Leaderboard
