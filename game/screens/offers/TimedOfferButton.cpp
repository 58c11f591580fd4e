#include "game/screens/offers/TimedOfferButton.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/board/level/AutoPlayer.h"
#include "game/core/data/GameConstants.h"
#include "game/core/media/EventButtonPositionHelper.h"
#include "game/core/navigation/PopupScreenManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/screens/events/EventArt.h"
#include "game/screens/home/ButtonsScreenManager.h"
#include "game/screens/home/HomeButtons.h"
#include "game/screens/home/MainScreenManager.h"
#include "game/screens/home/MainScreenRewardedButton.h"
#include "game/screens/home/SideColumn.h"
#include "game/screens/nest_quest/NestQuestArt.h"
#include "game/shop/offers/TimedOfferController.h"

#include <algorithm>
#include <array>

namespace Offers {
namespace {

Engine::WorldLocal<std::array<Engine::Ref<TimedOfferButton>, kFamilyCount>> s_buttons;

// With the live events' buttons: over home and the level end, under the shop and the other
// screens over home, the currency bar and the popups.
constexpr int kCanvasOrder = Events::kButtonsCanvasOrder;
constexpr float kButtonSize = 140;
// The right column holds the wheel, the race and the avatar event above the offers; below them
// there is room for four offer buttons on every screen shape, so at most four stand there at
// once (the first families first) and another takes the place of one that ends.
constexpr int kMaxShown = 4;

int ShownCount() {
    int shown = 0;
    for (const auto& ref : *s_buttons)
        if (const TimedOfferButton* b = ref.Get(); b && b->showing) ++shown;
    return shown;
}

// Whether the button, laid out in the column, would reach down to the place of the leaderboard's
// (or the daily video's) button under the column: then it waits for room.
bool BelowTheColumnFloor(const TimedOfferButton* button) {
    return !Home::SideColumn::Fits(static_cast<const Engine::RectTransform*>(button->transform()));
}

// After an offer's button leaves, the next running offer's button may take the free place.
void ShowWaitingButtons() {
    for (const auto& ref : *s_buttons)
        if (TimedOfferButton* b = ref.Get(); b && !b->showing) b->Show();
}

Engine::RectTransform* RectOf(Engine::Component* c) { return static_cast<Engine::RectTransform*>(c->transform()); }

bool HomeActive() {
    Manager::UIManager* ui = Manager::UIManager::instance().Get();
    return ui && ui->IsMainMenuActive();
}

}  // namespace

TimedOfferButton* TimedOfferButton::Of(FamilyId id) { return (*s_buttons)[static_cast<size_t>(id)].Get(); }

void TimedOfferButton::Awake() {
    (*s_buttons)[static_cast<size_t>(familyId)] = Engine::Ref<TimedOfferButton>(this);
    if (Engine::Button* b = mainScreenButton.Get()) b->onClick.AddListener(Engine::Action::Bind(this, &TimedOfferButton::OnClick));
    RectOf(this)->SetAnchoredPosition({hideX, RectOf(this)->AnchoredPosition().y});
}

void TimedOfferButton::OnDestroy() {
    auto& slot = (*s_buttons)[static_cast<size_t>(familyId)];
    if (slot.Get() == this) slot = {};
}

bool TimedOfferButton::HomeButtonsUp() const { return homeButtonsUp_ && HomeActive(); }

void TimedOfferButton::OnEnable() {
    Engine::Ref<TimedOfferButton> self(this);
    homeButtonsUp_ = HomeActive();
    tokens_.push_back(ScreenManager::ButtonsScreenManager::MainScreenButtonsShowed().Subscribe([self] {
        if (auto* b = self.Get()) {
            b->homeButtonsUp_ = true;
            b->Show();
        }
    }));
    tokens_.push_back(ScreenManager::ButtonsScreenManager::MainScreenButtonsHided().Subscribe([self] {
        if (auto* b = self.Get()) {
            b->homeButtonsUp_ = false;
            b->Hide();
        }
    }));
    TimedOfferController* offer = TimedOfferController::Of(familyId);
    if (!offer) return;
    tokens_.push_back(offer->TimeCounting.Subscribe([self](const std::string& text) {
        auto* b = self.Get();
        if (!b) return;
        if (Engine::Text* t = b->TimerText.Get()) t->SetText(text);
        // A window that opens while home's buttons are up (the store answered after home showed).
        if (!b->showing && b->HomeButtonsUp()) b->Show();
    }));
    tokens_.push_back(offer->OfferEnded.Subscribe([self] {
        if (auto* b = self.Get()) b->DeactivateButton();
    }));
}

void TimedOfferButton::OnDisable() { tokens_.clear(); }

void TimedOfferButton::LateUpdate() {
    // The leaderboard's or the daily video's button came into its place under the column after
    // this one took its place: this one steps out of the column until there is room.
    if (!showing || !BelowTheColumnFloor(this)) return;
    showing = false;
    Engine::RectTransform* rect = RectOf(this);
    Engine::TweenManager::Kill(rect);
    rect->SetAnchoredPosition({hideX, rect->AnchoredPosition().y});
    if (EventButtonPositionHelper* helper = eventButtonPositionHelper.Get()) helper->DeActivate();
}

void TimedOfferButton::OnClick() {
    if (PopupScreenManager* popups = PopupScreenManager::instance().Get())
        Engine::Tasks::Forget(popups->OpenPopup(Family(familyId).popup));
}

void TimedOfferButton::Show() { Engine::Tasks::Forget(ShowAsync(Engine::Ref<TimedOfferButton>(this))); }

Engine::Task<void> TimedOfferButton::ShowAsync(Engine::Ref<TimedOfferButton> self) {
    TimedOfferButton* b = self.Get();
    if (!b) co_return;
    Engine::Log::InfoF(kShowLog, Family(b->familyId).name, b->showing ? "True" : "False");
    TimedOfferController* offer = TimedOfferController::Of(b->familyId);
    if (b->showing || !offer || !offer->Active || !HomeActive() || ShownCount() >= kMaxShown) co_return;
    b->showing = true;
    if (EventButtonPositionHelper* helper = b->eventButtonPositionHelper.Get(); helper && !helper->isActive) {
        co_await helper->Activate();
        co_await Engine::Tasks::EndOfFrame();
    }
    if (!(b = self.Get()) || !b->showing) co_return;
    if (BelowTheColumnFloor(b)) {
        b->showing = false;
        if (EventButtonPositionHelper* helper = b->eventButtonPositionHelper.Get()) helper->DeActivate();
        co_return;
    }
    if (TimedOfferController* now = TimedOfferController::Of(b->familyId))
        if (Engine::Text* t = b->TimerText.Get(); t && t->GetText().empty()) t->SetText(now->GetRemainingTime());
    b->SlideTo(b->showX, 0.35f, false);
}

void TimedOfferButton::Hide() {
    Engine::Log::InfoF(kHideLog, Family(familyId).name, showing ? "True" : "False");
    SlideTo(hideX, 0.3f, true);
    showing = false;
}

void TimedOfferButton::DeactivateButton() {
    showing = false;
    Engine::Ref<EventButtonPositionHelper> helper = eventButtonPositionHelper;
    Engine::RectTransform* rect = RectOf(this);
    Engine::TweenManager::Kill(rect);
    Engine::TweenAnchorPosX(rect, hideX, 0.3f).SetEase(Engine::Ease::OutCubic).SetLink(this).OnComplete([helper] {
        if (auto* h = helper.Get()) h->DeActivate();
        if (HomeActive()) ShowWaitingButtons();
    });
}

void TimedOfferButton::SlideTo(float x, float seconds, bool outCubic) {
    Engine::RectTransform* rect = RectOf(this);
    Engine::TweenManager::Kill(rect);
    auto tween = Engine::TweenAnchorPosX(rect, x, seconds).SetLink(this);
    if (outCubic) tween.SetEase(Engine::Ease::OutCubic);
}

void AddTimedOfferButtons(Engine::GameObject* object) {
    Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>("TimedOfferButtonsCanvas", object);
    root->AddComponent<Engine::Canvas>()->sortingOrder = kCanvasOrder;
    Home::AddPhoneScaler(root);
    for (const OfferFamily& family : Families()) {
        NestQuest::SideButtonParts parts =
            NestQuest::MakeSideButton((std::string(family.name) + "_button").c_str(), root, {1, 0.5f}, {450, 0}, family.icon, {1, 1, 1, 1});
        parts.root->SetActive(false);
        parts.root->SetTag(Board::AutoPlayer::kPassOverTag);
        parts.ring->fillAmount = 1;
        RectOf(parts.button)->SetSizeDelta({kButtonSize, kButtonSize});
        parts.root->AddComponent<Engine::LayoutElement>();  // the helper takes the button in and out with it
        auto* helper = parts.root->AddComponent<EventButtonPositionHelper>();
        helper->buttonRect = RectOf(parts.button);
        auto* button = parts.root->AddComponent<TimedOfferButton>();
        button->familyId = family.id;
        button->mainScreenButton = parts.button;
        button->TimerText = parts.timeText;
        button->eventButtonPositionHelper = helper;
        // Its time label hangs under the button: the column keeps room for it.
        Home::SideColumn::Add(Home::ColumnSide::Right, GameConstants::SideColumnRightOffers + family.columnPlace, RectOf(parts.button),
                              Home::SideColumn::WithLabelBelow(RectOf(parts.button), NestQuest::kSideButtonLabelBelow));
        parts.root->SetActive(true);
    }
}

}  // namespace Offers
