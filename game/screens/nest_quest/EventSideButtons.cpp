/*
 * Builds one canvas under the given object and puts the race button and the avatar event button on
 * it. The race button is put together while inactive, wired part by part, then switched on and
 * handed to the right side column, which gets a callback telling how much room the button needs.
 */
#include "game/screens/nest_quest/EventSideButtons.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/data/GameConstants.h"
#include "game/screens/avatar_event/AvatarEventButton.h"
#include "game/screens/home/SideColumn.h"
#include "game/screens/nest_quest/NestQuestArt.h"
#include "game/screens/nest_quest/NestQuestEventButton.h"

namespace NestQuest {

void AddEventSideButtons(Engine::GameObject* object) {
    Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>("EventButtonsCanvas", object);
    root->AddComponent<Engine::Canvas>()->sortingOrder = kEventButtonsCanvasOrder;
    Home::AddPhoneScaler(root);

    // The race on the right, between the spin wheel and the leaderboard; the side column's
    // anchor is the middle of the screen's edge.
    SideButtonParts race = MakeSideButton("NestQuestEventButton", root, {1, 0.5f}, {-130, 20}, Art::Bird, {1, 1, 1, 1});
    // Awake binds the click through eventButton and skips a null one, so the object stays inactive
    // until the fields below are set.
    race.root->SetActive(false);
    auto* button = race.root->AddComponent<NestQuestEventButton>();
    button->eventButton = race.button;
    button->sliderImage = race.ring;
    button->eventButtonIcon = Home::RectOf(race.icon->gameObject());
    button->rankBackground = race.badge;
    button->rankText = race.badgeText;
    button->timeText = race.timeText;
    button->highLight = race.glow;
    button->resultHighLight = race.glow;
    button->plusText = race.plusText;
    Engine::GameObject* feather = Home::Anchored("Collectable", race.root, {0.5f, 0.5f}, {0.5f, 0.5f}, {90, 90}, {0, 0});
    auto* featherImage = feather->AddComponent<Engine::Image>();
    featherImage->sprite = Art::Bird;
    featherImage->raycastTarget = false;
    feather->SetActive(false);
    button->collectable = Home::RectOf(feather);
    // showX repeats the x passed to MakeSideButton; 450 to the right of a right-edge anchor puts
    // the 170-unit disc wholly off screen.
    button->showX = -130;
    button->hideX = 450;
    race.root->SetActive(true);
    // In the right column under the wheel, taking room while it stands there.
    Engine::Ref<NestQuestEventButton> raceButton(button);
    // The callback holds a Ref, so a destroyed button reports height 0, just as one not shown in
    // the column does.
    Home::SideColumn::Add(Home::ColumnSide::Right, GameConstants::SideColumnRightRace, Home::RectOf(race.root), [raceButton] {
        const NestQuestEventButton* b = raceButton.Get();
        return b && b->IsShownInColumn() ? Home::RectOf(b->gameObject())->SizeDelta().y : 0.0f;
    });

    AvatarEvent::AddAvatarEventButton(root);
}

}  // namespace NestQuest
