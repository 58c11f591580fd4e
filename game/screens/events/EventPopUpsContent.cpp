// The weekly and the daily event's pop-ups as they are drawn: registered as content under
// their screen ids and built by the popup manager on first use.

#include "game/screens/events/EventPopUpsContent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/core/localization/LocalizedText.h"
#include "game/core/media/SoundManager.h"
#include "game/screens/daily_event/DailyEventPopUp.h"
#include "game/events/weekly_event/PartialGiftManager.h"
#include "game/events/weekly_event/PartialSliderManager.h"
#include "game/events/weekly_event/WeeklyEventPopUp.h"
#include "game/events/weekly_event/WeeklyEventThemeSO.h"
#include "game/screens/events/EventArt.h"
#include "game/screens/home/HomeArt.h"

namespace LiveEvents {
namespace {

using Engine::GameObject;

// The size of the card in both pop-ups. The weekly band takes its width from it: 920 - 36 = 884,
// which leaves 18 free at each side of the card.
constexpr Engine::Vector2 kPanel{920, 1280};

// The default colour is plain white, so a sprite that is already coloured needs no tint from the
// caller. The component is returned so that callers can go on to set its fill or its raycast flag.
Engine::Image* AddImage(GameObject* object, const char* sprite, Engine::Color color = {1, 1, 1, 1}) {
    auto* image = object->AddComponent<Engine::Image>();
    image->sprite = sprite;
    image->color = color;
    return image;
}

// Places the text from the parent's top centre, so a negative y in `at` moves it down. It starts
// empty: the caller binds a localization key to it or hands it to the pop-up to be written.
// Raycasts are off so that the text's rectangle, often much larger than its words, takes no taps
// from what lies under it.
Engine::Text* AddText(GameObject* parent, const char* name, Engine::Vector2 size, Engine::Vector2 at, float fontSize,
                      Engine::Color color) {
    GameObject* object = Home::Anchored(name, parent, {0.5f, 1}, {0.5f, 1}, size, at);
    Engine::Text* text = Home::AddLabel(object, "", fontSize, color);
    text->raycastTarget = false;
    return text;
}

// What both pop-ups have: root, backdrop, card, title, picture, the clock row, the two info
// texts, the play button and the close button.
struct Frame {
    // These are plain pointers into the object tree under root. The struct lives just as long as
    // one build, and whatever the pop-up needs later has to be copied into its own fields.
    GameObject* root = nullptr;
    GameObject* panel = nullptr;
    Engine::Text* title = nullptr;
    Engine::Image* picture = nullptr;
    Engine::Transform* minuteHand = nullptr;
    Engine::Text* timeText = nullptr;
    Engine::Text* info = nullptr;
    Engine::Text* tutorial = nullptr;
    Engine::Button* play = nullptr;
    Engine::Text* playText = nullptr;
    Engine::Button* close = nullptr;
};

// Builds the shared tree while the root is still active and adds no pop-up component itself. The
// caller adds its own parts, deactivates the root, and only then attaches the components that use
// them. Siblings are drawn in the order they are made, so the backdrop comes before the card.
Frame MakeFrame(Manager::MenuType type, GameObject* parent, const char* pictureSprite) {
    Frame f;
    f.root = GameObject::CreateWith<Engine::RectTransform>(Manager::MenuTypeName(type), parent, false);
    // Anchors at the parent's corners together with a zero size delta make the root cover its
    // parent exactly, whatever the parent's size.
    Home::RectOf(f.root)->SetAnchors({0, 0}, {1, 1});
    Home::RectOf(f.root)->SetSizeDelta({0, 0});
    // The pop-up gets a canvas with sorting of its own, so its place in front or behind does not
    // depend on where it sits in the parent's tree.
    f.root->AddComponent<Engine::Canvas>()->overrideSorting = true;
    f.root->AddComponent<Engine::CanvasGroup>();
    Home::Stretched("Backdrop", f.root, {0, 0}, {0, 0})->AddComponent<Engine::Image>()->color = Home::Palette::Dim;
    f.panel = Home::Anchored("InnerPanel", f.root, {0.5f, 0.5f}, {0.5f, 0.5f}, kPanel, {0, 0});
    // Shrunk evenly to stay whole on a short (landscape) screen.
    Home::FitInside(f.panel);
    AddImage(f.panel, Home::Art::Panel, Home::Palette::Panel);
    f.title = AddText(f.panel, "Title", {760, 100}, {0, -80}, 60, Home::Palette::TextOnLight);
    GameObject* picture = Home::Anchored("Picture", f.panel, {0.5f, 1}, {0.5f, 1}, {220, 220}, {0, -260});
    f.picture = AddImage(picture, pictureSprite);

    // The clock and the time share y -410 and form one row. The 64 wide clock around x -150 ends
    // at -118, and the 300 wide time around x 40 starts at -110, which leaves a gap of 8.
    GameObject* clock = Home::Anchored("Clock", f.panel, {0.5f, 1}, {0.5f, 1}, {64, 64}, {-150, -410});
    AddImage(clock, Events::Art::Clock);
    GameObject* hand = Home::Stretched("MinuteHand", clock, {0, 0}, {0, 0});
    AddImage(hand, Events::Art::ClockHand);
    f.minuteHand = hand->transform();
    GameObject* time = Home::Anchored("Time", f.panel, {0.5f, 1}, {0.5f, 1}, {300, 64}, {40, -410});
    f.timeText = Home::AddLabel(time, "", 42, Home::Palette::TextOnLight);

    // The two info texts cover largely the same area of the card, so words in both at once would
    // run over each other. Both start empty and are left for the pop-up to fill.
    f.info = AddText(f.panel, "Info", {800, 200}, {0, -580}, 40, Home::Palette::Muted);
    f.tutorial = AddText(f.panel, "TutorialInfo", {800, 300}, {0, -640}, 40, Home::Palette::Muted);

    f.play = Home::AddPillButton("PlayButton", f.panel, {0.5f, 0}, {520, 140}, {0, 120}, Home::Palette::PrimaryButton,
                                 "continue_button", 50);
    // The caption is taken as the button's first child, so this depends on the order in which
    // AddPillButton makes its children.
    GameObject* label = f.play->gameObject()->transform()->GetChild(0)->gameObject();
    // The pop-up writes the caption itself through playButtonText, so the binding to the
    // localization key is removed. If it stayed, the binding and the pop-up would both be setting
    // the same text.
    if (auto* bound = label->GetComponent<LocalizedText>()) GameObject::Destroy(bound);
    f.playText = label->GetComponent<Engine::Text>();
    f.close = Home::AddCloseButton(f.panel);
    return f;
}

// A template because it fills fields of the same names on two pop-up types. It should run before
// the root is activated, so that the pop-up has its parts when it wakes.
template <typename T>
void FillBase(T* popup, const Frame& f, Manager::MenuType type) {
    popup->menuType = type;
    popup->innerPanel = Home::RectOf(f.panel);
    popup->closeButton = f.close;
    popup->playButton = f.play;
    popup->playButtonText = f.playText;
    popup->infoText = f.info;
    popup->popUpInfoTutorialText = f.tutorial;
    popup->minuteHand = Engine::Ref<Engine::Transform>(f.minuteHand);
    popup->timeText = f.timeText;
    // A missing sound manager does not stop the build; the two clips then keep their initial
    // values. Opening and closing use the same swipe sound.
    if (SoundManager* sound = SoundManager::instance().Get()) {
        popup->popupOpen = sound->swipeClip;
        popup->popupClose = sound->swipeClip;
    }
}

// Builds the weekly pop-up in the generic theme's look and returns it inactive. The band, disc and
// collectable images are handed to the pop-up at the end, so their sprites can be changed after
// the build.
GameObject* BuildWeekly(GameObject* parent) {
    using WeeklyEvent::WeeklyEventPopUp;
    const Manager::MenuType type = Manager::MenuType::WeeklyEventPopUp;
    const WeeklyEvent::WeeklyEventThemeSO& theme = WeeklyEvent::WeeklyEventThemes::Generic();
    Frame f = MakeFrame(type, parent, theme.CollectableSprite.c_str());
    LocalizedText::Bind(f.title, "weekly_event_title");
    // The theme's band along the card's top and its disc behind the collectable, both under
    // the card's other parts.
    GameObject* band = Home::Anchored("PopUpBG", f.panel, {0.5f, 1}, {0.5f, 1}, {kPanel.x - 36, 190}, {0, -113});
    Engine::Image* bandImage = AddImage(band, theme.PopupBGSprite.c_str());
    bandImage->raycastTarget = false;
    band->transform()->SetSiblingIndex(0);
    // The disc has the picture's anchor and position and is 250 wide against 220, so it shows as a
    // rim of 15 around the picture's bounds.
    GameObject* disc = Home::Anchored("CollectableBG", f.panel, {0.5f, 1}, {0.5f, 1}, {250, 250}, {0, -260});
    Engine::Image* discImage = AddImage(disc, theme.CollectableBGSprite.c_str());
    discImage->raycastTarget = false;
    // Taking over the picture's index moves the picture and everything after it up by one, which
    // puts the disc directly beneath the picture yet above the band at index 0. The index is read
    // after the band was moved, so it already counts the band.
    disc->transform()->SetSiblingIndex(f.picture->gameObject()->transform()->GetSiblingIndex());

    GameObject* slider = Home::Anchored("GiftSliderContainer", f.panel, {0.5f, 1}, {0.5f, 1}, {840, 360}, {0, -820});
    Engine::Text* total = AddText(slider, "Total", {300, 70}, {0, -20}, 48, Home::Palette::TextOnLight);
    constexpr float kSegment = 190;
    constexpr float kGap = 10;
    // The middle of the first of four segments, for a row centred on the container. One step is
    // 190 + 10 = 200, so left is -400 + 100 = -300 and the segments sit at -300, -100, 100 and
    // 300. The row spans 790 of the container's 840.
    const float left = -2 * (kSegment + kGap) + (kSegment + kGap) / 2;
    std::vector<GameObject*> segments;
    std::vector<GameObject*> gifts;
    for (int i = 0; i < 4; ++i) {
        const float x = left + static_cast<float>(i) * (kSegment + kGap);
        GameObject* track = Home::Anchored(("Segment" + std::to_string(i)).c_str(), slider, {0.5f, 1}, {0.5f, 1}, {kSegment, 40}, {x, -300});
        AddImage(track, Home::Art::Pill, Events::Palette::BarTrack);
        // The name comes from the segment's controller, which is given no pointer to this object.
        // Using its constant keeps the name built here and the name it knows the same.
        GameObject* fillArea = Home::Stretched(WeeklyEvent::PartialSliderController::kFillAreaName, track, {0, 0}, {0, 0});
        Engine::Image* fill = AddImage(fillArea, Home::Art::Pill, Events::Palette::BarFill);
        fill->type = Engine::Image::Type::Filled;
        fill->fillMethod = Engine::Image::FillMethod::Horizontal;
        fill->fillAmount = 0;
        segments.push_back(track);

        // One gift: its box with the tick, and the count below it.
        const float boxX = x + kSegment / 2 - 50;
        GameObject* gift = Home::Anchored(("Gift" + std::to_string(i)).c_str(), slider, {0.5f, 1}, {0.5f, 1}, {120, 230}, {boxX, -145});
        GameObject* box = Home::Anchored("GiftBox", gift, {0.5f, 1}, {0.5f, 1}, {120, 120}, {0, -60});
        AddImage(box, Events::Art::GiftBox);
        // The gift's controller receives just an index and the contents, not the tick or the
        // count. The names and nesting used here are what it has to find them by, so change them
        // together with the controller.
        GameObject* tick = Home::Anchored("Tick", box, {1, 0}, {1, 0}, {60, 60}, {-10, 10});
        AddImage(tick, Events::Art::Tick);
        tick->SetActive(false);
        GameObject* count = Home::Anchored("CountContainer", gift, {0.5f, 1}, {0.5f, 1}, {110, 50}, {0, -175});
        AddImage(count, Home::Art::Pill, Events::Palette::TimePill);
        Home::AddLabel(Home::Stretched("Text", count, {0, 0}, {0, 0}), "", 30, Home::Palette::TextOnDark);
        gifts.push_back(gift);
    }
    f.root->SetActive(false);
    // Made while the pop-up is inactive: each part finds its pieces when it first wakes.
    auto* bar = slider->AddComponent<WeeklyEvent::PartialSliderManager>();
    bar->totalCollectableCountText = total;
    // Controllers are added in the order the segments were made, so index 0 is the leftmost
    // segment and matches gift 0.
    for (GameObject* track : segments) bar->partialSliderControllers.emplace_back(track->AddComponent<WeeklyEvent::PartialSliderController>());
    auto* boxes = slider->AddComponent<WeeklyEvent::PartialGiftManager>();
    // The gift's position in the row is also its index into kGiftContents, so that table needs an
    // entry for each of the four gifts made above.
    for (size_t i = 0; i < gifts.size(); ++i) {
        auto* gift = gifts[i]->AddComponent<WeeklyEvent::PartialGiftController>();
        gift->giftBoxIndex = static_cast<int>(i);
        gift->CoinCount = WeeklyEventPopUp::kGiftContents[i].coins;
        gift->BulbCount = WeeklyEventPopUp::kGiftContents[i].bulbs;
        gift->HammerCount = WeeklyEventPopUp::kGiftContents[i].hammers;
        boxes->partialGiftControllers.emplace_back(gift);
    }
    // The pop-up comes after the slider and gift managers because it stores pointers to both.
    auto* popup = f.root->AddComponent<WeeklyEventPopUp>();
    FillBase(popup, f, type);
    popup->GiftSliderContainer = slider;
    popup->partialSliderManager = bar;
    popup->partialGiftManager = boxes;
    popup->PopUpBGImage = bandImage;
    popup->collectableImage = f.picture;
    popup->collectableBgImage = discImage;
    return f.root;
}

// Builds the daily pop-up: one bar and one gift box instead of the weekly row of four. The title
// is not bound to a key here but passed to the pop-up as titleText.
GameObject* BuildDaily(GameObject* parent) {
    using DailyEvent::DailyEventPopUp;
    using DailyEvent::DailyEventSliderController;
    const Manager::MenuType type = Manager::MenuType::DailyEventPopUp;
    Frame f = MakeFrame(type, parent, Events::Art::Sun);

    GameObject* sliderArea = Home::Anchored("GiftSliderContainer", f.panel, {0.5f, 1}, {0.5f, 1}, {840, 300}, {0, -800});
    // The bar is shifted 70 left to make room for the gift box. It runs from -370 to 230, and the
    // 150 wide box around x 320 starts at 245.
    GameObject* track = Home::Anchored("Slider", sliderArea, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 56}, {-70, 0});
    AddImage(track, Home::Art::Pill, Events::Palette::BarTrack);
    Engine::Image* fill = AddImage(Home::Stretched("FillArea", track, {0, 0}, {0, 0}), Home::Art::Pill, Events::Palette::DailyBarFill);
    fill->type = Engine::Image::Type::Filled;
    fill->fillMethod = Engine::Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    Engine::Text* both = Home::AddLabel(Home::Stretched("Count", track, {0, 0}, {0, 0}), "0/1", 36, Home::Palette::TextOnLight);
    both->raycastTarget = false;
    GameObject* gift = Home::Anchored("GiftBox", sliderArea, {0.5f, 0.5f}, {0.5f, 0.5f}, {150, 150}, {320, 10});
    AddImage(gift, Events::Art::GiftBox);
    auto* giftButton = gift->AddComponent<Engine::Button>();
    // A second count text, placed left of the bar and hidden at first. The slider controller gets
    // both this one and the text inside the bar.
    GameObject* countObject = Home::Anchored("CollectableCount", sliderArea, {0.5f, 0.5f}, {0.5f, 0.5f}, {120, 60}, {-420, 0});
    Engine::Text* alone = Home::AddLabel(countObject, "0", 40, Home::Palette::TextOnLight);
    alone->gameObject()->SetActive(false);
    // The next gift's bubble above the box.
    GameObject* bubble = Home::Anchored("GiftBubble", sliderArea, {0.5f, 0.5f}, {0.5f, 0.5f}, {260, 220}, {260, 200});
    // The group lets the bubble's background and lines be faded together through a single alpha.
    auto* bubbleGroup = bubble->AddComponent<Engine::CanvasGroup>();
    AddImage(bubble, Home::Art::Panel, Home::Palette::Row)->raycastTarget = false;
    Engine::Text* lines = Home::AddLabel(Home::Stretched("Lines", bubble, {10, 10}, {-10, -10}), "", 40, Home::Palette::TextOnLight);
    lines->raycastTarget = false;

    // Deactivated before the components are added, so that neither wakes between its AddComponent
    // call and the assignments that give it its parts.
    f.root->SetActive(false);
    auto* slider = sliderArea->AddComponent<DailyEventSliderController>();
    slider->sliderImage = fill;
    slider->collectableCountInFillAreaText = both;
    slider->collectableCountText = alone;
    slider->giftBoxRectTransform = Home::RectOf(gift);
    auto* popup = f.root->AddComponent<DailyEventPopUp>();
    FillBase(popup, f, type);
    popup->GiftSliderContainer = sliderArea;
    popup->titleText = f.title;
    popup->coinCountText = lines;
    // Despite the field's name, it takes the bubble's RectTransform and not its Image.
    popup->CoinCountBGImage = Home::RectOf(bubble);
    popup->CoinCountCanvasGroup = bubbleGroup;
    popup->giftButton = giftButton;
    popup->dailyEventSliderController = slider;
    return f.root;
}

}  // namespace

// Stores just the builders; nothing is created here. Each id comes from the same MenuTypeName call
// that names the pop-up's root, so the two cannot drift apart. It has to run before either pop-up
// is first requested.
void RegisterEventPopUps() {
    Engine::ContentRegistry::Register(Manager::MenuTypeName(Manager::MenuType::WeeklyEventPopUp), &BuildWeekly);
    Engine::ContentRegistry::Register(Manager::MenuTypeName(Manager::MenuType::DailyEventPopUp), &BuildDaily);
}

}  // namespace LiveEvents
