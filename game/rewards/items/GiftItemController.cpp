/*
 * Carries one reward item from its count to its payout. Awake fills in whichever of the three
 * effects the screen left empty, Init stores the count and arms the item, and Collect or
 * CollectTogether takes the amount and starts the collect effect. bound_ lets an amount be taken
 * once per Init, and creditedCount_ hands the taken amount to the icon flight, which starts later
 * from a step of that effect. Init therefore has to come before a collect, and Take before
 * PlayCollect.
 */
#include "game/rewards/items/GiftItemController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/feedback/FeedbackSteps.h"
#include "engine/ui/text/Text.h"
#include "game/rewards/common/RewardServices.h"

namespace {

using Engine::FeedbackPlayer;
using Rewards::GiftKind;

bool FliesToTheBar(GiftKind kind) { return kind == GiftKind::Coin || kind == GiftKind::Diamond; }
bool IsBooster(GiftKind kind) { return kind == GiftKind::Bulb || kind == GiftKind::Hammer || kind == GiftKind::Parachute; }

FeedbackPlayer* NewPlayer(Engine::GameObject* object, const char* label) {
    auto* player = object->AddComponent<FeedbackPlayer>();
    player->label = label;
    return player;
}

}  // namespace

void GiftItemController::Awake() { BuildDefaultEffects(); }

// An effect is built only when its reference is empty, so one assigned by the screen is kept. The
// constructor has already set kind_, which is why kind-specific steps can be chosen here; their
// targets and counts wait for Init.
void GiftItemController::BuildDefaultEffects() {
    Engine::GameObject* object = gameObject();
    if (!ShowFeedback) {
        FeedbackPlayer* show = NewPlayer(object, "ShowFeedback");
        auto* pop = show->AddStep<Engine::ScaleStep>("PopIn");
        pop->target = Engine::Ref<Engine::Transform>(transform());
        pop->from = Engine::Vector3{0, 0, 0};
        pop->duration = 0.3f;
        pop->ease = Engine::Ease::OutBack;
        if (kind_ == GiftKind::Coin) show->AddStep<Engine::CountToStep>(kCountIncreaseStep)->duration = 0.5f;
        if (IsBooster(kind_)) show->AddStep<Engine::MoveStep>(kMoveUpStep)->duration = 0.3f;
        ShowFeedback = Engine::Ref<FeedbackPlayer>(show);
    }
    if (!ResetFeedback) {
        FeedbackPlayer* reset = NewPlayer(object, "ResetFeedback");
        auto* hide = reset->AddStep<Engine::ScaleStep>("Hide");
        hide->target = Engine::Ref<Engine::Transform>(transform());
        hide->to = Engine::Vector3{0, 0, 0};
        ResetFeedback = Engine::Ref<FeedbackPlayer>(reset);
    }
    if (!CollectFeedback) {
        FeedbackPlayer* collect = NewPlayer(object, "CollectFeedback");
        auto* pulse = collect->AddStep<Engine::ScaleStep>(kCollectPulseStep);
        pulse->target = Engine::Ref<Engine::Transform>(transform());
        pulse->to = Engine::Vector3{1.2f, 1.2f, 1};
        pulse->duration = 0.3f;
        pulse->loops = 2;
        if (FliesToTheBar(kind_)) collect->AddStep<Engine::EventStep>(kMoveCoinsStep, 0.3f);
        auto* away = collect->AddStep<Engine::ScaleStep>("Away", 0.4f);
        away->target = Engine::Ref<Engine::Transform>(transform());
        away->to = Engine::Vector3{0, 0, 0};
        away->duration = 0.2f;
        CollectFeedback = Engine::Ref<FeedbackPlayer>(collect);
    }
    // Applies to a screen's own collect effect as well as the built one, since the step is found
    // by name. An effect without that step gets no flight, and the payout does not depend on it.
    if (FliesToTheBar(kind_)) {
        if (auto* moveCoins = CollectFeedback->FindStep<Engine::EventStep>(kMoveCoinsStep)) {
            // The listener holds a Ref and looks the item up when the step plays, because the item
            // may be gone by then.
            Engine::Ref<GiftItemController> self(this);
            moveCoins->onPlay.AddListener([self] {
                GiftItemController* item = self.Get();
                if (!item) return;
                const Rewards::RewardServices& hooks = Rewards::RewardServices::Services();
                const auto& fly = item->kind_ == GiftKind::Coin ? hooks.flyCoins : hooks.flyDiamonds;
                if (fly) fly(item->creditedCount_, item->transform()->Position());
            });
        }
    }
}

// Initialization comes before the play so that an effect played earlier starts over. An empty
// effect is skipped, so callers pass Get() unchecked.
void GiftItemController::Replay(FeedbackPlayer* player) {
    if (!player) return;
    player->Initialization();
    player->PlayFeedbacks();
}

void GiftItemController::WriteCount() {
    if (Engine::Text* text = countText.Get()) text->SetText(Rewards::GiftRules::CountText(kind_, giftCount));
}

void GiftItemController::Init(int count, Engine::Transform* movingPos) {
    giftCount = count;
    boundCount_ = count;
    bound_ = true;
    WriteCount();
    if (ShowFeedback) {
        if (auto* countUp = ShowFeedback->FindStep<Engine::CountToStep>(kCountIncreaseStep)) {
            countUp->target = countText;
            countUp->countFrom = 0;
            countUp->countTo = count;
        }
        if (auto* moveUp = ShowFeedback->FindStep<Engine::MoveStep>(kMoveUpStep)) {
            moveUp->target = Engine::Ref<Engine::Transform>(transform());
            moveUp->destinationTransform = Engine::Ref<Engine::Transform>(movingPos);
            // The step outlives this call, so it is switched both ways: off without a destination,
            // on again when a later Init brings one.
            moveUp->enabled = movingPos != nullptr;
        }
    }
    ResetGift();
}

void GiftItemController::Show() {
    ResetGift();
    Replay(ShowFeedback.Get());
}

void GiftItemController::ResetGift() { Replay(ResetFeedback.Get()); }

// The source of the amount depends on the kind. After Init(20) and a direct write of 50 to
// giftCount, an undoubled take returns the bound 20 for a coin item but 50 for a hammer. A
// doubling take works from the written 50 for both.
int GiftItemController::Take(bool doubleForRewarded) {
    if (!bound_) return 0;
    bound_ = false;
    int amount = boundCount_;
    if (doubleForRewarded && kind_ != GiftKind::Diamond) {
        giftCount = Rewards::GiftRules::CollectedCount(kind_, giftCount, true);
        amount = giftCount;
        WriteCount();
        if (auto* countUp = ShowFeedback ? ShowFeedback->FindStep<Engine::CountToStep>(kCountIncreaseStep) : nullptr)
            countUp->countTo = giftCount;
    } else if (IsBooster(kind_)) {
        amount = giftCount;
    }
    creditedCount_ = amount;
    return amount;
}

void GiftItemController::PlayCollect() { Replay(CollectFeedback.Get()); }

int GiftItemController::Collect(bool doubleForRewarded) {
    // Returning here, instead of relying on Take's 0, also keeps a second collect from replaying
    // the effect.
    if (!bound_) return 0;
    const int amount = Take(doubleForRewarded);
    Rewards::GiftRules::Credit(kind_, amount);
    PlayCollect();
    return amount;
}

// Take is called directly, so the diamond item's Collect override plays no part and the kind check
// inside Take is what keeps diamonds undoubled. An item listed twice is taken once, because the
// first Take unbinds it.
Lexora::GrantResult GiftItemController::CollectTogether(Lexora::Grant& grant, const std::vector<GiftItemController*>& items,
                                                         bool doubleForRewarded) {
    std::vector<GiftItemController*> taken;
    for (GiftItemController* item : items) {
        if (!item || !item->IsCollectable()) continue;
        Rewards::GiftRules::AddTo(grant, item->kind_, item->Take(doubleForRewarded));
        taken.push_back(item);
    }
    // A grant with neither an id nor anything to credit counts as Granted without a call. The
    // items are already unbound, and their effects play whatever the result.
    const Lexora::GrantResult result = !grant.id.empty() ? Lexora::Grants::Give(grant)
                                       : grant.Credits()  ? Lexora::Grants::Credit(grant)
                                                          : Lexora::GrantResult::Granted;
    for (GiftItemController* item : taken) item->PlayCollect();
    return result;
}

void CoinGiftController::InitGiftBoxOpenFeedbackCountTo() {
    if (!ShowFeedback) return;
    if (auto* countUp = ShowFeedback->FindStep<Engine::CountToStep>(kCountIncreaseStep)) {
        countUp->countFrom = 0;
        countUp->countTo = giftCount;
    }
}

void HammerGiftController::Show() { Replay(ShowFeedback.Get()); }

void ParachuteGiftController::Show() { Replay(ShowFeedback.Get()); }

// Credits nothing and takes no amount. Payment is left to the coin item's own collect, after the
// Init inside Transform has bound its giftCount.
void StarGiftController::Collect(CoinGiftController& coinGiftController) {
    StartCoroutine(Transform(Engine::Ref<StarGiftController>(this), Engine::Ref<CoinGiftController>(&coinGiftController)));
}

Engine::Routine StarGiftController::Transform(Engine::Ref<StarGiftController> self, Engine::Ref<CoinGiftController> coin) {
    if (StarGiftController* star = self.Get()) star->Replay(star->CollectFeedback.Get());
    co_await Engine::WaitForSeconds{kCoinInitTime};
    if (CoinGiftController* target = coin.Get()) {
        // Binds a directly written giftCount: with 20 bound and 100 written, the text, the
        // count-up and the next collect use 100 from here.
        target->Init(target->giftCount);
        target->Show();
    }
    // Both constants count from the start of the effect, so this wait is 5.4 - 3.4 = 2 s.
    co_await Engine::WaitForSeconds{kEndTime - kCoinInitTime};
    if (StarGiftController* star = self.Get()) star->ResetGift();
}
