/*
 * Lets a developer build change the two wheels directly: a press writes forcedPrize, showAds or
 * isFree on a wheel, and no copy of that state is kept here. Update reads the same fields back
 * each frame and rewrites the four labels, so a change made elsewhere shows too. Build makes the
 * bar, links it to both wheels and ties each button to its press method. A wheel whose Ref gives
 * nothing is skipped.
 */
#include "game/screens/wheel/WheelCheats.h"

#if LEXORA_DEVELOPER

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/text/Text.h"
#include "game/rewards/common/RewardArt.h"
#include "game/screens/wheel/SpinWheelScreen.h"

namespace LexoraSpinWheel {
namespace {

constexpr Engine::Color kCheatGrey{0.35f, 0.38f, 0.50f, 1};

// The next choice after `forced` among the slots, then random (-1), then the first slot.
int NextPrize(int forced, size_t slots) { return forced + 1 >= static_cast<int>(slots) ? -1 : forced + 1; }

// An index inside the gift list picks that slot's option; -1 or an index past the end falls to the
// last option, which stands for the random choice.
std::string PrizeLabel(const char* wheel, const GiftList& gifts, int forced) {
    const std::vector<std::string> options = SpinWheelOdds::PrizeOptions(gifts);
    const size_t chosen = forced >= 0 && static_cast<size_t>(forced) < gifts.size() ? static_cast<size_t>(forced) : options.size() - 1;
    return std::string(wheel) + ": " + options[chosen];
}

// The button is made with an empty caption; Update fills the Text returned here.
Engine::Text* CheatButton(Engine::GameObject* root, Engine::Vector2 at, WheelCheats* owner, void (WheelCheats::*press)()) {
    Engine::Button* button = Rewards::Art::MakeButton("Cheat", root, at, kCheatGrey, "", {250, 70});
    button->onClick.AddListener(Engine::Action::Bind(owner, press));
    Engine::Text* label = button->gameObject()->GetComponentInChildren<Engine::Text>(true);
    label->fontSize = 28;
    return label;
}

}  // namespace

// With 8 gifts the presses run from -1 to 0, 1 and on to 7, then back to -1. With an empty list
// the choice stays at -1, since 0 >= 0 already holds.
void WheelCheats::NextDailyPrize() {
    if (NormalSpinWheelController* wheel = daily.Get()) wheel->wheel.forcedPrize = NextPrize(wheel->wheel.forcedPrize, wheel->wheel.spinWheelGifts.size());
}

void WheelCheats::ToggleAds() {
    if (NormalSpinWheelController* wheel = daily.Get()) wheel->showAds = !wheel->showAds;
}

void WheelCheats::NextGoldPrize() {
    if (GoldSpinWheelController* wheel = gold.Get()) wheel->wheel.forcedPrize = NextPrize(wheel->wheel.forcedPrize, wheel->wheel.spinWheelGifts.size());
}

void WheelCheats::ToggleFree() {
    if (GoldSpinWheelController* wheel = gold.Get()) wheel->isFree = !wheel->isFree;
}

void WheelCheats::Update() {
    if (NormalSpinWheelController* wheel = daily.Get()) {
        if (Engine::Text* text = dailyPrizeText.Get()) text->SetText(PrizeLabel("daily", wheel->wheel.spinWheelGifts, wheel->wheel.forcedPrize));
        if (Engine::Text* text = adsText.Get()) text->SetText(wheel->showAds ? "ads: on" : "ads: off");
    }
    if (GoldSpinWheelController* wheel = gold.Get()) {
        // While the gold wheel's own list is empty, the label takes its options from the default
        // gifts.
        const GiftList gifts = wheel->wheel.spinWheelGifts.empty() ? GoldWheel::GetDefaultSpinWheelGifts() : wheel->wheel.spinWheelGifts;
        if (Engine::Text* text = goldPrizeText.Get()) text->SetText(PrizeLabel("gold", gifts, wheel->wheel.forcedPrize));
        if (Engine::Text* text = freeText.Get()) text->SetText(wheel->isFree ? "free: on" : "free: off");
    }
}

WheelCheats* WheelCheats::Build(Engine::GameObject* root, NormalSpinWheelController* daily, GoldSpinWheelController* gold) {
    Engine::GameObject* bar = Rewards::Art::MakeUi("WheelCheats", root, {1080, 80}, {0, 0});
    Rewards::Art::Rect(bar)->SetAnchors({0.5f, 0}, {0.5f, 0});
    Rewards::Art::Rect(bar)->SetAnchoredPosition({0, 60});
    auto* cheats = bar->AddComponent<WheelCheats>();
    cheats->daily = Engine::Ref<NormalSpinWheelController>(daily);
    cheats->gold = Engine::Ref<GoldSpinWheelController>(gold);
    // The buttons are 250 wide and stand 270 apart, leaving gaps of 20. The outer edges, at 405 +
    // 125 = 530, stay inside half the bar's width, 540.
    cheats->dailyPrizeText = Engine::Ref<Engine::Text>(CheatButton(bar, {-405, 0}, cheats, &WheelCheats::NextDailyPrize));
    cheats->adsText = Engine::Ref<Engine::Text>(CheatButton(bar, {-135, 0}, cheats, &WheelCheats::ToggleAds));
    cheats->goldPrizeText = Engine::Ref<Engine::Text>(CheatButton(bar, {135, 0}, cheats, &WheelCheats::NextGoldPrize));
    cheats->freeText = Engine::Ref<Engine::Text>(CheatButton(bar, {405, 0}, cheats, &WheelCheats::ToggleFree));
    return cheats;
}

}  // namespace LexoraSpinWheel

#endif
