// The break screen as the main scene builds it: a dimmed veil, the title, the rising mug with
// its steam, the hopping beans and a few coins, the reward line, and beside the faded part the
// coin gift that is paid after the ad.

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/rewards/items/GiftItemController.h"
#include "game/screens/MainCanvasScreen.h"
#include "game/screens/level_end/Bean.h"
#include "game/screens/level_end/CoffeeSmoke.h"
#include "game/screens/level_end/FitInParent.h"
#include "game/screens/level_end/InterstitialAdScreenManager.h"
#include "game/screens/level_end/UiParts.h"

namespace ScreenManager {
namespace {

using namespace UiParts;

using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

// A picture that keeps its proportions.
Engine::Image* MakePicture(const char* name, GameObject* parent, Vector2 size, Vector2 position, const char* sprite) {
    Engine::Image* image = MakeImage(name, parent, size, position, Color::White(), sprite);
    image->preserveAspect = true;
    return image;
}

}  // namespace

// Builds the objects in draw order and adds the manager last, once there is something to wire. The
// manager goes on `object`, not on the canvas, so switching Content off leaves the manager's own
// object alone.
void AddInterstitialAdScreenManager(GameObject* object) {
    Engine::Canvas* canvas = MakeMainCanvasScreen("InterstitialAdScreen");
    GameObject* root = canvas->gameObject();

    GameObject* content = GameObject::CreateWith<RectTransform>("Content", root);
    Rect(content)->Stretch();
    // This group is the handle the manager uses for the whole break: it fades its alpha and
    // switches Content on and off through it. It starts at 0, so nothing shows before the first
    // opening.
    auto* group = content->AddComponent<Engine::CanvasGroup>();
    group->alpha = 0;
    content->AddComponent<Engine::Image>()->color = Night(0.95f);  // also keeps taps off the board

    GameObject* column = MakeUi("Column", content, {1080, 1400}, {0, 40});
    column->AddComponent<FitInParent>()->designSize = {1080, 1600};
    Engine::Text* title = MakeLabel("Title", column, {1000, 150}, {0, 520}, 96, kGold);

    // The mug rises from below; steam, beans and coins around it.
    GameObject* mugHolder = MakeUi("MugHolder", column, {520, 520}, {0, 80});
    // Starts at y -400, the same value as kMugStartY, to which InitMenu returns it before a break.
    // The opening tween then lifts it to 0.
    Engine::Image* mug = MakePicture("CoffeeMug", mugHolder, {520, 520}, {0, -400}, "Break/Mug");
    // A child of the mug, so the steam rises with it and needs no tween of its own.
    GameObject* smokes = MakeUi("Smokes", mug->gameObject(), {300, 300}, {-20, 330});
    const float smokeX[] = {-70, 0, 70};
    // Matched by index with smokeX: the left wisp starts at once, the right one after 0.12 and the
    // middle one last, after 0.25, so the steam doesn't look like a row switching on.
    const float smokeDelay[] = {0.0f, 0.25f, 0.12f};
    for (int i = 0; i < 3; ++i) {
        GameObject* wisp = MakeUi("Smoke", smokes, {70, 220}, {smokeX[i], 0});
        auto* image = wisp->AddComponent<Engine::Image>();
        image->sprite = "Break/Steam";
        image->type = Engine::Image::Type::Filled;
        image->fillMethod = Engine::Image::FillMethod::Vertical;
        image->fillOrigin = Engine::Image::Bottom;
        image->raycastTarget = false;
        auto* smoke = wisp->AddComponent<CoffeeSmoke>();
        smoke->delay = smokeDelay[i];
        smoke->duration = 1.2f;
        smoke->strength = 6;
    }
    GameObject* beans = MakeUi("Beans", column, {900, 300}, {0, -60});
    const Vector2 beanAt[] = {{-330, 40}, {-240, -60}, {250, -40}, {340, 60}};
    for (int i = 0; i < 4; ++i) {
        auto* bean = MakePicture("Bean", beans, {80, 80}, beanAt[i], "Break/Bean")->gameObject()->AddComponent<Bean>();
        // Staggers the beans from left to right: 0, 0.08, 0.16 and 0.24.
        bean->delay = 0.08f * static_cast<float>(i);
        bean->moveYpos = 50;
    }
    GameObject* coins = MakeUi("Coins", column, {900, 300}, {0, 260});
    const Vector2 coinAt[] = {{-300, 0}, {310, 40}, {-200, 120}};
    for (const Vector2& at : coinAt) {
        // Coins reuse the bean's hop with a lower height, 30 against 50, and one shared delay, so
        // they move together where the beans follow one another.
        auto* bean = MakePicture("Coin", coins, {90, 90}, at, "Gifts/Coin")->gameObject()->AddComponent<Bean>();
        bean->moveYpos = 30;
        bean->delay = 0.2f;
    }

    GameObject* reward = MakeImage("RewardPart", column, {520, 140}, {0, -400}, kPlate, "LevelEnd/Panel")->gameObject();
    // A group of its own lets the reward line fade in after the veil, apart from Content's alpha.
    auto* rewardGroup = reward->AddComponent<Engine::CanvasGroup>();
    Engine::Text* line = MakeLabel("CoinCountText", reward, {500, 130}, {0, 0}, 80, Color::White());

    // Beside the faded part: its collect still plays when the screen goes inactive.
    GameObject* giftObject = MakeUi("CoinGift", root, {160, 160}, {0, -400});
    auto* gift = giftObject->AddComponent<CoinGiftController>();

    AddWired<InterstitialAdScreenManager>(object, [&](InterstitialAdScreenManager& manager) {
        manager.canvasGroup = group;
        // Has to be wired here: the canvas sits on the root, while the fallback in Awake looks on
        // the group's object, Content, which has none. Without it the sorting order would be
        // neither raised nor restored.
        manager.canvas = canvas;
        manager.titleText = title;
        manager.coinCountText = line;
        manager.CoinGiftController = gift;
        manager.CoffeeMug = Rect(mug->gameObject());
        manager.rewardPart = rewardGroup;
        manager.beans = beans;
        manager.coins = coins;
        manager.smokes = smokes;
    });
}

}  // namespace ScreenManager
