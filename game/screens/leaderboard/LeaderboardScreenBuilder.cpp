// The leaderboard screen's content, built in code: a card over the backdrop with the title and
// the close button, the two tab rows, the recycling list of rows, its warning line and the
// pinned own row, in the home screens' palette.

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/core/localization/LocalizedText.h"
#include "game/core/navigation/MenuType.h"
#include "game/screens/home/HomeArt.h"
#include "game/screens/home/MainMenuThemeController.h"
#include "game/screens/leaderboard/LeaderboardItemController.h"
#include "game/screens/leaderboard/LeaderboardListController.h"
#include "game/screens/leaderboard/LeaderboardScreenController.h"
#include "game/screens/leaderboard/LeaderboardTabButtons.h"

namespace Leaderboard {
namespace {

using Engine::GameObject;
using Home::AddImage;
using Home::AnchoredLabel;
namespace P = Home::Palette;

// BuildRowParts copies the four paths into rankSprites in this order and starts each row with
// index 3, so that index must move if an entry is added before the last one.
constexpr const char* kBadges[] = {"Leaderboard/rank_1.svg", "Leaderboard/rank_2.svg", "Leaderboard/rank_3.svg",
                                   "Leaderboard/rank_other.svg"};
constexpr Engine::Color kCard{0.30f, 0.27f, 0.50f, 1.0f};
constexpr Engine::Color kMeRow{1.0f, 0.91f, 0.62f, 1.0f};


// The parts of a row inside `row`, which is as wide as the list and one row high.
LeaderboardRowParts BuildRowParts(GameObject* row, Engine::Image*& background) {
    // List rows and the pinned row both come from here, so a change of layout reaches both. The
    // background is handed back twice, in the parts and through the reference, which the pinned
    // row uses to change its colour.
    LeaderboardRowParts parts;
    GameObject* card = Home::Stretched("Card", row, {0, 7}, {0, -7});
    background = AddImage(card, Home::Art::Pill, P::Row, true);
    parts.background = background;
    parts.button = card->AddComponent<Engine::Button>();
    // Only the player's own row takes taps; the others keep their colours.
    parts.button->transition = Engine::Selectable::Transition::None;
    GameObject* badge = Home::Anchored("RankBG", card, {0, 0.5f}, {0, 0.5f}, {110, 110}, {85, 0});
    parts.RankBG = AddImage(badge, kBadges[3], Engine::Color::White());
    parts.rankText = AnchoredLabel(badge, "Rank", {0.5f, 0.5f}, {110, 80}, {0, 0}, 40, P::TextOnDark);
    parts.rankText->wordWrapping = false;
    GameObject* avatar = Home::Anchored("Avatar", card, {0, 0.5f}, {0, 0.5f}, {110, 110}, {215, 0});
    AddImage(avatar, Home::Art::Round, P::SecondaryButton);
    parts.avatar = AddImage(Home::Anchored("Picture", avatar, {0.5f, 0.5f}, {0.5f, 0.5f}, {98, 98}, {0, 0}), nullptr,
                            Engine::Color::White());
    // Both name labels end 230 units before the card's right edge to keep clear of the score box,
    // and a longer name ends in an ellipsis instead of wrapping. They differ in the left inset:
    // 300 for the plain name, 380 for the one with the crown before it.
    auto nameLabel = [&](const char* name, float left) {
        Engine::Text* text = Home::AddLabel(Home::Stretched(name, card, {left, 10}, {-230, -10}), "", 44, P::TextOnLight);
        text->raycastTarget = false;
        text->alignment = Engine::TextAlignment::MiddleLeft;
        text->wordWrapping = false;
        text->overflowMode = Engine::TextOverflow::Ellipsis;
        return text;
    };
    parts.nameTextWithoutCrown = nameLabel("Name", 300);
    // The crown and the shifted name share this parent, so switching one object shows or hides
    // both.
    GameObject* crowned = Home::Stretched("YesCrown", card, {0, 0}, {0, 0});
    parts.YesCrown = crowned;
    parts.Crown = AddImage(Home::Anchored("Crown", crowned, {0, 0.5f}, {0, 0.5f}, {70, 56}, {330, 0}), Home::Art::Crown, Engine::Color::White());
    parts.nameTextWithCrown = nameLabel("NameWithCrown", 380);
    // nameLabel builds under the card, so the label is moved afterwards. The new parent fills the
    // card with zero offsets, so the same insets put the label in the same place.
    parts.nameTextWithCrown->transform()->SetParent(crowned->transform(), false);
    GameObject* score = Home::Anchored("ScoreBox", card, {1, 0.5f}, {1, 0.5f}, {190, 86}, {-120, 0});
    AddImage(score, Home::Art::Pill, P::SecondaryButton);
    parts.scoreText = AnchoredLabel(score, "Score", {0.5f, 0.5f}, {180, 80}, {0, 0}, 40, P::TextOnDark);
    parts.rankSprites.assign(std::begin(kBadges), std::end(kBadges));
    return parts;
}

LeaderboardItemController* MakeRow(GameObject* content) {
    GameObject* row = GameObject::CreateWith<Engine::RectTransform>("Row", content, false);
    Engine::Image* background = nullptr;
    LeaderboardRowParts parts = BuildRowParts(row, background);
    auto* item = row->AddComponent<LeaderboardItemController>();
    item->parts = parts;
    item->defaultBgSprite = Home::Art::Pill;
    item->meBgSprite = "Leaderboard/me_row.svg";
    // Activation comes last, so whatever runs when the row wakes finds its parts and sprites
    // already set.
    row->SetActive(true);
    return item;
}

// A tab carries two full-size backgrounds, one for each state, and LeaderboardTabButton gets both
// to switch between. The label is made after them so that it draws on top. With 440 wide tabs at x
// -230 and 230, the pair spans -450 to 450 with a gap of 20 in the middle.
LeaderboardTabButton* MakeTab(GameObject* parent, const char* name, float x, const char* key) {
    GameObject* object = Home::Anchored(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {440, 110}, {x, 0});
    auto* button = object->AddComponent<Engine::Button>();
    GameObject* on = Home::Stretched("Active", object, {0, 0}, {0, 0});
    AddImage(on, Home::Art::Pill, P::PrimaryButton, true);
    GameObject* off = Home::Stretched("Inactive", object, {0, 0}, {0, 0});
    AddImage(off, Home::Art::Pill, {1, 1, 1, 0.16f}, true);
    Engine::Text* label = Home::AddLabel(Home::Stretched("Label", object, {10, 0}, {-10, 0}), "", 46, P::TextOnDark);
    label->raycastTarget = false;
    label->wordWrapping = false;
    LocalizedText::Bind(label, key);
    auto* tab = object->AddComponent<LeaderboardTabButton>();
    tab->buttonText = label;
    tab->activeTransform = on;
    tab->deActiveTransform = off;
    tab->button = button;
    return tab;
}

// Unlike MakeTab, this keeps one background and tells the states apart by colour: both sprites are
// the same pill, so with equal colours the chosen tab would look like the other.
LeaderboardInnerTabButton* MakeInnerTab(GameObject* parent, const char* name, float x, const char* key) {
    GameObject* object = Home::Anchored(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {360, 84}, {x, 0});
    auto* background = AddImage(object, Home::Art::Pill, P::SecondaryButton, true);
    auto* button = object->AddComponent<Engine::Button>();
    Engine::Text* label = Home::AddLabel(Home::Stretched("Label", object, {10, 0}, {-10, 0}), "", 40, P::TextOnDark);
    label->raycastTarget = false;
    label->wordWrapping = false;
    LocalizedText::Bind(label, key);
    auto* tab = object->AddComponent<LeaderboardInnerTabButton>();
    tab->buttonText = label;
    tab->background = background;
    tab->activeSprite = Home::Art::Pill;
    tab->deActiveSprite = Home::Art::Pill;
    tab->activeColor = P::RowSelected;
    tab->deActiveColor = {0.20f, 0.18f, 0.36f, 1.0f};
    tab->button = button;
    return tab;
}

}  // namespace

void AddLeaderboardScreenController(GameObject* object) {
    // The panel is an object of its own, while the controller goes on `object`. Start and
    // CloseRoutine deactivate the panel, and the controller's routines and connection callback
    // must keep working while it is hidden.
    GameObject* root = GameObject::CreateWith<Engine::RectTransform>(Manager::MenuTypeName(Manager::MenuType::LeaderboardPanel));
    // Matches the default of canvasSortingOrder, the value CloseRoutine returns to. Awake reads
    // the order from the canvas if it can reach one by then; otherwise the default stands, so
    // change both numbers together.
    root->AddComponent<Engine::Canvas>()->sortingOrder = 5;
    Home::AddPhoneScaler(root);
    auto* group = root->AddComponent<Engine::CanvasGroup>();
    group->alpha = 0;
    AddImage(Home::Stretched("Backdrop", root, {0, 0}, {0, 0}), nullptr, P::Backdrop, true);
    Home::AddSkyBackground(root, Manager::MainMenuThemeController::TodaysSky());

    GameObject* card = Home::Anchored("Card", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {1040, 1780}, {0, 0});
    Home::FitInside(card);
    AddImage(card, Home::Art::Panel, kCard, true);
    AnchoredLabel(card, "Title", {0.5f, 1}, {760, 110}, {0, -80}, 72, P::Title, "leaderboard_popup_title");
    Engine::Button* close = Home::AddCloseButton(card);

    // Measured down from the card's top, the tabs run from 155 to 265, the inner tabs from 288 to
    // 372, and the list starts at 390. A taller tab row needs everything below it moved as well.
    GameObject* tabs = Home::Anchored("Tabs", card, {0.5f, 1}, {0.5f, 1}, {960, 110}, {0, -210});
    LeaderboardTabButton* thisMonth = MakeTab(tabs, "ThisMonthTab", -230, "leaderboard_this_month");
    LeaderboardTabButton* allTime = MakeTab(tabs, "AllTimeTab", 230, "leaderboard_all_time");
    GameObject* inner = Home::Anchored("InnerTabs", card, {0.5f, 1}, {0.5f, 1}, {960, 84}, {0, -330});
    LeaderboardInnerTabButton* world = MakeInnerTab(inner, "WorldTab", -190, "leaderboard_world");
    LeaderboardInnerTabButton* region = MakeInnerTab(inner, "RegionTab", 190, "leaderboard_region");

    // The list between the tabs and the pinned row.
    GameObject* listObject = Home::Stretched("List", card, {30, 200}, {-30, -390});
    auto* listGroup = listObject->AddComponent<Engine::CanvasGroup>();
    listGroup->alpha = 0;
    GameObject* viewport = Home::Stretched("Viewport", listObject, {0, 0}, {0, 0});
    auto* adapter = viewport->AddComponent<LeaderboardListAdapter>();
    // The same constant sizes the pinned row below, which is 10 units taller than a list row.
    adapter->defaultItemSize = LeaderboardListController::kRowHeight;
    adapter->makeRow = &MakeRow;
    // A child of the card and not of the list, so the list group's zero alpha does not hide the
    // warning along with the rows.
    Engine::Text* warning = AnchoredLabel(card, "Warning", {0.5f, 0.5f}, {860, 300}, {0, -40}, 48, P::TextOnDark);

    // The pinned own row under the list.
    GameObject* pinnedObject = Home::Anchored("FixedRow", card, {0.5f, 0}, {0.5f, 0}, {980, LeaderboardListController::kRowHeight + 10}, {0, 110});
    auto* pinnedGroup = pinnedObject->AddComponent<Engine::CanvasGroup>();
    pinnedGroup->alpha = 0;
    // Zero alpha alone does not stop touches, so the hidden row also has to let them through.
    pinnedGroup->blocksRaycasts = false;
    Engine::Image* pinnedBackground = nullptr;
    LeaderboardRowParts pinnedParts = BuildRowParts(pinnedObject, pinnedBackground);
    pinnedBackground->color = kMeRow;
    auto* pinned = pinnedObject->AddComponent<FixedLeaderboardItemController>();
    pinned->parts = pinnedParts;
    pinned->canvasGroup = pinnedGroup;

    auto* list = listObject->AddComponent<LeaderboardListController>();
    list->canvasGroup = listGroup;
    list->leaderboardListAdapter = adapter;
    list->warningText = warning;
    list->fixedLeaderboardItemController = pinned;

    // The controller is added last, when the widgets it refers to exist. Start reads canvasGroup
    // and the buttons, so these fields must be filled before it runs.
    auto* screen = object->AddComponent<LeaderboardScreenController>();
    screen->canvasGroup = group;
    screen->canvas = root->GetComponent<Engine::Canvas>();
    screen->leaderboardNotiIcon = Home::Art::Trophy;
    screen->leaderboardListController = list;
    screen->ThisMotnthTabButton = thisMonth;
    screen->AllTimeTabButton = allTime;
    screen->WorldButton = world;
    screen->RegionButton = region;
    screen->closeButton = close;
    warning->gameObject()->SetActive(false);
}

}  // namespace Leaderboard
