// The tournament screens' content, built in code: one layout for the four seasons' screens,
// each under its own screen id, tinted by its season.

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/text/Text.h"
#include "game/core/localization/LocalizedText.h"
#include "game/core/navigation/MenuType.h"
#include "game/screens/home/HomeArt.h"
#include "game/screens/tournament/CompassPanelController.h"
#include "game/screens/tournament/CrownScroller.h"
#include "game/screens/tournament/TournamentListController.h"
#include "game/screens/tournament/TournamentPrizePopupController.h"
#include "game/screens/tournament/TournamentScreen.h"
#include "game/screens/tournament/TournamentScreenContent.h"
#include "game/screens/tournament/TournamentStartPopup.h"

namespace Tournament {
namespace {

using Engine::GameObject;
using Home::AddImage;
using Home::AnchoredLabel;


// Fall has no case of its own and takes the default, as would any other menu type, so there is a
// colour for whatever type comes in. The colour tints the card and, at 35 percent alpha, the
// compass ring.
Engine::Color SeasonColor(Manager::MenuType type) {
    switch (type) {
        case Manager::MenuType::TournamentScreenWinter: return {0.42f, 0.62f, 0.86f, 1};
        case Manager::MenuType::TournamentScreenSpring: return {0.40f, 0.70f, 0.46f, 1};
        case Manager::MenuType::TournamentScreenSummer: return {0.96f, 0.64f, 0.26f, 1};
        default: return {0.80f, 0.42f, 0.26f, 1};
    }
}

// Falls through to the autumn sky just as SeasonColor does to its colour. The two switches must
// list the same types: a season added to only one of them would mix its own look with that of
// Fall.
const char* SeasonSky(Manager::MenuType type) {
    switch (type) {
        case Manager::MenuType::TournamentScreenWinter: return Home::Art::SkyWinter;
        case Manager::MenuType::TournamentScreenSpring: return Home::Art::SkySpring;
        case Manager::MenuType::TournamentScreenSummer: return Home::Art::SkySummer;
        default: return Home::Art::SkyFall;
    }
}

// Hands back two things: the row's parts as the return value and its CanvasGroup through the
// reference, since the list controller needs both, the parts to fill in and the group to fade.
TournamentRowView MakePinnedRow(GameObject* parent, Engine::CanvasGroup*& group) {
    GameObject* row = Home::Anchored("FixedRow", parent, {0.5f, 0}, {0.5f, 0}, {940, 120}, {0, 70});
    group = row->AddComponent<Engine::CanvasGroup>();
    // The row starts transparent but active. It shares its place at the bottom of the standings
    // with the continue button, both at y 70, so the two are not meant to be seen together.
    group->alpha = 0;
    return TournamentListController::BuildRowParts(row, Home::Palette::Title);
}

// Builds the tree from the back to the front, since later siblings draw over earlier ones: sky,
// card, then popup. Each controller is added after the objects it refers to, and the screen
// component comes last because it points at all the controllers.
GameObject* BuildFor(Manager::MenuType type, GameObject* parent) {
    const Engine::Color season = SeasonColor(type);
    GameObject* root = GameObject::CreateWith<Engine::RectTransform>(Manager::MenuTypeName(type), parent, false);
    // Anchors in opposite corners with no extra size make the root fill its parent at any
    // resolution.
    Home::RectOf(root)->SetAnchors({0, 0}, {1, 1});
    Home::RectOf(root)->SetSizeDelta({0, 0});
    // Lets this canvas sort by its own order instead of its parent's; the order itself is given to
    // the screen component below as canvasSortingOrder, 110.
    root->AddComponent<Engine::Canvas>()->overrideSorting = true;
    root->AddComponent<Engine::CanvasGroup>();
    root->AddComponent<Engine::Image>()->color = Home::Palette::Backdrop;
    Home::AddSkyBackground(root, SeasonSky(type));

    GameObject* card = Home::Anchored("Card", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {1020, 1640}, {0, -60});
    Home::FitInside(card);
    AddImage(card, Home::Art::Panel, season, true);

    Engine::Text* title = AnchoredLabel(card, "SeasonName", {0.5f, 1}, {760, 100}, {0, -70}, 66, Home::Palette::TextOnDark);
    Engine::Text* date = AnchoredLabel(card, "SeasonDate", {0.5f, 1}, {760, 60}, {0, -145}, 38, Home::Palette::Title);
    Engine::Button* close = Home::AddCloseButton(card);

    // The crown strip: a fixed view over a content that scrolls sideways.
    GameObject* view = Home::Anchored("CrownView", card, {0.5f, 1}, {0.5f, 1}, {960, 300}, {0, -340});
    // Clips the strip to the 960 by 300 view, so crowns that are scrolled past its sides are not
    // drawn over the card.
    view->AddComponent<Engine::RectMask2D>();
    AddImage(view, Home::Art::Panel, {0.10f, 0.09f, 0.20f, 0.30f});
    auto* stripGroup = view->AddComponent<Engine::CanvasGroup>();
    // The content has no size of its own: what lies in it is placed from the view's centre and
    // moves along when it is shifted. The marker is its child and so scrolls with the strip.
    GameObject* content = Home::Anchored("ScrollContent", view, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    GameObject* marker = Home::Anchored("CrownPoint", content, {0.5f, 0.5f}, {0.5f, 0.5f}, {130, 60}, {0, -70});
    AddImage(marker, Home::Art::Pill, Home::Palette::PrimaryButton);
    GameObject* fillObject = Home::Anchored("Fill", marker, {0.5f, 0}, {0.5f, 0}, {110, 10}, {0, -4});
    auto* fill = AddImage(fillObject, nullptr, Home::Palette::Title);
    fill->type = Engine::Image::Type::Filled;
    Engine::Text* markerText = Home::AddLabel(Home::Stretched("Text", marker, {0, 0}, {0, 0}), "0", 38, Home::Palette::TextOnDark);
    // The label covers the whole marker, so it is kept from taking touches itself.
    markerText->raycastTarget = false;
    auto* strip = view->AddComponent<CrownScroller>();
    strip->canvasGroup = stripGroup;
    strip->ScrollContent = Home::RectOf(content);
    strip->marker = Home::RectOf(marker);
    strip->markerText = markerText;
    strip->markerFill = fill;

    // The bottom region holds the compass or the standings.
    GameObject* bottom = Home::Stretched("Bottom", card, {30, 190}, {-30, -510});

    // Compass and standings both fill the same bottom region. Each has its own CanvasGroup, held
    // by its controller, so one can be faded or blocked without touching the other.
    GameObject* compassObject = Home::Stretched("Compass", bottom, {0, 0}, {0, 0});
    auto* compassGroup = compassObject->AddComponent<Engine::CanvasGroup>();
    GameObject* compassImage = Home::Anchored("CompassImage", compassObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {230, 230}, {0, 50});
    AddImage(compassImage, Home::Art::Round, {1, 1, 1, 0.95f});
    AddImage(Home::Anchored("Ring", compassImage, {0.5f, 0.5f}, {0.5f, 0.5f}, {190, 190}, {0, 0}), Home::Art::Round,
             {season.r, season.g, season.b, 0.35f});
    AddImage(Home::Anchored("Hub", compassImage, {0.5f, 0.5f}, {0.5f, 0.5f}, {34, 34}, {0, 0}), Home::Art::Round,
             Home::Palette::TextOnLight);
    auto* compass = compassObject->AddComponent<CompassPanelController>();
    compass->canvasGroup = compassGroup;
    compass->compassImage = Home::RectOf(compassImage);
    // The corners run clockwise from the top left and pair by index with the seasons below: Winter
    // top left, Spring top right, Summer bottom right, Fall bottom left. Reordering one array
    // without the other moves a season to the wrong corner.
    const Engine::Vector2 corners[4] = {{-300, 250}, {300, 250}, {300, -170}, {-300, -170}};
    const TournamentSeason order[4] = {TournamentSeason::Winter, TournamentSeason::Spring, TournamentSeason::Summer,
                                       TournamentSeason::Fall};
    // The four panels share the object name "Season", so they can't be told apart by name; the
    // entry in compass->seasons is what ties a panel to its season.
    for (int i = 0; i < 4; ++i) {
        GameObject* panel = Home::Anchored("Season", compassObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {330, 290}, corners[i]);
        TournamentSeasonPanel& p = compass->seasons[static_cast<size_t>(i)];
        p.season = order[i];
        // Months count from 1, three to a season: i = 0 gives 1 to 3 for Winter, i = 3 gives 10 to
        // 12 for Fall.
        p.startMonth = 3 * i + 1;
        p.endMonth = 3 * i + 3;
        p.frame = AddImage(panel, Home::Art::Panel, Home::Palette::Row);
        // The crown earned in the season over its empty place.
        AddImage(Home::Anchored("CrownSlot", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {150, 110}, {0, 40}), Home::Art::Crown,
                 {0.5f, 0.5f, 0.58f, 0.25f});
        // Same size and place as the faint slot and created after it, so it covers the slot fully
        // and leaves it showing when hidden.
        p.crownImage = AddImage(Home::Anchored("Crown", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {150, 110}, {0, 40}), Home::Art::Crown,
                                Engine::Color::White());
        p.seasonText = AnchoredLabel(panel, "SeasonText", {0.5f, 0}, {300, 60}, {0, 80}, 42, Home::Palette::TextOnLight);
        p.comingSoonText = AnchoredLabel(panel, "ComingSoon", {0.5f, 0}, {300, 50}, {0, 30}, 32, Home::Palette::Muted);
        // The needle belongs to the compass image, not to the season's panel, so there are four on
        // the one dial. Its length of 95 is half the ring's 190 and reaches from the centre to the
        // ring's edge.
        GameObject* needle = Home::Anchored("Needle", compassImage, {0.5f, 0.5f}, {0.5f, 0.5f}, {18, 95}, {0, 0});
        // With the pivot at the foot a rotation swings the needle around the hub; around its
        // middle it would spin in place.
        Home::RectOf(needle)->SetPivot({0.5f, 0});
        AddImage(needle, nullptr, Home::Palette::HardButton);
        p.needle = Home::RectOf(needle);
    }
    GameObject* timer = Home::Anchored("Timer", compassObject, {0.5f, 0}, {0.5f, 0}, {700, 70}, {0, 110});
    AddImage(timer, Home::Art::Pill, Home::Palette::SecondaryButton);
    compass->timerContainer = timer;
    compass->timeText = Home::AddLabel(Home::Stretched("Text", timer, {0, 0}, {0, 0}), "", 38, Home::Palette::TextOnDark);
    compass->infoText = AnchoredLabel(compassObject, "Info", {0.5f, 0}, {880, 80}, {0, 30}, 34, Home::Palette::TextOnDark, "tournament_compass_info");

    // The standings.
    GameObject* rankObject = Home::Stretched("Standings", bottom, {0, 0}, {0, 0});
    auto* rankGroup = rankObject->AddComponent<Engine::CanvasGroup>();
    Engine::Text* time = AnchoredLabel(rankObject, "TimeText", {0.5f, 1}, {900, 60}, {0, -30}, 40, Home::Palette::TextOnDark);
    Engine::Text* warning = AnchoredLabel(rankObject, "Warning", {0.5f, 0.5f}, {860, 200}, {0, 0}, 42, Home::Palette::TextOnDark);
    // The list stops 140 above the bottom, which leaves room for the pinned row and the continue
    // button, each 120 high, and 70 below the top for the time text.
    GameObject* scrollObject = Home::Stretched("Scroll", rankObject, {0, 140}, {0, -70});
    scrollObject->AddComponent<Engine::RectMask2D>();
    // An alpha of 0.001 can't be seen, yet gives the scroll area a graphic for touches to land on,
    // so a drag also works in the gaps between rows.
    AddImage(scrollObject, nullptr, {0, 0, 0, 0.001f}, true);
    GameObject* listContent = Home::Anchored("Content", scrollObject, {0, 1}, {1, 1}, {0, 0}, {0, 0});
    // Anchored along the top edge with the pivot at its top, the content grows downwards as rows
    // are added and the first row stays in place.
    Home::RectOf(listContent)->SetPivot({0.5f, 1});
    auto* scroll = scrollObject->AddComponent<Engine::ScrollRect>();
    scroll->content = Home::RectOf(listContent);
    scroll->horizontal = false;
    // Clamped stops the list dead at its ends, with no elastic overshoot.
    scroll->movementType = Engine::ScrollRect::MovementType::Clamped;
    Engine::CanvasGroup* pinnedGroup = nullptr;
    TournamentRowView pinned = MakePinnedRow(rankObject, pinnedGroup);
    Engine::Button* continueButton = Home::AddPillButton("ContinueButton", rankObject, {0.5f, 0}, {480, 120}, {0, 70},
                                                         Home::Palette::PrimaryButton, "continue_button", 52);
    // Scaled to nothing in x and y, so the button can be neither seen nor hit until something
    // scales it up.
    continueButton->transform()->localScale = {0, 0, 1};
    auto* list = rankObject->AddComponent<TournamentListController>();
    list->canvasGroup = rankGroup;
    list->warningText = warning;
    list->timeText = time;
    list->scrollRectTransform = Home::RectOf(scrollObject);
    list->scrollRect = scroll;
    list->content = Home::RectOf(listContent);
    list->continueButton = continueButton;
    list->fixedRow = pinned;
    list->fixedRowGroup = pinnedGroup;
    // All 24 entries hold the same picture, so an index from 0 to 23 gives this crown; a larger
    // one would run past the end.
    list->crownSprites.assign(24, Home::Art::Crown);

    // The switch between the panels.
    GameObject* swap = Home::Anchored("BottomSwapButton", card, {0.5f, 0}, {0.5f, 0}, {150, 150}, {0, 100});
    AddImage(swap, Home::Art::Round, Home::Palette::SecondaryButton, true);
    auto* swapButton = swap->AddComponent<Engine::Button>();
    // Starts with the trophy, the icon for a screen showing the compass, which matches the initial
    // value of activeTab.
    Engine::Image* swapIcon = AddImage(Home::Anchored("Icon", swap, {0.5f, 0.5f}, {0.5f, 0.5f}, {90, 90}, {0, 0}),
                                       Home::Art::Trophy, Home::Palette::TextOnDark);

    // The prize popup over the standings.
    GameObject* popupObject = Home::Stretched("PrizePopup", root, {0, 0}, {0, 0});
    auto* popupGroup = popupObject->AddComponent<Engine::CanvasGroup>();
    AddImage(popupObject, nullptr, Home::Palette::Dim, true);
    GameObject* yes = Home::Anchored("YesPrizePanel", popupObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {860, 820}, {0, 0});
    Home::FitInside(yes);
    AddImage(yes, Home::Art::Panel, Home::Palette::Panel, true);
    Engine::Text* cong = AnchoredLabel(yes, "Cong", {0.5f, 1}, {760, 100}, {0, -80}, 60, Home::Palette::TextOnLight);
    Engine::Text* info = AnchoredLabel(yes, "Info", {0.5f, 1}, {760, 140}, {0, -200}, 42, Home::Palette::Muted);
    GameObject* coin = Home::Anchored("YesCoin", yes, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {-170, -20});
    AddImage(coin, Home::Art::Coin, Engine::Color::White());
    // The count is a child of the coin, as the other count is of the crown, so each number moves,
    // scales and hides together with its picture.
    Engine::Text* coinCount = AnchoredLabel(coin, "Count", {0.5f, 0}, {240, 70}, {0, -40}, 52, Home::Palette::TextOnLight);
    GameObject* crownPoint = Home::Anchored("YesCrownPoint", yes, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 150}, {170, -20});
    AddImage(crownPoint, Home::Art::Crown, Home::Palette::Warning);
    Engine::Text* crownCount = AnchoredLabel(crownPoint, "Count", {0.5f, 0}, {240, 70}, {0, -65}, 52, Home::Palette::TextOnLight);
    Engine::Button* collect = Home::AddPillButton("CollectButton", yes, {0.5f, 0}, {480, 130}, {0, 110}, Home::Palette::PrimaryButton,
                                                  "collect", 56);
    // Lies in the same centre spot as YesPrizePanel and is created later, so it would cover that
    // one if both were shown. The controller holds both and has to pick one.
    GameObject* no = Home::Anchored("NoPrizePanel", popupObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {860, 760}, {0, 0});
    Home::FitInside(no);
    auto* noGroup = no->AddComponent<Engine::CanvasGroup>();
    AddImage(no, Home::Art::Panel, Home::Palette::Panel, true);
    Engine::Text* placed = AnchoredLabel(no, "Placed", {0.5f, 1}, {760, 160}, {0, -120}, 50, Home::Palette::TextOnLight);
    Engine::Text* noInfo = AnchoredLabel(no, "Info", {0.5f, 0.5f}, {760, 120}, {0, 40}, 40, Home::Palette::Muted);
    Engine::Text* nextTime = AnchoredLabel(no, "NextTime", {0.5f, 0.5f}, {760, 120}, {0, -90}, 40, Home::Palette::Muted);
    Engine::Button* gotIt = Home::AddPillButton("GotItButton", no, {0.5f, 0}, {480, 130}, {0, 110}, Home::Palette::PrimaryButton,
                                                "got_it", 56);
    // Adding a component to an active object runs its Awake at once, before the fields below are
    // set. The object is therefore switched off while it is wired.
    const bool popupActive = popupObject->ActiveSelf();
    popupObject->SetActive(false);
    auto* popup = popupObject->AddComponent<TournamentPrizePopupController>();
    popup->canvasGroup = popupGroup;
    popup->yesPrizePanel = yes;
    popup->noPrizePanel = no;
    popup->noPrizePanelGroup = noGroup;
    popup->YesCoin = coin;
    popup->YesCrownPoint = crownPoint;
    popup->CoinCountText = coinCount;
    popup->CrownPointCountText = crownCount;
    popup->yesPrizePanelCongText = cong;
    popup->yesPrizePanelInfoText = info;
    popup->collectButton = collect;
    popup->noPrizePanelPlacedText = placed;
    popup->noPrizePanelInfoText = noInfo;
    popup->noPrizePanelNextTimeText = nextTime;
    popup->noPrizePanelGotItButton = gotIt;
    // Puts back the earlier state instead of forcing it on, so an object that was off stays off.
    popupObject->SetActive(popupActive);

    // The same switch-off for the whole tree: the screen's Awake must find its buttons and
    // controllers already assigned.
    const bool active = root->ActiveSelf();
    root->SetActive(false);
    auto* screen = root->AddComponent<TournamentScreen>();
    screen->menuType = type;
    screen->canvasSortingOrder = TournamentScreen::kSortingOrder;
    screen->closeButton = close;
    screen->seasonName = title;
    screen->seasonDate = date;
    screen->crownScroller = strip;
    screen->compassPanelController = compass;
    screen->tournamentListController = list;
    screen->tournamentPrizePopupController = popup;
    screen->bottomSwapButton = swapButton;
    screen->bottomSwapButtonIcon = swapIcon;
    screen->bottomSwapButtonRankIcon = Home::Art::Trophy;
    screen->bottomSwapButtonCompassIcon = Home::Art::Watch;
    // The list and the popup call back into the screen, which exists only from here on. These
    // links must be in place before the root is switched on again.
    list->tournamentScreen = screen;
    popup->tournamentScreen = screen;
    root->SetActive(active);
    return root;
}

// A registered builder receives only the parent, so the menu type is fixed at compile time: each
// instantiation is a separate function with the same signature.
template <Manager::MenuType Type>
GameObject* Build(GameObject* parent) {
    return BuildFor(Type, parent);
}

}  // namespace

// The keys come from MenuTypeName, which also names the root objects, so key and object name can't
// drift apart. A further season needs an entry here besides its cases in SeasonColor and
// SeasonSky.
void RegisterTournamentScreenContent() {
    Engine::ContentRegistry::Register(Manager::MenuTypeName(Manager::MenuType::TournamentScreenWinter),
                                      &Build<Manager::MenuType::TournamentScreenWinter>);
    Engine::ContentRegistry::Register(Manager::MenuTypeName(Manager::MenuType::TournamentScreenSpring),
                                      &Build<Manager::MenuType::TournamentScreenSpring>);
    Engine::ContentRegistry::Register(Manager::MenuTypeName(Manager::MenuType::TournamentScreenSummer),
                                      &Build<Manager::MenuType::TournamentScreenSummer>);
    Engine::ContentRegistry::Register(Manager::MenuTypeName(Manager::MenuType::TournamentScreenFall),
                                      &Build<Manager::MenuType::TournamentScreenFall>);
    Engine::ContentRegistry::Register(Manager::MenuTypeName(Manager::MenuType::TournamentStartPopUp), &TournamentStartPopup::BuildContent);
}

}  // namespace Tournament
