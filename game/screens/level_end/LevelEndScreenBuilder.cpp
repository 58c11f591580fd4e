// The level-end screen's content as the main scene builds it: the veil, the level-completed
// text, the score with its glows, the gift-block slider with the gift and its bubble, the
// section slider, the next-level button with the remove-ads button beside it and the
// full-screen tap-to-continue area.

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/text/Text.h"
#include "game/board/level/AutoPlayer.h"
#include "game/rewards/ads/RemoveAdsScreenManager.h"
#include "game/screens/MainCanvasScreen.h"
#include "game/screens/level_end/FitInParent.h"
#include "game/screens/level_end/LevelEndScreenManager.h"
#include "game/screens/level_end/LevelEndWidgets.h"
#include "game/screens/level_end/UiParts.h"

#include <string>

namespace ScreenManager {
namespace {

using namespace UiParts;

using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

// The level end's own colours beside the shared palette.
constexpr Color kGiftFill{1.0f, 0.78f, 0.18f, 1};
constexpr Color kSectionFill{0.36f, 0.80f, 0.78f, 1};
constexpr Color kNext{0.30f, 0.74f, 0.36f, 1};
constexpr Color kHard{0.86f, 0.25f, 0.30f, 1};
constexpr Color kBubble{1.0f, 1.0f, 1.0f, 0.96f};
constexpr Color kBubbleText{0.13f, 0.16f, 0.30f, 1};
constexpr Color kGlow{1.0f, 0.92f, 0.55f, 0.55f};
constexpr const char* kPanelSprite = "LevelEnd/Panel";
constexpr Vector2 kFrameSize{1080, 1900};
// The frames fit the part of the screen between the currency bar at the top and the banner
// at the bottom (in canvas units); on a tall phone that part is exactly their design height.
constexpr float kBarInset = 160;
constexpr float kBannerInset = 260;
constexpr Vector2 kFitSize{1080, 1920 - kBarInset - kBannerInset};
constexpr const char* kButtonSprite = "LevelEnd/Button";
// Home's side columns stand at the level end too, each about 195 units wide at its edge of the
// reference screen: the sliders and the gift keep to the middle between them.
constexpr float kGiftTrackWidth = 440;
constexpr float kSectionTrackWidth = 560;

// A track with a fill and its "{0}/{1}" label.
Engine::Slider* MakeSlider(GameObject* parent, float width, Vector2 position, Color fillColor, Engine::Text*& label) {
    GameObject* track = MakeImage("Slider", parent, {width, 64}, position, kPlate, kPanelSprite)->gameObject();
    auto* slider = track->AddComponent<Engine::Slider>();
    slider->SetInteractable(false);
    GameObject* fillArea = MakeUi("FillArea", track, {-16, -16}, {0, 0});
    Rect(fillArea)->Stretch();
    Rect(fillArea)->SetSizeDelta({-16, -16});
    GameObject* fill = MakeImage("Fill", fillArea, {0, 0}, {0, 0}, fillColor, kPanelSprite)->gameObject();
    Rect(fill)->SetAnchors({0, 0}, {0, 1});
    slider->SetFillRect(Rect(fill));
    label = MakeLabel("SliderText", track, {width - 40, 64}, {0, 0}, 40);
    return slider;
}

// A frame of the reference screen's size in the middle of the part between the bars, shrunk
// to fit that part.
GameObject* MakeFittedFrame(const char* name, GameObject* root) {
    GameObject* area = GameObject::CreateWith<RectTransform>(std::string(name) + "Area", root);
    Rect(area)->Stretch();
    Rect(area)->SetOffsetMin({0, kBannerInset});
    Rect(area)->SetOffsetMax({0, -kBarInset});
    GameObject* frame = MakeUi(name, area, kFrameSize, {0, 0});
    frame->AddComponent<FitInParent>()->designSize = kFitSize;
    return frame;
}

template <typename W>
W* MakeWidget(const char* name, GameObject* parent, Vector2 size, Vector2 position, Engine::CanvasGroup** group) {
    GameObject* object = MakeUi(name, parent, size, position);
    if (group) *group = object->AddComponent<Engine::CanvasGroup>();
    return object->AddComponent<W>();
}

}  // namespace

void AddLevelEndScreenManager(GameObject* object) {
    Engine::Canvas* canvas = MakeMainCanvasScreen("LevelEndScreen");
    GameObject* root = canvas->gameObject();
    auto* group = root->AddComponent<Engine::CanvasGroup>();
    group->alpha = 0;

    GameObject* veil = GameObject::CreateWith<RectTransform>("Veil", root);
    Rect(veil)->Stretch();
    veil->AddComponent<Engine::Image>()->color = Night(0.82f);

    // Everything is laid out in the middle column of the reference screen.
    // Laid out for a tall phone; both frames shrink to fit shorter screens, below the currency
    // bar and clear of the banner.
    GameObject* frame = MakeFittedFrame("Frame", root);
    GameObject* column = MakeUi("Content", frame, {1080, 1600}, {0, 60});

    Engine::CanvasGroup* scoreGroup = nullptr;
    Engine::CanvasGroup* giftGroup = nullptr;
    Engine::CanvasGroup* sectionGroup = nullptr;

    // The title sits clear of the score's star, whose points reach 240 units above its middle.
    auto* complete = MakeWidget<LevelEndCompleteTextController>("LevelCompletedText", column, {1000, 140}, {0, 645}, nullptr);
    complete->text = MakeLabel("Text", complete->gameObject(), {1000, 140}, {0, 0}, 84);

    auto* score = MakeWidget<LevelEndScoreController>("Score", column, {600, 220}, {0, 330}, &scoreGroup);
    score->canvasGroup = scoreGroup;
    score->haloSlowImage = MakeImage("HaloSlow", score->gameObject(), {420, 420}, {0, 0}, kGlow, "Decorations/Shine")->gameObject();
    score->haloFastImage = MakeImage("HaloFast", score->gameObject(), {480, 480}, {0, 0}, kGlow, "Decorations/Sun")->gameObject();
    score->scoreText = MakeLabel("ScoreText", score->gameObject(), {600, 200}, {0, 0}, 120, kGold);

    auto* gift = MakeWidget<LevelEndGiftSlider>("GiftSlider", column, {660, 220}, {0, 40}, &giftGroup);
    gift->canvasGroup = giftGroup;
    Engine::Text* giftLabel = nullptr;
    gift->_slider = MakeSlider(gift->gameObject(), kGiftTrackWidth, {-105, 0}, kGiftFill, giftLabel);
    gift->sliderText = giftLabel;
    GameObject* giftPicture = MakeUi("Gift", gift->gameObject(), {190, 190}, {220, 10});
    auto* giftButtonImage = giftPicture->AddComponent<Engine::Image>();
    giftButtonImage->color = {1, 1, 1, 0};
    gift->giftButton = giftPicture->AddComponent<Engine::Button>();
    gift->fullGiftImage = MakeImage("FullGift", giftPicture, {190, 190}, {0, 0}, Color::White(), "Gifts/GiftBox")->gameObject();
    gift->emptyGiftImage = MakeImage("EmptyGift", giftPicture, {190, 190}, {0, 0}, {1, 1, 1, 0.5f}, "Gifts/GiftBox")->gameObject();
    gift->tickImage = MakeImage("Tick", giftPicture, {90, 90}, {60, -60}, kNext, "Board/Ring")->gameObject();
    GameObject* bubble = MakeImage("GiftInfo", giftPicture, {300, 170}, {-40, 190}, kBubble, kPanelSprite)->gameObject();
    gift->giftBGImage = Rect(bubble);
    gift->giftBGCanvasGroup = bubble->AddComponent<Engine::CanvasGroup>();
    gift->giftText = MakeLabel("GiftText", bubble, {280, 150}, {0, 0}, 52, kBubbleText);

    auto* section = MakeWidget<LevelEndSectionSlider>("SectionSlider", column, {660, 240}, {0, -220}, &sectionGroup);
    section->canvasGroup = sectionGroup;
    section->sectionBGImage = MakeImage("SectionPicture", section->gameObject(), {640, 200}, {0, 10}, {1, 1, 1, 0.12f}, kPanelSprite);
    section->sliderName = MakeLabel("SectionName", section->gameObject(), {600, 80}, {0, 70}, 52);
    Engine::Text* sectionLabel = nullptr;
    section->_slider = MakeSlider(section->gameObject(), kSectionTrackWidth, {0, -30}, kSectionFill, sectionLabel);
    section->sliderText = sectionLabel;

    GameObject* giftBox = MakeUi("GiftBoxImage", column, {190, 190}, {220, 50});

    // The tap area lies over the widgets; the next button over it.
    GameObject* tap = GameObject::CreateWith<RectTransform>("TapToContinueButton", root);
    Rect(tap)->Stretch();
    tap->AddComponent<Engine::Image>()->color = {0, 0, 0, 0};
    auto* tapButton = tap->AddComponent<Engine::Button>();

    GameObject* nextFrame = MakeFittedFrame("NextFrame", root);
    GameObject* nextObject = MakeUi("NextButton", nextFrame, {560, 190}, {0, -620});
    auto* nextImage = nextObject->AddComponent<Engine::Image>();
    nextImage->color = kNext;
    nextImage->sprite = kButtonSprite;
    auto* next = nextObject->AddComponent<Engine::Button>();
    Engine::Text* nextLabel = MakeLabel("NextButtonText", nextObject, {520, 160}, {0, 8}, 72);
    // Before a hard level a red tab sits on the button.
    GameObject* hard = MakeImage("HardLevel", nextObject, {220, 64}, {0, 118}, kHard, kPanelSprite)->gameObject();
    hard->SetActive(false);

    // Beside Next, the no-ads offer: it opens the remove-ads popup. The automated player's
    // way through the level end passes over it.
    Engine::Image* removeAdsFace = MakeImage("RemoveAdsButton", nextFrame, {170, 170}, {-420, -620}, Color::White(), "Home/round.svg");
    removeAdsFace->raycastTarget = true;  // its face takes the tap, or the veil under it would
    GameObject* removeAdsObject = removeAdsFace->gameObject();
    auto* removeAds = removeAdsObject->AddComponent<Engine::Button>();
    removeAdsObject->SetTag(Board::AutoPlayer::kPassOverTag);
    MakeImage("NoAds", removeAdsObject, {130, 130}, {0, 0}, Color::White(), "Gifts/NoAds");
    removeAds->onClick.AddListener(Engine::Action::Named(removeAds, "OpenRemoveAds", [] {
        if (RemoveAdsScreenManager* popup = RemoveAdsScreenManager::instance().Get(); popup && !popup->IsShown()) popup->OpenScreen();
    }));

    // The manager wakes with its references set.
    AddWired<LevelEndScreenManager>(object, [&](LevelEndScreenManager& manager) {
        manager._canvasGroup = group;
        manager.canvas = canvas;
        manager.nextButton = next;
        manager.nextButtonText = nextLabel;
        manager.hardLevelBadge = hard;
        manager.GiftBoxImage = Rect(giftBox);
        manager.TapToContinueButton = tapButton;
        manager.RemoveAdsButton = removeAds;
        manager.levelEndCompleteTextController = complete;
        manager.levelEndScoreController = score;
        manager.levelEndGiftSlider = gift;
        manager.levelEndSectionSlider = section;
    });
}

}  // namespace ScreenManager
