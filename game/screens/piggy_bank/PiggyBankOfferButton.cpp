/*
 * Shows the piggy bank offer as a side button and plays the level's coins going into it. The
 * controller holds the numbers; the button reads the shown total and the limit from it and draws a
 * filling bar or, once full, a timer. At a level's end PrepareLevelEnd resets the visuals,
 * AnimateEventButton builds a paused sequence for its caller, and SetPiggyBankData tells the
 * controller that the fill was shown. The flag fillShowPending_ ties these steps together, so a
 * fill is reported once, whether the animation runs out or is skipped. Build creates the button
 * and gives it a place in the right side column.
 */
#include "game/screens/piggy_bank/PiggyBankOfferButton.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/board/level/AutoPlayer.h"
#include "game/core/data/GameConstants.h"
#include "game/core/localization/LocalizedText.h"
#include "game/core/navigation/PopupScreenManager.h"
#include "game/screens/home/HomeArt.h"
#include "game/screens/home/SideColumn.h"
#include "game/screens/piggy_bank/PiggyBankArt.h"
#include "game/shop/piggy/PiggyBankController.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>

namespace ShopOffer::PiggyBank {
namespace {

using Engine::GameObject;

// The button that woke last; empty once that button is destroyed.
Engine::WorldLocal<Engine::Ref<PiggyBankOfferButton>> s_current;

PiggyBankController* Controller() { return PiggyBankController::instance().Get(); }
// A missing controller counts as a closed window, so callers need no check of their own.
bool WindowOpen() {
    PiggyBankController* piggy = Controller();
    return piggy && piggy->Active;
}
Engine::RectTransform* RectOf(Engine::Component* c) { return static_cast<Engine::RectTransform*>(c->transform()); }

// A comma goes in wherever the number of digits still to come is a multiple of three. For 1250
// that is at i = 1, with 3 digits left, giving "1,250"; the i > 0 test keeps 125 from becoming
// ",125". The sign is put back at the end, so it never counts as a digit.
std::string Thousands(int n) {
    std::string digits = std::to_string(std::abs(n)), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return n < 0 ? "-" + out : out;
}

}  // namespace

PiggyBankOfferButton* PiggyBankOfferButton::Current() { return s_current->Get(); }

// The side column's height callback in Build asks this, so the button gives up its place as soon
// as the offer's window closes.
bool PiggyBankOfferButton::TakesRoom() const { return WindowOpen(); }

void PiggyBankOfferButton::Awake() {
    *s_current = Engine::Ref<PiggyBankOfferButton>(this);
    if (Engine::Button* b = mainScreenButton.Get()) b->onClick.AddListener(Engine::Action::Bind(this, &PiggyBankOfferButton::OnClick));
    StartHidden();
    ResetCollectableAnimationElements();
    InitPiggyCoinCount();
}

void PiggyBankOfferButton::OnDestroy() {
    // Clears the entry only if it is still this button: a newer one may have taken it over in its
    // Awake, and must stay current.
    if (s_current->Get() == this) *s_current = {};
}

// The timer text comes from the controller's ticks, and the offer's end slides the button out. The
// handlers hold a Ref, so an event that arrives after the button is gone does nothing.
void PiggyBankOfferButton::OnEnable() {
    Engine::Ref<PiggyBankOfferButton> self(this);
    tokens_.push_back(PiggyBankController::TimeCounting().Subscribe([self](const std::string& text) {
        if (PiggyBankOfferButton* button = self.Get())
            if (Engine::Text* t = button->TimerText.Get()) t->SetText(text);
    }));
    tokens_.push_back(PiggyBankController::OfferEnded().Subscribe([self] {
        if (PiggyBankOfferButton* button = self.Get()) button->DeactivateButton();
    }));
}

void PiggyBankOfferButton::OnClick() {
    // The opening is started and not waited for. Without a popup manager the tap has no effect.
    if (PopupScreenManager* popups = PopupScreenManager::instance().Get())
        Engine::Tasks::Forget(popups->OpenPopup(Manager::MenuType::PiggyBankPopUp));
}

// Does nothing when the button is already showing, the window is closed or the column has no room
// for it. The look is refreshed before the slide, so the button comes in with current numbers.
// There is no wait inside, so the whole body runs in one go.
Engine::Task<void> PiggyBankOfferButton::Show() {
    Engine::Log::InfoF(kShowLog, showing);
    if (showing || !WindowOpen() || !Home::SideColumn::Fits(RectOf(this))) co_return;
    UpdateButtonAppearance();
    InitPiggyCoinCount();
    showing = true;
    SlideIn();
}

// The column's room can change while the button is out, so it is checked each frame. This only
// ever hides: coming back takes another call of Show.
void PiggyBankOfferButton::LateUpdate() {
    if (showing && !Home::SideColumn::Fits(RectOf(this))) Hide();
}

void PiggyBankOfferButton::Hide() {
    Engine::Log::InfoF(kHideLog, showing);
    SlideOut();
    showing = false;
}

// Does the same as Hide but without its log line; used when the offer ends.
void PiggyBankOfferButton::DeactivateButton() {
    SlideOut();
    showing = false;
}

// Puts the flying coins and the plus text back to their resting state. Tweens are killed first,
// since one still running would overwrite the values set here.
void PiggyBankOfferButton::ResetCollectableAnimationElements() {
    for (const auto& c : eventButtonCollectables)
        if (Engine::RectTransform* r = c.Get()) {
            Engine::TweenManager::Kill(Engine::TweenId(r));
            r->gameObject()->SetActive(false);
            r->SetAnchoredPosition({0, 0});
        }
    if (Engine::Text* plus = plusText.Get()) {
        Engine::TweenManager::Kill(plus);
        plus->color.a = 0;
    }
}

// Puts the "full" badge away; despite the name, no number is written. Scale 0 stays until
// AnimateFullPiggyAsync sets it back to 1, so fading the badge in alone would show nothing.
void PiggyBankOfferButton::InitPiggyCoinCount() {
    if (Engine::CanvasGroup* group = CoinCountCanvasGroup.Get()) {
        group->transform()->localRotationZ = 0;
        group->transform()->localScale = {0, 0, 0};
        group->alpha = 0;
    }
}

// The fill is shown through the bar's width: 0.5 gives half of kSliderWidth. Build puts the pivot
// on the left edge, so the bar grows to the right.
void PiggyBankOfferButton::InitSlider(float fill) {
    if (Engine::RectTransform* rect = SliderFillImageRectTransform.Get()) rect->SetSizeDelta({fill * kSliderWidth, kSliderHeight});
}

// Bar and timer sit in the same spot, so exactly one of them is switched on. Without a controller
// the bank counts as empty, with fill 0 and count 0.
void PiggyBankOfferButton::UpdateButtonAppearance() {
    PiggyBankController* piggy = Controller();
    const float fill = piggy ? PiggyBankRules::SliderValue(piggy->ShownTotal(), piggy->MaxCollectedCoinCount) : 0;
    const bool full = fill >= 1;
    if (GameObject* slider = SliderContainer.Get()) slider->SetActive(!full);
    if (GameObject* timer = TimerContainer.Get()) timer->SetActive(full);
    if (full) {
        // Blank until the controller's next tick writes the remaining time.
        if (Engine::Text* t = TimerText.Get()) t->SetText("");
    } else {
        if (Engine::Text* t = sliderCoinCount.Get()) t->SetText(std::to_string(piggy ? piggy->ShownTotal() : 0));
        InitSlider(fill);
    }
}

bool PiggyBankOfferButton::ShownAtLevelEnd() const { return WindowOpen(); }

void PiggyBankOfferButton::PrepareLevelEnd() {
    ResetCollectableAnimationElements();
    InitPiggyCoinCount();
    PiggyBankController* piggy = Controller();
    // UpdateButtonAppearance leaves the bar's width alone when the bank is full, so it is set here
    // for both cases.
    InitSlider(piggy ? PiggyBankRules::SliderValue(piggy->ShownTotal(), piggy->MaxCollectedCoinCount) : 0);
    UpdateButtonAppearance();
}

// Returns the sequence paused for the caller to play. With the window closed or no coins to show
// it comes back empty and nothing is left pending. Auto-kill is off, so the sequence stays
// available after its end, and levelEndSequence keeps it for ShowLevelEndFast.
Engine::Sequence PiggyBankOfferButton::AnimateEventButton() {
    levelEndSequence = Engine::Sequence::Create();
    levelEndSequence.Pause();
    levelEndSequence.SetAutoKill(false);
    fillShowPending_ = false;
    PiggyBankController* piggy = Controller();
    if (!WindowOpen() || !piggy) return levelEndSequence;
    // The level's coins were stored with its completion; this shows them going in.
    const int a = piggy->LevelFillToShow();
    if (Engine::Text* plus = plusText.Get()) plus->SetText(fmt::format(fmt::runtime(kPlusFormat), a));
    if (a <= 0) return levelEndSequence;
    // From here on the fill is owed to the controller; SetPiggyBankData settles it, by whichever
    // path the animation ends.
    fillShowPending_ = true;
    levelEndSequence.AppendInterval(0.25f);

    // A random subset of the coins, of hint-price size at most, flies into the icon together.
    std::vector<Engine::RectTransform*> coins;
    for (const auto& c : eventButtonCollectables)
        if (Engine::RectTransform* r = c.Get()) coins.push_back(r);
    // Seeded once per thread and then kept, so later calls continue the same random series.
    static thread_local std::mt19937 random(std::random_device{}());
    std::shuffle(coins.begin(), coins.end(), random);
    // At most one coin flies per coin earned: with the five coins from Build, a = 3 sends three
    // and a = 20 sends all five.
    if (static_cast<int>(coins.size()) > a) coins.resize(static_cast<size_t>(std::max(a, 0)));
    for (size_t i = 0; i < coins.size(); ++i) {
        Engine::RectTransform* coin = coins[i];
        Engine::Ref<Engine::RectTransform> ref(coin);
        Engine::Sequence flight = Engine::Sequence::Create();
        // The flights share one start, and this wait spaces them by 0.2 s. The fifth coin waits
        // 0.8 s, flies 0.5 s and so lands 1.3 s after the flights began.
        flight.AppendInterval(0.2f * static_cast<float>(i));
        flight.AppendCallback([ref] {
            if (Engine::RectTransform* r = ref.Get()) {
                r->gameObject()->SetActive(true);
                // Each coin sits in the face with (0, 0) as its resting place, so it starts up and
                // to the left and flies down to just above the middle, shrinking to half size.
                r->SetAnchoredPosition({-220, 160});
                r->localScale = {1, 1, 1};
            }
        });
        flight.Append(Engine::TweenAnchorPos(coin, {0, 20}, 0.5f).SetEase(Engine::Ease::InQuad));
        flight.Join(Engine::TweenScale(coin, 0.5f, 0.5f));
        flight.AppendCallback([ref] {
            if (Engine::RectTransform* r = ref.Get()) r->gameObject()->SetActive(false);
        });
        flight.SetLink(coin);
        // The first flight is appended after the opening pause and the others are joined to it;
        // appending them all would play them one after another.
        if (i == 0) levelEndSequence.Append(flight);
        else levelEndSequence.Join(flight);
    }
    if (Engine::Text* plus = plusText.Get()) {
        // The first coin lands at 0.25 + 0.5 = 0.75 s, which is when the plus text starts to fade
        // in.
        levelEndSequence.Insert(0.75f, Engine::TweenFade(plus, 1, 0.3f));
        levelEndSequence.Insert(1.25f, Engine::TweenFade(plus, 0, 0.35f).SetDelay(0.3f));
    }
    const int total = piggy->ShownTotal();
    // The level's coins are passed in as well, because the shown total does not include them yet.
    // With 1200 shown and a = 50 the counter runs from "1,200" to "1,250".
    const float fill = PiggyBankRules::SliderValue(total, piggy->MaxCollectedCoinCount, a);
    if (Engine::RectTransform* fillRect = SliderFillImageRectTransform.Get())
        levelEndSequence.Join(Engine::TweenSizeDelta(fillRect, {fill * kSliderWidth, kSliderHeight}, 0.75f));
    if (Engine::Text* count = sliderCoinCount.Get())
        levelEndSequence.Join(Engine::TweenCounter(count, total, total + a, 0.75f, &Thousands));
    Engine::Ref<PiggyBankOfferButton> self(this);
    levelEndSequence.AppendCallback([self] {
        if (PiggyBankOfferButton* b = self.Get()) b->UpdateButtonAppearance();
    });
    // Only a fill that reaches the limit sets off the badge. It runs as a separate task, so the
    // sequence does not wait for it.
    if (fill >= 1)
        levelEndSequence.AppendCallback([self] {
            if (PiggyBankOfferButton* b = self.Get()) Engine::Tasks::Forget(b->AnimateFullPiggyAsync());
        });
    // The normal way to settle the fill; OnEnableEventButton and ShowLevelEndFast cover the
    // endings that skip this callback.
    levelEndSequence.OnComplete([self] {
        if (PiggyBankOfferButton* b = self.Get()) b->SetPiggyBankData();
    });
    levelEndSequence.SetLink(this);
    return levelEndSequence;
}

void PiggyBankOfferButton::OnEnableEventButton() {
    EventSideButton::OnEnableEventButton();
    // A tap to continue completes the level end's animation without its callbacks: the button
    // then shows the stored bank here.
    if (fillShowPending_) SetPiggyBankData();
}

// Jumps to the end state without playing the rest. A sequence nested in another one is left to its
// parent; a free one is completed and then killed, which is needed because auto-kill is off.
void PiggyBankOfferButton::ShowLevelEndFast() {
    if (levelEndSequence.IsActive() && !levelEndSequence.IsNested()) {
        levelEndSequence.Complete(false);
        levelEndSequence.Kill();
    }
    // Completing without callbacks skips the report to the controller, so it is made here if still
    // owed.
    if (fillShowPending_) SetPiggyBankData();
    ResetCollectableAnimationElements();
    UpdateButtonAppearance();
}

void PiggyBankOfferButton::SetPiggyBankData() {
    // Several endings may call this for one animation; the flag lets the first through and turns
    // the rest into no-ops.
    if (!fillShowPending_) return;
    fillShowPending_ = false;
    // Has to come before the refresh, which reads the controller's shown total again.
    if (PiggyBankController* piggy = Controller()) piggy->LevelFillShown();
    UpdateButtonAppearance();
    Engine::Log::Info(kCommitLog);
}

// Plays the "full" badge: it appears while the button shakes for 1 s, grows to 1.35 in 0.25 s,
// wobbles for 1 s and shrinks to 0.75. That is 2.5 s in all after the first frame's end, and the
// badge then stays visible until InitPiggyCoinCount puts it away. The button or badge may be
// destroyed during a wait, so a Ref is tested after each one.
Engine::Task<void> PiggyBankOfferButton::AnimateFullPiggyAsync() {
    Engine::Ref<PiggyBankOfferButton> self(this);
    co_await Engine::Tasks::EndOfFrame();
    if (!self) co_return;
    Engine::CanvasGroup* group = CoinCountCanvasGroup.Get();
    if (!group) co_return;
    Engine::Ref<Engine::CanvasGroup> groupRef(group);
    Engine::TweenFade(group, 1, 0.2f).SetLink(group);
    group->transform()->localScale = {1, 1, 1};
    Engine::ShakePosition(transform(), 1.0f, {10, 10, 0}, {20, 90, true}).SetLink(this);
    co_await Engine::Tasks::Delay(1000);
    if (!groupRef) co_return;
    Engine::TweenScale(group->transform(), 1.35f, 0.25f).SetEase(Engine::Ease::OutBack).SetLink(group);
    co_await Engine::Tasks::Delay(250);
    if (!groupRef) co_return;
    Engine::ShakeRotation(group->transform(), 1.0f, 15, {15, 90, true}).SetLink(group);
    co_await Engine::Tasks::Delay(1000);
    if (!groupRef) co_return;
    // Straightens the badge, so no leftover tilt from the shake remains.
    group->transform()->localRotationZ = 0;
    Engine::TweenScale(group->transform(), 0.75f, 0.25f).SetLink(group);
}

// --- content ---

GameObject* PiggyBankOfferButton::Build(GameObject* parent) {
    GameObject* root = GameObject::CreateWith<Engine::RectTransform>("PiggyBankButtonCanvas", parent);
    root->AddComponent<Engine::Canvas>()->sortingOrder = 2;
    Home::AddPhoneScaler(root);

    GameObject* object = Home::Anchored("PiggyBankOfferButton", root, {1, 0.5f}, {1, 0.5f}, {200, kButtonHeight}, {450, 0});
    // Kept off while its parts are made; it is switched on only after the references that Awake
    // reads are filled in.
    object->SetActive(false);
    object->SetTag(Board::AutoPlayer::kPassOverTag);
    auto* hit = object->AddComponent<Engine::Image>();
    // Fully transparent: this image is the button's touch area, and the pictures and labels on top
    // have raycastTarget off so that they do not take the tap.
    hit->color = {1, 1, 1, 0};
    auto* button = object->AddComponent<Engine::Button>();
    GameObject* face = Home::Anchored("Face", object, {0.5f, 1}, {0.5f, 1}, {170, 170}, {0, -85});
    auto* faceImage = face->AddComponent<Engine::Image>();
    faceImage->sprite = Home::Art::Round;
    faceImage->color = Home::Palette::Panel;
    faceImage->raycastTarget = false;
    GameObject* iconObject = Home::Stretched("Icon", face, {18, 24}, {-18, -18});
    auto* icon = iconObject->AddComponent<Engine::Image>();
    icon->sprite = Art::Pig;
    icon->raycastTarget = false;

    // The fill: a bar of 180 x 58 with the count on it.
    GameObject* slider = Home::Anchored("SliderContainer", object, {0.5f, 0}, {0.5f, 0}, {kSliderWidth, kSliderHeight}, {0, 30});
    auto* sliderBack = slider->AddComponent<Engine::Image>();
    sliderBack->sprite = Home::Art::Pill;
    sliderBack->color = Art::SliderBack;
    sliderBack->raycastTarget = false;
    // Starts with width 0; InitSlider and the level-end tween set the real width.
    GameObject* fill = Home::Anchored("Fill", slider, {0, 0.5f}, {0, 0.5f}, {0, kSliderHeight}, {0, 0});
    Home::RectOf(fill)->SetPivot({0, 0.5f});
    auto* fillImage = fill->AddComponent<Engine::Image>();
    fillImage->sprite = Home::Art::Pill;
    fillImage->color = Art::SliderFill;
    fillImage->raycastTarget = false;
    Engine::Text* count = Home::AddLabel(Home::Stretched("Count", slider, {0, 0}, {0, 0}), "", 36, Home::Palette::TextOnDark);
    count->raycastTarget = false;

    GameObject* timer = Home::Anchored("TimerContainer", object, {0.5f, 0}, {0.5f, 0}, {kSliderWidth, kSliderHeight}, {0, 30});
    auto* timerBack = timer->AddComponent<Engine::Image>();
    timerBack->sprite = Home::Art::Pill;
    timerBack->color = Home::Palette::SecondaryButton;
    timerBack->raycastTarget = false;
    Engine::Text* time = Home::AddLabel(Home::Stretched("Time", timer, {6, 0}, {-6, 0}), "", 32, Home::Palette::TextOnDark);
    time->raycastTarget = false;
    timer->SetActive(false);

    Engine::Text* plus = Home::AddLabel(Home::Anchored("Plus", object, {0.5f, 1}, {0.5f, 1}, {220, 60}, {-150, -40}), "", 44, Home::Palette::Title);
    plus->raycastTarget = false;

    // The badge shown when the bank has just filled up.
    GameObject* badge = Home::Anchored("Badge", object, {0.5f, 1}, {0.5f, 1}, {230, 80}, {-40, 10});
    auto* badgeGroup = badge->AddComponent<Engine::CanvasGroup>();
    auto* badgeImage = badge->AddComponent<Engine::Image>();
    badgeImage->sprite = Home::Art::Pill;
    badgeImage->color = Art::BadgeFull;
    badgeImage->raycastTarget = false;
    Engine::Text* badgeText = Home::AddLabel(Home::Stretched("Text", badge, {8, 0}, {-8, 0}), "", 32, Home::Palette::TextOnDark);
    badgeText->raycastTarget = false;
    LocalizedText::Bind(badgeText, "piggy_popup_full");

    std::vector<Engine::Ref<Engine::RectTransform>> coins;
    // These are parented to the face, so their resting position (0, 0) lies on the pig icon.
    for (int i = 0; i < 5; ++i) {
        GameObject* coin = Home::Anchored("Collectable", face, {0.5f, 0.5f}, {0.5f, 0.5f}, {70, 70}, {0, 0});
        auto* coinImage = coin->AddComponent<Engine::Image>();
        coinImage->sprite = Home::Art::Coin;
        coinImage->raycastTarget = false;
        coin->SetActive(false);
        coins.emplace_back(Home::RectOf(coin));
    }

    auto* piggy = object->AddComponent<PiggyBankOfferButton>();
    piggy->mainScreenButton = button;
    piggy->eventButtonIcon = icon;
    piggy->SliderContainer = slider;
    piggy->SliderFillImageRectTransform = Home::RectOf(fill);
    piggy->sliderCoinCount = count;
    piggy->TimerContainer = timer;
    piggy->TimerText = time;
    piggy->plusText = plus;
    piggy->eventButtonCollectables = coins;
    piggy->coinCountText = badgeText;
    piggy->CoinCountCanvasGroup = badgeGroup;
    piggy->showX = -130;
    piggy->hideX = 450;
    piggy->easedComingIn = false;
    object->SetActive(true);

    Engine::Ref<PiggyBankOfferButton> ref(piggy);
    // The column asks for the height through this callback: kButtonHeight while the offer's window
    // is open, and 0 when it is closed or the button is gone, so no gap is kept for it.
    Home::SideColumn::Add(Home::ColumnSide::Right, GameConstants::SideColumnRightOffers + 13, Home::RectOf(object), [ref] {
        PiggyBankOfferButton* b = ref.Get();
        return b && b->TakesRoom() ? kButtonHeight : 0.0f;
    });
    return root;
}

}  // namespace ShopOffer::PiggyBank
