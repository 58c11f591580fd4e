/*
 * Builds a podium of record cards and plays their entrance and exit. OpenScreen stores the given
 * list and either shows a warning text or starts Enter, which resets and fills the items and then
 * shows them one by one from the last index to the first. Each item animates its own parts:
 * ResetUI puts them in the start pose that Show animates away from, and Hide fades out and then
 * returns to that pose. List and items are tied by index, so the order in which
 * CreateLeaderboardPodium pushes the items decides which record each one gets.
 */
#include "game/screens/leaderboard/LeaderboardPodium.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/competition/TournamentMetadata.h"
#include "game/core/data/AvatarSO.h"
#include "game/core/data/DisplayName.h"
#include "game/screens/home/HomeArt.h"
#include "game/screens/tournament/TournamentTexts.h"

#include <fmt/format.h>

namespace Leaderboard {
namespace {

namespace P = Home::Palette;

// The cast is unchecked, so the component must sit on an object whose transform is a
// RectTransform.
Engine::RectTransform* Rect(Engine::Component* c) { return static_cast<Engine::RectTransform*>(c->transform()); }

}  // namespace

// --- one item ---

void LeaderboardPodiumItemController::Awake() {
    // The resting place is taken from the layout before ResetUI runs, because ResetUI moves the
    // item back to firstPos. Read the other way round, the item would jump to the zero position
    // and that would then be stored as its home.
    const Engine::Vector2 at = Rect(this)->AnchoredPosition();
    firstPos = {at.x, at.y, 0};
    ResetUI();
}

// Fills LeaderboardRecordMetadata on both paths, so Init can read it afterwards without a check.
void LeaderboardPodiumItemController::SetLeaderboardRecordMetadata(const Platform::GameServer::LeaderboardRecord& record) {
    try {
        const TournamentMetadata metadata = TournamentMetadata::FromJson(record.metadata);
        LeaderboardRecordMetadata = {metadata.displayName, metadata.avatarIndex, metadata.crownPoint};
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
        LeaderboardRecordMetadata = {kAnonymous, std::uniform_int_distribution<int>(0, 14)(random_), 0};
    }
}

// Metadata comes first because the name and avatar below are read from it. Only content and
// colours change here; scale, alpha and position belong to ResetUI and Show. isMe also decides
// later whether PlayCrownShinny plays the burst.
void LeaderboardPodiumItemController::Init(const Platform::GameServer::LeaderboardRecord& record) {
    SetLeaderboardRecordMetadata(record);
    // The empty check keeps a record without an owner from matching an empty user id.
    isMe = !record.ownerId.empty() && record.ownerId == Tournament::Texts::MyUserId();
    Profile::ShowDisplayName(nameText.Get(), LeaderboardRecordMetadata.displayName);
    if (Engine::Text* t = scoreText.Get()) t->SetText(std::to_string(record.score));
    if (Engine::Image* a = avatar.Get()) {
        const AvatarSprite* sprite = AvatarSO::Catalogue().GetAvatarSpriteByNakamaSavedIndex(LeaderboardRecordMetadata.avatarIndex);
        // An index the catalogue does not know clears the sprite, so a refilled item does not keep
        // the picture of its previous record.
        a->sprite = sprite ? sprite->Sprite : std::string();
    }
    // Both colours are assigned on every fill, since an item that held the player's record may
    // hold another one next time.
    if (Engine::Image* b = borderImage.Get()) b->color = isMe ? isMeBorder : defaultBorder;
    if (Engine::Image* s = scoreImage.Get()) s->color = isMe ? isMeScore : defaultScore;
}

// Puts the item in the pose Show starts from: crown raised to y 50, tilted by -10 and transparent,
// avatar and score box at scale zero, name and group at alpha 0. A part that Show animates needs
// its start value here, or its entrance has nothing to move through on the second opening.
void LeaderboardPodiumItemController::ResetUI() {
    if (Engine::Image* crown = crownImage.Get()) {
        // The crown's fade runs on the image while its drop and turn run on the transform, so both
        // targets are killed. A tween left running would overwrite the values set below on its
        // next step.
        Engine::TweenManager::Kill(crown);
        Engine::TweenManager::Kill(crown->transform());
        crown->color.a = 0;
        Rect(crown)->SetAnchoredPosition({Rect(crown)->AnchoredPosition().x, 50});
        crown->transform()->localRotationZ = -10;
    }
    if (Engine::GameObject* a = avatarObject.Get()) a->transform()->localScale = {0, 0, 0};
    if (Engine::CanvasGroup* g = canvasGroup.Get()) g->alpha = 0;
    if (Engine::Text* n = nameText.Get()) n->color.a = 0;
    if (Engine::Image* s = scoreImage.Get()) s->transform()->localScale = {0, 0, 0};
    if (Engine::Image* shine = uiShiny.Get()) {
        // This ends the endless shine loop, which PlayCrownShinny registers with this image as its
        // target.
        Engine::TweenManager::Kill(shine);
        shine->color.a = 0;
    }
    Rect(this)->SetAnchoredPosition({firstPos.x, firstPos.y});
}

// Fades the item out while it sinks 100 units below firstPos, then calls ResetUI to bring it back
// to its place, ready for the next Show. Without a canvas group nothing happens, the reset
// included.
void LeaderboardPodiumItemController::Hide() {
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    Engine::TweenManager::Kill(group);
    (void)Engine::TweenFade(group, 0, 0.15f).SetLink(gameObject());
    // The callback runs after the tweens, when the item may be gone, so it holds a Ref and checks
    // it instead of capturing a raw pointer.
    Engine::Ref<LeaderboardPodiumItemController> self(this);
    Engine::Sequence hide = Engine::Sequence::Create();
    hide.Append(Engine::TweenFade(group, 0, 0.35f).SetEase(Engine::Ease::OutQuart));
    hide.Join(Engine::TweenAnchorPosY(Rect(this), firstPos.y - 100, 0.35f));
    hide.AppendCallback([self] {
        if (LeaderboardPodiumItemController* item = self.Get()) item->ResetUI();
    });
    hide.SetLink(gameObject());
}

// Expects the pose ResetUI leaves. The group fades in first, then the avatar grows, and the joined
// tweens start together with the avatar. The name, for example, waits 0.2 s and fades for 0.25 s,
// so it finishes 0.45 s after the avatar begins to grow. Group and crown are required; avatar,
// score box and name are skipped when not set.
void LeaderboardPodiumItemController::Show() {
    Engine::CanvasGroup* group = canvasGroup.Get();
    Engine::Image* crown = crownImage.Get();
    if (!group || !crown) return;
    Engine::Ref<LeaderboardPodiumItemController> self(this);
    sequence = Engine::Sequence::Create();
    sequence.Append(Engine::TweenFade(group, 1, 0.15f));
    if (Engine::GameObject* a = avatarObject.Get())
        sequence.Append(Engine::TweenScale(a->transform(), 1.0f, 0.3f).SetEase(Engine::Ease::OutBack));
    sequence.Join(Engine::TweenFade(crown, 1, 0.15f));
    sequence.Join(Engine::TweenAnchorPosY(Rect(crown), 0, 0.4f));
    sequence.Join(Engine::TweenLocalRotate(crown->transform(), 0, 0.4f).SetEase(Engine::Ease::OutBack));
    if (Engine::Image* s = scoreImage.Get())
        sequence.Join(Engine::TweenScale(s->transform(), 1.0f, 0.25f).SetEase(Engine::Ease::OutBack).SetDelay(0.2f));
    if (Engine::Text* n = nameText.Get()) sequence.Join(Engine::TweenFade(n, 1, 0.25f).SetDelay(0.2f));
    // Appended rather than joined, so the shine and burst wait until the longest of the joined
    // tweens has ended.
    sequence.AppendCallback([self] {
        if (LeaderboardPodiumItemController* item = self.Get()) item->PlayCrownShinny();
    });
    sequence.SetLink(gameObject());
}

// Starts the endless shine and, on the player's own item, one burst. The interval and duration are
// drawn once per call and then repeat: with an interval of 3 s and a duration of 0.6 s, a cycle
// takes 0.2 + 0.3 + 0.3 + 3 = 3.8 s.
void LeaderboardPodiumItemController::PlayCrownShinny() {
    if (Engine::Image* shine = uiShiny.Get()) {
        Engine::TweenManager::Kill(shine);
        const float between = std::uniform_real_distribution<float>(2.0f, 4.0f)(random_);
        const float duration = std::uniform_real_distribution<float>(0.5f, 0.8f)(random_);
        Engine::Sequence loop = Engine::Sequence::Create();
        loop.AppendInterval(0.2f);
        loop.Append(Engine::TweenFade(shine, 0.8f, duration / 2));
        loop.Append(Engine::TweenFade(shine, 0, duration / 2));
        loop.AppendInterval(between);
        // The loop has no end of its own. The target lets the Kill calls here and in ResetUI find
        // it, and the link ties it to the item's object.
        loop.SetLoops(-1).SetTarget(shine).SetLink(gameObject());
    }
    if (isMe) {
        if (Engine::Image* burst = particle.Get()) {
            burst->color.a = 1;
            (void)Engine::TweenFade(burst, 0, 0.6f).SetLink(gameObject());
        }
    }
}

// --- the list ---

void LeaderboardPodiumListController::Start() { ResetLeaderboardPodiumItems(); }

// Hides the items through their fade, not at once; each one resets itself when its fade is over.
void LeaderboardPodiumListController::ResetLeaderboardPodiumItems() {
    if (Engine::Text* warning = warningText.Get()) warning->gameObject()->SetActive(false);
    for (auto& item : leaderboardPodiumItemControllers)
        if (LeaderboardPodiumItemController* i = item.Get()) i->Hide();
}

void LeaderboardPodiumListController::OpenScreen(std::optional<RecordList> records) {
    leaderboardRecordList = std::move(records);
    gameObject()->SetActive(true);
    // A list that is absent and a list that is empty get different texts: the general error for
    // the first, the no-data message for the second.
    const bool none = !leaderboardRecordList;
    if (none || leaderboardRecordList->records.empty()) {
        for (auto& item : leaderboardPodiumItemControllers)
            if (LeaderboardPodiumItemController* i = item.Get()) i->Hide();
        if (Engine::Text* warning = warningText.Get()) {
            warning->SetText(Tournament::Texts::Localized(none ? "error_message_general" : "error_message_nodata"));
            warning->gameObject()->SetActive(true);
        }
        return;
    }
    if (Engine::Text* warning = warningText.Get()) warning->gameObject()->SetActive(false);
    // Reopening while items are still entering drops the old routine, otherwise two of them would
    // call Show on the same items.
    StopAllCoroutines();
    StartCoroutine(Enter());
}

Engine::Routine LeaderboardPodiumListController::Enter() {
    // The items are reset and filled before the wait, while they are still transparent.
    InitMenu();
    // Longer than the 0.35 s that Hide needs before its closing ResetUI, so a hide begun just
    // before opening does not wipe an item that has already been shown. With three items the Show
    // calls then come at about 0.4, 0.6 and 0.8 s.
    co_await Engine::WaitForSeconds{0.4f};
    co_await Engine::WaitForEndOfFrame{};
    // The last place first, the first place last.
    for (auto it = leaderboardPodiumItemControllers.rbegin(); it != leaderboardPodiumItemControllers.rend(); ++it) {
        if (LeaderboardPodiumItemController* item = it->Get()) item->Show();
        co_await Engine::WaitForSeconds{0.2f};
    }
}

// The routine is stopped first; otherwise an Enter still waiting would show further items after
// they were told to hide.
void LeaderboardPodiumListController::CloseScreen() {
    StopAllCoroutines();
    ResetLeaderboardPodiumItems();
}

void LeaderboardPodiumListController::InitMenu() {
    for (auto& item : leaderboardPodiumItemControllers)
        if (LeaderboardPodiumItemController* i = item.Get()) i->ResetUI();
    UpdateItems();
}

void LeaderboardPodiumListController::UpdateItems() {
    try {
        if (!leaderboardRecordList) return;
        const auto& records = leaderboardRecordList->records;
        // Record k goes to item k, so the records must already be in rank order. Both sizes bound
        // the loop: ten records on three items use only the first three.
        for (size_t k = 0; k < leaderboardPodiumItemControllers.size() && k < records.size(); ++k)
            if (LeaderboardPodiumItemController* item = leaderboardPodiumItemControllers[k].Get()) item->Init(records[k]);
    } catch (const std::exception& e) {
        // An exception ends the loop, so the items after the failing one are not filled in this
        // pass.
        Engine::Log::Error(e.what());
    }
}

LeaderboardPodiumListController* CreateLeaderboardPodium(Engine::GameObject* parent, int places) {
    Engine::GameObject* root = Home::Stretched("LeaderboardPodium", parent, {0, 0}, {0, 0});
    std::vector<Engine::Ref<LeaderboardPodiumItemController>> items;
    // First place in the middle and highest, the others beside it.
    for (int k = 0; k < places; ++k) {
        // Odd indices go left and even ones right, and the integer division moves one step out for
        // each pair: k = 1 gives -300, k = 2 gives 300, k = 3 gives -600 and k = 4 gives 600.
        const float x = k == 0 ? 0.0f : (k % 2 == 1 ? -300.0f : 300.0f) * static_cast<float>((k + 1) / 2);
        const float y = k == 0 ? 80.0f : 0.0f;
        Engine::GameObject* object = Engine::GameObject::CreateWith<Engine::RectTransform>("PodiumItem", root, false);
        Engine::RectTransform* rect = Home::RectOf(object);
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetSizeDelta({280, 420});
        rect->SetAnchoredPosition({x, y});
        auto* item = object->AddComponent<LeaderboardPodiumItemController>();
        item->canvasGroup = object->AddComponent<Engine::CanvasGroup>();
        Engine::GameObject* avatarObject = Home::Anchored("Avatar", object, {0.5f, 1}, {0.5f, 1}, {200, 200}, {0, -170});
        item->avatarObject = avatarObject;
        auto* border = avatarObject->AddComponent<Engine::Image>();
        border->sprite = Home::Art::Round;
        item->borderImage = border;
        auto* picture = Home::Anchored("Picture", avatarObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {176, 176}, {0, 0})->AddComponent<Engine::Image>();
        item->avatar = picture;
        auto* burst = Home::Anchored("Burst", avatarObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {260, 260}, {0, 0})->AddComponent<Engine::Image>();
        burst->sprite = Home::Art::Round;
        // Alpha 0 keeps the burst unseen until PlayCrownShinny raises it.
        burst->color = {P::Title.r, P::Title.g, P::Title.b, 0};
        item->particle = burst;
        Engine::GameObject* crownObject = Home::Anchored("Crown", object, {0.5f, 1}, {0.5f, 1}, {120, 96}, {0, 0});
        auto* crown = crownObject->AddComponent<Engine::Image>();
        crown->sprite = Home::Art::Crown;
        crown->color = P::Title;
        item->crownImage = crown;
        auto* shine = Home::Stretched("Shine", crownObject, {0, 0}, {0, 0})->AddComponent<Engine::Image>();
        shine->sprite = Home::Art::Crown;
        // The shine lies over the crown with the same sprite, so raising its alpha brightens just
        // the crown's shape.
        shine->color = {1, 1, 1, 0};
        item->uiShiny = shine;
        item->nameText = Home::AddLabel(Home::Anchored("Name", object, {0.5f, 0}, {0.5f, 0}, {280, 70}, {0, 130}), "", 40, P::TextOnDark);
        item->nameText->wordWrapping = false;
        auto* scoreBox = Home::Anchored("ScoreBox", object, {0.5f, 0}, {0.5f, 0}, {200, 80}, {0, 50})->AddComponent<Engine::Image>();
        scoreBox->sprite = Home::Art::Pill;
        item->scoreImage = scoreBox;
        item->scoreText = Home::AddLabel(Home::Stretched("Score", scoreBox->gameObject(), {0, 0}, {0, 0}), "", 38, P::TextOnDark);
        // Activated last, once position and parts are set, because Awake stores the position as
        // firstPos and resets those parts.
        object->SetActive(true);
        items.push_back(Engine::Ref<LeaderboardPodiumItemController>(item));
    }
    Engine::Text* warning = Home::AddLabel(Home::Anchored("Warning", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {860, 300}, {0, 0}), "", 48,
                                           P::TextOnDark);
    auto* list = root->AddComponent<LeaderboardPodiumListController>();
    // Index 0 is the middle place. UpdateItems gives it the first record and Enter, walking
    // backwards, shows it last.
    list->leaderboardPodiumItemControllers = std::move(items);
    list->warningText = warning;
    return list;
}

}  // namespace Leaderboard
