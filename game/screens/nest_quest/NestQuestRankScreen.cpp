/*
 * Builds the race's rank screen and runs one visit to it. InitMenu pairs the sorted race rows with
 * the row objects, OpenScreen plays them and, for a finished match, hands over to the gift layer,
 * and CloseScreen stores the current infos. The next InitMenu reads those stored infos to get the
 * earlier scores, so each visit depends on what the previous one saved. Waits in OpenScreen can
 * outlive the screen, which is why it holds a reference to itself and tests it before going on.
 */
#include "game/screens/nest_quest/NestQuestRankScreen.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/ads/core/MyAdManager.h"
#include "game/competition/nest_quest/NestQuestController.h"
#include "game/competition/nest_quest/NestQuestRules.h"
#include "engine/world2d/ParticleSystem.h"
#include "game/core/media/ParticleBursts.h"
#include "game/core/navigation/LayoutScreenManager.h"
#include "game/progression/achievements/AchievementEventHandler.h"
#include "game/screens/home/ButtonsScreenManager.h"
#include "game/screens/nest_quest/NestQuestArt.h"
#include "game/screens/nest_quest/NestQuestGiftScreenManager.h"
#include "game/screens/nest_quest/NestQuestPlayer.h"

#include <fmt/format.h>

namespace NestQuest {
namespace {

using Engine::GameObject;

// Null while no controller exists, so each caller tests the result.
NestQuestController* Race() { return NestQuestController::instance().Get(); }

// The places of a bird along its row, for the scores 0..5; the nest is the last.
std::vector<Engine::Vector2> RowPlaces() {
    std::vector<Engine::Vector2> places;
    // The index is the score, which makes the order part of the meaning. Score 0 stands at x 200,
    // score 2 at 450 and score 4 at 700; the last step to the nest is longer, 200 instead of 125,
    // and ends 8 units higher.
    for (int i = 0; i < 5; ++i) places.push_back({200.0f + 125.0f * static_cast<float>(i), -120});
    places.push_back({900, -112});
    return places;
}

// Rows are placed from the top down, 225 apart and 200 high, which leaves a gap of 25: index 0 is
// centred at y -110, index 2 at -560.
NestQuestPlayer* MakeRow(GameObject* parent, int index) {
    const std::string name = "Row" + std::to_string(index);
    GameObject* row = Home::Anchored(name.c_str(), parent, {0.5f, 1}, {0.5f, 1}, {1000, 200}, {0, -110.0f - 225.0f * static_cast<float>(index)});
    auto* back = row->AddComponent<Engine::Image>();
    back->sprite = Home::Art::Panel;
    back->color = Home::Palette::Row;
    back->raycastTarget = false;

    GameObject* medal = Home::Anchored("Medal", row, {0, 1}, {0, 1}, {96, 96}, {70, -58});
    auto* medalImage = medal->AddComponent<Engine::Image>();
    medalImage->sprite = Home::Art::Round;
    Engine::Text* medalText = Home::AddLabel(Home::Stretched("Rank", medal, {0, 0}, {0, 0}), "", 44, Home::Palette::TextOnLight);

    GameObject* plate = Home::Anchored("NamePlate", row, {0, 1}, {0, 1}, {560, 70}, {420, -58});
    Engine::Text* nameText = Home::AddLabel(plate, "", 40, Home::Palette::TextOnLight);
    nameText->alignment = Engine::TextAlignment::MiddleLeft;

    // The bar is 760 wide around x 540, so it runs from 160 to 920 and covers the bird's places
    // from 200 to 900. Changing RowPlaces means changing this bar and the nest at x 900 too.
    GameObject* track = Home::Anchored("Track", row, {0, 1}, {0, 1}, {760, 12}, {540, -150});
    auto* trackImage = track->AddComponent<Engine::Image>();
    trackImage->color = Palette::Track;
    trackImage->raycastTarget = false;
    GameObject* nest = Home::Anchored("Nest", row, {0, 1}, {0, 1}, {150, 104}, {900, -140});
    nest->AddComponent<Engine::Image>()->sprite = Art::Nest;

    // Created after the nest, so it is drawn over it on landing. Its position equals the first
    // entry of RowPlaces, the place for score 0.
    GameObject* bird = Home::Anchored("Bird", row, {0, 1}, {0, 1}, {100, 100}, {200, -120});
    // The picture is a child of its own so that a beat can move it without disturbing the bird's
    // position along the row.
    GameObject* body = Home::Stretched("Body", bird, {0, 0}, {0, 0});
    auto* bodyImage = body->AddComponent<Engine::Image>();
    bodyImage->sprite = Art::BirdBody;
    bodyImage->raycastTarget = false;
    GameObject* wing = Home::Anchored("Wing", body, {0.5f, 0.5f}, {0.5f, 0.5f}, {34, 26}, {2, -6});
    Home::RectOf(wing)->SetPivot({0.9f, 0.6f});  // hinged at the shoulder
    auto* wingImage = wing->AddComponent<Engine::Image>();
    wingImage->sprite = Art::BirdWing;
    wingImage->raycastTarget = false;
    // Attached to the bird and not to the body, so the score travels along the row but is not
    // shaken or squashed by the beats.
    GameObject* badge = Home::Anchored("Badge", bird, {1, 1}, {1, 1}, {52, 52}, {6, 6});
    auto* badgeImage = badge->AddComponent<Engine::Image>();
    badgeImage->sprite = Home::Art::Round;
    badgeImage->color = Home::Palette::SecondaryButton;
    Engine::Text* badgeText = Home::AddLabel(Home::Stretched("Score", badge, {0, 0}, {0, 0}), "0", 30, Home::Palette::TextOnDark);

    auto* birdController = row->AddComponent<NestQuestBirdController>();
    birdController->bird = Home::RectOf(bird);
    birdController->body = Home::RectOf(body);
    birdController->wing = Home::RectOf(wing);
    birdController->badge = Home::RectOf(badge);
    birdController->badgeText = badgeText;
    // Must hold one place for each score from 0 to 5, since the controller looks positions up by
    // score.
    birdController->places = RowPlaces();

    auto* player = row->AddComponent<NestQuestPlayer>();
    player->namePlate = Home::RectOf(plate);
    player->nameText = nameText;
    player->medal = medalImage;
    player->medalText = medalText;
    player->rowBackground = back;
    player->birdController = birdController;
    // Repeats the position the plate was built with, so the two have to be changed together. The
    // hidden position is centred at -400, which puts the right edge of the 560 wide plate at -120,
    // outside the row's left edge.
    player->showPos = {420, -58};
    player->hidePos = {-400, -58};
    return player;
}

// Builds the prize layer over the whole screen and returns its manager, already reset and with its
// references set. The layer is a child of the screen's root, so it goes away with the screen.
NestQuestGiftScreenManager* MakeGiftLayer(GameObject* root) {
    GameObject* layer = Home::Stretched("GiftScreen", root, {0, 0}, {0, 0});
    auto* group = layer->AddComponent<Engine::CanvasGroup>();
    layer->AddComponent<Engine::Image>()->color = Home::Palette::Dim;
    GameObject* body = Home::Stretched("Body", layer, {0, 60}, {0, -190});
    GameObject* content = Home::Anchored("Content", body, {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 1300}, {0, 0});
    Home::FitInside(content);
    GameObject* egg = Home::Anchored("Egg", content, {0.5f, 0.5f}, {0.5f, 0.5f}, {360, 440}, {0, 80});
    // The burst behind the egg as it opens, then the two halves over it.
    Effects::BurstLook sparkles;
    sparkles.count = 26;
    sparkles.radius = 60;
    sparkles.speedMin = 380;
    sparkles.speedMax = 700;
    sparkles.sizeMin = 26;
    sparkles.sizeMax = 50;
    sparkles.lifetime = 0.8f;
    sparkles.color = Palette::Gold;
    Engine::ParticleSystem* burst = Effects::MakeCanvasBurst(egg, "EggParticle", sparkles);
    GameObject* shell = Home::Stretched("Shell", egg, {0, 0}, {0, 0});
    // The halves overlap when closed: the bottom one reaches from -202 up to 18 and the top one
    // starts at -44, so 62 units are covered twice and no gap shows at the seam. The egg
    // controller gets the same two values, so the built and the restored positions agree.
    const Engine::Vector2 bottomRest{0, -92}, topRest{0, 88};
    GameObject* bottom = Home::Anchored("Bottom", shell, {0.5f, 0.5f}, {0.5f, 0.5f}, {360, 220}, bottomRest);
    auto* bottomImage = bottom->AddComponent<Engine::Image>();
    bottomImage->sprite = Art::EggBottom;
    bottomImage->raycastTarget = false;
    // Created after the bottom half, so its edge lies over the overlap.
    GameObject* top = Home::Anchored("Top", shell, {0.5f, 0.5f}, {0.5f, 0.5f}, {360, 264}, topRest);
    auto* topImage = top->AddComponent<Engine::Image>();
    topImage->sprite = Art::EggTop;
    topImage->raycastTarget = false;
    auto* eggController = egg->AddComponent<NestQuestGiftEgg>();
    eggController->shell = Home::RectOf(shell);
    eggController->top = topImage;
    eggController->bottom = bottomImage;
    eggController->uiParticle = burst;
    eggController->topRest = topRest;
    eggController->bottomRest = bottomRest;
    GameObject* gift = Home::Anchored("CoinGift", content, {0.5f, 0.5f}, {0.5f, 0.5f}, {420, 130}, {0, -250});
    auto* giftBack = gift->AddComponent<Engine::Image>();
    giftBack->sprite = Home::Art::Pill;
    giftBack->color = Home::Palette::SecondaryButton;
    giftBack->raycastTarget = false;
    Home::Anchored("Coin", gift, {0, 0.5f}, {0, 0.5f}, {100, 100}, {70, 0})->AddComponent<Engine::Image>()->sprite = Home::Art::Coin;
    // The left inset of 130 keeps the number clear of the coin, whose right edge is at 120 (centre
    // 70, width 100).
    Engine::Text* count = Home::AddLabel(Home::Stretched("Count", gift, {130, 0}, {-20, 0}), "", 64, Home::Palette::Title);
    // Takes nearly the same spot as the coin gift, y -270 against -250, so the two would cover
    // each other if shown together.
    GameObject* noPrize = Home::Anchored("NoPrizeText", content, {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 180}, {0, -270});
    Engine::Text* noPrizeText = Home::AddLabel(noPrize, "", 44, Home::Palette::TextOnDark);
    GameObject* collect = Home::Anchored("CollectButton", content, {0.5f, 0}, {0.5f, 0}, {600, 140}, {0, 120});
    auto* collectImage = collect->AddComponent<Engine::Image>();
    collectImage->sprite = Home::Art::Pill;
    collectImage->color = Home::Palette::PrimaryButton;
    auto* collectButton = collect->AddComponent<Engine::Button>();
    Engine::Text* collectText = Home::AddLabel(Home::Stretched("Label", collect, {16, 0}, {-16, 0}), "", 50, Home::Palette::TextOnDark);

    auto* manager = layer->AddComponent<NestQuestGiftScreenManager>();
    manager->canvasGroup = group;
    manager->collectButton = collectButton;
    manager->collectButtonText = collectText;
    manager->egg = eggController;
    manager->eggTransform = Home::RectOf(egg);
    manager->coinGift = gift;
    manager->coinCountText = count;
    manager->noPrizeText = noPrizeText;
    // Comes last, when the references are all set, so the layer starts in the same state that
    // OpenScreen puts it back to on a later visit.
    manager->ResetScreen();
    return manager;
}

}  // namespace

// Works from the current prize price, so the result can differ from a prize that was stored
// earlier at another price; OpenScreen prefers the stored one.
int NestQuestRankScreen::GetCoinCountForRank(int rank) { return NestQuestRules::CoinsForRank(rank, NestQuestRules::PrizePrice()); }

void NestQuestRankScreen::Awake() {
    LayoutScreenBase::Awake();
    if (Engine::Button* info = infoButton.Get())
        info->onClick.AddListener(Engine::Action::Named(this, "OpenInfo", [] {
            // The manager is looked up at the click, not at binding time, so the click does
            // nothing if there is none then.
            if (LayoutScreenManager* layouts = LayoutScreenManager::instance().Get())
                Engine::Tasks::Forget(layouts->OpenScreen(Manager::MenuType::NestQuestInfoScreen));
        }));
}

Engine::Task<void> NestQuestRankScreen::InitMenu() {
    NestQuestController* race = Race();
    if (!race) co_return;
    const MatchRankStatus& ranks = race->NestQuestInfo.Details.MatchRankStatus;
    Engine::Log::Info(fmt::format("NestQuestden gelen\n:{}\n{}", ranks.MatchUserInfos.size(), ranks.Listing()));
    // Combines the current ranks with the infos stored by the last CloseScreen, which supply the
    // earlier scores, and passes the number of row objects along as the limit.
    const std::vector<NestQuestRules::Row> rows = NestQuestRules::RankRows(
        ranks, MatchRankStatus::OwnUserId(), NestQuestLocalDataController::GetMatchUserInfo(), static_cast<int>(players.size()));
    // Bounded by both lists: a shorter result leaves the remaining row objects untouched, and
    // surplus results are dropped.
    for (size_t i = 0; i < players.size() && i < rows.size(); ++i)
        if (NestQuestPlayer* row = players[i].Get()) row->Init(rows[i].info, rows[i].preScore, rows[i].you, rows[i].placeholder);
    Engine::Log::Info(kInitFinishedLog);
}

Engine::Task<void> NestQuestRankScreen::OpenScreen(Engine::Action onClose) {
    // Tested after the waits below, because the screen can be destroyed during one, and reading
    // the rows or the gift manager would then touch a dead object.
    Engine::Ref<NestQuestRankScreen> self(this);
    // An earlier visit may have ended with the prize on display and the buttons hidden, so both
    // are put back before the screen appears.
    if (NestQuestGiftScreenManager* gift = giftManager.Get()) gift->ResetScreen();
    EnableButtons();
    // The track takes the whole screen: no shop buttons over it and no banner under it.
    if (ScreenManager::ButtonsScreenManager* bar = ScreenManager::ButtonsScreenManager::instance().Get()) bar->HideShopButtons();
    MyAdManager::HideBanner();
    co_await LayoutScreenBase::OpenScreen(std::move(onClose));
    if (!self) co_return;
    std::vector<Engine::Task<void>> shows;
    for (const auto& player : players) {
        if (NestQuestPlayer* row = player.Get()) shows.push_back(row->ShowAsync());
        // Spaces the rows 100 ms apart, so the third one is asked to show about 200 ms after the
        // first. The wait also runs for an empty entry, and the self test has to stay inside the
        // loop because the next round reads the list again.
        co_await Engine::Tasks::Delay(100, Engine::DelayType::Realtime);
        if (!self) co_return;
    }
    // Waits for the slowest row, so the prize does not cover a bird that is still flying.
    co_await Engine::Tasks::WhenAll(std::move(shows));
    if (!self) co_return;
    co_await Engine::Tasks::Delay(300, Engine::DelayType::Realtime);
    if (!self) co_return;
    NestQuestController* race = Race();
    // The player may have closed the screen during the waits, so being shown is tested here and
    // not only at the start.
    if (race && race->NestQuestInfo.Details.IsMatchFinished() && IsShown()) {
        // Hides close and info while the prize is on its way; the action passed to the gift screen
        // below is what brings them back.
        DisableButtons();
        const MatchRankStatus& ranks = race->NestQuestInfo.Details.MatchRankStatus;
        const std::string matchId = race->NestQuestInfo.Details.Match->Id.ToString();
        AchievementEventHandler::NotifyRaceFinished(ranks.Rank, matchId);
        // The prize was paid when the match's end and rank were known; shown as it was stored.
        int prizeRank = NestQuestRules::PrizeRank(ranks.Rank, ranks.Score);
        int coins = GetCoinCountForRank(prizeRank);
        // A stored prize counts only if it belongs to this match. One left from another match is
        // ignored, and the rank and coins computed above stand.
        if (const std::optional<NestQuestRules::Prize> stored = NestQuestRules::UnshownPrize(); stored && stored->matchId == matchId) {
            prizeRank = stored->rank;
            coins = stored->coins;
        }
        Engine::Log::InfoF(kRankCoinLog, prizeRank, coins);
        if (NestQuestGiftScreenManager* gift = giftManager.Get()) {
            Engine::Action enable = Engine::Action::Bind(this, &NestQuestRankScreen::EnableButtons);
            // Only a log line follows this wait, so the self test is not repeated; a later step
            // that uses a member would need one.
            co_await gift->Show(matchId, coins, prizeRank, enable);
        }
    }
    Engine::Log::Info("oldu");
}

Engine::Task<void> NestQuestRankScreen::CloseScreen() {
    // Keeps a second call from saving the infos and raising the closed event again.
    if (!IsShown()) co_return;
    // Saved before the wait, while the controller still holds what the rows were drawn from. A
    // player saved with score 2 who has 4 at the next visit is seen flying from 2 to 4.
    if (NestQuestController* race = Race()) NestQuestLocalDataController::SetMatchUserInfo(race->NestQuestInfo.Details.MatchRankStatus.MatchUserInfos);
    co_await LayoutScreenBase::CloseScreen();
    // Undoes the hiding done in OpenScreen, once the base close has finished. Nothing after the
    // wait uses a member of this screen; a step that does needs a self test first.
    if (ScreenManager::ButtonsScreenManager* bar = ScreenManager::ButtonsScreenManager::instance().Get()) bar->ShowShopButtons();
    // Raised last, so listeners run after the screen has closed and the shop buttons are back.
    NestQuestController::NestQuestRankScreenClosed().Invoke();
}

void NestQuestRankScreen::EnableButtons() {
    // Switches the whole objects on, so the buttons are gone from view and not just unresponsive
    // while disabled. Either reference may be empty.
    for (Engine::Button* b : {closeButton.Get(), infoButton.Get()})
        if (b) b->gameObject()->SetActive(true);
}

void NestQuestRankScreen::DisableButtons() {
    for (Engine::Button* b : {closeButton.Get(), infoButton.Get()})
        if (b) b->gameObject()->SetActive(false);
}

// --- content ---

GameObject* NestQuestRankScreen::BuildContent(GameObject* parent) {
    GameObject* root =
        GameObject::CreateWith<Engine::RectTransform>(Manager::MenuTypeName(Manager::MenuType::NestQuestRankScreen), parent, false);
    // Anchors at opposite corners with no extra size make the root follow its parent's size.
    Home::RectOf(root)->SetAnchors({0, 0}, {1, 1});
    Home::RectOf(root)->SetSizeDelta({0, 0});
    // Gives the screen a sorting order of its own instead of its parent's; the order itself is set
    // on the screen component below.
    root->AddComponent<Engine::Canvas>()->overrideSorting = true;
    auto* group = root->AddComponent<Engine::CanvasGroup>();
    // The screen is built fully transparent, and nothing in this method makes it visible.
    group->alpha = 0;
    Home::Stretched("Background", root, {0, 0}, {0, 0})->AddComponent<Engine::Image>()->color = Home::Palette::Backdrop;

    // The title and the track, between the currency bar and the buttons, shrunk evenly to stay
    // whole on a short (landscape) screen.
    GameObject* body = Home::Stretched("Body", root, {0, 300}, {0, -190});
    // The 1280 height holds the 110 title at the top and the 1140 track at the bottom, with 30
    // left between them.
    GameObject* content = Home::Anchored("Content", body, {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 1280}, {0, 0});
    Home::FitInside(content);
    GameObject* title = Home::Anchored("Title", content, {0.5f, 1}, {0.5f, 1}, {900, 110}, {0, -55});
    LocalizedText::Bind(Home::AddLabel(title, "", 70, Home::Palette::Title), "nest_quest_title");

    GameObject* track = Home::Anchored("Track", content, {0.5f, 0}, {0.5f, 0}, {1000, 1140}, {0, 570});
    auto* screen = root->AddComponent<NestQuestRankScreen>();
    // The creation order matters: InitMenu gives the first result to the first entry, which is
    // also the topmost row.
    for (int i = 0; i < NestQuestRules::kRows; ++i) screen->players.emplace_back(MakeRow(track, i));

    // This button and the info button hang on the root's lower corners and not on the content, so
    // they keep their size when the content is shrunk to fit.
    GameObject* close = Home::Anchored("CloseButton", root, {1, 0}, {1, 0}, {130, 130}, {-150, 210});
    auto* closeImage = close->AddComponent<Engine::Image>();
    closeImage->sprite = Home::Art::Round;
    closeImage->color = Home::Palette::CloseButton;
    auto* closeButton = close->AddComponent<Engine::Button>();
    Home::AddLabel(Home::Stretched("Label", close, {0, 0}, {0, 0}), "X", 60, Home::Palette::TextOnDark);
    GameObject* info = Home::Anchored("InfoButton", root, {0, 0}, {0, 0}, {130, 130}, {150, 210});
    auto* infoImage = info->AddComponent<Engine::Image>();
    infoImage->sprite = Home::Art::Round;
    infoImage->color = Home::Palette::SecondaryButton;
    auto* infoButton = info->AddComponent<Engine::Button>();
    Home::AddLabel(Home::Stretched("Label", info, {0, 0}, {0, 0}), "i", 64, Home::Palette::TextOnDark);

    screen->menuType = Manager::MenuType::NestQuestRankScreen;
    screen->canvasSortingOrder = kCanvasOrder;
    // Awake binds the info button only if it is set by then, so these references have to be in
    // place before it runs.
    screen->closeButton = closeButton;
    screen->infoButton = infoButton;
    // Built last, so the prize layer is drawn over the track and the corner buttons.
    screen->giftManager = MakeGiftLayer(root);
    return root;
}

void NestQuestRankScreen::RegisterContent() {
    // The name has to be the one BuildContent gives the root; both take it from the same menu
    // type.
    Engine::ContentRegistry::Register(Manager::MenuTypeName(Manager::MenuType::NestQuestRankScreen), &NestQuestRankScreen::BuildContent);
}

}  // namespace NestQuest
