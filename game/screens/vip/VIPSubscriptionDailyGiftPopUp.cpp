/*
 * Builds the daily gift card in code and runs its one action, the collect. The static builder
 * makes the pictures, labels and buttons and hands them to the popup as refs. InitMenu then writes
 * the amounts at each opening. A tap on the collect button starts a coroutine that claims the gift
 * first, then holds the input while the items play, and closes the popup at the end. The
 * collecting_ flag spans that whole run and keeps a second tap from starting another.
 */
#include "game/screens/vip/VIPSubscriptionDailyGiftPopUp.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/board/boosters/BoosterArt.h"
#include "game/core/localization/LocalizedText.h"
#include "game/core/time/NtpDateTime.h"
#include "game/rewards/items/GiftItemController.h"
#include "game/screens/home/FitToParent.h"
#include "game/screens/common/PopupParts.h"
#include "game/screens/home/HomeArt.h"
#include "game/shop/vip/VIPSubscriptionController.h"

#include <fmt/format.h>

namespace VIPSubscription {

using Engine::GameObject;

void VIPSubscriptionDailyGiftPopUp::Awake() {
    PopupScreenBase::Awake();
    if (Engine::Button* b = CollectButton.Get()) b->onClick.AddListener(Engine::Action::Bind(this, &VIPSubscriptionDailyGiftPopUp::Collect));
}

Engine::Task<void> VIPSubscriptionDailyGiftPopUp::InitMenu() {
    co_await PopupScreenBase::InitMenu();
    // The gift is shown from the opening; the collect flies it away.
    if (CoinGiftController* coin = coinGiftController.Get()) {
        // The controller gets the same count that the claim is later made with, so the picture and
        // the grant agree.
        coin->Init(CoinCount);
        coin->Show();
    }
    if (ParachuteGiftController* parachute = parachuteGiftController.Get()) {
        parachute->Init(ParachuteCount);
        parachute->Show();
    }
    // Written after both Init calls: the controllers hold these same labels as their countText,
    // and this text should be the last one set. A count of 100 reads "x100".
    if (Engine::Text* t = coinCountText.Get()) t->SetText(fmt::format(fmt::runtime(kCountFormat), CoinCount));
    if (Engine::Text* t = parachuteCountText.Get()) t->SetText(fmt::format(fmt::runtime(kCountFormat), ParachuteCount));
    // CollectRoutine switches the button off and does not switch it on again, so each opening has
    // to.
    if (Engine::Button* b = CollectButton.Get()) b->SetInteractable(true);
}

void VIPSubscriptionDailyGiftPopUp::Collect() {
    if (collecting_) return;
    StartCoroutine(CollectRoutine());
}

// With a paid result the run lasts about 2.5 seconds: 0.5 before the items start and 2.0 for them
// to play. With any other result there is no wait, and the popup closes at once.
Engine::Routine VIPSubscriptionDailyGiftPopUp::CollectRoutine() {
    collecting_ = true;
    if (Engine::Button* b = CollectButton.Get()) b->SetInteractable(false);
    // Granted first, with the day's flag; the items only show what was stored.
    const Lexora::GrantResult result = VIPSubscriptionController::ClaimDailyGift(NtpDateTime::GameUtcNow(), CoinCount, ParachuteCount);
    // NotSaved counts as paid too, so the items play for it just as for Granted.
    const bool paid = result == Lexora::GrantResult::Granted || result == Lexora::GrantResult::NotSaved;
    if (!paid) Engine::Log::InfoF(kNothingDueLog, Lexora::GrantResultName(result));
    collectHold_.Take(Manager::HoldTarget::Screen | Manager::HoldTarget::BackKey);
    if (paid) {
        co_await Engine::WaitForSeconds{0.5f};
        // The casts give both controllers one pointer type, which the list needs. An empty ref
        // arrives as null and is skipped.
        for (GiftItemController* item : {static_cast<GiftItemController*>(coinGiftController.Get()),
                                         static_cast<GiftItemController*>(parachuteGiftController.Get())})
            if (item) {
                (void)item->Take(false);
                item->PlayCollect();
            }
        co_await Engine::WaitForSeconds{2.0f};
    }
    // The hold and the flag are cleared before the close starts, so the close does not run under
    // this popup's own block and the next opening can collect again.
    collectHold_.ReleaseAll();
    collecting_ = false;
    Engine::Tasks::Forget(CloseScreen());
}

GameObject* VIPSubscriptionDailyGiftPopUp::BuildContent(GameObject* parent) {
    GameObject* root = Popups::MakeRoot(Manager::MenuType::VIPSubscriptionDailyGiftPopUp, parent);
    GameObject* panel = Popups::MakeCard(root, {880, 900});
    GameObject* crown = Home::Anchored("Crown", panel, {0.5f, 1}, {0.5f, 1}, {150, 110}, {0, -40});
    crown->AddComponent<Engine::Image>()->sprite = Home::Art::Crown;
    GameObject* title = Home::Anchored("Title", panel, {0.5f, 1}, {0.5f, 1}, {760, 100}, {0, -170});
    LocalizedText::Bind(Home::AddLabel(title, "", 58, Home::Palette::TextOnLight), "vipsubscription_daily_gift_title");
    GameObject* info = Home::Anchored("Info", panel, {0.5f, 1}, {0.5f, 1}, {760, 110}, {0, -270});
    LocalizedText::Bind(Home::AddLabel(info, "", 38, Home::Palette::Muted), "vipsubscription_daily_gift_info");

    // Makes one gift picture with its count label below it and returns both. At x -170 and 170 the
    // 180-wide pictures leave a gap of 160 between them.
    auto item = [&](const char* name, float x, const char* sprite) {
        GameObject* object = Home::Anchored(name, panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {180, 180}, {x, -40});
        object->AddComponent<Engine::Image>()->sprite = sprite;
        Engine::Text* count = Home::AddLabel(Home::Anchored("Count", object, {0.5f, 0}, {0.5f, 0}, {240, 64}, {0, -46}), "", 48,
                                             Home::Palette::TextOnLight);
        return std::pair<GameObject*, Engine::Text*>(object, count);
    };
    auto [coinObject, coinCount] = item("CoinGift", -170, Home::Art::Coin);
    auto [parachuteObject, parachuteCount] = item("ParachuteGift", 170, Booster::Art::Parachute);
    auto* coin = coinObject->AddComponent<CoinGiftController>();
    coin->countText = coinCount;
    // The booster's white picture, in the booster buttons' purple to stand out on the light card.
    parachuteObject->GetComponent<Engine::Image>()->color = Booster::Palette::ButtonFace;
    auto* parachute = parachuteObject->AddComponent<ParachuteGiftController>();
    parachute->countText = parachuteCount;

    Engine::Button* collect = Home::AddPillButton("CollectButton", panel, {0.5f, 0}, {480, 130}, {0, 110}, Home::Palette::RowSelected,
                                                  "collect", 52);
    Engine::Button* closeButton = Home::AddCloseButton(panel);

    // The popup component comes last, once the parts exist. Awake and InitMenu skip an empty ref
    // without a word, so a part not assigned here simply stays without its text or its tap.
    auto* popup = Popups::AddPopup<VIPSubscriptionDailyGiftPopUp>(root, Manager::MenuType::VIPSubscriptionDailyGiftPopUp, panel, closeButton);
    popup->CollectButton = collect;
    popup->coinCountText = coinCount;
    popup->parachuteCountText = parachuteCount;
    popup->coinGiftController = coin;
    popup->parachuteGiftController = parachute;
    return root;
}

void VIPSubscriptionDailyGiftPopUp::RegisterContent() {
    Popups::Register(Manager::MenuType::VIPSubscriptionDailyGiftPopUp, &VIPSubscriptionDailyGiftPopUp::BuildContent);
}

}  // namespace VIPSubscription
