#include "game/screens/nest_quest/EventSideButtons.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/competition/nest_quest/NestQuestController.h"
#include "game/competition/nest_quest/NestQuestRules.h"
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

    // The race in home's right column, under the spin wheel; the column's anchor is the middle
    // of the screen's edge, and the column sets the height.
    SideButtonParts race = MakeSideButton("NestQuestEventButton", root, {1, 0.5f}, {-130, 0}, Art::Bird, {1, 1, 1, 1});
    Home::SideColumn::Add(Home::ColumnSide::Right, GameConstants::SideColumnRightRace, Home::RectOf(race.root),
                          Home::SideColumn::While(
                              Home::RectOf(race.root),
                              [] {
                                  NestQuestController* controller = NestQuestController::instance().Get();
                                  return controller && NestQuestRules::ShownAtHome(controller->NestQuestInfo.Status);
                              },
                              kSideButtonLabelBelow));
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
    button->showX = -130;
    button->hideX = 450;
    race.root->SetActive(true);

    AvatarEvent::AddAvatarEventButton(root);
}

}  // namespace NestQuest
