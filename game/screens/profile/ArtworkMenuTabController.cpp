/*
 * Fills a scrolling tab with one row for each past month whose artwork was collected, followed by
 * a frame for the current month. OpenScreen starts a routine that calls InitMenu and fades the tab
 * in. InitBody then adds the rows one at a time, waiting for each picture. Closing fades out and
 * discards the rows, while HideScreen and ShowScreen just fade and keep them. Two members keep
 * overlapping work apart: open_ tells the routines whether the tab is still wanted, and
 * generation_ stops a fill that a newer fill or a finished close has overtaken.
 */
#include "game/screens/profile/ArtworkMenuTabController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/text/Text.h"
#include "game/core/data/GameConstants.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/progression/daily_puzzle/DailyPuzzleRules.h"
#include "game/progression/daily_puzzle/DailyPuzzleState.h"
#include "game/progression/level_menu/LevelMenuInfoHolder.h"
#include "game/screens/daily_puzzle/CurrentMonthFrameController.h"
#include "game/screens/daily_puzzle/ProfileArtworkPanelController.h"
#include "game/screens/profile/ProfileArt.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace ProfileMenu {

// Reads year and month from the second and third pieces and ignores the first and any beyond the
// third, so "x_2024_3" gives 2024 and 3. Anything else throws, and InitBody catches that for each
// entry. The range check comes before the casts, so a huge number can't be cut down to a
// valid-looking one.
std::pair<int, int> ArtworkMenuTabController::ParseEntry(const std::string& entry) {
    std::vector<std::string_view> pieces = Engine::Strings::SplitDroppingEmpty(entry, "_");
    if (pieces.size() < 3) throw std::invalid_argument("not an artwork entry: " + entry);
    std::optional<long long> year = Engine::Strings::ParseLong(std::string(pieces[1]));
    std::optional<long long> month = Engine::Strings::ParseLong(std::string(pieces[2]));
    if (!year || !month) throw std::invalid_argument("no year and month in: " + entry);
    if (*year < 1 || *year > 9999 || *month < 1 || *month > 12) throw std::invalid_argument("no such month: " + entry);
    return {static_cast<int>(*year), static_cast<int>(*month)};
}

void ArtworkMenuTabController::Start() { StartCoroutine(HideAtStart()); }

Engine::Routine ArtworkMenuTabController::HideAtStart() {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 0;
    // If OpenScreen came before Start, the tab must stay active. It is just made transparent here,
    // and OpenRoutine fades it in.
    if (!open_) gameObject()->SetActive(false);
    co_await Engine::NextFrame{};
}

void ArtworkMenuTabController::OpenScreen() {
    // Set before the routine starts, because OpenRoutine gives up as soon as it finds the flag
    // cleared.
    open_ = true;
    gameObject()->SetActive(true);
    StartCoroutine(OpenRoutine());
}

Engine::Routine ArtworkMenuTabController::OpenRoutine() {
    co_await Engine::WaitForEndOfFrame{};
    // A close can arrive during either wait, so the flag is tested again after them. Otherwise a
    // tab that is already closing would be filled or faded back in.
    if (!open_) co_return;
    (void)InitMenu();
    // Starts slightly small and grows to full size with the fade. InitMenu isn't waited for, so
    // pictures may still arrive after the tab is visible.
    transform()->localScale = {0.98f, 0.98f, 1};
    co_await Engine::WaitForSeconds{GameConstants::AnimTime_100_ms};
    co_await Engine::WaitForEndOfFrame{};
    if (!open_) co_return;
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        // Stops a fade-out still running from a close, so that two tweens don't pull the alpha in
        // opposite directions.
        Engine::TweenManager::Kill(group);
        (void)Engine::TweenFade(group, 1, GameConstants::AnimTime_250_ms);
    }
    (void)Engine::TweenScale(transform(), 1.0f, GameConstants::AnimTime_250_ms);
}

// The frame is reused, not rebuilt. It is parked under the tab, hidden and at zero scale, until
// InitBody moves it back into the list.
void ArtworkMenuTabController::DetachFrame() {
    if (DailyPuzzle::CurrentMonthFrameController* frame = currentMonthFrameController.Get()) {
        frame->transform()->localScale = {0, 0, 1};
        frame->transform()->SetParent(transform(), false);
        frame->gameObject()->SetActive(false);
    }
}

void ArtworkMenuTabController::ClearRows() {
    for (auto& row : rows_) {
        if (Engine::GameObject* object = row.Get()) {
            object->SetActive(false);
            Engine::GameObject::Destroy(object);
        }
    }
    rows_.clear();
}

// Stacks the rows and then the frame downwards from the top with a margin of 40 at both ends. With
// a row height of 100 and a frame height of 300, two rows are centred at -90 and -190 and the
// frame at -390, and the content becomes 580 high. The frame's space is counted even while it is
// parked.
void ArtworkMenuTabController::PlaceChildren() {
    float y = -40;
    for (auto& row : rows_) {
        if (Engine::GameObject* object = row.Get()) {
            static_cast<Engine::RectTransform*>(object->transform())->SetAnchoredPosition({0, y - kRowHeight / 2});
            y -= kRowHeight;
        }
    }
    if (DailyPuzzle::CurrentMonthFrameController* frame = currentMonthFrameController.Get()) {
        static_cast<Engine::RectTransform*>(frame->transform())->SetAnchoredPosition({0, y - kFrameHeight / 2});
        y -= kFrameHeight;
    }
    if (Engine::RectTransform* content = ScrollContent.Get()) content->SetSizeDelta({content->SizeDelta().x, -y + 40});
}

Engine::Task<void> ArtworkMenuTabController::InitMenu() { return InitBody(Engine::Ref<ArtworkMenuTabController>(this)); }

// Works through self instead of a bare pointer, because the tab can be destroyed while a picture
// loads. The reference is a by-value parameter, so it lives as long as the task does.
Engine::Task<void> ArtworkMenuTabController::InitBody(Engine::Ref<ArtworkMenuTabController> self) {
    using namespace ProfileArt;
    // Each fill takes a new number. If fill 1 is waiting for a picture when fill 2 starts,
    // generation_ is 2, and fill 1 returns at its next check without adding rows to the new list.
    const int generation = ++self->generation_;
    self->DetachFrame();
    self->ClearRows();
    const Engine::DateTime today = DailyPuzzle::FrameDailyPuzzlePiecesStateManager::Today();
    bool thisMonthCollected = false;
    std::vector<Engine::DateTime> dates;
    for (const std::string& entry : ::ArtworkStateManager::GetArtworkState()) {
        // The try sits inside the loop, so one malformed entry is logged and the others still
        // count.
        try {
            auto [year, month] = ParseEntry(entry);
            // The current month gets no row, just a flag for the frame. Other months are reduced
            // to their first day so duplicates compare equal: in March 2024, entries for 2024 3,
            // 2024 2 and 2024 2 again set the flag and give one row.
            if (year == today.Year() && month == today.Month()) thisMonthCollected = true;
            else if (std::find(dates.begin(), dates.end(), Engine::DateTime(year, month, 1)) == dates.end()) dates.emplace_back(year, month, 1);
        } catch (const std::exception& e) {
            Engine::Log::Error(fmt::format(fmt::runtime(kEntryErrorLog), e.what()));
        }
    }
    // Oldest first. From here on an index means the same month in the dates, the titles, the
    // sprites and the rows.
    std::sort(dates.begin(), dates.end());
    self->collectedArtsDates = dates;
    self->collectedArtworksSprites.clear();
    self->collectedArtworkNameDates.clear();
    Manager::LocalizationManager* texts = Manager::LocalizationManager::instance().Get();
    const Engine::CultureInfo& culture = texts ? texts->GetCultureInfo() : Engine::CultureInfo::Get("en-US");
    for (size_t k = 0; k < dates.size(); ++k) {
        ArtworkMenuTabController* tab = self.Get();
        Engine::RectTransform* content = tab ? tab->ScrollContent.Get() : nullptr;
        // Looked up again for each row, since the wait in the row before may have outlasted the
        // tab or this fill.
        if (!content || generation != tab->generation_) co_return;
        std::string title = DailyPuzzle::MonthTitle(dates[k], culture);
        tab->collectedArtworkNameDates.push_back(title);
        // The row keeps its place in all three lists whatever its picture does.
        tab->collectedArtworksSprites.push_back(kMissingArtwork);
        Engine::RectTransform* row = MakeBox("ArtworkRow", content->gameObject(), {0.5f, 1}, {0, 0}, {640, kRowHeight - 40});
        AddImage(row, Art::Panel, Palette::Paper);
        Engine::Text* month = AddLabel(MakeRect("MonthText", row->gameObject(), {0, 1}, {1, 1}, {20, -90}, {-20, -10}), 46, Palette::BlueText);
        month->raycastTarget = false;
        month->SetText(title);
        Engine::RectTransform* mask = MakeRect("ArtworkMask", row->gameObject(), {0, 0}, {1, 1}, {30, 30}, {-30, -100});
        mask->gameObject()->AddComponent<Engine::RectMask2D>();
        Engine::Image* picture = AddImage(MakeRect("Artwork", mask->gameObject(), {0, 0}, {1, 1}), kMissingArtwork);
        picture->preserveAspect = true;
        auto* button = row->gameObject()->AddComponent<Engine::Button>();
        const int index = static_cast<int>(k);
        // The listener holds a reference and its own copy of the index, so a tap opens the month
        // of its row, and does nothing once the tab is gone.
        Engine::Ref<ArtworkMenuTabController> tabRef(tab);
        button->onClick.AddListener(Engine::Action::Named(row->gameObject(), "OnClickArtwork", [tabRef, index] {
            if (ArtworkMenuTabController* t = tabRef.Get()) t->OnClickArtwork(index);
        }));
        tab->rows_.emplace_back(row->gameObject());
        // Laid out after each row, so the list grows with its placeholder pictures instead of
        // appearing when the last one has loaded.
        tab->PlaceChildren();
        Engine::Ref<Engine::Image> pictureRef(picture);
        try {
            LevelMenuInfoHolder* art = LevelMenuInfoHolder::instance().Get();
            if (art) {
                Engine::Task<std::optional<std::string>> load =
                    art->GetArtworkAsync(DailyPuzzle::ArtworkSpriteName(dates[k].Year(), dates[k].Month()));
                // Pictures load one after another: the next row isn't created until this one's
                // load has ended.
                std::optional<std::string> sprite = co_await load;
                ArtworkMenuTabController* again = self.Get();
                // Must come before the write to index k below. A newer fill has cleared the sprite
                // list, so the index might no longer exist in it.
                if (!again || generation != again->generation_) co_return;
                again->asyncOperationHandle = sprite;
                // With no sprite or an empty name, the row and the list both keep kMissingArtwork.
                if (sprite && !sprite->empty()) {
                    if (Engine::Image* image = pictureRef.Get()) image->sprite = *sprite;
                    again->collectedArtworksSprites[k] = *sprite;
                }
            }
        } catch (const std::exception& e) {
            // A failed load costs just its own picture. The row stays and the loop goes on.
            Engine::Log::Error(fmt::format(fmt::runtime(kRowErrorLog), e.what()));
        }
    }
    ArtworkMenuTabController* tab = self.Get();
    if (!tab || generation != tab->generation_) co_return;
    if (DailyPuzzle::CurrentMonthFrameController* frame = tab->currentMonthFrameController.Get()) {
        (void)frame->Init(thisMonthCollected);
        // The frame joins the content after the last row is made, and the closing PlaceChildren
        // sets its position below them.
        if (Engine::RectTransform* content = tab->ScrollContent.Get()) frame->transform()->SetParent(content, false);
        frame->gameObject()->SetActive(true);
        frame->transform()->localScale = {1, 1, 1};
    }
    tab->PlaceChildren();
}

void ArtworkMenuTabController::OnClickArtwork(int index) {
    if (collectedArtsDates.empty()) return;
    if (auto panel = DailyPuzzle::ProfileArtworkPanelController::instance())
        panel->OpenPanel(collectedArtsDates, collectedArtworksSprites, collectedArtworkNameDates, index);
}

void ArtworkMenuTabController::CloseScreen() {
    // Cleared at once, before the fade, so an OpenRoutine still waiting sees it and stops.
    open_ = false;
    StartCoroutine(CloseRoutine());
}

Engine::Routine ArtworkMenuTabController::CloseRoutine() {
    co_await Engine::NextFrame{};
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) co_return;
    Engine::TweenManager::Kill(group);
    Engine::Ref<ArtworkMenuTabController> self(this);
    (void)Engine::TweenFade(group, 0, GameConstants::AnimTime_200_ms).OnComplete([self] {
        ArtworkMenuTabController* tab = self.Get();
        // The tab may have been reopened during the fade. Its new rows must then survive, so the
        // clean-up is skipped.
        if (!tab || tab->open_) return;
        // Ends a fill still waiting for a picture, which would otherwise add rows to the closed
        // tab.
        ++tab->generation_;
        tab->DetachFrame();
        tab->ClearRows();
        if (DailyPuzzle::CurrentMonthFrameController* frame = tab->currentMonthFrameController.Get()) frame->ReleaseSprite();
        tab->gameObject()->SetActive(false);
    });
}

// Leaves open_, generation_ and the rows alone, so a running fill carries on and ShowScreen can
// bring the tab back without rebuilding it.
void ArtworkMenuTabController::HideScreen() {
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    Engine::Ref<ArtworkMenuTabController> self(this);
    (void)Engine::TweenFade(group, 0, GameConstants::AnimTime_250_ms).OnComplete([self] {
        if (ArtworkMenuTabController* tab = self.Get()) tab->gameObject()->SetActive(false);
    });
}

void ArtworkMenuTabController::ShowScreen() {
    gameObject()->SetActive(true);
    if (Engine::CanvasGroup* group = canvasGroup.Get()) (void)Engine::TweenFade(group, 1, GameConstants::AnimTime_250_ms);
}

ArtworkMenuTabController* CreateArtworkMenuTab(Engine::GameObject* parent) {
    using namespace ProfileArt;
    Engine::RectTransform* rect = MakeRect("ArtworkTab", parent, {0, 0}, {1, 1});
    Engine::GameObject* root = rect->gameObject();
    auto* group = root->AddComponent<Engine::CanvasGroup>();
    group->alpha = 0;
    Engine::RectTransform* viewport = MakeRect("List", root, {0, 0}, {1, 1});
    viewport->gameObject()->AddComponent<Engine::RectMask2D>();
    AddImage(viewport, nullptr, {1, 1, 1, 0});
    Engine::RectTransform* content = MakeRect("ScrollContent", viewport->gameObject(), {0, 1}, {1, 1});
    // With the pivot at the top, the height set by PlaceChildren extends the content downwards and
    // the first row stays in place.
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 800});
    auto* scroll = viewport->gameObject()->AddComponent<Engine::ScrollRect>();
    scroll->content = content;
    scroll->viewport = viewport;
    scroll->horizontal = false;
    DailyPuzzle::CurrentMonthFrameController* frame = DailyPuzzle::CreateCurrentMonthFrame(content->gameObject());
    // PlaceChildren measures down from the top centre, so the frame needs its anchors there like
    // the rows.
    static_cast<Engine::RectTransform*>(frame->transform())->SetAnchors({0.5f, 1}, {0.5f, 1});
    bool active = root->ActiveSelf();
    // The root is switched off while the component is added and wired, so the tab doesn't become
    // active with its references still empty. The earlier state is restored afterwards.
    root->SetActive(false);
    auto* tab = root->AddComponent<ArtworkMenuTabController>();
    tab->canvasGroup = group;
    tab->ScrollContent = content;
    tab->currentMonthFrameController = frame;
    root->SetActive(active);
    return tab;
}

}  // namespace ProfileMenu
