/*
 * Builds the object trees of the daily-task screen, its sub-task rows and the side button, and
 * hands each controller references to the parts it drives. Small helpers make rectangles,
 * pictures, labels and sliders; the three public builders combine them and return the result.
 * Siblings made later draw over earlier ones, so the order of creation is part of the layout. Many
 * parts start transparent, at zero scale or inactive, and stay unseen until their controller
 * reveals them. Positions are offsets from the parent's anchor point, with y pointing up.
 */
#include "game/screens/daily_tasks/DailyTaskLayout.h"

#include "engine/core/GameObject.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/feedback/FeedbackSteps.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/text/Text.h"
#include "game/core/localization/LocalizedText.h"
#include "game/core/media/EventButtonPositionHelper.h"
#include "game/core/media/ResolutionFitter.h"
#include "game/events/daily_tasks/DailyTaskController.h"
#include "game/rewards/common/RewardArt.h"
#include "game/rewards/items/GiftItemController.h"
#include "game/screens/daily_tasks/DailySubTaskManager.h"
#include "game/screens/daily_tasks/DailyTaskArt.h"
#include "game/screens/daily_tasks/DailyTaskButton.h"
#include "game/screens/daily_tasks/DailyTaskGiftScreen.h"
#include "game/screens/daily_tasks/DailyTaskScreen.h"
#include "game/screens/daily_tasks/DailyTaskViewServices.h"
#include "game/screens/daily_tasks/MainTaskController.h"
#include "game/screens/daily_tasks/SliderGiftController.h"
#include "game/screens/daily_tasks/SubtaskController.h"

#include <string>

namespace DailyTask {
namespace {

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

// The cast is unchecked: it holds only for objects created with a RectTransform, as Ui and the
// CreateWith<RectTransform> calls here do.
RectTransform* Rect(GameObject* object) { return static_cast<RectTransform*>(object->transform()); }

// Both anchors are the same point, so the size delta is the full size and does not follow the
// parent's. A caller that wants a stretched rectangle passes zeros and calls Stretch afterwards.
GameObject* Ui(const char* name, GameObject* parent, Vector2 size, Vector2 position, Vector2 anchor = {0.5f, 0.5f}) {
    GameObject* object = GameObject::CreateWith<RectTransform>(name, parent);
    Rect(object)->SetAnchors(anchor, anchor);
    Rect(object)->SetSizeDelta(size);
    Rect(object)->SetAnchoredPosition(position);
    return object;
}

Engine::Image* Picture(GameObject* object, const char* sprite, Engine::Color color = Art::kWhite, bool raycast = false) {
    auto* image = object->AddComponent<Engine::Image>();
    image->sprite = sprite;
    image->color = color;
    // The panel and pill sprites fill whatever rectangle they are given, such as a 900 by 250 row;
    // other sprites keep their proportions inside it.
    image->preserveAspect = sprite != Art::kPanelSprite && sprite != Art::kPill;
    image->raycastTarget = raycast;
    return image;
}

// A plain rectangle in one colour (a backdrop that takes the touches under it when `raycast`).
Engine::Image* Fill(GameObject* object, Engine::Color color, bool raycast) {
    auto* image = object->AddComponent<Engine::Image>();
    image->color = color;
    image->raycastTarget = raycast;
    return image;
}

Engine::Text* Label(GameObject* parent, Vector2 size, Vector2 position, float fontSize, Engine::Color color,
                    Engine::TextAlignment alignment = Engine::TextAlignment::MiddleCenter) {
    auto* text = Ui("Text", parent, size, position)->AddComponent<Engine::Text>();
    text->fontSize = fontSize;
    // Long or translated text shrinks to fit its box, but not below half the asked size: a 46
    // label may go down to 23. Labels take no touches, so a label on a button lets the tap through
    // to the picture behind it.
    text->autoSize = true;
    text->fontSizeMin = fontSize * 0.5f;
    text->fontSizeMax = fontSize;
    text->alignment = alignment;
    text->color = color;
    text->raycastTarget = false;
    return text;
}

// A rounded track with a fill; `label` is its "n/m" text.
Engine::Slider* Track(GameObject* parent, Vector2 size, Vector2 position, Engine::Color fill, Engine::Text*& label) {
    GameObject* track = Ui("Slider", parent, size, position);
    Picture(track, Art::kPill, Art::kTrack);
    auto* slider = track->AddComponent<Engine::Slider>();
    // The slider only displays progress; the player cannot drag it.
    slider->SetInteractable(false);
    GameObject* area = Ui("FillArea", track, {0, 0}, {0, 0});
    Rect(area)->Stretch();
    // On a stretched rectangle the size delta is relative to the parent, so -10 leaves a 5 px rim
    // on each side: a 560 by 60 track gets a 550 by 50 fill area.
    Rect(area)->SetSizeDelta({-10, -10});
    GameObject* fillObject = Ui("Fill", area, {0, 0}, {0, 0});
    Picture(fillObject, Art::kPill, fill);
    // Pinned to the area's left edge at full height with no width of its own, so the fill grows
    // from the left as the slider sets its value.
    Rect(fillObject)->SetAnchors({0, 0}, {0, 1});
    slider->SetFillRect(Rect(fillObject));
    // Made after the fill area so that the numbers draw on top of the fill.
    label = Label(track, {size.x - 20, size.y}, {0, 0}, size.y * 0.62f, Art::kInk);
    return slider;
}

// Hands the controller back through `made`, because the caller passes it on to both the list and
// the screen. The task's configuration comes from the DailyTaskController; when there is no
// instance yet, the field stays empty.
GameObject* MainRow(GameObject* panel, MainTaskController*& made) {
    GameObject* row = Ui("MainTask", panel, {900, 250}, {0, 470});
    Picture(row, Art::kPanelSprite, Art::kRow);
    auto* group = row->AddComponent<Engine::CanvasGroup>();
    Engine::Text* name = Label(row, {560, 70}, {-120, 60}, 46, Art::kInk, Engine::TextAlignment::MiddleLeft);
    Engine::Text* progress = nullptr;
    Engine::Slider* slider = Track(row, {560, 60}, {-120, -30}, Art::kMainFill, progress);
    GameObject* gift = Ui("ParachuteGift", row, {170, 170}, {330, 20});
    Picture(gift, Art::kParachute);
    Engine::Text* time = Label(row, {200, 56}, {330, -90}, 40, Art::kViolet);
    auto* main = row->AddComponent<MainTaskController>();
    main->nameText = Engine::Ref<Engine::Text>(name);
    main->progressSlider = Engine::Ref<Engine::Slider>(slider);
    main->progressText = Engine::Ref<Engine::Text>(progress);
    main->parachuteTimeText = Engine::Ref<Engine::Text>(time);
    main->canvasGroup = Engine::Ref<Engine::CanvasGroup>(group);
    if (DailyTaskController* controller = DailyTaskController::instance().Get()) main->dailyMainTaskConfigSO = controller->mainTaskConfigSo;
    made = main;
    return row;
}

DailyTaskGiftScreen* GiftOverlay(GameObject* root) {
    GameObject* overlay = Ui("DailyTaskGiftScreen", root, {0, 0}, {0, 0});
    Rect(overlay)->Stretch();
    auto* group = overlay->AddComponent<Engine::CanvasGroup>();
    // The full-size fill takes touches, so while the overlay's group blocks raycasts nothing
    // beneath it, such as the close button, can be tapped.
    Fill(overlay, Art::kScreenBackdrop, true);
    GameObject* rays = Ui("Rays", overlay, {1100, 1100}, {0, 200});
    Engine::Image* raysImage = Picture(rays, Art::kRays, {1.0f, 0.85f, 0.35f, 0.3f});
    GameObject* picture = Ui("Parachute", overlay, {420, 420}, {0, 200});
    Engine::Image* parachute = Picture(picture, Art::kParachute);
    Engine::Text* info = Label(overlay, {900, 200}, {0, -200}, 64, Art::kTitle);
    LocalizedText::Bind(info, "daily_task_gift_info");
    GameObject* button = Ui("TapToContinueButton", overlay, {520, 140}, {0, -480});
    Picture(button, Art::kPill, Art::kContinue, true);
    auto* tap = button->AddComponent<Engine::Button>();
    LocalizedText::Bind(Label(button, {480, 110}, {0, 4}, 56, Art::kWhite), "tap_to_continue");
    auto* gift = overlay->AddComponent<DailyTaskGiftScreen>();
    gift->_canvasGroup = Engine::Ref<Engine::CanvasGroup>(group);
    gift->celebration = Engine::Ref<Engine::Image>(parachute);
    gift->celebrationRays = Engine::Ref<Engine::Image>(raysImage);
    gift->tapToContinueButton = Engine::Ref<Engine::Button>(tap);
    gift->infoText = Engine::Ref<Engine::Text>(info);
    if (DailyTaskController* controller = DailyTaskController::instance().Get()) gift->mainTask = controller->mainTaskConfigSo;
    // Must come after the references above are assigned: Init skips null ones, and the parts would
    // then start visible. It leaves the overlay inactive until its reveal.
    gift->Init();
    return gift;
}

}  // namespace

// Lays the panel out from top to bottom around its centre. With a height of 1640 it runs from +820
// to -820: title at 740, countdown at 655, main row from 595 to 345, list title around 300 and the
// scrolling window from 250 to -750. Changing one block's height means moving those below it.
GameObject* DailyTaskLayout::BuildScreen(GameObject* parent) {
    GameObject* root = GameObject::CreateWith<RectTransform>(Manager::MenuTypeName(Manager::MenuType::DailyTaskScreen), parent, false);
    Rect(root)->Stretch();
    root->AddComponent<Engine::Canvas>()->overrideSorting = true;
    root->AddComponent<Engine::CanvasGroup>();
    Fill(root, Art::kScreenBackdrop, true);

    GameObject* panel = Ui("Panel", root, {1000, 1640}, {0, -60});
    Picture(panel, Art::kPanelSprite, Art::kPanel);
    // An optional hook that may adapt the panel; without it the panel keeps its 1000 by 1640 size.
    if (const auto& fit = DailyTaskViewServices::Services().fitPanel) fit(panel);
    Engine::Text* title = Label(panel, {760, 110}, {0, 740}, 80, Art::kTitle);
    LocalizedText::Bind(title, DailyTaskScreen::kTitleKey);
    Engine::Text* time = Label(panel, {760, 64}, {0, 655}, 44, Art::kWhite);

    MainTaskController* main = nullptr;
    MainRow(panel, main);

    Engine::Text* listTitle = Label(panel, {900, 70}, {0, 300}, 48, Art::kTitle);
    LocalizedText::Bind(listTitle, "daily_subtasks_title");
    // Only the alpha is cleared, so the title keeps its place in the layout while unseen; the list
    // receives it as subTaskTitle.
    listTitle->color.a = 0;

    // The rows scroll in a window below the main row, clipped to it.
    GameObject* scrollView = Ui("ScrollView", panel, {920, 1000}, {0, -250});
    auto* scroll = scrollView->AddComponent<Engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = Engine::ScrollRect::MovementType::Clamped;
    // An invisible surface that takes touches. The rows' own pictures ignore them, so without it a
    // drag begun on a row or in a gap would have nothing to hit and the list would not scroll.
    Fill(scrollView, {0, 0, 0, 0}, true);
    scrollView->AddComponent<Engine::RectMask2D>();
    GameObject* content = GameObject::CreateWith<RectTransform>("Content", scrollView);
    // Spans the window's width and hangs from its top edge. With the pivot at the top too, added
    // height extends downward and the first row stays in place. The height is zero here and has to
    // be set to fit the rows before the list can scroll.
    Rect(content)->SetAnchors({0, 1}, {1, 1});
    Rect(content)->SetPivot({0.5f, 1});
    Rect(content)->SetSizeDelta({0, 0});
    scroll->viewport = Engine::Ref<RectTransform>(Rect(scrollView));
    scroll->content = Engine::Ref<RectTransform>(Rect(content));

    auto* list = panel->AddComponent<DailySubTaskManager>();
    list->subTaskTitle = Engine::Ref<Engine::Text>(listTitle);
    list->subTaskContainer = Engine::Ref<RectTransform>(Rect(content));
    list->scrollRect = Engine::Ref<Engine::ScrollRect>(scroll);
    list->mainTaskController = Engine::Ref<MainTaskController>(main);
    // BuildRow reads these three measures from the list, not from the constants, so the rows
    // follow whatever the list holds when they are built.
    list->spacing = kRowSpacing;
    list->topInset = kTopInset;
    list->rowHeight = kRowHeight;

    // Flush with the panel's top right corner: 440 + 60 is half the width of 1000, and 760 + 60
    // half the height of 1640. Its left edge at 380 is where the 760 px title box ends.
    GameObject* close = Ui("CloseButton", panel, {120, 120}, {440, 760});
    Picture(close, Art::kRound, Art::kClose, true);
    auto* closeButton = close->AddComponent<Engine::Button>();
    Label(close, {100, 100}, {0, 4}, 60, Art::kWhite)->SetText("X");

    // Last: the overlay covers everything, the close button included.
    DailyTaskGiftScreen* gift = GiftOverlay(root);

    auto* screen = root->AddComponent<DailyTaskScreen>();
    screen->canvasSortingOrder = DailyTaskScreen::kCanvasOrder;
    screen->closeButton = Engine::Ref<Engine::Button>(closeButton);
    screen->timeText = Engine::Ref<Engine::Text>(time);
    screen->mainTaskController = Engine::Ref<MainTaskController>(main);
    screen->dailySubTaskManager = Engine::Ref<DailySubTaskManager>(list);
    screen->dailyTaskGiftScreen = Engine::Ref<DailyTaskGiftScreen>(gift);
    return root;
}

SubtaskController* DailyTaskLayout::BuildRow(GameObject* container, int index, const DailySubTaskManager& list) {
    // The rows hang from the container's top, so y is negative and marks the row's centre. With
    // the default measures, row 0 lies at -(12 + 0 + 110) = -122 and row 1 at -(12 + 244 + 110) =
    // -366, which leaves the 24 px gap between them. The index counts from zero.
    const float y = -(list.topInset + static_cast<float>(index) * (list.rowHeight + list.spacing) + list.rowHeight / 2);
    GameObject* row = Ui("Subtask", container, {kRowWidth, list.rowHeight}, {0, y}, {0.5f, 1});
    Picture(row, Art::kPanelSprite, Art::kRow);
    auto* group = row->AddComponent<Engine::CanvasGroup>();
    // The row starts transparent and its controller gets the group, through which the whole row
    // can be faded at once.
    group->alpha = 0;
    GameObject* iconBack = Ui("IconBack", row, {150, 150}, {-350, 0});
    Picture(iconBack, Art::kRound, {0.36f, 0.33f, 0.62f, 0.15f});
    GameObject* icon = Ui("Icon", row, {120, 120}, {-350, 0});
    Engine::Image* iconImage = Picture(icon, "");
    // The same height is given to the controller as nameTextAnchorY at the end; change both
    // together, or the controller's idea of the label's place no longer matches where it was made.
    Engine::Text* name = Label(row, {520, 64}, {-20, SubtaskController::kDefaultNameTextAnchorY + 8}, 42, Art::kInk,
                               Engine::TextAlignment::MiddleLeft);
    // The holder wraps the slider with its track and numbers, so the controller can act on all of
    // them through one object.
    GameObject* holder = Ui("SliderHolder", row, {520, 56}, {-20, -52});
    Engine::Text* progress = nullptr;
    Engine::Slider* slider = Track(holder, {520, 56}, {0, 0}, Art::kFill, progress);
    // The tick, the sparkle and the gift share one spot at the right end of the row. The tick
    // starts at zero scale and the sparkle at zero alpha, so at first only the gift shows there.
    GameObject* tick = Ui("Tick", row, {130, 130}, {340, 0});
    Engine::Image* tickImage = Picture(tick, Art::kTick);
    tick->transform()->localScale = {0, 0, 0};
    GameObject* sparkle = Ui("StepUp", row, {300, 300}, {340, 0});
    Engine::Image* sparkleImage = Picture(sparkle, Art::kStar, {1.0f, 0.85f, 0.35f, 0.0f});

    // The gift: a box the player taps for its bubble; its coin item pops out when it opens.
    GameObject* giftObject = Ui("SliderGift", row, {140, 140}, {340, 0});
    Engine::Image* box = Picture(giftObject, Art::kGift, Art::kWhite, true);
    auto* giftButton = giftObject->AddComponent<Engine::Button>();
    // The coin item is made for 200 px and its collect pulses it to 1.2 of that. Here it pulses
    // to 0.6, so its coin and count (-61..+99 px about the gift's centre) stay inside the 220 px
    // row; larger, the list clips the coin and the next row covers its count.
    Engine::Ref<CoinGiftController> coin = Rewards::Art::MakeGiftItem<CoinGiftController>(giftObject, "CoinGift", {0, 20});
    coin->transform()->localScale = {0.5f, 0.5f, 1};
    // The pulse's target is an absolute scale, so shrinking the item to 0.5 does not shrink the
    // pulse with it. The new target keeps the proportion: 0.5 x 1.2 = 0.6.
    if (auto* pulse = coin->CollectFeedback->FindStep<Engine::ScaleStep>(GiftItemController::kCollectPulseStep))
        pulse->to = {kCoinPulseScale, kCoinPulseScale, 1};
    // The count falls on the light row, where the item's white would not show.
    if (Engine::Text* count = coin->countText.Get()) count->color = Art::kInk;
    // A child of the gift, so it moves and hides with it. It spans -270 to -70 from the gift's
    // centre and ends exactly at the left edge of the 140 px box. There it overlaps the end of the
    // slider, and its group lets touches pass.
    GameObject* bubble = Ui("Bubble", giftObject, {200, 130}, {-170, 0});
    Engine::Image* bubbleImage = Picture(bubble, Art::kPanelSprite, Art::kBubble);
    auto* bubbleGroup = bubble->AddComponent<Engine::CanvasGroup>();
    bubbleGroup->blocksRaycasts = false;
    Engine::Text* contents = Label(bubble, {180, 110}, {0, 0}, 44, Art::kInk);
    auto* gift = giftObject->AddComponent<SliderGiftController>();
    gift->coinCountText = Engine::Ref<Engine::Text>(contents);
    gift->CoinCountBGImage = Engine::Ref<Engine::Image>(bubbleImage);
    gift->CoinCountCanvasGroup = Engine::Ref<Engine::CanvasGroup>(bubbleGroup);
    gift->giftButton = Engine::Ref<Engine::Button>(giftButton);
    gift->giftIcon = Engine::Ref<Engine::Image>(box);
    gift->coinGiftController = coin;

    auto* controller = row->AddComponent<SubtaskController>();
    controller->iconImage = Engine::Ref<Engine::Image>(iconImage);
    controller->nameText = Engine::Ref<Engine::Text>(name);
    controller->progressSlider = Engine::Ref<Engine::Slider>(slider);
    controller->progressSliderContainer = Engine::Ref<GameObject>(holder);
    controller->tickImage = Engine::Ref<Engine::Image>(tickImage);
    controller->progressText = Engine::Ref<Engine::Text>(progress);
    controller->stepUpParticle = Engine::Ref<Engine::Image>(sparkleImage);
    controller->canvasGroup = Engine::Ref<Engine::CanvasGroup>(group);
    controller->sliderGiftController = Engine::Ref<SliderGiftController>(gift);
    controller->nameTextAnchorY = SubtaskController::kDefaultNameTextAnchorY + 8;
    return controller;
}

// Splits the button into a slot, which carries the position helper, and the button object centred
// inside it. The button can thus move relative to its slot without disturbing the place the slot
// keeps in the column. The separate canvas gives it a sorting order of its own.
DailyTaskButton* DailyTaskLayout::BuildButton(GameObject* parent) {
    GameObject* root = GameObject::CreateWith<RectTransform>("DailyTaskButtonCanvas", parent);
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = DailyTaskButton::kCanvasOrder;
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    // Weighs width and height equally when scaling from the 1080 by 1920 reference, so neither a
    // very wide nor a very tall screen alone sets the size.
    scaler->matchWidthOrHeight = 0.5f;
    root->AddComponent<ResolutionFitter>();

    // The slot is the button's place in home's left column, which sets its height.
    GameObject* slot = Ui("DailyTaskButtonSlot", root, {150, 150}, {112, 0}, {0, 0.5f});
    auto* helper = slot->AddComponent<EventButtonPositionHelper>();
    helper->Left = true;

    GameObject* object = Ui("DailyTaskButton", slot, {150, 150}, {0, 0});
    // This picture is the one part of the button that takes touches; without its raycast flag the
    // taps would not reach the Button component.
    Picture(object, Art::kRound, Art::kRow, true);
    auto* group = object->AddComponent<Engine::CanvasGroup>();
    auto* button = object->AddComponent<Engine::Button>();
    GameObject* icon = Ui("Icon", object, {96, 96}, {0, 10});
    Engine::Image* iconImage = Picture(icon, Art::kButtonIcon);
    GameObject* timeBack = Ui("TimeBack", object, {156, 50}, {0, -70});
    Picture(timeBack, Art::kPill, Art::kViolet);
    Engine::Text* time = Label(timeBack, {146, 46}, {0, 2}, 34, Art::kWhite);
    GameObject* badge = Ui("RedCircle", object, {60, 60}, {54, 54});
    Engine::Image* badgeImage = Picture(badge, Art::kRound, Art::kBadge);
    Engine::Text* badgeText = Label(badge, {60, 60}, {0, 2}, 38, Art::kWhite);
    // The locked warning rises from just above the button.
    GameObject* warningHolder = Ui("WarningHolder", object, {460, 70}, {120, 130});
    Engine::Text* warning = Label(warningHolder, {460, 70}, {0, 0}, 40, Art::kTitle);
    std::vector<Engine::Ref<Engine::Image>> marks;
    for (int i = 0; i < 2; ++i) {
        GameObject* mark = Ui("Collectable", object, {100, 100}, {0, 0});
        marks.emplace_back(Picture(mark, i == 0 ? Art::kTick : Art::kStar));
        // The marks wait at zero scale over the button's centre, and being made last they draw
        // above the icon and the badge. The first is a tick, the second a star.
        mark->transform()->localScale = {0, 0, 0};
    }

    auto* daily = object->AddComponent<DailyTaskButton>();
    daily->mainScreenButton = Engine::Ref<Engine::Button>(button);
    daily->redCircleImage = Engine::Ref<Engine::Image>(badgeImage);
    daily->timeText = Engine::Ref<Engine::Text>(time);
    daily->redCircleText = Engine::Ref<Engine::Text>(badgeText);
    daily->WarningText = Engine::Ref<Engine::Text>(warning);
    daily->canvasGroup = Engine::Ref<Engine::CanvasGroup>(group);
    daily->eventButtonIcon = Engine::Ref<Engine::Image>(iconImage);
    daily->eventButtonCollectables = marks;
    daily->eventButtonPositionHelper = Engine::Ref<EventButtonPositionHelper>(helper);
    // Hides the circle together with its number, which is its child. The button starts without a
    // badge until the component activates it.
    badge->SetActive(false);
    return daily;
}

}  // namespace DailyTask
