/*
 * Shows a player's move from one rank to another as a scrolling list of generated rows with the
 * player's own entry floating above it. OpenScreen waits for the list adapter, has MakeRows build
 * the rows around both ranks and fades the screen in. Reset then places the entry over the row of
 * the old rank, and Animate scrolls to the new rank while the entry counts. Both rely on the
 * indices UpdateItems stores, so previousRank and currentRank must be set before opening, and
 * Reset and Animate come after the rows exist.
 */
#include "game/screens/leaderboard/LeaderboardRankAnimationScreenController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/core/data/AvatarSO.h"
#include "game/core/data/DisplayName.h"
#include "game/core/data/GameConstants.h"
#include "game/online/connection/NakamaManager.h"
#include "game/screens/home/HomeArt.h"
#include "game/screens/tournament/TournamentTexts.h"

#include <fmt/format.h>

#include <algorithm>

namespace Leaderboard {
namespace {

using TarvoStudio::Auth::NakamaManager;
namespace P = Home::Palette;

// An index missing from the catalogue gives an empty sprite name instead of an error.
std::string AvatarOf(int index) {
    const AvatarSprite* avatar = AvatarSO::Catalogue().GetAvatarSpriteByNakamaSavedIndex(index);
    return avatar ? avatar->Sprite : std::string();
}

// One anchor serves as both minimum and maximum, so the label keeps its fixed size whatever the
// parent's width. Raycasts are off so that the text does not take touches meant for the list.
Engine::Text* Label(Engine::GameObject* parent, const char* name, Engine::Vector2 anchor, Engine::Vector2 size,
                    Engine::Vector2 at, float font, Engine::Color color) {
    Engine::Text* text = Home::AddLabel(Home::Anchored(name, parent, anchor, anchor, size, at), "", font, color);
    text->raycastTarget = false;
    text->wordWrapping = false;
    return text;
}

Engine::Image* Picture(Engine::GameObject* parent, const char* name, Engine::Vector2 anchor, Engine::Vector2 size,
                       Engine::Vector2 at, const char* sprite, Engine::Color color) {
    auto* image = Home::Anchored(name, parent, anchor, anchor, size, at)->AddComponent<Engine::Image>();
    // A null sprite is allowed for pictures that get theirs later, such as a row's avatar, which
    // Init fills in.
    if (sprite) image->sprite = sprite;
    image->color = color;
    image->raycastTarget = false;
    return image;
}

// One row's look: background, rank, avatar, name and score.
template <typename T>
void BuildRow(Engine::GameObject* object, T* row) {
    // Works for any T with background, rankText, avatar, nameText and scroreText, which lets the
    // list rows and the player's entry share one look. The card is inset by 6 at top and bottom,
    // leaving a gap of 12 between the cards of neighbouring rows.
    Engine::GameObject* card = Home::Stretched("Card", object, {0, 6}, {0, -6});
    row->background = card->AddComponent<Engine::Image>();
    row->background->sprite = Home::Art::Pill;
    row->rankText = Label(card, "Rank", {0, 0.5f}, {130, 80}, {80, 0}, 44, P::TextOnLight);
    Picture(card, "AvatarRing", {0, 0.5f}, {104, 104}, {210, 0}, Home::Art::Round, P::SecondaryButton);
    row->avatar = Picture(card, "Avatar", {0, 0.5f}, {92, 92}, {210, 0}, nullptr, Engine::Color::White());
    // The name takes the width left between avatar and score: on the 940 wide entry that is 940 -
    // 290 - 220 = 430. Wider rows give the extra width to the name alone.
    row->nameText = Home::AddLabel(Home::Stretched("Name", card, {290, 0}, {-220, 0}), "", 42, P::TextOnLight);
    row->nameText->alignment = Engine::TextAlignment::MiddleLeft;
    row->nameText->raycastTarget = false;
    row->scroreText = Label(card, "Score", {1, 0.5f}, {180, 80}, {-110, 0}, 40, P::SecondaryButton);
}

// Handed to the adapter as makeRow. The row is activated only after BuildRow has set its parts.
LeaderboardRankAnimationItemController* MakeRow(Engine::GameObject* content) {
    Engine::GameObject* object = Engine::GameObject::CreateWith<Engine::RectTransform>("Row", content, false);
    auto* row = object->AddComponent<LeaderboardRankAnimationItemController>();
    BuildRow(object, row);
    object->SetActive(true);
    return row;
}

}  // namespace

// --- rows ---

void LeaderboardRankAnimationItemController::Init(const LeaderboardRankAnimationListItemModel& item) {
    // The whole model is kept because Reset reads the name back from it.
    model = item;
    me = item.isMe;
    if (Engine::Text* t = rankText.Get()) t->SetText(item.Rank);
    Profile::ShowDisplayName(nameText.Get(), item.Name);
    if (Engine::Text* t = scroreText.Get()) t->SetText(item.Score);
    if (Engine::Image* a = avatar.Get()) a->sprite = AvatarOf(item.AvatarIndex);
    // Colour and scale are set for both cases, since a row may be filled again with another item.
    // A row that once held the player would otherwise stay hidden at scale zero. The scale hides
    // the row without removing it, so its place in the list remains as a gap for the entry.
    if (Engine::Image* bg = background.Get()) bg->color = me ? meColor : defaultColor;
    // The player's entry stands in for the player's own row.
    if (Engine::Transform* t = transform()) t->localScale = me ? Engine::Vector3{0, 0, 0} : Engine::Vector3{1, 1, 1};
}

// Changes the background and the texts only; model, me, the avatar and the scale stay as Init left
// them.
void LeaderboardRankAnimationItemController::SetMe(const std::string& rank, const std::string& name, const std::string& score) {
    if (Engine::Image* bg = background.Get()) bg->color = meColor;
    if (Engine::Text* t = rankText.Get()) t->SetText(rank);
    Profile::ShowDisplayName(nameText.Get(), name);
    if (Engine::Text* t = scroreText.Get()) t->SetText(score);
}

// Without a makeRow function, or when it returns null, the holder gets a bare object and an empty
// controller. UpdateItemViews skips such a holder, so the list still has something to lay out but
// shows no content.
std::unique_ptr<LeaderboardRankAnimationListItemViewsHolder> LeaderboardRankAnimationListAdapter::CreateItemViews(int) {
    auto views = std::make_unique<LeaderboardRankAnimationListItemViewsHolder>();
    LeaderboardRankAnimationItemController* row = makeRow ? makeRow(Content()->gameObject()) : nullptr;
    views->root = row ? row->gameObject() : Engine::GameObject::CreateWith<Engine::RectTransform>("Row", Content()->gameObject());
    if (row) views->controller = Engine::Ref<LeaderboardRankAnimationItemController>(row);
    return views;
}

void LeaderboardRankAnimationListAdapter::UpdateItemViews(LeaderboardRankAnimationListItemViewsHolder& views) {
    // A holder's index can be negative or past the end of the data, and indexing with it would be
    // undefined. With 10 items only 0 to 9 pass.
    if (views.itemIndex < 0 || views.itemIndex >= static_cast<int>(Data.size())) return;
    if (auto* row = views.controller.Get()) row->Init(Data[views.itemIndex]);
}

// --- the player's entry ---

void LeaderboardRankAnimationUserEntryController::Init(const std::string& rank, const std::string& score) {
    // Only rank and score come from the caller; name and avatar are read from the signed-in
    // account.
    if (Engine::Text* t = rankText.Get()) t->SetText(rank);
    InitUserDisplayName();
    InitUserUserAvatar();
    if (Engine::Text* t = scroreText.Get()) t->SetText(score);
}

void LeaderboardRankAnimationUserEntryController::InitUserDisplayName() {
    auto nakama = NakamaManager::instance();
    // Both the manager and its user info are needed. If either is missing, the name falls back to
    // the localized default.
    const bool signedIn = nakama && nakama->UserInfo();
    Profile::ShowDisplayName(nameText.Get(), signedIn ? nakama->UserInfo()->Account.user.displayName
                                                      : Tournament::Texts::Localized(kDefaultNameKey));
}

// Without a signed-in user the picture already on the entry stays. An account whose avatar is not
// in the catalogue ends the same way, except that the exception is caught below and logged, so
// Init still goes on to set the score.
void LeaderboardRankAnimationUserEntryController::InitUserUserAvatar() {
    try {
        auto nakama = NakamaManager::instance();
        if (!nakama || !nakama->UserInfo()) return;
        const auto& sprite = nakama->UserInfo()->avatarSprite;
        if (!sprite) throw std::runtime_error("the account's avatar is not in the catalogue");
        if (Engine::Image* a = avatar.Get()) a->sprite = sprite->Sprite;
    } catch (const std::exception& e) {
        Engine::Log::Error(fmt::format("InitUserUserAvatar {}", e.what()));
    }
}

// Plays in order: the entry grows to 1.2, pauses, counts from the old rank to the new one while
// the list scrolls, flashes the burst and shrinks back to 1. The scroll tween may be empty. The
// count lasts for duration, and the scroll must be built with the same length if both are to end
// together.
Engine::Sequence LeaderboardRankAnimationUserEntryController::Animate(float duration, int fromValue, int toValue,
                                                                      Engine::Tween scroll) {
    Engine::Sequence sequence = Engine::Sequence::Create();
    sequence.Append(Engine::TweenScale(transform(), 1.2f, GameConstants::AnimTime_200_ms).SetEase(Engine::Ease::InBack));
    sequence.AppendInterval(GameConstants::AnimTime_350_ms);
    if (scroll) sequence.Append(scroll);
    if (Engine::Text* t = rankText.Get()) {
        Engine::Tween count = Engine::TweenCounter(t, fromValue, toValue, duration);
        // Join ties the count to the start of the scroll just appended. Without a scroll there is
        // no such partner, so the count is appended to begin after the pause.
        if (scroll) sequence.Join(count);
        else sequence.Append(count);
    }
    // A copy of the Ref is captured instead of this, so the callback depends only on the image and
    // checks that it still exists.
    Engine::Ref<Engine::Image> ring = burst;
    sequence.AppendCallback([ring] {
        if (Engine::Image* image = ring.Get()) {
            image->color = {P::Title.r, P::Title.g, P::Title.b, 1};
            (void)Engine::TweenFade(image, 0, 0.6f).SetLink(image->gameObject());
        }
    });
    sequence.Append(Engine::TweenScale(transform(), 1.0f, GameConstants::AnimTime_200_ms));
    sequence.SetLink(gameObject());
    return sequence;
}

// --- the screen ---

LeaderboardRankAnimationScreenController::Rows LeaderboardRankAnimationScreenController::MakeRows(
    int previousRank, int currentRank, int preUserCount, int afterUserCount, std::mt19937& random) {
    // Builds the rows from the better of the two ranks to the worse, with extra rows on either
    // side. With previous 20, current 12 and 5 extra each way, low is 12 and high is 20, so the
    // list runs from rank 7 to 25. That is 19 rows, with previousRankIndex 13 and currentRankIndex
    // 5. The order of the two ranks does not matter, so a drop works like a rise.
    Rows rows;
    const int low = std::min(previousRank, currentRank), high = std::max(previousRank, currentRank);
    // The rows before low are added only when low is greater than preUserCount, which keeps ranks
    // counted from 1 from reaching zero. Low 12 with 5 extra starts at 7, while low 3 with 5 extra
    // starts at 3 itself.
    const int first = low > preUserCount ? low - preUserCount : low;
    const int last = high + afterUserCount;
    Engine::Log::Info(fmt::format("List ready  {}-{}", first, last));
    // Both distributions include their bounds. Scores are drawn separately for each row, so they
    // do not follow the rank order.
    std::uniform_int_distribution<int> score(25, 5221), avatar(0, 14);
    for (int i = first; i <= last; ++i) {
        LeaderboardRankAnimationListItemModel model;
        model.Name = fmt::format("User_{}", i);
        model.Score = std::to_string(score(random));
        model.Rank = std::to_string(i);
        model.AvatarIndex = avatar(random);
        // Only the new rank is marked as the player's, so the row at the old rank stays visible
        // under the entry unless both ranks are equal.
        model.isMe = i == currentRank;
        // The indices are positions in the list, not ranks, hence the subtraction of first. Equal
        // ranks give the same index twice.
        if (i == previousRank) rows.previousRankIndex = i - first;
        if (i == currentRank) rows.currentRankIndex = i - first;
        rows.models.push_back(std::move(model));
    }
    return rows;
}

void LeaderboardRankAnimationScreenController::Awake() {
    SingletonBehaviour<LeaderboardRankAnimationScreenController>::Awake();
    // Remembers the canvas's own order, which CloseScreen puts back after OpenRoutine has raised
    // it.
    if (Engine::Canvas* c = canvas.Get()) canvasSortingOrder = c->sortingOrder;
}

void LeaderboardRankAnimationScreenController::Start() {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0;
        // OpenScreen may have run before Start; the flag keeps Start from switching off a screen
        // that is already opening.
        if (!open_) group->gameObject()->SetActive(false);
    }
}

// The group's object is activated before the routine starts, since the adapter the routine waits
// for lives beneath it. Stopping the earlier routine lets a second call start over instead of
// running two openings at once.
void LeaderboardRankAnimationScreenController::OpenScreen() {
    open_ = true;
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->gameObject()->SetActive(true);
    StopAllCoroutines();
    StartCoroutine(OpenRoutine());
}

Engine::Routine LeaderboardRankAnimationScreenController::OpenRoutine() {
    LeaderboardRankAnimationListAdapter* adapter = leaderboardRankAnimationListAdapter.Get();
    Engine::Log::Info(fmt::format("init menu {} {}", adapter && adapter->IsInitialized(), Engine::Time::realtimeSinceStartup()));
    if (adapter && !adapter->IsInitialized()) co_await Engine::WaitUntil{[this] {
        // The Ref is read again on each check, and a vanished adapter also ends the wait;
        // otherwise the routine would hang for good.
        auto* a = leaderboardRankAnimationListAdapter.Get();
        return !a || a->IsInitialized();
    }};
    InitMenu();
    co_await Engine::WaitForSeconds{GameConstants::AnimTime_100_ms};
    Engine::CanvasGroup* group = canvasGroup.Get();
    // Starts slightly small so that the tween below can grow the group to full size during the
    // fade.
    if (group) group->transform()->localScale = {0.98f, 0.98f, 0};
    // Raised above TopOrder while open, so the screen lies over canvases that use orders up to
    // that value.
    if (Engine::Canvas* c = canvas.Get()) c->sortingOrder = GameConstants::TopOrder + 1;
    co_await Engine::WaitForEndOfFrame{};
    // Fetched again because the group may have been destroyed while the routine was suspended.
    group = canvasGroup.Get();
    if (!group) co_return;
    (void)Engine::TweenFade(group, 1, GameConstants::AnimTime_250_ms).SetLink(gameObject());
    (void)Engine::TweenScale(group->transform(), 1.0f, GameConstants::AnimTime_250_ms).SetLink(gameObject());
}

// Fades out and only then restores the sorting order and switches the object off; doing that first
// would make the screen vanish without a fade. Each delayed step goes through a Ref and checks it,
// as the screen may be gone by then.
void LeaderboardRankAnimationScreenController::CloseScreen() {
    open_ = false;
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    Engine::Ref<LeaderboardRankAnimationScreenController> self(this);
    (void)Engine::Tween::DelayedCall(0, [self] {
        LeaderboardRankAnimationScreenController* screen = self.Get();
        Engine::CanvasGroup* g = screen ? screen->canvasGroup.Get() : nullptr;
        if (!g) return;
        (void)Engine::TweenFade(g, 0, GameConstants::AnimTime_200_ms).OnComplete([self] {
            LeaderboardRankAnimationScreenController* s = self.Get();
            // If the screen was reopened during the fade, open_ is true again and this clean-up
            // must not switch it off or lower its order.
            if (!s || s->open_) return;
            if (Engine::Canvas* c = s->canvas.Get()) c->sortingOrder = s->canvasSortingOrder;
            if (Engine::CanvasGroup* gg = s->canvasGroup.Get()) gg->gameObject()->SetActive(false);
        });
    }).SetLink(gameObject());
}

void LeaderboardRankAnimationScreenController::InitMenu() {
    const double started = Engine::Time::realtimeSinceStartup();
    UpdateItems();
    // Logs, in Turkish, how much real time UpdateItems took.
    Engine::Log::Info(fmt::format("{} kadar zaman gecti", Engine::Time::realtimeSinceStartup() - started));
}

void LeaderboardRankAnimationScreenController::UpdateItems() {
    Engine::Log::Info(fmt::format("UpdateItems  {}", Engine::Time::realtimeSinceStartup()));
    try {
        Rows rows = MakeRows(previousRank, currentRank, preUserCount, afterUserCount, random_);
        // The models are copied here before they are moved into the adapter below; with the order
        // reversed, the screen's own list would be left without them.
        leaderboardRankAnimationListItemModels = rows.models;
        previousRankIndex = rows.previousRankIndex;
        currentRankIndex = rows.currentRankIndex;
        if (auto* adapter = leaderboardRankAnimationListAdapter.Get()) adapter->ResetItems(std::move(rows.models));
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
    }
}

// Puts the entry at the starting point of the animation, so call it after the rows have been built
// and before Animate. It does nothing when the adapter or the entry is missing.
void LeaderboardRankAnimationScreenController::Reset() {
    LeaderboardRankAnimationListAdapter* adapter = leaderboardRankAnimationListAdapter.Get();
    auto* entry = userEntryController.Get();
    if (!adapter || !entry) return;
    adapter->ScrollTo(previousRankIndex, 0.5f, 0.5f);
    // The scroll and refresh come before the holder is requested, because a holder is only given
    // for a visible row.
    adapter->Refresh();
    entry->Init(std::to_string(previousRank), "457");
    if (auto* views = adapter->GetItemViewsHolderIfVisible(previousRankIndex)) {
        if (auto* row = views->controller.Get()) Engine::Log::Info(row->model.Name);
        const auto corners = views->Rect()->GetWorldCorners();
        // Corners 0 and 2 are opposite, so their average is the row's centre: x values of 100 and
        // 900 give 500. The entry follows the row's real position, which need not be the middle of
        // the viewport near the ends of the list. If no holder is found, the entry stays where it
        // was.
        entry->transform()->SetPosition({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, 0});
    } else {
        Engine::Log::Info("is null");
    }
}

// Builds the scroll to the new rank and passes it to the entry, which does the sequencing. The
// argument is unused, and a missing entry gives an empty sequence.
Engine::Sequence LeaderboardRankAnimationScreenController::Animate(int) {
    auto* entry = userEntryController.Get();
    LeaderboardRankAnimationListAdapter* adapter = leaderboardRankAnimationListAdapter.Get();
    if (!entry) return {};
    Engine::Tween scroll;
    // Without an adapter or a row at this index the scroll stays empty, and the entry then
    // animates on its own.
    if (adapter && currentRankIndex < adapter->ItemCount()) {
        // The list ends with the player's new row in the middle, where the entry stands.
        const float viewport = adapter->Viewport()->rect().height;
        // Centres the row, then limits the offset to what can be scrolled. Take rows 120 high, 30
        // of them, and a viewport of 1420: row 20 starts at 2400, so the target is 2400 + 60 - 710
        // = 1750, within the limit of 2180. Row 2 would give -410 and is held at 0. The inner max
        // keeps the upper bound from going negative when the content is shorter than the viewport,
        // which std::clamp does not allow.
        const float target = std::clamp(adapter->ItemStart(currentRankIndex) + adapter->ItemSize(currentRankIndex) / 2 - viewport / 2,
                                        0.0f, std::max(0.0f, adapter->ContentSize() - viewport));
        Engine::Ref<LeaderboardRankAnimationListAdapter> list(adapter);
        // Getter and setter check the Ref on each step, so a list destroyed during the scroll is
        // simply left alone.
        scroll = Engine::Tween::To([list] { return list ? list->ScrollOffset() : 0.0f; },
                                   [list](float offset) {
                                       if (auto* l = list.Get()) l->SetScrollOffset(offset);
                                   },
                                   target, kAnimateSeconds)
                     .SetEase(Engine::Ease::InOutSine);
    }
    return entry->Animate(kAnimateSeconds, previousRank, currentRank, scroll);
}

LeaderboardRankAnimationScreenController* CreateLeaderboardRankAnimationScreen(Engine::GameObject* object) {
    Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>("LeaderboardRankAnimation", object);
    root->AddComponent<Engine::Canvas>()->sortingOrder = 5;
    Home::AddPhoneScaler(root);
    auto* group = root->AddComponent<Engine::CanvasGroup>();
    group->alpha = 0;
    root->AddComponent<Engine::Image>()->color = P::Backdrop;
    Engine::GameObject* card = Home::Anchored("Card", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 1500}, {0, 0});
    Home::FitInside(card);
    card->AddComponent<Engine::Image>()->sprite = Home::Art::Panel;
    card->GetComponent<Engine::Image>()->color = {0.30f, 0.27f, 0.50f, 1};
    Engine::GameObject* viewport = Home::Stretched("List", card, {30, 40}, {-30, -40});
    auto* adapter = viewport->AddComponent<LeaderboardRankAnimationListAdapter>();
    adapter->defaultItemSize = LeaderboardRankAnimationScreenController::kRowHeight;
    // CreateItemViews calls this for each new holder, so it must be set before the adapter creates
    // its first row.
    adapter->makeRow = &MakeRow;
    // The player's entry floats over the list's middle.
    Engine::GameObject* entryObject = Home::Anchored("UserEntry", card, {0.5f, 0.5f}, {0.5f, 0.5f},
                                                     {940, LeaderboardRankAnimationScreenController::kRowHeight}, {0, 0});
    auto* entry = entryObject->AddComponent<LeaderboardRankAnimationUserEntryController>();
    // Created before the row's card so that it is drawn behind it. It is 1000 wide against the
    // entry's 940, so 30 units show on each side when it flashes.
    entry->burst = Picture(entryObject, "Burst", {0.5f, 0.5f}, {1000, 200}, {0, 0}, Home::Art::Pill, {1, 1, 1, 0});
    BuildRow(entryObject, entry);
    // The template's picture until the player's own avatar is known.
    entry->avatar->sprite = Home::Art::Avatar;
    // The entry's Init does not touch the background, so its colour is set once here.
    entry->background->color = {1, 0.91f, 0.62f, 1};
    // The controller sits on object, not on root. Start and CloseScreen switch root off, and on
    // root the controller would go inactive with it and could not run the opening routine.
    auto* screen = object->AddComponent<LeaderboardRankAnimationScreenController>();
    screen->canvasGroup = group;
    screen->canvas = root->GetComponent<Engine::Canvas>();
    screen->leaderboardRankAnimationListAdapter = adapter;
    screen->userEntryController = entry;
    return screen;
}

}  // namespace Leaderboard
