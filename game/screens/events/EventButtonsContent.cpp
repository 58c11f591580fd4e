// The side column of event buttons and the two event buttons in it.

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/text/Text.h"
#include "game/core/data/GameConstants.h"
#include "game/board/level/AutoPlayer.h"
#include "game/core/localization/LocalizedText.h"
#include "game/core/media/EventButtonPositionHelper.h"
#include "game/events/common/EventButtonCollectable.h"
#include "game/events/weekly_event/WeeklyEventButtonCollectable.h"
#include "game/events/weekly_event/WeeklyEventThemeSO.h"
#include "game/screens/events/EventArt.h"
#include "game/screens/events/LiveEventButtons.h"
#include "game/screens/home/HomeArt.h"
#include "game/screens/home/SideColumn.h"

namespace LiveEvents {
namespace {

using Engine::GameObject;

// The room one button takes in the column. MakeButton, the column's size and the height reported
// to the side column all use it, so they change together.
constexpr Engine::Vector2 kSlotSize{180, 230};
constexpr float kSlotSpacing = 10;
constexpr float kFace = 150;
// The resting places in MakeButton are centred for three pieces; another number needs another
// formula there.
constexpr int kPieces = 3;

Engine::Image* AddImage(GameObject* object, const char* sprite, Engine::Color color = {1, 1, 1, 1}) {
    auto* image = object->AddComponent<Engine::Image>();
    image->sprite = sprite;
    image->color = color;
    // Pictures made here are decoration and must not catch presses meant for the disc below them.
    image->raycastTarget = false;
    return image;
}

// One button: a slot in the column and the face that slides.
template <typename T, typename Piece = EventButtonCollectable>
T* MakeButton(const char* name, GameObject* column, GameObject* flights, const char* iconSprite, Engine::Color ringColor) {
    // The column's layout moves the slot, while the slide moves only the face inside it. Keeping
    // them apart lets the layout place slots without undoing a slide.
    GameObject* slot = GameObject::CreateWith<Engine::RectTransform>(name, column);
    Home::RectOf(slot)->SetSizeDelta(kSlotSize);
    auto* element = slot->AddComponent<Engine::LayoutElement>();
    element->preferredWidth = kSlotSize.x;
    element->preferredHeight = kSlotSize.y;
    auto* helper = slot->AddComponent<EventButtonPositionHelper>();
    helper->Left = true;

    GameObject* face = Home::Anchored("Face", slot, {0.5f, 0.5f}, {0.5f, 0.5f}, kSlotSize, {0, 0});
    GameObject* disc = Home::Anchored("Disc", face, {0.5f, 1}, {0.5f, 1}, {kFace, kFace}, {0, -kFace / 2 - 6});
    // Made without AddImage, which would switch off its raycast target: the disc carries the
    // Button and has to receive the presses.
    auto* discImage = disc->AddComponent<Engine::Image>();
    discImage->sprite = Home::Art::Round;
    discImage->color = Home::Palette::Panel;
    auto* button = disc->AddComponent<Engine::Button>();
    // The automated player's top-most press passes over it; it opens the pop-up only while a
    // gift waits there.
    disc->SetTag(Board::AutoPlayer::kPassOverTag);

    GameObject* track = Home::Stretched("RingTrack", disc, {6, 6}, {-6, -6});
    AddImage(track, Events::Art::Ring, Events::Palette::RingTrack);
    // Same picture and same insets as the track, so the filled part lies exactly over it.
    GameObject* ring = Home::Stretched("Ring", disc, {6, 6}, {-6, -6});
    Engine::Image* ringImage = AddImage(ring, Events::Art::Ring, ringColor);
    ringImage->type = Engine::Image::Type::Filled;
    ringImage->fillMethod = Engine::Image::FillMethod::Radial360;
    ringImage->fillOrigin = 2;  // from the top
    ringImage->fillClockwise = true;
    // Covers the same area as the ring, so InitSlider can move the handle along the ring just by
    // turning this object.
    GameObject* handle = Home::Stretched("Handle", disc, {6, 6}, {-6, -6});
    AddImage(handle, Events::Art::RingHandle);

    GameObject* shine1 = Home::Anchored("Shine1", disc, {0.5f, 0.5f}, {0.5f, 0.5f}, {kFace, kFace}, {0, 0});
    Engine::Image* shiny1 = AddImage(shine1, Events::Art::Shine);
    // The second shine is smaller, 0.7 * 150 = 105 units, and turns together with the first. Both
    // are hidden when the view's Awake calls StopSliderShines.
    GameObject* shine2 = Home::Anchored("Shine2", disc, {0.5f, 0.5f}, {0.5f, 0.5f}, {kFace * 0.7f, kFace * 0.7f}, {0, 0});
    Engine::Image* shiny2 = AddImage(shine2, Events::Art::Shine);

    GameObject* iconObject = Home::Anchored("Icon", disc, {0.5f, 0.5f}, {0.5f, 0.5f}, {92, 92}, {0, 4});
    AddImage(iconObject, iconSprite);

    GameObject* badge = Home::Anchored("Badge", disc, {1, 1}, {1, 1}, {56, 56}, {-8, -8});
    Engine::Image* badgeImage = AddImage(badge, Home::Art::Round, Home::Palette::Badge);
    Engine::Text* badgeText = Home::AddLabel(Home::Stretched("Text", badge, {0, 0}, {0, 0}), "!", 38, Home::Palette::TextOnDark);

    GameObject* timePill = Home::Anchored("Time", face, {0.5f, 0}, {0.5f, 0}, {176, 56}, {0, 34});
    AddImage(timePill, Home::Art::Pill, Events::Palette::TimePill);
    Engine::Text* timeText = Home::AddLabel(Home::Stretched("Text", timePill, {8, 0}, {-8, 0}), "", 30, Home::Palette::TextOnDark);
    timeText->raycastTarget = false;
    // Has the place and size of the time pill and is made after it, so it covers the pill when
    // SetClaim turns it on.
    GameObject* claim = Home::Anchored("Claim", face, {0.5f, 0}, {0.5f, 0}, {176, 56}, {0, 34});
    AddImage(claim, Home::Art::Pill, Events::Palette::Claim);
    GameObject* claimLabel = Home::Stretched("Text", claim, {8, 0}, {-8, 0});
    LocalizedText::Bind(Home::AddLabel(claimLabel, "", 32, Home::Palette::TextOnDark), "event_claim");
    claim->SetActive(false);

    GameObject* plus = Home::Anchored("Plus", face, {0.5f, 1}, {0.5f, 1}, {200, 70}, {0, 30});
    Engine::Text* plusText = Home::AddLabel(plus, "+1", 52, Home::Palette::Title);
    plusText->raycastTarget = false;
    // Hidden through its alpha and not by deactivation, because the level end's sequence fades
    // this value in and out.
    plusText->color.a = 0;

    // The references are filled in only after the component is added, yet Awake already uses the
    // button and the collectables. The caller therefore keeps the whole tree inactive while this
    // runs.
    T* view = slot->AddComponent<T>();
    view->button = button;
    view->face = Home::RectOf(face);
    view->sliderImage = ringImage;
    view->handlerEdgeImage = Engine::Ref<Engine::Transform>(handle->transform());
    view->redCircleImage = badgeImage;
    view->redCircleText = badgeText;
    view->timeText = timeText;
    view->claimTransform = claim;
    view->uiShiny1 = shiny1;
    view->uiShiny2 = shiny2;
    view->plusText = plusText;
    view->icon = Engine::Ref<Engine::Transform>(iconObject->transform());
    view->eventButtonPositionHelper = helper;
    // The pieces rise from the middle of the screen, where the level's word was formed.
    for (int i = 0; i < kPieces; ++i) {
        // The three resting places form a shallow V around the middle: (-150, 80), (0, 40) and
        // (150, 80). Rests and pieces belong to the flights layer, not to the face, so they do not
        // move when the face slides.
        GameObject* rest = Home::Anchored("PieceRest", flights, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10},
                                          {(i - 1) * 150.0f, 80.0f - 40.0f * static_cast<float>(i % 2)});
        GameObject* piece = Home::Anchored("Piece", flights, {0.5f, 0.5f}, {0.5f, 0.5f}, {110, 110}, {0, 0});
        AddImage(piece, iconSprite);
        auto* collectable = piece->AddComponent<Piece>();
        collectable->firstPositionTransform = Engine::Ref<Engine::Transform>(rest->transform());
        collectable->eventButtonIcon = Engine::Ref<Engine::Transform>(iconObject->transform());
        collectable->showClip = "UI_Swipe";
        collectable->placeClip = "UI_Collect";
        collectable->ResetCollectableAnimationElement();
        view->collectables.emplace_back(collectable);
    }
    // Starts the face 4 * 180 = 720 units to the left of its slot, so it does not show in the
    // column before SlideIn has moved it.
    face->transform()->localPosition = {-4 * kSlotSize.x, 0, 0};
    return view;
}

// The weekly button's picture and the theme's disc behind it.
void AddThemedPicture(WeeklyEvent::WeeklyEventButton* weekly) {
    Engine::Transform* icon = weekly->icon.Get();
    // Without an icon there is nothing to put the disc behind, and the weekly button's two picture
    // references stay unset.
    if (!icon) return;
    // Shares the icon's parent and offset. At 112 units against the icon's 92 it leaves a rim of
    // 10 units on each side.
    GameObject* disc = Home::Anchored("CollectableBG", icon->Parent()->gameObject(), {0.5f, 0.5f},
                                      {0.5f, 0.5f}, {112, 112}, {0, 4});
    Engine::Image* discImage = AddImage(disc, WeeklyEvent::WeeklyEventThemes::Generic().CollectableBGSprite.c_str());
    // A new child is drawn last, over the icon. Taking the icon's index moves the icon one place
    // later, so the disc ends up behind it.
    disc->transform()->SetSiblingIndex(icon->GetSiblingIndex());
    weekly->CollectableImage = icon->gameObject()->GetComponent<Engine::Image>();
    weekly->CollectableBGImage = discImage;
}

}  // namespace

void AddEventButtons(GameObject* object) {
    GameObject* root = GameObject::CreateWith<Engine::RectTransform>("EventButtonsCanvas", object);
    root->AddComponent<Engine::Canvas>()->sortingOrder = Events::kButtonsCanvasOrder;
    Home::AddPhoneScaler(root);
    GameObject* panel = Home::Stretched("EventButtons", root, {0, 0}, {0, 0});
    // Room for two slots and the gap between them: 2 * 230 + 10 = 470 units high. The horizontal
    // offset of 180 / 2 + 10 = 100 leaves a margin of 10 at the screen's left edge.
    GameObject* column = Home::Anchored("EventButtonColumn", panel, {0, 0.5f}, {0, 0.5f}, {kSlotSize.x, 2 * kSlotSize.y + kSlotSpacing},
                                        {kSlotSize.x / 2 + 10, 0});
    auto* layout = column->AddComponent<Engine::VerticalLayoutGroup>();
    layout->spacing = kSlotSpacing;
    layout->childAlignment = Engine::TextAnchor::UpperCenter;
    // The layout only positions the slots; with control and expansion off in both directions they
    // keep the size MakeButton gave them.
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    // Drawn over the buttons: the pieces fly from the screen's middle into them.
    GameObject* flights = Home::Stretched("EventButtonFlights", panel, {0, 0}, {0, 0});
    const bool active = object->ActiveSelf();
    // While the object is inactive, the components added below do not wake, so each view's Awake
    // finds its references already set. The earlier state is put back afterwards, so an object
    // that came in inactive stays inactive.
    object->SetActive(false);
    // The weekly button is made first and so stands above the daily one. It brings its own piece
    // type, while the daily button uses the default EventButtonCollectable.
    auto* weekly = MakeButton<WeeklyEvent::WeeklyEventButton, WeeklyEvent::WeeklyEventButtonCollectable>(
        "WeeklyEventButton", column, flights, Events::Art::Butterfly, Events::Palette::WeeklyRing);
    AddThemedPicture(weekly);
    auto* daily = MakeButton<DailyEvent::DailyEventButton>(DailyEvent::DailyEventButton::kName, column, flights, Events::Art::Sun,
                                                           Events::Palette::DailyRing);
    object->SetActive(active);

    // In home's left column the column takes the room of the slots shown in it (its layout
    // stacks them from its top), and none while no event shows.
    Engine::Ref<EventButtonPositionHelper> slots[] = {weekly->eventButtonPositionHelper, daily->eventButtonPositionHelper};
    // The function is kept and called after this one has returned, so it captures the array of
    // Refs by value; a slot destroyed since then simply does not count.
    Home::SideColumn::Add(Home::ColumnSide::Left, GameConstants::SideColumnLeftLiveEvents, Home::RectOf(column), [slots] {
        int shown = 0;
        for (const auto& slot : slots)
            if (const EventButtonPositionHelper* helper = slot.Get(); helper && helper->isActive) ++shown;
        // One slot gives 230 and two give 2 * 230 + 10 = 470. Zero is handled apart, because the
        // gap term would otherwise make the height -10.
        return shown == 0 ? 0.0f : shown * kSlotSize.y + static_cast<float>(shown - 1) * kSlotSpacing;
    });
}

}  // namespace LiveEvents
