/*
 * Fills the standings list of the tournament screen, moving a small pool of rows along with the
 * scrolling. Init clears the panel; OpenScreen loads the records of the running or the ended
 * tournament, and either a warning shows or Reveal builds the models, binds the rows and fades the
 * panel in. From then on LateUpdate recycles rows and shows the pinned copy of the player's row
 * while the real one is out of view. For collecting, OpenCollectPanel brings in the continue
 * button, whose tap hands over to the screen's crown flight.
 */
#include "game/screens/tournament/TournamentListController.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/text/Text.h"
#include "game/competition/CrownSpriteHolder.h"
#include "game/competition/TournamentController.h"
#include "game/competition/TournamentPrizeController.h"
#include "game/competition/TournamentRPCManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/screens/home/HomeArt.h"
#include "game/screens/tournament/TournamentPrizePopupController.h"
#include "game/screens/tournament/TournamentScreen.h"
#include "game/screens/tournament/TournamentTexts.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Tournament {
namespace {

TournamentStatus Status() {
    auto controller = TournamentController::instance();
    return controller ? controller->TournamentInfo.TournamentStatus : TournamentStatus::DontShow;
}

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* t = text.Get()) t->SetText(value);
}

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

void TournamentListController::Awake() {
    if (Engine::Text* warning = warningText.Get()) warning->gameObject()->SetActive(false);
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 0;
    if (Engine::Button* button = continueButton.Get())
        button->onClick.AddListener(Engine::Action::Named(this, "OnClickContinueButton", [this] { OnClickContinueButton(); }));
}

// The countdown callback captures this, so its subscription must end here. Releasing the holds
// matters when the screen goes away in mid-load: OpenBody returns early once the component is gone
// and doesn't reach its own UnBlockInput.
void TournamentListController::OnDisable() {
    countdownToken_.Reset();
    loadHold_.ReleaseAll();
    backHold_.ReleaseAll();
}

void TournamentListController::Init() {
    // Undoes the lift of OpenCollectPanel, which raises the lower anchor to 0.2; the continue
    // button goes back to zero scale for the same reason.
    if (Engine::RectTransform* rect = scrollRectTransform.Get()) rect->SetAnchorMin({0, 0});
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0;
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    if (Engine::Button* button = continueButton.Get()) button->transform()->localScale = {0, 0, 1};
    for (TournamentRowView& row : rows_) SetActive(row.root, false);
    rowIndexes_.assign(rows_.size(), -1);
}

void TournamentListController::OpenScreen() { Engine::Tasks::Forget(OpenScreenAsync()); }

Engine::Task<void> TournamentListController::OpenScreenAsync() { return OpenBody(Engine::Ref<TournamentListController>(this)); }

// The component can be destroyed while a request is out, so the coroutine works through a Ref of
// its own instead of this and tests it after each co_await before touching a member.
Engine::Task<void> TournamentListController::OpenBody(Engine::Ref<TournamentListController> self) {
    if (auto ui = Manager::UIManager::instance()) ui->BlockInput(self->loadHold_);
    for (TournamentRowView& row : self->rows_) SetActive(row.root, false);
    self->rowIndexes_.assign(self->rows_.size(), -1);
    try {
        auto controller = TournamentController::instance();
        const TournamentStatus status = Status();
        if (status == TournamentStatus::Playing && controller) {
            Engine::Task<std::optional<std::vector<CustomTournamentRecord>>> load =
                TournamentRPCManager::ListTournamentRecords(controller->TournamentInfo.Details.Tournament.Id, kLimit);
            auto records = co_await load;
            if (!self) co_return;
            self->customTournamentRecords = std::move(records);
            self->SubscribeTimerCount();
        } else if (status == TournamentStatus::Played && controller) {
            Engine::Task<TournamentRPCManager::PlayedResultRead> read =
                TournamentRPCManager::ReadPlayedTournamentResult(controller->TournamentInfo.Details.PlayedTournamentResultStorageKey);
            TournamentRPCManager::PlayedResultRead result = co_await read;
            if (!self) co_return;
            // Emptied before parsing, so that standings which can't be parsed end in the general
            // error and not in the records of an earlier opening.
            self->customTournamentRecords.reset();
            if (result.standings) {
                try {
                    self->customTournamentRecords = ParsePlayedTournamentResult(*result.standings);
                } catch (const std::exception& e) {
                    Engine::Log::Error(std::string("GetTournamentRecords--> ") + e.what());
                }
            } else if (result.answered) {
                Engine::Log::Info("GetTournamentRecordsForPlayed--> data yok 0");
            }
            SetText(self->timeText, Texts::Localized("finished"));
        }
        // Unset records and an empty list are told apart: the first gets the general error, the
        // second the no-data message. Neither has a pinned row.
        if (!self->customTournamentRecords) {
            self->HidePinned(true);
            self->ShowWarning("error_message_general");
        } else if (self->customTournamentRecords->empty()) {
            self->HidePinned(true);
            self->ShowWarning("error_message_nodata");
        } else {
            if (Engine::Text* warning = self->warningText.Get()) warning->gameObject()->SetActive(false);
            self->StartCoroutine(self->Reveal());
        }
    } catch (const std::exception& e) {
        Engine::Log::Error(fmt::format(kOpenErrorLog, e.what()));
    }
    // A request that throws jumps past the checks in the try block, so the Ref is tested again
    // before the input is freed.
    if (!self) co_return;
    if (auto ui = Manager::UIManager::instance()) ui->UnBlockInput(self->loadHold_);
}

void TournamentListController::ShowWarning(const std::string& key) {
    Engine::Text* warning = warningText.Get();
    if (!warning) return;
    warning->SetText(Texts::Localized(key));
    warning->gameObject()->SetActive(true);
    // The warning shows on the panel, so the panel comes up without rows.
    if (Engine::CanvasGroup* group = canvasGroup.Get()) Engine::TweenFade(group, 1, 0.25f).SetLink(gameObject());
}

void TournamentListController::SubscribeTimerCount() {
    auto controller = TournamentController::instance();
    localizeEnds_ = Texts::Localized("tournament_ends_in");
    if (controller) SetText(timeText, localizeEnds_ + " " + controller->SetRemainingTime());
    countdownToken_ = TournamentController::CountdownUpdate().Subscribe([this](const std::string& remaining) {
        SetText(timeText, localizeEnds_ + " " + remaining);
    });
}

Engine::Routine TournamentListController::Reveal() {
    UpdateItems();
    co_await Engine::WaitForSeconds{0.1f};
    co_await Engine::WaitForEndOfFrame{};
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        Engine::TweenFade(group, 1, 0.25f).SetLink(gameObject());
        group->interactable = true;
        group->blocksRaycasts = true;
    }
}

// Rows hang from the top of the content and y runs upwards, so with a row height h the row of
// index 2 has its middle at -2.5h. The 12 units taken off the height are the gap between
// neighbours.
TournamentRowView TournamentListController::MakeRow(int index) {
    Engine::GameObject* row = Home::Anchored("Row", content.Get()->gameObject(), {0, 1}, {1, 1}, {0, kRowHeight - 12},
                                             {0, -kRowHeight * index - kRowHeight / 2});
    return BuildRowParts(row, Home::Palette::Row);
}

int TournamentListController::PoolSize(float viewHeight, int count) {
    const int fill = static_cast<int>(std::ceil(std::max(viewHeight, 0.0f) / kRowHeight));
    return std::clamp(fill + kSpareRows, 0, std::max(count, 0));
}

// The content's y grows as the list is pushed up; pulled down past its top it turns negative,
// which counts as 0.
float TournamentListController::ScrollOffset() const {
    const Engine::RectTransform* list = content.Get();
    return list ? std::max(list->AnchoredPosition().y, 0.0f) : 0.0f;
}

float TournamentListController::ViewHeight() const {
    const Engine::ScrollRect* scroll = scrollRect.Get();
    return scroll && scroll->ViewRect() ? scroll->ViewRect()->Size().y : 0.0f;
}

// Slot k shows record first + k. While first stands still, slots already bound are left alone;
// when it moves by one, the used slots are placed and bound anew. The pool grows when needed and
// isn't cut back: surplus rows are only switched off.
void TournamentListController::RecycleRows() {
    Engine::RectTransform* list = content.Get();
    if (!list) return;
    const int count = static_cast<int>(tournamentListItemModels.size());
    const int pool = PoolSize(ViewHeight(), count);
    while (static_cast<int>(rows_.size()) < pool) {
        rows_.push_back(MakeRow(static_cast<int>(rows_.size())));
        rowIndexes_.push_back(-1);
    }
    // The first row in view, so that the pool starts one row above it when it can.
    const int top = static_cast<int>(ScrollOffset() / kRowHeight);
    // With 100 records and a pool of 10, a scroll to row 50 gives first 49 and records 49 to 58;
    // near the end, at row 95, the upper limit holds first at 90, so the pool ends on record 99
    // and not beyond the list.
    const int first = std::clamp(top - 1, 0, std::max(count - pool, 0));
    for (size_t k = 0; k < rows_.size(); ++k) {
        const int index = first + static_cast<int>(k);
        const bool used = static_cast<int>(k) < pool && index < count;
        TournamentRowView& row = rows_[k];
        SetActive(row.root, used);
        if (!used) {
            rowIndexes_[k] = -1;
            continue;
        }
        // Only the index is compared, not the record, so code that replaces the models must also
        // reset rowIndexes_, as UpdateItems does.
        if (rowIndexes_[k] == index) continue;
        rowIndexes_[k] = index;
        if (Engine::GameObject* object = row.root.Get())
            static_cast<Engine::RectTransform*>(object->transform())->SetAnchoredPosition({0, -kRowHeight * index - kRowHeight / 2});
        Bind(row, tournamentListItemModels[static_cast<size_t>(index)].customTournamentRecord,
             tournamentListItemModels[static_cast<size_t>(index)].isMe);
    }
}

TournamentRowView TournamentListController::BuildRowParts(Engine::GameObject* row, Engine::Color background) {
    using Engine::GameObject;
    TournamentRowView view;
    view.root = row;
    auto* bg = row->AddComponent<Engine::Image>();
    bg->sprite = Home::Art::Pill;
    bg->color = background;
    view.bg = bg;
    auto label = [&](const char* name, Engine::Vector2 anchor, Engine::Vector2 size, Engine::Vector2 at, float font,
                     Engine::Color color) {
        Engine::Text* t = Home::AddLabel(Home::Anchored(name, row, anchor, anchor, size, at), "", font, color);
        t->raycastTarget = false;
        return t;
    };
    auto picture = [&](const char* name, Engine::Vector2 size, Engine::Vector2 at, const char* sprite, Engine::Color color) {
        // The sign of x picks the edge: the crown at 160 is measured from the row's left end, the
        // coin at -240 from its right, so both sides keep their spacing when the row's width
        // changes.
        GameObject* object = Home::Anchored(name, row, {at.x < 0 ? 1.0f : 0.0f, 0.5f}, {at.x < 0 ? 1.0f : 0.0f, 0.5f}, size, at);
        auto* image = object->AddComponent<Engine::Image>();
        image->sprite = sprite;
        image->color = color;
        image->raycastTarget = false;
        return image;
    };
    view.rankText = label("Rank", {0, 0.5f}, {110, 90}, {70, 0}, 48, Home::Palette::TextOnLight);
    view.crown = picture("Crown", {70, 56}, {160, 0}, Home::Art::Crown, Engine::Color::White());
    view.nameText = label("Name", {0, 0.5f}, {360, 90}, {390, 0}, 40, Home::Palette::TextOnLight);
    view.nameText->alignment = Engine::TextAlignment::MiddleLeft;
    view.scoreText = label("Score", {1, 0.5f}, {130, 90}, {-350, 0}, 42, Home::Palette::SecondaryButton);
    view.coin = picture("Coin", {60, 60}, {-240, 0}, Home::Art::Coin, Engine::Color::White())->gameObject();
    view.coinCountText = label("CoinCount", {1, 0.5f}, {110, 60}, {-150, 0}, 34, Home::Palette::TextOnLight);
    view.crownPoint = picture("CrownPoint", {50, 40}, {-80, 16}, Home::Art::Crown, Home::Palette::Warning)->gameObject();
    view.crownPointCountText = label("CrownPointCount", {1, 0.5f}, {100, 44}, {-80, -24}, 30, Home::Palette::TextOnLight);
    return view;
}

// Rows are reused, so the empty case is written too: a crown index below 0 hides the crown, and a
// prize without coins or crown points hides that icon and writes "-". Otherwise the previous
// record's values would show through.
void TournamentListController::Bind(TournamentRowView& view, const CustomTournamentRecord& record, bool me) const {
    SetText(view.rankText, std::to_string(record.Rank));
    SetText(view.nameText, me ? Texts::MyDisplayName() : record.DisplayName);
    auto controller = TournamentController::instance();
    const std::vector<int>& milestones = controller ? controller->ScrollCrownPoints : CrownSpriteHolder::DefaultCrownPoints();
    const int crownIndex = CrownSpriteHolder::CalculateCrownIndex(record.CrownPoint, milestones);
    if (Engine::Image* crown = view.crown.Get()) {
        crown->gameObject()->SetActive(crownIndex >= 0);
        if (crownIndex >= 0 && crownIndex < static_cast<int>(crownSprites.size())) crown->sprite = crownSprites[crownIndex];
    }
    Prize prize;
    if (auto prizes = TournamentPrizeController::instance()) prize = prizes->GetPrizeByRank(record.Rank);
    SetActive(view.coin, prize.Coin > 0);
    SetText(view.coinCountText, prize.Coin > 0 ? std::to_string(prize.Coin) : "-");
    SetActive(view.crownPoint, prize.CrownPoint > 0);
    SetText(view.crownPointCountText, prize.CrownPoint > 0 ? std::to_string(prize.CrownPoint) : "-");
    SetText(view.scoreText, std::to_string(record.Score));
    if (Engine::Image* bg = view.bg.Get()) bg->color = me ? Home::Palette::Title : Home::Palette::Row;
}

void TournamentListController::UpdateItems() {
    tournamentListItemModels.clear();
    // A load without the player's row leaves no own row: the pinned row stays hidden.
    yourListIndex = -1;
    try {
        const std::string me = Texts::MyUserId();
        auto controller = TournamentController::instance();
        const std::vector<CustomTournamentRecord>& records = *customTournamentRecords;
        for (size_t i = 0; i < records.size() && i < static_cast<size_t>(kLimit); ++i) {
            // An empty user id matches no row; without that test a record with an empty owner
            // would pass for the player's.
            const bool isMe = !me.empty() && records[i].OwnerId == me;
            tournamentListItemModels.push_back({records[i], isMe});
            if (isMe) {
                yourListIndex = static_cast<int>(i);
                if (controller && controller->TournamentInfo.Details.Rank != records[i].Rank)
                    controller->TournamentInfo.Details.Rank = records[i].Rank;
            }
        }
        // The content's height sets the scroll range, so it comes before the scroll position and
        // RecycleRows below: 30 records make it 30 row heights.
        if (Engine::RectTransform* list = content.Get())
            list->SetSizeDelta({list->SizeDelta().x, kRowHeight * static_cast<float>(tournamentListItemModels.size())});
    } catch (const std::exception& e) {
        Engine::Log::Error(fmt::format("UpdateItems()--->{}", e.what()));
    }
    if (Engine::ScrollRect* scroll = scrollRect.Get()) scroll->SetVerticalNormalizedPosition(1);
    // Every row is bound afresh: the pool's rows may show other records now.
    rowIndexes_.assign(rows_.size(), -1);
    RecycleRows();
    if (yourListIndex >= 0) {
        Bind(fixedRow, tournamentListItemModels[yourListIndex].customTournamentRecord, true);
        pinnedHidden_ = !pinnedHidden_;  // force the fade below
        HidePinned(IsRowInView(yourListIndex));
    } else {
        HidePinned(true);
    }
    if (Status() == TournamentStatus::Played) {
        if (TournamentScreen* screen = tournamentScreen.Get())
            if (TournamentPrizePopupController* popup = screen->tournamentPrizePopupController.Get()) popup->OpenScreen();
    }
}

// A row counts as in view while its middle is. With a view of 5 rows scrolled by 2.6 row heights
// the range is 2.6 to 7.6: index 2, with its middle at 2.5, is out though its lower part still
// shows, and index 7, at 7.5, is in.
bool TournamentListController::IsRowInView(int index) const {
    if (index < 0 || index >= static_cast<int>(tournamentListItemModels.size()) || !scrollRect.Get() || !content.Get()) return false;
    // The row's middle, from the top of the list, against the part of the list in view.
    const float middle = kRowHeight * (static_cast<float>(index) + 0.5f);
    const float offset = ScrollOffset();
    return middle >= offset && middle <= offset + ViewHeight();
}

// Brings the row to the middle of the view as far as the ends allow. For index 10 of 20 rows in a
// view of 5, the centre is 10.5 row heights, the offset 8 and the range 15, so the position is 1 -
// 8/15, about 0.47, where 1 is the top. A list that fits the view returns early, which also keeps
// the divisor above zero.
void TournamentListController::ScrollByIndex(int index) {
    Engine::ScrollRect* scroll = scrollRect.Get();
    Engine::RectTransform* list = content.Get();
    if (!scroll || !list || tournamentListItemModels.empty()) return;
    const float viewHeight = scroll->ViewRect() ? scroll->ViewRect()->Size().y : 0;
    const float total = list->SizeDelta().y;
    if (total <= viewHeight) return;
    const float centre = kRowHeight * (static_cast<float>(index) + 0.5f);
    const float offset = std::clamp(centre - viewHeight / 2, 0.0f, total - viewHeight);
    scroll->SetVerticalNormalizedPosition(1 - offset / (total - viewHeight));
}

// LateUpdate calls this each frame while the player has a row, so an unchanged state returns at
// once and doesn't restart the fade. A running fade is killed first, or two would pull at the same
// alpha; the hidden row stops blocking raycasts so that the rows beneath it get the touch.
void TournamentListController::HidePinned(bool hide) {
    if (hide == pinnedHidden_) return;
    pinnedHidden_ = hide;
    if (Engine::CanvasGroup* group = fixedRowGroup.Get()) {
        Engine::TweenManager::Kill(group);
        Engine::TweenFade(group, hide ? 0.0f : 1.0f, 0.3f).SetLink(gameObject());
        group->blocksRaycasts = !hide;
    }
}

void TournamentListController::LateUpdate() {
    if (!tournamentListItemModels.empty()) RecycleRows();
    if (yourListIndex >= 0) HidePinned(IsRowInView(yourListIndex));
}

void TournamentListController::Hide() {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) Engine::TweenFade(group, 0, 0.35f).SetLink(gameObject());
}

// The back key is held from here until the continue button is tapped or the component is disabled.
// In the first second the lower edge of the list rises to a fifth of its parent's height, then the
// button grows in.
Engine::Routine TournamentListController::OpenCollectPanel() {
    if (auto ui = Manager::UIManager::instance()) ui->DisableBackButton(backHold_);
    Engine::RectTransform* rect = scrollRectTransform.Get();
    Engine::Button* button = continueButton.Get();
    if (rect) {
        Engine::Ref<Engine::RectTransform> target(rect);
        // The tween holds a Ref because the rect may go before the tween does; the getter then
        // answers with the end value and the setter does nothing.
        Engine::Tween::To([target] { return target ? target->AnchorMin().y : 0.2f; },
                          [target](float y) {
                              if (Engine::RectTransform* r = target.Get()) r->SetAnchorMin({0, y});
                          },
                          0.2f, 1.0f)
            .SetLink(gameObject());
    }
    co_await Engine::WaitForSeconds{1.0f};
    if (button) {
        button->SetInteractable(true);
        Engine::TweenScale(button->transform(), Engine::Vector3{1, 1, 1}, 0.5f).SetEase(Engine::Ease::OutBack).SetLink(gameObject());
    }
}

// The button goes dead at once, so a second tap can't start the crown's flight again;
// OpenCollectPanel makes it tappable.
void TournamentListController::OnClickContinueButton() {
    Engine::Button* button = continueButton.Get();
    if (button) button->SetInteractable(false);
    TournamentScreen* screen = tournamentScreen.Get();
    if (screen) screen->AnimateGrantedCrown();
    // The screen holds the input and the back key from here to its close.
    backHold_.ReleaseAll();
    if (auto ui = Manager::UIManager::instance()) ui->EnableBackButton(backHold_);
}

}  // namespace Tournament
